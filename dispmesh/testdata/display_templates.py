#!/usr/bin/env python3
"""The display mesh of the builder's grown display preset as a PATRAN neutral file
(display_templates.neu).

Worked out from the routines' documented formulas, not from the code. The preset's first 16 elements draw as
display_preset.py works out (run here and its mesh taken over); then:
- the superelement (17) is drawn from its stored shell model: its first NEL - NELSUP elements as
  polygons over its first NNP - NNPSUP nodes, node p placed at TRANS0^T p + origin;
- VESSEL (18 and 19, element axes from node 1 to node 2 with the third point at node 1 + (0, 0, 1)):
  template coordinates (4-byte reals) scaled by word 3 / L, word 4 / W, word 5 / H (L, W, H the
  template's extents in metres), placed by the element's axes at node 1, then moved by
  T^T (word 6, word 7, word 8);
- EQUIP_4N (20): scales |P2 - P1| / (0.75 L) and |P4 - P1| / 2.262 twice, the element's axes,
  origin the mean of the four nodes;
- EQUIP_1N (21): scales r, r, h / 5 (h word 3, r word 4), the identity at node 1;
- EQUIP_2N (22): scales |P2 - P1| / L, s, s (s word 3), the element's axes, origin the middle of
  nodes 1 and 2 lifted by word 4.
The templates are made as their descriptions say (dispmesh/templates.h): Vessel_1 the table;
Vessel_2 a hull of 64 stations of 40-point box sections narrowing over the last 60 m to the bow,
a deckhouse of 12 rings of 44 points and its 14 x 10 roof; Equip_1 a tube of 11 rings of 16 with
two end caps (ring of radius 0.5, fan of 8 quadrilaterals) and two saddles (two faces of 6 x 3
nodes joined over the top and the sides); Equip_2 two discs (centre unused, rings of 16 at radii
0.5, 0.6539, 0.9808, 1) and two side bands through a ring at z = 2.5; Equip_3 that cylinder turned
to lie along x and centred. A turn T^T v is summed from 0 component after component, as the
matrix-vector routine does.

Run: python3 display_templates.py > display_templates.neu
"""
import contextlib
import io
import math
import os
import runpy
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
with contextlib.redirect_stdout(io.StringIO()):
    BASE = runpy.run_path(os.path.join(HERE, 'display_preset.py'))
EXPCOO = BASE['EXPCOO']
POLYS = BASE['POLYS']
axes = BASE['axes']
e16_9 = BASE['e16_9']
header = BASE['header']


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


def turn(T, v):
    """T^T v of a 3 x 3 matrix stored by columns, summed from 0."""
    out = []
    for i in range(3):
        s = 0.0
        for j in range(3):
            s = s + T[j + 3 * i] * v[j]
        out.append(s)
    return out


def dist(a, b):
    dx, dy, dz = b[0] - a[0], b[1] - a[1], b[2] - a[2]
    return math.sqrt(dx * dx + dy * dy + dz * dz)


# ---- the templates: (coordinates as 4-byte reals, node lists, extents in mm) ----
class Shape:
    def __init__(self):
        self.xyz = []
        self.polys = []

    def node(self, x, y, z):
        self.xyz.append((f32(x), f32(y), f32(z)))
        return len(self.xyz)

    def band(self, a, b, n):
        for k in range(n):
            k1 = (k + 1) % n
            self.polys.append([a + k, a + k1, b + k1, b + k])


def ring_angle(k):
    return k * (math.pi / 8.0)


def vessel1():
    s = Shape()
    for p in [(-100, -20, -10), (70, -20, -10), (95, 0, -10), (-100, 20, -10), (70, 20, -10), (-100, -20, 10),
              (70, -20, 10), (105, 0, 10), (-100, 20, 10), (70, 20, 10), (70, 0, 0), (70, -20, 10), (70, 20, 10),
              (70, 0, 120)]:
        s.node(*p)
    s.polys = [[11, 14], [12, 14], [13, 14], [8, 14], [1, 2, 7, 6], [2, 3, 8, 7], [5, 4, 9, 10], [3, 5, 10, 8],
               [4, 1, 6, 9], [4, 5, 2, 1], [9, 10, 7, 6], [2, 5, 3], [7, 10, 8]]
    return s, (205000, 40000, 130000)


def vessel2():
    s = Shape()
    for i in range(64):
        x = -200.0 + 298.0 * i / 63.0
        f = 1.0 if x <= 38.0 else 1.0 - ((x - 38.0) / 60.0) * ((x - 38.0) / 60.0)
        half = 25.3 * f
        corner = [(half, 12.0), (-half, 12.0), (-half, -10.0), (half, -10.0), (half, 12.0)]
        for side in range(4):
            c0, c1 = corner[side], corner[side + 1]
            for j in range(10):
                t = j / 10.0
                s.node(x, c0[0] + t * (c1[0] - c0[0]), c0[1] + t * (c1[1] - c0[1]))
    for i in range(63):
        s.band(1 + 40 * i, 1 + 40 * (i + 1), 40)

    def xa(a):
        return -190.0 + 30.0 * a / 13.0

    def yb(k):
        return -18.0 + 4.0 * k

    wall0 = 64 * 40 + 1
    for l in range(12):
        z = 12.0 + 40.4 * l / 11.0
        for q in range(44):
            if q < 13:
                s.node(xa(q), -18.0, z)
            elif q < 22:
                s.node(-160.0, yb(q - 13), z)
            elif q < 35:
                s.node(xa(13 - (q - 22)), 18.0, z)
            else:
                s.node(-190.0, yb(9 - (q - 35)), z)
    for l in range(11):
        s.band(wall0 + 44 * l, wall0 + 44 * (l + 1), 44)
    roof0 = wall0 + 12 * 44
    for a in range(14):
        for k in range(10):
            s.node(xa(a), yb(k), 52.4)
    for a in range(13):
        for k in range(9):
            n = roof0 + 10 * a + k
            s.polys.append([n, n + 10, n + 11, n + 1])
    return s, (298000, 50600, 62400)


def equip1():
    s = Shape()
    axis, saddle = 1.131, 1.1314
    for i in range(11):
        for k in range(16):
            s.node(-2.5 + 0.5 * i, math.cos(ring_angle(k)), axis + math.sin(ring_angle(k)))
    for i in range(10):
        s.band(1 + 16 * i, 1 + 16 * (i + 1), 16)
    cap = []
    for x in (-2.5, 2.5):
        cap.append(len(s.xyz) + 1)
        for k in range(16):
            s.node(x, 0.5 * math.cos(ring_angle(k)), axis + 0.5 * math.sin(ring_angle(k)))
        s.node(x, 0.0, axis)
    for e in range(2):
        outer, inner = (1 if e == 0 else 1 + 160), cap[e]
        centre = inner + 16
        s.band(outer, inner, 16)
        for j in range(8):
            s.polys.append([centre, inner + 2 * j, inner + 2 * j + 1, inner + (2 * j + 2) % 16])
    for faces in ((-2.0, -1.75), (1.75, 2.0)):
        first = len(s.xyz) + 1
        for fx in faces:
            for c in range(6):
                y = saddle * (2.0 * c / 5.0 - 1.0)
                top = axis - math.sqrt(1.0 - y * y) if abs(y) <= 1.0 else axis
                for r in range(3):
                    s.node(fx, y, top * r / 2.0)

        def n(f, c, r):
            return first + 18 * f + 3 * c + r

        for f in range(2):
            for c in range(5):
                for r in range(2):
                    s.polys.append([n(f, c, r), n(f, c + 1, r), n(f, c + 1, r + 1), n(f, c, r + 1)])
        for c in range(5):
            s.polys.append([n(0, c, 2), n(0, c + 1, 2), n(1, c + 1, 2), n(1, c, 2)])
        for c in (0, 5):
            for r in range(2):
                s.polys.append([n(0, c, r), n(1, c, r), n(1, c, r + 1), n(0, c, r + 1)])
    return s, (5000, 2263, 2131)


def equip2():
    s = Shape()
    radii = (0.5, 0.6539, 0.9808, 1.0)
    for z in (0.0, 5.0):
        s.node(0.0, 0.0, z)
        for r in radii:
            for k in range(16):
                s.node(r * math.cos(ring_angle(k)), r * math.sin(ring_angle(k)), z)
    for k in range(16):
        s.node(math.cos(ring_angle(k)), math.sin(ring_angle(k)), 2.5)

    def ring(disc, a):
        return 65 * disc + 2 + 16 * a

    for a in range(3):
        s.band(ring(0, a), ring(0, a + 1), 16)
    for a in range(3):
        for k in range(16):
            k1 = (k + 1) % 16
            s.polys.append([ring(1, a) + k, ring(1, a + 1) + k, ring(1, a + 1) + k1, ring(1, a) + k1])
    s.band(ring(0, 3), 131, 16)
    s.band(131, ring(1, 3), 16)
    return s, (2000, 2000, 5000)


def equip3():
    s, _ = equip2()
    s.xyz = [(f32(z - 2.5), y, -x) for (x, y, z) in s.xyz]
    return s, (5000, 2000, 2000)


def append(shape, scales, T, origin, offset=(0.0, 0.0, 0.0)):
    """ADDSUB of a scaled template, then the offset (already turned) added to every node."""
    n0 = len(EXPCOO)
    for (x, y, z) in shape.xyz:
        c = (x * scales[0], y * scales[1], z * scales[2])
        w = turn(T, c)
        EXPCOO.append(tuple((w[i] + origin[i]) + offset[i] for i in range(3)))
    for p in shape.polys:
        POLYS.append([n0 + v for v in p])


def beam_axes(p1, p2):
    return axes(p1, p2, (p1[0], p1[1], p1[2] + 1.0))


# ---- element 17: the superelement's stored model ----
TRANS0 = [0.0, -1.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0]
ORIGIN0 = (30.0, 5.0, 0.0)
model = Shape()
for p in [(0, 0, 0), (2, 0, 0), (4, 0, 0), (0, 2, 0), (2, 2, 0), (4, 2, 0), (2, 1, 3)]:   # NNP - NNPSUP = 7
    model.xyz.append(tuple(float(c) for c in p))
model.polys = [[1, 2, 5, 4], [2, 3, 6, 5], [4, 5, 7], [5, 7]]                              # NEL - NELSUP = 4
append(model, (1.0, 1.0, 1.0), TRANS0, ORIGIN0)

# ---- elements 18, 19: the vessels ----
for shape_of, p1, p2, words in ((vessel1, (0.0, 30.0, 0.0), (10.0, 30.0, 0.0), (20.5, 4.0, 13.0, 0.5, 0.25, -1.0)),
                                (vessel2, (0.0, 45.0, 0.0), (3.0, 49.0, 0.0), (29.75, 5.0, 6.25, 0.0, 0.0, 0.5))):
    shape, (L, W, H) = shape_of()
    T = beam_axes(p1, p2)
    scales = [words[k] / (e / 1000.0) if words[k] > 1e-20 else 1.0 for k, e in enumerate((L, W, H))]
    append(shape, scales, T, p1, turn(T, words[3:6]))

# ---- element 20: EQUIP_4N ----
P = [(20.0, 0.0, 0.0), (23.75, 0.0, 0.0), (23.75, 2.25, 0.0), (20.0, 2.25, 0.0)]
shape, (L, W, H) = equip1()
T = beam_axes(P[0], P[1])
width = dist(P[0], P[3]) / 2.262
length = dist(P[0], P[1]) / (0.75 * (L / 1000.0))
origin = [(P[0][d] + P[1][d] + P[2][d] + P[3][d]) / 4.0 for d in range(3)]
append(shape, (length, width, width), T, origin)

# ---- element 21: EQUIP_1N of height 3 and radius 0.75 on node (20, 10, 0) ----
shape, _ = equip2()
append(shape, (0.75, 0.75, 3.0 / 5.0), [1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0], (20.0, 10.0, 0.0))

# ---- element 22: EQUIP_2N of radius 0.5 lifted by 0.25 ----
P = [(20.0, 20.0, 1.0), (24.0, 20.0, 1.0)]
shape, (L, W, H) = equip3()
T = beam_axes(P[0], P[1])
origin = [(P[0][d] + P[1][d]) / 2.0 for d in range(3)]
origin[2] = origin[2] + 0.25
append(shape, (dist(P[0], P[1]) / (L / 1000.0), 0.5, 0.5), T, origin)

out = [header(25, 0, 0, 1), ' ' * 80, header(26, 0, 0, 1, len(EXPCOO), len(POLYS), 0, 0, 0),
       '25-APR-89   12:00:00     2.3']
for k, (x, y, z) in enumerate(EXPCOO, 1):
    out += [header(1, k, 0, 2), e16_9(x) + e16_9(y) + e16_9(z), '1G       6       0       0  000000']
for k, vs in enumerate(POLYS, 1):
    out += [header(2, k, 4, 1 + (len(vs) + 9) // 10, 0, 0), '%8d%8d%8d%8d' % (len(vs), 0, 0, 0) + e16_9(0.0) * 3]
    for i in range(0, len(vs), 10):
        out.append(''.join('%8d' % v for v in vs[i:i + 10]))
out.append(header(99, 0, 0, 1, 0, 0, 0, 0, 0))
print('\n'.join(out))
