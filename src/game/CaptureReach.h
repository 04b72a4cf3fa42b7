// The capture command's reach test, decided on screen rather than by contact: a target's window
// position, taken at its own depth, is compared with the window length of captureReach world
// units laid off at the shot's depth.
#pragma once

#include "kit/Camera.h"

namespace orv {

constexpr float captureReach = 5.0f;  // world units

// Window positions (pixels, origin top left, y down) of world points under one camera, so that
// every projection of one command uses the same matrices even if the camera moves meanwhile.
class CaptureView {
public:
    CaptureView(const cinder::CameraPersp& camera, float windowWidth, float windowHeight);

    cinder::Vec2f project(const cinder::Vec3f& world) const;

private:
    cinder::CameraPersp camera_;  // a copy
    float windowWidth_, windowHeight_;
};

// Whether a target at `target`, which `view` projects to `targetOnScreen`, is within reach of a
// shot at `shot`. Only a target exactly in the drift plane can be. A target whose projection
// coincides with the shot's has no direction from it and is not within its reach.
bool withinReach(const CaptureView& view, const cinder::Vec3f& target, const cinder::Vec2f& targetOnScreen,
                 const cinder::Vec3f& shot);

}  // namespace orv
