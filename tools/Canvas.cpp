/*
 * Paints shapes into a supersampled grid of premultiplied samples, then reduces the grid to
 * straight-alpha pixels. fill tests each sample's centre against the shape and composites colour
 * over it. pixels averages each pixel's block of samples and divides the premultiplied colour back
 * out.
 */
#include "Canvas.h"

#include <cmath>

namespace assets {

Canvas::Canvas(int size, int samplesPerSide)
    : size_(size),
      samplesPerSide_(samplesPerSide),
      samples_(static_cast<std::size_t>(size) * size * samplesPerSide * samplesPerSide) {}

void Canvas::fill(const Shape& shape, Colour colour) {
    const int side = size_ * samplesPerSide_;
    const double alpha = colour.a / 255.0;
    // Premultiplying here makes the over-blend below a plain sum. For example, (255, 0, 0, 128)
    // gives alpha of about 0.502 and r of about 0.502.
    const double r = colour.r / 255.0 * alpha, g = colour.g / 255.0 * alpha, b = colour.b / 255.0 * alpha;
    for (int sy = 0; sy < side; ++sy) {
        // Sample centres sit half a sample in: with 4 samples a side, pixel 0 is sampled at 0.125,
        // 0.375, 0.625 and 0.875.
        const double y = (sy + 0.5) / samplesPerSide_;
        for (int sx = 0; sx < side; ++sx) {
            if (!shape((sx + 0.5) / samplesPerSide_, y)) continue;
            Sample& sample = samples_[static_cast<std::size_t>(sy) * side + sx];
            const double below = 1.0 - alpha;
            sample = {r + sample.r * below, g + sample.g * below, b + sample.b * below, alpha + sample.a * below};
        }
    }
}

std::vector<std::uint8_t> Canvas::pixels() const {
    const int side = size_ * samplesPerSide_;
    const double perPixel = static_cast<double>(samplesPerSide_) * samplesPerSide_;
    const auto byte = [](double value) { return static_cast<std::uint8_t>(std::floor(value * 255.0 + 0.5)); };
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(size_) * size_ * 4);
    for (int py = 0; py < size_; ++py) {
        for (int px = 0; px < size_; ++px) {
            Sample sum;
            for (int sy = py * samplesPerSide_; sy < (py + 1) * samplesPerSide_; ++sy) {
                for (int sx = px * samplesPerSide_; sx < (px + 1) * samplesPerSide_; ++sx) {
                    const Sample& sample = samples_[static_cast<std::size_t>(sy) * side + sx];
                    sum.r += sample.r;
                    sum.g += sample.g;
                    sum.b += sample.b;
                    sum.a += sample.a;
                }
            }
            const double alpha = sum.a / perPixel;
            // Straight alpha: the average colour of what covers the pixel, by how much it covers.
            if (alpha <= 0.0) {
                out.insert(out.end(), {0, 0, 0, 0});
                continue;
            }
            // Dividing by sum.a rather than by the sample count undoes the premultiplication. For
            // 16 samples with 8 opaque red, sum.r = sum.a = 8, giving red 255 at alpha byte(0.5) =
            // 128.
            out.insert(out.end(), {byte(sum.r / sum.a), byte(sum.g / sum.a), byte(sum.b / sum.a), byte(alpha)});
        }
    }
    return out;
}

}  // namespace assets
