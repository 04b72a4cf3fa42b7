#include "win32/Joystick.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "win32/Registry.h"

namespace {

constexpr UINT kSlotCount = 16;
constexpr int kMaxAxes = 6;
constexpr int kMaxButtons = 32;
constexpr DWORD kAxisCentre = 32768;
constexpr DWORD kAxisMax = 65535;

constexpr char kDriverKey[] = "DINPUT.DLL";
constexpr char kOemKeysRoot[] =
    "System\\CurrentControlSet\\Control\\MediaProperties\\PrivateProperties\\Joystick\\OEM\\";

enum class SlotState { Empty, Attached, Unplugged };

struct JoystickSlot {
    SlotState state;
    SDL_Joystick* joystick;      // open while Attached, null otherwise
    SDL_JoystickID instanceId;   // SDL's identity of the device while Attached
    std::uint64_t unplugOrder;   // rank of the unplug among all unplugs, while Unplugged
    std::uint64_t lastAskedPass; // while Unplugged: the latest pass that answered JOYERR_UNPLUGGED
                                 // for it, 0 while none has
};

JoystickSlot slots[kSlotCount];
std::uint64_t unplugCount = 0;
std::uint64_t passCount = 0;  // passes begun so far; the current one's number while one is open
int passDepth = 0;            // open passes, counting nested ones
bool passSynchronised = false;  // the current pass has brought the stand-in up to date with SDL

JoystickSlot unpluggedSlot() { return {SlotState::Unplugged, nullptr, -1, ++unplugCount, 0}; }

// Starts SDL's joysticks on first use, and again after something shut SDL down (SDL_Quit closes
// every device and clears every hint): the devices held until then are gone, as if unplugged.
bool sdlJoysticksReady() {
    if (SDL_WasInit(SDL_INIT_JOYSTICK)) return true;
    for (JoystickSlot& slot : slots) {
        if (slot.state == SlotState::Attached) slot = unpluggedSlot();
    }
    // The Windows functions read a joystick whether or not a window of ours has the focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Every pass updates SDL's joysticks itself (synchronise), so SDL's event pump is told to
    // leave them alone: otherwise every pump runs SDL's device detection as well, and a wait for
    // window events keeps waking to run it instead of blocking.
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    return SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
}

const char* settingsKey() {
    static const std::string key =
        std::string("System\\CurrentControlSet\\Control\\MediaResources\\Joystick\\") +
        kDriverKey + "\\CurrentJoystickSettings";
    return key.c_str();
}

std::string settingsValueName(UINT number) {
    return "Joystick" + std::to_string(number + 1) + "OEMName";
}

void publishName(UINT number, SDL_Joystick* joystick) {
    char oemKey[32];
    std::snprintf(oemKey, sizeof oemKey, "VID_%04X&PID_%04X", SDL_JoystickGetVendor(joystick),
                  SDL_JoystickGetProduct(joystick));
    const char* name = SDL_JoystickName(joystick);
    if (name == nullptr) name = "";
    win32::setRegistryValue(HKEY_CURRENT_USER, (std::string(kOemKeysRoot) + oemKey).c_str(),
                            "OEMName", REG_SZ, name, static_cast<DWORD>(std::strlen(name) + 1));
    win32::setRegistryValue(HKEY_CURRENT_USER, settingsKey(), settingsValueName(number).c_str(),
                            REG_SZ, oemKey, static_cast<DWORD>(std::strlen(oemKey) + 1));
}

// An unplugged slot is given to a new device only once it has answered JOYERR_UNPLUGGED and then
// a whole pass went by without anybody asking for it: a caller that reads a number every pass
// stops only once it has seen the unplug, so by then every such caller has.
bool reusable(const JoystickSlot& slot) {
    return slot.state == SlotState::Unplugged && slot.lastAskedPass != 0 &&
           slot.lastAskedPass + 1 < passCount;
}

JoystickSlot* slotForNewDevice() {
    JoystickSlot* oldestUnplugged = nullptr;
    for (JoystickSlot& slot : slots) {
        if (slot.state == SlotState::Empty) return &slot;
        if (reusable(slot) &&
            (oldestUnplugged == nullptr || slot.unplugOrder < oldestUnplugged->unplugOrder))
            oldestUnplugged = &slot;
    }
    return oldestUnplugged;
}

bool holdsDevice(SDL_JoystickID instanceId) {
    return std::any_of(std::begin(slots), std::end(slots), [instanceId](const JoystickSlot& slot) {
        return slot.state == SlotState::Attached && slot.instanceId == instanceId;
    });
}

void openNewDevices() {
    const int deviceCount = SDL_NumJoysticks();
    for (int device = 0; device < deviceCount; ++device) {
        const SDL_JoystickID instanceId = SDL_JoystickGetDeviceInstanceID(device);
        if (instanceId < 0 || holdsDevice(instanceId)) continue;
        JoystickSlot* slot = slotForNewDevice();
        if (slot == nullptr) return;
        SDL_Joystick* joystick = SDL_JoystickOpen(device);
        if (joystick == nullptr) continue;
        *slot = {SlotState::Attached, joystick, instanceId, 0, 0};
        publishName(static_cast<UINT>(slot - slots), joystick);
    }
}

void releaseUnpluggedDevices() {
    for (JoystickSlot& slot : slots) {
        if (slot.state != SlotState::Attached || SDL_JoystickGetAttached(slot.joystick)) continue;
        SDL_JoystickClose(slot.joystick);
        slot = unpluggedSlot();
        win32::deleteRegistryValue(HKEY_CURRENT_USER, settingsKey(),
                                   settingsValueName(static_cast<UINT>(&slot - slots)).c_str());
    }
}

// Brings the table and the readings up to date, once a pass, at its first call. Devices are opened
// before the update so that a new device's first reading already holds its state.
void synchronise() {
    if (passSynchronised) return;
    passSynchronised = true;
    if (!sdlJoysticksReady()) return;
    openNewDevices();
    SDL_JoystickUpdate();
    releaseUnpluggedDevices();
}

// The slot's device, or the error a caller of the number gets, as of the current pass.
MMRESULT deviceOf(UINT_PTR number, SDL_Joystick** joystick) {
    if (number >= kSlotCount) return JOYERR_PARMS;
    JoystickSlot& slot = slots[number];
    if (slot.state == SlotState::Empty) return JOYERR_PARMS;
    if (slot.state == SlotState::Unplugged) {
        slot.lastAskedPass = passCount;
        return JOYERR_UNPLUGGED;
    }
    *joystick = slot.joystick;
    return JOYERR_NOERROR;
}

int axisCount(SDL_Joystick* joystick) {
    return std::clamp(SDL_JoystickNumAxes(joystick), 0, kMaxAxes);
}

int buttonCount(SDL_Joystick* joystick) {
    return std::clamp(SDL_JoystickNumButtons(joystick), 0, kMaxButtons);
}

DWORD axisPosition(SDL_Joystick* joystick, int axis) {
    if (axis >= axisCount(joystick)) return kAxisCentre;
    return static_cast<DWORD>(SDL_JoystickGetAxis(joystick, axis) + 32768);
}

DWORD pointOfView(SDL_Joystick* joystick) {
    if (SDL_JoystickNumHats(joystick) <= 0) return JOY_POVCENTERED;
    const Uint8 hat = SDL_JoystickGetHat(joystick, 0);
    const int x = ((hat & SDL_HAT_RIGHT) != 0) - ((hat & SDL_HAT_LEFT) != 0);
    const int y = ((hat & SDL_HAT_DOWN) != 0) - ((hat & SDL_HAT_UP) != 0);
    // Hundredths of a degree clockwise from up, by [y + 1][x + 1] (y grows downwards).
    static constexpr DWORD kDirections[3][3] = {
        {31500, 0, 4500}, {27000, JOY_POVCENTERED, 9000}, {22500, 18000, 13500}};
    return kDirections[y + 1][x + 1];
}

}  // namespace

namespace win32 {

JoystickPass::JoystickPass() {
    if (passDepth++ > 0) return;
    ++passCount;
    passSynchronised = false;
}

JoystickPass::~JoystickPass() { --passDepth; }

}  // namespace win32

UINT joyGetNumDevs() { return kSlotCount; }

MMRESULT joyGetDevCapsA(UINT_PTR joystickNumber, JOYCAPSA* caps, UINT size) {
    if (caps == nullptr || size != sizeof(JOYCAPSA)) return JOYERR_PARMS;
    const win32::JoystickPass pass;
    synchronise();
    SDL_Joystick* joystick = nullptr;
    const MMRESULT result = deviceOf(joystickNumber, &joystick);
    if (result != JOYERR_NOERROR) return result;

    std::memset(caps, 0, sizeof *caps);
    caps->wMid = SDL_JoystickGetVendor(joystick);
    caps->wPid = SDL_JoystickGetProduct(joystick);
    const char* name = SDL_JoystickName(joystick);
    std::snprintf(caps->szPname, sizeof caps->szPname, "%s", name != nullptr ? name : "");
    for (UINT* max : {&caps->wXmax, &caps->wYmax, &caps->wZmax, &caps->wRmax, &caps->wUmax,
                      &caps->wVmax})
        *max = kAxisMax;
    // Axes past X and Y, in the order SDL numbers them.
    static constexpr UINT kExtraAxisFlags[] = {JOYCAPS_HASZ, JOYCAPS_HASR, JOYCAPS_HASU,
                                               JOYCAPS_HASV};
    const int axes = axisCount(joystick);
    for (int axis = 2; axis < axes; ++axis) caps->wCaps |= kExtraAxisFlags[axis - 2];
    if (SDL_JoystickNumHats(joystick) > 0) caps->wCaps |= JOYCAPS_HASPOV;
    caps->wNumAxes = static_cast<UINT>(axes);
    caps->wMaxAxes = kMaxAxes;
    caps->wNumButtons = static_cast<UINT>(buttonCount(joystick));
    caps->wMaxButtons = kMaxButtons;
    std::snprintf(caps->szRegKey, sizeof caps->szRegKey, "%s", kDriverKey);
    return JOYERR_NOERROR;
}

MMRESULT joyGetPosEx(UINT joystickNumber, JOYINFOEX* info) {
    if (info == nullptr || info->dwSize != sizeof(JOYINFOEX)) return JOYERR_PARMS;
    const win32::JoystickPass pass;
    synchronise();
    SDL_Joystick* joystick = nullptr;
    const MMRESULT result = deviceOf(joystickNumber, &joystick);
    if (result != JOYERR_NOERROR) return result;

    DWORD* positions[] = {&info->dwXpos, &info->dwYpos, &info->dwZpos,
                          &info->dwRpos, &info->dwUpos, &info->dwVpos};
    for (int axis = 0; axis < kMaxAxes; ++axis) *positions[axis] = axisPosition(joystick, axis);
    info->dwButtons = 0;
    info->dwButtonNumber = 0;
    const int buttons = buttonCount(joystick);
    for (int button = 0; button < buttons; ++button) {
        if (SDL_JoystickGetButton(joystick, button) == 0) continue;
        info->dwButtons |= DWORD{1} << button;
        ++info->dwButtonNumber;
    }
    info->dwPOV = pointOfView(joystick);
    info->dwReserved1 = 0;
    info->dwReserved2 = 0;
    return JOYERR_NOERROR;
}
