#include "kit/app/KeyEvent.h"

#include <SDL.h>

namespace cinder::app {

int KeyEvent::codeFromSdl(int sdlKeycode) {
    // SDL reports printable keys by their unshifted character, the same values the kit uses.
    if (sdlKeycode > 0 && sdlKeycode < 128) return sdlKeycode;
    switch (sdlKeycode) {
        case SDLK_UP: return KEY_UP;
        case SDLK_DOWN: return KEY_DOWN;
        case SDLK_RIGHT: return KEY_RIGHT;
        case SDLK_LEFT: return KEY_LEFT;
        default: return KEY_UNKNOWN;
    }
}

}  // namespace cinder::app
