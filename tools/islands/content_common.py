"""What the content tools share: the layers the game's physics settings know, where the car
starts, and the mesh part every template is built from. The layers and the start are the game's
own (src/economy/Balance.h); a test holds the two copies together.

Used by build_content.py and main_scene.py.
"""

LAYER_GROUND = 0
LAYER_SAW = 6
LAYER_DROP = 8
LAYER_BUILD = 9
LAYER_PLANT = 10
LAYER_CAR = 3
LAYER_COLLECTOR = 11

# Where the car stands when an island begins, in the home yard.
CAR_START = (0, 0, 16.5)


def part(name, mesh, material, pos=(0, 0, 0), scale=(1, 1, 1), rot=None, shadow=False):
    node = {"name": name, "position": list(pos), "scale": list(scale),
            "components": [{"type": "MeshRenderer", "mesh": mesh, "material": material, "castShadows": shadow}]}
    if rot:
        node["rotation"] = list(rot)
    return node
