"""The windows of the home yard's buildings, for the main scene's canvas: the upgrade window
(three tabs of upgrade rows), the island map (32 entries in a scroll view), the map's loading
overlay, and the object that passes the zones' requests to the window manager.

Drawn with the HUD's building blocks (hud_scene.py), so they look like the other windows.
Canvas units (1080 x 1920 portrait). Paths that scenarios and the autopilot click:
"Canvas/UpgradeWindow/Panel/SawBtn" (TruckBtn, TrolleyBtn, CloseBtn),
"Canvas/UpgradeWindow/Panel/Pages/Content/SawPage/Row0/BuyBtn" (RVBtn; rows 0-2 on SawPage,
3-4 on TruckPage, 5-6 on TrolleyPage/Unlocked),
"Canvas/MapWindow/Panel/ScrollView/Content/Island2/Unlocked/TravelBtn", "Canvas/MapWindow/Panel/CloseBtn".
"""

from hud_scene import (GOLD_LINE, GREEN_LINE, INK, VIDEO_LINE, WHITE, bar, caption_button, hexc, icon, image,
                       label, node, rt, shape, stretch, text, window)

ROW_BG = hexc("FFFFFF", 0.85)
SEA = hexc("4FA9E0")
ISLAND = hexc("74C65A")
ISLAND_LOCKED = hexc("9AA0A6")
SAND = hexc("F3E0A0")


def video_button(name, rect, caption, oid=None, active=True):
    """A video action without a scene handler: the row binds its click itself."""
    cap = stretch(0, 0, 6)
    cap["sizeDelta"] = [-136, -30]
    cap["anchoredPosition"] = [44, 6]
    kids = [icon("video", rt((0, 0.5), (22, 6), (76, 76)), "VideoBadge"),
            label("Caption", caption, cap, 56, WHITE, outline=VIDEO_LINE, wrap=False)]
    return node(name, rect, [image("button_video", "sliced", ray=True), {"type": "UIButton", "pressedScale": 0.95}],
                kids, oid=oid, active=active)


# --- upgrade window ---

ROWS = [
    # (index, caption, icon, page)
    # Each row's icon says what its upgrade changes (tools/ui/make_sprites.py draws them).
    (0, "Blade count", "up_blades", "saw"),
    (1, "Blade spin", "up_spin", "saw"),
    (2, "Blade size", "up_size", "saw"),
    (3, "Capacity", "up_capacity", "truck"),
    (4, "Speed", "up_speed", "truck"),
    (5, "Trolley load", "up_trolley_load", "trolley"),
    (6, "Trolley speed", "up_trolley_speed", "trolley"),
]
ROW_H = 250


def shop_item(index, caption, icon_name, k):
    r = f"row{index}"
    buy = caption_button("BuyBtn", "OnBuyBtnClick", rt((1, 0.5), (-24, 0), (270, 150), (1, 0.5)), "green", "Buy")
    buy["id"] = f"{r}buy"
    return node(f"Row{index}", rt((0.5, 1), (0, -20 - (ROW_H + 24) * k), (820, ROW_H), (0.5, 1)),
                [shape("roundedRect", ROW_BG), {"type": "ShopItem", "index": index, "m_Slider": {"ref": f"{r}bar"},
                                                "m_CostGoldText": {"ref": f"{r}cost"}, "m_MaxNotice": {"ref": f"{r}max"},
                                                "m_BuyBtn": {"ref": f"{r}buy"}, "m_RVBtn": {"ref": f"{r}rv"}}],
                [
                    node("IconBack", rt((0, 0.5), (24, 0), (150, 150), (0, 0.5)), [image("round_button")],
                         [icon(icon_name, rt((0.5, 0.5), (0, 0), (100, 100)), "Icon")]),
                    label("Name", caption, rt((0, 1), (196, -22), (340, 64), (0, 1)), 46, INK, "MiddleLeft",
                          wrap=False),
                    bar("Level", rt((0, 0.5), (196, 0), (300, 40), (0, 0.5)), f"{r}bar"),
                    node("Price", rt((0, 0), (196, 22), (300, 64), (0, 0)), [], [
                        icon("coin", rt((0, 0.5), (0, 0), (56, 56), (0, 0.5)), "Coin"),
                        label("Cost", "0", rt((0, 0.5), (68, 0), (230, 64), (0, 0.5)), 46, INK, "MiddleLeft",
                              oid=f"{r}cost", wrap=False)]),
                    buy,
                    video_button("RVBtn", rt((1, 0.5), (-24, 0), (270, 150), (1, 0.5)), "Free", oid=f"{r}rv",
                                 active=False),
                    node("MaxNotice", rt((1, 0.5), (-24, 0), (270, 150), (1, 0.5)), [image("pill_dark", "sliced")],
                         [label("Caption", "MAX", stretch(), 64, hexc("FFC83D"), outline=GOLD_LINE, wrap=False)],
                         oid=f"{r}max", active=False),
                ])


def page(name, oid, rows, active=True):
    return node(name, stretch(), [], [shop_item(i, c, ic, k) for k, (i, c, ic, _) in enumerate(rows)], oid=oid,
                active=active)


def upgrade_window():
    saw = [r for r in ROWS if r[3] == "saw"]
    truck = [r for r in ROWS if r[3] == "truck"]
    trolley = [r for r in ROWS if r[3] == "trolley"]
    trolley_page = node("TrolleyPage", stretch(), [], [
        node("Unlocked", stretch(), [], [shop_item(i, c, ic, k) for k, (i, c, ic, _) in enumerate(trolley)],
             oid="upTrolleyUnlock"),
        node("Locked", stretch(), [], [
            icon("lock", rt((0.5, 0.5), (0, 80), (180, 180)), "Lock"),
            label("Caption", "The trolley opens from island 2", rt((0.5, 0.5), (0, -80), (760, 80)), 46, INK)],
             oid="upTrolleyLock"),
        node("ComingSoon", stretch(), [], [label("Caption", "Coming soon", rt((0.5, 0.5), (0, 0), (760, 120)), 64,
                                                 INK)], oid="upComingSoon", active=False),
    ], oid="upTrolley", active=False)
    # Tabs: the window tints the chosen one darker.
    tabs = [node(f"{n}Btn", rt((0.5, 1), (-290 + 290 * k, -150), (270, 130), (0.5, 1)),
                 [image("rounded_white", "sliced", ray=True),
                  {"type": "UIButton", "onClick": [h], "pressedScale": 0.95}],
                 [label("Caption", n, stretch(0, 0, 4), 50, INK, wrap=False)], oid=f"tab{k}")
            for k, (n, h) in enumerate([("Saw", "OnSawBtnClick"), ("Truck", "OnTruckBtnClick"),
                                        ("Trolley", "OnTrolleyBtnClick")])]
    pages = node("Pages", rt((0.5, 1), (0, -300), (840, 840), (0.5, 1)),
                 [{"type": "ScrollRect", "content": {"ref": "upContent"}, "vertical": False}],
                 [node("Content", stretch(), [], [page("SawPage", "upSaw", saw),
                                                  page("TruckPage", "upTruck", truck, active=False), trolley_page],
                       oid="upContent")], oid="upScroll")
    comp = {"type": "UpgradeWindow", "m_SawViewport": {"ref": "upSaw"}, "m_TruckViewport": {"ref": "upTruck"},
            "m_TrolleyViewport": {"ref": "upTrolley"}, "m_ScrollRect": {"ref": "upScroll"},
            "m_Btns": [{"ref": "tab0"}, {"ref": "tab1"}, {"ref": "tab2"}],
            "m_TrolleyUnlock": {"ref": "upTrolleyUnlock"},
            "m_TrolleyLock": {"ref": "upTrolleyLock"}, "m_ComingSoon": {"ref": "upComingSoon"}}
    return window("UpgradeWindow", comp, "Upgrades", tabs + [pages], close="OnCloseBtnClick", height=1180,
                  oid="upgradeWindow")


# --- level map ---

PAGE = 1377
ISLANDS = 32
CONTENT_HEIGHT = PAGE * 8
VIEW_HEIGHT = 1300


def entry_depth(n):
    # The map climbs: page p (islands 4p+1 ... 4p+4) lies (7 - p) pages below the content's
    # top, island 1 at the bottom. The map scrolls the content up by (7 - p) pages to show
    # page p, a little less for the fourth island, which sits at the page's top.
    p, k = (n - 1) // 4, (n - 1) % 4
    return (7 - p) * PAGE + PAGE - 230 - 344.25 * k


def level_item(n):
    e = f"lv{n}"
    side = -1 if n % 2 else 1
    # Earned stars are switched on by the entry; a locked island shows none.
    stars = [icon("star", rt((0.5, 0.5), (-72 + 72 * i, 0), (66, 66)), f"Star{i}", active=False) for i in range(3)]
    slots = [icon("star_empty", rt((0.5, 0.5), (-72 + 72 * i, 0), (66, 66)), f"Slot{i}") for i in range(3)]
    # The travel button lives in the unlocked look: a locked island cannot be sailed to.
    travel = caption_button("TravelBtn", "OnTravalBtnClick", rt((1, 0), (-30, 24), (260, 120), (1, 0)),
                            "green", "Travel")
    travel["id"] = f"{e}travel"
    return node(f"Island{n}", rt((0.5, 1), (side * 50, -entry_depth(n)), (700, 250), (0.5, 0.5)),
                [{"type": "UILevelItem", "level": n, "m_Lock": {"ref": f"{e}lock"}, "m_Unlock": {"ref": f"{e}unlock"},
                  "line": {"ref": f"{e}line"}, "m_LevelText": {"ref": f"{e}text"},
                  "m_CurIslandNotice": {"ref": f"{e}cur"}, "m_Stars": {"ref": f"{e}stars"},
                  "m_TravalBtn": {"ref": f"{e}travel"}}],
                [
                    # The way up to the next island.
                    node("Line", rt((0.5, 1), (-side * 60, 96), (22, 96), (0.5, 1)),
                         [shape("roundedRect", hexc("FFFFFF", 0.7))], oid=f"{e}line"),
                    node("Unlocked", stretch(), [shape("roundedRect", ISLAND)],
                         [node("Sand", stretch(14, 0, -6), [shape("roundedRect", hexc("F3E0A0", 0.35))]), travel],
                         oid=f"{e}unlock"),
                    node("Locked", stretch(), [shape("roundedRect", ISLAND_LOCKED)],
                         [icon("lock", rt((1, 0), (-90, 18), (130, 130), (1, 0)), "Lock")], oid=f"{e}lock",
                         active=False),
                    label("Name", "Island", rt((0, 1), (34, -18), (200, 60), (0, 1)), 40, WHITE, "MiddleLeft",
                          outline=True, wrap=False),
                    label("Number", str(n), rt((0, 0), (34, 20), (170, 130), (0, 0)), 100, WHITE, "MiddleLeft",
                          outline=True, oid=f"{e}text", wrap=False),
                    node("StarSlots", rt((1, 1), (-40, -16), (240, 80), (1, 1)), [], slots),
                    node("Stars", rt((1, 1), (-40, -16), (240, 80), (1, 1)), [], stars, oid=f"{e}stars"),
                    node("Current", rt((1, 0), (-30, 24), (300, 110), (1, 0)), [image("pill_dark", "sliced")],
                         [label("Caption", "You are here", stretch(0, 0, 2), 40, hexc("FFC83D"), wrap=False)],
                         oid=f"{e}cur", active=False),
                ])


def map_window():
    content = node("Content", rt((0.5, 1), (0, 0), (860, CONTENT_HEIGHT), (0.5, 1)), [shape("rect", SEA)],
                   [level_item(n) for n in range(1, ISLANDS + 1)], oid="mapContent")
    scroll = node("ScrollView", rt((0.5, 1), (0, -110), (860, VIEW_HEIGHT), (0.5, 1)),
                  [shape("rect", hexc("000000", 0), ray=True),
                   {"type": "ScrollRect", "content": {"ref": "mapContent"}, "vertical": True}],
                  [content], oid="mapScroll")
    comp = {"type": "MapWindow", "m_Loading": {"ref": "mapLoading"}, "m_ScrollView": {"ref": "mapScroll"}}
    return window("MapWindow", comp, "Islands", [scroll], close="OnCloseBtnClick", height=1460, oid="mapWindow")


def map_loading():
    # Beside the map, not inside it: the map closes as the car leaves its pad on the way back
    # to the start, and the overlay still shows out its second.
    return node("MapLoading", stretch(), [shape("rect", hexc("1A3550", 0.9), ray=True)],
                [label("Caption", "Sailing…", rt((0.5, 0.5), (0, 0), (800, 140)), 80, WHITE, outline=True)],
                oid="mapLoading", active=False)


def building_windows():
    """The canvas children that the building zones open, and the object that opens them."""
    return [upgrade_window(), map_window(), map_loading(),
            {"name": "BuildingWindows", "components": [{"type": "BuildingWindowsHost"}]}]
