// The game on desktops of the tests' own, each in an X server that only its test sees: under a
// window manager (openbox) that maximises and resizes the window, makes it full screen and takes
// it out of full screen by itself, withdraws it, is killed and started again while the game runs;
// on keyboard layouts other than the US one; and on a server that ends under the game.
#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "GameTest.h"
#include "Poll.h"
#include "WindowSnatcher.h"

namespace e2e {
namespace {

bool showsScreenImage(const Frame& frame) { return examineScreenImage(frame).showsImage(); }
bool showsWholeFloor(const Frame& frame) { return examineFloor(frame).showsFloor() && stripesReachEveryEdge(frame); }

// The game on the title screen of a desktop of its own, and the waits for what F and the desktop
// make of its window. The tests' own X servers are 1920x1080.
class OnADesktop : public GameTest {
public:
    // Waits for the title laid out for a window of a size that `sizeWanted` accepts.
    bool titleShownAtASize(const std::function<bool(const WindowGeometry&)>& sizeWanted, WindowGeometry& seen) {
        return waitForFrameAtSize(sizeWanted, showsScreenImage, seen).has_value();
    }
    // Waits for the title laid out for a window of exactly that size, as the window manager gave it.
    bool titleShownAt(int width, int height, WindowGeometry& seen) {
        return titleShownAtASize(
            [&](const WindowGeometry& size) { return size.width == width && size.height == height; }, seen);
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
    // The title in the game's first window size with the window's inside exactly where it was
    // when F last switched it to full screen.
    bool titleShownWhereItWasBeforeFullScreen(WindowGeometry& seen) {
        return titleShownInTheFirstWindow(seen) && seen.x == beforeFullScreen.x && seen.y == beforeFullScreen.y;
    }
    // Until a window manager has the window in a frame of its own, after it started, or after the
    // window was mapped again.
    bool framedByTheManager() {
        return pollUntil(kReactionTimeout, [&] { return x().framed(window()); });
    }
    // Moves the window's inside to `x`, `y` (XSession::moveWindow) and waits until it has moved.
    void dragWindowTo(int x, int y) {
        const WindowGeometry from = this->x().geometry(window());
        this->x().moveWindow(window(), x, y);
        ASSERT_TRUE(pollUntil(kReactionTimeout, [&] {
            const WindowGeometry now = this->x().geometry(window());
            return now.x != from.x || now.y != from.y;
        })) << "the window did not move from " << from.x << "," << from.y;
    }

    WindowGeometry beforeFullScreen;  // the window as it was at the last F that switched it to full screen

    using GameTest::desktop;
    using GameTest::game;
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
    t.beforeFullScreen = t.x().geometry(t.window());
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
void maximise(OnADesktop& t) {
    WindowGeometry seen;
    t.x().maximise(t.window());
    ASSERT_TRUE(t.titleShownAtASize(kSizeChanges[2].reached, seen))
        << "maximised: the window is " << seen.width << "x" << seen.height;
}
// The window moved so that its frame's bottom edge is 5 pixels above the screen's.
void dragNearTheBottomEdge(OnADesktop& t) {
    const FrameExtents frame = t.x().frameExtents(t.window());
    t.dragWindowTo(600, t.x().screenHeight() - 5 - frame.bottom - 720);
}
// On a bare server: the window's lower right corner 400 pixels past the screen's both ways.
void dragPartlyOffTheScreen(OnADesktop& t) {
    t.dragWindowTo(t.x().screenWidth() - 1280 + 400, t.x().screenHeight() - 720 + 400);
}
void mapAgain(OnADesktop& t) {
    t.x().mapWindow(t.window());
    ASSERT_TRUE(t.framedByTheManager()) << "openbox did not take the window on again";
    WindowGeometry seen;
    ASSERT_TRUE(t.titleShownWhereItWasBeforeFullScreen(seen))
        << "mapped again: the window is " << seen.width << "x" << seen.height << " at " << seen.x << "," << seen.y
        << "; before F it was at " << t.beforeFullScreen.x << "," << t.beforeFullScreen.y;
}
// Withdrawn by another client (as a pager may) and mapped again at once, the window is the
// manager's anew, out of full screen, where it was before.
void withdrawAndMapAgain(OnADesktop& t) {
    t.x().unmapWindow(t.window());
    mapAgain(t);
}
// The same, mapped again only once the manager has let the window go and the game has seen it go.
void withdrawForAMomentAndMapAgain(OnADesktop& t) {
    t.x().unmapWindow(t.window());
    ASSERT_TRUE(pollUntil(kReactionTimeout, [&] { return !t.x().framed(t.window()); }))
        << "openbox did not let the window go";
    ASSERT_TRUE(t.x().awaitEventsHandled(t.window(), kReactionTimeout)) << "the game did not answer";
    mapAgain(t);
}

// The game held still, as on a machine too busy to run it for a moment: what the desktop does
// meanwhile reaches it all at once, in one batch of events, when it runs again.
class HeldStill {
public:
    explicit HeldStill(GameProcess& game) : pid_(game.pid()) { kill(pid_, SIGSTOP); }
    ~HeldStill() { kill(pid_, SIGCONT); }
    HeldStill(const HeldStill&) = delete;
    HeldStill& operator=(const HeldStill&) = delete;

private:
    pid_t pid_;
};

bool hasSize(const WindowGeometry& g, int width, int height) { return g.width == width && g.height == height; }

// The desktop gives the window a size in the very moment of a switch, the game seeing both
// together. Each row leaves the window full screen or at 640x860; F from there gives 640x860, the
// last size the window had as a window.
struct SwitchWithAResize {
    const char* name;
    void (*run)(OnADesktop&);  // starts with the window 1280x720
};

// Until the server has the window at that size (the game need not have seen it).
void awaitServerSize(OnADesktop& t, int width, int height) {
    ASSERT_TRUE(pollUntil(kReactionTimeout, [&] { return hasSize(t.x().geometry(t.window()), width, height); }))
        << "the window never became " << width << "x" << height;
}

// Full screen by `enter`, then the desktop's own leave and a resize at once, which the game sees
// only after both: whatever it does on seeing the leave, the desktop's size stands.
void fullScreenThenLeaveAndResize(OnADesktop& t, Step enter) {
    enter(t);
    if (::testing::Test::HasFatalFailure()) return;
    {
        HeldStill still(t.game());
        t.x().requestLeaveFullScreen(t.window());
        ASSERT_TRUE(pollUntil(kReactionTimeout, [&] { return !t.x().inFullScreenState(t.window()); }))
            << "the manager did not take the window out of full screen";
        t.x().resizeWindow(t.window(), 640, 860);
        awaitServerSize(t, 640, 860);
    }
    WindowGeometry seen;
    ASSERT_TRUE(t.titleShownAt(640, 860, seen)) << "the window is " << seen.width << "x" << seen.height;
    ASSERT_TRUE(t.x().awaitEventsHandled(t.window(), kReactionTimeout)) << "the game did not answer";
    seen = t.x().geometry(t.window());
    ASSERT_TRUE(hasSize(seen, 640, 860)) << "the game undid the size: the window is " << seen.width << "x"
                                         << seen.height;
}

const SwitchWithAResize kSwitchesWithAResize[] = {
    {"the desktop's own full screen, then its leave and a resize at once",
     [](OnADesktop& t) { fullScreenThenLeaveAndResize(t, desktopRequestsFullScreen); }},
    {"F, then the desktop's leave and a resize at once",
     [](OnADesktop& t) { fullScreenThenLeaveAndResize(t, switchToFullScreen); }},
    // That manager knows no windowed size for the window: the game asks for one, but not over the
    // desktop's.
    {"a manager started under full screen, then the desktop's leave and a resize at once",
     [](OnADesktop& t) {
         fullScreenThenLeaveAndResize(t, [](OnADesktop& t) {
             switchToFullScreen(t);
             killManager(t);
             startManagerUnderFullScreen(t);
         });
     }},
    {"a resize and F in one batch",
     [](OnADesktop& t) {
         {
             HeldStill still(t.game());
             t.x().resizeWindow(t.window(), 640, 860);
             awaitServerSize(t, 640, 860);
             t.tapKey("f");
         }
         WindowGeometry seen;
         ASSERT_TRUE(t.titleShownFullScreen(seen)) << "the window is " << seen.width << "x" << seen.height;
     }},
};

TEST_F(UnderAWindowManager, ASizeGivenInTheMomentOfASwitchIsTheWindowsSize) {
    for (const SwitchWithAResize& c : kSwitchesWithAResize) {
        SCOPED_TRACE(c.name);
        c.run(*this);
        if (HasFatalFailure()) return;
        WindowGeometry seen;
        if (!hasSize(x().geometry(window()), x().screenWidth(), x().screenHeight())) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));  // no key repeat of the last F
            tapKey("f");
            ASSERT_TRUE(titleShownFullScreen(seen)) << "F: the window is " << seen.width << "x" << seen.height;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        tapKey("f");
        EXPECT_TRUE(titleShownAt(640, 860, seen))
            << "F back: expected 640x860; the window is " << seen.width << "x" << seen.height;
        // The next row starts from the game's first size.
        x().resizeWindow(window(), 1280, 720);
        ASSERT_TRUE(titleShownAt(1280, 720, seen)) << "the window is " << seen.width << "x" << seen.height;
    }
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
        DesktopChange{"TheWindowWithdrawnAndMappedAgain", true, {switchToFullScreen, withdrawAndMapAgain}, true},
        // The manager frames the window again where its request puts the frame's corner: each
        // round trip must leave the inside where it was, the frame still whole on the screen.
        DesktopChange{"WithdrawnFromFullScreenNearTheBottomEdgeAgainAndAgain", true,
                      {dragNearTheBottomEdge, switchToFullScreen, withdrawForAMomentAndMapAgain, switchToFullScreen,
                       withdrawForAMomentAndMapAgain, switchToFullScreen, withdrawAndMapAgain},
                      true},
        DesktopChange{"PartlyOffTheScreenOnABareServer", false, {dragPartlyOffTheScreen, switchToFullScreen}, false},
        DesktopChange{"MaximisedThenTheManagerKilledInFullScreen", true, {maximise, switchToFullScreen, killManager},
                      false}),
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

// A window manager started at the same moment as the game (both from a session's autostart, say)
// takes the new window away just as it is first mapped; SDL, which saw no manager when it started,
// then asks for the keyboard focus for a window that is no longer viewable. The game goes on: once
// the manager shows the window, the game draws into it and ends as ever.
class WithAManagerStartingBesideIt : public GameTest, public ::testing::WithParamInterface<WindowSnatcher::Way> {
protected:
    std::unique_ptr<PrivateDesktop> ownDesktop() override {
        auto desktop = std::make_unique<PrivateDesktop>(scratch().path());
        snatcher_ = std::make_unique<WindowSnatcher>(desktop->display(), GetParam());
        return desktop;
    }
    bool whileTheGameStarts() override {
        if (!taken_) {
            taken_ = snatcher_->snatch();
            return true;
        }
        // Handed back only once the game answers from its frame loop, well past the focus request.
        if (!x().awaitEventsHandled(*taken_, std::chrono::milliseconds(100))) return true;
        snatcher_->handBack();
        return false;
    }

private:
    std::unique_ptr<WindowSnatcher> snatcher_;
    std::optional<WindowId> taken_;
};

TEST_P(WithAManagerStartingBesideIt, TheGameShowsItsWindowAndEscapeEndsIt) {
    const std::string refused = "BadMatch (invalid parameter attributes) on request 42 (X_SetInputFocus)";
    EXPECT_NE(game().standardError().find(refused), std::string::npos)
        << "no focus request was refused, so the window came back too early to show anything; the game's "
           "standard error:\n"
        << game().standardError();
    tapKey("Escape");
    const ProcessEnd end = game().waitForEnd(kGameTimeTimeout);
    EXPECT_TRUE(end.exitedWith(0)) << "the game " << end.describe();
}

INSTANTIATE_TEST_SUITE_P(StartUp, WithAManagerStartingBesideIt,
                         ::testing::Values(WindowSnatcher::Way::unmapped, WindowSnatcher::Way::reparented),
                         [](const auto& info) {
                             return std::string(info.param == WindowSnatcher::Way::unmapped
                                                    ? "UnmappedAsItIsMapped"
                                                    : "ReparentedIntoAFrameNotYetShown");
                         });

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
