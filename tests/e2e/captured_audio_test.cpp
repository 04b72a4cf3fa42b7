// The reader of audio recordings (CapturedAudio), on files laid out the way OpenAL Soft's wave
// driver writes them: whole files, files of a device still open, and damaged ones, which must be
// refused with a message saying what is wrong rather than read past their end.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CapturedAudio.h"

namespace e2e {
namespace {

// Byte offsets of the fields the cases below spoil, in the driver's layout: the RIFF header, an
// extensible fmt chunk of 40 bytes, then the data chunk.
constexpr std::size_t kFmtSizeAt = 16, kBlockAlignAt = 32, kBitsAt = 34, kSubFormatAt = 44;
constexpr std::size_t kDataSizeAt = 64, kSamplesAt = 68;

void put16(std::string& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

void put32(std::string& bytes, std::size_t at, std::uint32_t value) {
    put16(bytes, at, static_cast<std::uint16_t>(value & 0xFFFF));
    put16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

// A closed recording: stereo, 44.1 kHz, 32-bit float samples, sizes filled in.
std::string waveFile(const std::vector<float>& samples) {
    std::string bytes = std::string("RIFF") + std::string(4, '\0') + "WAVEfmt " + std::string(4, '\0');
    bytes += std::string(40, '\0') + "data" + std::string(4, '\0');
    put32(bytes, kFmtSizeAt, 40);
    put16(bytes, 20, 0xFFFE);             // extensible format tag
    put16(bytes, 22, 2);                  // channels
    put32(bytes, 24, 44100);              // frames per second
    put32(bytes, 28, 44100 * 8);          // bytes per second
    put16(bytes, kBlockAlignAt, 8);       // bytes per frame
    put16(bytes, kBitsAt, 32);            // bits per sample
    put16(bytes, 36, 22);                 // extension size
    put16(bytes, 38, 32);                 // valid bits
    put32(bytes, 40, 3);                  // channel mask: front left and right
    const unsigned char floatGuid[16] = {0x03, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    bytes.replace(kSubFormatAt, 16, reinterpret_cast<const char*>(floatGuid), 16);
    for (float sample : samples) {
        std::uint32_t bits;
        std::memcpy(&bits, &sample, sizeof bits);
        bytes += std::string(4, '\0');
        put32(bytes, bytes.size() - 4, bits);
    }
    put32(bytes, 4, static_cast<std::uint32_t>(bytes.size() - 8));
    put32(bytes, kDataSizeAt, static_cast<std::uint32_t>(samples.size() * 4));
    return bytes;
}

// Two frames of one second: a loud one, then a silent one.
const std::vector<float> kSamples{0.5f, -0.5f, 0.0f, 0.0f};

TEST(RecordingReader, ReadsAClosedRecording) {
    const CapturedAudio audio = CapturedAudio::fromBytes(waveFile(kSamples));
    EXPECT_EQ(audio.sampleRate(), 44100);
    EXPECT_EQ(audio.channels(), 2);
    EXPECT_DOUBLE_EQ(audio.seconds(), 2.0 / 44100);
    EXPECT_DOUBLE_EQ(audio.rms(0, 1.0 / 44100), 0.5);
    EXPECT_DOUBLE_EQ(audio.rms(0, 1), std::sqrt(0.125));
    EXPECT_DOUBLE_EQ(audio.quietestRms(0, 2.0 / 44100, 1.0 / 44100), 0.0);
    EXPECT_EQ(audio.firstSampleAbove(0.4f), 0.0);
    EXPECT_EQ(audio.firstSampleAbove(0.5f), std::nullopt);
}

// While the device is open the sizes hold a placeholder and the last frame may be half written.
TEST(RecordingReader, ReadsTheWholeFramesOfAnOpenRecording) {
    for (const std::uint32_t placeholder : {0xFFFFFFFFu, 0u}) {
        std::string bytes = waveFile(kSamples);
        put32(bytes, 4, placeholder);
        put32(bytes, kDataSizeAt, placeholder);
        bytes += std::string(12, '\0');  // one more silent frame, and half of one being written
        const CapturedAudio audio = CapturedAudio::fromBytes(bytes);
        EXPECT_DOUBLE_EQ(audio.seconds(), 3.0 / 44100) << "placeholder " << placeholder;
        EXPECT_DOUBLE_EQ(audio.rms(0, 1.0 / 44100), 0.5) << "placeholder " << placeholder;
    }
}

struct Damage {
    const char* label;
    std::function<void(std::string&)> spoil;
    const char* complaint;  // a piece of the message that names the fault
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.label; }

class DamagedRecording : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedRecording, IsRefusedWithAMessage) {
    std::string bytes = waveFile(kSamples);
    GetParam().spoil(bytes);
    try {
        CapturedAudio::fromBytes(bytes);
        ADD_FAILURE() << "the damaged recording was read";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(GetParam().complaint), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    , DamagedRecording,
    ::testing::Values(
        Damage{"CutInsideTheHeader", [](std::string& b) { b.resize(10); }, "RIFF/WAVE"},
        Damage{"NotRiff", [](std::string& b) { b[0] = 'X'; }, "RIFF/WAVE"},
        Damage{"NotWave", [](std::string& b) { b[8] = 'X'; }, "RIFF/WAVE"},
        Damage{"CutBeforeTheData", [](std::string& b) { b.resize(kDataSizeAt - 4); }, "no data chunk"},
        Damage{"CutInsideTheFormat", [](std::string& b) { b.resize(40); }, "fmt  chunk claims"},
        Damage{"ShortFormat", [](std::string& b) { put32(b, kFmtSizeAt, 12); }, "too few"},
        Damage{"DataBeforeFormat", [](std::string& b) { b.replace(12, 4, "junk"); },
               "before any fmt chunk"},
        Damage{"PcmSubFormat", [](std::string& b) { b[kSubFormatAt] = 1; }, "not IEEE float"},
        Damage{"PcmTag", [](std::string& b) { put16(b, 20, 1); }, "format tag 1"},
        Damage{"SixteenBitSamples", [](std::string& b) { put16(b, kBitsAt, 16); }, "16 bits"},
        Damage{"FrameSizeOff", [](std::string& b) { put16(b, kBlockAlignAt, 4); }, "frames of 4 bytes"},
        Damage{"DataLongerThanTheFile", [](std::string& b) { put32(b, kDataSizeAt, 100); },
               "claims 100 bytes but only 16 follow"},
        Damage{"SampleBytesMissing", [](std::string& b) { b.resize(kSamplesAt + 4); },
               "claims 16 bytes but only 4 follow"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return info.param.label; });

}  // namespace
}  // namespace e2e
