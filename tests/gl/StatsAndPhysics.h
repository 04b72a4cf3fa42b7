// Runs a test body inside a kit window with the physics world and a fresh statistics record
// (which needs the window for its font), then takes both down again in shutdown order.
#pragma once

#include <functional>

#include "kit/Surface.h"

namespace gltest {

cinder::Surface withStatsAndPhysics(const std::function<void()>& body, int width = 160, int height = 120);

}  // namespace gltest
