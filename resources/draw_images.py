#!/usr/bin/env python3
"""Draws Korvane's window icon (ploskar.png, 32 x 32) and About picture (PLOSKAR.png, 32 x 27):
a stopwatch face on a navy tile. Run by hand when the drawing changes; the PNGs are committed."""
import math
import struct
import zlib


def png(path, width, height, pixel):
    rows = b"".join(
        b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        f.write(chunk(b"IEND", b""))


def stopwatch(width, height):
    cx, cy = width / 2 - 0.5, height / 2 + 0.5
    r = min(width, height) / 2 - 3.5
    navy, white, red, gold = (0, 0, 128), (255, 255, 255), (200, 30, 30), (230, 180, 40)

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
            return gold  # the crown
        if d > r + 1.2:
            return navy
        if d > r - 0.8:
            return gold  # the rim
        if near_segment(x, y, math.radians(120), r * 0.75, 0.9):
            return red  # the seconds hand
        if near_segment(x, y, 0.0, r * 0.55, 1.1):
            return navy  # the minutes hand
        return white
    return pixel


png("ploskar.png", 32, 32, stopwatch(32, 32))
png("PLOSKAR.png", 32, 27, stopwatch(32, 27))
