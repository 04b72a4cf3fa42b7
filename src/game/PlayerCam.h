// The game camera: a perspective camera looking down at the arena, a saved copy that every new
// round restores, and two orbit rates that turn the eye about the point the camera looks at.
// Nothing sets the rates, so the orbit is computed every step without moving the camera.
#pragma once

#include "kit/Camera.h"

namespace orv {

// The game camera's projection, set at start-up and again for every new window size.
constexpr float cameraFieldOfView = 60.0f;  // degrees, vertical
constexpr float cameraNearClip = 1.0f;      // world units in front of the eye
constexpr float cameraFarClip = 1000.0f;
// The eye's height above the arena's centre: the start camera's, and the one the shake keeps.
constexpr float cameraEyeHeight = 50.0f;

// Gives `camera` the game's projection for a window of `aspectRatio` (width over height).
void setGameProjection(cinder::CameraPersp& camera, float aspectRatio);

// The camera a game starts with: the game's projection, the eye at (0, 0, cameraEyeHeight) looking
// at the arena's centre, which is also the centre of interest the orbit turns about.
cinder::CameraPersp startCamera(float aspectRatio);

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
