/*
 * Each polled event passes through follow, which keeps an X key press or release in lastX_ only
 * until the next event and moves it to paired_ when the SDL key event right after it is of the
 * same kind. code then reads the paired key through the server's XKB description, and falls back
 * to KeyEvent::codeFromSdl when there is no pairing or no description. The description is read
 * lazily by described, dropped on MappingNotify, and owned here until forgetDescription frees it,
 * the destructor included.
 */
#include "kit/app/KeyboardLayout.h"

#include <array>
#include <cstring>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/XKBlib.h>

#include "kit/app/KeyEvent.h"
#include "kit/app/XDesktop.h"

namespace cinder::app {

namespace {

// It lies above U+00FF, so isLatinLayout counts such a key as non-Latin, and it is non-zero, so
// codeOf treats it as a typed character rather than a key that types nothing.
constexpr char32_t kBeyondLatin1 = U'\uFFFD';

// The X window itself is not needed; null when x11WindowOf finds no X11 window, which leaves
// display_ null and every key going through SDL.
_XDisplay* x11DisplayOf(SDL_Window* window) {
    _XDisplay* display = nullptr;
    XWindowId xWindow = 0;
    return x11WindowOf(window, &display, &xWindow) ? display : nullptr;
}

}  // namespace

char32_t characterOfKeysym(unsigned long keysym) {
    // Latin-1's keysyms are its code points (0x7F to 0x9F name none); 0x100 to 0xFDFF are the
    // legacy sets of other scripts; 0x01000000 plus a code point is that code point.
    const bool latin1 = (keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF);
    if (latin1) return static_cast<char32_t>(keysym);
    if (keysym >= 0x100 && keysym < 0xFE00) return kBeyondLatin1;
    // For example, keysym 0x01000430 gives 0x430.
    if (keysym >= 0x01000000 && keysym <= 0x0110FFFF) return static_cast<char32_t>(keysym - 0x01000000);
    return 0;
}

KeyboardLayout::KeyboardLayout(SDL_Window* window) : display_(x11DisplayOf(window)) {
    // SDL drops SDL_SYSWMEVENT unless it is enabled, and it is enabled only where there is an X
    // display to read.
    if (display_) SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

KeyboardLayout::~KeyboardLayout() { forgetDescription(); }

void KeyboardLayout::follow(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
        // This is decided before lastX_ is reset, so only the event immediately before a key event
        // can pair with it; events that are not key events leave paired_ as it was for the next
        // call to code.
        const bool sameKind = lastX_ && lastX_->press == (event.type == SDL_KEYDOWN);
        paired_ = sameKind ? lastX_ : std::nullopt;
    }
    lastX_.reset();
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11) return;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type == KeyPress || x.type == KeyRelease) {
        // The group bits of the core state give 0 to 3, an index into latinGroup_.
        const unsigned group = XkbGroupForCoreState(x.xkey.state);
        lastX_ = XKey{x.type == KeyPress, x.xkey.keycode, group};
    }
    // The next key's described call reads the changed keymap again.
    if (x.type == MappingNotify) forgetDescription();
}

int KeyboardLayout::code(const SDL_KeyboardEvent& key) {
    const int place = key.keysym.scancode, symbol = key.keysym.sym;
    if (paired_ && described()) {
        const unsigned group = paired_->group;
        return KeyEvent::codeOf(typed(paired_->keyCode, group), latinGroup_[group], place, symbol);
    }
    return KeyEvent::codeFromSdl(symbol, place);
}

bool KeyboardLayout::described() {
    // Without a display, no read is ever tried and this stays false.
    if (description_ || !display_) return description_ != nullptr;
    description_ = XkbGetMap(display_, XkbAllClientInfoMask, XkbUseCoreKbd);
    // Without key names the AC01-style places cannot be found, so a map that lacks them is dropped
    // rather than kept half-read.
    if (description_ && XkbGetNames(display_, XkbKeyNamesMask, description_) != Success) forgetDescription();
    if (!description_) return false;
    // A name no key carries gives key code 0, which typed reads as a key that types nothing.
    const unsigned usAToD[] = {keyCodeNamed("AC01"), keyCodeNamed("AB05"), keyCodeNamed("AB03"),
                               keyCodeNamed("AC03")};
    // All four groups are classified at once, so a later group switch needs no further server
    // round trip.
    for (unsigned group = 0; group < XkbNumKbdGroups; ++group) {
        std::array<char32_t, 4> typedAtUsAToD;
        for (int i = 0; i < 4; ++i) typedAtUsAToD[i] = typed(usAToD[i], group);
        latinGroup_[group] = KeyEvent::isLatinLayout(typedAtUsAToD);
    }
    return true;
}

void KeyboardLayout::forgetDescription() {
    if (description_) XkbFreeKeyboard(description_, 0, True);
    description_ = nullptr;
}

unsigned KeyboardLayout::keyCodeNamed(const char* name) const {
    if (!description_->names || !description_->names->keys) return 0;
    // The range is inclusive, and names->keys is indexed by key code.
    for (unsigned keyCode = description_->min_key_code; keyCode <= description_->max_key_code; ++keyCode)
        if (std::strncmp(description_->names->keys[keyCode].name, name, XkbKeyNameLength) == 0) return keyCode;
    return 0;
}

char32_t KeyboardLayout::typed(unsigned keyCode, unsigned group) const {
    KeySym keysym = NoSymbol;
    // The core state has no modifiers, so the translation is unshifted; key code 0 is not
    // translated and stays NoSymbol, which gives 0.
    if (keyCode != 0) XkbTranslateKeyCode(description_, keyCode, XkbBuildCoreState(0, group), nullptr, &keysym);
    return characterOfKeysym(keysym);
}

}  // namespace cinder::app
