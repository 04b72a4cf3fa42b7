/*
 * Backs both performance-counter calls with std::chrono::steady_clock: the count is that clock's
 * time since its epoch in nanoseconds, and the frequency is the number of those units per second.
 */
#include "win32/PerformanceCounter.h"

#include <chrono>

namespace {

using CounterClock = std::chrono::steady_clock;
using CounterTick = std::chrono::nanoseconds;

}  // namespace

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
    if (count == nullptr) return 0;
    count->QuadPart =
        std::chrono::duration_cast<CounterTick>(CounterClock::now().time_since_epoch()).count();
    return 1;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
    if (frequency == nullptr) return 0;
    frequency->QuadPart = CounterTick::period::den / CounterTick::period::num;
    return 1;
}
