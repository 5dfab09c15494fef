#!/usr/bin/env python3
"""Draws the 32 island maps (tools/islands/maps/IslandNN.txt) from a few shape rules.

The maps are the island designs we edit by hand afterwards; this script only gives every
island its first draft, so run it once for a new island and then touch the map itself.
Running it again overwrites the drafts (pass the island numbers to redo only some).

Rules of the drafts:
- island n carries about 400 + 84 (n - 1) plants (island 32: about 3 000);
- the bottom row is the shore facing the home yard and is at least 27 cells wide so the
  yard (x from -12 to 12) opens onto it;
- a ring of bare ground runs along the coast so the car can drive round every plant;
- harder plant kinds appear from later islands on, placed in bands further from the shore;
- from island 4 on a few ponds break the field, from island 2 on pick-ups lie on paths.
"""

import math
import random
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
MAPS = HERE / "maps"
ISLANDS = 32


def target_plants(n):
    return 400 + 84 * (n - 1)


def kinds_for(n):
    """Plant kinds island n uses, easiest first."""
    return list(range(1, min(5, 1 + (n + 2) // 4) + 1))


def draw(n, scale):
    rnd = random.Random(1000 + n)
    # Aspect: a little deeper than wide, so the camera's work view shows rows ahead.
    width = max(27, int(round(math.sqrt(target_plants(n) * scale / 1.25))))
    height = max(18, int(round(width * 1.25)))
    if width % 2 == 0:
        width += 1
    cx = (width - 1) / 2.0
    wobble = [rnd.uniform(-0.06, 0.06) for _ in range(8)]
    phase = rnd.uniform(0, math.tau)
    grid = [["~"] * width for _ in range(height)]
    for r in range(height):
        t = r / (height - 1)  # 0 at the shore, 1 at the far coast
        # Full width near the shore, rounding off toward the far coast (superellipse).
        profile = (1.0 - max(0.0, t - 0.15) ** 2.6 / (0.85 ** 2.6)) ** (1 / 2.6)
        w = sum(a * math.sin((k + 1) * t * math.pi + phase) for k, a in enumerate(wobble))
        half = (width / 2.0) * max(0.0, profile) * (1.0 + w)
        if r < 3:
            half = max(half, 13.5)
        for c in range(width):
            if abs(c - cx) <= half:
                grid[r][c] = "."
    # Ponds on later islands: round holes away from the coast.
    if n >= 4:
        for _ in range(1 + n // 8):
            pr = rnd.randint(height // 3, height - height // 4)
            pc = rnd.randint(width // 4, width - width // 4)
            rad = rnd.uniform(1.6, 2.6)
            for r in range(height):
                for c in range(width):
                    if (r - pr) ** 2 + (c - pc) ** 2 <= rad * rad:
                        grid[r][c] = "~"
    # Plants everywhere at least two cells from water or the map's edge (bare ring).
    def near_water(r, c, d):
        for dr in range(-d, d + 1):
            for dc in range(-d, d + 1):
                rr, cc = r + dr, c + dc
                if rr < 0 or rr >= height or cc < 0 or cc >= width or grid[rr][cc] == "~":
                    if not (rr < 0 and abs(cc - cx) <= 13):  # the shore side opens onto the yard
                        return True
        return False

    kinds = kinds_for(n)
    plants = []
    for r in range(height):
        for c in range(width):
            if grid[r][c] == "." and r >= 1 and not near_water(r, c, 2):
                plants.append((r, c))
    for r, c in plants:
        t = r / (height - 1)
        # Harder kinds further out, with some noise at the band edges.
        band = t * len(kinds) + rnd.uniform(-0.35, 0.35)
        k = kinds[max(0, min(len(kinds) - 1, int(band)))]
        grid[r][c] = str(k)
    # A bare lane down the middle every so often, and pick-ups on it.
    if n >= 2:
        lane = int(cx)
        for r in range(2, height):
            if grid[r][lane] in "12345" and r % 9 in (0, 1):
                grid[r][lane] = "."
        spots = [(r, lane) for r in range(3, height - 3) if grid[r][lane] == "."]
        rnd.shuffle(spots)
        for i, (r, c) in enumerate(spots[: 2 + n // 6]):
            grid[r][c] = "T" if i % 2 == 0 else "S"
    return grid, sum(1 for row in grid for ch in row if ch in "12345")


def design(n):
    scale = 1.2
    for _ in range(40):
        grid, count = draw(n, scale)
        if abs(count - target_plants(n)) <= target_plants(n) * 0.04:
            break
        scale *= math.sqrt(target_plants(n) / max(count, 1))
    return grid, count


def main():
    MAPS.mkdir(exist_ok=True)
    wanted = [int(a) for a in sys.argv[1:]] or list(range(1, ISLANDS + 1))
    for n in wanted:
        grid, count = design(n)
        lines = [
            f"# Island {n}: {count} plants of kinds {', '.join(map(str, kinds_for(n)))}",
            "# Legend: ~ water, . bare ground, 1-5 plant kind, T TNT block, S strengthening block.",
            "# The last map line is the shore facing the home yard; columns are centred on x = 0.",
            "cell 1.0",
            "map",
        ]
        lines += ["".join(row) for row in reversed(grid)]
        (MAPS / f"Island{n:02d}.txt").write_text("\n".join(lines) + "\n")
        print(f"Island{n:02d}: {len(grid[0])} x {len(grid)}, {count} plants")


if __name__ == "__main__":
    main()
