#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include <sys/types.h>

namespace e2e {

// How a process ended, as its parent saw it.
struct ProcessEnd {
    enum class How { Exited, KilledBySignal, TimedOut };
    How how = How::TimedOut;
    int exitStatus = -1;  // valid when how == Exited
    int signal = 0;       // valid when how == KilledBySignal

    bool exitedWith(int status) const { return how == How::Exited && exitStatus == status; }
    // For assertion messages: "exited with status 0", "killed by signal 11 (Segmentation fault)"...
    std::string describe() const;
};

// Variables of the game's environment, by name.
using Environment = std::map<std::string, std::string>;

// One run of a program (the game, or what a test runs beside it: an X server, a window manager),
// in a controlled environment: PATH and HOME are taken from this process (when set) and everything
// else comes from `extra`, so DISPLAY, ALSOFT_CONF and the like are exactly what the test passes.
// Standard input reads /dev/null; standard output and standard error go to files in `outputDir`,
// readable at any time: stdout.txt and stderr.txt, or NAME.stdout.txt and NAME.stderr.txt for a
// program given a `name`. SIGINT and SIGQUIT start at their default actions, as for a program
// started from a terminal, so Ctrl-C can be sent as SIGINT.
class GameProcess {
public:
    GameProcess(const std::string& binary, const Environment& extra, const std::string& outputDir,
                const std::vector<std::string>& arguments = {}, const std::string& name = "");
    // A program still running is killed (SIGKILL) and reaped.
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    pid_t pid() const { return pid_; }
    // The moment just before the program was started.
    std::chrono::steady_clock::time_point startedAt() const { return startedAt_; }

    // True once the program has ended; never blocks.
    bool hasEnded();
    // Waits up to `timeout` for the program to end. When it is still running then, it is killed
    // and the result says TimedOut.
    ProcessEnd waitForEnd(std::chrono::milliseconds timeout);

    std::string standardOutput() const;
    std::string standardError() const;

private:
    bool reap(int waitFlags);

    std::string stdoutPath_;
    std::string stderrPath_;
    std::chrono::steady_clock::time_point startedAt_;
    pid_t pid_ = -1;
    bool ended_ = false;  // the child has been reaped; end_ is valid
    ProcessEnd end_;
};

}  // namespace e2e
