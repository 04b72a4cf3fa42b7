#include "GameWorld.h"

#include "GlWindow.h"
#include "game/App.h"
#include "game/Arena.h"
#include "game/Game.h"
#include "game/Input.h"
#include "game/PhysicsWorld.h"
#include "game/PlayerCam.h"
#include "game/Stats.h"
#include "kit/gl/gl.h"
#include "sound/Sound.h"

namespace gltest {

cinder::Surface withGame(const std::function<void()>& body) {
    return drawFrame(
        [&] {
            initPhysics();
            initSound();
            theStats = new Stats();
            theGame = new Game();
            playerOneInput = new orv::Input(theGame->arena->player);
            body();
            delete playerOneInput;
            delete theGame;
            delete theStats;
            playerOneInput = nullptr;
            theGame = nullptr;
            theStats = nullptr;
            shutdownSound();
            shutdownPhysics();
        },
        1280, 720);
}

void beginSceneFrame() {
    cinder::gl::enableAlphaBlending(false);
    cinder::gl::enableDepthRead(true);
    cinder::gl::enableDepthWrite(true);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    cinder::gl::clear(cinder::ColorA(178 / 255.0f, 178 / 255.0f, 178 / 255.0f, 1), true);
    cinder::gl::setViewport(cinder::Area(0, 0, 1280, 720));
    cinder::gl::setMatrices(theGame->playerCam->camera);
}

}  // namespace gltest
