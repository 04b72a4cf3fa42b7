// Encoding an 8-bit RGBA picture as PNG bytes, the way every generated image is written: not
// interlaced, stb's own compression, so the same pixels always give the same bytes.
#pragma once

#include <cstdint>
#include <vector>

namespace assets {

// rgba holds width * height pixels of four bytes (r, g, b, a; straight alpha), rows top to
// bottom without padding. Throws when the encoder fails.
std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace assets
