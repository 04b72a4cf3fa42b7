/*
 * Draws two lines with a TextureFont into a frame, then checks where the ink lands, its colour,
 * and that GL_TEXTURE_2D is off afterwards. inkIn scans a range of rows of the read-back surface
 * for bright pixels. The test cuts the frame into one band per line, from the ascent above each
 * baseline to the descent below it, so a line drawn where the rectangle has no room shows up in
 * its band.
 */
#include <gtest/gtest.h>

#include "GlWindow.h"
#include "game/ResourceTable.h"
#include "kit/gl/TextureFont.h"
#include "kit/gl/gl.h"

namespace {

namespace gl = cinder::gl;
using cinder::Rectf;

// Rows [top, bottom) and columns [left, right) of the pixels brighter than half.
struct Ink {
    // The box starts inverted, with left and top huge and right and bottom at -1; with no ink,
    // count stays 0 and the box stays inverted.
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    int count = 0;
};

Ink inkIn(const cinder::Surface& frame, int rowFrom, int rowTo) {
    Ink ink;
    // Rows are clamped to [0, height), so a band may start above the frame, as the first one does
    // at -1.
    for (int y = std::max(rowFrom, 0); y < std::min(rowTo, frame.getHeight()); ++y)
        for (int x = 0; x < frame.getWidth(); ++x) {
            const auto p = frame.getPixel(x, y);
            // A pixel counts if any channel is at least 128, so red ink counts through its red
            // channel.
            if (std::max({p[0], p[1], p[2]}) < 128) continue;
            ++ink.count;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x + 1);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y + 1);
        }
    return ink;
}

// The statistics overlay's way of drawing: 24-point font, rectangle from (40, ascent + 20).
TEST(TextureFont, DrawsLinesInTheCurrentColourFromTheRectanglesTopLeftBaseline) {
    const int width = 320, height = 160;
    const cinder::Font font(orv::loadResource(orv::resources::statsFont), 24);
    const float lineHeight = font.getLineHeight();
    const struct {
        const char* name;
        float red, green, blue;
        int linesFitting;  // the rectangle's bottom leaves room for this many lines
    } cases[] = {{"white, both lines", 1, 1, 1, 2}, {"red, first line only", 1, 0, 0, 1}};
    for (const auto& c : cases) {
        float ascent = 0, descent = 0;
        Rectf bounds;
        GLboolean textureEnabledAfter = GL_TRUE;
        const cinder::Surface frame = gltest::drawFrame(
            [&] {
                const gl::TextureFontRef textureFont = gl::TextureFont::create(font);
                ascent = textureFont->getAscent();
                descent = textureFont->getDescent();
                // With linesFitting 1 the bottom is y1 + descent + 1, so the second baseline, one
                // line height below y1, falls outside the rectangle.
                bounds = Rectf(40, ascent + 20, width,
                               ascent + 20 + (c.linesFitting - 1) * lineHeight + descent + 1);
                gl::setMatricesWindow(width, height);
                gl::clear(cinder::ColorA(0, 0, 0, 1));
                gl::disableDepthRead();
                gl::enableAlphaBlending(false);
                // drawString is expected to draw in this current colour.
                glColor4f(c.red, c.green, c.blue, 1);
                textureFont->drawString("Frames Per Second: 60.00\nGame State: TITLE", bounds);
                // Read right after drawing, while the frame's context is current.
                textureEnabledAfter = glIsEnabled(GL_TEXTURE_2D);
            },
            width, height);

        // Line k has its baseline at y1 + k line heights; its ink lies between the ascent
        // above and the descent below, and mostly above the baseline.
        int total = 0, bandTop = int(bounds.y1 - ascent) - 1;
        for (int k = 0; k < 2; ++k) {
            const float baseline = bounds.y1 + k * lineHeight;
            // Each band ends one row past the descent, and the next begins there, so the bands
            // never overlap.
            const int bandBottom = int(baseline + descent) + 1;
            const Ink line = inkIn(frame, bandTop, bandBottom);
            total += line.count;
            bandTop = bandBottom;
            if (k >= c.linesFitting) {
                EXPECT_EQ(line.count, 0) << c.name << ": line " << k << " is below the rectangle";
                continue;
            }
            EXPECT_GT(line.count, 100) << c.name << ": line " << k;
            // Ink must reach above half the ascent over the baseline.
            EXPECT_LT(line.top, baseline - ascent / 2) << c.name << ": line " << k;
            EXPECT_GE(line.left, 40) << c.name << ": line " << k;
            // The first glyph must start within 4 pixels of the rectangle's left edge, 40.
            EXPECT_LT(line.left, 44) << c.name << ": line " << k;
        }
        // Ink across the whole frame must equal the sum of the bands, so none lies outside them.
        EXPECT_EQ(inkIn(frame, 0, height).count, total) << c.name << ": ink outside the lines";
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const auto p = frame.getPixel(x, y);
                if (p[0] < 128) continue;
                // For red text green and blue stay near 0; for white they follow red.
                EXPECT_NEAR(p[1], p[0] * c.green, 2) << c.name << " at " << x << ", " << y;
                EXPECT_NEAR(p[2], p[0] * c.blue, 2) << c.name << " at " << x << ", " << y;
            }
        EXPECT_FALSE(textureEnabledAfter) << c.name;
    }
}

}  // namespace
