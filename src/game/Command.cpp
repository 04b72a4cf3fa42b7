/*
 * Turns raw key codes and controller buttons into game commands, using only its arguments and
 * reading no other state. A press becomes a control through the key or button table, and then a
 * command chosen by the game state. A key's command is then marked as coming from Space where it
 * charges or fires. A release becomes a command from the control alone, though a button release
 * counts only during play. Keys and buttons with no control give nothing in every state.
 */
#include "game/Command.h"

#include "game/Input.h"
#include "kit/app/KeyEvent.h"

namespace orv {

namespace {

using cinder::app::KeyEvent;

// What a key or a button stands for, whatever the state.
enum class Control { none, fire, capture, turnLeft, turnRight, credits, fullScreen, music };

// Any key not listed maps to none, and none gives Command::nothing on both press and release.
Control controlOfKey(int keyCode) {
    switch (keyCode) {
        case KeyEvent::KEY_SPACE: return Control::fire;
        case KeyEvent::KEY_s: return Control::capture;
        case KeyEvent::KEY_LEFT: return Control::turnLeft;
        case KeyEvent::KEY_RIGHT: return Control::turnRight;
        case KeyEvent::KEY_ESCAPE: return Control::credits;
        case KeyEvent::KEY_f: return Control::fullScreen;
        case KeyEvent::KEY_m: return Control::music;
        default: return Control::none;
    }
}

// Buttons other than the fire and capture buttons have no control.
Control controlOfButton(unsigned button) {
    if (button == fireButton) return Control::fire;
    if (button == captureButton) return Control::capture;
    return Control::none;
}

Command pressCommand(Control control, GameState state, double gameOverDelay) {
    // Credits, full screen and music are decided before the state is looked at, so they work on
    // every screen.
    switch (control) {  // in every state, credits included
        case Control::credits: return Command::showCredits;
        case Control::fullScreen: return Command::toggleFullScreen;
        case Control::music: return Command::toggleMusic;
        default: break;
    }
    switch (state) {
        case TITLE:
            // On the title screen only the fire control advances. Capture and the turn keys do
            // nothing.
            return control == Control::fire ? Command::showRules : Command::nothing;
        case RULES:
            return control == Control::fire ? Command::startRound : Command::nothing;
        case PLAYING:
            switch (control) {
                case Control::fire: return Command::startCharging;
                case Control::capture: return Command::capture;
                case Control::turnLeft: return Command::holdTurnLeft;
                case Control::turnRight: return Command::holdTurnRight;
                default: return Command::nothing;
            }
        case GAME_OVER:
            // A press while gameOverDelay is still positive, for example 0.3, gives nothing and is
            // not remembered. The player must press again once the delay reaches 0.
            return control == Control::fire && gameOverDelay <= 0 ? Command::startRound : Command::nothing;
        default:
            return Command::nothing;  // the credits take no command but those above
    }
}

Command releaseCommand(Control control) {
    // A release does not depend on state. Releasing capture, or a screen key, does nothing.
    switch (control) {
        case Control::fire: return Command::fire;
        case Control::turnLeft: return Command::letGoLeft;
        case Control::turnRight: return Command::letGoRight;
        default: return Command::nothing;
    }
}

// Space's charge and shot, which also note in the binding whether Space holds the charge; the
// controller's button leaves that note alone.
Command byKey(Command command) {
    // Any other command passes through unchanged, so only Space's charge and shot carry the key
    // note.
    switch (command) {
        case Command::startCharging: return Command::startChargingByKey;
        case Command::fire: return Command::fireByKey;
        default: return command;
    }
}

}  // namespace

Command keyDownCommand(int keyCode, GameState state, double gameOverDelay) {
    return byKey(pressCommand(controlOfKey(keyCode), state, gameOverDelay));
}

Command buttonPressCommand(unsigned button, GameState state, double gameOverDelay) {
    return pressCommand(controlOfButton(button), state, gameOverDelay);
}

Command keyUpCommand(int keyCode) { return byKey(releaseCommand(controlOfKey(keyCode))); }

Command buttonReleaseCommand(unsigned button, GameState state) {
    return state == PLAYING ? releaseCommand(controlOfButton(button)) : Command::nothing;
}

}  // namespace orv
