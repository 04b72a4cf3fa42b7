// The one physics world and the parts it is built from. `initPhysics` builds them at start-up;
// `shutdownPhysics` deletes them last at shutdown, when every body is gone. The pointers keep
// their values after deletion; nothing reads them then.
#pragma once

#include <btBulletDynamicsCommon.h>

extern btDbvtBroadphase* broadphase;
extern btDefaultCollisionConfiguration* collisionConfiguration;
extern btCollisionDispatcher* dispatcher;
extern btSequentialImpulseConstraintSolver* solver;
extern btDiscreteDynamicsWorld* dynamicsWorld;

// Builds the world in dependency order, storing each pointer as soon as its object exists (a
// throwing constructor leaves the earlier parts built). Gravity (0, -20, 0) world units/s^2;
// installs onContactProcessed as Bullet's contact-processed hook.
void initPhysics();

// Deletes the world and its parts in the reverse order of creation, skipping any never built.
void shutdownPhysics();

// Bullet's contact-processed hook: tells both owning objects about each other, first body's owner
// first. The bodies are btCollisionObjects whose user pointers are their orv::ObjectData owners.
// The collision filters in use pair no bodies, so this never runs during play.
bool onContactProcessed(btManifoldPoint& contact, void* body0, void* body1);
