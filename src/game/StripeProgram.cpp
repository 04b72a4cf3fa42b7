/*
 * Builds and binds the stripe shader program, reading the window size and the game clock afresh on
 * every bind.
 */
#include "game/StripeProgram.h"

#include "game/App.h"
#include "game/Game.h"
#include "game/ResourceTable.h"
#include "kit/app/App.h"

namespace orv {

cinder::gl::GlslProg loadStripeProgram(const Resource& fragmentStage) {
    return cinder::gl::GlslProg(loadResource(resources::passThroughVertexShader), loadResource(fragmentStage));
}

void bindStripeProgram(const cinder::gl::GlslProg& program) {
    const cinder::app::WindowRef window = cinder::app::getWindow();
    const cinder::Vec2i size = window->getSize();
    program.bind();
    program.uniform("resolution", cinder::Vec2f(static_cast<float>(size.x), static_cast<float>(size.y)));
    // Read on every bind, so a resized window or an advanced clock needs no extra call.
    program.uniform("timer", static_cast<float>(theGame->gameClock));
    program.uniform("resolutionScale", window->getContentScale());
}

}  // namespace orv
