#include "game/ChargeStep.h"
#include "game/ShipHeading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr float fullCharge = 0.0300298538f;  // the first value of the charge that is not below 0.03

// Steps the charge and notes on which steps (counted from 1) the sound plays.
struct ChargeRun {
    float charge = 0;
    float phase = 0;
    std::vector<int> soundSteps;

    void run(int steps, bool charging) {
        for (int i = 1; i <= steps; ++i) step(charging, i);
    }
    void step(bool charging, int stepNumber) {
        const orv::ChargeStep next = orv::stepCharge(charge, phase, charging);
        charge = next.charge;
        phase = next.chargePhase;
        if (next.playsSound) soundSteps.push_back(stepNumber);
    }
    bool atRest() const { return charge == 0 && phase == 0; }
    // Released: the number of steps until charge and phase are both 0 again.
    int stepsToRest() {
        for (int i = 1; i <= 200000; ++i) {
            step(false, i);
            if (atRest()) return i;
        }
        return -1;
    }
};

TEST(ChargeStep, HeldFromRestGrowsFor1001StepsWithTheSoundOnEveryHalfTurn) {
    ChargeRun held;
    held.run(1000, true);
    EXPECT_LT(held.charge, orv::chargeLimit);
    held.step(true, 1001);
    EXPECT_EQ(held.charge, fullCharge);
    for (int i = 1002; i <= 3000; ++i) held.step(true, i);
    EXPECT_EQ(held.charge, fullCharge);

    ASSERT_GE(held.soundSteps.size(), 6u);
    EXPECT_EQ(std::vector<int>(held.soundSteps.begin(), held.soundSteps.begin() + 6),
              (std::vector<int>{458, 647, 793, 915, 1024, 1128}));
    for (std::size_t i = 5; i + 1 < held.soundSteps.size(); ++i) {
        const int gap = held.soundSteps[i + 1] - held.soundSteps[i];
        EXPECT_TRUE(gap == 104 || gap == 105) << "after step " << held.soundSteps[i] << ": " << gap;
    }
}

// Released at full charge: 668 silent steps of decay, one sound on step 669, silence until rest.
// How long the phase then runs on depends on where it stood at the release.
void expectReleaseFromFull(int heldSteps, int expectedStepsToRest) {
    ChargeRun run;
    run.run(heldSteps, true);
    ASSERT_EQ(run.charge, fullCharge);
    run.soundSteps.clear();
    const int steps = run.stepsToRest();
    EXPECT_EQ(run.soundSteps, std::vector<int>{669}) << "held " << heldSteps;
    if (expectedStepsToRest) {
        EXPECT_EQ(steps, expectedStepsToRest) << "held " << heldSteps;
    } else {
        EXPECT_GE(steps, 669) << "held " << heldSteps;
        EXPECT_LE(steps, 983) << "held " << heldSteps;
    }
}

TEST(ChargeStep, ReleasedAtFullDecaysSilentlyThenSoundsOnceAndSettles) {
    ChargeRun run;
    run.run(1001, true);
    run.soundSteps.clear();
    run.run(667, false);
    EXPECT_GT(run.charge, 0.01f);
    run.step(false, 668);
    EXPECT_TRUE(run.soundSteps.empty());
    EXPECT_EQ(run.charge, 0.00999001227f);
    EXPECT_GT(run.phase, 13.0f);  // no remainder is taken during the decay

    // Over two full phase cycles of hold lengths, and the two extremes.
    for (int held = 1001; held < 1001 + 2 * 105; ++held) expectReleaseFromFull(held, 0);
    expectReleaseFromFull(1415, 669);  // phase just short of a half turn at step 669: rest at once
    expectReleaseFromFull(1206, 983);  // phase just past a half turn: a whole half turn to run
}

TEST(ChargeStep, OneStepOfChargeSettlesSilentlyAfter104630Steps) {
    ChargeRun run;
    run.step(true, 1);
    EXPECT_FLOAT_EQ(run.charge, 3e-5f);
    run.soundSteps.clear();
    EXPECT_EQ(run.stepsToRest(), 104630);
    EXPECT_TRUE(run.soundSteps.empty());
}

TEST(ChargeStep, RestStaysAtRest) {
    const orv::ChargeStep next = orv::stepCharge(0, 0, false);
    EXPECT_EQ(next.charge, 0);
    EXPECT_EQ(next.chargePhase, 0);
    EXPECT_FALSE(next.playsSound);
}

struct HeadingCase {
    const char* name;
    cinder::Quatf rotation;  // GLM's constructor takes (w, x, y, z)
    cinder::Vec3f heading;
};

const float s45 = std::sqrt(0.5f);

const HeadingCase headingCases[] = {
    {"identity", cinder::Quatf(1, 0, 0, 0), {0, 1, 0}},
    {"identity with the opposite sign", cinder::Quatf(-1, 0, 0, 0), {0, 1, 0}},
    {"w rounded above 1", cinder::Quatf(1.0000001f, 0, 0, 0), {0, 1, 0}},
    {"w rounded below -1", cinder::Quatf(-1.0000001f, 0, 0, 0), {0, 1, 0}},
    {"quarter turn counterclockwise about z", cinder::Quatf(s45, 0, 0, s45), {-1, 0, 0}},
    {"the same, with the opposite sign", cinder::Quatf(-s45, 0, 0, -s45), {-1, 0, 0}},
    {"quarter turn clockwise about z", cinder::Quatf(s45, 0, 0, -s45), {1, 0, 0}},
    {"half turn about z", cinder::Quatf(0, 0, 0, 1), {0, -1, 0}},
    {"30 degrees about z", cinder::Quatf(std::cos(0.2617994f), 0, 0, std::sin(0.2617994f)), {-0.5f, 0.8660254f, 0}},
    {"quarter turn about x", cinder::Quatf(s45, s45, 0, 0), {0, 0, 1}},
};

TEST(ShipHeading, IsTheRotationAppliedToTheNoseAxis) {
    for (const HeadingCase& c : headingCases) {
        const cinder::Vec3f h = orv::shipHeading(c.rotation);
        EXPECT_NEAR(h.x, c.heading.x, 1e-6f) << c.name;
        EXPECT_NEAR(h.y, c.heading.y, 1e-6f) << c.name;
        EXPECT_NEAR(h.z, c.heading.z, 1e-6f) << c.name;
    }
}

}  // namespace
