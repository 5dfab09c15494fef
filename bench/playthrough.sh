#!/usr/bin/env bash
# The whole game played by the autopilot from a fresh save to island 32's third star, headless,
# twice side by side: a player who takes every video offer (--bot-videos always) and one who
# takes none (never), each pinned to a core of its own. Prints each run's wall time and the
# balance reports' summary, and leaves both reports (and, with matplotlib, their charts and a
# chart comparing them) in the output folder.
#
#   bench/playthrough.sh [OUT_DIR] [CORE] [SEED]   # after: cmake --preset release && cmake --build --preset release
#
# The never run goes on core CORE + 1. Our figures are in bench/playthrough.md.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build/release/playthrough}"
core="${2:-1}"
seed="${3:-1}"
bin="$root/build/release/harvester"
[ -x "$bin" ] || { echo "playthrough: build the release first: cmake --preset release && cmake --build --preset release" >&2; exit 2; }
mkdir -p "$out"

play() {  # play POLICY CORE: one whole game into $out/POLICY
  local dir="$out/$1"
  rm -rf "$dir"
  mkdir -p "$dir"
  local start end code=0
  start=$(date +%s.%N)
  taskset -c "$2" "$bin" --headless --bot --bot-videos "$1" --seed "$seed" --until-island 32 \
    --report "$dir/report.csv" --data-dir "$dir/data" > "$dir/stdout.txt" 2> "$dir/stderr.txt" || code=$?
  end=$(date +%s.%N)
  rm -rf "$dir/data"
  awk -v a="$start" -v b="$end" -v c="$2" -v e="$code" \
    'BEGIN { printf "wall time: %.1f s on core %d (exit code %d)\n", b - a, c, e }' > "$dir/wall.txt"
  return "$code"
}

play always "$core" & always=$!
play never $((core + 1)) & never=$!
code=0
wait "$always" || code=$?
wait "$never" || code=$?
for policy in always never; do
  echo "== --bot-videos $policy"
  grep -h "^report:\|^harvester:" "$out/$policy/stdout.txt" "$out/$policy/stderr.txt" || true
  cat "$out/$policy/wall.txt"
done
python3 - "$out/always/report.csv" "$out/never/report.csv" <<'PY'
import csv, sys

def rows(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))

def stay(r):
    return (float(r["left_s"]) - float(r["arrived_s"])) / 60

always, never = rows(sys.argv[1]), rows(sys.argv[2])
if always and never:
    by = {r["island"]: r for r in always}
    print("island  always min  never min  never/always  never 1st star min  never interstitials")
    for r in never:
        a = by.get(r["island"])
        ratio = stay(r) / stay(a) if a and stay(a) > 0 else float("nan")
        first = float(r["one_star_s"]) / 60 if r["one_star_s"] else float("nan")
        print(f"{r['island']:>6}  {stay(a) if a else float('nan'):10.1f}  {stay(r):9.1f}  {ratio:12.2f}"
              f"  {first:18.1f}  {r['interstitials']:>19}")
    ha, hn = float(always[-1]["left_s"]) / 3600, float(never[-1]["left_s"]) / 3600
    print(f"play: always {ha:.2f} h, never {hn:.2f} h ({hn / ha:.2f} times as long)")
PY
if /usr/bin/python3 -c "import matplotlib" 2>/dev/null; then
  for policy in always never; do
    /usr/bin/python3 "$root/tools/balance/plot_report.py" "$out/$policy/report.csv" "$out/$policy"
  done
  /usr/bin/python3 "$root/tools/balance/plot_report.py" --compare "$out/compare.png" \
    always="$out/always/report.csv" never="$out/never/report.csv"
fi
exit "$code"
