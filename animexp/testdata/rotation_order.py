#!/usr/bin/env python3
"""Expected extra displacements of the rotation-order test (animexp/rotdisp_test.cpp).

The extra displacement of a vertex is (R^T - I) T^T P, worked as the matrix products are
written: M = R^T - I element by element, C = M T^T (each element a dot product of a row of M
with a row of T, summed from the first index on, starting from 0), then C P the same way.
Matrices are column-major (word 3 (j - 1) + i holds row i, column j).  Prints repr() of the
inputs (rotations about generic axes) and of the results.
"""
import math


def rot(axis, angle):
    x, y, z = axis
    n = math.sqrt(x * x + y * y + z * z)
    x, y, z = x / n, y / n, z / n
    c, s = math.cos(angle), math.sin(angle)
    k = 1 - c
    r = [[c + x * x * k, x * y * k - z * s, x * z * k + y * s],
         [y * x * k + z * s, c + y * y * k, y * z * k - x * s],
         [z * x * k - y * s, z * y * k + x * s, c + z * z * k]]
    return [r[i][j] for j in range(3) for i in range(3)]


def at(m, i, j):
    return m[3 * (j - 1) + (i - 1)]


def dot(a, b):
    s = 0.0
    for x, y in zip(a, b):
        s = s + x * y
    return s


def blend(a, b, s):
    return [(1 - s) * x + s * y for x, y in zip(a, b)]


def extra(r, t, p):
    m = [0.0] * 9
    for i in (1, 2, 3):
        for j in (1, 2, 3):
            m[3 * (j - 1) + i - 1] = at(r, j, i) - (1.0 if i == j else 0.0)
    c = [0.0] * 9
    for i in (1, 2, 3):
        for j in (1, 2, 3):
            c[3 * (j - 1) + i - 1] = dot([at(m, i, k) for k in (1, 2, 3)], [at(t, j, k) for k in (1, 2, 3)])
    return [dot([at(c, i, j) for j in (1, 2, 3)], p) for i in (1, 2, 3)]


R1 = rot((1, 2, 3), 0.3)    # TNROT of node 1
R2 = rot((-2, 1, 1), 0.45)  # TNROT of node 2
T1 = rot((3, -1, 2), 0.7)   # T0ROT of both elements, T0ROT3 end 1
T2 = rot((1, 1, -4), 0.2)   # T0ROT3 end 2
for name, v in (("R1", R1), ("R2", R2), ("T1", T1), ("T2", T2)):
    print(name, ", ".join(repr(x) for x in v))
# Type 120 on node 1, vertex at ETA 0.625, YZLOC (0.375, -1.25): P = (0.625, 0.375, -1.25).
print("120", ", ".join(repr(x) for x in extra(R1, T1, [0.625, 0.375, -1.25])))
# Beam 1-2 at ETA 0.25, YZLOC (0.375, -1.25): LR01 with T0ROT, LR03 with the blend of T0ROT3.
s = 0.25
r = blend(R1, R2, s)
print("LR01", ", ".join(repr(x) for x in extra(r, T1, [0.0, 0.375, -1.25])))
print("LR03", ", ".join(repr(x) for x in extra(r, blend(T1, T2, s), [0.0, 0.375, -1.25])))
