/*
 * Creates a unique directory under $TMPDIR, or /tmp when that is unset or empty, and removes it
 * with its contents on destruction, ignoring any error.
 */
#include "ScratchDir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace e2e {

ScratchDir::ScratchDir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/quarvo-e2e-XXXXXX";
    // mkdtemp replaces XXXXXX in place, so it needs a writable NUL-terminated buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
        throw std::runtime_error("cannot create a scratch directory from " + pattern + ": " +
                                 std::strerror(errno));
    path_ = buffer.data();
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDir::writeFile(const std::string& name, const std::string& contents) const {
    const std::string file = path_ + "/" + name;
    std::ofstream out(file, std::ios::binary);
    out << contents;
    // An ofstream that failed to open is already bad, so this one check covers both opening and
    // writing.
    if (!out.flush()) throw std::runtime_error("cannot write " + file);
    return file;
}

}  // namespace e2e
