/*
 * Checks orv::PlayerCam. update(dt) orbits the camera's eye about its centre of interest by
 * yawRate and pitchRate times dt, and turns the orientation to match. reset() restores savedCamera
 * and zeroes both rates. Tests set the public rates and fields directly, as the game's shake code
 * does.
 */
#include "game/PlayerCam.h"

#include <gtest/gtest.h>

namespace {

constexpr float tolerance = 2e-5f;

// The start camera of a 1280x720 window, its eye moved to `eye` as a shake moves it.
cinder::CameraPersp gameCamera(const cinder::Vec3f& eye = cinder::Vec3f(0, 0, 50)) {
    cinder::CameraPersp camera = orv::startCamera(1280.0f / 720.0f);
    camera.setEyePoint(eye);
    return camera;
}

void expectNear(const cinder::Vec3f& actual, const cinder::Vec3f& expected) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void expectNear(const cinder::Quatf& actual, const cinder::Quatf& expected) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

// With both rates at zero the eye and orientation must be left bit for bit, so update can't
// rebuild them through rotations that round.
TEST(PlayerCam, AtRestTheOrbitLeavesEyeAndOrientationExactly) {
    for (const cinder::Vec3f& eye : {cinder::Vec3f(0, 0, 50), cinder::Vec3f(3.5f, -2.25f, 50)}) {
        orv::PlayerCam cam(gameCamera(eye));
        cam.update(0.001f);
        EXPECT_EQ(cam.camera.getEyePoint(), eye);
        EXPECT_EQ(cam.camera.getOrientation(), cinder::Quatf(1, 0, 0, 0));
    }
}

struct OrbitCase {
    const char* name;
    cinder::Quatf startOrientation;
    float yawRate, pitchRate;
    cinder::Vec3f eye;
    cinder::Quatf orientation;  // stored x, y, z, w; GLM's constructor takes w first
};

class PlayerCamOrbit : public ::testing::TestWithParam<OrbitCase> {};

// A rate of 1 for 0.1 s turns by 0.1 rad, the same step as the camera test's hand-made orbit, so
// the numbers match. The expected centre is computed from the starting camera and must not drift.
TEST_P(PlayerCamOrbit, TurnsTheEyeAboutTheCentreOfInterest) {
    const OrbitCase& c = GetParam();
    cinder::CameraPersp start = gameCamera();
    start.setOrientation(c.startOrientation);
    orv::PlayerCam cam(start);
    cam.yawRate = c.yawRate;
    cam.pitchRate = c.pitchRate;
    cam.update(0.1f);
    expectNear(cam.camera.getEyePoint(), c.eye);
    expectNear(cam.camera.getOrientation(), c.orientation);
    expectNear(cam.camera.getCenterOfInterestPoint(),
               start.getEyePoint() + start.getViewDirection() * start.getCenterOfInterest());
}

// Pitch lifts the eye to y = 4.99167 with a rotation about -x. Starting half a turn about z (w =
// 0, z = 1) flips the camera's axes, so the same yaw sends the eye to -x.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerCamOrbit,
    ::testing::Values(
        OrbitCase{"yaw", cinder::Quatf(1, 0, 0, 0), 1, 0, {4.99167f, 0, 49.75021f}, cinder::Quatf(0.998750f, 0, 0.049979f, 0)},
        OrbitCase{"pitch", cinder::Quatf(1, 0, 0, 0), 0, 1, {0, 4.99167f, 49.75021f}, cinder::Quatf(0.998750f, -0.049979f, 0, 0)},
        OrbitCase{"upsideDownYaw", cinder::Quatf(0, 0, 0, 1), 1, 0, {-4.99167f, 0, 49.75021f}, cinder::Quatf(0, -0.049979f, 0, 0.998750f)}),
    [](const ::testing::TestParamInfo<OrbitCase>& info) { return info.param.name; });

// savedCamera holds the shaken eye here, and update has moved the camera, so only a restore from
// savedCamera gives (0.5, 0.25, 50) back.
TEST(PlayerCam, ResetRestoresTheSavedCameraAndZeroesTheRates) {
    orv::PlayerCam cam(gameCamera());
    cinder::CameraPersp shaken = cam.camera;
    shaken.setEyePoint(cinder::Vec3f(0.5f, 0.25f, 50));
    cam.camera = shaken;
    cam.savedCamera = cam.camera;  // a shake overwrites the saved copy
    cam.yawRate = 1;
    cam.pitchRate = 1;
    cam.update(0.1f);
    cam.reset();
    EXPECT_EQ(cam.camera.getEyePoint(), cinder::Vec3f(0.5f, 0.25f, 50));
    EXPECT_EQ(cam.yawRate, 0.0f);
    EXPECT_EQ(cam.pitchRate, 0.0f);
}

}  // namespace
