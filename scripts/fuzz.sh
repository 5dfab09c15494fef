#!/usr/bin/env bash
# Builds the readers' libFuzzer targets (the "fuzz" preset, Debian's clang) and runs each one
# for SECONDS (default 30), up to JOBS at a time (default: the number of cores, at most 6),
# starting from the committed corpus in tests/fuzz/corpus. Prints each target's executions
# and the total; exits non-zero on any finding (its input is kept in build/fuzz/findings).
#   bash scripts/fuzz.sh [SECONDS] [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
cores=$(nproc)
jobs=${2:-$((cores < 6 ? cores : 6))}
readers=(records scenario remote content material store font picture sound replay)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$jobs" >/dev/null

out=build/fuzz/runs
mkdir -p "$out" build/fuzz/findings
run() {
  local name=$1
  local work=build/fuzz/corpus/$name
  mkdir -p "$work"
  # The working corpus grows in build/; the committed seeds are read only.
  ASAN_OPTIONS=detect_leaks=0 ./build/fuzz/fuzz/hi_fuzz_"$name" "$work" tests/fuzz/corpus/"$name" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix=build/fuzz/findings/"$name"- >"$out/$name.log" 2>&1
}
pids=()
failed=0
running=0
for name in "${readers[@]}"; do
  run "$name" &
  pids+=($!)
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done

total=0
for name in "${readers[@]}"; do
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$name.log" | grep -o '[0-9]*$' || echo 0)
  total=$((total + ${execs:-0}))
  status=ok
  if grep -q 'ERROR: libFuzzer\|ERROR: AddressSanitizer\|runtime error:\|==ERROR' "$out/$name.log"; then
    status=FINDING
    failed=1
  fi
  printf 'fuzz %-9s %12s executions  %s\n' "$name" "$execs" "$status"
done
echo "fuzz: $total executions in total across ${#readers[@]} readers"
if [ "$failed" -ne 0 ]; then
  echo "fuzz: findings; see $out/*.log and build/fuzz/findings/" >&2
  exit 1
fi
