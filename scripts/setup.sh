#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs to build, run and test (clang and its
# runtime libraries are for the readers' fuzz targets, scripts/fuzz.sh; emscripten, tcl,
# chromium and ccache for the browser version, scripts/web_build.sh and its tests).
# Only Debian's own packages are used; nothing is downloaded from elsewhere.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libbullet-dev libsqlite3-dev
  nlohmann-json3-dev libspdlog-dev libfmt-dev libglm-dev libstb-dev
  fonts-dejavu-core fonts-comfortaa libgtest-dev libbenchmark-dev
  xvfb xauth mesa-utils libgl1-mesa-dri
  clang-format python3 python3-pil python3-matplotlib
  clang libclang-rt-14-dev
  emscripten tcl chromium ccache
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# The browser version's tools (web/package-lock.json) install with npm; a machine that has
# Node.js from elsewhere keeps it.
command -v npm >/dev/null || missing+=(npm)

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "setup: missing packages: ${missing[*]}; install them with: sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
