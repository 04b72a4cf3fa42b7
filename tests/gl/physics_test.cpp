#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "StatsAndPhysics.h"
#include "game/App.h"
#include "game/BulletConvert.h"
#include "game/ObjectData.h"
#include "game/PhysicsBody.h"
#include "game/PhysicsWorld.h"
#include "game/Stats.h"

namespace {

using cinder::Quatf;
using cinder::Vec3f;

// A bodied object without render data that records who it was told it collided with.
class CollisionRecorder : public orv::ObjectData {
public:
    CollisionRecorder(PhysicsBody* body, const Vec3f& position, const Quatf& rotation = Quatf())
        : ObjectData(nullptr, body, position, rotation, Vec3f(1, 1, 1)) {}
    void onCollide(ObjectData* other) override { partners.push_back(other); }
    std::vector<ObjectData*> partners;
};

struct BodySpec {
    float radius;
    short group, mask;
};

const BodySpec ship{0.25f, 4, 2}, shot{1.0f, 16, 8}, target{1.0f, 0, 0};

void step(int times) {
    for (int i = 0; i < times; ++i) dynamicsWorld->stepSimulation(0.016f, 1, 0.016f);
}

void expectNear(const btVector3& actual, const btVector3& expected) {
    EXPECT_NEAR(actual.x(), expected.x(), 1e-5f);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-5f);
    EXPECT_NEAR(actual.z(), expected.z(), 1e-5f);
}

TEST(Physics, WorldStartsWithGravityDownTwentyAndTheContactHookInstalled) {
    gltest::withStatsAndPhysics([] {
        expectNear(dynamicsWorld->getGravity(), btVector3(0, -20, 0));
        EXPECT_EQ(gContactProcessedCallback, &onContactProcessed);
    });
}

int contactPoints() {
    int points = 0;
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i)
        points += dispatcher->getManifoldByIndexInternal(i)->getNumContacts();
    return points;
}

// Bodies placed together at one point and stepped: the game's filters pair none of them, so
// there is no overlapping pair, no contact point and no collision call. A pair whose filters
// match shows that the placement does overlap.
TEST(Physics, TheGamesCollisionFiltersKeepEveryBodyApart) {
    const struct {
        const char* name;
        std::vector<BodySpec> bodies;
        bool paired;
    } cases[] = {
        {"ship, shot and target", {ship, shot, target}, false},
        {"two shots", {shot, shot}, false},
        {"two targets", {target, target}, false},
        {"mutually filtered pair", {{1.0f, 1, 1}, {1.0f, 1, 1}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gltest::withStatsAndPhysics([&] {
            std::vector<std::unique_ptr<CollisionRecorder>> objects;
            for (const BodySpec& spec : c.bodies)
                objects.push_back(std::make_unique<CollisionRecorder>(
                    buildPhysicsBody(spec.radius, 1.0f, spec.group, spec.mask), Vec3f(0.0f, 0.1f * objects.size(), 0)));
            step(5);
            EXPECT_EQ(broadphase->getOverlappingPairCache()->getNumOverlappingPairs(), c.paired ? 1 : 0);
            EXPECT_EQ(contactPoints() > 0, c.paired);
            if (!c.paired) {
                for (const auto& object : objects) EXPECT_TRUE(object->partners.empty());
            }
        });
    }
}

TEST(Physics, TheContactHookTellsEachOwnerAboutTheOther) {
    gltest::withStatsAndPhysics([] {
        CollisionRecorder first(buildPhysicsBody(1.0f, 1.0f, 0, 0), Vec3f(0, 0, 0));
        CollisionRecorder second(buildPhysicsBody(1.0f, 1.0f, 0, 0), Vec3f(5, 0, 0));
        btManifoldPoint contact;
        EXPECT_TRUE(onContactProcessed(contact, first.physicsBody->rigidBody, second.physicsBody->rigidBody));
        EXPECT_EQ(first.partners, std::vector<orv::ObjectData*>{&second});
        EXPECT_EQ(second.partners, std::vector<orv::ObjectData*>{&first});
    });
}

TEST(Physics, ABodyStartsAtItsObjectsPoseAwakeAndOwnedByIt) {
    gltest::withStatsAndPhysics([] {
        const Quatf turn = glm::angleAxis(0.7f, glm::normalize(Vec3f(1, 2, 3)));
        CollisionRecorder object(buildPhysicsBody(0.25f, 1.0f, 4, 2), Vec3f(1, 2, 3), turn);
        const btRigidBody& body = *object.physicsBody->rigidBody;

        btTransform pose;
        object.physicsBody->motionState->getWorldTransform(pose);
        expectNear(pose.getOrigin(), btVector3(1, 2, 3));
        const Vec3f turnedX = turn * Vec3f(1, 0, 0);
        expectNear(pose.getBasis() * btVector3(1, 0, 0), orv::toBullet(turnedX));
        expectNear(body.getCenterOfMassPosition(), btVector3(1, 2, 3));

        EXPECT_EQ(body.getUserPointer(), &object);
        EXPECT_EQ(body.getActivationState(), DISABLE_DEACTIVATION);
        EXPECT_FLOAT_EQ(body.getInvMass(), 1.0f);
        expectNear(body.getLocalInertia(), btVector3(0.025f, 0.025f, 0.025f));  // 2/5 m r^2
        EXPECT_EQ(dynamicsWorld->getNumCollisionObjects(), 1);
        EXPECT_EQ(body.getBroadphaseHandle()->m_collisionFilterGroup, 4);
        EXPECT_EQ(body.getBroadphaseHandle()->m_collisionFilterMask, 2);
    });
}

TEST(Physics, TeleportLeavesTheBodyAtRestAtTheNewPoseWithItsFilter) {
    gltest::withStatsAndPhysics([] {
        CollisionRecorder object(buildPhysicsBody(1.0f, 1.0f, 16, 8), Vec3f(0, 0, 0));
        PhysicsBody& record = *object.physicsBody;
        btRigidBody& body = *record.rigidBody;
        body.setLinearVelocity(btVector3(5, 1, 0));
        body.setAngularVelocity(btVector3(0, 0, 3));
        step(3);
        body.applyCentralForce(btVector3(7, 0, 0));
        body.applyTorque(btVector3(0, 2, 0));

        const btQuaternion turn(btVector3(0, 0, 1), 1.2f);
        record.teleportBody(btVector3(4, -2, 6), turn);

        expectNear(body.getLinearVelocity(), btVector3(0, 0, 0));
        expectNear(body.getAngularVelocity(), btVector3(0, 0, 0));
        expectNear(body.getTotalForce(), btVector3(0, 0, 0));
        expectNear(body.getTotalTorque(), btVector3(0, 0, 0));
        btTransform pose;
        record.motionState->getWorldTransform(pose);
        expectNear(pose.getOrigin(), btVector3(4, -2, 6));
        expectNear(pose.getBasis() * btVector3(1, 0, 0), quatRotate(turn, btVector3(1, 0, 0)));
        expectNear(body.getCenterOfMassPosition(), btVector3(4, -2, 6));
        EXPECT_EQ(body.getActivationState(), DISABLE_DEACTIVATION);
        EXPECT_EQ(dynamicsWorld->getNumCollisionObjects(), 1);
        EXPECT_EQ(body.getBroadphaseHandle()->m_collisionFilterGroup, 16);
        EXPECT_EQ(body.getBroadphaseHandle()->m_collisionFilterMask, 8);
    });
}

TEST(Physics, RigidBodyCountFollowsRecordsFromBuildToDestroy) {
    gltest::withStatsAndPhysics([] {
        PhysicsBody* record = buildPhysicsBody(1.0f, 1.0f, 0, 0);
        EXPECT_EQ(theStats->rigidBodyCount, 1u);
        EXPECT_EQ(record->rigidBody, nullptr);  // counted before it enters the world
        auto first = std::make_unique<CollisionRecorder>(record, Vec3f(0, 0, 0));
        auto second = std::make_unique<CollisionRecorder>(buildPhysicsBody(1.0f, 1.0f, 16, 8), Vec3f(0, 0, 0));
        EXPECT_EQ(theStats->rigidBodyCount, 2u);
        first.reset();
        EXPECT_EQ(theStats->rigidBodyCount, 1u);
        EXPECT_EQ(dynamicsWorld->getNumCollisionObjects(), 1);
        second.reset();
        EXPECT_EQ(theStats->rigidBodyCount, 0u);
        EXPECT_EQ(dynamicsWorld->getNumCollisionObjects(), 0);
    });
}

}  // namespace
