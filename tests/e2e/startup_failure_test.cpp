// Without a usable X display the game must refuse to start cleanly: one line on standard error
// and a failure status, never a crash, a hang or a silent run on an invisible display.
#include <algorithm>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "GameProcess.h"
#include "GameTest.h"
#include "OpenAlConfig.h"
#include "ScratchDir.h"
#include "XSession.h"

namespace e2e {
namespace {

struct MissingDisplay {
    const char* label;
    std::optional<std::string> display;  // the DISPLAY handed to the game; none: unset
};

void PrintTo(const MissingDisplay& param, std::ostream* out) { *out << param.label; }

class StartupWithoutDisplay : public ::testing::TestWithParam<MissingDisplay> {};

TEST_P(StartupWithoutDisplay, PrintsOneLineAndFails) {
    const MissingDisplay& param = GetParam();
    if (param.display) {
        ASSERT_FALSE(XSession::serverAnswers(*param.display)) << "an X server answers on " << *param.display;
    }
    ScratchDir scratch;
    GameProcess game(QUARVO_BINARY, sessionEnvironment(scratch, param.display, kOpenAlSilentConfig),
                     scratch.path());
    const ProcessEnd end = game.waitForEnd(kEndTimeout);
    const std::string error = game.standardError();

    ASSERT_EQ(end.how, ProcessEnd::How::Exited) << "the game " << end.describe();
    EXPECT_NE(end.exitStatus, 0);
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << "standard error:\n" << error;
    ASSERT_GT(error.size(), 1u) << "no message";
    EXPECT_EQ(error.back(), '\n') << "the line is not ended; standard error:\n" << error;
}

INSTANTIATE_TEST_SUITE_P(
    , StartupWithoutDisplay,
    ::testing::Values(MissingDisplay{"DisplayUnset", std::nullopt},
                      MissingDisplay{"DisplayWithNoServer", ":999"}),
    [](const ::testing::TestParamInfo<MissingDisplay>& info) { return info.param.label; });

}  // namespace
}  // namespace e2e
