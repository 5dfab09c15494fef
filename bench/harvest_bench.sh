#!/bin/sh
# Whole-run benchmarks of the harvest loop (release build):
#   bench/harvest_bench.sh [path/to/harvester]
#
# 1. The autopilot on island 1 for 200 simulated seconds (it is still there then), and from
#    the same start for 600 s, in which it plays on to island 4.
# 2. The autopilot on generated square islands of 3 000 and 100 000 plants, with their loads
#    (template to field).
# Prints simulated seconds per wall-clock second and milliseconds per frame with the split
# reported by the state line, every share of the frame by name.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
bin=${1:-"$root/build/release/harvester"}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A square island of `n` plants of kind 1 (rows of equal width), as a map, then a template.
make_island() {
    n=$1; dir=$2
    mkdir -p "$dir/maps"
    python3 "$here/square_island.py" "$n" "$dir/maps/Island01.txt"
    python3 "$root/tools/islands/build_islands.py" --maps "$dir/maps" --out "$dir/Level" >/dev/null
}

# Runs the game headless with a state line at 10 s and one at the end; the figures per frame
# are those of the frames between the two, so the island's load does not blur them.
run() {
    label=$1; seconds=$2; shift 2
    printf '{"at":10,"do":"state"}\n' > "$work/$label.jsonl"
    start=$(date +%s.%N)
    "$bin" --headless --state-json --data-dir "$work/data-$label" --seconds "$seconds" --script "$work/$label.jsonl" "$@" \
        2>/dev/null | grep '^{' > "$work/$label.out"
    end=$(date +%s.%N)
    python3 - "$label" "$start" "$end" "$work/$label.out" <<'PY'
import json, sys
label, start, end = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
a, b = [json.loads(l) for l in open(sys.argv[4])][-2:]
wall = end - start
fa, fb = a["frames"], b["frames"]
per = lambda k: (b.get(k, 0) * fb - a.get(k, 0) * fa) / (fb - fa)
print(f"{label}: {b['seconds']:.0f} s simulated in {wall:.2f} s wall = {b['seconds'] / wall:.0f}x real time")
shares = [("physics", "ms_physics"), ("culling", "ms_cull"), ("components", "ms_components"),
          ("UI input", "ms_input"), ("starts", "ms_start"), ("delayed", "ms_delayed"), ("tweens", "ms_tweens"),
          ("cleanup", "ms_cleanup"), ("render", "ms_render"), ("autopilot", "ms_driver"), ("program", "ms_program")]
print(f"  after the first 10 s: {per('ms_frame'):.3f} ms/frame = " +
      " + ".join(f"{name} {per(key):.3f}" for name, key in shares))
print(f"  whole run: {b['ms_frame']:.3f} ms/frame, of which {b.get('ms_start', 0):.3f} starts (the island load)")
print(f"  island load {b.get('island_load_ms', 0):.1f} ms (template to field), first 10 s: cleanup "
      f"{a.get('ms_cleanup', 0) * fa:.0f} ms, physics {a.get('ms_physics', 0) * fa:.0f} ms in total; "
      f"plants {b.get('plants')}, cut {b.get('cut')}, stars {b.get('stars')}, load {b.get('load')}/{b.get('capacity')}")
PY
}

make_island 3000 "$work/i3000"
make_island 100000 "$work/i100k"
run island1 200 --bot
run islands1to4 600 --bot
run island3000 20 --bot --assets "$work/i3000"
run island100k 60 --bot --assets "$work/i100k"
