"""The gem economy's windows on the main scene's canvas, drawn with hud_scene.py's building
blocks: the trolley's opening window, the farm (pet list and pet page) and the skin shop.

Used by gem_scene.py (with_gem_windows). Buttons are named so scenario files can click them:
"Canvas/OpenRailwayWindow/Panel/GemBtn", "Canvas/FarmWindow/Panel/ListRoot/Items/PetItem0",
"Canvas/FarmWindow/Panel/PetRoot/UpgradeObj/GemUpgradeBtn",
"Canvas/SkinShopWindow/Panel/Content/Skin2/GemBtn" (list entries are named by the code that
makes them: PetItem0 … PetItem5 by pet id, Skin1 … Skin4 by skin id).
"""

from hud_scene import (GEM, GEM_LINE, GREEN_LINE, INK, VIDEO_LINE, WHITE, button, caption_button, hexc, icon,
                       image, label, node, pill, rt, stretch, window)

# Figures on the cream panel: dark enough to read there (the pale ones were not).
GREEN_INK = hexc("2E8A2E")


def priced(n, price_id=None):
    """Gives a gem buy button (or price) the look of a price the player cannot pay: greyed,
    its figure red, and a shake with a "Not enough gems" toast when pressed."""
    comp = {"type": "PriceButton", "m_Currency": 1}
    if price_id:
        comp["m_Price"] = {"ref": price_id}
    n["components"].append(comp)
    return n

FARM_CONFIG = "FarmConfig"
GREY_LINE = hexc("4A4A4A")


def gem_amount(name, value, rect, size, oid=None, color=WHITE, line=GEM_LINE):
    """A gem icon and a number, centred together in `rect`."""
    return node(name, rect, [], [
        icon("gem", rt((0.5, 0.5), (-size * 0.55, 4), (size, size)), "Gem"),
        label("Amount", value, rt((0.5, 0.5), (size * 0.45, 4), (size * 1.6, size)), int(size * 0.8), color,
              outline=line, oid=oid, wrap=False),
    ])


# --- the trolley's window -----------------------------------------------------------------

def open_railway_window():
    content = [
        icon("trolley", rt((0.5, 1), (0, -40), (170, 170), (0.5, 1)), "Trolley"),
        label("Caption", "Open the rail trolley on this island: it takes part of your load, pays for it and "
              "carries it away.", rt((0, 1), (0, -230), (-120, 150), (0.5, 1), (1, 1)), 44, INK, bold=False),
        label("Needs", "Needs 10 gems", rt((0.5, 1), (0, -384), (600, 60), (0.5, 1)), 40, INK, bold=False,
              wrap=False),
        priced(button("GemBtn", "OnGemBtnClick", rt((0.5, 1), (0, -450), (600, 140), (0.5, 1)), "button_green", [
            icon("gem", rt((0, 0.5), (30, 6), (84, 84), (0, 0.5)), "Gem"),
            label("Caption", "Open", rt((0, 0), (50, 6), (-150, -30), (0.5, 0.5), (1, 1)), 56, WHITE,
                  outline=GREEN_LINE, wrap=False)])),
        caption_button("RVBtn", "OnRVBtnClick", rt((0.5, 1), (0, -614), (600, 140), (0.5, 1)), "video", "Open free",
                       rewarded=True),
    ]
    return window("OpenRailwayWindow", {"type": "OpenRailwayWindow"}, "Rail Trolley", content, "OnCloseBtnClick",
                  820, oid="openRailwayWindow")


# --- the farm -------------------------------------------------------------------------------

PET_CELL = (250, 320)


def pet_item():
    """The list item template: quality background (the button), picture, factor, and the gem
    price, video badge or owned mark."""
    w, h = PET_CELL
    kids = [
        icon("pet_0", rt((0.5, 1), (0, -16), (190, 190), (0.5, 1)), "Icon", oid="petItemIcon"),
        label("NumText", "1.1x", rt((0.5, 0), (0, 62), (220, 56), (0.5, 0)), 46, WHITE, outline=True,
              oid="petItemNum", wrap=False),
        priced(pill("GemUnlock", rt((0.5, 0), (0, 8), (200, 60), (0.5, 0)), [
            gem_amount("Price", "30", stretch(), 48, oid="petItemCost")], oid="petItemGem"), "petItemCost"),
        pill("RVUnlock", rt((0.5, 0), (0, 8), (200, 60), (0.5, 0)), [
            icon("video", rt((0.5, 0.5), (0, 2), (64, 64)), "VideoBadge")], oid="petItemRV", active=False),
        node("UnlockBg", rt((0.5, 0), (0, 8), (200, 60), (0.5, 0)), [image("button_green", "sliced")], [
            label("Caption", "Owned", stretch(0, 0, 4), 38, WHITE, outline=GREEN_LINE, wrap=False)],
             oid="petItemOwned", active=False),
    ]
    comp = {"type": "PetItem", "m_NumText": {"ref": "petItemNum"}, "m_Icon": {"ref": "petItemIcon"},
            "m_BgBtnIcon": {"ref": "petItemTemplate"}, "m_UnlockBg": {"ref": "petItemOwned"},
            "m_FarmConfigAsset": FARM_CONFIG, "m_GemUnlock": {"ref": "petItemGem"}, "m_RVUnlock": {"ref": "petItemRV"},
            "m_CostNumText": {"ref": "petItemCost"}}
    return node("PetItem", rt((0.5, 1), (0, 0), (w, h), (0.5, 1)),
                [image("pet_bg_gray", ray=True), {"type": "UIButton", "onClick": ["OnBgBtnClick"],
                                                  "pressedScale": 0.95}, comp],
                kids, oid="petItemTemplate", active=False)


def farm_list_page():
    # Below the close button, which stands in the panel's top-right corner.
    items = node("Items", rt((0.5, 1), (0, -100), (840, 2 * PET_CELL[1] + 30), (0.5, 1)),
                 [{"type": "UIGridLayout", "cellSize": list(PET_CELL), "spacing": [30, 30], "columns": 3}],
                 [pet_item()])
    return node("ListRoot", stretch(), [], [
        items,
        label("Hint", "Pets fly with your harvester.", rt((0.5, 0), (0, 240), (760, 60), (0.5, 0)), 42, INK,
              bold=False, wrap=False),
        button("FreeGemsBtn", "OnRVBtnClick", rt((0.5, 0), (0, 70), (600, 140), (0.5, 0)), "button_video", [
            icon("video", rt((0, 0.5), (22, 6), (76, 76)), "VideoBadge"),
            gem_amount("Gems", "+30", rt((0, 0), (50, 0), (-150, -20), (0.5, 0.5), (1, 1)), 70, line=VIDEO_LINE)],
               rewarded=True),
    ], oid="farmList")


def farm_pet_page():
    upgrade = node("UpgradeObj", rt((0.5, 0), (0, 60), (840, 330), (0.5, 0)), [], [
        priced(button("GemUpgradeBtn", "OnGemUpgradeBtnClick", rt((0.5, 1), (0, 0), (600, 140), (0.5, 1)),
                      "button_green", [
                          label("Caption", "Upgrade", rt((0, 0), (-90, 6), (-240, -30), (0.5, 0.5), (1, 1)), 54, WHITE,
                                outline=GREEN_LINE, wrap=False),
                          gem_amount("Cost", "10", rt((1, 0.5), (-120, 6), (200, 90), (0.5, 0.5)), 62,
                                     oid="farmCost")]), "farmCost"),
        button("RVUpgradeBtn", "OnRVUpgradeBtnClick", rt((0.5, 1), (0, -170), (600, 140), (0.5, 1)),
               "button_video", [
                   icon("video", rt((0, 0.5), (22, 6), (76, 76)), "VideoBadge"),
                   label("Caption", "Upgrade free", rt((0, 0), (44, 6), (-136, -30), (0.5, 0.5), (1, 1)), 54, WHITE,
                         outline=VIDEO_LINE, wrap=False)], rewarded=True),
    ], oid="farmUpgrade")
    maximum = node("UpgradeMaxObj", rt((0.5, 0), (0, 60), (840, 330), (0.5, 0)), [], [
        label("Max", "MAX LEVEL", rt((0.5, 1), (0, -40), (700, 110), (0.5, 1)), 80, hexc("FFC83D"),
              outline=hexc("8A5A00"), wrap=False),
        label("MaxNum", "2.0x", rt((0.5, 1), (0, -170), (500, 100), (0.5, 1)), 72, INK, oid="farmMaxNum",
              wrap=False),
    ], oid="farmMax", active=False)
    return node("PetRoot", stretch(), [], [
        button("BackBtn", "OnBackBtnClick", rt((0, 1), (40, -40), (200, 110), (0, 1)), "button_grey", [
            label("Caption", "Back", stretch(0, 0, 4), 46, WHITE, outline=GREY_LINE, wrap=False)]),
        node("IconBg", rt((0.5, 1), (0, -60), (330, 330), (0.5, 1)), [image("pet_bg_blue")], [
            icon("pet_0", rt((0.5, 0.5), (0, 0), (280, 280)), "Icon", oid="farmIcon")]),
        label("NumText1", "1.1x", rt((0.5, 1), (-190, -420), (300, 100), (0.5, 1)), 70, INK, oid="farmNum1",
              wrap=False),
        label("Arrow", "→", rt((0.5, 1), (0, -420), (120, 100), (0.5, 1)), 70, INK, wrap=False),
        label("NumText2", "1.2x", rt((0.5, 1), (190, -420), (300, 100), (0.5, 1)), 70, GREEN_INK, oid="farmNum2",
              wrap=False),
        label("LevelLabel", "Level", rt((0.5, 1), (0, -540), (400, 60), (0.5, 1)), 44, INK, bold=False, wrap=False),
        node("UpgradeSlider", rt((0.5, 1), (0, -610), (640, 44), (0.5, 1)),
             [image("bar_track", "sliced"),
              {"type": "Slider", "fillRect": {"ref": "farmSliderFill"}, "interactable": False, "minValue": 0,
               "maxValue": 10, "value": 1}],
             [node("FillArea", stretch(4), [],
                   [node("Fill", stretch(), [image("bar_fill_gold", "sliced")], oid="farmSliderFill")])],
             oid="farmSlider"),
        upgrade, maximum,
    ], oid="farmPet", active=False)


def farm_window():
    comp = {"type": "FarmWindow", "m_ListRoot": {"ref": "farmList"}, "m_PetRoot": {"ref": "farmPet"},
            "m_PetItem": {"ref": "petItemTemplate"}, "m_Icon": {"ref": "farmIcon"},
            "m_NumText1": {"ref": "farmNum1"}, "m_NumText2": {"ref": "farmNum2"},
            "m_UpgradeSlider": {"ref": "farmSlider"}, "m_UpgradeCost": {"ref": "farmCost"},
            "m_UpgradeMaxObj": {"ref": "farmMax"}, "m_UpgradeObj": {"ref": "farmUpgrade"},
            "m_MaxNumText": {"ref": "farmMaxNum"}, "m_FarmConfigAsset": FARM_CONFIG}
    return window("FarmWindow", comp, "Farm", [farm_list_page(), farm_pet_page()], "OnCloseBtnClick", 1180,
                  oid="farmWindow")


# --- the skin shop --------------------------------------------------------------------------

SKIN_CELL = (390, 430)
SKIN_BG = {"selected": "ui/sprites/pet_bg_blue", "default": "ui/sprites/pet_bg_gray",
           "click": "ui/sprites/pet_bg_purple"}


def action(name, handler, sprite, kids, oid, active=False):
    rect = rt((0.5, 0), (0, 18), (320, 110), (0.5, 0))
    if handler:
        return button(name, handler, rect, sprite, kids, oid=oid, active=active, rewarded=handler == "OnRVBtnClick")
    return node(name, rect, [image(sprite, "sliced")], kids, oid=oid, active=active)


def skin_item():
    cap = stretch(0, 0, 4)
    kids = [
        # The icon is shown at the sprite's own size (128 units), scaled up to fill the entry.
        dict(icon("skin_1", rt((0.5, 1), (0, -40), (128, 128), (0.5, 1)), "Icon", oid="skinIcon"),
             scale=[2.1, 2.1, 1]),
        action("SelectedBtn", None, "button_grey", [
            label("Caption", "Selected", cap, 46, WHITE, outline=GREY_LINE, wrap=False)], "skinSelected"),
        action("UseBtn", "OnUseBtnClick", "button_green", [
            label("Caption", "Use", cap, 50, WHITE, outline=GREEN_LINE, wrap=False)], "skinUse"),
        priced(action("GemBtn", "OnGemBtnClick", "button_green", [
            gem_amount("Price", "50", stretch(0, 0, 0), 64, oid="skinPrice")], "skinGem"), "skinPrice"),
        action("AdRVBtn", "OnRVBtnClick", "button_video", [
            icon("video", rt((0, 0.5), (18, 6), (70, 70), (0, 0.5)), "VideoBadge"),
            label("Caption", "Unlock", rt((0, 0), (40, 6), (-110, -24), (0.5, 0.5), (1, 1)), 48, WHITE,
                  outline=VIDEO_LINE, wrap=False)], "skinRV"),
        action("LockedBtn", None, "button_grey", [
            icon("lock", rt((0, 0.5), (16, 6), (70, 70), (0, 0.5)), "Lock"),
            label("Caption", "Reach level 3", rt((0, 0), (40, 6), (-110, -24), (0.5, 0.5), (1, 1)), 40, WHITE,
                  outline=GREY_LINE, oid="skinLevel", wrap=False)], "skinLocked"),
    ]
    comp = {"type": "SkinItem", "m_UseBtn": {"ref": "skinUse"}, "m_SelectedBtn": {"ref": "skinSelected"},
            "m_AdRVBtn": {"ref": "skinRV"}, "m_GemBtn": {"ref": "skinGem"}, "m_LockedBtn": {"ref": "skinLocked"},
            "m_UnlockLevel": {"ref": "skinLevel"}, "m_GemUnlockNum": {"ref": "skinPrice"},
            "m_ImageBgBtn": {"ref": "skinItemTemplate"}, "m_ImageSelected": SKIN_BG["selected"],
            "m_ImageDefault": SKIN_BG["default"], "m_ImageCurClick": SKIN_BG["click"], "m_Icon": {"ref": "skinIcon"},
            "m_SkinIcons": [f"ui/sprites/skin_{i}" for i in range(1, 5)]}
    return node("SkinItem", rt((0.5, 1), (0, 0), SKIN_CELL, (0.5, 1)),
                [image("pet_bg_gray", ray=True), {"type": "UIButton", "onClick": ["OnBgBtnClick"],
                                                  "pressedScale": 0.97}, comp],
                kids, oid="skinItemTemplate", active=False)


def skin_shop_window():
    # Below the close button, which stands in the panel's top-right corner.
    content = node("Content", rt((0.5, 1), (0, -100), (840, 2 * SKIN_CELL[1] + 30), (0.5, 1)),
                   [{"type": "UIGridLayout", "cellSize": list(SKIN_CELL), "spacing": [30, 30], "columns": 2}],
                   oid="skinContent")
    hint = label("Hint", "Tap a car to try it on.", rt((0.5, 0), (0, 60), (760, 60), (0.5, 0)), 42, INK, bold=False,
                 wrap=False)
    comp = {"type": "SkinShopWindow", "m_Content": {"ref": "skinContent"}, "m_SkinItem": {"ref": "skinItemTemplate"}}
    return window("SkinShopWindow", comp, "Car Skins", [content, skin_item(), hint], "OnCloseBtnClick", 1120,
                  oid="skinShopWindow")


def with_gem_windows(scene):
    """The three windows go over the HUD and under the reward effects; the window manager opens
    them."""
    canvas = next(o for o in scene["objects"] if o["name"] == "Canvas")
    kids = canvas["children"]
    at = next(i for i, o in enumerate(kids) if o["name"] == "UIGoldEffect")
    canvas["children"] = kids[:at] + [open_railway_window(), farm_window(), skin_shop_window()] + kids[at:]
    manager = next(c for c in canvas["components"] if c["type"] == "UIManager")
    manager.update(m_OpenRailwayWindow={"ref": "openRailwayWindow"}, m_FarmWindow={"ref": "farmWindow"},
                   m_SkinShopWindow={"ref": "skinShopWindow"})
    return scene
