#!/usr/bin/env bash
# install-deps.sh [game|test]: installs the Debian packages that the game (and its asset
# generators) build against, or those plus what the tests and benchmarks need. Default: test.
# As root it runs apt-get itself; otherwise it prints the exact command to run and fails.
set -euo pipefail

game_packages=(
  build-essential
  cmake
  pkg-config
  libsdl2-dev
  libepoxy-dev
  libglm-dev
  libstb-dev
  libtinyobjloader-dev
  libfreetype-dev
  libboost-dev
  libbullet-dev
  libopenal-dev
  libgl-dev
  libgl1-mesa-dri
  libx11-dev
  fonts-proggy
  fonts-jura
  fonts-manrope
)

# The test suite runs the game in a private X server and types into it through XTest, and some
# tests give the game a desktop of their own: a window manager (openbox), another keyboard layout
# (setxkbmap, in x11-xkb-utils). The soak and memory-check scripts drive it with xdotool and run it
# under valgrind. The install test validates the installed desktop entry (desktop-file-validate, in
# desktop-file-utils) and renders the manual page (groff).
test_packages=(
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  libxtst-dev
  xvfb
  xauth
  openbox
  x11-xkb-utils
  xdotool
  valgrind
  desktop-file-utils
  groff
)

case "${1:-test}" in
  game) packages=("${game_packages[@]}") ;;
  test) packages=("${game_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [game|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

command="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing Debian packages. Run as root:" >&2
  echo "  apt-get update && $command" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
$command
