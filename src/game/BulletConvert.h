// Conversions between the kit's vector and quaternion types and Bullet's. Component order differs
// for quaternions: both store x, y, z, w, but GLM's constructor takes (w, x, y, z) while Bullet's
// takes (x, y, z, w).
#pragma once

#include <btBulletDynamicsCommon.h>

#include "kit/Vector.h"

namespace orv {

// The fourth component of the Bullet vector is 0.
inline btVector3 toBullet(const cinder::Vec3f& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion toBullet(const cinder::Quatf& q) { return btQuaternion(q.x, q.y, q.z, q.w); }

inline cinder::Vec3f fromBullet(const btVector3& v) { return cinder::Vec3f(v.x(), v.y(), v.z()); }
inline cinder::Quatf fromBullet(const btQuaternion& q) { return cinder::Quatf(q.w(), q.x(), q.y(), q.z()); }

}  // namespace orv
