// The game on desktops of the tests' own, each in an X server that only its test sees: under a
// window manager (openbox) that maximises and resizes the window, makes it full screen and takes
// it out of full screen by itself, withdraws it, is killed and started again while the game runs;
// on keyboard layouts other than the US one; and on a server that ends under the game.
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "GameTest.h"
#include "Poll.h"

namespace e2e {
namespace {

bool showsScreenImage(const Frame& frame) { return examineScreenImage(frame).showsImage(); }
bool showsWholeFloor(const Frame& frame) { return examineFloor(frame).showsFloor() && stripesReachEveryEdge(frame); }

// The game on the title screen of a desktop of its own, and the waits for what F and the desktop
// make of its window. The tests' own X servers are 1920x1080.
class OnADesktop : public GameTest {
public:
    // Waits for the title laid out for a window of exactly that size, as the window manager gave it.
    bool titleShownAt(int width, int height, WindowGeometry& seen) {
        return waitForFrameAtSize(
                   [&](const WindowGeometry& size) { return size.width == width && size.height == height; },
                   showsScreenImage, seen)
            .has_value();
    }
    bool titleShownFullScreen(WindowGeometry& seen) {
        return titleShownAt(x().screenWidth(), x().screenHeight(), seen) && seen.x == 0 && seen.y == 0;
    }
    // The title in the game's first window size, the window whole on the screen, its manager's
    // borders included where a manager runs (one that was killed leaves its borders' record behind).
    bool titleShownInTheFirstWindow(WindowGeometry& seen) {
        if (!titleShownAt(1280, 720, seen)) return false;
        const FrameExtents frame = x().windowManagerRuns() ? x().frameExtents(window()) : FrameExtents{};
        return seen.x - frame.left >= 0 && seen.y - frame.top >= 0 &&
               seen.x + seen.width + frame.right <= x().screenWidth() &&
               seen.y + seen.height + frame.bottom <= x().screenHeight();
    }
    // Until a window manager has the window in a frame of its own, after it started, or after the
    // window was mapped again.
    bool framedByTheManager() {
        return pollUntil(kReactionTimeout, [&] { return x().framed(window()); });
    }

    using GameTest::desktop;
    using GameTest::tapKey;
    using GameTest::window;
    using GameTest::x;
};

class UnderAWindowManager : public OnADesktop {
protected:
    std::unique_ptr<PrivateDesktop> ownDesktop() override {
        auto desktop = std::make_unique<PrivateDesktop>(scratch().path());
        desktop->startWindowManager();
        return desktop;
    }
};

// What the window manager does to the window's size, as a user asks for it.
struct SizeChange {
    const char* name;
    void (*change)(XSession&, WindowId);
    bool (*reached)(const WindowGeometry&);  // the size the change gives
};

const SizeChange kSizeChanges[] = {
    {"resized to 900x500", [](XSession& x, WindowId w) { x.resizeWindow(w, 900, 500); },
     [](const WindowGeometry& g) { return g.width == 900 && g.height == 500; }},
    // Where the window stands, it still fits on the screen that tall.
    {"resized to 640x860, taller than wide", [](XSession& x, WindowId w) { x.resizeWindow(w, 640, 860); },
     [](const WindowGeometry& g) { return g.width == 640 && g.height == 860; }},
    // The screen less the manager's title bar.
    {"maximised", [](XSession& x, WindowId w) { x.maximise(w); },
     [](const WindowGeometry& g) { return g.width == 1920 && g.height > 720 && g.height < 1080; }},
};

// Each size the manager gives reaches the game: the title is laid out for it. F from there fills
// the display, and F again gives the window back the size it had, maximised or not.
TEST_F(UnderAWindowManager, AResizedOrMaximisedWindowIsDrawnAtItsSizeAndFReturnsToIt) {
    for (const SizeChange& c : kSizeChanges) {
        WindowGeometry given, seen;
        c.change(x(), window());
        ASSERT_TRUE(waitForFrameAtSize(c.reached, showsScreenImage, given))
            << c.name << ": no title laid out for that size; the window is " << given.width << "x" << given.height;

        tapKey("f");
        EXPECT_TRUE(titleShownFullScreen(seen))
            << c.name << ", then F: the window is " << seen.width << "x" << seen.height << " at " << seen.x << ","
            << seen.y;
        tapKey("f");
        EXPECT_TRUE(titleShownAt(given.width, given.height, seen))
            << c.name << ", then F twice: expected " << given.width << "x" << given.height << " again; the window is "
            << seen.width << "x" << seen.height;
    }
}

// Each size change reaches the camera as well: in play the floor's stripes keep their 45 degrees,
// which a projection left at the window's former proportions would tilt.
TEST_F(UnderAWindowManager, InPlayEachNewSizeGivesTheCameraTheWindowsProportions) {
    ASSERT_TRUE(startRound()) << "no round started: the rules or the striped floor never showed";
    const SizeChange changes[] = {
        kSizeChanges[1],
        kSizeChanges[2],
        {"full screen (F)", [](XSession& x, WindowId w) { x.tapKey(w, "f"); },
         [](const WindowGeometry& g) { return g.width == 1920 && g.height == 1080; }},
    };
    for (const SizeChange& c : changes) {
        WindowGeometry seen;
        c.change(x(), window());
        const std::optional<Frame> frame = waitForFrameAtSize(c.reached, showsWholeFloor, seen);
        ASSERT_TRUE(frame) << c.name << ": no floor drawn at that size; the window is " << seen.width << "x"
                           << seen.height;
        const StripeSpacing spacing = measureStripeSpacing(*frame);
        ASSERT_GT(spacing.downColumn, 0) << c.name;
        EXPECT_NEAR(spacing.alongRow / spacing.downColumn, 1.0, 0.03)
            << c.name << " (" << seen.width << "x" << seen.height << "): stripes " << spacing.alongRow
            << " px apart along a row, " << spacing.downColumn << " px down a column";
    }
}

// A window manager that was killed leaves its announcement on the root window behind, naming a
// window that is gone: nobody is left to answer a full-screen request, so F covers the display
// itself, as on a bare server.
TEST_F(UnderAWindowManager, AfterTheManagerIsKilledFFillsTheDisplayAndReturns) {
    desktop().killWindowManager();
    ASSERT_FALSE(x().windowManagerRuns());
    WindowGeometry seen;
    tapKey("f");
    EXPECT_TRUE(titleShownFullScreen(seen))
        << "the window is " << seen.width << "x" << seen.height << " at " << seen.x << "," << seen.y;
    tapKey("f");
    EXPECT_TRUE(titleShownAt(1280, 720, seen)) << "the window is " << seen.width << "x" << seen.height;
}

// What the desktop does to the window's full-screen state by itself, step by step, the game's
// window in its first size (1280x720) to start with. Each step waits for what it brings about and
// fails the test when that does not come.
using Step = void (*)(OnADesktop&);

void switchToFullScreen(OnADesktop& t) {
    WindowGeometry seen;
    t.tapKey("f");
    ASSERT_TRUE(t.titleShownFullScreen(seen)) << "F: the window is " << seen.width << "x" << seen.height;
}
void desktopRequestsFullScreen(OnADesktop& t) {
    WindowGeometry seen;
    t.x().requestFullScreen(t.window());
    ASSERT_TRUE(t.titleShownFullScreen(seen))
        << "the desktop's request: the window is " << seen.width << "x" << seen.height;
}
void desktopLeavesFullScreen(OnADesktop& t) {
    WindowGeometry seen;
    t.x().requestLeaveFullScreen(t.window());
    ASSERT_TRUE(t.titleShownAt(1280, 720, seen))
        << "the desktop's leave: the window is " << seen.width << "x" << seen.height;
}
void killManager(OnADesktop& t) { t.desktop().killWindowManager(); }
// A manager that takes the window on while it is full screen keeps it so, by the window's state;
// the size it had before is none of the manager's knowing.
void startManagerUnderFullScreen(OnADesktop& t) {
    t.desktop().startWindowManager();
    ASSERT_TRUE(t.framedByTheManager()) << "openbox did not take the window on";
    WindowGeometry seen;
    ASSERT_TRUE(t.titleShownFullScreen(seen)) << "the manager did not keep the window full screen: it is "
                                              << seen.width << "x" << seen.height << " at " << seen.x << "," << seen.y;
}
// Withdrawn by another client (as a pager may) and mapped again, the window is the manager's anew,
// out of full screen.
void withdrawAndMapAgain(OnADesktop& t) {
    t.x().unmapWindow(t.window());
    t.x().mapWindow(t.window());
    ASSERT_TRUE(t.framedByTheManager()) << "openbox did not take the window on again";
    WindowGeometry seen;
    ASSERT_TRUE(t.titleShownInTheFirstWindow(seen))
        << "mapped again: the window is " << seen.width << "x" << seen.height << " at " << seen.x << "," << seen.y;
}

// After the steps the window is in the state the desktop left it in, and one F changes what the
// player sees: from full screen back to the window (whole on the screen, never at the display's
// size, even where no manager knows its size from before), or from the window to full screen.
struct DesktopChange {
    const char* name;
    bool managerAtStart;  // openbox runs when the game starts; else the server is bare until a step starts one
    std::vector<Step> steps;
    bool fullScreenAfterF;
};

class OnAChangingDesktop : public OnADesktop, public ::testing::WithParamInterface<DesktopChange> {
protected:
    std::unique_ptr<PrivateDesktop> ownDesktop() override {
        auto desktop = std::make_unique<PrivateDesktop>(scratch().path());
        if (GetParam().managerAtStart) desktop->startWindowManager();
        return desktop;
    }
};

TEST_P(OnAChangingDesktop, OneFChangesWhatThePlayerSees) {
    for (Step step : GetParam().steps) {
        step(*this);
        if (HasFatalFailure()) return;
    }
    // SDL takes a key released and pressed again within 2 ms of the server's time for the server's
    // own repeat; an F among the steps has been handled by the server already.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    tapKey("f");
    WindowGeometry seen;
    if (GetParam().fullScreenAfterF)
        EXPECT_TRUE(titleShownFullScreen(seen))
            << "the window is " << seen.width << "x" << seen.height << " at " << seen.x << "," << seen.y;
    else
        EXPECT_TRUE(titleShownInTheFirstWindow(seen))
            << "expected 1280x720 whole on the screen; the window is " << seen.width << "x" << seen.height << " at "
            << seen.x << "," << seen.y;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, OnAChangingDesktop,
    ::testing::Values(
        DesktopChange{"TheManagerLeavesFullScreenByItself", true, {switchToFullScreen, desktopLeavesFullScreen}, true},
        DesktopChange{"TheDesktopsOwnFullScreenRequest", true, {desktopRequestsFullScreen}, false},
        DesktopChange{"TheDesktopsRequestThenTheManagerKilled", true, {desktopRequestsFullScreen, killManager}, false},
        DesktopChange{"TheManagerKilledInFullScreen", true, {switchToFullScreen, killManager}, false},
        DesktopChange{"TheManagerKilledInFullScreenAndANewOneStarted", true,
                      {switchToFullScreen, killManager, startManagerUnderFullScreen}, false},
        DesktopChange{"AManagerStartedAfterASwitchOnABareServer", false,
                      {switchToFullScreen, startManagerUnderFullScreen}, false},
        DesktopChange{"TheWindowWithdrawnAndMappedAgain", true, {switchToFullScreen, withdrawAndMapAgain}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Keys by their place on the keyboard under another layout. F shows best, since it changes the
// window's size; the kit's mapping of every game key on these layouts has its own table.
struct Setxkbmap {
    const char* layout;
    const char* variant = "";
    const char* options = "";
};

struct KeyTap {
    unsigned keyCode;          // an X key code
    unsigned heldKeyCode = 0;  // a key held down round the tap; 0 for none
};

// X key codes: 41 is the US layout's F place, 29 its Y place, 60 its '.' place and 113 its Left
// arrow. Alt+Shift, the left Shift (50) tapped with the left Alt (64) held, switches groups under
// grp:alt_shift_toggle.
constexpr unsigned kShift = 50, kLeft = 113;
const KeyTap kAltShift{kShift, 64};

struct LayoutCase {
    const char* name;
    Setxkbmap atStart;
    std::optional<Setxkbmap> whileRunning;  // set once the game shows its first frame
    std::vector<KeyTap> taps;               // in this order
};

class OnAnotherLayout : public GameTest, public ::testing::WithParamInterface<LayoutCase> {
protected:
    std::unique_ptr<PrivateDesktop> ownDesktop() override {
        auto desktop = std::make_unique<PrivateDesktop>(scratch().path());
        setLayout(*desktop, GetParam().atStart);
        // A server just started announces a new keyboard (XkbNewKeyboardNotify) when XTest's keyboard
        // types its first key; SDL may take that for a keymap change and read its keymap anew, in
        // the group of that moment. Typed here, into no window (0: the focus on none), that first key
        // comes before the game starts, so that a row's group switch comes alone, as on a desktop
        // whose keyboard has typed before.
        XSession(desktop->display()).tapKeyAt(0, kShift);
        return desktop;
    }
    static void setLayout(PrivateDesktop& desktop, const Setxkbmap& setting) {
        desktop.setLayout(setting.layout, setting.variant, setting.options);
    }
};

TEST_P(OnAnotherLayout, TheKeyThatActsAsFSwitchesToFullScreen) {
    if (GetParam().whileRunning) {
        // A key typed on the first layout (Left, which does nothing on the title screen) has the
        // game read that layout before it changes. The server has the key once tapKeyAt returns,
        // the game only once it answers the pings: a layout changed before that would be the one
        // the game reads first, and a game that never reads a layout anew would pass.
        x().tapKeyAt(window(), kLeft);
        ASSERT_TRUE(x().awaitEventsHandled(window(), kReactionTimeout))
            << "the game did not answer the test's pings after the key on the first layout";
        setLayout(desktop(), *GetParam().whileRunning);
    }
    for (const KeyTap& tap : GetParam().taps) {
        if (tap.heldKeyCode)
            x().tapKeyAt(window(), tap.keyCode, tap.heldKeyCode);
        else
            x().tapKeyAt(window(), tap.keyCode);
    }
    WindowGeometry seen;
    EXPECT_TRUE(waitForFrameAtSize(
        [&](const WindowGeometry& size) {
            return size.width == x().screenWidth() && size.height == x().screenHeight();
        },
        showsScreenImage, seen))
        << "the window is " << seen.width << "x" << seen.height;
}

INSTANTIATE_TEST_SUITE_P(Layouts, OnAnotherLayout,
                         ::testing::Values(
                             // Its F place types the Cyrillic а: the US letter of the place counts.
                             LayoutCase{"Russian", {"ru"}, {}, {{41}}},
                             // The F place types u, which must not switch (else the f after it would
                             // switch back); f sits at the US Y place.
                             LayoutCase{"Dvorak", {"us", "dvorak"}, {}, {{41}, {29}}},
                             // A Latin layout: š at the F place is no F, f at the '.' place is.
                             LayoutCase{"Lithuanian", {"lt", "std"}, {}, {{41}, {60}}},
                             // Dvorak types u and v where Lithuanian has š and f: only a layout read
                             // anew makes the second key F.
                             LayoutCase{"LithuanianSetWhileRunningOnDvorak", {"us", "dvorak"},
                                        Setxkbmap{"lt", "std"}, {{41}, {60}}},
                             // From a Latin layout whose F place types š to one of another script:
                             // the layout is judged anew, and the F place is F.
                             LayoutCase{"RussianSetWhileRunningOnLithuanian", {"lt", "std"}, Setxkbmap{"ru"},
                                        {{41}}},
                             // Lithuanian as the second group of one keymap: Alt+Shift, which
                             // changes no keymap, makes the key at the '.' place f.
                             LayoutCase{"LithuanianGroupAfterAltShift", {"us,lt", ",std", "grp:alt_shift_toggle"},
                                        {}, {kAltShift, {60}}}),
                         [](const auto& info) { return std::string(info.param.name); });

class OnAServerThatEnds : public GameTest {
protected:
    std::unique_ptr<PrivateDesktop> ownDesktop() override {
        return std::make_unique<PrivateDesktop>(scratch().path());
    }
};

// The desktop session ends under the game: it ends too, with a failure status and a line of ours
// that says what was lost.
TEST_F(OnAServerThatEnds, TheGameEndsWithALineSayingTheDisplayIsLost) {
    const std::string display = desktop().display();
    endDesktop();
    const ProcessEnd end = game().waitForEnd(kEndTimeout);
    EXPECT_TRUE(end.exitedWith(1)) << "the game " << end.describe();
    EXPECT_NE(game().standardError().find("quarvo: lost the connection to the X server at " + display),
              std::string::npos)
        << game().standardError();
}

}  // namespace
}  // namespace e2e
