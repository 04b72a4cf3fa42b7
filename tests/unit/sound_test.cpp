// The sound module against the real OpenAL Soft (the null output driver, chosen by the test's
// ALSOFT_CONF): WAVE parsing and its failures, source settings, and how pools grow.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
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

// The message loadWav throws, or "" when it loads; `buffer` gets the loaded name.
std::string loadFailure(const Bytes& bytes, ALuint* buffer = nullptr) {
    try {
        const ALuint loaded = loadWav(sourceOf(bytes));
        if (buffer) *buffer = loaded;
        return "";
    } catch (const char* message) {
        return message;
    }
}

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

Bytes prefix(const Bytes& bytes, std::size_t length) { return Bytes(bytes.begin(), bytes.begin() + length); }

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
    const struct {
        const char* name;
        Bytes bytes;
        std::string failure;  // "" when the data loads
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
        {"one sample byte missing", prefix(valid, valid.size() - 1), badSize},
        {"empty", {}, badHeader},
        {"3 bytes", prefix(valid, 3), badHeader},
        {"11 bytes", prefix(valid, 11), badHeader},
        {"15 bytes", prefix(valid, 15), badFormat},
        {"16 bytes", prefix(valid, 16), badData},
        {"20 bytes", prefix(valid, 20), badData},
        {"39 bytes", prefix(valid, 39), badData},
        {"43 bytes", prefix(valid, 43), badSize},
        {"45 bytes of fmt size 18", prefix(fmt18.bytes(), 45), badSize},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ALuint buffer = 0;
        EXPECT_EQ(loadFailure(c.bytes, &buffer), c.failure);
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
        ASSERT_EQ(loadFailure(wav.bytes(), &buffer), c.loads ? "" : "alBufferData threw an error");
        if (!c.loads) {
            // A refused layout leaves no error behind for the next load.
            EXPECT_EQ(loadFailure(Wav().bytes()), "");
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
    EXPECT_EQ(loadFailure(bytes), "alBufferData threw an error");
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

TEST_F(SoundTest, PendingErrorFailsTheNextOperation) {
    const ALuint buffer = loadWav(sourceOf(Wav().bytes()));
    const struct {
        const char* expected;
        ALuint (*operation)(ALuint buffer);
    } cases[] = {
        {"Error occurred before loading wav", [](ALuint) { return loadWav(sourceOf(Wav().bytes())); }},
        {"Error occurred before creating source", createSource},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        alSourcei(0xFFFFFFFF, AL_LOOPING, AL_FALSE);  // no such source: AL_INVALID_NAME
        try {
            c.operation(buffer);
            ADD_FAILURE() << "no failure";
        } catch (const char* message) {
            EXPECT_STREQ(message, c.expected);
        }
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
    for (int i = 0; i < 20; ++i) playSound(pool, buffer);
    ASSERT_EQ(pool.size(), 20u);
    releaseSourcePool(pool);
    for (ALuint source : pool) EXPECT_FALSE(alIsSource(source)) << source;
}

// OpenAL makes a limited number of sources (256 by default). Past that limit a play restarts
// the pool's oldest idle source, or with none idle its oldest, as the newest.
TEST_F(SoundTest, PlaysPastTheSourceLimitRecycleTheOldest) {
    OwnedPool pool(longSound());
    for (int i = 0; i < 300; ++i) ASSERT_NO_THROW(pool.play());
    const std::size_t limit = pool.sources.size();
    EXPECT_LT(limit, 300u);
    EXPECT_EQ(std::set<ALuint>(pool.sources.begin(), pool.sources.end()).size(), limit);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);

    const ALuint idle = pool.sources[5];
    alSourceStop(idle);
    pool.play();
    EXPECT_EQ(pool.sources.size(), limit);
    EXPECT_EQ(pool.sources.back(), idle);
    EXPECT_EQ(stateOf(idle), AL_PLAYING);

    const ALuint oldest = pool.sources.front();
    pool.play();
    EXPECT_EQ(pool.sources.size(), limit);
    EXPECT_EQ(pool.sources.back(), oldest);
    EXPECT_EQ(pool.states(), std::vector<ALint>(limit, AL_PLAYING));
}

}  // namespace
