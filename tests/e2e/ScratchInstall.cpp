/*
 * Runs make in the source tree as a child process for install and uninstall, writes other files
 * into the folder, and lists the folder's files. make's output goes to the separate log directory
 * so that files() sees only what was installed.
 */
#include "ScratchInstall.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "GameProcess.h"

namespace e2e {

namespace {

// A bound for a build with nothing to do and a few files copied or removed; reaching it is a
// failure, not a measurement.
constexpr std::chrono::milliseconds kMakeTimeout{120000};

}  // namespace

void ScratchInstall::make(const std::string& target, const std::string& prefix) const {
    const bool staged = kind_ == Kind::Staged;
    // Staged with prefix /usr gives PREFIX=/usr and DESTDIR=<folder>; Real gives
    // PREFIX=<folder>/usr and an empty DESTDIR. Either way files land under <folder>/usr.
    const std::vector<std::string> arguments{"-C", QUARVO_SOURCE_DIR, target,
                                             "PREFIX=" + (staged ? "" : folder_.path()) + prefix,
                                             "DESTDIR=" + (staged ? folder_.path() : ""),
                                             std::string("BUILD_DIR=") + QUARVO_BUILD_DIR};
    GameProcess make("make", Environment{}, log_.path(), arguments, "make-" + target);
    const ProcessEnd end = make.waitForEnd(kMakeTimeout);
    if (!end.exitedWith(0))
        throw std::runtime_error("make " + target + " " + arguments[3] + " " + arguments[4] + " " +
                                 end.describe() + "; its standard error:\n" + make.standardError());
}

void ScratchInstall::writeFile(const std::string& relative, const std::string& contents) const {
    const std::filesystem::path file = path(relative);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << contents;
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

std::vector<std::string> ScratchInstall::files() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.path()))
        if (!entry.is_directory()) found.push_back(std::filesystem::relative(entry.path(), folder_.path()).string());
    // Sorted because the iterator's order is unspecified, which lets tests compare the lists
    // directly.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace e2e
