#!/usr/bin/env bash
# Installs the Debian packages the game, its asset generators and its tests build against.
# As root it runs apt-get itself; otherwise it prints the exact command to run and fails.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libepoxy-dev libglm-dev libstb-dev libtinyobjloader-dev libfreetype-dev
  libboost-dev libbullet-dev libopenal-dev libgl-dev libgl1-mesa-dri
  libx11-dev libxtst-dev xvfb xauth xdotool valgrind
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-proggy fonts-jura fonts-manrope
)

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
