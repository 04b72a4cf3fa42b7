// Runs drawing code in a real kit window: the body runs inside the first frame's draw, with the
// window's GL context current, and the frame is read back before the buffers are swapped.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "kit/Surface.h"
#include "kit/app/RendererGl.h"

namespace gltest {

// Opens a width x height window through the kit's launcher, runs `body` once, closes the window
// and returns what the frame holds, top row first.
cinder::Surface drawFrame(const std::function<void()>& body, int width = 160, int height = 120,
                          cinder::app::RendererRef renderer =
                              std::make_shared<cinder::app::RendererGl>(cinder::app::RendererGl::AA_MSAA_16));

// Whether red, green and blue of `actual` are each within `tolerance` of `expected` (the
// window's alpha channel, if it has one, is not compared).
bool nearRgb(const std::array<std::uint8_t, 4>& actual, const std::array<std::uint8_t, 3>& expected,
             int tolerance = 2);

}  // namespace gltest
