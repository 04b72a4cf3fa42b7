#include "game/Input.h"

#include <ostream>

#include "game/App.h"
#include "game/Arena.h"
#include "game/Game.h"
#include "game/ObjectData.h"
#include "game/PhysicsBody.h"
#include "game/Player.h"
#include "joystick/Joystick.h"
#include "kit/app/App.h"

namespace orv {

std::map<std::uint32_t, Input*> inputByJoystick;
bool logJoystickEvents = false;

namespace {

using cinder::app::KeyEvent;

void setTurn(Player* player, float rate) {
    player->ship->physicsBody->rigidBody->setAngularVelocity(btVector3(0, 0, rate));
}

void startRound() {
    theGame->state = PLAYING;
    newRound();
}

void toggleMusic() {
    Game& game = *theGame;
    game.musicAccum = game.musicInterval;  // the next frame's tick plays the current track at once
    game.musicOn = !game.musicOn;
    stopSound(game.titleMusicSources);
    stopSound(game.rulesMusicSources);
    stopSound(game.playMusicSources);
}

}  // namespace

void Input::keyDown(KeyEvent event) {
    Input& input = *playerOneInput;
    Game& game = *theGame;
    const int code = event.getCode();
    if (code == KeyEvent::KEY_ESCAPE) game.state = CREDITS;
    if (code == KeyEvent::KEY_f) toggleFullScreen();
    if (code == KeyEvent::KEY_m) toggleMusic();

    switch (game.state) {
        case TITLE:
            if (code == KeyEvent::KEY_SPACE) game.state = RULES;
            break;
        case RULES:
            if (code == KeyEvent::KEY_SPACE) startRound();
            break;
        case PLAYING:
            if (code == KeyEvent::KEY_SPACE) {
                input.player->charging = true;
            } else if (code == KeyEvent::KEY_s) {
                game.arena->capture();
            } else if (code == KeyEvent::KEY_RIGHT) {
                input.rightHeld = true;
                setTurn(input.player, -turnRate);
            } else if (code == KeyEvent::KEY_LEFT) {
                input.leftHeld = true;
                setTurn(input.player, turnRate);
            }
            break;
        case GAME_OVER:
            if (code == KeyEvent::KEY_SPACE && game.gameOverDelay <= 0) startRound();
            break;
        default:
            break;
    }
}

void Input::keyUp(KeyEvent event) {
    Input& input = *playerOneInput;
    const int code = event.getCode();
    if (code == KeyEvent::KEY_SPACE) {
        input.player->charging = false;
        input.player->fire();
    }
    if (code == KeyEvent::KEY_RIGHT) input.rightHeld = false;
    if (code == KeyEvent::KEY_LEFT) input.leftHeld = false;
    setTurn(input.player, input.leftHeld ? turnRate : input.rightHeld ? -turnRate : 0.0f);
}

void Input::mouseDown(cinder::app::MouseEvent) {}

void Input::mouseDrag(cinder::app::MouseEvent) {}

void initGamepads() {
    setJoystickAttachCallback(onJoystickAttach, reinterpret_cast<void*>(1));
    setJoystickDetachCallback(onJoystickDetach, reinterpret_cast<void*>(2));
    setJoystickButtonPressCallback(onJoystickButtonPress, reinterpret_cast<void*>(3));
    setJoystickButtonReleaseCallback(onJoystickButtonRelease, reinterpret_cast<void*>(4));
    setJoystickAxisChangeCallback(onJoystickAxisChange, reinterpret_cast<void*>(5));
    initJoysticks();
}

namespace {

// The binding a controller drives; looking up an unknown controller records it with none.
Input* bindingOf(const JoystickDevice* device) { return inputByJoystick[device->id]; }

}  // namespace

void onJoystickAttach(JoystickDevice* device, void* context) {
    if (logJoystickEvents) {
        cinder::app::console() << "Device ID " << device->id << " attached (vendor = " << device->vendorCode
                               << "; product = " << device->productCode << ") with context" << context << std::endl;
    }
    switch (inputByJoystick.size()) {
        case 0: inputByJoystick[device->id] = playerOneInput; break;
        case 1: inputByJoystick[device->id] = playerTwoInput; break;
        default: cinder::app::console() << "Only 2 players are supported!" << std::endl; break;
    }
}

void onJoystickDetach(JoystickDevice* device, void* context) {
    if (logJoystickEvents)
        cinder::app::console() << "Device ID " << device->id << " removed with context " << context << std::endl;
}

void onJoystickButtonPress(JoystickDevice* device, unsigned button, double timestamp, void* context) {
    if (logJoystickEvents) {
        cinder::app::console() << "Button " << button << " down on device " << device->id << " at " << timestamp
                               << " with context " << context << std::endl;
    }
    Input* input = bindingOf(device);
    if (!input) return;
    Game& game = *theGame;
    switch (game.state) {
        case TITLE:
            if (button == fireButton) game.state = RULES;
            break;
        case RULES:
            if (button == fireButton) startRound();
            break;
        case PLAYING:
            if (button == fireButton) input->player->charging = true;
            if (button == captureButton) game.arena->capture();
            break;
        case GAME_OVER:
            if (button == fireButton && game.gameOverDelay <= 0) startRound();
            break;
        default:
            break;
    }
}

void onJoystickButtonRelease(JoystickDevice* device, unsigned button, double timestamp, void* context) {
    if (logJoystickEvents) {
        cinder::app::console() << "Button " << button << " up on device " << device->id << " at " << timestamp
                               << " with context " << context << std::endl;
    }
    Input* input = bindingOf(device);
    if (!input || theGame->state != PLAYING || button != fireButton) return;
    input->player->charging = false;
    input->player->fire();
}

void onJoystickAxisChange(JoystickDevice* device, unsigned axis, float value, float previousValue,
                          double timestamp, void* context) {
    if (logJoystickEvents && (value <= -axisLogThreshold || value >= axisLogThreshold)) {
        cinder::app::console() << "Axis " << axis << " moved from " << previousValue << " to " << value
                               << " on device " << device->id << " at " << timestamp << " with context " << context
                               << std::endl;
    }
    Input* input = bindingOf(device);
    if (!input || theGame->state != PLAYING || axis != steeringAxis) return;
    const bool steering = value <= -steeringDeadZone || value >= steeringDeadZone;
    setTurn(input->player, steering ? -turnRate * value : 0.0f);
}

}  // namespace orv
