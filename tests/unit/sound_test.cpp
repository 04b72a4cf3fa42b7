// The sound module against the real OpenAL Soft (the null output driver, chosen by the test's
// ALSOFT_CONF): WAVE parsing and its failures, source settings, and how pools grow.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "game/ResourceTable.h"
#include "sound/Sound.h"
#include "sound/SourcePool.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void put16(Bytes& out, std::uint16_t v) {
    out.push_back(v & 0xFF);
    out.push_back(v >> 8);
}

void put32(Bytes& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back((v >> shift) & 0xFF);
}

void putTag(Bytes& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// A WAVE file as the game writes them, with the knobs the reader is sensitive to.
struct Wav {
    std::int32_t fmtSizeField = 16;
    std::size_t fmtExtraBytes = 0;  // format-chunk bytes written after the 16 standard ones
    std::uint16_t formatCode = 1;   // PCM
    std::uint16_t channels = 1;
    std::uint16_t bits = 16;
    std::uint32_t rate = 8000;  // Hz
    std::uint32_t frames = 4;
    Bytes between;  // a chunk between the format and data chunks

    std::uint32_t dataSize() const { return frames * channels * bits / 8; }

    Bytes bytes() const {
        Bytes out;
        putTag(out, "RIFF");
        put32(out, 0);  // the RIFF chunk size is never read
        putTag(out, "WAVE");
        putTag(out, "fmt ");
        put32(out, static_cast<std::uint32_t>(fmtSizeField));
        put16(out, formatCode);
        put16(out, channels);
        put32(out, rate);
        put32(out, rate * channels * bits / 8);
        put16(out, static_cast<std::uint16_t>(channels * bits / 8));
        put16(out, bits);
        out.insert(out.end(), fmtExtraBytes, 0);
        out.insert(out.end(), between.begin(), between.end());
        putTag(out, "data");
        put32(out, dataSize());
        for (std::uint32_t i = 0; i < dataSize(); ++i) out.push_back(static_cast<std::uint8_t>(i * 37));
        return out;
    }
};

// The bytes copied into storage of exactly their size, so a read past the end leaves the
// allocation (visible to AddressSanitizer or valgrind).
cinder::DataSourceRef sourceOf(const Bytes& bytes) {
    return cinder::DataSourceBuffer::create(cinder::Buffer(Bytes(bytes.begin(), bytes.end())), "test.wav");
}

// The first `length` bytes of `bytes`, read in place: the bytes past the end are still there and
// look like the rest of a valid file, so a reader that strays past the end finds what it looks
// for and answers differently from one that stops at the end.
cinder::DataSourceRef viewOf(const Bytes& bytes, std::size_t length) {
    return cinder::DataSourceBuffer::create(cinder::Buffer(bytes.data(), length), "test.wav");
}

// The message of the SoundError that `operation` throws, or "" when it throws nothing.
std::string failureOf(const std::function<void()>& operation) {
    try {
        operation();
        return "";
    } catch (const SoundError& failure) {
        return failure.what();
    }
}

// The message loadWav throws, or "" when it loads; `buffer` gets the loaded name.
std::string loadFailure(const cinder::DataSourceRef& source, ALuint* buffer = nullptr) {
    return failureOf([&] {
        const ALuint loaded = loadWav(source);
        if (buffer) *buffer = loaded;
    });
}

// Leaves AL_INVALID_NAME pending, as a faulty earlier call would.
void leaveErrorPending() { alSourcei(0xFFFFFFFF, AL_LOOPING, AL_FALSE); }

ALint bufferProperty(ALuint buffer, ALenum property) {
    ALint value = -1;
    alGetBufferi(buffer, property, &value);
    return value;
}

ALint stateOf(ALuint source) {
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

Bytes withTag(Bytes bytes, std::size_t at, const char* tag) {
    std::copy(tag, tag + 4, bytes.begin() + at);
    return bytes;
}

class SoundTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { initSound(); }
    static void TearDownTestSuite() { shutdownSound(); }

    // No test may leave an OpenAL error behind: it would fail the next load or source.
    void TearDown() override { EXPECT_EQ(alGetError(), AL_NO_ERROR); }

    // 5 s of mono samples: still playing throughout a test.
    static ALuint longSound() {
        Wav wav;
        wav.frames = 5 * wav.rate;
        return loadWav(sourceOf(wav.bytes()));
    }
};

TEST_F(SoundTest, HeaderLayoutsAndTheirFailures) {
    const Wav plain;
    const Bytes valid = plain.bytes();
    Wav fmt18 = plain;
    fmt18.fmtSizeField = 18, fmt18.fmtExtraBytes = 2;
    Wav fmt17 = fmt18;
    fmt17.fmtSizeField = 17;
    Wav fmt0 = plain;
    fmt0.fmtSizeField = 0;
    Wav fmtNegative = plain;
    fmtNegative.fmtSizeField = INT32_MIN;
    Wav fmt40 = plain;  // an extensible format chunk: "data" stands at 60
    fmt40.fmtSizeField = 40, fmt40.fmtExtraBytes = 24;
    Wav listChunk = plain;
    listChunk.between = {'L', 'I', 'S', 'T', 4, 0, 0, 0, 'I', 'N', 'F', 'O'};
    Wav floatCode = plain;
    floatCode.formatCode = 3;
    Bytes trailing = valid;
    trailing.push_back(0);

    const std::string badHeader = "Invalid RIFF or WAVE Header";
    const std::string badFormat = "Invalid Wave Format";
    const std::string badData = "Invalid data header";
    const std::string badSize = "Buffer size different than reported size";
    constexpr std::size_t whole = SIZE_MAX;
    const struct {
        const char* name;
        Bytes bytes;
        std::string failure;  // "" when the data loads
        std::size_t length = whole;  // short of whole: only the first bytes, read in place
    } cases[] = {
        {"canonical", valid, ""},
        {"fmt size 18: data tag at 38, samples at 46", fmt18.bytes(), ""},
        {"fmt size 17 read like 18", fmt17.bytes(), ""},
        {"fmt size 0 read like 16", fmt0.bytes(), ""},
        {"fmt size with top bit set read like 16", fmtNegative.bytes(), ""},
        {"non-PCM format code not noticed", floatCode.bytes(), ""},
        {"no RIFF", withTag(valid, 0, "RIFX"), badHeader},
        {"no WAVE", withTag(valid, 8, "AVI "), badHeader},
        {"no fmt", withTag(valid, 12, "fmt_"), badFormat},
        {"no data", withTag(valid, 36, "date"), badData},
        {"fmt size 18 with data at 36", withTag(valid, 16, "\x12\0\0\0"), badData},
        {"fmt size 40", fmt40.bytes(), badData},
        {"LIST chunk before data", listChunk.bytes(), badData},
        {"a trailing byte", trailing, badSize},
        {"one sample byte missing", valid, badSize, valid.size() - 1},
        {"empty", {}, badHeader},
        {"3 bytes", valid, badHeader, 3},
        {"11 bytes", valid, badHeader, 11},
        {"15 bytes", valid, badFormat, 15},
        {"16 bytes", valid, badData, 16},
        {"20 bytes", valid, badData, 20},
        {"39 bytes", valid, badData, 39},
        {"43 bytes", valid, badSize, 43},
        {"45 bytes of fmt size 18", fmt18.bytes(), badSize, 45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ALuint buffer = 0;
        const auto source = c.length == whole ? sourceOf(c.bytes) : viewOf(c.bytes, c.length);
        EXPECT_EQ(loadFailure(source, &buffer), c.failure);
        if (buffer) {
            EXPECT_EQ(bufferProperty(buffer, AL_SIZE), ALint(plain.dataSize()));
        }
    }
}

TEST_F(SoundTest, SampleLayoutsChooseTheFormatOrAreRefused) {
    const struct {
        std::uint16_t channels, bits;
        std::uint32_t frames;
        bool loads;
    } cases[] = {
        {1, 8, 5, true}, {1, 16, 5, true}, {2, 8, 5, true}, {2, 16, 5, true},
        {3, 16, 4, false}, {1, 24, 4, false}, {0, 16, 4, false}, {1, 0, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.bits << " bits");
        Wav wav;
        wav.channels = c.channels, wav.bits = c.bits, wav.frames = c.frames, wav.rate = 22050;
        ALuint buffer = 0;
        ASSERT_EQ(loadFailure(sourceOf(wav.bytes()), &buffer),
                  c.loads ? "" : "alBufferData threw an error");
        if (!c.loads) {
            // A refused layout leaves no error behind for the next load.
            EXPECT_EQ(loadFailure(sourceOf(Wav().bytes())), "");
            continue;
        }
        EXPECT_EQ(bufferProperty(buffer, AL_CHANNELS), c.channels);
        EXPECT_EQ(bufferProperty(buffer, AL_BITS), c.bits);
        EXPECT_EQ(bufferProperty(buffer, AL_FREQUENCY), 22050);
        EXPECT_EQ(bufferProperty(buffer, AL_SIZE), ALint(wav.dataSize()));
    }
}

TEST_F(SoundTest, PartialSampleFrameIsRefusedByOpenAl) {
    Wav stereo;
    stereo.channels = 2;
    Bytes bytes = stereo.bytes();
    bytes[40] -= 1;  // data size one byte short of whole frames
    bytes.pop_back();
    EXPECT_EQ(loadFailure(sourceOf(bytes)), "alBufferData threw an error");
}

TEST_F(SoundTest, EmbeddedSoundsLoad) {
    namespace resources = orv::resources;
    const struct {
        orv::Resource sound;
        ALint channels;
    } sounds[] = {{resources::chargeSound, 1}, {resources::shootSound, 1}, {resources::hitSound, 1},
                  {resources::missSound, 1},   {resources::titleMusic, 2}, {resources::rulesMusic, 2},
                  {resources::playMusic, 2}};
    for (const auto& s : sounds) {
        SCOPED_TRACE(s.sound.path);
        const ALuint buffer = loadWav(orv::loadResource(s.sound));
        EXPECT_EQ(bufferProperty(buffer, AL_CHANNELS), s.channels);
        EXPECT_EQ(bufferProperty(buffer, AL_BITS), 16);
        EXPECT_EQ(bufferProperty(buffer, AL_FREQUENCY), 44100);
        EXPECT_GT(bufferProperty(buffer, AL_SIZE), 0);
    }
}

TEST_F(SoundTest, NewSourceIsBoundAndAtRest) {
    const ALuint buffer = loadWav(sourceOf(Wav().bytes()));
    const ALuint source = createSource(buffer);
    ALint bound = 0, looping = -1;
    ALfloat pitch = 0, gain = 0, position[3] = {1, 1, 1}, velocity[3] = {1, 1, 1};
    alGetSourcei(source, AL_BUFFER, &bound);
    alGetSourcei(source, AL_LOOPING, &looping);
    alGetSourcef(source, AL_PITCH, &pitch);
    alGetSourcef(source, AL_GAIN, &gain);
    alGetSourcefv(source, AL_POSITION, position);
    alGetSourcefv(source, AL_VELOCITY, velocity);
    EXPECT_EQ(ALuint(bound), buffer);
    EXPECT_EQ(looping, AL_FALSE);
    EXPECT_EQ(pitch, 1.0f);
    EXPECT_EQ(gain, 1.0f);
    EXPECT_EQ(std::vector<ALfloat>(position, position + 3), std::vector<ALfloat>(3, 0));
    EXPECT_EQ(std::vector<ALfloat>(velocity, velocity + 3), std::vector<ALfloat>(3, 0));
    EXPECT_EQ(stateOf(source), AL_INITIAL);
    alDeleteSources(1, &source);
}

// A name OpenAL never gave to a buffer: binding it to a source fails.
constexpr ALuint noSuchBuffer = 0xFFFFFF;

TEST_F(SoundTest, FailedOperationsRaiseTheirMessages) {
    const ALuint buffer = loadWav(sourceOf(Wav().bytes()));
    const struct {
        const char* expected;
        bool errorPending;  // left behind by an earlier call
        std::function<void()> operation;
    } cases[] = {
        {"Error occurred before loading wav", true, [] { loadWav(sourceOf(Wav().bytes())); }},
        {"Error occurred before creating source", true, [&] { createSource(buffer); }},
        {"Error setting source parameters", false, [] { createSource(noSuchBuffer); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        if (c.errorPending) leaveErrorPending();
        EXPECT_EQ(failureOf(c.operation), c.expected);
    }
}

// A pool as its owner builds it; releases its sources when the test ends.
struct OwnedPool {
    explicit OwnedPool(ALuint buffer) : buffer(buffer), sources{createSource(buffer)} {}
    ~OwnedPool() { releaseSourcePool(sources); }
    void play() { playSound(sources, buffer); }
    std::vector<ALint> states() const {
        std::vector<ALint> out;
        for (ALuint source : sources) out.push_back(stateOf(source));
        return out;
    }

    ALuint buffer;
    SourcePool sources;
};

TEST_F(SoundTest, FinishedOnlySourceIsReplayed) {
    OwnedPool pool(longSound());
    pool.play();
    alSourcef(pool.sources.back(), AL_SEC_OFFSET, 4.99f);  // let it run out by itself
    for (int ms = 0; ms < 5000 && stateOf(pool.sources.back()) == AL_PLAYING; ++ms)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(stateOf(pool.sources.back()), AL_STOPPED);

    pool.play();
    EXPECT_EQ(pool.sources.size(), 1u);
    EXPECT_EQ(pool.states(), std::vector<ALint>{AL_PLAYING});
    ALfloat offset = 99;
    alGetSourcef(pool.sources.back(), AL_SEC_OFFSET, &offset);
    EXPECT_LT(offset, 2.5f);  // from its start, not from where it ended
}

TEST_F(SoundTest, PlayingNewestGainsASourceOlderIdleOnesAreNotReused) {
    OwnedPool pool(longSound());
    pool.play();
    pool.play();
    EXPECT_EQ(pool.states(), (std::vector<ALint>{AL_PLAYING, AL_PLAYING}));

    pool.play();
    const SourcePool three = pool.sources;
    alSourceStop(three[0]);
    alSourceStop(three[1]);
    pool.play();
    ASSERT_EQ(pool.sources.size(), 4u);
    EXPECT_TRUE(std::equal(three.begin(), three.end(), pool.sources.begin()));
    EXPECT_EQ(pool.states(), (std::vector<ALint>{AL_STOPPED, AL_STOPPED, AL_PLAYING, AL_PLAYING}));
}

TEST_F(SoundTest, StopSoundStopsOnlyTheNewestAndItIsReplayedNext) {
    OwnedPool pool(longSound());
    pool.play();
    pool.play();
    stopSound(pool.sources);
    EXPECT_EQ(pool.states(), (std::vector<ALint>{AL_PLAYING, AL_STOPPED}));
    stopSound(pool.sources);
    EXPECT_EQ(pool.states(), (std::vector<ALint>{AL_PLAYING, AL_STOPPED}));

    pool.play();
    EXPECT_EQ(pool.states(), (std::vector<ALint>{AL_PLAYING, AL_PLAYING}));
}

TEST_F(SoundTest, ReleaseDeletesEverySource) {
    const ALuint buffer = longSound();
    SourcePool pool{createSource(buffer)};
    for (std::size_t play = 0; play < maxPoolSources; ++play) playSound(pool, buffer);
    ASSERT_EQ(pool.size(), maxPoolSources);
    releaseSourcePool(pool);
    for (ALuint source : pool) EXPECT_FALSE(alIsSource(source)) << source;
}

// Only OpenAL's source limit is the pool's to handle: any other failure to make the new source
// goes on to the caller of playSound, and the pool stays as it was.
TEST_F(SoundTest, PlayPassesOnFailuresOtherThanTheSourceLimit) {
    const ALuint buffer = longSound();
    const struct {
        const char* expected;
        bool errorPending;
        ALuint buffer;
    } cases[] = {
        {"Error occurred before creating source", true, buffer},
        {"Error setting source parameters", false, noSuchBuffer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        OwnedPool pool(buffer);
        pool.play();  // still playing: the next play needs a new source
        const SourcePool before = pool.sources;
        if (c.errorPending) leaveErrorPending();
        EXPECT_EQ(failureOf([&] { playSound(pool.sources, c.buffer); }), c.expected);
        EXPECT_EQ(pool.sources, before);
    }
}

// Takes every source OpenAL has left (it makes 256 by default) and gives them back when it goes.
class EverySourceLeft {
public:
    EverySourceLeft() {
        for (ALuint source = 0;; taken_.push_back(source)) {
            alGenSources(1, &source);
            if (alGetError() != AL_NO_ERROR) break;
        }
    }
    ~EverySourceLeft() { alDeleteSources(static_cast<ALsizei>(taken_.size()), taken_.data()); }

private:
    std::vector<ALuint> taken_;
};

// A pool that cannot grow, because it holds maxPoolSources already or because OpenAL makes no
// more sources, restarts its oldest idle source as the newest, or with none idle its oldest.
TEST_F(SoundTest, PoolThatCannotGrowRestartsItsOldestIdleElseItsOldest) {
    const struct {
        const char* name;
        std::size_t size;  // where the pool stops growing
        bool openAlFull;
    } cases[] = {
        {"at the pool's cap", maxPoolSources, false},
        {"at OpenAL's source limit", 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OwnedPool pool(longSound());
        for (std::size_t play = 0; play < c.size; ++play) pool.play();  // one source more each
        std::optional<EverySourceLeft> othersTaken;
        if (c.openAlFull) othersTaken.emplace();
        for (int i = 0; i < 20; ++i) ASSERT_NO_THROW(pool.play());
        ASSERT_EQ(pool.sources.size(), c.size);
        EXPECT_EQ(std::set<ALuint>(pool.sources.begin(), pool.sources.end()).size(), c.size);

        const ALuint idle = pool.sources[1];
        alSourceStop(idle);
        pool.play();
        EXPECT_EQ(pool.sources.size(), c.size);
        EXPECT_EQ(pool.sources.back(), idle);
        EXPECT_EQ(stateOf(idle), AL_PLAYING);

        const ALuint oldest = pool.sources.front();
        pool.play();
        EXPECT_EQ(pool.sources.size(), c.size);
        EXPECT_EQ(pool.sources.back(), oldest);
        EXPECT_EQ(pool.states(), std::vector<ALint>(c.size, AL_PLAYING));
    }
}

}  // namespace
