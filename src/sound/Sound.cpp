#include "sound/Sound.h"

#include <cstdint>
#include <cstring>

ALCdevice* audioDevice = nullptr;
ALCcontext* audioContext = nullptr;

namespace {

// Canonical header layout, in bytes from the start of the data. Fields after the format-chunk
// size belong to the format chunk; the "data" tag follows it.
constexpr std::size_t riffTagAt = 0;
constexpr std::size_t waveTagAt = 8;
constexpr std::size_t fmtTagAt = 12;
constexpr std::size_t fmtSizeAt = 16;
constexpr std::size_t channelsAt = 22;
constexpr std::size_t sampleRateAt = 24;
constexpr std::size_t bitsAt = 34;
constexpr std::size_t dataTagAt = 36;      // format chunk of 16 bytes or less
constexpr std::size_t longDataTagAt = 38;  // format chunk of more than 16 bytes
constexpr std::size_t tagLength = 4;
constexpr std::size_t sizeFieldLength = 4;

bool hasTag(const std::uint8_t* bytes, std::size_t at, const char (&tag)[tagLength + 1]) {
    return std::memcmp(bytes + at, tag, tagLength) == 0;
}

std::uint16_t readU16(const std::uint8_t* bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t readU32(const std::uint8_t* bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// AL_NONE for any other layout: OpenAL refuses it with AL_INVALID_ENUM, which the error check
// after alBufferData reports (and clears).
ALenum formatFor(std::uint16_t channels, std::uint16_t bits) {
    if (channels == 1 && bits == 8) return AL_FORMAT_MONO8;
    if (channels == 1 && bits == 16) return AL_FORMAT_MONO16;
    if (channels == 2 && bits == 8) return AL_FORMAT_STEREO8;
    if (channels == 2 && bits == 16) return AL_FORMAT_STEREO16;
    return AL_NONE;
}

}  // namespace

NoAudioDeviceError::NoAudioDeviceError() : SoundError("Error occurred creating AL device") {}

SourceLimitError::SourceLimitError() : SoundError("alGenSources threw an error") {}

void initSound() {
    audioDevice = alcOpenDevice(nullptr);
    if (!audioDevice) throw NoAudioDeviceError();
    audioContext = alcCreateContext(audioDevice, nullptr);
    if (!audioContext) throw SoundError("Error occurred creating AL context");
    alcMakeContextCurrent(audioContext);
    if (alGetError() != AL_NO_ERROR) throw SoundError("Error occurred initializing OpenAL");

    const ALfloat origin[] = {0, 0, 0};
    const ALfloat atRest[] = {0, 0, 0};
    const ALfloat facingThenUp[] = {0, 0, -1, 0, 1, 0};
    alListenerfv(AL_POSITION, origin);
    alListenerfv(AL_VELOCITY, atRest);
    alListenerfv(AL_ORIENTATION, facingThenUp);
}

// Each header check first makes sure the bytes it reads exist, so data too short for its header
// fails with the message of the first check it cannot pass.
ALuint loadWav(cinder::DataSourceRef source) {
    const cinder::Buffer& wav = source->getBuffer();
    const std::uint8_t* bytes = wav.getData();
    const std::size_t length = wav.getDataSize();

    if (alGetError() != AL_NO_ERROR) throw SoundError("Error occurred before loading wav");
    if (length < waveTagAt + tagLength || !hasTag(bytes, riffTagAt, "RIFF") ||
        !hasTag(bytes, waveTagAt, "WAVE"))
        throw SoundError("Invalid RIFF or WAVE Header");
    if (length < fmtTagAt + tagLength || !hasTag(bytes, fmtTagAt, "fmt "))
        throw SoundError("Invalid Wave Format");
    if (length < fmtSizeAt + sizeFieldLength) throw SoundError("Invalid data header");

    const auto fmtSize = static_cast<std::int32_t>(readU32(bytes, fmtSizeAt));
    const std::size_t tagAt = fmtSize > 16 ? longDataTagAt : dataTagAt;
    const std::size_t dataSizeAt = tagAt + tagLength;
    const std::size_t samplesAt = dataSizeAt + sizeFieldLength;
    if (length < dataSizeAt || !hasTag(bytes, tagAt, "data"))
        throw SoundError("Invalid data header");
    if (length < samplesAt) throw SoundError("Buffer size different than reported size");

    // The sum wraps in 32 bits; a wrapped sum is below samplesAt and so never matches.
    const std::uint32_t dataSize = readU32(bytes, dataSizeAt);
    const std::uint32_t reportedLength = static_cast<std::uint32_t>(samplesAt) + dataSize;
    if (length != reportedLength) throw SoundError("Buffer size different than reported size");

    const std::uint32_t sampleRate = readU32(bytes, sampleRateAt);
    const ALenum format = formatFor(readU16(bytes, channelsAt), readU16(bytes, bitsAt));

    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) throw SoundError("alGenBuffers threw an error");
    alBufferData(buffer, format, bytes + samplesAt, static_cast<ALsizei>(dataSize),
                 static_cast<ALsizei>(sampleRate));
    if (alGetError() != AL_NO_ERROR) throw SoundError("alBufferData threw an error");
    return buffer;
}

ALuint createSource(ALuint buffer) {
    if (alGetError() != AL_NO_ERROR) throw SoundError("Error occurred before creating source");
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) throw SourceLimitError();

    const ALfloat origin[] = {0, 0, 0};
    const ALfloat atRest[] = {0, 0, 0};
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_PITCH, 1.0f);
    alSourcef(source, AL_GAIN, 1.0f);
    alSourcefv(source, AL_POSITION, origin);
    alSourcefv(source, AL_VELOCITY, atRest);
    alSourcei(source, AL_LOOPING, AL_FALSE);
    if (alGetError() != AL_NO_ERROR) throw SoundError("Error setting source parameters");
    return source;
}

void shutdownSound() {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(audioContext);
    alcCloseDevice(audioDevice);
}
