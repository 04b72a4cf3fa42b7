/*
 * Splits text into lines and renders a TextBox into a Surface in two passes. First, each line's
 * glyphs are rasterised and placed by their summed advances, which gives the widths that the box
 * size and alignment need. Then each glyph's coverage is written into the image, clipped to its
 * bounds.
 */
#include "kit/Text.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace cinder {

std::vector<std::string> splitLines(const std::string& text) {
    // Starting with one empty line makes an empty text give one empty line, and a trailing newline
    // adds a blank last line.
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

namespace {

std::uint8_t toByte(float unit) {
    // The value is clamped to 0..1, then rounded, so 0.5 gives 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// Characters are taken one byte each (ASCII); bytes without a glyph are skipped.
Surface TextBox::render(const Vec2f& offset) const {
    if (!font_) return Surface();

    struct PlacedGlyph {
        GlyphBitmap bitmap;
        float penX;  // from the line's start, pixels
    };
    struct Line {
        std::vector<PlacedGlyph> glyphs;
        float width = 0.0f;  // sum of the advances, pixels
    };
    std::vector<Line> lines;
    float widest = 0.0f;
    for (const std::string& text : splitLines(text_)) {
        Line line;
        for (unsigned char c : text) {
            // Bytes above 127 are looked up as code points U+0080 to U+00FF.
            std::optional<GlyphBitmap> glyph = font_.renderGlyph(c);
            if (!glyph) continue;
            const float advance = glyph->advance;
            line.glyphs.push_back({std::move(*glyph), line.width});
            line.width += advance;
        }
        widest = std::max(widest, line.width);
        lines.push_back(std::move(line));
    }

    const float lineHeight = font_.getLineHeight();
    // GROW is 0, so a requested side of 0 also fits the text; a widest line of 37.2 pixels gives a
    // width of 38.
    const int width = size_.x != GROW ? size_.x : static_cast<int>(std::ceil(widest));
    const int height = size_.y != GROW ? size_.y : static_cast<int>(std::ceil(lineHeight * lines.size()));
    Surface surface(width, height);

    const std::uint8_t red = toByte(color_.r), green = toByte(color_.g), blue = toByte(color_.b);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        float start = 0.0f;
        // A line wider than the box gets a negative start, so when centred it is clipped on both
        // sides.
        if (alignment_ == CENTER) start = (width - line.width) / 2.0f;
        if (alignment_ == RIGHT) start = width - line.width;
        // The ascent puts the first baseline below the image top, and each later line is one line
        // height lower.
        const int baseline = static_cast<int>(std::lround(offset.y + font_.getAscent() + lineHeight * i));
        for (const PlacedGlyph& placed : line.glyphs) {
            const GlyphBitmap& glyph = placed.bitmap;
            const int left = static_cast<int>(std::lround(offset.x + start + placed.penX)) + glyph.left;
            // glyph.top is measured up from the baseline, while image rows count downward.
            const int top = baseline - glyph.top;
            for (int row = 0; row < glyph.height; ++row) {
                const int y = top + row;
                if (y < 0 || y >= height) continue;
                for (int column = 0; column < glyph.width; ++column) {
                    const int x = left + column;
                    const std::uint8_t coverage =
                        glyph.coverage[static_cast<std::size_t>(row) * glyph.width + column];
                    if (x < 0 || x >= width || coverage == 0) continue;
                    std::uint8_t* pixel =
                        surface.getData() + static_cast<std::size_t>(y) * surface.getRowBytes() + x * 4;
                    // Overlapping glyphs keep the larger coverage.
                    const std::uint8_t alpha = toByte(coverage / 255.0f * color_.a);
                    // All ink shares one colour, so keeping the larger alpha needs no blending;
                    // with a colour alpha of 0.5, full coverage gives 128.
                    if (alpha <= pixel[3]) continue;
                    pixel[0] = red;
                    pixel[1] = green;
                    pixel[2] = blue;
                    pixel[3] = alpha;
                }
            }
        }
    }
    return surface;
}

}  // namespace cinder
