// Process entry. Builds the application object and its GL renderer (16 samples per pixel where
// the display offers them) and hands both to the kit, which runs the game to its end.
// A start-up failure is reported as one line of ours on standard error with a non-zero exit
// status; the libraries underneath may have printed lines of their own before it.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "game/App.h"
#include "sound/Sound.h"

namespace {

// Read after the failure's own message when no audio output opens.
constexpr const char* kNoAudioDeviceAdvice =
    "no sound output was found (no sound card, or a sound server with no output); OpenAL Soft's "
    "settings file, named by ALSOFT_CONF, can choose another output (for example drivers=null, "
    "which plays nothing)";

int refuseToStart(const std::string& line) {
    std::fprintf(stderr, "quarvo: %s\n", line.c_str());
    return 1;
}

}  // namespace

int main() {
    try {
        auto* app = new orv::App();
        auto renderer = std::make_shared<cinder::app::RendererGl>(cinder::app::RendererGl::AA_MSAA_16);
        cinder::app::AppBasic::executeLaunch(app, renderer, "orv::App");
    } catch (const NoAudioDeviceError& failure) {
        return refuseToStart(std::string(failure.what()) + ": " + kNoAudioDeviceAdvice);
    } catch (const std::exception& failure) {
        return refuseToStart(failure.what());
    }
    return 0;
}
