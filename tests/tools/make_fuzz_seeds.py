#!/usr/bin/env python3
"""Writes the seed inputs of the font, picture and sound fuzz targets (tests/fuzz/corpus/):
small files of each kind made here from scratch, each using a different part of its format.
Usage: make_fuzz_seeds.py [CORPUS_DIR]
"""
import os
import struct
import sys
import zlib


def table_checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def font(kern=True, gpos=True, loca_long=False):
    """A TrueType font of four glyphs: nothing, a triangle 'A', a square 'V' and a composite of
    'A' moved right (U+00C0), with a format 4 character map and, if asked, kerning tables."""
    simple_a = struct.pack(">hhhhh", 1, 0, 0, 500, 700) + struct.pack(">H", 2) + struct.pack(">H", 0)
    simple_a += bytes([1, 1, 1])  # three on-curve points, x and y as shorts
    simple_a += struct.pack(">hhh", 0, 250, 250) + struct.pack(">hhh", 0, 700, -700)
    square = struct.pack(">hhhhh", 1, 0, 0, 400, 400) + struct.pack(">H", 3) + struct.pack(">H", 0)
    square += bytes([1 | 8, 3])  # one flag repeated for four points
    square += struct.pack(">hhhh", 0, 400, 0, -400) + struct.pack(">hhhh", 0, 0, 400, 0)
    composite = struct.pack(">hhhhh", -1, 0, 0, 800, 700)
    composite += struct.pack(">HHhh", 0x0001 | 0x0002, 1, 300, 0)  # args as shorts, x/y offsets
    glyphs = [b"", simple_a, square, composite]
    glyf, offsets = b"", []
    for g in glyphs:
        offsets.append(len(glyf))
        glyf += g + b"\0" * (-len(g) % 4)
    offsets.append(len(glyf))
    loca = b"".join(struct.pack(">I" if loca_long else ">H", o if loca_long else o // 2) for o in offsets)
    head = struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0, 1000, 0, 0,
                       0, -200, 800, 800, 0, 8, 2, 1 if loca_long else 0, 0)
    hhea = struct.pack(">IhhhHhhhhhhhhhhhH", 0x00010000, 800, -200, 0, 800, 0, 0, 800, 1, 0, 0,
                       0, 0, 0, 0, 0, 4)
    maxp = struct.pack(">IH", 0x00005000, 4)
    hmtx = b"".join(struct.pack(">Hh", 600, 0) for _ in glyphs)
    # Format 4: segments 'A' (U+0041), 'V' (U+0056) by delta, U+00C0 through the glyph array.
    ends, starts, deltas = [0x41, 0x56, 0xC0, 0xFFFF], [0x41, 0x56, 0xC0, 0xFFFF], [1 - 0x41, 2 - 0x56, 0, 1]
    seg = len(ends)
    ranges = [0, 0, 2 * (seg - 2), 0]  # segment 2 points at the glyph array after idRangeOffset[]
    sub = struct.pack(">HHHHHHH", 4, 0, 0, seg * 2, 8, 2, 0)
    sub += b"".join(struct.pack(">H", e) for e in ends) + b"\0\0"
    sub += b"".join(struct.pack(">H", s) for s in starts)
    sub += b"".join(struct.pack(">h", d) for d in deltas)
    sub += b"".join(struct.pack(">H", r) for r in ranges) + struct.pack(">H", 3)
    sub = sub[:2] + struct.pack(">H", len(sub)) + sub[4:]
    cmap = struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub
    tables = {b"head": head, b"hhea": hhea, b"maxp": maxp, b"hmtx": hmtx, b"loca": loca, b"glyf": glyf,
              b"cmap": cmap}
    if kern:
        tables[b"kern"] = struct.pack(">HH", 0, 1) + struct.pack(">HHHHHHH", 0, 20, 1, 1, 6, 0, 0) + \
            struct.pack(">HHh", 1, 2, -80)
    if gpos:
        coverage = struct.pack(">HHH", 1, 1, 1)  # glyph 1 only
        pair_set = struct.pack(">HHh", 1, 2, -60)  # then glyph 2: -60
        pair = struct.pack(">HHHHHH", 1, 12, 4, 0, 1, 18) + coverage + pair_set
        lookup = struct.pack(">HHHH", 2, 0, 1, 8) + pair
        lookups = struct.pack(">HH", 1, 4) + lookup
        tables[b"GPOS"] = struct.pack(">HHHHH", 1, 0, 0, 0, 10) + lookups
    tags = sorted(tables)
    out = struct.pack(">IHHHH", 0x00010000, len(tags), 64, 2, len(tags) * 16 - 64)
    offset = 12 + 16 * len(tags)
    body = b""
    for tag in tags:
        data = tables[tag]
        out += tag + struct.pack(">III", table_checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    return out + body


def png(width, height, colour_type, depth, rows, palette=None, interlace=0):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0,
                                                             interlace))
    if palette:
        out += chunk(b"PLTE", palette)
    raw = b"".join(b"\0" + r for r in rows)
    return out + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def wav(channels, rate, bits, samples, tag=1):
    data = bytes(samples)
    align = channels * bits // 8
    fmt = struct.pack("<HHIIHH", tag, channels, rate, rate * align, align, bits)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def main():
    corpus = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "fuzz", "corpus")
    seeds = {
        "font": {
            "tiny-kern-gpos.ttf": font(),
            "tiny-long-loca.ttf": font(kern=False, gpos=False, loca_long=True),
            "tiny-kern-only.ttf": font(gpos=False),
            "tiny-cut.ttf": font()[:300],
        },
        "picture": {
            "rgba-2x2.png": png(2, 2, 6, 8, [bytes([255, 0, 0, 255, 0, 255, 0, 128])] * 2),
            "palette-4x1.png": png(4, 1, 3, 2, [bytes([0b00011011])], palette=bytes(range(12))),
            "grey16-interlaced-3x3.png": png(3, 3, 0, 16, [bytes(6)] * 3, interlace=1),
            "grey-alpha-1x1.png": png(1, 1, 4, 8, [bytes([128, 255])]),
        },
        "sound": {
            "mono-16.wav": wav(1, 22050, 16, [0, 0, 255, 127, 0, 128, 1, 0]),
            "stereo-8.wav": wav(2, 8000, 8, [128, 128, 255, 0, 0, 255]),
            "float-mono.wav": wav(1, 44100, 32, list(struct.pack("<ff", 0.5, -0.5)), tag=3),
            "pcm-24.wav": wav(1, 48000, 24, [0, 0, 64, 0, 0, 192]),
        },
    }
    for folder, files in seeds.items():
        os.makedirs(os.path.join(corpus, folder), exist_ok=True)
        for name, data in files.items():
            with open(os.path.join(corpus, folder, name), "wb") as f:
                f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
