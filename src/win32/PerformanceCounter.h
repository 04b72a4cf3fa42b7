// Stand-in for the Windows performance counter, QueryPerformanceCounter and
// QueryPerformanceFrequency, over std::chrono::steady_clock.
//
// Limits: the counter counts nanoseconds of the steady clock from an unspecified origin, so the
// frequency is always 1000000000; the two calls fail (return 0) only for a null argument.
// LARGE_INTEGER offers only its 64-bit view, QuadPart.
#pragma once

#include "win32/Types.h"

struct LARGE_INTEGER {
    LONGLONG QuadPart;
};

BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
