#include "kit/app/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace cinder::app {

Window::Window(SDL_Window* window) : window_(window) {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    shown_ = (flags & SDL_WINDOW_SHOWN) != 0 && (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
    SDL_GetWindowPosition(window_, &windowed_.position.x, &windowed_.position.y);
    SDL_GetWindowSize(window_, &windowed_.size.x, &windowed_.size.y);
    if (x11WindowOf(window_, &display_, &xWindow_)) {
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);  // the server's own notifications
        state_ = windowStateOf(display_, xWindow_);
        placeByTheInside(display_, xWindow_);
        fullScreen_ = state_.fullScreen;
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

Window::Placement Window::displayPlacement() const {
    SDL_Rect bounds;
    SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds);
    return {Vec2i(bounds.x, bounds.y), Vec2i(bounds.w, bounds.h)};
}

void Window::setFullScreen(bool fullScreen, const FullScreenOptions&) {
    if (fullScreen == fullScreen_) return;
    // A resize that came in the same batch of events as the switch has not been looked at yet.
    noteWindowedPlacement();
    fullScreen_ = fullScreen;
    sizeReportPending_ = true;
    if (!display_) {
        SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        return;
    }
    coverForSizeChange(fullScreen ? displayPlacement().size : windowed_.size);
    // Asked at every switch: a manager may have started, been killed or withdrawn the window since.
    const WindowManagement management = managementOf(display_, xWindow_);
    if (management == WindowManagement::held) {
        askWindowManagerForFullScreen(display_, xWindow_, fullScreen);  // its answer is a state change
    } else {
        state_.fullScreen = fullScreen;
        writeFullScreenState(display_, xWindow_, fullScreen);
        // A manager taking the window on at this very moment (another client has just mapped it)
        // may have read its state before the write; it answers the request once it holds the
        // window, and a manager that holds it not at all ignores it.
        if (management == WindowManagement::notHeld) askWindowManagerForFullScreen(display_, xWindow_, fullScreen);
        placeForState(management);
    }
}

void Window::followDesktopState() {
    lastSeen_ = Placement{};  // the place and size are looked at again under the new state
    const WindowState now = windowStateOf(display_, xWindow_);
    const bool switched = now.fullScreen != state_.fullScreen;
    state_ = now;
    if (!switched) return;
    fullScreen_ = now.fullScreen;
    const WindowManagement management = managementOf(display_, xWindow_);
    if (management != WindowManagement::held) {
        placeForState(management);
    } else if (!now.fullScreen && !now.maximised && !holderKnowsWindowedSize_) {
        // A manager that took the window on in full screen knows no size or place for it but the
        // display's (or as much of it as its own panels leave). Asked for once the events waiting
        // are handled, unless one of them gives the window a size first: that one stands.
        windowedPlacementOwed_ = true;
    }
}

void Window::forgetUnansweredRequest() {
    holderKnowsWindowedSize_ = false;  // until it is seen holding the window as a plain window
    followDesktopState();
    fullScreen_ = state_.fullScreen;
}

void Window::placeForState(WindowManagement management) {
    // A manager that takes a withdrawn window on covers the display itself, as its state asks; one
    // that found the window already the display's size would take it for a maximised one.
    if (state_.fullScreen && management == WindowManagement::notHeld) return;
    // Whole on the screen with the borders of the manager that will take the window on.
    const Placement target =
        state_.fullScreen
            ? displayPlacement()
            : windowedPlacementOnScreen(management == WindowManagement::notHeld ? frame_ : FrameExtents{});
    moveResizeWindow(display_, xWindow_, target.position, target.size);
    // Where the server has already resized the window, SDL learns the size at once rather than
    // from the server's notification, so that the next frame is drawn for it: a frame drawn for
    // the old size would show in a corner of the new one. SDL only updates its record here, the
    // window having that size already; it is not asked to move the window, which it would offset
    // by the borders of the last manager that framed it.
    if (management == WindowManagement::none) SDL_SetWindowSize(window_, target.size.x, target.size.y);
}

Window::Placement Window::windowedPlacementOnScreen(const FrameExtents& frame) const {
    const Placement display = displayPlacement();
    const Vec2i least = display.position + frame.topLeft();
    const Vec2i room = glm::max(display.size - windowed_.size - frame.topLeft() - frame.bottomRight(), Vec2i(0));
    const Vec2i inside = glm::clamp(windowed_.position, least, least + room);
    return {inside, windowed_.size};
}

void Window::noteWindowedPlacement() {
    Placement now;
    SDL_GetWindowPosition(window_, &now.position.x, &now.position.y);
    SDL_GetWindowSize(window_, &now.size.x, &now.size.y);
    if (now.position == lastSeen_.position && now.size == lastSeen_.size) return;
    lastSeen_ = now;
    if (fullScreen_) return;
    // Read afresh: some window managers resize a window before they write its new state, and the
    // notification of the state may come with a later batch of events than the resize's.
    const WindowState state = display_ ? windowStateOf(display_, xWindow_) : state_;
    if (state.fullScreen || state.maximised) return;
    if (now.size != displayPlacement().size) {
        windowed_ = now;
        if (display_ && managementOf(display_, xWindow_) == WindowManagement::held) {
            holderKnowsWindowedSize_ = true;
            frame_ = frameExtentsOf(display_, xWindow_);
        }
        return;
    }
    // A plain window the display's size is full screen in all but name: a manager resized it before
    // it wrote the state, or withdrew it from full screen and left it that size, which a manager
    // taking it on again would make a maximised window of.
    if (display_ && managementOf(display_, xWindow_) == WindowManagement::notHeld)
        placeForState(WindowManagement::notHeld);
}

void Window::coverForSizeChange(Vec2i target) {
    float clearColor[4] = {0, 0, 0, 0};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);  // the colour the application's frames start from
    setWindowBackground(display_, xWindow_, clearColor);
    covered_ = true;
    coverReported_ = false;
    coverFrom_ = getSize();
    coverTarget_ = target;
}

void Window::uncover() {
    removeWindowBackground(display_, xWindow_);
    covered_ = false;
    coverReported_ = false;
}

void Window::frameShown() {
    if (coverReported_) uncover();
}

bool Window::eventsHandled() {
    if (windowedPlacementOwed_) {
        windowedPlacementOwed_ = false;
        const Placement target = windowedPlacementOnScreen(frameExtentsOf(display_, xWindow_));
        moveResizeWindow(display_, xWindow_, target.position, target.size);
    }
    noteWindowedPlacement();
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
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                sizeReportPending_ = true;
                // Given by the desktop after the window left full screen; a manager taking the window
                // on fits a window of the display's size into what its panels leave of the display.
                if (!changingHands_ && Vec2i(event.window.data1, event.window.data2) != displayPlacement().size)
                    windowedPlacementOwed_ = false;
                break;
            // The server paints only what it shows, so an expose counts as shown too.
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_RESTORED:
                shown_ = true;
                changingHands_ = false;
                break;
            case SDL_WINDOWEVENT_HIDDEN:
            case SDL_WINDOWEVENT_MINIMIZED: shown_ = false; break;
            default: break;
        }
    } else if (event.type == SDL_SYSWMEVENT && display_) {
        // SDL makes a shown or hidden event of a map or unmap only when its flags say otherwise,
        // and the flags fall out of step when one of SDL's calls takes a notification off the
        // queue unseen; the server's notification counts whatever they say.
        switch (noticeOf(*event.syswm.msg, xWindow_)) {
            case XWindowNotice::mapped:
                shown_ = true;
                changingHands_ = false;
                forgetUnansweredRequest();
                break;
            case XWindowNotice::unmapped:
                shown_ = false;
                changingHands_ = true;
                forgetUnansweredRequest();
                break;
            case XWindowNotice::reparented: forgetUnansweredRequest(); break;
            case XWindowNotice::stateChanged: followDesktopState(); break;
            case XWindowNotice::none: break;
        }
    }
}

}  // namespace cinder::app
