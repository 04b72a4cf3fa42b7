#!/usr/bin/env bash
# Soak run: plays the real game for a long stretch (600 s unless told) under a private Xvfb with
# xdotool key events, and samples the process every 10 s: resident memory, threads and open
# files. Prints each sample, then start, peak, end and slope (least squares over all samples,
# and over the last half, where a plateau shows as about 0).
# The play repeats a cycle of about 45 s: a long held charge, captures and turns, full-screen
# toggles with a charge held across them, music off and on, a burst of random play keys, a long
# charge into game over and a new round. Sound goes to OpenAL Soft's silent null driver.
#
#   tools/soak.sh [build-dir] [seconds]      (SOAK_SAMPLES=FILE keeps the samples as CSV)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-build}
duration=${2:-600}
game=$build_dir/quarvo
[ -x "$game" ] || { echo "no game at $game: build first (make build)" >&2; exit 1; }
source "$root/tools/scripted-game.sh"

work=$(mktemp -d)
game_pid= sampler_pid=
cleanup() {
  for pid in $sampler_pid $game_pid $xvfb_pid; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
start_private_xvfb
silent_audio "$work"

"$game" >"$work/game.log" 2>&1 &
game_pid=$!
wait_window 60
sleep 2
key space; sleep 1; key space  # title, rules, play: the samples start in the first round
sleep 2

samples=${SOAK_SAMPLES:-$work/samples.csv}
sample() {  # seconds since start, resident kB, threads, open files
  local rss threads
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$game_pid/status")
  threads=$(awk '/^Threads:/ {print $2}' "/proc/$game_pid/status")
  echo "$1,$rss,$threads,$(ls "/proc/$game_pid/fd" | wc -l)"
}
echo "seconds,rss_kb,threads,open_files" >"$samples"
(
  start=$SECONDS
  while kill -0 "$game_pid" 2>/dev/null; do
    sample $((SECONDS - start)) >>"$samples" 2>/dev/null || break
    sleep 10
  done
) &
sampler_pid=$!

RANDOM=7  # the same random keys on every run
keys=(space s Left Right f m)
end=$((SECONDS + duration))
while [ "$SECONDS" -lt "$end" ]; do
  hold space 8                                 # a full charge held for 7 s, then a shot
  key s; hold Left 0.5; key s; hold Right 0.3
  key f; down space; sleep 2; key f; sleep 2; key f; up space; sleep 1; key f
  key m; sleep 1; key m
  for _ in $(seq 40); do                       # random play keys, F included
    k=${keys[RANDOM % ${#keys[@]}]}
    hold "$k" "0.$((RANDOM % 10))"
  done
  hold space 6; sleep 1; key space             # into game over; a new round once it may start
  [ -n "$(xdotool search --name '^QUARVO$' 2>/dev/null)" ] || break
done
sleep 10  # one more sample after the last keys
up space; key Escape
status=0
wait "$game_pid" || status=$?
game_pid=
wait "$sampler_pid" 2>/dev/null || true
sampler_pid=

cat "$samples"
awk -F, -v status="$status" '
  NR == 1 { next }
  { n++; t[n] = $1; r[n] = $2 / 1024; th[n] = $3; f[n] = $4 }
  # Least-squares slope of resident memory over samples first..n, in MB per minute.
  function slope(first,   i, k, st, sr, stt, str) {
    for (i = first; i <= n; i++) { k++; st += t[i]; sr += r[i]; stt += t[i] * t[i]; str += t[i] * r[i] }
    return (k * str - st * sr) / (k * stt - st * st) * 60
  }
  END {
    if (n < 4) { print "too few samples"; exit 1 }
    pr = r[1]; pt = th[1]; pf = f[1]
    for (i = 1; i <= n; i++) { if (r[i] > pr) pr = r[i]; if (th[i] > pt) pt = th[i]; if (f[i] > pf) pf = f[i] }
    printf "game exit status %d after %d s\n", status, t[n]
    printf "resident MB: start %.1f, peak %.1f, end %.1f, slope %+.2f MB/min (last half %+.2f)\n",
           r[1], pr, r[n], slope(1), slope(int(n / 2) + 1)
    printf "threads: start %d, peak %d, end %d\n", th[1], pt, th[n]
    printf "open files: start %d, peak %d, end %d\n", f[1], pf, f[n]
  }' "$samples"
[ "$status" -eq 0 ]
