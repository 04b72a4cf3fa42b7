// Keyboard events. Codes are the kit's own, fixed across platforms and unaffected by Shift:
// printable keys use their lower-case ASCII value, Escape 27, Space 32, and the arrow keys
// 273 (up) to 276 (left).
//
// A letter key keeps the letter its layout types (Dvorak's f key is F, AZERTY's m key is M). A key
// that types no ASCII character where the US layout has a letter, as every letter key of a
// Russian, Greek or Hebrew layout does, acts as that US letter: the physical F key is F there.
#pragma once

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

    // The kit code of a key as SDL reports it: its key symbol under the current layout (an
    // SDL_Keycode) and the physical key (an SDL_Scancode). KEY_UNKNOWN for keys without one.
    static int codeFromSdl(int sdlKeycode, int sdlScancode);

private:
    int code_;
};

}  // namespace cinder::app
