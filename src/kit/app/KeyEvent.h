// Keyboard events. Codes are the kit's own, fixed across platforms and unaffected by Shift:
// printable keys use their lower-case ASCII value, Escape 27, Space 32, and the arrow keys
// 273 (up) to 276 (left).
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
    enum Modifier : unsigned { SHIFT_DOWN = 1, CTRL_DOWN = 2, ALT_DOWN = 4 };

    KeyEvent(int code, unsigned modifiers) : code_(code), modifiers_(modifiers) {}

    int getCode() const { return code_; }
    bool isShiftDown() const { return modifiers_ & SHIFT_DOWN; }
    bool isControlDown() const { return modifiers_ & CTRL_DOWN; }
    bool isAltDown() const { return modifiers_ & ALT_DOWN; }

    void setHandled(bool handled = true) { handled_ = handled; }
    bool isHandled() const { return handled_; }

    // The kit code of an SDL key symbol (an SDL_Keycode); KEY_UNKNOWN for keys without one.
    static int codeFromSdl(int sdlKeycode);

private:
    int code_;
    unsigned modifiers_;
    bool handled_ = false;
};

}  // namespace cinder::app
