// The statistics record: frame and fixed-step rates sampled once a second by the frame loop,
// counts of the triangles and vertices of every loaded world mesh and of the physics bodies in
// existence, and the overlay font. One instance, `theStats`, lives from start-up to shutdown.
#pragma once

#include <cstdint>
#include <string>

#include "kit/Rect.h"
#include "kit/gl/TextureFont.h"

struct Stats {
    Stats();  // loads the overlay font; needs the window

    float fps = 0;                     // frames counted in the last sampled second
    float ups = 0;                     // fixed steps counted in the last sampled second
    cinder::gl::TextureFontRef font;   // overlay font, 24 px
    cinder::Rectf textBounds;          // overlay layout rectangle, window points, y down; fixed at construction
    float msPerFrame = 0;              // 1000 / frames counted, milliseconds
    std::uint32_t triangleCount = 0;   // triangles of all existing render data
    std::uint32_t vertexCount = 0;     // vertex positions of all existing render data
    std::uint32_t rigidBodyCount = 0;  // physics body records in existence
};

// The overlay text: seven labelled lines, each ending in a newline.
std::string statsText(const Stats& stats, int gameState);

// Draws the overlay over the window; leaves blending off, depth test and writes on, colour white.
void drawStats();
