#!/bin/sh
# Drawing on Mesa's software renderer on one core (llvmpipe with one thread, the process and
# its virtual display pinned to one core): the nearest thing on a desktop to a weak phone.
#
#   bench/render_bench.sh [build dir] [benchmark flags]      (CORE=N picks the core, default 2)
#
# 1. hi_bench's BM_RenderFrame: 1 000 and 10 000 plants in a 540 x 960 window, seen from high
#    above (wall time a frame, swap included), and through the null backend for comparison.
# 2. The game in its window with the autopilot for 30 s: island 1 from a fresh save, and
#    island 32 (the largest), with the state line's wall frame times (from each frame's start
#    to its present's return). "Full detail" is on, so the figures are those of the look as it
#    ships; QUALITY=auto lets the quality follow the machine instead (the line then says
#    where it ended).
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build/release"}
[ -x "$build/bench/hi_bench" ] || build="$here/build/debug"
[ $# -gt 0 ] && shift
core=${CORE:-2}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LP_NUM_THREADS=1
screen="-screen 0 1024x1280x24"

taskset -c "$core" xvfb-run -a -s "$screen" "$build/bench/hi_bench" --benchmark_filter='BM_RenderFrame' "$@"

# A save on island `n` (1: a fresh one) with Full detail on unless QUALITY=auto: a short
# headless run makes the store, then the values are set in it.
save_on() {
    mkdir -p "$2"
    "$build/harvester" --headless --data-dir "$2" --seconds 0.1 >/dev/null 2>&1
    python3 - "$2/prefs.sqlite3" "$1" "${QUALITY:-full}" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
if int(sys.argv[2]) > 1:
    db.execute("insert or replace into prefs values('StageLevel', 'int', ?)", (int(sys.argv[2]),))
if sys.argv[3] != "auto":
    db.execute("insert or replace into prefs values('Comfort_FullDetail', 'int', 1)")
db.commit()
PY
}

play() {
    label=$1; dir=$2
    taskset -c "$core" xvfb-run -a -s "$screen" "$build/harvester" --bot --data-dir "$dir" --seconds 30 --state-json \
        2>/dev/null | grep '^{' | tail -1 | python3 -c "
import json, sys
j = json.loads(sys.stdin.read())
print(f\"$label: {j['fps']:.1f} fps, wall frame median {j['ms_frame_wall_median']:.2f} ms, p99 {j['ms_frame_wall_p99']:.2f} ms, \"
      f\"{j['frames_over_16ms']:.0f} of {j['frames']:.0f} frames over 16 ms; the game's CPU {j['ms_frame']:.2f} ms a frame \"
      f\"(render {j['ms_render']:.2f}); render scale {j['render_scale']:g}, shadows {'on' if j['render_shadows'] else 'off'}\")"
}

save_on 1 "$work/island1"
play "island 1, autopilot, 30 s" "$work/island1"
save_on 32 "$work/island32"
play "island 32, autopilot, 30 s" "$work/island32"
