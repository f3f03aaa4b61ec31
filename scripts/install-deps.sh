#!/usr/bin/env bash
# Installs every Debian package the project needs. Idempotent: silent when all are
# present, and runs apt-get update only when something is missing.
set -euo pipefail

PACKAGES=(
  # build
  cmake ninja-build g++ pkg-config ccache make
  # engine libraries
  libsdl2-dev libsdl2-image-dev libbox2d-dev libglm-dev nlohmann-json3-dev
  libsqlite3-dev libfreetype-dev libharfbuzz-dev libfmt-dev libspdlog-dev libcli11-dev
  libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool
  # fonts copied into the build (a rounded Latin face and a CJK face)
  fonts-comfortaa fonts-wqy-microhei
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
