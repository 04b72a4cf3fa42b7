// The audio device and the sound data: one OpenAL device with one current context, RIFF/WAVE
// data turned into OpenAL buffers, and sources that play those buffers. Every failure is thrown
// as a SoundError whose what() is its one-line message.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <stdexcept>

#include "kit/DataSource.h"

extern ALCdevice* audioDevice;    // null until initSound opens the default device
extern ALCcontext* audioContext;  // null until initSound creates the context; current from then on

// A failure of the sound module; what() is its message, for example "Invalid data header".
class SoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What initSound throws when the default output device does not open (no sound card, a sound
// server with no output, or OpenAL Soft's settings chose an output that is not there), with the
// message "Error occurred creating AL device". Of all the sound failures it is the one a player
// can mend.
class NoAudioDeviceError : public SoundError {
public:
    NoAudioDeviceError();
};

// What createSource throws when OpenAL refuses to make another source (its source limit), with
// the message "alGenSources threw an error".
class SourceLimitError : public SoundError {
public:
    SourceLimitError();
};

// Opens the default device, makes one context on it current and places the listener at the
// origin, at rest, facing -z with +y up. Runs once, before any other sound operation.
void initSound();

// A new OpenAL buffer holding the PCM samples of a canonical WAVE file: "RIFF", "WAVE", a "fmt "
// chunk followed directly by the "data" chunk, and nothing after the samples. A format chunk
// larger than 16 bytes is taken to be 18 bytes long. Mono or stereo, 8 or 16 bits.
ALuint loadWav(cinder::DataSourceRef source);

// A new source bound to `buffer`: pitch 1, gain 1, at rest at the origin, not looping.
ALuint createSource(ALuint buffer);

// Releases the context and closes the device; the last sound operation.
void shutdownSound();
