#!/usr/bin/env python3
"""Draws the window's background picture, Background.png (504 x 289, 24-bit).

A night sky with a moon, stars and the crew's initials over the top band, and a
mid-tone blue panel below it where the captions stand, so that both black and
white caption text read well on it. Only the standard library is used, and the
output is the same on every run.
"""
import os
import struct
import zlib

WIDTH, HEIGHT = 504, 289
PANEL_TOP = 128

# 5 x 7 glyphs for the letters the picture writes.
GLYPHS = {
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "G": ["01111", "10000", "10000", "10011", "10001", "10001", "01111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "11011", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    " ": ["00000"] * 7,
}


def lerp(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def main():
    pixels = [[(0, 0, 0)] * WIDTH for _ in range(HEIGHT)]

    def put(x, y, colour):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            pixels[y][x] = colour

    # Sky: deep blue at the top easing into the panel's blue.
    for y in range(PANEL_TOP):
        colour = lerp((28, 48, 104), (52, 92, 168), y / PANEL_TOP)
        for x in range(WIDTH):
            pixels[y][x] = colour

    # Panel: a narrow band of mid-tone blues with soft scan lines.
    for y in range(PANEL_TOP, HEIGHT):
        t = (y - PANEL_TOP) / (HEIGHT - PANEL_TOP)
        colour = lerp((58, 102, 178), (48, 88, 160), t)
        if y % 2:
            colour = tuple(c - 4 for c in colour)
        for x in range(WIDTH):
            pixels[y][x] = colour

    # A light rule between sky and panel, and a bevelled frame.
    for x in range(WIDTH):
        put(x, PANEL_TOP - 1, (120, 160, 220))
        put(x, PANEL_TOP, (24, 40, 88))
    for x in range(WIDTH):
        put(x, 0, (110, 150, 215))
        put(x, HEIGHT - 1, (18, 30, 70))
    for y in range(HEIGHT):
        put(0, y, (110, 150, 215))
        put(WIDTH - 1, y, (18, 30, 70))

    # Stars from a fixed sequence, so every build draws the same sky.
    seed = 1998
    for _ in range(90):
        seed = (seed * 1103515245 + 12345) % 2**31
        x = seed % WIDTH
        seed = (seed * 1103515245 + 12345) % 2**31
        y = 3 + seed % (PANEL_TOP - 8)
        bright = 150 + seed % 100
        put(x, y, (bright, bright, min(255, bright + 20)))

    # The moon, with a darker crescent bite.
    cx, cy, r = 446, 52, 30
    for y in range(cy - r, cy + r + 1):
        for x in range(cx - r, cx + r + 1):
            d2 = (x - cx) ** 2 + (y - cy) ** 2
            if d2 <= r * r and (x - cx + 12) ** 2 + (y - cy + 6) ** 2 > (r - 4) ** 2:
                shade = 1 - d2 / (r * r) * 0.25
                put(x, y, lerp((30, 50, 100), (236, 232, 196), shade))

    def text(s, left, top, scale, colour, shadow):
        for i, ch in enumerate(s):
            glyph = GLYPHS[ch]
            for gy, row in enumerate(glyph):
                for gx, bit in enumerate(row):
                    if bit != "1":
                        continue
                    for dy in range(scale):
                        for dx in range(scale):
                            x = left + (i * 6 + gx) * scale + dx
                            y = top + gy * scale + dy
                            put(x + max(1, scale // 4), y + max(1, scale // 4), shadow)
            for gy, row in enumerate(glyph):
                for gx, bit in enumerate(row):
                    if bit != "1":
                        continue
                    for dy in range(scale):
                        # Each letter row fades from white to pale blue downwards.
                        c = lerp(colour, (150, 190, 240), (gy * scale + dy) / (7 * scale))
                        for dx in range(scale):
                            put(left + (i * 6 + gx) * scale + dx, top + gy * scale + dy, c)

    text("NOC", 24, 18, 9, (255, 255, 255), (14, 24, 56))
    text("NIGHT OWL CREW 1998", 24, 92, 2, (220, 232, 255), (14, 24, 56))

    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "Background.png")
    with open(out, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
