// Without a visible X display the game must not run unseen by accident: with no display, or none
// answering, it refuses to start with one line on standard error and a failure status, never a
// crash, a hang or a silent run on an invisible display. Only SDL's offscreen driver asked for by
// name (SDL_VIDEODRIVER) runs the game without a window, until a signal ends it (SIGTERM, or
// SIGINT as Ctrl-C sends it). Without an audio output it refuses to start too, with a line that
// says what to try.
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

// Success when the game ended by itself with a failure status and wrote exactly one ended line on
// standard error; `line` receives what it wrote.
::testing::AssertionResult refusedWithOneLine(GameProcess& game, std::string& line) {
    const ProcessEnd end = game.waitForEnd(kEndTimeout);
    line = game.standardError();
    if (end.how != ProcessEnd::How::Exited || end.exitStatus == 0)
        return ::testing::AssertionFailure() << "the game " << end.describe();
    if (line.size() < 2 || std::count(line.begin(), line.end(), '\n') != 1 || line.back() != '\n')
        return ::testing::AssertionFailure() << "not one ended line on standard error:\n" << line;
    return ::testing::AssertionSuccess();
}

struct NoVisibleDisplay {
    const char* label;
    std::optional<std::string> display;      // the DISPLAY handed to the game; none: unset
    std::optional<std::string> videoDriver;  // SDL_VIDEODRIVER; none: unset
    std::optional<int> endingSignal;  // the signal that ends its run; none: it refuses to start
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

    if (param.endingSignal) {
        EXPECT_FALSE(pollUntil(kInvisibleRunSpan, [&] { return game.hasEnded(); }))
            << "the game ended by itself; standard error:\n" << game.standardError();
        kill(game.pid(), *param.endingSignal);
        const ProcessEnd end = game.waitForEnd(kEndTimeout);
        EXPECT_TRUE(end.exitedWith(0)) << "the game " << end.describe();
        EXPECT_EQ(game.standardError(), "");
        return;
    }
    std::string line;
    EXPECT_TRUE(refusedWithOneLine(game, line));
}

INSTANTIATE_TEST_SUITE_P(
    , StartupWithoutVisibleDisplay,
    ::testing::Values(
        NoVisibleDisplay{"DisplayUnset", std::nullopt, std::nullopt, std::nullopt},
        NoVisibleDisplay{"DisplayWithNoServer", ":999", std::nullopt, std::nullopt},
        // SDL's window-less drivers by name: offscreen has an EGL context, dummy has no GL at all.
        NoVisibleDisplay{"OffscreenDriverByName", std::nullopt, "offscreen", SIGTERM},
        NoVisibleDisplay{"OffscreenDriverByNameEndedByCtrlC", std::nullopt, "offscreen", SIGINT},
        NoVisibleDisplay{"DummyDriverByName", std::nullopt, "dummy", std::nullopt}),
    [](const ::testing::TestParamInfo<NoVisibleDisplay>& info) { return info.param.label; });

// OpenAL Soft opens no device when its settings name only outputs it does not have, as on a
// machine with no sound card or sound server; a name no output has makes that so on any machine.
TEST(StartupWithoutAudioOutput, SaysWhatFailedAndWhatToTry) {
    XSession x;
    ScratchDir scratch;
    GameProcess game(QUARVO_BINARY,
                     sessionEnvironment(scratch, x.displayName(), "[general]\ndrivers=nosuchoutput\n"),
                     scratch.path());
    std::string line;
    ASSERT_TRUE(refusedWithOneLine(game, line));
    const std::string failure = "quarvo: Error occurred creating AL device: ";
    EXPECT_EQ(line.compare(0, failure.size(), failure), 0) << line;
    EXPECT_NE(line.find("ALSOFT_CONF", failure.size()), std::string::npos) << line;
    EXPECT_NE(line.find("drivers=null", failure.size()), std::string::npos) << line;
}

}  // namespace
}  // namespace e2e
