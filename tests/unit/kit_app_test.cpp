#include <gtest/gtest.h>

#include <algorithm>

#include <SDL.h>

#include "kit/app/KeyEvent.h"
#include "kit/app/PassSchedule.h"
#include "kit/app/RendererGl.h"

namespace {

using cinder::app::KeyEvent;

// What SDL reports for a key: the symbol the layout gives it (SDL reports a key by its unshifted
// symbol, so Shift+F still arrives as SDLK_f) and the physical key, named by its US place.
TEST(KeyEvent, GameKeysGetTheKitsCodesOnEveryLayout) {
    const struct {
        const char* layout;
        SDL_Keycode sdl;
        SDL_Scancode place;
        int code;
    } cases[] = {
        {"us", SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
        {"us", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
        {"us", SDLK_f, SDL_SCANCODE_F, 102},
        {"us", SDLK_m, SDL_SCANCODE_M, 109},
        {"us", SDLK_s, SDL_SCANCODE_S, 115},
        {"us", SDLK_RIGHT, SDL_SCANCODE_RIGHT, 275},
        {"us", SDLK_LEFT, SDL_SCANCODE_LEFT, 276},
        {"us", SDLK_F1, SDL_SCANCODE_F1, 0},
        // Cyrillic letters where the US layout has F, S and M: those letters.
        {"ru", 0x0430, SDL_SCANCODE_F, 102},
        {"ru", 0x044B, SDL_SCANCODE_S, 115},
        {"ru", 0x044C, SDL_SCANCODE_M, 109},
        {"ru", 0x0436, SDL_SCANCODE_SEMICOLON, 0},  // no letter there on the US layout
        {"gr", 0x03C6, SDL_SCANCODE_F, 102},
        // A Latin layout keeps the letters it types, wherever its keys sit.
        {"us dvorak", SDLK_f, SDL_SCANCODE_Y, 102},
        {"us dvorak", SDLK_u, SDL_SCANCODE_F, 117},
        {"us dvorak", SDLK_o, SDL_SCANCODE_S, 111},
        {"fr", SDLK_m, SDL_SCANCODE_SEMICOLON, 109},
        {"fr", SDLK_COMMA, SDL_SCANCODE_M, 44},
        {"fr", 0x00E9, SDL_SCANCODE_2, 0},  // é, on the digit row
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyEvent::codeFromSdl(c.sdl, c.place), c.code)
            << c.layout << ": symbol " << c.sdl << " on the key at US " << SDL_GetScancodeName(c.place);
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
