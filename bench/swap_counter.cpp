// A preload for the whole-process benchmark (LD_PRELOAD): counts the program's buffer swaps and
// stamps the first one in the SwapCounter file that QUARVO_SWAP_COUNTER names, then swaps through
// SDL's own SDL_GL_SwapWindow. Without the variable, or when the file cannot be mapped, it only
// swaps. Nothing else of the program changes.
#include <SDL2/SDL.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

#include "SwapCounter.h"

namespace {

bench::SwapCounter* mapCounter() {
    const char* path = std::getenv(bench::kSwapCounterVariable);
    if (path == nullptr) return nullptr;
    const int file = open(path, O_RDWR);
    if (file < 0) return nullptr;
    void* shared = mmap(nullptr, sizeof(bench::SwapCounter), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    close(file);
    return shared == MAP_FAILED ? nullptr : static_cast<bench::SwapCounter*>(shared);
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
    static bench::SwapCounter* const counter = mapCounter();
    sdlSwap(window);
    if (counter == nullptr) return;
    if (counter->swaps.fetch_add(1) == 0) counter->firstSwapNs = monotonicNs();
}
