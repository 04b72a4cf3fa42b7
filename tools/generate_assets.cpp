// generate_assets <outdir>: writes every generated asset of the game (meshes, sounds, screen
// images, the program's icon) into outdir. The output depends on nothing but this program and the font it reads, so
// two runs give identical bytes.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "Meshes.h"
#include "Music.h"
#include "ProgramIcon.h"
#include "Screens.h"
#include "SoundEffects.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: generate_assets <outdir>\n");
        return 2;
    }
    try {
        const std::filesystem::path directory = argv[1];
        std::filesystem::create_directories(directory);
        assets::writeMeshes(directory);
        assets::writeSoundEffects(directory);
        assets::writeMusic(directory);
        assets::writeScreens(directory);
        assets::writeProgramIcon(directory);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "generate_assets: %s\n", e.what());
        return 1;
    }
    return 0;
}
