/*
 * Holds one captured picture as a row-major pixel vector and measures regions of it. Both fraction
 * and shareOfChangedPixels clip the rectangle to the frame first and then count matching pixels
 * with shareOf. This way `at` is only called for coordinates inside the frame.
 */
#include "Frame.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace e2e {

namespace {

// A rectangle wholly outside the frame comes out inverted: left 300, right 500 on a frame 200 wide
// gives right 200 < left 300. shareOf treats that as empty.
PixelRect clipped(const PixelRect& rect, int width, int height) {
    return {std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, width),
            std::min(rect.bottom, height)};
}

// The share of the pixels (x, y) of `rect`, already clipped, for which `test(x, y)` holds; 0 for
// an empty rectangle.
template <class Test>
double shareOf(const PixelRect& rect, Test test) {
    if (rect.left >= rect.right || rect.top >= rect.bottom) return 0.0;
    long matching = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if (test(x, y)) ++matching;
    // The area is multiplied in double, so a large rectangle cannot overflow int.
    return static_cast<double>(matching) /
           (static_cast<double>(rect.right - rect.left) * (rect.bottom - rect.top));
}

}  // namespace

Frame::Frame(int width, int height, std::vector<Rgb> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {
    // This check keeps the index in `at` within pixels_ for every coordinate inside the frame.
    if (width < 0 || height < 0 || pixels_.size() != static_cast<std::size_t>(width) * height)
        throw std::invalid_argument("frame pixel count does not match its size");
}

double Frame::fraction(const PixelRect& rect, const std::function<bool(Rgb)>& test) const {
    return shareOf(clipped(rect, width_, height_), [&](int x, int y) { return test(at(x, y)); });
}

void Frame::writePpm(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    // A maximum value of 255 tells PPM readers that each channel is one byte, matching the three
    // put calls below.
    out << "P6\n" << width_ << ' ' << height_ << "\n255\n";
    for (const Rgb& pixel : pixels_) out.put(pixel.r).put(pixel.g).put(pixel.b);
    // The stream's failure state sticks, so this one check also reports a failed open or any
    // failed put.
    if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

double shareOfChangedPixels(const Frame& before, const Frame& after, const PixelRect& rect) {
    if (before.width() != after.width() || before.height() != after.height())
        throw std::invalid_argument("frames of different sizes");
    return shareOf(clipped(rect, before.width(), before.height()), [&](int x, int y) {
        const Rgb a = before.at(x, y), b = after.at(x, y);
        // A pixel counts as changed if any single channel differs, however slightly.
        return a.r != b.r || a.g != b.g || a.b != b.b;
    });
}

bool isGrey(Rgb pixel, int grey, int tolerance) {
    return std::abs(pixel.r - grey) <= tolerance && std::abs(pixel.g - grey) <= tolerance &&
           std::abs(pixel.b - grey) <= tolerance;
}

}  // namespace e2e
