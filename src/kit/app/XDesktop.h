// What the kit's window says to the desktop under SDL's X11 driver, and what it reads back: the
// window's state as the desktop keeps it (_NET_WM_STATE), whether a window manager holds the
// window, the manager's full-screen state, moves and resizes, the window's background, and the
// server's notifications about the window.
//
// A window manager that speaks the desktop's conventions (EWMH) keeps the window's state in the
// window's own _NET_WM_STATE property and changes it when asked by a message to the root window.
// Where no manager holds the window (a bare X server, a manager that was killed, or a window
// withdrawn from the screen), the property is the kit's to write: a manager that takes the window
// on later reads it and keeps the state. Every request here goes through SDL's own connection, so
// it keeps its place among SDL's requests. Main thread only.
#pragma once

#include "kit/Vector.h"

struct SDL_Window;
struct SDL_SysWMmsg;
struct _XDisplay;

namespace cinder::app {

using XWindowId = unsigned long;  // Xlib's Window, whose header stays out of the kit's headers

// The X connection and window behind an SDL window; false under any other video driver.
bool x11WindowOf(SDL_Window* window, _XDisplay** display, XWindowId* xWindow);

// The states of the window's _NET_WM_STATE that decide its size.
struct WindowState {
    bool fullScreen = false;
    bool maximised = false;  // both ways, vertically and horizontally
};

WindowState windowStateOf(_XDisplay* display, XWindowId window);

// Who carries out the window's moves, resizes and state changes. A running window manager
// announces itself on the root window (_NET_SUPPORTING_WM_CHECK names a window of the manager's
// that names itself; a manager that was killed leaves the root's property behind, naming a window
// that is gone), and holds the window while the window's WM_STATE, which the manager sets, says
// normal or iconic.
enum class WindowManagement {
    none,      // no window manager runs: the server carries out a move or resize at once
    notHeld,   // a manager runs but does not hold the window (withdrawn): it carries them out
    held,      // the manager holds the window: it decides its size, and its state is asked of it
};
WindowManagement managementOf(_XDisplay* display, XWindowId window);

// Asks the window manager that holds the window to put it in or out of the full-screen state, as
// the desktop's own full-screen request does. The manager answers by covering the display, or by
// giving the window back the size and place it had before (maximised included), and by writing
// the new state into the window's _NET_WM_STATE.
void askWindowManagerForFullScreen(_XDisplay* display, XWindowId window, bool fullScreen);

// Writes the full-screen state into the window's own _NET_WM_STATE, for a window that no manager
// holds; the window's other states stay as they are.
void writeFullScreenState(_XDisplay* display, XWindowId window, bool fullScreen);

// The borders a window manager draws round the window (_NET_FRAME_EXTENTS), in pixels; all 0 where
// none are drawn or the manager writes none. A manager writes zeros as it withdraws the window and
// while the window is full screen.
struct FrameExtents {
    int left = 0, right = 0, top = 0, bottom = 0;
    Vec2i topLeft() const { return Vec2i(left, top); }
    Vec2i bottomRight() const { return Vec2i(right, bottom); }
};
FrameExtents frameExtentsOf(_XDisplay* display, XWindowId window);

// Has every window manager place the window by its inside: the position in a move request, and
// the window's own position when a manager takes it on, become the inside's upper-left corner, as
// on a bare server. By the conventions of X (ICCCM) a manager otherwise puts its frame's corner
// there (the window's gravity, in WM_NORMAL_HINTS, is north-west unless it says static), and a
// window withdrawn and mapped again moves by the frame's borders each time: managers differ in
// whether they shift the window back as they let it go. SDL's other size hints stay as it set them.
void placeByTheInside(_XDisplay* display, XWindowId window);

// Moves and resizes the window in one request, its inside's upper-left corner at `position` in
// root coordinates (placeByTheInside), so that it never reaches past the screen's edge on the way.
// With a window manager running (holding the window or not) it is a request that the manager
// carries out.
void moveResizeWindow(_XDisplay* display, XWindowId window, Vec2i position, Vec2i size);

// Gives the window a background of colour `rgb` (channels 0 to 1), which the server paints over
// the whole window at each exposure and each resize, and takes it away again: with no background
// the server leaves what was drawn last.
void setWindowBackground(_XDisplay* display, XWindowId window, const float rgb[3]);
void removeWindowBackground(_XDisplay* display, XWindowId window);

// What one of the server's events (handed on by SDL as a system event) says about the window.
enum class XWindowNotice {
    none,
    mapped,        // MapNotify
    unmapped,      // UnmapNotify
    reparented,    // ReparentNotify: a window manager framed it, or handed it back to the root window
    stateChanged,  // its _NET_WM_STATE was written or deleted, by whoever
};
XWindowNotice noticeOf(const SDL_SysWMmsg& message, XWindowId window);

}  // namespace cinder::app
