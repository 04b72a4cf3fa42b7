/*
 * Exercises the Bullet setup through the globals dynamicsWorld, dispatcher, broadphase and
 * theStats. Each test body gets fresh globals from gltest::withStatsAndPhysics, or a whole game
 * from withGame. buildPhysicsBody makes a body record from a radius, a mass and a filter group and
 * mask. An ObjectData built around that record puts it into the world, and destroying the owner
 * takes it out. CollisionRecorder is such an owner with no render data; it records each partner
 * the contact hook reports.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "GameWorld.h"
#include "StatsAndPhysics.h"
#include "game/App.h"
#include "game/Arena.h"
#include "game/BulletConvert.h"
#include "game/Game.h"
#include "game/ObjectData.h"
#include "game/PhysicsBody.h"
#include "game/PhysicsWorld.h"
#include "game/Player.h"
#include "game/Shot.h"
#include "game/Stats.h"
#include "game/Target.h"

namespace {

using cinder::Quatf;
using cinder::Vec3f;

// A bodied object without render data that records who it was told it collided with.
class CollisionRecorder : public orv::ObjectData {
public:
    // No render data, the given body record, the given pose and unit scale; the body's rigid body
    // exists in the world only from here on.
    CollisionRecorder(PhysicsBody* body, const Vec3f& position, const Quatf& rotation = Quatf())
        : ObjectData(nullptr, body, position, rotation, Vec3f(1, 1, 1)) {}
    // Appends each report, so a repeated call shows up as a repeated entry.
    void onCollide(ObjectData* other) override { partners.push_back(other); }
    std::vector<ObjectData*> partners;
};

struct BodySpec {
    float radius;
    short group, mask;
};

// With Bullet's default filter, a pair forms only when each body's group shares a bit with the
// other's mask. Ship 4 against shot 8 and shot 16 against ship 2 both give 0, and the target's
// zeros match nothing. Two shots give 16 & 8 = 0.
const BodySpec ship{0.25f, 4, 2}, shot{1.0f, 16, 8}, target{1.0f, 0, 0};

// One call advances exactly one fixed 1/60-ish step of 0.016 s, with at most one substep.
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

// Sums points across every manifold the dispatcher holds; a manifold can exist with no points.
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
            // The mutually filtered pair (group 1, mask 1) must give exactly one overlapping pair,
            // which shows the placement alone would pair them.
            EXPECT_EQ(broadphase->getOverlappingPairCache()->getNumOverlappingPairs(), c.paired ? 1 : 0);
            EXPECT_EQ(contactPoints() > 0, c.paired);
            if (!c.paired) {
                for (const auto& object : objects) EXPECT_TRUE(object->partners.empty());
            }
        });
    }
}

// Counts the contact points of one pair that a contact test, which asks no filter, finds.
struct PairContacts : btCollisionWorld::ContactResultCallback {
    // Counts each reported point. The returned value does not affect the count.
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        ++points;
        return 0;
    }
    int points = 0;
};

// The built game's own ship, eight shots and five cubes, all put at one point and left there while
// the world steps as the frame loop steps it (integrating every sixteenth step): nothing pairs,
// touches or pushes anything, though the shapes do overlap there.
TEST(Physics, TheGamesShipShotsAndCubesPassThroughEachOther) {
    gltest::withGame([] {
        const Arena& arena = *theGame->arena;
        std::vector<orv::ObjectData*> objects{arena.player->ship};
        objects.insert(objects.end(), arena.player->shots.begin(), arena.player->shots.end());
        for (const Target* target : arena.targets) objects.push_back(target->cube);
        const btVector3 point(12, -5, 0);
        for (orv::ObjectData* object : objects) object->physicsBody->teleportBody(point, btQuaternion::getIdentity());

        PairContacts shipAndShot;
        dynamicsWorld->contactPairTest(arena.player->ship->physicsBody->rigidBody,
                                       arena.player->shots[0]->physicsBody->rigidBody, shipAndShot);
        // A positive count here shows the shapes really do overlap at the shared point, so the
        // zero counts below come from filtering.
        EXPECT_GT(shipAndShot.points, 0);

        // 48 calls of 0.001 s add up to 0.048 s, which the world spends as three internal steps of
        // 0.016 s.
        for (int i = 0; i < 48; ++i) dynamicsWorld->stepSimulation(0.001f, 1, 0.016f);
        EXPECT_EQ(broadphase->getOverlappingPairCache()->getNumOverlappingPairs(), 0);
        EXPECT_EQ(contactPoints(), 0);
        int pushed = 0;
        for (const orv::ObjectData* object : objects) {
            const btRigidBody& body = *object->physicsBody->rigidBody;
            // A body counts as pushed if it left the exact point or gained any linear velocity;
            // the bool adds 0 or 1.
            pushed += body.getCenterOfMassPosition() != point || body.getLinearVelocity() != btVector3(0, 0, 0);
        }
        EXPECT_EQ(pushed, 0);
    });
}

TEST(Physics, TheContactHookTellsEachOwnerAboutTheOther) {
    gltest::withStatsAndPhysics([] {
        // Mask 0 keeps these two from ever pairing in the world, so the only report comes from
        // calling the hook directly.
        CollisionRecorder first(buildPhysicsBody(1.0f, 1.0f, 0, 0), Vec3f(0, 0, 0));
        CollisionRecorder second(buildPhysicsBody(1.0f, 1.0f, 0, 0), Vec3f(5, 0, 0));
        btManifoldPoint contact;
        // The hook is called with an empty manifold point and two bodies whose user pointers lead
        // to their owners; it must return true.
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
        // The turn is compared by where it sends the x axis, which avoids depending on the
        // quaternion's sign.
        expectNear(pose.getBasis() * btVector3(1, 0, 0), orv::toBullet(turnedX));
        expectNear(body.getCenterOfMassPosition(), btVector3(1, 2, 3));

        EXPECT_EQ(body.getUserPointer(), &object);
        // Deactivation is disabled, so the body never sleeps and keeps responding to velocity
        // changes.
        EXPECT_EQ(body.getActivationState(), DISABLE_DEACTIVATION);
        EXPECT_FLOAT_EQ(body.getInvMass(), 1.0f);
        // With mass 1 and radius 0.25, 0.4 × 1 × 0.0625 gives 0.025 on each axis.
        expectNear(body.getLocalInertia(), btVector3(0.025f, 0.025f, 0.025f));  // 2/5 m r^2
        EXPECT_EQ(dynamicsWorld->getNumCollisionObjects(), 1);
        EXPECT_EQ(body.getBroadphaseHandle()->m_collisionFilterGroup, 4);
        EXPECT_EQ(body.getBroadphaseHandle()->m_collisionFilterMask, 2);
    });
}

// Velocity, three steps, and force and torque still pending all precede the teleport. The teleport
// must clear all four and place the body at the new pose. The body must stay the world's single
// object with the same filter group and mask.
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
        // The expected basis comes from rotating x by the same Bullet quaternion, so both sides
        // use one convention.
        expectNear(pose.getBasis() * btVector3(1, 0, 0), quatRotate(turn, btVector3(1, 0, 0)));
        expectNear(body.getCenterOfMassPosition(), btVector3(4, -2, 6));
        EXPECT_EQ(body.getActivationState(), DISABLE_DEACTIVATION);
        EXPECT_EQ(dynamicsWorld->getNumCollisionObjects(), 1);
        EXPECT_EQ(body.getBroadphaseHandle()->m_collisionFilterGroup, 16);
        EXPECT_EQ(body.getBroadphaseHandle()->m_collisionFilterMask, 8);
    });
}

// buildPhysicsBody counts a body before it has a rigid body. Destroying each owner must remove one
// count and one world object. The counts are checked after each of the two resets.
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
