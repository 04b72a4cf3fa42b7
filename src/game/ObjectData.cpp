/*
 * Ties an arena object's mesh and optional rigid body to its stored pose. Construction puts the
 * body into the world, update copies the body's pose back, and destruction frees both.
 */
#include "game/ObjectData.h"

#include "game/BulletConvert.h"
#include "game/PhysicsBody.h"
#include "game/RenderData.h"

namespace orv {

ObjectData::ObjectData(RenderData* renderData, PhysicsBody* physicsBody, const cinder::Vec3f& position,
                       const cinder::Quatf& rotation, const cinder::Vec3f& scale)
    : renderData(renderData), physicsBody(physicsBody), position(position), rotation(rotation), scale(scale) {
    // `this` becomes the body's user pointer, which the contact hook reads back to find the owner.
    if (physicsBody) physicsBody->createBody(toBullet(position), toBullet(rotation), this);
}

ObjectData::~ObjectData() {
    delete renderData;
    if (physicsBody) destroyBody(physicsBody);
}

void ObjectData::draw() {
    if (renderData) renderData->draw(position, rotation, scale);
}

void ObjectData::update(float /*dt*/) {
    if (!physicsBody) return;
    btTransform pose;
    // The motion state holds the pose that Bullet last wrote for the body.
    physicsBody->motionState->getWorldTransform(pose);
    btQuaternion basisRotation;
    pose.getBasis().getRotation(basisRotation);
    position = fromBullet(pose.getOrigin());
    rotation = fromBullet(basisRotation);
}

void ObjectData::onCollide(ObjectData* /*other*/) {}

}  // namespace orv
