#!/bin/sh
# Runs the harvest physics benchmark for both engines at 1 000, 10 000 and 100 000 plants,
# each in its own process so that peak memory is per configuration.
#   bench/run_physics.sh [build dir]      (default: build/release)
set -e
dir=${1:-$(dirname "$0")/../build/release}
for engine in ours bullet; do
    for n in 1000 10000 100000; do
        "$dir/bench/physics_bench" "$engine" "$n"
    done
done
