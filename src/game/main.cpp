// Process entry. Builds the application object and its GL renderer (16 samples per pixel where
// the display offers them) and hands both to the kit, which runs the game to its end.
// A start-up failure is reported as one line on standard error with a non-zero exit status.
#include <cstdio>
#include <exception>
#include <memory>

#include "game/App.h"

int main() {
    try {
        auto* app = new orv::App();
        auto renderer = std::make_shared<cinder::app::RendererGl>(cinder::app::RendererGl::AA_MSAA_16);
        cinder::app::AppBasic::executeLaunch(app, renderer, "orv::App");
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "quarvo: %s\n", failure.what());
        return 1;
    }
    return 0;
}
