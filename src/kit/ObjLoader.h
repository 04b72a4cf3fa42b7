// Reads Wavefront OBJ geometry (v, vt, vn and f lines) into a TriMesh. Material libraries,
// objects, groups and smoothing groups are ignored. Polygons with more than three corners are
// split into a fan around their first corner.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/DataSource.h"
#include "kit/Exception.h"
#include "kit/TriMesh.h"

namespace cinder {

// A mesh the loader cannot use: a parse error, an index out of range, or no triangles at all.
class ObjLoadException : public Exception {
public:
    using Exception::Exception;
};

class ObjLoader {
public:
    // Parses and checks the whole file at once; throws ObjLoadException. Texture coordinates
    // are only ever loaded when `includeUVs` is set.
    explicit ObjLoader(DataSourceRef source, bool includeUVs = true);

    // Replaces the contents of `dest`. Each distinct combination of position, texture
    // coordinate and normal indices among the face corners becomes one vertex, in the order
    // first met. Normals (texture coordinates) are loaded when asked for and every face corner
    // references one; otherwise the mesh has none.
    void load(TriMesh* dest, bool includeNormals = true, bool includeTexCoords = true);

private:
    // One face corner: zero-based indices into the attribute arrays, -1 where absent.
    struct Corner {
        int position, texCoord, normal;
    };

    bool includeUVs_;
    std::vector<Vec3f> positions_;
    std::vector<Vec3f> normals_;
    std::vector<Vec2f> texCoords_;
    std::vector<Corner> corners_;  // three per triangle
};

}  // namespace cinder
