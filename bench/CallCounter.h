// The record that the call-counting preload (call_counter.cpp) keeps for the whole-process
// benchmark: a file of this layout, named by QUARVO_CALL_COUNTER, mapped shared by the measured
// program and by the benchmark that reads it while the program runs.
#pragma once

#include <atomic>
#include <cstdint>

namespace bench {

constexpr const char* kCallCounterVariable = "QUARVO_CALL_COUNTER";

struct CallCounter {
    std::atomic<std::uint64_t> swaps;            // SDL_GL_SwapWindow calls returned so far
    std::atomic<std::int64_t> firstSwapNs;       // CLOCK_MONOTONIC when the first one returned; 0 before
    std::atomic<std::uint64_t> mainThreadPolls;  // poll() calls made so far on the main thread
};
static_assert(std::atomic<std::uint64_t>::is_always_lock_free,
              "the counter is shared between processes, so it must not hide a lock");

}  // namespace bench
