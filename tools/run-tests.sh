#!/usr/bin/env bash
# Runs the whole test suite through CTest. The end-to-end tests need an X server: when there is
# no usable display, a private Xvfb (Mesa's software GL, up to 4 samples per pixel) is started
# for the run and stopped afterwards. -noreset keeps it from resetting (and dropping the next
# connection) each time a test program closes its last window.
set -euo pipefail
build_dir=${1:-build}

xvfb_pid=
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT

display_usable() { [ -n "${DISPLAY:-}" ] && timeout 5 xdpyinfo >/dev/null 2>&1; }
if ! command -v xdpyinfo >/dev/null 2>&1; then
  display_usable() { [ -n "${DISPLAY:-}" ] && [ -S "/tmp/.X11-unix/X${DISPLAY#*:}" ]; }
fi

if ! display_usable; then
  for n in $(seq 90 140); do
    [ -e "/tmp/.X$n-lock" ] || [ -S "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp -noreset +extension GLX >/tmp/quarvo-xvfb-$n.log 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do [ -S "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    if [ -S "/tmp/.X11-unix/X$n" ]; then export DISPLAY=":$n"; break; fi
    kill "$xvfb_pid" 2>/dev/null || true; xvfb_pid=
  done
  [ -n "$xvfb_pid" ] || { echo "could not start Xvfb" >&2; exit 1; }
fi

cd "$build_dir"
ctest --output-on-failure --timeout 300 -j"$(nproc)"
