/*
 * Drives orv::runFrame with an injected clock and a recording FrameWork to pin down the loop's
 * timing rules. Fixed steps of exactly 1 ms come from whole milliseconds of elapsed time, at most
 * 16 per pass, and the excess is dropped. A controller scan runs on every tenth step, counted
 * across passes, and frame-rate and step-rate samples fall due once a second. The loop keeps its
 * counters in orv globals, so each test resets them before starting the frame clock.
 */
#include "game/FrameLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what the loop drives; controller scans are logged by fixed-step number.
class RecordingWork : public orv::FrameWork {
public:
    std::vector<float> frameDts;
    int steps = 0;
    std::vector<int> scansAtStep;
    int polls = 0;
    int physicsSteps = 0;
    std::vector<float> stepRateSamples;
    std::vector<std::pair<float, float>> frameRateSamples;
    bool inputExists = true;
    std::vector<std::string> calls;  // every call, in the order the loop made them

    void sampleFrameRate(float frames, float msPerFrame) override {
        frameRateSamples.emplace_back(frames, msPerFrame);
        calls.push_back("frame rate");
    }
    void frameUpdate(float dt) override {
        frameDts.push_back(dt);
        calls.push_back("frame");
    }
    void fixedStep(float dt) override {
        // Every fixed step must be handed exactly 1 ms, whatever the length of the pass.
        EXPECT_EQ(dt, 0.001f);
        ++steps;
        calls.push_back("step");
    }
    bool controllersActive() override { return inputExists; }
    void scanControllers() override {
        // The scan comes after the step's fixedStep call, so the logged count includes the current
        // step: the tenth step logs 10.
        scansAtStep.push_back(steps);
        calls.push_back("scan");
    }
    void pollControllers() override {
        ++polls;
        calls.push_back("poll");
    }
    void stepPhysics() override {
        ++physicsSteps;
        calls.push_back("physics");
    }
    void sampleStepRate(float ups) override {
        stepRateSamples.push_back(ups);
        calls.push_back("step rate");
    }
};

class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These counters outlive a test; without the reset, samples and scans would fall due at
        // points left by earlier tests.
        orv::fpsFrames = orv::fpsClock = orv::upsSteps = orv::upsClock = 0;
        // A full countdown puts the first scan on the tenth step.
        orv::joystickScanCountdown = orv::joystickScanPeriod;
        orv::startFrameClock(clock);
    }
    // The injectable clock: each pass reads the time we give it.
    void pass(double seconds) {
        clock += seconds;
        orv::runFrame(clock, work);
    }
    // A non-zero start shows that the loop measures from startFrameClock, not from 0.
    double clock = 5.0;
    RecordingWork work;
};

TEST_F(FrameLoopTest, PassUnderAMillisecondRunsNoStepAndZeroDt) {
    pass(0.0004);
    ASSERT_EQ(work.frameDts.size(), 1u);
    EXPECT_EQ(work.frameDts[0], 0.0f);
    EXPECT_EQ(work.steps, 0);
    EXPECT_EQ(orv::pendingSteps, 0u);
}

TEST_F(FrameLoopTest, StallRunsSixteenStepsButHandsTheWholeDtToTheFrame) {
    pass(0.250);
    EXPECT_EQ(work.steps, 16);
    EXPECT_EQ(work.physicsSteps, 16);
    EXPECT_FLOAT_EQ(work.frameDts[0], 0.25f);
    EXPECT_EQ(orv::pendingSteps, 0u);  // the rest is dropped, not carried over
    pass(0.001);
    EXPECT_EQ(work.steps, 17);
}

TEST_F(FrameLoopTest, StepsFollowWholeMillisecondsOfTheClock) {
    // The leftover half milliseconds carry into later passes, giving 15 steps in all rather than
    // ten.
    for (int i = 0; i < 10; ++i) pass(0.0015);  // 15 ms over ten passes
    EXPECT_EQ(work.steps, 15);
}

TEST_F(FrameLoopTest, ControllersScannedEveryTenthStepAcrossFramesAndPolledEveryStep) {
    pass(0.007);
    pass(0.016);
    pass(0.016);
    // 7 + 16 + 16 = 39 steps. The scan countdown runs on across passes, so the scans land on steps
    // 10, 20 and 30.
    EXPECT_EQ(work.steps, 39);
    EXPECT_EQ(work.scansAtStep, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(work.polls, 39);
}

TEST_F(FrameLoopTest, NoControllerWorkWithoutAnInputBinding) {
    work.inputExists = false;
    pass(0.016);
    EXPECT_EQ(work.steps, 16);
    EXPECT_TRUE(work.scansAtStep.empty());
    EXPECT_EQ(work.polls, 0);
}

// Both rate samples fall due in this pass: the frame's work comes first, then each fixed step
// runs its game step, its controller work, its physics step and its rate sample, in that order.
TEST_F(FrameLoopTest, APassRunsTheFrameWorkThenEachStepInOrder) {
    for (int i = 0; i < 999; ++i) pass(0.001);
    work.calls.clear();
    // Leaves the frame clock a millisecond short of one second so that this pass's frame-rate
    // sample falls due. The 2 ms pass then runs steps 1000 and 1001.
    orv::fpsClock = 0.999f;
    pass(0.002);
    EXPECT_EQ(work.calls, (std::vector<std::string>{"frame rate", "frame",                      //
                                                    "step", "scan", "poll", "physics",          // step 1000
                                                    "step", "poll", "physics", "step rate"}));  // step 1001
}

TEST_F(FrameLoopTest, StepRateFirstSampledOnThe1001stStep) {
    for (int i = 0; i < 1000; ++i) pass(0.001);
    EXPECT_TRUE(work.stepRateSamples.empty());
    pass(0.001);
    ASSERT_EQ(work.stepRateSamples.size(), 1u);
    // The count includes the 1001st step itself.
    EXPECT_EQ(work.stepRateSamples[0], 1001.0f);
}

TEST_F(FrameLoopTest, FrameRateSampledWhenFrameTimeReachesOneSecond) {
    for (int i = 0; i < 59; ++i) pass(1.0 / 60);
    EXPECT_TRUE(work.frameRateSamples.empty());
    // 59 passes of 1/60 s plus 0.05 s pass one second on the 60th frame. That frame is reported as
    // 60 frames of 1000/60 ms each.
    pass(0.05);
    ASSERT_EQ(work.frameRateSamples.size(), 1u);
    EXPECT_EQ(work.frameRateSamples[0].first, 60.0f);
    EXPECT_FLOAT_EQ(work.frameRateSamples[0].second, 1000.0f / 60.0f);
}

}  // namespace
