#include "Music.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "AudioBuffer.h"
#include "Instruments.h"
#include "OutputFile.h"
#include "WavFile.h"

namespace assets {

namespace {

constexpr std::size_t kTrackFrames = 595350;  // 13.5 s
constexpr double kMusicSeconds = 12.0;        // the restart interval of the game's music
constexpr double kCutSeconds = 0.02;          // fade to silence after the music, title and rules
constexpr double kEndFadeSeconds = 0.01;      // fade at the very end of every track
constexpr double kPeak = 0.7;                 // of full scale, after mixing
constexpr double kEchoFeedback = 0.35;

// One voice of a track. Steps are written as text, one whitespace-separated token per step: a
// note ("A4", "C#5", "Bb3") or chord ("A3+C4+E4") starts, "-" holds the sounding note one more
// step, "." rests; drums use "x" for a hit.
struct Part {
    Instrument instrument;
    double gain;
    double pan;          // -1 left .. +1 right
    double echoSend;     // share of the voice fed to the echo
    double stepBeats;    // one step, in beats
    double startBeat;    // where the first step falls
    std::string steps;
};

struct Track {
    const char* fileName;
    double beatsPerMinute;
    double echoBeats;          // echo delay
    bool silentAfterMusic;     // cut after 12 s; otherwise the parts may sound up to the end
    std::uint32_t noiseSeed;
    std::vector<Part> parts;
};

// A note or chord of the pattern text: its first step, its length in steps, its pitches in Hz.
struct NoteEvent {
    int firstStep;
    int steps;
    std::vector<double> frequencies;
};

int parsePitch(const std::string& name) {
    static const int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G above C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument("bad note " + name);
    int semitone = kSemitones[name[0] - 'A'];
    std::size_t digits = 1;
    if (name[1] == '#') ++semitone, ++digits;
    if (name[1] == 'b') --semitone, ++digits;
    if (digits >= name.size() || name.find_first_not_of("0123456789", digits) != std::string::npos)
        throw std::invalid_argument("bad note " + name);
    return 12 * (std::stoi(name.substr(digits)) + 1) + semitone;
}

std::vector<double> parseChord(const std::string& token) {
    std::vector<double> frequencies;
    if (token == "x") return {0.0};
    std::stringstream names(token);
    for (std::string name; std::getline(names, name, '+');) frequencies.push_back(noteFrequency(parsePitch(name)));
    return frequencies;
}

struct Pattern {
    std::vector<NoteEvent> events;
    int steps;  // the pattern's length, rests included
};

Pattern parseSteps(const std::string& text) {
    std::vector<NoteEvent> events;
    bool sounding = false;
    std::istringstream tokens(text);
    int step = 0;
    for (std::string token; tokens >> token; ++step) {
        if (token == "-") {
            if (!sounding) throw std::invalid_argument("a hold with no note before it");
            ++events.back().steps;
        } else if (token == ".") {
            sounding = false;
        } else {
            events.push_back({step, 1, parseChord(token)});
            sounding = true;
        }
    }
    return {events, step};
}

std::string repeat(const std::string& bar, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += bar + " ";
    return text;
}

// Mixes the part into mix and its echo share into send. A part from the first beat must fill the
// music exactly, which catches a bar with a step too many or too few.
void renderPart(const Track& track, const Part& part, Noise& noise, AudioBuffer& mix, std::vector<double>& send) {
    const double secondsPerBeat = 60.0 / track.beatsPerMinute;
    const Pattern pattern = parseSteps(part.steps);
    if (part.startBeat == 0.0 && std::fabs(pattern.steps * part.stepBeats * secondsPerBeat - kMusicSeconds) > 1e-9)
        throw std::logic_error(std::string("a part of ") + track.fileName + " does not fill the music");
    for (const NoteEvent& event : pattern.events) {
        const double start = (part.startBeat + event.firstStep * part.stepBeats) * secondsPerBeat;
        const double gate = event.steps * part.stepBeats * secondsPerBeat;
        const std::size_t firstFrame = static_cast<std::size_t>(std::lround(start * kSampleRate));
        for (double frequency : event.frequencies) {
            const std::vector<double> note = renderNote(part.instrument, frequency, gate, noise);
            for (std::size_t i = 0; i < note.size() && firstFrame + i < mix.frames(); ++i) {
                const double value = part.gain * note[i];
                mix.addPanned(firstFrame + i, value, part.pan);
                send[firstFrame + i] += part.echoSend * value;
            }
        }
    }
}

// A ping-pong echo: the send comes back on the left after one delay, then bounces right and left,
// losing kEchoFeedback at each bounce.
void addEcho(const std::vector<double>& send, std::size_t delay, AudioBuffer& mix) {
    std::vector<double> left(send.size(), 0.0), right(send.size(), 0.0);
    for (std::size_t i = delay; i < send.size(); ++i) {
        left[i] = send[i - delay] + kEchoFeedback * right[i - delay];
        right[i] = kEchoFeedback * left[i - delay];
        mix.add(i, 0, left[i]);
        mix.add(i, 1, right[i]);
    }
}

// Gain of the track's end: the cut after the music and the final fade, both linear ramps to 0.
double endGain(const Track& track, double seconds) {
    const double trackSeconds = kTrackFrames / kSampleRate;
    double gain = std::min(1.0, std::max(0.0, (trackSeconds - seconds) / kEndFadeSeconds));
    if (track.silentAfterMusic)
        gain = std::min(gain, std::max(0.0, 1.0 - (seconds - kMusicSeconds) / kCutSeconds));
    return gain;
}

AudioBuffer renderTrack(const Track& track) {
    const double secondsPerBeat = 60.0 / track.beatsPerMinute;
    AudioBuffer mix(2, kTrackFrames);
    std::vector<double> send(kTrackFrames, 0.0);
    Noise noise(track.noiseSeed);
    for (const Part& part : track.parts) renderPart(track, part, noise, mix, send);
    addEcho(send, static_cast<std::size_t>(std::lround(track.echoBeats * secondsPerBeat * kSampleRate)), mix);
    for (std::size_t frame = 0; frame < kTrackFrames; ++frame) mix.scaleFrame(frame, endGain(track, frame / kSampleRate));
    mix.normalise(kPeak);
    return mix;
}

// Title: A minor, 120 beats per minute, six bars Am F C G Dm E; a driving synth-pop loop.
Track titleTrack() {
    return {"bgm1.wav", 120.0, 0.75, true, 0x5eed0001u,
            {
                {Instrument::Bass, 0.5, 0.0, 0.0, 0.5, 0.0,
                 repeat("A2 A3", 4) + repeat("F2 F3", 4) + repeat("C3 C4", 4) + repeat("G2 G3", 4) +
                     repeat("D3 D4", 4) + repeat("E2 E3", 4)},
                {Instrument::Pad, 0.25, 0.0, 0.0, 4.0, 0.0, "A3+C4+E4 F3+A3+C4 E3+G3+C4 D3+G3+B3 D3+F3+A3 E3+G#3+B3"},
                {Instrument::Lead, 0.35, -0.15, 0.35, 0.5, 0.0,
                 "A4 - C5 - E5 - - D5   C5 - - - A4 - F4 -   G4 - C5 - E5 - G5 -   "
                 "F5 - E5 - D5 - B4 -   A4 - D5 - F5 - E5 D5   E5 - - - G#4 - B4 -"},
                {Instrument::Kick, 0.6, 0.0, 0.0, 1.0, 0.0, repeat("x . x .", 6)},
                {Instrument::Snare, 0.3, 0.1, 0.1, 1.0, 0.0, repeat(". x . x", 6)},
                {Instrument::Hat, 0.2, 0.3, 0.0, 0.5, 0.0, repeat(". x", 24)},
            }};
}

// Rules: D major, 80 beats per minute, four bars D Bm G A; calm arpeggios under a soft melody.
Track rulesTrack() {
    return {"bgm2.wav", 80.0, 0.75, true, 0x5eed0002u,
            {
                {Instrument::SoftBass, 0.5, 0.0, 0.0, 0.5, 0.0,
                 "D2 - - - - - A2 -   B1 - - - - - F#2 -   G1 - - - - - D2 -   A1 - - - - - E2 -"},
                {Instrument::Pad, 0.18, 0.0, 0.0, 4.0, 0.0, "D3+F#3+A3 B2+D3+F#3 G2+B2+D3 A2+C#3+E3"},
                {Instrument::Keys, 0.22, 0.3, 0.2, 0.25, 0.0,
                 repeat("D4 F#4 A4 D5 F#5 D5 A4 F#4", 2) + repeat("B3 D4 F#4 B4 D5 B4 F#4 D4", 2) +
                     repeat("G3 B3 D4 G4 B4 G4 D4 B3", 2) + repeat("A3 C#4 E4 A4 C#5 A4 E4 C#4", 2)},
                {Instrument::Flute, 0.35, -0.2, 0.4, 0.5, 0.0,
                 "F#5 - - - E5 - D5 -   D5 - - - B4 - C#5 D5   B4 - - - D5 - G5 -   E5 - - - A4 - C#5 -"},
                {Instrument::Kick, 0.35, 0.0, 0.0, 1.0, 0.0, repeat("x . x .", 4)},
                {Instrument::Hat, 0.1, 0.35, 0.0, 0.5, 0.0, repeat(". x", 16)},
            }};
}

// Play: E minor, 160 beats per minute, eight bars Em C D Bm Em C D B, four on the floor; at 12 s a
// soft E minor chord dies away over the last 1.5 s, under the track's own restart.
Track playTrack() {
    const std::string keysEmCD = repeat("E4 G4 B4 G4", 4) + repeat("E4 G4 C5 G4", 4) + repeat("F#4 A4 D5 A4", 4);
    return {"bgm4.wav", 160.0, 0.75, false, 0x5eed0004u,
            {
                {Instrument::Bass, 0.5, 0.0, 0.0, 0.5, 0.0,
                 repeat(repeat("E2 E2 E3 E2", 2) + repeat("C2 C2 C3 C2", 2) + repeat("D2 D2 D3 D2", 2) +
                            repeat("B1 B1 B2 B1", 2),
                        2)},
                {Instrument::Pad, 0.22, 0.0, 0.0, 4.0, 0.0,
                 "E3+G3+B3 C3+E3+G3 D3+F#3+A3 B2+D3+F#3 E3+G3+B3 C3+E3+G3 D3+F#3+A3 B2+D#3+F#3"},
                {Instrument::FadingPad, 0.3, 0.0, 0.0, 4.0, 32.0, "E3+B3+E4+G4"},
                {Instrument::Keys, 0.14, 0.35, 0.15, 0.25, 0.0,
                 keysEmCD + repeat("F#4 B4 D5 B4", 4) + keysEmCD + repeat("F#4 B4 D#5 B4", 4)},
                {Instrument::Lead, 0.3, -0.15, 0.3, 0.5, 0.0,
                 "E5 - G5 - B5 - A5 G5   E5 - - - C5 - E5 -   F#5 - A5 - D5 - F#5 -   B4 - D5 - F#5 - - -   "
                 "G5 - F#5 - E5 - B4 -   C5 - E5 - G5 - E5 -   D5 - F#5 - A5 - F#5 -   D#5 - - - F#5 - B4 -"},
                {Instrument::Kick, 0.6, 0.0, 0.0, 1.0, 0.0, repeat("x", 32)},
                {Instrument::Snare, 0.3, 0.1, 0.1, 1.0, 0.0, repeat(". x", 16)},
                {Instrument::Hat, 0.18, 0.3, 0.0, 0.5, 0.0, repeat(". x", 32)},
            }};
}

}  // namespace

void writeMusic(const std::filesystem::path& directory) {
    for (const Track& track : {titleTrack(), rulesTrack(), playTrack()})
        writeFile(directory / track.fileName, encodeWav(renderTrack(track)));
}

}  // namespace assets
