/*
 * Checks the mesh and world-object types against live counters, a physics world and real drawing.
 * Loading a RenderData adds its positions and triangles to theStats until it is destroyed. An
 * ObjectData with a body copies its pose from that body on update, and deleting the object takes
 * its body out of dynamicsWorld. The drawing tests render into a 160 by 120 frame set up like a
 * game frame and read pixels back to check the outline colours, the cull mode and matrix stacks
 * left afterwards, and the order of scale, rotation and translation. Each test runs its body
 * inside gltest::withStatsAndPhysics, which also returns the frame when given a size.
 */
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include "GlWindow.h"
#include "StatsAndPhysics.h"
#include "game/App.h"
#include "game/BulletConvert.h"
#include "game/ObjectData.h"
#include "game/PhysicsBody.h"
#include "game/PhysicsWorld.h"
#include "game/RenderData.h"
#include "game/ResourceTable.h"
#include "game/Stats.h"
#include "kit/ObjLoader.h"
#include "kit/gl/gl.h"

namespace {

using cinder::ColorA;
using cinder::Quatf;
using cinder::Vec3f;
using orv::ObjectData;
using orv::RenderData;
using Rgb = std::array<std::uint8_t, 3>;

// Each call loads a new data source, so every RenderData built from it is handed one of its own.
cinder::DataSourceRef cubeObj() { return orv::loadResource(orv::resources::cubeMesh); }

// Wraps OBJ text given inline as an in-memory data source named mesh.obj, so a test can feed
// hand-made or malformed meshes to RenderData.
cinder::DataSourceRef objText(const std::string& text) {
    return cinder::DataSourceBuffer::create(cinder::Buffer(std::vector<std::uint8_t>(text.begin(), text.end())),
                                            "mesh.obj");
}

// Two RenderData from the same mesh each add the cube's counts, doubling the totals to 48 and 24,
// and each destructor removes exactly its own share.
TEST(RenderData, CountsEachLoadedCopyOfItsMeshWhileItExists) {
    gltest::withStatsAndPhysics([] {
        auto* first = new RenderData(cubeObj(), ColorA(1, 0, 0));  // 24 positions, 36 indices
        EXPECT_EQ(theStats->vertexCount, 24u);
        EXPECT_EQ(theStats->triangleCount, 12u);
        auto* second = new RenderData(cubeObj(), ColorA(0, 1, 0));
        EXPECT_EQ(theStats->vertexCount, 48u);
        EXPECT_EQ(theStats->triangleCount, 24u);
        delete first;
        EXPECT_EQ(theStats->vertexCount, 24u);
        EXPECT_EQ(theStats->triangleCount, 12u);
        delete second;
        EXPECT_EQ(theStats->vertexCount, 0u);
        EXPECT_EQ(theStats->triangleCount, 0u);
    });
}

// Each bad mesh must throw ObjLoadException from the constructor while a good cube stays alive,
// and the counters must still show only that cube.
TEST(RenderData, AMeshThatFailsToLoadThrowsAndCountsNothing) {
    const char* const badMeshes[] = {
        "v 0 0 0\nv 1 0 0\nf 1 2 3\n",  // index past the last position
        "\x01\x02garbage\xff\n",        // not OBJ at all
    };
    for (const char* bytes : badMeshes) {
        gltest::withStatsAndPhysics([&] {
            // The kept cube makes the expected totals nonzero, so a failed load that either added
            // counts or took some away would move them off 24 and 12.
            RenderData kept(cubeObj(), ColorA());
            EXPECT_THROW(RenderData(objText(bytes), ColorA()), cinder::ObjLoadException);
            EXPECT_EQ(theStats->vertexCount, 24u);
            EXPECT_EQ(theStats->triangleCount, 12u);
        });
    }
}

// After the fields are overwritten, update restores position and rotation from the body but keeps
// the scale of 5, while the object with a null body keeps whatever was written.
TEST(ObjectData, UpdateTakesThePoseFromTheBodyAndLeavesABodilessObjectAlone) {
    gltest::withStatsAndPhysics([] {
        const Quatf turn = glm::angleAxis(0.9f, glm::normalize(Vec3f(0, 1, 1)));
        ObjectData bodied(new RenderData(cubeObj(), ColorA()), buildPhysicsBody(1.0f, 1.0f, 0, 0), Vec3f(1, 2, 3),
                          turn, Vec3f(2, 2, 2));
        ObjectData bodiless(new RenderData(cubeObj(), ColorA()), nullptr, Vec3f(1, 2, 3), turn, Vec3f(2, 2, 2));
        for (ObjectData* object : {&bodied, &bodiless}) {
            object->position = Vec3f(9, 9, 9);
            object->rotation = Quatf();
            object->scale = Vec3f(5, 5, 5);
            object->update(0.001f);
        }
        EXPECT_EQ(bodied.position, Vec3f(1, 2, 3));
        // q and -q are the same rotation, so the absolute dot product with turn is compared with 1
        // rather than the components.
        EXPECT_NEAR(std::abs(glm::dot(bodied.rotation, turn)), 1.0f, 1e-6f);
        EXPECT_EQ(bodied.scale, Vec3f(5, 5, 5));
        EXPECT_EQ(bodiless.position, Vec3f(9, 9, 9));
        EXPECT_EQ(bodiless.rotation, Quatf());

        // Moving the body directly shows that update reads the body's current transform, not a
        // pose kept from construction.
        bodied.physicsBody->teleportBody(btVector3(-4, 0, 7), orv::toBullet(Quatf()));
        bodied.update(0.001f);
        EXPECT_EQ(bodied.position, Vec3f(-4, 0, 7));
        // The identity rotation may come back as w of 1 or -1, hence the absolute value.
        EXPECT_NEAR(std::abs(bodied.rotation.w), 1.0f, 1e-6f);
    });
}

// The object owns both its RenderData and its body: deleting it must leave no collision objects,
// no counted rigid bodies and no vertices or triangles.
TEST(ObjectData, DestroyingAnObjectTakesItsMeshAndBodyAway) {
    gltest::withStatsAndPhysics([] {
        auto* object = new ObjectData(new RenderData(cubeObj(), ColorA()), buildPhysicsBody(1.0f, 1.0f, 16, 8),
                                      Vec3f(0, 0, 0), Quatf(), Vec3f(1, 1, 1));
        EXPECT_EQ(dynamicsWorld->getNumCollisionObjects(), 1);
        delete object;
        EXPECT_EQ(dynamicsWorld->getNumCollisionObjects(), 0);
        EXPECT_EQ(theStats->rigidBodyCount, 0u);
        EXPECT_EQ(theStats->vertexCount, 0u);
        EXPECT_EQ(theStats->triangleCount, 0u);
    });
}

// Drawing in a 160 x 120 window under an orthographic projection in pixels, y upward, looking
// along -z, with the render state the frame sets: back faces culled, depth test, straight-alpha
// blending, a grey-blue ground.
constexpr int width = 160, height = 120;
// ground is the clear colour (0.2, 0.3, 0.4) in bytes, 51, 76.5 rounded to 77, and 102; orange is
// the drawn colour (1, 0.5, 0), with 127.5 rounded to 128.
const Rgb ground{51, 77, 102}, black{0, 0, 0}, orange{255, 128, 0};

// Depth from -200 to 200 keeps a cube of scale 50, 25 deep on each side, well inside the clip
// volume. Both matrix stacks hold a single identity, so later checks can show that draw leaves
// their depth at 1.
void frameLikeState() {
    cinder::gl::setViewport(cinder::Area(0, 0, width, height));
    cinder::gl::clear(ColorA(0.2f, 0.3f, 0.4f, 1));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -200, 200);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    cinder::gl::enableDepthRead();
    cinder::gl::enableDepthWrite();
    cinder::gl::enableAlphaBlending();
}

// The pixel whose lower-left corner is (x, y) in GL window coordinates.
std::array<std::uint8_t, 4> pixelAt(const cinder::Surface& frame, int x, int y) {
    // Surface rows run top to bottom while GL y runs upward, so GL row y is image row height - 1 -
    // y; for y = 60 that is row 59.
    return frame.getPixel(x, height - 1 - y);
}

// A unit square in the z = 0 plane facing +z (toward the viewer), counter-clockwise or clockwise.
const char* const squareFacingUs =
    "v -0.5 -0.5 0\nv 0.5 -0.5 0\nv 0.5 0.5 0\nv -0.5 0.5 0\nf 1 2 3\nf 1 3 4\n";
// Same positions with the last two corners of each triangle swapped, so both triangles wind
// clockwise seen from +z and are culled as back faces.
const char* const squareFacingAway =
    "v -0.5 -0.5 0\nv 0.5 -0.5 0\nv 0.5 0.5 0\nv -0.5 0.5 0\nf 1 3 2\nf 1 4 3\n";

// A mesh of scale 50 at the middle of the window, probed along the x axis from its centre: 17
// px out lies inside the coloured mesh at 0.8 scale (edge at 20), 22 px out lies on the border
// between it and the full-size silhouette (edge at 25), 28 px out is outside both.
TEST(RenderData, OutlineDrawsTheFarSideInBlackAroundTheShrunkenMesh) {
    // Reading the expectations: a square facing away is culled in the coloured pass, so only the
    // black outline shows, from centre to border. A square facing us gets no visible outline
    // around it, so its border shows ground.
    const struct {
        const char* name;
        std::function<cinder::DataSourceRef()> mesh;
        float outline;
        Rgb centre, inside, border, outside;
    } cases[] = {
        {"cube, outline 0.2", cubeObj, 0.2f, orange, orange, black, ground},
        {"cube, no outline", cubeObj, 0.0f, orange, orange, orange, ground},
        {"flat square facing us, outline 0.2", [] { return objText(squareFacingUs); }, 0.2f, orange, orange, ground,
         ground},
        {"flat square facing away, no outline", [] { return objText(squareFacingAway); }, 0.0f, ground, ground,
         ground, ground},
        {"flat square facing away, outline 0.2", [] { return objText(squareFacingAway); }, 0.2f, black, black,
         black, ground},
    };
    for (const auto& c : cases) {
        // The loop runs every case in one test, so each failure is tagged with its case name.
        SCOPED_TRACE(c.name);
        // Queried inside the drawing scope and checked afterwards: draw must leave culling on back
        // faces and pop every matrix it pushed.
        GLint cullMode = 0, modelViewDepth = 0, projectionDepth = 0;
        const cinder::Surface frame = gltest::withStatsAndPhysics(
            [&] {
                frameLikeState();
                RenderData renderData(c.mesh(), ColorA(1, 0.5f, 0, 1));
                renderData.outline = c.outline;
                renderData.draw(Vec3f(80, 60, 0), Quatf(), Vec3f(50, 50, 50));
                glGetIntegerv(GL_CULL_FACE_MODE, &cullMode);
                glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelViewDepth);
                glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projectionDepth);
            },
            width, height);
        const struct {
            int offset;
            Rgb expected;
        } probes[] = {{0, c.centre}, {17, c.inside}, {22, c.border}, {28, c.outside}};
        for (const auto& p : probes) {
            EXPECT_TRUE(gltest::nearRgb(pixelAt(frame, 80 + p.offset, 60), p.expected)) << "right " << p.offset;
            // The pixel just left of the centre line x = 80 is 79, so the left probes mirror the
            // right ones.
            EXPECT_TRUE(gltest::nearRgb(pixelAt(frame, 79 - p.offset, 60), p.expected)) << "left " << p.offset;
        }
        EXPECT_EQ(cullMode, GL_BACK);
        EXPECT_EQ(modelViewDepth, 1);
        EXPECT_EQ(projectionDepth, 1);
    }
}

// A cube scaled (60, 20, 20), turned a quarter about z and moved to (50, 60): scaled first, it
// stands 20 px wide and 60 px tall around (50, 60).
TEST(ObjectData, DrawsItsMeshScaledThenRotatedThenTranslated) {
    const cinder::Surface frame = gltest::withStatsAndPhysics(
        [] {
            frameLikeState();
            ObjectData object(new RenderData(cubeObj(), ColorA(1, 0.5f, 0, 1)), nullptr, Vec3f(50, 60, 0),
                              glm::angleAxis(glm::half_pi<float>(), Vec3f(0, 0, 1)), Vec3f(60, 20, 20));
            // With a null body, draw uses exactly the pose given to the constructor.
            object.draw();
        },
        width, height);
    // Rotated, the box spans x 40 to 60 and y 30 to 90. Probes at 87, 32, 57 and 42 sit just
    // inside those edges, and 92, 27, 63 and 36 just outside. Rotated before scaling, it would
    // stand 60 wide and 20 tall, and (50, 87) would be ground.
    const struct {
        int x, y;
        Rgb expected;
    } probes[] = {{50, 60, orange}, {50, 87, orange}, {50, 32, orange}, {57, 60, orange}, {42, 60, orange},
                  {50, 92, ground}, {50, 27, ground}, {63, 60, ground}, {36, 60, ground}, {110, 60, ground}};
    for (const auto& p : probes)
        EXPECT_TRUE(gltest::nearRgb(pixelAt(frame, p.x, p.y), p.expected)) << p.x << ", " << p.y;
}

}  // namespace
