/*
 * Encodes RGBA pixels as PNG in memory through stb_image_write's callback interface: the encoder
 * calls appendBytes with each piece of output, and appendBytes appends it to the vector passed as
 * the context.
 */
#include "PngFile.h"

#include <stdexcept>

#include <stb_image_write.h>

namespace assets {

namespace {
void appendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* begin = static_cast<const std::uint8_t*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}
}  // namespace

std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
    constexpr int kChannels = 4;
    // A 2 by 3 picture needs exactly 24 bytes; anything else throws before encoding.
    if (rgba.size() != static_cast<std::size_t>(width) * height * kChannels)
        throw std::runtime_error("PNG encoding: pixel count does not match the size");
    std::vector<std::uint8_t> png;
    // The row stride is width * 4 because rows have no padding; stb returns 0 on failure.
    if (stbi_write_png_to_func(appendBytes, &png, width, height, kChannels, rgba.data(), width * kChannels) == 0)
        throw std::runtime_error("PNG encoding failed");
    return png;
}

}  // namespace assets
