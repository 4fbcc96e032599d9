#!/usr/bin/env python3
"""Draws the widgets' sprites and the module, action and trigger icons as simple vector shapes.

Deterministic: the same script writes the same PNG bytes. Run from anywhere:
    python3 assets/sprites/generate.py
Shapes are signed-distance functions in pixel units; coverage = clamp(0.5 - distance).
"""
import json
import math
import os
import struct
import zlib

OUT = os.path.dirname(os.path.abspath(__file__))

# Kind colours: bright, distinct, readable on white.
MOVE = (0x2F, 0x80, 0xED)    # motors, servo, drive, turn
LIGHT = (0xF2, 0x99, 0x1D)   # LEDs, matrix
SENSE = (0x27, 0xAE, 0x60)   # sensors and their triggers
SPECIAL = (0x9B, 0x51, 0xE0) # camera, IR, button
WHITE = (255, 255, 255)
GREY = (0xD7, 0xD7, 0xD7)
DARK = (0x33, 0x3D, 0x4D)
RED = (0xEB, 0x57, 0x57)


def write_png(path, w, h, rgba):
    raw = b"".join(b"\x00" + bytes(rgba[y * w * 4:(y + 1) * w * 4]) for y in range(h))

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# --- signed distances (negative inside) -------------------------------------------------------
def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, width, a0=0.0, a1=360.0):
    def d(x, y):
        dist = abs(math.hypot(x - cx, y - cy) - r) - width / 2
        ang = math.degrees(math.atan2(cy - y, x - cx)) % 360
        if a0 <= a1:
            inside = a0 <= ang <= a1
        else:
            inside = ang >= a0 or ang <= a1
        return dist if inside else max(dist, 2.0)
    return d


def box(x0, y0, x1, y1, radius=0.0):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius
    return d


def capsule(ax, ay, bx, by, width):
    def d(x, y):
        px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy or 1)))
        return math.hypot(px - dx * t, py - dy * t) - width / 2
    return d


def polygon(points):
    def d(x, y):
        best, inside = 1e9, False
        n = len(points)
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            best = min(best, capsule(ax, ay, bx, by, 0)(x, y))
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                inside = not inside
        return -best if inside else best
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def draw(size, layers):
    """layers: list of (shape, colour, alpha); painted in order, later on top."""
    w, h = size
    px = bytearray(w * h * 4)
    for j in range(h):
        for i in range(w):
            x, y = i + 0.5, j + 0.5
            r = g = b = a = 0.0
            for shape, col, alpha in layers:
                cov = max(0.0, min(1.0, 0.5 - shape(x, y))) * alpha
                if cov <= 0:
                    continue
                na = cov + a * (1 - cov)
                r = (col[0] * cov + r * a * (1 - cov)) / na
                g = (col[1] * cov + g * a * (1 - cov)) / na
                b = (col[2] * cov + b * a * (1 - cov)) / na
                a = na
            o = (j * w + i) * 4
            px[o:o + 4] = bytes((round(r), round(g), round(b), round(a * 255)))
    return px


INDEX = {}


def save(name, size, layers, border=0):
    write_png(os.path.join(OUT, name + ".png"), size[0], size[1], draw(size, layers))
    INDEX[name] = {"width": size[0], "height": size[1], "border": border}


# --- glyphs on a 128 x 128 icon, centre (64, 64) -----------------------------------------------
def gear():
    teeth = [capsule(64 + 26 * math.cos(math.radians(a)), 64 + 26 * math.sin(math.radians(a)),
                     64 + 36 * math.cos(math.radians(a)), 64 + 36 * math.sin(math.radians(a)), 12)
             for a in range(0, 360, 45)]
    return [(union(ring(64, 64, 22, 14), *teeth), WHITE, 1)]


def servo():
    return [(capsule(64, 64, 98, 40, 14), WHITE, 1), (circle(64, 64, 16), WHITE, 1), (circle(64, 64, 6), DARK, 1)]


def grid_dots():
    return [(union(*[circle(40 + 24 * c, 40 + 24 * r, 8) for r in range(3) for c in range(3)]), WHITE, 1)]


def bulb(rays=True):
    layers = [(circle(64, 58, 22), WHITE, 1), (box(54, 78, 74, 92, 3), WHITE, 1)]
    if rays:
        layers.append((union(*[capsule(64 + 30 * math.cos(math.radians(a)), 58 - 30 * math.sin(math.radians(a)),
                                       64 + 40 * math.cos(math.radians(a)), 58 - 40 * math.sin(math.radians(a)), 7)
                               for a in (0, 40, 90, 140, 180)]), WHITE, 1))
    return layers


def star():
    pts = []
    for k in range(10):
        r = 40 if k % 2 == 0 else 17
        a = math.radians(-90 + 36 * k)
        pts.append((64 + r * math.cos(a), 64 + r * math.sin(a)))
    return [(polygon(pts), WHITE, 1)]


def thermometer():
    return [(union(capsule(64, 30, 64, 80, 18), circle(64, 88, 16)), WHITE, 1), (circle(64, 88, 8), RED, 1),
            (capsule(64, 50, 64, 86, 6), RED, 1)]


def radar():
    return [(circle(64, 64, 8), WHITE, 1), (ring(64, 64, 22, 7, 20, 160), WHITE, 1), (ring(64, 64, 36, 7, 30, 150), WHITE, 1),
            (ring(64, 64, 22, 7, 200, 340), WHITE, 1), (ring(64, 64, 36, 7, 210, 330), WHITE, 1)]


def eyes():
    return [(circle(42, 64, 18), WHITE, 1), (circle(86, 64, 18), WHITE, 1), (circle(42, 64, 8), DARK, 1), (circle(86, 64, 8), DARK, 1)]


def speaker():
    return [(polygon([(30, 52), (46, 52), (66, 34), (66, 94), (46, 76), (30, 76)]), WHITE, 1),
            (ring(66, 64, 18, 7, 300, 60), WHITE, 1), (ring(66, 64, 32, 7, 305, 55), WHITE, 1)]


def wall():
    return [(box(84, 28, 100, 100, 3), WHITE, 1), (capsule(28, 64, 62, 64, 12), WHITE, 1),
            (polygon([(60, 48), (78, 64), (60, 80)]), WHITE, 1)]


def remote():
    return [(box(34, 48, 62, 104, 6), WHITE, 1), (circle(48, 62, 5), DARK, 1),
            (ring(62, 40, 16, 6, 10, 80), WHITE, 1), (ring(62, 40, 30, 6, 15, 75), WHITE, 1)]


def push_button():
    return [(box(30, 70, 98, 92, 6), WHITE, 1), (union(box(44, 44, 84, 74, 4), circle(64, 44, 20)), WHITE, 1)]


def camera():
    return [(box(26, 42, 102, 94, 10), WHITE, 1), (box(50, 32, 78, 46, 4), WHITE, 1), (circle(64, 68, 17), DARK, 1),
            (circle(64, 68, 9), WHITE, 1)]


def arrows_cross():
    return [(union(capsule(34, 64, 94, 64, 9), capsule(64, 34, 64, 94, 9),
                   polygon([(100, 64), (86, 52), (86, 76)]), polygon([(28, 64), (42, 52), (42, 76)]),
                   polygon([(64, 28), (52, 42), (76, 42)]), polygon([(64, 100), (52, 86), (76, 86)])), WHITE, 1)]


def track_line():
    pts = [(30, 96), (46, 70), (70, 62), (88, 40), (98, 28)]
    return [(union(*[capsule(*pts[i], *pts[i + 1], 12) for i in range(len(pts) - 1)]), DARK, 1),
            (circle(70, 62, 9), WHITE, 1)]


def car():
    return [(box(26, 48, 102, 80, 10), WHITE, 1), (box(40, 34, 84, 52, 8), WHITE, 1),
            (circle(44, 84, 12), DARK, 1), (circle(84, 84, 12), DARK, 1)]


def turn_arrow():
    return [(ring(64, 64, 30, 12, 60, 350), WHITE, 1), (polygon([(94, 34), (96, 62), (72, 50)]), WHITE, 1)]


MODULES = {
    "motor": (MOVE, gear), "servo": (MOVE, servo), "matrix": (LIGHT, grid_dots), "led": (LIGHT, bulb),
    "meteo": (SENSE, thermometer), "motion": (SENSE, radar), "ultrasonic": (SENSE, eyes),
    "button": (SPECIAL, push_button), "ir": (SPECIAL, remote), "camera": (SPECIAL, camera),
    "accelerometer": (SENSE, arrows_cross), "linetracker": (SENSE, track_line),
}
ACTIONS = {
    "motor": (MOVE, gear), "drive": (MOVE, car), "turn": (MOVE, turn_arrow), "servo": (MOVE, servo),
    "screen": (LIGHT, grid_dots), "light": (LIGHT, bulb), "blink": (LIGHT, star), "camera": (SPECIAL, camera),
    "linetracker": (SENSE, track_line),
}
TRIGGERS = {
    "sound": (SENSE, speaker), "obstacle": (SENSE, wall), "temperature": (SENSE, thermometer),
    "motion": (SENSE, radar), "ir": (SPECIAL, remote), "button": (SPECIAL, push_button),
    "accelerometer": (SENSE, arrows_cross), "linetracker": (SENSE, track_line),
}


def module_icon(colour, glyph):
    # A plug-in block: rounded body with two pins at the bottom.
    return [(box(22, 110, 42, 122, 3), DARK, 1), (box(86, 110, 106, 122, 3), DARK, 1),
            (box(8, 8, 120, 112, 18), colour, 1)] + glyph()


def action_icon(colour, glyph):
    return [(box(6, 6, 122, 122, 28), colour, 1)] + glyph()


def trigger_icon(colour, glyph):
    return [(circle(64, 64, 60), colour, 1), (ring(64, 64, 60, 5), WHITE, 0.6)] + glyph()


def widgets():
    save("pixel_on", (32, 32), [(box(1, 1, 31, 31, 8), (0xFF, 0xD2, 0x3F), 1), (box(7, 7, 18, 14, 3), WHITE, 0.6)])
    save("pixel_off", (32, 32), [(box(1, 1, 31, 31, 8), GREY, 1)])
    save("slider_track", (64, 24), [(box(0, 0, 64, 24, 12), WHITE, 1)], border=12)
    save("slider_handle", (64, 64), [(circle(32, 32, 30), DARK, 0.25), (circle(32, 32, 27), WHITE, 1), (ring(32, 32, 27, 3), DARK, 0.5)])
    save("slider_glow", (96, 96), [(circle(48, 48, 46), WHITE, 0.35), (circle(48, 48, 38), WHITE, 0.5)])
    save("knob", (48, 48), [(circle(24, 24, 22), WHITE, 1), (ring(24, 24, 22, 3), DARK, 0.5)])
    save("toggle_background", (128, 64), [(box(0, 0, 128, 64, 32), WHITE, 1)], border=32)
    save("dial", (128, 128), [(circle(64, 64, 62), WHITE, 1), (ring(64, 64, 62, 4), DARK, 0.4), (capsule(64, 20, 64, 40, 10), DARK, 1)])
    save("disc", (128, 128), [(circle(64, 64, 62), WHITE, 1)])
    save("dot", (16, 16), [(circle(8, 8, 7), WHITE, 1)])
    save("cross", (48, 48), [(circle(24, 24, 22), RED, 1), (union(capsule(16, 16, 32, 32, 6), capsule(32, 16, 16, 32, 6)), WHITE, 1)])
    save("add", (96, 96), [(box(2, 2, 94, 94, 16), GREY, 1), (union(capsule(48, 26, 48, 70, 12), capsule(26, 48, 70, 48, 12)), WHITE, 1)])
    save("rounded_panel", (64, 64), [(box(0, 0, 64, 64, 20), WHITE, 1)], border=20)
    save("pencil", (48, 48), [(capsule(12, 36, 34, 14, 10), DARK, 1), (polygon([(8, 42), (10, 32), (17, 40)]), DARK, 1)])
    save("arrow_down", (32, 32), [(polygon([(6, 10), (26, 10), (16, 24)]), DARK, 1)])
    save("pattern", (64, 64), [(union(*[circle(16 + 32 * c, 16 + 32 * r, 3) for r in range(2) for c in range(2)]), GREY, 1)])
    wheel = bytearray(256 * 256 * 4)
    for j in range(256):
        for i in range(256):
            x, y = (i + 0.5 - 128) / -128, (128 - (j + 0.5)) / 128   # same axes as the widget
            s = math.hypot(x, y)
            hue = ((math.atan2(y, x) - math.pi / 2) / (2 * math.pi)) % 1.0
            r, g, b = hsv(hue, min(1, s))
            a = max(0.0, min(1.0, (1 - s) * 128 + 0.5))
            wheel[(j * 256 + i) * 4:(j * 256 + i) * 4 + 4] = bytes((round(r * 255), round(g * 255), round(b * 255), round(a * 255)))
    write_png(os.path.join(OUT, "color_wheel.png"), 256, 256, wheel)
    INDEX["color_wheel"] = {"width": 256, "height": 256, "border": 0}


def hsv(h, s):
    k = lambda n: (n + h * 6) % 6
    f = lambda n: 1 - s * max(0, min(k(n), 4 - k(n), 1))
    return f(5), f(3), f(1)


def main():
    widgets()
    for name, (col, glyph) in MODULES.items():
        save("module_" + name, (128, 128), module_icon(col, glyph))
    for name, (col, glyph) in ACTIONS.items():
        save("action_" + name, (128, 128), action_icon(col, glyph))
    for name, (col, glyph) in TRIGGERS.items():
        save("trigger_" + name, (128, 128), trigger_icon(col, glyph))
    # Pixel sizes and nine-slice borders, read by the app to make its sprites.
    with open(os.path.join(OUT, "index.json"), "w") as f:
        json.dump(dict(sorted(INDEX.items())), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
