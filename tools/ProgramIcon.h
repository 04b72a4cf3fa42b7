// The program's icon, which the window, the task bar and the desktop's menu show: the ship in its
// ring on the revealed patch of the striped floor, and a red cube under one of its shots, in the
// game's own colours. Four sizes, 16, 32, 48 and 256 pixels, each drawn for its size: the smaller
// ones keep fewer, bolder parts on whole pixels, so that they stay legible.
#pragma once

#include <filesystem>

namespace assets {

// Writes icon-16.png, icon-32.png, icon-48.png and icon-256.png (8-bit RGBA, not interlaced)
// into directory.
void writeProgramIcon(const std::filesystem::path& directory);

}  // namespace assets
