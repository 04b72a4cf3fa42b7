/*
 * Picks an image decoder from an explicit or path-derived extension, and decodes PNG bytes with
 * stb_image into an RGBA Surface. loadImage resolves the type. decodePng checks the signature,
 * converts the image to four channels and copies the pixels out of stb's buffer before freeing it.
 */
#include "kit/ImageIo.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>

#include <stb_image.h>

namespace cinder {

namespace {

std::string lowerCase(std::string text) {
    // Passing each char through unsigned char keeps std::tolower's argument in range for bytes
    // above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The text after the last '.' of the path's last component; empty when it has none.
std::string extensionOf(const std::string& path) {
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of("/\\");
    // A dot before the last separator belongs to a directory: "dir.v2/file" gives "", and
    // "img/Logo.PNG" gives "PNG".
    if (dot == std::string::npos || (slash != std::string::npos && slash > dot)) return "";
    return path.substr(dot + 1);
}

ImageSourceRef decodePng(const Buffer& bytes, const std::string& name) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Checking the signature first stops other formats that stb_image could read from being
    // accepted as PNG.
    if (bytes.getDataSize() < sizeof signature ||
        std::memcmp(bytes.getData(), signature, sizeof signature) != 0)
        throw ImageIoException("image '" + name + "' is not a PNG file");
    // stb_image takes the length as int.
    if (bytes.getDataSize() > static_cast<std::size_t>(INT_MAX))
        throw ImageIoException("image '" + name + "' is too large");

    int width = 0, height = 0, channelsInFile = 0;
    // Asking for 4 channels makes stb expand grey or RGB files to RGBA; channelsInFile only
    // reports the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(bytes.getData(), static_cast<int>(bytes.getDataSize()), &width,
                                            &height, &channelsInFile, 4);
    if (!pixels) throw ImageIoException("image '" + name + "' cannot be decoded: " + stbi_failure_reason());
    Surface surface(width, height);
    std::memcpy(surface.getData(), pixels, static_cast<std::size_t>(surface.getRowBytes()) * height);
    stbi_image_free(pixels);
    return std::make_shared<ImageSource>(std::move(surface));
}

}  // namespace

ImageSourceRef loadImage(DataSourceRef source, ImageSource::Options, std::string extension) {
    const std::string& hint = source->getFilePathHint();
    const std::string name = hint.empty() ? "(unnamed)" : hint;
    const std::string type = lowerCase(extension.empty() ? extensionOf(hint) : extension);
    if (type == "png") return decodePng(source->getBuffer(), name);
    throw ImageIoException("image '" + name + "': no decoder for type '" + type + "'");
}

}  // namespace cinder
