#include "kit/app/KeyEvent.h"

#include <SDL.h>

namespace cinder::app {

int KeyEvent::codeFromSdl(int sdlKeycode, int sdlScancode) {
    // SDL reports printable keys by their unshifted character, the same values the kit uses.
    if (sdlKeycode > 0 && sdlKeycode < 128) return sdlKeycode;
    switch (sdlKeycode) {
        case SDLK_UP: return KEY_UP;
        case SDLK_DOWN: return KEY_DOWN;
        case SDLK_RIGHT: return KEY_RIGHT;
        case SDLK_LEFT: return KEY_LEFT;
        default: break;
    }
    // A key that types no ASCII character (a letter of another script, or nothing) where the US
    // layout has a letter is that letter. SDL's scancodes A to Z name those places, in order.
    if (sdlScancode >= SDL_SCANCODE_A && sdlScancode <= SDL_SCANCODE_Z) return 'a' + (sdlScancode - SDL_SCANCODE_A);
    return KEY_UNKNOWN;
}

}  // namespace cinder::app
