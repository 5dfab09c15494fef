"""The windows of the home yard's buildings, for the main scene's canvas: the upgrade window
(three tabs of upgrade rows), the island map (32 entries in a scroll view), the map's loading
overlay; the window manager opens them when the car drives into a building's zone.

Canvas units (1080 × 1920 portrait). Windows are centred panels on a dimmed backdrop that
takes the touches below it, so the car stands still while one is open.
"""

PANEL = [1.0, 0.965, 0.898, 1]
BORDER = [0.878, 0.788, 0.627, 1]
INK = [0.29, 0.2, 0.125, 1]
GREEN = [0.298, 0.788, 0.298, 1]
GREEN_EDGE = [0.18, 0.54, 0.18, 1]
VIDEO = [1.0, 0.54, 0.17, 1]
VIDEO_EDGE = [0.70, 0.28, 1.0, 1]
GOLD = [1.0, 0.784, 0.239, 1]
GOLD_EDGE = [0.54, 0.35, 0.0, 1]
GREY = [0.62, 0.62, 0.62, 1]
SEA = [0.30, 0.66, 0.88, 1]
BOLD = "fonts/DejaVuSans-Bold"


def rect(name, pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5), stretch=False,
         comps=None, children=None, active=True, oid=None):
    rt = {"type": "RectTransform", "pivot": list(pivot), "anchoredPosition": list(pos)}
    if stretch:
        rt.update(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])
    else:
        rt.update(anchorMin=list(anchor), anchorMax=list(anchor), sizeDelta=list(size))
    node = {"name": name, "components": [rt] + (comps or [])}
    if children:
        node["children"] = children
    if not active:
        node["active"] = False
    if oid:
        node["id"] = oid
    return node


def image(color, shape="roundedRect", radius=None, raycast=False):
    c = {"type": "Image", "color": color, "shape": shape, "raycastTarget": raycast}
    if radius is not None:
        c["cornerRadius"] = radius
    return c


def text(s, size=44, color=INK, align="MiddleCenter", bold=True):
    return {"type": "Text", "text": s, "fontSize": size, "color": color, "alignment": align,
            "font": BOLD if bold else "fonts/DejaVuSans", "wrap": False}


def label(name, s, pos=(0, 0), size=(300, 80), anchor=(0.5, 0.5), fsize=44, color=INK, align="MiddleCenter",
          oid=None, bold=True):
    return rect(name, pos, size, anchor, comps=[text(s, fsize, color, align, bold)], oid=oid)


_ids = [0]


def button(name, caption, pos, size, color, edge, handlers=None, anchor=(0.5, 0.5), fsize=44, oid=None,
           children=None, active=True, shape="roundedRect", flat=False, ink=(1, 1, 1, 1)):
    """A raised button: its own image is the darker bottom edge, the face sits on it."""
    radius = size[1] / 4
    button_c = {"type": "Button"}
    if handlers:
        button_c["onClick"] = handlers
    if flat:
        kids = []
        comps = [image(color, shape, radius=radius, raycast=True), button_c]
    else:
        _ids[0] += 1
        face = f"face{_ids[0]}"
        button_c["targetGraphic"] = {"ref": face}
        comps = [image(edge, shape, radius=radius, raycast=True), button_c]
        kids = [rect("Face", (0, 5), (size[0], size[1] - 10), oid=face, comps=[image(color, shape, radius=radius)])]
    if caption:
        kids.append(label("Label", caption, size=size, fsize=fsize, color=list(ink)))
    kids += children or []
    return rect(name, pos, size, anchor, comps=comps, children=kids, oid=oid, active=active)


def window_frame(name, title, height, body, handler_close="OnCloseBtnClick", oid=None, comps=None):
    panel = rect("Panel", (0, 0), (900, height), comps=[image(BORDER, radius=48, raycast=True)], children=[
        rect("Inner", (0, 0), (876, height - 24), comps=[image(PANEL, radius=40)]),
        rect("Ribbon", (0, height / 2 - 10), (560, 120), comps=[image(GOLD, radius=30)], children=[
            label("Title", title, size=(560, 120), fsize=56, color=[1, 1, 1, 1])]),
        button("CloseBtn", "×", (420, height / 2 - 20), (110, 110), [0.85, 0.3, 0.25, 1], [0.55, 0.15, 0.12, 1],
               [handler_close], fsize=64, shape="circle"),
    ] + body)
    backdrop = rect("Backdrop", stretch=True, comps=[image([0, 0, 0, 0.5], "rect", raycast=True)])
    return rect(name, stretch=True, comps=comps or [], children=[backdrop, panel], active=False, oid=oid)


# --- upgrade window ---

ROWS = [
    # (index, caption, icon colour, page)
    (0, "Blade count", [0.55, 0.55, 0.6, 1], "saw"),
    (1, "Blade spin", [0.45, 0.6, 0.85, 1], "saw"),
    (2, "Blade size", [0.85, 0.5, 0.3, 1], "saw"),
    (3, "Capacity", [0.95, 0.7, 0.2, 1], "truck"),
    (4, "Speed", [0.3, 0.75, 0.4, 1], "truck"),
    (5, "Trolley load", [0.95, 0.7, 0.2, 1], "trolley"),
    (6, "Trolley speed", [0.3, 0.75, 0.4, 1], "trolley"),
]


def shop_item(index, caption, icon, y):
    r = f"row{index}"
    return rect(f"Row{index}", (0, y), (820, 250), anchor=(0.5, 1), pivot=(0.5, 1),
                comps=[image([1, 1, 1, 1], radius=36),
                       {"type": "ShopItem", "index": index, "m_Slider": {"ref": f"{r}slider"},
                        "m_CostGoldText": {"ref": f"{r}cost"}, "m_MaxNotice": {"ref": f"{r}max"},
                        "m_BuyBtn": {"ref": f"{r}buy"}, "m_RVBtn": {"ref": f"{r}rv"}}],
                children=[
                    rect("Icon", (-330, 0), (130, 130), comps=[image(icon, "circle")], children=[
                        rect("Shine", (-22, 24), (40, 40), comps=[image([1, 1, 1, 0.55], "circle")])]),
                    label("Name", caption, (-240, 62), (360, 60), anchor=(0.5, 0.5), fsize=42, align="MiddleLeft"),
                    rect("Slider", (-60, 0), (360, 34), oid=f"{r}slider",
                         comps=[image([0.86, 0.82, 0.74, 1], radius=17),
                                {"type": "Slider", "fillRect": {"ref": f"{r}fill"}, "interactable": False}],
                         children=[rect("Fill", stretch=True, oid=f"{r}fill", comps=[image(GREEN, radius=17)])]),
                    rect("Price", (-150, -62), (200, 60), children=[
                        rect("Coin", (-70, 0), (52, 52), comps=[image(GOLD, "circle")], children=[
                            rect("Rim", (0, 0), (30, 30), comps=[image(GOLD_EDGE, "circle")]),
                            rect("Dot", (0, 0), (22, 22), comps=[image(GOLD, "circle")])]),
                        label("Cost", "0", (30, 0), (150, 60), fsize=42, align="MiddleLeft", oid=f"{r}cost")]),
                    button("BuyBtn", "Buy", (270, 0), (230, 140), GREEN, GREEN_EDGE, ["OnBuyBtnClick"],
                           oid=f"{r}buy"),
                    button("RVBtn", "Free", (270, 0), (230, 140), VIDEO, VIDEO_EDGE, oid=f"{r}rv", active=False,
                           children=[rect("Badge", (-88, 44), (56, 40), comps=[image([1, 1, 1, 1], radius=10)],
                                          children=[rect("Play", (2, 0), (24, 24),
                                                         comps=[image(VIDEO_EDGE, "diamond")])])]),
                    rect("MaxNotice", (270, 0), (230, 140), oid=f"{r}max", active=False,
                         comps=[image(GOLD, radius=35)],
                         children=[label("Label", "MAX", size=(230, 140), fsize=54, color=[1, 1, 1, 1])]),
                ])


def page(name, oid, rows, extra=None, active=True):
    kids = [shop_item(i, c, col, -20 - 270 * k) for k, (i, c, col, _) in enumerate(rows)]
    return rect(name, stretch=True, oid=oid, active=active, children=kids + (extra or []))


def upgrade_window():
    saw = [r for r in ROWS if r[3] == "saw"]
    truck = [r for r in ROWS if r[3] == "truck"]
    trolley = [r for r in ROWS if r[3] == "trolley"]
    trolley_page = rect("TrolleyPage", stretch=True, oid="upTrolley", active=False, children=[
        rect("Unlocked", stretch=True, oid="upTrolleyUnlock",
             children=[shop_item(i, c, col, -100 - 270 * k) for k, (i, c, col, _) in enumerate(trolley)]),
        label("UnlockedTitle", "Rail trolley", (0, -40), (600, 60), anchor=(0.5, 1), fsize=42, oid="upTrolleyTitle"),
        rect("Locked", stretch=True, oid="upTrolleyLock", children=[
            rect("Lock", (0, 60), (160, 160), comps=[image(GREY, "roundedRect", radius=40)]),
            label("Caption", "Unlocks on island 2", (0, -100), (700, 80), fsize=44)]),
        rect("ComingSoon", stretch=True, oid="upComingSoon", active=False, children=[
            label("Caption", "Coming soon", (0, 0), (700, 100), fsize=56)]),
    ])
    tabs = [button(f"{n}Btn", n, (-290 + 290 * k, 440), (270, 130), [1, 1, 1, 1], BORDER, [h], fsize=44,
                   oid=f"tab{k}", flat=True, ink=INK)
            for k, (n, h) in enumerate([("Saw", "OnSawBtnClick"), ("Truck", "OnTruckBtnClick"),
                                        ("Trolley", "OnTrolleyBtnClick")])]
    pages = rect("Pages", (0, -90), (840, 840), oid="upScroll",
                 comps=[{"type": "ScrollRect", "content": {"ref": "upContent"}, "vertical": False}],
                 children=[rect("Content", stretch=True, oid="upContent", children=[
                     page("SawPage", "upSaw", saw), page("TruckPage", "upTruck", truck, active=False), trolley_page])])
    comps = [{"type": "UpgradeWindow", "m_SawViewport": {"ref": "upSaw"}, "m_TruckViewport": {"ref": "upTruck"},
              "m_TrolleyViewport": {"ref": "upTrolley"}, "m_ScrollRect": {"ref": "upScroll"},
              "m_Btns": [{"ref": "tab0"}, {"ref": "tab1"}, {"ref": "tab2"}],
              "m_TrolleyUnlock": {"ref": "upTrolleyUnlock"}, "m_TrolleyUnlockTitle": {"ref": "upTrolleyTitle"},
              "m_TrolleyLock": {"ref": "upTrolleyLock"}, "m_ComingSoon": {"ref": "upComingSoon"}}]
    return window_frame("UpgradeWindow", "Upgrades", 1140, tabs + [pages], oid="upgradeWindow", comps=comps)


# --- level map ---

PAGE = 1377
ISLANDS = 32
CONTENT_HEIGHT = PAGE * 8
VIEW_HEIGHT = 1300


def entry_depth(n):
    # Page p (islands 4p+1 … 4p+4) fills the content from (7 - p) × PAGE below its top;
    # island 1 at the bottom, the map climbing as the player goes on.
    p, k = (n - 1) // 4, (n - 1) % 4
    return (7 - p) * PAGE + PAGE - 230 - 344.25 * k


def level_item(n):
    e = f"lv{n}"
    stars = [rect(f"Star{i}", (-70 + 70 * i, 0), (62, 62), comps=[image(GOLD, "star")]) for i in range(3)]
    star_slots = [rect(f"Slot{i}", (-70 + 70 * i, 0), (62, 62), comps=[image([0.8, 0.78, 0.72, 1], "star")])
                  for i in range(3)]
    side = -1 if n % 2 else 1
    return rect(f"Island{n}", (side * 60, -entry_depth(n)), (700, 250), anchor=(0.5, 1),
                comps=[{"type": "UILevelItem", "level": n, "m_Lock": {"ref": f"{e}lock"},
                        "m_Unlock": {"ref": f"{e}unlock"}, "line": {"ref": f"{e}line"},
                        "m_LevelText": {"ref": f"{e}text"}, "m_CurIslandNotice": {"ref": f"{e}cur"},
                        "m_Stars": {"ref": f"{e}stars"}, "m_TravalBtn": {"ref": f"{e}travel"}}],
                children=[
                    # The dotted way up to the next island.
                    rect("Line", (-side * 40, 200), (18, 160), oid=f"{e}line",
                         comps=[image([1, 1, 1, 0.7], radius=9)]),
                    rect("Unlocked", stretch=True, oid=f"{e}unlock", comps=[image([0.45, 0.78, 0.32, 1], radius=60)],
                         children=[rect("Sand", (0, -8), (660, 200), comps=[image([0.96, 0.88, 0.6, 0.35], radius=50)])]),
                    rect("Locked", stretch=True, oid=f"{e}lock", active=False,
                         comps=[image([0.55, 0.58, 0.6, 1], radius=60)],
                         children=[rect("Lock", (250, 0), (90, 100), comps=[image([0.35, 0.36, 0.38, 1], radius=18)],
                                        children=[rect("Hole", (0, -8), (24, 34),
                                                       comps=[image([0.85, 0.85, 0.85, 1], radius=8)])])]),
                    label("Name", "Island", (-230, 60), (200, 60), fsize=36, color=[1, 1, 1, 1], align="MiddleLeft"),
                    label("Number", str(n), (-235, -15), (160, 100), fsize=84, color=[1, 1, 1, 1],
                          align="MiddleLeft", oid=f"{e}text"),
                    rect("StarSlots", (-20, 55), (220, 70), children=star_slots),
                    rect("Stars", (-20, 55), (220, 70), oid=f"{e}stars", children=stars),
                    rect("Current", (160, -50), (300, 90), oid=f"{e}cur", active=False,
                         comps=[image(GOLD, radius=45)],
                         children=[label("Label", "You are here", size=(300, 90), fsize=34, color=[1, 1, 1, 1])]),
                    button("TravelBtn", "Travel", (160, -50), (260, 110), GREEN, GREEN_EDGE, ["OnTravalBtnClick"],
                           fsize=44, oid=f"{e}travel"),
                ])


def map_window():
    islands = [level_item(n) for n in range(1, ISLANDS + 1)]
    content = rect("Content", (0, 0), (860, CONTENT_HEIGHT), anchor=(0.5, 1), pivot=(0.5, 1), oid="mapContent",
                   comps=[image(SEA, "rect")], children=islands)
    scroll = rect("ScrollView", (0, VIEW_HEIGHT / 2 - 40), (860, VIEW_HEIGHT), pivot=(0.5, 1), oid="mapScroll",
                  comps=[image([1, 1, 1, 0], "rect", raycast=True),
                         {"type": "ScrollRect", "content": {"ref": "mapContent"}, "vertical": True}],
                  children=[content])
    comps = [{"type": "MapWindow", "m_Loading": {"ref": "mapLoading"}, "m_ScrollView": {"ref": "mapScroll"}}]
    return window_frame("MapWindow", "Islands", 1440, [scroll], oid="mapWindow", comps=comps)


def map_loading():
    # Beside the map, not inside it: the map closes as the car leaves its zone on the way back
    # to the start, and the overlay still shows out its second.
    return rect("MapLoading", stretch=True, oid="mapLoading", active=False,
                comps=[image([0.1, 0.2, 0.3, 0.85], "rect", raycast=True)],
                children=[label("Caption", "Sailing…", (0, 0), (800, 120), fsize=72, color=[1, 1, 1, 1])])


def building_windows():
    """The canvas children that the building zones open through the window manager."""
    return [upgrade_window(), map_window(), map_loading()]
