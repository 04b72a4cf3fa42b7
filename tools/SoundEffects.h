// The four sound effects, 16-bit mono, each of the exact length the game's sound table gives.
#pragma once

#include <filesystem>

namespace assets {

// Writes sfx_charge.wav, sfx_shoot.wav, sfx_score_hit.wav and sfx_score_miss.wav into directory.
void writeSoundEffects(const std::filesystem::path& directory);

}  // namespace assets
