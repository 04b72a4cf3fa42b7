// An 8-bit RGBA image held by value: four bytes per pixel (r, g, b, a), straight (not
// premultiplied) alpha, rows stored top to bottom without padding.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace cinder {

class Surface {
public:
    Surface() = default;
    // A width x height image of transparent black (0, 0, 0, 0). Negative sizes count as 0.
    Surface(int width, int height);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    int getRowBytes() const { return width_ * 4; }
    std::uint8_t* getData() { return pixels_.data(); }
    const std::uint8_t* getData() const { return pixels_.data(); }

    // The pixel at column x, row y (row 0 at the top) as r, g, b, a; x and y must be in range.
    std::array<std::uint8_t, 4> getPixel(int x, int y) const;

private:
    int width_ = 0, height_ = 0;        // pixels
    std::vector<std::uint8_t> pixels_;  // width_ * height_ * 4 bytes
};

}  // namespace cinder
