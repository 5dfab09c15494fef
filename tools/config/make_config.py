#!/usr/bin/env python3
"""Writes assets/config.json, the configuration table: upgrade prices and island rows.

Run from anywhere:  python3 tools/config/make_config.py
The output is committed; change this script, run it and commit both.

Price curve. A sold drop pays 2 gold on island 1 and 0.3 more on each later island, and a
first load is 90 drops (180 gold on top of the 100 a new player starts with). The curve is
meant to give:
  * a first upgrade after the first sale, and a second one by the second sale: the level-1
    prices lie between 80 and 150 gold, so 280 gold buys one or two of them;
  * a steady rhythm on the first islands: level 2 costs about 1.6 times level 1, and from
    level 1 to 10 a price grows about ten-fold while a load grows from 90 to 390 drops and a
    drop's value rises with the island, so an upgrade costs roughly one to two loads
    throughout the first hour;
  * later islands that are steadily harder: past level 10 the price keeps growing faster than
    the income per load, so the uncapped upgrades (rotation speed, blade size, car speed)
    slow down instead of running away, and levels above 60 keep the level-60 prices.
Blade count and car capacity stop at level 11 in the upgrade window; their rows above 10
exist only so that every row is complete.
The price of level L is base * (1 + 0.55 (L - 1)) * (1 + (L - 1) / 15): nearly linear at first,
gently quadratic later (about 26 times the base at level 20, 165 times at level 60), rounded
to a readable figure and kept strictly rising.

Island rows. Island N uses the template "Level/IslandNN". Each island names five plant kinds:
kind 1 is the softest and kind 5 the toughest (the car cuts tougher kinds more slowly). The
kinds come from one ladder of eight plants; every eight islands the window of five moves one
plant up the ladder, so later islands grow tougher plants. A plant's drop template is its
name followed by "Drop". README.md beside this script lists the names for the content.
"""

import json
import os

LEVELS = 60
ISLANDS = 32

# Gold at level 1 of each price column.
BASES = {
    "sawBlades": 150,    # blade count: one more blade cuts a wider path
    "rotateSpeed": 80,   # blade rotation speed
    "sawSize": 100,      # blade size
    "carCapacity": 120,  # car capacity (+30 drops) and trolley capacity
    "carSpeed": 90,      # car speed and trolley speed
}

# Softest to toughest.
PLANTS = ["Grass", "Flower", "Bush", "Corn", "Sunflower", "Pumpkin", "Cactus", "Bamboo"]


def readable(x):
    """Rounds to a figure a player reads at a glance: 5s, 10s, 50s, then 100s."""
    for limit, step in ((100, 5), (1000, 10), (10000, 50)):
        if x < limit:
            return int(round(x / step) * step)
    return int(round(x / 100) * 100)


def price_column(base):
    prices, last = [], 0
    for level in range(1, LEVELS + 1):
        p = readable(base * (1 + 0.55 * (level - 1)) * (1 + (level - 1) / 15))
        p = max(p, last + 5)
        prices.append(p)
        last = p
    return prices


def config_items():
    columns = {name: price_column(base) for name, base in BASES.items()}
    rows = []
    for i in range(LEVELS):
        row = {"id": i + 1, "level": i + 1}
        for name in ("sawBlades", "rotateSpeed", "sawSize", "carCapacity", "carSpeed"):
            row[name] = columns[name][i]
        rows.append(row)
    return rows


def config_levels():
    rows = []
    for island in range(1, ISLANDS + 1):
        first = (island - 1) // 8
        kinds = PLANTS[first:first + 5]
        row = {"id": island, "levelRes": "Level/Island%02d" % island}
        for k, name in enumerate(kinds, 1):
            row["RockRes%d" % k] = name
        for k, name in enumerate(kinds, 1):
            row["GemRes%d" % k] = name + "Drop"
        rows.append(row)
    return rows


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = os.path.join(root, "assets", "config.json")
    items = config_items()
    levels = config_levels()
    # One row a line keeps the file readable and its diffs small.
    lines = ['{', '  "configItems": [']
    lines += ['    ' + json.dumps(r, separators=(',', ':')) + (',' if i + 1 < len(items) else '')
              for i, r in enumerate(items)]
    lines += ['  ],', '  "configLevels": [']
    lines += ['    ' + json.dumps(r, separators=(',', ':')) + (',' if i + 1 < len(levels) else '')
              for i, r in enumerate(levels)]
    lines += ['  ]', '}']
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    print("wrote", out)


if __name__ == "__main__":
    main()
