/*
 * Turns a coverage map into RGBA pixels row by row, top to bottom, moving grey and alpha from the
 * ground values toward black and fully opaque in proportion to coverage, and hands the buffer to
 * encodePng.
 */
#include "ScreenImage.h"

#include "PngFile.h"

namespace assets {

namespace {

// a + (b - a) * coverage / 255, rounded to nearest.
std::uint8_t blend(int a, int b, int coverage) {
    const int scaled = (b - a) * coverage;
    // Division truncates toward zero, so adding or subtracting 127 first rounds to nearest for
    // either sign: grey 178 toward 0 at coverage 128 gives 178 + (-22784 - 127) / 255 = 178 - 89 =
    // 89.
    return static_cast<std::uint8_t>(a + (scaled >= 0 ? scaled + 127 : scaled - 127) / 255);
}

}  // namespace

std::vector<std::uint8_t> encodeScreenImage(const CoverageMap& lettering) {
    constexpr int kChannels = 4;
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(lettering.width()) * lettering.height() * kChannels);
    for (int y = 0; y < lettering.height(); ++y) {
        for (int x = 0; x < lettering.width(); ++x) {
            const int coverage = lettering.at(x, y);
            // Coverage 0 keeps the ground (178, 178, 178, 179); coverage 255 gives opaque black
            // (0, 0, 0, 255).
            const std::uint8_t grey = blend(kGroundGrey, 0, coverage);
            pixels.insert(pixels.end(), {grey, grey, grey, blend(kGroundAlpha, 255, coverage)});
        }
    }
    return encodePng(lettering.width(), lettering.height(), pixels);
}

}  // namespace assets
