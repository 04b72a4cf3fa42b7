#include <gtest/gtest.h>

#include <SDL.h>

#include "kit/app/KeyEvent.h"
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

}  // namespace
