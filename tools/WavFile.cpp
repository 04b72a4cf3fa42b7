/*
 * Builds a whole 16-bit PCM WAV file in memory: a 44-byte header, then the samples interleaved
 * channel by channel within each frame. Every numeric field is little-endian.
 */
#include "WavFile.h"

#include <cmath>
#include <stdexcept>

namespace assets {

namespace {

// The tag is a string literal with its terminating NUL, hence [5]; only its four letters are
// written.
void appendTag(std::vector<std::uint8_t>& bytes, const char (&tag)[5]) {
    bytes.insert(bytes.end(), tag, tag + 4);
}

void appendLittleEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size) {
    // Bytes go out lowest first; a size of 2 keeps only the low 16 bits.
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> encodeWav(const AudioBuffer& audio) {
    constexpr int kBytesPerSample = 2;
    const std::uint32_t channels = static_cast<std::uint32_t>(audio.channels());
    const std::uint32_t blockAlign = channels * kBytesPerSample;
    const std::uint32_t dataSize = static_cast<std::uint32_t>(audio.frames()) * blockAlign;
    const std::uint32_t sampleRate = static_cast<std::uint32_t>(kSampleRate);

    std::vector<std::uint8_t> bytes;
    bytes.reserve(44 + dataSize);
    appendTag(bytes, "RIFF");
    // The RIFF size counts all bytes after its own field: 4 for "WAVE", 24 for the fmt chunk and 8
    // for the data header, plus the samples.
    appendLittleEndian(bytes, 36 + dataSize, 4);
    appendTag(bytes, "WAVE");
    appendTag(bytes, "fmt ");
    appendLittleEndian(bytes, 16, 4);
    appendLittleEndian(bytes, 1, 2);  // PCM
    appendLittleEndian(bytes, channels, 2);
    appendLittleEndian(bytes, sampleRate, 4);
    appendLittleEndian(bytes, sampleRate * blockAlign, 4);  // bytes per second
    appendLittleEndian(bytes, blockAlign, 2);
    appendLittleEndian(bytes, 8 * kBytesPerSample, 2);
    appendTag(bytes, "data");
    appendLittleEndian(bytes, dataSize, 4);
    for (std::size_t frame = 0; frame < audio.frames(); ++frame) {
        for (int c = 0; c < audio.channels(); ++c) {
            // Scaling by 32767 keeps the range symmetric, so -32768 never occurs; e.g. 0.5 gives
            // 16383.5, which rounds to 16384.
            const long value = std::lround(audio.sample(frame, c) * 32767.0);
            if (value < -32767 || value > 32767) throw std::range_error("a sound exceeds full scale");
            // Masking a negative value leaves its two's-complement low bytes; e.g. -1 becomes
            // 0xFFFF.
            appendLittleEndian(bytes, static_cast<std::uint32_t>(value) & 0xFFFFu, 2);
        }
    }
    return bytes;
}

}  // namespace assets
