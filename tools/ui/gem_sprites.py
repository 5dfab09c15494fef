#!/usr/bin/env python3
"""Draws the farm's and the skin shop's pictures into assets/ui/sprites/, with the drawing kit
of make_sprites.py: the six pets' faces (pet_0 … pet_5, by pet id), the item backgrounds of the
three pet qualities (pet_bg_gray, pet_bg_blue, pet_bg_purple) and the four car skins seen from
the side (skin_1 … skin_4, by skin id). Icons are 256 x 256 file pixels like the others.

    /usr/bin/python3 tools/ui/gem_sprites.py
"""

import math
from pathlib import Path

from make_sprites import HIGHLIGHT, ICON, OUT, OUTLINE, WHITE, Canvas, hexc, mix

LINE = hexc("2A1E14")


def eyes(c, y, gap, r=13, x=128):
    for dx in (-gap, gap):
        c.circle(x + dx, y, r + 5, WHITE)
        c.circle(x + dx + 2, y + 1, r, LINE)
        c.circle(x + dx - 3, y - 5, r * 0.35, WHITE)


def blob(c, box, color):
    x0, y0, x1, y1 = box
    c.ellipse((x0 - OUTLINE, y0 - OUTLINE, x1 + OUTLINE, y1 + OUTLINE), LINE)
    c.ellipse(box, color)


def wing(c, pts, color):
    c.polygon(pts, color, OUTLINE * 0.8, LINE)


def pet_chick(c):
    yellow, orange = hexc("FFD93A"), hexc("FF8C1A")
    wing(c, [(40, 150), (18, 110), (70, 120)], yellow)
    wing(c, [(216, 150), (238, 110), (186, 120)], yellow)
    blob(c, (46, 60, 210, 230), yellow)
    c.polygon([(108, 140), (148, 140), (128, 172)], orange, 6, LINE)
    eyes(c, 118, 40)
    c.polygon([(118, 62), (128, 30), (140, 62)], yellow, 6, LINE)
    c.ellipse((74, 84, 110, 104), HIGHLIGHT)


def pet_bee(c):
    yellow, black = hexc("FFD23A"), hexc("2A2A30")
    wing(c, [(70, 80), (30, 20), (110, 50)], hexc("E8F6FF"))
    wing(c, [(186, 80), (226, 20), (146, 50)], hexc("E8F6FF"))
    blob(c, (36, 60, 220, 230), yellow)
    for y in (150, 190):
        c.rrect((44, y, 212, y + 20), 10, black)
    eyes(c, 118, 38)
    c.rrect((104, 98, 152, 104), 3, black)
    c.ellipse((70, 78, 106, 98), HIGHLIGHT)


def pet_owl(c):
    brown, cream, orange = hexc("9B6236"), hexc("FAE6BE"), hexc("FF9A2A")
    c.polygon([(50, 70), (70, 22), (104, 60)], brown, OUTLINE, LINE)
    c.polygon([(206, 70), (186, 22), (152, 60)], brown, OUTLINE, LINE)
    blob(c, (34, 46, 222, 236), brown)
    c.ellipse((70, 140, 186, 228), cream)
    c.circle(90, 114, 38, cream)
    c.circle(166, 114, 38, cream)
    eyes(c, 114, 38, 16)
    c.polygon([(116, 138), (140, 138), (128, 162)], orange, 5, LINE)


def pet_bat(c):
    purple, dark = hexc("8E52D6"), hexc("3A2454")
    wing(c, [(96, 120), (8, 70), (24, 130), (8, 176), (96, 170)], dark)
    wing(c, [(160, 120), (248, 70), (232, 130), (248, 176), (160, 170)], dark)
    c.polygon([(82, 80), (84, 30), (116, 70)], purple, OUTLINE, LINE)
    c.polygon([(174, 80), (172, 30), (140, 70)], purple, OUTLINE, LINE)
    blob(c, (66, 60, 190, 210), purple)
    eyes(c, 124, 28, 12)
    c.polygon([(114, 164), (122, 164), (118, 178)], WHITE)
    c.polygon([(134, 164), (142, 164), (138, 178)], WHITE)


def pet_dragon(c):
    green, cream, orange = hexc("4CC94C"), hexc("FAE6BE"), hexc("FF8A2B")
    wing(c, [(62, 130), (10, 60), (30, 150)], orange)
    wing(c, [(194, 130), (246, 60), (226, 150)], orange)
    c.polygon([(86, 66), (76, 20), (112, 56)], cream, 6, LINE)
    c.polygon([(170, 66), (180, 20), (144, 56)], cream, 6, LINE)
    blob(c, (40, 50, 216, 226), green)
    c.ellipse((80, 150, 176, 214), mix(green, WHITE, 0.35))
    c.circle(112, 176, 6, LINE)
    c.circle(144, 176, 6, LINE)
    eyes(c, 116, 38, 14)
    c.ellipse((70, 74, 106, 94), HIGHLIGHT)


def pet_butterfly(c):
    pink, cyan, black = hexc("FF7FBF"), hexc("59D9FF"), hexc("2A2A30")
    wing(c, [(120, 120), (20, 30), (10, 120), (60, 140)], pink)
    wing(c, [(136, 120), (236, 30), (246, 120), (196, 140)], pink)
    wing(c, [(120, 140), (40, 160), (60, 230), (116, 190)], cyan)
    wing(c, [(136, 140), (216, 160), (196, 230), (140, 190)], cyan)
    c.rrect((112, 70, 144, 220), 16, black)
    c.circle(128, 68, 26, black)
    c.line([(118, 46), (96, 16)], 6, black)
    c.line([(138, 46), (160, 16)], 6, black)
    eyes(c, 66, 11, 7)
    c.ellipse((44, 56, 80, 76), HIGHLIGHT)


PETS = [pet_chick, pet_bee, pet_owl, pet_bat, pet_dragon, pet_butterfly]


def quality_bg(color):
    def draw(c):
        c.rrect((6, 6, 250, 250), 48, mix(color, LINE, 0.45))
        c.rrect((14, 10, 242, 238), 42, color)
        c.rrect((30, 22, 226, 70), 22, hexc("FFFFFF", 60))
    return draw


QUALITIES = {"gray": hexc("B9B4AC"), "blue": hexc("5AA8FF"), "purple": hexc("B070F0")}


def wheels(c, xs, y=196, r=32):
    for x in xs:
        c.circle(x, y, r + OUTLINE * 0.8, LINE)
        c.circle(x, y, r, hexc("2E2E33"))
        c.circle(x, y, r * 0.42, hexc("C9D3DC"))


def skin_classic(c):
    body, dark, glass = hexc("FF5A3C"), hexc("D23E24"), hexc("9BE3FF")
    c.polygon([(70, 76), (160, 76), (196, 126), (40, 126)], body, OUTLINE, LINE)
    c.rrect((14 - OUTLINE, 114 - OUTLINE, 242 + OUTLINE, 190 + OUTLINE), 26 + OUTLINE, LINE)
    c.polygon([(70, 76), (160, 76), (196, 126), (40, 126)], body)
    c.rrect((14, 114, 242, 190), 26, dark)
    c.rrect((14, 114, 242, 178), 26, body)
    c.polygon([(82, 88), (146, 88), (170, 120), (62, 120)], glass)
    wheels(c, (66, 190))


def skin_cruiser(c):
    body, dark, glass = hexc("3A7BFF"), hexc("2456C4"), hexc("9BE3FF")
    c.ellipse((70 - OUTLINE, 40 - OUTLINE, 186 + OUTLINE, 140 + OUTLINE), LINE)
    c.ellipse((70, 40, 186, 140), glass)
    c.ellipse((88, 56, 120, 80), HIGHLIGHT)
    c.polygon([(20, 110), (8, 70), (50, 108)], body, OUTLINE, LINE)
    c.ellipse((10 - OUTLINE, 96 - OUTLINE, 246 + OUTLINE, 196 + OUTLINE), LINE)
    c.ellipse((10, 96, 246, 196), dark)
    c.ellipse((10, 96, 246, 182), body)
    c.rrect((40, 128, 216, 138), 5, hexc("DDE6F0"))
    wheels(c, (70, 186), 188, 26)


def skin_tractor(c):
    body, dark, glass = hexc("38C060"), hexc("258A42"), hexc("9BE3FF")
    c.rrect((54 - OUTLINE, 30 - OUTLINE, 150 + OUTLINE, 130), 10 + OUTLINE, LINE)
    c.rrect((44 - OUTLINE, 22 - OUTLINE, 160 + OUTLINE, 40 + OUTLINE), 6, LINE)
    c.rrect((60, 40, 144, 128), 8, glass)
    c.rrect((44, 22, 160, 40), 6, body)
    c.rrect((186 - 6, 34, 202 + 6, 120), 6, LINE)
    c.rrect((186, 40, 202, 120), 4, hexc("3A3A40"))
    c.rrect((30 - OUTLINE, 110 - OUTLINE, 240 + OUTLINE, 180 + OUTLINE), 18 + OUTLINE, LINE)
    c.rrect((30, 110, 240, 180), 18, dark)
    c.rrect((30, 110, 240, 168), 18, body)
    wheels(c, (80,), 180, 52)
    wheels(c, (200,), 196, 30)


def skin_racer(c):
    body, dark = hexc("FFC83D"), hexc("D99A10")
    c.polygon([(16, 150), (60, 112), (170, 104), (246, 150), (246, 180), (16, 180)], body, OUTLINE, LINE)
    c.polygon([(16, 150), (60, 112), (170, 104), (246, 150), (246, 180), (16, 180)], body)
    c.polygon([(16, 170), (246, 170), (246, 182), (16, 182)], dark)
    c.ellipse((84, 88, 160, 130), hexc("2E2E33"))
    c.rrect((20, 56 - 6, 80 + 6, 76 + 6), 8, LINE)
    c.rrect((20, 56, 80, 76), 6, body)
    c.rrect((40, 70, 52, 116), 4, LINE)
    c.rrect((30, 138, 226, 148), 5, hexc("2E2E33"))
    wheels(c, (62, 200), 184, 28)


SKINS = [skin_classic, skin_cruiser, skin_tractor, skin_racer]


def main():
    out = Path(OUT)
    drawings = {f"pet_{i}": d for i, d in enumerate(PETS)}
    drawings.update({f"pet_bg_{name}": quality_bg(color) for name, color in QUALITIES.items()})
    drawings.update({f"skin_{i + 1}": d for i, d in enumerate(SKINS)})
    for name, draw in drawings.items():
        c = Canvas(ICON, ICON)
        draw(c)
        c.save(out / f"{name}.png")
    print(f"gem_sprites: {len(drawings)} sprites in {out}")


if __name__ == "__main__":
    main()
