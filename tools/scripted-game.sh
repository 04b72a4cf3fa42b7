# Sourced by the scripts that play the real game unattended (soak.sh, memcheck.sh): a private
# Xvfb, silent audio, the game's window, and key events sent to it with xdotool (XTest, which
# reaches an SDL window under Xvfb without any window manager).
#
# start_private_xvfb       starts a private Xvfb, exports DISPLAY and sets xvfb_pid
#                          (tools/private-xvfb.sh)
# silent_audio WORKDIR     exports ALSOFT_CONF naming OpenAL Soft's null driver (plays nothing,
#                          keeps time) and a private XDG_RUNTIME_DIR
# wait_window SECONDS      sets window to the game's window once it shows, or fails
# key KEY...  down KEY  up KEY  hold KEY SECONDS      key events to that window

command -v xdotool >/dev/null || { echo "xdotool missing: run tools/install-deps.sh" >&2; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/private-xvfb.sh"

silent_audio() {
  printf '[general]\ndrivers=null\n' >"$1/alsoft.conf"
  export ALSOFT_CONF=$1/alsoft.conf XDG_RUNTIME_DIR=$1
}

wait_window() {
  window=$(timeout "$1" xdotool search --sync --onlyvisible --name '^QUARVO$' | head -n1)
  [ -n "$window" ] || { echo "the game's window did not show within $1 s" >&2; return 1; }
}

key() { xdotool windowfocus "$window" key --delay 40 "$@"; }
down() { xdotool windowfocus "$window" keydown "$1"; }
up() { xdotool windowfocus "$window" keyup "$1"; }
hold() { down "$1"; sleep "$2"; up "$1"; }
