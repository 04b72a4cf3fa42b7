// The player's side of the arena: the ship at the centre with its six decorations, the pool of
// eight shots, the round's countdown clock with the survived time and the capture cooldown, and
// the charge that builds while the fire control is held and sets the strength of the next shot.
// It plays the charge and shot sounds, ends the round when the clock runs out and shakes the
// camera in proportion to the charge.
#pragma once

#include <AL/al.h>

#include <deque>

#include "game/Shot.h"
#include "sound/SourcePool.h"

namespace orv {

class Player final {  // destroyed as itself: no virtual destructor
public:
    // Builds the ship (its body turning only about z), the decorations, eight parked shots and
    // the two sounds. Needs the physics world, the audio context and the statistics record; a
    // mesh or sound that fails to load throws.
    Player();
    ~Player();  // shots in pool order, the ship, the decorations; then both source pools
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Under the current camera: depth mask, clock pie, ship, cooldown marks, live shots, and last
    // the outer depth mask that keeps the floor away from round the ship.
    virtual void draw();
    // One fixed step of `dt` seconds, in every game state; the clock, the survived time, the
    // cooldown, the end of the round and the camera shake only in PLAYING.
    virtual void update(float dt);
    // A new round: full clock, no survived time or cooldown, every shot parked. The charge, the
    // ship and the decorations are left as they are.
    virtual void reset();
    // Launches the first parked shot along the ship's heading with an impulse proportional to the
    // charge, and plays the shot sound. Nothing happens with all shots live or no charge. The
    // charge is not used up.
    virtual void fire();

    // The remaining clock as a fan of radius 9.5 at z = -3, from the top counterclockwise, one
    // 4.5-degree segment per quarter second, black when full and redder as it runs down.
    void drawClockPie();

    // c below is captureCooldown.
    ObjectData* ship = nullptr;          // owned; nose along local +y; the input commands turn its body
    bool charging = false;               // the fire control is held
    std::deque<Shot*> shots;             // owned; eight, in creation order; fire takes the first parked
    float clock = 20;                    // seconds left in the round; at most 20 once update has run
    float survivedTime = 0;              // seconds spent in PLAYING since the last reset
    float captureCooldown = 0;           // seconds until the next capture; counts down below 0
    ObjectData* shipSpin = nullptr;      // owned; the ship's black part, spun about its long axis
    ObjectData* ringDash = nullptr;      // owned; dashed ring of radii 9.45..10, turning at 1 rad/s
    ObjectData* outerMask = nullptr;     // owned; depth-only disc, radius 10.5 at z = 0.01, drawn last
    ObjectData* innerMask = nullptr;     // owned; depth-only disc, radius 9 at z = -2.9, drawn first
    ObjectData* cooldownRing = nullptr;  // owned; dark red wedges of radius 10 c, drawn while c > 0
    ObjectData* cooldownDisc = nullptr;  // owned; black disc of radius 11 c behind them, while c > 0
    float charge = 0;                    // shot strength, 0 up to 0.0300299
    float chargePhase = 0;               // radians; spin of shipSpin, advanced by charge every step
    ALuint chargeBuffer = 0;             // never deleted
    ALuint shootBuffer = 0;              // never deleted
    SourcePool chargeSources;            // plays chargeBuffer
    SourcePool shootSources;             // plays shootBuffer
};

}  // namespace orv
