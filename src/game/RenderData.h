// What a world object draws: its own copy of a triangle mesh loaded from an OBJ resource, the
// mesh's colour and an outline fraction. While it exists, its mesh's vertices and triangles are
// included in the counts of the statistics record.
#pragma once

#include "game/Resource.h"
#include "kit/Color.h"
#include "kit/DataSource.h"
#include "kit/TriMesh.h"
#include "kit/Vector.h"

namespace orv {

class RenderData {
public:
    // Loads the mesh (texture coordinates and normals where the file has them), then adds its
    // counts. A mesh that fails to load throws cinder::ObjLoadException and counts nothing.
    RenderData(const cinder::DataSourceRef& meshSource, const cinder::ColorA& colour);
    RenderData(const RenderData&) = delete;
    RenderData& operator=(const RenderData&) = delete;
    virtual ~RenderData();  // takes the mesh's counts off again

    // Draws the mesh scaled, then rotated, then translated, inside pushed matrices. With a positive
    // outline, first the full-size mesh's back faces in black (front faces culled), then the front
    // faces of the mesh shrunk by (1 - outline) in `colour`, which leaves a black border showing
    // around it. Leaves back faces culled and the current colour changed.
    void draw(const cinder::Vec3f& position, const cinder::Quatf& rotation, const cinder::Vec3f& scale);

    cinder::TriMesh mesh;
    cinder::ColorA colour;  // of the inner mesh, straight alpha
    float outline = 0;      // fraction of the scale given to the black border; 0 draws none
};

// New render data of an embedded mesh (a CI_OBJ resource).
RenderData* loadRenderData(const Resource& mesh, const cinder::ColorA& colour);

}  // namespace orv
