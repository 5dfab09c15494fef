#!/usr/bin/env python3
"""Writes assets/config.json, the configuration table: upgrade prices and island rows.

Run from anywhere:  python3 tools/config/make_config.py
The output is committed; change this script, run it and commit both.

Price curve. A sold drop pays 2 gold on island 1 and 0.3 more on each later island, and a
first load is 90 drops (180 gold on top of the 100 a new player starts with). Every column
starts on one curve, base * (1 + 0.3 (L - 1)) * 1.35 ^ (L - 1), so that:
  * a first upgrade comes after the first sale, not before: the level-1 prices lie between 130
    and 180 gold, above the 100 gold of a new save, and 280 gold buys one or two of them;
  * the first islands' upgrades come quickly (island 1 plays the same as before).
Then the columns part (SHAPES):
  * blade count and the capacities stop at level 11. After level 4 a blade-count level costs
    1.7 times the one before (about 39 600 gold for the last), so its cap stays a goal until the
    middle of the game, also for a player who watches every video: bought out sooner, the blade
    count left that player nothing worth buying for whole islands in the middle of the game.
    A capacity level costs 1.5 times the one before up to level 6, then 1.22 times (2 700 and
    3 300 gold for levels 7 and 8), and the last two 20 000 and 60 000 (EASE, TOP): a player
    without videos buys the cheapest upgrade first, so cheap middle levels of capacity reach it
    in the middle of the game (fewer trips to the sell pad), while the dear last two keep the
    video player saving on islands 14-16 instead of owning its whole capacity on island 13;
  * blade spin, blade size and car speed win back the harvest speed each island takes (80 a
    island, the toughest kind 80 more a kind; a level of spin or size gives 35). From level 6
    a level costs the same step more (0.8 times the base for spin and size, 1.0 for speed), so
    a player who never watches a video keeps up with the islands on the sale gold alone and is
    not left cutting at the slowest harvest speed while a video player drives at full speed;
  * from level 20 a level of car speed costs 1.25 times the one before (about 4 250 gold at
    level 20, 31 400 at level 29): the car's top speed (level 30, shared with the trolley's
    speed) stays a goal to the middle of the game, also for a player who watches every video,
    and a player without videos still has speed levels to save for on islands 17-25, where
    otherwise only the 30 000-gold spin and size levels were left to buy;
  * from level 31 a level of spin or size costs 30 000 gold, 3 % more each level (about
    44 000 at level 44): a late island's sale gold (about 70 000-100 000 without videos) then
    buys its two or three levels over the island, instead of all of them on arrival with the
    gold saved while the last island lasted, so something stays worth saving for.
Blade count and car capacity stop at level 11 in the upgrade window; their rows above 11 exist
only so that every row is complete (5 gold apart). Levels above 60 keep the level-60 prices.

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
CAPPED = 11         # blade count and capacity stop at this level
# Each column's shape after its first levels: "steep" (capped upgrades, a growth rate per level
# from the knee on) or "linear" (a step per level, in units of the base, from the knee on).
SHAPES = {
    "sawBlades": ("steep", 4, 1.7),
    "rotateSpeed": ("linear", 6, 0.8),
    "sawSize": ("linear", 6, 0.8),
    "carCapacity": ("steep", 4, 1.5),
    "carSpeed": ("linear", 6, 1.0),
}
# The car's speed stops growing at level 30 (600). From the level given here on, up to LATE,
# each level costs the given factor times the one before, so the top speed stays a goal for
# the middle of the game, also for a player who watches every video (the trolley's speed
# shares the column).
CLIMB = {"carSpeed": (20, 1.25)}
# Capacity, bought by a player without videos only where it is the cheapest upgrade: from the
# level given here a level costs the factor times the one before (its middle levels come in the
# middle of the game, for fewer trips to the sell pad), and its last levels before the cap cost
# the fixed prices after it, so that a video player (twice the gold) saves for them on islands
# 14-16 instead of owning its whole capacity on island 13.
EASE = {"carCapacity": (7, 1.22)}
TOP = {"carCapacity": [20000, 60000]}
LATE = 30           # beyond this level an uncapped column's price grows by LATE_GROWTH a level
LATE_GROWTH = 1.12
# Beyond LATE a level of blade spin or size costs this much at first, growing by the factor a
# level (see the comment at the top); other columns grow by LATE_GROWTH.
LATE_PRICE = {"rotateSpeed": (30000, 1.03), "sawSize": (30000, 1.03)}

# Softest to toughest.
PLANTS = ["Grass", "Flower", "Bush", "Corn", "Sunflower", "Pumpkin", "Cactus", "Bamboo"]
# The islands where the window of kinds moves one plant up the ladder. From island 6 the maps
# grow at most four kinds (five would slow the car below what a player without videos can buy
# back), so a new plant shows on top: Bush on 9, Corn on 10 (a fourth kind), Sunflower on 14,
# Pumpkin on 17, Cactus on 21 and Bamboo on 25. Kind 5, unused there, repeats the top plant.
LADDER = [9, 17, 21, 25]


def readable(x):
    """Rounds to a figure a player reads at a glance: 5s, 10s, 50s, then 100s."""
    for limit, step in ((100, 5), (1000, 10), (10000, 50)):
        if x < limit:
            return int(round(x / step) * step)
    return int(round(x / 100) * 100)


def curve(base, level):
    """The first levels' curve: base * (1 + 0.3 (L - 1)) * 1.35 ^ (L - 1)."""
    return base * (1 + LINEAR * (level - 1)) * GROWTH ** (level - 1)


def price_column(name, base):
    shape, knee, rate = SHAPES[name]
    prices, last, step = [], 0, 0
    for level in range(1, LEVELS + 1):
        top = TOP.get(name, [])
        if CAPPED - len(top) <= level < CAPPED:
            p = top[level - (CAPPED - len(top))]
        elif name in EASE and EASE[name][0] <= level < CAPPED:
            p = readable(last * EASE[name][1])
        elif level <= knee:
            p = readable(curve(base, level))
        elif shape == "steep":
            # Capped upgrades: the early curve, then a faster rise, so the last levels before
            # the cap stay a goal until the middle of the game.
            p = readable(curve(base, level) * (rate / GROWTH) ** (level - knee))
        elif name in CLIMB and CLIMB[name][0] <= level <= LATE:
            p = readable(last * CLIMB[name][1])
        elif level <= LATE:
            # Uncapped upgrades: after the knee each level costs the same step more, so the
            # income of later islands keeps buying levels instead of running behind the curve.
            p = readable(curve(base, knee) + rate * base * (level - knee))
        else:
            # The last islands' income is large: beyond LATE a level costs more again, so there
            # is still something to save for.
            if name in LATE_PRICE:
                first, growth = LATE_PRICE[name]
                p = readable(max(last * growth, first * growth ** (level - LATE - 1)))
            else:
                p = readable(last * LATE_GROWTH)
        if level > CAPPED and shape == "steep":
            # Rows beyond the cap only complete the table.
            p = last + 5
        p = max(p, last + 5)
        step = p - last
        prices.append(p)
        last = p
    return prices


def config_items():
    columns = {name: price_column(name, base) for name, base in BASES.items()}
    rows = []
    for i in range(LEVELS):
        row = {"id": i + 1, "level": i + 1}
        for name in ("sawBlades", "rotateSpeed", "sawSize", "carCapacity", "carSpeed"):
            row[name] = columns[name][i]
        rows.append(row)
    return rows


def ladder_step(island):
    """How far up the ladder island `island`'s kind 1 stands (see LADDER)."""
    return sum(1 for start in LADDER if island >= start)


def config_levels():
    rows = []
    for island in range(1, ISLANDS + 1):
        first = ladder_step(island)
        kinds = (PLANTS[first:] + PLANTS[-1:] * 5)[:5]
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
