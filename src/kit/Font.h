// A font face at one size, as a shared handle: copies refer to the same face. Sizes are in
// points, and a point is one pixel. The face keeps its source's bytes alive.
#pragma once

#include <memory>
#include <string>

#include "kit/DataSource.h"
#include "kit/Exception.h"

struct FT_FaceRec_;

namespace cinder {

// Font data that FreeType cannot open, or a size it cannot set.
class FontInvalidNameExc : public Exception {
public:
    using Exception::Exception;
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

    // The FreeType face, sized; for the text renderers. Null for an empty handle.
    FT_FaceRec_* getFtFace() const;

private:
    struct Face;
    std::shared_ptr<const Face> face_;
};

}  // namespace cinder
