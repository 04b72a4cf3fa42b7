#include "sound/SourcePool.h"

#include <algorithm>

#include "sound/Sound.h"

namespace {

ALint stateOf(ALuint source) {
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

// Moves the oldest source that is not playing (else the oldest of all) to the back and rewinds
// it, so that it plays from its start as the newest source.
ALuint recycleOldest(SourcePool& pool) {
    auto chosen = std::find_if(pool.begin(), pool.end(),
                               [](ALuint source) { return stateOf(source) != AL_PLAYING; });
    if (chosen == pool.end()) chosen = pool.begin();
    const ALuint source = *chosen;
    pool.erase(chosen);
    pool.push_back(source);
    alSourceRewind(source);
    return source;
}

// A new source at the back of the pool; at the pool's cap, or at OpenAL's own source limit, the
// oldest recycled instead. Any other failure of createSource leaves the pool as it was and goes
// on to the caller.
ALuint addOrRecycle(SourcePool& pool, ALuint buffer) {
    if (pool.size() < maxPoolSources) {
        try {
            pool.push_back(createSource(buffer));
            return pool.back();
        } catch (const SourceLimitError&) {
            // OpenAL has no source left to give: fall through to the pool's own.
        }
    }
    return recycleOldest(pool);
}

}  // namespace

void playSound(SourcePool& pool, ALuint buffer) {
    ALuint source = pool.back();
    if (stateOf(source) == AL_PLAYING) source = addOrRecycle(pool, buffer);
    alSourcePlay(source);
}

void stopSound(SourcePool& pool) { alSourceStop(pool.back()); }

// A deque's names are not contiguous, so they go to OpenAL one at a time.
void releaseSourcePool(SourcePool& pool) {
    for (ALuint source : pool) alDeleteSources(1, &source);
}
