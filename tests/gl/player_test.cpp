/*
 * Exercises orv::Player inside the game that gltest::withGame builds: the ship and its pool of
 * eight shots, what construction and deletion add to theStats, firing, and the per-step update of
 * the shots, the charge sound, the clock and the camera shake, and finally the clock pie as drawn
 * and read back from the frame buffer. Tests reach the one player through theGame's arena and
 * advance it in fixed 1 ms steps. Where shot motion matters, they step the shared dynamicsWorld
 * themselves before each Player::update. Sounds are judged by the OpenAL state of a pool's
 * sources.
 */
#include <gtest/gtest.h>

#include <AL/al.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <epoxy/gl.h>

#include "GameWorld.h"
#include "GlWindow.h"
#include "game/App.h"
#include "game/Arena.h"
#include "game/BulletConvert.h"
#include "game/Game.h"
#include "game/ObjectData.h"
#include "game/PhysicsBody.h"
#include "game/PhysicsWorld.h"
#include "game/Player.h"
#include "game/PlayerCam.h"
#include "game/RandomFraction.h"
#include "game/RenderData.h"
#include "game/Shot.h"
#include "game/Stats.h"
#include "kit/gl/gl.h"

namespace {

// The charge reaches exactly this value after 1001 held steps, as the charge-sound test asserts.
// Launch speed and shake size scale with it.
constexpr float fullCharge = 0.0300298538f;
// Every update and physics step here advances 1 ms, so a count of steps is a time in milliseconds:
// 401 steps is 0.401 s.
constexpr float step = 0.001f;
// Where a shot with no life rests: both its own position and its body's centre of mass, as the
// parking tests check.
const cinder::Vec3f parked(0, 0, 0.01f);

// This is the game's own player, so changes persist across the cases of one withGame run; hence
// the reset() between fire cases.
orv::Player& player() { return *theGame->arena->player; }

// Asks only the newest source of the pool, which must not be empty.
bool playing(const SourcePool& pool) {
    ALint state = 0;
    alGetSourcei(pool.back(), AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// Velocity and position come straight from the Bullet body, not from the object's own position
// field, so tests can compare the two.
cinder::Vec3f velocityOf(const orv::ObjectData& object) {
    return orv::fromBullet(object.physicsBody->rigidBody->getLinearVelocity());
}

cinder::Vec3f bodyPosition(const orv::ObjectData& object) {
    return orv::fromBullet(object.physicsBody->rigidBody->getCenterOfMassPosition());
}

// Turns the ship's body `angle` radians counterclockwise about z and takes the pose into the ship.
void turnShip(float angle) {
    orv::ObjectData& ship = *player().ship;
    ship.physicsBody->teleportBody(btVector3(0, 0, 0), btQuaternion(btVector3(0, 0, 1), angle));
    ship.update(step);
}

TEST(Player, BuildsTheShipTurningOnlyAboutZAndEightParkedShots) {
    gltest::withGame([] {
        const orv::Player& p = player();
        EXPECT_EQ(p.ship->renderData->outline, 0.2f);
        const btRigidBody& ship = *p.ship->physicsBody->rigidBody;
        // A zero z linear factor keeps the ship in the z = 0 plane, and the angular factor lets it
        // turn only about z.
        EXPECT_EQ(orv::fromBullet(ship.getLinearFactor()), cinder::Vec3f(1, 1, 0));
        EXPECT_EQ(orv::fromBullet(ship.getAngularFactor()), cinder::Vec3f(0, 0, 1));
        ASSERT_EQ(p.shots.size(), 8u);
        for (const orv::Shot* shot : p.shots) {
            EXPECT_EQ(shot->life, 0.0f);
            EXPECT_EQ(shot->maxLife, 4.0f);
            EXPECT_EQ(shot->position, parked);
            EXPECT_FLOAT_EQ(shot->physicsBody->rigidBody->getLinearDamping(), 0.8f);
            EXPECT_EQ(shot->physicsBody->rigidBody->getAngularDamping(), 0.0f);
        }
        // The clock starts at 20, the same value update cuts it back to.
        EXPECT_EQ(p.clock, 20.0f);
        EXPECT_EQ(p.chargeSources.size(), 1u);
        EXPECT_EQ(p.shootSources.size(), 1u);
    });
}

TEST(Player, ASecondPlayerCountsItsNineBodiesAndTwentyThreeMeshesUntilDeleted) {
    gltest::withGame([] {
        // A snapshot taken first lets the counts be checked as differences, whatever the running
        // game already holds.
        const Stats before = *theStats;
        auto* extra = new orv::Player();
        std::uint32_t vertices = 0, triangles = 0, meshes = 0;
        auto count = [&](const orv::ObjectData* object) {
            vertices += static_cast<std::uint32_t>(object->renderData->mesh.getNumVertices());
            triangles += static_cast<std::uint32_t>(object->renderData->mesh.getNumTriangles());
            ++meshes;
        };
        // Seven ship-side objects plus eight shots with a ring each give 7 + 16 = 23 meshes.
        for (const orv::ObjectData* object : {extra->ship, extra->shipSpin, extra->ringDash, extra->outerMask,
                                              extra->innerMask, extra->cooldownRing, extra->cooldownDisc})
            count(object);
        for (const orv::Shot* shot : extra->shots) {
            count(shot);
            count(shot->ring);
        }
        EXPECT_EQ(meshes, 23u);
        EXPECT_EQ(theStats->rigidBodyCount, before.rigidBodyCount + 9);
        EXPECT_EQ(theStats->vertexCount, before.vertexCount + vertices);
        EXPECT_EQ(theStats->triangleCount, before.triangleCount + triangles);
        // Deletion must return every counter to the snapshot, so destruction removes exactly what
        // construction added.
        delete extra;
        EXPECT_EQ(theStats->rigidBodyCount, before.rigidBodyCount);
        EXPECT_EQ(theStats->vertexCount, before.vertexCount);
        EXPECT_EQ(theStats->triangleCount, before.triangleCount);
    });
}

TEST(Player, FireWithEveryShotLiveOrWithoutChargeDoesNothing) {
    gltest::withGame([] {
        struct Case {
            const char* name;
            int liveShots;
            float charge;
        };
        // A full pool and a zero charge: in both, fire must neither launch a shot nor play a
        // sound.
        for (const Case& c : {Case{"every shot live", 8, fullCharge}, Case{"charge exactly 0", 0, 0.0f}}) {
            orv::Player& p = player();
            // reset clears the lives the previous case set; the second case expects every shot at
            // life 0.
            p.reset();
            for (int i = 0; i < c.liveShots; ++i) p.shots[i]->life = 1.5f;
            p.charge = c.charge;
            // The source is kept so the test can prove fire neither added a source nor played one.
            const ALuint source = p.shootSources.back();
            p.fire();
            for (int i = 0; i < 8; ++i) {
                EXPECT_EQ(p.shots[i]->life, i < c.liveShots ? 1.5f : 0.0f) << c.name;
                EXPECT_EQ(velocityOf(*p.shots[i]), cinder::Vec3f(0, 0, 0)) << c.name;
            }
            EXPECT_EQ(p.shootSources.size(), 1u) << c.name;
            EXPECT_EQ(p.shootSources.back(), source) << c.name;
            EXPECT_FALSE(playing(p.shootSources)) << c.name;
        }
    });
}

TEST(Player, FireLaunchesTheFirstParkedShotAlongTheHeadingInAnyStateAndKeepsTheCharge) {
    gltest::withGame([] {
        orv::Player& p = player();
        ASSERT_EQ(theGame->state, TITLE);
        turnShip(static_cast<float>(M_PI / 2));  // nose toward -x
        p.shots[0]->life = 1.0f;                 // the first in the pool is busy
        p.charge = fullCharge;
        p.fire();
        // Shot 1 is the first with life 0, and launching gives it maxLife, 4.
        EXPECT_EQ(p.shots[1]->life, 4.0f);
        EXPECT_EQ(p.shots[2]->life, 0.0f);
        const cinder::Vec3f v = velocityOf(*p.shots[1]);
        // Speed is 55 scaled by charge / 0.03: 55 × 0.0300298538 / 0.03 ≈ 55.05, along -x once the
        // ship is turned a quarter turn from +y.
        EXPECT_NEAR(v.x, -55 * fullCharge / 0.03f, 1e-3f);
        EXPECT_NEAR(v.y, 0.0f, 1e-4f);
        EXPECT_EQ(v.z, 0.0f);
        EXPECT_EQ(orv::fromBullet(p.shots[1]->physicsBody->rigidBody->getAngularVelocity()), cinder::Vec3f(0, 0, 0));
        EXPECT_EQ(p.shots[1]->position, parked);  // it leaves from where it was parked
        EXPECT_TRUE(playing(p.shootSources));
        EXPECT_EQ(p.charge, fullCharge);

        p.fire();  // a second release fires with the charge that remains
        EXPECT_EQ(p.shots[2]->life, 4.0f);
        // The second play needs a new source because the first is still playing.
        EXPECT_EQ(p.shootSources.size(), 2u);  // the first play still sounds
    });
}

TEST(Player, AFreshShotStartsSlightlyBelowZeroSizeAndItsRingFollowsIt) {
    gltest::withGame([] {
        orv::Player& p = player();
        p.charge = fullCharge;
        p.fire();  // the ship at rest points along +y
        orv::Shot& shot = *p.shots[0];
        p.update(step);
        // At the first live step life is still exactly 4 and growth is zero, so size is only the
        // wobble sin(20 × 4) / 5; life drops to 4 - step only after.
        EXPECT_FLOAT_EQ(shot.size, static_cast<float>(std::sin(80.0) / 5));  // about -0.199
        EXPECT_EQ(shot.scale, cinder::Vec3f(shot.size, shot.size, 1));
        EXPECT_EQ(shot.life, 4.0f - step);

        // A spin makes the shot's rotation leave the identity, so the ring can be seen to copy
        // rotation as well as position.
        shot.physicsBody->rigidBody->setAngularVelocity(btVector3(0, 0, 3));
        for (int i = 0; i < 50; ++i) {
            // The world is stepped before each update so the shot actually moves.
            dynamicsWorld->stepSimulation(step, 1, 0.016f);
            p.update(step);
        }
        // In 50 ms at about 55 units/s along +y the shot covers about 2.75 units, less damping, so
        // it passes 1.
        EXPECT_GT(shot.position.y, 1.0f);
        EXPECT_NE(shot.rotation, cinder::Quatf(1, 0, 0, 0));
        EXPECT_EQ(shot.ring->position, shot.position);
        EXPECT_EQ(shot.ring->rotation, shot.rotation);
        EXPECT_EQ(shot.ring->scale, shot.scale);
    });
}

TEST(Player, ParkedShotsArePinnedAtRestOnEveryStep) {
    gltest::withGame([] {
        orv::Player& p = player();
        orv::Shot& shot = *p.shots[3];
        // The parked shot is pushed away, turned, set moving and given a size, so one update must
        // undo each of these.
        shot.physicsBody->teleportBody(btVector3(5, -4, 1), btQuaternion(btVector3(0, 0, 1), 1.0f));
        shot.physicsBody->rigidBody->setLinearVelocity(btVector3(7, 0, 0));
        shot.size = 6;
        dynamicsWorld->stepSimulation(step, 1, 0.016f);
        p.update(step);
        EXPECT_EQ(shot.size, 0.0f);
        EXPECT_EQ(shot.position, parked);
        EXPECT_EQ(bodyPosition(shot), parked);
        EXPECT_EQ(velocityOf(shot), cinder::Vec3f(0, 0, 0));
        EXPECT_EQ(shot.life, 0.0f);  // a parked shot's own update does not run
    });
}

// Player steps numbered from 1 on which the charge sound started. A rewound source reads
// AL_INITIAL until it is played again, whether that play has ended by the time we look or not.
std::vector<int> chargeSoundSteps(int steps, bool charging) {
    orv::Player& p = player();
    // The flag holds for every step of the run.
    p.charging = charging;
    std::vector<int> sounded;
    for (int i = 1; i <= steps; ++i) {
        p.update(step);
        for (ALuint source : p.chargeSources) {
            ALint state = 0;
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            // The break counts a step once even if several sources started on it.
            if (state != AL_INITIAL) {
                sounded.push_back(i);
                break;
            }
        }
        // Each step rewinds every source, so the next check sees only plays started on that step.
        for (ALuint source : p.chargeSources) alSourceRewind(source);
    }
    return sounded;
}

TEST(Player, TheChargeSoundMarksEachHalfTurnWhileHeldAndOnlyStep669AfterAFullRelease) {
    gltest::withGame([] {
        orv::Player& p = player();
        // While held, the gaps between sounds shrink: 189, 146, then 122 steps.
        EXPECT_EQ(chargeSoundSteps(1001, true), (std::vector<int>{458, 647, 793, 915}));
        ASSERT_EQ(p.charge, fullCharge);
        // Released: 668 silent steps of decay, one sound, then silence until charge and phase rest.
        EXPECT_EQ(chargeSoundSteps(983, false), std::vector<int>{669});
        EXPECT_EQ(p.charge, 0.0f);
        EXPECT_EQ(p.chargePhase, 0.0f);
    });
}

// The ring grows 10 in its first 0.8 s (a fifth of its life) and wobbles by sin(20 life) / 5;
// when its life has run out the shot goes back to the centre and stays there at rest.
TEST(Player, AFiredShotGrowsForItsFirstFifthOfLifeAndParksWhenItsLifeRunsOut) {
    // At step 401 the age is 0.4 s, so growth is 10 × 0.4 / 0.8 = 5 and life is 3.6, giving
    // sin(72) / 5 ≈ 0.05, hence 5.05. At step 801 growth is 10 and life is 3.2: 10 + sin(64) / 5 ≈
    // 10.18.
    const struct {
        int step;  // counted from the release; the first live step has age 0
        float size;
    } sizes[] = {{401, 5.05f}, {801, 10.18f}};
    gltest::withGame([&] {
        orv::Player& p = player();
        p.charge = fullCharge;
        p.fire();
        orv::Shot& shot = *p.shots[0];
        int steps = 0;
        auto run = [&](int until) {
            // steps is shared by every call, and run advances it up to until, exclusive.
            for (; steps < until; ++steps) {
                dynamicsWorld->stepSimulation(step, 1, 0.016f);
                p.update(step);
            }
        };
        for (const auto& c : sizes) {
            run(c.step);
            EXPECT_NEAR(shot.size, c.size, 0.01f) << "step " << c.step;
        }
        while (shot.life > 0 && steps < 4100) run(steps + 1);
        ASSERT_LE(shot.life, 0.0f);
        EXPECT_GT(glm::length(shot.position), 20.0f);  // it flew
        const float life = shot.life;
        // A single step after the life runs out parks the shot.
        run(steps + 1);
        EXPECT_EQ(shot.size, 0.0f);
        EXPECT_EQ(shot.position, parked);
        EXPECT_EQ(bodyPosition(shot), parked);
        EXPECT_EQ(velocityOf(shot), cinder::Vec3f(0, 0, 0));
        EXPECT_EQ(shot.life, life);  // parked, it is no longer updated
    });
}

TEST(Player, TheClockIsCutBackToTwentyAndCountsOnlyDuringPlay) {
    gltest::withGame([] {
        orv::Player& p = player();
        p.clock = 23;  // lifted by captures
        // Outside PLAYING, update caps the clock at 20 but neither counts it down nor adds
        // survived time.
        p.update(step);
        EXPECT_EQ(p.clock, 20.0f);
        EXPECT_EQ(p.survivedTime, 0.0f);

        theGame->state = PLAYING;
        p.clock = 23;
        p.captureCooldown = 0.0005f;
        p.update(step);
        // In PLAYING the cap comes first, then the countdown: 23 becomes 20, then 19.999.
        EXPECT_EQ(p.clock, 20.0f - step);
        EXPECT_EQ(p.survivedTime, step);
        EXPECT_EQ(p.captureCooldown, 0.0005f - step);  // no lower bound

        p.charge = fullCharge;
        // reset restores the clock to 20 and zeroes survivedTime and captureCooldown.
        p.reset();
        EXPECT_EQ(p.clock, 20.0f);
        EXPECT_EQ(p.survivedTime, 0.0f);
        EXPECT_EQ(p.captureCooldown, 0.0f);
        EXPECT_EQ(p.charge, fullCharge);  // a reset leaves the charge to decay
    });
}

TEST(Player, TheCameraShakesWithinTheChargeDuringPlay) {
    gltest::withGame([] {
        orv::Player& p = player();
        orv::PlayerCam& cam = *theGame->playerCam;
        theGame->state = PLAYING;
        p.update(step);
        // With no charge the eye stays at (0, 0, 50).
        EXPECT_EQ(cam.camera.getEyePoint(), cinder::Vec3f(0, 0, 50));  // at rest

        p.charging = true;
        p.charge = fullCharge;
        bool moved = false;
        for (int i = 0; i < 200; ++i) {
            p.update(step);
            const cinder::Vec3f eye = cam.camera.getEyePoint();
            for (float offset : {eye.x, eye.y}) {
                EXPECT_GE(offset, 0.0f);
                // Each offset must lie in [0, 20 × charge], about [0, 0.6].
                EXPECT_LE(offset, 20 * fullCharge);
            }
            EXPECT_EQ(eye.z, 50.0f);
            // savedCamera holds the shaken eye as well.
            EXPECT_EQ(cam.savedCamera.getEyePoint(), eye);
            EXPECT_EQ(cam.camera.getViewDirection(), cinder::Vec3f(0, 0, -1));
            moved = moved || eye.x != 0 || eye.y != 0;
        }
        EXPECT_TRUE(moved);

        // Each step draws x, then y: 20 times the charge times the next random fraction.
        std::srand(2);
        const float r1 = orv::randomFraction(), r2 = orv::randomFraction();
        // The two fractions must differ, or x and y swapped would go unnoticed.
        ASSERT_GT(std::abs(r1 - r2), 0.1f);
        std::srand(2);
        p.update(step);
        EXPECT_FLOAT_EQ(cam.camera.getEyePoint().x, 20 * fullCharge * r1);
        EXPECT_FLOAT_EQ(cam.camera.getEyePoint().y, 20 * fullCharge * r2);
    });
}

TEST(Player, TheStepThatRunsTheClockOutEndsTheRoundAndLeavesTheEye) {
    gltest::withGame([] {
        orv::Player& p = player();
        orv::PlayerCam& cam = *theGame->playerCam;
        theGame->state = PLAYING;
        p.charge = fullCharge;
        // The first step leaves 0.0005 and the game still playing; the second takes the clock
        // below zero and ends the round.
        p.clock = 0.0015f;
        p.update(step);  // shakes once more
        const cinder::Vec3f eye = cam.camera.getEyePoint();
        ASSERT_EQ(theGame->state, PLAYING);
        p.update(step);
        EXPECT_EQ(theGame->state, GAME_OVER);
        EXPECT_EQ(theGame->gameOverDelay, 2.0);
        // After game over, the eye stays where the last shake left it.
        EXPECT_EQ(cam.camera.getEyePoint(), eye);
        p.update(step);
        EXPECT_EQ(cam.camera.getEyePoint(), eye);
        // The step that ended the round still counts; the step after it does not.
        EXPECT_FLOAT_EQ(p.survivedTime, 2 * step);
    });
}

// The player alone under the game camera, in the render state every frame starts from.
void drawPlayer() {
    gltest::beginSceneFrame();
    player().draw();
    // glFinish makes sure the draw is complete before pixels are read back.
    glFinish();
}

std::array<std::uint8_t, 4> pixelAt(const cinder::Vec3f& world) {
    // Projects onto the 1280 × 720 screen, with rows counted from the top.
    const cinder::Vec2f at = theGame->playerCam->camera.worldToScreen(world, 1280, 720);
    std::array<std::uint8_t, 4> pixel{};
    glReadBuffer(GL_BACK);
    // GL rows count from the bottom, so screen row y becomes 719 - y; for example, row 0 reads GL
    // row 719.
    glReadPixels(static_cast<int>(at.x), 720 - 1 - static_cast<int>(at.y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixel.data());
    return pixel;
}

TEST(Player, TheClockPieRunsCounterclockwiseFromTheTopAndReddensBehindTheInnerMask) {
    const std::array<std::uint8_t, 3> grey{178, 178, 178}, black{0, 0, 0}, halfRed{128, 0, 0};
    struct Probe {
        float clock;
        cinder::Vec3f point;  // on the pie's plane z = -3
        std::array<std::uint8_t, 3> colour;
    };
    // At clock 20 points on the rim at radius 9.2 are black all round, and 8.5 lies inside the
    // inner mask. At clock 10 the half counterclockwise from the top, through -x, shows half red,
    // while +x shows grey.
    const Probe probes[] = {
        {20, {0, 9.2f, -3}, black},   {20, {9.2f, 0, -3}, black},  {20, {0, -9.2f, -3}, black},
        {20, {0, 8.5f, -3}, grey},    // inside the inner mask
        {10, {-9.2f, 0, -3}, halfRed}, {10, {9.2f, 0, -3}, grey},  {10, {-6.5f, 6.5f, -3}, halfRed},
        {0.2f, {-1.0f, 9.2f, -3}, grey},  // a single rim vertex: nothing
    };
    gltest::withGame([&] {
        for (const Probe& probe : probes) {
            // Each probe redraws the whole frame with its own clock.
            player().clock = probe.clock;
            drawPlayer();
            // Each channel may differ by up to 3.
            EXPECT_TRUE(gltest::nearRgb(pixelAt(probe.point), probe.colour, 3))
                << "clock " << probe.clock << " at (" << probe.point.x << ", " << probe.point.y << ")";
        }
    });
}

}  // namespace
