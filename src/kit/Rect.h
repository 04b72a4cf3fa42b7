// Axis-aligned rectangles: Rectf in float points, Area in whole pixels. (x1, y1) is the corner
// nearest the origin; nothing enforces x1 <= x2.
#pragma once

namespace cinder {

struct Rectf {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    constexpr Rectf() = default;
    constexpr Rectf(float left, float top, float right, float bottom)
        : x1(left), y1(top), x2(right), y2(bottom) {}
    constexpr float getWidth() const { return x2 - x1; }
    constexpr float getHeight() const { return y2 - y1; }
};

struct Area {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    constexpr Area() = default;
    constexpr Area(int left, int top, int right, int bottom)
        : x1(left), y1(top), x2(right), y2(bottom) {}
    constexpr int getWidth() const { return x2 - x1; }
    constexpr int getHeight() const { return y2 - y1; }
};

}  // namespace cinder
