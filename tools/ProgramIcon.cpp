#include "ProgramIcon.h"

#include <cmath>
#include <string>
#include <vector>

#include "Canvas.h"
#include "OutputFile.h"
#include "PngFile.h"
#include "ShipShape.h"

namespace assets {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The game's colours as its frames show them.
constexpr Colour kClearGrey{178, 178, 178, 255};  // the frame's clear colour, where the floor is not drawn
constexpr Colour kFloorGrey{179, 179, 179, 255};  // the floor's colour 0.7 between its black stripes
constexpr Colour kBlack{0, 0, 0, 255};            // outlines, rings, the ship's pods, stripes
constexpr Colour kWhite{255, 255, 255, 255};      // the ship
constexpr Colour kCubeRed{255, 0, 0, 255};
constexpr Colour kShotWhite{255, 255, 255, 128};  // a shot's disc: white at alpha 0.5
constexpr double kOutline = 0.2;  // the ship's and the cube's: the body drawn at 1 - kOutline of its black silhouette

struct Point {
    double x, y;
};

Shape both(Shape a, Shape b) {
    return [a, b](double x, double y) { return a(x, y) && b(x, y); };
}

Shape disc(Point centre, double radius) {
    return [=](double x, double y) {
        const double dx = x - centre.x, dy = y - centre.y;
        return dx * dx + dy * dy <= radius * radius;
    };
}

// The ring between inner and outer, in dashes when dashes > 0: each covers dashDegrees, one
// starting at every multiple of 360 / dashes degrees from +x, counter-clockwise as seen.
Shape ring(Point centre, double inner, double outer, int dashes = 0, double dashDegrees = 0) {
    return [=](double x, double y) {
        const double dx = x - centre.x, dy = y - centre.y;
        const double squared = dx * dx + dy * dy;
        if (squared < inner * inner || squared > outer * outer) return false;
        if (dashes == 0) return true;
        double degrees = std::atan2(-dy, dx) * 180.0 / kPi;
        if (degrees < 0) degrees += 360.0;
        return std::fmod(degrees, 360.0 / dashes) < dashDegrees;
    };
}

Shape roundedSquare(double left, double top, double side, double corner) {
    return [=](double x, double y) {
        const double nearestX = std::fmin(std::fmax(x, left + corner), left + side - corner);
        const double nearestY = std::fmin(std::fmax(y, top + corner), top + side - corner);
        const double dx = x - nearestX, dy = y - nearestY;
        return dx * dx + dy * dy <= corner * corner;
    };
}

// The floor's stripes as the frame shows them, rising to the right: bands along x + y = constant,
// period pixels apart across x, the first third of each period coloured and the rest black.
Shape colouredStripe(double period, double phase) {
    return [=](double x, double y) {
        double along = std::fmod(x + y + phase, period);
        if (along < 0) along += period;
        return along < period / 3.0;
    };
}

// Even-odd rule, so the polygon may be of any shape.
Shape polygon(std::vector<Point> corners) {
    return [corners = std::move(corners)](double x, double y) {
        bool inside = false;
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const Point& a = corners[i];
            const Point& b = corners[j];
            if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
        }
        return inside;
    };
}

// Where a world object stands on the icon: its origin, its size in pixels per unit of its mesh,
// and the way its +y axis (the ship's heading) points, in degrees clockwise from straight up.
struct Pose {
    Point origin;
    double pixelsPerUnit;
    double headingDegrees;

    // The point (x, y) of the icon in the object's own units, +y ahead.
    Point local(double x, double y) const {
        const double heading = headingDegrees * kPi / 180.0;
        const double dx = x - origin.x, dy = y - origin.y;
        return {(dx * std::cos(heading) + dy * std::sin(heading)) / pixelsPerUnit,
                (dx * std::sin(heading) - dy * std::cos(heading)) / pixelsPerUnit};
    }
    Pose shrunk(double factor) const { return {origin, pixelsPerUnit * factor, headingDegrees}; }
};

// Half the teardrop's width at height y of its drawn-out upper half (0 < y < kShipTipY): the ring
// radius whose drawn-out height is y, which falls from kShipRadius at the equator to 0 at the tip.
double shipHalfWidthAt(double y) {
    double wide = kShipRadius, narrow = 0.0;  // heights: 0 at wide, kShipTipY at narrow
    for (int step = 0; step < 40; ++step) {
        const double radius = (wide + narrow) / 2;
        const double sphereY = std::sqrt(kShipRadius * kShipRadius - radius * radius);
        (shipHeight(sphereY, radius) > y ? narrow : wide) = radius;
    }
    return (wide + narrow) / 2;
}

Shape teardrop(Pose pose) {
    return [=](double x, double y) {
        const Point p = pose.local(x, y);
        if (p.y <= 0) return p.x * p.x + p.y * p.y <= kShipRadius * kShipRadius;
        return p.y < kShipTipY && std::fabs(p.x) <= kShipRadius && std::fabs(p.x) <= shipHalfWidthAt(p.y);
    };
}

Shape shipPods(Pose pose) {
    return [=](double x, double y) {
        const Point p = pose.local(x, y);
        return std::fabs(std::fabs(p.x) - kPodCentreX) <= kPodRadius && p.y >= kPodBottomY && p.y <= kPodTopY;
    };
}

// The cube seen along a diagonal: a regular hexagon of the given corner radius, its first corner
// cornerDegrees clockwise from straight up.
Shape hexagon(Point centre, double radius, double cornerDegrees) {
    std::vector<Point> corners;
    for (int k = 0; k < 6; ++k) {
        const double angle = (cornerDegrees + 60.0 * k) * kPi / 180.0;
        corners.push_back({centre.x + radius * std::sin(angle), centre.y - radius * std::cos(angle)});
    }
    return polygon(corners);
}

// One size's drawing, in pixels. A radius or width of 0 leaves that part out.
struct Layout {
    int size;
    int samplesPerSide;  // 1 paints whole pixels only
    double tileInset, tileCorner, tileRim;  // the floor's rounded square and its black edge
    double stripePeriod, stripePhase;
    Point arena;  // the ship's place, on its revealed patch of floor
    double patchRadius;
    double ringInner, ringOuter;  // the dashed ring round the ship
    int ringDashes;               // 0: a whole ring
    double ringDashDegrees;
    double bandInner, bandOuter;  // the countdown's band inside it
    double shipPixelsPerUnit, shipHeading;
    bool shipPods;
    Point shot;  // the shot and the cube under it
    double shotRadius, shotRingWidth;
    double cubeRadius, cubeCornerDegrees, cubeStripePeriod;
};

Canvas drawIcon(const Layout& layout) {
    Canvas canvas(layout.size, layout.samplesPerSide);
    const double side = layout.size - 2 * layout.tileInset;
    const Shape tile = roundedSquare(layout.tileInset, layout.tileInset, side, layout.tileCorner);
    canvas.fill(tile, kBlack);
    const Shape floor = roundedSquare(layout.tileInset + layout.tileRim, layout.tileInset + layout.tileRim,
                                      side - 2 * layout.tileRim, layout.tileCorner - layout.tileRim);
    canvas.fill(both(floor, colouredStripe(layout.stripePeriod, layout.stripePhase)), kFloorGrey);

    canvas.fill(disc(layout.arena, layout.patchRadius), kClearGrey);
    canvas.fill(ring(layout.arena, layout.ringInner, layout.ringOuter, layout.ringDashes, layout.ringDashDegrees),
                kBlack);
    if (layout.bandOuter > 0) canvas.fill(ring(layout.arena, layout.bandInner, layout.bandOuter), kBlack);

    const Pose ship{layout.arena, layout.shipPixelsPerUnit, layout.shipHeading};
    canvas.fill(teardrop(ship), kBlack);
    canvas.fill(teardrop(ship.shrunk(1 - kOutline)), kWhite);
    if (layout.shipPods) canvas.fill(shipPods(ship), kBlack);

    if (layout.shotRadius > 0) {
        // Under a shot the floor is not drawn: the clear grey shows, lightened by the shot's disc.
        canvas.fill(disc(layout.shot, layout.shotRadius), kClearGrey);
        canvas.fill(disc(layout.shot, layout.shotRadius), kShotWhite);
        canvas.fill(ring(layout.shot, layout.shotRadius - layout.shotRingWidth, layout.shotRadius), kBlack);
    }
    canvas.fill(hexagon(layout.shot, layout.cubeRadius, layout.cubeCornerDegrees), kBlack);
    const Shape cubeFace = hexagon(layout.shot, layout.cubeRadius * (1 - kOutline), layout.cubeCornerDegrees);
    canvas.fill(cubeFace, kCubeRed);
    if (layout.cubeStripePeriod > 0)
        canvas.fill(both(cubeFace, [stripe = colouredStripe(layout.cubeStripePeriod, 0)](double x, double y) {
                        return !stripe(x, y);
                    }),
                    kBlack);
    return canvas;
}

const Layout kLayouts[] = {
    // size, samples, tile (inset, corner, rim), stripes (period, phase), arena centre, patch,
    // ring (inner, outer, dashes, degrees), band, ship (scale, heading, pods), shot centre,
    // shot (radius, ring width), cube (radius, corner, stripe period)
    {16, 4, 0, 3, 1, 6, 0, {6.5, 9.5}, 5.5, 4.5, 5.5, 0, 0, 0, 0, 3.5, 45, false, {12, 4}, 0, 0, 3, 0, 0},
    {32, 4, 1, 5, 1, 9, 0, {13, 19}, 11, 9, 11, 0, 0, 0, 0, 7, 45, false, {23.5, 8.5}, 7.5, 1, 5.5, 0, 0},
    {48, 4, 1, 7, 1.5, 12, 0, {19.5, 28.5}, 16, 13.5, 15.5, 20, 13.5, 0, 0, 9, 45, true, {35, 13}, 11, 1.2, 7.5, 0, 0},
    {256, 4, 8, 44, 5, 32, 0, {104, 152}, 84, 75.6, 80, 20, 13.5, 72, 76, 36, 45, true, {190, 66}, 46, 3, 30, 0, 8},
};

}  // namespace

void writeProgramIcon(const std::filesystem::path& directory) {
    for (const Layout& layout : kLayouts) {
        const std::string name = "icon-" + std::to_string(layout.size) + ".png";
        writeFile(directory / name, encodePng(layout.size, layout.size, drawIcon(layout).pixels()));
    }
}

}  // namespace assets
