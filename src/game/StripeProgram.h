// The striped shading of the arena floor and the target cubes: a pass-through vertex stage with
// a fragment stage of moving diagonal stripes, fed the window size, the game clock and the
// window's content scale.
#pragma once

#include "game/Resource.h"
#include "kit/gl/GlslProg.h"

namespace orv {

// Builds the program from the pass-through vertex stage and the given embedded fragment stage.
// Throws the kit's resource or GLSL exception when either cannot be loaded or built.
cinder::gl::GlslProg loadStripeProgram(const Resource& fragmentStage);

// Binds `program` and sets "resolution" (window width and height, points), "timer" (the game
// clock, seconds) and "resolutionScale" (the window's content scale). GlslProg::unbind returns
// drawing to the fixed-function pipeline.
void bindStripeProgram(const cinder::gl::GlslProg& program);

}  // namespace orv
