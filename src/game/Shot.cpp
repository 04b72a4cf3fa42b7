/*
 * A shot's construction, teardown, drawing and stepping; the ring child copies the disc's scale
 * and pose each step.
 */
#include "game/Shot.h"

#include "game/ObjectPose.h"
#include "game/PhysicsBody.h"
#include "game/RenderData.h"
#include "game/ResourceTable.h"

namespace orv {

namespace {
const cinder::Vec3f launchPosition(0, 0, 0.01f);  // just above the floor plane at z = 0
const cinder::Quatf identity(1, 0, 0, 0);
}  // namespace

Shot::Shot(float maxLife) : Shot(maxLife, buildPhysicsBody(1.0f, 1.0f, 16, 8)) {}

Shot::Shot(float maxLife, PhysicsBody* body)
    : ObjectData(loadRenderData(resources::circleMesh, cinder::ColorA(1, 1, 1, 0.5f)),
                 body, launchPosition, identity, cinder::Vec3f(10, 10, 1)),
      maxLife(maxLife),
      life(maxLife) {
    // size is still 0 here, so the ring starts at scale (0, 0, 1).
    ring = new ObjectData(loadRenderData(resources::ringMesh, cinder::ColorA(0, 0, 0, 1)),
                          nullptr, launchPosition, identity, cinder::Vec3f(size, size, 1));
}

Shot::~Shot() { delete ring; }

void Shot::draw() {
    ring->draw();
    ObjectData::draw();
}

void Shot::update(float dt) {
    scale = cinder::Vec3f(size, size, 1);
    life -= dt;
    ObjectData::update(dt);
    // Copied after the base update has read the pose from the body, so the ring shows this step's
    // scale, position and rotation.
    ring->scale = scale;
    placeAt(*ring, position);
    turnTo(*ring, rotation);
    ring->update(dt);
}

}  // namespace orv
