#include "ScreenLayout.h"

#include <algorithm>

#include "game/FrameLayout.h"

namespace e2e {

namespace {

// The ground is the clear grey under a translucent layer of the same grey; what shows through it
// shifts it a little.
constexpr int kGroundTolerance = 3;

bool isGround(Rgb pixel) { return isGrey(pixel, kClearGrey, kGroundTolerance); }

bool isBlack(Rgb pixel) { return pixel.r == 0 && pixel.g == 0 && pixel.b == 0; }

}  // namespace

PixelRect screenImageRect(int windowWidth, int windowHeight) {
    const cinder::Area area = orv::screenImageRect(windowWidth, windowHeight);
    return {area.x1, area.y1, area.x2, area.y2};
}

ScreenImageShares examineScreenImage(const Frame& frame) {
    const PixelRect image = screenImageRect(frame.width(), frame.height());
    // Beside the image the camera sees beyond the arena's rim: only the clear colour may show.
    const int sideWidth = std::max(image.left, 0);
    ScreenImageShares shares;
    shares.ground = frame.fraction(image, isGround);
    shares.lettering = frame.fraction(image, isLettering);
    shares.clearSides =
        sideWidth == 0 ? 1.0
                       : (frame.fraction({0, 0, sideWidth, frame.height()}, isClearGrey) +
                          frame.fraction({frame.width() - sideWidth, 0, frame.width(), frame.height()},
                                         isClearGrey)) / 2;
    return shares;
}

double lowerImageLettering(const Frame& frame) {
    const PixelRect image = screenImageRect(frame.width(), frame.height());
    // Below 11/20 of its height: under the heading, round the continue image's line.
    const PixelRect lower{image.left, image.top + (image.bottom - image.top) * 11 / 20, image.right,
                          image.bottom};
    return frame.fraction(lower, isLettering);
}

FloorShares examineFloor(const Frame& frame) {
    const int width = frame.width(), height = frame.height();
    const PixelRect left{0, 0, width / 4, height}, right{width - width / 4, 0, width, height};
    const int half = height / 10;  // well inside the disc's 0.18 of the height
    const PixelRect centre{width / 2 - half, height / 2 - half, width / 2 + half, height / 2 + half};
    FloorShares shares;
    shares.black = (frame.fraction(left, isBlack) + frame.fraction(right, isBlack)) / 2;
    shares.grey = (frame.fraction(left, isClearGrey) + frame.fraction(right, isClearGrey)) / 2;
    shares.clearCentre = frame.fraction(centre, isClearGrey);
    return shares;
}

}  // namespace e2e
