/*
 * Mixes sound into a zeroed array of interleaved samples. add sums into one channel and drops
 * frames past the end. addPanned builds on add. normalise rescales by what peak finds.
 */
#include "AudioBuffer.h"

#include <algorithm>
#include <cmath>

namespace assets {

AudioBuffer::AudioBuffer(int channels, std::size_t frames)
    : channels_(channels), samples_(static_cast<std::size_t>(channels) * frames, 0.0) {}

void AudioBuffer::add(std::size_t frame, int channel, double value) {
    if (frame < frames()) samples_[frame * channels_ + channel] += value;
}

void AudioBuffer::addPanned(std::size_t frame, double value, double pan) {
    if (channels_ == 1) {
        add(frame, 0, value);
        return;
    }
    // Pan -1, 0 and +1 give angles 0, pi/4 and pi/2. At centre, cos and sin are both 1/sqrt(2), so
    // the sqrt(2) factor gives each channel the full value. Because cos² + sin² = 1, power stays
    // constant across the pan.
    const double angle = (pan + 1.0) * 0.25 * 3.14159265358979323846;  // 0 left .. pi/2 right
    add(frame, 0, value * std::cos(angle) * std::sqrt(2.0));
    add(frame, 1, value * std::sin(angle) * std::sqrt(2.0));
}

void AudioBuffer::scaleFrame(std::size_t frame, double factor) {
    for (int c = 0; c < channels_; ++c) samples_[frame * channels_ + c] *= factor;
}

double AudioBuffer::peak() const {
    double largest = 0.0;
    for (double s : samples_) largest = std::max(largest, std::fabs(s));
    return largest;
}

void AudioBuffer::normalise(double target) {
    const double largest = peak();
    if (largest == 0.0) return;
    for (double& s : samples_) s *= target / largest;
}

}  // namespace assets
