// The direction the ship's nose points: its rotation applied to the nose axis, local +y.
#pragma once

#include "kit/Vector.h"

namespace orv {

// `rotation` applied to (0, 1, 0), worked out through the rotation's angle and axis. A w just
// outside [-1, 1] from rounding is taken as +-1, and a rotation by 0 or by a full turn (w = +-1,
// no axis) leaves the nose axis as it is.
cinder::Vec3f shipHeading(const cinder::Quatf& rotation);

}  // namespace orv
