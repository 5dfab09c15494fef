#!/usr/bin/env python3
"""Enlarges island maps by a factor, keeping their shapes: every cell of the new map takes the
character of the old cell it falls in (ponds, coasts and plant kinds grow alike), the shore row
stays the last row, and a pick-up (T, S) stays a single cell. Optionally keeps a
strengthening block (S) only on every Nth island (islands 1, 1+N, 1+2N, ...: the first S of
the map), the others becoming bare ground.

    python3 tools/islands/scale_maps.py FACTOR [--strengthen-every N] [--maps DIR] [NAMES...]

Scaling can leave a notch of land one or two cells wide between water on both sides (a
pond's fringe, say), where the car wedges; such notches become water. A plant the larger map
leaves out of the car's reach (at the end of a narrow inlet, say) becomes bare ground. It rewrites the maps in place (tools/islands/maps by default); then run
build_islands.py.
"""

import re
import sys
from pathlib import Path

import build_islands

MAPS = Path(__file__).resolve().parent / "maps"
PICKUPS = "TS"


def scale_rows(rows, f):
    body, shore = rows[:-1], rows[-1]
    h, w = len(body), len(shore)
    nh, nw = max(1, round(h * f)), max(1, round(w * f))

    def src(i, n_old):
        return min(n_old - 1, int(i / f))

    def first(i):
        return i == 0 or int((i - 1) / f) != int(i / f)

    def filler(row, c):
        # A pick-up's copies become what stands beside it.
        for d in (-1, 1, -2, 2):
            if 0 <= c + d < len(row) and row[c + d] not in PICKUPS:
                return row[c + d]
        return "."

    out = []
    for r in range(nh):
        old = body[src(r, h)]
        line = []
        for c in range(nw):
            oc = src(c, w)
            ch = old[oc] if oc < len(old) else "~"
            if ch in PICKUPS and not (first(r) and first(c)):
                ch = filler(old, oc)
            line.append(ch)
        out.append("".join(line))
    # The shore row keeps its single row, stretched sideways.
    out.append("".join(shore[src(c, w)] if shore[src(c, w)] not in PICKUPS else "." for c in range(nw)))
    return out


def fill_notches(rows):
    """Water for land cells one or two wide between water on both sides, across or along, as
    the scaled map has them (one pass, so wider ground is never eaten away); the shore row
    stays as it is."""
    out = [list(r) for r in rows]
    body = len(rows) - 1
    for i in range(body):
        for j in range(len(rows[i])):
            for di, dj in ((0, 1), (1, 0)):
                for n in (1, 2):
                    cells = [(i + di * k, j + dj * k) for k in range(n)]
                    ends = [(i - di, j - dj), (i + di * n, j + dj * n)]
                    if any(not (0 <= a < body and 0 <= b < len(rows[a])) for a, b in cells + ends):
                        continue
                    if all(rows[a][b] == "~" for a, b in ends) and \
                            all(rows[a][b] not in "~" + PICKUPS for a, b in cells):
                        for a, b in cells:
                            out[a][b] = "~"
    return ["".join(r) for r in out]


def clear_unreachable(path, head, rows):
    """Bare ground where build_islands.py finds a plant or pick-up the car cannot reach."""
    for _ in range(20):
        path.write_text("\n".join(head + rows) + "\n")
        cell, parsed = build_islands.parse(path)
        try:
            build_islands.Island(path.stem, cell, parsed).check()
            return rows
        except build_islands.MapError as e:
            spots = re.findall(r"row (\d+) column (\d+)", str(e))
            if not spots:
                raise
            for r, c in spots:
                i, j = int(r) - 1, int(c) - 1
                rows[i] = rows[i][:j] + "." + rows[i][j + 1:]
    return rows


def main(argv):
    f = float(argv[0])
    every, maps, names = 0, MAPS, []
    args = iter(argv[1:])
    for a in args:
        if a == "--strengthen-every":
            every = int(next(args))
        elif a == "--maps":
            maps = Path(next(args))
        else:
            names.append(a)
    paths = [maps / f"{n}.txt" for n in names] if names else sorted(maps.glob("Island*.txt"))
    for path in paths:
        lines = path.read_text().split("\n")
        while lines and lines[-1] == "":
            lines.pop()
        at = lines.index("map")
        head, rows = lines[:at + 1], lines[at + 1:]
        rows = fill_notches(scale_rows(rows, f))
        if every:
            n = int(re.sub(r"\D", "", path.stem))
            keep = (n - 1) % every == 0
            fixed = []
            for row in rows:
                if "S" in row:
                    if keep:
                        first = row.index("S")
                        row = row[:first + 1] + row[first + 1:].replace("S", ".")
                        keep = False
                    else:
                        row = row.replace("S", ".")
                fixed.append(row)
            rows = fixed
        rows = clear_unreachable(path, head, rows)
        plants = sum(ch in "12345" for row in rows for ch in row)
        head = [re.sub(r"^# Island (\d+): \d+ plants", r"# Island \1: %d plants" % plants, line) for line in head]
        path.write_text("\n".join(head + rows) + "\n")
        print(f"{path.stem}: {len(rows[-1])} x {len(rows)} cells, {plants} plants")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
