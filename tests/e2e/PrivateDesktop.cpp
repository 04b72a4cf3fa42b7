/*
 * Starts Xvfb as a child process, learns its display number from its standard output, then runs
 * openbox and setxkbmap against that display, each as its own GameProcess writing its output into
 * outputDir. The server must outlive what runs in it, so the window manager is always ended first.
 * endServer may already have been called by a test, in which case the destructor skips it.
 */
#include "PrivateDesktop.h"

#include <csignal>
#include <stdexcept>

#include "GameTest.h"
#include "Poll.h"
#include "XSession.h"

namespace e2e {

PrivateDesktop::PrivateDesktop(const std::string& outputDir) : outputDir_(outputDir) {
    // -displayfd writes the display number it chose, once the server takes connections.
    server_ = std::make_unique<GameProcess>(
        "Xvfb", Environment{}, outputDir_,
        std::vector<std::string>{"-displayfd", "1", "-screen", "0", "1920x1080x24", "-nolisten", "tcp", "-noreset",
                                 "+extension", "GLX"},
        "Xvfb");
    std::string number;
    // Xvfb writes the number followed by a newline, so output without a newline yet is ignored
    // until the line is complete. The wait also ends when Xvfb dies, leaving number empty for the
    // throw below.
    pollUntil(kStartTimeout, [&] {
        const std::string written = server_->standardOutput();
        if (written.find('\n') != std::string::npos) number = written.substr(0, written.find('\n'));
        return !number.empty() || server_->hasEnded();
    });
    if (number.empty())
        throw std::runtime_error("Xvfb did not start; its standard error:\n" + server_->standardError());
    display_ = ":" + number;
}

PrivateDesktop::~PrivateDesktop() {
    // The window manager goes before the server; a server that a test already ended is not
    // signalled again.
    windowManager_.reset();
    if (server_ && !server_->hasEnded()) endServer();
}

void PrivateDesktop::startWindowManager() {
    windowManager_ = std::make_unique<GameProcess>("openbox", Environment{{"DISPLAY", display_}}, outputDir_,
                                                   std::vector<std::string>{}, "openbox");
    XSession x(display_);
    // The poll also succeeds when openbox has ended, so its end is checked again: success alone
    // does not mean it took the screen.
    if (!pollUntil(kStartTimeout, [&] { return x.windowManagerRuns() || windowManager_->hasEnded(); }) ||
        windowManager_->hasEnded())
        throw std::runtime_error("openbox did not take the screen; its standard error:\n" +
                                 windowManager_->standardError());
}

void PrivateDesktop::killWindowManager() {
    kill(windowManager_->pid(), SIGKILL);
    windowManager_->waitForEnd(kEndTimeout);
}

void PrivateDesktop::setLayout(const std::string& layout, const std::string& variant, const std::string& options) {
    std::vector<std::string> arguments{"-display", display_, layout};
    // An empty variant or option leaves its flag out altogether, e.g. setLayout("us") runs
    // "setxkbmap -display :N us".
    if (!variant.empty()) arguments.insert(arguments.end(), {"-variant", variant});
    if (!options.empty()) arguments.insert(arguments.end(), {"-option", options});
    GameProcess setxkbmap("setxkbmap", Environment{{"DISPLAY", display_}}, outputDir_, arguments, "setxkbmap");
    // setxkbmap applies the keymap and exits; any end but status 0, a timeout included, throws.
    const ProcessEnd end = setxkbmap.waitForEnd(kReactionTimeout);
    if (!end.exitedWith(0))
        throw std::runtime_error("setxkbmap " + layout + " " + variant + " " + options + " " + end.describe() +
                                 ":\n" + setxkbmap.standardError());
}

void PrivateDesktop::endServer() {
    kill(server_->pid(), SIGTERM);  // lets Xvfb remove its lock file and socket
    // waitForEnd falls back to SIGKILL should Xvfb still run after kEndTimeout.
    server_->waitForEnd(kEndTimeout);
}

}  // namespace e2e
