// Decoding of image files into RGBA pixels. The decoder is picked by file extension.
#pragma once

#include <memory>
#include <string>

#include "kit/DataSource.h"
#include "kit/Exception.h"
#include "kit/Surface.h"

namespace cinder {

// An image the kit cannot read: unknown type or bytes that do not decode.
class ImageIoException : public Exception {
public:
    using Exception::Exception;
};

// A decoded image: its pixels as an RGBA surface, top row first, straight alpha.
class ImageSource {
public:
    struct Options {};

    explicit ImageSource(Surface pixels) : pixels_(std::move(pixels)) {}

    int getWidth() const { return pixels_.getWidth(); }
    int getHeight() const { return pixels_.getHeight(); }
    const Surface& getSurface() const { return pixels_; }

private:
    Surface pixels_;
};

using ImageSourceRef = std::shared_ptr<ImageSource>;

// Decodes the bytes of `source`. The type is `extension` (without the dot) or, when that is
// empty, the extension of the source's file-path hint; either is matched case-insensitively.
// Only "png" is known. Throws ImageIoException for an unknown type or undecodable bytes.
ImageSourceRef loadImage(DataSourceRef source, ImageSource::Options options = ImageSource::Options(),
                         std::string extension = "");

}  // namespace cinder
