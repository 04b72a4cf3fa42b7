// A TrueType face rendered through FreeType into coverage maps: antialiased, hinted, kerned where
// the face carries a kerning table. Text is ASCII.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "CoverageMap.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace assets {

// Pixel box around a line's ink, relative to its pen start on the baseline, y growing downward;
// right and bottom are one past the last inked pixel.
struct InkBox {
    int left, top, right, bottom;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

class Font {
public:
    // Throws when the file is missing or is no font FreeType can read.
    explicit Font(const std::filesystem::path& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    InkBox measure(const std::string& text, int pixelSize);
    // Draws text with its pen starting at (penX, baselineY).
    void draw(CoverageMap& map, const std::string& text, int pixelSize, int penX, int baselineY);

private:
    // Calls glyph(bitmap rows, left x, top y) for each glyph of the line, relative to the pen start.
    using GlyphVisitor = std::function<void(const unsigned char* rows, int pitch, int width, int height, int x, int y)>;
    void forEachGlyph(const std::string& text, int pixelSize, const GlyphVisitor& glyph);

    std::string name_;
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

}  // namespace assets
