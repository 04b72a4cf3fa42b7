// A Wavefront OBJ mesh under construction: positions, texture coordinates and normals in the
// order they are added, and faces of three or four corners that index them. toText() prints it
// with fixed six-decimal numbers, so the same mesh always gives the same bytes.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace assets {

// One face corner; indices are 0-based into the mesh's lists, kNone where the corner has none.
struct ObjCorner {
    static constexpr int kNone = -1;
    int position;
    int texCoord = kNone;
    int normal = kNone;
};

class ObjMesh {
public:
    int addPosition(const glm::dvec3& position);  // returns the new position's index
    int addTexCoord(const glm::dvec2& texCoord);
    int addNormal(const glm::dvec3& normal);
    void setPosition(int index, const glm::dvec3& position);
    // A triangle or quad; corners wind counter-clockwise as seen from the side the face shows.
    void addFace(std::vector<ObjCorner> corners);

    // Appends one normal per position, the area-weighted mean of the winding normals of the faces
    // that use it, and points every corner at its position's normal.
    void addSmoothNormals();

    // The OBJ text: a comment line naming the mesh, then v, vt, vn and f lines.
    std::string toText(const std::string& name) const;

private:
    std::vector<glm::dvec3> positions_;
    std::vector<glm::dvec2> texCoords_;
    std::vector<glm::dvec3> normals_;
    std::vector<std::vector<ObjCorner>> faces_;
};

}  // namespace assets
