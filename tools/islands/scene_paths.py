"""Writes src/config/ScenePaths.h: the scene paths and click-handler names that the game's code and
tests use, as C++ constants, so a renamed window, button or handler fails to compile instead of
failing a click at run time.

Called by build_content.py --scene after it wrote the main scene; it reads that scene and the
hand-made AdTest scene. Every path listed below must exist in its scene, or the generation
stops naming it. The handler names are every "onClick" name the scenes bind, so a handler the
code registers under a name no button uses does not compile either.

Adding a path the code needs: put it in PATHS under its window's namespace (a name of its own
where the object's name alone says too little), run build_content.py --scene, commit the header.
Entries of lists that code fills at run time (the island map, the skin shop, the farm's pets)
are not in the scene: code appends their names to the list's path.
"""

import json
from pathlib import Path

HEADER = "src/config/ScenePaths.h"

# namespace -> (the scene, the window's or element's path, what below it code reaches). An entry
# is a path below the root, named by its last part, or (name, path below the root).
PATHS = {
    "joystick": ("MainScene", "Canvas/FixedJoystick", ["Background"]),
    "hud": ("MainScene", "Canvas/MainWindow", [
        "GoldPill", "SettingBtn", "CapacityBar", "SellBoosterBtn", "InfiniteCapacityBtn",
        "InfiniteDamageBtn", "ExtraGoldBtn", "ExtraGemBtn"]),
    "starReward": ("MainScene", "Canvas/MainWindow/StarReward", ["Panel/RVBtn", "Panel/NoThanksBtn"]),
    "settings": ("MainScene", "Canvas/SettingWindow", [
        "Panel", "Panel/CloseBtn", "Panel/SoundBtn", "Panel/VibratorBtn", ("VibratorOn", "Panel/VibratorBtn/On"),
        "Panel/FloatingJoystickBtn"]),
    "welcomeBack": ("MainScene", "Canvas/WelcomeBackWindow", ["Panel/RVBtn", "Panel/NoBtn"]),
    "unlock": ("MainScene", "Canvas/UnlockWindow", ["Panel/OkBtn", "Panel/CloseBtn"]),
    "download": ("MainScene", "Canvas/DownloadWindow", ["Panel/OkBtn", "Panel/CloseBtn"]),
    "upgrade": ("MainScene", "Canvas/UpgradeWindow", [
        "Panel/CloseBtn", "Panel/SawBtn", "Panel/TruckBtn", "Panel/TrolleyBtn", ("Pages", "Panel/Pages/Content")]),
    "map": ("MainScene", "Canvas/MapWindow", ["Panel/CloseBtn", ("Islands", "Panel/ScrollView/Content")]),
    "mapLoading": ("MainScene", "Canvas/MapLoading", []),
    "railway": ("MainScene", "Canvas/OpenRailwayWindow", ["Panel/GemBtn", "Panel/RVBtn", "Panel/CloseBtn"]),
    "farm": ("MainScene", "Canvas/FarmWindow", [
        "Panel", "Panel/CloseBtn", ("Pets", "Panel/ListRoot/Items"), ("PetPage", "Panel/PetRoot"),
        "Panel/PetRoot/BackBtn", "Panel/PetRoot/UpgradeObj/GemUpgradeBtn"]),
    "skinShop": ("MainScene", "Canvas/SkinShopWindow", ["Panel/CloseBtn", ("Skins", "Panel/Content")]),
    "adTest": ("AdTest", "Canvas", ["TestSdk/RewardedTestBtn", "Interstitial/InterstitialLoadBtn",
                                    "Interstitial/InterstitialShowBtn"]),
}

# The scenes' canvas: the root object the HUD and every window live under.
CANVAS = "Canvas"


def tree_paths(scene):
    """Every object path of a scene ("Canvas/MainWindow/SettingBtn"), and the handler names its
    buttons bind."""
    paths, handlers = set(), set()

    def walk(node, path):
        paths.add(path)
        for comp in node.get("components", []):
            if comp.get("type") in ("UIButton", "Button"):
                handlers.update(comp.get("onClick", []))
        for child in node.get("children", []):
            walk(child, path + "/" + child["name"])

    for root in scene["objects"]:
        walk(root, root["name"])
    return paths, handlers


def constants(scenes):
    """{namespace: [(name, path)]} for PATHS, checked against the scenes."""
    known = {name: tree_paths(scene)[0] for name, scene in scenes.items()}
    out = {}
    for space, (scene, root, entries) in PATHS.items():
        rows = [] if root == CANVAS else [("Root", root)]
        for entry in entries:
            name, below = entry if isinstance(entry, tuple) else (entry.split("/")[-1], entry)
            rows.append((name, root + "/" + below))
        names = [n for n, _ in rows]
        if len(set(names)) != len(names):
            raise SystemExit(f"{__file__}: two constants of paths::{space} share a name: {names}")
        for name, path in rows:
            if path not in known[scene]:
                raise SystemExit(f"{__file__}: paths::{space}::{name} names \"{path}\", which the "
                                 f"{scene} scene does not have")
        out[space] = rows
    return out


def check_window_manager(scene):
    """The window manager's field m_X holds the canvas's child X, which carries the component X:
    the game's table of windows (src/ui/WindowId.h) derives each window's object, path and field
    from one name, and reads the object without checking its component again."""
    canvas = next(o for o in scene["objects"] if o["name"] == CANVAS)
    ids = {}

    def walk(node):
        if "id" in node:
            ids[node["id"]] = node
        for child in node.get("children", []):
            walk(child)

    walk(canvas)
    manager = next(c for c in canvas["components"] if c["type"] == "UIManager")
    for field, value in manager.items():
        if field == "type":
            continue
        name = field[2:]
        target = ids.get(value.get("ref")) if isinstance(value, dict) else None
        if (not field.startswith("m_") or target is None or target not in canvas["children"]
                or target["name"] != name or name not in [c["type"] for c in target["components"]]):
            raise SystemExit(f"{__file__}: the window manager's {field} must hold the canvas's child "
                             f"{name}, which carries the component {name}")


def header(scenes):
    lines = [
        "#pragma once",
        "// Generated by tools/islands/scene_paths.py (run tools/islands/build_content.py --scene);",
        "// do not edit. The scene paths and click-handler names the code uses.",
        "",
        "namespace hi {",
        "namespace paths {",
        "",
        "// The root object the HUD and every window live under.",
        f'constexpr const char* Canvas = "{CANVAS}";',
    ]
    for space, rows in constants(scenes).items():
        lines += ["", f"namespace {space} {{"]
        lines += [f'constexpr const char* {name} = "{path}";' for name, path in rows]
        lines.append(f"}}  // namespace {space}")
    handlers = sorted(set().union(*(tree_paths(scene)[1] for scene in scenes.values())))
    lines += ["", "}  // namespace paths", "", "// The names scene buttons bind their clicks to.",
              "namespace handlers {", ""]
    lines += [f'constexpr const char* {name} = "{name}";' for name in handlers]
    lines += ["", "}  // namespace handlers", "}  // namespace hi", ""]
    return "\n".join(lines)


def write_scene_paths(root, main_scene):
    """Writes the header below `root` from the main scene and the committed AdTest scene."""
    check_window_manager(main_scene)
    ad_test = json.loads((Path(root) / "assets" / "scenes" / "AdTest.json").read_text())
    path = Path(root) / HEADER
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(header({"MainScene": main_scene, "AdTest": ad_test}))
