#pragma once

#include <string>
#include <vector>

#include "ScratchDir.h"

namespace e2e {

// The game installed into a scratch folder the way a packager or a user installs it: `make install
// PREFIX=... [DESTDIR=...] BUILD_DIR=...` run in the source tree, so through the Makefile's and
// CMake's own install rules, with BUILD_DIR the build under test, and `make uninstall` with the
// same arguments. Staged, the folder is DESTDIR and the prefix is as given (/usr, as a
// distribution's package has it); real, there is no DESTDIR and the prefix is the given one inside
// the folder. Either way a file lands at the same path inside the folder ("usr/bin/quarvo").
// Needs make and cmake on PATH and the build under test built: make's build step then has nothing
// to do.
class ScratchInstall {
public:
    enum class Kind { Staged, Real };
    static constexpr const char* kPackagePrefix = "/usr";

    explicit ScratchInstall(Kind kind) : kind_(kind) {}

    // Each throws, with make's standard error, when make fails or does not end.
    void install(const std::string& prefix = kPackagePrefix) const { make("install", prefix); }
    void uninstall(const std::string& prefix = kPackagePrefix) const { make("uninstall", prefix); }

    // The full path of `relative`, a path inside the folder.
    std::string path(const std::string& relative) const { return folder_.path() + "/" + relative; }
    // Writes a file of another program's into the folder (its folders are created as needed).
    void writeFile(const std::string& relative, const std::string& contents) const;
    // Every file in the folder, folders not counted, by its path relative to it; sorted.
    std::vector<std::string> files() const;

private:
    void make(const std::string& target, const std::string& prefix) const;

    Kind kind_;
    ScratchDir folder_;
    ScratchDir log_;  // make's standard output and error, kept out of the folder, whose files count
};

}  // namespace e2e
