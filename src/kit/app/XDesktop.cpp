/*
 * Wraps the Xlib calls the window needs to read and change its place on the desktop. It reads
 * format-32 properties, tells whether a window manager runs and holds the window, and either asks
 * that manager for full screen or writes _NET_WM_STATE itself. It also reads frame extents, places
 * and resizes the window, and sets its background. The functions take the Display and X window
 * that x11WindowOf reads from SDL and keep no state of their own. noticeOf turns SDL's system
 * messages into the few notifications Window::handleEvent follows.
 */
#include "kit/app/XDesktop.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "kit/app/XErrors.h"

namespace cinder::app {

namespace {

// Xlib answers repeated lookups of one name from its own cache, without a round trip.
Atom atom(Display* display, const char* name) { return XInternAtom(display, name, False); }

// The items of a window's format-32 property of `type`, at most `most` of them (Xlib hands each
// as a C long); none when the window has no such property.
std::vector<unsigned long> propertyItems(Display* display, ::Window window, Atom property, Atom type, long most) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    // A missing property comes back with format 0, and one of another type with no items, so both
    // leave the list empty; items past `most` stay unread.
    if (XGetWindowProperty(display, window, property, 0, most, False, type, &actualType, &format, &count, &remaining,
                           &data) == Success &&
        data && format == 32)
        items.assign(reinterpret_cast<unsigned long*>(data), reinterpret_cast<unsigned long*>(data) + count);
    // Whenever Xlib handed back a buffer, it is freed, even one whose format was refused.
    if (data) XFree(data);
    return items;
}

// The window named by a window's property of type WINDOW; 0 when it names none.
::Window windowProperty(Display* display, ::Window window, Atom property) {
    const std::vector<unsigned long> named = propertyItems(display, window, property, XA_WINDOW, 1);
    // A property that is absent, of another type or empty gives 0.
    return named.size() == 1 ? named[0] : 0;
}

bool windowManagerRuns(Display* display) {
    // With only_if_exists True no atom is created: where no client ever interned the name, no
    // manager can have set the check property.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    const ::Window named = windowProperty(display, DefaultRootWindow(display), check);
    if (named == 0) return false;
    XErrorTrap trap(display);  // the named window may be gone, or go while it is read
    // The root names a window that must name itself through the same property; a property left
    // behind by a manager that has gone fails this.
    const bool namesItself = windowProperty(display, named, check) == named;
    return namesItself && !trap.caught();
}

// A window's states, as many as a window may carry.
constexpr long kMostStates = 64;

}  // namespace

bool x11WindowOf(SDL_Window* window, Display** display, XWindowId* xWindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // SDL_GetWindowWMInfo needs the version filled in first; under any other driver the outputs
    // are left as they were.
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    *display = info.info.x11.display;
    *xWindow = info.info.x11.window;
    return true;
}

WindowState windowStateOf(Display* display, XWindowId window) {
    const std::vector<unsigned long> states =
        propertyItems(display, window, atom(display, "_NET_WM_STATE"), XA_ATOM, kMostStates);
    auto has = [&](const char* name) {
        return std::find(states.begin(), states.end(), atom(display, name)) != states.end();
    };
    WindowState state;
    state.fullScreen = has("_NET_WM_STATE_FULLSCREEN");
    // Maximised only when both directions are; one alone counts as neither.
    state.maximised = has("_NET_WM_STATE_MAXIMIZED_VERT") && has("_NET_WM_STATE_MAXIMIZED_HORZ");
    return state;
}

WindowManagement managementOf(Display* display, XWindowId window) {
    if (!windowManagerRuns(display)) return WindowManagement::none;
    const Atom wmState = atom(display, "WM_STATE");
    const std::vector<unsigned long> state = propertyItems(display, window, wmState, wmState, 1);
    // A manager sets WM_STATE on a window it holds: Normal or Iconic means held, while Withdrawn
    // or no property means a manager runs but does not hold the window.
    const bool held = state.size() == 1 && (state[0] == NormalState || state[0] == IconicState);
    return held ? WindowManagement::held : WindowManagement::notHeld;
}

void askWindowManagerForFullScreen(Display* display, XWindowId window, bool fullScreen) {
    constexpr long kRemove = 0, kAdd = 1, kFromAnApplication = 1;
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = atom(display, "_NET_WM_STATE");
    message.xclient.format = 32;
    // Action 1 adds the state and 0 removes it; the second state slot stays 0 from the zeroed
    // message, and l[3] marks the request as an application's.
    message.xclient.data.l[0] = fullScreen ? kAdd : kRemove;
    message.xclient.data.l[1] = static_cast<long>(atom(display, "_NET_WM_STATE_FULLSCREEN"));
    message.xclient.data.l[3] = kFromAnApplication;
    // Sent to the root with both substructure masks, so the manager redirecting the root's
    // children receives it; the flush sends it at once.
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &message);
    XFlush(display);
}

void writeFullScreenState(Display* display, XWindowId window, bool fullScreen) {
    const Atom netWmState = atom(display, "_NET_WM_STATE");
    const Atom fullScreenState = atom(display, "_NET_WM_STATE_FULLSCREEN");
    std::vector<unsigned long> states = propertyItems(display, window, netWmState, XA_ATOM, kMostStates);
    // Every copy of the full-screen atom is dropped first, so repeated writes never duplicate it;
    // the window's other states are written back as read.
    states.erase(std::remove(states.begin(), states.end(), fullScreenState), states.end());
    if (fullScreen) states.push_back(fullScreenState);
    // PropModeReplace writes the whole list, an empty one too when leaving full screen with no
    // other state.
    XChangeProperty(display, window, netWmState, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(states.data()), static_cast<int>(states.size()));
    XFlush(display);
}

FrameExtents frameExtentsOf(Display* display, XWindowId window) {
    const std::vector<unsigned long> sides =
        propertyItems(display, window, atom(display, "_NET_FRAME_EXTENTS"), XA_CARDINAL, 4);
    // Anything but exactly four cardinals gives zero borders.
    if (sides.size() != 4) return {};
    // Another client writes them: a value past any screen's size is cut down, so sums stay in range.
    auto side = [](unsigned long pixels) { return static_cast<int>(std::min(pixels, 1ul << 16)); };
    // The property lists left, right, top, bottom, passed on in that order.
    return {side(sides[0]), side(sides[1]), side(sides[2]), side(sides[3])};
}

void placeByTheInside(Display* display, XWindowId window) {
    XSizeHints* hints = XAllocSizeHints();
    if (!hints) return;
    long supplied = 0;
    // Where the window has no normal hints yet, the flags are cleared so that only the gravity is
    // claimed; hints it already had are kept.
    if (!XGetWMNormalHints(display, window, hints, &supplied)) hints->flags = 0;
    hints->flags |= PWinGravity;
    // StaticGravity makes a move's position the inside's upper-left corner rather than the
    // frame's, so a manager's borders do not shift the window.
    hints->win_gravity = StaticGravity;
    XSetWMNormalHints(display, window, hints);
    XFree(hints);
    XFlush(display);
}

void moveResizeWindow(Display* display, XWindowId window, Vec2i position, Vec2i size) {
    XMoveResizeWindow(display, window, position.x, position.y, static_cast<unsigned>(size.x),
                      static_cast<unsigned>(size.y));
    XFlush(display);
}

void setWindowBackground(Display* display, XWindowId window, const float rgb[3]) {
    XWindowAttributes attributes;
    // If the query fails, the background stays as it was.
    if (!XGetWindowAttributes(display, window, &attributes)) return;
    // The pixel value of the colour in the window's visual: each channel scaled to the bits of its
    // mask. SDL gives DirectColor windows an identity colour map, so this holds for them as for
    // TrueColor ones.
    const Visual& visual = *attributes.visual;
    const unsigned long masks[3] = {visual.red_mask, visual.green_mask, visual.blue_mask};
    unsigned long pixel = 0;
    for (int i = 0; i < 3; ++i) {
        // A channel without bits is skipped, since counting the trailing zeros of 0 is undefined.
        if (masks[i] == 0) continue;
        const int shift = __builtin_ctzl(masks[i]);
        const unsigned long most = masks[i] >> shift;
        const double value = std::clamp(static_cast<double>(rgb[i]), 0.0, 1.0);
        // For a red mask 0xff0000 the shift is 16 and most is 255, so 0.5 gives lround(127.5) =
        // 128, or 0x800000; a green mask 0x07e0 gives shift 5 and most 63.
        pixel |= static_cast<unsigned long>(std::lround(value * static_cast<double>(most))) << shift;
    }
    // The window's contents are not repainted now; the new background shows from the server's next
    // paint of the window, such as an expose or resize.
    XSetWindowBackground(display, window, pixel);
}

// With a background of None the server paints nothing, leaving whatever was drawn in place.
void removeWindowBackground(Display* display, XWindowId window) { XSetWindowBackgroundPixmap(display, window, None); }

XWindowNotice noticeOf(const SDL_SysWMmsg& message, XWindowId window) {
    // Messages from another windowing subsystem give none, as do events about other windows below.
    if (message.subsystem != SDL_SYSWM_X11) return XWindowNotice::none;
    const XEvent& event = message.msg.x11.event;
    switch (event.type) {
        case MapNotify: return event.xmap.window == window ? XWindowNotice::mapped : XWindowNotice::none;
        case UnmapNotify: return event.xunmap.window == window ? XWindowNotice::unmapped : XWindowNotice::none;
        case ReparentNotify:
            return event.xreparent.window == window ? XWindowNotice::reparented : XWindowNotice::none;
        case PropertyNotify:
            // The atom is interned on the event's own display; changes to any other property give
            // none.
            return event.xproperty.window == window &&
                           event.xproperty.atom == atom(event.xproperty.display, "_NET_WM_STATE")
                       ? XWindowNotice::stateChanged
                       : XWindowNotice::none;
        default: return XWindowNotice::none;
    }
}

}  // namespace cinder::app
