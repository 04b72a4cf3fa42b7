// Cameras as plain values. A camera is an eye point with an orientation (a unit quaternion
// that turns the camera's own axes into world axes; the camera looks along its -z axis), a
// centre-of-interest distance along the view direction, and a projection. Assignment copies
// everything, the cached matrices included.
#pragma once

#include "kit/Vector.h"

namespace cinder {

class Camera {
public:
    virtual ~Camera() = default;

    const Vec3f& getEyePoint() const { return eye_; }
    // Moves the eye only: orientation, view direction and centre of interest stay.
    void setEyePoint(const Vec3f& eye);

    // A unit vector: the orientation applied to (0, 0, -1).
    const Vec3f& getViewDirection() const { return viewDirection_; }

    const Quatf& getOrientation() const { return orientation_; }
    // Stores `orientation` normalised (a zero quaternion becomes the identity) and turns the
    // view direction with it; the eye stays.
    void setOrientation(const Quatf& orientation);

    // Distance from the eye, along the view direction, of the point the camera looks at.
    float getCenterOfInterest() const { return centerOfInterest_; }
    void setCenterOfInterest(float distance) { centerOfInterest_ = distance; }
    Vec3f getCenterOfInterestPoint() const;
    // Looks at `point` from the current eye; the distance becomes |point - eye|.
    void setCenterOfInterestPoint(const Vec3f& point);

    // The world direction that lookAt keeps upward on screen; (0, 1, 0) by default. Stored
    // normalised; must not be zero.
    const Vec3f& getWorldUp() const { return worldUp_; }
    void setWorldUp(const Vec3f& worldUp);

    // Turns the camera to look from `eye` (or the current eye) at `target`, with the world up
    // direction upward on screen; the centre-of-interest distance becomes |target - eye|.
    // A target at the eye leaves the orientation unchanged.
    void lookAt(const Vec3f& eye, const Vec3f& target);
    void lookAt(const Vec3f& target) { lookAt(eye_, target); }

    float getFov() const { return fovDegrees_; }
    float getAspectRatio() const { return aspectRatio_; }
    float getNearClip() const { return nearClip_; }
    float getFarClip() const { return farClip_; }

    const Matrix44f& getProjectionMatrix() const;
    // World to eye space: the inverse of translate(eye) * rotate(orientation).
    const Matrix44f& getModelViewMatrix() const;

    // Window position of a world point, in pixels with the origin at the top left and y
    // downward, for a window of the given size.
    Vec2f worldToScreen(const Vec3f& world, float screenWidth, float screenHeight) const;

protected:
    Camera() = default;
    // Writes the projection into projection_; called when the cached one is stale.
    virtual void calcProjection() const = 0;
    void invalidateProjection() { projectionValid_ = false; }

    float fovDegrees_ = 35.0f;                   // vertical field of view
    float aspectRatio_ = 1.3333f;                // width / height
    float nearClip_ = 0.1f, farClip_ = 1000.0f;  // distances along the view direction
    mutable Matrix44f projection_;

private:
    Vec3f eye_{0.0f, 0.0f, 0.0f};
    Vec3f viewDirection_{0.0f, 0.0f, -1.0f};
    Quatf orientation_;                // unit; identity by default
    float centerOfInterest_ = 1.0f;    // world units
    Vec3f worldUp_{0.0f, 1.0f, 0.0f};  // unit
    mutable Matrix44f modelView_;
    mutable bool projectionValid_ = false;
    mutable bool modelViewValid_ = false;
};

// A perspective camera: a symmetric frustum.
class CameraPersp : public Camera {
public:
    // 35 degrees, aspect 1.3333, clips 0.1 and 1000, eye at the origin looking along -z.
    CameraPersp() = default;

    void setPerspective(float verticalFovDegrees, float aspectRatio, float nearPlane, float farPlane);

protected:
    void calcProjection() const override;
};

}  // namespace cinder
