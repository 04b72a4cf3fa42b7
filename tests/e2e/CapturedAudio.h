#pragma once

#include <optional>
#include <string>
#include <vector>

namespace e2e {

// What a program played, as OpenAL Soft's wave driver records it: a RIFF/WAVE file of 32-bit
// float samples (format tag 3, or the extensible tag 0xFFFE with the IEEE float sub-format), in
// real time from the moment the device opened. The driver writes the chunk sizes when the device
// closes; until then they hold a placeholder (0xFFFFFFFF, or 0 from older versions) and the
// samples simply run to the end of the file, where a part frame still being written is dropped.
class CapturedAudio {
public:
    // Throws std::runtime_error with a one-line message saying what is wrong with the file.
    static CapturedAudio fromFile(const std::string& path);
    static CapturedAudio fromBytes(const std::string& bytes);

    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    double seconds() const;  // how long the capture lasts

    // The root mean square of all channels' samples from `from` to `to` seconds into the capture,
    // clipped to it; 0 when nothing is left.
    double rms(double from, double to) const;
    // The least rms among equal windows, each at least `window` seconds long, that tile the span
    // from `from` to `to` (the whole span when it is shorter): low when the sound stopped anywhere
    // in it.
    double quietestRms(double from, double to, double window) const;
    // Seconds into the capture of the first sample of any channel whose magnitude is above
    // `level`; none in a capture that stays below it.
    std::optional<double> firstSampleAbove(float level) const;
    // The mean of the channels, one value a frame, from `from` to `to` seconds into the capture,
    // clipped to it: the mix as one channel, for comparing with a mono sound.
    std::vector<float> channelMean(double from, double to) const;

private:
    CapturedAudio(int sampleRate, int channels, std::vector<float> samples);

    long frameAt(double time) const;  // the frame at `time` seconds, clipped to the capture

    int sampleRate_;              // frames per second, > 0
    int channels_;                // samples per frame, > 0
    std::vector<float> samples_;  // whole frames, each channel after the other
};

}  // namespace e2e
