/*
 * Runs one drifting target: the cube waits outside the arena, enters along a random path once its
 * delay runs out, is tracked by the marker while inside, and gets a fresh delay the step it
 * leaves.
 */
#include "game/Target.h"

#include "game/BulletConvert.h"
#include "game/ObjectData.h"
#include "game/PhysicsBody.h"
#include "game/RandomFraction.h"
#include "game/RenderData.h"
#include "game/ResourceTable.h"
#include "game/StripeProgram.h"
#include "game/TargetGeometry.h"

namespace {

constexpr float cubeBodyRadius = 1.0f;
constexpr float cubeMass = 1.0f;
constexpr short collidesWithNothing = 0;  // as both group and mask
constexpr float cubeOutline = 0.2f;
const cinder::Vec3f waitingPosition(100.0f, 0.0f, orv::driftPlaneZ);  // outside the rim

}  // namespace

float randomRespawnDelay() { return orv::maxRespawnDelay * orv::randomFraction(); }

Target::Target() {
    PhysicsBody* body = buildPhysicsBody(cubeBodyRadius, cubeMass, collidesWithNothing, collidesWithNothing);
    auto* cubeLook = orv::loadRenderData(orv::resources::cubeMesh, cinder::ColorA(1, 0, 0, 1));
    // Starting at the waiting position, the first update finds the cube outside and begins
    // counting down the first delay.
    cube = new orv::ObjectData(cubeLook, body, waitingPosition, cinder::Quatf(), cinder::Vec3f(3, 3, 3));
    // With scale 3 and outline 0.2, the red inner cube is drawn at 2.4 inside a black hull at 3.
    cube->renderData->outline = cubeOutline;
    auto* markerLook = orv::loadRenderData(orv::resources::ringPointMesh, cinder::ColorA(0, 0, 0, 1));
    marker = new orv::ObjectData(markerLook, nullptr, cinder::Vec3f(0, 0, 0), cinder::Quatf(), cinder::Vec3f(1, 1, 1));
    stripeProgram = orv::loadStripeProgram(orv::resources::targetStripesShader);
    respawnDelay = randomRespawnDelay();
}

Target::~Target() {
    delete cube;
    delete marker;
}

void Target::draw() {
    if (!inArena) return;
    orv::bindStripeProgram(stripeProgram);
    cube->draw();
    cinder::gl::GlslProg::unbind();
    marker->draw();
}

void Target::update(float dt) {
    const cinder::Vec3f last = cube->position;  // as copied from the body at the previous step
    // Marker pose and fade lag the body by one step, since the cube is updated afterwards.
    const orv::MarkerPose pose = orv::markerPose(last);
    marker->rotation = pose.rotation;
    marker->scale = pose.scale;
    marker->renderData->colour.a = pose.alpha;
    cube->renderData->colour.a = pose.alpha;
    inArena = orv::insideArena(last);

    cube->update(dt);
    marker->update(dt);
    // True only on the step the cube crosses out, so each exit gets one new delay.
    if (inArena && !orv::insideArena(cube->position)) respawnDelay = randomRespawnDelay();

    if (inArena) return;
    // A delay of 0.02 with steps of 1/60 s falls to 0.0033, then to -0.0133, and the third step
    // respawns.
    if (respawnDelay <= 0)
        respawn();
    else
        respawnDelay -= dt;
}

void Target::respawn() {
    // Drawn one at a time: the order of the generator's results is part of the game.
    const float f1 = orv::randomFraction();
    const float f2 = orv::randomFraction();
    const float f3 = orv::randomFraction();
    const float f4 = orv::randomFraction();
    const orv::TargetPath path = orv::targetPath(f1, f2, f3, f4);
    cube->position = path.entry;
    // Object and body both get the entry point; the cube's current rotation is kept.
    cube->physicsBody->teleportBody(orv::toBullet(path.entry), orv::toBullet(cube->rotation));
    btRigidBody* rigidBody = cube->physicsBody->rigidBody;
    rigidBody->setLinearVelocity(orv::toBullet(path.velocity));
    rigidBody->setAngularVelocity(orv::toBullet(path.spin));
}
