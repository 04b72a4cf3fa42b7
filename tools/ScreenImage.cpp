#include "ScreenImage.h"

#include <stdexcept>

#include <stb_image_write.h>

namespace assets {

namespace {

// a + (b - a) * coverage / 255, rounded to nearest.
std::uint8_t blend(int a, int b, int coverage) {
    const int scaled = (b - a) * coverage;
    return static_cast<std::uint8_t>(a + (scaled >= 0 ? scaled + 127 : scaled - 127) / 255);
}

void appendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* begin = static_cast<const std::uint8_t*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

}  // namespace

std::vector<std::uint8_t> encodeScreenImage(const CoverageMap& lettering) {
    constexpr int kChannels = 4;
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(lettering.width()) * lettering.height() * kChannels);
    for (int y = 0; y < lettering.height(); ++y) {
        for (int x = 0; x < lettering.width(); ++x) {
            const int coverage = lettering.at(x, y);
            const std::uint8_t grey = blend(kGroundGrey, 0, coverage);
            pixels.insert(pixels.end(), {grey, grey, grey, blend(kGroundAlpha, 255, coverage)});
        }
    }
    std::vector<std::uint8_t> png;
    if (stbi_write_png_to_func(appendBytes, &png, lettering.width(), lettering.height(), kChannels, pixels.data(),
                               lettering.width() * kChannels) == 0)
        throw std::runtime_error("PNG encoding failed");
    return png;
}

}  // namespace assets
