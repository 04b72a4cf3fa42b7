// Building blocks of the generated sounds: oscillators, a seeded noise source, a low-pass filter
// and envelopes. Everything runs sample by sample at kSampleRate and is fully deterministic.
#pragma once

#include <cstdint>

namespace assets {

constexpr double kTwoPi = 6.28318530717958647692;

// Equal temperament, MIDI numbering: note 69 is A4 at 440 Hz.
double noteFrequency(int midiNote);

enum class Waveform { Sine, Triangle, Saw, Square };

// A free-running oscillator; saw and square are band-limited with polyBLEP corrections, so high
// notes do not alias into audible noise.
class Oscillator {
public:
    explicit Oscillator(Waveform waveform, double startPhase = 0.0) : waveform_(waveform), phase_(startPhase) {}
    // The current sample in [-1, 1], then advances by one sample at frequency (Hz).
    double next(double frequency);

private:
    Waveform waveform_;
    double phase_;  // cycles, [0, 1)
};

// White noise in [-1, 1) from a 32-bit linear congruential generator with a fixed seed.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    double next();

private:
    std::uint32_t state_;
};

// Two cascaded one-pole low-pass stages (12 dB per octave).
class Lowpass {
public:
    double process(double input, double cutoffHz);

private:
    double first_ = 0.0, second_ = 0.0;
};

// Attack, decay and release in seconds; sustain as a level in [0, 1]. Attack rises linearly, decay
// falls exponentially (time constant `decay`) toward sustain, release falls linearly to 0.
struct Envelope {
    double attack, decay, sustain, release;
    // The level at seconds after note-on, for a note held for gate seconds.
    double level(double seconds, double gate) const;
    double length(double gate) const { return gate + release; }

private:
    double heldLevel(double seconds) const;
};

}  // namespace assets
