#!/usr/bin/env bash
# Builds the browser version into build/web/site (index.html, harvester.js, .wasm, .data):
# the dependencies first (scripts/web_deps.sh, cached outside the checkout), the npm tools of
# web/package-lock.json into web/node_modules, then the game with Debian's emscripten.
# Usage: scripts/web_build.sh [BUILD_DIR]   (default build/web); prints the site folder.
# HI_WEB_ASSETS=DIR packs DIR as the assets instead of assets/ (set when BUILD_DIR is first made).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/web}"
export EMSDK_PYTHON=/usr/bin/python3  # emcc breaks under another python3 found first on PATH
jobs="${HI_JOBS:-4}"

deps=$(HI_JOBS="$jobs" bash scripts/web_deps.sh | tail -1)

# npm ci again only when the lockfile changed since the last install.
stamp=web/node_modules/.lock-installed
if [ ! -f "$stamp" ] || ! cmp -s web/package-lock.json "$stamp"; then
  (cd web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  cp web/package-lock.json "$stamp"
fi
# emcc's JavaScript optimizer loads acorn from here.
export NODE_PATH="$PWD/web/node_modules"

# Compiled objects are kept beside the dependencies (ccache, paths taken from the checkout's
# root), so a fresh clone on this machine, as CI's is, compiles only what changed.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_DIR="${HI_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/harvester-isles/web}/ccache"
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=2G
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

if [ ! -f "$build/CMakeCache.txt" ] || ! grep -q "HI_WEB_DEPS:PATH=$deps\$" "$build/CMakeCache.txt"; then
  emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DHI_TESTS=OFF -DHI_BENCH=OFF "${launcher[@]}" \
    -DHI_WEB_DEPS:PATH="$deps" ${HI_WEB_ASSETS:+-DHI_WEB_ASSETS:PATH="$HI_WEB_ASSETS"} >"$build.configure.log" 2>&1 ||
    { tail -30 "$build.configure.log" >&2; echo "web_build: configuring failed (see $build.configure.log)" >&2; exit 1; }
fi
cmake --build "$build" -j"$jobs" --target harvester >"$build.build.log" 2>&1 ||
  { grep -E "error|Error" "$build.build.log" | head -40 >&2; echo "web_build: the build failed (see $build.build.log)" >&2; exit 1; }
echo "$PWD/$build/site"
