#!/bin/sh
# Runs the harvest physics benchmark for both engines at 1, 1 000, 10 000, 100 000 and
# 1 000 000 plants, each in its own process so that peak memory is per configuration, then
# prints what a plant costs: the peak less that of the one-plant run, over the plant count.
#   bench/run_physics.sh [build dir]      (default: build/release)
set -e
dir=${1:-$(dirname "$0")/../build/release}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for engine in ours bullet; do
    for n in 1 1000 10000 100000 1000000; do
        "$dir/bench/physics_bench" "$engine" "$n" | tee -a "$out"
    done
done
awk '
    /^RESULT/ {
        for (i = 2; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] }
        if (v["plants"] == 1) one[v["engine"]] = v["peak_rss_mb"]
        else extra[v["engine"] " " v["plants"]] = v["peak_rss_mb"]
    }
    END {
        for (k in extra) {
            split(k, e, " ")
            printf "BYTES engine=%s plants=%s extra_bytes_per_plant=%.0f\n", e[1], e[2],
                   (extra[k] - one[e[1]]) * 1048576 / e[2]
        }
    }' "$out" | sort -t= -k2,2 -k3n
