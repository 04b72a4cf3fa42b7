#!/usr/bin/env bash
# A short scripted game, title to credits, under valgrind's memcheck in a private Xvfb: the
# rules screen, a round with a charged shot, a capture, full screen on and off, music off and
# on, then Escape and the credits until the game ends by itself. Prints memcheck's errors, and
# the bytes lost by the game's own code (loss records whose allocation is made in src/), apart
# from those lost inside the libraries. Mesa draws a few frames a second under memcheck, and the
# credits alone take 125 frames, so a run takes about ten minutes.
#
#   tools/memcheck.sh [build-dir]      (MEMCHECK_LOG=FILE keeps valgrind's log)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-build}
game=$(cd "$build_dir" && pwd)/quarvo
[ -x "$game" ] || { echo "no game at $game: build first (make build)" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind missing: run tools/install-deps.sh" >&2; exit 1; }
source "$root/tools/scripted-game.sh"

work=$(mktemp -d)
game_pid=
cleanup() {
  for pid in $game_pid $xvfb_pid; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
start_private_xvfb
silent_audio "$work"

log=${MEMCHECK_LOG:-$work/memcheck.log}
# memcheck runs one thread at a time anyway; LP_NUM_THREADS=0 has llvmpipe rasterize in the
# drawing thread instead of handing each frame to idle worker threads.
LP_NUM_THREADS=0 valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect \
  --errors-for-leak-kinds=none --num-callers=40 --fullpath-after= --log-file="$log" \
  "$game" >"$work/game.log" 2>&1 &
game_pid=$!
wait_window 900

# A frame takes seconds: every key waits for several frames to pass.
pause() { sleep 15; }
pause; key space                       # title, rules
pause; key space                       # a round
pause; hold space 20                   # a charge, then a shot
pause; key s                           # a capture
pause; key f; pause; key f             # full screen and back
pause; key m; pause; key m             # music off and on
pause; key Escape                      # credits; the game quits 2000 fixed steps later
status=0
wait "$game_pid" || status=$?
game_pid=

# The game's own lines only: a child process its libraries start logs to the same file.
pid=$(sed -n 's/^==\([0-9]*\)== Command: .*quarvo$/\1/p' "$log" | head -n1)
grep "^==$pid== ERROR SUMMARY" "$log"
# Each error's headline and its first three frames.
awk -v me="==$pid==" '
  $1 == me && /== (Invalid|Conditional|Use of|Syscall|Mismatched|Source and destination|Argument)/ {
    print; frames = 3; next
  }
  frames && $1 == me && / (at|by) 0x/ { print; frames--; next }
  { frames = 0 }' "$log"
# Each loss record's bytes (the direct bytes of a definite loss, all of an indirect one) go to
# the game when its first frame past the allocator and the standard library's headers is in src/.
awk -v src="$root/src/" -v me="==$pid==" '
  function finish() { if (bytes) { if (ours) game += bytes; else libraries += bytes }; bytes = 0 }
  $1 != me { next }
  / are (definitely|indirectly) lost in loss record / {
    finish()
    line = $0; sub(/^==[0-9]+== /, "", line); gsub(/,/, "", line)
    split(line, word, " ")
    bytes = word[1]
    if (line ~ /^[0-9]+ \(/) { sub(/^[0-9]+ \(/, "", line); split(line, word, " "); bytes = word[1] }
    decided = 0; ours = 0; next
  }
  bytes && !decided && /^==[0-9]+== +(at|by) 0x/ {
    if ($0 ~ /: (malloc|calloc|realloc|reallocarray|memalign|posix_memalign|aligned_alloc|strn?dup|operator new)/) next
    if ($0 ~ /\(\/usr\/include\//) next
    decided = 1; ours = index($0, "(" src) > 0; next
  }
  /^==[0-9]+== *$/ { finish() }
  END {
    finish()
    printf "bytes lost by the game: %d; inside the libraries: %d\n", game, libraries
  }' "$log"
echo "game exit status $status"
[ "$status" -eq 0 ]
