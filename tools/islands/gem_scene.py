"""The gem economy's part of the main scene: the rail trolley on the railway's tracks with its
manager, the six pets with their manager, the four car bodies the skin shop switches, and the
trolley, farm and skin shop windows (gem_windows.py).

Used by main_scene.py (with_gem_content) and build_content.py (GEM_MATERIALS, gem_templates).
Each piece is laid onto the scene the yard and the car already make, so those stay as they are.

World: the railway stands at (0, 0, 11.5) with its stop 2.2 units south of the pad; the trolley
rests at the stop facing south (local Euler angles (0, 180, 0)) and its rail path runs south in
the stop's own space. Pets start inactive near the car's start; the car faces +z.
"""

from content_common import part
from gem_windows import with_gem_windows


def add_before_canvas(scene, obj):
    """World objects go before the canvas, which stays the scene's last object."""
    objects = scene["objects"]
    at = next((i for i, o in enumerate(objects) if o["name"] == "Canvas"), len(objects))
    objects.insert(at, obj)

GEM_MATERIALS = {
    "TrolleyWood": [0.72, 0.46, 0.24],
    "TrolleyTrim": [0.95, 0.78, 0.20],
    "TrolleyWheel": [0.22, 0.22, 0.26],
    "LockRed": [0.90, 0.22, 0.20],
    "PetYellow": [1.00, 0.86, 0.20],
    "PetOrange": [1.00, 0.55, 0.12],
    "PetBlack": [0.12, 0.12, 0.14],
    "PetWing": [0.92, 0.96, 1.00],
    "PetBrown": [0.58, 0.38, 0.22],
    "PetCream": [0.98, 0.90, 0.72],
    "PetPurple": [0.55, 0.30, 0.80],
    "PetGreen": [0.30, 0.78, 0.32],
    "PetPink": [1.00, 0.50, 0.75],
    "PetCyan": [0.35, 0.85, 1.00],
    "CarChrome": [0.82, 0.85, 0.90],
    "CarDark": [0.16, 0.17, 0.20],
    "CarGlass": [0.55, 0.80, 0.95],
}


def gem_templates():
    """Templates by resource path: the burst that marks a newly bought pet."""
    return {"Effect/PetUnlockBurst": {"name": "PetUnlockBurst", "components": [
        {"type": "ParticleBurst", "count": 30, "color": [1.0, 0.55, 0.95, 1], "speed": 4.5, "lifetime": 0.8,
         "size": 0.22, "gravity": 3}]}}


# --- the rail trolley ---------------------------------------------------------------------

# Rail path points in the stop's space, in travel order: along the tracks to their far end.
TROLLEY_PATH = [(0, 0, -5.0), (0, 0, -10.0), (0, 0, -14.6)]


def trolley_body(drop_parent):
    """The cart: a wooden bed with gold trim on four wheels; the load stacks on the bed. The
    body's own +z is its front, the bumper's side: it rests turned by 180 degrees, facing south
    along the rail, and turns to face each next point of its path."""
    kids = [
        part("Bed", "box", "TrolleyWood", (0, 0.45, 0), (1.6, 0.25, 1.7), shadow=True),
        part("SideL", "box", "TrolleyWood", (-0.78, 0.75, 0), (0.1, 0.45, 1.7)),
        part("SideR", "box", "TrolleyWood", (0.78, 0.75, 0), (0.1, 0.45, 1.7)),
        part("Front", "box", "TrolleyTrim", (0, 0.75, -0.83), (1.6, 0.45, 0.1)),
        part("Back", "box", "TrolleyTrim", (0, 0.75, 0.83), (1.6, 0.45, 0.1)),
        part("Bumper", "box", "TrolleyTrim", (0, 0.4, 0.95), (1.2, 0.15, 0.15)),
    ]
    for i, (x, z) in enumerate([(-0.6, -0.55), (0.6, -0.55), (-0.6, 0.55), (0.6, 0.55)]):
        kids.append(part(f"Wheel{i + 1}", "cylinder", "TrolleyWheel", (x, 0.22, z), (0.38, 0.1, 0.38), (0, 0, 90)))
    drop_parent["position"] = [0, 0.6, 0]
    kids.append(drop_parent)
    return {"name": "TrolleyBody", "id": "trolleyBody", "rotation": [0, 180, 0], "active": False, "children": kids}


def trolley_lock(barrier_parts):
    """The closed look: the railway's barrier across the stop with a red padlock on it."""
    return {"name": "TrolleyLock", "id": "trolleyLock", "children": barrier_parts + [
        part("Padlock", "box", "LockRed", (0, 0.6, -1.75), (0.5, 0.45, 0.2)),
        part("Shackle", "cylinder", "CarChrome", (0, 0.9, -1.75), (0.3, 0.06, 0.3), (90, 0, 0)),
    ]}


def with_trolley(scene):
    world = next(o for o in scene["objects"] if o["name"] == "World")
    railway = next(o for o in world["children"] if o["name"] == "Railway")
    railway["id"] = "trolleyRoot"
    kids = railway["children"]
    zone = next(o for o in kids if o["name"] == "RailwayZone")
    zone["id"] = "railZone"
    stop = next(o for o in kids if o["name"] == "TrolleyStop")
    drop_parent = next(o for o in stop["children"] if o["name"] == "DropParent")
    stop["children"] = [o for o in stop["children"] if o is not drop_parent]
    stop["children"].append(trolley_body(drop_parent))
    stop["children"] += [{"name": f"PathPoint{i + 1}", "id": f"trolleyPath{i + 1}", "position": list(p)}
                         for i, p in enumerate(TROLLEY_PATH)]
    # The barrier belongs to the trolley's closed look, which the trolley shows and hides.
    closed = next(o for o in kids if o["name"] == "Closed")
    barrier = [o for o in closed["children"] if o["name"] in ("Barrier", "Post1", "Post2")]
    closed["children"] = [o for o in closed["children"] if o not in barrier]
    kids.append(trolley_lock(barrier))
    add_before_canvas(scene, {"name": "TrolleyManager", "components": [{
        "type": "TrolleyManager", "buildZone_Railway": {"ref": "railZone"}, "m_TrolleyBody": {"ref": "trolleyBody"},
        "m_TrolleyRoot": {"ref": "trolleyRoot"}, "m_TrolleyLock": {"ref": "trolleyLock"},
        "trolleySellPathObjs": [{"ref": f"trolleyPath{i + 1}"} for i in range(len(TROLLEY_PATH))]}]})
    return scene


# --- pets ---------------------------------------------------------------------------------

def wings(material, y, span, size=(0.5, 0.06, 0.35), z=0.0, tilt=20):
    return [part("WingL", "box", material, (-span, y, z), size, (0, 0, tilt)),
            part("WingR", "box", material, (span, y, z), size, (0, 0, -tilt))]


def eyes(y, z, gap=0.13, size=0.1):
    return [part("EyeL", "sphere", "PetBlack", (-gap, y, z), (size, size, size)),
            part("EyeR", "sphere", "PetBlack", (gap, y, z), (size, size, size))]


# Each pet faces +z, about a unit across, bright and with one shape that tells it apart from
# the camera's height: the chick's beak, the bee's stripes, the owl's ears, the bat's wide
# dark wings, the dragon's horns and tail, the butterfly's big pink wings.
PETS = [
    ("Chick", lambda: [
        part("Body", "sphere", "PetYellow", (0, 0, 0), (0.75, 0.7, 0.75), shadow=True),
        part("Head", "sphere", "PetYellow", (0, 0.45, 0.2), (0.5, 0.5, 0.5)),
        part("Beak", "cone", "PetOrange", (0, 0.42, 0.5), (0.18, 0.25, 0.18), (90, 0, 0)),
    ] + eyes(0.55, 0.42) + wings("PetYellow", 0.05, 0.4)),
    ("Bee", lambda: [
        part("Body", "sphere", "PetYellow", (0, 0, 0), (0.6, 0.6, 0.9), shadow=True),
        part("Stripe1", "box", "PetBlack", (0, 0, -0.1), (0.62, 0.62, 0.12)),
        part("Stripe2", "box", "PetBlack", (0, 0, -0.3), (0.5, 0.5, 0.1)),
        part("Head", "sphere", "PetBlack", (0, 0.05, 0.45), (0.4, 0.4, 0.4)),
        part("Sting", "cone", "PetBlack", (0, 0, -0.5), (0.12, 0.2, 0.12), (-90, 0, 0)),
    ] + wings("PetWing", 0.35, 0.28, (0.45, 0.04, 0.3), tilt=35)),
    ("Owl", lambda: [
        part("Body", "sphere", "PetBrown", (0, 0, 0), (0.75, 0.85, 0.7), shadow=True),
        part("Belly", "sphere", "PetCream", (0, -0.05, 0.18), (0.5, 0.6, 0.4)),
        part("EarL", "cone", "PetBrown", (-0.22, 0.48, 0), (0.18, 0.3, 0.18)),
        part("EarR", "cone", "PetBrown", (0.22, 0.48, 0), (0.18, 0.3, 0.18)),
        part("FaceL", "sphere", "PetCream", (-0.14, 0.2, 0.3), (0.24, 0.24, 0.1)),
        part("FaceR", "sphere", "PetCream", (0.14, 0.2, 0.3), (0.24, 0.24, 0.1)),
        part("Beak", "cone", "PetOrange", (0, 0.08, 0.36), (0.1, 0.14, 0.1), (180, 0, 0)),
    ] + eyes(0.2, 0.36, 0.14, 0.09) + wings("PetBrown", 0, 0.42, (0.3, 0.5, 0.1), tilt=15)),
    ("Bat", lambda: [
        part("Body", "sphere", "PetPurple", (0, 0, 0), (0.5, 0.55, 0.5), shadow=True),
        part("EarL", "cone", "PetPurple", (-0.14, 0.35, 0), (0.12, 0.25, 0.12)),
        part("EarR", "cone", "PetPurple", (0.14, 0.35, 0), (0.12, 0.25, 0.12)),
    ] + eyes(0.08, 0.22, 0.1, 0.08) + wings("PetBlack", 0.05, 0.6, (0.9, 0.05, 0.5), tilt=12)),
    ("Dragon", lambda: [
        part("Body", "sphere", "PetGreen", (0, 0, 0), (0.6, 0.55, 0.9), shadow=True),
        part("Head", "sphere", "PetGreen", (0, 0.3, 0.5), (0.45, 0.4, 0.5)),
        part("Snout", "box", "PetGreen", (0, 0.22, 0.78), (0.25, 0.18, 0.2)),
        part("HornL", "cone", "PetCream", (-0.12, 0.55, 0.45), (0.08, 0.22, 0.08), (-20, 0, 0)),
        part("HornR", "cone", "PetCream", (0.12, 0.55, 0.45), (0.08, 0.22, 0.08), (-20, 0, 0)),
        part("Tail", "cone", "PetGreen", (0, -0.05, -0.65), (0.2, 0.6, 0.2), (-80, 0, 0)),
        part("Spine", "cone", "PetOrange", (0, 0.32, 0), (0.14, 0.25, 0.14)),
    ] + eyes(0.4, 0.7, 0.1, 0.07) + wings("PetOrange", 0.25, 0.45, (0.6, 0.05, 0.45), tilt=25)),
    ("Butterfly", lambda: [
        part("Body", "cylinder", "PetBlack", (0, 0, 0), (0.12, 0.4, 0.12), (90, 0, 0)),
        part("Head", "sphere", "PetBlack", (0, 0, 0.42), (0.2, 0.2, 0.2)),
        part("WingTL", "sphere", "PetPink", (-0.38, 0.08, 0.15), (0.65, 0.06, 0.55), (0, 20, 15)),
        part("WingTR", "sphere", "PetPink", (0.38, 0.08, 0.15), (0.65, 0.06, 0.55), (0, -20, -15)),
        part("WingBL", "sphere", "PetCyan", (-0.3, 0.02, -0.25), (0.45, 0.05, 0.4), (0, -20, 15)),
        part("WingBR", "sphere", "PetCyan", (0.3, 0.02, -0.25), (0.45, 0.05, 0.4), (0, 20, -15)),
    ]),
]

# Where each pet waits, inactive, before it is bought: beside the car's start.
PET_HOMES = [(-2.0, 1.5, 14.0), (2.0, 1.5, 14.0), (-3.0, 1.5, 12.5), (3.0, 1.5, 12.5), (-1.0, 1.5, 11.5),
             (1.0, 1.5, 11.5)]


def pet(i, name, model):
    """A pet: the root follows the car; the model floats 1.2 units above it and bobs ("Fly")."""
    return {"name": f"Pet{i}_{name}", "id": f"pet{i}", "position": list(PET_HOMES[i]), "active": False,
            "components": [{"type": "PetBase", "m_Player": {"ref": "car"}, "m_AnimCtr": {"ref": f"pet{i}Anim"}}],
            "children": [{"name": "Model", "id": f"pet{i}Anim", "position": [0, 1.2, 0], "scale": [1.1, 1.1, 1.1],
                          "components": [{"type": "Animator"}], "children": model()}]}


def with_pets(scene):
    pets = [pet(i, name, model) for i, (name, model) in enumerate(PETS)]
    add_before_canvas(scene, {"name": "PetManager", "components": [{
        "type": "PetManager", "PetList": [{"ref": f"pet{i}"} for i in range(len(pets))],
        "m_UnlockEffect": {"asset": "Effect/PetUnlockBurst"}}], "children": pets})
    return scene


# --- car bodies ---------------------------------------------------------------------------

def classic(material):
    """Skin 1, the farm harvester: a square red body, a glass cabin, a short bonnet."""
    return [
        part("Body", "box", material, (0, 0.55, -0.1), (1.3, 0.6, 1.9), shadow=True),
        part("Cabin", "box", "CarCabin", (0, 1.05, 0.25), (1.0, 0.5, 0.8)),
        part("Bonnet", "box", material, (0, 0.7, 0.85), (1.1, 0.3, 0.4)),
    ]


def cruiser(material):
    """Skin 2, the bubble cruiser: a rounded blue body under a big glass dome, side fins."""
    return [
        part("Body", "sphere", material, (0, 0.6, 0), (1.4, 0.6, 2.1), shadow=True),
        part("Dome", "sphere", "CarGlass", (0, 0.95, 0.05), (0.9, 0.6, 1.0)),
        part("Ring", "cylinder", "CarChrome", (0, 0.72, 0), (1.2, 0.04, 1.2)),
        part("FinL", "box", material, (-0.72, 0.85, -0.75), (0.08, 0.45, 0.5), (0, 0, -15)),
        part("FinR", "box", material, (0.72, 0.85, -0.75), (0.08, 0.45, 0.5), (0, 0, 15)),
    ]


def tractor(material):
    """Skin 3, the tractor: a tall boxy green cabin with a flat roof at the back, a long
    bonnet in front and a chimney that stands above everything."""
    return [
        part("Body", "box", material, (0, 0.5, 0), (1.2, 0.5, 2.0), shadow=True),
        part("Cabin", "box", "CarGlass", (0, 1.15, -0.45), (1.0, 0.8, 0.9)),
        part("Roof", "box", material, (0, 1.6, -0.45), (1.3, 0.1, 1.1)),
        part("Bonnet", "box", material, (0, 0.85, 0.5), (0.8, 0.35, 0.9)),
        part("Chimney", "cylinder", "CarDark", (0.25, 1.35, 0.6), (0.14, 0.55, 0.14)),
        part("Grille", "box", "CarChrome", (0, 0.8, 0.96), (0.7, 0.25, 0.04)),
    ]


def racer(material):
    """Skin 4, the golden racer: long and low, a wedge nose, a dark stripe and a rear wing."""
    return [
        part("Body", "box", material, (0, 0.45, -0.05), (1.3, 0.35, 2.0), shadow=True),
        part("Nose", "box", material, (0, 0.5, 0.85), (1.1, 0.2, 0.6), (12, 0, 0)),
        part("Stripe", "box", "CarDark", (0, 0.64, 0), (0.3, 0.04, 2.0)),
        part("Cockpit", "sphere", "CarDark", (0, 0.72, -0.1), (0.7, 0.4, 0.9)),
        part("WingPostL", "box", "CarDark", (-0.4, 0.8, -0.9), (0.08, 0.4, 0.1)),
        part("WingPostR", "box", "CarDark", (0.4, 0.8, -0.9), (0.08, 0.4, 0.1)),
        part("Wing", "box", material, (0, 1.02, -0.95), (1.5, 0.08, 0.4)),
    ]


SKINS = [(classic, "CarBody"), (cruiser, "CarBodyBlue"), (tractor, "CarBodyGreen"), (racer, "CarBodyGold")]


def with_car_skins(scene):
    car = next(o for o in scene["objects"] if o["name"] == "Harvester")
    skins = next(o for o in car["children"] if o["name"] == "Skins")
    skins["children"] = [{"name": f"Skin{i + 1}", "id": f"carSkin{i + 1}", "active": i == 0,
                          "children": body(material)} for i, (body, material) in enumerate(SKINS)]
    car["components"].append({"type": "CarSkinLogic",
                              "CarSkinList": [{"ref": f"carSkin{i + 1}"} for i in range(len(SKINS))]})
    return scene


def with_gem_content(scene):
    return with_gem_windows(with_car_skins(with_pets(with_trolley(scene))))
