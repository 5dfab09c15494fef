"""The first draft of assets/scenes/MainScene.json: the world around the islands (yard, sea,
light, sell building), the harvester car, the camera rig, the level manager, and the canvas with
the joystick, the HUD and the windows (hud_scene.py).

Used by build_content.py --scene. World layout: the car starts at (0, 0, 16.5) in the home
yard (x -12.5 … 12.5, z -8 … 25); the island's shore row begins at z = 25.
"""

from building_windows import building_windows
from gem_scene import with_gem_content
from content_common import (CAR_START, LAYER_BUILD, LAYER_CAR, LAYER_COLLECTOR, LAYER_DROP, LAYER_GROUND,
                            LAYER_PLANT, LAYER_SAW, part)

YARD = (-12.5, 12.5, -8.0, 25.0)


def box_wall(name, x0, x1, z0, z1):
    return {"name": name, "position": [(x0 + x1) / 2, 2.0, (z0 + z1) / 2],
            "scale": [x1 - x0, 6.0, z1 - z0], "components": [{"type": "BoxCollider"}]}


def yard():
    x0, x1, z0, z1 = YARD
    t = 0.5
    return [
        # Drops know the ground by the name of its parent.
        {"name": "Island Cell", "children": [
            {"name": "Yard", "position": [0, -0.5, (z0 + z1) / 2], "scale": [x1 - x0, 1, z1 - z0],
             "components": [{"type": "BoxCollider"},
                            {"type": "MeshRenderer", "mesh": "box", "material": "YardGround", "castShadows": False}]},
        ]},
        {"name": "Yard Walls", "children": [
            box_wall("West", x0 - t, x0, z0 - t, z1),
            box_wall("East", x1, x1 + t, z0 - t, z1),
            box_wall("South", x0 - t, x1 + t, z0 - t, z0),
        ]},
        part("Sea", "plane", "Sea", (0, -0.6, 30), (400, 1, 400)),
    ]


def blade(i, x, z):
    bid = f"blade{i}"
    return {
        "name": f"Blade{i}", "layer": LAYER_SAW, "position": [x, 0.3, z],
        "components": [
            {"type": "SphereCollider", "isTrigger": True, "radius": 0.6},
            {"type": "SawLogic"},
            {"type": "RotateSaw", "m_Saw": {"ref": f"{bid}disc"}},
            {"type": "SawColor", "m_SawMesh": {"ref": f"{bid}disc"}},
        ],
        "children": [
            {"name": "Disc", "id": f"{bid}disc", "layer": LAYER_SAW,
             "components": [{"type": "MeshRenderer", "mesh": "cylinder", "material": "SawBlade"}],
             "scale": [1.2, 0.06, 1.2],
             "children": [
                 part("Tooth", "box", "SawBlade", (0, 0, 0), (1.25, 1.4, 0.18)),
                 part("Tooth2", "box", "SawBlade", (0, 0, 0), (0.18, 1.4, 1.25)),
                 part("Hub", "cylinder", "Hub", (0, 0.8, 0), (0.25, 1.5, 0.25)),
             ]},
        ],
    }


# Blade positions across the car's nose for blade-count levels 1 … 6.
BLADE_SETS = [
    [0.0],
    [-0.6, 0.6],
    [-1.1, 0.0, 1.1],
    [-1.5, -0.5, 0.5, 1.5],
    [-1.8, -0.9, 0.0, 0.9, 1.8],
    [-2.1, -1.26, -0.42, 0.42, 1.26, 2.1],
]


def blade_sets():
    sets = []
    n = 0
    for level, xs in enumerate(BLADE_SETS, 1):
        blades = []
        for k, x in enumerate(xs):
            n += 1
            # Outer blades sit a little further back, in a shallow V.
            blades.append(blade(n, x, 1.55 - 0.12 * abs(x)))
        sets.append({"name": f"Saw{level}", "active": level == 1, "children": blades})
    return sets


def wheel(name, x, z):
    return {"name": name, "position": [x, 0.3, z], "children": [
        part("Tyre", "cylinder", "Tyre", (0, 0, 0), (0.6, 0.25, 0.6), (0, 0, 90), True),
        part("Hub", "box", "Hub", (0, 0, 0), (0.27, 0.35, 0.12)),
    ]}


def skin(i, material, active):
    return {"name": f"Skin{i}", "active": active, "children": [
        part("Body", "box", material, (0, 0.55, -0.1), (1.3, 0.6, 1.9), shadow=True),
        part("Cabin", "box", "CarCabin", (0, 1.05, 0.25), (1.0, 0.5, 0.8)),
        part("Bonnet", "box", material, (0, 0.7, 0.85), (1.1, 0.3, 0.4)),
    ]}


def car():
    return {
        "name": "Harvester", "id": "car", "layer": LAYER_CAR, "position": list(CAR_START),
        "components": [
            {"type": "Rigidbody", "mass": 40, "useGravity": False, "friction": 0.0,
             # y is held by the ground's plane; the heading is set by the driving code.
             "constraints": 4 | 16 | 32 | 64},
            # Rounded: a box's corner catches on the corners of walls and houses and holds the
            # car there; a capsule glances off them and slides along.
            {"type": "CapsuleCollider", "radius": 0.7, "height": 2.1, "direction": 2, "center": [0, 0.75, 0.1]},
            {"type": "CarBodyCollider"},
            {"type": "PlayerMoveCtrl"},
            {"type": "PlayerLogic", "m_UpgradeEffect": {"ref": "upgradeEffect"},
             "m_SawLevelParent": {"ref": "sawLevels"}, "m_NextLevelNotice": {"ref": "nextNotice"}},
            {"type": "WheelRotate", "m_Wheels": [{"ref": "wheel1"}, {"ref": "wheel2"},
                                                 {"ref": "wheel3"}, {"ref": "wheel4"}]},
        ],
        "children": [
            {"name": "Skins", "children": [
                skin(1, "CarBody", True), skin(2, "CarBodyBlue", False),
                skin(3, "CarBodyGreen", False), skin(4, "CarBodyGold", False)]},
            dict(wheel("WheelFL", -0.72, 0.65), id="wheel1"),
            dict(wheel("WheelFR", 0.72, 0.65), id="wheel2"),
            dict(wheel("WheelBL", -0.72, -0.7), id="wheel3"),
            dict(wheel("WheelBR", 0.72, -0.7), id="wheel4"),
            {"name": "SawLevel", "id": "sawLevels", "children": blade_sets()},
            # Drops become collectable 2 s after their plant is cut, when the car cutting at
            # harvest speed is some 6 units past them: the collector reaches that far behind
            # and a little to each side, so what the blades cut ends up on the car.
            {"name": "Collector", "layer": LAYER_COLLECTOR, "components": [
                {"type": "BoxCollider", "isTrigger": True, "size": [6.0, 2.0, 11.0], "center": [0, 0.6, -3.0]},
                {"type": "CollectLogic", "m_DropParent": {"ref": "dropParent"}, "m_FullNotice": {"ref": "fullNotice"}},
            ]},
            {"name": "DropParent", "id": "dropParent", "position": [0, 1.0, -0.45], "children": [
                {"name": "FullNotice", "id": "fullNotice", "active": False, "position": [0, 0.35, 0],
                 "children": [
                     # Stretched with the stack's height: the lid sits on top of the load.
                     part("Lid", "box", "FullNotice", (0, 1.0, 0), (1.3, 0.08, 1.3)),
                     part("Mark", "box", "PetalWhite", (0, 1.05, 0), (0.9, 0.06, 0.25)),
                 ]},
            ]},
            {"name": "UpgradeEffect", "id": "upgradeEffect", "active": False, "position": [0, 0.8, 0],
             "components": [{"type": "ParticleBurst", "count": 24, "color": [1, 0.9, 0.3, 1],
                             "speed": 4, "lifetime": 0.7, "size": 0.18, "gravity": 5}]},
            {"name": "NextLevelNotice", "id": "nextNotice", "active": False, "position": [0, 2.6, 0], "children": [
                part("Arrow", "cone", "NextNotice", (0, 0, 0.3), (0.6, 0.8, 0.6), (90, 0, 0), True),
                part("Shaft", "box", "NextNotice", (0, 0, -0.2), (0.25, 0.25, 0.8)),
            ]},
        ],
    }


def camera_rig():
    return {
        "name": "CameraRig", "position": list(CAR_START),
        "components": [{"type": "CameraCtrl", "m_Target": {"ref": "car"}, "m_Camera": {"ref": "camera"},
                        "m_CameraPos1": {"ref": "viewWork"}, "m_CameraPos2": {"ref": "viewHome"}}],
        "children": [
            # Starts as the home view (CameraCtrl's pitch of 62: the yard's lower pads above the load bar).
            {"name": "Main Camera", "id": "camera", "position": [0, 20, -14], "rotation": [62, 0, 0],
             "components": [{"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 300}]},
            {"name": "WorkView", "id": "viewWork", "position": [0, 13, -12.5]},
            # High enough that every building of the yard is in sight around the car.
            {"name": "HomeView", "id": "viewHome", "position": [0, 20, -14]},
        ],
    }


# The buildings stand in two columns beside the car's start, pads facing the lane the car
# drives along, houses on the outside: from the home view every pad is in sight, none is more
# than a second's drive from the start, and no house stands between the camera and a pad.
# The sell and upgrade buildings, used after every load, are nearest the field.
#
# One pad, one window: any two pads (their zones) stand further apart than the car is long
# (2.1), so the car never stands on two at once. The rows are 4.5 apart and a pad is 2.2 deep;
# a column's pad (2.1 wide) keeps 0.9 off the lane toward its house, so the narrow railway pad
# (1.2 wide) between the farm and the factory keeps 2.4 from both.
PAD = (3.0, 2.8)        # the space a building takes beside the lane: its house stands past it
COLUMN_PAD = (2.1, 2.2)
COLUMN_PAD_OUT = 0.45   # the pad's middle, outward from the building's own x
RAIL_PAD = (1.2, 2.2)
HOUSE = (2.4, 2.4, 2.8)


def fading(parts):
    """Marks the parts' renderers to turn see-through while they stand between the camera and
    the car, so a car behind a house stays in sight."""
    for p in parts:
        for c in p.get("components", []):
            if c.get("type") == "MeshRenderer":
                c["fadesInFront"] = True
    return parts


def house(material, roof, x, sign=None):
    w, h, d = HOUSE
    kids = [
        {"name": "House", "position": [x, h / 2, 0], "scale": [w, h, d],
         "components": [{"type": "BoxCollider"},
                        {"type": "MeshRenderer", "mesh": "box", "material": material, "castShadows": True}]},
        part("Roof", "cone", roof, (x, h + 0.5, 0), (w + 0.6, 1.0, d + 0.6), shadow=True),
        part("Door", "box", "Tyre", (x - (w / 2 + 0.01) * (1 if x > 0 else -1), 0.8, 0), (0.05, 1.6, 1.0)),
    ]
    if sign:
        kids.append(part("Sign", sign[0], sign[1], (x, h + 1.4, 0), sign[2]))
    return fading(kids)


def locked_house(x):
    w, h, d = HOUSE
    return house("LockedHouse", "LockedRoof", x) + fading([
        part("Plank1", "box", "Plank", (x - (w / 2 + 0.05) * (1 if x > 0 else -1), 0.9, 0), (0.08, 0.3, 1.8), (35, 0, 0)),
        part("Plank2", "box", "Plank", (x - (w / 2 + 0.05) * (1 if x > 0 else -1), 0.9, 0), (0.08, 0.3, 1.8), (-35, 0, 0)),
        part("Lock", "box", "SellPad", (x, h + 1.4, 0), (0.7, 0.6, 0.3)),
        part("Shackle", "cylinder", "Hub", (x, h + 1.85, 0), (0.45, 0.1, 0.45), (90, 0, 0)),
    ])


def building(name, zone, at, pad, look, lock=None, extra_zone=None):
    """A pad with its zone trigger at `at`, the house on the side away from the lane."""
    x, z = at
    side = 1 if x > 0 else -1
    hx = side * (PAD[0] / 2 + HOUSE[0] / 2 + 0.2)
    pw, pd = COLUMN_PAD
    px = side * COLUMN_PAD_OUT
    zone_comps = [{"type": "BoxCollider", "isTrigger": True, "size": [pw, 1.5, pd]}, {"type": zone}]
    if extra_zone:
        zone_comps[1].update(extra_zone)
    kids = [
        part("Pad", "box", pad, (px, 0.02, 0), (pw, 0.04, pd)),
        part("PadRim", "box", "PetalWhite", (px, 0.01, 0), (pw + 0.3, 0.02, pd + 0.3)),
        {"name": zone.replace("BuildZone_", "") + "Zone", "layer": LAYER_BUILD, "position": [px, 0.5, 0],
         "components": zone_comps},
    ]
    if lock is None:
        kids.append({"name": "Look", "children": look(hx)})
    else:
        kids.append({"name": "Unlocked", "id": f"{name}open", "children": look(hx)})
        kids.append({"name": "Locked", "id": f"{name}locked", "active": False, "children": locked_house(hx)})
    comps = []
    if lock is not None:
        comps.append({"type": "BuildUnLock", "m_BuildType": lock, "m_UnlcokBuild": {"ref": f"{name}open"},
                      "m_LcokBuild": {"ref": f"{name}locked"}})
    return {"name": name, "position": [x, 0, z], "components": comps, "children": kids}


def sell_building():
    def look(hx):
        return house("SellHouse", "SellRoof", hx, ("cylinder", "SellPad", (0.9, 0.12, 0.9))) + [
            {"name": "SellPos", "id": "sellPos", "position": [hx, 1.6, 0]}]
    return building("SellBuilding", "BuildZone_Sell", (3.6, 21.0), "SellPad", look,
                    extra_zone={"m_SellPos": {"ref": "sellPos"}})


def upgrade_building():
    return building("UpgradeBuilding", "BuildZone_Upgrade", (-3.6, 21.0), "UpgradePad",
                    lambda hx: house("UpgradeHouse", "UpgradeRoof", hx, ("cylinder", "SawBlade", (1.0, 0.1, 1.0))))


def map_building():
    return building("MapBuilding", "BuildZone_Map", (-3.6, 16.5), "MapPad",
                    lambda hx: house("MapHouse", "MapRoof", hx, ("sphere", "Sea", (0.9, 0.9, 0.9))))


def shop_building():
    return building("ShopBuilding", "BuildZone_Shop", (3.6, 16.5), "ShopPad",
                    lambda hx: house("ShopHouse", "ShopRoof", hx, ("box", "CarBody", (0.9, 0.5, 0.5))), lock=0)


def farm_building():
    return building("FarmBuilding", "BuildZone_Farm", (-3.6, 12.0), "FarmPad",
                    lambda hx: house("FarmHouse", "FarmRoof", hx, ("sphere", "Pumpkin", (0.7, 0.55, 0.7))), lock=1)


def factory_building():
    def look(hx):
        return house("FactoryHouse", "FactoryRoof", hx) + fading([
            part("Chimney", "cylinder", "FactoryRoof", (hx, 3.6, 0.8), (0.5, 2.0, 0.5), shadow=True)])
    return building("FactoryBuilding", "BuildZone_Factory", (3.6, 12.0), "FactoryPad", look, lock=2)


def railway():
    # The trolley's stop in the middle of the south row; its rail runs south to the yard's edge.
    sleepers = [part(f"Sleeper{i}", "box", "RailSleeper", (0, 0.03, -2.2 - 1.0 * i), (1.8, 0.06, 0.3))
                for i in range(16)]
    rails = [part(f"Rail{s}", "box", "RailSteel", (0.6 * s, 0.09, -9.6), (0.1, 0.1, 15.4)) for s in (-1, 1)]
    return {"name": "Railway", "position": [0, 0, 11.5], "components": [
        {"type": "BuildUnLock", "m_BuildType": 3, "m_UnlcokBuild": {"ref": "railOpen"},
         "m_LcokBuild": {"ref": "railLocked"}}], "children": [
        part("Pad", "box", "RailPad", (0, 0.02, 0), (RAIL_PAD[0], 0.04, RAIL_PAD[1])),
        part("PadRim", "box", "PetalWhite", (0, 0.01, 0), (RAIL_PAD[0] + 0.3, 0.02, RAIL_PAD[1] + 0.3)),
        {"name": "RailwayZone", "layer": LAYER_BUILD, "position": [0, 0.5, 0], "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [RAIL_PAD[0], 1.5, RAIL_PAD[1]]},
            {"type": "BuildZone_Railway", "m_SellPos": {"ref": "railSellPos"}, "m_DropParent": {"ref": "railDrops"},
             "m_FullNotice": {"ref": "railFull"}}]},
        {"name": "TrolleyStop", "position": [0, 0, -2.2], "children": [
            {"name": "SellPos", "id": "railSellPos", "position": [0, 1.0, 0]},
            {"name": "DropParent", "id": "railDrops", "position": [0, 0.8, 0], "children": [
                {"name": "FullNotice", "id": "railFull", "active": False,
                 "children": [part("Lid", "box", "FullNotice", (0, 1.0, 0), (1.3, 0.08, 1.3))]}]},
        ]},
        {"name": "Open", "id": "railOpen", "active": False, "children": sleepers + rails},
        {"name": "Closed", "id": "railLocked", "children": sleepers + rails + [
            part("Barrier", "box", "FullNotice", (0, 0.6, -1.9), (2.2, 0.2, 0.2)),
            part("Post1", "box", "PetalWhite", (-1.1, 0.35, -1.9), (0.15, 0.7, 0.15)),
            part("Post2", "box", "PetalWhite", (1.1, 0.35, -1.9), (0.15, 0.7, 0.15))]},
    ]}


def yard_grass():
    # The lane between the buildings, where the car drives on every trip: the grass bends
    # around the car as it passes.
    return {"name": "YardGrass", "position": [0, 0, 19.0], "components": [
        {"type": "GrassTest", "grassModel": {"asset": "Prop/GrassBlade"}, "grassMat": "Grass",
         "obstacles": [{"ref": "car"}], "effectRadius": 1.6, "grassAreaWidth": 4.0, "grassAreaLength": 11.0, "grassSize": 1.8,
         "grassDensity": 7, "grassHeight": 1.1, "windAngle": 30, "windStrength": 0.6}]}


def buildings():
    return [yard_grass(), sell_building(), upgrade_building(), map_building(), shop_building(), farm_building(),
            factory_building(), railway()]


def joystick():
    return {
            # The touch area is the lower part of the screen, a fixed height (0.42 of a portrait
            # screen) so that in landscape it still holds the whole base and a push from it.
            "name": "FixedJoystick",
            "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0],
                 "pivot": [0.5, 0], "sizeDelta": [0, 806]},
                {"type": "Image", "color": [1, 1, 1, 0], "raycastTarget": True},
                {"type": "FixedJoystick", "handleRange": 1, "deadZone": 0,
                 "background": {"ref": "joyBase"}, "handle": {"ref": "joyHandle"}},
            ],
            "children": [{
                "name": "Background", "id": "joyBase",
                "components": [
                    {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0.5],
                     "anchoredPosition": [0, 380], "sizeDelta": [360, 360]},
                    {"type": "Image", "shape": "circle", "color": [1, 1, 1, 0.35], "raycastTarget": False},
                ],
                "children": [{
                    "name": "Handle", "id": "joyHandle",
                    "components": [
                        {"type": "RectTransform", "sizeDelta": [150, 150]},
                        {"type": "Image", "shape": "circle", "color": [1, 1, 1, 0.85], "raycastTarget": False},
                    ],
                }],
            }],
        }


def hud_canvas():
    from hud_scene import canvas
    return canvas(joystick())


def main_scene():
    # Pairs of layers that never need to meet: blades only cut plants, plants only answer
    # blades, the collector only takes drops, the car's body answers zones and walls. The body
    # passes through drops, so frozen drops never fence the car in.
    pairs = [(LAYER_SAW, LAYER_DROP), (LAYER_SAW, LAYER_GROUND), (LAYER_SAW, LAYER_BUILD), (LAYER_SAW, LAYER_CAR),
             (LAYER_PLANT, LAYER_DROP), (LAYER_PLANT, LAYER_CAR), (LAYER_PLANT, LAYER_GROUND),
             (LAYER_DROP, LAYER_BUILD), (LAYER_CAR, LAYER_DROP), (LAYER_COLLECTOR, LAYER_GROUND),
             (LAYER_COLLECTOR, LAYER_SAW),
             (LAYER_COLLECTOR, LAYER_PLANT), (LAYER_COLLECTOR, LAYER_BUILD), (LAYER_COLLECTOR, LAYER_CAR)]
    ignore = [layer for pair in pairs for layer in pair]
    return with_gem_content(with_building_windows({"objects": [
        {"name": "PhysicsSettings", "components": [
            {"type": "PhysicsSettings", "gravity": [0, -9.81, 0], "ignoreLayerPairs": ignore}]},
        {"name": "Directional Light", "rotation": [50, -30, 0], "components": [
            {"type": "Light", "color": [1, 0.96, 0.9, 1], "intensity": 1.0, "ambientColor": [0.5, 0.52, 0.58, 1]}]},
        {"name": "World", "children": yard() + buildings()},
        {"name": "LevelManager", "components": [{"type": "LevelManager"}]},
        {"name": "BoosterManager", "components": [{"type": "BoosterManager"}]},
        car(),
        camera_rig(),
        hud_canvas(),
    ]}))


def with_building_windows(scene):
    """The canvas gets the building windows, over the HUD and under the reward effects, and
    the window manager gets them to open."""
    canvas = next(o for o in scene["objects"] if o["name"] == "Canvas")
    kids = canvas["children"]
    at = next((i for i, c in enumerate(kids) if c["name"] == "UIGoldEffect"), len(kids))
    kids[at:at] = building_windows()
    manager = next(c for c in canvas["components"] if c["type"] == "UIManager")
    manager.update({"m_UpgradeWindow": {"ref": "upgradeWindow"}, "m_MapWindow": {"ref": "mapWindow"}})
    return scene
