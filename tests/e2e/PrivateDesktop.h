#pragma once

#include <memory>
#include <string>

#include "GameProcess.h"

namespace e2e {

// An X server of one test's own, for tests that change the desktop the game runs on: they start a
// window manager in it and kill it again, switch its keyboard layout or end the server, none of
// which the X server that the other tests share may see. Xvfb runs as tools/private-xvfb.sh starts
// it (1920x1080 at 24 bits, with GLX) on a display number it picks itself; the output of what runs
// in it goes to files in `outputDir`.
class PrivateDesktop {
public:
    explicit PrivateDesktop(const std::string& outputDir);  // throws when Xvfb does not start
    ~PrivateDesktop();                                        // ends whatever of it still runs
    PrivateDesktop(const PrivateDesktop&) = delete;
    PrivateDesktop& operator=(const PrivateDesktop&) = delete;

    const std::string& display() const { return display_; }  // ":N"

    // Starts openbox and returns once it has taken the screen; throws when it does not.
    void startWindowManager();
    // Ends the window manager with SIGKILL, as a crash would: it leaves its announcement on the
    // root window behind, naming a window that is gone.
    void killWindowManager();
    // Switches the keyboard layout as a desktop's settings do (setxkbmap LAYOUT [-variant VARIANT]
    // [-option OPTIONS]). Several layouts, comma-separated ("us,lt" with variants ",std"), are the
    // groups of one keymap, between which an option such as grp:alt_shift_toggle switches.
    void setLayout(const std::string& layout, const std::string& variant = "", const std::string& options = "");
    // Ends the X server, as when the desktop session ends: every client loses its connection.
    void endServer();

private:
    std::string outputDir_;
    std::string display_;
    std::unique_ptr<GameProcess> server_;
    std::unique_ptr<GameProcess> windowManager_;
};

}  // namespace e2e
