// The game's controller commands end to end: SDL virtual controllers, read through the Windows
// joystick stand-in by the joystick layer, whose callbacks are the game's, acting on the whole
// game built in a real window. As in the frame loop, the layer reports nothing until it is
// scanned (new controllers) or polled (changes and unplugs) between fixed steps.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "game/App.h"
#include "game/Arena.h"
#include "game/Game.h"
#include "game/Input.h"
#include "game/ObjectData.h"
#include "game/PhysicsBody.h"
#include "game/Player.h"
#include "game/Shot.h"
#include "joystick/Joystick.h"

namespace {

constexpr unsigned sideAxis = 1;     // the stick's other direction: no command
constexpr unsigned otherButton = 1;  // neither fire nor capture
constexpr unsigned lastButton = 3;   // the virtual pads have buttons 0 to 3
// Raw stick positions and what the layer makes of them (0..65535 scaled to -1..1).
constexpr Sint16 stickFullLeft = SDL_JOYSTICK_AXIS_MIN;   // -1
constexpr Sint16 stickFullRight = SDL_JOYSTICK_AXIS_MAX;  // 1
constexpr Sint16 stickCentre = 0;                         // 1/65535, inside the dead zone
constexpr float step = 0.001f;
// What initGamepads registers the detach and the axis callbacks with.
void* const detachContext = reinterpret_cast<void*>(2);
void* const axisContext = reinterpret_cast<void*>(5);

orv::Player& player() { return *theGame->arena->player; }
btRigidBody& shipBody() { return *player().ship->physicsBody->rigidBody; }
float shipTurnRate() { return shipBody().getAngularVelocity().z(); }
void setShipTurnRate(float rate) { shipBody().setAngularVelocity(btVector3(0, 0, rate)); }

std::size_t liveShots() {
    const auto& shots = player().shots;
    return std::count_if(shots.begin(), shots.end(), [](const orv::Shot* shot) { return shot->life > 0; });
}

// Whether an earlier test in this process already started the layer: initJoysticks scans only
// on its first call, and nothing else in this program starts it.
bool layerStarted = false;

// One test's virtual controllers, starting from what a fresh process holds: no controller bound
// (an earlier test in this process may have bound some) and the game's callbacks registered.
// Every pad is unplugged and reported gone before the game is taken down.
class Controllers {
public:
    // Plugs `pluggedAtStart` pads in before the game starts its controllers, which reports them.
    explicit Controllers(int pluggedAtStart = 0) {
        // Pads are plugged in before the game starts its controllers, so SDL's joysticks start
        // here, with the hint without which SDL drops the readings of a window without focus.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        orv::inputByJoystick.clear();
        orv::logJoystickEvents = false;
        for (int i = 0; i < pluggedAtStart; ++i) plug();
        orv::initGamepads();
        if (layerStarted) scanJoysticks();  // what the first scan would have found
        layerStarted = true;
    }
    ~Controllers() {
        while (!pads_.empty()) unplug(pads_.back());
    }
    Controllers(const Controllers&) = delete;
    Controllers& operator=(const Controllers&) = delete;

    // A pad with two axes and four buttons, all at rest; the next scan reports it.
    SDL_Joystick* plug() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = 2;
        desc.nbuttons = lastButton + 1;
        desc.vendor_id = 0x1234;
        desc.product_id = 0x5678;
        desc.name = "QUARVO Test Pad";
        SDL_Joystick* pad = SDL_JoystickOpen(SDL_JoystickAttachVirtualEx(&desc));
        EXPECT_NE(pad, nullptr) << SDL_GetError();
        pads_.push_back(pad);
        return pad;
    }
    // Plugs a pad and runs the frame loop up to its periodic scan, which finds the pad. The step
    // before the scan polls; without that pass a joystick number freed by an unplug, which every
    // scan asks for, would never be free to take a new pad.
    SDL_Joystick* attach() {
        SDL_Joystick* pad = plug();
        pollJoysticks();
        scanJoysticks();
        return pad;
    }
    // Unplugs the pad; the poll reports it gone.
    void unplug(SDL_Joystick* pad) {
        const SDL_JoystickID instance = SDL_JoystickInstanceID(pad);
        for (int device = 0; device < SDL_NumJoysticks(); ++device)
            if (SDL_JoystickGetDeviceInstanceID(device) == instance) SDL_JoystickDetachVirtual(device);
        SDL_JoystickClose(pad);
        pads_.erase(std::find(pads_.begin(), pads_.end(), pad));
        pollJoysticks();
    }

    static void press(SDL_Joystick* pad, unsigned button) { setButton(pad, button, 1); }
    static void release(SDL_Joystick* pad, unsigned button) { setButton(pad, button, 0); }
    static void tap(SDL_Joystick* pad, unsigned button) {
        press(pad, button);
        release(pad, button);
    }
    static void moveStick(SDL_Joystick* pad, unsigned axis, Sint16 position) {
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad, static_cast<int>(axis), position), 0) << SDL_GetError();
        pollJoysticks();
    }

private:
    static void setButton(SDL_Joystick* pad, unsigned button, Uint8 held) {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, static_cast<int>(button), held), 0) << SDL_GetError();
        pollJoysticks();
    }

    std::vector<SDL_Joystick*> pads_;
};

// The highest controller id with an entry: the one attached or looked up last.
std::uint32_t newestId() {
    if (orv::inputByJoystick.empty()) {
        ADD_FAILURE() << "no controller has an entry";
        return 0;
    }
    return orv::inputByJoystick.rbegin()->first;
}

// The binding recorded for a controller id; a missing entry fails the test.
orv::Input* bindingOf(std::uint32_t id) {
    const auto entry = orv::inputByJoystick.find(id);
    if (entry == orv::inputByJoystick.end()) {
        ADD_FAILURE() << "controller " << id << " has no entry";
        return nullptr;
    }
    return entry->second;
}

// Fixed steps of the frame loop, each followed by its controller poll.
void runSteps(int count) {
    for (int i = 0; i < count; ++i) {
        fixedStep(step);
        pollJoysticks();
    }
}

TEST(Controller, OnePluggedInAtStartIsFoundByInitGamepadsAndBoundToPlayerOne) {
    gltest::withGame([] {
        Controllers pads(1);
        EXPECT_EQ(orv::inputByJoystick.size(), 1u);
        EXPECT_EQ(bindingOf(newestId()), playerOneInput);
    });
}

TEST(Controller, FireButtonLeavesTheScreensAndStartsRounds) {
    const struct {
        GameState state;
        double gameOverDelay;
        GameState expected;
    } cases[] = {
        {TITLE, 0, RULES},
        {RULES, 0, PLAYING},
        {GAME_OVER, 0, PLAYING},
        {GAME_OVER, 0.5, GAME_OVER},  // the game-over screen waits its delay out first
        {CREDITS, 0, CREDITS},
    };
    gltest::withGame([&] {
        Controllers pads;
        SDL_Joystick* pad = pads.attach();
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << "state " << c.state << ", delay " << c.gameOverDelay);
            theGame->state = c.state;
            theGame->gameOverDelay = c.gameOverDelay;
            theGame->gameClock = 7.5;
            player().clock = 3;
            Controllers::press(pad, orv::fireButton);
            EXPECT_EQ(theGame->state, c.expected);
            const bool newRound = c.expected == PLAYING;
            EXPECT_EQ(player().clock, newRound ? 20.0f : 3.0f);
            EXPECT_EQ(theGame->gameClock, newRound ? 0.0 : 7.5);
            Controllers::release(pad, orv::fireButton);
            EXPECT_EQ(theGame->state, c.expected);
            EXPECT_FALSE(player().charging);  // pressed before play: nothing was charging
            EXPECT_EQ(liveShots(), 0u);       // released with no charge
        }
    });
}

TEST(Controller, HeldFireButtonChargesItsReleaseFiresAndTheCaptureButtonCaptures) {
    gltest::withGame([] {
        Controllers pads;
        SDL_Joystick* pad = pads.attach();
        newRound();
        Controllers::press(pad, orv::fireButton);
        EXPECT_TRUE(player().charging);
        runSteps(100);
        EXPECT_TRUE(player().charging);
        EXPECT_GT(player().charge, 0.0f);
        Controllers::release(pad, orv::fireButton);
        EXPECT_FALSE(player().charging);
        EXPECT_EQ(liveShots(), 1u);
        EXPECT_EQ(player().shots.front()->life, player().shots.front()->maxLife);

        Controllers::tap(pad, orv::captureButton);
        EXPECT_EQ(player().captureCooldown, 0.5f);
    });
}

// Every tenth fixed step scans for new controllers before it polls: a press that the scan reads
// first still reaches the game through the poll.
TEST(Controller, FireButtonPressedJustBeforeAScanStillCharges) {
    gltest::withGame([] {
        Controllers pads;
        SDL_Joystick* pad = pads.attach();
        newRound();
        ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, orv::fireButton, 1), 0) << SDL_GetError();
        scanJoysticks();
        EXPECT_FALSE(player().charging);
        pollJoysticks();
        EXPECT_TRUE(player().charging);
    });
}

TEST(Controller, StickTurnsTheShipOnlyOutsideTheDeadZone) {
    gltest::withGame([] {
        Controllers pads;
        SDL_Joystick* pad = pads.attach();
        newRound();
        Controllers::moveStick(pad, orv::steeringAxis, stickFullLeft);
        EXPECT_EQ(shipTurnRate(), 5.0f);
        Controllers::moveStick(pad, orv::steeringAxis, stickFullRight);
        EXPECT_EQ(shipTurnRate(), -5.0f);
        Controllers::moveStick(pad, sideAxis, stickFullLeft);
        EXPECT_EQ(shipTurnRate(), -5.0f);
        playerOneInput->leftHeld = true;  // the stick neither reads nor changes the held keys
        Controllers::moveStick(pad, orv::steeringAxis, stickCentre);
        EXPECT_EQ(shipTurnRate(), 0.0f);
        EXPECT_TRUE(playerOneInput->leftHeld);

        // Exact values around the dead zone, straight into the callback as the layer calls it.
        const struct {
            float value;
            float turnRate;
        } cases[] = {
            {0.5f, -2.5f},
            {-1.0f, 5.0f},
            {0.1f, 0.0f},
            {-0.19f, 0.0f},
            {0.2f, -1.0f},
            {-0.2f, 1.0f},
            {std::nextafter(0.2f, 0.0f), 0.0f},
            {std::nextafter(-0.2f, 0.0f), 0.0f},
        };
        JoystickDevice device{};
        device.id = newestId();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.value);
            setShipTurnRate(3.0f);
            orv::onJoystickAxisChange(&device, orv::steeringAxis, c.value, 0.0f, 0.0, axisContext);
            EXPECT_FLOAT_EQ(shipTurnRate(), c.turnRate);
        }
    });
}

TEST(Controller, OutsidePlayOnlyAFireButtonPressActs) {
    const struct {
        GameState state;
        unsigned firstButton;  // buttons from this one to the last are pressed and released
    } cases[] = {
        {TITLE, otherButton}, {RULES, otherButton}, {GAME_OVER, orv::fireButton}, {CREDITS, orv::fireButton}};
    gltest::withGame([&] {
        Controllers pads;
        SDL_Joystick* pad = pads.attach();
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << "state " << c.state);
            theGame->state = c.state;
            theGame->gameOverDelay = 1;  // too early for the game-over screen to start a round
            player().charging = true;    // as when a round ends with the fire button held
            player().charge = 0.02f;
            setShipTurnRate(1.5f);
            for (unsigned button = c.firstButton; button <= lastButton; ++button) Controllers::tap(pad, button);
            Controllers::moveStick(pad, orv::steeringAxis, stickFullLeft);
            Controllers::moveStick(pad, orv::steeringAxis, stickCentre);
            EXPECT_EQ(theGame->state, c.state);
            EXPECT_TRUE(player().charging);  // only a release during play clears it
            EXPECT_EQ(liveShots(), 0u);
            EXPECT_EQ(player().captureCooldown, 0.0f);
            EXPECT_EQ(shipTurnRate(), 1.5f);
        }
        theGame->state = PLAYING;  // the same pad's reports do act during play
        Controllers::moveStick(pad, orv::steeringAxis, stickFullLeft);
        EXPECT_EQ(shipTurnRate(), 5.0f);
    });
}

TEST(Controller, OnlyTheFirstDrivesAThirdIsRefusedAndNothingElseIsWritten) {
    gltest::withGame([] {
        Controllers pads;
        testing::internal::CaptureStderr();
        SDL_Joystick* first = pads.attach();
        const std::uint32_t firstId = newestId();
        SDL_Joystick* second = pads.attach();
        const std::uint32_t secondId = newestId();
        EXPECT_EQ(secondId, firstId + 1);
        SDL_Joystick* third = pads.attach();
        EXPECT_EQ(orv::inputByJoystick.size(), 2u);  // no entry for the refused one
        EXPECT_EQ(bindingOf(firstId), playerOneInput);
        EXPECT_EQ(bindingOf(secondId), nullptr);

        for (SDL_Joystick* pad : {second, third}) Controllers::tap(pad, orv::fireButton);
        EXPECT_EQ(theGame->state, TITLE);
        EXPECT_EQ(orv::inputByJoystick.size(), 3u);  // the lookup recorded the third without a binding
        EXPECT_EQ(bindingOf(secondId + 1), nullptr);

        newRound();
        for (SDL_Joystick* pad : {second, third}) {
            Controllers::press(pad, orv::fireButton);
            EXPECT_FALSE(player().charging);
            Controllers::release(pad, orv::fireButton);
            Controllers::tap(pad, orv::captureButton);
            Controllers::moveStick(pad, orv::steeringAxis, stickFullLeft);
        }
        EXPECT_EQ(player().captureCooldown, 0.0f);
        EXPECT_EQ(shipTurnRate(), 0.0f);

        // The first one still drives; with logging off its events write nothing either.
        Controllers::tap(first, orv::captureButton);
        Controllers::moveStick(first, orv::steeringAxis, stickFullLeft);
        EXPECT_EQ(player().captureCooldown, 0.5f);
        EXPECT_EQ(shipTurnRate(), 5.0f);
        for (SDL_Joystick* pad : {third, second, first}) pads.unplug(pad);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Only 2 players are supported!\n");
    });
}

// A pad pulled with its fire button held and its stick over, as a loose cable pulls it. During
// play it lets go as its own release and a centred stick would (the shot leaves, the turn stops).
// On the other screens a release does nothing, but a pulled pad can never send one: its charge
// ends without a shot and its turn stops there too, while what the keyboard still holds (Space's
// charge, Left's turn) stays. The next round, started by another pad, begins as the pull left it.
TEST(Controller, PulledWhileChargingAndTurningItLetsGoInEveryStateButNotOfTheKeyboards) {
    using cinder::app::KeyEvent;
    const struct {
        GameState pulledIn;
        int heldKey;  // held from before the pad's press; KEY_UNKNOWN holds nothing
        bool charging;
        float turnRate;
        std::size_t shots;
    } cases[] = {
        {PLAYING, KeyEvent::KEY_UNKNOWN, false, 0.0f, 1},
        {GAME_OVER, KeyEvent::KEY_UNKNOWN, false, 0.0f, 0},  // the round ran out with both still held
        {GAME_OVER, KeyEvent::KEY_SPACE, true, 0.0f, 0},
        {GAME_OVER, KeyEvent::KEY_LEFT, false, 5.0f, 0},
        {TITLE, KeyEvent::KEY_UNKNOWN, false, 0.0f, 0},
        {RULES, KeyEvent::KEY_UNKNOWN, false, 0.0f, 0},
        {CREDITS, KeyEvent::KEY_UNKNOWN, false, 0.0f, 0},
    };
    gltest::withGame([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << "pulled in state " << c.pulledIn << ", key " << c.heldKey << " held");
            Controllers pads;
            SDL_Joystick* pad = pads.attach();
            const std::uint32_t id = newestId();
            newRound();
            player().charging = false;
            playerOneInput->keyDown(KeyEvent(c.heldKey));
            Controllers::press(pad, orv::fireButton);
            Controllers::moveStick(pad, orv::steeringAxis, stickFullRight);
            runSteps(100);
            ASSERT_TRUE(player().charging);
            ASSERT_EQ(shipTurnRate(), -5.0f);
            theGame->state = c.pulledIn;
            pads.unplug(pad);
            EXPECT_EQ(player().charging, c.charging);
            EXPECT_EQ(shipTurnRate(), c.turnRate);
            EXPECT_EQ(liveShots(), c.shots);
            EXPECT_EQ(orv::inputByJoystick.count(id), 0u);

            // Another pad starts the next round from the continue screen.
            theGame->state = GAME_OVER;
            theGame->gameOverDelay = 0;
            Controllers::press(pads.attach(), orv::fireButton);
            ASSERT_EQ(theGame->state, PLAYING);
            EXPECT_EQ(player().charging, c.charging);
            EXPECT_EQ(shipTurnRate(), c.turnRate);
            playerOneInput->keyUp(KeyEvent(c.heldKey));
        }
    });
}

// The pull is one event: with logging on it writes its removal line and nothing for what the pad
// let go of, which no report of the layer brought.
TEST(Controller, PulledWhileChargingWithLoggingOnItWritesOnlyItsRemoval) {
    gltest::withGame([] {
        Controllers pads;
        SDL_Joystick* pad = pads.attach();
        const std::uint32_t id = newestId();
        newRound();
        Controllers::press(pad, orv::fireButton);
        Controllers::moveStick(pad, orv::steeringAxis, stickFullLeft);
        runSteps(100);
        orv::logJoystickEvents = true;
        testing::internal::CaptureStderr();
        pads.unplug(pad);
        const std::string log = testing::internal::GetCapturedStderr();
        orv::logJoystickEvents = false;
        EXPECT_EQ(liveShots(), 1u);
        std::ostringstream expected;
        expected << "Device ID " << id << " removed with context " << detachContext << "\n";
        EXPECT_EQ(log, expected.str());
    });
}

// Pulled holding only the capture button, its stick back at the centre: the charge and the turn
// that the keyboard holds are not the pad's to let go of.
TEST(Controller, PulledHoldingNeitherFireNorStickItLeavesTheKeyboardsChargeAndTurn) {
    gltest::withGame([] {
        Controllers pads;
        SDL_Joystick* pad = pads.attach();
        newRound();
        Controllers::moveStick(pad, orv::steeringAxis, stickFullLeft);
        Controllers::moveStick(pad, orv::steeringAxis, stickCentre);
        playerOneInput->keyDown(cinder::app::KeyEvent(cinder::app::KeyEvent::KEY_LEFT));
        playerOneInput->keyDown(cinder::app::KeyEvent(cinder::app::KeyEvent::KEY_SPACE));
        Controllers::press(pad, orv::captureButton);
        pads.unplug(pad);
        EXPECT_EQ(shipTurnRate(), 5.0f);
        EXPECT_TRUE(player().charging);
        EXPECT_EQ(liveShots(), 0u);
        EXPECT_TRUE(orv::inputByJoystick.empty());
    });
}

// Plugged in again, a pad is a new controller with a new id; with no pad driving the player it
// takes the player over, even while another pad that drives nothing is still plugged in.
TEST(Controller, PulledAndPluggedInAgainItDrivesAgainAndASecondPadStillDoesNot) {
    gltest::withGame([] {
        for (const bool secondPad : {false, true}) {
            SCOPED_TRACE(secondPad ? "with a second pad" : "alone");
            Controllers pads;
            SDL_Joystick* first = pads.attach();
            const std::uint32_t firstId = newestId();
            SDL_Joystick* second = secondPad ? pads.attach() : nullptr;
            pads.unplug(first);
            EXPECT_EQ(orv::inputByJoystick.count(firstId), 0u);
            SDL_Joystick* again = pads.attach();
            const std::uint32_t againId = newestId();
            EXPECT_EQ(againId, firstId + (secondPad ? 2 : 1));
            EXPECT_EQ(bindingOf(againId), playerOneInput);

            newRound();
            player().charging = false;
            setShipTurnRate(1.5f);
            if (second) {
                EXPECT_EQ(bindingOf(firstId + 1), nullptr);
                Controllers::press(second, orv::fireButton);
                Controllers::moveStick(second, orv::steeringAxis, stickFullRight);
                EXPECT_FALSE(player().charging);
                EXPECT_EQ(shipTurnRate(), 1.5f);
            }
            Controllers::press(again, orv::fireButton);
            EXPECT_TRUE(player().charging);
            runSteps(10);
            Controllers::moveStick(again, orv::steeringAxis, stickFullLeft);
            EXPECT_EQ(shipTurnRate(), 5.0f);
            Controllers::release(again, orv::fireButton);
            EXPECT_FALSE(player().charging);
            EXPECT_EQ(liveShots(), 1u);
        }
    });
}

// Three pads plugged in (the first drives, the second is bound to nothing, the third refused),
// one pulled, a fourth plugged in: it takes the player when the pulled one drove it, and is
// otherwise placed as a new pad always is, by the entries left.
TEST(Controller, APulledPadsPlaceGoesToTheNextOnePluggedInByTheAttachRule) {
    enum class Newcomer { drives, boundToNothing, refused };
    const struct {
        int pulled;              // 0, 1 or 2: which of the three
        bool thirdReportedFirst;  // a report of the refused pad gave it an entry with no binding
        Newcomer newcomer;
    } cases[] = {
        {0, false, Newcomer::drives},
        {0, true, Newcomer::drives},
        {1, false, Newcomer::boundToNothing},
        {1, true, Newcomer::refused},
        {2, false, Newcomer::refused},
        {2, true, Newcomer::refused},
    };
    gltest::withGame([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << "pad " << c.pulled << " pulled, third reported first "
                                              << c.thirdReportedFirst);
            Controllers pads;
            testing::internal::CaptureStderr();
            SDL_Joystick* three[3];
            three[0] = pads.attach();
            const std::uint32_t firstId = newestId();
            three[1] = pads.attach();
            three[2] = pads.attach();
            if (c.thirdReportedFirst) Controllers::tap(three[2], otherButton);
            pads.unplug(three[c.pulled]);
            EXPECT_EQ(orv::inputByJoystick.count(firstId + c.pulled), 0u);
            SDL_Joystick* newcomer = pads.attach();
            const std::uint32_t newcomerId = firstId + 3;
            const bool hasEntry = orv::inputByJoystick.count(newcomerId) == 1;
            EXPECT_EQ(hasEntry, c.newcomer != Newcomer::refused);
            if (hasEntry) {
                EXPECT_EQ(bindingOf(newcomerId), c.newcomer == Newcomer::drives ? playerOneInput : nullptr);
            }
            newRound();
            player().charging = false;
            Controllers::press(newcomer, orv::fireButton);
            EXPECT_EQ(player().charging, c.newcomer == Newcomer::drives);
            const std::string refusal = "Only 2 players are supported!\n";
            EXPECT_EQ(testing::internal::GetCapturedStderr(),
                      c.newcomer == Newcomer::refused ? refusal + refusal : refusal);
        }
    });
}

}  // namespace
