// What the game's audio device played, as the wave driver that the gl tests' OpenAL Soft settings
// name wrote it, and the committed sound effects to compare it with, read from resources/ as the
// files they are rather than through the game's resource table.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "e2e/CapturedAudio.h"
#include "sound/SourcePool.h"

namespace gltest {

// Runs `body` with the whole game built (withGame) and returns what the game's audio device
// played from its opening to its closing. Throws when the driver wrote no mix.
e2e::CapturedAudio hearGame(const std::function<void()>& body);

// Whether any source of the pools, the newest or an older one, is playing.
bool anyPlaying(std::initializer_list<const SourcePool*> pools);

// Returns once no source of the pools is playing, so that what they played has been mixed whole.
// Fails the test, and returns, if one still plays after 30 s.
void waitUntilSilent(std::initializer_list<const SourcePool*> pools);

struct MonoSound {
    int sampleRate;              // frames per second
    std::vector<float> samples;  // each in [-1, 1)
};

// resources/<fileName>, a canonical 16-bit mono PCM WAVE file. Throws std::runtime_error for any
// other layout.
MonoSound committedSound(const std::string& fileName);

// How closely `mix` follows `sound` from the mix's first audible sample: the normalised
// correlation of the mix's channel mean with the sound, at the best starting point within 5 ms
// of that sample. Near 1 when the mix is the sound at some gain, near 0 for an unrelated sound;
// 0 for a silent mix or one at another sample rate.
double likeness(const e2e::CapturedAudio& mix, const MonoSound& sound);

}  // namespace gltest
