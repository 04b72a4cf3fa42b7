// The screen images of the title and rules screens, as the player sees them in the 1280x720 window.
#include "GameTest.h"
#include "Poll.h"

namespace e2e {
namespace {

const PixelRect kImage = screenImageRect(1280, 720);

void expectScreenImage(const Frame& frame) {
    ASSERT_EQ(frame.width(), 1280);
    ASSERT_EQ(frame.height(), 720);
    const ScreenImageShares seen = examineScreenImage(frame);
    EXPECT_GT(seen.ground, 0.5) << "the image's grey ground";
    EXPECT_GT(seen.lettering, 0.01) << "the image's black lettering";
    EXPECT_EQ(seen.clearSides, 1.0) << "only the clear grey left and right of the image";
}

class ScreenImage : public GameTest {};

TEST_F(ScreenImage, TitleScreenShowsTheTitleImage) {
    const Frame frame = grab();
    expectScreenImage(frame);
    // The title's big lettering covers far more than the small print of the other screens.
    EXPECT_GT(examineScreenImage(frame).lettering, 0.1);
}

TEST_F(ScreenImage, SpaceOnTheTitleScreenShowsTheRules) {
    const Frame title = grab();
    tapKey("space");
    Frame rules = title;
    EXPECT_TRUE(pollUntil(kReactionTimeout, [&] {
        rules = grab();
        return shareOfChangedPixels(title, rules, kImage) > kOtherImageShare;
    })) << "the picture in the rectangle stayed the title";
    expectScreenImage(rules);
}

}  // namespace
}  // namespace e2e
