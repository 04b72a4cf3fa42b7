// A square picture painted shape by shape, with smooth edges from supersampling: each pixel holds
// samplesPerSide x samplesPerSide samples, a shape paints the samples it covers, and a pixel comes
// out as the average of its samples. Coordinates are pixels, x to the right and y down, (0, 0) the
// picture's upper-left corner; pixel (px, py) spans px to px + 1 and py to py + 1, so a shape whose
// edges lie on whole pixel coordinates paints whole pixels, with no smoothing.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace assets {

// 8 bits a channel, straight (not premultiplied) alpha.
struct Colour {
    std::uint8_t r, g, b, a;
};

// Whether the point (x, y) lies inside a shape.
using Shape = std::function<bool(double x, double y)>;

class Canvas {
public:
    // A size x size picture, transparent throughout.
    Canvas(int size, int samplesPerSide);

    int size() const { return size_; }

    // Lays colour over every sample inside shape, as a translucent paint lies over what is below
    // (opaque colours replace it).
    void fill(const Shape& shape, Colour colour);

    // The pixels, four bytes each (r, g, b, a; straight alpha), rows top to bottom.
    std::vector<std::uint8_t> pixels() const;

private:
    struct Sample {
        double r = 0, g = 0, b = 0, a = 0;  // premultiplied by a, each 0 to 1
    };
    int size_;            // pixels a side
    int samplesPerSide_;  // samples a side of a pixel
    std::vector<Sample> samples_;  // row by row over the whole picture: size_ * samplesPerSide_ a row
};

}  // namespace assets
