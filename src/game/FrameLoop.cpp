/*
 * Holds the loop's timing in process-wide variables that every runFrame call reads and updates.
 * startFrameClock must run first, or the first frame measures from a clock of 0.
 */
#include "game/FrameLoop.h"

#include <algorithm>

namespace orv {

std::uint32_t lastFrameMs = 0;
std::uint32_t pendingSteps = 0;
float fpsFrames = 0;
float fpsClock = 0;
float upsSteps = 0;
float upsClock = 0;
std::int32_t joystickScanCountdown = joystickScanPeriod;

namespace {
// Seconds times 1000, truncated toward zero, as an unsigned 32-bit count.
std::uint32_t wholeMilliseconds(double seconds) {
    // Through 64 bits and then cut to 32, so the count wraps every 2^32 ms.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(seconds * 1000.0));
}
}  // namespace

void startFrameClock(double nowSeconds) {
    lastFrameMs = wholeMilliseconds(nowSeconds);
    pendingSteps = 0;
}

void runFrame(double nowSeconds, FrameWork& work) {
    fpsFrames += 1;
    const std::uint32_t nowMs = wholeMilliseconds(nowSeconds);
    // Unsigned subtraction stays right across a wrap: last 4294967290 and now 5 give 11.
    const std::uint32_t elapsedMs = nowMs - lastFrameMs;  // wraps like the clock does
    lastFrameMs = nowMs;
    // dt is the full elapsed time. Only the count of fixed steps is capped.
    const float dt = static_cast<float>(elapsedMs) * 0.001f;

    fpsClock += dt;
    if (fpsClock >= 1.0f) {
        // For example, 250 frames in a second sample 4 ms per frame.
        work.sampleFrameRate(fpsFrames, 1000.0f / fpsFrames);
        fpsClock = 0;
        fpsFrames = 0;
    }

    work.frameUpdate(dt);

    // Elapsed 40 ms gives 16 steps, and the other 24 ms are dropped.
    pendingSteps += std::min(elapsedMs, maxStepsPerFrame);
    while (pendingSteps >= 1) {
        work.fixedStep(fixedStepSeconds);
        if (work.controllersActive()) {
            // The countdown moves only while the controllers are active, giving one scan every 10
            // such steps.
            joystickScanCountdown -= 1;
            if (joystickScanCountdown == 0) {
                work.scanControllers();
                joystickScanCountdown = joystickScanPeriod;
            }
            work.pollControllers();
        }
        work.stepPhysics();
        upsSteps += 1;
        upsClock += fixedStepSeconds;
        if (upsClock >= 1.0f) {
            work.sampleStepRate(upsSteps);
            upsClock = 0;
            upsSteps = 0;
        }
        pendingSteps -= 1;
    }
}

}  // namespace orv
