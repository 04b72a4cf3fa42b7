#include "kit/app/Window.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <epoxy/gl.h>

#include "kit/app/XErrors.h"

namespace cinder::app {

namespace {

// The X connection and window behind an SDL window; false under any other video driver.
bool x11WindowOf(SDL_Window* window, Display** display, ::Window* xWindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    *display = info.info.x11.display;
    *xWindow = info.info.x11.window;
    return true;
}

// The items of a window's format-32 property of `type`, at most `most` of them (Xlib hands each
// as a C long); none when the window has no such property.
std::vector<unsigned long> propertyItems(Display* display, ::Window window, Atom property, Atom type, long most) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(display, window, property, 0, most, False, type, &actualType, &format, &count, &remaining,
                           &data) == Success &&
        data && format == 32)
        items.assign(reinterpret_cast<unsigned long*>(data), reinterpret_cast<unsigned long*>(data) + count);
    if (data) XFree(data);
    return items;
}

// The window named by a window's property of type WINDOW; 0 when it names none.
::Window windowProperty(Display* display, ::Window window, Atom property) {
    const std::vector<unsigned long> named = propertyItems(display, window, property, XA_WINDOW, 1);
    return named.size() == 1 ? named[0] : 0;
}

// Whether a window manager runs, to answer a full-screen request. A running manager names a
// window of its own in the root window's _NET_SUPPORTING_WM_CHECK, and that window names itself in
// the same property. A manager that was killed leaves the root's property behind, naming a window
// that is gone.
bool windowManagerRuns(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    const ::Window named = windowProperty(display, DefaultRootWindow(display), check);
    if (named == 0) return false;
    XErrorTrap trap(display);  // the named window may be gone, or go while it is read
    const bool namesItself = windowProperty(display, named, check) == named;
    return namesItself && !trap.caught();
}

// Whether the window manager holds the window: WM_STATE, which the manager sets, says normal or
// iconic. A withdrawn window (unmapped by its client or another) is the manager's no longer.
bool heldByWindowManager(Display* display, ::Window window) {
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    const std::vector<unsigned long> state = propertyItems(display, window, wmState, wmState, 1);
    return state.size() == 1 && (state[0] == NormalState || state[0] == IconicState);
}

// Puts the window in or out of the window manager's full-screen state, as a desktop's own
// full-screen request does: a _NET_WM_STATE message to the root window, which the manager answers
// by covering the display and, on the way back, by restoring the window as it was (maximised
// included). SDL's own switch is not used: on the way back it asks the manager to unmaximise a
// window that was maximised. A window that no running manager holds (withdrawn, or its manager
// killed) carries the state in its own property instead, which a manager reads when it takes the
// window on.
void setFullScreenState(Display* display, ::Window window, bool fullScreen, bool managerRuns) {
    const Atom netWmState = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom fullScreenState = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    if (managerRuns && heldByWindowManager(display, window)) {
        constexpr long kRemove = 0, kAdd = 1, kFromAnApplication = 1;
        XEvent message{};
        message.xclient.type = ClientMessage;
        message.xclient.window = window;
        message.xclient.message_type = netWmState;
        message.xclient.format = 32;
        message.xclient.data.l[0] = fullScreen ? kAdd : kRemove;
        message.xclient.data.l[1] = static_cast<long>(fullScreenState);
        message.xclient.data.l[3] = kFromAnApplication;
        XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &message);
        XFlush(display);
        return;
    }
    std::vector<unsigned long> states = propertyItems(display, window, netWmState, XA_ATOM, 64);
    states.erase(std::remove(states.begin(), states.end(), fullScreenState), states.end());
    if (fullScreen) states.push_back(fullScreenState);
    XChangeProperty(display, window, netWmState, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(states.data()), static_cast<int>(states.size()));
    XFlush(display);
}

// The pixel value of an RGB colour (channels 0 to 1) in a window of `visual`: each channel
// scaled to the bits of its mask. SDL gives DirectColor windows an identity colour map, so
// this holds for them as for TrueColor ones.
unsigned long pixelOf(const Visual& visual, const float rgb[3]) {
    const unsigned long masks[3] = {visual.red_mask, visual.green_mask, visual.blue_mask};
    unsigned long pixel = 0;
    for (int i = 0; i < 3; ++i) {
        if (masks[i] == 0) continue;
        const int shift = __builtin_ctzl(masks[i]);
        const unsigned long most = masks[i] >> shift;
        const double value = std::clamp(static_cast<double>(rgb[i]), 0.0, 1.0);
        pixel |= static_cast<unsigned long>(std::lround(value * static_cast<double>(most))) << shift;
    }
    return pixel;
}

}  // namespace

Window::Window(SDL_Window* window) : window_(window) {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    shown_ = (flags & SDL_WINDOW_SHOWN) != 0 && (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
    Display* display = nullptr;
    ::Window xWindow = 0;
    if (x11WindowOf(window_, &display, &xWindow)) {
        xWindow_ = xWindow;
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);  // the server's own map and unmap notifications
    }
}

Vec2i Window::getSize() const {
    Vec2i size;
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

float Window::getAspectRatio() const {
    const Vec2i size = getSize();
    return size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
}

float Window::getContentScale() const {
    int pixelWidth = 0, pixelHeight = 0;
    SDL_GL_GetDrawableSize(window_, &pixelWidth, &pixelHeight);
    const Vec2i size = getSize();
    return size.x > 0 && pixelWidth > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(size.x) : 1.0f;
}

std::string Window::getTitle() const { return SDL_GetWindowTitle(window_); }

void Window::setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void Window::setFullScreen(bool fullScreen, const FullScreenOptions&) {
    if (fullScreen == fullScreen_) return;
    Display* display = nullptr;
    ::Window xWindow = 0;
    if (!x11WindowOf(window_, &display, &xWindow)) {
        SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    } else if (fullScreen) {
        SDL_GetWindowSize(window_, &windowedSize_.x, &windowedSize_.y);
        SDL_GetWindowPosition(window_, &windowedPosition_.x, &windowedPosition_.y);
        SDL_Rect bounds;
        SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds);
        coverForSizeChange(display, xWindow, Vec2i(bounds.w, bounds.h));
        // Asked at every switch: a manager may have started, or been killed, since the last one.
        managedFullScreen_ = windowManagerRuns(display);
        if (managedFullScreen_) {
            setFullScreenState(display, xWindow, true, true);
        } else {
            // Nobody else will, and nobody draws a border to take away: cover the display ourselves.
            place(display, xWindow, Vec2i(bounds.x, bounds.y), Vec2i(bounds.w, bounds.h));
        }
    } else {
        coverForSizeChange(display, xWindow, windowedSize_);
        const bool managerRuns = windowManagerRuns(display);
        if (managedFullScreen_) setFullScreenState(display, xWindow, false, managerRuns);
        // Where the kit covered the display, or the manager that did has gone since, nobody else
        // gives the window its place back.
        if (!managedFullScreen_ || !managerRuns) place(display, xWindow, windowedPosition_, windowedSize_);
        managedFullScreen_ = false;
    }
    fullScreen_ = fullScreen;
    sizeReportPending_ = true;
}

void Window::place(Display* display, unsigned long xWindow, Vec2i position, Vec2i size) {
    // One request moves and resizes the window, so that it never reaches past the screen's edge
    // on the way. SDL is not asked to move it: it would offset the position by the borders of the
    // last window manager that framed the window, which may have gone since. Asked for the size
    // the window already has, SDL only brings its own record of the size up to date at once, so
    // the size report that follows the switch gives the new size.
    XMoveResizeWindow(display, xWindow, position.x, position.y, static_cast<unsigned>(size.x),
                      static_cast<unsigned>(size.y));
    SDL_SetWindowSize(window_, size.x, size.y);
}

void Window::coverForSizeChange(Display* display, unsigned long xWindow, Vec2i target) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, xWindow, &attributes)) return;
    float clearColor[4] = {0, 0, 0, 0};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);  // the colour the application's frames start from
    XSetWindowBackground(display, xWindow, pixelOf(*attributes.visual, clearColor));
    covered_ = true;
    coverReported_ = false;
    coverFrom_ = getSize();
    coverTarget_ = target;
}

void Window::uncover() {
    Display* display = nullptr;
    ::Window xWindow = 0;
    if (x11WindowOf(window_, &display, &xWindow)) XSetWindowBackgroundPixmap(display, xWindow, None);
    covered_ = false;
    coverReported_ = false;
}

void Window::frameShown() {
    if (coverReported_) uncover();
}

bool Window::takeSizeReport() {
    const bool pending = sizeReportPending_;
    sizeReportPending_ = false;
    // A window manager resizes the window some time after the switch; the size it reports first
    // may still be the old one.
    if (pending && covered_ && (getSize() != coverFrom_ || coverFrom_ == coverTarget_)) coverReported_ = true;
    return pending;
}

void Window::handleEvent(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: sizeReportPending_ = true; break;
            // The server paints only what it shows, so an expose counts as shown too.
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_RESTORED: shown_ = true; break;
            case SDL_WINDOWEVENT_HIDDEN:
            case SDL_WINDOWEVENT_MINIMIZED: shown_ = false; break;
            default: break;
        }
    } else if (event.type == SDL_SYSWMEVENT && event.syswm.msg->subsystem == SDL_SYSWM_X11) {
        // SDL makes a shown or hidden event of these only when its flags say otherwise, and the
        // flags fall out of step when one of SDL's calls takes a notification off the queue
        // unseen; the server's notification counts whatever they say.
        const XEvent& x = event.syswm.msg->msg.x11.event;
        if (x.type == MapNotify && x.xmap.window == xWindow_) shown_ = true;
        if (x.type == UnmapNotify && x.xunmap.window == xWindow_) shown_ = false;
    }
}

}  // namespace cinder::app
