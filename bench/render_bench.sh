#!/bin/sh
# Render benchmarks in a virtual 540 x 960 window (Mesa's software renderer under Xvfb), plus
# the null backend for comparison. Usage: bench/render_bench.sh [build dir] [benchmark flags]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build/release"}
[ -x "$build/bench/hi_bench" ] || build="$here/build/debug"
[ $# -gt 0 ] && shift
exec xvfb-run -a -s "-screen 0 1024x1280x24" "$build/bench/hi_bench" --benchmark_filter='BM_RenderFrame' "$@"
