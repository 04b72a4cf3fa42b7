// What a key types under the keyboard layout in use, and whether that layout is Latin, for the
// kit's key codes (KeyEvent.h). Stands in for SDL's key symbols and keymap under SDL's X11 driver,
// which SDL 2.26 reads only when the keymap changes: it does not follow a switch between the groups
// of one keymap (us,ru and Alt+Shift), so in the Russian group its symbol for the physical F key is
// still f, and its keymap still types a to d at the US A to D places.
//
// Under X the layout is read from the X server. SDL hands the application every X event as an
// SDL_SYSWMEVENT, and pushes that of a key press or release immediately before the SDL key event
// it makes of it; a key event is read from an X key event only when that is the event just before
// it and of the same kind (press or release). The X event gives the key code and the keyboard
// group the key was typed in; the server's XKB description of the keyboard gives the keysym the
// key types unshifted in that group and, from the keys named AC01, AB05, AB03 and AC03 (the
// standard names of the US A, B, C and D places), whether the group is Latin. The description is
// read at the first key and again at the first key after each MappingNotify (setxkbmap sends one).
//
// Limits: a key event without its X event just before it (those SDL makes up itself when the
// window gains or loses the focus, and keys an input method filters) goes by SDL's symbol and
// SDL's keymap, as does every key under any other video driver (Wayland, SDL's offscreen driver).
// A key read while a new keymap is on its way may be read in the new keymap; a group switch is
// exact, its group coming with each key. Main thread only.
#pragma once

#include <optional>

struct _XDisplay;
struct _XkbDesc;
struct SDL_KeyboardEvent;
struct SDL_Window;
union SDL_Event;

namespace cinder::app {

// What an X keysym types, as far as the kit tells characters apart: the code point of a Latin-1 or
// Unicode keysym; U+FFFD for one of the legacy sets of other scripts (Latin-2's scaron, Cyrillic,
// Greek, Hebrew...), whose characters all lie beyond U+00FF, which is all the kit asks of them; 0
// for a key that types none (NoSymbol; function, keypad, modifier and dead keys; vendors' keys).
char32_t characterOfKeysym(unsigned long keysym);

class KeyboardLayout {
public:
    // Reads the layout from the X server behind `window` under SDL's X11 driver; from SDL under
    // any other. Enables SDL's SDL_SYSWMEVENT events for that.
    explicit KeyboardLayout(SDL_Window* window);
    ~KeyboardLayout();
    KeyboardLayout(const KeyboardLayout&) = delete;
    KeyboardLayout& operator=(const KeyboardLayout&) = delete;

    // Every event the loop polls comes here, in the order polled, before it is handled.
    void follow(const SDL_Event& event);
    // The kit code of `key`, the key event followed last.
    int code(const SDL_KeyboardEvent& key);

private:
    struct XKey {
        bool press;        // KeyPress, not KeyRelease
        unsigned keyCode;  // the X key code
        unsigned group;    // the keyboard group it was typed in, 0 to 3
    };

    bool described();  // reads the description when there is none; false when none can be read
    void forgetDescription();
    unsigned keyCodeNamed(const char* name) const;  // 0 when no key has that XKB name
    char32_t typed(unsigned keyCode, unsigned group) const;  // unshifted, by the description

    _XDisplay* display_ = nullptr;     // none under another video driver
    _XkbDesc* description_ = nullptr;  // none until read, and again after a MappingNotify
    bool latinGroup_[4] = {};          // whether each group is Latin, from the description
    std::optional<XKey> lastX_;        // the X key event of the event followed last, if it was one
    std::optional<XKey> paired_;       // the X key event of the key event followed last, if it had one
};

}  // namespace cinder::app
