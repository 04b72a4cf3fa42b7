#include "kit/app/App.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <thread>

#include <SDL.h>
#include <epoxy/gl.h>

#include "kit/app/KeyboardLayout.h"
#include "kit/app/PassSchedule.h"
#include "kit/app/ProgramIcon.h"
#include "kit/app/XErrors.h"
#include "kit/gl/gl.h"

namespace cinder::app {

namespace {

App* runningApp = nullptr;

// Video drivers that never show a window to anybody.
bool driverShowsNoWindow(const char* driver) {
    return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

bool driverAskedForByName(const char* driver) {
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    return requested && SDL_strcasecmp(requested, driver) == 0;
}

void initVideo() {
    installXErrorHandlers();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw AppExc(std::string("cannot open a display: ") + SDL_GetError());
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) {
        SDL_Quit();
        throw AppExc("cannot open a display: no video driver");
    }
    if (driverShowsNoWindow(driver) && !driverAskedForByName(driver)) {
        const char* display = std::getenv("DISPLAY");
        const std::string why = display ? "no X server answers at DISPLAY=" + std::string(display)
                                        : std::string("DISPLAY is not set");
        SDL_Quit();
        throw AppExc("cannot open a display (" + why + "): only SDL's '" + driver +
                     "' video driver is left, which shows no window");
    }
}

struct OpenedWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

// Opens the window with the most samples per pixel the display offers, walking the renderer's
// ladder (for example 16, 8, 6, 4, 2, none) until a window and its context can be created.
OpenedWindow openWindow(const AppBasic::Settings& settings, RendererGl& renderer) {
    std::string lastError;
    for (int samples : renderer.sampleLadder()) {
        renderer.recordAttempt(samples);
        setWindowGlAttributes(samples);

        const Vec2i size = settings.getWindowSize();
        SDL_Window* window = SDL_CreateWindow(settings.getTitle().c_str(), SDL_WINDOWPOS_CENTERED,
                                              SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                              SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
        if (!window) {
            lastError = SDL_GetError();
            continue;
        }
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (!context) {
            lastError = SDL_GetError();
            SDL_DestroyWindow(window);
            continue;
        }
        renderer.setSamples(samples);
        return {window, context};
    }
    throw AppExc("cannot create an OpenGL window: " + lastError);
}

// Hands one SDL event to the window's signals; returns false when it closes the window.
bool dispatch(const SDL_Event& event, Window& window, KeyboardLayout& keyboard) {
    keyboard.follow(event);
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) return false;
            window.handleEvent(event);
            return true;
        case SDL_SYSWMEVENT:
            window.handleEvent(event);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key is one press: the system's auto-repeat, which SDL flags, is not passed on.
            if (event.key.repeat) return true;
            KeyEvent key(keyboard.code(event.key));
            (event.type == SDL_KEYDOWN ? window.getSignalKeyDown() : window.getSignalKeyUp())(key);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN: {
            MouseEvent mouse(event.button.x, event.button.y);
            window.getSignalMouseDown()(mouse);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.state != 0) {
                MouseEvent mouse(event.motion.x, event.motion.y);
                window.getSignalMouseDrag()(mouse);
            }
            return true;
        default:
            return true;
    }
}

}  // namespace

void setWindowGlAttributes(int samples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

App::App() : start_(std::chrono::steady_clock::now()) {}

App::~App() = default;

double App::getElapsedSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

std::ostream& App::console() { return std::cerr; }

App* App::get() { return runningApp; }

void AppBasic::executeLaunch(AppBasic* app, RendererRef renderer, const char* title) {
    std::unique_ptr<AppBasic> owned(app);
    Settings settings;
    settings.setTitle(title);
    app->prepareSettings(&settings);

    initVideo();
    OpenedWindow opened;
    try {
        opened = openWindow(settings, *renderer);
    } catch (...) {
        SDL_Quit();
        throw;
    }
    giveWindowProgramIcon(opened.window);
    app->window_ = std::make_shared<Window>(opened.window);
    runningApp = app;
    struct Teardown {
        OpenedWindow& opened;
        AppBasic* app;
        ~Teardown() {
            runningApp = nullptr;
            app->window_.reset();
            SDL_GL_DeleteContext(opened.context);
            SDL_DestroyWindow(opened.window);
            SDL_Quit();
        }
    } teardown{opened, app};

    app->setup();
    app->window_->eventsHandled();
    app->resize();

    Window& window = *app->window_;
    KeyboardLayout keyboard(opened.window);
    PassSchedule schedule(settings.getFrameRate(), app->getElapsedSeconds());
    bool windowOpen = true;

    auto handle = [&](const SDL_Event& event) {
        if (!dispatch(event, window, keyboard)) {  // closing the only window quits
            windowOpen = false;
            app->quit();
        }
    };
    auto dispatchPending = [&] {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event);
        if (windowOpen && window.eventsHandled()) app->resize();
    };
    // Until the next pass is due: blocked on the event queue, each event handed on as it comes,
    // so a key reaches the application at once. SDL's waits count whole milliseconds; the rest of
    // one is slept.
    auto waitForNextPass = [&] {
        for (double now; !app->isQuitRequested() && (now = app->getElapsedSeconds()) < schedule.due();) {
            const double left = schedule.due() - now;
            const int wholeMs = static_cast<int>(left * 1000.0);
            SDL_Event event;
            if (wholeMs == 0) {
                std::this_thread::sleep_for(std::chrono::duration<double>(left));
                dispatchPending();
            } else if (SDL_WaitEventTimeout(&event, wholeMs)) {
                handle(event);
                dispatchPending();
            }
        }
    };

    // SDL's window-less drivers accept a swap interval, but no display refresh honours it.
    const bool swapsReachADisplay = !driverShowsNoWindow(SDL_GetCurrentVideoDriver());
    while (!app->isQuitRequested()) {
        app->update();
        // Nobody sees a hidden or minimised window: its passes run on without drawing.
        const bool drawn = window.isVisible();
        if (drawn) {
            SDL_GL_MakeCurrent(opened.window, opened.context);
            app->draw();
            SDL_GL_SwapWindow(opened.window);
            // A swap that reaches no display waits for nothing, not even for the frame to be
            // drawn: a software renderer that draws slower than the passes come would pile the
            // frames up, growing without bound, and draw them all when the context is deleted.
            if (!swapsReachADisplay) glFinish();
            window.frameShown();
        }
        const bool displayPaced = drawn && swapsReachADisplay && !cinder::gl::verticalSyncRefused();
        schedule.passDone(app->getElapsedSeconds(), displayPaced);
        dispatchPending();
        waitForNextPass();
    }
    app->shutdown();
}

WindowRef getWindow() { return App::get()->getWindow(); }
Vec2i getWindowSize() { return App::get()->getWindowSize(); }
int getWindowWidth() { return App::get()->getWindowWidth(); }
int getWindowHeight() { return App::get()->getWindowHeight(); }
float getWindowAspectRatio() { return App::get()->getWindowAspectRatio(); }
double getElapsedSeconds() { return App::get()->getElapsedSeconds(); }
std::ostream& console() { return App::console(); }

}  // namespace cinder::app
