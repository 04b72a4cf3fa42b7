/*
 * Draws each frame in a fixed order. First the render state is reset and the window cleared. Next
 * the arena is drawn under the game camera inside pushed matrices. The current state's screen
 * image is then laid over it in window coordinates, with the final time added on the game-over
 * screen. The statistics are drawn last.
 */
#include "game/FrameDrawing.h"

#include <epoxy/gl.h>

#include "game/App.h"
#include "game/Arena.h"
#include "game/FrameLayout.h"
#include "game/Game.h"
#include "game/Player.h"
#include "game/PlayerCam.h"
#include "game/Stats.h"
#include "kit/gl/gl.h"

namespace orv {

namespace {

// A mid grey of about 0.698 in each channel.
constexpr float clearGrey = 178.0f / 255.0f;

const cinder::gl::Texture* screenTextureFor(const Game& game) {
    switch (game.state) {
        case TITLE: return &game.titleTexture;
        case RULES: return &game.rulesTexture;
        case CREDITS: return &game.creditsTexture;
        // The game-over image shows while the delay runs. The continue image replaces it once the
        // delay reaches 0, the same moment fire starts a round again.
        case GAME_OVER: return game.gameOverDelay > 0 ? &game.gameOverTexture : &game.continueTexture;
        default: return nullptr;  // play shows the arena alone
    }
}

void drawScreenImage(Game& game) {
    const cinder::Vec2i size = cinder::app::getWindowSize();
    const cinder::gl::Texture* texture = screenTextureFor(game);
    if (!texture) return;
    // For a 1280 by 720 window, side = int(720 × 1.4) = 1008, x1 = 136 and y1 = int((720 − 504) ×
    // 0.5) = 108. That gives the rectangle 136,108 to 1144,612, 1008 by 504.
    const cinder::Area rect = screenImageRect(size.x, size.y);
    // Window coordinates with the origin at the top left, matching the rectangle.
    cinder::gl::setMatricesWindow(size.x, size.y, true);
    cinder::gl::draw(*texture, cinder::Rectf(static_cast<float>(rect.x1), static_cast<float>(rect.y1),
                                             static_cast<float>(rect.x2), static_cast<float>(rect.y2)));
    // Drawn after the image so the time lies on top of it.
    if (game.state == GAME_OVER) game.drawFinalTime();
}

}  // namespace

void beginFrame(const Game& game) {
    if (game.wireframe)
        cinder::gl::enableWireframe();
    else
        cinder::gl::disableWireframe();
    cinder::gl::enableVerticalSync(true);
    cinder::gl::enableAlphaBlending(false);
    cinder::gl::enableDepthRead(true);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    cinder::gl::clear(cinder::ColorA(clearGrey, clearGrey, clearGrey, 1.0f), true);
}

void loadSceneView(const Game& game) {
    const cinder::app::WindowRef window = cinder::app::getWindow();
    const cinder::Vec2i size = window->getSize();
    cinder::gl::setViewport(sceneViewport(size.x, size.y, window->getContentScale()));
    cinder::gl::setMatrices(game.playerCam->camera);
}

void App::draw() {
    Game& game = *theGame;
    beginFrame(game);
    // The camera matrices are popped before the screen image, which sets its own window matrices.
    cinder::gl::pushMatrices();
    loadSceneView(game);
    game.arena->draw();
    cinder::gl::popMatrices();

    // Resets the colour to white so the texture is drawn untinted.
    glColor4f(1, 1, 1, 1);
    drawScreenImage(game);
    // Wireframe is turned off so the statistics are drawn filled even while the Game's wireframe
    // flag is set.
    cinder::gl::disableWireframe();
    if (game.showStats) drawStats();
}

}  // namespace orv

void Game::drawFinalTime() {
    const cinder::Vec2i size = cinder::app::getWindowSize();
    // The box is as wide as the window. A height of 0 leaves the height to follow the text.
    finalTimeBox.setSize(cinder::Vec2i(size.x, 0));
    finalTimeBox.setText(orv::finalTimeText(arena->player->survivedTime));
    // The text is rendered to a new texture on every frame it is shown.
    const cinder::gl::Texture texture(finalTimeBox.render(cinder::Vec2f(0, 0)), cinder::gl::Texture::Format());

    cinder::gl::pushMatrices();
    cinder::gl::setMatricesWindow(size.x, size.y, true);
    // With the depth test and depth writes off, the text shows over the image whatever depth is
    // stored. Afterwards the state is put back to what beginFrame sets.
    cinder::gl::disableDepthRead();
    cinder::gl::disableDepthWrite();
    cinder::gl::enableAlphaBlending(false);
    cinder::gl::draw(texture, cinder::Vec2f(0, 0));
    cinder::gl::disableAlphaBlending();
    cinder::gl::enableDepthRead(true);
    cinder::gl::enableDepthWrite(true);
    glColor4f(1, 1, 1, 1);
    cinder::gl::popMatrices();
}
