// The one central game object: the state, the display flags, the camera, the arena, the five
// screen images, the game clock, the game-over and credits timers, the music with its
// scheduler, and the text box of the final time. Created once in setup through `theGame`.
#pragma once

#include <AL/al.h>

#include "game/GameState.h"
#include "kit/Text.h"
#include "kit/gl/Texture.h"
#include "sound/SourcePool.h"

class Arena;
namespace orv {
class PlayerCam;
}

class Game {
public:
    // Needs the window, the physics world, the audio context and the statistics record.
    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Lays out the player's survived time and draws it centred along the top of the window.
    void drawFinalTime();

    GameState state = TITLE;
    bool gravityOn = false;   // nothing sets it: the world runs without gravity
    bool showStats = false;   // nothing sets it: the overlay is not drawn
    bool fullScreen = false;  // whether the window is full screen, as of the latest switch
    bool wireframe = false;   // nothing sets it: frames are drawn filled
    bool musicOn = true;      // the scheduler starts tracks only while set
    orv::PlayerCam* playerCam = nullptr;  // owned
    Arena* arena = nullptr;               // owned: the play field with the player and the targets
    cinder::gl::Texture titleTexture;
    cinder::gl::Texture rulesTexture;
    cinder::gl::Texture creditsTexture;
    cinder::gl::Texture gameOverTexture;
    cinder::gl::Texture continueTexture;
    double gameClock = 0;      // s of frame time since construction or the last new round
    double creditsTime = 0;    // s of fixed steps spent in CREDITS
    double gameOverDelay = 0;  // s left before the continue screen; counts below 0
    double musicAccum = 12.0;  // s since the scheduler's last tick; starts at the interval so the first frame ticks
    double musicInterval = 12.0;  // s between scheduler ticks
    ALuint titleMusicBuffer = 0;
    ALuint rulesMusicBuffer = 0;
    ALuint playMusicBuffer = 0;  // play and game over
    SourcePool titleMusicSources;
    SourcePool rulesMusicSources;
    SourcePool playMusicSources;
    cinder::TextBox finalTimeBox;  // font, colour and centring set once; size and text set per frame
};

// These act on `theGame`.
void newRound();
void frameUpdate(float dt);  // dt: the frame's elapsed whole milliseconds, in seconds
void fixedStep(float dt);    // dt: the fixed step, 0.001 s
