#include "kit/app/KeyEvent.h"

#include <algorithm>

#include <SDL.h>

namespace cinder::app {

namespace {

// SDL names a key that types a character by that character, and one that types none by its
// scancode with SDLK_SCANCODE_MASK set, or by an ASCII control character (Escape, Return...).
char32_t characterOfSdlKeycode(SDL_Keycode symbol) {
    if ((symbol & SDLK_SCANCODE_MASK) != 0 || symbol < 0x20 || symbol == 0x7F) return 0;
    return static_cast<char32_t>(symbol);
}

}  // namespace

int KeyEvent::codeOf(char32_t typed, bool latinLayout, int sdlScancode, int sdlKeycode) {
    // SDL's scancodes A to Z name the US letter places, in order.
    if (!latinLayout && sdlScancode >= SDL_SCANCODE_A && sdlScancode <= SDL_SCANCODE_Z)
        return 'a' + (sdlScancode - SDL_SCANCODE_A);
    if (typed >= 0x20 && typed < 0x7F) return static_cast<int>(typed);
    if (typed != 0) return KEY_UNKNOWN;
    switch (sdlKeycode) {
        case SDLK_UP: return KEY_UP;
        case SDLK_DOWN: return KEY_DOWN;
        case SDLK_RIGHT: return KEY_RIGHT;
        case SDLK_LEFT: return KEY_LEFT;
        default: break;
    }
    // SDL names Backspace, Tab, Return, Escape and Delete by their ASCII control characters, the
    // kit's codes. A printable symbol here would be SDL's reading of another layout than the one
    // that says the key types nothing.
    const bool control = (sdlKeycode > 0 && sdlKeycode < 0x20) || sdlKeycode == 0x7F;
    return control ? sdlKeycode : KEY_UNKNOWN;
}

bool KeyEvent::isLatinLayout(const std::array<char32_t, 4>& typedAtUsAToD) {
    return std::any_of(typedAtUsAToD.begin(), typedAtUsAToD.end(),
                       [](char32_t typed) { return typed != 0 && typed <= 0xFF; });
}

int KeyEvent::codeFromSdl(int sdlKeycode, int sdlScancode) {
    std::array<char32_t, 4> typedAtUsAToD;
    for (int i = 0; i < 4; ++i)
        typedAtUsAToD[i] = characterOfSdlKeycode(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(SDL_SCANCODE_A + i)));
    return codeOf(characterOfSdlKeycode(sdlKeycode), isLatinLayout(typedAtUsAToD), sdlScancode, sdlKeycode);
}

}  // namespace cinder::app
