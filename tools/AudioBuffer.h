// Mono or stereo audio at 44,100 frames per second in double precision, full scale +-1, samples
// of a frame interleaved.
#pragma once

#include <cstddef>
#include <vector>

namespace assets {

constexpr double kSampleRate = 44100.0;  // frames per second

class AudioBuffer {
public:
    AudioBuffer(int channels, std::size_t frames);

    int channels() const { return channels_; }
    std::size_t frames() const { return samples_.size() / channels_; }
    double sample(std::size_t frame, int channel) const { return samples_[frame * channels_ + channel]; }

    // Adds value to one channel; frames past the end are dropped, so a note may ring off the end.
    void add(std::size_t frame, int channel, double value);
    // Adds value to every channel, spread by pan from -1 (left) to +1 (right) at constant power;
    // a mono buffer takes it whole.
    void addPanned(std::size_t frame, double value, double pan);
    // Multiplies every sample of the frame.
    void scaleFrame(std::size_t frame, double factor);

    double peak() const;  // the largest magnitude of any sample
    // Scales everything so the peak becomes target; a silent buffer stays silent.
    void normalise(double target);

private:
    int channels_;
    std::vector<double> samples_;
};

}  // namespace assets
