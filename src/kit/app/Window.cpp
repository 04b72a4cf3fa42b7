#include "kit/app/Window.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <epoxy/gl.h>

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

// Whether a window manager will answer a full-screen request. Under X11 a running manager
// announces itself through the root window's _NET_SUPPORTING_WM_CHECK property; without one
// nobody acts on SDL's request and the window keeps its size while SDL reports the display's.
bool windowManagerHandlesFullScreen(SDL_Window* window) {
    Display* display = nullptr;
    ::Window xWindow = 0;
    if (!x11WindowOf(window, &display, &xWindow)) return true;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &remaining, &data);
    const bool announced = status == Success && data && count == 1;
    if (data) XFree(data);
    return announced;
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
    SDL_GetWindowSize(window_, &windowedSize_.x, &windowedSize_.y);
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
    coverForSizeChange();
    if (fullScreen) {
        SDL_GetWindowSize(window_, &windowedSize_.x, &windowedSize_.y);
        SDL_GetWindowPosition(window_, &windowedPosition_.x, &windowedPosition_.y);
        managedFullScreen_ = windowManagerHandlesFullScreen(window_);
        if (managedFullScreen_) {
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else {
            // Nobody else will, and nobody draws a border to take away: cover the display ourselves.
            SDL_Rect display;
            SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display);
            SDL_SetWindowPosition(window_, display.x, display.y);
            SDL_SetWindowSize(window_, display.w, display.h);
        }
    } else {
        if (managedFullScreen_) SDL_SetWindowFullscreen(window_, 0);
        // Leaving full screen keeps the display's size on some servers: put the windowed size back.
        SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
        SDL_SetWindowPosition(window_, windowedPosition_.x, windowedPosition_.y);
    }
    fullScreen_ = fullScreen;
    sizeReportPending_ = true;
}

void Window::coverForSizeChange() {
    Display* display = nullptr;
    ::Window xWindow = 0;
    XWindowAttributes attributes;
    if (!x11WindowOf(window_, &display, &xWindow) || !XGetWindowAttributes(display, xWindow, &attributes)) return;
    float clearColor[4] = {0, 0, 0, 0};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);  // the colour the application's frames start from
    XSetWindowBackground(display, xWindow, pixelOf(*attributes.visual, clearColor));
    covered_ = true;
    coverReported_ = false;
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
    if (pending && covered_) coverReported_ = true;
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
