#include "kit/app/Window.h"

#include <SDL.h>

namespace cinder::app {

Window::Window(SDL_Window* window) : window_(window) {
    SDL_GetWindowSize(window_, &windowedSize_.x, &windowedSize_.y);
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
    if (fullScreen) {
        SDL_GetWindowSize(window_, &windowedSize_.x, &windowedSize_.y);
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        // Leaving full screen keeps the display's size on some servers: put the windowed size back.
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
    }
    fullScreen_ = fullScreen;
    sizeReportPending_ = true;
}

bool Window::takeSizeReport() {
    const bool pending = sizeReportPending_;
    sizeReportPending_ = false;
    return pending;
}

}  // namespace cinder::app
