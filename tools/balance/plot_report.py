#!/usr/bin/env python3
"""Turns a balance report (harvester --headless --bot --until-island 32 --report FILE.csv) into
three PNG charts beside it, or in OUT_DIR:

  FILE-time.png      minutes of play per island, split into the first, second and third star
                     and the time after it (selling the last load, the way to the map)
  FILE-gold.png      gold earned and spent on each island, and the balance carried over
  FILE-upgrades.png  each upgrade's level on arrival, over the hours of play

    /usr/bin/python3 tools/balance/plot_report.py FILE.csv [OUT_DIR]

With --compare it sets the reports of several players side by side in one PNG: minutes per
island for each (and each one's ratio to the first), the gold each earned per island, and the
upgrade levels each had on arriving at each island:

    /usr/bin/python3 tools/balance/plot_report.py --compare OUT.png LABEL=FILE.csv LABEL=FILE.csv ...

Needs Debian's matplotlib (python3-matplotlib, installed by scripts/setup.sh).
"""

import csv
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

UPGRADES = [("blades", "blade count"), ("rotation", "blade rotation"), ("size", "blade size"),
            ("capacity", "car capacity"), ("speed", "car speed"), ("trolley_capacity", "trolley capacity"),
            ("trolley_speed", "trolley speed")]


def number(text, default=None):
    return float(text) if text not in ("", None) else default


def read(path):
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.DictReader(f))
    if not rows:
        raise SystemExit(f"plot_report: {path}: no island rows under the header")
    return rows


def time_chart(rows, out):
    islands = [int(r["island"]) for r in rows]
    parts = {"first star": [], "second star": [], "third star": [], "after": []}
    for r in rows:
        stay = number(r["left_s"]) - number(r["arrived_s"])
        stars = [number(r["one_star_s"]), number(r["two_stars_s"]), number(r["three_stars_s"])]
        last = 0.0
        for name, at in zip(("first star", "second star", "third star"), stars):
            part = (at - last) if at is not None else 0.0
            parts[name].append(part / 60)
            last = at if at is not None else last
        parts["after"].append(max(0.0, stay - last) / 60)
    fig, ax = plt.subplots(figsize=(11, 5))
    bottom = [0.0] * len(rows)
    for name, colour in zip(parts, ("#f2c14e", "#f78154", "#4d9078", "#b4b8ab")):
        ax.bar(islands, parts[name], bottom=bottom, label=name, color=colour)
        bottom = [b + v for b, v in zip(bottom, parts[name])]
    ax.set_xlabel("island")
    ax.set_ylabel("minutes of play")
    total = number(rows[-1]["left_s"]) / 3600
    ax.set_title(f"Time per island ({total:.1f} hours in all)")
    ax.set_xticks(islands)
    ax.legend()
    fig.tight_layout()
    fig.savefig(out, dpi=100)
    plt.close(fig)


def gold_chart(rows, out):
    islands = [int(r["island"]) for r in rows]
    earned = [number(r["gold_earned"], 0) / 1000 for r in rows]
    spent = [number(r["gold_spent"], 0) / 1000 for r in rows]
    balance, carried = [], 100.0 / 1000
    for e, s in zip(earned, spent):
        carried += e - s
        balance.append(carried)
    fig, ax = plt.subplots(figsize=(11, 5))
    width = 0.4
    ax.bar([i - width / 2 for i in islands], earned, width, label="earned", color="#f2c14e")
    ax.bar([i + width / 2 for i in islands], spent, width, label="spent on upgrades", color="#4d9078")
    ax.plot(islands, balance, color="#333333", marker="o", markersize=3, label="gold on leaving")
    ax.set_xlabel("island")
    ax.set_ylabel("thousand gold")
    ax.set_title("Gold balance")
    ax.set_xticks(islands)
    ax.legend()
    fig.tight_layout()
    fig.savefig(out, dpi=100)
    plt.close(fig)


def upgrades_chart(rows, out):
    hours = [number(r["arrived_s"]) / 3600 for r in rows]
    fig, ax = plt.subplots(figsize=(11, 5))
    for key, label in UPGRADES:
        ax.step(hours, [int(r[key]) for r in rows], where="post", label=label)
    ax.set_xlabel("hours of play (on arrival at each island)")
    ax.set_ylabel("level")
    ax.set_title("Upgrade levels over time")
    ax.legend(ncol=2)
    fig.tight_layout()
    fig.savefig(out, dpi=100)
    plt.close(fig)


def stay_minutes(r):
    return (number(r["left_s"]) - number(r["arrived_s"])) / 60


def compare_chart(reports, out):
    """`reports`: (label, rows) pairs; the first is the one the others are measured against."""
    colours = ["#4d9078", "#f78154", "#3a6ea5", "#b08d57"]
    fig, (time_ax, gold_ax, level_ax) = plt.subplots(3, 1, figsize=(11, 13))
    width = 0.8 / len(reports)
    first = {int(r["island"]): stay_minutes(r) for r in reports[0][1]}
    ratio_ax = time_ax.twinx()
    for n, (label, rows) in enumerate(reports):
        colour = colours[n % len(colours)]
        islands = [int(r["island"]) for r in rows]
        minutes = [stay_minutes(r) for r in rows]
        hours = number(rows[-1]["left_s"]) / 3600
        time_ax.bar([i - 0.4 + width * (n + 0.5) for i in islands], minutes, width, color=colour,
                    label=f"{label} ({hours:.1f} h in all)")
        if n > 0:
            pairs = [(i, m / first[i]) for i, m in zip(islands, minutes) if first.get(i)]
            ratio_ax.plot([i for i, _ in pairs], [q for _, q in pairs], color=colour, marker="o", markersize=3,
                          linestyle="--", label=f"{label} / {reports[0][0]}")
        gold_ax.plot(islands, [number(r["gold_earned"], 0) / 1000 for r in rows], color=colour, marker="o",
                     markersize=3, label=label)
        for key, style in (("rotation", "-"), ("size", "--"), ("speed", ":"), ("capacity", "-.")):
            level_ax.plot(islands, [int(r[key]) for r in rows], color=colour, linestyle=style,
                          label=f"{label}: {dict(UPGRADES)[key]}")
    time_ax.set_ylabel("minutes of play")
    time_ax.set_title("Minutes per island")
    ratio_ax.set_ylabel("times as long")
    ratio_ax.set_ylim(bottom=0)
    lines, labels = time_ax.get_legend_handles_labels()
    more, more_labels = ratio_ax.get_legend_handles_labels()
    time_ax.legend(lines + more, labels + more_labels, loc="upper left")
    gold_ax.set_ylabel("thousand gold")
    gold_ax.set_title("Gold earned per island")
    gold_ax.legend()
    level_ax.set_ylabel("level")
    level_ax.set_title("Upgrade levels on arrival")
    level_ax.legend(ncol=2, fontsize="small")
    for ax in (time_ax, gold_ax, level_ax):
        ax.set_xlabel("island")
        ax.set_xticks(sorted({int(r["island"]) for _, rows in reports for r in rows}))
    fig.tight_layout()
    fig.savefig(out, dpi=100)
    plt.close(fig)
    print("wrote", out)


def compare(argv):
    if len(argv) < 3:
        raise SystemExit("usage: plot_report.py --compare OUT.png LABEL=FILE.csv LABEL=FILE.csv ...")
    reports = []
    for arg in argv[1:]:
        label, sep, path = arg.partition("=")
        if not sep or not label or not path:
            raise SystemExit(f"plot_report: --compare: expected LABEL=FILE.csv, got '{arg}'")
        reports.append((label, read(path)))
    os.makedirs(os.path.dirname(os.path.abspath(argv[0])), exist_ok=True)
    compare_chart(reports, argv[0])
    return 0


def main(argv):
    if argv and argv[0] == "--compare":
        return compare(argv[1:])
    if not argv or len(argv) > 2:
        raise SystemExit("usage: plot_report.py FILE.csv [OUT_DIR]")
    path = argv[0]
    rows = read(path)
    missing = [k for k in ("island", "arrived_s", "left_s", "gold_earned", "gold_spent") + tuple(k for k, _ in UPGRADES)
               if k not in rows[0]]
    if missing:
        raise SystemExit(f"plot_report: {path}: missing columns {', '.join(missing)}")
    out_dir = argv[1] if len(argv) > 1 else os.path.dirname(os.path.abspath(path))
    os.makedirs(out_dir, exist_ok=True)
    stem = os.path.join(out_dir, os.path.splitext(os.path.basename(path))[0])
    for suffix, chart in (("time", time_chart), ("gold", gold_chart), ("upgrades", upgrades_chart)):
        out = f"{stem}-{suffix}.png"
        chart(rows, out)
        print("wrote", out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
