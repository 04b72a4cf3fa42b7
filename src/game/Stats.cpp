/*
 * Loads the overlay font, formats the statistics record and the game state as text, and draws that
 * text in window coordinates over the scene.
 */
#include "game/Stats.h"

#include <iomanip>
#include <sstream>

#include <epoxy/gl.h>

#include "game/App.h"
#include "game/Game.h"
#include "game/ResourceTable.h"
#include "kit/Font.h"
#include "kit/app/App.h"
#include "kit/gl/gl.h"

Stats::Stats() {
    font = cinder::gl::TextureFont::create(
        cinder::Font(orv::loadResource(orv::resources::statsFont), 24));
    // Text starts 40 points from the left and one ascent plus 20 from the top; width and height
    // are the window's at construction and do not follow resizes.
    textBounds = cinder::Rectf(40, font->getAscent() + 20, static_cast<float>(cinder::app::getWindowWidth()),
                               static_cast<float>(cinder::app::getWindowHeight()));
}

std::string statsText(const Stats& stats, int gameState) {
    std::ostringstream text;
    // Two fixed decimals for the rates, so 59.5 prints as 59.50; the four set for the milliseconds
    // stay but do not affect the integer counts.
    text << std::fixed << std::setprecision(2);
    text << "Frames Per Second: " << stats.fps << "\n";
    text << "Updates Per Second: " << stats.ups << "\n";
    text << std::setprecision(4) << "Ms Per Frame: " << stats.msPerFrame << "\n";
    text << "Triangle Count: " << stats.triangleCount << "\n";
    text << "Vertex Count: " << stats.vertexCount << "\n";
    text << "Rigid Bodies: " << stats.rigidBodyCount << "\n";
    text << "Game State: " << gameStateNames[gameState] << "\n";
    return text.str();
}

void drawStats() {
    const std::string text = statsText(*theStats, theGame->state);
    cinder::gl::pushMatrices();
    const cinder::Vec2i size = cinder::app::getWindowSize();
    cinder::gl::setMatricesWindow(size.x, size.y, true);
    // Depth is off so the scene's depth values cannot hide the text.
    cinder::gl::disableDepthRead();
    cinder::gl::disableDepthWrite();
    cinder::gl::enableAlphaBlending(false);
    glColor4f(1, 1, 1, 1);
    theStats->font->drawString(text, theStats->textBounds, cinder::Vec2f(0, 0),
                               cinder::gl::TextureFont::DrawOptions());
    cinder::gl::disableAlphaBlending();
    cinder::gl::enableDepthRead(true);
    cinder::gl::enableDepthWrite(true);
    glColor4f(1, 1, 1, 1);
    cinder::gl::popMatrices();
}
