// The joystick layer: finds game controllers through the multimedia joystick functions, keeps one
// JoystickDevice record per controller and reports attaches, detaches, button presses and
// releases and axis changes through five callbacks that its user registers, each with a context
// value handed back on every call. Plain functions over plain records and process-wide state;
// main thread only; every callback runs synchronously inside scanJoysticks or pollJoysticks.
//
// Axis slots: X is slot 0 and Y slot 1, then Z, R, U and V each take the next slot when the
// controller has them, then a point-of-view hat takes two slots (horizontal, vertical).
#pragma once

#include <cstdint>

#include "win32/Joystick.h"

// Raw range of one positional axis, from the capability record.
struct JoystickAxisRange {
    std::uint32_t min;
    std::uint32_t max;
};

// The layer's own state for one controller; opaque to the layer's user.
struct JoystickPlatformState {
    std::uint32_t systemIndex;  // joystick number read from; the identity a later scan knows it by
    JOYINFOEX lastReading;      // last successful reading (at creation, the finding scan's)
    std::int32_t axisSlotX;     // slot of each axis in axisValues, -1 when the controller lacks it
    std::int32_t axisSlotY;
    std::int32_t axisSlotZ;
    std::int32_t axisSlotR;
    std::int32_t axisSlotU;
    std::int32_t axisSlotV;
    std::int32_t axisSlotPovX;  // hat's horizontal direction
    std::int32_t axisSlotPovY;  // hat's vertical direction
    JoystickAxisRange* axisRanges;  // indexed by slot: the positional slots' ranges, others zero
};

// One controller. Created by scanJoysticks, freed by pollJoysticks when the controller is
// unplugged; a pointer handed to a callback is valid only until then.
struct JoystickDevice {
    std::uint32_t id;  // 0 for the first controller ever found, then 1, 2, ...; never reused
    char* name;        // display name, NUL-terminated
    std::int32_t vendorCode;
    std::int32_t productCode;
    std::int32_t axisCount;      // positional axes, plus 2 with a hat
    std::uint32_t buttonCount;
    float* axisValues;           // per slot: -1..1 for positional axes, -1, 0 or 1 for hat slots
    std::int32_t* buttonStates;  // per button: 1 while held, else 0
    JoystickPlatformState* platform;
};

// Timestamps are seconds of the performance counter.
using JoystickAttachCallback = void (*)(JoystickDevice* device, void* context);
using JoystickDetachCallback = void (*)(JoystickDevice* device, void* context);
using JoystickButtonPressCallback = void (*)(JoystickDevice* device, std::uint32_t button,
                                             double timestamp, void* context);
using JoystickButtonReleaseCallback = void (*)(JoystickDevice* device, std::uint32_t button,
                                               double timestamp, void* context);
using JoystickAxisChangeCallback = void (*)(JoystickDevice* device, std::uint32_t axisSlot,
                                            float value, float previousValue, double timestamp,
                                            void* context);

// Each replaces the stored callback and context; a null callback leaves that kind unreported.
void setJoystickAttachCallback(JoystickAttachCallback callback, void* context);
void setJoystickDetachCallback(JoystickDetachCallback callback, void* context);
void setJoystickButtonPressCallback(JoystickButtonPressCallback callback, void* context);
void setJoystickButtonReleaseCallback(JoystickButtonReleaseCallback callback, void* context);
void setJoystickAxisChangeCallback(JoystickAxisChangeCallback callback, void* context);

// Starts the layer and runs the first scan; later calls do nothing. Register callbacks first.
void initJoysticks();

// Lists every controller not yet listed and reports each to the attach callback, in joystick
// number order. Does nothing before initJoysticks.
void scanJoysticks();

// Reads every listed controller once and reports what changed: positional axes, then the hat,
// then the buttons. An unplugged controller is reported to the detach callback and freed, which
// ends the pass. Does nothing before initJoysticks, and when called from inside its own callbacks.
void pollJoysticks();

// The controller's name from the registry, or the capability record's product name; the caller
// owns the result and frees it with free().
char* lookupJoystickName(UINT joystickNumber, JOYCAPSA caps);

// Seconds since the performance counter's origin.
double joystickTimestamp();

// A record for the controller at systemIndex with the given capabilities and first reading, not
// listed and not reported; and its release, with everything it owns.
JoystickDevice* createJoystickDevice(std::uint32_t id, UINT systemIndex, const JOYINFOEX& reading,
                                     const JOYCAPSA& caps);
void freeJoystickDevice(JoystickDevice* device);

// The steps of a poll: scale, store and report one positional axis (a slot outside 0..axisCount
// is ignored); store and report each changed button of the first 32; the two directions, each
// -1, 0 or 1, of a hat reading (y grows downwards); store and report a hat change as changes of
// its two slots.
void updateJoystickAxis(JoystickDevice* device, std::int32_t axisSlot, std::uint32_t raw);
void updateJoystickButtons(JoystickDevice* device, std::uint32_t oldMask, std::uint32_t newMask);
void povToAxes(std::uint32_t pov, std::int32_t* x, std::int32_t* y);
void updateJoystickPov(JoystickDevice* device, std::uint32_t oldPov, std::uint32_t newPov);
