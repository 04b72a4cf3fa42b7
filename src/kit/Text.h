// Lays out text in a box and renders it, antialiased, into an image.
#pragma once

#include <string>
#include <vector>

#include "kit/Color.h"
#include "kit/Font.h"
#include "kit/Surface.h"
#include "kit/Vector.h"

namespace cinder {

// The lines of `text`, split at each '\n' (which is dropped); always at least one line.
std::vector<std::string> splitLines(const std::string& text);

class TextBox {
public:
    enum Alignment { LEFT, CENTER, RIGHT };
    // A box width or height of GROW fits the box to its text.
    static const int GROW = 0;

    TextBox() = default;  // left aligned, growing, no text, no font, white

    void setFont(const Font& font) { font_ = font; }
    void setColor(const ColorA& color) { color_ = color; }
    void setAlignment(Alignment alignment) { alignment_ = alignment; }
    // Width and height in pixels; GROW in either fits that side to the text.
    void setSize(const Vec2i& size) { size_ = size; }
    // '\n' starts a new line.
    void setText(const std::string& text) { text_ = text; }

    // The text laid out line by line, one line height apart, each line aligned within the
    // box's width; the first line's top at the image's top. The image is as wide as the box
    // (or the widest line when the width is GROW) and as tall as the box (or the lines when
    // the height is GROW). Pixels are the colour with alpha = ink coverage times the colour's
    // alpha, on transparent black. `offset` moves the text within the image, in pixels.
    // Without a font the image is 0 x 0.
    Surface render(const Vec2f& offset = Vec2f(0.0f, 0.0f)) const;

private:
    Font font_;
    ColorA color_{1.0f, 1.0f, 1.0f, 1.0f};
    Alignment alignment_ = LEFT;
    Vec2i size_{GROW, GROW};  // pixels
    std::string text_;
};

}  // namespace cinder
