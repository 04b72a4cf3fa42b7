/*
 * Wraps a test body with the physics world and a fresh Stats inside a kit window.
 */
#include "StatsAndPhysics.h"

#include "GlWindow.h"
#include "game/App.h"
#include "game/PhysicsWorld.h"
#include "game/Stats.h"

namespace gltest {

cinder::Surface withStatsAndPhysics(const std::function<void()>& body, int width, int height) {
    return drawFrame(
        [&] {
            initPhysics();
            theStats = new Stats();
            body();
            // Taken down in the reverse order of creation.
            delete theStats;
            theStats = nullptr;
            shutdownPhysics();
        },
        width, height);
}

}  // namespace gltest
