// Which command each key and each controller button gives in every state. Space and button 0,
// S and button 2 must agree, except that Space's charge and shot also note that Space is held;
// the turn, credits, full-screen and music keys have no button; and a release of the fire control
// fires from the keyboard in every state but from the controller only during play.
#include "game/Command.h"

#include <gtest/gtest.h>

#include <ostream>

#include "game/Input.h"
#include "kit/app/KeyEvent.h"

namespace orv {
// Failures name the command by its number in Command.h.
void PrintTo(Command command, std::ostream* os) { *os << "Command " << static_cast<int>(command); }
}  // namespace orv

namespace {

using cinder::app::KeyEvent;
using orv::Command;

constexpr GameState kStates[] = {TITLE, RULES, PLAYING, GAME_OVER, CREDITS};

struct PressCase {
    GameState state;
    double gameOverDelay;
    Command fireKey;     // Space
    Command fireButton;  // button 0
    Command capture;     // S, button 2
    Command turnLeft, turnRight;
};

const PressCase kPresses[] = {
    {TITLE, 0, Command::showRules, Command::showRules, Command::nothing, Command::nothing, Command::nothing},
    {RULES, 0, Command::startRound, Command::startRound, Command::nothing, Command::nothing, Command::nothing},
    {PLAYING, 0, Command::startChargingByKey, Command::startCharging, Command::capture, Command::holdTurnLeft,
     Command::holdTurnRight},
    // The game-over screen starts a round only once its delay is down to 0.
    {GAME_OVER, 2.0, Command::nothing, Command::nothing, Command::nothing, Command::nothing, Command::nothing},
    {GAME_OVER, 0.0005, Command::nothing, Command::nothing, Command::nothing, Command::nothing, Command::nothing},
    {GAME_OVER, 0, Command::startRound, Command::startRound, Command::nothing, Command::nothing, Command::nothing},
    {GAME_OVER, -0.25, Command::startRound, Command::startRound, Command::nothing, Command::nothing,
     Command::nothing},
    {CREDITS, 0, Command::nothing, Command::nothing, Command::nothing, Command::nothing, Command::nothing},
    {CREDITS, -1, Command::nothing, Command::nothing, Command::nothing, Command::nothing, Command::nothing},
};

TEST(InputCommands, KeysAndButtonsPressedGiveTheTabledCommandsAlike) {
    for (const PressCase& c : kPresses) {
        SCOPED_TRACE(::testing::Message() << "state " << c.state << ", delay " << c.gameOverDelay);
        const auto key = [&](int code) { return orv::keyDownCommand(code, c.state, c.gameOverDelay); };
        const auto button = [&](unsigned b) { return orv::buttonPressCommand(b, c.state, c.gameOverDelay); };
        EXPECT_EQ(key(KeyEvent::KEY_SPACE), c.fireKey);
        EXPECT_EQ(button(orv::fireButton), c.fireButton);
        EXPECT_EQ(key(KeyEvent::KEY_s), c.capture);
        EXPECT_EQ(button(orv::captureButton), c.capture);
        EXPECT_EQ(key(KeyEvent::KEY_LEFT), c.turnLeft);
        EXPECT_EQ(key(KeyEvent::KEY_RIGHT), c.turnRight);
        // These keys act in every state, the credits screen included.
        EXPECT_EQ(key(KeyEvent::KEY_ESCAPE), Command::showCredits);
        EXPECT_EQ(key(KeyEvent::KEY_f), Command::toggleFullScreen);
        EXPECT_EQ(key(KeyEvent::KEY_m), Command::toggleMusic);
        // Shift does not change the kit's codes, so 'S' (83) is not the capture key.
        for (int other : {int{KeyEvent::KEY_UNKNOWN}, int{KeyEvent::KEY_UP}, int{KeyEvent::KEY_DOWN},
                          int{KeyEvent::KEY_RETURN}, int{'S'}, int{'a'}})
            EXPECT_EQ(key(other), Command::nothing) << "key " << other;
        for (unsigned other : {1u, 3u, 31u}) EXPECT_EQ(button(other), Command::nothing) << "button " << other;
    }
}

TEST(InputCommands, ReleasingSpaceFiresInEveryStateReleasingButtonZeroOnlyDuringPlay) {
    for (GameState state : kStates) {
        SCOPED_TRACE(::testing::Message() << "state " << state);
        EXPECT_EQ(orv::buttonReleaseCommand(orv::fireButton, state), state == PLAYING ? Command::fire : Command::nothing);
        for (unsigned other : {orv::captureButton, 1u, 3u})
            EXPECT_EQ(orv::buttonReleaseCommand(other, state), Command::nothing) << "button " << other;
    }
    EXPECT_EQ(orv::keyUpCommand(KeyEvent::KEY_SPACE), Command::fireByKey);
    EXPECT_EQ(orv::keyUpCommand(KeyEvent::KEY_LEFT), Command::letGoLeft);
    EXPECT_EQ(orv::keyUpCommand(KeyEvent::KEY_RIGHT), Command::letGoRight);
    for (int other : {int{KeyEvent::KEY_s}, int{KeyEvent::KEY_ESCAPE}, int{KeyEvent::KEY_f}, int{KeyEvent::KEY_m},
                      int{KeyEvent::KEY_UP}})
        EXPECT_EQ(orv::keyUpCommand(other), Command::nothing) << "key " << other;
}

}  // namespace
