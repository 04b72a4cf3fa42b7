// The joystick layer over the Windows stand-ins, driven by SDL's virtual controllers: attaches,
// detaches, axis, hat and button reports, and the registry lookup of display names.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "joystick/Joystick.h"
#include "win32/PerformanceCounter.h"
#include "win32/Registry.h"

namespace {

constexpr char kLongName[] = "QUARVO Test Pad With A Rather Long Name";  // past MAXPNAMELEN

// Context values the callbacks are registered with; each callback checks that it gets its own.
void* const kAttachContext = reinterpret_cast<void*>(1);
void* const kDetachContext = reinterpret_cast<void*>(2);
void* const kPressContext = reinterpret_cast<void*>(3);
void* const kReleaseContext = reinterpret_cast<void*>(4);
void* const kAxisContext = reinterpret_cast<void*>(5);

std::string attachReport(std::uint32_t id) { return "attach " + std::to_string(id); }
std::string detachReport(std::uint32_t id) { return "detach " + std::to_string(id); }
std::string pressReport(std::uint32_t id, std::uint32_t button) {
    return "press " + std::to_string(id) + " " + std::to_string(button);
}
std::string releaseReport(std::uint32_t id, std::uint32_t button) {
    return "release " + std::to_string(id) + " " + std::to_string(button);
}
std::string axisReport(std::uint32_t id, std::uint32_t slot, float value, float previous) {
    char text[96];
    std::snprintf(text, sizeof text, "axis %u %u %.9g was %.9g", id, slot, value, previous);
    return text;
}

// What the callbacks saw, in order.
std::vector<std::string> reports;
std::vector<JoystickDevice> attachedDevices;  // copies taken at attach time
std::vector<std::string> attachedNames;
std::optional<std::uint32_t> highestAttachedId;  // across every test run in this process
std::vector<std::uint32_t> listedIds;
std::vector<double> reportTimestamps;  // of the press, release and axis reports, in order
bool pollInsidePress = false;
bool scanInsideAttach = false;  // the next attach report scans again from inside the callback

void recordAttach(JoystickDevice* device, void* context) {
    EXPECT_EQ(context, kAttachContext);
    reports.push_back(attachReport(device->id));
    attachedDevices.push_back(*device);
    attachedNames.push_back(device->name);
    highestAttachedId = device->id;
    listedIds.push_back(device->id);
    if (scanInsideAttach) {
        scanInsideAttach = false;
        scanJoysticks();
    }
}
void recordDetach(JoystickDevice* device, void* context) {
    EXPECT_EQ(context, kDetachContext);
    reports.push_back(detachReport(device->id));
    listedIds.erase(std::find(listedIds.begin(), listedIds.end(), device->id));
}
void recordPress(JoystickDevice* device, std::uint32_t button, double timestamp, void* context) {
    EXPECT_EQ(context, kPressContext);
    reports.push_back(pressReport(device->id, button));
    reportTimestamps.push_back(timestamp);
    if (pollInsidePress) pollJoysticks();
}
void recordRelease(JoystickDevice* device, std::uint32_t button, double timestamp, void* context) {
    EXPECT_EQ(context, kReleaseContext);
    reports.push_back(releaseReport(device->id, button));
    reportTimestamps.push_back(timestamp);
}
void recordAxis(JoystickDevice* device, std::uint32_t slot, float value, float previous,
                double timestamp, void* context) {
    EXPECT_EQ(context, kAxisContext);
    reports.push_back(axisReport(device->id, slot, value, previous));
    reportTimestamps.push_back(timestamp);
}

std::uint32_t nextExpectedId() { return highestAttachedId ? *highestAttachedId + 1 : 0; }

// Fixed steps of the frame loop as the game runs them: a poll on every step, after a scan on
// every tenth, the first scan on step `firstScanStep` (0 to 9).
void runFixedSteps(int count, int firstScanStep) {
    for (int step = 0; step < count; ++step) {
        if (step % 10 == firstScanStep) scanJoysticks();
        pollJoysticks();
    }
}

// The performance counter's time in seconds, read directly.
double counterSeconds() {
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Where the registry keeps a driver's joystick settings, and an OEM key's display name.
std::string settingsKeyOf(const std::string& driverKey) {
    return "System\\CurrentControlSet\\Control\\MediaResources\\Joystick\\" + driverKey +
           "\\CurrentJoystickSettings";
}
std::string oemKeyOf(const std::string& oemKeyText) {
    return "System\\CurrentControlSet\\Control\\MediaProperties\\PrivateProperties\\Joystick\\OEM\\" +
           oemKeyText;
}

JOYCAPSA capabilities(UINT flags, UINT axisCount, const char* productName = "Hand Pad") {
    JOYCAPSA caps{};
    caps.wCaps = flags;
    caps.wNumAxes = axisCount;
    caps.wNumButtons = 4;
    std::snprintf(caps.szPname, sizeof caps.szPname, "%s", productName);
    std::snprintf(caps.szRegKey, sizeof caps.szRegKey, "%s", "HANDMADE");
    return caps;
}

JOYINFOEX restingReading() {
    JOYINFOEX reading{};
    reading.dwSize = sizeof reading;
    reading.dwPOV = JOY_POVCENTERED;
    return reading;
}

class JoystickLayer : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0); }

    void SetUp() override {
        registerCallbacks();
        initJoysticks();
        ASSERT_TRUE(listedIds.empty());
        reports.clear();
        attachedDevices.clear();
        attachedNames.clear();
        reportTimestamps.clear();
        pollInsidePress = false;
        scanInsideAttach = false;
    }

    static void registerCallbacks() {
        setJoystickAttachCallback(recordAttach, kAttachContext);
        setJoystickDetachCallback(recordDetach, kDetachContext);
        setJoystickButtonPressCallback(recordPress, kPressContext);
        setJoystickButtonReleaseCallback(recordRelease, kReleaseContext);
        setJoystickAxisChangeCallback(recordAxis, kAxisContext);
    }

    void TearDown() override {
        unplugAll();
        setJoystickAttachCallback(nullptr, nullptr);
        setJoystickDetachCallback(nullptr, nullptr);
        setJoystickButtonPressCallback(nullptr, nullptr);
        setJoystickButtonReleaseCallback(nullptr, nullptr);
        setJoystickAxisChangeCallback(nullptr, nullptr);
    }

    SDL_Joystick* plug(int axes, int buttons, int hats, Uint16 vendor = 0x1234,
                       Uint16 product = 0x5678) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = static_cast<Uint16>(axes);
        desc.nbuttons = static_cast<Uint16>(buttons);
        desc.nhats = static_cast<Uint16>(hats);
        desc.vendor_id = vendor;
        desc.product_id = product;
        desc.name = kLongName;
        SDL_Joystick* pad = SDL_JoystickOpen(SDL_JoystickAttachVirtualEx(&desc));
        EXPECT_NE(pad, nullptr) << SDL_GetError();
        pads_.push_back(pad);
        return pad;
    }

    // Every pad unplugged and reported gone (each poll reports one unplug).
    void unplugAll() {
        while (!pads_.empty()) unplug(pads_.back());
        for (int pass = 0; pass < 32 && !listedIds.empty(); ++pass) pollJoysticks();
        EXPECT_TRUE(listedIds.empty());
    }

    void unplug(SDL_Joystick* pad) {
        const SDL_JoystickID instance = SDL_JoystickInstanceID(pad);
        for (int device = 0; device < SDL_NumJoysticks(); ++device)
            if (SDL_JoystickGetDeviceInstanceID(device) == instance)
                SDL_JoystickDetachVirtual(device);
        SDL_JoystickClose(pad);
        pads_.erase(std::find(pads_.begin(), pads_.end(), pad));
    }

private:
    std::vector<SDL_Joystick*> pads_;
};

TEST_F(JoystickLayer, NoControllersReportNothing) {
    scanJoysticks();
    pollJoysticks();
    EXPECT_TRUE(reports.empty());
}

TEST_F(JoystickLayer, NewControllerIsReportedOnceWithItsRegistryName) {
    plug(6, 12, 1, 0x1234, 0x5678);
    const std::uint32_t id = nextExpectedId();
    scanJoysticks();
    scanJoysticks();
    pollJoysticks();

    EXPECT_EQ(reports, std::vector<std::string>{attachReport(id)});
    ASSERT_EQ(attachedDevices.size(), 1u);
    EXPECT_EQ(attachedNames[0], kLongName);  // whole: from the registry, not the product name
    EXPECT_EQ(attachedDevices[0].vendorCode, 0x1234);
    EXPECT_EQ(attachedDevices[0].productCode, 0x5678);
    EXPECT_EQ(attachedDevices[0].axisCount, 8);
    EXPECT_EQ(attachedDevices[0].buttonCount, 12u);
}

TEST_F(JoystickLayer, ControllerWithoutRegistryNameIsNamedByItsProduct) {
    plug(2, 4, 0, 0x2345, 0x6789);
    // Find the stand-in's number for the pad as the layer would, then take its name entry away.
    UINT number = 0;
    JOYCAPSA caps;
    while (number < joyGetNumDevs() &&
           (joyGetDevCapsA(number, &caps, sizeof caps) != JOYERR_NOERROR || caps.wPid != 0x6789))
        ++number;
    ASSERT_LT(number, joyGetNumDevs());
    win32::deleteRegistryValue(HKEY_CURRENT_USER, settingsKeyOf("DINPUT.DLL").c_str(),
                               ("Joystick" + std::to_string(number + 1) + "OEMName").c_str());

    scanJoysticks();
    ASSERT_EQ(attachedNames.size(), 1u);
    EXPECT_EQ(attachedNames[0], std::string(kLongName, MAXPNAMELEN - 1));
}

TEST_F(JoystickLayer, VirtualControllersGetSlotsByAxisAndHatCount) {
    const struct {
        int axes;
        int hats;
        std::int32_t axisCount;
        std::uint32_t lastAxisSlot;
        std::uint32_t hatSlotX;
    } cases[] = {{2, 0, 2, 1, 0}, {4, 1, 6, 3, 4}, {6, 1, 8, 5, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.axes);
        SDL_Joystick* pad = plug(c.axes, 2, c.hats);
        const std::uint32_t id = nextExpectedId();
        scanJoysticks();
        ASSERT_EQ(attachedDevices.size(), 1u);
        EXPECT_EQ(attachedDevices[0].axisCount, c.axisCount);

        SDL_JoystickSetVirtualAxis(pad, c.axes - 1, 32767);
        if (c.hats > 0) SDL_JoystickSetVirtualHat(pad, 0, SDL_HAT_RIGHT);
        pollJoysticks();
        std::vector<std::string> expected = {axisReport(id, c.lastAxisSlot, 1.0f, 0.0f)};
        if (c.hats > 0) expected.push_back(axisReport(id, c.hatSlotX, 1.0f, 0.0f));
        EXPECT_EQ(std::vector<std::string>(reports.begin() + 1, reports.end()), expected);

        unplug(pad);
        pollJoysticks();
        reports.clear();
        attachedDevices.clear();
        attachedNames.clear();
    }
}

TEST_F(JoystickLayer, SlotsFollowTheCapabilityFlags) {
    const UINT allAxes = JOYCAPS_HASZ | JOYCAPS_HASR | JOYCAPS_HASU | JOYCAPS_HASV;
    const struct {
        UINT flags;
        UINT numAxes;
        std::int32_t z, r, u, v, povX, povY, axisCount;
    } cases[] = {
        {0, 2, -1, -1, -1, -1, -1, -1, 2},
        {JOYCAPS_HASR | JOYCAPS_HASPOV, 3, -1, 2, -1, -1, 3, 4, 5},
        {JOYCAPS_HASZ | JOYCAPS_HASR, 4, 2, 3, -1, -1, -1, -1, 4},
        {allAxes | JOYCAPS_HASPOV, 6, 2, 3, 4, 5, 6, 7, 8},
        // Flags naming more axes than wNumAxes: the hat slots lie past axisCount.
        {allAxes | JOYCAPS_HASPOV, 2, 2, 3, 4, 5, 6, 7, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "flags " << c.flags << ", axes " << c.numAxes);
        JoystickDevice* device =
            createJoystickDevice(7, 15, restingReading(), capabilities(c.flags, c.numAxes));
        const JoystickPlatformState& slots = *device->platform;
        EXPECT_EQ(slots.axisSlotX, 0);
        EXPECT_EQ(slots.axisSlotY, 1);
        EXPECT_EQ(slots.axisSlotZ, c.z);
        EXPECT_EQ(slots.axisSlotR, c.r);
        EXPECT_EQ(slots.axisSlotU, c.u);
        EXPECT_EQ(slots.axisSlotV, c.v);
        EXPECT_EQ(slots.axisSlotPovX, c.povX);
        EXPECT_EQ(slots.axisSlotPovY, c.povY);
        EXPECT_EQ(device->axisCount, c.axisCount);
        if (c.povX >= 0) {
            updateJoystickPov(device, JOY_POVCENTERED, 13500);
            EXPECT_EQ(device->axisValues[c.povX], 1.0f);
            EXPECT_EQ(device->axisValues[c.povY], 1.0f);
        }
        freeJoystickDevice(device);
    }
}

TEST_F(JoystickLayer, AxisPositionsScaleByTheirRange) {
    const struct {
        UINT min, max;
        std::uint32_t raw;
        float value;
    } cases[] = {
        {0, 65535, 0, -1.0f},
        {0, 65535, 65535, 1.0f},
        {0, 65535, 32767, -0.0000152587890625f},
        {0, 65535, 32768, 0.0000152587890625f},
        {100, 65535, 50, 131273.3125f},  // below the minimum: the difference wraps
        {500, 500, 700, 0.0f},           // a range without extent
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        JOYCAPSA caps = capabilities(0, 2);
        caps.wXmin = c.min;
        caps.wXmax = c.max;
        JoystickDevice* device = createJoystickDevice(7, 15, restingReading(), caps);
        reports.clear();
        updateJoystickAxis(device, 0, c.raw);
        EXPECT_EQ(device->axisValues[0], c.value);
        EXPECT_EQ(reports, std::vector<std::string>{axisReport(7, 0, c.value, 0.0f)});
        freeJoystickDevice(device);
    }
}

TEST_F(JoystickLayer, EveryPositionalAxisScalesByItsOwnRange) {
    // Ranges of different starts and lengths; three quarters of the way through its own range
    // each axis reads exactly 0.5, and through any other axis's range something else.
    const struct {
        UINT JOYCAPSA::*min;
        UINT JOYCAPSA::*max;
        UINT low, high;
    } axes[] = {
        {&JOYCAPSA::wXmin, &JOYCAPSA::wXmax, 100, 1100},   {&JOYCAPSA::wYmin, &JOYCAPSA::wYmax, 200, 2200},
        {&JOYCAPSA::wZmin, &JOYCAPSA::wZmax, 300, 4300},   {&JOYCAPSA::wRmin, &JOYCAPSA::wRmax, 400, 8400},
        {&JOYCAPSA::wUmin, &JOYCAPSA::wUmax, 500, 16500},  {&JOYCAPSA::wVmin, &JOYCAPSA::wVmax, 600, 32600},
    };
    JOYCAPSA caps = capabilities(JOYCAPS_HASZ | JOYCAPS_HASR | JOYCAPS_HASU | JOYCAPS_HASV, 6);
    for (const auto& axis : axes) {
        caps.*axis.min = axis.low;
        caps.*axis.max = axis.high;
    }
    JoystickDevice* device = createJoystickDevice(7, 15, restingReading(), caps);
    std::vector<std::string> expected;
    for (std::int32_t slot = 0; slot < 6; ++slot) {  // X, Y, Z, R, U, V in slots 0 to 5
        const auto& axis = axes[slot];
        updateJoystickAxis(device, slot, axis.low + (axis.high - axis.low) / 4 * 3);
        EXPECT_EQ(device->axisValues[slot], 0.5f) << "slot " << slot;
        expected.push_back(axisReport(7, static_cast<std::uint32_t>(slot), 0.5f, 0.0f));
    }
    EXPECT_EQ(reports, expected);
    freeJoystickDevice(device);
}

TEST_F(JoystickLayer, AxisSlotsOutsideTheDeviceAreIgnored) {
    JoystickDevice* device = createJoystickDevice(7, 15, restingReading(), capabilities(0, 2));
    for (std::int32_t slot : {-1, 2}) updateJoystickAxis(device, slot, 1000);
    EXPECT_TRUE(reports.empty());
    freeJoystickDevice(device);
}

TEST(PovToAxes, GivesTheHatDirections) {
    const struct {
        std::uint32_t pov;
        std::int32_t x, y;
    } cases[] = {
        {JOY_POVCENTERED, 0, 0}, {0, 0, -1},     {1, 1, -1},      {4500, 1, -1},
        {8999, 1, -1},           {9000, 1, 0},   {9001, 1, 1},    {17999, 1, 1},
        {18000, 0, 1},           {18001, -1, 1}, {26999, -1, 1},  {27000, -1, 0},
        {27001, -1, -1},         {35999, -1, -1}, {0xFFFE, -1, -1}, {0x10000, -1, -1},
    };
    for (const auto& c : cases) {
        std::int32_t x = 2, y = 2;
        povToAxes(c.pov, &x, &y);
        EXPECT_EQ(x, c.x) << c.pov;
        EXPECT_EQ(y, c.y) << c.pov;
    }
}

TEST_F(JoystickLayer, HatChangesReportEachChangedDirection) {
    const struct {
        std::uint32_t from, to;
        std::vector<std::string> reports;
    } cases[] = {
        {JOY_POVCENTERED, 9000, {axisReport(7, 2, 1.0f, 0.0f)}},
        {0, 18000, {axisReport(7, 3, 1.0f, -1.0f)}},
        {4500, JOY_POVCENTERED, {axisReport(7, 2, 0.0f, 1.0f), axisReport(7, 3, 0.0f, -1.0f)}},
    };
    for (const auto& c : cases) {
        JoystickDevice* device =
            createJoystickDevice(7, 15, restingReading(), capabilities(JOYCAPS_HASPOV, 2));
        reports.clear();
        updateJoystickPov(device, c.from, c.to);
        EXPECT_EQ(reports, c.reports) << c.from << " -> " << c.to;
        freeJoystickDevice(device);
    }
}

TEST_F(JoystickLayer, ButtonChangesAreReportedInButtonOrder) {
    SDL_Joystick* pad = plug(2, 4, 0);
    const std::uint32_t id = nextExpectedId();
    scanJoysticks();
    SDL_JoystickSetVirtualButton(pad, 1, 1);
    pollJoysticks();
    SDL_JoystickSetVirtualButton(pad, 0, 1);
    SDL_JoystickSetVirtualButton(pad, 1, 0);
    SDL_JoystickSetVirtualButton(pad, 2, 1);
    pollJoysticks();
    EXPECT_EQ(reports, (std::vector<std::string>{attachReport(id), pressReport(id, 1),
                                                 pressReport(id, 0), releaseReport(id, 1),
                                                 pressReport(id, 2)}));
}

TEST_F(JoystickLayer, ButtonsPastTheReadingsBitsAreNeverReported) {
    JOYCAPSA caps = capabilities(0, 2);
    caps.wNumButtons = 40;
    JoystickDevice* device = createJoystickDevice(7, 15, restingReading(), caps);
    updateJoystickButtons(device, 0, 0xFFFFFFFF);
    EXPECT_EQ(reports.size(), 32u);
    EXPECT_EQ(reports.back(), pressReport(7, 31));
    freeJoystickDevice(device);
}

TEST_F(JoystickLayer, ButtonHeldAtDiscoveryIsFirstReportedOnRelease) {
    SDL_Joystick* pad = plug(2, 4, 0);
    SDL_JoystickSetVirtualButton(pad, 3, 1);
    SDL_JoystickSetVirtualAxis(pad, 0, 32767);
    const std::uint32_t id = nextExpectedId();
    scanJoysticks();
    pollJoysticks();
    ASSERT_EQ(attachedDevices.size(), 1u);
    SDL_JoystickSetVirtualButton(pad, 3, 0);
    pollJoysticks();
    EXPECT_EQ(reports, (std::vector<std::string>{attachReport(id), releaseReport(id, 3)}));
}

TEST_F(JoystickLayer, UnplugEndsThePassAndAReplugIsANewController) {
    SDL_Joystick* first = plug(2, 4, 0);
    SDL_Joystick* second = plug(2, 4, 0);
    SDL_Joystick* third = plug(2, 4, 0);
    const std::uint32_t firstId = nextExpectedId();
    scanJoysticks();
    SDL_JoystickSetVirtualAxis(second, 0, 32767);
    SDL_JoystickSetVirtualAxis(third, 0, 32767);
    unplug(first);
    pollJoysticks();
    EXPECT_EQ(reports,
              (std::vector<std::string>{attachReport(firstId), attachReport(firstId + 1),
                                        attachReport(firstId + 2), detachReport(firstId)}));
    reports.clear();
    pollJoysticks();
    EXPECT_EQ(reports, (std::vector<std::string>{axisReport(firstId + 1, 0, 1.0f, 0.0f),
                                                 axisReport(firstId + 2, 0, 1.0f, 0.0f)}));

    reports.clear();
    plug(2, 4, 0);
    scanJoysticks();
    EXPECT_EQ(reports, std::vector<std::string>{attachReport(firstId + 3)});
}

TEST_F(JoystickLayer, UnplugMetFirstByAScanIsStillReportedByThePoll) {
    SDL_Joystick* pad = plug(2, 4, 0);
    const std::uint32_t id = nextExpectedId();
    scanJoysticks();
    unplug(pad);
    scanJoysticks();
    plug(2, 4, 0);
    pollJoysticks();
    scanJoysticks();
    EXPECT_EQ(reports, (std::vector<std::string>{attachReport(id), detachReport(id),
                                                 attachReport(id + 1)}));
}

// With every joystick number in use, the number an unplug frees is the only one a new pad can
// take: the unplug is still reported first, whether the scan or the poll meets it first, and the
// new pad is a new controller with its own capabilities.
TEST_F(JoystickLayer, AnUnplugIsReportedBeforeItsNumberServesTheNextPad) {
    constexpr Uint16 kReplacementProduct = 0x0200;
    const struct {
        const char* what;
        int padsAtStart;     // 16 fill every number; the others wait for a free one
        bool replacement;    // a pad of 6 axes, 8 buttons and a hat is plugged in for the unplugged one
        int firstScanStep;   // of the fixed steps after the unplug
        Uint16 nextProduct;  // of the pad then attached
        std::int32_t nextAxisCount;
        std::uint32_t nextButtonCount;
    } cases[] = {
        {"swapped, scan first", 16, true, 0, kReplacementProduct, 8, 8},
        {"swapped, poll first", 16, true, 5, kReplacementProduct, 8, 8},
        {"a waiting pad", 20, false, 0, 0x0110, 2, 4},  // the 17th pad plugged in
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SDL_Joystick*> pads;
        for (int i = 0; i < c.padsAtStart; ++i)
            pads.push_back(plug(2, 4, 0, 0x1234, static_cast<Uint16>(0x0100 + i)));
        runFixedSteps(20, 0);
        ASSERT_EQ(listedIds.size(), 16u);
        const auto unplugged =
            std::find_if(attachedDevices.begin(), attachedDevices.end(),
                         [](const JoystickDevice& device) { return device.productCode == 0x0103; });
        ASSERT_NE(unplugged, attachedDevices.end());
        const std::uint32_t unpluggedId = unplugged->id;
        const std::uint32_t nextId = nextExpectedId();
        reports.clear();
        attachedDevices.clear();

        unplug(pads[3]);
        if (c.replacement) plug(6, 8, 1, 0x1234, kReplacementProduct);
        runFixedSteps(30, c.firstScanStep);
        EXPECT_EQ(reports, (std::vector<std::string>{detachReport(unpluggedId), attachReport(nextId)}));
        ASSERT_EQ(attachedDevices.size(), 1u);
        EXPECT_EQ(attachedDevices[0].productCode, c.nextProduct);
        EXPECT_EQ(attachedDevices[0].axisCount, c.nextAxisCount);
        EXPECT_EQ(attachedDevices[0].buttonCount, c.nextButtonCount);

        unplugAll();
        reports.clear();
        attachedDevices.clear();
        attachedNames.clear();
    }
}

// Each fixed step may scan before it polls: a change that the scan reads first is still the
// poll's to report.
TEST_F(JoystickLayer, AScanLeavesAListedControllersLastReadingToThePoll) {
    SDL_Joystick* pad = plug(2, 4, 1);
    const std::uint32_t id = nextExpectedId();
    scanJoysticks();
    pollJoysticks();
    SDL_JoystickSetVirtualAxis(pad, 1, 32767);
    SDL_JoystickSetVirtualHat(pad, 0, SDL_HAT_UP);
    SDL_JoystickSetVirtualButton(pad, 0, 1);
    scanJoysticks();
    pollJoysticks();
    EXPECT_EQ(reports, (std::vector<std::string>{attachReport(id), axisReport(id, 1, 1.0f, 0.0f),
                                                 axisReport(id, 3, -1.0f, 0.0f), pressReport(id, 0)}));
}

// The record follows the controller whether or not anybody listens: what changed while a kind
// of report had no callback is not reported later either.
TEST_F(JoystickLayer, StateFollowsTheControllerWhileNoCallbackListens) {
    SDL_Joystick* pad = plug(2, 4, 1);
    const std::uint32_t id = nextExpectedId();
    scanJoysticks();
    ASSERT_EQ(attachedDevices.size(), 1u);
    const JoystickDevice& device = attachedDevices[0];  // a copy, pointing at the record's arrays
    setJoystickButtonPressCallback(nullptr, nullptr);
    setJoystickButtonReleaseCallback(nullptr, nullptr);
    setJoystickAxisChangeCallback(nullptr, nullptr);
    SDL_JoystickSetVirtualAxis(pad, 0, 32767);
    SDL_JoystickSetVirtualHat(pad, 0, SDL_HAT_RIGHT);
    SDL_JoystickSetVirtualButton(pad, 1, 1);
    pollJoysticks();
    EXPECT_EQ(device.axisValues[0], 1.0f);
    EXPECT_EQ(device.axisValues[2], 1.0f);  // the hat's horizontal slot
    EXPECT_EQ(device.buttonStates[1], 1);
    EXPECT_EQ(device.platform->lastReading.dwButtons, 2u);

    registerCallbacks();
    pollJoysticks();  // nothing moved since the last reading
    SDL_JoystickSetVirtualButton(pad, 1, 0);
    pollJoysticks();
    EXPECT_EQ(reports, (std::vector<std::string>{attachReport(id), releaseReport(id, 1)}));
}

// The attach report comes once the record is complete and listed: a scan from inside it finds
// the controller known already.
TEST_F(JoystickLayer, AScanFromInsideTheAttachReportFindsTheControllerListed) {
    plug(2, 4, 0);
    const std::uint32_t id = nextExpectedId();
    scanInsideAttach = true;
    scanJoysticks();
    pollJoysticks();
    EXPECT_EQ(reports, std::vector<std::string>{attachReport(id)});
}

TEST_F(JoystickLayer, ReportsCarryThePerformanceCountersTimeOfTheReport) {
    SDL_Joystick* pad = plug(2, 4, 1);
    scanJoysticks();
    SDL_JoystickSetVirtualAxis(pad, 0, 32767);
    SDL_JoystickSetVirtualHat(pad, 0, SDL_HAT_RIGHT);
    SDL_JoystickSetVirtualButton(pad, 0, 1);
    const double before = counterSeconds();
    pollJoysticks();
    SDL_JoystickSetVirtualButton(pad, 0, 0);
    pollJoysticks();
    const double after = counterSeconds();
    ASSERT_EQ(reportTimestamps.size(), 4u);  // axis, hat, press, release
    for (double timestamp : reportTimestamps) {
        EXPECT_GE(timestamp, before);
        EXPECT_LE(timestamp, after);
    }
    EXPECT_TRUE(std::is_sorted(reportTimestamps.begin(), reportTimestamps.end()));
    const double now = joystickTimestamp();
    EXPECT_GE(now, after);
    EXPECT_LE(now, counterSeconds());
}

// The joystick functions answer every call of one pass from the one synchronisation with SDL at
// its first call: what changes meanwhile shows in the next pass, and a call outside any pass is
// a pass of its own.
using JoystickStandIn = JoystickLayer;

TEST_F(JoystickStandIn, CallsOfOnePassAnswerFromItsFirstCall) {
    SDL_Joystick* pad = plug(2, 4, 0);
    scanJoysticks();
    ASSERT_EQ(attachedDevices.size(), 1u);
    const UINT number = attachedDevices[0].platform->systemIndex;
    JOYINFOEX reading = restingReading();
    {
        const win32::JoystickPass pass;
        SDL_JoystickSetVirtualButton(pad, 2, 1);  // before the first call: part of the pass's state
        ASSERT_EQ(joyGetPosEx(number, &reading), JOYERR_NOERROR);
        EXPECT_EQ(reading.dwButtons, 4u);
        SDL_JoystickSetVirtualButton(pad, 0, 1);
        ASSERT_EQ(joyGetPosEx(number, &reading), JOYERR_NOERROR);
        EXPECT_EQ(reading.dwButtons, 4u);
        unplug(pad);  // the device is still there for this pass (SDL itself lets go of its buttons)
        EXPECT_EQ(joyGetPosEx(number, &reading), JOYERR_NOERROR);
    }
    EXPECT_EQ(joyGetPosEx(number, &reading), JOYERR_UNPLUGGED);
}

TEST_F(JoystickLayer, PollFromInsideACallbackReturnsAtOnce) {
    SDL_Joystick* pad = plug(2, 4, 0);
    const std::uint32_t id = nextExpectedId();
    scanJoysticks();
    SDL_JoystickSetVirtualButton(pad, 0, 1);
    SDL_JoystickSetVirtualButton(pad, 1, 1);
    pollInsidePress = true;
    pollJoysticks();
    EXPECT_EQ(reports, (std::vector<std::string>{attachReport(id), pressReport(id, 0),
                                                 pressReport(id, 1)}));
}

// The name lookup against registry contents the layer may meet: each case uses its own driver
// key, so the cases do not see each other's entries.
TEST(JoystickName, FallsBackToTheProductNameUnlessTheRegistryHoldsAWholeName) {
    const std::string tooLongForAPath(200, 'k');
    const struct {
        const char* driverKey;
        HKEY settingsRoot;       // where the joystick's OEM key text is, or null for nowhere
        std::string oemKeyText;  // stored bytes, terminator included when there is one
        HKEY oemRoot;            // where the OEM key with the name is, or null for nowhere
        std::string oemName;     // stored bytes
        const char* expected;
    } cases[] = {
        {"WHOLE", HKEY_CURRENT_USER, {"PadA", 5}, HKEY_CURRENT_USER, {"Registry Pad", 13},
         "Registry Pad"},
        {"MACHINE", HKEY_LOCAL_MACHINE, {"PadA", 5}, HKEY_LOCAL_MACHINE, {"Registry Pad", 13},
         "Registry Pad"},
        {"NOTHING", nullptr, "", nullptr, "", "Product"},
        {"NOOEMKEY", HKEY_CURRENT_USER, {"PadB", 5}, nullptr, "", "Product"},
        {"OTHERROOT", HKEY_LOCAL_MACHINE, {"PadC", 5}, HKEY_CURRENT_USER, {"Registry Pad", 13},
         "Product"},
        {"NAMEUNTERMINATED", HKEY_CURRENT_USER, {"PadD", 5}, HKEY_CURRENT_USER, "Registry Pad",
         "Product"},
        {"KEYUNTERMINATED", HKEY_CURRENT_USER, "PadE", HKEY_CURRENT_USER, {"Registry Pad", 13},
         "Product"},
        {"KEYTOOBIG", HKEY_CURRENT_USER, std::string(300, 'k') + '\0', nullptr, "", "Product"},
        {"PATHTOOLONG", HKEY_CURRENT_USER, tooLongForAPath + '\0', HKEY_CURRENT_USER,
         {"Registry Pad", 13}, "Product"},
    };
    for (const auto& c : cases) {
        const std::string settingsKey = settingsKeyOf(c.driverKey);
        if (c.settingsRoot != nullptr)
            win32::setRegistryValue(c.settingsRoot, settingsKey.c_str(), "Joystick3OEMName", REG_SZ,
                                    c.oemKeyText.data(), static_cast<DWORD>(c.oemKeyText.size()));
        if (c.oemRoot != nullptr) {
            // Cut where a 256-byte path buffer cuts it: a lookup that went on with a cut path
            // would find this name.
            const std::string oemKey = oemKeyOf(c.oemKeyText.c_str()).substr(0, 255);
            win32::setRegistryValue(c.oemRoot, oemKey.c_str(), "OEMName", REG_SZ, c.oemName.data(),
                                    static_cast<DWORD>(c.oemName.size()));
        }
        JOYCAPSA caps = capabilities(0, 2, "Product");
        std::snprintf(caps.szRegKey, sizeof caps.szRegKey, "%s", c.driverKey);

        char* name = lookupJoystickName(2, caps);
        EXPECT_STREQ(name, c.expected) << c.driverKey;
        std::free(name);
    }
}

// The machine's joystick settings come first: the user's are read only where the machine has no
// settings key at all, not where its key lacks this joystick's value.
TEST(JoystickName, TheMachinesSettingsComeBeforeTheUsers) {
    const struct {
        const char* driverKey;
        const char* machineValue;  // the value the machine's settings key holds
        const char* expected;
    } cases[] = {
        {"BOTHROOTS", "Joystick3OEMName", "Machine Pad"},
        {"MACHINEKEYONLY", "Joystick9OEMName", "Product"},  // another joystick's value only
    };
    win32::setRegistryValue(HKEY_LOCAL_MACHINE, oemKeyOf("MachinePad").c_str(), "OEMName", REG_SZ,
                            "Machine Pad", 12);
    win32::setRegistryValue(HKEY_CURRENT_USER, oemKeyOf("UserPad").c_str(), "OEMName", REG_SZ,
                            "User Pad", 9);
    for (const auto& c : cases) {
        const std::string settingsKey = settingsKeyOf(c.driverKey);
        win32::setRegistryValue(HKEY_LOCAL_MACHINE, settingsKey.c_str(), c.machineValue, REG_SZ,
                                "MachinePad", 11);
        win32::setRegistryValue(HKEY_CURRENT_USER, settingsKey.c_str(), "Joystick3OEMName", REG_SZ,
                                "UserPad", 8);
        JOYCAPSA caps = capabilities(0, 2, "Product");
        std::snprintf(caps.szRegKey, sizeof caps.szRegKey, "%s", c.driverKey);

        char* name = lookupJoystickName(2, caps);
        EXPECT_STREQ(name, c.expected) << c.driverKey;
        std::free(name);
    }
}

TEST(Registry, QueriesReportSizesLikeWindows) {
    win32::setRegistryValue(HKEY_CURRENT_USER, "Software\\Quarvo\\Sizes", "Text", REG_SZ, "Pad", 4);
    HKEY key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "software\\QUARVO\\sizes", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    const struct {
        bool withBuffer;
        DWORD bufferSize;
        LSTATUS result;
    } cases[] = {{false, 0, ERROR_SUCCESS}, {true, 3, ERROR_MORE_DATA}, {true, 4, ERROR_SUCCESS}};
    for (const auto& c : cases) {
        char buffer[8] = "-------";
        DWORD size = c.bufferSize;
        EXPECT_EQ(RegQueryValueExA(key, "text", nullptr, nullptr,
                                   c.withBuffer ? reinterpret_cast<BYTE*>(buffer) : nullptr, &size),
                  c.result);
        EXPECT_EQ(size, 4u);
        EXPECT_STREQ(buffer, c.result == ERROR_SUCCESS && c.withBuffer ? "Pad" : "-------");
    }
    DWORD size = 8;
    EXPECT_EQ(RegQueryValueExA(key, "Missing", nullptr, nullptr, nullptr, &size),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Quarvo\\Sizes", 0, KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
}

}  // namespace
