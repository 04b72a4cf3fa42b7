#include "Meshes.h"

#include <cmath>
#include <string>
#include <vector>

#include "ObjMesh.h"
#include "OutputFile.h"
#include "ShipShape.h"

namespace assets {

namespace {

constexpr double kPi = 3.14159265358979323846;

constexpr double kDiscRadius = 0.5;
constexpr double kRingInnerRadius = 0.4725;
constexpr double kRingOuterRadius = 0.5;
constexpr double kRingStepDegrees = 4.5;  // one segment of the disc and of every ring
constexpr int kRingSegments = 80;         // a full turn
constexpr double kRingPointTipY = 0.6113;  // the ring's outer vertex at +y moved out to here

// A point in z = 0 at angle degrees from +x toward +y.
glm::dvec3 polar(double radius, double degrees) {
    const double radians = degrees * kPi / 180.0;
    return {radius * std::cos(radians), radius * std::sin(radians), 0.0};
}

// Texture coordinates of a flat mesh: its unit square around the origin, (0, 0) at the top-left.
glm::dvec2 flatTexCoord(const glm::dvec3& p) { return {p.x + 0.5, 0.5 - p.y}; }

// A flat vertex with its own texture coordinate at the same index.
int addFlatVertex(ObjMesh& mesh, const glm::dvec3& p) {
    const int index = mesh.addPosition(p);
    mesh.addTexCoord(flatTexCoord(p));
    return index;
}

ObjCorner withTexCoord(int index) { return {index, index}; }

ObjMesh makeCube() {
    ObjMesh mesh;
    // Corner i has +0.5 in x, y, z where bits 2, 1, 0 of i are set.
    for (int i = 0; i < 8; ++i)
        mesh.addPosition({(i & 4) ? 0.5 : -0.5, (i & 2) ? 0.5 : -0.5, (i & 1) ? 0.5 : -0.5});
    const auto cornerIndex = [](const glm::dvec3& p) {
        return (p.x > 0 ? 4 : 0) + (p.y > 0 ? 2 : 0) + (p.z > 0 ? 1 : 0);
    };
    for (int axis = 0; axis < 3; ++axis) {
        for (double sign : {1.0, -1.0}) {
            glm::dvec3 normal(0.0), u(0.0), v(0.0);
            normal[axis] = sign;
            u[(axis + 1) % 3] = 1.0;
            v[(axis + 2) % 3] = 1.0;
            if (sign < 0) std::swap(u, v);  // keeps u x v == normal, so (u, v) turns outward CCW
            const int n = mesh.addNormal(normal);
            const glm::dvec3 centre = 0.5 * normal;
            const int a = cornerIndex(centre - 0.5 * u - 0.5 * v);
            const int b = cornerIndex(centre + 0.5 * u - 0.5 * v);
            const int c = cornerIndex(centre + 0.5 * u + 0.5 * v);
            const int d = cornerIndex(centre - 0.5 * u + 0.5 * v);
            mesh.addFace({{a, ObjCorner::kNone, n}, {b, ObjCorner::kNone, n}, {c, ObjCorner::kNone, n}});
            mesh.addFace({{a, ObjCorner::kNone, n}, {c, ObjCorner::kNone, n}, {d, ObjCorner::kNone, n}});
        }
    }
    return mesh;
}

ObjMesh makeSquare() {
    ObjMesh mesh;
    const int a = addFlatVertex(mesh, {-0.5, -0.5, 0.0});
    const int b = addFlatVertex(mesh, {0.5, -0.5, 0.0});
    const int c = addFlatVertex(mesh, {0.5, 0.5, 0.0});
    const int d = addFlatVertex(mesh, {-0.5, 0.5, 0.0});
    mesh.addNormal({0.0, 0.0, 1.0});  // present for readers that want one; no corner uses it
    mesh.addFace({withTexCoord(a), withTexCoord(b), withTexCoord(c), withTexCoord(d)});
    return mesh;
}

// A fan of triangles around centre from startDegrees over `steps` steps of stepDegrees; a full
// turn closes on its first rim vertex instead of repeating it.
void addFan(ObjMesh& mesh, int centre, double startDegrees, int steps, double stepDegrees, bool fullTurn) {
    const int first = addFlatVertex(mesh, polar(kDiscRadius, startDegrees));
    int previous = first;
    for (int k = 1; k <= steps; ++k) {
        const int next = fullTurn && k == steps
                             ? first
                             : addFlatVertex(mesh, polar(kDiscRadius, startDegrees + k * stepDegrees));
        mesh.addFace({withTexCoord(centre), withTexCoord(previous), withTexCoord(next)});
        previous = next;
    }
}

ObjMesh makeDisc() {
    ObjMesh mesh;
    const int centre = addFlatVertex(mesh, {0.0, 0.0, 0.0});
    addFan(mesh, centre, 0.0, kRingSegments, kRingStepDegrees, true);
    mesh.addSmoothNormals();
    return mesh;
}

// Six sectors of 36 degrees centred on 30, 90, ..., 330 degrees, each a fan of six 6-degree steps.
ObjMesh makeDashedDisc() {
    constexpr int kSectors = 6;
    constexpr double kSectorDegrees = 36.0;
    constexpr int kStepsPerSector = 6;
    ObjMesh mesh;
    const int centre = addFlatVertex(mesh, {0.0, 0.0, 0.0});
    for (int s = 0; s < kSectors; ++s) {
        const double middle = 30.0 + 60.0 * s;
        addFan(mesh, centre, middle - kSectorDegrees / 2, kStepsPerSector, kSectorDegrees / kStepsPerSector,
               false);
    }
    mesh.addSmoothNormals();
    return mesh;
}

// A strip of the flat ring from startDegrees over `segments` ring steps: an inner and an outer
// vertex per step edge, a quad per step. A closed strip is a full turn sharing its first edge.
// Returns the outer vertices' indices in order of angle.
std::vector<int> addRingStrip(ObjMesh& mesh, double startDegrees, int segments, bool closed) {
    const int edges = closed ? segments : segments + 1;
    std::vector<int> inner, outer;
    for (int k = 0; k < edges; ++k) {
        const double degrees = startDegrees + k * kRingStepDegrees;
        inner.push_back(mesh.addPosition(polar(kRingInnerRadius, degrees)));
        outer.push_back(mesh.addPosition(polar(kRingOuterRadius, degrees)));
    }
    for (int k = 0; k < segments; ++k) {
        const int next = (k + 1) % edges;
        mesh.addFace({{inner[k]}, {outer[k]}, {outer[next]}, {inner[next]}});
    }
    return outer;
}

ObjMesh makeRing() {
    ObjMesh mesh;
    addRingStrip(mesh, 0.0, kRingSegments, true);
    mesh.addSmoothNormals();
    return mesh;
}

// Twenty dashes of three ring steps (13.5 degrees), one starting at every multiple of 18 degrees.
ObjMesh makeDashedRing() {
    constexpr int kDashes = 20;
    constexpr int kStepsPerDash = 3;
    ObjMesh mesh;
    for (int d = 0; d < kDashes; ++d) addRingStrip(mesh, d * 360.0 / kDashes, kStepsPerDash, false);
    mesh.addSmoothNormals();
    return mesh;
}

ObjMesh makePointedRing() {
    ObjMesh mesh;
    const std::vector<int> outer = addRingStrip(mesh, 0.0, kRingSegments, true);
    const int top = static_cast<int>(90.0 / kRingStepDegrees);
    mesh.setPosition(outer[top], {0.0, kRingPointTipY, 0.0});
    mesh.addSmoothNormals();
    return mesh;
}

// The ship: a UV sphere of radius kShipRadius whose +y half is drawn out so its pole reaches
// kShipTipY.
ObjMesh makeShip() {
    constexpr int kSegments = 36;  // around y
    constexpr int kBands = 13;     // pole to pole: 11 of quads between 12 rings, 2 of pole triangles
    constexpr int kRings = kBands - 1;

    ObjMesh mesh;
    const int top = mesh.addPosition({0.0, kShipTipY, 0.0});
    const int firstRing = top + 1;
    for (int j = 1; j <= kRings; ++j) {
        const double polarAngle = j * kPi / kBands;  // from +y
        const double radius = kShipRadius * std::sin(polarAngle);
        const double y = shipHeight(kShipRadius * std::cos(polarAngle), radius);
        for (int i = 0; i < kSegments; ++i) {
            // Azimuth runs from +x toward -z, counter-clockwise seen from +y.
            const double azimuth = i * 2.0 * kPi / kSegments;
            mesh.addPosition({radius * std::cos(azimuth), y, -radius * std::sin(azimuth)});
        }
    }
    const int bottom = mesh.addPosition({0.0, -kShipRadius, 0.0});
    const auto vertex = [&](int ring, int segment) {
        return firstRing + (ring - 1) * kSegments + segment % kSegments;
    };

    // Texture coordinates: u around (0 to 1, the seam repeated at both ends), v from 0 at the
    // bottom pole to 1 at the top; each pole triangle gets its own pole coordinate.
    int firstRingTexCoord = 0;
    for (int j = 1; j <= kRings; ++j) {
        for (int i = 0; i <= kSegments; ++i) {
            const int t = mesh.addTexCoord({double(i) / kSegments, 1.0 - double(j) / kBands});
            if (j == 1 && i == 0) firstRingTexCoord = t;
        }
    }
    const auto texCoord = [&](int ring, int segment) {
        return firstRingTexCoord + (ring - 1) * (kSegments + 1) + segment;
    };

    for (int i = 0; i < kSegments; ++i) {
        const int poleTexCoord = mesh.addTexCoord({(i + 0.5) / kSegments, 1.0});
        mesh.addFace({{top, poleTexCoord}, {vertex(1, i), texCoord(1, i)}, {vertex(1, i + 1), texCoord(1, i + 1)}});
    }
    for (int j = 1; j < kRings; ++j)
        for (int i = 0; i < kSegments; ++i)
            mesh.addFace({{vertex(j, i), texCoord(j, i)},
                          {vertex(j + 1, i), texCoord(j + 1, i)},
                          {vertex(j + 1, i + 1), texCoord(j + 1, i + 1)},
                          {vertex(j, i + 1), texCoord(j, i + 1)}});
    for (int i = 0; i < kSegments; ++i) {
        const int poleTexCoord = mesh.addTexCoord({(i + 0.5) / kSegments, 0.0});
        mesh.addFace({{vertex(kRings, i), texCoord(kRings, i)},
                      {bottom, poleTexCoord},
                      {vertex(kRings, i + 1), texCoord(kRings, i + 1)}});
    }
    mesh.addSmoothNormals();
    return mesh;
}

// A closed cylinder along y around (centreX, 0): a side of quads and two fan caps around a centre
// vertex each.
void addPod(ObjMesh& mesh, double centreX) {
    constexpr int kSegments = 20;

    const int bottomCentre = mesh.addPosition({centreX, kPodBottomY, 0.0});
    const int topCentre = mesh.addPosition({centreX, kPodTopY, 0.0});
    std::vector<int> bottomRim, topRim;
    for (int i = 0; i < kSegments; ++i) {
        // Azimuth runs from +x toward -z, counter-clockwise seen from +y.
        const double azimuth = i * 2.0 * kPi / kSegments;
        const double x = centreX + kPodRadius * std::cos(azimuth);
        const double z = -kPodRadius * std::sin(azimuth);
        bottomRim.push_back(mesh.addPosition({x, kPodBottomY, z}));
        topRim.push_back(mesh.addPosition({x, kPodTopY, z}));
    }

    // Texture coordinates: the side unrolled (u around with the seam at both ends, v up), the caps
    // as the unit square around their circle.
    int sideTexCoord = 0;  // column i: bottom at sideTexCoord + 2 i, top right after it
    for (int i = 0; i <= kSegments; ++i) {
        const int t = mesh.addTexCoord({double(i) / kSegments, 0.0});
        mesh.addTexCoord({double(i) / kSegments, 1.0});
        if (i == 0) sideTexCoord = t;
    }
    const int capCentreTexCoord = mesh.addTexCoord({0.5, 0.5});
    for (int i = 0; i < kSegments; ++i) {
        const double azimuth = i * 2.0 * kPi / kSegments;
        mesh.addTexCoord({0.5 + 0.5 * std::cos(azimuth), 0.5 + 0.5 * std::sin(azimuth)});
    }
    const auto capTexCoord = [&](int i) { return capCentreTexCoord + 1 + i % kSegments; };

    for (int i = 0; i < kSegments; ++i) {
        const int next = (i + 1) % kSegments;
        mesh.addFace({{bottomRim[i], sideTexCoord + 2 * i},
                      {bottomRim[next], sideTexCoord + 2 * (i + 1)},
                      {topRim[next], sideTexCoord + 2 * (i + 1) + 1},
                      {topRim[i], sideTexCoord + 2 * i + 1}});
        mesh.addFace({{topCentre, capCentreTexCoord}, {topRim[i], capTexCoord(i)}, {topRim[next], capTexCoord(next)}});
        mesh.addFace(
            {{bottomCentre, capCentreTexCoord}, {bottomRim[next], capTexCoord(next)}, {bottomRim[i], capTexCoord(i)}});
    }
}

ObjMesh makeShipPods() {
    ObjMesh mesh;
    addPod(mesh, -kPodCentreX);
    addPod(mesh, kPodCentreX);
    mesh.addSmoothNormals();
    return mesh;
}

struct MeshFile {
    const char* fileName;
    ObjMesh (*make)();
};

}  // namespace

void writeMeshes(const std::filesystem::path& directory) {
    const MeshFile files[] = {
        {"cube.obj", makeCube},           {"square.obj", makeSquare},
        {"circle.obj", makeDisc},         {"ship.obj", makeShip},
        {"ship_spin.obj", makeShipPods},  {"ring.obj", makeRing},
        {"ring_dash2.obj", makeDashedRing}, {"ring_point.obj", makePointedRing},
        {"circle_dash.obj", makeDashedDisc},
    };
    for (const MeshFile& file : files) writeFile(directory / file.fileName, file.make().toText(file.fileName));
}

}  // namespace assets
