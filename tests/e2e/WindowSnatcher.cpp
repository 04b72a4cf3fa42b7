#include "WindowSnatcher.h"

#include <stdexcept>

#include <X11/Xlib.h>

namespace e2e {

namespace {

bool redirectRefused = false;

int noteRedirectRefused(Display*, XErrorEvent* error) {
    redirectRefused = redirectRefused || error->error_code == BadAccess;
    return 0;
}

}  // namespace

WindowSnatcher::WindowSnatcher(const std::string& display, Way way) : way_(way) {
    display_ = XOpenDisplay(display.c_str());
    if (!display_) throw std::runtime_error("cannot open X display " + display);
    // Only one client at a time may redirect the root window's children: BadAccess tells another has.
    XSync(display_, False);
    redirectRefused = false;
    const XErrorHandler before = XSetErrorHandler(noteRedirectRefused);
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureRedirectMask);
    XSync(display_, False);
    XSetErrorHandler(before);
    if (redirectRefused) {
        XCloseDisplay(display_);
        throw std::runtime_error("another client redirects the root window of " + display);
    }
}

WindowSnatcher::~WindowSnatcher() { XCloseDisplay(display_); }

std::optional<WindowId> WindowSnatcher::snatch() {
    if (window_) return std::nullopt;
    XEvent event;
    while (XCheckTypedEvent(display_, MapRequest, &event)) {
        window_ = event.xmaprequest.window;
        // The window comes back to the root window, where it was, when this connection closes.
        XAddToSaveSet(display_, window_);
        if (way_ == Way::unmapped) {
            // One flush carries both: the server handles them together, so the window is unmapped
            // again by the time SDL, woken by its map notification, asks for the focus.
            XMapWindow(display_, window_);
            XUnmapWindow(display_, window_);
        } else {
            XWindowAttributes attributes;
            XGetWindowAttributes(display_, window_, &attributes);
            frame_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), attributes.x, attributes.y,
                                         static_cast<unsigned>(attributes.width),
                                         static_cast<unsigned>(attributes.height), 0, 0, 0);
            XReparentWindow(display_, window_, frame_, 0, 0);
            XMapWindow(display_, window_);  // mapped, but not viewable while its frame is not
        }
        XSync(display_, False);
        return window_;
    }
    return std::nullopt;
}

void WindowSnatcher::handBack() {
    XSelectInput(display_, DefaultRootWindow(display_), NoEventMask);
    XMapWindow(display_, frame_ ? frame_ : window_);
    XSync(display_, False);
}

}  // namespace e2e
