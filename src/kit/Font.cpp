/*
 * Opens a FreeType face from in-memory font bytes and rasterises single glyphs into 8-bit coverage
 * bitmaps. One library handle serves every face. Copies of a Font share one Face, which holds the
 * Buffer FreeType reads and closes the FT_Face when the last copy goes.
 */
#include "kit/Font.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace cinder {

namespace {

// The process-wide FreeType library, opened on first use and kept to the end of the process
// (faces may outlive any other owner).
FT_Library freeType() {
    // A function-local static is initialised once even with concurrent callers; if
    // FT_Init_FreeType fails, the throw leaves it unset and the next call tries again.
    static const FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) throw Exception("cannot initialise FreeType");
        return lib;
    }();
    return library;
}

}  // namespace

struct Font::Face {
    Buffer bytes;  // FreeType reads the font from these while the face lives
    FT_Face face = nullptr;
    float size = 0.0f;  // points = pixels
    std::string name;

    Face(Buffer data, float pointSize) : bytes(std::move(data)), size(pointSize) {}
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

// A zero, negative or NaN size fails the !(size > 0) test; a size of 12.5 is passed to FreeType as
// 800 sixty-fourths.
Font::Font(DataSourceRef source, float size) {
    const std::string name = source->getFilePathHint().empty() ? "(unnamed)" : source->getFilePathHint();
    auto loaded = std::make_shared<Face>(source->getBuffer(), size);
    if (FT_New_Memory_Face(freeType(), loaded->bytes.getData(),
                           static_cast<FT_Long>(loaded->bytes.getDataSize()), 0, &loaded->face) != 0) {
        // Cleared so the Face destructor does not call FT_Done_Face on a face that was never
        // opened.
        loaded->face = nullptr;
        throw FontInvalidNameExc("font '" + name + "' cannot be read");
    }
    // 72 dots per inch makes one point one pixel; sizes are in 1/64 points.
    if (!(size > 0.0f) ||
        FT_Set_Char_Size(loaded->face, 0, static_cast<FT_F26Dot6>(std::lround(size * 64.0f)), 72, 72) != 0)
        throw FontInvalidNameExc("font '" + name + "' cannot be set to size " + std::to_string(size));
    loaded->name = loaded->face->family_name ? loaded->face->family_name : "";
    face_ = std::move(loaded);
}

float Font::getSize() const { return face_ ? face_->size : 0.0f; }

const std::string& Font::getName() const {
    static const std::string none;
    return face_ ? face_->name : none;
}

// Metrics are 26.6 fixed point, so an ascender of 832 is 13 pixels; an empty handle gives 0.
float Font::getAscent() const { return face_ ? face_->face->size->metrics.ascender / 64.0f : 0.0f; }

// FreeType gives the descender as a negative offset below the baseline; negating it makes a
// positive distance.
float Font::getDescent() const { return face_ ? -face_->face->size->metrics.descender / 64.0f : 0.0f; }

float Font::getLineHeight() const { return face_ ? face_->face->size->metrics.height / 64.0f : 0.0f; }

std::optional<GlyphBitmap> Font::renderGlyph(char32_t charCode) const {
    if (!face_) return std::nullopt;
    FT_Face face = face_->face;
    // Index 0 is FreeType's missing-glyph index, so such characters yield no glyph.
    const FT_UInt index = FT_Get_Char_Index(face, charCode);
    // Outlines only, so that every size gets 8-bit coverage rather than a 1-bit bitmap strike.
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) != 0)
        return std::nullopt;
    const FT_GlyphSlot slot = face->glyph;
    // A space renders an empty bitmap, which is kept for its advance; a non-empty bitmap in any
    // mode but 8-bit grey is rejected.
    if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && slot->bitmap.width > 0) return std::nullopt;

    GlyphBitmap glyph;
    glyph.width = static_cast<int>(slot->bitmap.width);
    glyph.height = static_cast<int>(slot->bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.advance = slot->advance.x / 64.0f;
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
    for (int row = 0; row < glyph.height; ++row) {
        const unsigned char* source =
            slot->bitmap.buffer + static_cast<std::ptrdiff_t>(row) * slot->bitmap.pitch;
        std::copy(source, source + glyph.width,
                  glyph.coverage.begin() + static_cast<std::ptrdiff_t>(row) * glyph.width);
    }
    return glyph;
}

}  // namespace cinder
