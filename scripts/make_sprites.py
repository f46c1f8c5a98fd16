#!/usr/bin/env python3
"""Draws the interface's sprite images (icons, buttons, slots, the banner's layers) as PNG files.

Standard library only; the same run always writes the same bytes. Every shape is a signed
distance (negative inside), covered with 4x4 samples a pixel for smooth edges.
Run from the project folder: python3 scripts/make_sprites.py
"""
import math
import os
import struct
import zlib

OUT = os.path.join("Assets", "Sprites")
SAMPLES = 4


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(cx, cy, hw, hh, radius=0.0):
    def d(x, y):
        qx = abs(x - cx) - hw + radius
        qy = abs(y - cy) - hh + radius
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return d


def capsule(ax, ay, bx, by, r):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - r
    return d


def ring(shape, thickness):
    return lambda x, y: abs(shape(x, y)) - thickness * 0.5


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def cut(shape, hole):
    return lambda x, y: max(shape(x, y), -hole(x, y))


def vertical(top, bottom, height):
    """A colour that runs from `top` at row 0 to `bottom` at the last row."""
    def colour(x, y):
        t = y / max(height - 1, 1)
        return tuple(a + (b - a) * t for a, b in zip(top, bottom))
    return colour


def render(width, height, layers):
    """Composites (shape, colour) layers, later ones on top; a colour is RGBA 0..1 or a function of x, y."""
    rows = []
    step = 1.0 / SAMPLES
    for y in range(height):
        row = bytearray([0])  # PNG filter: none
        for x in range(width):
            r = g = b = a = 0.0
            for shape, colour in layers:
                covered = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        if shape(x + (sx + 0.5) * step, y + (sy + 0.5) * step) <= 0.0:
                            covered += 1
                if not covered:
                    continue
                cr, cg, cb, ca = colour(x + 0.5, y + 0.5) if callable(colour) else colour
                ca *= covered / (SAMPLES * SAMPLES)
                # Straight alpha "over" compositing.
                out_a = ca + a * (1.0 - ca)
                if out_a > 0.0:
                    r = (cr * ca + r * a * (1.0 - ca)) / out_a
                    g = (cg * ca + g * a * (1.0 - ca)) / out_a
                    b = (cb * ca + b * a * (1.0 - ca)) / out_a
                a = out_a
            row += bytes(int(round(max(0.0, min(1.0, v)) * 255)) for v in (r, g, b, a))
        rows.append(bytes(row))
    return rows


def write_png(path, width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    data = zlib.compress(b"".join(rows), 9)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) + chunk(b"IEND", b""))


def save(name, width, height, layers):
    write_png(os.path.join(OUT, name), width, height, render(width, height, layers))


GOLD = (0.95, 0.78, 0.3, 1.0)
DARK_GOLD = (0.6, 0.45, 0.12, 1.0)
WHITE = (1.0, 1.0, 1.0, 1.0)
WOOD = (0.55, 0.33, 0.16, 1.0)
IRON = (0.35, 0.35, 0.4, 1.0)
FLAME_OUTER = (1.0, 0.5, 0.1, 1.0)
FLAME_INNER = (1.0, 0.9, 0.4, 1.0)
GREEN = (0.35, 0.9, 0.4, 1.0)


def key_icon():
    bow = cut(circle(20, 32, 14), circle(20, 32, 7))
    shaft = box(41, 32, 19, 4, 2)
    teeth = union(box(52, 41, 3, 6, 1), box(44, 40, 2.5, 4.5, 1))
    save("Key.png", 64, 64, [(union(bow, shaft, teeth), GOLD), (ring(circle(20, 32, 10.5), 1.5), DARK_GOLD)])


def torch_icon():
    handle = capsule(32, 60, 32, 30, 5)
    head = box(32, 27, 9, 5, 2)
    outer = union(circle(32, 15, 9), capsule(32, 15, 32, 2, 3))
    inner = union(circle(32, 17, 5), capsule(32, 17, 32, 9, 2))
    save("Torch.png", 64, 64, [(handle, WOOD), (head, IRON), (outer, FLAME_OUTER), (inner, FLAME_INNER)])


def battery_icon():
    body = box(32, 35, 15, 24, 4)
    shell = cut(body, box(32, 35, 11, 20, 2))
    nub = box(32, 8, 6, 3, 1)
    bars = union(box(32, 47, 8, 4, 1), box(32, 37, 8, 4, 1), box(32, 27, 8, 4, 1))
    save("Battery.png", 64, 64, [(body, (0.12, 0.12, 0.15, 1.0)), (union(shell, nub), WHITE), (bars, GREEN)])


def target_icon(name, size):
    c = size / 2
    layers = [(ring(circle(c, c, size * 0.34), size * 0.08), WHITE), (circle(c, c, size * 0.16), WHITE)]
    if size >= 64:
        ticks = union(box(c, size * 0.07, size * 0.035, size * 0.07), box(c, size * 0.93, size * 0.035, size * 0.07),
                      box(size * 0.07, c, size * 0.07, size * 0.035), box(size * 0.93, c, size * 0.07, size * 0.035))
        layers.append((ticks, WHITE))
    save(name, size, size, layers)


def interact_button():
    back = circle(32, 32, 30)
    palm = box(33, 40, 11, 10, 5)
    fingers = union(capsule(25, 36, 25, 17, 3), capsule(31, 34, 31, 13, 3), capsule(37, 34, 37, 14, 3),
                    capsule(43, 36, 43, 19, 3))
    thumb = capsule(22, 46, 15, 35, 3.2)
    save("Interact.png", 64, 64, [(back, (0.08, 0.08, 0.1, 0.8)), (ring(circle(32, 32, 28), 2.5), GOLD),
                                  (union(palm, fingers, thumb), WHITE)])


def slot():
    outer = box(32, 32, 31, 31, 8)
    save("Slot.png", 64, 64, [(outer, (1.0, 1.0, 1.0, 0.75)), (ring(box(32, 32, 29.5, 29.5, 7), 2.5), WHITE)])


def centre_mark():
    save("CentreMark.png", 16, 16, [(ring(circle(8, 8, 5), 2), (1.0, 1.0, 1.0, 0.9)), (circle(8, 8, 1.2), WHITE)])


def banner_background(name, sky_top, sky_bottom, moon):
    w, h = 256, 64
    hills = union(circle(40, 100, 50), circle(130, 110, 55), circle(220, 98, 48))
    far = union(circle(90, 96, 44), circle(180, 100, 46))
    save(name, w, h, [(box(w / 2, h / 2, w / 2, h / 2), vertical(sky_top, sky_bottom, h)),
                      (circle(200, 16, 9), moon), (far, (0.1, 0.14, 0.2, 1.0)), (hills, (0.04, 0.06, 0.08, 1.0))])


def banner_hands(name, glow):
    w, h = 128, 44
    left = union(box(30, 30, 14, 9, 5), capsule(22, 26, 22, 12, 3), capsule(29, 24, 29, 10, 3),
                 capsule(36, 24, 36, 11, 3))
    right = union(box(98, 30, 14, 9, 5), capsule(106, 26, 106, 12, 3), capsule(99, 24, 99, 10, 3),
                  capsule(92, 24, 92, 11, 3))
    save(name, w, h, [(circle(64, 22, 16), glow), (union(left, right), (0.85, 0.7, 0.58, 1.0))])


def banner_logo(name, open_eye):
    w, h = 128, 32
    eye = lambda x, y: max(circle(64, -8, 34)(x, y), circle(64, 40, 34)(x, y))
    layers = [(box(64, 16, 62, 14, 6), (0.05, 0.05, 0.08, 0.85))]
    if open_eye:
        layers += [(eye, WHITE), (circle(64, 16, 7), (0.8, 0.1, 0.1, 1.0)), (circle(64, 16, 3), (0, 0, 0, 1))]
    else:
        layers.append((capsule(38, 17, 90, 17, 2), WHITE))
    save(name, w, h, layers)


def banner_monsters():
    w, h = 256, 32
    bodies = union(*(union(circle(x, 30, 15), circle(x, 14, 9)) for x in (40, 128, 216)))
    eyes = union(*(union(circle(x - 4, 13, 2), circle(x + 4, 13, 2)) for x in (40, 128, 216)))
    save("Crosspromo/Monsters.png", w, h, [(bodies, (0.02, 0.03, 0.04, 1.0)), (eyes, (1.0, 0.25, 0.15, 1.0))])


def main():
    os.makedirs(os.path.join(OUT, "Crosspromo"), exist_ok=True)
    key_icon()
    torch_icon()
    battery_icon()
    target_icon("Target.png", 64)
    target_icon("SmallTarget.png", 32)
    interact_button()
    slot()
    centre_mark()
    banner_background("Crosspromo/Background.png", (0.05, 0.07, 0.2, 1), (0.2, 0.15, 0.3, 1), (0.9, 0.9, 0.8, 1))
    banner_background("Crosspromo/BackgroundBlink.png", (0.35, 0.4, 0.6, 1), (0.6, 0.5, 0.6, 1), (1, 1, 1, 1))
    banner_hands("Crosspromo/Hands.png", (1.0, 0.75, 0.3, 0.9))
    banner_hands("Crosspromo/HandsBlink.png", (1.0, 1.0, 0.8, 1.0))
    banner_monsters()
    banner_logo("Crosspromo/Logo.png", True)
    banner_logo("Crosspromo/LogoBlink.png", False)


if __name__ == "__main__":
    main()
