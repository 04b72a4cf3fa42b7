// Stand-in for the basic Windows integer and pointer types that the joystick layer and the other
// stand-ins in this directory are written with. Only the fixed widths matter to their callers:
// these are the widths of the 64-bit Windows data model (UINT and LONG are 32 bits there too).
#pragma once

#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using LONG = std::int32_t;
using LONGLONG = std::int64_t;
using BOOL = int;  // nonzero for success
using CHAR = char;
using UINT_PTR = std::uintptr_t;
