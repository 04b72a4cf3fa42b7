// Colours as four floats in 0..1, straight (not premultiplied) alpha.
#pragma once

namespace cinder {

struct ColorA {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    constexpr ColorA() = default;
    constexpr ColorA(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}
};

}  // namespace cinder
