#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "Frame.h"

struct _XDisplay;

namespace e2e {

// An X window id (Xlib's Window); Xlib itself stays out of the tests' headers, whose macros
// (None, Bool, Status...) would clash with other code.
using WindowId = unsigned long;

struct WindowGeometry {
    int x = 0, y = 0;           // upper-left corner of the inside, in root window coordinates
    int width = 0, height = 0;  // inside size in pixels, borders excluded
};

// The borders a window manager puts round a window (_NET_FRAME_EXTENTS), in pixels; all 0 when
// the window names none.
struct FrameExtents {
    int left = 0, right = 0, top = 0, bottom = 0;
};

// Both places where a window keeps its title; empty when the property is not set.
struct WindowTitles {
    std::string wmName;     // WM_NAME, what every window manager reads
    std::string netWmName;  // _NET_WM_NAME (UTF-8), what current window managers prefer
};

// The name and class a window gives the desktop in its WM_CLASS, by which a desktop entry's
// StartupWMClass finds it; empty when the property is not set.
struct WindowClass {
    std::string instance;   // the name of this program's instance ("quarvo")
    std::string className;  // the program's class
};

// One image of a window's icon as _NET_WM_ICON holds it.
struct IconImage {
    int width = 0, height = 0;
    // width * height pixels row by row from the top, each ARGB: alpha in the high byte, blue in the low
    std::vector<std::uint32_t> argb;
};

// A connection to the X server named by $DISPLAY, acting the way a user and a window manager
// would: finding a program's window, typing keys through the XTest extension, reading the
// window's pixels and asking it to close. X errors (a window that vanished meanwhile) are turned
// into exceptions or false results instead of ending the test program.
class XSession {
public:
    XSession();  // the server $DISPLAY names; throws when it is unset or the server cannot be reached
    explicit XSession(const std::string& display);  // throws when the server cannot be reached
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // The viewable window titled `title` (WM_NAME or _NET_WM_NAME) created by process `owner`,
    // judged by its _NET_WM_PID (a window that does not name its process is taken too); 0 while
    // there is none.
    WindowId findWindow(const std::string& title, pid_t owner);

    // Whether an X server accepts a connection to `display` (":99" and the like).
    static bool serverAnswers(const std::string& display);

    WindowGeometry geometry(WindowId window);
    WindowTitles titles(WindowId window);
    WindowClass windowClass(WindowId window);
    // Every image of the window's _NET_WM_ICON, in the property's order; none when it is not set.
    // Throws when the property is not a list of whole images.
    std::vector<IconImage> icon(WindowId window);
    const std::string& displayName() const { return displayName_; }  // as $DISPLAY gave it
    int screenWidth() const;
    int screenHeight() const;

    // Each gives `window` the keyboard focus (there may be no window manager to do it), then
    // presses, releases, or presses and releases the key named `keyName` ("Escape", "space", "f",
    // "Left": X keysym names). A key pressed stays held until it is released.
    void pressKey(WindowId window, const std::string& keyName) { sendKey(window, keyName, true); }
    void releaseKey(WindowId window, const std::string& keyName) { sendKey(window, keyName, false); }
    void tapKey(WindowId window, const std::string& keyName);
    // The same by the key's place on the keyboard, whatever the layout makes it type: an X key
    // code (Xvfb's are evdev's plus 8: F 41, Y 29, Space 65).
    void tapKeyAt(WindowId window, unsigned keyCode);
    // The same with the key at `heldKeyCode` held down round it, as for Alt+Shift (64 held, 50 tapped).
    void tapKeyAt(WindowId window, unsigned keyCode, unsigned heldKeyCode);

    // Returns once the program that owns `window` has taken in every event the server sent it
    // before the call and handled them, and the requests it made meanwhile have reached the server;
    // false when it did not answer within `timeout` (it ended, or hangs). It asks twice through the
    // _NET_WM_PING protocol, whose answer SDL sends as its event pump reads the question: SDL pumps
    // again only once the program has handled every event of the pump before, so the second
    // answer comes after all of them.
    bool awaitEventsHandled(WindowId window, std::chrono::milliseconds timeout);

    // Whether the X server repeats a held key (its global auto-repeat), as a desktop does.
    bool keysRepeat();

    // What a window manager does when the user minimises the window (withdraws it from the
    // screen) and brings it back: unmaps it, or maps it again.
    void unmapWindow(WindowId window);
    void mapWindow(WindowId window);
    // What a window manager does when the user drags the window's edge: gives it a new inside size.
    // Under a window manager this is a request that the manager carries out.
    void resizeWindow(WindowId window, int width, int height);
    // What a pager or a script does to move the window: a move of its upper-left corner to x, y.
    // Under a window manager it is a request that the manager carries out by the window's gravity
    // (WM_NORMAL_HINTS): the inside's corner goes there for a window of static gravity, as the
    // game's window is, the frame's for one of the default north-west gravity.
    void moveWindow(WindowId window, int x, int y);
    // What the desktop asks of the window manager when the user maximises the window, or makes it
    // full screen or leaves full screen from the manager's own menu or keys (as wmctrl -b add,...
    // and remove,...): a _NET_WM_STATE message to the root window. Only a running window manager
    // acts on it.
    void maximise(WindowId window);
    void requestFullScreen(WindowId window);
    void requestLeaveFullScreen(WindowId window);

    // Whether the window's _NET_WM_STATE holds the full-screen state, as a manager last wrote it.
    bool inFullScreenState(WindowId window);

    // Whether a window manager has framed the window: its parent is not the root window. A manager
    // that dies hands its windows back to the root.
    bool framed(WindowId window);
    FrameExtents frameExtents(WindowId window);

    // Whether a window manager runs: the root window names a window in its
    // _NET_SUPPORTING_WM_CHECK, and that window names itself in the same property.
    bool windowManagerRuns();

    // The window's current contents, as drawn. Throws when the window is gone or not viewable.
    Frame grab(WindowId window);

    // What a window manager does when the user closes the window: a WM_PROTOCOLS client message
    // with WM_DELETE_WINDOW. Throws when the window does not take part in that protocol (a
    // window manager would then kill the client instead).
    void requestClose(WindowId window);

private:
    bool syncOk();  // flushes the requests; false when one of them failed since the last check
    void sendKey(WindowId window, const std::string& keyName, bool press);
    void sendKeyCode(WindowId window, unsigned keyCode, bool press, const std::string& what);
    bool awaitPingAnswer(WindowId window, long serial, std::chrono::steady_clock::time_point deadline);
    void changeWindowManagerStates(WindowId window, bool add, const char* first, const char* second);
    // The items of a format-32 property of `type` (an Atom), at most `most` of them, as Xlib hands
    // them; none when unset.
    std::vector<unsigned long> propertyItems(WindowId window, const char* property, unsigned long type, long most);
    // A format-32 property of one item of `type`, as Xlib hands it; none when unset.
    std::optional<unsigned long> oneItemProperty(WindowId window, const char* property, unsigned long type);
    WindowId windowProperty(WindowId window, const char* property);  // 0 when unset or unreadable
    unsigned long atom(const char* name);
    std::string textProperty(WindowId window, const char* property, const char* type);
    bool ownedByOther(WindowId window, pid_t owner);  // its _NET_WM_PID names another process
    WindowId findWindowUnder(WindowId parent, const std::string& title, pid_t owner);

    std::string displayName_;
    _XDisplay* display_ = nullptr;
};

}  // namespace e2e
