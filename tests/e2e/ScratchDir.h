#pragma once

#include <string>

namespace e2e {

// A private directory for one test's files (configuration handed to the game, its captured
// output); created empty, removed with everything in it on destruction.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }

    // Writes `contents` to the file `name` inside the directory and returns the file's full path.
    std::string writeFile(const std::string& name, const std::string& contents) const;

private:
    std::string path_;  // absolute path of the directory
};

}  // namespace e2e
