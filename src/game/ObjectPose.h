// Posing a world object by hand. An object with a physics body takes its pose from the body on
// every update, so each change here also moves the body there, at rest (teleportBody); an object
// without a body only has its fields changed.
#pragma once

#include "kit/Vector.h"

namespace orv {

class ObjectData;

void placeAt(ObjectData& object, const cinder::Vec3f& position);
void turnTo(ObjectData& object, const cinder::Quatf& rotation);

// Turns the object about the world z axis by `angle` radians (counterclockwise seen from +z).
// The current angle is read back as the rotation's roll, so any tilt about x or y is dropped.
void turnAboutZ(ObjectData& object, float angle);

}  // namespace orv
