/*
 * Parses OBJ text with tinyobjloader, checks each face corner's indices and keeps the attributes
 * plus a flat list of triangle corners. load later turns that list into an indexed TriMesh,
 * indexing only arrays the constructor has already checked. Indices are kept zero-based, and
 * messages add one to match the file.
 */
#include "kit/ObjLoader.h"

#include <map>
#include <sstream>
#include <string>
#include <tuple>

#include <tiny_obj_loader.h>

namespace cinder {

namespace {

// The description of a problem in the file, for the exception's one-line message.
std::string firstLine(const std::string& text) {
    // Only the text before the first newline is kept; an empty result becomes a generic message.
    std::string line = text.substr(0, text.find('\n'));
    return line.empty() ? "unreadable OBJ data" : line;
}

void checkIndex(int index, std::size_t count, const char* what, const std::string& name) {
    // -1 marks an absent attribute and passes, while anything lower, or at or past count, fails.
    // With 3 positions, a stored index of 3 is reported as index 4.
    if (index < -1 || (index >= 0 && static_cast<std::size_t>(index) >= count))
        throw ObjLoadException("mesh '" + name + "': " + what + " index " + std::to_string(index + 1) +
                               " out of range (the file has " + std::to_string(count) + ")");
}

}  // namespace

ObjLoader::ObjLoader(DataSourceRef source, bool includeUVs) : includeUVs_(includeUVs) {
    const Buffer& bytes = source->getBuffer();
    const std::string name = source->getFilePathHint().empty() ? "(unnamed)" : source->getFilePathHint();
    std::istringstream text(std::string(reinterpret_cast<const char*>(bytes.getData()), bytes.getDataSize()));

    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
    std::string warnings, errors;
    // No material reader: mtllib lines are skipped. Polygons are kept whole and fanned below.
    if (!tinyobj::LoadObj(&attrib, &shapes, &materials, &warnings, &errors, &text, nullptr, false))
        throw ObjLoadException("mesh '" + name + "': " + firstLine(errors));

    // The i + 2 bound never reads past the end of the flat array.
    for (std::size_t i = 0; i + 2 < attrib.vertices.size(); i += 3)
        positions_.emplace_back(attrib.vertices[i], attrib.vertices[i + 1], attrib.vertices[i + 2]);
    for (std::size_t i = 0; i + 2 < attrib.normals.size(); i += 3)
        normals_.emplace_back(attrib.normals[i], attrib.normals[i + 1], attrib.normals[i + 2]);
    for (std::size_t i = 0; i + 1 < attrib.texcoords.size(); i += 2)
        texCoords_.emplace_back(attrib.texcoords[i], attrib.texcoords[i + 1]);

    for (const tinyobj::shape_t& shape : shapes) {
        std::size_t first = 0;
        // Each face's corners are the next cornerCount entries of indices, so first advances by
        // that count after every face.
        for (const std::size_t cornerCount : shape.mesh.num_face_vertices) {
            if (first + cornerCount > shape.mesh.indices.size())
                throw ObjLoadException("mesh '" + name + "': inconsistent face data");
            std::vector<Corner> face;
            for (std::size_t k = first; k < first + cornerCount; ++k) {
                const tinyobj::index_t& index = shape.mesh.indices[k];
                // Relative (negative) indices that point before the first entry come out
                // below -1 here; an absent attribute is -1.
                checkIndex(index.vertex_index, positions_.size(), "vertex", name);
                // A position is required; texture coordinates and normals may be -1.
                if (index.vertex_index < 0)
                    throw ObjLoadException("mesh '" + name + "': face corner without a vertex");
                checkIndex(index.texcoord_index, texCoords_.size(), "texture coordinate", name);
                checkIndex(index.normal_index, normals_.size(), "normal", name);
                face.push_back({index.vertex_index, index.texcoord_index, index.normal_index});
            }
            // Fan around the first corner: a pentagon with corners 0..4 gives (0,1,2), (0,2,3) and
            // (0,3,4), and a face with fewer than three corners gives none.
            for (std::size_t k = 1; k + 1 < face.size(); ++k) {
                corners_.push_back(face[0]);
                corners_.push_back(face[k]);
                corners_.push_back(face[k + 1]);
            }
            first += cornerCount;
        }
    }
    if (corners_.empty()) throw ObjLoadException("mesh '" + name + "' has no faces");
}

void ObjLoader::load(TriMesh* dest, bool includeNormals, bool includeTexCoords) {
    // An attribute is kept only when every corner has one, so a single corner without a normal
    // drops normals for the whole mesh.
    bool withNormals = includeNormals, withTexCoords = includeTexCoords && includeUVs_;
    for (const Corner& corner : corners_) {
        withNormals = withNormals && corner.normal >= 0;
        withTexCoords = withTexCoords && corner.texCoord >= 0;
    }

    dest->clear();
    std::map<std::tuple<int, int, int>, std::uint32_t> vertexOfCorner;
    std::uint32_t triangle[3];
    for (std::size_t i = 0; i < corners_.size(); ++i) {
        const Corner& corner = corners_[i];
        // Dropped attributes are keyed as -1, so corners that differ only in a dropped attribute
        // share one vertex.
        const std::tuple<int, int, int> key(corner.position, withTexCoords ? corner.texCoord : -1,
                                            withNormals ? corner.normal : -1);
        auto [entry, isNew] =
            vertexOfCorner.try_emplace(key, static_cast<std::uint32_t>(dest->getNumVertices()));
        if (isNew) {
            dest->appendVertex(positions_[corner.position]);
            if (withNormals) dest->appendNormal(normals_[corner.normal]);
            if (withTexCoords) dest->appendTexCoord(texCoords_[corner.texCoord]);
        }
        triangle[i % 3] = entry->second;
        // corners_ holds a multiple of three entries, so every triangle is completed and appended.
        if (i % 3 == 2) dest->appendTriangle(triangle[0], triangle[1], triangle[2]);
    }
}

}  // namespace cinder
