#!/usr/bin/env bash
# The browser version against the native build, in one run: the autopilot on island 1 and on a
# generated island of 100 000 plants, in fixed 1/60 s frames, headless (the native build's
# --headless, Chromium headless with WebGL2 in software for the page). Prints per frame the
# whole step and the physics step (the state line's ms_frame and ms_physics, over the frames
# after the first 10 s), the page's time from its start to the first main-scene frame, and
# the sizes of the page's files, raw and gzipped.
#   bench/web_bench.sh [SECONDS]   (default 60 s of play a run)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-60}
work=$(mktemp -d)
server_pid=
trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; rm -rf "$work"' EXIT

cmake --preset release >/dev/null
cmake --build --preset release -j"${HI_JOBS:-4}" --target harvester >/dev/null
native="$root/build/release/harvester"
site=$(bash scripts/web_build.sh build/web)

# The 100 000-plant island as harvest_bench.sh makes it, laid over a copy of the assets for
# a second page build (it packs its assets at build time).
mkdir -p "$work/i100k/maps"
python3 bench/square_island.py 100000 "$work/i100k/maps/Island01.txt"
python3 tools/islands/build_islands.py --maps "$work/i100k/maps" --out "$work/i100k/Level" >/dev/null
mkdir -p build/web-bench-assets
rm -rf build/web-bench-assets/assets && cp -r assets build/web-bench-assets/assets
cp -r "$work/i100k/Level/." build/web-bench-assets/assets/Level/
site100k=$(HI_WEB_ASSETS="$root/build/web-bench-assets/assets" bash scripts/web_build.sh build/web-bench)

serve() {  # serve SITE: sets $url
  /usr/bin/python3 scripts/web_serve.py "$1" --port 0 --quiet >"$work/serve.out" &
  server_pid=$!
  for _ in $(seq 100); do
    url=$(grep -o 'http://127.0.0.1:[0-9]*/' "$work/serve.out" || true)
    [ -n "$url" ] && return 0
    sleep 0.1
  done
  echo "web_bench: the page server did not start" >&2; exit 1
}

report() {  # report LABEL NATIVE_OUT BROWSER_OUT
  python3 - "$@" <<'PY'
import json, sys
label, native, browser = sys.argv[1], sys.argv[2], sys.argv[3]
na, nb = [json.loads(l) for l in open(native) if l.startswith("{")][-2:]
b = json.loads(open(browser).read().strip().splitlines()[-1])
ba, bb = b["at10"], b["end"]
def per(a, z, key):
    return (z.get(key, 0) * z["frames"] - a.get(key, 0) * a["frames"]) / (z["frames"] - a["frames"])
print(f"{label}: {nb['plants']} plants, {nb['seconds']:.0f} s of play (native cut {nb['cut']}, browser cut {bb['cut']})")
rows = [(name, per(na, nb, key), per(ba, bb, key))
        for key, name in (("ms_frame", "whole frame"), ("ms_physics", "physics step"), ("ms_render", "render"))]
# The native run draws nothing (headless); the page draws every frame with WebGL2 in software.
rows.insert(1, ("frame, drawing left out", rows[0][1] - rows[2][1], rows[0][2] - rows[2][2]))
for name, n, w in rows:
    print(f"  {name:24s} native {n:7.3f} ms   browser {w:7.3f} ms   = {w / n if n else float('nan'):.2f}x")
print(f"  page start to the first main-scene frame: {b['firstFrameMs']:.0f} ms"
      f" (island load in the page {bb.get('island_load_ms', 0):.0f} ms, native {nb.get('island_load_ms', 0):.0f} ms)")
PY
}

native_run() {  # native_run LABEL ARGS...
  label=$1; shift
  printf '{"at":10,"do":"state"}\n' >"$work/$label.jsonl"
  "$native" --headless --bot --seed 1 --seconds "$seconds" --state-json --data-dir "$work/data-$label" \
    --script "$work/$label.jsonl" "$@" 2>/dev/null | grep '^{' >"$work/$label.native"
}

native_run island1
serve "$site"
(cd web && node bench/browser_bench.mjs "$url" "$seconds" 1) >"$work/island1.browser"
kill "$server_pid"; server_pid=
report "island 1" "$work/island1.native" "$work/island1.browser"

native_run island100k --assets "$work/i100k"
serve "$site100k"
(cd web && node bench/browser_bench.mjs "$url" "$seconds" 1) >"$work/island100k.browser"
kill "$server_pid"; server_pid=
report "100 000 plants" "$work/island100k.native" "$work/island100k.browser"

echo "page files (build/web/site):"
total=0; totalgz=0
for f in harvester.wasm harvester.js harvester.data index.html; do
  raw=$(stat -c %s "$site/$f"); gz=$(gzip -9 -c "$site/$f" | wc -c)
  total=$((total + raw)); totalgz=$((totalgz + gz))
  printf '  %-15s %9d bytes raw %9d gzipped\n' "$f" "$raw" "$gz"
done
printf '  %-15s %9d bytes raw %9d gzipped (%.2f MB)\n' "all" "$total" "$totalgz" "$(echo "$totalgz / 1048576" | bc -l)"
