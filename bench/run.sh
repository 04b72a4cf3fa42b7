#!/usr/bin/env bash
# Runs every benchmark in one private X server (Xvfb, Mesa's software GL) with OpenAL Soft's
# null driver: the Google benchmarks inside the game, then the whole-process comparison of the
# game with a bare clear-and-swap loop. Usage: bench/run.sh [BUILD_DIR [GAME_BINARY [ROUNDS]]]
set -euo pipefail
build_dir=$(realpath "${1:-build}")
game=$(realpath "${2:-$build_dir/quarvo}")
rounds=${3:-2}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
printf '[general]\ndrivers=null\n' >"$scratch/alsoft.conf"
export ALSOFT_CONF="$scratch/alsoft.conf" XDG_RUNTIME_DIR="$scratch"

# Run from bench/ in the build tree: the benchmarks' resource paths are relative hints only.
cd "$build_dir/bench"
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp -noreset +extension GLX" bash -c '
  set -e
  ./quarvo_bench
  ./quarvo_process_bench "$1" ./quarvo_bare_loop "$PWD/libquarvo_swap_counter.so" "$2"
' bash "$game" "$rounds"
