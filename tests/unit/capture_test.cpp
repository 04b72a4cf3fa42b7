#include "game/CaptureReach.h"

#include <gtest/gtest.h>

#include "game/PlayerCam.h"

namespace {

// The game's start camera in a 1280x720 window, looking down from (0, 0, 50) at the origin.
orv::CaptureView gameView() { return orv::CaptureView(orv::startCamera(1280.0f / 720.0f), 1280.0f, 720.0f); }

bool withinReach(const cinder::Vec3f& target, const cinder::Vec3f& shot) {
    const orv::CaptureView view = gameView();
    return orv::withinReach(view, target, view.project(target), shot);
}

struct ReachCase {
    const char* name;
    cinder::Vec3f target;
    cinder::Vec3f shot;
    bool within;
};

class CaptureReach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(CaptureReach, ComparesTheTargetWithFiveUnitsAtTheShotsDepthOnScreen) {
    const ReachCase& c = GetParam();
    EXPECT_EQ(withinReach(c.target, c.shot), c.within);
}

// The reach is measured on screen. The cubes lie 53 below the eye, the shots 49.99 and their
// offset point, at twice the shot's z, 49.98; so from a shot on the view axis the reach covers
// 5 x 53 / 49.98 = 5.3021 units of the drift plane (5.3011 were the offset at the shot's own
// depth), in every direction (the window's y runs down, which mirrors the offset but keeps its
// length). Off the axis the shot's own projection moves outward too: a cube straight below a
// shot at x = 20 is 1.2 units from it on screen, and the reach toward +x ends at 26.51.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaptureReach,
    ::testing::Values(ReachCase{"justInsideAlongX", {5.3018f, 0, -3}, {0, 0, 0.01f}, true},
                      ReachCase{"justOutsideAlongX", {5.3025f, 0, -3}, {0, 0, 0.01f}, false},
                      ReachCase{"justInsideAlongY", {0, -5.3018f, -3}, {0, 0, 0.01f}, true},
                      ReachCase{"justOutsideAlongY", {0, 5.3025f, -3}, {0, 0, 0.01f}, false},
                      ReachCase{"justInsideDiagonal", {3.7489f, 3.7489f, -3}, {0, 0, 0.01f}, true},
                      ReachCase{"justOutsideDiagonal", {3.7496f, 3.7496f, -3}, {0, 0, 0.01f}, false},
                      ReachCase{"belowAnOffAxisShot", {20, 0, -3}, {20, 0, 0.01f}, true},
                      ReachCase{"insideFromAnOffAxisShot", {26.45f, 0, -3}, {20, 0, 0.01f}, true},
                      ReachCase{"outsideFromAnOffAxisShot", {26.55f, 0, -3}, {20, 0, 0.01f}, false},
                      ReachCase{"risenAHair", {1, 0, -2.9999998f}, {0, 0, 0.01f}, false},
                      ReachCase{"sunkAHair", {1, 0, -3.0000002f}, {0, 0, 0.01f}, false},
                      ReachCase{"rising", {3, 0, 10}, {3, 0, 0.01f}, false},
                      // both on the view axis project to the window's centre: no direction
                      ReachCase{"coincidingProjections", {0, 0, -3}, {0, 0, 0.01f}, false}),
    [](const ::testing::TestParamInfo<ReachCase>& info) { return info.param.name; });

TEST(CaptureView, KeepsItsOwnCopyOfTheCamera) {
    cinder::CameraPersp camera = orv::startCamera(1280.0f / 720.0f);
    const orv::CaptureView view(camera, 1280.0f, 720.0f);
    const cinder::Vec2f before = view.project(cinder::Vec3f(10, 5, -3));
    camera.setEyePoint(cinder::Vec3f(0.5f, 0.5f, 50));  // a shake after the command arrived
    EXPECT_EQ(view.project(cinder::Vec3f(10, 5, -3)), before);
    EXPECT_EQ(view.project(cinder::Vec3f(0, 0, 0)), cinder::Vec2f(640, 360));
}

}  // namespace
