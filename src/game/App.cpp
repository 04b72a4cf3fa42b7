/*
 * Connects the kit's application object to the game. Setup records the application and starts the
 * frame clock. It then builds the game objects and the controllers, and routes the window's key
 * and mouse events to player one's binding. Each update passes the clock reading and one shared
 * GameFrameWork to the frame loop. GameFrameWork forwards every step to the free frame functions,
 * the controllers, the Bullet world and the statistics record.
 */
#include "game/App.h"

#include "game/Arena.h"
#include "game/FrameLoop.h"
#include "game/Game.h"
#include "game/Input.h"
#include "game/PhysicsWorld.h"
#include "game/PlayerCam.h"
#include "game/Stats.h"
#include "joystick/Joystick.h"
#include "sound/Sound.h"

orv::App* theApp = nullptr;
Stats* theStats = nullptr;
Game* theGame = nullptr;
orv::Input* playerOneInput = nullptr;
orv::Input* playerTwoInput = nullptr;

namespace orv {

namespace {

class GameFrameWork : public FrameWork {
public:
    void sampleFrameRate(float frames, float msPerFrame) override {
        theStats->fps = frames;
        theStats->msPerFrame = msPerFrame;
    }
    void frameUpdate(float dt) override { ::frameUpdate(dt); }
    void fixedStep(float dt) override { ::fixedStep(dt); }
    // Controllers are scanned and polled only after createGameObjects has made player one's
    // binding.
    bool controllersActive() override { return playerOneInput != nullptr; }
    void scanControllers() override { scanJoysticks(); }
    void pollControllers() override { pollJoysticks(); }
    // Under Bullet's stepping, each call adds 1 ms to the world's own clock. A 16 ms substep runs
    // only once 16 ms have gathered, and at most one runs per call.
    void stepPhysics() override { dynamicsWorld->stepSimulation(0.001f, 1, 0.016f); }
    void sampleStepRate(float steps) override { theStats->ups = steps; }
};

}  // namespace

FrameWork& gameFrameWork() {
    // Built on the first call and kept until the process ends, so every frame drives the same
    // object.
    static GameFrameWork work;
    return work;
}

void App::prepareSettings(Settings* settings) {
    settings->setWindowSize(1280, 720);
    settings->setFrameRate(1000.0f);
    settings->setTitle("QUARVO");
}

void App::setup() {
    theApp = this;
    // The clock starts before the objects load, so the first frame's elapsed time includes
    // loading. runFrame caps that at 16 steps.
    startFrameClock(getElapsedSeconds());
    createGameObjects();
    initGamepads();
    // Only player one's binding receives window events.
    Input* input = playerOneInput;
    getWindow()->connectKeyDown(&Input::keyDown, input);
    getWindow()->connectKeyUp(&Input::keyUp, input);
    getWindow()->connectMouseDown(&Input::mouseDown, input);
    getWindow()->connectMouseDrag(&Input::mouseDrag, input);
}

void App::update() { runFrame(getElapsedSeconds(), gameFrameWork()); }

void App::resize() {
    // Returns early when the game or its camera is not built yet.
    if (!theGame || !theGame->playerCam) return;
    PlayerCam& playerCam = *theGame->playerCam;
    // The projection is set on a copy for the new aspect ratio. The copy is then written to both
    // the live and the saved camera, so both keep the new shape.
    cinder::CameraPersp camera = playerCam.camera;
    setGameProjection(camera, cinder::app::getWindowAspectRatio());
    playerCam.camera = camera;
    playerCam.savedCamera = playerCam.camera;
}

void App::shutdown() { deleteGameObjects(); }

}  // namespace orv

void createGameObjects() {
    initPhysics();
    initSound();
    theStats = new Stats();
    theGame = new Game();
    playerOneInput = new orv::Input(theGame->arena->player);
}

void deleteGameObjects() {
    delete playerOneInput;
    delete theGame;
    delete theStats;
    shutdownSound();
    shutdownPhysics();
}

void toggleFullScreen() {
    // The flip starts from the state the window is in, which the desktop may have changed since the
    // last switch (its own full-screen keys, a window manager that withdrew the window or died), so
    // that every switch changes what the player sees.
    theGame->fullScreen = !theApp->getWindow()->isFullScreen();
    theApp->getWindow()->setFullScreen(theGame->fullScreen, cinder::app::FullScreenOptions());
}
