#!/usr/bin/env bash
# run-tests.sh [BUILD_DIR [CTEST_ARGUMENTS...]]: runs the test suite of BUILD_DIR (default build)
# through CTest, passing any further arguments to ctest (for example -R Capture).
#
# The tests open windows, switch them to full screen and type keys into them, so they run in a
# private Xvfb (Mesa's software GL, up to 4 samples per pixel) started for the run and stopped
# afterwards, whatever DISPLAY says. QUARVO_USE_DISPLAY=1 runs them on the X server that DISPLAY
# names instead.
set -euo pipefail
build_dir=${1:-build}
shift $(( $# > 0 ? 1 : 0 ))

xvfb_pid=
display_file=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "$display_file" ] && rm -f "$display_file"
}
trap cleanup EXIT

if [ "${QUARVO_USE_DISPLAY:-}" = 1 ]; then
  [ -n "${DISPLAY:-}" ] || { echo "QUARVO_USE_DISPLAY=1 but DISPLAY is not set" >&2; exit 1; }
else
  # Nothing of the desktop session may reach the tests: no X display, no Wayland compositor.
  unset DISPLAY WAYLAND_DISPLAY
  # Xvfb picks a free display number itself and writes it to file descriptor 3. -noreset keeps it
  # from resetting (and dropping the next connection) each time a test program closes its last
  # window.
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset +extension GLX \
    3>"$display_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$display_file" ] || { echo "could not start Xvfb" >&2; exit 1; }
  export DISPLAY=":$(tr -d '[:space:]' <"$display_file")"
fi

cd "$build_dir"
ctest --output-on-failure --timeout 300 -j"$(nproc)" "$@"
