// The game's window as the X server and a window manager see it.
#include <cstdint>
#include <string>
#include <vector>

#include <stb_image.h>

#include "GameTest.h"
#include "Poll.h"

namespace e2e {
namespace {

class GameWindow : public GameTest {};

// The committed file of the program's icon in one size, as _NET_WM_ICON carries its pixels.
IconImage committedIcon(int size) {
    const std::string path = std::string(QUARVO_SOURCE_DIR) + "/resources/icon-" + std::to_string(size) + ".png";
    int width = 0, height = 0, channels = 0;
    stbi_uc* rgba = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!rgba) throw std::runtime_error("cannot decode " + path + ": " + stbi_failure_reason());
    IconImage image{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        const stbi_uc* p = rgba + 4 * i;
        image.argb.push_back(std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2]);
    }
    stbi_image_free(rgba);
    return image;
}

// What a desktop shows for the running game without its desktop entry installed: the task bar,
// the window switcher and the title bar take the icon from _NET_WM_ICON, in the size that suits
// them; an installed entry's StartupWMClass names the window by its WM_CLASS.
TEST_F(GameWindow, CarriesTheProgramsIconInEverySizeAndItsClass) {
    const std::vector<IconImage> icon = x().icon(window());
    std::vector<int> sizes;
    for (const IconImage& image : icon) sizes.push_back(image.width);
    EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48, 256}));
    for (const IconImage& image : icon) {
        const IconImage committed = committedIcon(image.width);
        ASSERT_EQ(image.height, committed.height) << image.width << " pixels wide";
        std::size_t differing = 0, first = 0;
        for (std::size_t i = 0; i < image.argb.size(); ++i)
            if (image.argb[i] != committed.argb[i] && differing++ == 0) first = i;
        EXPECT_EQ(differing, 0u) << "pixels of the " << image.width << "x" << image.height
                                 << " image differ from the committed file's, the first at " << first % image.width
                                 << "," << first / image.width;
    }
    const WindowClass named = x().windowClass(window());
    EXPECT_EQ(named.instance, "quarvo");
    EXPECT_EQ(named.className, "quarvo");
}

TEST_F(GameWindow, OpensAt1280By720TitledQuarvo) {
    const WindowGeometry geometry = x().geometry(window());
    EXPECT_EQ(geometry.width, 1280);
    EXPECT_EQ(geometry.height, 720);
    const WindowTitles titles = x().titles(window());
    EXPECT_EQ(titles.wmName, "QUARVO");
    EXPECT_EQ(titles.netWmName, "QUARVO");
}

// F switches to full screen and back. The frame follows the size: each time the screen image is
// laid out afresh for the window's new size, centred, with only the clear grey beside it. Until
// the first frame at the new size is drawn, the window shows the clear grey alone: never the old
// picture in a corner of the new size.
TEST_F(GameWindow, FSwitchesToFullScreenAndBack) {
    WindowGeometry seen;  // the window's last size, for the failure message
    const auto showsTitleAtSize = [&](int width, int height) {
        return waitForFrameAtSize(
                   [&](const WindowGeometry& size) { return size.width == width && size.height == height; },
                   [](const Frame& frame) { return examineScreenImage(frame).showsImage(); }, seen,
                   [&](const Frame& frame) {
                       EXPECT_EQ(frame.fraction({0, 0, width, height}, isClearGrey), 1.0)
                           << "at " << width << "x" << height << " the window shows neither the title laid "
                           << "out for that size nor an empty frame";
                   })
            .has_value();
    };
    const int screenWidth = x().screenWidth(), screenHeight = x().screenHeight();

    tapKey("f");
    EXPECT_TRUE(showsTitleAtSize(screenWidth, screenHeight))
        << "expected the title laid out on the whole " << screenWidth << "x" << screenHeight
        << " screen; the window is " << seen.width << "x" << seen.height;
    tapKey("f");
    EXPECT_TRUE(showsTitleAtSize(1280, 720))
        << "expected the title in a 1280x720 window again; the window is " << seen.width << "x"
        << seen.height;
}

}  // namespace
}  // namespace e2e
