// Stand-in for the Windows multimedia joystick functions, joyGetNumDevs, joyGetDevCapsA and
// joyGetPosEx, over SDL2's joystick API. SDL's joystick subsystem is started on first use.
//
// Joystick numbers are slots of a fixed table: a newly seen SDL device takes the lowest slot that
// never held a device or, when there is none, the slot whose device was unplugged longest ago. An
// unplugged device's slot answers JOYERR_UNPLUGGED until a new device takes it, and a new device
// takes it only after it has answered JOYERR_UNPLUGGED at least once and a whole pass (below) then
// went by without a call asking for it: a caller that reads a number in every pass stops only when
// it sees the unplug, so every such caller sees it. While a device holds a slot, its name is
// published in the in-process registry (see Registry.h) under HKEY_CURRENT_USER, where a caller of
// the Windows functions looks it up:
//   System\CurrentControlSet\Control\MediaResources\Joystick\DINPUT.DLL\CurrentJoystickSettings
//     value Joystick<number + 1>OEMName = "VID_vvvv&PID_pppp" (the device's USB numbers in hex)
//   System\CurrentControlSet\Control\MediaProperties\PrivateProperties\Joystick\OEM\<text>
//     value OEMName = SDL's full name of the device, where <text> is that VID_vvvv&PID_pppp
//
// Readings: SDL axes 0 to 5 are X, Y, Z, R, U and V, each 0 to 65535 (SDL's -32768..32767 moved
// up by 32768; a missing axis reads 32768); the first hat is the point of view in hundredths of a
// degree clockwise from up, JOY_POVCENTERED when centred or missing; the first 32 buttons are the
// bits of dwButtons. dwFlags is not examined: every field is always filled.
//
// Passes: the stand-in brings itself up to date with SDL (SDL_JoystickUpdate, which also takes in
// plugged and unplugged devices) once in each pass, at the pass's first joyGetDevCapsA or
// joyGetPosEx, and every call inside the pass answers from that state, so the calls of one pass
// agree with each other. A pass that makes no such call (a poll with no joystick listed) leaves
// SDL alone: SDL's device detection polls the system's device monitors every time it runs. A
// caller opens a pass with a win32::JoystickPass (ours, not a Windows function) around a series
// of calls; a call made outside any pass is a pass of its own.
//
// When the stand-in starts SDL's joysticks, it turns off SDL's own updating of them in the event
// pump (SDL_HINT_AUTO_UPDATE_JOYSTICKS): the passes are the only updates.
//
// Limits: it never takes events off SDL's queue, where SDL's own joystick events are left to the
// application's event loop. Devices past the table's 16 slots wait for a free one. The period,
// OEM driver and other capability fields Windows fills from drivers are 0 or empty. SDL_Quit
// invalidates the devices this stand-in holds. Main thread only.
#pragma once

#include "win32/Types.h"

using MMRESULT = UINT;

constexpr UINT MAXPNAMELEN = 32;
constexpr UINT MAX_JOYSTICKOEMVXDNAME = 260;

constexpr MMRESULT JOYERR_NOERROR = 0;
constexpr MMRESULT JOYERR_PARMS = 165;      // no such joystick number, or a malformed request
constexpr MMRESULT JOYERR_UNPLUGGED = 167;  // the number's device is gone

constexpr DWORD JOY_RETURNALL = 0xFF;
constexpr DWORD JOY_POVCENTERED = 0xFFFF;

// Bits of JOYCAPSA::wCaps.
constexpr UINT JOYCAPS_HASZ = 0x01;
constexpr UINT JOYCAPS_HASR = 0x02;
constexpr UINT JOYCAPS_HASU = 0x04;
constexpr UINT JOYCAPS_HASV = 0x08;
constexpr UINT JOYCAPS_HASPOV = 0x10;

// One reading of a joystick. The caller sets dwSize to sizeof(JOYINFOEX) and dwFlags.
struct JOYINFOEX {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwXpos;  // positions, within the wXmin..wXmax etc. ranges of the capability record
    DWORD dwYpos;
    DWORD dwZpos;
    DWORD dwRpos;
    DWORD dwUpos;
    DWORD dwVpos;
    DWORD dwButtons;       // bit i set while button i is held
    DWORD dwButtonNumber;  // number of buttons held
    DWORD dwPOV;           // hundredths of a degree clockwise from up, or JOY_POVCENTERED
    DWORD dwReserved1;
    DWORD dwReserved2;
};
static_assert(sizeof(JOYINFOEX) == 52, "callers pass readings of the Windows size");

// What a joystick has: its identity, axis ranges, axis and button counts and a hat flag.
struct JOYCAPSA {
    WORD wMid;  // manufacturer (USB vendor) number
    WORD wPid;  // product number
    CHAR szPname[MAXPNAMELEN];  // product name, NUL-terminated
    UINT wXmin;
    UINT wXmax;
    UINT wYmin;
    UINT wYmax;
    UINT wZmin;
    UINT wZmax;
    UINT wNumButtons;
    UINT wPeriodMin;
    UINT wPeriodMax;
    UINT wRmin;
    UINT wRmax;
    UINT wUmin;
    UINT wUmax;
    UINT wVmin;
    UINT wVmax;
    UINT wCaps;  // JOYCAPS_ bits
    UINT wMaxAxes;
    UINT wNumAxes;
    UINT wMaxButtons;
    CHAR szRegKey[MAXPNAMELEN];  // registry key of the driver's joystick settings
    CHAR szOEMVxD[MAX_JOYSTICKOEMVXDNAME];
};
static_assert(sizeof(JOYCAPSA) == 404, "callers pass capability records of the Windows size");

// The number of joystick numbers, 0 up to this count exclusive, whether or not a device is there.
UINT joyGetNumDevs();

// JOYERR_PARMS for a number without a device or a size other than sizeof(JOYCAPSA).
MMRESULT joyGetDevCapsA(UINT_PTR joystickNumber, JOYCAPSA* caps, UINT size);

// JOYERR_PARMS for a number without a device or a dwSize other than sizeof(JOYINFOEX).
MMRESULT joyGetPosEx(UINT joystickNumber, JOYINFOEX* info);

namespace win32 {

// One pass over the joysticks, for as long as the object lives: the joystick calls made until its
// destruction answer from one state of the devices, taken at the first of them. Passes nest; only
// the outermost one counts.
class JoystickPass {
public:
    JoystickPass();
    ~JoystickPass();
    JoystickPass(const JoystickPass&) = delete;
    JoystickPass& operator=(const JoystickPass&) = delete;
};

}  // namespace win32
