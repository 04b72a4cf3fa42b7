// The application's one window: an SDL2 window with the renderer's GL context, its size, its
// full-screen switch and the signals through which key and mouse events reach the game.
// Handlers are called on the main thread, between passes of the frame loop, with the event.
//
// The window opens at the settings' size and the user may resize it; a window manager may also
// maximise it. Full screen covers the window's display. Under X11 the window's full-screen state
// is the one the desktop keeps for it, in its _NET_WM_STATE (XDesktop.h), whoever changed it: the
// kit's switch, the window manager's own keys or menu, or a manager that withdrew the window, died,
// was replaced or started later. The kit follows that state, and a switch changes it:
// - Where a window manager holds the window, the switch asks the manager, which covers the display
//   and afterwards gives the window back its size and place, maximised or not.
// - Where none does (a bare X server, a manager that was killed, a window withdrawn from the
//   screen), the kit writes the state into the property itself, so that a manager that takes the
//   window on later keeps it, and gives the window the state's size and place at once: the last
//   windowed ones, or the display's where no manager runs at all (a manager taking a withdrawn
//   window on covers the display itself). It changes no border there: nobody draws one, and SDL's
//   border change waits for the window to be viewable and then drops a pending map or unmap
//   notification, which freezes the loop (or ends the process in an X error) when the window is
//   unmapped in the same moment.
// Back in a window, by whatever way, the window gets the last size and place it had as a plain
// window (not full screen, not maximised, never the display's whole size), unless it is maximised.
// A manager that held the window as a plain window gives it back that size itself, and the kit
// sends nothing that could undo a size the desktop gives it in the same moment; a manager that took
// the window on while it was full screen knows no other size for it than the display's, so the kit
// asks for the windowed size and place, unless the desktop gives the window a size before the kit
// has handled the events that came with the change. The place is the inside's under every manager
// (XDesktop.h's placeByTheInside), so the inside comes back exactly where it was, however often the
// window is withdrawn and mapped again, kept whole on the screen with the borders its manager last
// drew round it.
//
// Whether the window is shown comes from its own events, not from SDL's window flags: SDL's
// shown, hidden, exposed, minimised and restored events and, under X11, the server's own map and
// unmap notifications, which count even where the flags have fallen out of step with the server
// (as they do when one of SDL's calls takes a notification off the queue unseen).
//
// While a switch changes the window's size, an X server shows the old picture in one corner of
// the new size, with black beside it, until a frame drawn at the new size reaches it; the first
// frame at a new size can take Mesa's software renderer a quarter of a second. So for the switch
// the window gets a background of the colour frames are cleared to, which the server paints over
// the whole window at once: the player sees an empty frame of the new size, then the picture.
// The background goes again once a frame has been shown after a size report that gives the
// switch's new size, or any size but the old one: a window manager resizes the window a moment
// after the switch, and a window may already have the size the switch gives (then the first
// report after the switch does). Kept longer, the server would paint it over the picture at every
// expose.
#pragma once

#include <memory>
#include <string>

#include <boost/signals2.hpp>

#include "kit/Vector.h"
#include "kit/app/KeyEvent.h"
#include "kit/app/MouseEvent.h"
#include "kit/app/XDesktop.h"

struct SDL_Window;
union SDL_Event;
struct _XDisplay;

namespace cinder::app {

// How to go full screen. Only the defaults are used: no particular display, kiosk mode on,
// no blanking of other displays, not exclusive. The window always fills the display it is on.
class FullScreenOptions {
public:
    FullScreenOptions& kioskMode(bool enable = true) { kiosk_ = enable; return *this; }
    FullScreenOptions& secondaryDisplayBlanking(bool enable) { blanking_ = enable; return *this; }
    FullScreenOptions& exclusive(bool enable = true) { exclusive_ = enable; return *this; }
    bool isKioskModeEnabled() const { return kiosk_; }
    bool isSecondaryDisplayBlankingEnabled() const { return blanking_; }
    bool isExclusive() const { return exclusive_; }

private:
    bool kiosk_ = true;
    bool blanking_ = false;
    bool exclusive_ = false;
};

class Window {
public:
    using KeySignal = boost::signals2::signal<void(KeyEvent&)>;
    using MouseSignal = boost::signals2::signal<void(MouseEvent&)>;

    explicit Window(SDL_Window* window);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size in points.
    Vec2i getSize() const;
    int getWidth() const { return getSize().x; }
    int getHeight() const { return getSize().y; }
    float getAspectRatio() const;
    // Pixels per point of the GL drawable (1 on ordinary displays).
    float getContentScale() const;

    std::string getTitle() const;
    void setTitle(const std::string& title);

    // Shown and not minimised, by the latest of the window's map, unmap, expose, minimise and
    // restore events: somebody may see what is drawn.
    bool isVisible() const { return shown_; }

    // Whether the window is full screen: by the latest of the kit's switches and the desktop's own
    // changes of the window's state (a switch counts from the moment it is asked for).
    bool isFullScreen() const { return fullScreen_; }
    // Switches between windowed and full screen; a switch is followed by a size report to the
    // application. Returning to windowed mode restores the last windowed size. Asked for the state
    // the window is in, it does nothing.
    void setFullScreen(bool fullScreen, const FullScreenOptions& options = FullScreenOptions());

    KeySignal& getSignalKeyDown() { return keyDown_; }
    KeySignal& getSignalKeyUp() { return keyUp_; }
    MouseSignal& getSignalMouseDown() { return mouseDown_; }
    MouseSignal& getSignalMouseDrag() { return mouseDrag_; }

    // Connects obj->fn, which receives its own copy of each event.
    template <typename T>
    boost::signals2::connection connectKeyDown(void (T::*fn)(KeyEvent), T* obj) {
        return keyDown_.connect([obj, fn](KeyEvent& e) { (obj->*fn)(e); });
    }
    template <typename T>
    boost::signals2::connection connectKeyUp(void (T::*fn)(KeyEvent), T* obj) {
        return keyUp_.connect([obj, fn](KeyEvent& e) { (obj->*fn)(e); });
    }
    template <typename T>
    boost::signals2::connection connectMouseDown(void (T::*fn)(MouseEvent), T* obj) {
        return mouseDown_.connect([obj, fn](MouseEvent& e) { (obj->*fn)(e); });
    }
    template <typename T>
    boost::signals2::connection connectMouseDrag(void (T::*fn)(MouseEvent), T* obj) {
        return mouseDrag_.connect([obj, fn](MouseEvent& e) { (obj->*fn)(e); });
    }

    SDL_Window* getSdlWindow() const { return window_; }
    // The frame loop hands on every window event and system event (SDL_WINDOWEVENT,
    // SDL_SYSWMEVENT): size changes, whether the window is shown, and its state on the desktop.
    void handleEvent(const SDL_Event& event);
    // The frame loop calls it each time it has handled the events waiting, and reports the window's
    // size to the application when it returns true: a size change or a full-screen switch came.
    bool eventsHandled();
    // The frame loop calls it after every frame it has shown.
    void frameShown();

private:
    struct Placement {
        Vec2i position;  // the inside's upper-left corner in root coordinates, points
        Vec2i size;      // points
    };
    // The display's own rectangle: where full screen puts the window.
    Placement displayPlacement() const;
    // The desktop changed the window's _NET_WM_STATE: the state is read again and followed.
    void followDesktopState();
    // The window was mapped, unmapped or reparented: a window manager may have let it go or taken
    // it on. A manager answers no request about a window it no longer holds, nor, taking a window
    // on, one it had not answered before: the window is in the state its property gives.
    void forgetUnansweredRequest();
    // Gives a window that no manager holds the size and place of its state: the display's where no
    // manager runs, or the last windowed ones, whole on the screen with its frame.
    void placeForState(WindowManagement management);
    // The window's last windowed size and place, moved as far as it takes to be whole on the
    // display with the borders `frame` that a manager draws round it.
    Placement windowedPlacementOnScreen(const FrameExtents& frame) const;
    // Takes the window's place and size, as they are now, as its windowed ones when it is a plain
    // window, and the borders of the manager that holds it.
    void noteWindowedPlacement();
    // Gives the window the frames' clear colour as its background until a frame has been shown at
    // the size the switch gives, `target` in points (or at any other new size).
    void coverForSizeChange(Vec2i target);
    void uncover();

    SDL_Window* window_;
    _XDisplay* display_ = nullptr;    // SDL's X connection and the X window behind the SDL window;
    XWindowId xWindow_ = 0;           // null and 0 under a video driver other than X11
    bool shown_;                      // what isVisible says
    bool fullScreen_ = false;         // what isFullScreen says
    WindowState state_;               // the window's _NET_WM_STATE as last read or written by the kit
    Placement windowed_;              // the last place and size of the window as a plain window
    Placement lastSeen_;              // its place and size when noteWindowedPlacement last looked
    FrameExtents frame_;              // the borders a manager last drew round the window as a plain
                                      // window; all 0 until one has
    bool holderKnowsWindowedSize_ = false;  // the manager holding the window has held it as a plain
                                            // window since it took it on, and so gives it back its
                                            // windowed size when it leaves full screen
    bool windowedPlacementOwed_ = false;    // the window left full screen under a manager that knows
                                            // no windowed size for it, and no size has come since
    bool changingHands_ = false;            // unmapped, and neither mapped nor exposed since: a
                                            // manager is letting the window go or taking it on.
                                            // (SDL takes the map notification off the queue unseen
                                            // when a reparent follows an unmap, and at the window's
                                            // creation; the window is exposed once it shows.)
    bool sizeReportPending_ = false;
    bool covered_ = false;            // the background of coverForSizeChange is in place
    Vec2i coverFrom_, coverTarget_;   // the size at the switch, and the size it gives, points
    bool coverReported_ = false;      // and the switch's new size has been reported: the next
                                      // frame shown is laid out for it
    KeySignal keyDown_, keyUp_;
    MouseSignal mouseDown_, mouseDrag_;
};

using WindowRef = std::shared_ptr<Window>;

}  // namespace cinder::app
