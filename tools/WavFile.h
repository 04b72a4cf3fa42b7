// Canonical RIFF/WAVE encoding: "RIFF", size, "WAVE", a 16-byte "fmt " chunk (PCM, 16 bits,
// 44,100 Hz), then directly the "data" chunk, which ends at the end of the file.
#pragma once

#include <cstdint>
#include <vector>

#include "AudioBuffer.h"

namespace assets {

// Rounds every sample to 16 bits; a sample beyond full scale is an error, never clipped.
std::vector<std::uint8_t> encodeWav(const AudioBuffer& audio);

}  // namespace assets
