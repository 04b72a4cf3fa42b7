/*
 * Checks the kit's font and text rendering against the game's embedded faces. It covers font
 * metrics, rejection of bytes that aren't a font, and TextBox output: its alignment within a fixed
 * width, its colouring and its growth by one line height per line. inkOf measures where the
 * rendered alpha is non-zero, so the checks depend on the rendered pixels, not on layout numbers
 * the box reports.
 */
#include "kit/Text.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/ResourceTable.h"

namespace {

using cinder::Font;
using cinder::Surface;
using cinder::TextBox;

// Each call opens the resource again; the sizes are 24 and 80 points.
Font statsFont() { return Font(orv::loadResource(orv::resources::statsFont), 24); }
Font finalTimeFont() { return Font(orv::loadResource(orv::resources::finalTimeFont), 80); }

// The columns and rows that hold ink (alpha above 0): [left, right) x [top, bottom).
struct InkBox {
    int left, right, top, bottom;
};

// The box starts inverted (left = width, right = 0), so each inked pixel only narrows it outward.
// A surface with no ink comes back with left greater than right.
InkBox inkOf(const Surface& surface) {
    InkBox box{surface.getWidth(), 0, surface.getHeight(), 0};
    for (int y = 0; y < surface.getHeight(); ++y)
        for (int x = 0; x < surface.getWidth(); ++x)
            if (surface.getPixel(x, y)[3] > 0) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x + 1);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

// The line height may sit one pixel under ascent plus descent to allow rounding, and must stay
// under twice the point size. A default-constructed Font must test false.
TEST(Font, OpensTheEmbeddedFacesAtTheirSize) {
    for (const Font& font : {statsFont(), finalTimeFont()}) {
        ASSERT_TRUE(font);
        EXPECT_FALSE(font.getName().empty());
        EXPECT_GT(font.getAscent(), 0.0f);
        EXPECT_GT(font.getDescent(), 0.0f);
        EXPECT_GE(font.getLineHeight(), font.getAscent() + font.getDescent() - 1.0f);
        EXPECT_LT(font.getLineHeight(), font.getSize() * 2.0f);
    }
    EXPECT_EQ(statsFont().getSize(), 24.0f);
    EXPECT_FALSE(Font());
}

// The cases are empty bytes, plain text, and eight bytes that start like a font header but stop
// there; each must throw FontInvalidNameExc.
TEST(Font, RejectsBytesThatAreNoFont) {
    const std::vector<std::vector<std::uint8_t>> cases = {{},
                                                          {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'},
                                                          {0x00, 0x01, 0x00, 0x00, 0x00, 0x0C, 0xFF, 0xFF}};
    for (const auto& bytes : cases)
        EXPECT_THROW(Font(cinder::DataSourceBuffer::create(cinder::Buffer(bytes), "bad.ttf"), 24),
                     cinder::FontInvalidNameExc);
}

// With no font set, render() returns an empty 0 x 0 surface rather than throwing.
TEST(TextBox, WithoutAFontRendersNothing) {
    TextBox box;
    box.setText("no font");
    const Surface surface = box.render();
    EXPECT_EQ(surface.getWidth(), 0);
    EXPECT_EQ(surface.getHeight(), 0);
}

// GROW fixes the width at 1280 and lets the height follow the text. freeSpace is the blank margin
// on both sides together: left alignment puts none of it on the left, centre half, right all. The
// 20-pixel slack covers side bearings.
TEST(TextBox, AlignsEachLineWithinTheBoxWidth) {
    const int width = 1280;
    const struct {
        TextBox::Alignment alignment;
        float shareOfSpaceOnTheLeft;  // of the width the ink leaves free
    } cases[] = {{TextBox::LEFT, 0.0f}, {TextBox::CENTER, 0.5f}, {TextBox::RIGHT, 1.0f}};
    for (const auto& c : cases) {
        TextBox box;
        box.setFont(finalTimeFont());
        box.setColor(cinder::ColorA(0, 0, 0, 1));
        box.setAlignment(c.alignment);
        box.setSize(cinder::Vec2i(width, TextBox::GROW));
        box.setText("00:00:23:45");
        const Surface surface = box.render();
        ASSERT_EQ(surface.getWidth(), width);
        const InkBox ink = inkOf(surface);
        EXPECT_GT(ink.right - ink.left, 300) << c.alignment;  // eleven glyphs of an 80-point face
        const int freeSpace = ink.left + (width - ink.right);
        // Lines are aligned by their advances; the glyphs' side bearings shift the ink a little.
        EXPECT_NEAR(ink.left, c.shareOfSpaceOnTheLeft * freeSpace, 20.0f) << c.alignment;
    }
}

// A colour of 0.5 must come out as 128. Ink pixels keep the full colour and carry coverage only in
// alpha, and empty pixels are all zero.
TEST(TextBox, PixelsAreTheColourWithCoverageAsAlphaOnTransparentGround) {
    TextBox box;
    box.setFont(statsFont());
    box.setColor(cinder::ColorA(1.0f, 0.5f, 0.0f, 1.0f));
    box.setText("Game State: PLAYING");
    const Surface surface = box.render();
    int opaque = 0, partial = 0;
    for (int y = 0; y < surface.getHeight(); ++y)
        for (int x = 0; x < surface.getWidth(); ++x) {
            const auto pixel = surface.getPixel(x, y);
            if (pixel[3] == 0) {
                EXPECT_EQ(pixel, (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
                continue;
            }
            EXPECT_EQ(pixel[0], 255);
            EXPECT_EQ(pixel[1], 128);
            EXPECT_EQ(pixel[2], 0);
            (pixel[3] == 255 ? opaque : partial) += 1;
        }
    EXPECT_GT(opaque, 50);
    // Requiring some partial alpha shows the glyphs are antialiased, not thresholded.
    EXPECT_GT(partial, 0);  // antialiased edges
}

// Line n's ink must reach below n - 1 line heights. Each added line must add one line height to
// the surface, within a pixel.
TEST(TextBox, GrowsOneLineHeightPerLine) {
    const Font font = statsFont();
    std::vector<int> heights;
    for (const char* text : {"one", "one\ntwo", "one\ntwo\nthree"}) {
        TextBox box;
        box.setFont(font);
        box.setText(text);
        const Surface surface = box.render();
        heights.push_back(surface.getHeight());
        // The last line's ink lies below the lines before it.
        EXPECT_GT(inkOf(surface).bottom, font.getLineHeight() * (heights.size() - 1)) << text;
    }
    EXPECT_NEAR(heights[0], font.getLineHeight(), 1.0f);
    EXPECT_NEAR(heights[1] - heights[0], font.getLineHeight(), 1.0f);
    EXPECT_NEAR(heights[2] - heights[1], font.getLineHeight(), 1.0f);
}

}  // namespace
