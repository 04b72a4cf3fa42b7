// A player in a hurry, on a desktop that acts in the same moment: keys pressed and let go in any
// order with several held at once, F among them, and the window unmapped, mapped again and
// resized between them, at most 30 ms apart and often much closer. Whatever the order, the game
// goes on: once the window shows again it is drawn at its size, and Escape still brings the
// credits and the end. Run under the sanitizers too, it walks the game through orders of events
// that no scripted test names.
#include <chrono>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "GameTest.h"
#include "Poll.h"

namespace e2e {
namespace {

constexpr int kActions = 400;
// Between two actions: up to 30 ms, and one time in three at most 1.5 ms, as close as a key and
// a window manager's unmap come when the player switches and minimises in one movement.
constexpr unsigned kMostMicrosecondsBetween = 30000, kMostMicrosecondsBetweenClose = 1500;
// Sizes of the hurried resizes, in pixels: down to a window that draws in no time, so that the
// loop is waiting when the next key comes, and never as large as the window the test ends with.
constexpr unsigned kSmallestSide = 2, kWidestResize = 1000, kTallestResize = 600;

class HurriedPlay : public GameTest {};

TEST_F(HurriedPlay, KeysUnmapsAndResizesInAnyOrderLeaveTheGameDrawnAndAnswering) {
    // Space twice as often as the others, so that the burst gets from the title into play.
    const std::vector<std::string> keys{"space", "space", "s", "Left", "Right", "f", "m"};
    std::map<std::string, bool> held;
    bool mapped = true;
    std::mt19937 order(14);  // fixed, so that a failure comes again in the same order
    for (int i = 0; i < kActions; ++i) {
        const unsigned roll = order() % 100;
        if (mapped && roll < 75) {  // keys reach only a window that shows, as a player's do
            const std::string& key = keys[order() % keys.size()];
            if (held[key]) releaseKey(key);
            else pressKey(key);
            held[key] = !held[key];
        } else if (roll < 90) {
            if (mapped) x().unmapWindow(window());
            else x().mapWindow(window());
            mapped = !mapped;
        } else {
            x().resizeWindow(window(), static_cast<int>(kSmallestSide + order() % kWidestResize),
                             static_cast<int>(kSmallestSide + order() % kTallestResize));
        }
        const unsigned most = order() % 3 == 0 ? kMostMicrosecondsBetweenClose : kMostMicrosecondsBetween;
        std::this_thread::sleep_for(std::chrono::microseconds(order() % (most + 1)));
    }
    if (!mapped) x().mapWindow(window());
    for (const auto& [key, down] : held)
        if (down) releaseKey(key);
    // A busy game may still have keys of the burst to handle, F among them, which would change the
    // window's size after the test has given it its last one.
    const bool handled = x().awaitEventsHandled(window(), kReactionTimeout);
    ASSERT_FALSE(game().hasEnded()) << "the game " << game().waitForEnd({}).describe();
    ASSERT_TRUE(handled) << "the game did not answer the test's pings after the burst";
    x().resizeWindow(window(), 1280, 720);

    // The credits fill the window's middle with their image and leave the clear grey beside it,
    // which only a frame drawn at the window's current size shows. A window that goes away ends the
    // wait: the game ended under it.
    tapKey("Escape");
    bool creditsShown = false;
    pollUntil(kReactionTimeout, [&] {
        try {
            creditsShown = examineScreenImage(grab()).showsImage();
        } catch (const std::runtime_error&) {
            return true;
        }
        return creditsShown;
    });
    const ProcessEnd end = game().waitForEnd(kGameTimeTimeout);
    EXPECT_TRUE(creditsShown) << "the credits never showed";
    EXPECT_TRUE(end.exitedWith(0)) << "the game " << end.describe();
}

}  // namespace
}  // namespace e2e
