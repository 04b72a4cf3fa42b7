/*
 * Renders single notes for each instrument. renderNote picks a voice function, which builds its
 * envelope, oscillators and filters and hands render a per-sample lambda. render calls that lambda
 * once per sample in time order, which the stateful oscillators and filters rely on, and fades the
 * last 5 ms to zero. Pitched voices last as long as their envelope's length for the gate, while
 * drums have fixed lengths and draw from the caller's Noise.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>

#include "AudioBuffer.h"

namespace assets {

namespace {

// Calls voice(seconds) once per sample over seconds of sound. The last few milliseconds fade out,
// so a drum cut off in its decay ends without a click.
template <typename Voice>
std::vector<double> render(double seconds, Voice voice) {
    constexpr double kEndFadeSeconds = 0.005;
    // ceil keeps a partial final sample, so the buffer always covers the full duration.
    std::vector<double> samples(static_cast<std::size_t>(std::ceil(seconds * kSampleRate)));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The fade factor is (seconds - t) / 0.005 capped at 1: it is 0.5 at 2.5 ms before the
        // end, and every sample inside the duration keeps a gain above zero.
        samples[i] = voice(t) * std::min(1.0, (seconds - t) / kEndFadeSeconds);
    }
    return samples;
}

// A slight pitch wobble (a frequency factor) that sets in once a note has been held 0.15 s.
double vibrato(double seconds) {
    constexpr double kDelay = 0.15, kRate = 5.5, kDepth = 0.004;
    // After the delay the factor swings between 0.996 and 1.004 at 5.5 Hz; before it, the factor
    // is exactly 1.
    return 1.0 + (seconds > kDelay ? kDepth * std::sin(kTwoPi * kRate * (seconds - kDelay)) : 0.0);
}

std::vector<double> bass(double frequency, double gate) {
    const Envelope envelope{0.004, 0.15, 0.7, 0.03};
    Oscillator saw(Waveform::Saw), sub(Waveform::Sine);
    Lowpass filter;
    return render(envelope.length(gate), [&](double t) {
        const double raw = 0.7 * saw.next(frequency) + 0.5 * sub.next(frequency / 2);
        // The cutoff starts at 11.5 times the pitch and decays toward 1.5 times it. For a 110 Hz
        // note that is 1265 Hz falling toward 165 Hz, which gives the pluck.
        const double cutoff = frequency * (1.5 + 10.0 * std::exp(-t / 0.08));
        return envelope.level(t, gate) * filter.process(raw, cutoff);
    });
}

std::vector<double> softBass(double frequency, double gate) {
    const Envelope envelope{0.01, 0.3, 0.8, 0.08};
    Oscillator triangle(Waveform::Triangle), sine(Waveform::Sine);
    return render(envelope.length(gate), [&](double t) {
        return envelope.level(t, gate) * (0.5 * triangle.next(frequency) + 0.6 * sine.next(frequency));
    });
}

std::vector<double> lead(double frequency, double gate) {
    const Envelope envelope{0.01, 0.2, 0.75, 0.06};
    Oscillator square(Waveform::Square), saw(Waveform::Saw, 0.25);
    Lowpass filter;
    return render(envelope.length(gate), [&](double t) {
        const double f = frequency * vibrato(t);
        // The saw runs 0.3% sharp of the square, so the two beat slowly against each other.
        const double raw = 0.5 * square.next(f) + 0.5 * saw.next(f * 1.003);
        return envelope.level(t, gate) * filter.process(raw, 3500.0);
    });
}

std::vector<double> flute(double frequency, double gate) {
    const Envelope envelope{0.03, 0.3, 0.7, 0.12};
    Oscillator triangle(Waveform::Triangle), sine(Waveform::Sine);
    return render(envelope.length(gate), [&](double t) {
        const double f = frequency * vibrato(t);
        return envelope.level(t, gate) * (0.4 * triangle.next(f) + 0.7 * sine.next(f));
    });
}

std::vector<double> keys(double frequency, double gate) {
    const Envelope envelope{0.003, 0.35, 0.15, 0.12};
    Oscillator modulator(Waveform::Sine);
    double phase = 0.0;  // the carrier's phase in cycles, kept here so the modulator can offset it
    return render(envelope.length(gate), [&](double t) {
        // The modulation index falls from 2.1 toward 0.3, so the tone starts bright and mellows.
        const double index = 0.3 + 1.8 * std::exp(-t / 0.12);
        const double value = std::sin(kTwoPi * phase + index * modulator.next(frequency));
        phase += frequency / kSampleRate;
        // Wrapping into [0, 1) keeps the phase small, so precision does not drift on long notes.
        phase -= std::floor(phase);
        return envelope.level(t, gate) * value;
    });
}

std::vector<double> pad(double frequency, double gate, const Envelope& envelope) {
    Oscillator low(Waveform::Saw, 0.0), middle(Waveform::Saw, 0.33), high(Waveform::Saw, 0.67);
    Lowpass filter;
    return render(envelope.length(gate), [&](double t) {
        // The outer saws sit 0.6% flat and sharp; dividing by 3 below keeps the sum near one saw's
        // level.
        const double raw = low.next(frequency * 0.994) + middle.next(frequency) + high.next(frequency * 1.006);
        return envelope.level(t, gate) * filter.process(raw / 3.0, 1400.0);
    });
}

std::vector<double> kick() {
    Oscillator body(Waveform::Sine);
    return render(0.4, [&](double t) {
        // Pitch sweeps from 155 Hz down toward 45 Hz within tens of milliseconds, while the
        // amplitude decays more slowly.
        return std::exp(-t / 0.16) * body.next(45.0 + 110.0 * std::exp(-t / 0.03));
    });
}

std::vector<double> snare(Noise& noise) {
    Oscillator tone(Waveform::Triangle);
    Lowpass body;
    return render(0.25, [&](double t) {
        const double white = noise.next();
        // Subtracting the lowpassed copy leaves only the content above the cutoff, a highpass.
        const double bright = white - body.process(white, 1500.0);
        return 0.8 * std::exp(-t / 0.06) * bright + 0.5 * std::exp(-t / 0.04) * tone.next(185.0);
    });
}

std::vector<double> hat(Noise& noise) {
    Lowpass body;
    return render(0.08, [&](double t) {
        const double white = noise.next();
        return std::exp(-t / 0.02) * (white - body.process(white, 7000.0));
    });
}

}  // namespace

// Drums draw from the shared noise, so their sound depends on the order in which notes are
// rendered.
std::vector<double> renderNote(Instrument instrument, double frequency, double gate, Noise& noise) {
    switch (instrument) {
        case Instrument::Bass: return bass(frequency, gate);
        case Instrument::SoftBass: return softBass(frequency, gate);
        case Instrument::Lead: return lead(frequency, gate);
        case Instrument::Flute: return flute(frequency, gate);
        case Instrument::Keys: return keys(frequency, gate);
        case Instrument::Pad: return pad(frequency, gate, {0.15, 0.5, 0.8, 0.3});
        case Instrument::FadingPad: return pad(frequency, gate, {0.05, 0.6, 0.0, 0.01});
        case Instrument::Kick: return kick();
        case Instrument::Snare: return snare(noise);
        case Instrument::Hat: return hat(noise);
    }
    // Reached only for a value outside the listed cases; it yields an empty note.
    return {};
}

}  // namespace assets
