/*
 * Keeps one byte of coverage per pixel, row by row. cover returns on zero coverage before the
 * bounds check, so blank glyph pixels outside the map never throw.
 */
#include "CoverageMap.h"

#include <algorithm>
#include <stdexcept>

namespace assets {

CoverageMap::CoverageMap(int width, int height)
    : width_(width), height_(height), coverage_(static_cast<std::size_t>(width) * height, 0) {}

void CoverageMap::cover(int x, int y, std::uint8_t coverage) {
    if (coverage == 0) return;
    if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::runtime_error("lettering leaves the image");
    std::uint8_t& pixel = coverage_[static_cast<std::size_t>(y) * width_ + x];
    pixel = std::max(pixel, coverage);
}

}  // namespace assets
