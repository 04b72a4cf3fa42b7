// The arithmetic of a target's flight, free of drawing and physics: the chord a respawned cube
// runs along, the pose and fade of its marker ring, and the in-arena test. World units, seconds,
// radians; single precision except where a function says otherwise.
#pragma once

#include "kit/Vector.h"

namespace orv {

constexpr float arenaRadius = 36.0f;     // the rim, about the origin in the plane
constexpr float chordDistance = 14.0f;   // every path passes this close to the centre
constexpr float driftPlaneZ = -3.0f;     // every entry point lies in it; a capture needs it exactly
constexpr float driftSpeed = 5.0f;       // along the chord, units per second
constexpr float spinRate = 5.0f;         // about the path's random axis, radians per second
constexpr float maxRespawnDelay = 8.0f;  // seconds

// Where a respawned cube enters and how it moves.
struct TargetPath {
    cinder::Vec3f entry;     // on the rim, in the drift plane
    cinder::Vec3f velocity;  // along the chord toward its far end; clockwise about the centre seen from +z
    cinder::Vec3f spin;      // angular velocity, of length spinRate
};

// The path drawn from four fractions in [0, 1]: f1 and f2 pick the bearing of the chord's
// nearest point to the centre (f1 as the z of a point on the unit sphere, of which only the
// planar direction is kept; f2 as its longitude), f3 and f4 pick the spin axis the same way.
TargetPath targetPath(float f1, float f2, float f3, float f4);

// How the marker ring shows a cube at `cube`.
struct MarkerPose {
    double bearing;          // radians about +z from +y to the cube; from the full distance, z included
    cinder::Quatf rotation;  // the turn by `bearing` about z
    cinder::Vec3f scale;     // (s, s, 1) with s = |cube| / chordDistance * 5: the ring's radius is s / 2
    float alpha;             // 1 up to |cube| = 30.4, falling linearly to 0 at 36 and below 0 beyond
};

MarkerPose markerPose(const cinder::Vec3f& cube);

// Within the rim in the plane and not above z = arenaRadius.
bool insideArena(const cinder::Vec3f& position);

}  // namespace orv
