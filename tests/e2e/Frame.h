#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace e2e {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

// A rectangle of pixels: x in [left, right), y in [top, bottom), origin at the upper-left corner.
struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// One picture of a window's contents, 8 bits per channel, rows from the top.
class Frame {
public:
    Frame(int width, int height, std::vector<Rgb> pixels);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgb at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

    // The share, from 0 to 1, of the pixels of `rect` (clipped to the frame) for which `test` holds.
    double fraction(const PixelRect& rect, const std::function<bool(Rgb)>& test) const;

    // Writes the frame as a binary PPM, for looking at after a failure.
    void writePpm(const std::string& path) const;

private:
    int width_;
    int height_;
    std::vector<Rgb> pixels_;  // width_ * height_ pixels, row by row
};

// The share, from 0 to 1, of the pixels of `rect` (clipped) that differ between two frames of one
// size.
double shareOfChangedPixels(const Frame& before, const Frame& after, const PixelRect& rect);

// True when every channel of `pixel` is within `tolerance` of `grey`.
bool isGrey(Rgb pixel, int grey, int tolerance);

}  // namespace e2e
