#include "game/CaptureReach.h"

#include "game/TargetGeometry.h"

namespace orv {

CaptureView::CaptureView(const cinder::CameraPersp& camera, float windowWidth, float windowHeight)
    : camera_(camera), windowWidth_(windowWidth), windowHeight_(windowHeight) {}

cinder::Vec2f CaptureView::project(const cinder::Vec3f& world) const {
    return camera_.worldToScreen(world, windowWidth_, windowHeight_);
}

bool withinReach(const CaptureView& view, const cinder::Vec3f& target, const cinder::Vec2f& targetOnScreen,
                 const cinder::Vec3f& shot) {
    if (target.z != driftPlaneZ) return false;
    const cinder::Vec2f shotOnScreen = view.project(shot);
    const cinder::Vec2f toTarget = targetOnScreen - shotOnScreen;
    const float distance = glm::length(toTarget);
    if (distance == 0.0f) return false;
    const cinder::Vec2f u = toTarget / distance;
    // The window direction goes onto world x and y as it is, y down onto y up: the offset point
    // is the mirror image of the target's side about the horizontal, which with the camera
    // looking straight down changes nothing but the side. Its depth is twice the shot's.
    const cinder::Vec3f offset(shot.x + captureReach * u.x, shot.y + captureReach * u.y, 2.0f * shot.z);
    return distance <= glm::length(view.project(offset) - shotOnScreen);
}

}  // namespace orv
