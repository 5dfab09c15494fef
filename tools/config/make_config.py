#!/usr/bin/env python3
"""Writes assets/config.json, the configuration table: upgrade prices and island rows.

Run from anywhere:  python3 tools/config/make_config.py
The output is committed; change this script, run it and commit both.

Price curve. A sold drop pays 2 gold on island 1 and 0.3 more on each later island, and a
first load is 90 drops (180 gold on top of the 100 a new player starts with). The curve is
meant to give (the balance run checks it, see the README's balance section):
  * a first upgrade after the first sale, not before: the level-1 prices lie between 130 and
    180 gold, above the 100 gold of a new save, and 280 gold buys one or two of them;
  * prices that outgrow the income: a price grows by about 35 % a level (and a little more
    early on), while a load grows from 90 to 390 drops and a drop's value rises with the
    island. Upgrades come quickly on the first islands and slowly later, so the islands grow
    steadily longer (island 1 about 4 minutes, island 32 about 16) instead of the car
    outrunning them;
  * levels around 20 by island 32 for the uncapped upgrades (rotation speed, blade size, car
    speed). Rows far beyond that exist so every row is complete: from level 36 a price rises by
    the same step each level (it stays within the table's 32-bit whole numbers), and levels
    above 60 keep the level-60 prices.
Blade count and car capacity stop at level 11 in the upgrade window; their rows above 10
exist only so that every row is complete.
The price of level L is base * (1 + 0.3 (L - 1)) * 1.35 ^ (L - 1): about 11 times the base at
level 6, 240 times at level 14 and 5 600 times at level 23, rounded to a readable figure and
kept strictly rising.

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
    "sawBlades": 180,    # blade count: one more blade cuts a wider path
    "rotateSpeed": 130,  # blade rotation speed
    "sawSize": 150,      # blade size
    "carCapacity": 160,  # car capacity (+30 drops) and trolley capacity
    "carSpeed": 140,     # car speed and trolley speed
}
GROWTH = 1.35       # price ratio of one level to the one before, beyond the linear part
LINEAR = 0.3        # the early levels' extra rise
KNEE = 36           # from here on a price rises by the same step each level

# Softest to toughest.
PLANTS = ["Grass", "Flower", "Bush", "Corn", "Sunflower", "Pumpkin", "Cactus", "Bamboo"]


def readable(x):
    """Rounds to a figure a player reads at a glance: 5s, 10s, 50s, then 100s."""
    for limit, step in ((100, 5), (1000, 10), (10000, 50)):
        if x < limit:
            return int(round(x / step) * step)
    return int(round(x / 100) * 100)


def price_column(base):
    prices, last, step = [], 0, 0
    for level in range(1, LEVELS + 1):
        if level <= KNEE:
            p = readable(base * (1 + LINEAR * (level - 1)) * GROWTH ** (level - 1))
        else:
            p = last + step
        p = max(p, last + 5)
        step = p - last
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
