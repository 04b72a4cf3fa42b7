// Keys held down the way a player holds them, for seconds, with the X server repeating them as a
// desktop does: each hold is one press of the key, whatever the repeats.
#include <chrono>
#include <thread>

#include "GameTest.h"
#include "Poll.h"

namespace e2e {
namespace {

// Longer than the X server's repeat delay (660 ms under Xvfb), so the key repeats about 40 times.
constexpr std::chrono::milliseconds kHold{2500};
// How long to watch for what a release, or the repeats of a key held on, might still set off: the
// X server repeats a held key about every 40 ms, and the game answers a press at its next frame.
constexpr std::chrono::milliseconds kAfterRelease{500};

class HeldKey : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(x().keysRepeat()) << "the X server does not repeat held keys, so nothing here is tested";
    }

    // Holds `key` down while `body` runs; a key that is still held when the body fails is let go.
    template <class Body>
    void holdKey(const std::string& key, Body body) {
        pressKey(key);
        body();
        releaseKey(key);
    }

    // Hands every frame grabbed for `span` to `look`, until `look` fails fatally.
    template <class Look>
    void watch(std::chrono::milliseconds span, Look look) {
        pollUntil(span, [&] {
            look(grab());
            return ::testing::Test::HasFatalFailure();
        });
    }
};

TEST_F(HeldKey, SpaceHeldOnTheTitleShowsTheRulesAndGoesNoFurther) {
    const Frame title = grab();
    const PixelRect image = screenImageRect(title.width(), title.height());
    bool rulesShown = false;
    holdKey("space", [&] {
        watch(kHold, [&](const Frame& frame) {
            ASSERT_FALSE(examineFloor(frame).showsFloor()) << "holding Space on the title started a round";
            rulesShown = rulesShown || shareOfChangedPixels(title, frame, image) > kOtherImageShare;
        });
    });
    EXPECT_TRUE(rulesShown) << "the rules never showed";
    // Let go, the key fires nothing that shows; the rules stay.
    EXPECT_FALSE(pollUntil(kAfterRelease, [&] { return examineFloor(grab()).showsFloor(); }))
        << "a round started after Space was let go";
    EXPECT_TRUE(examineScreenImage(grab()).showsImage());
}

TEST_F(HeldKey, FHeldSwitchesToFullScreenOnce) {
    const int screenWidth = x().screenWidth(), screenHeight = x().screenHeight();
    bool fullScreen = false;
    int switchesBack = 0;  // returns to the windowed size once full screen was reached
    pressKey("f");
    pollUntil(kHold, [&] {
        const WindowGeometry seen = x().geometry(window());
        const bool full = seen.width == screenWidth && seen.height == screenHeight;
        if (fullScreen && !full) ++switchesBack;
        fullScreen = full;
        return false;
    });
    releaseKey("f");
    EXPECT_TRUE(fullScreen) << "holding F did not leave the window full screen";
    EXPECT_EQ(switchesBack, 0) << "holding F switched back and forth";
    std::this_thread::sleep_for(kAfterRelease);
    const WindowGeometry after = x().geometry(window());
    EXPECT_EQ(after.width, screenWidth);
    EXPECT_EQ(after.height, screenHeight);
}

// Holding Space to charge is how the game is played, so a player may well hold it as the
// countdown runs out. The game-over screen's 2 s delay is there to keep that hold from starting
// the next round: the survived time stays up until Space is let go and pressed again.
TEST_F(HeldKey, SpaceHeldThroughTheEndOfARoundKeepsTheFinalTimeUntilPressedAgain) {
    ASSERT_TRUE(startRound()) << "no round started: the rules or the striped floor never showed";
    // No round, a screen image, and the time along the top.
    const auto keepsTheFinalTime = [](const Frame& frame) {
        ASSERT_FALSE(examineFloor(frame).showsFloor()) << "the held Space started the next round";
        ASSERT_TRUE(examineScreenImage(frame).showsImage());
        ASSERT_GT(frame.fraction(kFinalTimeBand, isLettering), 0.01) << "the survived time is gone";
    };
    holdKey("space", [&] {
        ASSERT_TRUE(awaitGameOver()) << "the game-over screen never showed";
        ASSERT_TRUE(awaitContinueScreen(keepsTheFinalTime)) << "the continue screen never showed";
        // Past the delay the X server goes on repeating the held key: a repeat taken for a press
        // would start the next round at once.
        watch(kAfterRelease, keepsTheFinalTime);
    });
    if (HasFatalFailure()) return;
    EXPECT_FALSE(pollUntil(kAfterRelease, [&] { return examineFloor(grab()).showsFloor(); }))
        << "letting Space go started the next round";

    tapKey("space");
    EXPECT_TRUE(pollUntil(kReactionTimeout, [&] { return examineFloor(grab()).showsFloor(); }))
        << "pressing Space again did not start the next round";
}

}  // namespace
}  // namespace e2e
