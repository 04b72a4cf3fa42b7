// The game's sound pools over a long session: a charge held down must not take the sources the
// other sounds need to overlap themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

#include "GameWorld.h"
#include "game/App.h"
#include "game/Arena.h"
#include "game/Game.h"
#include "game/Player.h"
#include "sound/SourcePool.h"

namespace {

// A minute of fixed steps with a full charge held: the charge sound plays about every 104 steps.
// The steps run far faster than the audio device's clock, so every play finds the one before it
// still sounding and asks for a new source: the charge pool grows at every play it can, up to
// 16 sources and no further.
TEST(SoundPools, AChargeHeldForAMinuteLeavesTheMusicRoomToOverlap) {
    gltest::withGame([] {
        orv::Player& player = *theGame->arena->player;
        player.charging = true;
        std::size_t mostChargeSources = 0;
        for (int step = 0; step < 60000; ++step) {
            player.update(0.001f);
            mostChargeSources = std::max(mostChargeSources, player.chargeSources.size());
        }
        EXPECT_EQ(mostChargeSources, 16u);
        EXPECT_EQ(player.chargeSources.size(), 16u);

        // Two ticks of the music scheduler back to back: the second finds the 13.5 s track
        // still playing, and must get a second source to play it from its start.
        frameUpdate(0);
        frameUpdate(12);
        EXPECT_EQ(theGame->titleMusicSources.size(), 2u);
    });
}

}  // namespace
