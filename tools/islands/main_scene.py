"""The first draft of assets/scenes/MainScene.json: the world around the islands (yard, sea,
light, sell building), the harvester car, the camera rig, the level manager, and the canvas with
the joystick, the HUD and the windows (hud_scene.py).

Used by build_content.py --scene. World layout: the car starts at (0, 0, 16.5) in the home
yard (x -12.5 … 12.5, z -8 … 25); the island's shore row begins at z = 25.
"""

from content_common import LAYER_BUILD, LAYER_CAR, LAYER_COLLECTOR, LAYER_DROP, LAYER_PLANT, LAYER_SAW, part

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
        "name": "Harvester", "id": "car", "layer": LAYER_CAR, "position": [0, 0, 16.5],
        "components": [
            {"type": "Rigidbody", "mass": 40, "useGravity": False, "friction": 0.0,
             # y is held by the ground's plane; the heading is set by the driving code.
             "constraints": 4 | 16 | 32 | 64},
            {"type": "BoxCollider", "size": [1.4, 0.9, 2.1], "center": [0, 0.55, 0.1]},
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
            {"name": "Collector", "layer": LAYER_COLLECTOR, "components": [
                {"type": "BoxCollider", "isTrigger": True, "size": [3.4, 1.6, 4.0], "center": [0, 0.6, 0.2]},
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
        "name": "CameraRig", "position": [0, 0, 16.5],
        "components": [{"type": "CameraCtrl", "m_Target": {"ref": "car"}, "m_Camera": {"ref": "camera"},
                        "m_CameraPos1": {"ref": "viewWork"}, "m_CameraPos2": {"ref": "viewHome"}}],
        "children": [
            {"name": "Main Camera", "id": "camera", "position": [0, 11, -7.7], "rotation": [55, 0, 0],
             "components": [{"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 300}]},
            {"name": "WorkView", "id": "viewWork", "position": [0, 13, -12.5]},
            {"name": "HomeView", "id": "viewHome", "position": [0, 11, -7.7]},
        ],
    }


def sell_building():
    # The pad (the zone) faces the field, so the car drives onto it straight from the yard;
    # the house behind it is solid.
    return {
        "name": "SellBuilding", "position": [5, 0, 9.5],
        "children": [
            {"name": "House", "position": [0, 1.2, -1.2], "scale": [3.6, 2.4, 2.4],
             "components": [{"type": "BoxCollider"},
                            {"type": "MeshRenderer", "mesh": "box", "material": "SellHouse", "castShadows": True}]},
            part("Roof", "cone", "SellRoof", (0, 2.9, -1.2), (4.0, 1.0, 2.8)),
            part("Pad", "box", "SellPad", (0, 0.02, 1.2), (3.6, 0.04, 2.4)),
            {"name": "SellZone", "layer": LAYER_BUILD, "position": [0, 0.5, 1.2],
             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [3.6, 1.5, 2.4]},
                            {"type": "BuildZone_Sell", "m_SellPos": {"ref": "sellPos"}}]},
            {"name": "SellPos", "id": "sellPos", "position": [0, 1.6, -1.2]},
        ],
    }


def joystick():
    return {
            # The touch area is the lower part of the screen; the base sits at its centre.
            "name": "FixedJoystick",
            "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.42],
                 "pivot": [0.5, 0.5], "sizeDelta": [0, 0]},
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
    pairs = [(LAYER_SAW, LAYER_DROP), (LAYER_SAW, 0), (LAYER_SAW, LAYER_BUILD), (LAYER_SAW, LAYER_CAR),
             (LAYER_PLANT, LAYER_DROP), (LAYER_PLANT, LAYER_CAR), (LAYER_PLANT, 0), (LAYER_DROP, LAYER_BUILD),
             (LAYER_CAR, LAYER_DROP), (LAYER_COLLECTOR, 0), (LAYER_COLLECTOR, LAYER_SAW),
             (LAYER_COLLECTOR, LAYER_PLANT), (LAYER_COLLECTOR, LAYER_BUILD), (LAYER_COLLECTOR, LAYER_CAR)]
    ignore = [layer for pair in pairs for layer in pair]
    return {"objects": [
        {"name": "PhysicsSettings", "components": [
            {"type": "PhysicsSettings", "gravity": [0, -9.81, 0], "ignoreLayerPairs": ignore}]},
        {"name": "Directional Light", "rotation": [50, -30, 0], "components": [
            {"type": "Light", "color": [1, 0.96, 0.9, 1], "intensity": 1.0, "ambientColor": [0.5, 0.52, 0.58, 1]}]},
        {"name": "World", "children": yard() + [sell_building()]},
        {"name": "LevelManager", "components": [{"type": "LevelManager"}]},
        {"name": "BoosterManager", "components": [{"type": "BoosterManager"}]},
        car(),
        camera_rig(),
        hud_canvas(),
    ]}
