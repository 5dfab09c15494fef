#!/usr/bin/env bash
# The whole game played by the autopilot from a fresh save to island 32's third star, headless
# on one core: prints the wall time and the balance report's summary, and leaves the report
# (and, with matplotlib, its charts) in the output folder.
#
#   bench/playthrough.sh [OUT_DIR] [CORE]      # after: cmake --preset release && cmake --build --preset release
#
# Our figures are in bench/playthrough.md.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build/release/playthrough}"
core="${2:-1}"
bin="$root/build/release/harvester"
[ -x "$bin" ] || { echo "playthrough: build the release first: cmake --preset release && cmake --build --preset release" >&2; exit 2; }
mkdir -p "$out"
rm -rf "$out/data"
start=$(date +%s.%N)
set +e
taskset -c "$core" "$bin" --headless --bot --seed 1 --until-island 32 --report "$out/report.csv" \
  --data-dir "$out/data" > "$out/stdout.txt" 2> "$out/stderr.txt"
code=$?
set -e
end=$(date +%s.%N)
wall=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }')
grep -h "^report:\|^harvester:" "$out/stdout.txt" "$out/stderr.txt" || true
echo "wall time: $wall s on core $core (exit code $code)"
python3 - "$out/report.csv" <<'PY'
import csv, sys
rows = list(csv.DictReader(open(sys.argv[1])))
if rows:
    stays = [float(r["left_s"]) - float(r["arrived_s"]) for r in rows]
    worst = max((b / a, int(r["island"])) for a, b, r in zip(stays, stays[1:], rows[1:]))
    print("islands: %d; island 1 three stars at %s s; play %.2f h; worst step %.2fx (island %d)"
          % (len(rows), rows[0]["three_stars_s"], float(rows[-1]["left_s"]) / 3600, worst[0], worst[1]))
PY
if /usr/bin/python3 -c "import matplotlib" 2>/dev/null; then
  /usr/bin/python3 "$root/tools/balance/plot_report.py" "$out/report.csv" "$out"
fi
exit "$code"
