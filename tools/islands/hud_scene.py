"""The main scene's canvas: the joystick, the HUD (MainWindow with its star reward panel), the
windows the window manager opens, and the two fly-in reward effects.

Called by main_scene.py. Units are the canvas's reference pixels (1080 x 1920 portrait); the
canvas scales them to the window, so a 540 x 960 window shows them at half size and a
landscape window gets a canvas 1920 x 1080 units large. Every element is anchored to the
corner or edge it belongs to, so the zones keep their corners when the window changes shape:
top-left the purse, top-centre the island's progress, top-right the gear, the boosters in
columns down the left and right edges, the load bar just above the joystick.

Buttons are named so scenario files can click them: "Canvas/MainWindow/SettingBtn",
"Canvas/MainWindow/StarReward/Panel/NoThanksBtn", "Canvas/SettingWindow/Panel/VibratorBtn"...

Adding a window: write a function that returns window(...) with its content, put it in
WINDOWS below, wire it to the window manager in ui_manager(), and list the paths code reaches
in scene_paths.py.
"""

SPRITES = "ui/sprites/"


def hexc(s, a=1.0):
    s = s.lstrip("#")
    return [round(int(s[i:i + 2], 16) / 255, 3) for i in (0, 2, 4)] + [a]


GOLD, GOLD_LINE = hexc("FFC83D"), hexc("8A5A00")
GEM, GEM_LINE = hexc("4FD6FF"), hexc("0A5C8A")
# A secondary action's plate ("No, thanks"): the grey plate tinted a calm blue.
SECONDARY = hexc("7FC4FF")
GREEN_LINE = hexc("1F5E1F")
VIDEO_LINE = hexc("4A1770")
INK = hexc("4A3320")
WHITE = [1, 1, 1, 1]
OUTLINE = hexc("1E1E1E")
DIM = [0, 0, 0, 0.5]


# --- building blocks -------------------------------------------------------------------------

def rt(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, anchor_max=None):
    """A RectTransform: one anchor point (or a stretch up to anchor_max), position, size. The
    pivot defaults to the anchor, so a corner element's position is its margin."""
    if pivot is None:
        pivot = anchor if anchor_max is None else (0.5, 0.5)
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(inset=0, dx=0, dy=0):
    return rt((0, 0), (dx, dy), (-2 * inset, -2 * inset), (0.5, 0.5), (1, 1))


def node(name, rect, comps=(), children=(), oid=None, active=True):
    n = {"name": name}
    if oid:
        n["id"] = oid
    if not active:
        n["active"] = False
    n["components"] = [rect] + list(comps)
    if children:
        n["children"] = list(children)
    return n


def image(name, kind="simple", color=None, ray=False, **extra):
    c = {"type": "Image", "sprite": SPRITES + name, "raycastTarget": ray}
    if kind != "simple":
        c["imageType"] = kind
    if color:
        c["color"] = color
    c.update(extra)
    return c


def shape(kind="rect", color=WHITE, ray=False):
    return {"type": "Image", "shape": kind, "color": color, "raycastTarget": ray}


def text(s, size, color=WHITE, align="MiddleCenter", bold=True, outline=None, wrap=True):
    """A label that shrinks to fit its box (never cutting a word); over the field it has an
    outline (True: the dark one, or a colour)."""
    c = {"type": "Text", "text": s, "font": "Bold" if bold else "Regular", "fontSize": size, "color": color,
         "alignment": align, "wrap": wrap, "bestFit": True, "minFontSize": max(16, size // 2)}
    if outline:
        c["outlineWidth"] = 4
        c["outlineColor"] = OUTLINE if outline is True else outline
    return c


def label(name, s, rect, size, color=WHITE, align="MiddleCenter", bold=True, outline=None, oid=None,
          active=True, wrap=True):
    return node(name, rect, [text(s, size, color, align, bold, outline, wrap)], oid=oid, active=active)


def icon(kind, rect, name=None, oid=None, active=True):
    return node(name or kind.capitalize(), rect, [image(kind, preserveAspect=True)], oid=oid, active=active)


def button(name, handler, rect, sprite, children=(), oid=None, active=True, rewarded=False, sliced=True,
           color=None):
    """A button that dips under the finger; rewarded ones grey out while no video is ready.
    `color` tints the plate (the grey plate tinted is a secondary action, never grey itself:
    grey is how a disabled action looks)."""
    comps = [image(sprite, "sliced" if sliced else "simple", color=color, ray=True),
             {"type": "UIButton", "onClick": [handler], "pressedScale": 0.95}]
    if rewarded:
        comps.append({"type": "RewardedBtn"})
    return node(name, rect, comps, children, oid=oid, active=active)


def caption_button(name, handler, rect, style, caption, oid=None, rewarded=False):
    """A wide action button: "green" (primary) or "video" (with the badge on its left)."""
    line = GREEN_LINE if style == "green" else VIDEO_LINE
    kids = []
    cap = stretch(0, 0, 6)
    cap["sizeDelta"] = [-48, -30]
    if style == "video":
        kids.append(icon("video", rt((0, 0.5), (22, 6), (76, 76)), "VideoBadge"))
        cap["sizeDelta"] = [-136, -30]
        cap["anchoredPosition"] = [44, 6]
    kids.append(label("Caption", caption, cap, 56, WHITE, outline=line, wrap=False, oid=oid))
    return button(name, handler, rect, "button_" + style, kids, rewarded=rewarded)


def bar(name, rect, oid, fill_color=None, children=()):
    """A slider drawn as a bar; the player cannot drag it."""
    fill_id = oid + "Fill"
    return node(name, rect, [image("bar_track", "sliced"),
                             {"type": "Slider", "fillRect": {"ref": fill_id}, "interactable": False}],
                # The fill sits in an inset area, so an empty bar draws no fill at all.
                [node("FillArea", stretch(4), [],
                      [node("Fill", stretch(), [image("bar_fill", "sliced", fill_color)], oid=fill_id)])]
                + list(children),
                oid=oid)


def pill(name, rect, children, oid=None, active=True):
    return node(name, rect, [image("pill_dark", "sliced")], children, oid=oid, active=active)


def window(name, comp, title, content, close=None, height=1000, oid=None):
    """A centred panel on a dimmed backdrop that takes every press, with a title ribbon at its
    top and a round close button on its top-right corner."""
    panel_children = [
        node("Ribbon", rt((0.5, 1), (0, 56), (660, 130), (0.5, 1)), [image("ribbon", "sliced")],
             [label("Title", title, rt((0, 0), (0, 14), (-190, -50), (0.5, 0.5), (1, 1)), 62, WHITE,
                    outline=hexc("6E2417"), wrap=False)]),
    ] + list(content)
    if close:
        panel_children.append(button("CloseBtn", close, rt((1, 1), (26, 26), (110, 110), (1, 1)), "close",
                                     sliced=False))
    # A little above the centre, clear of the banner along the bottom.
    panel = node("Panel", rt((0.5, 0.5), (0, 40), (900, height)),
                 [image("panel", "sliced", ray=True), {"type": "UIWindowPop"}],
                 panel_children)
    comps = [shape("rect", DIM, ray=True)] + ([comp] if comp else [])
    return node(name, stretch(), comps, [panel], oid=oid, active=False)


# --- the HUD --------------------------------------------------------------------------------

BOOSTER = 180  # offer buttons are round, 180 units across


def booster_offer(name, handler, icon_name, caption, rect, oid, amount_id=None):
    kids = [icon(icon_name, rt((0.5, 0.5), (0, 10), (124, 124)), "Icon"),
            icon("video", rt((1, 1), (-4, -4), (70, 70), (1, 1)), "VideoBadge"),
            label("Caption", caption, rt((0.5, 0), (0, -6), (190, 56), (0.5, 0.5)), 40, WHITE, outline=True,
                  oid=amount_id, wrap=False)]
    return button(name, handler, rect, "round_button", kids, oid=oid, active=False, rewarded=True, sliced=False)


def booster_time(name, kind, icon_name, rect, oid):
    time_id = oid + "Text"
    return node(name, rect, [image("round_button"),
                             {"type": "UIBoosterTime", "m_TimeText": {"ref": time_id}, "m_BoosterType": kind}],
                [icon(icon_name, rt((0.5, 0.5), (0, 10), (124, 124)), "Icon"),
                 pill("Timer", rt((0.5, 0), (0, -6), (170, 64), (0.5, 0.5)), [
                     label("Time", "0:00", stretch(0, 0, 2), 44, WHITE, outline=True, oid=time_id, wrap=False)])],
                oid=oid, active=False)


def safe(n, top=True):
    """Keeps `n` clear of a notch or the gesture bar (AdapterUI: 1 top, 0 bottom)."""
    n["components"].append({"type": "AdapterUI", "m_AdapterType": 1 if top else 0})
    return n


def main_window():
    top = (0.5, 1)
    marks = []
    for i, at in enumerate((0.6, 0.8, 0.95)):
        marks.append(node(f"Star{round(at * 100)}", rt((at, 0.5), (0, 4), (70, 70), (0.5, 0.5)),
                          [image("star_empty")],
                          [icon("star", stretch(), "Earned", oid=f"star{i + 1}", active=False)]))
    # Markers of the island's star rewards while they are still to come, under the marks of
    # the second and third star (over them they would cover the island's name when the bar
    # narrows).
    reward_marks = node("StarRewards", stretch(), [], [
        icon("coin", rt((0.8, 0), (0, -40), (56, 56), (0.5, 0.5)), "StarGold", oid="starGold"),
        icon("gem", rt((0.95, 0), (0, -40), (56, 56), (0.5, 0.5)), "StarGem", oid="starGem"),
    ], oid="starRewardGemIcon")
    progress = bar("LevelSlider", rt(top, (0, -150), (500, 44), (0.5, 1)), "levelSlider", [1, 0.86, 0.3, 1],
                   marks + [reward_marks])
    left = lambda y: rt((0, 1), (40, y), (BOOSTER, BOOSTER), (0, 1))  # noqa: E731
    right = lambda y: rt((1, 1), (-40, y), (BOOSTER, BOOSTER), (1, 1))  # noqa: E731
    children = [
        # Top-left: the purse.
        pill("GoldPill", rt((0, 1), (40, -40), (240, 88), (0, 1)), [
            icon("coin", rt((0, 0.5), (-14, 0), (104, 104), (0, 0.5)), "Coin", oid="coinIcon"),
            label("GoldText", "0", rt((0, 0), (46, 0), (-116, -8), (0.5, 0.5), (1, 1)), 54, GOLD, outline=GOLD_LINE,
                  oid="goldText", wrap=False),
        ]),
        pill("GemPill", rt((0, 1), (40, -144), (240, 88), (0, 1)), [
            icon("gem", rt((0, 0.5), (-10, 0), (96, 96), (0, 0.5)), "Gem", oid="gemIcon"),
            label("GemText", "0", rt((0, 0), (46, 0), (-116, -8), (0.5, 0.5), (1, 1)), 54, GEM, outline=GEM_LINE,
                  oid="gemText", wrap=False),
        ], oid="gemParent"),
        # Top-centre: the island and its progress with the star marks.
        node("IslandText", rt(top, (0, -52), (440, 80), (0.5, 1)),
             [text("Island 1", 54, WHITE, outline=True, wrap=False)],
             # Holds nothing to show yet: the star rewards' own markers need the gem economy.
             [node("StarRewardGoldIcon", rt((1, 0.5), (0, 0), (0, 0), (0, 0.5)), [], oid="starRewardGoldIcon")],
             oid="islandText"),
        progress,
        # Top-right: settings, and under it the countdown to the next interstitial.
        button("SettingBtn", "OnSettingBtnClick", rt((1, 1), (-40, -40), (110, 110), (1, 1)), "gear", sliced=False),
        ad_countdown(),
        # Left edge: the three timed boosters, offer button or running timer in the same slot.
        # What a sale pays more while it runs (MainWindow writes it from the booster's factor).
        booster_offer("SellBoosterBtn", "OnSellBoosterBtnClick", "booster_sell", "+20 %", left(-290), "sellBtn",
                      "sellText"),
        booster_time("SellBoosterTime", 0, "booster_sell", left(-290), "sellTime"),
        booster_offer("InfiniteCapacityBtn", "OnInfiniteCapacityBtnClick", "booster_capacity", "No Limit",
                      left(-510), "capacityBtn"),
        booster_time("InfiniteCapacityTime", 1, "booster_capacity", left(-510), "capacityTime"),
        booster_offer("InfiniteDamageBtn", "OnInfiniteDamageBtnClick", "booster_damage", "Power", left(-730),
                      "damageBtn"),
        booster_time("InfiniteDamageTime", 3, "booster_damage", left(-730), "damageTime"),
        # Right edge, under the gear: the two currency offers.
        booster_offer("ExtraGoldBtn", "OnExtraGoldBtnClick", "booster_gold", "+1000", right(-290), "extraGoldBtn",
                      "extraGoldText"),
        booster_offer("ExtraGemBtn", "OnExtraGemBtnClick", "booster_gem", "+20", right(-510), "extraGemBtn",
                      "extraGemText"),
        # Notices under the progress bar.
        pill("NextLevelUnlocked", rt(top, (0, -290), (640, 96), (0.5, 1)), [
            label("Text", "Next island unlocked!", stretch(0, 0, 2), 46, GOLD, outline=GOLD_LINE, wrap=False)],
            oid="nextLevel"),
        pill("UnlockBuildNotice", rt(top, (0, -400), (640, 96), (0.5, 1)), [
            label("Text", "Shop Building Unlocked", stretch(0, 0, 2), 46, WHITE, outline=True, oid="unlockText",
                  wrap=False)], oid="unlockNotice"),
        # Just above the joystick: the car's load.
        node("CapacityBar", rt((0.5, 0), (0, 600), (420, 40), (0.5, 0)), [{"type": "Animator"}], [
            bar("CapacitySlider", stretch(), "capacitySlider", [0.55, 0.88, 0.35, 1]),
            label("CapacityNum", "0/90", rt((0.5, 1), (0, 30), (300, 60), (0.5, 0)), 44, WHITE, outline=True,
                  oid="capacityNum", wrap=False),
            max_state(),
        ], oid="capacityBar"),
        star_reward(),
    ]
    edge = {"GoldPill": True, "GemPill": True, "IslandText": True, "LevelSlider": True, "SettingBtn": True, "AdCountdown": True,
            "SellBoosterBtn": True, "SellBoosterTime": True, "InfiniteCapacityBtn": True,
            "InfiniteCapacityTime": True, "InfiniteDamageBtn": True, "InfiniteDamageTime": True,
            "ExtraGoldBtn": True, "ExtraGemBtn": True, "NextLevelUnlocked": True, "UnlockBuildNotice": True,
            "CapacityBar": False}
    for child in children:
        if child["name"] in edge:
            safe(child, edge[child["name"]])
    hud = {"type": "MainWindow",
           "m_GoldText": {"ref": "goldText"}, "m_GemText": {"ref": "gemText"},
           "m_GemParent": {"ref": "gemParent"},
           "m_StarRewardGemIcon": {"ref": "starRewardGemIcon"}, "m_StarRewardGoldIcon": {"ref": "starRewardGoldIcon"},
           "m_SliderCapacity": {"ref": "capacitySlider"}, "m_CapacityNum": {"ref": "capacityNum"},
           "m_SliderLevel": {"ref": "levelSlider"}, "m_IslandText": {"ref": "islandText"},
           "m_Stars": [{"ref": "star1"}, {"ref": "star2"}, {"ref": "star3"}],
           "m_NextLevelUnlocked": {"ref": "nextLevel"}, "m_UIFullAnim": {"ref": "capacityBar"},
           "m_SellBoosterTime": {"ref": "sellTime"}, "m_SellBoosterBtn": {"ref": "sellBtn"},
           "m_SellBoosterText": {"ref": "sellText"},
           "m_InfiniteCapacityBoosterTime": {"ref": "capacityTime"},
           "m_InfiniteCapacityBoosterBtn": {"ref": "capacityBtn"},
           "m_InfiniteDamageBoosterTime": {"ref": "damageTime"}, "m_InfiniteDamageBoosterBtn": {"ref": "damageBtn"},
           "m_ExtraGoldBtn": {"ref": "extraGoldBtn"}, "m_ExtraGoldText": {"ref": "extraGoldText"},
           "m_ExtraGemBtn": {"ref": "extraGemBtn"}, "m_ExtraGemText": {"ref": "extraGemText"},
           "m_StarReward": {"ref": "starReward"},
           "m_StarGold": {"ref": "starGold"}, "m_StarGem": {"ref": "starGem"},
           "m_UnlockBuildNotice": {"ref": "unlockNotice"}, "m_UnlockBuildNoticeText": {"ref": "unlockText"},
           "m_MaxState": {"ref": "maxState"}}
    return node("MainWindow", stretch(), [hud], children, oid="mainWindow")


def ad_countdown():
    """A small dark pill under the gear: "Ad in 1:23" until the next interstitial may open."""
    return node("AdCountdown", rt((1, 1), (-34, -214), (200, 52), (1, 1)),
                [{"type": "AdCountdown", "m_Pill": {"ref": "adPill"}, "m_Text": {"ref": "adText"}}], [
                    pill("Pill", stretch(), [
                        icon("video", rt((0, 0.5), (6, 0), (44, 44), (0, 0.5)), "VideoBadge"),
                        label("Text", "Ad in 1:30", rt((0, 0), (26, 0), (-62, -8), (0.5, 0.5), (1, 1)), 32,
                              hexc("FFFFFF", 0.9), outline=True, oid="adText", wrap=False),
                    ], oid="adPill", active=False)])


def max_state():
    """The load bar's full state: a gold bar a little larger than the load bar, with "MAX" on it
    in bold; MainWindow shows it while the load is full and makes it pulse."""
    return node("MaxState", rt((0.5, 0.5), (0, 0), (480, 76)), [image("bar_fill_gold", "sliced")], [
        label("MaxText", "MAX", stretch(0, 0, 2), 62, WHITE, outline=hexc("8A3A00"), wrap=False),
    ], oid="maxState", active=False)


def amount(name, icon_name, value, rect, size, oid=None, color=GOLD, line=GOLD_LINE):
    """An icon and a number side by side in `rect`, on a window's cream panel: the pale gold or
    gem colour reads there only with a heavy dark outline."""
    figure = label("Amount", value, rt((0, 0), (size / 2 + 12, 0), (-size - 24, 0), (0.5, 0.5), (1, 1)),
                   int(size * 0.75), color, "MiddleLeft", outline=line, oid=oid, wrap=False)
    figure["components"][1]["outlineWidth"] = 7
    return node(name, rect, [], [icon(icon_name, rt((0, 0.5), (0, 0), (size, size), (0, 0.5)), "Icon"), figure])


def star_reward():
    stars = node("Stars", rt((0.5, 1), (0, -114), (460, 150), (0.5, 1)), [], [
        icon("star", rt((0.5, 0.5), (-150, -14), (130, 130)), "Star1"),
        icon("star", rt((0.5, 0.5), (0, 10), (160, 160)), "Star2"),
        node("Star3Slot", rt((0.5, 0.5), (150, -14), (130, 130)), [image("star_empty")],
             [icon("star", stretch(), "Star3", oid="star3Big")]),
    ])
    gold = node("RewardGold", rt((0.5, 1), (0, -262), (420, 110), (0.5, 1)), [], [
        amount("Base", "coin", "500", stretch(), 100, "gold1")], oid="rewardGold")
    gem = node("RewardGem", rt((0.5, 1), (0, -262), (420, 110), (0.5, 1)), [], [
        amount("Base", "gem", "5", stretch(), 100, None, GEM, GEM_LINE)], oid="rewardGem", active=False)
    # What the video pays: three times the gold of the second star, or the gems of the third.
    video_gold = node("VideoGold", stretch(), [], [
        label("Amount", "1500", rt((0, 0), (20, 6), (-250, -30), (0.5, 0.5), (1, 1)), 56, WHITE,
              outline=VIDEO_LINE, oid="gold2", wrap=False),
        icon("coin", rt((1, 0.5), (-40, 6), (84, 84), (1, 0.5)), "Coin", oid="videoCoin"),
        icon("gem", rt((1, 0.5), (-40, 6), (80, 80), (1, 0.5)), "Gem", oid="videoGem", active=False)])
    content = [
        label("Message", "Claim your star reward!", rt((0, 1), (0, -58), (-100, 60), (0.5, 1), (1, 1)), 44, INK,
              bold=False),
        stars, gold, gem,
        button("RVBtn", "OnRVBtnClick", rt((0.5, 1), (0, -396), (600, 140), (0.5, 1)), "button_video", [
            icon("video", rt((0, 0.5), (22, 6), (76, 76)), "VideoBadge"),
            label("X3", "x3", rt((0, 0.5), (110, 6), (100, 90), (0, 0.5)), 56, WHITE, outline=VIDEO_LINE,
                  wrap=False),
            video_gold], rewarded=True),
        button("NoThanksBtn", "OnNoThanksBtnClick", rt((0.5, 1), (0, -560), (460, 130), (0.5, 1)), "button_grey", [
            label("Caption", "No, thanks", stretch(0, 0, 6), 48, WHITE, outline=GEM_LINE, wrap=False)],
               color=SECONDARY),
        bar("TimeSlider", rt((0.5, 0), (0, 44), (640, 36), (0.5, 0)), "timeSlider", [1, 0.6, 0.2, 1]),
    ]
    comp = {"type": "StarReward", "m_RewardGold": {"ref": "rewardGold"}, "m_RewardGem": {"ref": "rewardGem"},
            "m_Gold1": {"ref": "gold1"}, "m_Gold2": {"ref": "gold2"}, "m_Star3": {"ref": "star3Big"},
            "m_SliderTime": {"ref": "timeSlider"}, "m_VideoGoldIcon": {"ref": "videoCoin"},
            "m_VideoGemIcon": {"ref": "videoGem"}}
    return window("StarReward", comp, "Star Reward", content, None, 780, oid="starReward")


# --- windows --------------------------------------------------------------------------------

def switch_row(name, caption, top, handler, on_id, column=0):
    """One settings switch: its caption on the left of its column, an on/off switch on the right.
    The switch is a grey track with the knob on the left; its "On" picture (green, knob right)
    covers it. Two columns of 450 units share the panel."""
    x0 = 50 + 430 * column
    return [
        label(name + "Label", caption, rt((0, 1), (x0, top), (230, 100), (0, 1)), 44, INK, "MiddleLeft",
              wrap=False),
        button(name + "Btn", handler, rt((0, 1), (x0 + 236, top - 6), (150, 88), (0, 1)), "button_grey", [
            node("Knob", rt((0, 0.5), (10, 4), (66, 66), (0, 0.5)), [shape("circle", WHITE)]),
            node("On", stretch(), [image("button_green", "sliced")], [
                node("Knob", rt((1, 0.5), (-10, 4), (66, 66), (1, 0.5)), [shape("circle", WHITE)])],
                oid=on_id),
        ]),
    ]


# The comfort settings: (object name, caption, the SettingWindow handler, its "On" picture).
COMFORT_SWITCHES = [
    ("FloatingJoystick", "Floating stick", "OnFloatingJoystickBtnClick", "floatingJoystickOn"),
    ("LeftHanded", "Left-handed", "OnLeftHandedBtnClick", "leftHandedOn"),
    ("LargerText", "Larger text", "OnLargerTextBtnClick", "largerTextOn"),
    ("ReducedMotion", "Less motion", "OnReducedMotionBtnClick", "reducedMotionOn"),
    ("BatterySaver", "Battery saver", "OnBatterySaverBtnClick", "batterySaverOn"),
    ("DropShapes", "Drop shapes", "OnDropShapesBtnClick", "dropShapesOn"),
    ("FullDetail", "Full detail", "OnFullDetailBtnClick", "fullDetailOn"),
]


def setting_window():
    """Sound switches down the left column, the comfort settings after them and down the
    right; the privacy page's button along the bottom."""
    switches = [("Vibrator", "Vibration", "OnVibratorBtnClick", "vibratorOn"),
                ("Sound", "Sound", "OnSoundBtnClick", "soundOn"),
                ("Music", "Music", "OnMusicBtnClick", "musicOn")] + COMFORT_SWITCHES
    rows = []
    for i, (name, caption, handler, on_id) in enumerate(switches):
        column, row = (0, i) if i < 5 else (1, i - 5)
        rows += switch_row(name, caption, -96 - 118 * row, handler, on_id, column)
    rows.append(caption_button("PrivacyBtn", "OnPrivacyBtnClick", rt((0.5, 0), (0, 46), (600, 130), (0.5, 0)),
                               "green", "Privacy Policy"))
    comp = {"type": "SettingWindow", "m_VibratorOnImg": {"ref": "vibratorOn"}, "m_SoundOnImg": {"ref": "soundOn"},
            "m_MusicOnImg": {"ref": "musicOn"},
            "m_ComfortOnImgs": [{"ref": on_id} for _, _, _, on_id in COMFORT_SWITCHES]}
    return window("SettingWindow", comp, "Settings", rows, "OnClosetBtnClick", 870, oid="settingWindow")


def welcome_back_window():
    content = [
        label("Caption", "Your fields kept growing while you were away!", rt((0, 1), (0, -50), (-120, 140), (0.5, 1),
                                                                            (1, 1)), 46, INK, bold=False),
        amount("Gift", "coin", "1100", rt((0.5, 1), (0, -210), (400, 130), (0.5, 1)), 120, "welcomeGold"),
        caption_button("RVBtn", "OnRVBtnClick", rt((0.5, 1), (0, -380), (600, 140), (0.5, 1)), "video", "Claim x3",
                       rewarded=True),
        caption_button("NoBtn", "OnNoBtnClick", rt((0.5, 1), (0, -544), (600, 140), (0.5, 1)), "green", "Claim"),
    ]
    return window("WelcomeBackWindow", {"type": "WelcomeBackWindow", "m_GoldNumText": {"ref": "welcomeGold"}},
                  "Welcome Back!", content, None, 760, oid="welcomeBackWindow")


def unlock_window():
    content = [
        icon("lock", rt((0.5, 1), (0, -50), (140, 140), (0.5, 1)), "Lock"),
        label("NameText", "Shop", rt((0, 1), (0, -200), (-120, 90), (0.5, 1), (1, 1)), 68, INK, oid="unlockName",
              wrap=False),
        label("LevelText", "Reach level 3", rt((0, 1), (0, -290), (-120, 80), (0.5, 1), (1, 1)), 50, INK, bold=False,
              oid="unlockLevel", wrap=False),
        caption_button("OkBtn", "OnCloseBtnClick", rt((0.5, 0), (0, 60), (420, 140), (0.5, 0)), "green", "OK"),
    ]
    return window("UnlockWindow", {"type": "UnlockWindow", "m_NameText": {"ref": "unlockName"},
                                   "m_LevelText": {"ref": "unlockLevel"}},
                  "Locked", content, "OnCloseBtnClick", 620, oid="unlockWindow")


def download_window():
    content = [
        icon("car", rt((0.5, 1), (0, -50), (200, 150), (0.5, 1)), "Car"),
        label("Caption", "Take your harvester everywhere: get Harvester Isles on your phone.",
              rt((0, 1), (0, -210), (-120, 150), (0.5, 1), (1, 1)), 46, INK, bold=False),
        caption_button("OkBtn", "OnCloseBtnClick", rt((0.5, 0), (0, 60), (420, 140), (0.5, 0)), "green", "OK"),
    ]
    return window("DownloadWindow", {"type": "DownloadWindow"}, "Get the Game", content, "OnCloseBtnClick", 620,
                  oid="downloadWindow")


def reward_effect(name, kind, piece_icon, target, piece_field):
    piece_id = name + "Piece"
    return node(name, rt((0.5, 0.5), (0, 0), (10, 10)),
                [{"type": kind, piece_field: {"ref": piece_id}, "m_TargetImg": {"ref": target}}],
                [icon(piece_icon, rt((0.5, 0.5), (0, 0), (80, 80)), "Piece", oid=piece_id, active=False)],
                oid=name, active=False)


def first_run_guide():
    """The first-run guide's hints over the HUD, none taking a press: a hand dragging on the
    joystick's base (at its place in main_scene.py's joystick) and the arrow that FirstRunGuide
    moves to the screen's edge, or over the building it points to, with its caption."""
    hand = node("HandHint", rt((0.5, 0), (0, 380), (10, 10)), [], [
        label("Caption", "Drag to drive", rt((0.5, 0.5), (0, 372), (620, 90)), 56, WHITE, outline=True, wrap=False),
        # The fingertip (about 42 % across, 7 % down the picture) is the hand's pivot.
        node("Hand", rt((0.5, 0.5), (0, 0), (200, 200), (0.42, 0.93)), [image("hand", preserveAspect=True)],
             oid="guideHand"),
    ], oid="guideHandHint", active=False)
    pointer = node("PointerHint", stretch(), [], [
        node("Arrow", rt((0, 0), (540, 960), (150, 150), (0.5, 0.5)), [image("arrow_0", preserveAspect=True)], [
            label("Caption", "Sell here", rt((0.5, 0.5), (0, -110), (360, 80)), 50, GOLD, outline=GOLD_LINE,
                  oid="guideArrowText", wrap=False),
        ], oid="guideArrow"),
    ], oid="guidePointer", active=False)
    comp = {"type": "FirstRunGuide", "m_HandHint": {"ref": "guideHandHint"}, "m_Hand": {"ref": "guideHand"},
            "m_PointerHint": {"ref": "guidePointer"}, "m_Arrow": {"ref": "guideArrow"},
            "m_ArrowText": {"ref": "guideArrowText"}, "m_SellTarget": "SellBuilding",
            "m_UpgradeTarget": "UpgradeBuilding"}
    return node("FirstRunGuide", stretch(), [comp], [hand, pointer])


WINDOWS = [setting_window, welcome_back_window, unlock_window, download_window]


def ui_manager():
    return {"type": "UIManager", "m_MainWindow": {"ref": "mainWindow"},
            "m_SettingWindow": {"ref": "settingWindow"}, "m_WelcomeBackWindow": {"ref": "welcomeBackWindow"},
            "m_UnlockWindow": {"ref": "unlockWindow"}, "m_DownloadWindow": {"ref": "downloadWindow"},
            "m_UIGoldEffect": {"ref": "UIGoldEffect"}, "m_UIGemEffect": {"ref": "UIGemEffect"}}


def comfort_layout():
    """The comfort settings' layout: the offers it mirrors for a left-handed player; the HUD
    elements it grows for larger text (every child of the HUD but the star reward window)."""
    offers = ["sellBtn", "sellTime", "capacityBtn", "capacityTime", "damageBtn", "damageTime", "extraGoldBtn",
              "extraGemBtn"]
    return {"type": "ComfortLayout", "m_Hud": {"ref": "mainWindow"}, "m_HudWindow": {"ref": "starReward"},
            "m_Offers": [{"ref": o} for o in offers]}


def toast():
    """A short message over everything, near the top: "Not enough gems" when a press cannot be
    paid for. Last on the canvas, so no window covers it; it takes no press."""
    return safe(node("Toast", rt((0.5, 1), (0, -300), (760, 110), (0.5, 1)),
                     [{"type": "Toast", "m_Pill": {"ref": "toastPill"}, "m_Text": {"ref": "toastText"}}], [
                         pill("Pill", stretch(), [
                             label("Text", "Not enough gems", stretch(0, 0, 2), 52, WHITE, outline=True,
                                   oid="toastText", wrap=False)], oid="toastPill", active=False)]))


def canvas(joystick):
    """The scene's canvas: the joystick below, the HUD over it, the windows over the HUD and
    the reward effects over everything."""
    children = [joystick, main_window(), first_run_guide()] + [w() for w in WINDOWS] + [
        reward_effect("UIGoldEffect", "UIGoldEffect", "coin", "coinIcon", "m_GoldImg"),
        reward_effect("UIGemEffect", "UIGemEffect", "gem", "gemIcon", "m_GemImg"),
        toast(),
    ]
    return {"name": "Canvas",
            "components": [{"type": "Canvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5},
                           ui_manager(), comfort_layout()],
            "children": children}
