// The application object that the kit drives, and the process-wide pointers from which
// everything the game owns hangs. `setup` fills them in order; `shutdown` deletes them in
// reverse. The pointers keep their values after deletion; nothing reads them then.
#pragma once

#include "kit/app/App.h"

class Game;
struct Stats;
namespace orv {
class FrameWork;
class Input;
}

namespace orv {

class App : public cinder::app::AppBasic {
public:
    void setup() override;
    void shutdown() override;
    void update() override;
    void draw() override;
    void resize() override;
    void prepareSettings(Settings* settings) override;
};

// What each pass of the frame loop drives in the running game: the Game's steps, the controller
// scan and poll, the physics step and the statistics record's samples.
FrameWork& gameFrameWork();

}  // namespace orv

extern orv::App* theApp;            // not owned: the kit deletes the application object
extern Stats* theStats;             // owned
extern Game* theGame;               // owned
extern orv::Input* playerOneInput;  // owned; the keyboard's and the driving controller's binding
extern orv::Input* playerTwoInput;  // never created; a second controller maps to it and drives nothing

// The part of start-up that builds what the game holds, in this order, each needing the ones
// before it: the physics world, the audio device and context, `theStats`, `theGame` and
// `playerOneInput`. orv::App::setup calls it after starting the frame clock and before starting
// the controllers; a failure throws and leaves the rest unbuilt.
void createGameObjects();

// Shut-down: deletes `playerOneInput`, `theGame` and `theStats`, then closes the audio and deletes
// the physics world, which the first three still use while they go. The pointers keep their values.
void deleteGameObjects();

// Flips the Game's full-screen flag and switches the window to match.
void toggleFullScreen();
