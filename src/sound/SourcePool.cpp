#include "sound/SourcePool.h"

#include <algorithm>
#include <string_view>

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

}  // namespace

void playSound(SourcePool& pool, ALuint buffer) {
    ALuint source = pool.back();
    if (stateOf(source) == AL_PLAYING) {
        try {
            source = createSource(buffer);
            pool.push_back(source);
        } catch (const char* failure) {
            if (std::string_view(failure) != sourceLimitFailure) throw;
            source = recycleOldest(pool);
        }
    }
    alSourcePlay(source);
}

void stopSound(SourcePool& pool) { alSourceStop(pool.back()); }

// A deque's names are not contiguous, so they go to OpenAL one at a time.
void releaseSourcePool(SourcePool& pool) {
    for (ALuint source : pool) alDeleteSources(1, &source);
}
