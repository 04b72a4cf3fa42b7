/*
 * Reads back what the game's audio device played and compares it with the committed sound effects.
 * hearGame runs a body in the whole game and reads the mix file; anyPlaying and waitUntilSilent
 * poll the pools' OpenAL sources; committedSound parses a canonical 16-bit mono WAVE file;
 * likeness scores a mix against a sound by normalised correlation.
 */
#include "HeardMix.h"

#include <AL/al.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <thread>

#include "GameWorld.h"

namespace gltest {

namespace {

// Canonical WAVE layout: a 16-byte fmt chunk, then the data chunk with its samples.
constexpr std::size_t kFormatSizeAt = 16, kFormatTagAt = 20, kChannelsAt = 22, kSampleRateAt = 24;
constexpr std::size_t kBitsAt = 34, kDataTagAt = 36, kDataSizeAt = 40, kSamplesAt = 44;

// Assembles `length` bytes from the last (most significant) down, so bytes 0x01 0x02 give 0x0201,
// 513.
std::uint32_t readLittleEndian(const std::string& bytes, std::size_t at, int length) {
    std::uint32_t value = 0;
    for (int i = length - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The mix's first sample above it is the first one of a sound: with nothing playing the wave
// driver writes exact zeros.
constexpr float kAudible = 1e-6f;
// With the search on both sides, the window of starting points spans 10 ms.
constexpr double kOnsetSearch = 0.005;  // s either side of that sample

}  // namespace

e2e::CapturedAudio hearGame(const std::function<void()>& body) {
    // Every device the test binary opens writes this file anew; a mix left by an earlier test
    // must not pass for this one's.
    std::remove(QUARVO_GL_MIX_FILE);
    // withGame returns only after deleteGameObjects has taken the audio device down, so the mix is
    // read after the device has closed.
    withGame(body);
    return e2e::CapturedAudio::fromFile(QUARVO_GL_MIX_FILE);
}

bool anyPlaying(std::initializer_list<const SourcePool*> pools) {
    for (const SourcePool* pool : pools) {
        for (ALuint source : *pool) {
            // A state the query leaves unset counts as not playing.
            ALint state = AL_INITIAL;
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            if (state == AL_PLAYING) return true;
        }
    }
    return false;
}

void waitUntilSilent(std::initializer_list<const SourcePool*> pools) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (anyPlaying(pools)) {
        if (std::chrono::steady_clock::now() > giveUp) {
            ADD_FAILURE() << "a sound still plays after 30 s";
            return;
        }
        // Polls every 10 ms until the deadline.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

MonoSound committedSound(const std::string& fileName) {
    const std::string path = std::string(QUARVO_SOURCE_DIR) + "/resources/" + fileName;
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() < kSamplesAt || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0 ||
        bytes.compare(12, 4, "fmt ") != 0 || readLittleEndian(bytes, kFormatSizeAt, 4) != 16 ||
        bytes.compare(kDataTagAt, 4, "data") != 0)
        throw std::runtime_error(path + " is not a canonical WAVE file");
    if (readLittleEndian(bytes, kFormatTagAt, 2) != 1 || readLittleEndian(bytes, kChannelsAt, 2) != 1 ||
        readLittleEndian(bytes, kBitsAt, 2) != 16)
        throw std::runtime_error(path + " does not hold 16-bit mono PCM");
    const std::uint32_t dataSize = readLittleEndian(bytes, kDataSizeAt, 4);
    // Rejects a file whose bytes after the header differ from the data size, such as one with
    // trailing chunks; the check above guarantees at least kSamplesAt bytes, so the subtraction
    // cannot wrap.
    if (bytes.size() - kSamplesAt != dataSize) throw std::runtime_error(path + " has not the size its header says");
    MonoSound sound{static_cast<int>(readLittleEndian(bytes, kSampleRateAt, 4)), {}};
    for (std::size_t at = kSamplesAt; at + 1 < bytes.size(); at += 2)
        sound.samples.push_back(static_cast<std::int16_t>(readLittleEndian(bytes, at, 2)) / 32768.0f);
    return sound;
}

double likeness(const e2e::CapturedAudio& mix, const MonoSound& sound) {
    const std::optional<double> onset = mix.firstSampleAbove(kAudible);
    if (!onset || mix.sampleRate() != sound.sampleRate) return 0.0;
    // Clamped, since a sound at the very start of the mix leaves no room before it.
    const double from = std::max(0.0, *onset - kOnsetSearch);
    const double length = static_cast<double>(sound.samples.size()) / sound.sampleRate;
    // Covers the sound's length plus the search span on both sides of the onset.
    const std::vector<float> heard = mix.channelMean(from, *onset + kOnsetSearch + length);
    double soundEnergy = 0;
    for (float s : sound.samples) soundEnergy += double{s} * s;
    // Number of starting offsets tried: at 48000 frames a second, 480.
    const long starts = std::lround(2 * kOnsetSearch * sound.sampleRate);
    double best = 0;
    for (long start = 0; start <= starts && start < static_cast<long>(heard.size()); ++start) {
        // Near the end of the heard window fewer samples overlap the sound.
        const std::size_t n = std::min(sound.samples.size(), heard.size() - start);
        double product = 0, heardEnergy = 0;
        for (std::size_t i = 0; i < n; ++i) {
            product += double{heard[start + i]} * sound.samples[i];
            heardEnergy += double{heard[start + i]} * heard[start + i];
        }
        // Cosine of the heard slice and the sound, 1 when one is the other scaled up; a silent
        // slice is skipped to avoid dividing by zero.
        if (heardEnergy > 0) best = std::max(best, product / std::sqrt(heardEnergy * soundEnergy));
    }
    return best;
}

}  // namespace gltest
