// A round as the player sees it in the 1280x720 window: the striped floor of play, a shot leaving
// the ship, the end of the countdown with the game-over screen and the survived time, the
// continue screen, and the next round. All in one run of the game, as the round alone lasts 20 s.
#include <algorithm>
#include <optional>
#include <vector>

#include "GameTest.h"
#include "Poll.h"

namespace e2e {
namespace {

// Columns over the ship, above and below the disc round it (131 pixels of radius): a shot leaving
// along the ship's first heading, up the window, crosses the upper one and never the lower one.
constexpr PixelRect kAboveShip{540, 0, 740, 220}, kBelowShip{540, 500, 740, 720};

// A shot's translucent white disc over the clear grey: nothing else on the floor is this light.
bool isLighterThanClearGrey(Rgb pixel) { return std::min({pixel.r, pixel.g, pixel.b}) > kClearGrey + 10; }

// The pixels of a rectangle that were black lettering in every frame looked at: text that stands
// still, without the edges and stripes of the cubes drifting behind it.
class SteadyLettering {
public:
    explicit SteadyLettering(const PixelRect& rect)
        : rect_(rect), steady_(static_cast<std::size_t>(rect.right - rect.left) * (rect.bottom - rect.top), true) {}

    void look(const Frame& frame) {
        for (int y = rect_.top; y < rect_.bottom; ++y)
            for (int x = rect_.left; x < rect_.right; ++x)
                if (!isLettering(frame.at(x, y))) steady_[index(x, y)] = false;
    }

    long count() const { return std::count(steady_.begin(), steady_.end(), true); }

    // The smallest rectangle holding them all; empty when there are none.
    PixelRect bounds() const {
        PixelRect found{rect_.right, rect_.bottom, rect_.left, rect_.top};
        for (int y = rect_.top; y < rect_.bottom; ++y)
            for (int x = rect_.left; x < rect_.right; ++x)
                if (steady_[index(x, y)])
                    found = {std::min(found.left, x), std::min(found.top, y), std::max(found.right, x + 1),
                             std::max(found.bottom, y + 1)};
        return found;
    }

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y - rect_.top) * (rect_.right - rect_.left) + (x - rect_.left);
    }

    PixelRect rect_;
    std::vector<bool> steady_;  // one per pixel of rect_, row by row
};

class Round : public GameTest {};

TEST_F(Round, PlayFiringGameOverContinueAndTheNextRound) {
    const Frame title = grab();
    ASSERT_EQ(title.width(), 1280);
    ASSERT_EQ(title.height(), 720);
    ASSERT_TRUE(startRound()) << "no round started: the rules or the striped floor never showed";
    EXPECT_EQ(grab().fraction(kAboveShip, isLighterThanClearGrey), 0.0) << "light pixels before any shot";

    // Charge until the shake shows more than half the full charge, then fire. The charge grows
    // with game time, which a span of the clock does not measure; the shake shows the charge.
    const Frame atRest = grab();
    pressKey("space");
    const bool charged =
        pollUntil(kGameTimeTimeout, [&] { return chargeShownByShake(atRest, grab()) > kFullCharge / 2; });
    releaseKey("space");
    ASSERT_TRUE(charged) << "holding Space never shook the view as half a charge does";
    Frame shot = title;
    EXPECT_TRUE(pollUntil(kReactionTimeout, [&] {
        shot = grab();
        return shot.fraction(kAboveShip, isLighterThanClearGrey) > 0.01;
    })) << "no shot's light disc rose above the ship";
    EXPECT_EQ(shot.fraction(kBelowShip, isLighterThanClearGrey), 0.0) << "a light disc below the ship";

    // The countdown runs out: the game-over image, with the survived time above it.
    const std::optional<Frame> gameOver = awaitGameOver();
    ASSERT_TRUE(gameOver) << "the game-over screen never showed";
    EXPECT_LT(lowerImageLettering(*gameOver), kBareLowerImage)
        << "the first screen after the round is not the bare game-over image";
    SteadyLettering finalTime(kFinalTimeBand);
    finalTime.look(*gameOver);

    // For 2 s of game time Space does nothing; then the continue image adds its line below the
    // heading. The cubes drift 5 units a second, so over those 2 s each moves 10 units, almost
    // twice the widest span of a spinning cube (5.2 units): off every pixel of the text it covered.
    tapKey("space");
    const std::optional<Frame> continued = awaitContinueScreen([&](const Frame& frame) {
        finalTime.look(frame);
        ASSERT_FALSE(examineFloor(frame).showsFloor())
            << "Space started a round while the game-over image showed";
    });
    ASSERT_TRUE(continued) << "the continue screen never showed";
    EXPECT_TRUE(examineScreenImage(*continued).showsImage());

    const PixelRect text = finalTime.bounds();
    EXPECT_GT(finalTime.count(), 1500) << "no black text stood still along the top";
    EXPECT_GT(text.right - text.left, 300) << "the survived time is too narrow";
    EXPECT_NEAR((text.left + text.right) / 2.0, 640, 20) << "the survived time is not centred: it spans x "
                                                          << text.left << " to " << text.right;

    tapKey("space");
    EXPECT_TRUE(pollUntil(kReactionTimeout, [&] { return examineFloor(grab()).showsFloor(); }))
        << "Space on the continue screen did not start a round";
}

}  // namespace
}  // namespace e2e
