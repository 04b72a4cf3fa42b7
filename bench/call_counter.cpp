// A preload for the whole-process benchmark (LD_PRELOAD): counts the program's buffer swaps,
// stamping the first one, and the poll() calls of its main thread (the process's first thread,
// whose thread id is the process id: the frame loop's, not the audio mixer's or the renderer's)
// in the CallCounter file that QUARVO_CALL_COUNTER names, each call then passed on to the real
// function. Without the variable, or when the file cannot be mapped, it only passes the calls on.
// Nothing else of the program changes. A poll() inside the C library itself is not seen.
#include <SDL2/SDL.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

#include "CallCounter.h"

namespace {

bench::CallCounter* mapCounter() {
    const char* path = std::getenv(bench::kCallCounterVariable);
    if (path == nullptr) return nullptr;
    const int file = open(path, O_RDWR);
    if (file < 0) return nullptr;
    void* shared = mmap(nullptr, sizeof(bench::CallCounter), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    close(file);
    return shared == MAP_FAILED ? nullptr : static_cast<bench::CallCounter*>(shared);
}

bench::CallCounter* counter() {
    static bench::CallCounter* const mapped = mapCounter();
    return mapped;
}

std::int64_t monotonicNs() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

}  // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    using Swap = void (*)(SDL_Window*);
    static const Swap sdlSwap = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    sdlSwap(window);
    if (bench::CallCounter* calls = counter())
        if (calls->swaps.fetch_add(1) == 0) calls->firstSwapNs = monotonicNs();
}

extern "C" int poll(struct pollfd* fds, nfds_t count, int timeoutMs) {
    using Poll = int (*)(struct pollfd*, nfds_t, int);
    static const Poll libcPoll = reinterpret_cast<Poll>(dlsym(RTLD_NEXT, "poll"));
    if (gettid() == getpid())
        if (bench::CallCounter* calls = counter()) calls->mainThreadPolls.fetch_add(1);
    return libcPoll(fds, count, timeoutMs);
}
