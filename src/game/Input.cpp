#include "game/Input.h"

#include <algorithm>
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

void setTurn(Player* player, float rate) {
    player->ship->physicsBody->rigidBody->setAngularVelocity(btVector3(0, 0, rate));
}

// The turn the held turn keys ask for, Left before Right.
float heldKeysTurn(const Input& input) { return input.leftHeld ? turnRate : input.rightHeld ? -turnRate : 0.0f; }

void fire(Player* player) {
    player->charging = false;
    player->fire();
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

void apply(Command command, Input& input) {
    switch (command) {
        case Command::nothing: break;
        case Command::showCredits: theGame->state = CREDITS; break;
        case Command::toggleFullScreen: toggleFullScreen(); break;
        case Command::toggleMusic: toggleMusic(); break;
        case Command::showRules: theGame->state = RULES; break;
        case Command::startRound: startRound(); break;
        case Command::startCharging: input.player->charging = true; break;
        case Command::startChargingByKey:
            input.spaceHeld = true;
            input.player->charging = true;
            break;
        case Command::capture: theGame->arena->capture(); break;
        case Command::holdTurnLeft:
            input.leftHeld = true;
            setTurn(input.player, turnRate);
            break;
        case Command::holdTurnRight:
            input.rightHeld = true;
            setTurn(input.player, -turnRate);
            break;
        case Command::fire: fire(input.player); break;
        case Command::fireByKey:
            input.spaceHeld = false;
            fire(input.player);
            break;
        case Command::letGoLeft: input.leftHeld = false; break;
        case Command::letGoRight: input.rightHeld = false; break;
    }
}

void Input::keyDown(cinder::app::KeyEvent event) {
    apply(keyDownCommand(event.getCode(), theGame->state, theGame->gameOverDelay), *playerOneInput);
}

void Input::keyUp(cinder::app::KeyEvent event) {
    Input& input = *playerOneInput;
    apply(keyUpCommand(event.getCode()), input);
    // Every key-up, whatever the key, sets the turn from the held keys; a stick turn stops with it.
    setTurn(input.player, heldKeysTurn(input));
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

bool playerOneHasAController() {
    return std::any_of(inputByJoystick.begin(), inputByJoystick.end(),
                       [](const auto& entry) { return entry.second == playerOneInput; });
}

void releaseButton(Input& input, unsigned button) { apply(buttonReleaseCommand(button, theGame->state), input); }

bool outsideDeadZone(float value) { return value <= -steeringDeadZone || value >= steeringDeadZone; }

// A stick report turns the ship during play whatever the held keys, and leaves them as they are.
void steer(Input& input, unsigned axis, float value) {
    if (theGame->state != PLAYING || axis != steeringAxis) return;
    setTurn(input.player, outsideDeadZone(value) ? -turnRate * value : 0.0f);
}

// A pulled controller lets go of what its record says it held. During play, as its own release
// reports and a centred stick would: a held fire button fires, the stick's turn stops. Outside
// play those reports do nothing, right for a pad that can still release later but not for a pulled
// one: there its charge ends without a shot (unless Space holds it too) and the turn is set from
// the held turn keys, as a key-up sets it. A stick already inside the dead zone leaves a key turn
// alone.
void letGo(Input& input, const JoystickDevice& device) {
    const bool hasStick = static_cast<std::int32_t>(steeringAxis) < device.axisCount;
    const bool stickHeld = hasStick && outsideDeadZone(device.axisValues[steeringAxis]);
    if (theGame->state == PLAYING) {
        for (std::uint32_t button = 0; button < device.buttonCount; ++button)
            if (device.buttonStates[button] != 0) releaseButton(input, button);
        if (stickHeld) steer(input, steeringAxis, 0.0f);
        return;
    }
    const bool fireHeld = fireButton < device.buttonCount && device.buttonStates[fireButton] != 0;
    if (fireHeld && !input.spaceHeld) input.player->charging = false;
    if (stickHeld) setTurn(input.player, heldKeysTurn(input));
}

}  // namespace

void onJoystickAttach(JoystickDevice* device, void* context) {
    if (logJoystickEvents) {
        cinder::app::console() << "Device ID " << device->id << " attached (vendor = " << device->vendorCode
                               << "; product = " << device->productCode << ") with context" << context << std::endl;
    }
    // Player one takes the controller whenever none drives it, so a pad pulled and plugged in
    // again (under a new id) steers once more.
    if (!playerOneHasAController())
        inputByJoystick[device->id] = playerOneInput;
    else if (inputByJoystick.size() == 1)
        inputByJoystick[device->id] = playerTwoInput;
    else
        cinder::app::console() << "Only 2 players are supported!" << std::endl;
}

// `device` is freed by the layer as soon as this returns.
void onJoystickDetach(JoystickDevice* device, void* context) {
    if (logJoystickEvents)
        cinder::app::console() << "Device ID " << device->id << " removed with context " << context << std::endl;
    const auto entry = inputByJoystick.find(device->id);
    if (entry == inputByJoystick.end()) return;
    if (entry->second) letGo(*entry->second, *device);
    inputByJoystick.erase(entry);
}

void onJoystickButtonPress(JoystickDevice* device, unsigned button, double timestamp, void* context) {
    if (logJoystickEvents) {
        cinder::app::console() << "Button " << button << " down on device " << device->id << " at " << timestamp
                               << " with context " << context << std::endl;
    }
    Input* input = bindingOf(device);
    if (!input) return;
    apply(buttonPressCommand(button, theGame->state, theGame->gameOverDelay), *input);
}

void onJoystickButtonRelease(JoystickDevice* device, unsigned button, double timestamp, void* context) {
    if (logJoystickEvents) {
        cinder::app::console() << "Button " << button << " up on device " << device->id << " at " << timestamp
                               << " with context " << context << std::endl;
    }
    if (Input* input = bindingOf(device)) releaseButton(*input, button);
}

void onJoystickAxisChange(JoystickDevice* device, unsigned axis, float value, float previousValue,
                          double timestamp, void* context) {
    if (logJoystickEvents && (value <= -axisLogThreshold || value >= axisLogThreshold)) {
        cinder::app::console() << "Axis " << axis << " moved from " << previousValue << " to " << value
                               << " on device " << device->id << " at " << timestamp << " with context " << context
                               << std::endl;
    }
    if (Input* input = bindingOf(device)) steer(*input, axis, value);
}

}  // namespace orv
