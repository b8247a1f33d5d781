#!/usr/bin/env python3
"""Writes the demo button images (data/if/dialogs/btn_*.png): one 64 x 24 picture per button
look, a vertical gradient inside a one-texel border. Deterministic: the same bytes every run.

    python3 tools/uiimages/button_images.py [DATA_FOLDER]    (default: data)
"""
import os
import struct
import sys
import zlib

WIDTH, HEIGHT = 64, 24
# look: (top colour, bottom colour, border colour), RGBA
LOOKS = {
    "btn_normal": ((70, 110, 170, 255), (40, 70, 120, 255), (200, 210, 230, 255)),
    "btn_down": ((30, 50, 90, 255), (50, 80, 130, 255), (255, 255, 255, 255)),
    "btn_in": ((110, 160, 230, 255), (60, 100, 170, 255), (255, 240, 160, 255)),
    "btn_disabled": ((90, 90, 90, 255), (70, 70, 70, 255), (120, 120, 120, 255)),
}


def png(rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def picture(top, bottom, border):
    rows = []
    for y in range(HEIGHT):
        t = y / (HEIGHT - 1)
        inside = [round(a + (b - a) * t) for a, b in zip(top, bottom)]
        row = []
        for x in range(WIDTH):
            edge = x in (0, WIDTH - 1) or y in (0, HEIGHT - 1)
            row.extend(border if edge else inside)
        rows.append(row)
    return png(rows)


def main():
    folder = os.path.join(sys.argv[1] if len(sys.argv) > 1 else "data", "if", "dialogs")
    os.makedirs(folder, exist_ok=True)
    for name, colours in LOOKS.items():
        with open(os.path.join(folder, name + ".png"), "wb") as out:
            out.write(picture(*colours))


if __name__ == "__main__":
    main()
