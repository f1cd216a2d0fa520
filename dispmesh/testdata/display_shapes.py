#!/usr/bin/env python3
"""The display mesh of the builder's display preset grown by the record-driven shapes as a PATRAN
neutral file (display_shapes.neu).

Worked out from the formulas of the display-mesh driver and its generators, not from the code.
The first sixteen elements are those of the display preset: display_preset.py draws them (its
mesh, its last placement matrix and its helpers are taken over here). The shapes follow, each by
its visual-geometry keyword with the mesh parameters the build gives it (bars 2, 2, 2, 0; the
composite 2, 2, 2, 2; the wing 2, 1; the others 0, so that the keyword defaults apply: ICE 2, 16,
SoilDisc 2, 8, SpudCan 3, 8):
  17 SPHERE, radius 0.5 around (12, 0, 0): 7 rings of 8 points in global horizontal planes;
  18 PONTOON, depth 0.5 under its four nodes;
  19 SPRING from (14, 0, 0) to (14, 2, 0): nine rings of 8 points;
  20 BAR, round, D 0.25: a CONE tube and three discs of 5 rings of 8 points;
  21 BAR, rectangular, depth 0.5, width 0.25: a BOX halved across every face and three sections
     of 2 x 2 quadrilaterals;
  22 Composite: a pipe of D 0.5 (CONE) and a box of height 0.5, width 0.25 (BOX halved across);
  23 ICE, sub-type 1, D 1, H 0.5 around (14, 4, 0): 16 points around;
  24 WING, sub-type 2, chord 0.5 growing 0.25 a metre, thickness ratio 0.25, a twist of 22.5
     degrees a metre, offset 0.125: 3 stations of the 16-point profile;
  25 SoilDisc around (16, 0, 0): inner diameter M7 = 0.5, ratio 10, in the plane of local axes 2
     and 3 of the spring's TROT (rows (0, 0, -1), (-1, 0, 0), (0, 1, 0));
  26 SpudCan at (18, 0, 0): D 1, H 3, the flange in local axes 1 and 2 of the pile's TROT (rows
     (0, 1, 0), (-1, 0, 0), (0, 0, 1)) at -H, then the tube straight down.
The spring and the beams get their two-node axis lines. Refinements follow the quad patch
mesher: the bilinear grid of the four corners, the first cell in the polygon's place, the other
cells and the new nodes (in grid order) appended.

Run: python3 display_shapes.py > display_shapes.neu
"""
import contextlib
import io
import math
import os
import runpy
import struct

with contextlib.redirect_stdout(io.StringIO()):
    BASE = runpy.run_path(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'display_preset.py'))
EXPCOO = BASE['EXPCOO']
POLYS = BASE['POLYS']
add_node = BASE['add_node']
axes = BASE['axes']
place = BASE['place']
centre = BASE['centre']
cone = BASE['cone']
line = BASE['line']
length = BASE['length']
e16_9 = BASE['e16_9']
header = BASE['header']
T = BASE['T']                     # the placement left by the preset's last beam


def f32(x):
    """The nearest 4-byte real."""
    return struct.unpack('f', struct.pack('f', x))[0]


def place3(M, c, v):
    """c + M^T v, summed from 0 component after component."""
    out = []
    for i in range(3):
        s = 0.0
        for j in range(3):
            s = s + M[j + 3 * i] * v[j]
        out.append(c[i] + s)
    return out


def ring_quads(first, rings, m):
    for j in range(1, rings + 1):
        for l in range(1, m + 1):
            here = first + (j - 1) * m + (l - 1)
            nxt = first + (j - 1) * m + l % m
            POLYS.append([here, nxt, nxt + m, here + m])


def q4mesh(C, nx, ny):
    pts = []
    for j in range(1, ny + 1):
        wj = (j - 1) / (ny - 1) if ny > 1 else 0.0
        left = [(1 - wj) * C[0][d] + wj * C[3][d] for d in range(3)]
        right = [(1 - wj) * C[1][d] + wj * C[2][d] for d in range(3)]
        for i in range(1, nx + 1):
            pts.append([((nx - i) * left[d] + (i - 1) * right[d]) / (nx - 1) if nx > 1 else left[d] for d in range(3)])
    cells = []
    for j in range(1, ny):
        for i in range(1, nx):
            g = (j - 1) * nx + i
            cells.append([g, g + 1, g + 1 + nx, g + nx])
    return pts, cells


def refine(p, nA, nB):
    """Polygon p (1-based) into nA x nB cells."""
    if nA + nB <= 2 or nA < 1 or nB < 1:
        return
    corners = POLYS[p - 1]
    nx, ny = nA + 1, nB + 1
    pts, cells = q4mesh([EXPCOO[c - 1] for c in corners], nx, ny)
    node = {1: corners[0], nx: corners[1], nx * ny: corners[2], nx * ny - nx + 1: corners[3]}
    for g in range(1, nx * ny + 1):
        if g not in node:
            node[g] = add_node(pts[g - 1])
        else:
            EXPCOO[node[g] - 1] = tuple(pts[g - 1])
    POLYS[p - 1] = [node[g] for g in cells[0]]
    for cell in cells[1:]:
        POLYS.append([node[g] for g in cell])


def sphere(c, R, n=7, m=8):
    x1, y1, z1 = c
    a = 6.28318 / m
    qmin = f32(0.01) * R
    first = len(EXPCOO) + 1
    for j in range(1, n + 1):
        f = (j - 1) / (n - 1)
        z = z1 - R + (j - 1) * 2 * R / (n - 1)
        s = 2 * abs(f - 0.5)
        q = R * math.sqrt(1 - s * s)
        if q < qmin:
            q = qmin
        t = 0.0
        for _ in range(m):
            add_node((x1 + q * math.cos(t), y1 + q * math.sin(t), z))
            t = t + a
    ring_quads(first, n - 1, m)


def pontoon(x, d):
    N = [add_node(p) for p in x] + [add_node((p[0], p[1], p[2] - d)) for p in x]
    n1, n2, n3, n4, n5, n6, n7, n8 = N
    POLYS.extend([[n1, n2, n3, n4], [n1, n5, n6, n2], [n2, n6, n7, n3], [n3, n7, n8, n4], [n4, n8, n5, n1],
                  [n5, n8, n7, n6]])


def spring(p1, p2, T):
    fractions = [0.0, f32(0.3), f32(0.3666), f32(0.4333), f32(0.5), f32(0.5666), f32(0.6333), f32(0.7), 1.0]
    wide = [False, False, True, False, True, False, True, False, False]
    L = length(tuple(p2[d] - p1[d] for d in range(3)))
    first = len(EXPCOO) + 1
    for fr, w in zip(fractions, wide):
        c = [p1[d] + fr * (p2[d] - p1[d]) for d in range(3)]
        r = L / 10 if w else L / 80
        t = 0.0
        for _ in range(8):
            add_node(place(T, c, r * math.cos(t), r * math.sin(t)))
            t = t + f32(0.7853975)
    ring_quads(first, 8, 8)


def annulus(c, M, r0, band, rings, around, in_axes12=False, lift=0.0):
    step = band / rings
    angle = 6.28318 / around
    first = len(EXPCOO) + 1
    for i in range(1, rings + 2):
        r = r0 if i == 1 else (i - 1) * step + r0
        for k in range(1, around + 1):
            t = (k - 1) * angle
            y, z = r * math.cos(t), r * math.sin(t)
            add_node(place3(M, c, (y, z, lift) if in_axes12 else (0.0, y, z)))
    ring_quads(first, rings, around)


def box(p1, p2, T, B, H, across):
    """BOX of width B and depth H, 3 stations; each face refined across by its count, 1 along."""
    st = []
    for i in range(1, 4):
        f = (i - 1) / 2
        c = centre(p1, p2, f)
        corner = [(B / 2, -H / 2), (B / 2, H / 2), (-B / 2, H / 2), (-B / 2, -H / 2)]
        st.append([add_node(place(T, c, y, z)) for y, z in corner + corner])
    first = len(POLYS) + 1
    for i in range(2):
        a, b = st[i], st[i + 1]
        POLYS.extend([[a[0], a[1], b[1], b[0]], [a[5], a[6], b[6], b[5]], [a[2], a[3], b[3], b[2]],
                      [a[7], a[4], b[4], b[7]]])
    for p in range(8):
        refine(first + p, across[p % 4], 1)


def round_bar(p1, p2, T, D):
    cone(p1, p2, T, D / 2, D / 2)
    for k in range(1, 4):
        c = centre(p1, p2, (k - 1) / 2)
        r0 = (D / 20) / 2
        annulus(c, T, r0, (20 - 1) * r0, 4, 8)


def rectangular_bar(p1, p2, T, H, B):
    box(p1, p2, T, B, H, [2, 2, 2, 2])
    for k in range(1, 4):
        c = centre(p1, p2, (k - 1) / 2)
        S = Q = B
        R = H
        corners = [place(T, c, S / 2, -R / 2), place(T, c, Q / 2, R / 2), place(T, c, -Q / 2, R / 2),
                   place(T, c, -S / 2, -R / 2)]
        POLYS.append([add_node(p) for p in corners])
        refine(len(POLYS), 2, 2)


def ice(c, D, H, n=16):
    x1, y1, z1 = c
    R = D / 2
    step = 6.28318 / n
    zb, zt = z1 - H / 2, z1 + H / 2
    ring = [(R * math.cos((k - 1) * step), R * math.sin((k - 1) * step)) for k in range(1, n + 1)]
    first = len(EXPCOO) + 1
    for a, b in ring:
        add_node((x1 + a, y1 + b, zb))
    for a, b in ring:
        add_node((x1 + a, y1 + b, zt))
    cb = add_node((x1, y1, zb))
    ct = add_node((x1, y1, zt))
    B = lambda k: first + (k - 1) % n
    Tk = lambda k: first + n + (k - 1) % n
    for k in range(1, n + 1):
        POLYS.append([B(k), B(k + 1), Tk(k + 1), Tk(k)])
    for k in range(1, n + 1):
        POLYS.append([B(k), B(k + 1), cb])
    for k in range(1, n + 1):
        POLYS.append([Tk(k), Tk(k + 1), ct])


P = [-0.5, -0.25, 0, 0.25, 0.38, 0.44, 0.49, 0.5, 0.49, 0.45, 0.4, 0.25, 0.1, 0, -0.16, -0.33]
Q = [-0.5, 0, 0.3, 0.5, 0.4, 0.3, 0, -0.2, -0.35, -0.41, -0.46, -0.32, -0.28, -0.24, -0.24, -0.4]


def wing2(p1, p2, T, c0, rate, ratio, twist, offset, m=2):
    L = length(tuple(p2[d] - p1[d] for d in range(3)))
    first = len(EXPCOO) + 1
    for s in range(1, m + 2):
        f = (s - 1) / m
        A = centre(p1, p2, f)
        S = f * L
        cs = c0 + rate * S
        g = cs / c0
        a = twist * 0.017453277777777776 * S
        t = ratio * c0
        for p, q in zip(P, Q):
            u = f32(p) * c0 * g + offset - 0.5 * cs
            v = f32(q) * t * g
            y = u * math.cos(a) - v * math.sin(a)
            z = v * math.cos(a) + u * math.sin(a)
            add_node(place(T, A, y, z))
    ring_quads(first, m, 16)


def spudcan(p1, M, D, H):
    R = D / 2
    annulus(p1, M, R, 0.2 * R, 3, 8, True, -H)
    cone(p1, (p1[0], p1[1], p1[2] - H), [0, -1, 0, 0, 0, 1, -1, 0, 0], R, R)


PARTS = BASE['PARTS']


def beam_axes(p1, p2):
    if abs(p2[0] - p1[0]) < 1e-10 and abs(p2[1] - p1[1]) < 1e-10:
        dirn = (0.0, 1.0, 0.0)
    else:
        dirn = (0.0, 0.0, 1.0)
    return axes(p1, p2, tuple(p1[d] + dirn[d] for d in range(3)))


def element(draw, ends=None):
    """One element's part: its drawing, then its axis line when it is a beam or the spring."""
    global T
    first = len(POLYS) + 1
    if ends is not None:
        T = beam_axes(*ends)
    draw()
    if ends is not None:
        line(*ends)
    PARTS.append((first, len(POLYS)))


beam = lambda y: ((0.0, y, 0.0), (4.0, y, 0.0))
element(lambda: sphere((12.0, 0.0, 0.0), 0.5))
element(lambda: pontoon([(10.0, 2.0, 0.0), (12.0, 2.0, 0.0), (12.0, 4.0, 0.0), (10.0, 4.0, 0.0)], 0.5))
element(lambda: spring((14.0, 0.0, 0.0), (14.0, 2.0, 0.0), T), ((14.0, 0.0, 0.0), (14.0, 2.0, 0.0)))
element(lambda: round_bar(*beam(18.0), T, 0.25), beam(18.0))
element(lambda: rectangular_bar(*beam(20.0), T, 0.5, 0.25), beam(20.0))
element(lambda: (cone(*beam(22.0), T, 0.25, 0.25), box(*beam(22.0), T, 0.25, 0.5, [2, 2, 2, 2])), beam(22.0))
element(lambda: ice((14.0, 4.0, 0.0), 1.0, 0.5))
element(lambda: wing2(*beam(24.0), T, 0.5, 0.25, 0.25, 22.5, 0.125), beam(24.0))
element(lambda: annulus((16.0, 0.0, 0.0), [0, -1, 0, 0, 0, 1, -1, 0, 0], 0.25, (10 - 1) * 0.25, 2, 8))
element(lambda: spudcan((18.0, 0.0, 0.0), [0, -1, 0, 1, 0, 0, 0, 0, 1], 1.0, 3.0))

out = [header(25, 0, 0, 1), ' ' * 80, header(26, 0, 0, 1, len(EXPCOO), len(POLYS), 0, 0, 0),
       '25-APR-89   12:00:00     2.3']
for k, (x, y, z) in enumerate(EXPCOO, 1):
    out += [header(1, k, 0, 2), e16_9(x) + e16_9(y) + e16_9(z), '1G       6       0       0  000000']
for k, vs in enumerate(POLYS, 1):
    out += [header(2, k, 4, 2, 0, 0), '%8d%8d%8d%8d' % (len(vs), 0, 0, 0) + e16_9(0.0) * 3]
    for i in range(0, len(vs), 10):
        out.append(''.join('%8d' % v for v in vs[i:i + 10]))
out.append(header(99, 0, 0, 1, 0, 0, 0, 0, 0))
print('\n'.join(out))
