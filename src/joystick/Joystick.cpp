/*
 * Keeps a process-wide list of controllers and turns their readings into callback events.
 * scanJoysticks tries each joystick number the driver offers, builds a record with
 * createJoystickDevice for any number that reads and is not yet listed, appends it to the list and
 * reports the attach. pollJoysticks reads each listed controller once; reportChanges compares the
 * reading with the one stored in the record and sends each difference to updateJoystickAxis,
 * updateJoystickPov or updateJoystickButtons, which store the new values and call the matching
 * callback. An unplugged controller is reported, freed and removed. Nothing scans or polls until
 * initJoysticks has set its flag.
 */
#include "joystick/Joystick.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "win32/PerformanceCounter.h"
#include "win32/Registry.h"

namespace {

// Static storage starts these null, so each kind of event goes unreported until its setter is
// called; every call site checks its callback for null first.
JoystickAttachCallback attachCallback;
void* attachContext;
JoystickDetachCallback detachCallback;
void* detachContext;
JoystickButtonPressCallback buttonPressCallback;
void* buttonPressContext;
JoystickButtonReleaseCallback buttonReleaseCallback;
void* buttonReleaseContext;
JoystickAxisChangeCallback axisChangeCallback;
void* axisChangeContext;

int joysticksInitialised;
JoystickDevice** joystickList;  // in the order the controllers were found
std::uint32_t joystickCount;
// Taken and incremented once for each record created and never lowered, so a controller that is
// unplugged and found again gets a new id.
std::uint32_t nextJoystickId;
int pollInProgress;             // set while pollJoysticks runs, so nested calls return at once
// Filled on the first joystickTimestamp call and kept from then on.
std::int64_t counterFrequency;  // counts per second, 0 until first needed

// dwButtons is a 32-bit mask, so buttons numbered 32 and above are never stored or reported.
constexpr std::uint32_t kReadingButtonBits = 32;

// Where Windows keeps a joystick's OEM key text and, under that key, its display name. Key paths,
// value names and the OEM key text each have 256 bytes.
constexpr std::size_t kRegistryTextSize = 256;
constexpr char kJoystickSettingsRoot[] =
    "System\\CurrentControlSet\\Control\\MediaResources\\Joystick";
constexpr char kJoystickSettingsKey[] = "CurrentJoystickSettings";
constexpr char kOemNameSuffix[] = "OEMName";
constexpr char kOemKeysRoot[] =
    "System\\CurrentControlSet\\Control\\MediaProperties\\PrivateProperties\\Joystick\\OEM";
constexpr char kOemNameValue[] = "OEMName";

// joyGetPosEx needs dwSize set to the structure's size; JOY_RETURNALL asks for every field. Each
// read starts from this value-initialised record, so any field the driver leaves unfilled reads as
// zero.
JOYINFOEX emptyReading() {
    JOYINFOEX reading{};
    reading.dwSize = sizeof reading;
    reading.dwFlags = JOY_RETURNALL;
    return reading;
}

// snprintf returns a negative value on error, or the length it would have written; a length of 256
// or more means the text was cut short, because the buffer also needs a byte for the terminator.
bool formattedInFull(int length) {
    return length >= 0 && static_cast<std::size_t>(length) < kRegistryTextSize;
}

// A registry text is used only when its bytes hold its terminator.
bool isTerminatedText(const char* text, DWORD size) {
    // A registry value need not end in NUL; memchr looks only within the `size` bytes the query
    // reported, and a zero size is refused.
    return size > 0 && std::memchr(text, '\0', size) != nullptr;
}

// The registry's name of the controller, newly allocated, or null when any step fails.
char* readOemName(UINT joystickNumber, const JOYCAPSA& caps) {
    char keyPath[kRegistryTextSize];
    // szRegKey may fill its field with no terminator, so its length is bounded by the field and
    // `%.*s` copies at most that many bytes.
    const int regKeyLength = static_cast<int>(strnlen(caps.szRegKey, MAXPNAMELEN));
    if (!formattedInFull(std::snprintf(keyPath, sizeof keyPath, "%s\\%.*s\\%s",
                                       kJoystickSettingsRoot, regKeyLength, caps.szRegKey,
                                       kJoystickSettingsKey)))
        return nullptr;
    // The settings key is looked for under the machine hive first, then the user hive; `root`
    // remembers which one opened, so the OEM key below is opened under the same hive.
    HKEY root = HKEY_LOCAL_MACHINE;
    HKEY key;
    if (RegOpenKeyExA(root, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        root = HKEY_CURRENT_USER;
        if (RegOpenKeyExA(root, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return nullptr;
    }

    char valueName[kRegistryTextSize];
    // The value name counts from 1: joystick number 0 reads "Joystick1OEMName".
    std::snprintf(valueName, sizeof valueName, "Joystick%d%s", static_cast<int>(joystickNumber + 1),
                  kOemNameSuffix);
    char oemKey[kRegistryTextSize];
    // In and out: the buffer's size on entry, the number of bytes written on return.
    DWORD oemKeySize = sizeof oemKey;
    const LSTATUS oemKeyResult = RegQueryValueExA(key, valueName, nullptr, nullptr,
                                                  reinterpret_cast<BYTE*>(oemKey), &oemKeySize);
    // The key is closed before the result is checked, so both the success and failure paths
    // release it.
    RegCloseKey(key);
    if (oemKeyResult != ERROR_SUCCESS || !isTerminatedText(oemKey, oemKeySize)) return nullptr;

    // oemKey is used with %s only after it has been shown to hold its terminator.
    if (!formattedInFull(std::snprintf(keyPath, sizeof keyPath, "%s\\%s", kOemKeysRoot, oemKey)))
        return nullptr;
    if (RegOpenKeyExA(root, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return nullptr;
    char* name = nullptr;
    DWORD nameSize = 0;
    // A first query with no buffer only reports the size needed; the second one fills the
    // allocation and sets nameSize to the bytes actually written, which the terminator check then
    // covers.
    LSTATUS nameResult = RegQueryValueExA(key, kOemNameValue, nullptr, nullptr, nullptr, &nameSize);
    if (nameResult == ERROR_SUCCESS) {
        name = static_cast<char*>(std::malloc(nameSize));
        nameResult = RegQueryValueExA(key, kOemNameValue, nullptr, nullptr,
                                      reinterpret_cast<BYTE*>(name), &nameSize);
    }
    RegCloseKey(key);
    if (nameResult == ERROR_SUCCESS && isTerminatedText(name, nameSize)) return name;
    // Reached on any failure; name is null when the first query failed, and freeing a null pointer
    // does nothing.
    std::free(name);
    return nullptr;
}

char* copyProductName(const JOYCAPSA& caps) {
    // szPname may also lack a terminator within its field; the copy takes at most MAXPNAMELEN
    // bytes and always adds its own NUL. The caller frees the result.
    const std::size_t length = strnlen(caps.szPname, MAXPNAMELEN);
    char* name = static_cast<char*>(std::malloc(length + 1));
    std::memcpy(name, caps.szPname, length);
    name[length] = '\0';
    return name;
}

// A linear search by joystick number, the identity that lets a later scan skip controllers it
// already listed.
JoystickDevice* findListedJoystick(UINT systemIndex) {
    for (std::uint32_t i = 0; i < joystickCount; ++i)
        if (joystickList[i]->platform->systemIndex == systemIndex) return joystickList[i];
    return nullptr;
}

void reportPovSlot(JoystickDevice* device, std::int32_t slot, std::int32_t oldValue,
                   std::int32_t newValue) {
    // A hat slot is stored and reported only when its direction changes; both values reach the
    // callback as floats (-1, 0 or 1).
    if (newValue == oldValue) return;
    device->axisValues[slot] = static_cast<float>(newValue);
    if (axisChangeCallback != nullptr)
        axisChangeCallback(device, static_cast<std::uint32_t>(slot), static_cast<float>(newValue),
                           static_cast<float>(oldValue), joystickTimestamp(), axisChangeContext);
}

// Each field of the new reading is compared with lastReading, and only changed fields are passed
// on, in the order positional axes X, Y, Z, R, U, V, then the hat, then the buttons. An axis the
// controller lacks carries slot -1, which updateJoystickAxis ignores. The whole reading then
// replaces lastReading, so the next poll compares against this one.
void reportChanges(JoystickDevice* device, const JOYINFOEX& reading) {
    JoystickPlatformState* platform = device->platform;
    JOYINFOEX& last = platform->lastReading;
    // Index by index, this table of member pointers must match the order of `slots` below.
    static constexpr DWORD JOYINFOEX::*kPositions[] = {
        &JOYINFOEX::dwXpos, &JOYINFOEX::dwYpos, &JOYINFOEX::dwZpos,
        &JOYINFOEX::dwRpos, &JOYINFOEX::dwUpos, &JOYINFOEX::dwVpos};
    const std::int32_t slots[] = {platform->axisSlotX, platform->axisSlotY, platform->axisSlotZ,
                                  platform->axisSlotR, platform->axisSlotU, platform->axisSlotV};
    for (std::size_t axis = 0; axis < std::size(kPositions); ++axis)
        if (reading.*kPositions[axis] != last.*kPositions[axis])
            updateJoystickAxis(device, slots[axis], reading.*kPositions[axis]);
    if (reading.dwPOV != last.dwPOV) updateJoystickPov(device, last.dwPOV, reading.dwPOV);
    if (reading.dwButtons != last.dwButtons)
        updateJoystickButtons(device, last.dwButtons, reading.dwButtons);
    last = reading;
}

// The record is freed before its pointer is overwritten. The count is lowered first, so
// (joystickCount - position) is the number of entries after the removed one: with 3 listed and
// position 0, the count becomes 2 and 2 pointers move down. The allocation itself is not shrunk.
void removeListedJoystick(std::uint32_t position) {
    freeJoystickDevice(joystickList[position]);
    --joystickCount;
    std::memmove(&joystickList[position], &joystickList[position + 1],
                 (joystickCount - position) * sizeof *joystickList);
}

}  // namespace

void setJoystickAttachCallback(JoystickAttachCallback callback, void* context) {
    attachCallback = callback;
    attachContext = context;
}

void setJoystickDetachCallback(JoystickDetachCallback callback, void* context) {
    detachCallback = callback;
    detachContext = context;
}

void setJoystickButtonPressCallback(JoystickButtonPressCallback callback, void* context) {
    buttonPressCallback = callback;
    buttonPressContext = context;
}

void setJoystickButtonReleaseCallback(JoystickButtonReleaseCallback callback, void* context) {
    buttonReleaseCallback = callback;
    buttonReleaseContext = context;
}

void setJoystickAxisChangeCallback(JoystickAxisChangeCallback callback, void* context) {
    axisChangeCallback = callback;
    axisChangeContext = context;
}

// The flag is set before the scan, because scanJoysticks returns at once while it is clear.
void initJoysticks() {
    if (joysticksInitialised) return;
    joysticksInitialised = 1;
    scanJoysticks();
}

void scanJoysticks() {
    if (!joysticksInitialised) return;
    const win32::JoystickPass pass;  // one synchronisation with the devices for the whole scan
    // joyGetNumDevs counts the joystick numbers the driver supports, not the controllers plugged
    // in; a number is taken as present only when both its position and its capabilities can be
    // read.
    const UINT numberCount = joyGetNumDevs();
    for (UINT number = 0; number < numberCount; ++number) {
        JOYINFOEX reading = emptyReading();
        if (joyGetPosEx(number, &reading) != JOYERR_NOERROR) continue;
        JOYCAPSA caps;
        if (joyGetDevCapsA(number, &caps, sizeof caps) != JOYERR_NOERROR) continue;
        if (findListedJoystick(number) != nullptr) continue;

        // The device is appended to the list before the attach callback runs.
        JoystickDevice* device = createJoystickDevice(nextJoystickId++, number, reading, caps);
        joystickList = static_cast<JoystickDevice**>(
            std::realloc(joystickList, (joystickCount + 1) * sizeof *joystickList));
        joystickList[joystickCount++] = device;
        if (attachCallback != nullptr) attachCallback(device, attachContext);
    }
}

void pollJoysticks() {
    if (!joysticksInitialised || pollInProgress) return;
    const win32::JoystickPass pass;  // one synchronisation with the devices for the whole poll
    // The flag is set only after the guard above, and cleared when the loop ends, so a poll
    // started from inside a callback returns without reading anything.
    pollInProgress = 1;
    for (std::uint32_t position = 0; position < joystickCount; ++position) {
        JoystickDevice* device = joystickList[position];
        JOYINFOEX reading = emptyReading();
        const MMRESULT result = joyGetPosEx(device->platform->systemIndex, &reading);
        if (result == JOYERR_UNPLUGGED) {
            // The detach callback runs before the record is freed, so it can still read it. After
            // removal, `position` holds the next controller and the count has changed, so the loop
            // stops.
            if (detachCallback != nullptr) detachCallback(device, detachContext);
            removeListedJoystick(position);
            break;  // the controllers after it are read by the next poll
        }
        // Any other error skips the controller for this pass and leaves its lastReading as it was.
        if (result == JOYERR_NOERROR) reportChanges(device, reading);
    }
    pollInProgress = 0;
}

char* lookupJoystickName(UINT joystickNumber, JOYCAPSA caps) {
    char* name = readOemName(joystickNumber, caps);
    return name != nullptr ? name : copyProductName(caps);
}

// The counter's frequency does not change while the system runs, so it is read once and cached;
// the result is counts divided by counts per second.
double joystickTimestamp() {
    if (counterFrequency == 0) {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        counterFrequency = frequency.QuadPart;
    }
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    return static_cast<double>(count.QuadPart) / static_cast<double>(counterFrequency);
}

// calloc zeroes the record, so any field not set below reads 0. X and Y always take slots 0 and 1.
// Example: a controller with Z, R and a hat, and wNumAxes 4, gets Z 2, R 3, U and V -1, hat 4 and
// 5, nextSlot 6 and axisCount 6.
JoystickDevice* createJoystickDevice(std::uint32_t id, UINT systemIndex, const JOYINFOEX& reading,
                                     const JOYCAPSA& caps) {
    const bool hasPov = (caps.wCaps & JOYCAPS_HASPOV) != 0;
    JoystickDevice* device = static_cast<JoystickDevice*>(std::calloc(1, sizeof *device));
    device->id = id;
    device->name = lookupJoystickName(systemIndex, caps);
    device->vendorCode = caps.wMid;
    device->productCode = caps.wPid;
    device->axisCount = static_cast<std::int32_t>(caps.wNumAxes) + (hasPov ? 2 : 0);
    device->buttonCount = caps.wNumButtons;

    JoystickPlatformState* platform =
        static_cast<JoystickPlatformState*>(std::calloc(1, sizeof *platform));
    platform->systemIndex = systemIndex;
    platform->lastReading = reading;
    platform->axisSlotX = 0;
    platform->axisSlotY = 1;
    std::int32_t nextSlot = 2;
    // The lambda advances nextSlot through its reference, so the order of the four calls below
    // fixes the slot numbers; a present axis gets the current value, then the counter moves on.
    const auto slotIf = [&nextSlot, &caps](UINT flag) {
        return (caps.wCaps & flag) != 0 ? nextSlot++ : -1;
    };
    platform->axisSlotZ = slotIf(JOYCAPS_HASZ);
    platform->axisSlotR = slotIf(JOYCAPS_HASR);
    platform->axisSlotU = slotIf(JOYCAPS_HASU);
    platform->axisSlotV = slotIf(JOYCAPS_HASV);
    platform->axisSlotPovX = hasPov ? nextSlot++ : -1;
    platform->axisSlotPovY = hasPov ? nextSlot++ : -1;

    // A record whose flags name more positional axes than wNumAxes puts slots at or past
    // axisCount, and updateJoystickAxis bounds its slot by axisCount only: the per-slot arrays
    // cover both.
    const std::int32_t slotCount = std::max(device->axisCount, nextSlot);
    platform->axisRanges =
        static_cast<JoystickAxisRange*>(std::calloc(slotCount, sizeof *platform->axisRanges));
    // The hat slots get no range and stay zeroed; updateJoystickPov stores and reports them
    // without scaling.
    platform->axisRanges[platform->axisSlotX] = {caps.wXmin, caps.wXmax};
    platform->axisRanges[platform->axisSlotY] = {caps.wYmin, caps.wYmax};
    const struct {
        std::int32_t slot;
        JoystickAxisRange range;
    } optionalAxes[] = {{platform->axisSlotZ, {caps.wZmin, caps.wZmax}},
                        {platform->axisSlotR, {caps.wRmin, caps.wRmax}},
                        {platform->axisSlotU, {caps.wUmin, caps.wUmax}},
                        {platform->axisSlotV, {caps.wVmin, caps.wVmax}}};
    // Axes the controller lacks have slot -1 and are skipped.
    for (const auto& axis : optionalAxes)
        if (axis.slot >= 0) platform->axisRanges[axis.slot] = axis.range;

    device->axisValues = static_cast<float*>(std::calloc(slotCount, sizeof(float)));
    device->buttonStates =
        static_cast<std::int32_t*>(std::calloc(device->buttonCount, sizeof(std::int32_t)));
    device->platform = platform;
    return device;
}

// The platform record's range array is freed before the platform record, since the pointer to it
// is read through that record; the device goes last.
void freeJoystickDevice(JoystickDevice* device) {
    std::free(device->platform->axisRanges);
    std::free(device->platform);
    std::free(device->name);
    std::free(device->axisValues);
    std::free(device->buttonStates);
    std::free(device);
}

void updateJoystickAxis(JoystickDevice* device, std::int32_t axisSlot, std::uint32_t raw) {
    if (axisSlot < 0 || axisSlot >= device->axisCount) return;
    const JoystickAxisRange range = device->platform->axisRanges[axisSlot];
    // Both differences wrap as unsigned numbers: a raw position below the minimum scales far
    // above 1. A range without extent cannot be scaled and reads 0.
    const float span = static_cast<float>(range.max - range.min);
    // The raw range maps linearly onto -1..1. Example: range 0..65535 gives -1 at raw 0, 1 at
    // 65535, and about -0.0000153 at 32767. The callback runs on every call, even when the value
    // is unchanged; reportChanges calls this only when the raw position differs.
    const float offset = static_cast<float>(raw - range.min);
    const float value = span == 0.0f ? 0.0f : offset / span * 2.0f - 1.0f;
    const float previousValue = device->axisValues[axisSlot];
    device->axisValues[axisSlot] = value;
    if (axisChangeCallback != nullptr)
        axisChangeCallback(device, static_cast<std::uint32_t>(axisSlot), value, previousValue,
                           joystickTimestamp(), axisChangeContext);
}

void updateJoystickButtons(JoystickDevice* device, std::uint32_t oldMask, std::uint32_t newMask) {
    // XOR leaves a set bit for each button whose state differs. Example: old 0b0101 and new 0b0110
    // give 0b0011, so button 0 is reported released and button 1 pressed, each with its own
    // timestamp.
    const std::uint32_t changed = oldMask ^ newMask;
    const std::uint32_t readableButtons = std::min(device->buttonCount, kReadingButtonBits);
    for (std::uint32_t button = 0; button < readableButtons; ++button) {
        const std::uint32_t bit = std::uint32_t{1} << button;
        if ((changed & bit) == 0) continue;
        const std::int32_t held = (newMask & bit) != 0 ? 1 : 0;
        device->buttonStates[button] = held;
        if (held && buttonPressCallback != nullptr)
            buttonPressCallback(device, button, joystickTimestamp(), buttonPressContext);
        else if (!held && buttonReleaseCallback != nullptr)
            buttonReleaseCallback(device, button, joystickTimestamp(), buttonReleaseContext);
    }
}

// The hat value is in hundredths of a degree clockwise from forward: 0 forward, 9000 right, 18000
// back, 27000 left. The centred value must be checked first, because otherwise it would fall into
// the -1, -1 branches. Example: 4500 gives x 1, y -1; 13500 gives x 1, y 1.
void povToAxes(std::uint32_t pov, std::int32_t* x, std::int32_t* y) {
    if (pov == JOY_POVCENTERED) {
        *x = 0;
        *y = 0;
        return;
    }
    *x = pov == 0 || pov == 18000 ? 0 : pov < 18000 ? 1 : -1;
    *y = pov == 9000 || pov == 27000 ? 0 : pov > 9000 && pov < 27000 ? 1 : -1;
}

void updateJoystickPov(JoystickDevice* device, std::uint32_t oldPov, std::uint32_t newPov) {
    const JoystickPlatformState* platform = device->platform;
    // A controller without a hat has both slots at -1 and reports nothing here.
    if (platform->axisSlotPovX < 0 || platform->axisSlotPovY < 0) return;
    std::int32_t oldX, oldY, newX, newY;
    povToAxes(oldPov, &oldX, &oldY);
    povToAxes(newPov, &newX, &newY);
    // Each direction is reported on its own: a change from 4500 to 9000 keeps x at 1 and reports
    // only y, going from -1 to 0.
    reportPovSlot(device, platform->axisSlotPovX, oldX, newX);
    reportPovSlot(device, platform->axisSlotPovY, oldY, newY);
}
