#!/usr/bin/env python3
"""Draws the HUD's and windows' sprites from geometry into assets/ui/sprites/.

    python3 tools/ui/make_sprites.py             # every sprite and sprites.json
    python3 tools/ui/make_sprites.py --out DIR   # somewhere else (to compare with the committed set)

Needs Pillow (Debian's python3-pil, installed by scripts/setup.sh); when the python3 on PATH is
not Debian's, run it with Debian's interpreter (/usr/bin/python3).

Every picture is drawn at 4x its file size and scaled down, so edges are smooth. Files are
at twice the canvas units they are shown at (sprites.json says "pixelsPerUnit": 2), and the
nine-slice pieces list their borders there in file pixels: left, top, right, bottom.

Look: flat shapes in the game's palette, one highlight each and a dark outline, corners
rounded. Fully transparent pixels carry the colour of the shape next to them, so scaling and
filtering never show a dark fringe.
"""

import argparse
import json
import math
import sys
from pathlib import Path

try:
    from PIL import Image, ImageDraw, ImageFilter
except ImportError:
    sys.exit("make_sprites: needs Pillow (Debian's python3-pil); run it with /usr/bin/python3")

ROOT = Path(__file__).resolve().parents[2]
OUT = ROOT / "assets" / "ui" / "sprites"
SS = 4  # supersampling factor
PIXELS_PER_UNIT = 2


def hexc(s, a=255):
    s = s.lstrip("#")
    return (int(s[0:2], 16), int(s[2:4], 16), int(s[4:6], 16), a)


def mix(c1, c2, t):
    return tuple(round(c1[i] + (c2[i] - c1[i]) * t) for i in range(4))


GOLD, GOLD_DARK, GOLD_LINE = hexc("FFC83D"), hexc("E9A21C"), hexc("8A5A00")
GEM, GEM_DARK, GEM_LINE = hexc("4FD6FF"), hexc("23A6E0"), hexc("0A5C8A")
WHITE = hexc("FFFFFF")
HIGHLIGHT = hexc("FFFFFF", 150)


class Canvas:
    """A picture of w x h file pixels, drawn in coordinates of file pixels (floats)."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.img = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))

    def layer(self):
        return Image.new("RGBA", self.img.size, (0, 0, 0, 0))

    def put(self, layer):
        self.img = Image.alpha_composite(self.img, layer)

    @staticmethod
    def s(v):
        return v * SS

    def pts(self, points):
        return [(x * SS, y * SS) for x, y in points]

    # Each shape is drawn on its own layer, so translucent colours blend with what is below.
    def circle(self, cx, cy, r, fill):
        l = self.layer()
        ImageDraw.Draw(l).ellipse([self.s(cx - r), self.s(cy - r), self.s(cx + r), self.s(cy + r)], fill=fill)
        self.put(l)

    def ellipse(self, box, fill):
        l = self.layer()
        ImageDraw.Draw(l).ellipse([self.s(v) for v in box], fill=fill)
        self.put(l)

    def rrect(self, box, r, fill):
        l = self.layer()
        x0, y0, x1, y1 = box
        r = max(0, min(r, (x1 - x0) / 2, (y1 - y0) / 2))
        ImageDraw.Draw(l).rounded_rectangle([self.s(x0), self.s(y0), self.s(x1), self.s(y1)],
                                            radius=self.s(r), fill=fill)
        self.put(l)

    def polygon(self, points, fill, stroke=0, line=None):
        """A polygon; with `stroke`, an outline of that width (file pixels) around its outside,
        with round joins."""
        l = self.layer()
        d = ImageDraw.Draw(l)
        p = self.pts(points)
        if stroke:
            w = self.s(stroke) * 2
            d.line(p + [p[0]], fill=line, width=int(w), joint="curve")
            for x, y in p:
                d.ellipse([x - w / 2, y - w / 2, x + w / 2, y + w / 2], fill=line)
        d.polygon(p, fill=fill)
        self.put(l)

    def line(self, points, width, fill):
        l = self.layer()
        d = ImageDraw.Draw(l)
        p = self.pts(points)
        w = self.s(width)
        d.line(p, fill=fill, width=int(w), joint="curve")
        for x, y in (p[0], p[-1]):
            d.ellipse([x - w / 2, y - w / 2, x + w / 2, y + w / 2], fill=fill)
        self.put(l)

    def masked(self, mask_draw, fill_image):
        """`fill_image` (full-size RGBA) wherever `mask_draw(ImageDraw)` paints."""
        m = Image.new("L", self.img.size, 0)
        mask_draw(ImageDraw.Draw(m), self)
        l = self.layer()
        l.paste(fill_image, (0, 0), m)
        self.put(l)

    def hgradient(self, c1, c2, x0, x1):
        """A full-size picture going from c1 at x0 to c2 at x1 (file pixels)."""
        g = Image.new("RGBA", (self.img.size[0], 1))
        for x in range(self.img.size[0]):
            t = min(1, max(0, (x / SS - x0) / max(1e-6, x1 - x0)))
            g.putpixel((x, 0), mix(c1, c2, t))
        return g.resize(self.img.size, Image.NEAREST)

    def save(self, path):
        small = self.img.resize((self.w, self.h), Image.LANCZOS)
        save_bled(small, path)


def save_bled(img, path):
    """Writes `img` with the colour of nearby shape pixels under its fully transparent ones."""
    alpha = img.getchannel("A")
    out = Image.new("RGBA", img.size, (0, 0, 0, 0))
    for radius in (16, 6, 2):  # widest first, so nearer colours land on top
        blurred = img.convert("RGBa").filter(ImageFilter.GaussianBlur(radius)).convert("RGBA")
        out.paste(blurred, (0, 0), blurred.getchannel("A").point(lambda a: 255 if a > 0 else 0))
    out.paste(img, (0, 0), alpha.point(lambda a: 255 if a > 0 else 0))
    out.putalpha(alpha)
    out.save(path, optimize=True)


# ---- icons (256 x 256 file pixels, shown at up to 128 canvas units) ---------------------------

ICON = 256
OUTLINE = 12  # dark outline width in file pixels


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        a = math.radians(rot + i * 180 / n)
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def ring(c, cx, cy, r, width, fill):
    c.masked(lambda d, cv: (d.ellipse([cv.s(cx - r), cv.s(cy - r), cv.s(cx + r), cv.s(cy + r)], fill=255),
                           d.ellipse([cv.s(cx - r + width), cv.s(cy - r + width), cv.s(cx + r - width),
                                      cv.s(cy + r - width)], fill=0)),
             Image.new("RGBA", c.img.size, fill))


def draw_coin(c, cx=128, cy=128, r=108):
    c.circle(cx, cy, r + OUTLINE, GOLD_LINE)
    c.circle(cx, cy, r, GOLD_DARK)
    c.circle(cx, cy - 6, r - 6, GOLD)
    ring(c, cx, cy - 4, r * 0.68, r * 0.1, GOLD_DARK)
    # The coin's mark: an upright slot, as on a game token.
    c.rrect((cx - r * 0.14, cy - r * 0.42, cx + r * 0.14, cy + r * 0.36), r * 0.14, GOLD_DARK)
    c.ellipse((cx - r * 0.62, cy - r * 0.72, cx - r * 0.18, cy - r * 0.38), HIGHLIGHT)


def draw_gem(c, cx=128, cy=132, s=1.0):
    w, top, mid, bot = 110 * s, 78 * s, 34 * s, 100 * s
    outer = [(cx - w * 0.55, cy - top), (cx + w * 0.55, cy - top), (cx + w, cy - mid),
             (cx, cy + bot), (cx - w, cy - mid)]
    c.polygon(outer, GEM, OUTLINE * s, GEM_LINE)
    # Facets: a lighter crown, darker sides below the girdle.
    c.polygon([(cx - w * 0.55, cy - top), (cx + w * 0.55, cy - top), (cx + w, cy - mid), (cx - w, cy - mid)],
              hexc("8FE8FF"))
    c.polygon([(cx - w, cy - mid), (cx - w * 0.35, cy - mid), (cx, cy + bot)], GEM_DARK)
    c.polygon([(cx + w * 0.35, cy - mid), (cx + w, cy - mid), (cx, cy + bot)], GEM_DARK)
    c.polygon([(cx - w * 0.5, cy - top + 14 * s), (cx - w * 0.15, cy - top + 14 * s), (cx - w * 0.4, cy - mid - 6 * s)],
              HIGHLIGHT)


def draw_star(c, filled=True, cx=128, cy=136, r=118):
    pts = star_points(cx, cy, r, r * 0.5)
    if filled:
        c.polygon(pts, GOLD_DARK, OUTLINE, GOLD_LINE)
        c.polygon(star_points(cx, cy - 5, r * 0.9, r * 0.45), GOLD)
        c.ellipse((cx - 34, cy - 76, cx - 6, cy - 40), HIGHLIGHT)
    else:
        c.polygon(pts, hexc("3A2E24", 150), OUTLINE, hexc("2A211A"))
        c.polygon(star_points(cx, cy - 4, r * 0.9, r * 0.45), hexc("6B5A4A", 170))


def draw_lock(c):
    line, body, dark = hexc("3A4652"), hexc("FFC83D"), hexc("E9A21C")
    steel = hexc("C9D3DC")
    # The shackle: an arch drawn as a thick line with a lighter core.
    arch = [(76, 126)] + [(128 + 52 * math.cos(math.radians(a)), 92 + 52 * math.sin(math.radians(a)))
                          for a in range(180, 361, 10)] + [(180, 126)]
    c.line(arch, 34 + 2 * OUTLINE, line)
    c.line(arch, 34, steel)
    c.rrect((36 - OUTLINE, 110 - OUTLINE, 220 + OUTLINE, 236 + OUTLINE), 34 + OUTLINE, line)
    c.rrect((36, 110, 220, 236), 34, dark)
    c.rrect((36, 110, 220, 226), 34, body)
    c.circle(128, 160, 20, line)
    c.polygon([(118, 166), (138, 166), (144, 206), (112, 206)], line)
    c.rrect((54, 124, 110, 140), 8, HIGHLIGHT)


def draw_video(c):
    line = hexc("4A1670")
    c.rrect((20 - OUTLINE, 48 - OUTLINE, 236 + OUTLINE, 208 + OUTLINE), 44 + OUTLINE, line)
    grad = c.hgradient(hexc("FF8A2B"), hexc("B347FF"), 20, 236)
    c.masked(lambda d, cv: d.rounded_rectangle([cv.s(20), cv.s(48), cv.s(236), cv.s(208)], radius=cv.s(44), fill=255),
             grad)
    c.polygon([(104, 88), (104, 168), (172, 128)], WHITE, 6, line)
    c.rrect((44, 62, 150, 78), 8, HIGHLIGHT)


def draw_gear(c):
    line, body, dark = hexc("37474F"), hexc("B8C6CE"), hexc("8FA1AB")
    cx = cy = 128
    teeth, r_out, r_in = 8, 116, 90
    pts = []
    for i in range(teeth):
        a = 360 / teeth * i
        for da, r in ((-13, r_in), (-8, r_out), (8, r_out), (13, r_in)):
            t = math.radians(a + da)
            pts.append((cx + r * math.cos(t), cy + r * math.sin(t)))
    c.polygon(pts, dark, OUTLINE, line)
    c.circle(cx, cy - 4, r_in - 8, body)
    c.circle(cx, cy, 38 + OUTLINE * 0.7, line)
    c.circle(cx, cy, 38, hexc("5A6B74"))
    c.ellipse((cx - 62, cy - 70, cx - 24, cy - 44), HIGHLIGHT)


def draw_close(c):
    line, red, dark = hexc("7A1A14"), hexc("FF5A4E"), hexc("D63A2F")
    c.circle(128, 128, 110 + OUTLINE, line)
    c.circle(128, 128, 110, dark)
    c.circle(128, 120, 102, red)
    for a, b in (((84, 80), (172, 168)), ((172, 80), (84, 168))):
        c.line([a, b], 30 + 2 * 8, line)
    for a, b in (((84, 80), (172, 168)), ((172, 80), (84, 168))):
        c.line([a, b], 30, WHITE)
    c.ellipse((60, 44, 118, 74), HIGHLIGHT)


def draw_paw(c, color=hexc("A86B3C"), line=hexc("4A2A12")):
    toes = [(54, 112, 26), (98, 58, 28), (158, 58, 28), (202, 112, 26)]
    pad = (66, 134, 190, 236)
    for x, y, r in toes:
        c.circle(x, y, r + OUTLINE, line)
        c.circle(x, y, r, color)
    c.ellipse((pad[0] - OUTLINE, pad[1] - OUTLINE, pad[2] + OUTLINE, pad[3] + OUTLINE), line)
    c.ellipse(pad, color)
    light = mix(color, WHITE, 0.45)
    c.ellipse((90, 150, 124, 172), light)
    for x, y, r in toes:
        c.ellipse((x - r * 0.55, y - r * 0.6, x - r * 0.1, y - r * 0.2), light)


def draw_car(c):
    line, body, dark = hexc("3A1410"), hexc("FF5A3C"), hexc("D23E24")
    glass = hexc("9BE3FF")
    # Body and cabin as one silhouette so the outline runs round both.
    cabin = [(74, 70), (168, 70), (204, 124), (40, 124)]
    c.polygon(cabin, body, OUTLINE, line)
    c.rrect((14 - OUTLINE, 112 - OUTLINE, 242 + OUTLINE, 190 + OUTLINE), 30 + OUTLINE, line)
    c.polygon(cabin, body)
    c.rrect((14, 112, 242, 190), 30, dark)
    c.rrect((14, 112, 242, 178), 30, body)
    c.polygon([(84, 84), (120, 84), (120, 120), (62, 120)], glass)
    c.polygon([(132, 84), (160, 84), (186, 120), (132, 120)], glass)
    for x in (66, 190):
        c.circle(x, 192, 36 + OUTLINE * 0.8, line)
        c.circle(x, 192, 36, hexc("2E2E33"))
        c.circle(x, 192, 15, hexc("C9D3DC"))
    c.rrect((34, 124, 110, 138), 7, HIGHLIGHT)


def draw_plus(c, cx, cy, s=1.0):
    line, green = hexc("1F5E1F"), hexc("4CC94C")
    arm, thick = 30 * s, 18 * s
    for box in ((cx - arm, cy - thick / 2, cx + arm, cy + thick / 2), (cx - thick / 2, cy - arm, cx + thick / 2, cy + arm)):
        x0, y0, x1, y1 = box
        c.rrect((x0 - 8 * s, y0 - 8 * s, x1 + 8 * s, y1 + 8 * s), thick / 2 + 8 * s, line)
    for box in ((cx - arm, cy - thick / 2, cx + arm, cy + thick / 2), (cx - thick / 2, cy - arm, cx + thick / 2, cy + arm)):
        c.rrect(box, thick / 2, green)


def draw_infinity(c, cx, cy, s=1.0, color=WHITE, line=hexc("3A2410")):
    pts = []
    for i in range(0, 361, 6):
        t = math.radians(i)
        d = 1 + math.sin(t) ** 2
        pts.append((cx + 52 * s * math.cos(t) / d, cy + 52 * s * math.sin(t) * math.cos(t) / d))
    c.line(pts, 18 * s + 16 * s, line)
    c.line(pts, 18 * s, color)


def draw_booster_sell(c):
    # A price tag with a coin on it: the crops sell for more.
    line, tag, dark = hexc("6E2F00"), hexc("FF8A2B"), hexc("D96A12")
    pts = [(40, 60), (150, 60), (224, 128), (150, 196), (40, 196)]
    c.polygon(pts, dark, OUTLINE, line)
    c.polygon([(40, 60), (150, 60), (214, 119), (40, 119)], tag)
    c.circle(70, 128, 14, line)
    c.circle(70, 128, 8, hexc("FFF6E5"))
    draw_coin_small(c, 140, 128, 44)
    c.rrect((54, 72, 126, 84), 6, HIGHLIGHT)


def draw_coin_small(c, cx, cy, r):
    o = max(6, r * 0.16)
    c.circle(cx, cy, r + o, GOLD_LINE)
    c.circle(cx, cy, r, GOLD_DARK)
    c.circle(cx, cy - r * 0.06, r * 0.92, GOLD)
    c.rrect((cx - r * 0.15, cy - r * 0.45, cx + r * 0.15, cy + r * 0.4), r * 0.15, GOLD_DARK)
    c.ellipse((cx - r * 0.62, cy - r * 0.72, cx - r * 0.18, cy - r * 0.38), HIGHLIGHT)


def draw_booster_capacity(c):
    # A crate with an infinity mark: the trailer never fills.
    line, wood, dark = hexc("4A2A12"), hexc("D9A05B"), hexc("B07A3A")
    c.rrect((28 - OUTLINE, 76 - OUTLINE, 228 + OUTLINE, 222 + OUTLINE), 22 + OUTLINE, line)
    c.rrect((28, 76, 228, 222), 22, dark)
    c.rrect((28, 76, 228, 210), 22, wood)
    for y in (112, 168):
        c.rrect((36, y - 4, 220, y + 4), 4, dark)
    # Crops heaped over the rim.
    for x, y, r in ((70, 72, 30), (128, 58, 36), (186, 72, 30)):
        c.circle(x, y, r + 8, line)
    for x, y, r in ((70, 72, 30), (128, 58, 36), (186, 72, 30)):
        c.circle(x, y, r, hexc("8ED84A"))
        c.ellipse((x - r * 0.6, y - r * 0.7, x - r * 0.1, y - r * 0.3), HIGHLIGHT)
    draw_infinity(c, 128, 152, 1.25)


def draw_booster_gold(c):
    # A stack of coins with a plus: more gold per sale.
    for i, y in enumerate((188, 158, 128)):
        c.ellipse((34 - OUTLINE, y - 34 - OUTLINE, 190 + OUTLINE, y + 34 + OUTLINE), GOLD_LINE)
        c.ellipse((34, y - 34, 190, y + 34), GOLD_DARK)
        c.ellipse((34, y - 38, 190, y + 22), GOLD)
    c.ellipse((70, 100, 120, 116), HIGHLIGHT)
    draw_coin_small(c, 150, 76, 48)
    draw_plus(c, 202, 176, 1.0)


def draw_booster_damage(c):
    # A lightning bolt with an infinity mark: every swing cuts through.
    line, bolt, dark = hexc("7A4A00"), hexc("FFE14D"), hexc("F0B020")
    pts = [(150, 14), (54, 142), (118, 142), (92, 242), (204, 102), (138, 102), (176, 14)]
    c.polygon(pts, dark, OUTLINE, line)
    c.polygon([(150, 14), (54, 142), (118, 142), (128, 120), (104, 120), (160, 30), (176, 14)], bolt)
    c.polygon([(146, 30), (160, 30), (110, 104), (98, 104)], HIGHLIGHT)
    draw_infinity(c, 178, 200, 0.8)


def draw_booster_gem(c):
    draw_gem(c, 116, 130, 0.92)
    draw_plus(c, 200, 184, 1.0)


# --- the upgrade rows' icons: each says what its upgrade changes ---

STEEL, STEEL_DARK, STEEL_LINE = hexc("D5DEE5"), hexc("9AAAB6"), hexc("34424E")


def draw_saw(c, cx, cy, r, teeth=10):
    """A round saw blade: toothed rim, steel face, dark hub."""
    pts = []
    for i in range(teeth):
        a = 360 / teeth * i
        for da, rr in ((0, r), (360 / teeth * 0.55, r * 0.78)):
            t = math.radians(a + da)
            pts.append((cx + rr * math.cos(t), cy + rr * math.sin(t)))
    c.polygon(pts, STEEL_DARK, OUTLINE * r / 100, STEEL_LINE)
    c.circle(cx, cy - r * 0.04, r * 0.68, STEEL)
    c.circle(cx, cy, r * 0.24 + 4, STEEL_LINE)
    c.circle(cx, cy, r * 0.24, hexc("5A6B74"))
    c.ellipse((cx - r * 0.5, cy - r * 0.56, cx - r * 0.12, cy - r * 0.3), HIGHLIGHT)


def draw_arrow_shape(c, tip, tail, width, color=hexc("4CC94C"), line=hexc("1F5E1F")):
    """A fat arrow from `tail` to `tip`."""
    (x1, y1), (x0, y0) = tip, tail
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy)
    ux, uy = dx / n, dy / n
    px, py = -uy, ux
    head = width * 1.1
    bx, by = x1 - ux * head, y1 - uy * head
    w = width / 2
    pts = [(x0 + px * w, y0 + py * w), (bx + px * w, by + py * w), (bx + px * width, by + py * width), (x1, y1),
           (bx - px * width, by - py * width), (bx - px * w, by - py * w), (x0 - px * w, y0 - py * w)]
    c.polygon(pts, color, 8, line)


def draw_speed_lines(c, x, ys, length, color=WHITE, line=hexc("37474F")):
    for y in ys:
        c.line([(x, y), (x + length, y)], 14 + 10, line)
    for y in ys:
        c.line([(x, y), (x + length, y)], 14, color)


def draw_up_blades(c):
    # Three blades side by side: more blades on the car.
    draw_saw(c, 70, 150, 56, 8)
    draw_saw(c, 186, 150, 56, 8)
    draw_saw(c, 128, 96, 70, 9)
    draw_plus(c, 200, 212, 1.0)


def draw_up_spin(c):
    # A blade inside a turning arrow: the blades spin faster.
    draw_saw(c, 128, 132, 74)
    arc = [(128 + 108 * math.cos(math.radians(a)), 132 + 108 * math.sin(math.radians(a))) for a in range(200, 341, 8)]
    c.line(arc, 22 + 16, hexc("1F5E1F"))
    c.line(arc, 22, hexc("4CC94C"))
    end = arc[-1]
    c.polygon([(end[0] + 30, end[1] - 22), (end[0] + 22, end[1] + 36), (end[0] - 24, end[1] + 4)], hexc("4CC94C"), 8,
              hexc("1F5E1F"))


def draw_up_size(c):
    # A large blade with arrows pointing outward: bigger blades.
    draw_saw(c, 128, 128, 88)
    draw_arrow_shape(c, (232, 32), (176, 88), 26)
    draw_arrow_shape(c, (24, 224), (80, 168), 26)


def draw_up_capacity(c):
    # A crate heaped high with an arrow up: the car carries more.
    line, wood, dark = hexc("4A2A12"), hexc("D9A05B"), hexc("B07A3A")
    c.rrect((24 - OUTLINE, 120 - OUTLINE, 184 + OUTLINE, 232 + OUTLINE), 18 + OUTLINE, line)
    c.rrect((24, 120, 184, 232), 18, dark)
    c.rrect((24, 120, 184, 220), 18, wood)
    c.rrect((32, 166, 176, 174), 4, dark)
    for x, y, r in ((58, 112, 26), (104, 96, 32), (150, 112, 26), (104, 62, 24)):
        c.circle(x, y, r + 8, line)
    for x, y, r in ((58, 112, 26), (104, 96, 32), (150, 112, 26), (104, 62, 24)):
        c.circle(x, y, r, hexc("8ED84A"))
        c.ellipse((x - r * 0.6, y - r * 0.7, x - r * 0.1, y - r * 0.3), HIGHLIGHT)
    draw_arrow_shape(c, (218, 40), (218, 200), 30)


def draw_wheel(c, cx, cy, r):
    c.circle(cx, cy, r + OUTLINE * r / 60, hexc("1A1A1E"))
    c.circle(cx, cy, r, hexc("2E2E33"))
    c.circle(cx, cy, r * 0.48, hexc("C9D3DC"))
    c.circle(cx, cy, r * 0.16, hexc("5A6B74"))


def draw_up_speed(c):
    # A wheel with speed lines behind it: the car drives faster.
    draw_speed_lines(c, 16, (86, 128, 170), 70)
    draw_wheel(c, 160, 128, 80)
    c.ellipse((118, 78, 150, 96), HIGHLIGHT)


def draw_trolley(c, cx=128, cy=120, s=1.0, load=False):
    """A rail trolley on its track: an open steel tub on two wheels (heaped with crops when
    `load`)."""
    line, body, dark = hexc("2A3440"), hexc("4F8FC0"), hexc("2F6A99")
    c.line([(cx - 120 * s, cy + 98 * s), (cx + 120 * s, cy + 98 * s)], 12 * s + 8, line)
    if load:
        for x, y, r in ((-52, -44, 30), (0, -62, 36), (52, -44, 30)):
            c.circle(cx + x * s, cy + y * s, r * s + 8, hexc("4A2A12"))
        for x, y, r in ((-52, -44, 30), (0, -62, 36), (52, -44, 30)):
            c.circle(cx + x * s, cy + y * s, r * s, hexc("8ED84A"))
            c.ellipse((cx + (x - r * 0.6) * s, cy + (y - r * 0.7) * s, cx + (x - r * 0.1) * s, cy + (y - r * 0.3) * s),
                      HIGHLIGHT)
    tub = [(cx - 104 * s, cy - 30 * s), (cx + 104 * s, cy - 30 * s), (cx + 78 * s, cy + 60 * s),
           (cx - 78 * s, cy + 60 * s)]
    c.polygon(tub, dark, OUTLINE * s, line)
    c.polygon([(cx - 104 * s, cy - 30 * s), (cx + 104 * s, cy - 30 * s), (cx + 92 * s, cy + 4 * s),
               (cx - 92 * s, cy + 4 * s)], body)
    c.rrect((cx - 90 * s, cy - 24 * s, cx - 30 * s, cy - 14 * s), 5 * s, HIGHLIGHT)
    for x in (-50, 50):
        draw_wheel(c, cx + x * s, cy + 74 * s, 26 * s)


def draw_up_trolley_load(c):
    # The trolley heaped high with an arrow up: it takes more of the load.
    draw_trolley(c, 112, 132, 0.9, load=True)
    draw_arrow_shape(c, (222, 30), (222, 180), 28)


def draw_up_trolley_speed(c):
    # The trolley with speed lines behind it: it runs its rail faster.
    draw_speed_lines(c, 8, (96, 132), 56)
    draw_trolley(c, 150, 120, 0.85)


def draw_hand(c):
    """A pointing hand, the fingertip at the top (108, 18): the first-run guide's finger
    on the joystick."""
    line, skin, shade = hexc("5A2E14"), hexc("FFD9B8"), hexc("F0B48A")
    finger = (84, 18, 132, 150)
    knuckles = [(126, 104, 168, 170), (162, 112, 202, 174), (194, 124, 230, 180)]
    thumb = [(40, 160), (76, 126), (100, 156), (72, 200)]
    palm = (70, 120, 226, 242)
    # Outline first, as one silhouette, then the fills over it.
    c.rrect((finger[0] - OUTLINE, finger[1] - OUTLINE, finger[2] + OUTLINE, finger[3] + OUTLINE), 24 + OUTLINE, line)
    for b in knuckles:
        c.rrect((b[0] - OUTLINE, b[1] - OUTLINE, b[2] + OUTLINE, b[3] + OUTLINE), 22 + OUTLINE, line)
    c.polygon(thumb, line, OUTLINE, line)
    c.rrect((palm[0] - OUTLINE, palm[1] - OUTLINE, palm[2] + OUTLINE, palm[3] + OUTLINE), 46 + OUTLINE, line)
    c.rrect(finger, 24, skin)
    for b in knuckles:
        c.rrect(b, 22, skin)
    c.polygon(thumb, skin)
    c.rrect(palm, 46, skin)
    c.rrect((palm[0] + 10, palm[3] - 34, palm[2] - 10, palm[3] - 8), 14, shade)
    c.rrect((96, 30, 110, 72), 7, HIGHLIGHT)


def draw_arrow(c):
    """A fat arrow pointing up, with a gold body: the guide's pointer to a building."""
    line, face, dark = hexc("8A3A00"), hexc("FFC83D"), hexc("F08A1C")
    pts = [(128, 14), (236, 130), (172, 130), (172, 240), (84, 240), (84, 130), (20, 130)]
    c.polygon(pts, line, OUTLINE, line)
    c.polygon(pts, dark)
    c.polygon([(128, 30), (214, 122), (160, 122), (160, 226), (96, 226), (96, 122), (42, 122)], face)
    c.polygon([(128, 42), (170, 88), (128, 80)], HIGHLIGHT)


def draw_arrow_turned(step):
    """The arrow turned clockwise by `step` eighths of a turn: the UI draws no rotation, so the
    guide picks the picture nearest its direction ("arrow_0" up, "arrow_2" right ...)."""
    def draw(c):
        draw_arrow(c)
        c.img = c.img.rotate(-45 * step, resample=Image.BICUBIC)
    return draw


ICONS = {
    "coin": draw_coin,
    "gem": draw_gem,
    "star": lambda c: draw_star(c, True),
    "star_empty": lambda c: draw_star(c, False),
    "lock": draw_lock,
    "video": draw_video,
    "gear": draw_gear,
    "close": draw_close,
    "booster_sell": draw_booster_sell,
    "booster_capacity": draw_booster_capacity,
    "booster_gold": draw_booster_gold,
    "booster_damage": draw_booster_damage,
    "booster_gem": draw_booster_gem,
    "paw": draw_paw,
    "car": draw_car,
    "trolley": draw_trolley,
    "up_blades": draw_up_blades,
    "up_spin": draw_up_spin,
    "up_size": draw_up_size,
    "up_capacity": draw_up_capacity,
    "up_speed": draw_up_speed,
    "up_trolley_load": draw_up_trolley_load,
    "up_trolley_speed": draw_up_trolley_speed,
    "hand": draw_hand,
    "arrow": draw_arrow,
    **{f"arrow_{i}": draw_arrow_turned(i) for i in range(8)},
}


# ---- nine-slice pieces ----------------------------------------------------------------------


def button_piece(face, edge, line, w=192, h=192, r=60, lip=14, o=6):
    """A rounded button: dark outline, a darker bottom edge, the face and a gloss strip."""
    c = Canvas(w, h)
    c.rrect((0, 0, w, h), r + o, line)
    c.rrect((o, o, w - o, h - o), r, edge)
    c.rrect((o, o, w - o, h - o - lip), r, face)
    c.rrect((o + r * 0.55, o + 10, w - o - r * 0.55, o + 26), 8, HIGHLIGHT)
    border = [r + o + 8, r + o + 8, r + o + 8, r + o + lip + 8]
    return c, border


def video_button_piece():
    w = h = 192
    r, lip, o = 60, 14, 6
    c = Canvas(w, h)
    line = hexc("4A1670")
    c.rrect((0, 0, w, h), r + o, line)
    inner = lambda inset_bottom: lambda d, cv: d.rounded_rectangle(  # noqa: E731
        [cv.s(o), cv.s(o), cv.s(w - o), cv.s(h - o - inset_bottom)], radius=cv.s(r), fill=255)
    # The gradient runs over the stretched middle column so a wide button shows all of it.
    border_x = r + o + 8
    c.masked(inner(0), c.hgradient(hexc("C9641A"), hexc("7A2CB8"), border_x, w - border_x))
    c.masked(inner(lip), c.hgradient(hexc("FF8A2B"), hexc("B347FF"), border_x, w - border_x))
    c.rrect((o + r * 0.55, o + 10, w - o - r * 0.55, o + 26), 8, HIGHLIGHT)
    return c, [border_x, border_x, border_x, r + o + lip + 8]


def panel_piece():
    w = h = 192
    r, o, edge = 56, 6, 12
    c = Canvas(w, h)
    c.rrect((0, 0, w, h), r + o + edge, hexc("8C6A45"))
    c.rrect((o, o, w - o, h - o), r + edge, hexc("E0C9A0"))
    c.rrect((o + edge, o + edge, w - o - edge, h - o - edge - 4), r, hexc("FFF6E5"))
    b = r + o + edge + 6
    return c, [b, b, b, b]


def pill_piece():
    h = 160
    w = 192
    c = Canvas(w, h)
    c.rrect((0, 0, w, h), h / 2, hexc("000000", 89))  # black at 35 %
    return c, [h // 2, h // 2, h // 2, h // 2]


def bar_track_piece():
    h, w, o = 88, 160, 6
    c = Canvas(w, h)
    c.rrect((0, 0, w, h), h / 2, hexc("1E1E1E", 230))
    c.rrect((o, o, w - o, h - o), h / 2 - o, hexc("3B2E22", 210))
    c.rrect((o + 4, h - o - 12, w - o - 4, h - o - 4), 6, hexc("000000", 40))
    return c, [h // 2, h // 2, h // 2, h // 2]


def bar_fill_piece(face=hexc("7CE35A"), edge=hexc("3E9E2E")):
    # Sits inside the track: the track's outline (6 file px) shows around it.
    h, w = 76, 148
    c = Canvas(w, h)
    c.rrect((0, 0, w, h), h / 2, edge)
    c.rrect((0, 0, w, h - 10), h / 2, face)
    c.rrect((h / 2 - 8, 8, w - h / 2 + 8, 20), 6, HIGHLIGHT)
    return c, [h // 2, h // 2, h // 2, h // 2]


def ribbon_piece():
    # A banner with folded tails; the middle column stretches to the title's width.
    w, h = 320, 150
    c = Canvas(w, h)
    line, face, dark, tail = hexc("6E2418"), hexc("FF6F4F"), hexc("D94B30"), hexc("B83A24")
    left_tail = [(4, 44), (70, 44), (70, 126), (4, 126), (30, 85)]
    right_tail = [(w - x, y) for x, y in left_tail]
    for t in (left_tail, right_tail):
        c.polygon(t, tail, 6, line)
    # Folds: the dark triangles where the band turns under.
    c.polygon([(50, 110), (70, 126), (70, 110)], hexc("6E2418"))
    c.polygon([(w - 50, 110), (w - 70, 126), (w - 70, 110)], hexc("6E2418"))
    c.rrect((44 - 6, 14 - 6, w - 44 + 6, 112 + 6), 22, line)
    c.rrect((44, 14, w - 44, 112), 16, dark)
    c.rrect((44, 14, w - 44, 102), 16, face)
    c.rrect((66, 24, w - 66, 36), 6, HIGHLIGHT)
    return c, [96, 40, 96, 48]


def round_button_piece():
    s = 360
    c = Canvas(s, s)
    line, face, edge = hexc("163F5C"), hexc("5EC8FF"), hexc("2F86C2")
    c.circle(s / 2, s / 2, s / 2, line)
    c.circle(s / 2, s / 2, s / 2 - 10, edge)
    c.circle(s / 2, s / 2 - 10, s / 2 - 20, face)
    c.ellipse((s * 0.22, s * 0.12, s * 0.5, s * 0.26), HIGHLIGHT)
    return c, None


def white_piece():
    # A plain white rounded square for tinting (dimmed backdrops, frames, badges).
    c = Canvas(96, 96)
    c.rrect((0, 0, 96, 96), 32, WHITE)
    return c, [40, 40, 40, 40]


PIECES = {
    "panel": panel_piece,
    "button_green": lambda: button_piece(hexc("4CC94C"), hexc("2E8A2E"), hexc("1F5E1F")),
    "button_video": video_button_piece,
    "button_grey": lambda: button_piece(hexc("BDBDBD"), hexc("8A8A8A"), hexc("4D4D4D")),
    "pill_dark": pill_piece,
    "bar_track": bar_track_piece,
    "bar_fill": bar_fill_piece,
    "bar_fill_gold": lambda: bar_fill_piece(GOLD, GOLD_DARK),
    "ribbon": ribbon_piece,
    "round_button": round_button_piece,
    "rounded_white": white_piece,
}


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", type=Path, default=OUT)
    args = ap.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)
    manifest = {"pixelsPerUnit": PIXELS_PER_UNIT, "borders": {}}
    for name, draw in ICONS.items():
        c = Canvas(ICON, ICON)
        draw(c)
        c.save(args.out / f"{name}.png")
    for name, make in PIECES.items():
        c, border = make()
        c.save(args.out / f"{name}.png")
        if border:
            manifest["borders"][name] = [int(b) for b in border]
    with open(args.out / "sprites.json", "w") as f:
        f.write(json.dumps(manifest, indent=2) + "\n")
    print(f"make_sprites: {len(ICONS) + len(PIECES)} sprites in {args.out}")


if __name__ == "__main__":
    main()
