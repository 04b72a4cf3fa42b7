// The kit's frame loop and window as a bare X server (no window manager) treats them: the window
// unmapped and mapped again, as a window manager does when the player minimises and restores it,
// switched to full screen and back, and the server's notifications of it waiting in the queue
// at the moment of the switch, as when the two come in the same millisecond; and the X errors
// that a desktop brings about, and the loss of the connection to the server. Each test scripts
// the passes of the real loop and counts what the loop did in each: whether it drew.
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <sys/socket.h>

#include "kit/app/App.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <epoxy/gl.h>
// Last: Xlib's macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using cinder::app::AppBasic;
using cinder::app::RendererGl;

// What every frame of these tests shows: the clear grey, then red over the whole window, so a
// shown frame and the grey the window is covered with during a switch tell apart.
constexpr float kClearGrey = 0.7f;

struct XWindow {
    Display* display = nullptr;  // SDL's own connection: requests on it keep SDL's order
    ::Window window = 0;
};

XWindow xWindowOf(cinder::app::Window& window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    XWindow x;
    if (SDL_GetWindowWMInfo(window.getSdlWindow(), &info) && info.subsystem == SDL_SYSWM_X11) {
        x.display = info.info.x11.display;
        x.window = info.info.x11.window;
    }
    return x;
}

// What a scripted loop did, pass by pass, and what a watchdog thread reads of it meanwhile.
struct LoopRecord {
    std::vector<bool> drawn;           // one entry per pass: whether it drew
    std::atomic<int> passes{0};        // passes so far
    std::atomic<::Window> xWindow{0};  // the loop's window while its passes run; 0 before and after
    bool froze = false;                // the loop stood still until the watchdog mapped the window
};

// The loop under test: `actions[n]` runs at the start of pass n (inside update, before that
// pass's draw), and the application quits after pass `lastPass`. Pass numbers count from 0.
class ScriptedApp : public AppBasic {
public:
    using Action = std::function<void(ScriptedApp&)>;

    ScriptedApp(int width, int height, std::map<int, Action> actions, int lastPass, LoopRecord& record)
        : width_(width), height_(height), actions_(std::move(actions)), lastPass_(lastPass), record_(record) {}

    void prepareSettings(Settings* settings) override { settings->setWindowSize(width_, height_); }

    void setup() override { record_.xWindow = x().window; }

    void update() override {
        const int pass = static_cast<int>(record_.drawn.size());
        record_.drawn.push_back(false);
        if (const auto action = actions_.find(pass); action != actions_.end()) action->second(*this);
        if (pass >= lastPass_) {
            quit();
            record_.xWindow = 0;
        }
        record_.passes.fetch_add(1);
    }

    void draw() override {
        record_.drawn.back() = true;
        const cinder::Vec2i size = getWindowSize();
        glViewport(0, 0, size.x, size.y);
        glClearColor(kClearGrey, kClearGrey, kClearGrey, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glColor3f(1.0f, 0.0f, 0.0f);
        glRectf(-1.0f, -1.0f, 1.0f, 1.0f);
    }

    XWindow x() { return xWindowOf(*getWindow()); }

private:
    int width_, height_;  // window size, pixels
    std::map<int, Action> actions_;
    int lastPass_;
    LoopRecord& record_;
};

// While it lives: when the loop has made no pass for five seconds, maps the window from a
// connection of its own and records the freeze. A loop stuck waiting for its window to become
// viewable then goes on, and the test reports the freeze instead of hanging.
class FreezeWatch {
public:
    explicit FreezeWatch(LoopRecord& record) : thread_([this, &record] { watch(record); }) {}
    ~FreezeWatch() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

private:
    void watch(LoopRecord& record) {
        std::unique_lock<std::mutex> lock(mutex_);
        int seen = -1;
        while (!wake_.wait_for(lock, std::chrono::seconds(5), [this] { return done_; })) {
            const int passes = record.passes.load();
            const ::Window window = record.xWindow.load();
            if (passes == seen && window != 0) {
                froze_ = true;
                if (Display* display = XOpenDisplay(nullptr)) {
                    XMapWindow(display, window);
                    XCloseDisplay(display);
                }
            }
            seen = passes;
        }
        record.froze = froze_;
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    bool froze_ = false;
    std::thread thread_;
};

// Runs the scripted loop in a window of the given size.
void runScript(LoopRecord& record, std::map<int, ScriptedApp::Action> actions, int lastPass, int width = 160,
               int height = 120) {
    FreezeWatch watch(record);
    AppBasic::executeLaunch(new ScriptedApp(width, height, std::move(actions), lastPass, record),
                            std::make_shared<RendererGl>(RendererGl::AA_NONE), "loop test");
}

// How many of passes [first, last] drew; -1 when the loop never ran that far.
int drawsBetween(const LoopRecord& record, int first, int last) {
    if (static_cast<int>(record.drawn.size()) <= last) return -1;
    int draws = 0;
    for (int pass = first; pass <= last; ++pass) draws += record.drawn[pass] ? 1 : 0;
    return draws;
}

// What a window manager does on minimise and restore, as requests on SDL's connection followed by
// a round trip: when the action returns, the server has done it and its notifications wait in
// the queue, unread, until the loop next takes its events in.
void unmapNow(ScriptedApp& app) {
    const XWindow x = app.x();
    XUnmapWindow(x.display, x.window);
    XSync(x.display, False);
}
void mapNow(ScriptedApp& app) {
    const XWindow x = app.x();
    XMapWindow(x.display, x.window);
    XSync(x.display, False);
}

void switchFullScreen(ScriptedApp& app) {
    cinder::app::Window& window = *app.getWindow();
    window.setFullScreen(!window.isFullScreen());
}

// The window manager's minimise and restore as SDL reports them where one runs; the bare server
// of these tests has none to ask.
void pushWindowEvent(ScriptedApp& app, SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(app.getWindow()->getSdlWindow());
    event.window.event = id;
    SDL_PushEvent(&event);
}

// What SDL's own border change did to a map that waited in the queue: takes it off unseen.
void loseMapNotify(ScriptedApp& app) {
    const XWindow x = app.x();
    XEvent event;
    XCheckTypedWindowEvent(x.display, x.window, MapNotify, &event);
}

// The colour the server shows at the window's centre once it has painted the window's
// background over it, as it does wherever the window is exposed: the frame shown last where
// the window has no background, the background where it has one.
std::array<int, 3> centreAfterExpose(ScriptedApp& app) {
    const XWindow x = app.x();
    XWindowAttributes attributes;
    XGetWindowAttributes(x.display, x.window, &attributes);
    XClearArea(x.display, x.window, 0, 0, 0, 0, False);
    XImage* image = XGetImage(x.display, x.window, attributes.width / 2, attributes.height / 2, 1, 1, AllPlanes,
                              ZPixmap);
    std::array<int, 3> rgb{-1, -1, -1};
    if (!image) return rgb;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    const unsigned long masks[3] = {image->red_mask, image->green_mask, image->blue_mask};
    for (int i = 0; i < 3; ++i)
        rgb[i] = masks[i] ? static_cast<int>((pixel & masks[i]) >> __builtin_ctzl(masks[i])) : -1;
    XDestroyImage(image);
    return rgb;
}

// While hidden the passes go on, each without a draw or a swap; shown again, every pass draws.
// The pass that hides the window may still draw: its notification is read after that pass.
TEST(FrameLoop, DrawsNothingWhileTheWindowIsHiddenOrMinimisedAndEveryPassOnceShownAgain) {
    const struct {
        const char* name;
        ScriptedApp::Action hide, show;
    } cases[] = {
        {"unmapped and mapped again", unmapNow, mapNow},
        {"minimised and restored", [](ScriptedApp& app) { pushWindowEvent(app, SDL_WINDOWEVENT_MINIMIZED); },
         [](ScriptedApp& app) { pushWindowEvent(app, SDL_WINDOWEVENT_RESTORED); }},
        // F sent to the hidden window: the switch resizes it, and that is no reason to draw.
        {"unmapped, then switched to full screen and back while unmapped",
         [](ScriptedApp& app) {
             unmapNow(app);
             switchFullScreen(app);
         },
         [](ScriptedApp& app) {
             switchFullScreen(app);
             mapNow(app);
         }},
    };
    for (const auto& c : cases) {
        LoopRecord record;
        runScript(record, {{5, c.hide}, {70, c.show}}, 100);
        EXPECT_EQ(drawsBetween(record, 0, 5), 6) << c.name;
        EXPECT_EQ(drawsBetween(record, 7, 70), 0) << c.name << ": passes drawn while hidden";
        EXPECT_EQ(drawsBetween(record, 72, 100), 29) << c.name << ": passes not drawn once shown again";
    }
}

// F and an unmap in the same moment, both ways: the switch comes while the window is already
// unmapped on the server but before the loop has read the notification. The loop goes on
// without drawing while the window is unmapped, and draws every pass once it is mapped again.
TEST(FrameLoop, ASwitchThatMeetsAnUnmapNeitherFreezesNorEndsTheLoop) {
    const ScriptedApp::Action unmapThenSwitch = [](ScriptedApp& app) {
        unmapNow(app);
        switchFullScreen(app);
    };
    const struct {
        const char* name;
        std::map<int, ScriptedApp::Action> actions;
    } cases[] = {
        {"to full screen", {{5, unmapThenSwitch}, {70, mapNow}}},
        {"back to the window", {{3, switchFullScreen}, {5, unmapThenSwitch}, {70, mapNow}}},
    };
    for (const auto& c : cases) {
        LoopRecord record;
        runScript(record, c.actions, 100);
        EXPECT_FALSE(record.froze) << c.name << ": the loop stood still until the window was mapped";
        EXPECT_EQ(drawsBetween(record, 7, 70), 0) << c.name;
        EXPECT_EQ(drawsBetween(record, 72, 100), 29) << c.name;
    }
}

// A map that comes with F, the window unmapped until then: the window is drawn again from the
// next pass on, whatever became of the map notification on its way, and the next unmap hides it
// again, SDL's flags being what they may.
TEST(FrameLoop, AMapThatComesWithASwitchLeavesTheWindowDrawn) {
    const struct {
        const char* name;
        ScriptedApp::Action mapAndMore;
    } cases[] = {
        {"F handled while the map waits in the queue",
         [](ScriptedApp& app) {
             mapNow(app);
             switchFullScreen(app);
         }},
        // SDL's flags then say hidden while the server shows the window.
        {"the map notification lost",
         [](ScriptedApp& app) {
             mapNow(app);
             loseMapNotify(app);
         }},
    };
    for (const auto& c : cases) {
        LoopRecord record;
        runScript(record, {{5, unmapNow}, {10, c.mapAndMore}, {40, unmapNow}}, 70);
        EXPECT_EQ(drawsBetween(record, 7, 10), 0) << c.name;
        EXPECT_EQ(drawsBetween(record, 12, 40), 29) << c.name << ": passes not drawn with the window shown";
        EXPECT_EQ(drawsBetween(record, 42, 70), 0) << c.name << ": passes drawn once it was unmapped again";
    }
}

// A window that already covers the display keeps its size through both switches. The grey the
// server paints over it during a switch goes once a frame has been shown after the switch's
// size report: an expose afterwards leaves the frame as it was drawn.
TEST(FrameLoop, TheSwitchsCoverGoesEvenWhenTheSizeStaysTheSame) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const int width = DisplayWidth(display, DefaultScreen(display));
    const int height = DisplayHeight(display, DefaultScreen(display));
    XCloseDisplay(display);

    std::map<std::string, std::array<int, 3>> seen;
    LoopRecord record;
    runScript(record,
              {{3, switchFullScreen},
               {8, [&](ScriptedApp& app) { seen["in full screen"] = centreAfterExpose(app); }},
               {9, switchFullScreen},
               {14, [&](ScriptedApp& app) { seen["back in the window"] = centreAfterExpose(app); }}},
              15, width, height);
    ASSERT_EQ(seen.size(), 2u);
    for (const auto& [when, rgb] : seen) {
        EXPECT_GT(rgb[0], 200) << when << ": the switch's grey is still the window's background";
        EXPECT_LT(rgb[1], 50) << when;
    }
}

// A window of SDL's connection that has just been destroyed: what a window manager's frame is
// once the manager has withdrawn the window from it.
::Window goneWindow(Display* display) {
    const ::Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(display, window);
    XSync(display, False);
    return window;
}

// The requests SDL's event pump makes about a frame that is gone (X_TranslateCoords), as often as
// a window manager that withdraws and maps the window in a loop brings them, and another kind; and
// the focus asked for a window that is not viewable, as SDL asks for a new window that a window
// manager starting beside it has just taken away.
TEST(FrameLoop, ErrorsAboutAWindowThatIsGoneOrNotViewableLeaveItRunningAndAreReportedOnceEach) {
    const ScriptedApp::Action askAboutGoneWindow = [](ScriptedApp& app) {
        Display* display = app.x().display;
        const ::Window gone = goneWindow(display);
        ::Window child = 0;
        int x = 0, y = 0;
        for (int i = 0; i < 3; ++i)
            XTranslateCoordinates(display, gone, DefaultRootWindow(display), 0, 0, &x, &y, &child);
        XWindowAttributes attributes;
        XGetWindowAttributes(display, gone, &attributes);
        XSync(display, False);
    };
    const ScriptedApp::Action focusUnmappedWindow = [](ScriptedApp& app) {
        Display* display = app.x().display;
        const ::Window unmapped = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        for (int i = 0; i < 3; ++i) XSetInputFocus(display, unmapped, RevertToNone, CurrentTime);
        XDestroyWindow(display, unmapped);
        XSync(display, False);
    };
    LoopRecord record;
    ::testing::internal::CaptureStderr();
    runScript(record,
              {{3, askAboutGoneWindow}, {4, focusUnmappedWindow}, {6, askAboutGoneWindow}, {7, focusUnmappedWindow}}, 10);
    const std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(drawsBetween(record, 0, 10), 11) << "the loop did not run to its end";

    const auto linesWith = [&](const std::string& request) {
        int lines = 0;
        for (std::size_t at = 0; (at = written.find(request, at)) != std::string::npos; at += request.size()) ++lines;
        return lines;
    };
    EXPECT_EQ(linesWith("ignoring X error BadWindow (invalid Window parameter) on request 40 (X_TranslateCoords)"), 1)
        << written;
    EXPECT_EQ(linesWith("ignoring X error BadWindow (invalid Window parameter) on request 3 (X_GetWindowAttributes)"), 1)
        << written;
    EXPECT_EQ(linesWith("ignoring X error BadMatch (invalid parameter attributes) on request 42 (X_SetInputFocus)"), 1)
        << written;
}

// An error the application cannot go on from, and the connection to the X server lost: the
// process ends with status 1 and a line that says what was lost.
TEST(FrameLoopDeathTest, OtherErrorsAndTheLostConnectionEndTheProcessWithALine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // the loop runs threads of Mesa's and OpenAL's
    const struct {
        const char* name;
        ScriptedApp::Action fault;
        const char* line;  // a regular expression for what is written on standard error
    } cases[] = {
        {"a window of no size",
         [](ScriptedApp& app) {
             Display* display = app.x().display;
             XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 0, 0, 0, 0, 0);
             XSync(display, False);
         },
         "X error BadValue .* on request 1 \\(X_CreateWindow\\): cannot go on"},
        {"the connection broken",
         [](ScriptedApp& app) {
             Display* display = app.x().display;
             shutdown(ConnectionNumber(display), SHUT_RDWR);
             XSync(display, False);
         },
         "lost the connection to the X server at .*: cannot go on"},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT(
            {
                LoopRecord record;
                runScript(record, {{3, c.fault}}, 10);
            },
            ::testing::ExitedWithCode(1), c.line)
            << c.name;
    }
}

}  // namespace
