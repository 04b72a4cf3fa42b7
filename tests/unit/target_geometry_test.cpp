#include "game/TargetGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace {

constexpr double degreesPerRadian = 180.0 / 3.14159265358979323846;

struct BearingCase {
    const char* name;
    cinder::Vec3f cube;
    double degrees;     // the marker's turn about z from +y
    double tolerance;
    cinder::Vec2f pointer;  // where the turn carries the ring's point (+y), in the plane
};

class MarkerBearing : public ::testing::TestWithParam<BearingCase> {};

TEST_P(MarkerBearing, TurnsThePointerTowardTheCube) {
    const BearingCase& c = GetParam();
    const orv::MarkerPose pose = orv::markerPose(c.cube);
    EXPECT_NEAR(pose.bearing * degreesPerRadian, c.degrees, c.tolerance);
    const cinder::Vec3f pointer = pose.rotation * cinder::Vec3f(0, 1, 0);
    EXPECT_NEAR(pointer.x, c.pointer.x, 1e-6f);
    EXPECT_NEAR(pointer.y, c.pointer.y, 1e-6f);
    EXPECT_NEAR(pointer.z, 0.0f, 1e-6f);
}

// The angle is taken from the full distance, z included, so a cube straight up the screen is
// still turned away from +y by atan(3 / 14).
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkerBearing,
    ::testing::Values(BearingCase{"right", {14, 0, -3}, -90.0, 0.0, {1, 0}},
                      BearingCase{"left", {-14, 0, -3}, 90.0, 0.0, {-1, 0}},
                      BearingCase{"up", {0, 14, -3}, -12.0948, 1e-4, {0.2095290f, 0.9778024f}},
                      BearingCase{"down", {0, -14, -3}, -167.9052, 1e-4, {0.2095290f, -0.9778024f}}),
    [](const ::testing::TestParamInfo<BearingCase>& info) { return info.param.name; });

struct FadeCase {
    const char* name;
    cinder::Vec3f cube;
    float alpha;
    float tolerance;
};

class MarkerFade : public ::testing::TestWithParam<FadeCase> {};

TEST_P(MarkerFade, FadesOverTheLastUnitsBeforeTheRim) {
    const FadeCase& c = GetParam();
    EXPECT_NEAR(orv::markerPose(c.cube).alpha, c.alpha, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MarkerFade,
    ::testing::Values(FadeCase{"nearCentre", {14, 0, -3}, 1.0f, 0.0f},
                      FadeCase{"fadeStart", {30.4f, 0, 0}, 1.0f, 0.0f},
                      FadeCase{"halfway", {33.2f, 0, 0}, 0.5f, 1e-5f},
                      FadeCase{"rim", {36, 0, 0}, 0.0f, 0.0f},
                      // planar 36 in the drift plane: r is about 36.125, just past the fade's end
                      FadeCase{"rimInDriftPlane", {36, 0, -3}, -0.0222f, 1e-4f}),
    [](const ::testing::TestParamInfo<FadeCase>& info) { return info.param.name; });

TEST(MarkerScale, RingRadiusIsAFifthOfFourteenthsOfTheFullDistance) {
    // At the chord distance the ring's radius is 2.5: half of scale 5.
    EXPECT_EQ(orv::markerPose({0, 14, 0}).scale, cinder::Vec3f(5, 5, 1));
    EXPECT_NEAR(orv::markerPose({12, 0, -3}).scale.x, std::sqrt(153.0f) / 14 * 5, 1e-5f);
}

struct PathCase {
    const char* name;
    float f1, f2, f3, f4;
};

class RespawnPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(RespawnPath, EntersOnTheRimAndCrossesClockwiseFourteenFromTheCentre) {
    const PathCase& c = GetParam();
    const orv::TargetPath path = orv::targetPath(c.f1, c.f2, c.f3, c.f4);
    const cinder::Vec3f& e = path.entry;
    const cinder::Vec3f& v = path.velocity;
    ASSERT_TRUE(std::isfinite(e.x) && std::isfinite(e.y));
    EXPECT_NEAR(std::hypot(e.x, e.y), 36.0f, 1e-4f);
    EXPECT_EQ(e.z, -3.0f);
    EXPECT_NEAR(glm::length(v), 5.0f, 1e-5f);
    EXPECT_EQ(v.z, 0.0f);

    // The point of the path nearest the centre, 14 away along the longitude that f2 picks.
    const cinder::Vec2f planarEntry(e.x, e.y), planarVelocity(v.x, v.y);
    const cinder::Vec2f nearest =
        planarEntry - glm::dot(planarEntry, planarVelocity) / glm::dot(planarVelocity, planarVelocity) * planarVelocity;
    const float phi = 6.2831855f * c.f2 - 3.1415927f;
    EXPECT_NEAR(nearest.x, 14 * std::cos(phi), 1e-4f);
    EXPECT_NEAR(nearest.y, 14 * std::sin(phi), 1e-4f);

    EXPECT_LT(glm::dot(planarEntry, planarVelocity), 0.0f);  // heads into the arena
    EXPECT_LT(e.x * v.y - e.y * v.x, 0.0f);                    // clockwise seen from +z
    EXPECT_NEAR(glm::length(path.spin), 5.0f, 1e-5f);
}

// f1 = 0 and 1 put the first draw on a pole of the sphere, where its planar part has no
// direction: the longitude alone must still give one.
INSTANTIATE_TEST_SUITE_P(
    Cases, RespawnPath,
    ::testing::Values(PathCase{"middle", 0.5f, 0.5f, 0.5f, 0.5f}, PathCase{"mixed", 0.1f, 0.9f, 0.3f, 0.7f},
                      PathCase{"southPole", 0.0f, 0.25f, 1.0f, 0.0f}, PathCase{"northPole", 1.0f, 0.6f, 0.0f, 1.0f},
                      PathCase{"longitudeEnds", 0.75f, 0.0f, 0.2f, 1.0f}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return info.param.name; });

struct InsideCase {
    cinder::Vec3f position;
    bool inside;
};

TEST(InsideArena, RimAndCeilingAtThirtySixBelong) {
    for (const InsideCase& c : {InsideCase{{36, 0, -3}, true}, InsideCase{{36.001f, 0, -3}, false},
                                InsideCase{{0, -36, -3}, true}, InsideCase{{25.5f, 25.5f, -3}, false},
                                InsideCase{{10, 0, 36}, true}, InsideCase{{10, 0, 36.001f}, false},
                                InsideCase{{0, 0, -100}, true}})
        EXPECT_EQ(orv::insideArena(c.position), c.inside)
            << c.position.x << ", " << c.position.y << ", " << c.position.z;
}

}  // namespace
