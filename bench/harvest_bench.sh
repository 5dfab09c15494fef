#!/bin/sh
# Whole-run benchmarks of the harvest loop (release build):
#   bench/harvest_bench.sh [path/to/harvester]
#
# 1. The autopilot on island 1 for 600 simulated seconds.
# 2. The autopilot on a generated island of 100 000 plants for 120 simulated seconds.
# 3. Island loads: a 3 000-plant island and the 100 000-plant island (template to field).
# Prints simulated seconds per wall-clock second and milliseconds per frame with the split
# reported by the state line (physics, the field's culling, the components' frame calls).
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
    python3 - "$n" "$dir/maps/Island01.txt" <<'PY'
import math, sys
n, out = int(sys.argv[1]), sys.argv[2]
side = max(23, math.ceil(math.sqrt(n)))
rows, left = [], n
while left > 0:
    k = min(side, left)
    rows.append(".." + "1" * k + "." * (side - k) + "..")
    left -= k
rows = [".." + "." * side + ".."] * 2 + rows + [".." + "." * side + ".."] * 2
open(out, "w").write("cell 1.0\nmap\n" + "\n".join(reversed(rows)) + "\n")
PY
    python3 "$root/tools/islands/build_islands.py" --maps "$dir/maps" --out "$dir/Level" >/dev/null
}

run() {
    label=$1; shift
    start=$(date +%s.%N)
    line=$("$bin" --headless --state-json --data-dir "$work/data-$label" "$@" 2>/dev/null | tail -n 1)
    end=$(date +%s.%N)
    python3 - "$label" "$start" "$end" "$line" <<'PY'
import json, sys
label, start, end, line = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), json.loads(sys.argv[4])
wall = end - start
sim = line["seconds"]
print(f"{label}: {sim:.0f} s simulated in {wall:.2f} s wall = {sim / wall:.0f}x real time; "
      f"{line.get('ms_frame', 0):.3f} ms/frame (physics {line.get('ms_physics', 0):.3f}, "
      f"culling {line.get('ms_cull', 0):.3f}, components {line.get('ms_components', 0):.3f}, "
      f"input {line.get('ms_input', 0):.3f}, render {line.get('ms_render', 0):.3f}); island load {line.get('island_load_ms', 0):.1f} ms; "
      f"plants {line.get('plants')}, cut {line.get('cut')}, stars {line.get('stars')}, "
      f"load {line.get('load')}/{line.get('capacity')}")
PY
}

make_island 3000 "$work/i3000"
make_island 100000 "$work/i100k"
run island1 --bot --seconds 600
run load3000 --seconds 3 --assets "$work/i3000"
run island100k --bot --seconds 120 --assets "$work/i100k"
