#include "game/FrameLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orv {

namespace {
constexpr float imageFactor = 1.4f;  // image width per point of the window's shorter side
}  // namespace

cinder::Area sceneViewport(int width, int height, float contentScale) {
    return cinder::Area(0, 0, static_cast<int>(static_cast<float>(width) * contentScale),
                        static_cast<int>(static_cast<float>(height) * contentScale));
}

cinder::Area screenImageRect(int width, int height) {
    // The product stays in single precision: widened to double it would come out one short at
    // every multiple of 5 (1007 for 720).
    const int side = static_cast<int>(static_cast<float>(std::min(width, height)) * imageFactor);
    const int x1 = (width - side) / 2;
    const int y1 = static_cast<int>((static_cast<float>(height) - static_cast<float>(side) * 0.5f) * 0.5f);
    return cinder::Area(x1, y1, width - x1, height - y1);
}

std::string finalTimeText(float survivedTime) {
    const float t = survivedTime;
    const int hours = static_cast<int>(t / 3600.0f);
    const float m = static_cast<float>(std::fmod(static_cast<double>(t), 3600.0));
    const int minutes = static_cast<int>(m / 60.0f);
    const float r = static_cast<float>(std::fmod(static_cast<double>(m), 60.0));
    const int seconds = static_cast<int>(r);
    const float f = static_cast<float>(std::fmod(static_cast<double>(r), 1.0));
    const int hundredths = static_cast<int>(f * 100.0f);
    char text[64];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d:%02d", hours, minutes, seconds, hundredths);
    return text;
}

}  // namespace orv
