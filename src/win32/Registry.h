// Stand-in for the Windows registry as far as the joystick layer reads it: RegOpenKeyExA,
// RegQueryValueExA and RegCloseKey under HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE. The registry
// lives in this process only and starts empty; the joystick stand-in publishes controller names
// into it through setRegistryValue and deleteRegistryValue in namespace win32, which are ours and
// not Windows functions.
//
// Limits: only the two roots above; key paths and value names are matched ASCII-case-insensitively
// and a key exists once a value was stored in it or below it; keys are never removed; the access
// mask and the options of RegOpenKeyExA are accepted but not enforced; value types are stored and
// handed back but never interpreted. Main thread only.
#pragma once

#include <cstdint>

#include "win32/Types.h"

struct HKEY__;
using HKEY = HKEY__*;
using REGSAM = DWORD;
using LSTATUS = LONG;

inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(std::uintptr_t{0x80000001});
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(std::uintptr_t{0x80000002});

constexpr REGSAM KEY_READ = 0x20019;

constexpr DWORD REG_SZ = 1;

constexpr LSTATUS ERROR_SUCCESS = 0;
constexpr LSTATUS ERROR_FILE_NOT_FOUND = 2;
constexpr LSTATUS ERROR_INVALID_HANDLE = 6;
constexpr LSTATUS ERROR_INVALID_PARAMETER = 87;
constexpr LSTATUS ERROR_MORE_DATA = 234;

// Opens subKey (empty or null: the key itself) below an open key or a root.
LSTATUS RegOpenKeyExA(HKEY key, const char* subKey, DWORD options, REGSAM access, HKEY* result);

// Reads a value (null or empty name: the key's default value). With data null, *size receives
// the value's size in bytes; with a buffer of *size bytes that is too small, ERROR_MORE_DATA and
// *size receives the size needed. A stored text includes its NUL terminator.
LSTATUS RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data,
                         DWORD* size);

LSTATUS RegCloseKey(HKEY key);

namespace win32 {

// Stores size bytes as the value valueName of the key keyPath below root, creating the key and
// its parents as needed and replacing any value of that name.
void setRegistryValue(HKEY root, const char* keyPath, const char* valueName, DWORD type,
                      const void* data, DWORD size);

// Removes a value; a missing key or value is not an error.
void deleteRegistryValue(HKEY root, const char* keyPath, const char* valueName);

}  // namespace win32
