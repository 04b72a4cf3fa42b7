// A thing in the arena: what it draws, the rigid body that moves it (if any), and its pose.
// An object with a body takes its position and rotation from the physics world on every update;
// one without is posed by its owner writing the fields directly.
#pragma once

#include "kit/Vector.h"

struct PhysicsBody;

namespace orv {

class RenderData;

class ObjectData {
public:
    // Takes ownership of both pointers. A body is put into the physics world at once, at this pose,
    // with this object as its owner.
    ObjectData(RenderData* renderData, PhysicsBody* physicsBody, const cinder::Vec3f& position,
               const cinder::Quatf& rotation, const cinder::Vec3f& scale);
    ObjectData(const ObjectData&) = delete;
    ObjectData& operator=(const ObjectData&) = delete;
    virtual ~ObjectData();  // deletes the render data, then destroys the body

    virtual void draw();
    // Copies the body's pose from its motion state; `dt` is the step time in seconds.
    virtual void update(float dt);
    // Told of a contact with `other`'s body; does nothing.
    virtual void onCollide(ObjectData* other);

    RenderData* renderData;    // owned
    PhysicsBody* physicsBody;  // owned; null for objects that do not move by physics
    cinder::Vec3f position;    // world units
    cinder::Quatf rotation;    // unit quaternion, stored x, y, z, w
    cinder::Vec3f scale;       // factor per axis
};

}  // namespace orv
