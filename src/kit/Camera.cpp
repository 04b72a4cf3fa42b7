/*
 * A camera keeps an eye point, a unit orientation with the view direction derived from it, and a
 * centre-of-interest distance. Changes to the eye or the orientation only mark the cached
 * model-view matrix stale, and its getter rebuilds it on demand. The projection is cached the same
 * way and rebuilt through the virtual calcProjection, which CameraPersp supplies as a symmetric
 * frustum. worldToScreen applies both matrices, then maps the result to window pixels.
 */
#include "kit/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace cinder {

namespace {

// The camera's viewing direction in its own axes; the orientation turns it into the world view
// direction.
const Vec3f cameraForward(0.0f, 0.0f, -1.0f);

}  // namespace

void Camera::setEyePoint(const Vec3f& eye) {
    eye_ = eye;
    modelViewValid_ = false;
}

void Camera::setOrientation(const Quatf& orientation) {
    const float length = glm::length(orientation);
    // Dividing by the length keeps the quaternion unit, and a zero quaternion falls back to the
    // identity.
    orientation_ = length > 0.0f ? orientation / length : Quatf();
    viewDirection_ = orientation_ * cameraForward;
    modelViewValid_ = false;
}

Vec3f Camera::getCenterOfInterestPoint() const { return eye_ + viewDirection_ * centerOfInterest_; }

void Camera::setCenterOfInterestPoint(const Vec3f& point) { lookAt(eye_, point); }

void Camera::setWorldUp(const Vec3f& worldUp) { worldUp_ = glm::normalize(worldUp); }

void Camera::lookAt(const Vec3f& eye, const Vec3f& target) {
    eye_ = eye;
    modelViewValid_ = false;
    const Vec3f toTarget = target - eye;
    centerOfInterest_ = glm::length(toTarget);
    // With the target at the eye, the eye and a zero distance are stored, but the orientation and
    // view direction stay as they were.
    if (centerOfInterest_ == 0.0f) return;

    // The camera's axes in world space: right, up and backward (it looks along its -z).
    const Vec3f forward = toTarget / centerOfInterest_;
    Vec3f right = glm::cross(forward, worldUp_);
    // The cross product is zero when forward is parallel to world up; the camera's current right
    // axis stands in for it then.
    if (glm::length(right) == 0.0f) right = orientation_ * Vec3f(1.0f, 0.0f, 0.0f);  // looking along up
    right = glm::normalize(right);
    const Vec3f up = glm::cross(right, forward);
    // Recomputing up from right and forward makes the three columns orthonormal, so they form a
    // rotation; the quaternion is normalised again to remove rounding drift.
    glm::mat3 axes(right, up, -forward);
    orientation_ = glm::normalize(glm::quat_cast(axes));
    viewDirection_ = forward;
}

const Matrix44f& Camera::getProjectionMatrix() const {
    if (!projectionValid_) {
        calcProjection();
        projectionValid_ = true;
    }
    return projection_;
}

const Matrix44f& Camera::getModelViewMatrix() const {
    if (!modelViewValid_) {
        // The inverse of a rigid motion: rotate back, after moving the eye to the origin.
        modelView_ = glm::mat4_cast(glm::conjugate(orientation_)) * glm::translate(Matrix44f(1.0f), -eye_);
        modelViewValid_ = true;
    }
    return modelView_;
}

Vec2f Camera::worldToScreen(const Vec3f& world, float screenWidth, float screenHeight) const {
    Vec4f clip = getProjectionMatrix() * (getModelViewMatrix() * Vec4f(world, 1.0f));
    const Vec3f ndc = Vec3f(clip) / clip.w;
    // NDC runs from -1 to 1 with y pointing up; y is flipped so that NDC (0, 1) lands on pixel row
    // 0 and NDC (0, 0) lands at the window centre.
    return Vec2f((ndc.x + 1.0f) / 2.0f * screenWidth, (1.0f - (ndc.y + 1.0f) / 2.0f) * screenHeight);
}

void CameraPersp::setPerspective(float verticalFovDegrees, float aspectRatio, float nearPlane,
                                 float farPlane) {
    fovDegrees_ = verticalFovDegrees;
    aspectRatio_ = aspectRatio;
    nearClip_ = nearPlane;
    farClip_ = farPlane;
    invalidateProjection();
}

void CameraPersp::calcProjection() const {
    // This is the half-extent of the frustum at the near plane. Example: 35 degrees and near 0.1
    // give tan(17.5 degrees) times 0.1, about 0.0315, and with aspect 1.3333 a half-width of about
    // 0.0420.
    const float halfHeight = nearClip_ * std::tan(glm::radians(fovDegrees_) / 2.0f);
    const float halfWidth = halfHeight * aspectRatio_;
    projection_ = glm::frustum(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClip_, farClip_);
}

}  // namespace cinder
