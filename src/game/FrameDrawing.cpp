#include "game/FrameDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <epoxy/gl.h>

#include "game/App.h"
#include "game/Arena.h"
#include "game/Game.h"
#include "game/Player.h"
#include "game/PlayerCam.h"
#include "game/Stats.h"
#include "kit/gl/gl.h"

namespace orv {

namespace {
constexpr float clearGrey = 178.0f / 255.0f;
constexpr float imageFactor = 1.4f;  // image width per point of the window's shorter side
}  // namespace

cinder::Area sceneViewport(int width, int height, float contentScale) {
    return cinder::Area(0, 0, static_cast<int>(static_cast<float>(width) * contentScale),
                        static_cast<int>(static_cast<float>(height) * contentScale));
}

cinder::Area screenImageRect(int width, int height) {
    // The product stays in single precision: widened to double it would come out one short at
    // every multiple of 5 (1007 for 720).
    const int side = static_cast<int>(static_cast<float>(std::min(width, height)) * imageFactor);
    const int x1 = (width - side) / 2;
    const int y1 = static_cast<int>((static_cast<float>(height) - static_cast<float>(side) * 0.5f) * 0.5f);
    return cinder::Area(x1, y1, width - x1, height - y1);
}

std::string finalTimeText(float survivedTime) {
    const float t = survivedTime;
    const int hours = static_cast<int>(t / 3600.0f);
    const float m = static_cast<float>(std::fmod(static_cast<double>(t), 3600.0));
    const int minutes = static_cast<int>(m / 60.0f);
    const float r = static_cast<float>(std::fmod(static_cast<double>(m), 60.0));
    const int seconds = static_cast<int>(r);
    const float f = static_cast<float>(std::fmod(static_cast<double>(r), 1.0));
    const int hundredths = static_cast<int>(f * 100.0f);
    char text[64];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d:%02d", hours, minutes, seconds, hundredths);
    return text;
}

namespace {

const cinder::gl::Texture* screenTextureFor(const Game& game) {
    switch (game.state) {
        case TITLE: return &game.titleTexture;
        case RULES: return &game.rulesTexture;
        case CREDITS: return &game.creditsTexture;
        case GAME_OVER: return game.gameOverDelay > 0 ? &game.gameOverTexture : &game.continueTexture;
        default: return nullptr;  // play shows the arena alone
    }
}

void drawScreenImage(Game& game) {
    const cinder::Vec2i size = cinder::app::getWindowSize();
    const cinder::gl::Texture* texture = screenTextureFor(game);
    if (!texture) return;
    const cinder::Area rect = screenImageRect(size.x, size.y);
    cinder::gl::setMatricesWindow(size.x, size.y, true);
    cinder::gl::draw(*texture, cinder::Rectf(static_cast<float>(rect.x1), static_cast<float>(rect.y1),
                                             static_cast<float>(rect.x2), static_cast<float>(rect.y2)));
    if (game.state == GAME_OVER) game.drawFinalTime();
}

}  // namespace

void App::draw() {
    Game& game = *theGame;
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

    cinder::gl::pushMatrices();
    const cinder::app::WindowRef window = getWindow();
    const cinder::Vec2i size = window->getSize();
    cinder::gl::setViewport(sceneViewport(size.x, size.y, window->getContentScale()));
    cinder::gl::setMatrices(game.playerCam->camera);
    game.arena->draw();
    cinder::gl::popMatrices();

    glColor4f(1, 1, 1, 1);
    drawScreenImage(game);
    cinder::gl::disableWireframe();
    if (game.showStats) drawStats();
}

}  // namespace orv

void Game::drawFinalTime() {
    const cinder::Vec2i size = cinder::app::getWindowSize();
    finalTimeBox.setSize(cinder::Vec2i(size.x, 0));
    finalTimeBox.setText(orv::finalTimeText(arena->player->survivedTime));
    const cinder::gl::Texture texture(finalTimeBox.render(cinder::Vec2f(0, 0)), cinder::gl::Texture::Format());

    cinder::gl::pushMatrices();
    cinder::gl::setMatricesWindow(size.x, size.y, true);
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
