#!/usr/bin/env python3
"""Fails when a source file includes a folder above its own layer.

Layers, lowest first: platform -> core -> ads, world, economy -> ui -> app. A folder includes
only its own layer and those below; the three middle folders may include one another as long
as no two of them include each other in a loop. Game folders include no third-party header:
only the standard library in angle brackets. A game header includes the scene headers it uses
(component, object, handle), never the whole engine header: only .cpp files reach the engine.
Usage: check_layers.py [SRC_DIR]
"""
import os
import re
import sys

RANK = {"platform": 0, "core": 1, "ads": 2, "world": 2, "economy": 2, "ui": 3, "app": 4}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def folder_of(path, src):
    return os.path.relpath(path, src).split(os.sep)[0]


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src")
    src = os.path.normpath(src)
    problems = []
    edges = {}  # (from, to) -> first place seen, among the middle folders
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(root, name)
            own = folder_of(path, src)
            if own not in RANK:
                problems.append(f"{path}: folder '{own}' has no layer; add it to {__file__}")
                continue
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    where = f"{path}:{number}"
                    kind, target = m.groups()
                    if kind == "<":
                        if own != "platform" and ("/" in target or "." in target):
                            problems.append(f"{where}: game code includes the third-party header <{target}>")
                        continue
                    if own != "platform" and name.endswith(".h") and target == "platform/scene/Engine.h":
                        problems.append(f"{where}: a game header includes the engine header; include "
                                        "platform/scene/Component.h or GameObject.h and the engine in the .cpp")
                    other = target.split("/")[0]
                    if other not in RANK:
                        continue
                    if RANK[other] > RANK[own]:
                        problems.append(f"{where}: '{own}' includes '{target}' from the higher layer '{other}'")
                    elif RANK[other] == RANK[own] and other != own:
                        edges.setdefault((own, other), where)
    for (a, b), where in sorted(edges.items()):
        if (b, a) in edges and a < b:
            problems.append(f"{where} and {edges[(b, a)]}: '{a}' and '{b}' include each other")
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f"layer check: {len(problems)} include(s) break the layer order", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
