#!/usr/bin/env python3
"""The display mesh of the builder's display preset as a PATRAN neutral file (display_preset.neu).

Worked out from the rules of the display-mesh driver and its generators, independently of the code:
the driver walks the elements in order, skips the beam shorter than 1e-4 and the undrawn type,
builds the beams' axes from three points (local x from node 1 to node 2, the third point at node 1
plus the local system's direction, or (0, 1, 0) for a vertical beam, else (0, 0, 1)), and draws
each element by its visual-geometry keyword with the mesh parameters the build gives it (pipes
2, 8; I 2, 1, 2, 2; box 2, 1, 1, 1; angle 2, 1, 1; open section 2; plates 1, 1; the triangle and
the solid take the keyword defaults 1, 1); every drawn beam then gets its two-node axis line.
A local offset (0, y, z) lies at T^T (0, y, z) from the station centre, summed as the matrix-vector
routine sums it (from 0, component after component). The neutral file has the title, summary,
node, element and end packets, coordinates in E16.9 as the record-layout formatter writes them.

Run: python3 display_preset.py > display_preset.neu
"""
import math

# The preset (dbbuild/displaymodel.h): nodes, elements (type, geometry, nodes, eccentricity per
# node, local system), geometry dimension rows and kinds, one local system and one eccentricity.
NODES = []
ELEMENTS = []
for e in range(6):
    NODES += [(0.0, 2.0 * e, 0.0), (4.0, 2.0 * e, 0.0)]
    ELEMENTS.append((15, e + 1, [2 * e + 1, 2 * e + 2], [0, 0], 0))
NODES += [(6.0, 0.0, 0.0), (6.0, 0.0, 4.0)]
ELEMENTS.append((15, 1, [13, 14], [0, 0], 0))
NODES += [(0.0, 12.0, 0.0), (4.0, 12.0, 0.0)]
ELEMENTS.append((15, 3, [15, 16], [0, 0], 1))
NODES += [(0.0, 14.0, 0.0), (4.0, 14.0, 0.0)]
ELEMENTS.append((15, 1, [17, 18], [0, 1], 0))
NODES += [(0.0, 16.0, 0.0), (0.000030517578125, 16.0, 0.0)]
ELEMENTS.append((15, 1, [19, 20], [0, 0], 0))
ELEMENTS.append((18, 1, [19], [0], 0))
NODES += [(x, y, -2.0) for x, y in [(0, 0), (2, 0), (2, 2), (0, 2)]]
ELEMENTS.append((24, 7, [21, 22, 23, 24], [0] * 4, 0))
NODES += [(x, y, -2.0) for x, y in [(3, 0), (5, 0), (5, 2), (3, 2)]]
ELEMENTS.append((24, 8, [25, 26, 27, 28], [0] * 4, 0))
NODES += [(6.0, 0.0, -2.0), (7.0, 0.0, -1.5), (8.0, 0.0, -2.0), (8.0, 1.0, -1.5),
          (8.0, 2.0, -2.0), (7.0, 2.0, -1.5), (6.0, 2.0, -2.0), (6.0, 1.0, -1.5)]
ELEMENTS.append((28, 9, list(range(29, 37)), [0] * 8, 0))
NODES += [(0.0, 4.0, -2.0), (2.0, 4.0, -2.0), (0.0, 6.0, -2.0)]
ELEMENTS.append((25, 9, [37, 38, 39], [0] * 3, 0))
for z in (-3.0, -2.0):
    NODES += [(x, y, z) for x, y in [(4, 4), (5, 4), (5, 5), (4, 5)]]
ELEMENTS.append((1100, 9, list(range(40, 48)), [0] * 8, 0))

DIMS = [
    [0, 1, 0.0625],
    [0, 1, 0.0625, 0, 0, 0.625],
    [0.75, 0.03125, 0.375, 0.03125, 0.5, 0.03125],
    [0.75, 0.03125, 0.03125, 0.03125, 0.5, 0, 0, 0, 0, 0.375, 0.25],
    [0.25, 0, 0, 0, 0.375, 0.03125, 0.03125, 0, 0.0625, 0.125, 0.015625, 0, 0.5],
    [4, 3, 0, 0.25, -0.25, 0.25, 0.25, 0.25, 0, -0.25, 0.03125, 0.03125, 0.03125, 1, 2, 1, 3, 1, 4],
    [0.03125, 1.0],
    [0.03125, 1.5],
    [0.03125],
]
KIND = [1, 1, 2, 3, 5, 9, 101, 101, 101]
ZLOC = [(0.0, 1.0, 0.0)]
ECC = [(0.0, 0.0, 0.5)]


def g(geo, k):
    """Word k (1-based) of a geometry's dimension row, 0 beyond it."""
    row = DIMS[geo - 1]
    return float(row[k - 1]) if k <= len(row) else 0.0


# The mesh.
EXPCOO = []   # (x, y, z) per display node
POLYS = []    # vertex lists
PARTS = []


def add_node(p):
    EXPCOO.append(tuple(p))
    return len(EXPCOO)


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def length(v):
    return math.sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])


def axes(p1, p2, p3):
    """T by columns, rows the local x, y, z: x along p1 -> p2, p3 in the x-z plane towards +z."""
    x = tuple(p2[d] - p1[d] for d in range(3))
    l = length(x)
    r1 = tuple(c / l for c in x)
    v = tuple(p3[d] - p1[d] for d in range(3))
    y = cross(v, r1)
    m = length(y)
    r2 = tuple(c / m for c in y)
    z = cross(r1, r2)
    q = length(z)
    r3 = tuple(c / q for c in z)
    return [r1[0], r2[0], r3[0], r1[1], r2[1], r3[1], r1[2], r2[2], r3[2]]


def place(T, c, y, z):
    """c + T^T (0, y, z), the transposed product summed from 0."""
    v = (0.0, y, z)
    out = []
    for i in range(3):
        s = 0.0
        for j in range(3):
            s = s + T[j + 3 * i] * v[j]
        out.append(c[i] + s)
    return out


def centre(p1, p2, f):
    return [p1[d] + f * (p2[d] - p1[d]) for d in range(3)]


def fraction(i, n):
    return (i - 1) / (n - 1) if n > 1 else 0.0


def sweep(p1, p2, T, n, section, quads):
    """Stations of a swept section: section(f) gives its points (y, z); quads(a, b) the
    quadrilaterals between the node lists of two stations."""
    st = []
    for i in range(1, n + 1):
        f = fraction(i, n)
        c = centre(p1, p2, f)
        st.append([add_node(place(T, c, y, z)) for y, z in section(f)])
    for i in range(n - 1):
        for q in quads(st[i], st[i + 1]):
            POLYS.append(list(q))


def cone(p1, p2, T, r1, r2):
    """The ring mesh of mesh words 2, 8: two pieces of two rings of 8 points."""
    n, m = 3, 8
    C = n - 1
    p = min(C, 2)
    h = max(C // p + 1, 2)
    intervals = float((h - 1) * p)
    s = [(p2[d] - p1[d]) / intervals for d in range(3)]
    dr = (r2 - r1) / intervals
    a = 6.28318 / m
    for k in range(1, p + 1):
        first = len(EXPCOO) + 1
        for j in range(1, h + 1):
            E = float((j - 1) + (k - 1) * (h - 1))
            c = [p1[d] + E * s[d] for d in range(3)]
            r = r1 + E * dr
            t = 0.0
            for _ in range(m):
                add_node(place(T, c, r * math.cos(t), r * math.sin(t)))
                t = t + a
        for j in range(1, h):
            for l in range(1, m + 1):
                here = first + (j - 1) * m + (l - 1)
                nxt = first + (j - 1) * m + l % m
                POLYS.append([here, nxt, nxt + m, here + m])


def iprof(p1, p2, T, geo):
    b1, b2, hh = g(geo, 5), g(geo, 3), g(geo, 1)   # words 2, 3, 4; no end-2 words: the same at end 2

    def section(f):
        B1 = b1 + f * (b1 - b1)
        B2 = b2 + f * (b2 - b2)
        H = hh + f * (hh - hh)
        return [(-B1 / 2, -H / 2), (0, -H / 2), (B1 / 2, -H / 2), (-B2 / 2, H / 2), (0, H / 2),
                (B2 / 2, H / 2), (0, -H / 2), (0, H / 2)]

    def quads(a, b):
        return [(a[0], a[1], b[1], b[0]), (a[1], a[2], b[2], b[1]), (a[6], a[7], b[7], b[6]),
                (a[4], a[3], b[3], b[4]), (a[5], a[4], b[4], b[5])]

    sweep(p1, p2, T, 3, section, quads)


def box(p1, p2, T, geo):
    w = [g(geo, 5), g(geo, 5), g(geo, 1)]                         # end 1: S, Q, R
    e2 = [g(geo, 11), g(geo, 11), g(geo, 10)]                     # end 2 (both above 0.001)

    def section(f):
        s, q, r = (w[j] + f * (e2[j] - w[j]) for j in range(3))
        corner = [(s / 2, -r / 2), (q / 2, r / 2), (-q / 2, r / 2), (-s / 2, -r / 2)]
        return corner + corner

    def quads(a, b):
        return [(a[0], a[1], b[1], b[0]), (a[5], a[6], b[6], b[5]), (a[2], a[3], b[3], b[2]),
                (a[7], a[4], b[4], b[7])]

    sweep(p1, p2, T, 3, section, quads)


def lsect(p1, p2, T, geo):
    d1 = d2 = g(geo, 1) + g(geo, 2)
    e1 = e2 = g(geo, 5)
    G, H, I, J = g(geo, 7), g(geo, 9), g(geo, 10), g(geo, 11)
    v = H - G / 2 - J

    def section(f):
        d = d1 + f * (d2 - d1)
        e = e1 + f * (e2 - e1)
        return [(H, -I), (H - d, -I), (v, -I), (v, e - I)]

    def quads(a, b):
        return [(a[0], a[1], b[1], b[0]), (a[2], a[3], b[3], b[2])]

    sweep(p1, p2, T, 3, section, quads)


def arbopn(p1, p2, T, geo):
    np_, ns = int(g(geo, 1)), int(g(geo, 2))
    pts = [(g(geo, 3 + 2 * i), g(geo, 4 + 2 * i)) for i in range(np_)]
    pairs = [(int(g(geo, 3 + 2 * np_ + ns + 2 * k)), int(g(geo, 4 + 2 * np_ + ns + 2 * k))) for k in range(ns)]

    def section(f):
        own = []
        for a, b in pairs:
            own += [pts[a - 1], pts[b - 1]]
        return own

    def quads(a, b):
        return [(a[2 * k], a[2 * k + 1], b[2 * k + 1], b[2 * k]) for k in range(ns)]

    sweep(p1, p2, T, 3, section, quads)


def line(p1, p2):
    a = add_node(centre(p1, p2, 0 / 1))
    b = add_node(centre(p1, p2, 1 / 1))
    POLYS.append([a, b])


def coords(el):
    out = []
    for n, c in zip(el[2], el[3]):
        p = NODES[n - 1]
        off = ECC[c - 1] if c > 0 else (0.0, 0.0, 0.0)
        out.append(tuple(p[d] + off[d] for d in range(3)))
    return out


T = [1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0]
for el in ELEMENTS:
    typ, geo, _, _, loc = el
    if not (typ in (9, 15, 21, 24, 25, 28, 49, 101, 104, 120, 133, 134, 150, 151, 152, 181, 301, 480, 481, 482,
                    491, 496) or typ >= 1009):
        continue
    x = coords(el)
    if typ == 15:
        p1, p2 = x[0], x[1]
        if length(tuple(p2[d] - p1[d] for d in range(3))) < 1e-4:
            continue
        if loc > 0 and sum(abs(c) for c in ZLOC[loc - 1]) >= 1e-10:
            dirn = ZLOC[loc - 1]
        elif abs(p2[0] - p1[0]) < 1e-10 and abs(p2[1] - p1[1]) < 1e-10:
            dirn = (0.0, 1.0, 0.0)
        else:
            dirn = (0.0, 0.0, 1.0)
        T = axes(p1, p2, tuple(p1[d] + dirn[d] for d in range(3)))
    first_poly = len(POLYS) + 1
    if typ == 15:
        kind = KIND[geo - 1]
        p1, p2 = x[0], x[1]
        if kind == 1:
            r1 = g(geo, 2) / 2
            r2 = g(geo, 6) / 2 if g(geo, 6) > 1e-6 else g(geo, 2) / 2
            cone(p1, p2, T, r1, r2)
        elif kind == 2:
            iprof(p1, p2, T, geo)
        elif kind == 3:
            box(p1, p2, T, geo)
        elif kind == 5:
            lsect(p1, p2, T, geo)
        elif kind == 9:
            arbopn(p1, p2, T, geo)
        line(p1, p2)
    elif typ == 24 and g(geo, 2) <= 1.0:     # membrane: its own quadrilateral
        POLYS.append([add_node(p) for p in x[:4]])
    elif typ == 24:                          # stiffened panel: nothing
        pass
    elif typ == 28:                          # corners 1, 3, 5, 7
        POLYS.append([add_node(x[k]) for k in (0, 2, 4, 6)])
    elif typ == 25:                          # one triangle
        POLYS.append([add_node(p) for p in x[:3]])
    elif typ == 1100:                        # three nodes a corner, six faces
        A = {}
        for k in range(1, 9):
            A[k] = add_node(x[k - 1])
            add_node(x[k - 1])
            add_node(x[k - 1])
        B = {k: A[k] + 1 for k in A}
        C = {k: A[k] + 2 for k in A}
        POLYS += [[C[5], C[6], C[7], C[8]], [B[1], A[2], A[6], B[5]], [B[2], A[3], A[7], B[6]],
                  [B[3], A[4], A[8], B[7]], [B[4], A[1], A[5], B[8]], [C[1], C[4], C[3], C[2]]]
    PARTS.append((first_poly, len(POLYS)))


def e16_9(v):
    """E16.9: sign or blank, 0., nine digits, E and a signed two-digit exponent."""
    sign = '-' if math.copysign(1.0, v) < 0 else ' '
    if v == 0:
        return sign + '0.000000000E+00'
    s = '%.8e' % abs(v)
    digits = s[0] + s[2:10]
    e = int(s[11:]) + 1
    return sign + '0.' + digits + 'E' + ('+' if e >= 0 else '-') + '%02d' % abs(e)


def header(*fields):
    return '%2d' % fields[0] + ''.join('%8d' % f for f in fields[1:])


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
