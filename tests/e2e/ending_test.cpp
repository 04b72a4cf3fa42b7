// The ways a running game ends: the credits screen after Escape, the window closed, and a
// termination request from the system.
#include <chrono>

#include <csignal>

#include "GameTest.h"
#include "Poll.h"

namespace e2e {
namespace {

class GameEnding : public GameTest {};

// The credits stay for 2000 fixed steps of 1 ms, and no more than one step runs per real
// millisecond, so the program cannot end sooner than 2 s after the key.
TEST_F(GameEnding, EscapeShowsTheCreditsThenExitsWithStatusZero) {
    const Frame title = grab();
    const auto pressed = std::chrono::steady_clock::now();
    tapKey("Escape");
    bool creditsShown = false;
    pollUntil(kReactionTimeout, [&] {
        if (game().hasEnded()) return true;
        const Frame frame = grab();
        creditsShown = shareOfChangedPixels(title, frame, screenImageRect(1280, 720)) > kOtherImageShare &&
                       examineScreenImage(frame).showsImage();
        return creditsShown;
    });
    const ProcessEnd end = game().waitForEnd(kGameTimeTimeout);
    const auto shownForMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - pressed).count();

    EXPECT_TRUE(creditsShown) << "no other screen image replaced the title before the end";
    EXPECT_TRUE(end.exitedWith(0)) << "the game " << end.describe();
    EXPECT_GE(shownForMs, 2000) << "the program ended too soon after Escape";
}

// The game goes on while nobody can see it: unmapped on the credits screen, as a window manager
// does when the player minimises the window, it still ends once the credits' 2 s of game time
// have run.
TEST_F(GameEnding, CreditsRunOutWhileTheWindowIsUnmapped) {
    tapKey("Escape");
    x().unmapWindow(window());
    const ProcessEnd end = game().waitForEnd(kGameTimeTimeout);
    EXPECT_TRUE(end.exitedWith(0)) << "the game " << end.describe();
}

TEST_F(GameEnding, ClosingTheWindowExitsWithStatusZero) {
    x().requestClose(window());
    const ProcessEnd end = game().waitForEnd(kEndTimeout);
    EXPECT_TRUE(end.exitedWith(0)) << "the game " << end.describe();
}

// A desktop session asks programs to end with SIGTERM (at log-out, for instance): it ends the
// game like closing its window, in the middle of a round too.
TEST_F(GameEnding, TerminationRequestDuringPlayExitsWithStatusZero) {
    ASSERT_TRUE(startRound()) << "the round never started";
    ASSERT_EQ(kill(game().pid(), SIGTERM), 0);
    const ProcessEnd end = game().waitForEnd(kEndTimeout);
    EXPECT_TRUE(end.exitedWith(0)) << "the game " << end.describe();
}

}  // namespace
}  // namespace e2e
