#pragma once

#include <chrono>
#include <thread>

namespace e2e {

// Asks `done` every few milliseconds until it returns true (then true) or `timeout` has passed
// (then false). The condition is always asked at least once, and once more at the deadline.
template <class Condition>
bool pollUntil(std::chrono::milliseconds timeout, Condition done) {
    constexpr std::chrono::milliseconds kPeriod{10};
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const bool late = std::chrono::steady_clock::now() >= deadline;
        if (done()) return true;
        if (late) return false;
        std::this_thread::sleep_for(kPeriod);
    }
}

}  // namespace e2e
