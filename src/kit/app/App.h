// The application object and its launcher. executeLaunch asks the application for its settings,
// opens the window with the renderer's GL context, calls setup, reports the window size through
// resize, and then runs the frame loop on the calling thread: each pass calls update, then draw,
// and swaps the buffers; between passes it waits on the window's events until the next pass is
// due (PassSchedule.h), handing each one on as it arrives. While the window is hidden or
// minimised the passes go on, update included, but nothing is drawn or swapped. The loop ends
// after the pass in which quit was called or the window was closed; then shutdown runs and the
// application object is deleted.
//
// The window carries the program's icon from its opening on (ProgramIcon.h).
//
// Key events: one key-down per press and one key-up per release; the auto-repeat of a held key
// is not passed on.
//
// Under X11 an X error about a resource that is gone (a window manager's frame, say) is reported
// and the loop goes on; any other, and the loss of the display, end the process (XErrors.h).
//
// Stands in for the desktop application kit the game was written against. Limits: one window,
// SDL2's X11 (or Wayland) video drivers only; a driver that shows no window (SDL's "offscreen"
// and "dummy") is refused unless it was asked for by name through SDL_VIDEODRIVER, and its passes
// are paced as if vertical sync were refused, each frame drawn before the next pass begins.
#pragma once

#include <chrono>
#include <memory>
#include <ostream>
#include <string>

#include "kit/Exception.h"
#include "kit/Vector.h"
#include "kit/app/RendererGl.h"
#include "kit/app/Window.h"

namespace cinder::app {

// A failure to start the application: no display, no suitable GL context.
class AppExc : public Exception {
public:
    using Exception::Exception;
};

class App {
public:
    App();  // starts the application clock
    virtual ~App();

    virtual void setup() {}
    virtual void shutdown() {}
    virtual void update() {}
    virtual void draw() {}
    virtual void resize() {}

    // Seconds since this object was constructed, from a monotonic high-resolution clock.
    double getElapsedSeconds() const;
    WindowRef getWindow() const { return window_; }
    int getWindowWidth() const { return window_->getWidth(); }
    int getWindowHeight() const { return window_->getHeight(); }
    Vec2i getWindowSize() const { return window_->getSize(); }
    float getWindowAspectRatio() const { return window_->getAspectRatio(); }

    // The loop ends after the current pass.
    void quit() { quitRequested_ = true; }
    bool isQuitRequested() const { return quitRequested_; }

    // The diagnostic stream (standard error).
    static std::ostream& console();
    // The running application, or null outside executeLaunch.
    static App* get();

protected:
    WindowRef window_;

private:
    std::chrono::steady_clock::time_point start_;
    bool quitRequested_ = false;
};

class AppBasic : public App {
public:
    class Settings {
    public:
        void setWindowSize(int width, int height) { width_ = width; height_ = height; }
        void setFrameRate(float framesPerSecond) { frameRate_ = framesPerSecond; }
        void setTitle(const std::string& title) { title_ = title; }

        Vec2i getWindowSize() const { return Vec2i(width_, height_); }
        float getFrameRate() const { return frameRate_; }  // passes per second the loop paces to
        const std::string& getTitle() const { return title_; }

    private:
        int width_ = 640, height_ = 480;
        float frameRate_ = 60.0f;
        std::string title_;
    };

    virtual void prepareSettings(Settings*) {}

    // Runs the application to its end and deletes it. `title` is the initial window title,
    // which prepareSettings may replace. Throws AppExc when the window cannot be opened;
    // exceptions from setup propagate and shutdown does not run.
    static void executeLaunch(AppBasic* app, RendererRef renderer, const char* title);
};

// SDL's GL attributes for the kit's windows with `samples` per pixel (0: none): a double-buffered
// compatibility-profile context with 8-bit colour channels and a 24-bit depth buffer. Set before
// each window is created; a bare SDL program that compares itself with the kit sets them too.
void setWindowGlAttributes(int samples);

// The same queries on the running application.
WindowRef getWindow();
Vec2i getWindowSize();
int getWindowWidth();
int getWindowHeight();
float getWindowAspectRatio();
double getElapsedSeconds();
std::ostream& console();

}  // namespace cinder::app
