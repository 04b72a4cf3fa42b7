/*
 * Sets an object's position or rotation and, when the object has a body, teleports the body there,
 * so the next update does not overwrite the change.
 */
#include "game/ObjectPose.h"

#include <cmath>

#include "game/BulletConvert.h"
#include "game/ObjectData.h"
#include "game/PhysicsBody.h"

namespace orv {

namespace {
void moveBodyToPose(ObjectData& object) {
    if (object.physicsBody) object.physicsBody->teleportBody(toBullet(object.position), toBullet(object.rotation));
}
}  // namespace

void placeAt(ObjectData& object, const cinder::Vec3f& position) {
    object.position = position;
    moveBodyToPose(object);
}

void turnTo(ObjectData& object, const cinder::Quatf& rotation) {
    object.rotation = rotation;
    moveBodyToPose(object);
}

void turnAboutZ(ObjectData& object, float angle) {
    const cinder::Quatf& q = object.rotation;
    // Example: w = cos(π/4), z = sin(π/4) gives atan2(1, 0) = π/2.
    const float roll = std::atan2(2 * (q.x * q.y + q.w * q.z), q.w * q.w + q.x * q.x - q.y * q.y - q.z * q.z);
    const float half = (roll + angle) / 2;
    // The new rotation is built from the half angle about z alone, w first.
    turnTo(object, cinder::Quatf(std::cos(half), 0, 0, std::sin(half)));
}

}  // namespace orv
