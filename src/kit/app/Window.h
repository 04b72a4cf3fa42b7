// The application's one window: an SDL2 window with the renderer's GL context, its size, its
// full-screen switch and the signals through which key and mouse events reach the game.
// Handlers are called on the main thread, between passes of the frame loop, with the event.
// The window opens at the settings' size and the user may resize it; a window manager may also
// maximise it. Full screen covers the window's display: under a window manager the kit asks the
// manager for its full-screen state, and back in a window the manager restores the window's size
// and place, maximised or not. Where no window manager runs (a bare X server, or one whose manager
// was killed) the kit does it itself by moving the window to the display's corner at the display's
// size, and back to its former size and place. It changes no border there: nobody draws one, and
// SDL's border change waits for the window to be viewable and then drops a pending map or unmap
// notification, which freezes the loop (or ends the process in an X error) when the window is
// unmapped in the same moment. A full-screen state the desktop gave the window by itself is not the
// kit's: setFullScreen(true) then finds the window full screen already.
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

    bool isFullScreen() const { return fullScreen_; }
    // Switches between windowed and full screen; a switch is followed by a size report to the
    // application. Returning to windowed mode restores the windowed size.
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
    // SDL_SYSWMEVENT): size changes and whether the window is shown.
    void handleEvent(const SDL_Event& event);
    // Set by a size change or a full-screen switch; the frame loop reports it to the application.
    bool takeSizeReport();
    // The frame loop calls it after every frame it has shown.
    void frameShown();

private:
    // Moves and resizes the X window `xWindow` of `display`, in points.
    void place(_XDisplay* display, unsigned long xWindow, Vec2i position, Vec2i size);
    // Gives the window the frames' clear colour as its background until a frame has been shown at
    // the size the switch gives, `target` in points (or at any other new size).
    void coverForSizeChange(_XDisplay* display, unsigned long xWindow, Vec2i target);
    void uncover();

    SDL_Window* window_;
    unsigned long xWindow_ = 0;       // the X window behind it; 0 under a video driver other than X11
    bool shown_;                      // what isVisible says
    bool fullScreen_ = false;
    bool sizeReportPending_ = false;
    bool managedFullScreen_ = false;  // the window manager, not the kit, made the window full screen
    Vec2i windowedSize_;              // size and position to return to from full screen where the kit
    Vec2i windowedPosition_;          // covered the display itself, points
    bool covered_ = false;            // the background of coverForSizeChange is in place
    Vec2i coverFrom_, coverTarget_;   // the size at the switch, and the size it gives, points
    bool coverReported_ = false;      // and the switch's new size has been reported: the next
                                      // frame shown is laid out for it
    KeySignal keyDown_, keyUp_;
    MouseSignal mouseDown_, mouseDrag_;
};

using WindowRef = std::shared_ptr<Window>;

}  // namespace cinder::app
