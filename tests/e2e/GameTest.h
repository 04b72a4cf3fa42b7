#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Frame.h"
#include "GameProcess.h"
#include "Poll.h"
#include "PrivateDesktop.h"
#include "ScratchDir.h"
#include "ScreenLayout.h"
#include "XSession.h"

namespace e2e {

// Generous bounds for what takes a moment on a fast machine (start-up on a software renderer,
// the answer to a key, the end of the program); reaching one is a failure, not a measurement.
constexpr std::chrono::milliseconds kStartTimeout{30000};
constexpr std::chrono::milliseconds kReactionTimeout{10000};
constexpr std::chrono::milliseconds kEndTimeout{30000};
// Game time falls behind real time when frames take longer than 16 ms (the loop then drops
// steps), as on a software renderer: beside 24 busy processes on 8 cores a round's 20 s of game
// time took up to 90 s. Waiting for game time to pass (a round, the game-over delay, the credits)
// gets a bound twice that, and ends as soon as the screen shows that it has passed.
constexpr std::chrono::milliseconds kGameTimeTimeout{180000};

// The environment a desktop session gives the game, and nothing more: DISPLAY when one is given,
// a private XDG_RUNTIME_DIR (a session always has one; without it libraries that look for a
// Wayland or D-Bus socket there complain on standard error), and ALSOFT_CONF naming a file in
// `scratch` that holds `openAlConfig`.
Environment sessionEnvironment(const ScratchDir& scratch, const std::optional<std::string>& display,
                               const std::string& openAlConfig);

// A test with the real game running in the X server of $DISPLAY, or in a desktop of the test's
// own: started with its sound going to OpenAL Soft's silent driver, its window found and its first
// frame drawn before the test body runs. When the test fails, the last frame it grabbed is kept as
// a PPM file and its path printed.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The contents of OpenAL Soft's configuration file for this run.
    virtual std::string openAlConfig() const;
    // The program started: the game as built, unless the test installed it somewhere.
    virtual std::string binary() const { return QUARVO_BINARY; }
    // A test that changes the desktop itself (a window manager, a keyboard layout, the end of the
    // X server) starts one of its own here, before the game starts in it; by default the game
    // runs in the X server of $DISPLAY.
    virtual std::unique_ptr<PrivateDesktop> ownDesktop() { return nullptr; }
    // Called every few milliseconds from the game's start until its window shows a frame, for a
    // test that plays a part of the desktop's while the game starts (a window manager starting
    // beside it); once it returns false it is not called again.
    virtual bool whileTheGameStarts() { return false; }
    PrivateDesktop& desktop() { return *desktop_; }  // only where ownDesktop gave one
    // Ends the test's own X server under the running game. The test's connection to it closes
    // first, so nothing that asks the server (grab, keys, geometry) may be called afterwards.
    void endDesktop();

    Frame grab();  // the game window's current contents
    void tapKey(const std::string& keyName) { x_->tapKey(window_, keyName); }
    void pressKey(const std::string& keyName) { x_->pressKey(window_, keyName); }
    void releaseKey(const std::string& keyName) { x_->releaseKey(window_, keyName); }

    // The way into a round: Space on the title screen, and once the rules show, Space again.
    // True when the striped floor of play shows; false when a screen never came.
    bool startRound();

    // Waits until the window has a size that `sizeWanted` accepts and a frame of that size passes
    // `shows` (that is, it was drawn for that size); frames of that size that do not are handed to
    // `otherFrame`, and a failure there ends the wait. Returns that frame, or nullopt when it did not
    // come within kReactionTimeout; `seen` is the window's geometry when it came, or at the end.
    std::optional<Frame> waitForFrameAtSize(const std::function<bool(const WindowGeometry&)>& sizeWanted,
                                            const std::function<bool(const Frame&)>& shows, WindowGeometry& seen,
                                            const std::function<void(const Frame&)>& otherFrame = {});

    // The end of the round under way, once its clock has run out (20 s of game time or more
    // after its start): the first frame that shows the game-over image; none when it never came.
    std::optional<Frame> awaitGameOver();

    // The end of the game-over image's delay, 2 s of game time after the round's end: hands every
    // frame grabbed to `look` until one shows the continue image, and returns that frame (handed
    // to `look` too); none when it never came or `look` failed fatally first.
    template <class Look>
    std::optional<Frame> awaitContinueScreen(Look look) {
        std::optional<Frame> continued;
        pollUntil(kGameTimeTimeout, [&] {
            const Frame frame = grab();
            look(frame);
            if (::testing::Test::HasFatalFailure()) return true;
            if (showsContinueLine(frame)) continued = frame;
            return continued.has_value();
        });
        return continued;
    }

    // Seconds from the start of the game's process to now.
    double secondsSinceStart() const;
    // Seconds from the start of the game's process to the moment its first frame had been seen.
    double firstFrameSeenAt() const { return firstFrameSeenAt_; }

    XSession& x() { return *x_; }
    GameProcess& game() { return *game_; }
    WindowId window() const { return window_; }
    const ScratchDir& scratch() const { return *scratch_; }

private:
    std::unique_ptr<ScratchDir> scratch_;
    std::unique_ptr<PrivateDesktop> desktop_;  // outlives the connection to it and the game in it
    std::unique_ptr<XSession> x_;
    std::unique_ptr<GameProcess> game_;
    WindowId window_ = 0;
    double firstFrameSeenAt_ = 0;  // seconds after the process started
    std::optional<Frame> lastFrame_;  // the latest result of grab(), kept for a failure report
};

}  // namespace e2e
