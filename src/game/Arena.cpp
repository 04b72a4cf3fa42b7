/*
 * Owns the play field and runs its per-frame drawing and updating. It also runs the capture
 * command. For a capture it reads the game's camera and the window size once, then tests every
 * target against every shot on screen. Each target reached is sent upward, the shot that reached
 * it is stopped, and a sound from the matching pool plays. Game calls reset at the start of each
 * round.
 */
#include "game/Arena.h"

#include "game/App.h"
#include "game/CaptureReach.h"
#include "game/Game.h"
#include "game/ObjectData.h"
#include "game/PhysicsBody.h"
#include "game/Player.h"
#include "game/PlayerCam.h"
#include "game/RenderData.h"
#include "game/ResourceTable.h"
#include "game/Shot.h"
#include "game/StripeProgram.h"
#include "game/Target.h"
#include "kit/app/App.h"
#include "sound/Sound.h"

namespace {

constexpr int targetCount = 5;
constexpr float cooldownAfterCapture = 0.5f;  // seconds before the next command is accepted
constexpr float bonusPerCapture = 3.0f;       // seconds on the player's clock
const btVector3 capturedVelocity(0, 0, 20);   // world units per second: up through the floor
namespace resources = orv::resources;

}  // namespace

Arena::Arena() {
    // Each buffer is loaded before the source that plays it is created.
    hitBuffer = loadWav(orv::loadResource(resources::hitSound));
    missBuffer = loadWav(orv::loadResource(resources::missSound));
    hitPool.push_back(createSource(hitBuffer));
    missPool.push_back(createSource(missBuffer));
    player = new orv::Player();
    for (int i = 0; i < targetCount; ++i) targets.push_back(new Target());
    stripeProgram = orv::loadStripeProgram(resources::floorStripesShader);
    auto* floorLook = orv::loadRenderData(resources::squareMesh, cinder::ColorA(0.7f, 0.7f, 0.7f, 1));
    // A unit square mesh scaled to 1000 by 500 at the origin, with no physics body.
    background = new orv::ObjectData(floorLook, nullptr, cinder::Vec3f(0, 0, 0), cinder::Quatf(),
                                     cinder::Vec3f(1000, 500, 1));
}

Arena::~Arena() {
    for (Target* target : targets) delete target;
    delete player;
    delete background;
    releaseSourcePool(hitPool);
    releaseSourcePool(missPool);
}

void Arena::draw() {
    for (Target* target : targets) target->draw();
    player->draw();
    if (theGame->state != PLAYING) return;
    // The stripe program is bound for the floor alone and unbound afterwards, so later drawing
    // does not use it.
    orv::bindStripeProgram(stripeProgram);
    background->draw();
    cinder::gl::GlslProg::unbind();
}

void Arena::update(float dt) {
    for (Target* target : targets) target->update(dt);
    player->update(dt);
    background->update(dt);
}

void Arena::reset() {
    player->reset();
    // Targets are not placed here. Each waits out a new random delay first.
    for (Target* target : targets) target->respawnDelay = randomRespawnDelay();
}

void Arena::capture() {
    if (player->captureCooldown > 0) return;
    // The cooldown starts before any test, so a command that captures nothing also blocks the next
    // 0.5 s.
    player->captureCooldown = cooldownAfterCapture;

    const cinder::Vec2i window = cinder::app::getWindow()->getSize();
    const orv::CaptureView view(theGame->playerCam->camera, static_cast<float>(window.x),
                                static_cast<float>(window.y));
    bool captured = false;
    for (Target* target : targets) {
        const cinder::Vec3f& position = target->cube->position;
        // Projected once per target and reused against every shot.
        const cinder::Vec2f onScreen = view.project(position);
        for (orv::Shot* shot : player->shots) {
            if (!orv::withinReach(view, position, onScreen, shot->position)) continue;
            player->clock += bonusPerCapture;
            // Moving up at 20 units per second takes the target off the drift plane. withinReach
            // then rejects it, so it cannot be captured again while it rises.
            target->cube->physicsBody->rigidBody->setLinearVelocity(capturedVelocity);
            shot->physicsBody->rigidBody->setLinearVelocity(btVector3(0, 0, 0));
            // The hit sound plays once per captured target, so two targets in one command play it
            // twice.
            playSound(hitPool, hitBuffer);
            captured = true;
            break;  // each target is captured once, by the first shot that reaches it
        }
    }
    if (!captured) playSound(missPool, missBuffer);
}
