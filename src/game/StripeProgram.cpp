#include "game/StripeProgram.h"

#include "game/App.h"
#include "game/Game.h"
#include "kit/app/App.h"
#include "kit/app/Resources.h"

namespace orv {

cinder::gl::GlslProg loadStripeProgram(const char* fragmentPath, int fragmentNumber) {
    return cinder::gl::GlslProg(cinder::app::loadResource("../resources/vert_passthrough.glsl", 190, "CI_SHADER"),
                                cinder::app::loadResource(fragmentPath, fragmentNumber, "CI_SHADER"));
}

void bindStripeProgram(const cinder::gl::GlslProg& program) {
    const cinder::app::WindowRef window = cinder::app::getWindow();
    const cinder::Vec2i size = window->getSize();
    program.bind();
    program.uniform("resolution", cinder::Vec2f(static_cast<float>(size.x), static_cast<float>(size.y)));
    program.uniform("timer", static_cast<float>(theGame->gameClock));
    program.uniform("resolutionScale", window->getContentScale());
}

}  // namespace orv
