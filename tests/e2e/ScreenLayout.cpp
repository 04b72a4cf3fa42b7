#include "ScreenLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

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

// The floor's disc round the ship: 10.5 units of the plane, 0.18 of the window's height.
constexpr double kDiscRadiusUnits = 10.5;
constexpr double kDiscRadiusShare = 0.18;
// Units of the plane the eye moves by per unit of charge, at most, in each of x and y.
constexpr double kShakePerCharge = 20;

// The ship's body is the only pure white near the centre: a shot's disc is translucent.
bool isShipWhite(Rgb pixel) { return std::min({pixel.r, pixel.g, pixel.b}) > 240; }

struct Point {
    double x = 0, y = 0;
};

// The middle of the ship's white pixels, in a square round the centre of the window wide enough
// for the shake of a full charge; none when the square holds none.
std::optional<Point> shipMiddle(const Frame& frame) {
    const int half = frame.height() / 9;
    Point sum;
    long count = 0;
    for (int y = frame.height() / 2 - half; y < frame.height() / 2 + half; ++y)
        for (int x = frame.width() / 2 - half; x < frame.width() / 2 + half; ++x)
            if (isShipWhite(frame.at(x, y))) {
                sum.x += x;
                sum.y += y;
                ++count;
            }
    if (count == 0) return std::nullopt;
    return Point{sum.x / count, sum.y / count};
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

double chargeShownByShake(const Frame& atRest, const Frame& frame) {
    const std::optional<Point> rest = shipMiddle(atRest), now = shipMiddle(frame);
    if (!rest || !now) return 0;
    const double shift = std::max(std::abs(now->x - rest->x), std::abs(now->y - rest->y));  // pixels
    const double pixelsPerUnit = kDiscRadiusShare * frame.height() / kDiscRadiusUnits;
    return shift / pixelsPerUnit / kShakePerCharge;
}

}  // namespace e2e
