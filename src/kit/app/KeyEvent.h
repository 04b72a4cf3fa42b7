// Keyboard events. Codes are the kit's own, fixed across platforms and unaffected by Shift:
// printable keys use their lower-case ASCII value, Escape 27, Space 32, and the arrow keys
// 273 (up) to 276 (left).
//
// A keyboard layout is Latin or not as a whole. It is not when none of its keys at the US A, B, C
// and D places types a character at or below U+00FF (Russian, Greek, Hebrew, Ukrainian): there
// every letter place is the US letter of that place, whatever it types, so the physical F key is F,
// and so is the key at the US M place of a Russian layout built on AZERTY, which types a comma. On
// a Latin layout a key is the ASCII character it types and nothing else: Dvorak's f key is F and
// AZERTY's m key is M, while Lithuanian's š, where the US layout has F, is no game key. Keys that
// type no character (Escape, the arrows) keep SDL's name for them. KeyboardLayout.h says where
// what a key types, and its layout, are read from.
#pragma once

#include <array>

namespace cinder::app {

class KeyEvent {
public:
    enum Code : int {
        KEY_UNKNOWN = 0,
        KEY_BACKSPACE = 8,
        KEY_TAB = 9,
        KEY_RETURN = 13,
        KEY_ESCAPE = 27,
        KEY_SPACE = 32,
        KEY_f = 102,
        KEY_m = 109,
        KEY_s = 115,
        KEY_DELETE = 127,
        KEY_UP = 273,
        KEY_DOWN = 274,
        KEY_RIGHT = 275,
        KEY_LEFT = 276,
    };

    explicit KeyEvent(int code) : code_(code) {}

    int getCode() const { return code_; }

    // The kit code of a key: `typed`, the character it types unshifted (a Unicode code point; 0
    // when it types none); `latinLayout`, whether its layout is Latin (isLatinLayout); the physical
    // key, an SDL_Scancode, which SDL names by its US place; and SDL's symbol for the key, an
    // SDL_Keycode, which names the keys that type no character. KEY_UNKNOWN for keys without one.
    static int codeOf(char32_t typed, bool latinLayout, int sdlScancode, int sdlKeycode);

    // Whether a layout is Latin, from the characters its keys at the US A, B, C and D places type
    // unshifted, in that order (0 for a key that types none).
    static bool isLatinLayout(const std::array<char32_t, 4>& typedAtUsAToD);

    // The kit code of a key as SDL alone reports it: its symbol for the key under the layout (an
    // SDL_Keycode) for what it types, the physical key (an SDL_Scancode), and SDL's keymap for
    // whether the layout is Latin.
    static int codeFromSdl(int sdlKeycode, int sdlScancode);

private:
    int code_;
};

}  // namespace cinder::app
