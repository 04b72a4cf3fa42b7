// Without a visible X display the game must not run unseen by accident: with no display, or none
// answering, it refuses to start with one line on standard error and a failure status, never a
// crash, a hang or a silent run on an invisible display. Only SDL's offscreen driver asked for by
// name (SDL_VIDEODRIVER) runs the game without a window, until a signal ends it.
#include <algorithm>
#include <csignal>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "GameProcess.h"
#include "GameTest.h"
#include "OpenAlConfig.h"
#include "Poll.h"
#include "ScratchDir.h"
#include "XSession.h"

namespace e2e {
namespace {

// Long enough for a refused start to have ended many times over, even in a sanitized build.
constexpr std::chrono::milliseconds kInvisibleRunSpan{3000};

struct NoVisibleDisplay {
    const char* label;
    std::optional<std::string> display;      // the DISPLAY handed to the game; none: unset
    std::optional<std::string> videoDriver;  // SDL_VIDEODRIVER; none: unset
    bool runs;  // true: it runs until a signal ends it; false: it refuses to start
};

void PrintTo(const NoVisibleDisplay& param, std::ostream* out) { *out << param.label; }

class StartupWithoutVisibleDisplay : public ::testing::TestWithParam<NoVisibleDisplay> {};

TEST_P(StartupWithoutVisibleDisplay, RefusesOrRunsAsAskedFor) {
    const NoVisibleDisplay& param = GetParam();
    if (param.display) {
        ASSERT_FALSE(XSession::serverAnswers(*param.display)) << "an X server answers on " << *param.display;
    }
    ScratchDir scratch;
    Environment environment = sessionEnvironment(scratch, param.display, kOpenAlSilentConfig);
    if (param.videoDriver) environment["SDL_VIDEODRIVER"] = *param.videoDriver;
    GameProcess game(QUARVO_BINARY, environment, scratch.path());

    if (param.runs) {
        EXPECT_FALSE(pollUntil(kInvisibleRunSpan, [&] { return game.hasEnded(); }))
            << "the game ended by itself; standard error:\n" << game.standardError();
        kill(game.pid(), SIGTERM);
        const ProcessEnd end = game.waitForEnd(kEndTimeout);
        EXPECT_TRUE(end.exitedWith(0)) << "the game " << end.describe();
        EXPECT_EQ(game.standardError(), "");
        return;
    }
    const ProcessEnd end = game.waitForEnd(kEndTimeout);
    const std::string error = game.standardError();
    ASSERT_EQ(end.how, ProcessEnd::How::Exited) << "the game " << end.describe();
    EXPECT_NE(end.exitStatus, 0);
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << "standard error:\n" << error;
    ASSERT_GT(error.size(), 1u) << "no message";
    EXPECT_EQ(error.back(), '\n') << "the line is not ended; standard error:\n" << error;
}

INSTANTIATE_TEST_SUITE_P(
    , StartupWithoutVisibleDisplay,
    ::testing::Values(
        NoVisibleDisplay{"DisplayUnset", std::nullopt, std::nullopt, false},
        NoVisibleDisplay{"DisplayWithNoServer", ":999", std::nullopt, false},
        // SDL's window-less drivers by name: offscreen has an EGL context, dummy has no GL at all.
        NoVisibleDisplay{"OffscreenDriverByName", std::nullopt, "offscreen", true},
        NoVisibleDisplay{"DummyDriverByName", std::nullopt, "dummy", false}),
    [](const ::testing::TestParamInfo<NoVisibleDisplay>& info) { return info.param.label; });

}  // namespace
}  // namespace e2e
