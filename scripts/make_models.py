#!/usr/bin/env python3
"""Makes the demo's own models as glTF 2.0 files with an embedded buffer, in Assets/Models/.

The models are built in the game's world axes (x right, y up, z forward, left-handed), so a
triangle winds counter-clockwise seen from outside in those axes, as the renderer's primitives
do. Each part of a model is one primitive, drawn with the renderer's material of the same index.
Python's standard library only; the same script always writes the same bytes.
"""

import base64
import json
import math
import pathlib
import struct

OUT = pathlib.Path(__file__).resolve().parent.parent / "Assets" / "Models"


# --- vectors and turns -------------------------------------------------------------------------

def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def unit(a):
    length = math.sqrt(dot(a, a))
    return mul(a, 1.0 / length) if length > 1e-12 else (0.0, 1.0, 0.0)


def turn_x(degrees):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return ((1, 0, 0), (0, c, -s), (0, s, c))


def turn_y(degrees):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return ((c, 0, s), (0, 1, 0), (-s, 0, c))


def turn_z(degrees):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return ((c, -s, 0), (s, c, 0), (0, 0, 1))


IDENTITY = ((1, 0, 0), (0, 1, 0), (0, 0, 1))


def apply(m, v):
    return (dot(m[0], v), dot(m[1], v), dot(m[2], v))


# --- parts -------------------------------------------------------------------------------------

class Part:
    """Triangles of one material: vertices of position, normal and texture coordinate."""

    def __init__(self, name):
        self.name = name
        self.positions, self.normals, self.uvs, self.indices = [], [], [], []

    def add(self, positions, normals, uvs, triangles):
        base = len(self.positions)
        self.positions += positions
        self.normals += normals
        self.uvs += uvs
        for a, b, c in triangles:
            pa, pb, pc = positions[a], positions[b], positions[c]
            face = cross(sub(pb, pa), sub(pc, pa))
            if dot(face, face) < 1e-16:
                continue  # the collapsed triangles at a pole or a point
            # In left-handed axes the outward side of a counter-clockwise triangle lies against
            # the plain cross product.
            if dot(face, add(add(normals[a], normals[b]), normals[c])) > 0:
                b, c = c, b
            self.indices += [base + a, base + b, base + c]


def ellipsoid(part, centre, radii, turn=IDENTITY, around=12, rings=8):
    """A stretched sphere: rings of vertices from pole to pole, one vertex at each pole."""
    positions, normals, uvs, triangles = [], [], [], []

    def add_vertex(polar, angle, u):
        unit_point = (math.sin(polar) * math.cos(angle), math.cos(polar), math.sin(polar) * math.sin(angle))
        p = (unit_point[0] * radii[0], unit_point[1] * radii[1], unit_point[2] * radii[2])
        n = unit((unit_point[0] / radii[0], unit_point[1] / radii[1], unit_point[2] / radii[2]))
        positions.append(add(centre, apply(turn, p)))
        normals.append(apply(turn, n))
        uvs.append((u, polar / math.pi))

    add_vertex(0.0, 0.0, 0.5)
    for i in range(1, rings):
        for j in range(around + 1):
            add_vertex(math.pi * i / rings, 2 * math.pi * j / around, j / around)
    add_vertex(math.pi, 0.0, 0.5)
    bottom = len(positions) - 1

    def ring(i, j):
        return 1 + (i - 1) * (around + 1) + j

    for j in range(around):
        triangles.append((0, ring(1, j), ring(1, j + 1)))
        triangles.append((bottom, ring(rings - 1, j + 1), ring(rings - 1, j)))
    for i in range(1, rings - 1):
        for j in range(around):
            a, b = ring(i, j), ring(i + 1, j)
            triangles += [(a, b, a + 1), (a + 1, b, b + 1)]
    part.add(positions, normals, uvs, triangles)


def sideways(axis):
    """Two directions across `axis`, at right angles to it and to each other."""
    helper = (1.0, 0.0, 0.0) if abs(axis[0]) < 0.9 else (0.0, 1.0, 0.0)
    u = unit(cross(axis, helper))
    return u, cross(axis, u)


def tube(part, start, end, start_radius, end_radius, sides=8, closed=True):
    """A tapered tube from `start` to `end`; closed, each end that has a radius gets a lid (a
    point ends a spike). Ends buried in other shapes are left open."""
    axis = unit(sub(end, start))
    length = math.sqrt(dot(sub(end, start), sub(end, start)))
    u, v = sideways(axis)
    positions, normals, uvs, triangles = [], [], [], []
    for k in range(sides + 1):
        angle = 2 * math.pi * k / sides
        out = add(mul(u, math.cos(angle)), mul(v, math.sin(angle)))
        n = unit(add(mul(out, length), mul(axis, start_radius - end_radius)))
        for ring, (centre, radius) in enumerate(((start, start_radius), (end, end_radius))):
            positions.append(add(centre, mul(out, radius)))
            normals.append(n)
            uvs.append((k / sides, ring))
    for k in range(sides):
        a = 2 * k
        triangles += [(a, a + 1, a + 2), (a + 2, a + 1, a + 3)]
    part.add(positions, normals, uvs, triangles)
    for centre, radius, facing in ((start, start_radius, mul(axis, -1)), (end, end_radius, axis)):
        if closed and radius > 0:
            disc(part, centre, radius, facing, u, v, sides)


def disc(part, centre, radius, facing, u, v, sides):
    positions, normals, uvs, triangles = [centre], [facing], [(0.5, 0.5)], []
    for k in range(sides + 1):
        angle = 2 * math.pi * k / sides
        c, s = math.cos(angle), math.sin(angle)
        positions.append(add(centre, add(mul(u, radius * c), mul(v, radius * s))))
        normals.append(facing)
        uvs.append((0.5 + 0.5 * c, 0.5 + 0.5 * s))
    for k in range(sides):
        triangles.append((0, k + 1, k + 2))
    part.add(positions, normals, uvs, triangles)


def box(part, centre, size, turn=IDENTITY):
    half = mul(size, 0.5)
    for axis in range(3):
        for sign in (-1.0, 1.0):
            normal = tuple(sign if i == axis else 0.0 for i in range(3))
            a, b = [i for i in range(3) if i != axis]
            positions, uvs = [], []
            for du, dv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                p = [0.0, 0.0, 0.0]
                p[axis] = sign * half[axis]
                p[a] = du * half[a]
                p[b] = dv * half[b]
                positions.append(add(centre, apply(turn, tuple(p))))
                uvs.append(((du + 1) / 2, (dv + 1) / 2))
            part.add(positions, [apply(turn, normal)] * 4, uvs, [(0, 1, 2), (0, 2, 3)])


def slab(part, outline, near, far, origin=(0, 0, 0), turn=IDENTITY):
    """A convex outline in (x, y), extruded along z from `near` to `far`, flat-shaded."""
    def place(p):
        return add(origin, apply(turn, p))

    xs, ys = [p[0] for p in outline], [p[1] for p in outline]
    low, span = (min(xs), min(ys)), (max(xs) - min(xs), max(ys) - min(ys))
    centre = (sum(xs) / len(xs), sum(ys) / len(ys))
    for z, facing in ((near, (0, 0, -1)), (far, (0, 0, 1))):
        points = [centre] + list(outline)
        positions = [place((x, y, z)) for x, y in points]
        uvs = [((x - low[0]) / span[0], (y - low[1]) / span[1]) for x, y in points]
        triangles = [(0, k + 1, (k + 1) % len(outline) + 1) for k in range(len(outline))]
        part.add(positions, [apply(turn, facing)] * len(points), uvs, triangles)
    perimeter = [0.0]
    for k in range(len(outline)):
        a, b = outline[k], outline[(k + 1) % len(outline)]
        perimeter.append(perimeter[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
    for k in range(len(outline)):
        a, b = outline[k], outline[(k + 1) % len(outline)]
        facing = apply(turn, unit((b[1] - a[1], a[0] - b[0], 0.0)))
        if dot(facing, apply(turn, (a[0] - centre[0], a[1] - centre[1], 0.0))) < 0:
            facing = mul(facing, -1)
        u0, u1 = perimeter[k] / perimeter[-1], perimeter[k + 1] / perimeter[-1]
        positions = [place((a[0], a[1], near)), place((b[0], b[1], near)), place((b[0], b[1], far)),
                     place((a[0], a[1], far))]
        part.add(positions, [facing] * 4, [(u0, 0), (u1, 0), (u1, 1), (u0, 1)], [(0, 1, 2), (0, 2, 3)])


def rounded_rectangle(width, height, corner, steps=3):
    """The outline of a rectangle centred on the origin with its corners cut round."""
    points = []
    for cx, cy, start in ((1, 1, 0), (-1, 1, 90), (-1, -1, 180), (1, -1, 270)):
        for k in range(steps + 1):
            angle = math.radians(start + 90 * k / steps)
            points.append((cx * (width / 2 - corner) + corner * math.cos(angle),
                           cy * (height / 2 - corner) + corner * math.sin(angle)))
    return points


# --- the models --------------------------------------------------------------------------------

def monster():
    """A hunched creature two metres tall, standing on its origin and facing +z: a pale body with
    long clawed arms, a horned head, two eyes under a heavy brow and a dark, toothed mouth."""
    body, eyes, bone, mouth = Part("Body"), Part("Eyes"), Part("Bone"), Part("Mouth")

    def limb(part, start, end, start_radius, end_radius, sides=7):
        tube(part, start, end, start_radius, end_radius, sides, closed=False)  # ends inside the body

    ellipsoid(body, (0, 0.98, -0.02), (0.2, 0.15, 0.16))                       # hips
    ellipsoid(body, (0, 1.27, 0.02), (0.29, 0.33, 0.21), turn_x(12))            # belly and chest
    ellipsoid(body, (0, 1.49, -0.01), (0.37, 0.13, 0.19), turn_x(12))           # shoulders
    limb(body, (0, 1.52, 0.04), (0, 1.7, 0.13), 0.1, 0.08)                      # neck
    ellipsoid(body, (0, 1.8, 0.16), (0.16, 0.19, 0.18))                         # skull
    ellipsoid(body, (0, 1.87, 0.29), (0.15, 0.04, 0.055))                       # brow
    ellipsoid(body, (0, 1.7, 0.27), (0.11, 0.07, 0.1))                          # jaw
    ellipsoid(mouth, (0, 1.672, 0.34), (0.08, 0.026, 0.035), around=12, rings=6)
    for side in (-1, 1):
        def s(p):
            return (side * p[0], p[1], p[2])
        ellipsoid(eyes, s((0.065, 1.82, 0.315)), (0.032, 0.032, 0.032), around=8, rings=5)
        ellipsoid(body, s((0.35, 1.47, 0.02)), (0.1, 0.1, 0.1), around=8, rings=5)       # shoulder
        limb(body, s((0.35, 1.47, 0.02)), s((0.45, 1.1, 0.13)), 0.085, 0.065)              # upper arm
        ellipsoid(body, s((0.45, 1.1, 0.13)), (0.07, 0.07, 0.07), around=8, rings=5)      # elbow
        limb(body, s((0.45, 1.1, 0.13)), s((0.47, 0.78, 0.27)), 0.065, 0.045)              # forearm
        ellipsoid(body, s((0.47, 0.72, 0.29)), (0.05, 0.08, 0.065), around=8, rings=5)    # hand
        for finger in (-1, 0, 1):
            root = s((0.47 + 0.03 * finger, 0.67, 0.31))
            limb(bone, root, s((0.47 + 0.045 * finger, 0.55, 0.38)), 0.014, 0.0, sides=4)  # claw
        limb(body, s((0.13, 0.96, 0.0)), s((0.17, 0.53, 0.09)), 0.11, 0.08)                # thigh
        ellipsoid(body, s((0.17, 0.53, 0.09)), (0.085, 0.085, 0.085), around=8, rings=5)  # knee
        limb(body, s((0.17, 0.53, 0.09)), s((0.17, 0.1, -0.04)), 0.075, 0.055)             # shin
        ellipsoid(body, s((0.17, 0.06, 0.07)), (0.075, 0.06, 0.16), around=8, rings=5)    # foot
        for toe in (-1, 0, 1):
            limb(bone, s((0.17 + 0.035 * toe, 0.04, 0.2)), s((0.17 + 0.045 * toe, 0.01, 0.29)), 0.016, 0.0,
                 sides=4)
        limb(bone, s((0.09, 1.93, 0.1)), s((0.17, 2.0, 0.03)), 0.035, 0.02, sides=6)        # horn
        limb(bone, s((0.17, 2.0, 0.03)), s((0.2, 2.06, -0.09)), 0.02, 0.0, sides=6)
    for x in (-0.06, -0.02, 0.02, 0.06):
        limb(bone, (x, 1.69, 0.345 - 0.02 * abs(x) / 0.06), (x, 1.63, 0.35), 0.012, 0.0, sides=4)  # teeth
    for k in range(4):
        y = 1.22 + 0.1 * k
        z = -0.17 - 0.01 * k
        limb(bone, (0, y, z), (0, y + 0.05, z - 0.11), 0.035, 0.0, sides=6)  # spines down the back
    return [body, eyes, bone, mouth]


# The tool's screen sits at its origin, facing the player (-z); the tool reaches forward from it.
HOUSING_FRONT = 0.05


def multitool():
    """The hand-held tool around its screen: a housing with a brass frame, a grip, a barrel
    reaching forward with a lens at its mouth."""
    metal, brass = Part("Housing"), Part("Trim")
    slab(metal, rounded_rectangle(0.21, 0.15, 0.03), 0.006, HOUSING_FRONT)
    for y in (-0.067, 0.067):
        box(brass, (0, y, 0.004), (0.196, 0.012, 0.012))
    for x in (-0.094, 0.094):
        box(brass, (x, 0, 0.004), (0.012, 0.122, 0.012))
    box(metal, (0, -0.12, 0.03), (0.05, 0.11, 0.04), turn_x(-15))                    # grip
    tube(metal, (0, 0, HOUSING_FRONT), (0, 0, 0.24), 0.032, 0.028, sides=12)         # barrel
    for z in (0.07, 0.2):
        tube(brass, (0, 0, z), (0, 0, z + 0.015), 0.037, 0.037, sides=12)            # bands
    tube(brass, (0, 0, 0.24), (0, 0, 0.25), 0.036, 0.036, sides=12)                  # lens ring
    return [metal, brass]


def blade():
    """One blade as authored, opened out: a leaf standing out along the blade's +y, flat across
    z, hinged at the origin. Folded (turned 90 degrees about x) it lies along the barrel."""
    steel = Part("Blade")
    lying = 0.045  # its height above the barrel's axis when folded
    outline = [(-0.016, 0.012), (0.016, 0.012), (0.024, 0.08), (0.013, 0.16), (0.0, 0.2), (-0.013, 0.16),
               (-0.024, 0.08)]
    slab(steel, outline, -lying - 0.004, -lying + 0.004)
    return [steel]


def light_burst():
    """A star of light in front of the tool's lens."""
    light = Part("Burst")
    centre = (0, 0, 0.34)
    ellipsoid(light, centre, (0.06, 0.06, 0.06))
    for k in range(8):
        angle = 2 * math.pi * k / 8
        reach = 0.2 if k % 2 == 0 else 0.13
        tip = add(centre, (reach * math.cos(angle), reach * math.sin(angle), 0.0))
        tube(light, centre, tip, 0.025, 0.0, sides=6)
    tube(light, centre, add(centre, (0, 0, 0.18)), 0.03, 0.0, sides=8)
    return [light]


# --- glTF --------------------------------------------------------------------------------------

def rounded(values):
    return [round(v, 6) + 0.0 for v in values]


def gltf(parts, name):
    blob = bytearray()
    views, accessors, primitives = [], [], []

    def view(data, target):
        while len(blob) % 4:
            blob.append(0)
        views.append({"buffer": 0, "byteOffset": len(blob), "byteLength": len(data), "target": target})
        blob.extend(data)
        return len(views) - 1

    for part in parts:
        flat = [rounded(p) for p in part.positions]
        attributes = {}
        for name, values, kind in (("POSITION", flat, "VEC3"),
                                   ("NORMAL", [rounded(unit(n)) for n in part.normals], "VEC3"),
                                   ("TEXCOORD_0", [rounded(t) for t in part.uvs], "VEC2")):
            data = b"".join(struct.pack("<%df" % len(v), *v) for v in values)
            accessor = {"bufferView": view(data, 34962), "componentType": 5126, "count": len(values),
                        "type": kind}
            if name == "POSITION":
                accessor["min"] = [min(p[i] for p in flat) for i in range(3)]
                accessor["max"] = [max(p[i] for p in flat) for i in range(3)]
            accessors.append(accessor)
            attributes[name] = len(accessors) - 1
        wide = len(part.positions) > 65535
        data = struct.pack("<%d%s" % (len(part.indices), "I" if wide else "H"), *part.indices)
        accessors.append({"bufferView": view(data, 34963), "componentType": 5125 if wide else 5123,
                          "count": len(part.indices), "type": "SCALAR"})
        primitives.append({"attributes": attributes, "indices": len(accessors) - 1, "mode": 4})
    document = {
        "asset": {"version": "2.0", "generator": "scripts/make_models.py"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [{"name": name, "mesh": 0}],
        "meshes": [{"name": name + ": " + ", ".join(p.name for p in parts), "primitives": primitives}],
        "buffers": [{"byteLength": len(blob),
                     "uri": "data:application/octet-stream;base64," + base64.b64encode(bytes(blob)).decode()}],
        "bufferViews": views,
        "accessors": accessors,
    }
    return json.dumps(document, indent=1) + "\n"


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, build in (("Monster", monster), ("Multitool", multitool), ("MultitoolBlade", blade),
                        ("LightBurst", light_burst)):
        (OUT / (name + ".gltf")).write_text(gltf(build(), name))


if __name__ == "__main__":
    main()
