// Linked into every executable of the sanitized build (QUARVO_SANITIZE). It gives the sanitizers
// their options from inside the program, so they hold however the program is started: by ctest,
// as the game that an end-to-end test launches with an environment of its own, or by hand.
// An environment variable (ASAN_OPTIONS, LSAN_OPTIONS, UBSAN_OPTIONS) still overrides them.

extern "C" {

// Leaks are errors; the fast unwinder stays (the slow one deadlocks with llvmpipe's JIT, which
// registers its frames with libgcc under the lock the slow unwinder takes).
const char* __asan_default_options() { return "detect_leaks=1"; }

// The suppressions cover third-party libraries only; the file says which and why.
const char* __lsan_default_options() {
    return "print_suppressions=0:suppressions=" QUARVO_LSAN_SUPPRESSIONS;
}

// Undefined behaviour ends the program with a stack trace, so that a test sees it fail.
const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }

// Shared objects are never unloaded in this build. Mesa's GL driver (swrast_dri.so) is unloaded
// at exit before the leak check runs; the driver's own globals, which hold its allocations, go
// with it, and those allocations would be reported as leaks of whatever module is mapped there
// next. Kept loaded, they stay reachable, and what the driver really leaves behind is named as
// the driver's.
int dlclose(void*) { return 0; }

}  // extern "C"
