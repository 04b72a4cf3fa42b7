// The instruments of the music: each renders one note as mono samples from its note-on to the end
// of its release, at a peak of about 1.
#pragma once

#include <vector>

#include "Synth.h"

namespace assets {

enum class Instrument {
    Bass,       // filtered saw with a sub octave, plucky
    SoftBass,   // triangle and sine, round
    Lead,       // square and saw, bright, vibrato on held notes
    Flute,      // triangle and sine, soft, vibrato on held notes
    Keys,       // two-operator FM electric piano, decaying
    Pad,        // three detuned saws, dark, slow attack
    FadingPad,  // the pad dying away over its whole length, for a track's tail
    Kick,       // pitch-dropping sine thump
    Snare,      // noise burst over a short tone
    Hat,        // high-passed noise tick
};

// One note of gate seconds at frequency Hz (ignored by the drums, which also ignore gate).
// Noise is drawn from noise, so a track's drums depend only on its seed.
std::vector<double> renderNote(Instrument instrument, double frequency, double gate, Noise& noise);

}  // namespace assets
