"""The yard's building zones, as the main scene lays them out, stand far enough apart that the
car's body never touches two of them at once: one pad, one window.

Reads assets/scenes/MainScene.json (what the game loads): every building zone's trigger box in
world units, and the car's capsule, whose full length is the most it can reach across."""

import itertools
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCENE = os.path.join(ROOT, "assets", "scenes", "MainScene.json")


def walk(obj, offset, out):
    p = obj.get("position", [0, 0, 0])
    at = [offset[i] + p[i] for i in range(3)]
    if obj.get("rotation") and any(obj["rotation"]) and any(
            c.get("type", "").startswith("BuildZone_") for o in obj.get("children", []) for c in o.get("components", [])):
        raise SystemExit(f"{obj['name']}: a turned building; this check reads unturned ones only")
    comps = obj.get("components", [])
    types = {c.get("type") for c in comps}
    if any(t and t.startswith("BuildZone_") for t in types):
        box = next(c for c in comps if c.get("type") == "BoxCollider")
        size, centre = box["size"], box.get("center", [0, 0, 0])
        mid = [at[i] + centre[i] for i in range(3)]
        out["zones"].append((obj["name"], mid[0] - size[0] / 2, mid[0] + size[0] / 2,
                             mid[2] - size[2] / 2, mid[2] + size[2] / 2))
    for c in comps:
        if c.get("type") == "CapsuleCollider" and obj.get("id") == "car":
            out["car"] = max(c["height"], 2 * c["radius"])
    for child in obj.get("children", []):
        walk(child, at, out)


def gap(a, b):
    dx = max(a[1] - b[2], b[1] - a[2], 0)
    dz = max(a[3] - b[4], b[3] - a[4], 0)
    return (dx * dx + dz * dz) ** 0.5


def main():
    with open(SCENE) as f:
        scene = json.load(f)
    found = {"zones": [], "car": None}
    for obj in scene["objects"]:
        walk(obj, [0, 0, 0], found)
    failures = []
    if found["car"] is None:
        failures.append("no car capsule in the scene")
    if len(found["zones"]) < 7:
        failures.append(f"only {len(found['zones'])} building zones found")
    reach = found["car"] or 0
    checked = 0
    for a, b in itertools.combinations(found["zones"], 2):
        checked += 1
        g = gap(a, b)
        # A little more than the car's length: Bullet counts a contact a hair before touching.
        if g < reach + 0.1:
            failures.append(f"{a[0]} and {b[0]} are {g:.2f} apart; the car ({reach} long) touches both")
    for f in failures:
        print("FAIL:", f)
    print(f"{checked - len(failures) if checked >= len(failures) else 0} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
