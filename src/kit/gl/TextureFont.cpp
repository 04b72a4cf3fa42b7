/*
 * Turns a font into GL textures and draws strings with them. create renders each supported
 * character once and packs its coverage into the alpha channel of white RGBA atlases. It records
 * where each glyph sits and how far it moves the pen, then uploads every atlas as a Texture.
 * drawString lays each line out on its baseline, clips it at the fit rectangle, groups the glyph
 * quads by atlas and draws them in immediate mode.
 */
#include "kit/gl/TextureFont.h"

#include <algorithm>
#include <cmath>

#include "kit/Text.h"

namespace cinder::gl {

namespace {

// Fills atlas images with glyphs shelf by shelf: left to right, then a new shelf below the
// tallest glyph of the last one, then a new atlas. One pixel of space keeps glyphs apart under
// linear filtering.
class AtlasPacker {
public:
    AtlasPacker(int width, int height) : width_(width), height_(height) {}

    // Where a w x h bitmap goes: atlas index and top-left pixel.
    std::pair<int, Vec2i> place(int w, int h) {
        // Padding sits on each glyph's left and top, so the first glyph sits at (1, 1). Without
        // this throw, a glyph too big for any atlas would be placed past the edge of a fresh one.
        if (w + padding > width_ || h + padding > height_)
            throw Exception("a glyph of " + std::to_string(w) + "x" + std::to_string(h) +
                            " pixels does not fit a font atlas of " + std::to_string(width_) + "x" +
                            std::to_string(height_));
        if (atlases_.empty()) newAtlas();
        // On a 64-wide atlas, glyphs 30 and 20 wide leave penX_ at 52. A 15-wide glyph then needs
        // 52 + 15 + 1 = 68 > 64, so it starts a new shelf below the tallest height-plus-padding
        // seen.
        if (penX_ + w + padding > width_) {
            penX_ = 0;
            shelfTop_ += shelfHeight_;
            shelfHeight_ = 0;
        }
        // When the shelf lacks height, the glyph goes to a fresh atlas, whose reset pen puts it at
        // (1, 1).
        if (shelfTop_ + h + padding > height_) newAtlas();
        const Vec2i at(penX_ + padding, shelfTop_ + padding);
        penX_ += w + padding;
        shelfHeight_ = std::max(shelfHeight_, h + padding);
        return {static_cast<int>(atlases_.size()) - 1, at};
    }

    // The reference holds only until the next place call, which may grow the vector.
    Surface& atlas(int index) { return atlases_[static_cast<std::size_t>(index)]; }
    std::vector<Surface>& atlases() { return atlases_; }

private:
    static const int padding = 1;  // pixels

    // White everywhere, so that filtering at glyph edges blends only alpha.
    void newAtlas() {
        Surface atlas(width_, height_);
        // Only R, G and B are set here, four bytes per pixel. create writes each glyph's coverage
        // into the alpha byte.
        for (std::size_t i = 0; i < static_cast<std::size_t>(atlas.getRowBytes()) * height_; i += 4)
            atlas.getData()[i] = atlas.getData()[i + 1] = atlas.getData()[i + 2] = 255;
        atlases_.push_back(std::move(atlas));
        penX_ = shelfTop_ = shelfHeight_ = 0;
    }

    int width_, height_;
    int penX_ = 0, shelfTop_ = 0, shelfHeight_ = 0;  // pixels
    std::vector<Surface> atlases_;
};

}  // namespace

// The printable ASCII characters, space (32) through tilde (126), which makes 95 characters.
std::string TextureFont::defaultChars() {
    std::string chars;
    for (char c = ' '; c <= '~'; ++c) chars += c;
    return chars;
}

TextureFontRef TextureFont::create(const Font& font, const Format& format,
                                   const std::string& supportedChars) {
    if (!font) throw Exception("a texture font needs a font");
    TextureFontRef result(new TextureFont());
    result->ascent_ = font.getAscent();
    result->descent_ = font.getDescent();
    result->lineHeight_ = font.getLineHeight();

    AtlasPacker packer(format.textureWidth, format.textureHeight);
    for (char c : supportedChars) {
        // A character repeated in supportedChars is placed once.
        if (result->glyphs_.count(c)) continue;
        // The cast passes a byte above 127 as 128 to 255, not as a negative value. A character the
        // font cannot render is skipped and draws nothing.
        std::optional<GlyphBitmap> bitmap = font.renderGlyph(static_cast<unsigned char>(c));
        if (!bitmap) continue;
        const auto [atlasIndex, at] = packer.place(bitmap->width, bitmap->height);
        Surface& atlas = packer.atlas(atlasIndex);
        // Coverage goes into byte 3 of each pixel, the alpha. The bitmap is read row by row with
        // its width as the stride.
        for (int row = 0; row < bitmap->height; ++row)
            for (int column = 0; column < bitmap->width; ++column)
                atlas.getData()[static_cast<std::size_t>(at.y + row) * atlas.getRowBytes() +
                                (at.x + column) * 4 + 3] =
                    bitmap->coverage[static_cast<std::size_t>(row) * bitmap->width + column];
        Glyph glyph;
        glyph.atlas = atlasIndex;
        // A 10x12 glyph at (1, 1) in a 256x256 atlas spans 1/256 to 11/256 across and 1/256 to
        // 13/256 down. The top row was uploaded first, so t grows downward.
        glyph.texCoords = Rectf(static_cast<float>(at.x) / format.textureWidth,
                                static_cast<float>(at.y) / format.textureHeight,
                                static_cast<float>(at.x + bitmap->width) / format.textureWidth,
                                static_cast<float>(at.y + bitmap->height) / format.textureHeight);
        glyph.size = Vec2f(bitmap->width, bitmap->height);
        // top is negated so that, with y growing downward, a glyph with top 9 starts 9 pixels
        // above the baseline.
        glyph.bearing = Vec2f(bitmap->left, -bitmap->top);
        glyph.advance = bitmap->advance;
        result->glyphs_.emplace(c, glyph);
    }

    Texture::Format textureFormat;
    textureFormat.mipmapping = format.mipmapping;
    // Only a mipmap minification filter uses the smaller levels. Magnification stays GL_LINEAR.
    if (format.mipmapping) textureFormat.minFilter = GL_LINEAR_MIPMAP_LINEAR;
    for (const Surface& atlas : packer.atlases()) result->atlases_.emplace_back(atlas, textureFormat);
    return result;
}

void TextureFont::drawString(const std::string& str, const Rectf& fitRect, const Vec2f& offset,
                             const DrawOptions& options) const {
    const float scale = options.scale;
    auto snap = [&](float value) { return options.pixelSnap ? std::round(value) : value; };

    // Quads are gathered per atlas and drawn with one bind each.
    std::vector<std::vector<const Glyph*>> glyphsOfAtlas(atlases_.size());
    std::vector<std::vector<Vec2f>> originsOfAtlas(atlases_.size());
    const std::vector<std::string> lines = splitLines(str);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The first baseline is at fitRect.y1 + offset.y, and each later line sits lineHeight_ *
        // scale lower. With y1 = 0, a line height of 20 and a scale of 2, the baselines fall at 0,
        // 40 and 80.
        const float baseline = snap(fitRect.y1 + offset.y + lineHeight_ * scale * i);
        // The first line whose scaled descent passes fitRect.y2 ends the layout, together with
        // every line after it.
        if (baseline + descent_ * scale > fitRect.y2) break;
        float pen = fitRect.x1 + offset.x;
        for (char c : lines[i]) {
            auto found = glyphs_.find(c);
            if (found == glyphs_.end()) continue;
            const Glyph& glyph = found->second;
            // The first glyph whose advance would carry the pen past x2 cuts off the rest of its
            // line, without wrapping.
            if (pen + glyph.advance * scale > fitRect.x2) break;
            glyphsOfAtlas[glyph.atlas].push_back(&glyph);
            // Only the stored origin is snapped. The pen keeps its exact value, so rounding does
            // not build up along a line.
            originsOfAtlas[glyph.atlas].push_back(Vec2f(snap(pen), baseline));
            pen += glyph.advance * scale;
        }
    }

    glEnable(GL_TEXTURE_2D);
    // GL_MODULATE multiplies each texel by the current colour, so the text takes the caller's
    // colour, with the atlas alpha as its coverage.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    for (std::size_t a = 0; a < atlases_.size(); ++a) {
        if (glyphsOfAtlas[a].empty()) continue;
        atlases_[a].bind();
        // Each quad counter-clockwise on screen under window matrices (y downward).
        glBegin(GL_QUADS);
        for (std::size_t g = 0; g < glyphsOfAtlas[a].size(); ++g) {
            const Glyph& glyph = *glyphsOfAtlas[a][g];
            const Vec2f topLeft = originsOfAtlas[a][g] + glyph.bearing * scale;
            const Vec2f bottomRight = topLeft + glyph.size * scale;
            const Rectf& t = glyph.texCoords;
            glTexCoord2f(t.x1, t.y1);
            glVertex2f(topLeft.x, topLeft.y);
            glTexCoord2f(t.x1, t.y2);
            glVertex2f(topLeft.x, bottomRight.y);
            glTexCoord2f(t.x2, t.y2);
            glVertex2f(bottomRight.x, bottomRight.y);
            glTexCoord2f(t.x2, t.y1);
            glVertex2f(bottomRight.x, topLeft.y);
        }
        glEnd();
    }
    // The texture is unbound and texturing is disabled, whatever state was there before.
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}

}  // namespace cinder::gl
