#!/usr/bin/env python3
"""Fails when a source file includes a folder above its own layer.

Layers, lowest first: platform -> core (events -> config -> save -> feedback) -> the gameplay
tier (ads, world, economy) -> ui -> app. A folder includes only its own layer and those below;
the core's folders stand in that order too (the bus and singletons, then the configuration,
then the saved progress, then sound and vibration); the three gameplay folders may include one
another as long as their includes form no loop, of two folders or more. The build compiles each
layer (platform, core, gameplay, ui, app) as a target of its own and runs this check first.
Game folders include no third-party header: only the standard library in angle brackets. A
game header includes the scene headers it uses (component, object, handle), never the whole
engine header: only .cpp files reach the engine. An include is judged by the file it names,
however it is spelled: "../ui/UIManager.h" from save/ names ui/UIManager.h, as the compiler
would find it.
Usage: check_layers.py [SRC_DIR]
"""
import os
import re
import sys

RANK = {"platform": 0, "events": 1, "config": 2, "save": 3, "feedback": 4,
        "ads": 5, "world": 5, "economy": 5, "ui": 6, "app": 7}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def folder_of(path, src):
    return os.path.relpath(path, src).split(os.sep)[0]


def resolve(target, path, src):
    """The include's file as a path below src, or None when it lies outside the tree.

    A quoted include is looked for beside the including file first, then from src (the
    include path), as the compiler does; a path that climbs with ".." is taken beside the file.
    """
    beside = os.path.normpath(os.path.join(os.path.dirname(path), target))
    if ".." in target.replace("\\", "/").split("/") or os.path.exists(beside):
        found = beside
    else:
        found = os.path.normpath(os.path.join(src, target))
    rel = os.path.relpath(found, src)
    if rel == ".." or rel.startswith(".." + os.sep):
        return None
    return rel.replace(os.sep, "/")


def loops(edges):
    """Every simple loop among the folders, each once, starting at its smallest folder."""
    graph = {}
    for a, b in edges:
        graph.setdefault(a, set()).add(b)
    found = []

    def walk(start, node, trail):
        for nxt in sorted(graph.get(node, ())):
            if nxt == start:
                found.append(trail + [start])
            elif nxt > start and nxt not in trail:
                walk(start, nxt, trail + [nxt])

    for start in sorted(graph):
        walk(start, start, [start])
    return found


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
                    named = resolve(target, path, src)
                    if named is None:
                        continue
                    if own != "platform" and name.endswith(".h") and named == "platform/scene/Engine.h":
                        problems.append(f"{where}: a game header includes the engine header; include "
                                        "platform/scene/Component.h or GameObject.h and the engine in the .cpp")
                    other = named.split("/")[0]
                    if other not in RANK:
                        continue
                    if RANK[other] > RANK[own]:
                        problems.append(f"{where}: '{own}' includes '{named}' from the higher layer '{other}'")
                    elif RANK[other] == RANK[own] and other != own:
                        edges.setdefault((own, other), where)
    for loop in loops(edges):
        places = ", ".join(edges[(a, b)] for a, b in zip(loop, loop[1:]))
        if len(loop) == 3:
            problems.append(f"{places}: '{loop[0]}' and '{loop[1]}' include each other")
        else:
            chain = " -> ".join(f"'{f}'" for f in loop)
            problems.append(f"{places}: {chain} include each other in a loop")
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f"layer check: {len(problems)} include(s) break the layer order", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
