/*
 * Checks the layout helpers behind frame drawing: the centred rectangle of the screen image, the
 * text of the final time and the scene viewport's size in pixels. Each is a free function of a
 * window size, a content scale or seconds, so the cases call it directly.
 */
#include "game/FrameLayout.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// The rectangle is 1.4 times the window's shorter side wide and half that tall, centred. For
// 1280x720 that is 1008 by 504, starting at ((1280 - 1008) / 2, (720 - 504) / 2) = (136, 108).
struct ImageRectCase {
    int width, height;
    cinder::Area expected;
};

class ScreenImageRect : public ::testing::TestWithParam<ImageRectCase> {};

TEST_P(ScreenImageRect, CentredAtOnePointFourTimesTheShorterSide) {
    const ImageRectCase& c = GetParam();
    const cinder::Area rect = orv::screenImageRect(c.width, c.height);
    EXPECT_EQ(rect.x1, c.expected.x1);
    EXPECT_EQ(rect.y1, c.expected.y1);
    EXPECT_EQ(rect.x2, c.expected.x2);
    EXPECT_EQ(rect.y2, c.expected.y2);
}

// Square and tall windows make the rectangle wider than the window, so x1 goes negative (800x800:
// 1120 wide, x1 = -160). In 1366x768 the width of 1.4 x 768 = 1075.2 comes out as 1076.
INSTANTIATE_TEST_SUITE_P(Windows, ScreenImageRect,
                         ::testing::Values(ImageRectCase{1280, 720, {136, 108, 1144, 612}},
                                           ImageRectCase{1920, 1080, {204, 162, 1716, 918}},
                                           ImageRectCase{1366, 768, {145, 115, 1221, 653}},
                                           ImageRectCase{800, 800, {-160, 120, 960, 680}},
                                           ImageRectCase{720, 1280, {-144, 388, 864, 892}}),
                         [](const ::testing::TestParamInfo<ImageRectCase>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

struct FinalTimeCase {
    const char* name;
    float seconds;
    const char* text;
};

class FinalTime : public ::testing::TestWithParam<FinalTimeCase> {};

// Hundredths are cut, not rounded: 0.999 s gives 99 and 3599.99 gives 98. The hours field grows
// past two digits at 100 hours.
TEST_P(FinalTime, HundredthsAreCutAndFieldsPaddedToTwoDigits) {
    EXPECT_EQ(orv::finalTimeText(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Times, FinalTime,
                         ::testing::Values(FinalTimeCase{"zero", 0.0f, "00:00:00:00"},
                                           FinalTimeCase{"justUnderASecond", 0.999f, "00:00:00:99"},
                                           FinalTimeCase{"seconds", 23.456f, "00:00:23:45"},
                                           FinalTimeCase{"minutes", 61.5f, "00:01:01:50"},
                                           FinalTimeCase{"hours", 3725.5f, "01:02:05:50"},
                                           FinalTimeCase{"justUnderAnHour", 3599.99f, "00:59:59:98"},
                                           FinalTimeCase{"hundredHours", 360000.0f, "100:00:00:00"}),
                         [](const ::testing::TestParamInfo<FinalTimeCase>& info) { return info.param.name; });

TEST(SceneViewport, PixelsAreThePointSizeTimesTheContentScale) {
    const cinder::Area one = orv::sceneViewport(1280, 720, 1.0f);
    EXPECT_EQ(one.x1, 0);
    EXPECT_EQ(one.y1, 0);
    EXPECT_EQ(one.x2, 1280);
    EXPECT_EQ(one.y2, 720);
    // 1366 x 1.5 = 2049 and 768 x 1.5 = 1152.
    const cinder::Area twice = orv::sceneViewport(1366, 768, 1.5f);
    EXPECT_EQ(twice.x2, 2049);
    EXPECT_EQ(twice.y2, 1152);
}

}  // namespace
