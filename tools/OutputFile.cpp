/*
 * Both overloads pass their bytes to one helper, which opens the path for binary output,
 * truncating any old contents, writes everything and throws runtime_error naming the path if
 * opening fails or the stream is bad after closing.
 */
#include "OutputFile.h"

#include <fstream>
#include <stdexcept>

namespace assets {

namespace {
void writeBytes(const std::filesystem::path& path, const char* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot open " + path.string() + " for writing");
    out.write(data, static_cast<std::streamsize>(size));
    out.close();
    // Checking after close() also catches errors that only show when the buffered data is flushed.
    if (!out) throw std::runtime_error("failed to write " + path.string());
}
}  // namespace

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    writeBytes(path, bytes.data(), bytes.size());
}

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    writeBytes(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace assets
