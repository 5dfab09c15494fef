#!/usr/bin/env python3
"""Turns the island maps (tools/islands/maps/*.txt) into level templates (assets/Level/*.json).

    python3 tools/islands/build_islands.py            # every map
    python3 tools/islands/build_islands.py Island03   # one map
    python3 tools/islands/build_islands.py --check    # only validate, write nothing
    python3 tools/islands/build_islands.py --maps DIR --out DIR   # other maps (test islands)

A map is a few header lines ("cell SIZE"), then "map", then one text line per row of cells.
The last line is the shore row, which opens onto the home yard (x from -12.5 to 12.5) at
z = 25; rows above it go further out along +z, columns are centred on x = 0.

    ~  water (no ground)     .  bare ground      1-5  ground with a plant of that kind
    T  TNT block             S  strengthening block

Each template holds:
- "Island Cell": the ground, one box per run of ground cells in a row (drops recognise the
  ground by this parent's name);
- "Walls": invisible boxes along every coast edge except the yard's opening, so neither the
  car nor a bouncing drop can leave the island;
- "Field": the field component with its plants in "m_Cells", one text per row of the map
  (one line of the file each): the row's z, then each plant's kind and x ("Z KIND X KIND X");
- "Props": the pick-ups.

The tool also checks that the car can reach every plant: a plant must touch a cell where the
car fits (all eight neighbours are ground) that is connected to the shore.
"""

import json
import sys
from collections import deque
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent
MAPS = HERE / "maps"
OUT = ROOT / "assets" / "Level"

SHORE_Z = 25.0  # world z of the shore row's near edge
YARD_HALF_WIDTH = 12.5  # the yard's opening onto the shore row, |x| up to this
WALL_HEIGHT = 6.0  # above the highest jump of a drop (8 units per second up: 3.3)
WALL_THICKNESS = 0.5
GROUND_DEPTH = 1.0
PLANT_CHARS = "12345"
GROUND_CHARS = ".12345TS"


class MapError(Exception):
    pass


def parse(path):
    cell = 1.0
    rows = None
    for lineno, raw in enumerate(path.read_text().splitlines(), 1):
        line = raw.rstrip()
        if rows is not None:
            if not line:
                continue
            bad = set(line) - set("~" + GROUND_CHARS)
            if bad:
                raise MapError(f"{path.name}:{lineno}: unknown map characters {''.join(sorted(bad))!r}")
            rows.append(line)
            continue
        if not line or line.startswith("#"):
            continue
        key, _, value = line.partition(" ")
        if key == "cell":
            cell = float(value)
        elif key == "map":
            rows = []
        else:
            raise MapError(f"{path.name}:{lineno}: expected 'cell SIZE' or 'map', got {line!r}")
    if not rows:
        raise MapError(f"{path.name}: no map rows")
    width = max(len(r) for r in rows)
    rows = [r.ljust(width, "~") for r in rows]
    # Row 0 is the shore: the last line of the file.
    return cell, list(reversed(rows))


def r2(v):
    return round(v, 3)


class Island:
    def __init__(self, name, cell, rows):
        self.name, self.cell, self.rows = name, cell, rows
        self.height, self.width = len(rows), len(rows[0])
        self.cx = (self.width - 1) / 2.0

    def x(self, c):
        return (c - self.cx) * self.cell

    def z(self, r):
        return SHORE_Z + (r + 0.5) * self.cell

    def ground(self, r, c):
        if r < 0:
            # Below the shore row lies the yard, where it opens.
            return abs(self.x(c)) <= YARD_HALF_WIDTH
        if r >= self.height or c < 0 or c >= self.width:
            return False
        return self.rows[r][c] in GROUND_CHARS

    def tiles(self):
        out = []
        for r in range(self.height):
            c = 0
            while c < self.width:
                if not self.ground(r, c):
                    c += 1
                    continue
                start = c
                while c < self.width and self.ground(r, c):
                    c += 1
                x0, x1 = self.x(start) - self.cell / 2, self.x(c - 1) + self.cell / 2
                # Alternate two greens row by row: a mown look that shows the car's speed.
                out.append({
                    "name": "Tile",
                    "position": [r2((x0 + x1) / 2), -GROUND_DEPTH / 2, r2(self.z(r))],
                    "scale": [r2(x1 - x0), GROUND_DEPTH, r2(self.cell)],
                    "components": [
                        {"type": "BoxCollider"},
                        {"type": "MeshRenderer", "mesh": "box",
                         "material": "IslandGround" if r % 2 == 0 else "IslandGroundLight", "castShadows": False},
                    ],
                })
        return out

    def walls(self):
        # Edges between ground and non-ground, merged along rows (x) and columns (z).
        h = {}  # (r, side) -> list of columns; side +1: north edge of row r, -1: south edge
        v = {}  # (c, side) -> list of rows; side +1: east edge of column c, -1: west edge
        for r in range(self.height):
            for c in range(self.width):
                if not self.ground(r, c):
                    continue
                for dr in (1, -1):
                    if not self.ground(r + dr, c):
                        h.setdefault((r, dr), []).append(c)
                for dc in (1, -1):
                    if not self.ground(r, c + dc):
                        v.setdefault((c, dc), []).append(r)
        out = []
        half = self.cell / 2
        # A wall's end reaches past its run only to close an outer corner of the ground; where
        # the cell beyond the end is ground, the wall stops at the cell edge, so no stub pokes
        # into the walkable ground for the car to wedge against.
        t = WALL_THICKNESS
        for (r, side), cols in sorted(h.items()):
            for a, b in runs(cols):
                x0 = self.x(a) - half - (0 if self.ground(r + side, a - 1) else t)
                x1 = self.x(b) + half + (0 if self.ground(r + side, b + 1) else t)
                z = self.z(r) + side * (half + t / 2)
                out.append(wall((x0 + x1) / 2, z, x1 - x0, t))
        for (c, side), rs in sorted(v.items()):
            for a, b in runs(rs):
                z0 = self.z(a) - half - (0 if self.ground(a - 1, c + side) else t)
                z1 = self.z(b) + half + (0 if self.ground(b + 1, c + side) else t)
                x = self.x(c) + side * (half + t / 2)
                out.append(wall(x, (z0 + z1) / 2, t, z1 - z0))
        return out

    def cells(self):
        """The plants in placement order, one text per map row: "Z KIND X KIND X ..."."""
        out = []
        for r in range(self.height):
            row = [f"{ch} {number(self.x(c))}" for c, ch in enumerate(self.rows[r]) if ch in PLANT_CHARS]
            if row:
                out.append(" ".join([number(self.z(r))] + row))
        return out

    def props(self):
        out = []
        for r in range(self.height):
            for c in range(self.width):
                ch = self.rows[r][c]
                if ch in "TS":
                    out.append({"template": "Prop/TNT" if ch == "T" else "Prop/Strengthen",
                                "position": [r2(self.x(c)), 0, r2(self.z(r))]})
        return out

    def check(self):
        # Cells where the car fits: every neighbour is ground.
        def fits(r, c):
            return all(self.ground(r + dr, c + dc) for dr in (-1, 0, 1) for dc in (-1, 0, 1))

        seen = set()
        todo = deque((0, c) for c in range(self.width) if fits(0, c))
        seen.update(todo)
        while todo:
            r, c = todo.popleft()
            for dr, dc in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                n = (r + dr, c + dc)
                if n not in seen and 0 <= n[0] < self.height and 0 <= n[1] < self.width and fits(*n):
                    seen.add(n)
                    todo.append(n)
        problems = []
        for r in range(self.height):
            for c in range(self.width):
                if self.rows[r][c] in PLANT_CHARS + "TS":
                    if not any((r + dr, c + dc) in seen for dr in (-1, 0, 1) for dc in (-1, 0, 1)):
                        problems.append(f"row {self.height - r} column {c + 1}")
        if not any(fits(0, c) for c in range(self.width)):
            problems.append("the shore row does not open onto the yard")
        if problems:
            raise MapError(f"{self.name}: the car cannot reach " + ", ".join(problems[:8]) +
                           (" …" if len(problems) > 8 else ""))

    def template(self):
        cells = self.cells()
        return {
            "name": self.name,
            "children": [
                {"name": "Island Cell", "children": self.tiles()},
                {"name": "Walls", "children": self.walls()},
                {"name": "Field",
                 "components": [{"type": "TestCell", "m_Effect": {"asset": "Effect/PlantBurst"},
                                 "m_Cells": CellRows(cells)}]},
                {"name": "Props", "children": self.props()},
            ],
        }, sum(len(row.split()) // 2 for row in cells)


def number(v):
    """A coordinate as short text that reads back as r2(v): whole numbers without ".0"."""
    text = repr(r2(v))
    return text[:-2] if text.endswith(".0") else text


def runs(values):
    values = sorted(values)
    start = prev = values[0]
    for v in values[1:]:
        if v != prev + 1:
            yield start, prev
            start = v
        prev = v
    yield start, prev


def wall(x, z, sx, sz):
    return {"name": "Wall", "position": [r2(x), WALL_HEIGHT / 2 - GROUND_DEPTH, r2(z)],
            "scale": [r2(sx), WALL_HEIGHT, r2(sz)], "components": [{"type": "BoxCollider"}]}


class CellRows(list):
    """A field's plant list, written one map row per line."""


def compact(value, pad):
    if isinstance(value, CellRows):
        rows = [json.dumps(row) for row in value]
        inner = (",\n" + pad + "  ").join(rows)
        return f"[\n{pad}  {inner}\n{pad}]"
    if isinstance(value, dict):
        return "{" + ",".join(json.dumps(k) + ":" + compact(v, pad) for k, v in value.items()) + "}"
    if isinstance(value, list):
        return "[" + ",".join(compact(v, pad) for v in value) + "]"
    return json.dumps(value, separators=(",", ":"))


def dump(node, indent=0):
    """JSON with one scene object (or one row of a field's plants) per line, so map edits give
    readable diffs."""
    pad = "  " * indent
    kids = node.get("children")
    if not kids:
        return pad + compact(node, pad)
    head = {k: v for k, v in node.items() if k != "children"}
    text = json.dumps(head, separators=(",", ":"))[:-1]
    if len(head):
        text += ","
    inner = ",\n".join(dump(k, indent + 1) for k in kids)
    return f'{pad}{text}"children":[\n{inner}\n{pad}]}}'


def main(argv):
    check_only = "--check" in argv
    maps, out = MAPS, OUT
    names = []
    args = iter(argv)
    for a in args:
        if a == "--maps":
            maps = Path(next(args))
        elif a == "--out":
            out = Path(next(args))
        elif not a.startswith("--"):
            names.append(a)
    paths = [maps / f"{n}.txt" for n in names] if names else sorted(maps.glob("Island*.txt"))
    out.mkdir(parents=True, exist_ok=True)
    failed = False
    for path in paths:
        try:
            cell, rows = parse(path)
            island = Island(path.stem, cell, rows)
            island.check()
            tpl, count = island.template()
        except MapError as e:
            print(f"error: {e}", file=sys.stderr)
            failed = True
            continue
        if maps == MAPS and not 1000 <= count <= 16000:
            print(f"warning: {path.stem} has {count} plants (islands hold 1 000 to 16 000)", file=sys.stderr)
        if not check_only:
            (out / f"{path.stem}.json").write_text(dump(tpl) + "\n")
        print(f"{path.stem}: {island.width} x {island.height} cells, {count} plants")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
