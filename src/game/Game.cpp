/*
 * Builds the central game object and drives it through `theGame`. The constructor loads the screen
 * images, the music buffers and the final-time font. frameUpdate adds frame time to the game clock
 * and to the music scheduler, which starts the current state's track once every musicInterval
 * seconds while music is on. fixedStep moves the camera and the arena on each fixed step and runs
 * the game-over and credits timers. newRound resets the clock, the camera and the arena, then
 * enters play.
 */
#include "game/Game.h"

#include <cstdlib>
#include <ctime>

#include "game/App.h"
#include "game/Arena.h"
#include "game/PhysicsWorld.h"
#include "game/PlayerCam.h"
#include "game/ResourceTable.h"
#include "kit/Font.h"
#include "kit/ImageIo.h"
#include "kit/app/App.h"
#include "sound/Sound.h"

namespace {

namespace resources = orv::resources;

// Decodes an image resource and uploads it as a texture with the default format; each of the five
// screen images is loaded this way.
cinder::gl::Texture loadScreenImage(const orv::Resource& image) {
    return cinder::gl::Texture(cinder::loadImage(orv::loadResource(image), cinder::ImageSource::Options(), ""),
                               cinder::gl::Texture::Format());
}

}  // namespace

Game::Game() {
    // The starting camera is fitted to the window's aspect ratio, so the window must exist before
    // construction.
    playerCam = new orv::PlayerCam(orv::startCamera(cinder::app::getWindowAspectRatio()));

    state = TITLE;
    gravityOn = showStats = fullScreen = wireframe = false;
    musicOn = true;
    gameClock = creditsTime = gameOverDelay = 0;

    // Starts windowed whatever the window was before, matching fullScreen = false.
    cinder::app::getWindow()->setFullScreen(false, cinder::app::FullScreenOptions());
    // gravityOn is false at this point, so this replaces the world's start-up gravity with none;
    // the physics world must already exist.
    dynamicsWorld->setGravity(gravityOn ? btVector3(0, -20, 0) : btVector3(0, 0, 0));

    arena = new Arena();

    titleTexture = loadScreenImage(resources::titleImage);
    rulesTexture = loadScreenImage(resources::rulesImage);
    creditsTexture = loadScreenImage(resources::creditsImage);
    gameOverTexture = loadScreenImage(resources::gameOverImage);
    continueTexture = loadScreenImage(resources::continueImage);

    musicInterval = 12.0;
    musicAccum = 12.0;

    titleMusicBuffer = loadWav(orv::loadResource(resources::titleMusic));
    rulesMusicBuffer = loadWav(orv::loadResource(resources::rulesMusic));
    playMusicBuffer = loadWav(orv::loadResource(resources::playMusic));
    titleMusicSources.push_back(createSource(titleMusicBuffer));
    rulesMusicSources.push_back(createSource(rulesMusicBuffer));
    playMusicSources.push_back(createSource(playMusicBuffer));

    finalTimeBox.setFont(cinder::Font(orv::loadResource(resources::finalTimeFont), 80));
    finalTimeBox.setColor(cinder::ColorA(0, 0, 0, 1));
    finalTimeBox.setAlignment(cinder::TextBox::CENTER);
}

Game::~Game() {
    delete arena;
    delete playerCam;
    releaseSourcePool(titleMusicSources);
    releaseSourcePool(rulesMusicSources);
    releaseSourcePool(playMusicSources);
}

void newRound() {
    Game& game = *theGame;
    game.gameClock = 0;
    game.playerCam->reset();
    game.arena->reset();
    // Reseeds the C generator from the wall clock, so rand-based draws differ between rounds
    // started in different seconds; two rounds started in the same second repeat them.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    game.state = PLAYING;
}

void frameUpdate(float dt) {
    Game& game = *theGame;
    game.gameClock += dt;
    game.musicAccum += dt;
    // Example: with a 12 s interval and 0.016 s frames, the scheduler ticks about once every 750
    // frames.
    if (game.musicAccum < game.musicInterval) return;
    // Reset even when music is off; toggleMusic primes the accumulator so that switching music on
    // plays on the next frame.
    game.musicAccum = 0;
    if (!game.musicOn) return;
    switch (game.state) {
        case TITLE: playSound(game.titleMusicSources, game.titleMusicBuffer); break;
        case RULES: playSound(game.rulesMusicSources, game.rulesMusicBuffer); break;
        case PLAYING:
        // Play and game over share one track, so the music carries across the end of a round.
        case GAME_OVER: playSound(game.playMusicSources, game.playMusicBuffer); break;
        default: break;  // the credits start no track
    }
}

void fixedStep(float dt) {
    Game& game = *theGame;
    game.playerCam->update(dt);
    if (game.arena) game.arena->update(dt);
    if (game.state == GAME_OVER) {
        // Counts down with no floor; key and button commands are given this value to decide what
        // they do.
        game.gameOverDelay -= dt;
    } else if (game.state == CREDITS) {
        game.creditsTime += dt;
        // Quits after 2 s of fixed steps in the credits, e.g. 2000 steps of 0.001 s.
        if (game.creditsTime >= 2.0) cinder::app::App::get()->quit();
    }
}
