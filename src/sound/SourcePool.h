// The OpenAL sources made so far to play one sound, oldest first. A play restarts the newest
// source unless it is still playing; then a new source is added, so a sound played again before
// it has finished overlaps itself instead of being cut off. The owner keeps the sound's buffer.
#pragma once

#include <AL/al.h>

#include <cstddef>
#include <deque>

// Source names in the order they were made; the back is the newest. Holds at least one source
// from its owner's construction until it is released, and never more than maxPoolSources.
using SourcePool = std::deque<ALuint>;

// The most sources one pool holds. No sound of the game overlaps itself more than a few times
// (two quick shots, a track's last 1.5 s under its next play), but a full charge held down plays
// the charge sound about ten times a second, each play finding the last still sounding: without
// a bound that one pool would take nearly all of OpenAL's 256 sources within a minute, and from
// then on the music could only cut its own tail and two quick shots could no longer overlap.
inline constexpr std::size_t maxPoolSources = 16;

// Plays the sound once from its start; adds a source when the newest one is still playing. When
// the pool holds maxPoolSources, or OpenAL can make no more sources, the pool's oldest idle
// source (or, with every source playing, its oldest) is restarted instead and becomes the newest.
void playSound(SourcePool& pool, ALuint buffer);

// Stops the newest source; older ones still playing play on to their end.
void stopSound(SourcePool& pool);

// Deletes every source of the pool, playing or not. The pool's names are left dangling: the
// owner destroys the pool right after.
void releaseSourcePool(SourcePool& pool);
