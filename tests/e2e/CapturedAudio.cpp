/*
 * Parses a RIFF/WAVE capture into interleaved float samples and measures their loudness over time.
 * fromFile reads the whole file into a string and hands it to fromBytes, adding the path to any
 * error. fromBytes walks the chunks from offset 12 and takes the layout from a fmt chunk through
 * readFormat. It stops at the first data chunk, which must come after a fmt chunk. The measures
 * turn seconds into frame indexes through frameAt, which clips them to the capture, so rms and
 * channelMean read only whole frames inside samples_.
 */
#include "CapturedAudio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace e2e {

namespace {

// The format tag of plain IEEE float samples; the extensible tag hands the real format over to the
// sub-format GUID, which readFormat compares instead.
constexpr std::uint16_t kFloatTag = 3;
constexpr std::uint16_t kExtensibleTag = 0xFFFE;
// KSDATAFORMAT_SUBTYPE_IEEE_FLOAT as it is stored: the float tag in the first four bytes, then
// the fixed tail that every sub-format GUID of a WAVE file shares.
constexpr unsigned char kFloatSubFormat[16] = {0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                               0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
constexpr std::size_t kBasicFormatSize = 16;       // tag through bits per sample
constexpr std::size_t kExtensibleFormatSize = 40;  // the basic part, cbSize and its 22 bytes
// The 16 basic bytes, then cbSize, valid bits per sample (2 bytes each) and the 4-byte channel
// mask put the GUID at 16 + 2 + 2 + 4 = 24.
constexpr std::size_t kSubFormatOffset = 24;       // within an extensible fmt chunk
constexpr std::uint32_t kOpenSizes[] = {0xFFFFFFFF, 0};  // what the writer leaves until it closes

// Little-endian, so the bytes 0x34 0x12 give 0x1234. Casting through unsigned char keeps bytes of
// 0x80 and above from sign-extending. The caller keeps at + 2 within bytes, because nothing is
// checked here.
std::uint16_t read16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// The lower half comes first, as the file is little-endian throughout.
std::uint32_t read32(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(read16(bytes, at)) |
           static_cast<std::uint32_t>(read16(bytes, at + 2)) << 16;
}

// A chunk id as text fit for a message: anything unprintable shown as '?'.
std::string printableId(const std::string& bytes, std::size_t at) {
    std::string id = bytes.substr(at, 4);
    // A replaced id can never equal "data" or "fmt ", so such a chunk is skipped by its size like
    // any other unknown one.
    for (char& c : id)
        if (c < 0x20 || c > 0x7E) c = '?';
    return id;
}

struct SampleLayout {
    int sampleRate = 0;
    int channels = 0;
};

// Checks the fmt chunk of `size` bytes at `at`: float samples of 32 bits, frames of whole samples.
SampleLayout readFormat(const std::string& bytes, std::size_t at, std::uint32_t size) {
    // fromBytes has already checked that size bytes follow `at`, so once size is at least 16 all
    // the basic fields below are in bounds.
    if (size < kBasicFormatSize)
        throw std::runtime_error("its fmt chunk has " + std::to_string(size) + " bytes, too few");
    const std::uint16_t tag = read16(bytes, at);
    const std::uint16_t channels = read16(bytes, at + 2);
    const std::uint32_t sampleRate = read32(bytes, at + 4);
    // Offset 8, the bytes per second, is skipped: the rate and the frame size are enough.
    const std::uint16_t blockAlign = read16(bytes, at + 12);
    const std::uint16_t bits = read16(bytes, at + 14);
    if (tag == kExtensibleTag) {
        if (size < kExtensibleFormatSize)
            throw std::runtime_error("its extensible fmt chunk has " + std::to_string(size) +
                                     " bytes, too few");
        // The extensible size check above guarantees that the 16 GUID bytes at offset 24 lie
        // within the chunk.
        if (std::memcmp(bytes.data() + at + kSubFormatOffset, kFloatSubFormat, sizeof kFloatSubFormat) != 0)
            throw std::runtime_error("its extensible sub-format is not IEEE float");
    } else if (tag != kFloatTag) {
        throw std::runtime_error("its format tag " + std::to_string(tag) + " is not IEEE float");
    }
    if (bits != 32)
        throw std::runtime_error("its samples have " + std::to_string(bits) + " bits, not 32");
    if (channels == 0 || sampleRate == 0)
        throw std::runtime_error("it claims " + std::to_string(channels) + " channels at " +
                                 std::to_string(sampleRate) + " frames per second");
    // For example, stereo needs frames of 2 * 4 = 8 bytes; any other frame size would misalign the
    // samples read later.
    if (blockAlign != channels * 4u)
        throw std::runtime_error("its frames of " + std::to_string(blockAlign) + " bytes do not hold " +
                                 std::to_string(channels) + " samples of 4 bytes");
    return {static_cast<int>(sampleRate), channels};
}

}  // namespace

CapturedAudio::CapturedAudio(int sampleRate, int channels, std::vector<float> samples)
    : sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {}

CapturedAudio CapturedAudio::fromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open the captured audio " + path);
    // The whole file is read into memory, so the chunk walk below works on plain offsets.
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
        return fromBytes(bytes);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error("the captured audio " + path + " is unusable: " + error.what());
    }
}

CapturedAudio CapturedAudio::fromBytes(const std::string& bytes) {
    // The RIFF size at offset 4 is not checked, since it can still hold the writer's placeholder.
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        throw std::runtime_error("it does not begin as a RIFF/WAVE file");
    std::optional<SampleLayout> layout;
    std::size_t at = 12;  // the next chunk's header
    for (;;) {
        // `at` never passes bytes.size(), because it starts at 12 and the check at the end of the
        // loop stops it. So this subtraction cannot wrap.
        if (bytes.size() - at < 8) throw std::runtime_error("it has no data chunk");
        const std::string id = printableId(bytes, at);
        const std::uint32_t size = read32(bytes, at + 4);
        const std::size_t body = at + 8, left = bytes.size() - body;
        if (id == "data") {
            if (!layout) throw std::runtime_error("its data chunk comes before any fmt chunk");
            // A placeholder size means the file was not closed yet, so the samples run to the end
            // of the bytes.
            const bool open = std::find(std::begin(kOpenSizes), std::end(kOpenSizes), size) != std::end(kOpenSizes);
            if (!open && size > left)
                throw std::runtime_error("its data chunk claims " + std::to_string(size) +
                                         " bytes but only " + std::to_string(left) + " follow");
            const std::size_t frameBytes = static_cast<std::size_t>(layout->channels) * 4;
            // Only whole frames are kept: with stereo (8-byte frames) and 100 bytes left, 12
            // frames are kept and the last 4 bytes are dropped. A real size that is smaller than
            // what follows ignores any chunks after the data.
            const std::size_t frames = (open ? left : size) / frameBytes;
            std::vector<float> samples(frames * layout->channels);
            for (std::size_t i = 0; i < samples.size(); ++i) {
                const std::uint32_t bits = read32(bytes, body + 4 * i);
                // memcpy reinterprets the 32 assembled bits as a float without breaking aliasing
                // rules.
                std::memcpy(&samples[i], &bits, sizeof(float));
            }
            return CapturedAudio(layout->sampleRate, layout->channels, std::move(samples));
        }
        // Every chunk other than data must fit in the file, so readFormat and the next header read
        // stay in bounds.
        if (size > left)
            throw std::runtime_error("its " + id + " chunk claims " + std::to_string(size) +
                                     " bytes but only " + std::to_string(left) + " follow");
        // A later fmt chunk replaces the layout of an earlier one.
        if (id == "fmt ") layout = readFormat(bytes, body, size);
        // For example, a 5-byte chunk body is followed by one pad byte, so the next header is at
        // body + 6.
        at = body + size + (size & 1);  // chunks are padded to an even length
        // This catches a final odd-sized chunk whose pad byte is missing.
        if (at > bytes.size()) throw std::runtime_error("it has no data chunk");
    }
}

double CapturedAudio::seconds() const {
    // The integer division counts whole frames: 96000 stereo samples at 48000 Hz last 48000 /
    // 48000 = 1 second.
    return static_cast<double>(samples_.size() / channels_) / sampleRate_;
}

long CapturedAudio::frameAt(double time) const {
    const double frames = static_cast<double>(samples_.size() / channels_);
    // The result can equal the frame count, which the callers use as an exclusive end. For
    // example, 0.5 s at 48000 Hz gives frame 24000, and a negative time gives 0.
    return static_cast<long>(std::clamp(std::floor(time * sampleRate_), 0.0, frames));
}

double CapturedAudio::rms(double from, double to) const {
    const long first = frameAt(from), last = frameAt(to);
    // An empty, reversed or fully clipped span has no frames to average.
    if (first >= last) return 0.0;
    double sum = 0;
    // The sum of squares is kept in double, so long spans of float samples do not lose precision.
    for (long i = first * channels_; i < last * channels_; ++i) sum += double{samples_[i]} * samples_[i];
    return std::sqrt(sum / static_cast<double>((last - first) * channels_));
}

double CapturedAudio::quietestRms(double from, double to, double window) const {
    // There are floor(span / window) windows, at least one. A span of 1.0 s with a 0.3 s window
    // gives 3 windows of 0.333 s. A reversed span gives a single window whose rms is 0.
    const int windows = std::max(1, static_cast<int>((to - from) / window));
    const double length = (to - from) / windows;
    double quietest = rms(from, from + length);
    for (int i = 1; i < windows; ++i)
        quietest = std::min(quietest, rms(from + i * length, from + (i + 1) * length));
    return quietest;
}

std::optional<double> CapturedAudio::firstSampleAbove(float level) const {
    const auto loud = std::find_if(samples_.begin(), samples_.end(),
                                   [level](float sample) { return std::fabs(sample) > level; });
    if (loud == samples_.end()) return std::nullopt;
    // Dividing the sample index by the channel count gives its frame: sample 9 of a stereo capture
    // is frame 4, or 4 / 48000 s at 48000 Hz.
    return static_cast<double>((loud - samples_.begin()) / channels_) / sampleRate_;
}

std::vector<float> CapturedAudio::channelMean(double from, double to) const {
    const long first = frameAt(from), last = frameAt(to);
    std::vector<float> mean;
    for (long frame = first; frame < last; ++frame) {
        double sum = 0;
        // The index is computed in long, so it does not overflow int on long captures.
        for (int channel = 0; channel < channels_; ++channel) sum += samples_[frame * channels_ + channel];
        mean.push_back(static_cast<float>(sum / channels_));
    }
    return mean;
}

}  // namespace e2e
