// How much of each pixel of a screen image the lettering covers, 0 (ground) to 255 (solid ink).
#pragma once

#include <cstdint>
#include <vector>

namespace assets {

class CoverageMap {
public:
    CoverageMap(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint8_t at(int x, int y) const { return coverage_[static_cast<std::size_t>(y) * width_ + x]; }

    // Where glyphs overlap the larger coverage wins. Ink outside the map is an error, so lettering
    // never gets cut off at the image's edge unnoticed.
    void cover(int x, int y, std::uint8_t coverage);

private:
    int width_, height_;
    std::vector<std::uint8_t> coverage_;
};

}  // namespace assets
