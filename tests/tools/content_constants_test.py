#!/usr/bin/env python3
"""The content tools put objects on the layers the game tests for and the car where the game
puts it back at each island: their copy (tools/islands/content_common.py) matches the game's.

Usage: content_constants_test.py GAME_CONSTANTS_PROGRAM
The program prints the game's own values as JSON, under the tools' names.
"""
import json
import os
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "islands"))
import content_common  # noqa: E402


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: content_constants_test.py GAME_CONSTANTS_PROGRAM")
    game = json.loads(subprocess.run([sys.argv[1]], check=True, capture_output=True, text=True).stdout)
    tools = {name: value for name, value in vars(content_common).items() if name.startswith("LAYER_")}
    failures = []
    for name in sorted(set(game["layers"]) | set(tools)):
        if name not in tools:
            failures.append(f"{name}: the game has layer {game['layers'][name]}, content_common.py has no {name}")
        elif name not in game["layers"]:
            failures.append(f"{name}: content_common.py has layer {tools[name]}, the game has no such layer")
        elif tools[name] != game["layers"][name]:
            failures.append(f"{name}: content_common.py says {tools[name]}, the game says {game['layers'][name]}")
    start = [float(v) for v in content_common.CAR_START]
    if start != game["CAR_START"]:
        failures.append(f"CAR_START: content_common.py says {start}, the game says {game['CAR_START']}")
    for failure in failures:
        print(failure)
    if failures:
        sys.exit(1)
    print(f"{len(tools)} layers and the car's start match")


if __name__ == "__main__":
    main()
