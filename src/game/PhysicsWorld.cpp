/*
 * Owns the global Bullet world and its parts, built in dependency order and deleted in reverse,
 * and passes each processed contact to both owning world objects.
 */
#include "game/PhysicsWorld.h"

#include "game/ObjectData.h"

btDbvtBroadphase* broadphase = nullptr;
btDefaultCollisionConfiguration* collisionConfiguration = nullptr;
btCollisionDispatcher* dispatcher = nullptr;
btSequentialImpulseConstraintSolver* solver = nullptr;
btDiscreteDynamicsWorld* dynamicsWorld = nullptr;

void initPhysics() {
    broadphase = new btDbvtBroadphase();
    collisionConfiguration = new btDefaultCollisionConfiguration(btDefaultCollisionConstructionInfo());
    dispatcher = new btCollisionDispatcher(collisionConfiguration);
    solver = new btSequentialImpulseConstraintSolver();
    dynamicsWorld = new btDiscreteDynamicsWorld(dispatcher, broadphase, solver, collisionConfiguration);
    // Game's constructor later sets gravity again from gravityOn.
    dynamicsWorld->setGravity(btVector3(0, -20, 0));
    gContactProcessedCallback = onContactProcessed;
}

void shutdownPhysics() {
    // delete of a null pointer does nothing, which skips the parts never built
    delete dynamicsWorld;
    delete solver;
    delete dispatcher;
    delete collisionConfiguration;
    delete broadphase;
}

bool onContactProcessed(btManifoldPoint& /*contact*/, void* body0, void* body1) {
    auto* first = static_cast<orv::ObjectData*>(static_cast<btCollisionObject*>(body0)->getUserPointer());
    auto* second = static_cast<orv::ObjectData*>(static_cast<btCollisionObject*>(body1)->getUserPointer());
    // Both user pointers must be set; createBody sets each one to its owning object.
    first->onCollide(second);
    second->onCollide(first);
    return true;
}
