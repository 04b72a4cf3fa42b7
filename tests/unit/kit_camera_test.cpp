/*
 * Checks the kit's perspective camera: orientation and view direction, the screen and model-view
 * mappings, how orientations are normalised, copying, and one orbit step done by hand. Most cases
 * start from orv::startCamera, which must give a 60 degree camera at (0, 0, 50) looking at the
 * origin, with near 1 and far 1000. Vectors are compared component by component within a
 * tolerance. Quaternions are compared the same way, so q and -q, which are the same rotation,
 * count as different.
 */
#include "kit/Camera.h"

#include <cmath>

#include <gtest/gtest.h>

#include "game/PlayerCam.h"

namespace {

using cinder::CameraPersp;
using cinder::Quatf;
using cinder::Vec2f;
using cinder::Vec3f;

// Absolute slack per component, loose enough for float rounding in the rotations and lengths
// below.
constexpr float tolerance = 2e-5f;

void expectNear(const Vec3f& actual, const Vec3f& expected, float within = tolerance) {
    EXPECT_NEAR(actual.x, expected.x, within);
    EXPECT_NEAR(actual.y, expected.y, within);
    EXPECT_NEAR(actual.z, expected.z, within);
}

// Compares raw components, so the test pins the sign the camera stores, not just the rotation.
void expectNear(const Quatf& actual, const Quatf& expected) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

// The game's start camera for a 1280 x 720 window: 60 degrees, at (0, 0, 50) looking at the origin.
CameraPersp gameCamera() { return orv::startCamera(1280.0f / 720.0f); }

// Exact equality holds here because the view is along -z with no rotation at all, so nothing is
// rounded; the centre of interest is the eye's distance, 50.
TEST(Camera, LookingAtTheOriginFromFiftyUnitsIsTheIdentityOrientation) {
    const CameraPersp camera = gameCamera();
    EXPECT_EQ(camera.getOrientation(), Quatf(1, 0, 0, 0));
    EXPECT_EQ(camera.getViewDirection(), Vec3f(0, 0, -1));
    EXPECT_EQ(camera.getCenterOfInterest(), 50.0f);
    EXPECT_EQ(camera.getCenterOfInterestPoint(), Vec3f(0, 0, 0));
}

// The eye-to-target difference is (-12, -4, 7), so the distance is sqrt(209), about 14.46. A zero
// y on the right axis means no roll; a positive y on the up axis means world up stays up on
// screen.
TEST(Camera, LookAtKeepsWorldUpUpwardOnScreen) {
    CameraPersp camera;
    camera.lookAt(Vec3f(10, 5, -3), Vec3f(-2, 1, 4));
    expectNear(camera.getViewDirection(), glm::normalize(Vec3f(-12, -4, 7)));
    const Vec3f right = camera.getOrientation() * Vec3f(1, 0, 0);
    const Vec3f up = camera.getOrientation() * Vec3f(0, 1, 0);
    EXPECT_NEAR(right.y, 0.0f, tolerance);  // no roll
    EXPECT_GT(up.y, 0.0f);
    EXPECT_NEAR(camera.getCenterOfInterest(), std::sqrt(144.0f + 16.0f + 49.0f), tolerance);
}

// halfHeight = 50 tan 30 deg, about 28.87, and halfWidth is about 51.32. Points on the plane z = 0
// at those offsets must land on the window's edges. The point at z = 25 lies on the axis, so it
// still maps to the centre. The point at z = -50 is 100 units away, so its y of halfHeight maps to
// 180, halfway up from the centre at 360.
TEST(Camera, WorldToScreenMapsTheViewToWindowPixelsWithYDownward) {
    const CameraPersp camera = gameCamera();
    // At 50 units the view is 50 tan(30 deg) high above the axis and 16/9 of that to the side.
    const float halfHeight = 50.0f * std::tan(glm::radians(30.0f));
    const float halfWidth = halfHeight * 1280.0f / 720.0f;
    const struct {
        Vec3f world;
        Vec2f screen;
    } cases[] = {
        {{0, 0, 0}, {640, 360}},
        {{0, halfHeight, 0}, {640, 0}},
        {{halfWidth, -halfHeight, 0}, {1280, 720}},
        {{-halfWidth / 2, 0, 0}, {320, 360}},
        {{0, 0, 25}, {640, 360}},
        {{0, halfHeight, -50}, {640, 180}},  // twice as far: half as far from the centre
    };
    for (const auto& c : cases) {
        // Pixel y grows downward, so +halfHeight maps to row 0.
        const Vec2f screen = camera.worldToScreen(c.world, 1280.0f, 720.0f);
        EXPECT_NEAR(screen.x, c.screen.x, 1e-3f) << c.world.x << " " << c.world.y << " " << c.world.z;
        EXPECT_NEAR(screen.y, c.screen.y, 1e-3f) << c.world.x << " " << c.world.y << " " << c.world.z;
    }
}

// An arbitrary eye and a tilted orientation check that the model-view matrix is the inverse of the
// camera's pose: the eye goes to the origin and the view direction goes to -z.
TEST(Camera, ModelViewTakesTheEyeToTheOriginLookingDownMinusZ) {
    CameraPersp camera;
    camera.setEyePoint(Vec3f(3, -2, 7));
    camera.setOrientation(glm::angleAxis(0.7f, glm::normalize(Vec3f(1, 2, -0.5f))));
    const cinder::Matrix44f& modelView = camera.getModelViewMatrix();
    expectNear(Vec3f(modelView * cinder::Vec4f(camera.getEyePoint(), 1)), Vec3f(0, 0, 0));
    expectNear(Vec3f(modelView * cinder::Vec4f(camera.getEyePoint() + 4.0f * camera.getViewDirection(), 1)),
               Vec3f(0, 0, -4));
}

// Each case is a raw quaternion and the unit one it must be stored as. (4, 0, 3, 0) has length 5
// and becomes (0.8, 0, 0.6, 0), a turn of 2 acos 0.8, about 73.7 deg, about y. That turn moves -z
// to (-0.96, 0, -0.28). A zero quaternion can't be normalised and must fall back to the identity.
TEST(Camera, SetOrientationNormalisesAndTreatsZeroAsIdentity) {
    const struct {
        Quatf given, stored;  // GLM's constructor takes w first
        Vec3f viewDirection;
    } cases[] = {
        {Quatf(2, 0, 0, 0), Quatf(1, 0, 0, 0), Vec3f(0, 0, -1)},
        {Quatf(0, 0, 0, 0), Quatf(1, 0, 0, 0), Vec3f(0, 0, -1)},
        {Quatf(4, 0, 3, 0), Quatf(0.8f, 0, 0.6f, 0), Vec3f(-0.96f, 0, -0.28f)},  // 73.7 deg about y
        {Quatf(0, 0, 0, 5), Quatf(0, 0, 0, 1), Vec3f(0, 0, -1)},                 // half a turn about z
    };
    for (const auto& c : cases) {
        CameraPersp camera = gameCamera();
        camera.setOrientation(c.given);
        expectNear(camera.getOrientation(), c.stored);
        expectNear(camera.getViewDirection(), c.viewDirection);
        // Changing the orientation must not move the eye.
        EXPECT_EQ(camera.getEyePoint(), Vec3f(0, 0, 50));
    }
}

// The matrices are captured before the copy. The original is then changed, so a copy that shared
// or cached state with it would show the new matrices.
TEST(Camera, AssignmentCopiesTheWholeCameraAndChangesRecomputeTheMatrices) {
    CameraPersp original = gameCamera();
    const cinder::Matrix44f projection = original.getProjectionMatrix();
    const cinder::Matrix44f modelView = original.getModelViewMatrix();
    CameraPersp copy;
    copy = original;

    original.setPerspective(90.0f, 1.0f, 2.0f, 10.0f);
    original.setEyePoint(Vec3f(1, 2, 3));
    EXPECT_NE(original.getProjectionMatrix(), projection);
    EXPECT_NE(original.getModelViewMatrix(), modelView);

    EXPECT_EQ(copy.getProjectionMatrix(), projection);
    EXPECT_EQ(copy.getModelViewMatrix(), modelView);
    EXPECT_EQ(copy.getEyePoint(), Vec3f(0, 0, 50));
    EXPECT_EQ(copy.getCenterOfInterest(), 50.0f);
    EXPECT_EQ(copy.getFov(), 60.0f);
    EXPECT_EQ(copy.getNearClip(), 1.0f);
    EXPECT_EQ(copy.getFarClip(), 1000.0f);
    EXPECT_EQ(copy.getAspectRatio(), 1280.0f / 720.0f);
}

// One orbit step of the game camera (yaw 0.1 rad about the world's up axis through the centre
// of interest), done with the camera's own operations.
TEST(Camera, AnOrbitStepMovesTheEyeAndKeepsTheCentreOfInterest) {
    // Rotating (0, 0, 50) by 0.1 rad about y gives (50 sin 0.1, 0, 50 cos 0.1) = (4.99167, 0,
    // 49.75021). The orientation becomes (cos 0.05, 0, sin 0.05, 0). The centre is read before the
    // eye moves, because it is derived from the eye and the orientation.
    CameraPersp camera = gameCamera();
    const Quatf yaw = glm::angleAxis(0.1f, Vec3f(0, 1, 0));
    const Vec3f centre = camera.getCenterOfInterestPoint();
    camera.setEyePoint(centre + yaw * (camera.getEyePoint() - centre));
    camera.setOrientation(yaw * camera.getOrientation());
    expectNear(camera.getEyePoint(), Vec3f(4.99167f, 0, 49.75021f));
    expectNear(camera.getOrientation(), Quatf(0.998750f, 0, 0.049979f, 0));
    expectNear(camera.getCenterOfInterestPoint(), Vec3f(0, 0, 0));
}

}  // namespace
