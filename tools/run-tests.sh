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

source "$(dirname "$0")/private-xvfb.sh"
xvfb_pid=
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true' EXIT

if [ "${QUARVO_USE_DISPLAY:-}" = 1 ]; then
  [ -n "${DISPLAY:-}" ] || { echo "QUARVO_USE_DISPLAY=1 but DISPLAY is not set" >&2; exit 1; }
else
  start_private_xvfb
fi

cd "$build_dir"
ctest --output-on-failure --timeout 300 -j"$(nproc)" "$@"
