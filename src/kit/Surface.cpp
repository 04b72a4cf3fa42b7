/*
 * Allocates a zeroed RGBA pixel vector and reads single pixels; pixel (3, 2) of a 10-wide image
 * starts at byte (2*10+3)*4 = 92.
 */
#include "kit/Surface.h"

#include <algorithm>
#include <cstddef>

namespace cinder {

Surface::Surface(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {}

std::array<std::uint8_t, 4> Surface::getPixel(int x, int y) const {
    const std::uint8_t* p = pixels_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace cinder
