#include "game/TargetGeometry.h"

#include <cmath>

namespace orv {

namespace {

constexpr float twoPi = 6.2831855f;
constexpr float pi = 3.1415927f;
constexpr float quarterTurn = 1.5707964f;
constexpr float markerScalePerChord = 5.0f;  // marker scale of a cube chordDistance from the centre
constexpr float fadeWidth = 2.0f;            // in marker scale: the last 5.6 units before the rim

// A longitude in [-pi, pi] from a fraction.
float longitude(float f) { return twoPi * f - pi; }

// The point of the unit sphere at z = 2 fz - 1 and longitude phi.
cinder::Vec3f spherePoint(float fz, float phi) {
    const float z = 2.0f * fz - 1.0f;
    const float rho = std::sqrt(1.0f - z * z);
    return cinder::Vec3f(rho * std::cos(phi), rho * std::sin(phi), z);
}

float planarLength(const cinder::Vec3f& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

TargetPath targetPath(float f1, float f2, float f3, float f4) {
    const float phi = longitude(f2);
    const cinder::Vec3f onSphere = spherePoint(f1, phi);
    // At the poles (f1 = 0 or 1) the planar part vanishes and has no direction; the longitude
    // alone still gives one, the same that it gives everywhere else.
    const float planar = planarLength(onSphere);
    const cinder::Vec2f bearing = planar > 0 ? cinder::Vec2f(onSphere.x, onSphere.y) / planar
                                             : cinder::Vec2f(std::cos(phi), std::sin(phi));
    const cinder::Vec2f nearest = chordDistance * bearing;

    // The chord's direction: the nearest point turned counter-clockwise by the single-precision
    // quarter turn, whose cosine is about -4.37e-8 rather than 0.
    const float c = std::cos(quarterTurn);
    const float s = std::sin(quarterTurn);
    const cinder::Vec2f q(nearest.x * c - nearest.y * s, nearest.x * s + nearest.y * c);
    const cinder::Vec2f along = q / std::sqrt(q.x * q.x + q.y * q.y);

    const float halfChord = std::sqrt(arenaRadius * arenaRadius - chordDistance * chordDistance);
    TargetPath path;
    path.entry = cinder::Vec3f(nearest.x + halfChord * along.x, nearest.y + halfChord * along.y, driftPlaneZ);
    // Entering at the counter-clockwise end and running back through the nearest point turns
    // the cube clockwise about the centre.
    path.velocity = cinder::Vec3f(-driftSpeed * along.x, -driftSpeed * along.y, 0.0f);

    const cinder::Vec3f axis = spherePoint(f3, longitude(f4));
    path.spin = spinRate * (axis / std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z));
    return path;
}

MarkerPose markerPose(const cinder::Vec3f& cube) {
    const float r = std::sqrt(cube.x * cube.x + cube.y * cube.y + cube.z * cube.z);
    // The angle between the cube and +y, signed toward the cube's side; taken in double.
    const double a = std::acos(static_cast<double>(cube.y / r));
    MarkerPose pose;
    pose.bearing = cube.x < 0 ? a : -a;
    pose.rotation = cinder::Quatf(static_cast<float>(std::cos(pose.bearing / 2)), 0.0f, 0.0f,
                                  static_cast<float>(std::sin(pose.bearing / 2)));
    const float s = r / chordDistance * markerScalePerChord;
    pose.scale = cinder::Vec3f(s, s, 1.0f);
    const float rimScale = arenaRadius / chordDistance * markerScalePerChord;
    pose.alpha = s > rimScale - fadeWidth ? (rimScale - s) / fadeWidth : 1.0f;
    return pose;
}

bool insideArena(const cinder::Vec3f& position) {
    return planarLength(position) <= arenaRadius && position.z <= arenaRadius;
}

}  // namespace orv
