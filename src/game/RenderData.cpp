/*
 * Loads a mesh into render data, keeps the statistics record's counts in step with its lifetime,
 * and draws it with an optional black outline pass.
 */
#include "game/RenderData.h"

#include <cstdint>

#include <epoxy/gl.h>

#include "game/App.h"
#include "game/Stats.h"
#include "kit/ObjLoader.h"
#include "kit/gl/gl.h"

namespace orv {

namespace {

// The counts the statistics record keeps: vertex positions, and whole triangles of three indices.
std::uint32_t vertexCountOf(const cinder::TriMesh& mesh) {
    return static_cast<std::uint32_t>(mesh.getNumVertices());
}
std::uint32_t triangleCountOf(const cinder::TriMesh& mesh) {
    return static_cast<std::uint32_t>(mesh.getNumTriangles());
}

// Each call multiplies the current matrix, so the mesh is scaled first, then rotated, then
// translated.
void drawPosed(const cinder::TriMesh& mesh, const cinder::Vec3f& position, const cinder::Quatf& rotation,
               const cinder::Vec3f& scale) {
    cinder::gl::translate(position);
    cinder::gl::rotate(rotation);
    cinder::gl::scale(scale);
    cinder::gl::draw(mesh);
}

}  // namespace

RenderData::RenderData(const cinder::DataSourceRef& meshSource, const cinder::ColorA& colour) : colour(colour) {
    cinder::ObjLoader(meshSource, true).load(&mesh);
    theStats->vertexCount += vertexCountOf(mesh);
    theStats->triangleCount += triangleCountOf(mesh);
}

RenderData* loadRenderData(const Resource& mesh, const cinder::ColorA& colour) {
    return new RenderData(loadResource(mesh), colour);
}

RenderData::~RenderData() {
    // Takes off exactly what the constructor added, as long as the mesh is not changed in between.
    theStats->vertexCount -= vertexCountOf(mesh);
    theStats->triangleCount -= triangleCountOf(mesh);
}

void RenderData::draw(const cinder::Vec3f& position, const cinder::Quatf& rotation, const cinder::Vec3f& scale) {
    cinder::gl::pushMatrices();
    if (outline > 0) {
        // Its own push and pop keep the outline pass's transforms from stacking under the inner
        // pass's.
        cinder::gl::pushMatrices();
        glCullFace(GL_FRONT);
        glColor4f(0, 0, 0, 1);
        drawPosed(mesh, position, rotation, scale);
        cinder::gl::popMatrices();
    }
    glCullFace(GL_BACK);
    glColor4f(colour.r, colour.g, colour.b, colour.a);
    // With outline 0.2 and scale (3, 3, 3), the black hull is drawn at 3 and the coloured mesh at
    // 2.4.
    drawPosed(mesh, position, rotation, scale * (1 - outline));
    cinder::gl::popMatrices();
}

}  // namespace orv
