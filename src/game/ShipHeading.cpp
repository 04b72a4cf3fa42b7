#include "game/ShipHeading.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace orv {

cinder::Vec3f shipHeading(const cinder::Quatf& rotation) {
    const cinder::Vec3f nose(0, 1, 0);
    const float w = std::clamp(rotation.w, -1.0f, 1.0f);
    const float sinHalfAngle = std::sqrt(1 - w * w);
    if (sinHalfAngle == 0) return nose;  // angle 0 or 2 pi: no axis, no turn
    const float angle = 2 * std::acos(w);
    const cinder::Vec3f axis = cinder::Vec3f(rotation.x, rotation.y, rotation.z) / sinHalfAngle;
    // Rodrigues: v cos a + (k x v) sin a + k (k . v)(1 - cos a)
    const float c = std::cos(angle);
    return nose * c + glm::cross(axis, nose) * std::sin(angle) + axis * (glm::dot(axis, nose) * (1 - c));
}

}  // namespace orv
