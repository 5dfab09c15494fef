#!/usr/bin/env python3
"""Writes the harvest content that goes with the islands: plant templates (assets/Rock/),
drop templates (assets/Gem/), burst effects (assets/Effect/), pick-ups (assets/Prop/) and
their materials (assets/materials/).

    python3 tools/islands/build_content.py           # templates and materials
    python3 tools/islands/build_content.py --scene   # also MainScene and src/config/ScenePaths.h

The main scene is edited by hand once it exists (windows are added to it), so it is only
written with --scene.

Look: low-poly primitives with bright flat colours, readable from a camera 12-14 units up.
Plants stand on y = 0 with their trigger around the visible part; drops are small solid
bodies on the FruitDrop layer.
"""

import json
import sys
from pathlib import Path

from content_common import LAYER_DROP, LAYER_PLANT, part
from gem_scene import GEM_MATERIALS, gem_templates
from main_scene import main_scene
from scene_paths import write_scene_paths

ROOT = Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"

MATERIALS = {
    "IslandGround": [0.45, 0.74, 0.30],
    "IslandGroundLight": [0.52, 0.80, 0.34],
    "YardGround": [0.86, 0.76, 0.52],
    "Sea": [0.25, 0.62, 0.86],
    "PlantGreen": [0.30, 0.78, 0.22],
    "PlantDark": [0.16, 0.55, 0.18],
    "Stem": [0.45, 0.62, 0.20],
    "Petal": [0.98, 0.42, 0.66],
    "PetalWhite": [0.98, 0.96, 0.90],
    "Berry": [0.86, 0.12, 0.30],
    "Corn": [0.98, 0.82, 0.20],
    "SunflowerYellow": [1.00, 0.80, 0.08],
    "SunflowerCore": [0.45, 0.26, 0.10],
    "Pumpkin": [0.98, 0.50, 0.08],
    "Cactus": [0.20, 0.60, 0.38],
    "CactusFlower": [0.98, 0.30, 0.40],
    "Bamboo": [0.62, 0.82, 0.30],
    "Hay": [0.94, 0.80, 0.36],
    "SawBlade": [103 / 255, 103 / 255, 103 / 255],
    "CarBody": [0.95, 0.30, 0.18],
    "CarBodyBlue": [0.20, 0.48, 0.95],
    "CarBodyGreen": [0.22, 0.75, 0.40],
    "CarBodyGold": [0.98, 0.75, 0.15],
    "CarCabin": [0.95, 0.95, 0.92],
    "Tyre": [0.16, 0.16, 0.18],
    "Hub": [0.85, 0.85, 0.85],
    "FullNotice": [0.95, 0.12, 0.12],
    "NextNotice": [0.30, 0.90, 0.30],
    "SellHouse": [0.96, 0.88, 0.70],
    "SellRoof": [0.80, 0.22, 0.20],
    "SellPad": [0.98, 0.85, 0.25],
    "UpgradeHouse": [0.36, 0.58, 0.95],
    "UpgradeRoof": [0.20, 0.32, 0.70],
    "UpgradePad": [0.55, 0.75, 1.00],
    "MapHouse": [0.30, 0.78, 0.74],
    "MapRoof": [0.10, 0.48, 0.50],
    "MapPad": [0.55, 0.92, 0.86],
    "ShopHouse": [0.98, 0.55, 0.75],
    "ShopRoof": [0.70, 0.22, 0.50],
    "ShopPad": [1.00, 0.75, 0.88],
    "FarmHouse": [0.85, 0.25, 0.20],
    "FarmRoof": [0.96, 0.94, 0.88],
    "FarmPad": [0.80, 0.92, 0.45],
    "FactoryHouse": [0.62, 0.66, 0.72],
    "FactoryRoof": [0.35, 0.38, 0.45],
    "FactoryPad": [0.80, 0.82, 0.86],
    "RailPad": [0.95, 0.62, 0.30],
    "RailSteel": [0.45, 0.47, 0.52],
    "RailSleeper": [0.50, 0.34, 0.20],
    "LockedHouse": [0.62, 0.60, 0.58],
    "LockedRoof": [0.42, 0.40, 0.40],
    "LockedPad": [0.72, 0.70, 0.66],
    "Plank": [0.62, 0.42, 0.22],
    "TNT": [0.85, 0.10, 0.10],
    "Strengthen": [0.25, 0.55, 1.00],
}


# Plants, softest first: (name, trigger radius, trigger centre height, parts, drop parts)
PLANTS = {
    "Grass": (0.38, 0.3, [
        part("Tuft", "cone", "PlantGreen", (0, 0.3, 0), (0.55, 0.6, 0.55)),
        part("Blade", "cone", "PlantDark", (0.15, 0.25, 0.1), (0.25, 0.5, 0.25), (0, 0, 18)),
    ], [part("Bale", "box", "Hay", (0, 0, 0), (0.36, 0.26, 0.3))]),
    "Flower": (0.38, 0.35, [
        part("Leaves", "sphere", "PlantGreen", (0, 0.18, 0), (0.6, 0.36, 0.6)),
        part("Bloom", "sphere", "Petal", (0, 0.5, 0), (0.34, 0.2, 0.34)),
        part("Bloom2", "sphere", "PetalWhite", (0.18, 0.4, -0.1), (0.24, 0.16, 0.24)),
    ], [part("Bouquet", "cone", "Petal", (0, 0, 0), (0.32, 0.36, 0.32), (180, 0, 0))]),
    "Bush": (0.42, 0.35, [
        part("Crown", "sphere", "PlantDark", (0, 0.38, 0), (0.8, 0.7, 0.8)),
        part("Berries", "sphere", "Berry", (0.22, 0.5, -0.22), (0.2, 0.2, 0.2)),
    ], [part("Berries", "sphere", "Berry", (0, 0, 0), (0.34, 0.34, 0.34))]),
    "Corn": (0.4, 0.6, [
        part("Stalk", "cylinder", "Stem", (0, 0.6, 0), (0.16, 1.2, 0.16)),
        part("Cob", "cylinder", "Corn", (0.12, 0.8, 0), (0.18, 0.4, 0.18), (0, 0, -20)),
        part("Leaf", "cone", "PlantGreen", (0, 0.3, 0), (0.5, 0.6, 0.5)),
    ], [part("Cob", "cylinder", "Corn", (0, 0, 0), (0.22, 0.42, 0.22), (0, 0, 90))]),
    "Sunflower": (0.42, 0.7, [
        part("Stalk", "cylinder", "Stem", (0, 0.6, 0), (0.14, 1.2, 0.14)),
        part("Head", "cylinder", "SunflowerYellow", (0, 1.2, 0.05), (0.6, 0.08, 0.6), (70, 0, 0)),
        part("Core", "cylinder", "SunflowerCore", (0, 1.21, 0.1), (0.3, 0.1, 0.3), (70, 0, 0)),
    ], [part("Head", "cylinder", "SunflowerYellow", (0, 0, 0), (0.42, 0.12, 0.42))]),
    "Pumpkin": (0.45, 0.3, [
        part("Pumpkin", "sphere", "Pumpkin", (0, 0.3, 0), (0.8, 0.58, 0.8)),
        part("Stalk", "cylinder", "Stem", (0, 0.66, 0), (0.08, 0.2, 0.08)),
        part("Leaf", "sphere", "PlantGreen", (0.35, 0.1, 0.3), (0.4, 0.12, 0.3)),
    ], [part("Pumpkin", "sphere", "Pumpkin", (0, 0, 0), (0.4, 0.3, 0.4))]),
    "Cactus": (0.42, 0.7, [
        part("Trunk", "cylinder", "Cactus", (0, 0.7, 0), (0.4, 1.4, 0.4)),
        part("Arm", "cylinder", "Cactus", (0.3, 0.8, 0), (0.22, 0.6, 0.22)),
        part("Flower", "sphere", "CactusFlower", (0, 1.45, 0), (0.2, 0.14, 0.2)),
    ], [part("Fruit", "sphere", "CactusFlower", (0, 0, 0), (0.3, 0.36, 0.3))]),
    "Bamboo": (0.45, 0.9, [
        part("Cane1", "cylinder", "Bamboo", (-0.15, 0.9, 0), (0.14, 1.8, 0.14)),
        part("Cane2", "cylinder", "Bamboo", (0.15, 0.8, 0.1), (0.14, 1.6, 0.14)),
        part("Cane3", "cylinder", "PlantGreen", (0.0, 1.0, -0.15), (0.14, 2.0, 0.14)),
    ], [part("Canes", "cylinder", "Bamboo", (0, 0, 0), (0.3, 0.44, 0.3), (0, 0, 90))]),
}


def plant_template(name, radius, cy, parts):
    return {
        "name": name, "layer": LAYER_PLANT,
        "components": [
            {"type": "PlantLogic", "m_DropObj": {"asset": f"Gem/{name}Drop"}},
            {"type": "SphereCollider", "isTrigger": True, "radius": radius, "center": [0, cy, 0]},
        ],
        "children": parts,
    }


def drop_template(name, parts):
    return {
        "name": f"{name}Drop", "layer": LAYER_DROP,
        "components": [
            {"type": "Rigidbody", "mass": 0.2, "drag": 0.1, "bounciness": 0.3, "friction": 0.8,
             "constraints": 0},
            {"type": "SphereCollider", "radius": 0.2},
            {"type": "DropObjBase"},
        ],
        "children": parts,
    }


def burst(name, color, count=14, speed=3.5, size=0.16):
    return {"name": name, "components": [
        {"type": "ParticleBurst", "count": count, "color": color + [1], "speed": speed,
         "lifetime": 0.6, "size": size, "gravity": 7}]}


def write(rel, node):
    path = ASSETS / rel
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(node, indent=1) + "\n")


def main(argv):
    for name, rgb in {**MATERIALS, **GEM_MATERIALS}.items():
        write(f"materials/{name}.json", {"shader": "lit", "_Color": [round(c, 4) for c in rgb] + [1]})
    for name, (radius, cy, parts, drop) in PLANTS.items():
        write(f"Rock/{name}.json", plant_template(name, radius, cy, parts))
        write(f"Gem/{name}Drop.json", drop_template(name, drop))
    write("Effect/PlantBurst.json", burst("PlantBurst", [0.55, 0.9, 0.3]))
    write("Effect/TNTBoom.json", burst("TNTBoom", [1.0, 0.55, 0.1], count=28, speed=6, size=0.25))
    write("Effect/UpgradeBurst.json", burst("UpgradeBurst", [1.0, 0.9, 0.3], count=24, speed=4))
    write("Prop/TNT.json", {
        "name": "TNT", "components": [
            {"type": "PropTNT", "m_BombEffect": {"asset": "Effect/TNTBoom"}},
            {"type": "BoxCollider", "isTrigger": True, "size": [0.8, 0.8, 0.8], "center": [0, 0.4, 0]}],
        "children": [part("Crate", "box", "TNT", (0, 0.35, 0), (0.7, 0.7, 0.7), shadow=True),
                     part("Fuse", "cylinder", "Hay", (0, 0.8, 0), (0.06, 0.25, 0.06))]})
    write("Prop/Strengthen.json", {
        "name": "Strengthen", "components": [
            {"type": "PropStrengthen"},
            {"type": "BoxCollider", "isTrigger": True, "size": [0.8, 0.8, 0.8], "center": [0, 0.4, 0]}],
        "children": [part("Block", "box", "Strengthen", (0, 0.35, 0), (0.6, 0.6, 0.6), (0, 45, 0), True),
                     part("Star", "sphere", "SunflowerYellow", (0, 0.85, 0), (0.3, 0.3, 0.3))]})
    for rel, node in gem_templates().items():
        write(f"{rel}.json", node)
    # One blade of the yard's grass patch; the patch merges copies of it into one mesh.
    write("Prop/GrassBlade.json", {"name": "GrassBlade", "components": [{"type": "MeshFilter", "mesh": "blade"}]})
    if "--scene" in argv:
        scene = main_scene()
        write("scenes/MainScene.json", scene)
        write_scene_paths(ROOT, scene)
    print("content written")


if __name__ == "__main__":
    main(sys.argv[1:])
