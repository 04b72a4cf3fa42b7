// The three music tracks: 13.5 s of 16-bit stereo each. The game restarts a track every 12 s, so
// each carries 12 s of music; the title and rules tracks are silent after it, the play track
// sounds a soft tail through its last 1.5 s that overlaps its own restart.
#pragma once

#include <filesystem>

namespace assets {

// Writes bgm1.wav (title), bgm2.wav (rules) and bgm4.wav (play) into directory.
void writeMusic(const std::filesystem::path& directory);

}  // namespace assets
