// The ship's shape, which its meshes model in 3-D and the program's icon draws from above: a
// teardrop whose nose points along +y (the ship's heading) and, beside it, the two pods of its
// spinning part. Units are the meshes' own (the teardrop's round end has radius 0.5).
#pragma once

namespace assets {

// The teardrop: a sphere of this radius round the origin whose +y half is drawn out so that its
// pole reaches kShipTipY.
constexpr double kShipRadius = 0.5;
constexpr double kShipTipY = 1.2896;

// Where a point of the sphere at height y, on a ring of radius ringRadius about the y axis, lies
// once drawn out. The lower half stays as it is; the upper half is lifted by an amount that grows
// as the ring narrows: nothing at the equator (smoothly, so the two halves join without a crease),
// the whole of kShipTipY - kShipRadius at the pole. The flanks come out slightly concave, to a
// point.
inline double shipHeight(double y, double ringRadius) {
    const double narrowing = 1.0 - ringRadius / kShipRadius;
    return y <= 0.0 ? y : y + (kShipTipY - kShipRadius) * narrowing * narrowing;
}

// The pods: cylinders of radius kPodRadius along y, centred at x = -kPodCentreX and
// x = +kPodCentreX, from kPodBottomY to kPodTopY.
constexpr double kPodRadius = 0.15;
constexpr double kPodCentreX = 0.75;
constexpr double kPodBottomY = -0.675;
constexpr double kPodTopY = 0.075;

}  // namespace assets
