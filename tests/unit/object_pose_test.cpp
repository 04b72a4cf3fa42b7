/*
 * Checks orv::turnAboutZ: after the turn, an object's rotation is a pure turn about z whose angle
 * is the previous angle about z plus the increment, and its position is unchanged. The angle is
 * read back from where the rotation sends the x axis.
 */
#include "game/ObjectPose.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/ObjectData.h"

namespace {

// Expects a unit axis; the quaternion is built with w first, matching GLM's constructor.
cinder::Quatf aboutAxis(const cinder::Vec3f& axis, float angle) {
    return cinder::Quatf(std::cos(angle / 2), axis.x * std::sin(angle / 2), axis.y * std::sin(angle / 2),
                         axis.z * std::sin(angle / 2));
}

struct TurnCase {
    const char* name;
    cinder::Quatf start;
    float increment;
    float expectedAngle;  // about z, radians
};

// Starting at 3.1 and adding 0.1 gives 3.2, past pi, so the result must not wrap to the wrong
// side. A start tilted only about x has no angle about z, so it must end as a pure 0.2 turn about
// z with the z axis unchanged.
const TurnCase turnCases[] = {
    {"from the identity", cinder::Quatf(1, 0, 0, 0), 0.001f, 0.001f},
    {"clockwise", aboutAxis({0, 0, 1}, 1.0f), -0.25f, 0.75f},
    {"across the half turn", aboutAxis({0, 0, 1}, 3.1f), 0.1f, 3.2f},
    {"a tilt about x is dropped", aboutAxis({1, 0, 0}, 0.5f), 0.2f, 0.2f},
};

// Bodiless objects keep the pose written to them; the turn is read back from the rotation alone.
TEST(ObjectPose, TurnAboutZAdvancesTheRollAngle) {
    for (const TurnCase& c : turnCases) {
        // The null pointers give an object with no body, so nothing but the turn changes its pose.
        orv::ObjectData object(nullptr, nullptr, cinder::Vec3f(1, 2, 3), c.start, cinder::Vec3f(1, 1, 1));
        orv::turnAboutZ(object, c.increment);
        const cinder::Vec3f x = object.rotation * cinder::Vec3f(1, 0, 0);
        const cinder::Vec3f z = object.rotation * cinder::Vec3f(0, 0, 1);
        EXPECT_NEAR(x.x, std::cos(c.expectedAngle), 1e-6f) << c.name;
        EXPECT_NEAR(x.y, std::sin(c.expectedAngle), 1e-6f) << c.name;
        EXPECT_NEAR(z.z, 1.0f, 1e-6f) << c.name;
        EXPECT_EQ(object.position, cinder::Vec3f(1, 2, 3)) << c.name;
    }
}

TEST(ObjectPose, TurningStepByStepAddsUp) {
    orv::ObjectData object(nullptr, nullptr, cinder::Vec3f(0, 0, 0), cinder::Quatf(1, 0, 0, 0), cinder::Vec3f(1, 1, 1));
    // 1000 steps of 0.005 rad make 5 rad. The tolerance is 1e-4 instead of 1e-6 to allow for
    // rounding summed over the steps.
    for (int i = 0; i < 1000; ++i) orv::turnAboutZ(object, 0.005f);  // 5 rad: past the half turn
    const cinder::Vec3f x = object.rotation * cinder::Vec3f(1, 0, 0);
    EXPECT_NEAR(x.x, std::cos(5.0f), 1e-4f);
    EXPECT_NEAR(x.y, std::sin(5.0f), 1e-4f);
}

}  // namespace
