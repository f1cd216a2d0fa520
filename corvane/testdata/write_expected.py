#!/usr/bin/env python3
"""Writes the expected QEX files of corvane's end-to-end tests.

The model is the builder's "corvane" preset as dbbuild/corvmodel.h documents it; the records
follow the QEX record rules (geometry part, result part) worked here by plain arithmetic, without
any code of the project. Numbers are formatted as gfortran writes E16.8 (0.dddddddd E+xx) and
1P,E16.8 (d.dddddddd E+xx), correctly rounded; a value whose rounding would fall on an exact tie
is refused, so the rounding rule never matters.

    python3 write_expected.py [folder]    (default: the folder of this script)

writes geometry.qex (records up to BNTRCOS), result_all.qex (stored records 1, 3, 4),
result_3_4.qex (records 3, 4), result_none.qex (no stored record) and result_forces_1_3.qex
(definitions with two selected steps and the forces of records 1 and 3, where a stored flag of 2
on record 3 stops the run before the displacements).
"""

import decimal
import os
import struct
import sys

decimal.getcontext().prec = 2000  # every double's exact decimal value fits


def f32(x):
    """The 4-byte real nearest to x, widened back (a single-precision constant)."""
    return struct.unpack("<f", struct.pack("<f", x))[0]


def digits(x, n):
    """Sign, the n significant decimal digits of |x| correctly rounded, and the decimal exponent
    e with |x| ~ 0.d1d2... 10^e."""
    d = decimal.Decimal(x)  # exact value of the double
    if d == 0:
        return ("-" if str(x).startswith("-") else ""), "0" * n, 0
    sign = "-" if d < 0 else ""
    d = abs(d)
    e = d.adjusted() + 1  # d = 0.ddd... * 10^e
    scaled = d.scaleb(n - e)  # n digits before the point
    whole = int(scaled)
    rest = scaled - whole
    if rest == decimal.Decimal("0.5"):
        raise ValueError("%r rounds on an exact tie at %d digits" % (x, n))
    if rest > decimal.Decimal("0.5"):
        whole += 1
    if whole == 10 ** n:  # 9.99...5 rounds up to a new decade
        whole //= 10
        e += 1
    return sign, str(whole), e


def e16(x):
    """E16.8: 0.dddddddd E+xx."""
    sign, ds, e = digits(x, 8)
    if ds == "0" * 8:
        e = 0
    return ("%s0.%sE%+03d" % (sign, ds, e)).rjust(16)


def e16p(x):
    """1P,E16.8: d.dddddddd E+xx."""
    sign, ds, e = digits(x, 9)
    e = 0 if ds == "0" * 9 else e - 1
    return ("%s%s.%sE%+03d" % (sign, ds[0], ds[1:], e)).rjust(16)


def record(name, values, fmt):
    """A record: the name in 8 columns with up to four values, further lines after 8 blanks."""
    lines = []
    for k in range(0, max(len(values), 1), 4):
        head = name.ljust(8) if k == 0 else " " * 8
        lines.append(head + "".join(fmt(v) for v in values[k:k + 4]) + "\n")
    return "".join(lines)


def geo(name, values):
    return record(name, values, e16)


def res(name, values):
    return record(name, values, e16p)


# ---------------------------------------------------------------------------------------------
# The preset model (dbbuild/corvmodel.h).

NODES = [(0, 0, 0), (10, 0, 0), (10, 5, 0), (0, 5, 0), (0, 0, -8), (10, 0, -8)]
NNP = len(NODES)
MNPEX = [100 + n for n in range(1, NNP + 1)]
NBOUN = [[1, 1, 1, 0, 0, 0], [5] * 6, [0] * 6, [1, 5, 0, 1, 5, 0], [1] * 6, [-1, 0, 0, 0, 0, 0]]

# Elements: type, nodes, eccentricity numbers, material, geometry, local system, TFLE components.
ELEMS = [
    (15, [1, 2], [1, 2], 1, 1, 1, 12),
    (15, [2, 3], [0, 0], 2, 2, 0, 12),
    (15, [3, 4], [2, 2], 1, 3, 2, 12),
    (48, [5], [1], 2, 4, 0, 6),
    (491, [6, 2], [0, 1], 2, 1, 0, 6),
    (24, [1, 2, 3, 4], [1, 1, 1, 1], 2, 9, 0, 24),
    (70, [1, 2, 3, 4, 5, 6], [0] * 6, 0, 0, 0, 0),
    (30, [1, 2, 3, 4, 5, 6, 1, 2, 3], [0, 0, 2, 0, 0, 0, 0, 0, 0], 3, 5, 0, 9),
    (15, [5, 6], [0, 0], 4, 8, 0, 12),
]
NEL = len(ELEMS)
MELEX = [1000 + e for e in range(1, NEL + 1)]
TROT = [[e + k / 16 for k in range(1, 10)] for e in range(1, NEL + 1)]

MXGEPR = 20
GEOS = [
    (1, [0.875, 1, 0.0625]),
    (2, [0.5, 0.015625, 0.25, 0.03125, 0.25, 0.03125]),
    (3, [0.5, 0.03125, 0.03125, 0.03125, 0.375]),
    (4, [0.046875, 0.01171875, 0.0078125, 0.00390625, 0.015625, 0.0078125, 0.0234375, 0.0234375,
         0.0234375, 0.5]),
    (5, [0.25, 0.015625, 0, 0, 0.125, 0.015625, 0.25, 0, 0, 0, 0.0625]),
    (6, [0.375, 0.0625, 0.125, 0.03125, 0.5, 0.25, 0.75, 1.5]),
    (7, [0.0625, 0.125, 0.1875, 0.25, 0.3125, 0.375, 0.4375, 0.5]),
    (9, [0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 1]),
    (10, [0.03125]),
    (12, [1, 2, 3]),
]
MEXGEO = [61 + g for g in range(len(GEOS))]

MATYP = [1, 10, 2, 5, 3]
MEXMAT = [70 + m for m in range(1, len(MATYP) + 1)]
TMAPA = [
    [204800, 0.28125, 355, 7850, 0.0000152587890625, 2.5],
    [210000, 0.25, 235, 7800, 0.0000152587890625, 1.5],
    [200000, 0, 0, 0, 0, 0, 0, 3, 0, 235, 0.001953125, 300, 0.03125, 355],
    [1000 * k + k / 4 for k in range(1, 37)],
    [100, 0.5],
]
TMAPA = [row + [0.0] * (40 - len(row)) for row in TMAPA]

ZLOC = [(0, 0, 1), (1, 0, 0)]
MEXLOC = [41, 0]
ECC = [[0.5, 0.25, 0, 0, 0, 0, 0, 0, 0], [1, 2, 3, 0.5, 0, 0, 0, 0.75, 0]]
MEXECC = [31, 32]
RNTRAN = [[1, 0, 0, 0, 1, 0, 0, 0, 1], [0.5] * 9, [0.0078125] * 9]
MEXTRA = [51, 0, 53]


def tfle(s):
    """TFLE of step s by element: component c of element e is (1000 s + e + c/8), sign (-1)^(c+1)."""
    out = []
    for e, el in enumerate(ELEMS, 1):
        out.append([(1 if c % 2 else -1) * (1000 * s + e + c / 8) for c in range(1, el[6] + 1)])
    return out


def tmidfo(s, e, c):
    return 1000 * s + e + c / 16


def u(s, n, c):
    return (1 if c % 2 else -1) * (100 * s + n + c / 32)


# ---------------------------------------------------------------------------------------------
# Geometry part.

def external(table, number):
    return table[number - 1] if number > 0 else number


def section_properties(kind, t):
    """A, It, Iy, Iz, ASy, ASz, Wx of a pipe (1), I section (2) or box (3); shear factors given
    as 0 in the row count as 1, and the rows of the preset have no taper."""
    if kind == 1:
        di, d, w = t[0], t[1], t[2]
        a = f32(0.7853982) * (d * d - di * di)
        it = f32(0.09817477) * (d ** 4 - di ** 4)
        iy = iz = it / 2
        asy = 2 * w * iy / ((d ** 3 - di ** 3) / 12)
        return a, it, iy, iz, asy, asy, a * (d - w) / 2
    if kind == 2:
        h, ty, bt, tt, bb, tb = t[:6]
        hw = h - tt - tb
        abot, atop, aw = bb * tb, bt * tt, ty * hw
        a = atop + aw + abot
        e = (atop * (tt + hw) - abot * (tb + hw)) / (2 * a)
        it = f32(0.43333331) * (hw * ty ** 3 + bt * tt ** 3 + bb * tb ** 3)
        dtop, dbot = (tt + hw) / 2 - e, (tb + hw) / 2 + e
        iy = (ty * hw ** 3 + bt * tt ** 3 + bb * tb ** 3) / 12 + atop * dtop ** 2 + aw * e ** 2 + abot * dbot ** 2
        iz = (hw * ty ** 3 + tt * bt ** 3 + tb * bb ** 3) / 12
        sy = (((e + hw / 2) ** 2 + (hw / 2 - e) ** 2) * ty / 2 + dtop * atop + dbot * abot) / 2
        sz = (bt ** 2 * tt + bb ** 2 * tb + ty ** 2 * hw) / 8
        return a, it, iy, iz, iz * (tt + tb) / sz, iy * ty / sy, aw
    h, ty, tt, tb, b = t[:5]
    tf = (tt + tb) / 2
    hm, bm = h - tf, b - ty
    hi, bi = hm - tf, bm - ty
    it = 2 * bm ** 2 * hm ** 2 / (bm / tf + hm / ty)
    a = h * b - hi * bi
    iy = (h ** 3 * b - hi ** 3 * bi) / 12
    iz = (b ** 3 * h - bi ** 3 * hi) / 12
    sy = b * tf * hm / 2 + (hi / 2) ** 2 * ty
    sz = h * ty * bm / 2 + (bi / 2) ** 2 * tf
    return a, it, iy, iz, 2 * tf * iz / sz, 2 * ty * iy / sy, h * bm * ty + hm * bi * tf


def geometry_part():
    out = [geo("IDENT", [1, 1, 0, 0])]
    out += [geo("GNODE", [MNPEX[n - 1], n, 6, 123456]) for n in range(1, NNP + 1)]
    out += [geo("GCOORD", [n, *NODES[n - 1]]) for n in range(1, NNP + 1)]
    for e, (typ, nodes, _, _, _, _, _) in enumerate(ELEMS, 1):
        # Types 48/481 show as 18 and 49/491 as 16 (the in-memory change); type 70 lists all its
        # nodes, the others nodes 1-4, 5-8 and 9-12 as far as they reach.
        shown = {48: 18, 481: 18, 49: 16, 491: 16}.get(typ, typ)
        k = len(nodes)
        if shown == 70:
            listed, lines = nodes, (k + 3) // 4
        else:
            listed, lines = nodes[:12], max(1, (min(k, 12) + 3) // 4)
        values = listed + [0] * (4 * lines - len(listed))
        out.append(geo("GELMNT1", [MELEX[e - 1], e, shown, k if shown == 70 else 0] + values))
    for e, (typ, nodes, ecc, mat, gno, loc, _) in enumerate(ELEMS, 1):
        if typ in (48, 481):
            mat = 1
        if typ in (49, 491):
            mat, gno = 1, 1
        c = [MEXECC[x - 1] if x > 0 else 0 for x in ecc] + [0] * 4
        k = len(nodes)
        if k == 1:
            big = c[0]
        elif k == 2:
            big = c[0] if c[0] == c[1] else -1
        elif k == 4:
            big = c[0] if c[0] == c[1] == c[2] == c[3] else -1
        else:
            big = next((x for x in c[:k] if x != 0), 0)
        values = [e, external(MEXMAT, mat), 0, 0, 0, 0, 0, 0,
                  external(MEXGEO, gno), 0, big, external(MEXLOC, loc)]
        if big == -1:
            values += c[:4]
        out.append(geo("GELREF1", values))
    names = {1: "GPIPE", 2: "GIORH", 3: "GBOX", 4: "GBEAMG", 5: "GLSEC", 6: "GCHAN", 7: "GUSYI",
             8: "GUSYI", 9: "GBARM", 10: "GELTH"}
    for g, (kind, row) in enumerate(GEOS, 1):
        t = [None] + row + [0.0] * (MXGEPR - len(row))  # t[k] is word k
        ext = MEXGEO[g - 1]
        if kind in (1, 2, 3):
            values = [ext] + t[1:10] + [0, 0]
        elif kind == 4:
            values = [ext, 0] + t[1:11] + [0, 0, 0, 0]
        elif kind == 5:
            f = 1 if t[11] < (t[1] + t[2]) / 2 else 0
            values = [ext, t[5], t[7], t[1] + t[2], t[6], 0, 0, f, 0, 0, 0, 0]
        elif kind in (6, 7, 8, 9):
            values = [ext, 0, t[1], t[2], t[3], t[4], 0, 0, t[5], t[6], t[7], t[8], 0, 0, 0, 0]
        elif kind == 10:
            values = [ext, t[1], 0, 0]
        else:
            continue
        out.append(geo(names[kind], values))
    for i, z in enumerate(ZLOC, 1):
        if MEXLOC[i - 1] > 0:
            out.append(geo("GUNIVEC", [MEXLOC[i - 1], *z]))
    for i, row in enumerate(ECC, 1):
        out.append(geo("GECCEN", [MEXECC[i - 1]] + row[:3]))
    for m, typ in enumerate(MATYP, 1):
        w = [None] + TMAPA[m - 1]
        if typ in (1, 10):
            a, b = (1, w[3]) if typ == 1 else (0, 0)
            out.append(geo("MISOSEL", [MEXMAT[m - 1], w[1], w[2], w[4], w[5], w[6], a, b]))
    for m, typ in enumerate(MATYP, 1):
        w = [None] + TMAPA[m - 1]
        if typ == 5:
            tri = [w[6 * (j - 1) + r] for j in range(1, 7) for r in range(j, 7)]
            out.append(geo("MGSPRNG", [MEXMAT[m - 1], 6] + tri))
    for m, typ in enumerate(MATYP, 1):
        w = [None] + TMAPA[m - 1]
        if typ == 2:
            p = round(w[8])
            out.append(geo("MISOPL", [MEXMAT[m - 1], w[1], 0, 0, 0, 0, 0, 0]))
            out.append(" " * 8 + str(p).rjust(8) + "\n")
            for k in range(1, p + 1):
                out.append(" " * 8 + e16(w[7 + 2 * k]) + e16(w[8 + 2 * k]) + "\n")
    for n, codes in enumerate(NBOUN, 1):
        c = [0 if x == 5 else x for x in codes]
        if sum(c) > 0:
            out.append(geo("BNBCD", [n, 6] + c))
    # The IEND line that ends the records above is replaced by the second GBEAMG pass.
    for g, (kind, row) in enumerate(GEOS, 1):
        if kind not in (1, 2, 3):
            continue
        t = [None] + row + [0.0] * (MXGEPR - len(row))
        a, it, iy, iz, asy, asz, wx = section_properties(kind, t[1:])
        h1, h2 = (t[2] / 2, t[2] / 2) if kind == 1 else (t[1] / 2, t[5] / 2)
        out.append(res("GBEAMG", [MEXGEO[g - 1], 0, a, it, iy, iz, 0, wx,
                                  iy / h1, iz / h2, asy, asz, 0, 0, 0, 0]))
    for i, r in enumerate(RNTRAN, 1):
        if MEXTRA[i - 1] > 0 and sum(x * x for x in r) >= 0.001:
            out.append(geo("BNTRCOS", [MEXTRA[i - 1]] + r + [0, 0]))
    return "".join(out)


# ---------------------------------------------------------------------------------------------
# Result part.

def beams():
    """Internal numbers of the elements that are beams (type 15) after the type change."""
    return [e for e, el in enumerate(ELEMS, 1) if el[0] == 15]


def node_xyz(n, c):
    """Coordinates of node n with the offset of eccentricity c (9-word records: words 1-3, or
    words 8, 3, 4 when words 4-9 are not all 0)."""
    x = list(NODES[n - 1])
    if c > 0:
        r = ECC[c - 1]
        off = (r[7], r[2], r[3]) if sum(abs(v) for v in r[3:9]) >= 1e-10 else r[:3]
        x = [x[j] + off[j] for j in range(3)]
    return x


def definitions(nstore):
    out = [res("RDFORCES", [9, 15, 6, 1, 2, 3, 10, 11, 12]),
           res("RDNODRES", [9, 6, 6, 1, 2, 3, 4, 5, 6]),
           res("RDPOINTS", [-4, 2, 1, NEL])]
    for e in beams():
        _, nodes, ecc, _, _, _, _ = ELEMS[e - 1]
        p1, p2 = node_xyz(nodes[0], ecc[0]), node_xyz(nodes[1], ecc[1])
        pm = [(p1[j] + p2[j]) / 2 for j in range(3)]
        r = [None] + TROT[e - 1]
        out.append(res("RDPOINTS", [30, 1, e, 15, 15, 3, 10103, 1, 0, 1, *p1, 2, *pm, 3, *p2,
                                    r[1], r[4], r[7], r[2], r[5], r[8], r[3], r[6], r[9]]))
    out.append(res("RDIELCOR", [8, 15, 0, 0, 0, -1, 0, 1]))
    out += [res("RDRESREF", [10, j, 1, j, 0, 0, 0, 10, j, 0]) for j in range(1, nstore + 1)]
    out += [res("RBLODCMB", [7, j, 0, 1, j, 1, 0]) for j in range(1, nstore + 1)]
    return "".join(out)


def forces(j, s, nstore):
    """RVFORCES of selected step j (database record s): end 1, middle and end 2 of every beam,
    components 2 and 5 with the other signs; other elements get no values (zeros)."""
    out = [res("RVFORCES", [-4, 2, nstore, NEL])] if j == 1 else []
    f = tfle(s)
    for e in range(1, NEL + 1):
        values = [0.0] * 18
        if ELEMS[e - 1][0] == 15:
            for i in range(1, 7):
                sg = -1 if i in (2, 5) else 1
                values[i - 1] = -sg * f[e - 1][i - 1]
                values[5 + i] = sg * tmidfo(s, e, i)
                values[11 + i] = sg * f[e - 1][5 + i]
        out.append(res("RVFORCES", [23, j, e, 1, 15] + values))
    return "".join(out)


def displacements(j, s, nstore):
    out = [res("RVNODDIS", [-4, 2, nstore, NNP])] if j == 1 else []
    for n in range(1, NNP + 1):
        out.append(res("RVNODDIS", [11, j, n, 6, 0] + [u(s, n, c) for c in range(1, 7)]))
    return "".join(out)


def result_part(records):
    """Definitions, forces and displacements of the selected database records, the two IENDs."""
    nstore = len(records)
    text = definitions(nstore)
    text += "".join(forces(j, s, nstore) for j, s in enumerate(records, 1))
    text += "".join(displacements(j, s, nstore) for j, s in enumerate(records, 1))
    return text + res("IEND", [1, 0, 0, 0]) + res("IEND", [2, 0, 0, 0])


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    # Step records: 1 (1,1) stored, 2 (1,2) not, 3 (1,3) stored, 4 (2,1) stored, 5 (0,0) ends the
    # table. With record 3's flag 2, records 1 and 4 are counted (NSTORE 2) and the force pass
    # meets records 1, 3 and then a third, which stops the run.
    files = {
        "geometry.qex": geometry_part(),
        "result_all.qex": result_part([1, 3, 4]),
        "result_3_4.qex": result_part([3, 4]),
        "result_none.qex": result_part([]),
        "result_forces_1_3.qex": definitions(2) + forces(1, 1, 2) + forces(2, 3, 2),
    }
    for name, text in files.items():
        with open(os.path.join(folder, name), "w", newline="\n") as f:
            f.write(text)


if __name__ == "__main__":
    main()
