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

// The average distance between the starts of successive black runs among `count` pixels.
template <class PixelAt>
double blackRunSpacing(int count, PixelAt pixelAt) {
    int first = -1, last = -1, starts = 0;
    for (int i = 1; i < count; ++i)
        if (isBlack(pixelAt(i)) && !isBlack(pixelAt(i - 1))) {
            if (first < 0) first = i;
            last = i;
            ++starts;
        }
    return starts >= 3 ? static_cast<double>(last - first) / (starts - 1) : 0.0;
}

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

StripeSpacing measureStripeSpacing(const Frame& frame) {
    return {blackRunSpacing(frame.width(), [&](int x) { return frame.at(x, 0); }),
            blackRunSpacing(frame.height(), [&](int y) { return frame.at(0, y); })};
}

bool stripesReachEveryEdge(const Frame& frame) {
    const int right = frame.width() - 1, bottom = frame.height() - 1;
    const StripeSpacing topAndLeft = measureStripeSpacing(frame);
    return topAndLeft.alongRow > 0 && topAndLeft.downColumn > 0 &&
           blackRunSpacing(frame.width(), [&](int x) { return frame.at(x, bottom); }) > 0 &&
           blackRunSpacing(frame.height(), [&](int y) { return frame.at(right, y); }) > 0;
}

}  // namespace e2e
