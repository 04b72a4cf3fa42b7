#include "GameWorld.h"

#include "GlWindow.h"
#include "game/App.h"
#include "game/Arena.h"
#include "game/Game.h"
#include "game/Input.h"
#include "game/PhysicsWorld.h"
#include "game/Stats.h"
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

}  // namespace gltest
