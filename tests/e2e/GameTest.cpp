#include "GameTest.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "OpenAlConfig.h"
#include "Poll.h"

namespace e2e {

namespace {

// A point well outside the screen image and the arena, where a drawn frame shows the clear grey.
constexpr int kProbeX = 60, kProbeY = 60;

}  // namespace

Environment sessionEnvironment(const ScratchDir& scratch, const std::optional<std::string>& display,
                               const std::string& openAlConfig) {
    Environment environment{
        {"XDG_RUNTIME_DIR", scratch.path()},
        {"ALSOFT_CONF", scratch.writeFile("alsoft.conf", openAlConfig)},
    };
    if (display) environment["DISPLAY"] = *display;
    return environment;
}

void GameTest::SetUp() {
    scratch_ = std::make_unique<ScratchDir>();
    desktop_ = ownDesktop();
    x_ = desktop_ ? std::make_unique<XSession>(desktop_->display()) : std::make_unique<XSession>();
    game_ = std::make_unique<GameProcess>(
        binary(), sessionEnvironment(*scratch_, x_->displayName(), openAlConfig()),
        scratch_->path());
    // Started means: the window is up and a frame has been drawn into it.
    bool desktopPlays = true;
    const bool started = pollUntil(kStartTimeout, [&] {
        if (game_->hasEnded()) return true;
        if (desktopPlays) desktopPlays = whileTheGameStarts();
        if (!window_) window_ = x_->findWindow("QUARVO", game_->pid());
        return window_ && isClearGrey(grab().at(kProbeX, kProbeY));
    });
    if (game_->hasEnded())
        throw std::runtime_error("the game ended during start-up, " + game_->waitForEnd({}).describe() +
                                 "; its standard error:\n" + game_->standardError());
    if (!started)
        throw std::runtime_error(window_ ? "the game window never showed the clear grey"
                                         : "no viewable window titled QUARVO appeared");
    firstFrameSeenAt_ = secondsSinceStart();
}

void GameTest::TearDown() {
    if (!HasFailure()) return;
    if (game_) {
        // A game that ended under the test, by a crash or a signal from outside, is why a test
        // finds its window gone.
        if (game_->hasEnded()) std::cerr << "the game " << game_->waitForEnd({}).describe() << "\n";
        std::cerr << "the game's standard error:\n" << game_->standardError();
    }
    if (lastFrame_) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // A parameterised test's names hold slashes ("Layouts/OnAnotherLayout"), which no file name may.
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        std::replace(name.begin(), name.end(), '/', '-');
        const std::string path = ::testing::TempDir() + "quarvo-e2e-" + name + ".ppm";
        lastFrame_->writePpm(path);
        std::cerr << "the last frame grabbed is kept in " << path << "\n";
    }
}

std::string GameTest::openAlConfig() const { return kOpenAlSilentConfig; }

double GameTest::secondsSinceStart() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - game_->startedAt()).count();
}

bool GameTest::startRound() {
    const Frame title = grab();
    tapKey("space");
    const bool rulesShown = pollUntil(kReactionTimeout, [&] {
        return shareOfChangedPixels(title, grab(), screenImageRect(title.width(), title.height())) >
               kOtherImageShare;
    });
    if (!rulesShown) return false;
    // Waiting for the rules keeps the taps apart: a release followed at once by a press of the
    // same key reads as a key repeat.
    tapKey("space");
    return pollUntil(kReactionTimeout, [&] { return examineFloor(grab()).showsFloor(); });
}

std::optional<Frame> GameTest::waitForFrameAtSize(const std::function<bool(const WindowGeometry&)>& sizeWanted,
                                                  const std::function<bool(const Frame&)>& shows, WindowGeometry& seen,
                                                  const std::function<void(const Frame&)>& otherFrame) {
    std::optional<Frame> shown;
    pollUntil(kReactionTimeout, [&] {
        seen = x_->geometry(window_);
        if (!sizeWanted(seen)) return false;
        std::optional<Frame> grabbed;
        try {
            grabbed = grab();
        } catch (const std::runtime_error&) {
            return false;  // a window manager that moves and resizes it may have it partly off the screen
        }
        Frame& frame = *grabbed;
        if (frame.width() != seen.width || frame.height() != seen.height) return false;  // resized meanwhile
        if (shows(frame)) {
            shown = std::move(frame);
            return true;
        }
        if (otherFrame) otherFrame(frame);
        return ::testing::Test::HasFailure();
    });
    return shown;
}

void GameTest::endDesktop() {
    x_.reset();
    desktop_->endServer();
}

std::optional<Frame> GameTest::awaitGameOver() {
    std::optional<Frame> gameOver;
    pollUntil(kGameTimeTimeout, [&] {
        const Frame frame = grab();
        if (examineScreenImage(frame).showsImage()) gameOver = frame;
        return gameOver.has_value();
    });
    return gameOver;
}

Frame GameTest::grab() {
    lastFrame_ = x_->grab(window_);
    return *lastFrame_;
}

}  // namespace e2e
