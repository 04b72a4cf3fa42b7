#include "SoundEffects.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>

#include "AudioBuffer.h"
#include "OutputFile.h"
#include "Synth.h"
#include "WavFile.h"

namespace assets {

namespace {

constexpr double kPeak = 0.7;              // of full scale
constexpr double kEndFadeSeconds = 0.005;  // every effect ends on exact silence

// A mono effect of frames samples: voice(seconds) per sample, faded out at the end, normalised.
AudioBuffer renderEffect(std::size_t frames, const std::function<double(double)>& voice) {
    AudioBuffer audio(1, frames);
    const double length = frames / kSampleRate;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = i / kSampleRate;
        audio.add(i, 0, voice(t) * std::min(1.0, (length - t) / kEndFadeSeconds));
    }
    audio.normalise(kPeak);
    return audio;
}

// A short bright tick, repeated while a shot charges: a high sine pair over a click of noise.
AudioBuffer chargeTick() {
    Oscillator tone(Waveform::Sine), overtone(Waveform::Sine);
    Noise noise(0xc4a29e01u);
    return renderEffect(5072, [=](double t) mutable {
        const double ring = std::exp(-t / 0.025) * (tone.next(2637.0) + 0.3 * overtone.next(5274.0));
        const double click = std::exp(-t / 0.002) * noise.next();
        return std::min(1.0, t / 0.001) * ring + 0.5 * click;
    });
}

// A falling zap: a saw and square sweeping down from 1.6 kHz to 120 Hz, the brightness closing.
AudioBuffer shot() {
    Oscillator saw(Waveform::Saw), square(Waveform::Square);
    Lowpass filter;
    return renderEffect(15283, [=](double t) mutable {
        const double frequency = 120.0 + 1480.0 * std::exp(-t / 0.07);
        const double raw = 0.6 * saw.next(frequency) + 0.4 * square.next(frequency * 0.5);
        return std::min(1.0, t / 0.002) * std::exp(-t / 0.12) * filter.process(raw, 6.0 * frequency);
    });
}

// A rising chime: C6, E6, G6 and C7 struck 70 ms apart, each a bell of two partials.
AudioBuffer successChime() {
    static constexpr int kNotes[] = {84, 88, 91, 96};  // MIDI
    constexpr double kSpacing = 0.07;  // s between strikes
    return renderEffect(25517, [](double t) {
        double sum = 0.0;
        for (int k = 0; k < 4; ++k) {
            const double since = t - k * kSpacing;
            if (since < 0.0) break;
            const double f = noteFrequency(kNotes[k]);
            const double strike = std::min(1.0, since / 0.002);
            sum += strike * (std::exp(-since / 0.25) * std::sin(kTwoPi * f * since) +
                             0.25 * std::exp(-since / 0.08) * std::sin(kTwoPi * 2.76 * f * since));
        }
        return sum;
    });
}

// A low falling buzz: two detuned saws gliding from 180 Hz to 90 Hz with a fast tremolo.
AudioBuffer missBuzz() {
    Oscillator first(Waveform::Saw), second(Waveform::Saw, 0.5);
    Lowpass filter;
    return renderEffect(21116, [=](double t) mutable {
        const double frequency = 90.0 + 90.0 * std::exp(-t / 0.15);
        const double raw = first.next(frequency) + second.next(frequency * 1.012);
        const double tremolo = 0.75 + 0.25 * std::cos(kTwoPi * 14.0 * t);
        const double envelope = std::min(1.0, t / 0.005) * std::exp(-t / 0.3);
        return envelope * tremolo * filter.process(raw, 1200.0);
    });
}

struct EffectFile {
    const char* fileName;
    AudioBuffer (*make)();
};

}  // namespace

void writeSoundEffects(const std::filesystem::path& directory) {
    const EffectFile files[] = {
        {"sfx_charge.wav", chargeTick},
        {"sfx_shoot.wav", shot},
        {"sfx_score_hit.wav", successChime},
        {"sfx_score_miss.wav", missBuzz},
    };
    for (const EffectFile& file : files) writeFile(directory / file.fileName, encodeWav(file.make()));
}

}  // namespace assets
