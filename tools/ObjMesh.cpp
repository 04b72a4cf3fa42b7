/*
 * Builds an OBJ mesh in memory and prints it as text. Each add method appends to its list and
 * returns the 0-based index that ObjCorner fields store; faces refer to those indices, and toText
 * adds one when printing because OBJ counts from 1. addSmoothNormals should run after the last
 * face is added, since it only averages over the faces present and then overwrites every corner's
 * normal index.
 */
#include "ObjMesh.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include <glm/geometric.hpp>

namespace assets {

namespace {

// Six decimals; rounding leftovers such as cos(90 degrees) print as 0 rather than -0.
void appendNumber(std::string& text, double value) {
    // At six decimals a leftover such as -1e-17 would print as -0.000000; setting anything under
    // half the last printed digit to exact zero drops the sign.
    if (std::fabs(value) < 5e-7) value = 0.0;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, " %.6f", value);
    text += buffer;
}

// OBJ counts from 1, so stored index 0 prints as "1".
void appendIndex(std::string& text, int index) { text += std::to_string(index + 1); }

}  // namespace

int ObjMesh::addPosition(const glm::dvec3& position) {
    positions_.push_back(position);
    // The new element is last, so its index is size - 1; the third position added returns 2.
    return static_cast<int>(positions_.size()) - 1;
}

int ObjMesh::addTexCoord(const glm::dvec2& texCoord) {
    texCoords_.push_back(texCoord);
    return static_cast<int>(texCoords_.size()) - 1;
}

int ObjMesh::addNormal(const glm::dvec3& normal) {
    normals_.push_back(normal);
    return static_cast<int>(normals_.size()) - 1;
}

// at() throws std::out_of_range for an index that was never added.
void ObjMesh::setPosition(int index, const glm::dvec3& position) { positions_.at(index) = position; }

// Any other corner count throws, and the face is not stored.
void ObjMesh::addFace(std::vector<ObjCorner> corners) {
    if (corners.size() != 3 && corners.size() != 4)
        throw std::logic_error("an OBJ face needs three or four corners");
    faces_.push_back(std::move(corners));
}

void ObjMesh::addSmoothNormals() {
    // One running sum per position, indexed like positions_; positions no face uses stay at zero.
    std::vector<glm::dvec3> sums(positions_.size(), glm::dvec3(0.0));
    for (const std::vector<ObjCorner>& face : faces_) {
        // Newell's method: twice the face's vector area, valid for a non-planar quad too.
        glm::dvec3 areaNormal(0.0);
        for (std::size_t i = 0; i < face.size(); ++i) {
            const glm::dvec3& a = positions_[face[i].position];
            // The modulo wraps the last corner back to the first, so a triangle sums the pairs
            // (0,1), (1,2) and (2,0).
            const glm::dvec3& b = positions_[face[(i + 1) % face.size()].position];
            areaNormal += glm::cross(a, b);
        }
        // The area vector is added unnormalized, so a larger face pulls the shared normal further
        // toward its own direction.
        for (const ObjCorner& corner : face) sums[corner.position] += areaNormal;
    }
    // New normals go after any already in the list, so position p's normal is at first + p; older
    // normals are still printed but no corner points to them afterwards.
    const int first = static_cast<int>(normals_.size());
    for (const glm::dvec3& sum : sums) addNormal(glm::normalize(sum));
    for (std::vector<ObjCorner>& face : faces_)
        for (ObjCorner& corner : face) corner.normal = first + corner.position;
}

std::string ObjMesh::toText(const std::string& name) const {
    std::string text = "# " + name + "\n";
    for (const glm::dvec3& p : positions_) {
        text += "v";
        appendNumber(text, p.x);
        appendNumber(text, p.y);
        appendNumber(text, p.z);
        text += "\n";
    }
    for (const glm::dvec2& t : texCoords_) {
        text += "vt";
        appendNumber(text, t.x);
        appendNumber(text, t.y);
        text += "\n";
    }
    for (const glm::dvec3& n : normals_) {
        text += "vn";
        appendNumber(text, n.x);
        appendNumber(text, n.y);
        appendNumber(text, n.z);
        text += "\n";
    }
    for (const std::vector<ObjCorner>& face : faces_) {
        text += "f";
        for (const ObjCorner& corner : face) {
            text += " ";
            appendIndex(text, corner.position);
            // This gives "p", "p/t", "p//n" or "p/t/n"; position 4 with only normal 4 prints "
            // 5//5".
            if (corner.texCoord != ObjCorner::kNone || corner.normal != ObjCorner::kNone) text += "/";
            if (corner.texCoord != ObjCorner::kNone) appendIndex(text, corner.texCoord);
            if (corner.normal != ObjCorner::kNone) {
                text += "/";
                appendIndex(text, corner.normal);
            }
        }
        text += "\n";
    }
    return text;
}

}  // namespace assets
