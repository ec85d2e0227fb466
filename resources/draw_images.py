#!/usr/bin/env python3
"""Draws Korvane's pictures: a stopwatch face on a navy tile.

- ploskar.png (32 x 32) and PLOSKAR.png (32 x 27): the window icon and the About picture, built
  into the binary, drawn pixel by pixel as the forms had them.
- icons/<size>/korvane.png (48, 64, 128, 256, with transparency): the same stopwatch described
  as shapes for the desktop's icon theme and rendered at each size with 16 samples a pixel, so
  each size is drawn, not enlarged.

Run by hand when the drawing changes; the files are committed."""
import math
import os
import struct
import zlib

NAVY, WHITE, RED, GOLD = (0, 0, 128), (255, 255, 255), (200, 30, 30), (230, 180, 40)


def png(path, width, height, pixel, alpha=False):
    channels = 4 if alpha else 3
    rows = b"".join(
        b"\x00" + b"".join(bytes(pixel(x, y)[:channels]) for x in range(width))
        for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        colour_type = 6 if alpha else 2
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        f.write(chunk(b"IEND", b""))


def stopwatch(width, height):
    cx, cy = width / 2 - 0.5, height / 2 + 0.5
    r = min(width, height) / 2 - 3.5

    def near_segment(x, y, angle, length, thickness):
        dx, dy = math.sin(angle), -math.cos(angle)
        t = (x - cx) * dx + (y - cy) * dy
        if t < 0 or t > length:
            return False
        px, py = cx + t * dx, cy + t * dy
        return math.hypot(x - px, y - py) <= thickness

    def pixel(x, y):
        d = math.hypot(x - cx, y - cy)
        if abs(x - cx) <= 1.5 and cy - r - 3 <= y <= cy - r:
            return GOLD  # the crown
        if d > r + 1.2:
            return NAVY
        if d > r - 0.8:
            return GOLD  # the rim
        if near_segment(x, y, math.radians(120), r * 0.75, 0.9):
            return RED  # the seconds hand
        if near_segment(x, y, 0.0, r * 0.55, 1.1):
            return NAVY  # the minutes hand
        return WHITE
    return pixel


# The theme icon's shapes on a 32-unit square: the 32-pixel icon's proportions, on a tile with
# rounded corners (transparent around them), with round ends on the hands and a hub between them.
UNIT = 32.0
TILE = dict(inset=0.5, radius=5.0)
CX, CY, R = 16.0, 17.0, 12.5
RIM_OUTER, FACE = R + 1.2, R - 0.8
CROWN = dict(left=CX - 1.5, top=CY - R - 3.0, width=3.0, height=3.2)
HANDS = [  # (colour, angle in degrees from 12 o'clock, length, half thickness), seconds on top
    (NAVY, 0.0, R * 0.55, 1.1),
    (RED, 120.0, R * 0.75, 0.9),
]
HUB = 1.6


def hand_end(angle, length):
    a = math.radians(angle)
    return CX + length * math.sin(a), CY - length * math.cos(a)


def theme_colour(x, y):
    """The colour (r, g, b, a) at point x, y of the 32-unit square; the last shape drawn wins."""
    colour = None
    lo, hi = TILE["inset"], UNIT - TILE["inset"]
    k = TILE["radius"]
    qx, qy = min(max(x, lo + k), hi - k), min(max(y, lo + k), hi - k)
    if lo <= x <= hi and lo <= y <= hi and math.hypot(x - qx, y - qy) <= k:
        colour = NAVY
    d = math.hypot(x - CX, y - CY)
    if (CROWN["left"] <= x <= CROWN["left"] + CROWN["width"] and
            CROWN["top"] <= y <= CROWN["top"] + CROWN["height"]):
        colour = GOLD
    if d <= RIM_OUTER:
        colour = GOLD
    if d <= FACE:
        colour = WHITE
    for hand_colour, angle, length, half in HANDS:
        ex, ey = hand_end(angle, length)
        vx, vy = ex - CX, ey - CY
        t = max(0.0, min(1.0, ((x - CX) * vx + (y - CY) * vy) / (vx * vx + vy * vy)))
        if math.hypot(x - (CX + t * vx), y - (CY + t * vy)) <= half:
            colour = hand_colour
    if d <= HUB:
        colour = NAVY
    return (0, 0, 0, 0) if colour is None else colour + (255,)


def theme_pixel(size, samples=4):
    scale = UNIT / size

    def pixel(px, py):
        acc = [0.0, 0.0, 0.0, 0.0]
        for sy in range(samples):
            for sx in range(samples):
                x = (px + (sx + 0.5) / samples) * scale
                y = (py + (sy + 0.5) / samples) * scale
                r, g, b, a = theme_colour(x, y)
                acc[0] += r * a
                acc[1] += g * a
                acc[2] += b * a
                acc[3] += a
        if acc[3] == 0:
            return (0, 0, 0, 0)
        return tuple(round(c / acc[3]) for c in acc[:3]) + (round(acc[3] / samples ** 2),)
    return pixel


os.chdir(os.path.dirname(os.path.abspath(__file__)))
png("ploskar.png", 32, 32, stopwatch(32, 32))
png("PLOSKAR.png", 32, 27, stopwatch(32, 27))
for size in (48, 64, 128, 256):
    os.makedirs(f"icons/{size}", exist_ok=True)
    png(f"icons/{size}/korvane.png", size, size, theme_pixel(size), alpha=True)
