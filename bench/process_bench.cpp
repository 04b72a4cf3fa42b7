// Whole-process figures of the real game against a bare SDL2 clear-and-swap loop of the same
// window size and sample count, in the X server of $DISPLAY: frames per second on each screen
// (title, rules, play, game over), CPU use and main-thread poll() calls per second on the title
// screen over 10 s, the same on the title with the window unmapped (as minimised), time from the
// start of the process to its first buffer swap, and peak resident memory; then the game's title
// under SDL's offscreen driver with no display (no window at all): frames per second and CPU use
// over 10 s, and the time from a SIGINT (Ctrl-C) to the end of the process. The runs follow one
// another, game, bare loop, offscreen game, for a number of rounds, and nothing else should run
// meanwhile: compare the ratios, not the absolute figures, which depend on the machine.
//
// Both programs run with the call-counting preload (call_counter.cpp) and are driven the way the
// end-to-end tests drive the game: XTest keys, window pixels, WM_DELETE_WINDOW to end them.
//
// Usage: quarvo_process_bench GAME BARE_LOOP CALL_COUNTER_PRELOAD [ROUNDS, default 2]
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "GameProcess.h"
#include "Poll.h"
#include "ScratchDir.h"
#include "ScreenLayout.h"
#include "CallCounter.h"
#include "XSession.h"

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr std::chrono::milliseconds kStartTimeout{30000};
constexpr std::chrono::milliseconds kReactionTimeout{10000};
constexpr std::chrono::milliseconds kEndTimeout{30000};
constexpr Seconds kSettle{1.0};         // after start-up or a new screen, before measuring
constexpr Seconds kTitleSpan{10.0};     // frame rate and CPU use on the title screen
constexpr Seconds kScreenSpan{4.0};     // frame rate on the other screens
constexpr Seconds kRoundLength{20.0};   // play until the countdown runs out, with no capture
// Game time falls behind real time where frames take more than 16 ms (a loaded machine).
constexpr std::chrono::milliseconds kRoundOverTimeout{60000};

// What one measured span saw.
struct Span {
    double framesPerSecond = 0;
    double cpuCores = 0;  // CPU seconds of the process (all its threads) per second
    double mainThreadPollsPerSecond = 0;
};

// One run of a program with the call-counting preload, its window found and its first frame
// swapped before the constructor returns. With no window title it runs under SDL's offscreen
// driver with no DISPLAY, and shows no window to find.
class MeasuredRun {
public:
    MeasuredRun(e2e::XSession& x, const std::string& binary, const std::string& preload,
                const std::optional<std::string>& windowTitle)
        : x_(x) {
        const std::string counterPath =
            scratch_.writeFile("calls", std::string(sizeof(bench::CallCounter), '\0'));
        const int file = open(counterPath.c_str(), O_RDWR);
        void* shared = mmap(nullptr, sizeof(bench::CallCounter), PROT_READ, MAP_SHARED, file, 0);
        ::close(file);
        if (shared == MAP_FAILED) throw std::runtime_error("cannot map " + counterPath);
        counter_ = static_cast<const bench::CallCounter*>(shared);

        e2e::Environment environment{
            {"XDG_RUNTIME_DIR", scratch_.path()},
            {"ALSOFT_CONF", scratch_.writeFile("alsoft.conf", "[general]\ndrivers=null\n")},
            {"LD_PRELOAD", preload},
            {bench::kCallCounterVariable, counterPath},
        };
        if (windowTitle) {
            environment["DISPLAY"] = x.displayName();
            if (const char* authority = std::getenv("XAUTHORITY")) environment["XAUTHORITY"] = authority;
        } else {
            environment["SDL_VIDEODRIVER"] = "offscreen";
        }
        process_ = std::make_unique<e2e::GameProcess>(binary, environment, scratch_.path());
        const bool started = e2e::pollUntil(kStartTimeout, [&] {
            if (process_->hasEnded()) return true;
            if (windowTitle && !window_) window_ = x_.findWindow(*windowTitle, process_->pid());
            return (window_ || !windowTitle) && counter_->swaps > 0;
        });
        if (!started || process_->hasEnded())
            throw std::runtime_error(binary + " did not show a frame; its standard error:\n" +
                                     process_->standardError());
    }
    ~MeasuredRun() { munmap(const_cast<bench::CallCounter*>(counter_), sizeof *counter_); }

    double firstFrameSeconds() const {
        const auto firstSwap = Clock::time_point(std::chrono::nanoseconds(counter_->firstSwapNs.load()));
        return Seconds(firstSwap - process_->startedAt()).count();
    }

    Span measure(Seconds span) {
        const auto start = Clock::now();
        const std::uint64_t swaps = counter_->swaps, polls = counter_->mainThreadPolls;
        const double cpu = cpuSeconds();
        std::this_thread::sleep_for(span);
        const double elapsed = Seconds(Clock::now() - start).count();
        return {static_cast<double>(counter_->swaps - swaps) / elapsed, (cpuSeconds() - cpu) / elapsed,
                static_cast<double>(counter_->mainThreadPolls - polls) / elapsed};
    }

    // The high-water mark of the resident set so far, from /proc: VmHWM, in MiB.
    double peakResidentMiB() const {
        std::ifstream status("/proc/" + std::to_string(process_->pid()) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
        throw std::runtime_error("no VmHWM in /proc/" + std::to_string(process_->pid()) + "/status");
    }

    e2e::Frame grab() { return x_.grab(window_); }
    void tapKey(const std::string& key) { x_.tapKey(window_, key); }
    void unmap() { x_.unmapWindow(window_); }
    void map() { x_.mapWindow(window_); }

    void close() {
        x_.requestClose(window_);
        awaitCleanEnd();
    }

    // Sends `signal` and returns the seconds until the program has ended (to within the 5 ms
    // with which its end is polled).
    double endBySignal(int signal) {
        const auto sent = Clock::now();
        kill(process_->pid(), signal);
        awaitCleanEnd();
        return Seconds(Clock::now() - sent).count();
    }

private:
    void awaitCleanEnd() {
        const e2e::ProcessEnd end = process_->waitForEnd(kEndTimeout);
        if (!end.exitedWith(0)) throw std::runtime_error("a measured program " + end.describe());
    }

    // User and system time of every thread of the process, from /proc: fields 14 and 15 of stat.
    double cpuSeconds() const {
        std::ifstream stat("/proc/" + std::to_string(process_->pid()) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        std::istringstream fields(text.substr(text.rfind(')') + 2));  // the name may hold spaces
        std::vector<std::string> values{std::istream_iterator<std::string>(fields), {}};
        const double ticks = std::stod(values.at(11)) + std::stod(values.at(12));
        return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

    e2e::XSession& x_;
    e2e::ScratchDir scratch_;
    const bench::CallCounter* counter_ = nullptr;
    std::unique_ptr<e2e::GameProcess> process_;
    e2e::WindowId window_ = 0;
};

enum Screen { kTitle, kRules, kPlay, kGameOver, kScreenCount };
const char* const kScreenNames[kScreenCount] = {"title", "rules", "play", "game over"};

struct Round {
    Span game[kScreenCount];
    Span gameUnmapped;  // on the title screen, over the title span's length
    Span bare;  // over the title span's length
    Span gameOffscreen;  // on the title screen under the offscreen driver, over the title span's length
    double offscreenEndSeconds = 0;  // from SIGINT to the end, after the settling and measured span
    double gameFirstFrame = 0, bareFirstFrame = 0;
    double gamePeakMiB = 0, barePeakMiB = 0;
};

// Waits until the game's window shows `screen`, as `shown` judges its frames.
template <class Shown>
void awaitScreen(std::chrono::milliseconds timeout, const char* screen, Shown shown) {
    if (!e2e::pollUntil(timeout, shown))
        throw std::runtime_error(std::string("the game never showed its ") + screen + " screen");
}

Round measureRound(e2e::XSession& x, const std::string& game, const std::string& bareLoop,
                   const std::string& preload) {
    Round round;
    {
        MeasuredRun run(x, game, preload, "QUARVO");
        round.gameFirstFrame = run.firstFrameSeconds();
        std::this_thread::sleep_for(kSettle);
        round.game[kTitle] = run.measure(kTitleSpan);
        run.unmap();
        std::this_thread::sleep_for(kSettle);
        round.gameUnmapped = run.measure(kTitleSpan);
        run.map();
        awaitScreen(kReactionTimeout, "title", [&] { return e2e::examineScreenImage(run.grab()).showsImage(); });

        const e2e::Frame title = run.grab();
        const e2e::PixelRect image = e2e::screenImageRect(title.width(), title.height());
        run.tapKey("space");
        awaitScreen(kReactionTimeout, "rules", [&] {
            return e2e::shareOfChangedPixels(title, run.grab(), image) > e2e::kOtherImageShare;
        });
        std::this_thread::sleep_for(kSettle);
        round.game[kRules] = run.measure(kScreenSpan);

        run.tapKey("space");
        const auto roundStart = Clock::now();
        awaitScreen(kReactionTimeout, "play", [&] { return e2e::examineFloor(run.grab()).showsFloor(); });
        std::this_thread::sleep_for(kSettle);
        round.game[kPlay] = run.measure(kScreenSpan);

        std::this_thread::sleep_until(roundStart + kRoundLength);
        awaitScreen(kRoundOverTimeout, "game over", [&] { return !e2e::examineFloor(run.grab()).showsFloor(); });
        std::this_thread::sleep_for(kSettle);
        round.game[kGameOver] = run.measure(kScreenSpan);
        round.gamePeakMiB = run.peakResidentMiB();
        run.close();
    }
    {
        MeasuredRun run(x, bareLoop, preload, "bare loop");
        round.bareFirstFrame = run.firstFrameSeconds();
        std::this_thread::sleep_for(kSettle);
        round.bare = run.measure(kTitleSpan);
        round.barePeakMiB = run.peakResidentMiB();
        run.close();
    }
    {
        MeasuredRun run(x, game, preload, std::nullopt);
        std::this_thread::sleep_for(kSettle);
        round.gameOffscreen = run.measure(kTitleSpan);
        round.offscreenEndSeconds = run.endBySignal(SIGINT);
    }
    return round;
}

template <class Figure>
double mean(const std::vector<Round>& rounds, Figure figure) {
    double sum = 0;
    for (const Round& round : rounds) sum += figure(round);
    return sum / static_cast<double>(rounds.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s GAME BARE_LOOP CALL_COUNTER_PRELOAD [ROUNDS]\n", argv[0]);
        return 2;
    }
    const int roundCount = argc > 4 ? std::max(1, std::atoi(argv[4])) : 2;
    try {
        e2e::XSession x;
        std::vector<Round> rounds;
        for (int i = 0; i < roundCount; ++i) {
            rounds.push_back(measureRound(x, argv[1], argv[2], argv[3]));
            const Round& r = rounds.back();
            std::printf("round %d: frames per second, game title %.0f (unmapped %.0f, offscreen %.0f) rules %.0f"
                        " play %.0f game over %.0f; bare %.0f\n",
                        i + 1, r.game[kTitle].framesPerSecond, r.gameUnmapped.framesPerSecond,
                        r.gameOffscreen.framesPerSecond, r.game[kRules].framesPerSecond,
                        r.game[kPlay].framesPerSecond, r.game[kGameOver].framesPerSecond,
                        r.bare.framesPerSecond);
        }

        const double bareFps = mean(rounds, [](const Round& r) { return r.bare.framesPerSecond; });
        std::printf("\nWhole process, %d rounds, game then bare loop (1280x720), means:\n", roundCount);
        std::printf("  %-28s %10s %10s %8s\n", "", "game", "bare loop", "ratio");
        for (int screen = 0; screen < kScreenCount; ++screen) {
            const double fps =
                mean(rounds, [screen](const Round& r) { return r.game[screen].framesPerSecond; });
            const std::string label = std::string("frames/s, ") + kScreenNames[screen];
            std::printf("  %-28s %10.0f %10.0f %8.2f\n", label.c_str(), fps, bareFps, fps / bareFps);
        }
        const double gameCpu = mean(rounds, [](const Round& r) { return r.game[kTitle].cpuCores; });
        const double bareCpu = mean(rounds, [](const Round& r) { return r.bare.cpuCores; });
        std::printf("  %-28s %10.2f %10.2f %8.2f\n", "CPU cores, title, 10 s", gameCpu, bareCpu,
                    gameCpu / bareCpu);
        const double gamePolls = mean(rounds, [](const Round& r) { return r.game[kTitle].mainThreadPollsPerSecond; });
        const double barePolls = mean(rounds, [](const Round& r) { return r.bare.mainThreadPollsPerSecond; });
        std::printf("  %-28s %10.0f %10.0f %8.2f\n", "main-thread poll()/s, title", gamePolls, barePolls,
                    gamePolls / barePolls);
        const double gameStart = mean(rounds, [](const Round& r) { return r.gameFirstFrame; });
        const double bareStart = mean(rounds, [](const Round& r) { return r.bareFirstFrame; });
        std::printf("  %-28s %10.0f %10.0f %8.2f\n", "start to first frame, ms", gameStart * 1000,
                    bareStart * 1000, gameStart / bareStart);
        const double gamePeak = mean(rounds, [](const Round& r) { return r.gamePeakMiB; });
        const double barePeak = mean(rounds, [](const Round& r) { return r.barePeakMiB; });
        std::printf("  %-28s %10.1f %10.1f %8.2f\n", "peak resident memory, MiB", gamePeak, barePeak,
                    gamePeak / barePeak);
        // The game alone, its window unmapped against shown.
        const double hiddenFps = mean(rounds, [](const Round& r) { return r.gameUnmapped.framesPerSecond; });
        const double hiddenCpu = mean(rounds, [](const Round& r) { return r.gameUnmapped.cpuCores; });
        const double hiddenPolls =
            mean(rounds, [](const Round& r) { return r.gameUnmapped.mainThreadPollsPerSecond; });
        std::printf("\nThe game on its title screen, window unmapped / shown:\n");
        std::printf("  %-28s %10s %10s %8s\n", "", "unmapped", "shown", "ratio");
        const double titleFps = mean(rounds, [](const Round& r) { return r.game[kTitle].framesPerSecond; });
        std::printf("  %-28s %10.0f %10.0f %8.2f\n", "frames/s", hiddenFps, titleFps, hiddenFps / titleFps);
        std::printf("  %-28s %10.2f %10.2f %8.2f\n", "CPU cores", hiddenCpu, gameCpu, hiddenCpu / gameCpu);
        std::printf("  %-28s %10.0f %10.0f %8.2f\n", "main-thread poll()/s", hiddenPolls, gamePolls,
                    hiddenPolls / gamePolls);
        // The game alone, under the offscreen driver against its window shown.
        const double offscreenFps = mean(rounds, [](const Round& r) { return r.gameOffscreen.framesPerSecond; });
        const double offscreenCpu = mean(rounds, [](const Round& r) { return r.gameOffscreen.cpuCores; });
        const double offscreenEnd = mean(rounds, [](const Round& r) { return r.offscreenEndSeconds; });
        std::printf("\nThe game on its title screen, offscreen driver (no window) / window shown:\n");
        std::printf("  %-28s %10s %10s %8s\n", "", "offscreen", "shown", "ratio");
        std::printf("  %-28s %10.0f %10.0f %8.2f\n", "frames/s", offscreenFps, titleFps, offscreenFps / titleFps);
        std::printf("  %-28s %10.2f %10.2f %8.2f\n", "CPU cores", offscreenCpu, gameCpu, offscreenCpu / gameCpu);
        std::printf("  %-28s %10.0f\n", "SIGINT to exit, ms, at 11 s", offscreenEnd * 1000);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "quarvo_process_bench: %s\n", failure.what());
        return 1;
    }
    return 0;
}
