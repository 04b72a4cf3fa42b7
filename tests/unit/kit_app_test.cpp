#include <gtest/gtest.h>

#include <algorithm>

#include <SDL.h>

#include "kit/app/KeyEvent.h"
#include "kit/app/PassSchedule.h"
#include "kit/app/RendererGl.h"

namespace {

using cinder::app::KeyEvent;

TEST(KeyEvent, GameKeysGetTheKitsCodesWhateverTheShiftState) {
    const struct {
        SDL_Keycode sdl;
        int code;
    } cases[] = {{SDLK_SPACE, 32}, {SDLK_ESCAPE, 27}, {SDLK_f, 102}, {SDLK_m, 109},
                 {SDLK_s, 115},    {SDLK_RIGHT, 275}, {SDLK_LEFT, 276}, {SDLK_F1, 0}};
    // SDL reports a key by its unshifted symbol, so Shift+F still arrives as SDLK_f.
    for (const auto& c : cases) EXPECT_EQ(KeyEvent::codeFromSdl(c.sdl), c.code) << SDL_GetKeyName(c.sdl);
}

TEST(RendererGl, AskingForLevelFiveWalksDownFromSixteenSamplesToNone) {
    const cinder::app::RendererGl renderer(cinder::app::RendererGl::AA_MSAA_16);
    EXPECT_EQ(renderer.sampleLadder(), (std::vector<int>{16, 8, 6, 4, 2, 0}));
}

// The frame loop on a simulated clock: each pass starts when it is due (or at once when it is
// late) and lasts `passSeconds`; the count of passes that start within the first second.
int passesStartedInOneSecond(float framesPerSecond, bool displayPaced, double passSeconds) {
    cinder::app::PassSchedule schedule(framesPerSecond, 0.0);
    double now = 0.0;
    int passes = 0;
    while (true) {
        now = std::max(now, schedule.due());
        if (now >= 1.0 - 1e-9) return passes;  // sums of the period may round either way of 1 s
        ++passes;
        now += passSeconds;
        schedule.passDone(now, displayPaced);
    }
}

TEST(PassSchedule, PacesToTheFrameRateUnlessNoDisplayPacesItThenTo120ASecond) {
    const struct {
        const char* name;
        float framesPerSecond;
        bool displayPaced;  // vertical sync granted and the window shown on a display
        double passSeconds;
        int passes;
    } cases[] = {
        {"the game's 1000 a second, swaps paced by the display", 1000.0f, true, 0.0002, 1000},
        {"vertical sync refused, the window hidden or shown on no display", 1000.0f, false, 0.0002, 120},
        {"an unpaced frame rate below 120 keeps its own", 60.0f, false, 0.0002, 60},
        {"passes slower than the schedule run back to back", 1000.0f, false, 0.010, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(passesStartedInOneSecond(c.framesPerSecond, c.displayPaced, c.passSeconds), c.passes) << c.name;
}

TEST(PassSchedule, MoreThanASecondBehindGivesUpTheMissedPasses) {
    cinder::app::PassSchedule schedule(1000.0f, 0.0);
    EXPECT_DOUBLE_EQ(schedule.passDone(0.5, true), 0.001);  // half a second behind: it catches up
    EXPECT_DOUBLE_EQ(schedule.passDone(3.0, true), 3.0);    // a stall of 3 s: due at once, not 2999 passes
    EXPECT_DOUBLE_EQ(schedule.passDone(3.0, true), 3.001);
}

}  // namespace
