// The player's input binding: keyboard handlers connected to the window's signals, and the five
// controller callbacks registered with the joystick layer. Both lead to the same commands:
// leave a screen, start a round, charge and fire, capture, turn, full screen, music, credits.
// One controller at a time drives the player: the first one plugged in and, once that one is
// pulled, the next one plugged in (it may be the same pad again). A pulled controller lets go of
// what it held: during play as its own release and a centred stick would (a held fire button
// fires); on the other screens its charge ends without a shot and its stick's turn stops, since it
// can never send the release that would end them there. What the keyboard holds stays held.
#pragma once

#include <cstdint>
#include <map>

#include "game/Command.h"
#include "kit/app/KeyEvent.h"
#include "kit/app/MouseEvent.h"

struct JoystickDevice;

namespace orv {

class Player;

class Input {
public:
    explicit Input(Player* player) : player(player) {}
    virtual ~Input() = default;

    // Both act on `playerOneInput`, whatever object they are connected through.
    void keyDown(cinder::app::KeyEvent event);
    void keyUp(cinder::app::KeyEvent event);
    void mouseDown(cinder::app::MouseEvent event);
    void mouseDrag(cinder::app::MouseEvent event);

    bool leftHeld = false;   // the Left key is held: set by a key-down in play, cleared by any key-up of it
    bool rightHeld = false;  // the Right key is held
    bool spaceHeld = false;  // the Space key is held: set by a key-down in play, cleared by any key-up of it;
                             // a pulled controller leaves the charge it holds
    Player* player;          // not owned; fixed for the binding's life
};

constexpr float turnRate = 5.0f;  // radians per second about z; Left turns counter-clockwise (+)
constexpr unsigned fireButton = 0;
constexpr unsigned captureButton = 2;
constexpr unsigned steeringAxis = 0;
constexpr float steeringDeadZone = 0.2f;
constexpr float axisLogThreshold = 0.3f;

// Carries out a command of the keyboard or of a controller for the player of `input`.
void apply(Command command, Input& input);

// Which binding each listed controller drives, by controller id. An attach gives player one's
// binding to the new controller whenever no entry holds it; otherwise, with one entry, it gets
// `playerTwoInput` (none), and with more it gets no entry and the console says so. A press,
// release or axis report of a controller without an entry adds one with no binding. A detach
// removes the entry, after the controller has let go of the buttons and the stick it held: in
// play as their release and a centred stick would; outside play its charge ends unfired (unless
// Space holds one) and the turn falls back to the held turn keys.
extern std::map<std::uint32_t, Input*> inputByJoystick;
// While set, every controller event writes a line to the console. Nothing sets it.
extern bool logJoystickEvents;

// Registers the five controller callbacks (contexts 1 to 5) and starts the joystick layer.
void initGamepads();

void onJoystickAttach(JoystickDevice* device, void* context);
void onJoystickDetach(JoystickDevice* device, void* context);
void onJoystickButtonPress(JoystickDevice* device, unsigned button, double timestamp, void* context);
void onJoystickButtonRelease(JoystickDevice* device, unsigned button, double timestamp, void* context);
void onJoystickAxisChange(JoystickDevice* device, unsigned axis, float value, float previousValue,
                          double timestamp, void* context);

}  // namespace orv
