// The game's commands, and which press or release of a key or a controller button gives which in
// each game state. The keyboard and the controller share one table: Space and button 0 are the
// fire control, S and button 2 the capture control; the turn, credits, full-screen and music keys
// have no button. Space's charge and shot are the same as button 0's but also keep the binding's
// note that Space is held, as the turn keys keep theirs. orv::apply (Input.h) carries a command out.
#pragma once

#include "game/GameState.h"

namespace orv {

enum class Command {
    nothing,
    showCredits,         // state = CREDITS
    toggleFullScreen,    // toggleFullScreen
    toggleMusic,         // music on or off, its tracks stopped
    showRules,           // state = RULES
    startRound,          // state = PLAYING, then newRound
    startCharging,       // the player's charging = true
    startChargingByKey,  // spaceHeld = true, then as startCharging
    capture,             // the arena's capture (which waits out its own cooldown)
    holdTurnLeft,        // leftHeld = true; the ship turns at +turnRate
    holdTurnRight,       // rightHeld = true; the ship turns at -turnRate
    fire,                // the player's charging = false, then Player::fire
    fireByKey,           // spaceHeld = false, then as fire
    letGoLeft,           // leftHeld = false
    letGoRight,          // rightHeld = false
};

// A key pressed (kit key code) or a button pressed, in `state`; the game-over screen starts a
// round only once `gameOverDelay` is down to 0.
Command keyDownCommand(int keyCode, GameState state, double gameOverDelay);
Command buttonPressCommand(unsigned button, GameState state, double gameOverDelay);

// A key released fires (Space) or lets go of a turn key in every state. A button released fires
// only during play: a round that ends with button 0 held keeps charging set until a release in
// play or a Space key-up.
Command keyUpCommand(int keyCode);
Command buttonReleaseCommand(unsigned button, GameState state);

}  // namespace orv
