#!/usr/bin/env python3
"""Draws the app's pictures as SVG: widget parts, module, action and trigger icons, the hub's
pictures and the nine-slice shapes behind buttons and cards.

Deterministic: the same script writes the same bytes. Run from anywhere:
    python3 assets/sprites/generate.py
Writes one <name>.svg per sprite, index.json (file, nominal size in pixels at scale 1, nine-slice
borders) and palette.json (the colours below, for code that wants them by name).

The renderer rasterizes with a small SVG rasterizer, so the files keep to plain shapes, paths,
fills, strokes, opacity, gradients, transforms and groups, written as attributes: no text,
filters, clip paths, masks, <use> or style sheets. Holes are even-odd sub-paths.
Single-tone glyphs are white so code can tint them; pictures with several tones carry their own.
"""
import json
import math
import os

OUT = os.path.dirname(os.path.abspath(__file__))

# The app's base colours.
NAVY = "#283E5E"     # bars, secondary buttons
GREEN = "#008468"    # main action, success (white text on it 4.6:1)
RED = "#D63A40"      # stop, delete, low battery (white text on it 4.6:1)
BACKGROUND = "#EEF5FA"
WHITE = "#FFFFFF"    # cards
INK = "#283442"      # text and dark details

# One colour per module kind, each with a contrast of at least 4.5:1 against white text.
KINDS = {
    "motion": "#2D6FD6",   # motor, servo, drive, turn
    "light": "#B85500",    # LED, blink
    "sound": "#C8327F",
    "display": "#7A4FD0",  # matrix, LED display
    "sensors": "#00808A",  # ultrasonic, light sensor, line tracker, motion, accelerometer, meteo, IR, button
    "control": "#3C7D24",  # standby, notification, loop, signal
    "time": "#8C6400",     # clock, timer, limiter
}

# Light details.
GREY = "#D9E2EC"     # switched-off pixels, empty tiles, tyres
YELLOW = "#FFD23F"   # a lit LED


# --- SVG text ----------------------------------------------------------------------------------
def num(v):
    v = round(v, 2)
    return str(int(v)) if v == int(v) else f"{v:.2f}".rstrip("0")


def attrs(kw):
    out = []
    for key, value in kw.items():
        if value is None:
            continue
        out.append(f'{key.rstrip("_").replace("_", "-")}="{num(value) if isinstance(value, (int, float)) else value}"')
    return (" " + " ".join(out)) if out else ""


def rect(x0, y0, x1, y1, r=0, fill=WHITE, **kw):
    return f'<rect x="{num(x0)}" y="{num(y0)}" width="{num(x1 - x0)}" height="{num(y1 - y0)}"' + \
        (f' rx="{num(r)}" ry="{num(r)}"' if r else "") + attrs({"fill": fill, **kw}) + "/>"


def circle(cx, cy, r, fill=WHITE, **kw):
    return f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}"' + attrs({"fill": fill, **kw}) + "/>"


def ellipse(cx, cy, rx, ry, fill=WHITE, **kw):
    return f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}"' + attrs({"fill": fill, **kw}) + "/>"


def path(d, fill=WHITE, **kw):
    return f'<path d="{d}"' + attrs({"fill": fill, **kw}) + "/>"


def polygon(points, fill=WHITE, round_by=0, **kw):
    """A filled polygon; round_by > 0 softens its corners with a same-coloured round-joined stroke."""
    pts = " ".join(f"{num(x)},{num(y)}" for x, y in points)
    if round_by:
        kw = {"stroke": fill, "stroke_width": round_by, "stroke_linejoin": "round", **kw}
    return f'<polygon points="{pts}"' + attrs({"fill": fill, **kw}) + "/>"


def line(points, width, colour=WHITE, **kw):
    """A round-capped, round-joined stroke through the points."""
    pts = " ".join(f"{num(x)},{num(y)}" for x, y in points)
    return f'<polyline points="{pts}"' + attrs({"fill": "none", "stroke": colour, "stroke_width": width,
                                                "stroke_linecap": "round", "stroke_linejoin": "round", **kw}) + "/>"


def curve(d, width, colour=WHITE, **kw):
    return path(d, "none", stroke=colour, stroke_width=width, stroke_linecap="round", stroke_linejoin="round", **kw)


def polar(cx, cy, r, degrees):
    """The point at `degrees` (0 = right, counter-clockwise as on paper) on a circle."""
    a = math.radians(degrees)
    return cx + r * math.cos(a), cy - r * math.sin(a)


def arc_d(cx, cy, r, a0, a1):
    """Path data of an arc from a0 to a1 degrees, counter-clockwise as on paper."""
    (x0, y0), (x1, y1) = polar(cx, cy, r, a0), polar(cx, cy, r, a1)
    large = 1 if (a1 - a0) % 360 > 180 else 0
    return f"M{num(x0)} {num(y0)}A{num(r)} {num(r)} 0 {large} 0 {num(x1)} {num(y1)}"


def arc(cx, cy, r, a0, a1, width, colour=WHITE, **kw):
    return curve(arc_d(cx, cy, r, a0, a1), width, colour, **kw)


def circle_d(cx, cy, r):
    return f"M{num(cx - r)} {num(cy)}a{num(r)} {num(r)} 0 1 0 {num(2 * r)} 0a{num(r)} {num(r)} 0 1 0 {num(-2 * r)} 0Z"


def rounded_d(x0, y0, x1, y1, r):
    return (f"M{num(x0 + r)} {num(y0)}H{num(x1 - r)}A{num(r)} {num(r)} 0 0 1 {num(x1)} {num(y0 + r)}"
            f"V{num(y1 - r)}A{num(r)} {num(r)} 0 0 1 {num(x1 - r)} {num(y1)}H{num(x0 + r)}"
            f"A{num(r)} {num(r)} 0 0 1 {num(x0)} {num(y1 - r)}V{num(y0 + r)}A{num(r)} {num(r)} 0 0 1 {num(x0 + r)} {num(y0)}Z")


def holes(outline, *cutouts, fill=WHITE, **kw):
    """One shape with holes: the outline's path data, then each hole's (all inside the outline)."""
    return path("".join((outline,) + cutouts), fill, fill_rule="evenodd", **kw)


def group(elements, **kw):
    return f"<g{attrs(kw)}>" + "".join(elements) + "</g>"


INDEX = {}


def save(name, size, elements, border=0):
    """Writes <name>.svg; `border` is one inset or (left, bottom, right, top), in nominal pixels."""
    w, h = size
    left, bottom, right, top = border if isinstance(border, tuple) else (border,) * 4
    body = "\n".join("  " + e for e in elements)
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
           f"{body}\n</svg>\n")
    with open(os.path.join(OUT, name + ".svg"), "w", newline="\n") as f:
        f.write(svg)
    INDEX[name] = {"file": name + ".svg", "width": w, "height": h,
                   "border": {"left": left, "bottom": bottom, "right": right, "top": top}}


# --- glyphs on a 128 x 128 icon, centre (64, 64), white on the kind colour `bg` ----------------
def gear(bg):
    teeth = [rect(56, 18, 72, 40, 4, transform=f"rotate({a} 64 64)") for a in range(0, 360, 45)]
    return teeth + [circle(64, 64, 32), circle(64, 64, 12, bg)]


def servo(bg):
    return [line([(64, 64), (96, 36)], 18), circle(64, 64, 22), circle(64, 64, 8, bg), circle(94, 38, 3.5, bg)]


def grid_dots(bg):
    lit = {(1, 0), (0, 1), (1, 1), (2, 1), (1, 2)}
    return [rect(30 + 24 * c, 30 + 24 * r, 50 + 24 * c, 50 + 24 * r, 6, opacity=None if (c, r) in lit else 0.4)
            for r in range(3) for c in range(3)]


def bulb(bg):
    return [circle(64, 56, 24), rect(52, 72, 76, 96, 6), line([(54, 84), (74, 84)], 5, bg)] + \
        [line([polar(64, 56, 34, a), polar(64, 56, 44, a)], 10) for a in (0, 45, 90, 135, 180)]


def star(bg):
    pts = [polar(64, 66, 40 if k % 2 == 0 else 18, 90 + 36 * k) for k in range(10)]
    return [polygon(pts, round_by=10)]


def thermometer(bg):
    return [line([(64, 30), (64, 80)], 24), circle(64, 88, 19), circle(64, 88, 10, RED), line([(64, 46), (64, 86)], 9, RED)]


def radar(bg):
    # Someone walking past, with motion lines behind.
    return [circle(74, 28, 11), line([(70, 46), (62, 76)], 12), line([(50, 62), (66, 50), (82, 64)], 10),
            line([(36, 100), (50, 84), (62, 76), (76, 90), (74, 106)], 10),
            line([(22, 52), (38, 52)], 8), line([(16, 70), (34, 70)], 8)]


def eyes(bg):
    return [circle(40, 64, 22), circle(88, 64, 22), circle(40, 64, 10, INK), circle(88, 64, 10, INK)]


def loudspeaker(bg):
    return [polygon([(26, 52), (44, 52), (64, 34), (64, 94), (44, 76), (26, 76)], round_by=8),
            arc(64, 64, 20, -45, 45, 10), arc(64, 64, 36, -45, 45, 10)]


def wall(bg):
    bricks = [rect(84, 24 + 20 * k, 104, 40 + 20 * k, 3) for k in range(5)]
    return bricks + [line([(26, 64), (58, 64)], 12), polygon([(56, 46), (74, 64), (56, 82)], round_by=6)]


def remote(bg):
    return [rect(32, 52, 64, 108, 10), circle(48, 68, 6, bg), rect(42, 84, 54, 96, 3, bg),
            arc(62, 46, 18, 10, 80, 9), arc(62, 46, 34, 15, 75, 9)]


def v_arrow(x, tail, tip, head=14):
    """A straight arrow from `tail` to `tip` at x, pointing down when the tip is below."""
    base = tip - head if tip > tail else tip + head
    return [line([(x, tail), (x, base)], 11), polygon([(x - head, base), (x + head, base), (x, tip)], round_by=6)]


def button_side(top, r=12):
    """A push button from the side on its plate, the cap's top at `top` (64 at rest)."""
    cap = f"M36 90V{num(top + r)}a{num(r)} {num(r)} 0 0 1 {num(r)} {num(-r)}H{num(92 - r)}a{num(r)} {num(r)} 0 0 1 {num(r)} {num(r)}V90Z"
    return [rect(22, 88, 106, 104, 6), path(cap)]


def push_button(bg):
    # A push button from the side, with an arrow pressing it.
    return button_side(64) + v_arrow(64, 18, 50)


def camera(bg):
    return [rect(24, 42, 104, 96, 12), rect(48, 30, 80, 48, 6), circle(64, 69, 20, bg), circle(64, 69, 11)]


def arrows_cross(bg):
    heads = [polygon([polar(64, 64, 40, a), polar(64, 64, 26, a + 18), polar(64, 64, 26, a - 18)], round_by=6)
             for a in (0, 90, 180, 270)]
    return [line([(34, 64), (94, 64)], 11), line([(64, 34), (64, 94)], 11)] + heads


def track_line(bg):
    return [curve("M28 100C48 96 44 66 64 62S84 34 100 26", 14, INK), circle(64, 62, 13, WHITE), circle(64, 62, 6, bg)]


def car(bg):
    return [rect(22, 52, 106, 84, 12), path("M38 54L48 34H80L90 54Z", stroke=WHITE, stroke_width=6, stroke_linejoin="round"),
            circle(44, 86, 14, INK), circle(84, 86, 14, INK), circle(44, 86, 5, GREY), circle(84, 86, 5, GREY)]


def motor_wheel(bg):
    # The motor's body turning a wheel on its shaft, an arrow round the wheel: a motor, not a gear.
    (px, py), (tx, ty) = polar(80, 66, 36, 30), (math.sin(math.radians(30)), math.cos(math.radians(30)))
    head = [(px + 12 * tx, py + 12 * ty), (px - 6 * tx - 11 * ty, py - 6 * ty + 11 * tx), (px - 6 * tx + 11 * ty, py - 6 * ty - 11 * tx)]
    return [rect(10, 50, 50, 82, 8), rect(46, 61, 62, 71, 3), circle(80, 66, 24, INK), circle(80, 66, 8, GREY),
            arc(80, 66, 36, 40, 150, 9), polygon(head, round_by=4)]


def motor_module(bg):
    # The motor on its brick, a little smaller so that the brick's colour frames it.
    return [group(motor_wheel(bg), transform="translate(12.8 12.8) scale(0.8)")]


def turn_arrow(bg):
    return [arc(64, 66, 30, 80, 370, 12), polygon([(58, 20), (82, 36), (58, 52)], round_by=6)]


def clock(bg):
    return [circle(64, 64, 40, "none", stroke=WHITE, stroke_width=12), line([(64, 64), (64, 40)], 10), line([(64, 64), (82, 74)], 10)]


def flag(bg):
    return [line([(38, 24), (38, 106)], 11), path("M44 26H96L84 45L96 64H44Z", stroke=WHITE, stroke_width=8, stroke_linejoin="round")]


# --- the conditions a trigger waits for (its settings panel steps through them on a tap) ----------
def button_press(bg):
    # The arrow has pushed the cap down to the plate.
    return button_side(76, 9) + v_arrow(64, 16, 62)


def button_release(bg):
    # The cap is back up and the arrow leaves it.
    return button_side(54) + v_arrow(64, 44, 12)


def button_click(bg):
    # Down and up again, side by side above the cap at rest.
    return button_side(64) + v_arrow(44, 14, 52, 12) + v_arrow(84, 52, 14, 12)


def standing(bg):
    # The walker of the motion sensor's picture standing still: upright, no motion lines.
    return [circle(64, 26, 11), line([(64, 44), (64, 76)], 12), line([(50, 72), (64, 52), (78, 72)], 11),
            line([(53, 106), (64, 78), (75, 106)], 11)]


def robot_side(bg, angle):
    """The robot from the side on its wheels, facing right (its eye is at the front), turned by
    `angle` degrees about its middle, clockwise: positive puts the front down."""
    body = holes(rounded_d(-33, -22, 33, 14, 12), circle_d(17, -6, 8))
    wheels = [circle(x, 16, 11) for x in (-17, 17)] + [circle(x, 16, 4.5, bg) for x in (-17, 17)]
    return group([body] + wheels, transform=f"translate(48 66) rotate({num(angle)})")


def tilt_down(bg):
    return [robot_side(bg, 26)] + v_arrow(100, 34, 94, 12)


def tilt_up(bg):
    return [robot_side(bg, -26)] + v_arrow(100, 94, 34, 12)


def tilt_all(bg):
    return [robot_side(bg, 0)] + v_arrow(100, 58, 28, 12) + v_arrow(100, 70, 100, 12)


# --- dock kinds that share a module, each with its own picture ----------------------------------
def button_hold(bg):
    # The cap kept down, and a clock above it: pressed and held there.
    return button_side(76, 9) + [circle(64, 34, 24, "none", stroke=WHITE, stroke_width=9),
                                 line([(64, 34), (64, 20)], 8), line([(64, 34), (75, 40)], 8)]


def hourglass(bg):
    # Two glass halves in a frame, sand running down: time counting down.
    return [rect(30, 16, 98, 28, 6), rect(30, 100, 98, 112, 6),
            path("M40 28H88C88 50 72 56 68 64C72 72 88 78 88 100H40C40 78 56 72 60 64C56 56 40 50 40 28Z", "none",
                 stroke=WHITE, stroke_width=8, stroke_linejoin="round"),
            polygon([(50, 96), (78, 96), (64, 80)], round_by=4), polygon([(52, 40), (76, 40), (64, 52)], round_by=4)]


def tally(bg):
    # Three strokes counted, then a bar that stops the count: only so many times.
    return [line([(34, 40), (34, 92)], 11), line([(54, 40), (54, 92)], 11), line([(74, 40), (74, 92)], 11),
            rect(90, 22, 104, 106, 7)]


def matrix_letter(bg):
    # A letter of lit pixels on the matrix: text, not a picture.
    lit = {(1, 0), (2, 0), (0, 1), (3, 1), (0, 2), (1, 2), (2, 2), (3, 2), (0, 3), (3, 3), (0, 4), (3, 4)}
    return [rect(30 + 18 * c, 22 + 18 * r, 44 + 18 * c, 36 + 18 * r, 4, opacity=None if (c, r) in lit else 0.3)
            for r in range(5) for c in range(4)]


def screen_frame():
    return [rect(16, 26, 112, 96, 12, "none", stroke=WHITE, stroke_width=9), rect(52, 96, 76, 108, 3), rect(40, 106, 88, 114, 4)]


def display_picture(bg):
    # The display showing a face.
    return screen_frame() + [circle(50, 52, 7), circle(78, 52, 7), arc(64, 56, 18, 210, 330, 7)]


def display_text(bg):
    # The display showing lines of writing.
    return screen_frame() + [line([(34, 46), (94, 46)], 8), line([(34, 62), (84, 62)], 8), line([(34, 78), (66, 78)], 8)]


def display_animation(bg):
    # The display playing: a play sign and the frames of a film strip.
    return screen_frame() + [polygon([(54, 44), (54, 80), (82, 62)], round_by=6)]


def motor_angle(bg):
    # A motor's shaft with a pointer turned by an angle: the arc shows how far.
    return [circle(64, 72, 16), line([(64, 72), (64, 34)], 11), line([(64, 72), (98, 52)], 11, opacity=0.5),
            arc(64, 72, 44, 32, 88, 9), polygon([(106, 54), (90, 40), (110, 34)], round_by=5)]


def ground():
    return [rect(14, 108, 114, 116, 4)]


def picked_up(bg):
    # The robot lifted off the ground, an arrow up above it.
    return ground() + [group([robot_side(bg, 0)], transform="translate(-8 -2)")] + v_arrow(100, 70, 22, 12)


def put_down(bg):
    # The robot set on the ground, an arrow down onto it.
    return ground() + [group([robot_side(bg, 0)], transform="translate(-8 26)")] + v_arrow(100, 18, 70, 12)


def moved(bg):
    # The robot with motion lines behind it.
    return [group([robot_side(bg, 0)], transform="translate(14 0)"), line([(8, 50), (24, 50)], 8), line([(4, 66), (22, 66)], 8),
            line([(8, 82), (24, 82)], 8)]


def tilted(bg):
    # The robot leaning over, a curved arrow showing the way.
    return [robot_side(bg, 24), arc(48, 66, 50, 20, 70, 9), polygon([(98, 38), (80, 18), (106, 16)], round_by=5)]


# The picture buttons of the triggers' settings, one per condition, on the trigger's disc.
CONDITIONS = {
    "button_press": button_press, "button_release": button_release, "button_click": button_click,
    "motion_moving": radar, "motion_still": standing,
    "tilt_down": tilt_down, "tilt_up": tilt_up, "tilt_all": tilt_all,
}


MOVE, LIGHT, SOUND, DISPLAY, SENSE, TIME = (KINDS[k] for k in ("motion", "light", "sound", "display", "sensors", "time"))
# One picture per module kind (tiles, legends, workshop filters).
KIND_GLYPHS = {"motion": gear, "light": bulb, "sound": loudspeaker, "display": grid_dots, "sensors": eyes,
               "control": flag, "time": clock}
MODULES = {
    "motor": (MOVE, motor_module), "servo": (MOVE, servo), "matrix": (DISPLAY, grid_dots), "led": (LIGHT, bulb),
    "meteo": (SENSE, thermometer), "motion": (SENSE, radar), "ultrasonic": (SENSE, eyes),
    "button": (SENSE, push_button), "ir": (SENSE, remote), "camera": (SENSE, camera),
    "accelerometer": (SENSE, arrows_cross), "linetracker": (SENSE, track_line),
}
ACTIONS = {
    "motor": (MOVE, motor_wheel), "drive": (MOVE, car), "turn": (MOVE, turn_arrow), "servo": (MOVE, servo),
    "screen": (DISPLAY, grid_dots), "light": (LIGHT, bulb), "blink": (LIGHT, star), "camera": (SENSE, camera),
    "linetracker": (SENSE, track_line),
    "motor_angle": (MOVE, motor_angle), "screen_text": (DISPLAY, matrix_letter), "display": (DISPLAY, display_picture), "display_text": (DISPLAY, display_text),
    "display_animation": (DISPLAY, display_animation),
}
TRIGGERS = {
    "sound": (SOUND, loudspeaker), "obstacle": (SENSE, wall), "temperature": (SENSE, thermometer),
    "motion": (SENSE, radar), "ir": (SENSE, remote), "button": (SENSE, push_button),
    "accelerometer": (SENSE, arrows_cross), "linetracker": (SENSE, track_line),
    # The dock's kinds that share a module get pictures of their own.
    "button_pressed": (SENSE, button_press), "button_held": (SENSE, button_hold), "button_released": (SENSE, button_release),
    "tilt": (SENSE, tilted), "picked_up": (SENSE, picked_up), "put_down": (SENSE, put_down), "moved": (SENSE, moved),
    "clock": (TIME, clock), "timer": (TIME, hourglass), "limiter": (TIME, tally),
}
# The state-machine dock's movement category: the robot on its wheels, not a motor's gear.
DOCK_CATEGORIES = {"movement": (MOVE, car)}


def module_icon(colour, glyph):
    # A plug-in block: rounded body with two pins at the bottom.
    return [rect(22, 104, 42, 122, 4, NAVY), rect(86, 104, 106, 122, 4, NAVY), rect(8, 8, 120, 112, 20, colour),
            group(glyph(colour), transform="translate(0 -4)")]


def action_icon(colour, glyph):
    return [rect(6, 6, 122, 122, 28, colour)] + glyph(colour)


def trigger_icon(colour, glyph):
    return [circle(64, 64, 61, colour)] + glyph(colour)


# --- widget parts --------------------------------------------------------------------------------
def widgets():
    save("pixel_on", (32, 32), [rect(1, 1, 31, 31, 8, YELLOW), rect(7, 7, 18, 13, 3, opacity=0.6)])
    save("pixel_off", (32, 32), [rect(1, 1, 31, 31, 8, GREY)])
    save("slider_track", (64, 24), [rect(0, 0, 64, 24, 12)], border=12)
    save("slider_handle", (64, 64), [circle(32, 33, 31, NAVY, opacity=0.2), circle(32, 32, 27),
                                     circle(32, 32, 24.5, "none", stroke=GREY, stroke_width=5)])
    save("slider_glow", (96, 96), [circle(48, 48, 46, opacity=0.35), circle(48, 48, 38, opacity=0.5)])
    save("knob", (48, 48), [circle(24, 24, 22), circle(24, 24, 20, "none", stroke=NAVY, stroke_width=4, stroke_opacity=0.35)])
    save("toggle_background", (128, 64), [rect(0, 0, 128, 64, 32)], border=32)
    save("dial", (128, 128), [circle(64, 64, 62), circle(64, 64, 58, "none", stroke=NAVY, stroke_width=8, stroke_opacity=0.3),
                              line([(64, 22), (64, 40)], 11, NAVY)])
    save("disc", (128, 128), [circle(64, 64, 62)])
    save("dot", (16, 16), [circle(8, 8, 7)])
    save("cross", (48, 48), [circle(24, 24, 22, RED), line([(16, 16), (32, 32)], 6), line([(32, 16), (16, 32)], 6)])
    save("add", (96, 96), [rect(2, 2, 94, 94, 16, GREY), line([(48, 26), (48, 70)], 12), line([(26, 48), (70, 48)], 12)])
    save("rounded_panel", (64, 64), [rect(0, 0, 64, 64, 20)], border=20)
    save("pencil", (48, 48), [line([(14, 34), (34, 14)], 10, NAVY), line([(31, 11), (37, 17)], 10, RED),
                              polygon([(7, 41), (10, 30), (18, 38)], NAVY, round_by=3)])
    save("arrow_down", (32, 32), [polygon([(7, 11), (25, 11), (16, 23)], NAVY, round_by=4)])
    save("pattern", (64, 64), [circle(16 + 32 * c, 16 + 32 * r, 3, GREY) for r in range(2) for c in range(2)])
    save("color_wheel", (256, 256), color_wheel())


def hsv(h, s):
    k = lambda n: (n + h * 6) % 6
    f = lambda n: 1 - s * max(0, min(k(n), 4 - k(n), 1))
    return f(5), f(3), f(1)


def color_wheel(steps=120):
    # Hue round the circle (red at the top, clockwise, as the widget reads it), white at the centre.
    # Each wedge reaches half a step into the next so that no seam shows between them.
    out = []
    for k in range(steps):
        r, g, b = hsv(k / steps, 1)
        a0, a1 = 90 - 360 * (k - 0.5) / steps, 90 - 360 * (k + 1) / steps
        (x0, y0), (x1, y1) = polar(128, 128, 128, a0), polar(128, 128, 128, a1)
        colour = "#%02X%02X%02X" % (round(r * 255), round(g * 255), round(b * 255))
        out.append(path(f"M128 128L{num(x0)} {num(y0)}A128 128 0 0 1 {num(x1)} {num(y1)}Z", colour))
    out.append('<defs><radialGradient id="white" cx="128" cy="128" r="128" gradientUnits="userSpaceOnUse">'
               '<stop offset="0" stop-color="#FFFFFF" stop-opacity="1"/>'
               '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient></defs>')
    out.append(circle(128, 128, 128, "url(#white)"))
    return out


# --- nine-slice shapes (white, tinted by code) ----------------------------------------------------
def shapes():
    save("button", (48, 48), [rect(0, 0, 48, 48, 16)], border=16)
    save("card", (64, 64), [rect(0, 0, 64, 64, 24)], border=24)
    save("pill", (96, 48), [rect(0, 0, 96, 48, 24)], border=24)
    save("circle", (128, 128), [circle(64, 64, 64)])
    # A soft shadow for a card (radius 24) drawn over the card's rectangle grown by 16 on each side:
    # stacked translucent rounded rectangles, the densest exactly under the card.
    layers = [rect(2 * k, 2 * k, 96 - 2 * k, 96 - 2 * k, 40 - 2 * k, INK, opacity=0.035) for k in range(9)]
    save("shadow", (96, 96), layers, border=40)
    # The edge of a list's view, white (tinted by code): opaque at the edge, nearly so for its first
    # third (a row's last sliver vanishes), clear at the far side; in bands thin enough that no step
    # shows once stretched over a few millimetres.
    bands = 18
    step = 36 / bands
    ramp = [(j * step, (j + 1) * step, round(1 - (j / bands) ** 2, 3)) for j in range(bands)]
    save("edge_fade_top", (16, 36), [rect(0, a, 16, b, 0, opacity=o) for a, b, o in ramp])
    save("edge_fade_bottom", (16, 36), [rect(0, 36 - b, 16, 36 - a, 0, opacity=o) for a, b, o in ramp])


# --- the hub's pictures ---------------------------------------------------------------------------
SPEAKER_BODY = [(14, 48), (34, 48), (58, 26), (58, 102), (34, 80), (14, 80)]
WAVES = [(22, 40), (38, 42), (54, 44)]  # radius and half-angle of each loudness arc


def hub_pictures():
    body = polygon(SPEAKER_BODY, round_by=10)
    save("speaker", (128, 128), [body])
    for i, (r, half) in enumerate(WAVES, 1):
        save(f"speaker_wave_{i}", (128, 128), [arc(56, 64, r, -half, half, 11)])
    save("speaker_muted", (128, 128), [body, line([(78, 48), (110, 80)], 12), line([(110, 48), (78, 80)], 12)])

    # The shell's inside is x 12..104, y 14..50; the level bar fills x 18..98, y 20..44 of the
    # same 128 x 64 canvas, so a horizontal fill of f shows a charge of (128 f - 18) / 80.
    save("battery_shell", (128, 64), [rect(8, 10, 108, 54, 10, "none", stroke=WHITE, stroke_width=8),
                                      rect(110, 22, 124, 42, 5)])
    save("battery_level", (128, 64), [rect(18, 20, 98, 44, 5)])

    save("robot", (512, 512), robot())
    save("robot_search", (512, 512), robot_search())

    save("modules", (128, 128), bricks())
    save("module_update", (128, 128), [arc(64, 64, 38, 100, 240, 12), arc(64, 64, 38, 280, 420, 12),
                                       polygon(arrow_head(64, 64, 38, 240, 1), round_by=5),
                                       polygon(arrow_head(64, 64, 38, 420, 1), round_by=5)])
    save("connect", (128, 128), plug(joined=True))
    save("disconnect", (128, 128), plug(joined=False))
    save("spinner", (128, 128), [arc(64, 64, 50, 90, 380, 14)])
    save("check", (128, 128), [line([(28, 66), (54, 92), (102, 38)], 16)])
    save("run_marker", (96, 96), [polygon([(18, 14), (84, 48), (18, 82)], WHITE, round_by=8)])
    save("close_dark", (96, 96), [circle(48, 48, 46, NAVY), line([(34, 34), (62, 62)], 10), line([(62, 34), (34, 62)], 10)])
    save("close_light", (96, 96), [circle(48, 48, 46, WHITE), circle(48, 48, 42, "none", stroke=NAVY, stroke_width=8, stroke_opacity=0.15),
                                   line([(34, 34), (62, 62)], 10, NAVY), line([(62, 34), (34, 62)], 10, NAVY)])
    tabs()


def arrow_head(cx, cy, r, at, direction):
    """A triangle at the end of an arc at `at` degrees, pointing along the arc (direction 1: counter-clockwise)."""
    tip = polar(cx, cy, r, at + direction * 30)
    return [polar(cx, cy, r - 17, at), polar(cx, cy, r + 17, at), tip]


def main_block(x, y, scale, looking_up=False):
    """The robot's main block: navy body with a face screen and a green power light."""
    eye_y = 74 if looking_up else 82
    parts = [rect(-8, -8, 200, 256, 48, WHITE), rect(0, 0, 192, 248, 40, NAVY), rect(26, 28, 166, 140, 26, BACKGROUND),
             circle(68, eye_y, 15, NAVY), circle(124, eye_y, 15, NAVY),
             circle(73, eye_y - 5, 5, WHITE), circle(129, eye_y - 5, 5, WHITE),
             curve("M74 112Q96 128 118 112", 10, GREEN),
             circle(96, 196, 20, GREEN), circle(96, 196, 9, BACKGROUND, opacity=0.6),
             line([(40, 196), (56, 196)], 8, BACKGROUND, opacity=0.35), line([(136, 196), (152, 196)], 8, BACKGROUND, opacity=0.35)]
    return group(parts, transform=f"translate({num(x)} {num(y)}) scale({num(scale)})")


def robot():
    # Two motor modules with wheels at the sides and a lit LED module on top, each with a white
    # rim so that the picture reads on the navy bar as well as on a white card.
    wheel = lambda cx: [circle(cx, 388, 66, WHITE), circle(cx, 388, 58, INK), circle(cx, 388, 26, GREY), circle(cx, 388, 10, INK)]
    return ([ellipse(256, 466, 220, 20, NAVY, opacity=0.15)] +
            wheel(76) + wheel(436) +
            [rect(104, 292, 176, 428, 26, WHITE), rect(336, 292, 408, 428, 26, WHITE),
             rect(112, 300, 168, 420, 18, MOVE), rect(344, 300, 400, 420, 18, MOVE),
             circle(138, 360, 14, WHITE, opacity=0.85), circle(374, 360, 14, WHITE, opacity=0.85)] +
            [circle(256, 104, 38, WHITE), rect(196, 116, 316, 192, 24, WHITE),
             rect(204, 124, 308, 184, 16, LIGHT), circle(256, 104, 30, YELLOW), circle(246, 94, 9, WHITE, opacity=0.7)] +
            [main_block(160, 176, 1)])


def robot_search():
    waves = [arc(256, 236, r, 50, 130, 26, GREEN, opacity=o) for r, o in ((70, 1), (128, 0.7), (186, 0.45))]
    return [ellipse(256, 470, 130, 18, NAVY, opacity=0.15)] + waves + [main_block(168, 224, 0.92, looking_up=True)]


def bricks():
    def brick(x, y, colour):
        return [rect(x + 8, y - 8, x + 20, y + 4, 3, colour), rect(x + 32, y - 8, x + 44, y + 4, 3, colour),
                rect(x, y, x + 52, y + 36, 8, colour)]
    return brick(10, 78, MOVE) + brick(66, 78, SENSE) + brick(38, 34, LIGHT)


def plug(joined):
    # A plug from the left meeting a socket from the right; unplugged, they stand apart.
    gap = 0 if joined else 14
    px = 58 - gap
    plug_parts = [line([(8, 64), (px - 18, 64)], 12), rect(px - 30, 40, px, 88, 10),
                  line([(px, 52), (px + 14, 52)], 8), line([(px, 76), (px + 14, 76)], 8)]
    sx = 72 + gap
    socket_parts = [rect(sx, 38, sx + 28, 90, 10), line([(sx + 24, 64), (120, 64)], 12)]
    sparks = [] if joined else [line([(64, 22), (64, 32)], 8), line([(50, 26), (54, 34)], 8), line([(78, 26), (74, 34)], 8),
                                line([(64, 96), (64, 106)], 8), line([(50, 102), (54, 94)], 8), line([(78, 102), (74, 94)], 8)]
    return plug_parts + socket_parts + sparks


def wrench_head(cx, cy, r, toward, half_slot, depth):
    """A wrench's round head with its open jaw facing `toward` degrees."""
    phi = math.degrees(math.asin(half_slot / r))
    p0, p1 = polar(cx, cy, r, toward + phi), polar(cx, cy, r, toward - phi)
    u = (math.cos(math.radians(toward)), -math.sin(math.radians(toward)))
    v = (-u[1], u[0])
    in0 = (cx + u[0] * depth + v[0] * -half_slot, cy + u[1] * depth + v[1] * -half_slot)
    in1 = (cx + u[0] * depth + v[0] * half_slot, cy + u[1] * depth + v[1] * half_slot)
    return path(f"M{num(p0[0])} {num(p0[1])}A{num(r)} {num(r)} 0 1 0 {num(p1[0])} {num(p1[1])}"
                f"L{num(in0[0])} {num(in0[1])}L{num(in1[0])} {num(in1[1])}Z",
                stroke=WHITE, stroke_width=4, stroke_linejoin="round")


def code_block(x, y, w, h):
    """A code block with a notch on top and a tab below, as blocks snap together."""
    d = (f"M{x} {y}H{x + 14}L{x + 20} {y + 7}H{x + 32}L{x + 38} {y}H{x + w}V{y + h}"
         f"H{x + 38}L{x + 32} {y + h + 7}H{x + 20}L{x + 14} {y + h}H{x}Z")
    return path(d, stroke=WHITE, stroke_width=8, stroke_linejoin="round")


def tabs():
    save("tab_robot", (128, 128), [line([(64, 34), (64, 18)], 10), circle(64, 16, 10),
                                   holes(rounded_d(22, 34, 106, 106, 22), circle_d(48, 64, 11), circle_d(80, 64, 11),
                                         rounded_d(46, 82, 82, 92, 5)),
                                   rect(8, 56, 22, 86, 6), rect(106, 56, 120, 86, 6)])
    save("tab_workshop", (128, 128), [line([(34, 94), (76, 52)], 22), wrench_head(84, 44, 28, 45, 11, 6)])
    save("tab_code", (128, 128), [code_block(18, 24, 74, 28), code_block(36, 70, 74, 28)])
    save("tab_blocks", (128, 128), [code_block(14, 14, 64, 24), code_block(14, 50, 92, 24), code_block(14, 86, 64, 24)])
    save("tab_live", (128, 128), [line([(64, 86), (64, 46)], 13), circle(64, 36, 22), rect(18, 82, 110, 110, 14),
                                  circle(98, 70, 9)])
    save("tab_flow", (128, 128), [curve("M36 36C80 36 56 64 92 64", 10), curve("M92 64C56 64 80 92 36 92", 10),
                                  rect(14, 20, 50, 52, 10), rect(78, 48, 114, 80, 10), rect(14, 76, 50, 108, 10)])


# --- the block palette's categories: white glyphs on the category's own colour (the button) ------
def category_motion(bg):
    # A wheel rolling forward.
    spokes = [line([polar(50, 68, 8, a), polar(50, 68, 24, a)], 7) for a in (0, 120, 240)]
    return [holes(circle_d(50, 68, 34), circle_d(50, 68, 25)), circle(50, 68, 8)] + spokes + \
        [line([(90, 40), (112, 40)], 9), line([(96, 64), (116, 64)], 9), line([(90, 88), (112, 88)], 9)]


def category_functions(bg):
    # A block calling another: two stacked pieces with an arrow from the first into the second.
    return [code_block(18, 18, 56, 26), code_block(54, 80, 56, 26), curve("M96 44C110 56 104 66 92 72", 9),
            polygon([(82, 62), (100, 78), (78, 82)], round_by=5)]


def category_variables(bg):
    # A box that keeps a value: a crate with its lid lifted.
    return [holes(rounded_d(22, 46, 106, 110, 12), rounded_d(34, 58, 94, 98, 6)), circle(64, 78, 11),
            rect(16, 22, 112, 38, 7, transform="rotate(-8 64 30)")]


def category_flow(bg):
    # Round again: an arrow going round a loop.
    return [arc(64, 66, 34, 70, 360, 12), polygon([(52, 16), (80, 32), (52, 50)], round_by=6)]


def category_operators(bg):
    # Plus, minus, equals.
    return [line([(22, 40), (54, 40)], 10), line([(38, 24), (38, 56)], 10), line([(74, 40), (106, 40)], 10),
            line([(36, 82), (92, 82)], 10), line([(36, 102), (92, 102)], 10)]


def category_sensing(bg):
    # Two eyes, wide open.
    return [holes(circle_d(40, 64, 24), circle_d(46, 64, 10)), holes(circle_d(88, 64, 24), circle_d(94, 64, 10))]


# Category index order of the palette: start, motion, visuals, sounds, functions, variables, flow,
# operators, sensing.
# Glyphs alone, white, for tiles that show the colour of their setting under the glyph.
TILE_GLYPHS = {"light": bulb, "blink": star}

CATEGORY_GLYPHS = {"start": flag, "motion": category_motion, "visuals": star, "sounds": loudspeaker,
                   "functions": category_functions, "variables": category_variables, "flow": category_flow,
                   "operators": category_operators, "sensing": category_sensing}


# --- block shapes (white, tinted with the family colour; nine-sliced) -----------------------------
def block_shapes():
    # Drawn at the size they are shown (one sprite pixel is one block unit), nine-sliced so that
    # only the plain middle stretches: the notch stays in the fixed left slice, the corners round.
    # A stack block's body (a row high): a notch cut into its top edge near the left, where the tab
    # of the block above fits in.
    save("block_stack", (64, 46), [path("M8 0H14L19 6H31L36 0H56Q64 0 64 8V38Q64 46 56 46H8Q0 46 0 38V8Q0 0 8 0Z")],
         border=(40, 12, 12, 12))
    # The tab under a block, into the notch of the block below (drawn just below the body, with a
    # pixel's overlap so that no seam shows).
    save("block_tab", (22, 7), [path("M0 0H22V1L17 7H5L0 1Z")])
    # Bodies without a notch: the start block's, an "else" row's and the foot closing an arm.
    save("block_plain", (32, 32), [rect(0, 0, 32, 32, 8)], border=12)
    # The start block's round cap above its body.
    save("block_cap", (80, 20), [path("M0 21V18Q2 2 40 2Q76 2 80 18V21Z")])
    # The arm of a loop or if-else: a bar down the left side with the foot's corner.
    save("block_arm", (32, 32), [rect(0, 0, 32, 32, 6)], border=10)
    # Reporters and fields, as tall as a field: a pill for numbers, a hexagon for booleans, a
    # rounded box for texts.
    save("reporter_number", (64, 34), [rect(0, 0, 64, 34, 17)], border=17)
    save("reporter_boolean", (68, 34), [polygon([(17, 0), (51, 0), (68, 17), (51, 34), (17, 34), (0, 17)])], border=(17, 0, 17, 0))
    save("reporter_string", (40, 34), [rect(0, 0, 40, 34, 9)], border=10)


# --- help: the slideshow pictures (1600 x 1000, what matters inside the middle 1600 x 740 so that
# a wide phone, which crops top and bottom, still shows it), its dots and buttons, the glossary --

def story_frame(parts):
    """A picture on the app's background with a soft floor."""
    return [rect(0, 0, 1600, 1000, 0, BACKGROUND), ellipse(800, 800, 640, 60, NAVY, opacity=0.08)] + parts


def tile_state(cx, cy, r, colour, glyph_parts):
    """A state of the code editor: a white disc with one coloured action tile."""
    return [circle(cx, cy + 8, r, NAVY, opacity=0.12), circle(cx, cy, r), circle(cx, cy, r - 6, "none", stroke=GREY, stroke_width=6),
            group([rect(0, 0, 128, 128, 28, colour)] + glyph_parts,
                  transform=f"translate({num(cx - r * 0.55)} {num(cy - r * 0.55)}) scale({num(r * 1.1 / 128)})")]


def story_arrow(x0, y0, x1, y1, colour=NAVY):
    d = math.atan2(y1 - y0, x1 - x0)
    tip = (x1, y1)
    left = (x1 - 46 * math.cos(d) + 28 * math.sin(d), y1 - 46 * math.sin(d) - 28 * math.cos(d))
    right = (x1 - 46 * math.cos(d) - 28 * math.sin(d), y1 - 46 * math.sin(d) + 28 * math.cos(d))
    return [line([(x0, y0), (x1 - 30 * math.cos(d), y1 - 30 * math.sin(d))], 18, colour),
            polygon([tip, left, right], colour, round_by=8)]


def help_pictures():
    save("story_robot", (1600, 1000), story_frame([group(robot(), transform="translate(500 150) scale(1.25)")]))
    save("story_connect", (1600, 1000), story_frame(
        [group(robot_search(), transform="translate(180 170) scale(1.15)"),
         rect(1010, 210, 1390, 790, 60, NAVY), rect(1040, 260, 1360, 700, 24, WHITE),
         rect(1080, 320, 1320, 400, 20, GREEN), rect(1080, 440, 1320, 520, 20, GREY), rect(1080, 560, 1320, 640, 20, GREY),
         circle(1200, 745, 22, BACKGROUND)]))
    save("story_states", (1600, 1000), story_frame(
        tile_state(480, 500, 190, MOVE, car(MOVE)) + tile_state(1120, 500, 190, LIGHT, bulb(LIGHT))))
    save("story_arrows", (1600, 1000), story_frame(
        tile_state(400, 500, 170, MOVE, car(MOVE)) + story_arrow(600, 500, 1000, 500) +
        [group([rect(0, 0, 128, 128, 28, SENSE)] + push_button(SENSE), transform="translate(735 300) scale(1.0)")] +
        tile_state(1200, 500, 170, SOUND, loudspeaker(SOUND))))
    save("story_run", (1600, 1000), story_frame(
        [circle(800, 500, 250, GREEN), polygon([(720, 370), (720, 630), (930, 500)], WHITE, round_by=24),
         arc(800, 500, 330, 20, 160, 26, GREEN, opacity=0.5), arc(800, 500, 330, 200, 340, 26, GREEN, opacity=0.5)]))
    save("story_challenge", (1600, 1000), story_frame(
        [group([polygon(star_points(0, 0, 230, 100), YELLOW, round_by=30)], transform="translate(800 480)"),
         circle(800, 480, 70, WHITE, opacity=0.5)]))
    # The page dot: round, sliced so that the indicator stretches into a pill.
    save("story_dot", (24, 24), [circle(12, 12, 12)], border=12)
    save("arrow_left", (64, 64), [line([(40, 14), (22, 32), (40, 50)], 10)])
    save("arrow_right", (64, 64), [line([(24, 14), (42, 32), (24, 50)], 10)])
    # Start and stop of a preview: a play triangle and a stop square, as on any player.
    save("play", (64, 64), [polygon([(20, 12), (52, 32), (20, 52)], round_by=4)])
    save("stop", (64, 64), [rect(14, 14, 50, 50, 6)])
    # A question mark drawn as strokes (no text in the pictures).
    save("help", (128, 128), [curve("M40 46Q40 20 64 20Q88 20 88 44Q88 60 64 68V80", 14), circle(64, 104, 9)])
    # An open book for the glossary.
    save("glossary", (128, 128), [path("M14 32Q40 22 62 34V106Q40 94 14 104Z"), path("M114 32Q88 22 66 34V106Q88 94 114 104Z"),
                                  line([(28, 50), (50, 56)], 6, NAVY, opacity=0.4), line([(78, 56), (100, 50)], 6, NAVY, opacity=0.4),
                                  line([(28, 68), (50, 74)], 6, NAVY, opacity=0.4), line([(78, 74), (100, 68)], 6, NAVY, opacity=0.4)])


def challenge_pictures():
    # White glyphs for the challenge list: a padlock (locked) and a star (the list's sign).
    save("lock", (128, 128), [arc(64, 52, 24, 0, 180, 12), rect(30, 52, 98, 106, 14), circle(64, 76, 9, NAVY), rect(60, 78, 68, 94, 3, NAVY)])
    save("star", (128, 128), [polygon(star_points(64, 68, 50, 22), round_by=10)])


def star_points(cx, cy, outer, inner):
    pts = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = math.radians(-90 + i * 36)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# --- the live panel: its wiring panel and one picture per sound button ------------------------
def live_pictures():
    save("wiring_left", (128, 128), [line([(96, 64), (36, 64)], 16), polygon([(26, 64), (60, 34), (60, 94)], round_by=8)])
    save("wiring_right", (128, 128), [line([(32, 64), (92, 64)], 16), polygon([(102, 64), (68, 34), (68, 94)], round_by=8)])
    save("wiring_stop", (128, 128), [rect(28, 54, 100, 74, 10)])
    save("wiring_reverse", (128, 128), [line([(44, 100), (44, 40)], 14), polygon([(44, 18), (22, 46), (66, 46)], round_by=6),
                                        line([(84, 28), (84, 88)], 14), polygon([(84, 110), (62, 82), (106, 82)], round_by=6)])
    # Two wheels joined by an axle: the drive's wiring.
    save("wiring", (128, 128), [line([(34, 64), (94, 64)], 12), rect(14, 30, 42, 98, 12), rect(86, 30, 114, 98, 12)])
    notes = [
        [circle(50, 90, 17), line([(64, 88), (64, 26)], 9), line([(64, 28), (90, 44)], 12)],                  # a note
        [circle(36, 94, 14), circle(88, 84, 14), line([(48, 94), (48, 34)], 8), line([(100, 84), (100, 24)], 8),
         line([(48, 36), (100, 26)], 14)],                                                                     # two notes
        [path("M64 22C86 22 94 42 94 62V84L106 96H22L34 84V62C34 42 42 22 64 22Z"), circle(64, 104, 10)],  # a bell
        star(None),
        [path("M64 104L26 66C10 50 22 24 44 26C54 27 60 34 64 42C68 34 74 27 84 26C106 24 118 50 102 66Z")],  # a heart
        [holes(circle_d(64, 64, 44), circle_d(48, 52, 7), circle_d(80, 52, 7)), arc(64, 64, 26, 200, 340, 9, INK)],  # a smile
        [polygon([(74, 14), (34, 72), (60, 72), (50, 114), (94, 52), (68, 52)], round_by=5)],                 # a flash
        [rect(26, 50, 102, 102, 12), ellipse(64, 50, 38, 12, GREY), line([(40, 18), (58, 42)], 8), line([(88, 18), (70, 42)], 8)],  # a drum
        [rect(44, 70, 84, 104, 8), arc(64, 70, 20, 0, 180, 40)] + [line([polar(64, 66, 38, a), polar(64, 66, 52, a)], 8) for a in (30, 90, 150)],  # a siren
        [polygon([(18, 52), (40, 52), (104, 22), (104, 106), (40, 76), (18, 76)], round_by=8)],                 # a horn
    ]
    for i, glyph in enumerate(notes):
        save(f"sound_{i + 1}", (128, 128), glyph)


# --- guided tours: the pointing hand, the guide arrow, the drop marker, the tutorial badges ------
def hand_shapes(fill, grow=0):
    """The pointing hand's parts; `grow` widens each part (the outline is the parts drawn grown)."""
    g = grow
    return [rect(36 - g, 6 - g, 60 + g, 78 + g, 12 + g, fill),             # the index finger
            rect(30 - g, 52 - g, 106 + g, 114 + g, 22 + g, fill),          # the palm
            rect(10 - g, 64 - g, 46 + g, 92 + g, 14 + g, fill, transform="rotate(-25 30 78)"),  # the thumb
            circle(72, 58, 13 + g, fill), circle(88, 60, 12 + g, fill), circle(100, 66, 10 + g, fill)]


def tour_pictures():
    # The fingertip is at (48, 6) of 128 x 128: the builders put the image's pivot there.
    # A dark rim and a soft shadow below it make the white hand read on pale and dark grounds alike.
    save("tour_hand", (128, 128), [group(hand_shapes(INK, 7), opacity=0.35, transform="translate(3 4)")] + hand_shapes(INK, 7)
         + hand_shapes(WHITE) + [line([(72, 82), (72, 98)], 4, GREY), line([(88, 84), (88, 100)], 4, GREY)])
    # The guide arrow is stretched along its length: a sliced shaft with its head in the right border.
    save("tour_arrow", (192, 64), [rect(8, 24, 150, 40, 8, GREEN), polygon([(140, 8), (186, 32), (140, 56)], GREEN, round_by=8)],
         border=(24, 0, 56, 0))
    save("tour_target", (128, 128), [circle(64, 64, 56, "none", stroke=GREEN, stroke_width=10, stroke_dasharray="22 14"),
                                     circle(64, 64, 14, GREEN, fill_opacity=0.6)])
    # A square drawn whole in the colour it is tinted (the tutorials' orange and yellow squares), with
    # a darker dashed rim inside its edge.
    save("tour_placeholder", (128, 128), [rect(4, 4, 124, 124, 16, WHITE),
                                          rect(14, 14, 114, 114, 10, "none", stroke="#8A8A8A", stroke_width=6, stroke_dasharray="16 10")])
    medal = [polygon([(40, 72), (24, 120), (46, 110), (58, 126), (64, 84)], RED, round_by=6),
             polygon([(88, 72), (104, 120), (82, 110), (70, 126), (64, 84)], RED, round_by=6)]
    star_pts = [polar(64, 52, 28 if k % 2 == 0 else 12, 90 + 36 * k) for k in range(10)]
    save("tutorial_badge_complete", (128, 128), medal + [circle(64, 52, 44, YELLOW), circle(64, 52, 36, "none", stroke=WHITE, stroke_width=4),
                                                         polygon(star_pts, WHITE, round_by=6)])
    save("tutorial_badge_grey", (128, 128), [circle(64, 52, 44, GREY), circle(64, 52, 36, "none", stroke=WHITE, stroke_width=4),
                                             polygon(star_pts, WHITE, round_by=6)])


def course_pictures():
    # The onboarding course: a chapter star (a yellow star with a white rim, room for a number in
    # its middle) and the hint arrow, pointing up from its foot: it is turned and scaled towards a
    # state.
    save("course_star", (128, 128), [polygon(star_points(64, 70, 62, 30), WHITE, round_by=12),
                                     polygon(star_points(64, 70, 52, 25), YELLOW, round_by=10)])
    save("course_arrow", (64, 320), [rect(24, 44, 40, 316, 8, YELLOW), polygon([(2, 60), (32, 4), (62, 60)], YELLOW, round_by=8)])


def flow_pictures():
    # The flow editor's running border (a ring that drains as a radial fill) and the endless mark of
    # actions that never finish by themselves.
    save("flow_ring", (128, 128), [circle(64, 64, 58, "none", stroke=WHITE, stroke_width=10)])
    save("flow_endless", (128, 128), [curve("M64 64C50 40 22 40 22 64S50 88 64 64S106 40 106 64S78 88 64 64", 12)])


def status_pictures():
    """The Wi-Fi signal in four levels, the charging bolt and the turning robot seen from above."""
    for level in range(4):
        parts = [circle(64, 100, 11, WHITE)]  # the dot: on a network at all
        for i, r in enumerate((34, 58, 82), 1):
            parts.append(arc(64, 100, r, 45, 135, 14, WHITE, opacity=1 if level >= i else 0.3))
        save(f"wifi_{level}", (128, 128), parts)
    # A robot's signal on the connection page: four bars rising, the lit ones filled, drawn in
    # white with a dark rim so that a tint of any colour still reads on a light row.
    for level in range(5):
        parts = []
        for i in range(4):
            x0, top = 10 + 28 * i, 96 - 22 * i
            lit = i < level
            parts.append(rect(x0, top, x0 + 20, 116, 5, WHITE if lit else "none", stroke=INK, stroke_width=5,
                              stroke_opacity=1 if lit else 0.45))
        save(f"signal_{level}", (128, 128), parts)
    # A module's slot in a tour's module check: lit once the robot carries it, dim while it lacks it.
    save("module_slot_on", (128, 128), [rect(4, 4, 124, 124, 28, GREEN)])
    save("module_slot_off", (128, 128), [rect(4, 4, 124, 124, 28, GREY)])
    save("charging_bolt", (128, 128), [polygon([(74, 8), (30, 72), (60, 72), (52, 120), (98, 52), (68, 52)], WHITE, round_by=6)])
    # The main block from above, its front (the dot's side) up: the body, two wheels, the face.
    save("turn_cube", (128, 128), [rect(6, 34, 22, 94, 6, INK), rect(106, 34, 122, 94, 6, INK),
                                   rect(20, 16, 108, 112, 18, NAVY), rect(34, 26, 94, 58, 10, BACKGROUND),
                                   circle(52, 42, 6, NAVY), circle(76, 42, 6, NAVY), circle(64, 90, 10, GREEN)])


def main():
    live_pictures()
    widgets()
    flow_pictures()
    shapes()
    block_shapes()
    hub_pictures()
    help_pictures()
    challenge_pictures()
    tour_pictures()
    course_pictures()
    status_pictures()
    for name, (col, glyph) in MODULES.items():
        save("module_" + name, (128, 128), module_icon(col, glyph))
    for name, (col, glyph) in ACTIONS.items():
        save("action_" + name, (128, 128), action_icon(col, glyph))
    for name, (col, glyph) in TRIGGERS.items():
        save("trigger_" + name, (128, 128), trigger_icon(col, glyph))
    for name, glyph in CONDITIONS.items():
        save(name, (128, 128), trigger_icon(SENSE, glyph))
    for name, glyph in KIND_GLYPHS.items():
        save("kind_" + name, (128, 128), action_icon(KINDS[name], glyph))
    for name, (col, glyph) in DOCK_CATEGORIES.items():
        save("dock_" + name, (128, 128), action_icon(col, glyph))
    for name, glyph in CATEGORY_GLYPHS.items():
        save("category_" + name, (128, 128), glyph(None))
    for name, glyph in TILE_GLYPHS.items():
        save("glyph_" + name, (128, 128), glyph("none"))
    with open(os.path.join(OUT, "index.json"), "w", newline="\n") as f:
        json.dump(dict(sorted(INDEX.items())), f, indent=1)
        f.write("\n")
    palette = {"navy": NAVY, "green": GREEN, "red": RED, "background": BACKGROUND, "card": WHITE, "ink": INK,
               "kinds": KINDS}
    with open(os.path.join(OUT, "palette.json"), "w", newline="\n") as f:
        json.dump(palette, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
