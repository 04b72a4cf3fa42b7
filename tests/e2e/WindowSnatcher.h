#pragma once

#include <optional>
#include <string>

#include "XSession.h"

struct _XDisplay;

namespace e2e {

// What a window manager starting at the same moment as the game does to the game's new window, on
// an X server where no manager ran when the game started: it takes the window away just as the
// window is first mapped, before SDL's request for the keyboard focus, which the server then
// refuses (the window is not viewable). It redirects the root window's map requests, as a
// manager does, from construction until it hands the window back.
class WindowSnatcher {
public:
    enum class Way {
        unmapped,     // mapped as asked, then unmapped at once, as a manager that withdraws it to frame it
        reparented,   // put into a frame of the snatcher's that is not shown yet, then mapped inside it
    };

    // Throws when another client redirects the root window already (a window manager runs).
    WindowSnatcher(const std::string& display, Way way);
    ~WindowSnatcher();
    WindowSnatcher(const WindowSnatcher&) = delete;
    WindowSnatcher& operator=(const WindowSnatcher&) = delete;

    // Never blocks: when a window has asked to be mapped since the last call, takes it away as
    // `way` says and returns it.
    std::optional<WindowId> snatch();
    // Makes the window viewable again (it or its frame mapped) and stops redirecting map requests.
    void handBack();

private:
    _XDisplay* display_;
    Way way_;
    WindowId window_ = 0;  // the window taken, 0 until one is
    WindowId frame_ = 0;   // its frame, where `way_` gives it one
};

}  // namespace e2e
