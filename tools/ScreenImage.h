// A screen image: black lettering laid over a translucent grey ground, as RGBA PNG bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "CoverageMap.h"

namespace assets {

// Ground colour and opacity where nothing is lettered: grey 178 at alpha 179, about 70 % opaque.
constexpr std::uint8_t kGroundGrey = 178;
constexpr std::uint8_t kGroundAlpha = 179;

// Each pixel goes from the ground toward opaque black in proportion to its coverage; the result
// is an 8-bit RGBA, non-interlaced PNG of the map's size.
std::vector<std::uint8_t> encodeScreenImage(const CoverageMap& lettering);

}  // namespace assets
