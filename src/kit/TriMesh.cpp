/*
 * TriMesh mutators: clear empties all four arrays, and appendTriangle pushes its three indices in
 * the given order.
 */
#include "kit/TriMesh.h"

namespace cinder {

void TriMesh::clear() {
    vertices_.clear();
    normals_.clear();
    texCoords_.clear();
    indices_.clear();
}

void TriMesh::appendTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

}  // namespace cinder
