#!/usr/bin/env python3
"""Expected node places of the CONE and Cone_IP tests (dispmesh/cone_test.cpp, dented_test.cpp).

Written from the generators' formulas, not from the code: the ring angle step is the 8-byte
6.28318 / m, the imperfection and dent use their 4-byte constants (3.14159, 6.28318, 0.1, 1.001)
as stated.  The test placement puts local y on global +x, local z on global +y and local x on
global +z, so a local offset (u, y, z) adds (y, z, u) to a point.  Prints repr() of each value.
"""
import math
import struct


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


P1 = (1.0, 2.0, 3.0)
P2 = (1.0, 2.0, 11.0)
L = 8.0


def impshp(s, a, A, f):
    pi1, pi2 = f32(3.14159), f32(6.28318)
    c = (a - 180) * pi1 / 180
    e = 0.0
    if s == 0:
        e = L * A * math.sin(pi1 * f)
    return (0.0, -e * math.sin(c), e * math.cos(c))


def denrad(t, f, r, d, a):
    if d < 1e-5:
        return r
    b = abs(t - 1.57079625 - a / 57.2958)
    if f32(1.001) * b > 6.283185:
        b = b - 6.283185
    c = 2 * d * r
    h = max(f32(0.1) * r, r - c)
    if b >= math.acos(h / r) / 2:
        return r
    q = min(L / 2, 2 * c)
    g = q - abs(0.5 - f) * L
    if g <= 0:
        return r
    return r - (r - h / math.cos(b)) * min(1.0, g / q)


def ring_mesh(word1, word2, r1, r2, imperfect=False, w11=0, w12=0.0, w13=0.0, w16=0.0):
    """Nodes of the ring mesh in call order: (x, y, z, yloc, zloc)."""
    n = word1 + 1
    if n <= 1:
        n = 3
    m = max(word2, 8)
    C = n - 1
    p = min(C, 2)
    h = max(C // p + 1, 2)
    intervals = float((h - 1) * p)
    step = [(P2[d] - P1[d]) / intervals for d in range(3)]
    dr = (r2 - r1) / intervals
    a = 6.28318 / m
    nodes = []
    for k in range(1, p + 1):
        for j in range(1, h + 1):
            E = float((j - 1) + (k - 1) * (h - 1))
            c = [P1[d] + E * step[d] for d in range(3)]
            r = r1 + E * dr
            eta = (float(j - 1) / float(h - 1) + float(k - 1)) / float(p)
            if p == 2 and k == 1 and j == h:
                eta = f32(0.499)
            if p == 2 and k == 2 and j == 1:
                eta = f32(0.501)
            if imperfect:
                u, oy, oz = impshp(w11, w12, w13, eta)
                c = [c[0] + oy, c[1] + oz, c[2] + u]
            t = 0.0
            for _ in range(m):
                rr = denrad(t, eta, r, w16, w12) if imperfect else r
                y, z = rr * math.cos(t), rr * math.sin(t)
                nodes.append((c[0] + y, c[1] + z, c[2], y, z))
                t = t + a
    return nodes


def cone_ip(n, m, r1, r2):
    nodes = []
    for k in range(1, n + 1):
        s = float(k - 1) / float(n - 1)
        c = [P1[d] + s * (P2[d] - P1[d]) for d in range(3)]
        r = r1 + s * (r2 - r1)
        for l in range(1, m + 1):
            t = float(l - 1) * 6.28318 / float(m)
            y, z = r * math.cos(t), r * math.sin(t)
            nodes.append((c[0] + y, c[1] + z, c[2], y, z))
    return nodes


def show(title, nodes, picks):
    print(title)
    for k in picks:
        print('  node', k, ', '.join(repr(v) for v in nodes[k - 1]))


show('RingMesh Defaults', ring_mesh(2, 8, 0.5, 0.25), [1, 11, 24, 29])
show('RingMesh OnePiece', ring_mesh(1, 3, 0.5, 0.5), [12])
show('RingMesh FourDivisions', ring_mesh(4, 12, 1.0, 0.0), [6, 36, 72])
show('ImperfectionBowsTheRings', ring_mesh(2, 8, 0.5, 0.5, True, 0, 90.0, 0.01), [1, 9, 17, 27])
show('DentFlattensTheRadius', ring_mesh(2, 8, 0.5, 0.5, True, 0, 0.0, 0.0, 0.2), [9, 11])
show('ConeIP node 6', cone_ip(3, 4, 0.5, 0.5), [6])
