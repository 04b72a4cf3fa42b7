// An indexed triangle mesh: per-vertex positions with optional normals and texture
// coordinates, and three vertex indices per triangle. When present, normals and texture
// coordinates have one entry per position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kit/Vector.h"

namespace cinder {

class TriMesh {
public:
    const std::vector<Vec3f>& getVertices() const { return vertices_; }
    const std::vector<Vec3f>& getNormals() const { return normals_; }
    const std::vector<Vec2f>& getTexCoords() const { return texCoords_; }
    const std::vector<std::uint32_t>& getIndices() const { return indices_; }

    std::size_t getNumVertices() const { return vertices_.size(); }
    std::size_t getNumIndices() const { return indices_.size(); }
    std::size_t getNumTriangles() const { return indices_.size() / 3; }
    bool hasNormals() const { return !normals_.empty(); }
    bool hasTexCoords() const { return !texCoords_.empty(); }

    void clear();
    void appendVertex(const Vec3f& position) { vertices_.push_back(position); }
    void appendNormal(const Vec3f& normal) { normals_.push_back(normal); }
    void appendTexCoord(const Vec2f& texCoord) { texCoords_.push_back(texCoord); }
    void appendTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);

private:
    std::vector<Vec3f> vertices_;
    std::vector<Vec3f> normals_;
    std::vector<Vec2f> texCoords_;
    std::vector<std::uint32_t> indices_;  // three per triangle, counter-clockwise as in the file
};

}  // namespace cinder
