// Runs a test body with the game's whole world built the way start-up builds it: the physics
// world, the audio device, the statistics record, the Game and the player's input binding,
// inside a 1280x720 kit window. Everything is taken down again in shutdown order afterwards.
// Audio goes wherever ALSOFT_CONF sends it (the test runner names OpenAL Soft's null driver).
#pragma once

#include <functional>

#include "kit/Surface.h"

namespace gltest {

cinder::Surface withGame(const std::function<void()>& body);

// The render state every frame starts from, cleared to the game's grey, with the game camera's
// matrices loaded: what the frame drawing sets up before it draws the arena.
void beginSceneFrame();

}  // namespace gltest
