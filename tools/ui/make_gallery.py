#!/usr/bin/env python3
"""Writes assets/scenes/UiGallery.json: every UI sprite and widget kind on one screen, laid out
as the HUD and a window would be, so the look can be judged at any window size:

    python3 tools/ui/make_gallery.py
    ./build/debug/harvester --scene UiGallery --window 960x540

It shows the gold and gem pills, the island label over the harvest bar with its three star
marks, the settings gear, booster offer buttons (one running, with its timer), a window with
its title ribbon, close button and the three kinds of action button, the load bar, and a strip
of every icon.
"""

import json
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
OUT = ROOT / "assets" / "scenes" / "UiGallery.json"
S = "ui/sprites/"

FIELD_TEXT = [1, 1, 1, 1]
FIELD_OUTLINE = [0.118, 0.118, 0.118, 1]
PANEL_TEXT = [0.29, 0.2, 0.125, 1]


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, anchor_max=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def fill_parent(inset=0):
    return rect((0, 0), (0, 0), (-2 * inset, -2 * inset), anchor_max=(1, 1))


def node(name, *components, children=()):
    n = {"name": name, "components": list(components)}
    if children:
        n["children"] = list(children)
    return n


def text(s, size, font="Bold", color=FIELD_TEXT, outline=4, outline_color=FIELD_OUTLINE, align="MiddleCenter",
         shadow=None, fit=True, **extra):
    t = {"type": "Text", "text": s, "font": font, "fontSize": size, "alignment": align, "color": color,
         "wrap": True, "bestFit": fit, "minFontSize": 16}
    if outline:
        t["outlineWidth"] = outline
        t["outlineColor"] = outline_color
    if shadow:
        t["shadowOffset"] = shadow
        t["shadowColor"] = [0, 0, 0, 0.35]
    t.update(extra)
    return t


def make_image(sprite, kind="simple", **extra):
    c = {"type": "Image", "sprite": S + sprite, "raycastTarget": False}
    if kind != "simple":
        c["imageType"] = kind
    c.update(extra)
    return c


def pill(name, icon, value, pos, icon_color=None):
    return node(name, rect((0, 1), pos, (250, 84), pivot=(0, 1)), make_image("pill_dark", "sliced"),
                children=[
                    node("Icon", rect((0, 0.5), (-14, 0), (104, 104), pivot=(0, 0.5)), make_image(icon)),
                    node("Value", rect((0, 0), (46, 0), (-116, -8), anchor_max=(1, 1)),
                         text(value, 54, align="MiddleCenter", wrap=False)),
                ])


def star_mark(name, fraction, earned):
    return node(name, rect((fraction, 0.5), (0, 4), (84, 84)), make_image("star" if earned else "star_empty"))


def progress_bar():
    fill = 0.84
    return node("IslandProgress", rect((0.5, 1), (0, -136), (480, 44), pivot=(0.5, 1)),
                make_image("bar_track", "sliced"),
                children=[
                    node("Fill", fill_parent(3), make_image("bar_fill", "filled", fillAmount=fill,
                                                            color=[1, 0.86, 0.3, 1])),
                    star_mark("Star60", 0.6, fill >= 0.6),
                    star_mark("Star80", 0.8, fill >= 0.8),
                    star_mark("Star95", 0.95, fill >= 0.95),
                ])


def booster(name, icon, pos, anchor, timer=None):
    kids = [node("Icon", rect((0.5, 0.5), (0, 8), (124, 124)), make_image(icon))]
    if timer:
        kids.append(node("Timer", rect((0.5, 0), (0, -4), (190, 64)), make_image("pill_dark", "sliced"),
                         children=[node("Text", fill_parent(), text(timer, 44, wrap=False))]))
    else:
        kids.append(node("VideoBadge", rect((1, 0), (-18, 22), (76, 76)), make_image("video")))
    return node(name, rect(anchor, pos, (180, 180)), make_image("round_button", raycastTarget=True),
                {"type": "Button", "pressedScale": 0.95}, children=kids)


def button(name, sprite, caption, pos, size, outline_color, badge=False, disabled=False):
    extra = {"raycastTarget": True}
    if disabled:
        extra.update(material="grey", color=[1, 1, 1, 0.6])
    kids = []
    caption_rect = fill_parent()
    caption_rect["sizeDelta"] = [-40, -24]
    caption_rect["anchoredPosition"] = [0, 6]
    if badge:
        kids.append(node("VideoBadge", rect((0, 0.5), (18, 6), (72, 72), pivot=(0, 0.5)), make_image("video")))
        caption_rect["sizeDelta"] = [-120, -24]
        caption_rect["anchoredPosition"] = [42, 6]
    t = text(caption, 54, outline=3, outline_color=outline_color, wrap=False)
    if disabled:
        t["color"] = [1, 1, 1, 0.7]
        t["outlineColor"] = [0.3, 0.3, 0.3, 0.7]
    kids.append(node("Caption", caption_rect, t))
    b = {"type": "Button", "interactable": not disabled, "pressedScale": 0.95}
    return node(name, rect((0.5, 0), pos, size, pivot=(0.5, 0)), make_image(sprite, "sliced", **extra), b,
                children=kids)


def window():
    panel_kids = [
        node("Ribbon", rect((0.5, 1), (0, 52), (620, 130), pivot=(0.5, 1)), make_image("ribbon", "sliced"),
             children=[node("Title", rect((0, 0), (0, 14), (-180, -50), anchor_max=(1, 1)),
                            text("Star Reward", 60, outline=4, outline_color=[0.43, 0.14, 0.09, 1]))]),
        node("CloseBtn", rect((1, 1), (26, 26), (110, 110), pivot=(1, 1)), make_image("close", raycastTarget=True),
             {"type": "Button", "pressedScale": 0.95}),
        node("Message", rect((0, 1), (0, -106), (-100, 70), pivot=(0.5, 1), anchor_max=(1, 1)),
             text("A great harvest on Island 3!", 46, font="Regular", color=PANEL_TEXT, outline=0)),
        node("Stars", rect((0.5, 1), (0, -184), (420, 150), pivot=(0.5, 1)), children=[
            node("Star1", rect((0.5, 0.5), (-140, -10), (120, 120)), make_image("star")),
            node("Star2", rect((0.5, 0.5), (0, 10), (150, 150)), make_image("star")),
            node("Star3", rect((0.5, 0.5), (140, -10), (120, 120)), make_image("star_empty")),
        ]),
        node("Reward", rect((0.5, 1), (0, -334), (300, 80), pivot=(0.5, 1)), children=[
            node("Coin", rect((0, 0.5), (0, 0), (80, 80), pivot=(0, 0.5)), make_image("coin")),
            node("Amount", rect((0, 0), (46, 0), (-92, 0), anchor_max=(1, 1)),
                 text("+2,500", 60, color=[1, 0.784, 0.239, 1], outline=4, outline_color=[0.54, 0.35, 0, 1])),
        ]),
        button("NoThanksBtn", "button_grey", "Sold out", (-305, 44), (230, 130), [0.3, 0.3, 0.3, 1], disabled=True),
        button("ClaimBtn", "button_green", "Claim", (-41, 44), (250, 130), [0.12, 0.37, 0.12, 1]),
        button("VideoBtn", "button_video", "Claim x3", (268, 44), (320, 130), [0.29, 0.09, 0.44, 1], badge=True),
    ]
    return node("StarRewardWindow", rect((0.5, 0.46), (0, 0), (900, 600)), make_image("panel", "sliced"),
                children=panel_kids)


def icon_strip():
    names = ["coin", "gem", "star", "star_empty", "lock", "video", "gear", "close", "booster_sell",
             "booster_capacity", "booster_gold", "booster_damage", "booster_gem", "paw", "car"]
    size, gap = 60, 8
    width = len(names) * size + (len(names) - 1) * gap
    kids = []
    for i, n in enumerate(names):
        x = -width / 2 + size / 2 + i * (size + gap)
        kids.append(node(n, rect((0.5, 0.5), (x, 0), (size, size)), make_image(n)))
    return node("Icons", rect((0.5, 0), (0, 24), (width + 40, 84), pivot=(0.5, 0)), make_image("pill_dark", "sliced"),
                children=kids)


def load_bar():
    return node("LoadBar", rect((0.5, 0), (0, 140), (420, 40), pivot=(0.5, 0)), make_image("bar_track", "sliced"),
                children=[
                    node("Fill", fill_parent(3), make_image("bar_fill", "filled", fillAmount=34 / 90)),
                    node("Count", rect((0, 0), (0, 2), (0, 24), anchor_max=(1, 1)), text("34/90", 40)),
                ])


def field():
    # A stand-in for the 3D view: grass in stripes, a path of soil and a few crops.
    kids = [node("Grass", fill_parent(), {"type": "Image", "color": [0.42, 0.72, 0.27, 1], "raycastTarget": False})]
    for i in range(12):
        kids.append(node(f"Stripe{i}", rect((0, i / 12), (0, 0), (0, 1920 / 24), pivot=(0.5, 0), anchor_max=(1, i / 12)),
                         {"type": "Image", "color": [0.36, 0.65, 0.22, 1], "raycastTarget": False}))
    kids.append(node("Path", rect((0.5, 0), (0, 0), (260, 0), anchor_max=(0.5, 1)),
                     {"type": "Image", "color": [0.78, 0.6, 0.38, 1], "raycastTarget": False}))
    for i, (x, y) in enumerate([(0.2, 0.3), (0.3, 0.55), (0.75, 0.35), (0.82, 0.62), (0.15, 0.78), (0.7, 0.8)]):
        kids.append(node(f"Crop{i}", rect((x, y), (0, 0), (90, 90)),
                         {"type": "Image", "shape": "circle", "color": [0.95, 0.75, 0.2, 1], "raycastTarget": False}))
    return node("Field", fill_parent(), children=kids)


def scene():
    hud = [
        field(),
        pill("GoldPill", "coin", "12,450", (40, -40)),
        pill("GemPill", "gem", "86", (40, -144)),
        node("IslandLabel", rect((0.5, 1), (0, -36), (500, 90), pivot=(0.5, 1)), text("Island 3", 60, wrap=False)),
        progress_bar(),
        node("SettingBtn", rect((1, 1), (-40, -40), (110, 110), pivot=(1, 1)), make_image("gear", raycastTarget=True),
             {"type": "Button", "pressedScale": 0.95}),
        booster("SellBooster", "booster_sell", (140, -380), (0, 1)),
        booster("CapacityBooster", "booster_capacity", (140, -584), (0, 1), timer="01:45"),
        booster("GoldBooster", "booster_gold", (-140, -380), (1, 1)),
        booster("DamageBooster", "booster_damage", (-140, -584), (1, 1)),
        window(),
        load_bar(),
        icon_strip(),
    ]
    return {"objects": [node("Canvas", {"type": "Canvas"}, {"type": "RectTransform"}, children=hud)]}


def main():
    OUT.write_text(json.dumps(scene(), indent=1) + "\n")
    print(f"make_gallery: wrote {OUT.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
