// The game's meshes, modelled around the origin at about unit size. Flat meshes lie in z = 0 and
// wind counter-clockwise seen from +z; closed meshes wind counter-clockwise seen from outside.
#pragma once

#include <filesystem>

namespace assets {

// Writes cube.obj, square.obj, circle.obj, ship.obj, ship_spin.obj, ring.obj, ring_dash2.obj,
// ring_point.obj and circle_dash.obj into directory.
void writeMeshes(const std::filesystem::path& directory);

}  // namespace assets
