/*
 * Builds, places, moves and frees the sphere rigid bodies of world objects, keeping the
 * statistics' body count in step: it rises when a record is built and falls when one is destroyed.
 * createBody must run before teleportBody, which uses the rigid body and motion state it makes.
 */
#include "game/PhysicsBody.h"

#include "game/App.h"
#include "game/PhysicsWorld.h"
#include "game/Stats.h"

PhysicsBody* buildPhysicsBody(float radius, float mass, short group, short mask) {
    auto* body = new PhysicsBody();
    body->shape = new btSphereShape(radius);
    body->mass = mass;
    body->group = group;
    body->mask = mask;
    theStats->rigidBodyCount += 1;
    return body;
}

void PhysicsBody::createBody(const btVector3& origin, const btQuaternion& rotation, orv::ObjectData* owner) {
    const btTransform start(rotation, origin);
    // The centre-of-mass offset is the identity, so the body's transform and the motion state's
    // transform coincide.
    motionState = new btDefaultMotionState(start, btTransform::getIdentity());
    btVector3 inertia(0, 0, 0);
    // In Bullet, a mass of 0 leaves the inertia at zero and makes the body static.
    shape->calculateLocalInertia(mass, inertia);
    const btRigidBody::btRigidBodyConstructionInfo info(mass, motionState, shape, inertia);
    rigidBody = new btRigidBody(info);
    rigidBody->setUserPointer(owner);
    rigidBody->setActivationState(DISABLE_DEACTIVATION);
    dynamicsWorld->addRigidBody(rigidBody, group, mask);
}

void PhysicsBody::teleportBody(const btVector3& origin, const btQuaternion& rotation) {
    // The body is taken out of the world while its transform changes, then re-added with the same
    // group and mask.
    dynamicsWorld->removeRigidBody(rigidBody);
    const btTransform pose(rotation, origin);
    rigidBody->setLinearVelocity(btVector3(0, 0, 0));
    rigidBody->setAngularVelocity(btVector3(0, 0, 0));
    rigidBody->setCenterOfMassTransform(pose);
    motionState->setWorldTransform(pose);
    rigidBody->setActivationState(DISABLE_DEACTIVATION);
    dynamicsWorld->addRigidBody(rigidBody, group, mask);
    rigidBody->clearForces();
    rigidBody->activate();
}

void destroyBody(PhysicsBody* body) {
    theStats->rigidBodyCount -= 1;
    dynamicsWorld->removeRigidBody(body->rigidBody);
    // delete of a null pointer does nothing
    delete body->motionState;
    delete body->rigidBody;
    delete body->shape;
    delete body;
}
