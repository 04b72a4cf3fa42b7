/*
 * Drives the whole game through its globals — theGame, theStats, playerOneInput and dynamicsWorld
 * — inside gltest::withGame, which gives each test body a fresh game. Tests advance time with
 * frameUpdate and fixedStep and feed key events through press and release. They then inspect game
 * state, statistics, OpenAL source states and the player camera. Music is checked through
 * musicAccum: the game starts with it at 12, so the first frame ticks, and each later tick comes
 * when the sum reaches twelve seconds, then resets to zero. A test that deletes theGame must leave
 * a new one in place, because withGame deletes it afterwards.
 */
#include <gtest/gtest.h>

#include <AL/al.h>

#include "GameWorld.h"
#include "HeardMix.h"
#include "game/App.h"
#include "game/Arena.h"
#include "game/Game.h"
#include "game/Input.h"
#include "game/ObjectData.h"
#include "game/PhysicsBody.h"
#include "game/PhysicsWorld.h"
#include "game/Player.h"
#include "game/PlayerCam.h"
#include "game/Stats.h"
#include "kit/app/App.h"

namespace {

using cinder::app::KeyEvent;

// Asks OpenAL for the state of the pool's last source, the one a tick most recently started or
// reused.
bool newestPlaying(const SourcePool& pool) {
    ALint state = 0;
    alGetSourcei(pool.back(), AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// Sends a key-down for the given code to player one's input, as a real key press would.
void press(int code) { playerOneInput->keyDown(KeyEvent(code)); }

TEST(Game, BuildsInTheTitleStateWithEveryBodyCounted) {
    gltest::withGame([] {
        EXPECT_EQ(theGame->state, TITLE);
        EXPECT_TRUE(theGame->musicOn);
        // Starting at 12.0, the accumulator is already at the interval, so the first frameUpdate
        // ticks.
        EXPECT_EQ(theGame->musicAccum, 12.0);
        EXPECT_EQ(theStats->rigidBodyCount, 14u);  // five targets, eight shots, the ship
        // Every world object's own copy of its mesh: the player's 23, the targets' ten, the floor.
        EXPECT_EQ(theStats->triangleCount, 4202u);
        EXPECT_EQ(theStats->vertexCount, 3982u);
        EXPECT_EQ(dynamicsWorld->getGravity(), btVector3(0, 0, 0));  // the gravity flag is off
        for (const cinder::gl::Texture* t : {&theGame->titleTexture, &theGame->rulesTexture, &theGame->creditsTexture,
                                             &theGame->gameOverTexture, &theGame->continueTexture}) {
            // Each of the five screen textures must load at 1024 x 512.
            EXPECT_EQ(t->getWidth(), 1024);
            EXPECT_EQ(t->getHeight(), 512);
        }
    });
}

// Rebuilding first gives a game whose counts are known. Deleting it must bring all three counts
// back to zero, which shows the game removes exactly what it added. A third build must restore the
// same triangle count.
TEST(Game, DeletingTheGameTakesItsCountsOffTheStatistics) {
    gltest::withGame([] {
        delete theGame;
        theGame = new Game();  // withGame deletes this one
        const std::uint32_t triangles = theStats->triangleCount;
        delete theGame;
        EXPECT_EQ(theStats->rigidBodyCount, 0u);
        EXPECT_EQ(theStats->triangleCount, 0u);
        EXPECT_EQ(theStats->vertexCount, 0u);
        theGame = new Game();
        EXPECT_EQ(theStats->triangleCount, triangles);
        // The input still points at the deleted game's player, so it is pointed at the new arena's
        // player.
        playerOneInput->player = theGame->arena->player;
    });
}

TEST(Game, MusicSchedulerTicksOnTheFirstFrameThenEveryTwelveSeconds) {
    gltest::withGame([] {
        // The first frame ticks at once and starts the title track, resetting musicAccum from 12
        // to 0.
        frameUpdate(0.0f);
        EXPECT_TRUE(newestPlaying(theGame->titleMusicSources));
        EXPECT_EQ(theGame->musicAccum, 0.0);

        theGame->state = RULES;  // a change of state stops nothing and starts nothing
        frameUpdate(6.0f);
        EXPECT_TRUE(newestPlaying(theGame->titleMusicSources));
        EXPECT_FALSE(newestPlaying(theGame->rulesMusicSources));
        // 6 + 6 brings the sum to 12.0 exactly; the test requires that reaching the interval, not
        // passing it, ticks.
        frameUpdate(6.0f);  // the sum reaches 12.0 exactly
        EXPECT_TRUE(newestPlaying(theGame->rulesMusicSources));
        EXPECT_EQ(theGame->musicAccum, 0.0);

        theGame->state = CREDITS;  // the credits start no track
        // The tick still comes. The play pool holds one source, and that source is not playing.
        frameUpdate(12.0f);
        EXPECT_EQ(theGame->playMusicSources.size(), 1u);
        EXPECT_FALSE(newestPlaying(theGame->playMusicSources));
    });
}

TEST(Game, PlayAndGameOverBothPlayThePlayTrack) {
    // Each state gets its own fresh game, so the first frame's tick picks the track for that state
    // alone.
    for (GameState state : {PLAYING, GAME_OVER}) {
        gltest::withGame([&] {
            theGame->state = state;
            frameUpdate(0.0f);
            EXPECT_TRUE(newestPlaying(theGame->playMusicSources)) << gameStateNames[state];
            EXPECT_FALSE(newestPlaying(theGame->titleMusicSources)) << gameStateNames[state];
            EXPECT_FALSE(newestPlaying(theGame->rulesMusicSources)) << gameStateNames[state];
        });
    }
}

// M stops the track and sets musicAccum to musicInterval, so the next frame ticks at once. While
// music is off, that tick resets the sum without playing. Pressing M again arms an immediate tick,
// which replays the same stopped source instead of adding one.
TEST(Game, MusicKeyStopsTheTracksAndReplaysAtOnceWhenSwitchedBackOn) {
    gltest::withGame([] {
        frameUpdate(0.0f);
        ASSERT_TRUE(newestPlaying(theGame->titleMusicSources));
        press(KeyEvent::KEY_m);
        EXPECT_FALSE(theGame->musicOn);
        EXPECT_EQ(theGame->musicAccum, theGame->musicInterval);
        EXPECT_FALSE(newestPlaying(theGame->titleMusicSources));
        frameUpdate(0.0f);  // the tick still comes, and plays nothing
        EXPECT_EQ(theGame->musicAccum, 0.0);
        EXPECT_FALSE(newestPlaying(theGame->titleMusicSources));
        press(KeyEvent::KEY_m);
        frameUpdate(0.0f);
        EXPECT_TRUE(newestPlaying(theGame->titleMusicSources));
        EXPECT_EQ(theGame->titleMusicSources.size(), 1u);  // the stopped source is replayed, not added to
    });
}

// True if any source in the title, rules or play pools is playing.
bool anyMusicPlaying() {
    return gltest::anyPlaying({&theGame->titleMusicSources, &theGame->rulesMusicSources, &theGame->playMusicSources});
}

// Whichever screen's track plays, M silences it; M again lets the next screen's track start at
// the next frame.
TEST(Game, MusicKeySilencesTheTrackOfTheTitleTheRulesAndPlay) {
    gltest::withGame([] {
        // The second M at the end of each pass turns music back on and arms the next frame's tick,
        // so the next state's track starts at once.
        for (GameState state : {TITLE, RULES, PLAYING}) {
            theGame->state = state;
            frameUpdate(0.0f);
            ASSERT_TRUE(anyMusicPlaying()) << gameStateNames[state];
            press(KeyEvent::KEY_m);
            EXPECT_FALSE(anyMusicPlaying()) << gameStateNames[state];
            press(KeyEvent::KEY_m);
        }
    });
}

// Starting a round keeps the music's twelve-second cycle and lets the track that plays play on:
// the play track starts when the cycle begun on the rules screen comes round, not before.
TEST(Game, ANewRoundKeepsTheMusicCycleAndTheTrackThatPlays) {
    gltest::withGame([] {
        theGame->state = RULES;
        // The tick at 0 starts the rules track, and 4 seconds bring the sum to 4. Space starts the
        // round with the sum kept at 4. 7.5 more reach only 11.5, and the last 0.5 reaches 12,
        // which starts the play track.
        frameUpdate(0.0f);
        frameUpdate(4.0f);
        press(KeyEvent::KEY_SPACE);
        ASSERT_EQ(theGame->state, PLAYING);
        EXPECT_EQ(theGame->musicAccum, 4.0);
        EXPECT_TRUE(newestPlaying(theGame->rulesMusicSources));
        frameUpdate(7.5f);
        EXPECT_FALSE(newestPlaying(theGame->playMusicSources));
        frameUpdate(0.5f);
        EXPECT_TRUE(newestPlaying(theGame->playMusicSources));
    });
}

// 1999 steps of 0.001 from a 2.0 delay leave about 0.001, still above zero, so Space is ignored.
// The 2000th step brings it to zero or below. The check uses <= because the float sum may
// overshoot. The credits timer then needs the same 2000 steps before the app asks to quit.
TEST(Game, GameOverAndCreditsTimersRunTwoThousandFixedSteps) {
    gltest::withGame([] {
        theGame->state = GAME_OVER;
        theGame->gameOverDelay = 2.0;
        for (int i = 0; i < 1999; ++i) fixedStep(0.001f);
        EXPECT_GT(theGame->gameOverDelay, 0.0);
        press(KeyEvent::KEY_SPACE);
        EXPECT_EQ(theGame->state, GAME_OVER);  // too early for a new round
        fixedStep(0.001f);
        EXPECT_LE(theGame->gameOverDelay, 0.0);
        press(KeyEvent::KEY_SPACE);
        EXPECT_EQ(theGame->state, PLAYING);

        press(KeyEvent::KEY_ESCAPE);
        EXPECT_EQ(theGame->state, CREDITS);
        for (int i = 0; i < 1999; ++i) fixedStep(0.001f);
        EXPECT_FALSE(cinder::app::App::get()->isQuitRequested());
        fixedStep(0.001f);
        EXPECT_TRUE(cinder::app::App::get()->isQuitRequested());
    });
}

// Space goes from the title to the rules, and from the rules to a new round. Escape in play shows
// the credits. In the credits, neither Space nor Escape changes the screen.
TEST(Game, SpaceAndEscapeWalkTheScreens) {
    gltest::withGame([] {
        press(KeyEvent::KEY_SPACE);
        EXPECT_EQ(theGame->state, RULES);
        press(KeyEvent::KEY_s);  // not a command outside play
        EXPECT_EQ(theGame->state, RULES);
        theGame->gameClock = 7.5;
        press(KeyEvent::KEY_SPACE);
        EXPECT_EQ(theGame->state, PLAYING);
        EXPECT_EQ(theGame->gameClock, 0.0);  // a new round restarts the game clock
        // A new round sets the player's clock to 20.
        EXPECT_EQ(theGame->arena->player->clock, 20.0f);
        press(KeyEvent::KEY_ESCAPE);
        EXPECT_EQ(theGame->state, CREDITS);
        press(KeyEvent::KEY_SPACE);
        press(KeyEvent::KEY_ESCAPE);
        EXPECT_EQ(theGame->state, CREDITS);
    });
}

TEST(Game, EscapeShowsTheCreditsFromTheRulesAndTheGameOverScreens) {
    const struct {
        GameState state;
        double gameOverDelay;
    } cases[] = {{RULES, 0}, {GAME_OVER, 2.0}, {GAME_OVER, -0.5}};
    gltest::withGame([&] {
        for (const auto& c : cases) {
            theGame->state = c.state;
            theGame->gameOverDelay = c.gameOverDelay;
            press(KeyEvent::KEY_ESCAPE);
            EXPECT_EQ(theGame->state, CREDITS) << gameStateNames[c.state] << " with delay " << c.gameOverDelay;
        }
    });
}

// The window reports a new size: the camera takes the window's proportions and keeps its eye, and
// the saved copy that a new round restores becomes the same camera.
TEST(App, ResizeRefitsTheCameraToTheWindowAndSavesIt) {
    gltest::withGame([] {
        orv::PlayerCam& cam = *theGame->playerCam;
        // The perspective and eye are set away from what resize produces, and the saved camera is
        // reset to a default, so every expected value must come from resize.
        cam.camera.setPerspective(40.0f, 1.0f, 2.0f, 500.0f);
        cam.camera.setEyePoint(cinder::Vec3f(0.25f, 0.5f, 50));  // shaken
        cam.savedCamera = cinder::CameraPersp();
        orv::App app;
        app.resize();
        for (const cinder::CameraPersp* camera : {&cam.camera, &cam.savedCamera}) {
            // 1280 x 720 is the window size the test app reports; the field of view, clip planes
            // and forward view are what resize applies.
            EXPECT_EQ(camera->getAspectRatio(), 1280.0f / 720.0f);
            EXPECT_EQ(camera->getFov(), 60.0f);
            EXPECT_EQ(camera->getNearClip(), 1.0f);
            EXPECT_EQ(camera->getFarClip(), 1000.0f);
            EXPECT_EQ(camera->getEyePoint(), cinder::Vec3f(0.25f, 0.5f, 50));
            EXPECT_EQ(camera->getViewDirection(), cinder::Vec3f(0, 0, -1));
        }
    });
}

// The ship turns about z, so the z component of the body's angular velocity is its turn rate.
float shipTurnRate() { return theGame->arena->player->ship->physicsBody->rigidBody->getAngularVelocity().z(); }

void release(int code) { playerOneInput->keyUp(KeyEvent(code)); }

// In play, Left sets +5 and Right, pressed later, sets -5. Releasing Right goes back to +5 because
// Left is still held. After the rate is forced to 1.5, any key-up, even S, recomputes +5 from the
// held flags. Releasing Left gives 0.
TEST(Input, TurnKeysFollowTheHeldFlagsAndAnyKeyUpReappliesThem) {
    gltest::withGame([] {
        press(KeyEvent::KEY_LEFT);  // outside play a key-down turns nothing
        EXPECT_EQ(shipTurnRate(), 0.0f);
        EXPECT_FALSE(playerOneInput->leftHeld);
        theGame->state = PLAYING;
        press(KeyEvent::KEY_LEFT);
        EXPECT_EQ(shipTurnRate(), 5.0f);
        press(KeyEvent::KEY_RIGHT);
        EXPECT_EQ(shipTurnRate(), -5.0f);
        release(KeyEvent::KEY_RIGHT);
        EXPECT_EQ(shipTurnRate(), 5.0f);
        theGame->arena->player->ship->physicsBody->rigidBody->setAngularVelocity(btVector3(0, 0, 1.5f));
        release(KeyEvent::KEY_s);  // any key-up sets the rate from the held keys
        EXPECT_EQ(shipTurnRate(), 5.0f);
        release(KeyEvent::KEY_LEFT);
        EXPECT_EQ(shipTurnRate(), 0.0f);
    });
}

TEST(Stats, OverlayTextStartsAtZeroAndShowsSamplesAndTheStateName) {
    gltest::withGame([] {
        // A copy of the live statistics, with the counts that the built game adds cleared, so the
        // text shows the zero starting values.
        Stats zero = *theStats;
        zero.triangleCount = zero.vertexCount = zero.rigidBodyCount = 0;
        EXPECT_EQ(statsText(zero, TITLE),
                  "Frames Per Second: 0.00\nUpdates Per Second: 0.00\nMs Per Frame: 0.0000\nTriangle Count: 0\n"
                  "Vertex Count: 0\nRigid Bodies: 0\nGame State: TITLE\n");
        Stats sampled = zero;
        sampled.fps = 60;
        // 1000 / 60 = 16.6667 at the four decimals used for milliseconds; the rates use two
        // decimals and the counts none.
        sampled.msPerFrame = 1000.0f / 60.0f;
        sampled.ups = 1001;
        sampled.rigidBodyCount = 14;
        EXPECT_EQ(statsText(sampled, GAME_OVER),
                  "Frames Per Second: 60.00\nUpdates Per Second: 1001.00\nMs Per Frame: 16.6667\nTriangle Count: 0\n"
                  "Vertex Count: 0\nRigid Bodies: 14\nGame State: GAME_OVER\n");
        // The text box starts 40 to the right and one ascent plus 20 down, and reaches the 1280 x
        // 720 window corner.
        EXPECT_EQ(theStats->textBounds.x1, 40.0f);
        EXPECT_EQ(theStats->textBounds.y1, theStats->font->getAscent() + 20.0f);
        EXPECT_EQ(theStats->textBounds.x2, 1280.0f);
        EXPECT_EQ(theStats->textBounds.y2, 720.0f);
    });
}

}  // namespace
