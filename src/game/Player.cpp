#include "game/Player.h"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>

#include "game/App.h"
#include "game/BulletConvert.h"
#include "game/ChargeStep.h"
#include "game/Game.h"
#include "game/ObjectData.h"
#include "game/ObjectPose.h"
#include "game/PhysicsBody.h"
#include "game/PlayerCam.h"
#include "game/RandomFraction.h"
#include "game/RenderData.h"
#include "game/ResourceTable.h"
#include "game/ShipHeading.h"
#include "game/Shot.h"
#include "sound/Sound.h"

namespace orv {

namespace {

constexpr float fullClock = 20;          // seconds in a round, and the most the clock may hold
constexpr float shotLife = 4.0f;         // seconds a fired shot lives
constexpr float shotDamping = 0.8f;      // linear damping of a flying shot's body
constexpr float fullChargeImpulse = 55;  // impulse of a shot fired at the charge limit
constexpr float shakeRange = 20;         // eye offset per unit of charge, each of x and y
constexpr float cooldownSpin = 5;        // rad/s of the cooldown ring and disc
const cinder::Vec3f parkedPosition(0, 0, 0.01f);
const cinder::Quatf identity(1, 0, 0, 0);

ObjectData* decoration(const Resource& mesh, const cinder::ColorA& colour, const cinder::Vec3f& position,
                       const cinder::Vec3f& scale) {
    return new ObjectData(loadRenderData(mesh, colour), nullptr, position, identity, scale);
}

// The rotation by `angle` radians about the y axis.
cinder::Quatf aboutY(float angle) { return cinder::Quatf(std::cos(angle / 2), 0, std::sin(angle / 2), 0); }

void park(Shot& shot) {
    shot.size = 0;
    placeAt(shot, parkedPosition);
}

}  // namespace

Player::Player() {
    PhysicsBody* shipBody = buildPhysicsBody(0.25f, 1.0f, 4, 2);
    RenderData* shipMesh = loadRenderData(resources::shipMesh, cinder::ColorA(1, 1, 1, 1));
    ship = new ObjectData(shipMesh, shipBody, cinder::Vec3f(0, 0, 0), identity, cinder::Vec3f(1, 1, 1));
    ship->renderData->outline = 0.2f;
    ship->physicsBody->rigidBody->setLinearFactor(btVector3(1, 1, 0));   // moves in the x-y plane only
    ship->physicsBody->rigidBody->setAngularFactor(btVector3(0, 0, 1));  // turns about z only

    shipSpin = decoration(resources::shipSpinMesh, cinder::ColorA(0, 0, 0, 1), cinder::Vec3f(0, 0, 0),
                          cinder::Vec3f(1, 1, 1));
    ringDash = decoration(resources::ringDashMesh, cinder::ColorA(0, 0, 0, 1), cinder::Vec3f(0, 0, 0),
                          cinder::Vec3f(20, 20, 1));
    // The masks have alpha 0: blended, they leave the colour as it was but still write depth.
    outerMask = decoration(resources::circleMesh, cinder::ColorA(0, 0, 0, 0), cinder::Vec3f(0, 0, 0.01f),
                           cinder::Vec3f(21, 21, 1));
    innerMask = decoration(resources::circleMesh, cinder::ColorA(0, 0, 0, 0), cinder::Vec3f(0, 0, -2.9f),
                           cinder::Vec3f(18, 18, 1));
    cooldownRing = decoration(resources::circleDashMesh, cinder::ColorA(0.7f, 0, 0, 0.5f),
                              cinder::Vec3f(0, 0, 0), cinder::Vec3f(1, 1, 1));
    cooldownDisc = decoration(resources::circleMesh, cinder::ColorA(0, 0, 0, 0.5f),
                              cinder::Vec3f(0, 0, -0.01f), cinder::Vec3f(1, 1, 1));

    for (int i = 0; i < 8; ++i) {
        Shot* shot = new Shot(shotLife);
        shot->physicsBody->rigidBody->setDamping(shotDamping, 0);
        shot->life = 0;
        shots.push_back(shot);
    }

    chargeBuffer = loadWav(loadResource(resources::chargeSound));
    shootBuffer = loadWav(loadResource(resources::shootSound));
    chargeSources.push_back(createSource(chargeBuffer));
    shootSources.push_back(createSource(shootBuffer));
}

Player::~Player() {
    for (Shot* shot : shots) delete shot;
    for (ObjectData* object : {ship, shipSpin, ringDash, outerMask, innerMask, cooldownRing, cooldownDisc}) delete object;
    releaseSourcePool(chargeSources);
    releaseSourcePool(shootSources);
}

void Player::draw() {
    innerMask->draw();
    drawClockPie();
    ship->draw();
    shipSpin->draw();
    ringDash->draw();
    const float c = captureCooldown;
    if (c > 0) {
        cooldownRing->scale = cinder::Vec3f(c * 2 * 10, c * 2 * 10, 1);
        cooldownRing->draw();
        cooldownDisc->scale = cinder::Vec3f(c * 2 * 11, c * 2 * 11, 1);
        cooldownDisc->draw();
    }
    for (Shot* shot : shots) {
        if (shot->life > 0) shot->draw();
    }
    outerMask->draw();
}

void Player::drawClockPie() {
    const float f = clock / fullClock;
    const float lastAngle = f * 360;  // degrees
    glPushMatrix();
    glColor4f(1 - f, 0, 0, 1);
    glBegin(GL_TRIANGLE_FAN);
    glVertex3f(0, 0, -3);
    for (float a = 0; a <= lastAngle; a += 4.5f) {
        const float theta = a * 0.017453292f + 1.5707964f;  // radians from +x; a = 0 is the top
        glVertex3f(std::cos(theta) * 19 * 0.5f, std::sin(theta) * 19 * 0.5f, -3);
    }
    glEnd();
    glPopMatrix();
}

void Player::update(float dt) {
    if (clock > fullClock) clock = fullClock;  // a capture may have lifted it
    if (theGame->state == PLAYING) {
        clock -= dt;
        survivedTime += dt;
        captureCooldown -= dt;
    }

    ship->update(dt);

    const ChargeStep step = stepCharge(charge, chargePhase, charging);
    charge = step.charge;
    chargePhase = step.chargePhase;
    if (step.playsSound) playSound(chargeSources, chargeBuffer);

    // The part spins about the ship's own long axis, then takes the ship's heading.
    turnTo(*shipSpin, ship->rotation * aboutY(chargePhase));
    shipSpin->update(dt);
    turnAboutZ(*ringDash, dt);
    ringDash->update(dt);
    turnAboutZ(*cooldownRing, cooldownSpin * dt);
    cooldownRing->update(dt);
    turnAboutZ(*cooldownDisc, cooldownSpin * dt);
    cooldownDisc->update(dt);
    innerMask->update(dt);
    outerMask->update(dt);

    for (Shot* shot : shots) {
        if (shot->life <= 0) {
            park(*shot);  // pinned at rest, whatever moved it since the last step
            continue;
        }
        // Grows linearly to 10 over the first fifth of its life, then wobbles by 0.2 either way.
        const float growth = std::min(5 * (shot->maxLife - shot->life) / shot->maxLife, 1.0f);
        const float wobble = static_cast<float>(std::sin(static_cast<double>(20 * shot->life)));
        shot->size = 10 * growth + wobble / 5;
        shot->update(dt);
    }

    if (theGame->state != PLAYING) return;
    if (clock <= 0) {
        theGame->gameOverDelay = 2.0;
        theGame->state = GAME_OVER;
        return;
    }
    // Two draws on every step, whatever the charge; x first.
    const float x = shakeRange * charge * randomFraction();
    const float y = shakeRange * charge * randomFraction();
    PlayerCam& cam = *theGame->playerCam;
    cam.camera.setEyePoint(cinder::Vec3f(x, y, cameraEyeHeight));  // the shake moves only x and y
    cam.savedCamera = cam.camera;
}

void Player::reset() {
    clock = fullClock;
    survivedTime = 0;
    captureCooldown = 0;
    for (Shot* shot : shots) {
        shot->life = 0;
        park(*shot);
    }
}

void Player::fire() {
    const auto parked = std::find_if(shots.begin(), shots.end(), [](const Shot* shot) { return shot->life <= 0; });
    if (parked == shots.end() || charge <= 0) return;
    Shot& shot = **parked;
    shot.life = shot.maxLife;
    const cinder::Vec3f impulse = shipHeading(ship->rotation) * fullChargeImpulse * (charge / chargeLimit);
    shot.physicsBody->rigidBody->applyImpulse(toBullet(impulse), btVector3(0, 0, 0));
    playSound(shootSources, shootBuffer);
}

}  // namespace orv
