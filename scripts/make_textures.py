#!/usr/bin/env python3
"""Makes the demo's surface images (stone wall, floor slabs, wood planks, torch handle) as PNG
files in Assets/Textures. Every image tiles, since materials repeat it over their surfaces, and
one image covers one metre of a box's face. The same seeds give the same files; they are
committed, so building needs nothing of this.

Usage: python3 scripts/make_textures.py
"""
import math
import os
import random
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Assets", "Textures")


def write_png(path, width, height, rows):
    """rows: height lists of width (r, g, b) tuples of 0..255, top row first."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = bytearray()
    for row in rows:
        raw.append(0)  # no filter
        for r, g, b in row:
            raw += bytes((r, g, b))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)  # 8-bit RGB
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header))
        out.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        out.write(chunk(b"IEND", b""))


class TilingNoise:
    """Smooth value noise on a grid of `cells` by `cells` that wraps, so the image it shades tiles."""

    def __init__(self, rng, cells):
        self.cells = cells
        self.values = [[rng.random() for _ in range(cells)] for _ in range(cells)]

    def at(self, u, v):
        """u, v in 0..1 of the image; a value in 0..1."""
        x, y = u * self.cells, v * self.cells
        x0, y0 = int(math.floor(x)), int(math.floor(y))
        fx, fy = x - x0, y - y0
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        n = self.cells

        def value(i, j):
            return self.values[j % n][i % n]

        top = value(x0, y0) * (1 - fx) + value(x0 + 1, y0) * fx
        bottom = value(x0, y0 + 1) * (1 - fx) + value(x0 + 1, y0 + 1) * fx
        return top * (1 - fy) + bottom * fy


def octaves(rng, sizes):
    layers = [TilingNoise(rng, cells) for cells in sizes]
    weights = [0.5 ** i for i in range(len(sizes))]
    total = sum(weights)
    return lambda u, v: sum(w * layer.at(u, v) for w, layer in zip(weights, layers)) / total


def shade(base, amount):
    return tuple(max(0, min(255, int(round(c * amount)))) for c in base)


def masonry(seed, size, rows, columns, base, mortar, joint, spread):
    """Blocks laid in courses, each course shifted by half a block, with mortar joints between."""
    rng = random.Random(seed)
    grain = octaves(rng, [4, 8, 16, 32])
    block_h, block_w = size // rows, size // columns
    tones = {(r, c): 1.0 + rng.uniform(-spread, spread) for r in range(rows) for c in range(columns)}
    image = []
    for y in range(size):
        row = []
        course = y // block_h
        shift = (block_w // 2) * (course % 2)
        for x in range(size):
            column = ((x + shift) % size) // block_w
            inside_y = y % block_h
            inside_x = (x + shift) % block_w
            edge = min(inside_y, block_h - 1 - inside_y, inside_x, block_w - 1 - inside_x)
            n = grain(x / size, y / size)
            if edge < joint:
                row.append(shade(mortar, 0.8 + 0.4 * n))
            else:
                bevel = 0.85 if edge == joint else 1.0  # a darker rim where the block meets its joint
                row.append(shade(base, tones[(course, column)] * bevel * (0.7 + 0.6 * n)))
        image.append(row)
    return image


def planks(seed, size, count, base, gap):
    """Vertical boards with wavy grain running along them and a dark seam between boards."""
    rng = random.Random(seed)
    wobble = octaves(rng, [2, 4])
    fine = octaves(rng, [8, 32])
    width = size // count
    tones = [1.0 + rng.uniform(-0.12, 0.12) for _ in range(count)]
    phases = [rng.uniform(0, 2 * math.pi) for _ in range(count)]
    image = []
    for y in range(size):
        row = []
        for x in range(size):
            board = x // width
            if x % width < gap:
                row.append(shade(base, 0.35))
                continue
            u, v = x / size, y / size
            ring = math.sin(2 * math.pi * (u * count * 3 + 1.5 * wobble(u, v)) + phases[board])
            streak = 0.82 + 0.12 * ring + 0.2 * (fine(u, v) - 0.5)
            row.append(shade(base, tones[board] * streak))
        image.append(row)
    return image


def torch_handle(seed, size):
    """Dark wood wrapped in bands of pale cord, the bands running round the handle."""
    wood = planks(seed, size, 4, (110, 72, 40), 1)
    rng = random.Random(seed + 1)
    fibre = octaves(rng, [16, 32])
    band = size // 4
    image = []
    for y, wood_row in enumerate(wood):
        row = []
        for x, pixel in enumerate(wood_row):
            inside = y % band
            if inside < band // 3:
                twist = 0.8 + 0.3 * math.sin(2 * math.pi * (x / size * 8 + inside / band))
                row.append(shade((196, 170, 128), twist * (0.8 + 0.3 * fibre(x / size, y / size))))
            else:
                row.append(pixel)
        image.append(row)
    return image


def main():
    os.makedirs(OUT, exist_ok=True)
    images = {
        "Stone.png": (256, masonry(3607, 256, 4, 2, (150, 146, 140), (62, 60, 58), 3, 0.14)),
        "Floor.png": (256, masonry(4211, 256, 2, 2, (118, 112, 104), (44, 42, 40), 4, 0.1)),
        "Wood.png": (128, planks(5119, 128, 4, (150, 100, 58), 2)),
        "Torch.png": (128, torch_handle(6037, 128)),
    }
    for name, (size, rows) in images.items():
        write_png(os.path.join(OUT, name), size, size, rows)
        print("wrote", os.path.normpath(os.path.join(OUT, name)))


if __name__ == "__main__":
    main()
