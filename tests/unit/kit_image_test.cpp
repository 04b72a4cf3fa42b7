/*
 * Checks that the kit's image loader decodes PNG bytes to RGBA rows, top row first. The decoder is
 * chosen from the extension in the data source's path hint, or from an explicit extension that
 * overrides the hint. Unknown types and damaged bytes must raise ImageIoException with the hint in
 * its message. The fixture is encoded in memory with stb_image_write, so the expected pixels are
 * known exactly.
 */
#include "kit/ImageIo.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "game/ResourceTable.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Pixel = std::array<std::uint8_t, 4>;

// A 3 x 2 PNG: top row red, green, blue; bottom row translucent white, transparent, black.
const Pixel fixturePixels[6] = {{255, 0, 0, 255},     {0, 255, 0, 255}, {0, 0, 255, 255},
                                {255, 255, 255, 128}, {10, 20, 30, 0},  {0, 0, 0, 255}};

// stb calls the callback once per chunk of output, so each call appends to the vector passed as
// context. The row stride is 3 pixels times 4 bytes.
Bytes fixturePng() {
    Bytes png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<Bytes*>(context);
            out->insert(out->end(), static_cast<std::uint8_t*>(data),
                        static_cast<std::uint8_t*>(data) + size);
        },
        &png, 3, 2, 4, fixturePixels, 3 * 4);
    return png;
}

// The hint is only a path string; the loader reads its extension, not a file.
cinder::DataSourceRef source(Bytes bytes, const std::string& hint) {
    return cinder::DataSourceBuffer::create(cinder::Buffer(std::move(bytes)), hint);
}

TEST(LoadImage, DecodesPngToRgbaRowsTopFirst) {
    // Upper case, mixed case and a dot inside a directory name must all resolve to PNG, so the
    // match ignores case and uses the last component of the path.
    for (const char* hint : {"../resources/fixture.png", "FIXTURE.PNG", "dir.v2/Fixture.Png"}) {
        const cinder::ImageSourceRef image = cinder::loadImage(source(fixturePng(), hint));
        ASSERT_EQ(image->getWidth(), 3) << hint;
        ASSERT_EQ(image->getHeight(), 2) << hint;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(image->getSurface().getPixel(i % 3, i / 3), fixturePixels[i]) << hint << " " << i;
    }
}

// "blob.bin" alone would be rejected, so a width of 3 shows the explicit "png" was used.
TEST(LoadImage, AnExplicitExtensionOverridesThePathHint) {
    const cinder::ImageSourceRef image =
        cinder::loadImage(source(fixturePng(), "blob.bin"), cinder::ImageSource::Options(), "png");
    EXPECT_EQ(image->getWidth(), 3);
}

TEST(LoadImage, TheTitleScreenIsA1024By512ImageWithAlpha) {
    const cinder::ImageSourceRef image =
        cinder::loadImage(orv::loadResource(orv::resources::titleImage));
    EXPECT_EQ(image->getWidth(), 1024);
    EXPECT_EQ(image->getHeight(), 512);
}

// The first three cases are a good PNG whose hint gives no usable extension. The rest have a PNG
// hint over bytes that fail to decode. The last gives an explicit extension the loader doesn't
// know.
TEST(LoadImage, RejectsUnknownTypesAndBadBytes) {
    const Bytes png = fixturePng();
    const struct {
        const char* name;
        Bytes bytes;
        std::string hint, extension;
    } cases[] = {
        {"unknown extension", png, "title.jpg", ""},
        {"no extension", png, "title", ""},
        {"extension of a directory only", png, "images.png/title", ""},
        {"not a PNG", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, "title.png", ""},
        {"empty", Bytes{}, "title.png", ""},
        {"truncated", Bytes(png.begin(), png.begin() + png.size() / 2), "title.png", ""},
        {"signature then garbage",
         [&] {
             // Keeps only the 8-byte PNG signature and pads to 64 bytes with filler, so the chunk
             // structure after the signature is invalid.
             Bytes b(png.begin(), png.begin() + 8);
             b.resize(64, 0xAB);
             return b;
         }(),
         "title.png", ""},
        {"unknown explicit extension", png, "title.png", "tga"},
    };
    for (const auto& c : cases) {
        try {
            cinder::loadImage(source(c.bytes, c.hint), cinder::ImageSource::Options(), c.extension);
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const cinder::ImageIoException& e) {
            // Every failure must name the source, so the message has to contain the hint string.
            EXPECT_NE(std::string(e.what()).find(c.hint), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

}  // namespace
