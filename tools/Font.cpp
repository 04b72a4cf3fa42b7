/*
 * Renders text through FreeType as antialiased glyph bitmaps. forEachGlyph sizes the face, walks
 * the text byte by byte and applies kerning. It then passes each bitmap, with its offset from the
 * pen origin and baseline, to a visitor. measure unions those offsets into an ink box, and draw
 * writes them into a CoverageMap. The library and face live as long as the Font.
 */
#include "Font.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace assets {

Font::Font(const std::filesystem::path& file) : name_(file.string()) {
    if (!std::filesystem::exists(file)) throw std::runtime_error("font not found: " + name_);
    if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("cannot start FreeType");
    // The destructor never runs when the constructor throws, so the library must be released here.
    if (FT_New_Face(library_, name_.c_str(), 0, &face_) != 0) {
        FT_Done_FreeType(library_);
        throw std::runtime_error("not a readable font: " + name_);
    }
}

Font::~Font() {
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
}

void Font::forEachGlyph(const std::string& text, int pixelSize, const GlyphVisitor& glyph) {
    if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize)) != 0)
        throw std::runtime_error("cannot size font " + name_);
    // In 26.6 fixed point, fractional advances and kerning add up without rounding. Later, (penX +
    // 32) >> 6 rounds to the nearest pixel, so 160 (2.5 px) becomes 3.
    FT_Pos penX = 0;  // 26.6 fixed point
    FT_UInt previous = 0;
    // Each byte is looked up as one character code.
    for (unsigned char c : text) {
        const FT_UInt index = FT_Get_Char_Index(face_, c);
        if (index == 0) throw std::runtime_error(std::string("font ") + name_ + " has no glyph for '" + char(c) + "'");
        if (previous != 0 && FT_HAS_KERNING(face_)) {
            FT_Vector kerning;
            if (FT_Get_Kerning(face_, previous, index, FT_KERNING_DEFAULT, &kerning) == 0) penX += kerning.x;
        }
        if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER) != 0)
            throw std::runtime_error("cannot render a glyph of " + name_);
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        if (bitmap.rows != 0 && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
            throw std::runtime_error("font " + name_ + " gives no antialiased glyphs");
        glyph(bitmap.buffer, bitmap.pitch, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows),
              static_cast<int>((penX + 32) >> 6) + slot->bitmap_left, -slot->bitmap_top);
        penX += slot->advance.x;
        previous = index;
    }
}

InkBox Font::measure(const std::string& text, int pixelSize) {
    InkBox box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    forEachGlyph(text, pixelSize, [&](const unsigned char*, int, int width, int height, int x, int y) {
        if (width == 0 || height == 0) return;
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x + width);
        box.bottom = std::max(box.bottom, y + height);
    });
    // The box starts from inverted extremes, so when no glyph widens it, left stays above right.
    if (box.left > box.right) return {0, 0, 0, 0};  // nothing but spaces
    return box;
}

void Font::draw(CoverageMap& map, const std::string& text, int pixelSize, int penX, int baselineY) {
    forEachGlyph(text, pixelSize, [&](const unsigned char* rows, int pitch, int width, int height, int x, int y) {
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                map.cover(penX + x + column, baselineY + y + row, rows[row * pitch + column]);
    });
}

}  // namespace assets
