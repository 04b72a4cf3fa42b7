/*
 * Builds the start camera and orbits the game camera: each update turns the eye about its centre
 * of interest by the yaw and pitch rates times the step, and reset copies the saved camera back
 * and zeroes both rates.
 */
#include "game/PlayerCam.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace orv {

void setGameProjection(cinder::CameraPersp& camera, float aspectRatio) {
    camera.setPerspective(cameraFieldOfView, aspectRatio, cameraNearClip, cameraFarClip);
}

cinder::CameraPersp startCamera(float aspectRatio) {
    cinder::CameraPersp camera;
    setGameProjection(camera, aspectRatio);
    const cinder::Vec3f centre(0, 0, 0);
    camera.lookAt(cinder::Vec3f(0, 0, cameraEyeHeight), centre);
    camera.setCenterOfInterestPoint(centre);
    return camera;
}

// camera is declared before savedCamera, so it is built first and savedCamera copies the start
// camera.
PlayerCam::PlayerCam(const cinder::CameraPersp& start) : camera(start), savedCamera(camera) {}

namespace {
// The unit quaternion turning `angle` radians right-handedly about `axis`.
cinder::Quatf rotationAbout(const cinder::Vec3f& axis, float angle) {
    const cinder::Vec3f v = glm::normalize(axis) * std::sin(angle / 2);
    return cinder::Quatf(std::cos(angle / 2), v.x, v.y, v.z);
}
}  // namespace

void PlayerCam::update(float dt) {
    float yaw = yawRate * dt;
    float pitch = pitchRate * dt;
    const cinder::Vec3f worldUp(0, 1, 0);
    const cinder::Vec3f w = glm::normalize(camera.getViewDirection());
    const cinder::Vec3f u = glm::normalize(glm::cross(worldUp, w));
    const cinder::Quatf q = camera.getOrientation();
    if ((q * worldUp).y < 0) {  // upside down: the orbit turns the other way
        yaw = -yaw;
        pitch = -pitch;
    }
    const cinder::Quatf P = rotationAbout(u, pitch);
    const cinder::Quatf Y = rotationAbout(worldUp, yaw);
    const cinder::Vec3f eye = camera.getEyePoint();
    const cinder::Vec3f centre = eye + camera.getViewDirection() * camera.getCenterOfInterest();
    // The eye's offset and the orientation get the same pitch-then-yaw turn, so the eye keeps its
    // distance from the centre and still faces it; with both rates 0 both quaternions are (1, 0,
    // 0, 0) and nothing moves.
    const cinder::Vec3f offset = Y * (P * (eye - centre));
    camera.setEyePoint(centre + offset);
    camera.setOrientation(Y * P * q);
}

void PlayerCam::reset() {
    camera = savedCamera;
    yawRate = 0;
    pitchRate = 0;
}

}  // namespace orv
