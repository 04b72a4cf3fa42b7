// Text drawn from glyph atlases: a font's glyphs are rendered once into alpha textures and each
// string is then drawn as textured quads in the current GL colour.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/Font.h"
#include "kit/Rect.h"
#include "kit/Vector.h"
#include "kit/gl/Texture.h"

namespace cinder::gl {

class TextureFont;
using TextureFontRef = std::shared_ptr<TextureFont>;

class TextureFont {
public:
    struct Format {
        Format() {}
        int textureWidth = 1024, textureHeight = 1024;  // atlas size, pixels
        bool mipmapping = false;
    };
    struct DrawOptions {
        DrawOptions() {}
        float scale = 1.0f;     // multiplies glyph sizes, advances and the line height
        bool pixelSnap = true;  // pen positions rounded to whole pixels
    };

    // Every printable ASCII character, space to tilde.
    static std::string defaultChars();

    // Renders each distinct character of `supportedChars` that the font has into atlases;
    // characters of a string that are not in the set are skipped when drawing. Throws
    // cinder::Exception for an empty font or a glyph larger than an atlas.
    static TextureFontRef create(const Font& font, const Format& format = Format(),
                                 const std::string& supportedChars = defaultChars());

    float getAscent() const { return ascent_; }    // pixels above the baseline
    float getDescent() const { return descent_; }  // pixels below the baseline, positive

    // Draws `str` in lines split at '\n': the first baseline at fitRect.y1 + offset.y, each next
    // one line height lower, each line starting at fitRect.x1 + offset.x. A line that would
    // reach below fitRect.y2, and the rest of a line past fitRect.x2, are not drawn. Uses the
    // current colour (texture environment GL_MODULATE) and the current blending; leaves
    // GL_TEXTURE_2D disabled and no texture bound.
    void drawString(const std::string& str, const Rectf& fitRect, const Vec2f& offset = Vec2f(),
                    const DrawOptions& options = DrawOptions()) const;

private:
    struct Glyph {
        int atlas;        // index into atlases_
        Rectf texCoords;  // in the atlas, 0..1, top row at y1
        Vec2f size;       // bitmap size, pixels
        Vec2f bearing;    // from the pen on the baseline to the bitmap's top left, y down
        float advance;    // pen advance, pixels
    };

    TextureFont() = default;

    std::vector<Texture> atlases_;
    std::unordered_map<char, Glyph> glyphs_;
    float ascent_ = 0.0f, descent_ = 0.0f, lineHeight_ = 0.0f;  // pixels
};

}  // namespace cinder::gl
