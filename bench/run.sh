#!/usr/bin/env bash
# Runs every benchmark in one private X server (Xvfb, Mesa's software GL) with OpenAL Soft's
# null driver: the Google benchmarks inside the game, then the whole-process comparison of the
# game with a bare clear-and-swap loop. Usage: bench/run.sh [BUILD_DIR [GAME_BINARY [ROUNDS]]]
set -euo pipefail
build_dir=$(realpath "${1:-build}")
game=$(realpath "${2:-$build_dir/quarvo}")
rounds=${3:-2}

source "$(dirname "$0")/../tools/private-xvfb.sh"
scratch=$(mktemp -d)
xvfb_pid=
trap 'rm -rf "$scratch"; [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true' EXIT
printf '[general]\ndrivers=null\n' >"$scratch/alsoft.conf"
export ALSOFT_CONF="$scratch/alsoft.conf" XDG_RUNTIME_DIR="$scratch"

# Run from bench/ in the build tree: the benchmarks' resource paths are relative hints only.
cd "$build_dir/bench"
start_private_xvfb
./quarvo_bench
./quarvo_process_bench "$game" ./quarvo_bare_loop "$PWD/libquarvo_call_counter.so" "$rounds"
