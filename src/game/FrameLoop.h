// The frame loop's timing: turns the kit's variable frames into fixed logic steps of 1 ms.
// Elapsed time is counted in whole milliseconds of the application clock (unsigned 32-bit);
// each frame runs one fixed step per elapsed millisecond, at most 16, and drops the rest.
#pragma once

#include <cstdint>

namespace orv {

// The timing state, process-wide (zero at load unless stated).
extern std::uint32_t lastFrameMs;           // application clock at the previous reading, ms
extern std::uint32_t pendingSteps;          // fixed steps still to run in this frame; 0 between frames
extern float fpsFrames;                     // frames since the last frame-rate sample
extern float fpsClock;                      // frame time summed since then, s
extern float upsSteps;                      // fixed steps since the last step-rate sample
extern float upsClock;                      // fixed-step time summed since then, s
extern std::int32_t joystickScanCountdown;  // fixed steps until the next controller scan; starts at 10

constexpr float fixedStepSeconds = 0.001f;
constexpr std::uint32_t maxStepsPerFrame = 16;
constexpr std::int32_t joystickScanPeriod = 10;

// What one pass of the loop drives. The application wires it to the game, the controllers and
// the physics world; tests observe it.
class FrameWork {
public:
    virtual ~FrameWork() = default;
    virtual void sampleFrameRate(float frames, float msPerFrame) = 0;
    virtual void frameUpdate(float dt) = 0;
    virtual void fixedStep(float dt) = 0;
    virtual bool controllersActive() = 0;  // the player's input binding exists
    virtual void scanControllers() = 0;
    virtual void pollControllers() = 0;
    virtual void stepPhysics() = 0;
    virtual void sampleStepRate(float steps) = 0;
};

// Start-up: the clock reading that the first frame measures from.
void startFrameClock(double nowSeconds);

// One pass: the frame's elapsed time, the frame-rate sample, the per-frame work, then the fixed
// steps, each followed by the controller scan countdown and poll, the physics step and the
// step-rate sample.
void runFrame(double nowSeconds, FrameWork& work);

}  // namespace orv
