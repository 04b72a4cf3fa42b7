# Sourced by the scripts that run the game or its tests in an X server of their own (run-tests.sh,
# scripted-game.sh, bench/run.sh), so that nothing reaches the developer's desktop.
#
# start_private_xvfb   starts Xvfb (Mesa's software GL, up to 4 samples per pixel) on a display
#                      number it picks itself, exports DISPLAY, unsets WAYLAND_DISPLAY and sets
#                      xvfb_pid; the caller kills xvfb_pid when it is done.
#
# -displayfd makes Xvfb choose a free number and write it to file descriptor 3, so two runs side
# by side never share a server. -noreset keeps it from resetting (and dropping the next
# connection) each time a client closes its last window.
start_private_xvfb() {
  local display_file
  display_file=$(mktemp)
  unset DISPLAY WAYLAND_DISPLAY
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset +extension GLX \
    3>"$display_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$display_file" ]; then
    rm -f "$display_file"
    echo "could not start Xvfb" >&2
    return 1
  fi
  export DISPLAY=":$(tr -d '[:space:]' <"$display_file")"
  rm -f "$display_file"
}
