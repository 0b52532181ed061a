#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when one is missing; given package names,
# those instead (the browser build's own, say).
# Run by ./play and ./test; safe to run again and again. It reports on standard error only, so
# that standard output stays the game's.
set -euo pipefail
exec >&2

DEPS=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  nlohmann-json3-dev libbullet-dev libglm-dev
  libsdl2-dev libstb-dev fonts-dejavu-core vorbis-tools
  libgl-dev libgl1-mesa-dri libegl-mesa0
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth time
)

[ $# -gt 0 ] && DEPS=("$@")

missing=()
for p in "${DEPS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
