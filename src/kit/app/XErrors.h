// X protocol errors and the loss of the X server, for the kit's window under SDL's X11 driver.
//
// Xlib's own handlers end the process at the first protocol error. On a desktop some come about
// through no fault of the application: a window manager that withdraws the window destroys the
// frame it had put round it, and SDL's event pump may ask about that frame a moment later
// (BadWindow on X_TranslateCoords); a window manager that starts beside the application may
// reparent or unmap the new window between the moment SDL sees it mapped and SDL's request for
// the keyboard focus, which the server refuses for a window that is not viewable (BadMatch on
// X_SetInputFocus). With the kit's handlers:
// - an error about a resource that no longer exists (a window, pixmap, drawable, cursor, font,
//   colour map or graphics context), and a focus request refused for a window that is not
//   viewable, are written on the console once for each error and request they come with, and the
//   application goes on;
// - any other protocol error, and the loss of the connection to the X server, end the process at
//   once with status 1 after a line that says what was lost: with the display gone or in an
//   unknown state there is nothing left to shut down in order.
// SDL swaps in handlers of its own around a few of its calls and puts the previous one back
// afterwards, so the errors it traps there stay its own. Xlib's handlers are process-wide, and so
// are these: main thread only.
#pragma once

struct _XDisplay;

namespace cinder::app {

// Installs the handlers for the whole process. Called before SDL starts its X11 driver, which
// puts a handler of its own in front (it restores the display's video mode, then hands the error
// on) and puts ours back when it quits.
void installXErrorHandlers();

// While it lives, the X errors of requests made through `display` are counted here instead of
// reaching the process's handler: for requests about windows that another client may destroy at
// any moment. Traps do not nest. Construction, caught and destruction each make a round trip.
class XErrorTrap {
public:
    explicit XErrorTrap(_XDisplay* display);
    ~XErrorTrap();
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    // Whether a request made since construction failed.
    bool caught();

private:
    _XDisplay* display_;
};

}  // namespace cinder::app
