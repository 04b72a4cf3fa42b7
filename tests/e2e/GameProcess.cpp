/*
 * Starts a program with posix_spawnp and tracks how it ends. The program gets a trimmed
 * environment, reads stdin from /dev/null, and writes stdout and stderr to files in the output
 * directory. reap is the one place that waits on the child and records ended_ and end_. hasEnded
 * polls it without blocking, while waitForEnd polls every 5 ms until a deadline and then kills the
 * child. The destructor kills and reaps a child that is still running, so none outlives its
 * GameProcess. Once ended_ is set, waitpid is not called for that pid again.
 */
#include "GameProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace e2e {

namespace {

constexpr std::chrono::milliseconds kPollPeriod{5};

std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string ProcessEnd::describe() const {
    switch (how) {
        case How::Exited:
            return "exited with status " + std::to_string(exitStatus);
        case How::KilledBySignal:
            return "killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
        case How::TimedOut:
            break;
    }
    return "still running at the deadline, so it was killed";
}

GameProcess::GameProcess(const std::string& binary, const Environment& extra, const std::string& outputDir,
                         const std::vector<std::string>& arguments, const std::string& name)
    : stdoutPath_(outputDir + "/" + (name.empty() ? "" : name + ".") + "stdout.txt"),
      stderrPath_(outputDir + "/" + (name.empty() ? "" : name + ".") + "stderr.txt") {
    Environment environment;
    // Only PATH and HOME are inherited. The extra entries are assigned afterwards, so they
    // override both.
    for (const char* inherited : {"PATH", "HOME"})
        if (const char* value = std::getenv(inherited)) environment[inherited] = value;
    for (const auto& [name, value] : extra) environment[name] = value;

    std::vector<std::string> entries;
    for (const auto& [name, value] : environment) entries.push_back(name + "=" + value);
    std::vector<char*> envp;
    // envp and argv point into the buffers of entries and words. Those vectors are complete before
    // any pointer is taken, so no reallocation moves the buffers.
    for (std::string& entry : entries) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> words{binary};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, stdoutPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, stderrPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A script that runs these tests in the background ignores SIGINT and SIGQUIT, and its
    // children would inherit that; the program gets them at their defaults, as from a terminal.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t interactiveSignals;
    sigemptyset(&interactiveSignals);
    sigaddset(&interactiveSignals, SIGINT);
    sigaddset(&interactiveSignals, SIGQUIT);
    posix_spawnattr_setsigdefault(&attributes, &interactiveSignals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    // The start time is taken just before the spawn, so it never comes after the program's own
    // start.
    startedAt_ = std::chrono::steady_clock::now();
    const int failure = posix_spawnp(&pid_, binary.c_str(), &files, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    if (failure != 0) {
        // With pid_ at -1, the destructor neither kills nor waits.
        pid_ = -1;
        throw std::runtime_error("cannot start " + binary + ": " + std::strerror(failure));
    }
}

GameProcess::~GameProcess() {
    // hasEnded reaps a child that has already exited, so only a live child gets SIGKILL.
    if (pid_ > 0 && !hasEnded()) {
        kill(pid_, SIGKILL);
        reap(0);
    }
}

bool GameProcess::reap(int waitFlags) {
    int status = 0;
    pid_t result;
    do {
        result = waitpid(pid_, &status, waitFlags);
    } while (result < 0 && errno == EINTR);
    // With WNOHANG, waitpid returns 0 while the child runs; that result and any error leave ended_
    // false.
    if (result != pid_) return false;
    ended_ = true;
    if (WIFEXITED(status)) {
        end_.how = ProcessEnd::How::Exited;
        end_.exitStatus = WEXITSTATUS(status);
    } else {
        end_.how = ProcessEnd::How::KilledBySignal;
        end_.signal = WTERMSIG(status);
    }
    return true;
}

bool GameProcess::hasEnded() { return ended_ || reap(WNOHANG); }

ProcessEnd GameProcess::waitForEnd(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!hasEnded()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid_, SIGKILL);
            // The blocking reap collects the killed child, so no zombie is left. It still records
            // the signal in end_, but this caller gets the timed-out result.
            reap(0);
            return ProcessEnd{};  // TimedOut
        }
        std::this_thread::sleep_for(kPollPeriod);
    }
    return end_;
}

// The file can be read while the program runs, which gives whatever it has written so far.
std::string GameProcess::standardOutput() const { return readWholeFile(stdoutPath_); }

std::string GameProcess::standardError() const { return readWholeFile(stderrPath_); }

}  // namespace e2e
