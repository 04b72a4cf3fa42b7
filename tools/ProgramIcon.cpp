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
constexpr Colour kFloorGrey{179, 179, 179, 255};  // the floor's 0.7 between its black stripes
constexpr Colour kBlack{0, 0, 0, 255};            // outlines, rings, the ship's pods, stripes
constexpr Colour kWhite{255, 255, 255, 255};      // the ship
constexpr Colour kCubeRed{255, 0, 0, 255};
constexpr Colour kShotWhite{255, 255, 255, 128};  // a shot's disc: white at alpha 0.5
// The ship and the cube are drawn at 1 - kOutline of their size inside a black silhouette of
// their whole size.
constexpr double kOutline = 0.2;

// The two smallest sizes, drawn pixel by pixel, one text row a pixel row:
//   . transparent           k black                  f the floor's grey
//   g the clear grey        l the clear grey under a shot's disc
//   w the ship's white      r the cube's red
// Each keeps the parts few and bold: the ship in a one-pixel outline on its patch of floor (at 16
// pointing straight up, the one way a drop of that size reads as one), its ring a single circle
// (at 16 none), the cube a square under its shot, the floor's stripes on the pixel diagonals.
const std::vector<std::string> kPixels16 = {
    ".kkkkkkkkkkkkkk.",
    "kkkkkffkkklllkkk",
    "kkkkffkkklkkklkk",
    "kkkffkkklkrrrklk",
    "kkffkkkklkrrrklk",
    "kffkkkkflkrrrklk",
    "kfkggkggklkkklkk",
    "kkggkwkggklllkkk",
    "kgggkwkgggffkkkk",
    "kggkwwwkggfkkkkk",
    "kgkwwwwwkgkkkkfk",
    "kgkwwwwwkgkkkffk",
    "kggkwwwkggkkffkk",
    "kkggkkkggkkffkkk",
    "kkkgggggkkffkkkk",
    ".kkkkkkkkkkkkkk.",
};
const std::vector<std::string> kPixels32 = {
    "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..",
    ".kkkkkkfffkkkkkkfffkkkkkkkffkkk.",
    "kkkkkkfffkkkkkkfffkkklllllkkkkkk",
    "kkkkkfffkkkkkkfffkklllllllllkkkk",
    "kkkkfffkkkkkkfffkklllllllllllkkk",
    "kkkfffkkkkkkfffkkkllkkkkkkkllkfk",
    "kkfffkkkkkkfffkkklllkrrrrrklllkk",
    "kfffkkkkkkfffkkkklllkrrrrrklllkk",
    "kffkkkkkkfffkkkkklllkrrrrrklllkk",
    "kfkkkkkkfgggggggklllkrrrrrklllkk",
    "kkkkkkkggkkkkkkkklllkrrrrrklllkk",
    "kkkkkkgkkkgggggkkkllkkkkkkkllkkk",
    "kkkkkgkkgggggggggklllllllllllkkk",
    "kkkkgkgggggggggggkklllllllllkkkk",
    "kkkgkkgggggggkkkkwkkklllllkkkkfk",
    "kkfgkggggggkkwwwwkggkkkkkkkkkffk",
    "kfgkkgggggkwwwwwwkggkkgkkkkkfffk",
    "kfgkgggggkwwwwwwwkgggkgkkkkfffkk",
    "kfgkggggkwwwwwwwwkgggkgkkkfffkkk",
    "kkgkggggkwwwwwwwkggggkgkkfffkkkk",
    "kkgkggggkwwwwwwwkggggkgkfffkkkkk",
    "kkgkgggggkwwwwwkgggggkgfffkkkkkk",
    "kkgkkgggggkwwwkgggggkkgffkkkkkkk",
    "kkkgkggggggkkkggggggkgffkkkkkkfk",
    "kkfgkkgggggggggggggkkgfkkkkkkffk",
    "kfffgkgggggggggggggkgfkkkkkkfffk",
    "kffkkgkkgggggggggkkgfkkkkkkfffkk",
    "kfkkkkgkkkgggggkkkgfkkkkkkfffkkk",
    "kkkkkkkggkkkkkkkggfkkkkkkfffkkkk",
    "kkkkkkfffgggggggffkkkkkkfffkkkkk",
    ".kkkkfffkkkkkkfffkkkkkkfffkkkkk.",
    "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..",
};

struct Point {
    double x, y;
};

Shape both(Shape a, Shape b) {
    return [a, b](double x, double y) { return a(x, y) && b(x, y); };
}

Shape outside(Shape a) {
    return [a](double x, double y) { return !a(x, y); };
}

Shape disc(Point centre, double radius) {
    return [=](double x, double y) {
        const double dx = x - centre.x, dy = y - centre.y;
        return dx * dx + dy * dy <= radius * radius;
    };
}

Shape ring(Point centre, double inner, double outer) { return both(disc(centre, outer), outside(disc(centre, inner))); }

// Degrees of the point round centre, from +x toward straight up (counter-clockwise as seen), 0 to 360.
double degreesRound(Point centre, double x, double y) {
    const double degrees = std::atan2(centre.y - y, x - centre.x) * 180.0 / kPi;
    return degrees < 0 ? degrees + 360.0 : degrees;
}

// The sectors round centre in which a dashed ring is drawn: count dashes of dashDegrees, one
// starting at every multiple of 360 / count degrees.
Shape dashes(Point centre, int count, double dashDegrees) {
    return [=](double x, double y) { return std::fmod(degreesRound(centre, x, y), 360.0 / count) < dashDegrees; };
}

// The sector from fromDegrees, extentDegrees counter-clockwise.
Shape sector(Point centre, double fromDegrees, double extentDegrees) {
    return [=](double x, double y) {
        return std::fmod(degreesRound(centre, x, y) - fromDegrees + 360.0, 360.0) < extentDegrees;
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

// The coloured third of the stripes the floor and the cubes carry on screen, rising to the right:
// bands along x + y = constant, period pixels apart along a row.
Shape colouredStripes(double period) {
    return [=](double x, double y) { return std::fmod(x + y, period) < period / 3.0; };
}

// Within halfWidth of the segment from a to b.
Shape line(Point a, Point b, double halfWidth) {
    return [=](double x, double y) {
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double t = std::fmin(1.0, std::fmax(0.0, ((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy)));
        const double ex = x - (a.x + t * dx), ey = y - (a.y + t * dy);
        return ex * ex + ey * ey <= halfWidth * halfWidth;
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

// The ship seen from the camera: the teardrop's outline, its nose along the heading.
Shape teardrop(Pose pose) {
    return [=](double x, double y) {
        const Point p = pose.local(x, y);
        if (p.y <= 0) return p.x * p.x + p.y * p.y <= kShipRadius * kShipRadius;
        return p.y < kShipTipY && std::fabs(p.x) <= kShipRadius && std::fabs(p.x) <= shipHalfWidthAt(p.y);
    };
}

// The pods of the ship's spinning part, at rest: two cylinders along the heading, seen from above.
Shape shipPods(Pose pose) {
    return [=](double x, double y) {
        const Point p = pose.local(x, y);
        return std::fabs(std::fabs(p.x) - kPodCentreX) <= kPodRadius && p.y >= kPodBottomY && p.y <= kPodTopY;
    };
}

// A cube seen along its diagonal: a regular hexagon with the given corner radius, a corner
// straight up.
Point cubeCorner(Point centre, double radius, int corner) {
    const double angle = corner * kPi / 3.0;  // clockwise from straight up
    return {centre.x + radius * std::sin(angle), centre.y - radius * std::cos(angle)};
}

Shape hexagon(Point centre, double radius) {
    std::vector<Point> corners;
    for (int k = 0; k < 6; ++k) corners.push_back(cubeCorner(centre, radius, k));
    return polygon(corners);
}

// One vector-drawn size, in pixels. Arena sizes follow the game's proportions where the size
// allows: the revealed patch round the ship reaches 10.5 units, the dashed ring 9.45 to 10, and the
// countdown's band, one plane further from the camera, looks 8.5 to 9 units out.
struct Layout {
    int size;
    double tileCorner, tileRim;  // the floor's rounded square, the whole icon, and its black edge
    double stripePeriod;
    Point arena;  // the ship's place, on its revealed patch of floor
    double patchRadius;
    double ringInner, ringOuter;  // the dashed ring round the ship
    int ringDashes;               // 20 in the game; 0 draws the ring whole
    double bandInner, bandOuter;  // the countdown's band inside it; 0 leaves it out
    double countdownLeft;         // the fraction of the countdown left, which the band shows
    double shipPixelsPerUnit, shipHeading;
    bool shipPods;
    Point shot;  // the shot, and the cube under it
    double shotRadius, shotRingWidth;
    double cubeRadius, cubeEdgeWidth, cubeStripePeriod;  // a stripe period of 0 leaves them out
};

constexpr int kSamplesPerSide = 4;
// Each dash of the ring round the ship covers this share of its part of the turn, as the game's
// 13.5 of every 18 degrees.
constexpr double kDashShare = 0.75;

Canvas drawIcon(const Layout& layout) {
    Canvas canvas(layout.size, kSamplesPerSide);
    const double side = layout.size;
    canvas.fill(roundedSquare(0, 0, side, layout.tileCorner), kBlack);
    const Shape floor = roundedSquare(layout.tileRim, layout.tileRim, side - 2 * layout.tileRim,
                                      layout.tileCorner - layout.tileRim);
    canvas.fill(both(floor, colouredStripes(layout.stripePeriod)), kFloorGrey);

    canvas.fill(disc(layout.arena, layout.patchRadius), kClearGrey);
    const Shape ringRound = ring(layout.arena, layout.ringInner, layout.ringOuter);
    canvas.fill(layout.ringDashes == 0
                    ? ringRound
                    : both(ringRound, dashes(layout.arena, layout.ringDashes, 360.0 / layout.ringDashes * kDashShare)),
                kBlack);
    if (layout.bandOuter > 0) {
        // The countdown runs from straight up round to the left, and reddens as it runs down.
        const auto red = static_cast<std::uint8_t>(std::lround(255 * (1 - layout.countdownLeft)));
        canvas.fill(both(ring(layout.arena, layout.bandInner, layout.bandOuter),
                         sector(layout.arena, 90, 360 * layout.countdownLeft)),
                    Colour{red, 0, 0, 255});
    }

    const Pose ship{layout.arena, layout.shipPixelsPerUnit, layout.shipHeading};
    canvas.fill(teardrop(ship), kBlack);
    canvas.fill(teardrop(ship.shrunk(1 - kOutline)), kWhite);
    if (layout.shipPods) canvas.fill(shipPods(ship), kBlack);

    // Under a shot the floor is not drawn: the clear grey shows, lightened by the shot's disc.
    const Shape shotDisc = disc(layout.shot, layout.shotRadius);
    canvas.fill(shotDisc, kClearGrey);
    canvas.fill(shotDisc, kShotWhite);
    canvas.fill(ring(layout.shot, layout.shotRadius - layout.shotRingWidth, layout.shotRadius), kBlack);

    canvas.fill(hexagon(layout.shot, layout.cubeRadius), kBlack);
    const Shape face = hexagon(layout.shot, layout.cubeRadius * (1 - kOutline));
    canvas.fill(face, kCubeRed);
    if (layout.cubeStripePeriod > 0)
        canvas.fill(both(face, outside(colouredStripes(layout.cubeStripePeriod))), kBlack);
    // The three edges that meet at the corner nearest the camera, so that it reads as a cube.
    for (int corner : {1, 3, 5})
        canvas.fill(both(face, line(layout.shot, cubeCorner(layout.shot, layout.cubeRadius, corner),
                                    layout.cubeEdgeWidth / 2)),
                    kBlack);
    return canvas;
}

Layout layout48() {
    Layout icon{};
    icon.size = 48;
    icon.tileCorner = 7, icon.tileRim = 1;
    icon.stripePeriod = 12;
    icon.arena = {19.5, 28.5}, icon.patchRadius = 15.5;
    icon.ringInner = 13.5, icon.ringOuter = 15, icon.ringDashes = 0;
    icon.shipPixelsPerUnit = 9.5, icon.shipHeading = 45, icon.shipPods = false;
    icon.shot = {35.5, 12.5}, icon.shotRadius = 9, icon.shotRingWidth = 1;
    icon.cubeRadius = 6, icon.cubeEdgeWidth = 1;
    return icon;
}

Layout layout256() {
    Layout icon{};
    icon.size = 256;
    icon.tileCorner = 40, icon.tileRim = 5;
    icon.stripePeriod = 32;
    icon.arena = {104, 152}, icon.patchRadius = 84;
    icon.ringInner = 75.6, icon.ringOuter = 80, icon.ringDashes = 20;
    icon.bandInner = 68, icon.bandOuter = 72, icon.countdownLeft = 0.35;
    icon.shipPixelsPerUnit = 42, icon.shipHeading = 45, icon.shipPods = true;
    icon.shot = {190, 66}, icon.shotRadius = 48, icon.shotRingWidth = 3;
    icon.cubeRadius = 33, icon.cubeEdgeWidth = 6, icon.cubeStripePeriod = 10;
    return icon;
}

// A pixel-by-pixel drawing as a canvas of one sample a pixel.
Canvas drawPixels(const std::vector<std::string>& rows) {
    struct Paint {
        char key;
        std::vector<Colour> layers;  // laid on in order
    };
    const Paint paints[] = {{'k', {kBlack}}, {'f', {kFloorGrey}}, {'g', {kClearGrey}},
                            {'l', {kClearGrey, kShotWhite}}, {'w', {kWhite}}, {'r', {kCubeRed}}};
    Canvas canvas(static_cast<int>(rows.size()), 1);
    for (const Paint& paint : paints) {
        const Shape pixels = [&rows, key = paint.key](double x, double y) {
            return rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == key;
        };
        for (const Colour& colour : paint.layers) canvas.fill(pixels, colour);
    }
    return canvas;
}

void writeIcon(const std::filesystem::path& directory, const Canvas& icon) {
    const std::string name = "icon-" + std::to_string(icon.size()) + ".png";
    writeFile(directory / name, encodePng(icon.size(), icon.size(), icon.pixels()));
}

}  // namespace

void writeProgramIcon(const std::filesystem::path& directory) {
    writeIcon(directory, drawPixels(kPixels16));
    writeIcon(directory, drawPixels(kPixels32));
    writeIcon(directory, drawIcon(layout48()));
    writeIcon(directory, drawIcon(layout256()));
}

}  // namespace assets
