// The kit's vector, quaternion and matrix types: GLM's, under the kit's names.
// A Quatf is stored x, y, z, w; note that GLM's constructor takes (w, x, y, z).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace cinder {

using Vec2f = glm::vec2;
using Vec3f = glm::vec3;
using Vec4f = glm::vec4;
using Vec2i = glm::ivec2;
using Quatf = glm::quat;
using Matrix44f = glm::mat4;

}  // namespace cinder
