// Runs a test body with the game's whole world built by start-up's own createGameObjects: the
// physics world, the audio device, the statistics record, the Game and the player's input
// binding, inside a 1280x720 kit window; deleteGameObjects takes it down again afterwards. The
// controllers are not started and no window signal is connected.
// Audio goes wherever ALSOFT_CONF sends it: the test build names OpenAL Soft's wave driver, whose
// file HeardMix.h reads.
#pragma once

#include <functional>

#include "kit/Surface.h"

namespace gltest {

cinder::Surface withGame(const std::function<void()>& body);

// The render state every frame starts from, cleared to the game's grey, with the scene viewport
// and the game camera's matrices loaded: the frame drawing's own first steps before the arena.
void beginSceneFrame();

}  // namespace gltest
