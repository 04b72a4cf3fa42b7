// The game camera: a perspective camera looking down at the arena, a saved copy that every new
// round restores, and two orbit rates that turn the eye about the point the camera looks at.
// Nothing sets the rates, so the orbit is computed every step without moving the camera.
#pragma once

#include "kit/Camera.h"

namespace orv {

class PlayerCam final {  // deleted as itself: no virtual destructor
public:
    explicit PlayerCam(const cinder::CameraPersp& start);

    // One orbit step of dt seconds about the centre of interest.
    virtual void update(float dt);
    // Back to the saved camera, rates zero.
    virtual void reset();

    float yawRate = 0;                // radians per second about the world's vertical axis
    float pitchRate = 0;              // radians per second about the camera's horizontal axis
    cinder::CameraPersp camera;       // the current camera
    cinder::CameraPersp savedCamera;  // what reset restores: the camera after the last resize or shake
};

}  // namespace orv
