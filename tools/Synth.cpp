/*
 * Each next() or process() call reads an object's state and then advances it, so an oscillator,
 * noise source or filter serves one voice, and its output depends on the order of calls.
 * Oscillators keep a phase in cycles that moves by frequency / kSampleRate per sample; saw and
 * square subtract polyBLEP residuals at their jumps. Envelopes hold no state and are pure
 * functions of time.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

#include "AudioBuffer.h"

namespace assets {

namespace {

// The polyBLEP residual that smooths a unit step at phase 0 for a phase increment of step.
double polyBlep(double phase, double step) {
    // Just after the wrap, t runs over [0, 1) and the residual rises from -1 to 0; e.g. phase =
    // step / 2 gives t = 0.5 and 1 - 0.25 - 1 = -0.25.
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    // Just before the wrap, t runs over (-1, 0] and the residual rises from 0 to 1.
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

double noteFrequency(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

double Oscillator::next(double frequency) {
    const double step = frequency / kSampleRate;
    double value = 0.0;
    switch (waveform_) {
        case Waveform::Sine:
            value = std::sin(kTwoPi * phase_);
            break;
        case Waveform::Triangle:
            value = 1.0 - 4.0 * std::fabs(phase_ - 0.5);
            break;
        case Waveform::Saw:
            value = 2.0 * phase_ - 1.0 - polyBlep(phase_, step);
            break;
        case Waveform::Square:
            // The square rises at phase 0 and falls at 0.5; shifting the phase by half a cycle
            // puts the falling edge at 0 for the second residual.
            value = (phase_ < 0.5 ? 1.0 : -1.0) + polyBlep(phase_, step) -
                    polyBlep(std::fmod(phase_ + 0.5, 1.0), step);
            break;
    }
    phase_ += step;
    // Subtracting the floor keeps the phase in [0, 1), even if a step were negative.
    phase_ -= std::floor(phase_);
    return value;
}

double Noise::next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;  // top 24 bits over 2^23
}

double Lowpass::process(double input, double cutoffHz) {
    // The clamp caps a at 1 - exp(-0.9π), about 0.94.
    const double a = 1.0 - std::exp(-kTwoPi * std::min(cutoffHz, 0.45 * kSampleRate) / kSampleRate);
    first_ += a * (input - first_);
    // The second stage reads first_ after its update for this sample.
    second_ += a * (first_ - second_);
    return second_;
}

double Envelope::heldLevel(double seconds) const {
    if (seconds < attack) return seconds / attack;
    return sustain + (1.0 - sustain) * std::exp(-(seconds - attack) / decay);
}

double Envelope::level(double seconds, double gate) const {
    if (seconds < 0.0) return 0.0;
    if (seconds < gate) return heldLevel(seconds);
    // Release falls linearly from the level reached at the gate; e.g. release 0.5 and 0.25 s past
    // the gate halve it. A gate shorter than the attack releases from a partial level.
    const double released = 1.0 - (seconds - gate) / release;
    return released > 0.0 ? heldLevel(gate) * released : 0.0;
}

}  // namespace assets
