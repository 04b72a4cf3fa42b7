// The game's window as the X server and a window manager see it.
#include "GameTest.h"
#include "Poll.h"

namespace e2e {
namespace {

class GameWindow : public GameTest {};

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
