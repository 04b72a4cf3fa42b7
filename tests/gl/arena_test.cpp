#include <gtest/gtest.h>

#include <AL/al.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include <epoxy/gl.h>

#include "GameWorld.h"
#include "HeardMix.h"
#include "game/App.h"
#include "game/Arena.h"
#include "game/BulletConvert.h"
#include "game/Game.h"
#include "game/ObjectData.h"
#include "game/PhysicsBody.h"
#include "game/PhysicsWorld.h"
#include "game/Player.h"
#include "game/PlayerCam.h"
#include "game/Shot.h"
#include "game/Target.h"
#include "kit/gl/gl.h"

namespace {

bool playing(const SourcePool& pool) {
    ALint state = 0;
    alGetSourcei(pool.back(), AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

Arena& arena() { return *theGame->arena; }
orv::Player& player() { return *theGame->arena->player; }

// Puts the object and its body at `position`, moving at `velocity`.
void place(orv::ObjectData& object, const cinder::Vec3f& position, const cinder::Vec3f& velocity = {}) {
    object.position = position;
    object.physicsBody->teleportBody(orv::toBullet(position), orv::toBullet(object.rotation));
    object.physicsBody->rigidBody->setLinearVelocity(orv::toBullet(velocity));
}

cinder::Vec3f velocityOf(const orv::ObjectData& object) {
    return orv::fromBullet(object.physicsBody->rigidBody->getLinearVelocity());
}

// One fixed step as the frame loop runs it: the arena, then the physics world.
void step() {
    arena().update(0.001f);
    dynamicsWorld->stepSimulation(0.001f, 1, 0.016f);
}

// Every shot parked at the centre, the targets waiting outside, the clock full.
void startRound() {
    arena().reset();
    theGame->state = PLAYING;
}

const cinder::Vec3f rising(0, 0, 20);
const cinder::Vec3f flying(10, 0, 0);

TEST(Capture, DuringTheCooldownNothingHappensAndThenTheNextCommandIsAccepted) {
    gltest::withGame([] {
        startRound();
        place(*arena().targets[0]->cube, {21, 0, -3});
        place(*player().shots[0], {20, 0, 0.01f}, flying);
        player().captureCooldown = 0.25f;
        arena().capture();
        EXPECT_EQ(player().captureCooldown, 0.25f);
        EXPECT_EQ(player().clock, 20.0f);
        EXPECT_EQ(velocityOf(*arena().targets[0]->cube), cinder::Vec3f(0, 0, 0));
        EXPECT_EQ(velocityOf(*player().shots[0]), flying);
        EXPECT_FALSE(playing(arena().hitPool));
        EXPECT_FALSE(playing(arena().missPool));

        player().captureCooldown = 0;
        arena().capture();
        EXPECT_EQ(player().clock, 23.0f);
        EXPECT_TRUE(playing(arena().hitPool));
    });
}

TEST(Capture, ACommandThatCapturesNothingPlaysTheMissSoundOnce) {
    gltest::withGame([] {
        startRound();
        place(*arena().targets[0]->cube, {21, 0, -3});  // out of reach of the parked shots
        arena().capture();
        EXPECT_EQ(player().captureCooldown, 0.5f);
        EXPECT_EQ(player().clock, 20.0f);
        EXPECT_TRUE(playing(arena().missPool));
        EXPECT_EQ(arena().missPool.size(), 1u);
        EXPECT_FALSE(playing(arena().hitPool));
    });
}

// What the player hears is each command's own sound: the mix of a command that takes a cube
// follows the committed hit sound, that of one that takes none the miss sound, and neither the
// other's.
TEST(Capture, TakingACubeSoundsTheHitAndTakingNoneTheMiss) {
    const struct {
        const char* name;
        bool shotBesideTheCube;
        const char* heard;
        const char* notHeard;
    } cases[] = {
        {"a cube in reach", true, "sfx_score_hit.wav", "sfx_score_miss.wav"},
        {"only parked shots", false, "sfx_score_miss.wav", "sfx_score_hit.wav"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const e2e::CapturedAudio mix = gltest::hearGame([&] {
            startRound();
            place(*arena().targets[0]->cube, {21, 0, -3});
            if (c.shotBesideTheCube) place(*player().shots[0], {20, 0, 0.01f}, flying);
            arena().capture();
            gltest::waitUntilSilent({&arena().hitPool, &arena().missPool});
        });
        EXPECT_GT(gltest::likeness(mix, gltest::committedSound(c.heard)), 0.99);
        EXPECT_LT(gltest::likeness(mix, gltest::committedSound(c.notHeard)), 0.2);
    }
}

TEST(Capture, OneShotCapturesEveryTargetInItsReach) {
    gltest::withGame([] {
        startRound();
        place(*arena().targets[1]->cube, {21, 0, -3});
        place(*arena().targets[3]->cube, {20, 1.5f, -3});
        place(*player().shots[2], {20, 0, 0.01f}, flying);
        arena().capture();
        EXPECT_EQ(player().clock, 26.0f);
        EXPECT_EQ(velocityOf(*arena().targets[1]->cube), rising);
        EXPECT_EQ(velocityOf(*arena().targets[3]->cube), rising);
        EXPECT_EQ(velocityOf(*arena().targets[0]->cube), cinder::Vec3f(0, 0, 0));
        EXPECT_EQ(velocityOf(*player().shots[2]), cinder::Vec3f(0, 0, 0));
        // The second hit overlaps the first on a new source.
        ASSERT_EQ(arena().hitPool.size(), 2u);
        EXPECT_TRUE(playing(arena().hitPool));
        ALint firstState = 0;
        alGetSourcei(arena().hitPool.front(), AL_SOURCE_STATE, &firstState);
        EXPECT_EQ(firstState, AL_PLAYING);
        EXPECT_FALSE(playing(arena().missPool));
    });
}

TEST(Capture, ATargetInReachOfTwoShotsIsCapturedOnceByTheFirst) {
    gltest::withGame([] {
        startRound();
        place(*arena().targets[2]->cube, {21, 0, -3});
        place(*player().shots[4], {20.5f, 0, 0.01f}, flying);
        place(*player().shots[1], {20, 0, 0.01f}, flying);
        arena().capture();
        EXPECT_EQ(player().clock, 23.0f);
        EXPECT_EQ(velocityOf(*player().shots[1]), cinder::Vec3f(0, 0, 0));
        EXPECT_EQ(velocityOf(*player().shots[4]), flying);
        EXPECT_EQ(arena().hitPool.size(), 1u);
    });
}

TEST(Capture, ARisingTargetIsNeverCapturedAgain) {
    gltest::withGame([] {
        startRound();
        for (Target* target : arena().targets) target->respawnDelay = 100;  // no one else enters
        Target& target = *arena().targets[0];
        place(*target.cube, {21, 0, -3});
        orv::Shot& shot = *player().shots[0];
        shot.life = shot.maxLife;  // live, so that it stays where it is
        place(shot, {20, 0, 0.01f}, flying);
        arena().capture();
        ASSERT_EQ(velocityOf(*target.cube), rising);

        while (player().captureCooldown > 0) step();
        ASSERT_TRUE(target.inArena);
        ASSERT_GT(target.cube->position.z, 5.0f);
        const float clock = player().clock;
        arena().capture();
        EXPECT_EQ(player().clock, clock);
        EXPECT_TRUE(playing(arena().missPool));
        EXPECT_EQ(velocityOf(*target.cube), rising);
    });
}

TEST(Arena, ResetDrawsNewDelaysAndMovesNothing) {
    gltest::withGame([] {
        Target& flier = *arena().targets[0];
        flier.respawn();
        arena().update(0.001f);
        player().captureCooldown = 0.3f;
        std::vector<cinder::Vec3f> positions, velocities;
        for (Target* target : arena().targets) {
            target->respawnDelay = -1;
            positions.push_back(target->cube->position);
            velocities.push_back(velocityOf(*target->cube));
        }
        arena().reset();
        for (std::size_t i = 0; i < arena().targets.size(); ++i) {
            const Target& target = *arena().targets[i];
            EXPECT_GE(target.respawnDelay, 0.0f);
            EXPECT_LE(target.respawnDelay, 8.0f);
            EXPECT_EQ(target.cube->position, positions[i]);
            EXPECT_EQ(velocityOf(*target.cube), velocities[i]);
        }
        EXPECT_NE(velocities[0], cinder::Vec3f(0, 0, 0));
        EXPECT_EQ(player().captureCooldown, 0.0f);
    });
}

TEST(Target, WaitsOutsideUntilItsDelayRunsOutThenEntersOnTheRim) {
    gltest::withGame([] {
        Target& target = *arena().targets[0];
        EXPECT_EQ(target.cube->position, cinder::Vec3f(100, 0, -3));
        target.respawnDelay = 0.0015f;
        target.update(0.001f);
        EXPECT_FALSE(target.inArena);
        EXPECT_EQ(target.cube->position, cinder::Vec3f(100, 0, -3));  // still waiting
        target.update(0.001f);
        EXPECT_EQ(target.cube->position, cinder::Vec3f(100, 0, -3));  // the delay reached 0 or below
        target.update(0.001f);
        EXPECT_NEAR(std::hypot(target.cube->position.x, target.cube->position.y), 36.0f, 1e-4f);
        EXPECT_NEAR(glm::length(velocityOf(*target.cube)), 5.0f, 1e-5f);
        // An entry point rounded just past the rim respawns again at once; one soon passes.
        for (int i = 0; i < 20 && !target.inArena; ++i) step();
        EXPECT_TRUE(target.inArena);
    });
}

TEST(Target, LeavingTheArenaDrawsANewDelayAndHidesTheTarget) {
    gltest::withGame([] {
        Target& target = *arena().targets[0];
        place(*target.cube, {35.999f, 0, -3}, {5, 0, 0});
        target.update(0.001f);
        ASSERT_TRUE(target.inArena);
        target.respawnDelay = -1;
        while (target.cube->position.x <= 36.0f) step();
        EXPECT_GE(target.respawnDelay, 0.0f);  // drawn on the step the cube crossed the rim
        EXPECT_LE(target.respawnDelay, 8.0f);
        EXPECT_TRUE(target.inArena);
        const float delay = target.respawnDelay;
        target.update(0.001f);
        EXPECT_FALSE(target.inArena);
        EXPECT_EQ(target.respawnDelay, delay - 0.001f);
        EXPECT_GT(velocityOf(*target.cube).x, 0.0f);  // drifts on outward while it waits
    });
}

// Pixels of window row `y` (from the top) between x0 and x1.
std::vector<std::array<std::uint8_t, 4>> readRow(int y, int x0, int x1) {
    glFinish();
    std::vector<std::array<std::uint8_t, 4>> pixels(x1 - x0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x0, 720 - 1 - y, x1 - x0, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// The arena drawn under the game camera in the render state every frame starts from.
void drawArena() {
    gltest::beginSceneFrame();
    arena().draw();
}

int countWhere(const std::vector<std::array<std::uint8_t, 4>>& pixels, bool (*test)(const std::array<std::uint8_t, 4>&)) {
    int n = 0;
    for (const auto& p : pixels) n += test(p);
    return n;
}

bool black(const std::array<std::uint8_t, 4>& p) { return p[0] < 10 && p[1] < 10 && p[2] < 10; }
bool red(const std::array<std::uint8_t, 4>& p) { return p[0] > 150 && p[1] < 40 && p[2] < 40; }

TEST(Arena, TheStripedFloorIsDrawnOnlyDuringPlayAndHidesTheCubes) {
    gltest::withGame([] {
        Target& target = *arena().targets[0];
        place(*target.cube, {20, 0, -3});
        arena().update(0.001f);  // now in the arena, so drawn
        ASSERT_TRUE(target.inArena);

        // Row 100 runs through the floor at y of about 21, well clear of the ship and the cube;
        // the cube's row is the window's middle, right of the ship.
        theGame->state = TITLE;
        drawArena();
        EXPECT_EQ(countWhere(readRow(100, 100, 400), black), 0);
        EXPECT_GT(countWhere(readRow(360, 850, 900), red), 0);

        theGame->state = PLAYING;
        drawArena();
        EXPECT_GT(countWhere(readRow(100, 100, 400), black), 100);  // the floor's black stripes
        EXPECT_EQ(countWhere(readRow(360, 850, 900), red), 0);
    });
}

// The stripes advance by 10 radians of their phase per second of the game clock: half a period
// (about 0.314 s) later each grey stripe lies in what was black, and two thirds of a row change.
TEST(Arena, TheFloorsStripesMoveWithTheGameClock) {
    gltest::withGame([] {
        theGame->state = PLAYING;
        theGame->gameClock = 1.0;
        drawArena();
        const auto before = readRow(100, 100, 400);
        theGame->gameClock = 1.0 + M_PI / 10;
        drawArena();
        const auto after = readRow(100, 100, 400);
        int changed = 0;
        for (std::size_t i = 0; i < before.size(); ++i) changed += black(before[i]) != black(after[i]);
        EXPECT_GT(countWhere(before, black), 100);
        EXPECT_GT(changed, 150);
    });
}

}  // namespace
