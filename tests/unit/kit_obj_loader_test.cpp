/*
 * Checks the kit's OBJ loader. It turns face corners into TriMesh vertices, one per distinct
 * combination of position, texture coordinate and normal indices, and fans each polygon into
 * triangles from its first corner. Normals and texture coordinates are kept only when every corner
 * has them, and only when the loader is asked for them. Files with bad indices or no triangles
 * raise ObjLoadException.
 */
#include "kit/ObjLoader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/ResourceTable.h"

namespace {

using cinder::ObjLoader;
using cinder::TriMesh;

// The ".obj" hint gives the loader a path hint like a real resource.
cinder::DataSourceRef objText(const std::string& text) {
    return cinder::DataSourceBuffer::create(
        cinder::Buffer(std::vector<std::uint8_t>(text.begin(), text.end())), "fixture.obj");
}

// includeNormals is passed to load(); the constructor's optional second argument is a separate
// switch for texture coordinates.
TriMesh load(const cinder::DataSourceRef& source, bool includeNormals = true) {
    TriMesh mesh;
    ObjLoader(source).load(&mesh, includeNormals);
    return mesh;
}

// Each face of the cube has its own normal, so corners can't be shared across faces: 6 faces times
// 4 corners is 24 vertices, and 12 triangles need 36 indices.
TEST(ObjLoader, TheCubeHasOneVertexPerCornerOfEachFace) {
    const TriMesh mesh = load(orv::loadResource(orv::resources::cubeMesh));
    EXPECT_EQ(mesh.getNumVertices(), 24u);
    EXPECT_EQ(mesh.getNumTriangles(), 12u);
    EXPECT_EQ(mesh.getNumIndices(), 36u);
    ASSERT_TRUE(mesh.hasNormals());
    EXPECT_EQ(mesh.getNormals().size(), 24u);
    EXPECT_FALSE(mesh.hasTexCoords());
    // The first face, "f 5//1 7//1 8//1": corners (0.5, -0.5, -0.5), ... facing +x.
    EXPECT_EQ(mesh.getVertices()[0], cinder::Vec3f(0.5f, -0.5f, -0.5f));
    EXPECT_EQ(mesh.getNormals()[0], cinder::Vec3f(1, 0, 0));
}

// With normals ignored, each of the 8 positions is used once, while the triangle count is
// unchanged.
TEST(ObjLoader, WithoutNormalsTheCubeSharesItsEightCorners) {
    const TriMesh mesh = load(orv::loadResource(orv::resources::cubeMesh), false);
    EXPECT_EQ(mesh.getNumVertices(), 8u);
    EXPECT_EQ(mesh.getNumTriangles(), 12u);
    EXPECT_FALSE(mesh.hasNormals());
}

// "same position, two texture coordinates": 1/1, 2/1 and 3/1 become 0, 1 and 2. Then 1/2 is a new
// combination and becomes 3, while 3/1 and 2/1 reuse 2 and 1. A pentagon yields n - 2 = 3
// triangles. A relative index of -3 counts back from the last vertex read.
TEST(ObjLoader, BuildsVerticesFromTheDistinctCornerCombinations) {
    const struct {
        const char* name;
        const char* text;
        std::size_t vertices;
        std::vector<std::uint32_t> indices;
        bool normals, texCoords;
    } cases[] = {
        {"quad fanned from its first corner",
         "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\n",
         4,
         {0, 1, 2, 0, 2, 3},
         false,
         false},
        {"pentagon",
         "v 0 0 0\nv 1 0 0\nv 2 1 0\nv 1 2 0\nv 0 1 0\nf 1 2 3 4 5\n",
         5,
         {0, 1, 2, 0, 2, 3, 0, 3, 4},
         false,
         false},
        {"disc sharing i/i/i corners",
         "v 0 0 0\nv 1 0 0\nv 0 1 0\nv -1 0 0\nvt 0 0\nvt 1 0\nvt 0 1\nvt 1 1\n"
         "vn 0 0 1\nvn 0 0 1\nvn 0 0 1\nvn 0 0 1\nf 1/1/1 2/2/2 3/3/3\nf 1/1/1 3/3/3 4/4/4\n",
         4,
         {0, 1, 2, 0, 2, 3},
         true,
         true},
        {"same position, two texture coordinates",
         "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 1\nf 1/1 2/1 3/1\nf 1/2 3/1 2/1\n",
         4,
         {0, 1, 2, 3, 2, 1},
         false,
         true},
        {"relative indices", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf -3 -2 -1\n", 3, {0, 1, 2}, false, false},
        {"normals dropped when a corner has none",
         "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nf 1//1 2//1 3\n",
         3,
         {0, 1, 2},
         false,
         false},
        {"materials, objects, groups and smoothing ignored",
         "mtllib missing.mtl\no thing\ng part\ns 1\nusemtl red\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n",
         3,
         {0, 1, 2},
         false,
         false},
    };
    for (const auto& c : cases) {
        const TriMesh mesh = load(objText(c.text));
        EXPECT_EQ(mesh.getNumVertices(), c.vertices) << c.name;
        EXPECT_EQ(mesh.getIndices(), c.indices) << c.name;
        EXPECT_EQ(mesh.hasNormals(), c.normals) << c.name;
        EXPECT_EQ(mesh.hasTexCoords(), c.texCoords) << c.name;
    }
}

// Passing false to the constructor drops texture coordinates. The three corners still differ by
// position, so there are 3 vertices.
TEST(ObjLoader, TexCoordsAreLeftOutWhenTheLoaderIsToldToSkipThem) {
    TriMesh mesh;
    ObjLoader(objText("v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nf 1/1 2/2 3/1\n"), false).load(&mesh);
    EXPECT_FALSE(mesh.hasTexCoords());
    EXPECT_EQ(mesh.getNumVertices(), 3u);
}

// Indices are 1-based, so 0 is invalid, and -4 reaches before the first of three vertices. A face
// of two corners makes no triangle, so that file counts as having no faces.
TEST(ObjLoader, RejectsFilesItCannotUse) {
    const std::string triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"vertex index past the end", triangle + "f 1 2 4\n"},
        {"vertex index zero", triangle + "f 0 1 2\n"},
        {"relative index before the start", triangle + "f -4 1 2\n"},
        {"normal index past the end", triangle + "vn 0 0 1\nf 1//1 2//2 3//1\n"},
        {"texture coordinate index past the end", triangle + "vt 0 0\nf 1/1 2/7 3/1\n"},
        {"no faces", triangle},
        {"empty", ""},
        {"binary garbage", std::string("\x89\x01\xff\x00\x13 f \x02\x80", 10)},
        {"only degenerate faces", triangle + "f 1 2\n"},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(
            {
                TriMesh mesh;
                ObjLoader(objText(c.text)).load(&mesh);
            },
            cinder::ObjLoadException)
            << c.name;
    }
}

}  // namespace
