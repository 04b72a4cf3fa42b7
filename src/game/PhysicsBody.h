// A world object's rigid body: a sphere shape, its Bullet body and motion state, and the mass and
// collision filter it enters the world with. The owner builds the record (buildPhysicsBody), the
// orv::ObjectData constructor puts it in the world (createBody), and the object's destructor takes
// it out and frees it (destroyBody). Every body stays awake: activation state DISABLE_DEACTIVATION.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace orv {
class ObjectData;
}

struct PhysicsBody {
    btCollisionShape* shape = nullptr;            // owned; a btSphereShape
    btRigidBody* rigidBody = nullptr;             // owned; set by createBody; user pointer = owning object
    float mass = 0;                               // mass units, > 0 for the moving bodies in use
    short group = 0;                              // 16-bit collision group bits
    short mask = 0;                               // 16-bit mask: groups this body may collide with
    btDefaultMotionState* motionState = nullptr;  // owned; set by createBody

    // Builds the motion state and the rigid body at the pose (the sphere's inertia for `mass`),
    // makes `owner` the body's user pointer and adds it to the world with `group` and `mask`.
    void createBody(const btVector3& origin, const btQuaternion& rotation, orv::ObjectData* owner);

    // Moves the body to the pose at rest: velocities zeroed, forces and torques cleared, and the
    // motion state given the pose at once. The body re-enters the world with its group and mask.
    void teleportBody(const btVector3& origin, const btQuaternion& rotation);
};

// A new record with a sphere shape of `radius` world units, not yet in the world; counts one more
// rigid body in the statistics.
PhysicsBody* buildPhysicsBody(float radius, float mass, short group, short mask);

// Counts one rigid body less, removes the body from the world, and frees its motion state, rigid
// body, shape and the record itself.
void destroyBody(PhysicsBody* body);
