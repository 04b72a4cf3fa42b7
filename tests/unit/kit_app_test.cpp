#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ios>

#include <SDL.h>

#include "kit/app/KeyEvent.h"
#include "kit/app/KeyboardLayout.h"
#include "kit/app/PassSchedule.h"
#include "kit/app/RendererGl.h"

namespace {

using cinder::app::KeyEvent;

// What the kit is told of a key: the character it types unshifted (0 for none), whether its layout
// is Latin, the physical key by its US place, and SDL's symbol for the key, which names the keys
// that type no character. Unshifted, so Shift+F still types f.
TEST(KeyEvent, GameKeysGetTheKitsCodesOnEveryLayout) {
    constexpr bool latin = true, nonLatin = false;
    const struct {
        const char* layout;
        char32_t typed;
        bool latinLayout;
        SDL_Scancode place;
        SDL_Keycode sdl;
        int code;
    } cases[] = {
        {"us", U' ', latin, SDL_SCANCODE_SPACE, SDLK_SPACE, 32},
        {"us", 0, latin, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 27},
        {"us", U'f', latin, SDL_SCANCODE_F, SDLK_f, 102},
        {"us", U'm', latin, SDL_SCANCODE_M, SDLK_m, 109},
        {"us", U's', latin, SDL_SCANCODE_S, SDLK_s, 115},
        {"us", 0, latin, SDL_SCANCODE_RIGHT, SDLK_RIGHT, 275},
        {"us", 0, latin, SDL_SCANCODE_LEFT, SDLK_LEFT, 276},
        {"us", 0, latin, SDL_SCANCODE_F1, SDLK_F1, 0},
        // A key that types nothing is no letter, whatever an outdated SDL keymap calls it.
        {"us", 0, latin, SDL_SCANCODE_F, SDLK_f, 0},
        // Non-Latin layouts: every letter place is its US letter.
        {"ru", U'а', nonLatin, SDL_SCANCODE_F, 0x0430, 102},
        {"ru", U'ы', nonLatin, SDL_SCANCODE_S, 0x044B, 115},
        {"ru", U'ь', nonLatin, SDL_SCANCODE_M, 0x044C, 109},
        {"ru", U'ж', nonLatin, SDL_SCANCODE_SEMICOLON, 0x0436, 0},  // no letter there on the US layout
        {"ru", 0, nonLatin, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 27},
        {"ru", U' ', nonLatin, SDL_SCANCODE_SPACE, SDLK_SPACE, 32},
        {"ru", 0, nonLatin, SDL_SCANCODE_LEFT, SDLK_LEFT, 276},
        {"gr", U'φ', nonLatin, SDL_SCANCODE_F, 0x03C6, 102},
        {"ru phonetic_azerty", U',', nonLatin, SDL_SCANCODE_M, SDLK_COMMA, 109},
        {"ru phonetic_azerty", U':', nonLatin, SDL_SCANCODE_PERIOD, SDLK_COLON, 58},
        // Latin layouts: a key is the ASCII character it types, wherever it sits.
        {"us dvorak", U'f', latin, SDL_SCANCODE_Y, SDLK_f, 102},
        {"us dvorak", U'u', latin, SDL_SCANCODE_F, SDLK_u, 117},
        {"us dvorak", U'o', latin, SDL_SCANCODE_S, SDLK_o, 111},
        {"fr", U'm', latin, SDL_SCANCODE_SEMICOLON, SDLK_m, 109},
        {"fr", U',', latin, SDL_SCANCODE_M, SDLK_COMMA, 44},
        {"fr", U'é', latin, SDL_SCANCODE_2, 0x00E9, 0},
        {"de", U'z', latin, SDL_SCANCODE_Y, SDLK_z, 122},
        {"lt std", U'š', latin, SDL_SCANCODE_F, 0x0161, 0},
        {"lt std", U'f', latin, SDL_SCANCODE_PERIOD, SDLK_f, 102},
        {"lv ergonomic", U'ā', latin, SDL_SCANCODE_M, 0x0101, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyEvent::codeOf(c.typed, c.latinLayout, c.place, c.sdl), c.code)
            << c.layout << ": U+" << std::hex << static_cast<unsigned>(c.typed) << " on the key at US "
            << SDL_GetScancodeName(c.place);
}

// What the keys at the US A, B, C and D places type decides for the whole layout.
TEST(KeyEvent, ALayoutIsLatinWhenALetterPlaceFromAToDTypesLatin1) {
    const struct {
        const char* layout;
        std::array<char32_t, 4> typedAtAToD;
        bool latin;
    } cases[] = {
        {"us", {U'a', U'b', U'c', U'd'}, true},
        {"fr", {U'q', U'b', U'c', U'd'}, true},
        {"us dvorak", {U'a', U'x', U'j', U'e'}, true},
        {"lv ergonomic", {U'š', U'p', U'ū', U's'}, true},
        {"ru", {U'ф', U'и', U'с', U'в'}, false},
        {"ru phonetic_azerty", {U'я', U'б', U'ц', U'д'}, false},
        {"il", {U'ש', U'נ', U'ב', U'ג'}, false},
        {"keys that type nothing", {0, 0, 0, 0}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyEvent::isLatinLayout(c.typedAtAToD), c.latin) << c.layout;
}

// Keysyms as X servers send them: Latin-1 and Unicode ones are their characters; the legacy sets
// of other scripts are all beyond U+00FF; keys that type no character type 0.
TEST(KeyboardLayout, KeysymsTypeTheirCharactersOrNone) {
    const struct {
        const char* name;
        unsigned long keysym;
        char32_t typed;
    } cases[] = {
        {"space", 0x20, U' '},
        {"f", 0x66, U'f'},
        {"comma", 0x2C, U','},
        {"eacute", 0xE9, U'é'},
        {"U0161 (š as a Unicode keysym)", 0x1000161, U'š'},
        {"scaron (Latin-2)", 0x1B9, U'\uFFFD'},
        {"amacron (Latin-4)", 0x3E0, U'\uFFFD'},
        {"Cyrillic_a", 0x6C1, U'\uFFFD'},
        {"Greek_phi", 0x7F6, U'\uFFFD'},
        {"hebrew_shin", 0xCF9, U'\uFFFD'},
        {"NoSymbol", 0, 0},
        {"Escape", 0xFF1B, 0},
        {"Left", 0xFF51, 0},
        {"KP_1", 0xFFB1, 0},
        {"Shift_L", 0xFFE1, 0},
        {"dead_acute", 0xFE51, 0},
        {"XF86AudioMute", 0x1008FF12, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(cinder::app::characterOfKeysym(c.keysym), c.typed) << c.name;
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
