#include "GameWorld.h"

#include "GlWindow.h"
#include "game/App.h"
#include "game/FrameDrawing.h"

namespace gltest {

cinder::Surface withGame(const std::function<void()>& body) {
    return drawFrame(
        [&] {
            createGameObjects();
            body();
            deleteGameObjects();
            // The next test builds its own; nothing may reach this one's through the pointers.
            playerOneInput = nullptr;
            theGame = nullptr;
            theStats = nullptr;
        },
        1280, 720);
}

void beginSceneFrame() {
    orv::beginFrame(*theGame);
    orv::loadSceneView(*theGame);
}

}  // namespace gltest
