// The five screen images, 1024 x 512: title, rules, credits, game over and continue, lettered in
// Manrope, a geometric sans-serif (Debian package fonts-manrope).
#pragma once

#include <filesystem>

namespace assets {

// Writes title.png, rules.png, credits.png, gameover.png and continue.png into directory.
void writeScreens(const std::filesystem::path& directory);

}  // namespace assets
