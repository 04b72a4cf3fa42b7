// A font face at one size, as a shared handle: copies refer to the same face. Sizes are in
// points, and a point is one pixel. The face keeps its source's bytes alive.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/DataSource.h"
#include "kit/Exception.h"

namespace cinder {

// Font data that FreeType cannot open, or a size it cannot set.
class FontInvalidNameExc : public Exception {
public:
    using Exception::Exception;
};

// One character rasterised at a font's size: 8-bit antialiased coverage.
struct GlyphBitmap {
    int width = 0, height = 0;           // pixels
    int left = 0;                        // from the pen to the bitmap's left column, pixels
    int top = 0;                         // from the baseline up to the bitmap's top row, pixels
    float advance = 0.0f;                // pen advance to the next character, pixels
    std::vector<std::uint8_t> coverage;  // width * height, rows top to bottom, 0 = no ink
};

class Font {
public:
    Font() = default;  // no face
    // Opens the face in `source` (TrueType, OpenType, ...) at `size` points; throws
    // FontInvalidNameExc naming the source's file-path hint.
    Font(DataSourceRef source, float size);

    explicit operator bool() const { return static_cast<bool>(face_); }

    float getSize() const;
    // The family name the font reports, e.g. "ProggyTiny".
    const std::string& getName() const;
    // Distances in pixels at this size: above the baseline, below it (positive), and from
    // one baseline to the next.
    float getAscent() const;
    float getDescent() const;
    float getLineHeight() const;

    // The glyph of `charCode` (a Unicode code point); none when the font has no glyph for
    // it or the handle is empty.
    std::optional<GlyphBitmap> renderGlyph(char32_t charCode) const;

private:
    struct Face;
    std::shared_ptr<const Face> face_;
};

}  // namespace cinder
