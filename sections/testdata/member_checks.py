#!/usr/bin/env python3
"""Expected result words of member-check rows, worked from the rules' formulas (not the code).

Covers the general LRFD check (GEN_beam), the chord checks TTC and ttc_wsd with their plate
classes, nominal moment and critical stress (class_ttc, noncomp_ttc, slender_ttc), and the API
pipe checks in both forms.  Units N, mm, MPa.  Single-precision constants are the 4-byte values
widened (f32).  Run: python3 member_checks.py; it prints the rows as pasted into the tests.
"""
import math
import struct


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


PI_S = f32(3.14159265358979)          # 3.1415927410125732
TINY = f32(1e-6)
INF = math.inf
KEEP = 'U'                            # a word the check leaves alone


def sq(x):
    return x * x


# ----------------------------------------------------------------------------------------------
# Plate rows: dicts b, t, k (edge kind), fy, fu, e, fr.

def plate(b, t, k, fy, fu, e, fr):
    return dict(b=b, t=t, k=k, fy=fy, fu=fu, e=e, fr=fr)


def class_ttc(rule, scase, P):
    """Plate class of the chord (1, 3, 4); rows 1..4 with edge kinds 2, 2, 2, 1."""
    n = len(P)
    bt = [p['b'] / p['t'] for p in P]
    if scase == 'COMP':
        for j, p in enumerate(P):
            k = round(p['k'])
            if k == 2:
                lim = 625 / math.sqrt(p['fy'] - p['fr']) if rule == 'LRFD' else 625 / math.sqrt(p['fy'])
            elif k == 1:
                lim = 250 / math.sqrt(p['fy'])
            else:
                continue
            if bt[j] > lim:
                return 4
        return 1
    if scase == 'BEND_Y':
        rows = [j for j in range(n) if round(P[j]['k']) == 2]
        if not any(bt[j] > 500 / math.sqrt(P[j]['fy']) for j in rows):
            return 1
        for j in rows:
            p = P[j]
            lim = 625 / math.sqrt(p['fy'] - p['fr']) if rule == 'LRFD' else 625 / math.sqrt(p['fy'])
            if bt[j] > lim:
                return 4
        return 3
    rows = range(0, 3) if scase == 'BEND_X_POS' else range(1, 4)
    rows = [j for j in rows if j < n]
    fyl = min(P[1]['fy'], P[2]['fy'])
    frl = max(P[1]['fr'], P[2]['fr'])

    def compact(j):
        k = round(P[j]['k'])
        if k == 2:
            return 500 / math.sqrt(P[j]['fy'])
        if k == 1:
            return 170 / math.sqrt(P[j]['fy'])
        return None

    def slender(j):
        k = round(P[j]['k'])
        p = P[j]
        if k == 2:
            return 625 / math.sqrt(p['fy'] - p['fr']) if rule == 'LRFD' else 625 / math.sqrt(p['fy'])
        if k == 1:
            return 278 / math.sqrt(fyl - frl) if rule == 'LRFD' else 249 / math.sqrt(fyl)
        return None

    if not any(compact(j) is not None and bt[j] > compact(j) for j in rows):
        return 1
    if any(slender(j) is not None and bt[j] > slender(j) for j in rows):
        return 4
    return 3


def noncomp_ttc(P, scase, sect):
    """Nominal moment of a noncompact chord: interpolation from the plastic moment."""
    Sy, Sz, Mpy, Mpz = sect[4], sect[5], sect[6], sect[7]
    mn = max(Mpy, Mpz)
    if scase == 'BEND_Y':
        for p in P:
            lp = 500 / math.sqrt(p['fy'])
            lr = 625 / math.sqrt(P[0]['fy'] - P[0]['fr'])
            mr = p['fy'] * Sz
            bt = p['b'] / p['t']
            if bt > lp:
                m = Mpz - (bt - lp) / (lr - lp) * (Mpz - mr)
                mn = min(mn, m)
        return mn
    fyf = P[0]['fy'] if scase == 'BEND_X_POS' else P[3]['fy']
    rows = [0, 1, 2] if scase == 'BEND_X_POS' else [1, 2, 3]
    fy2, fr2 = P[1]['fy'], P[1]['fr']
    for j in rows:
        p = P[j]
        if round(p['k']) == 1:
            lp = 170 / math.sqrt(p['fy'])
            lr = 278 / math.sqrt(fy2 - fr2)
        else:
            lp = 500 / math.sqrt(p['fy'])
            lr = 625 / math.sqrt(p['fy'] - p['fr'])
        bt = p['b'] / p['t']
        if bt > lp:
            mr = fyf * Sy if j == 2 else (fy2 - fr2) * Sy
            m = Mpy - (bt - lp) / (lr - lp) * (Mpy - mr)
            mn = min(mn, m)
    return mn


def slender_ttc(P, scase, fcr):
    j = {'BEND_Y': 1, 'BEND_X_POS': 0, 'BEND_X_NEG': 3}[scase]
    p = P[j]
    lr = 625 / math.sqrt(p['fy'] - p['fr'])
    bt = p['b'] / p['t']
    return 77220 / sq(bt) if bt > lr else fcr


def npoints(w52):
    return round(w52) if w52 > TINY else 3


def rows_of(force):
    return [force[i:i + 6] for i in range(0, len(force), 6)]


# ----------------------------------------------------------------------------------------------
# TTC (the LRFD chord check)

def ttc(force, L, memb, P, sect, w52):
    E, G, EG2, PI2E = 210000.0, 80769.23076923077, 8480769230.769231, 2072617.0395804076
    K, Cmy, Cmz = memb[0], memb[2], memb[3]
    A, Iy, Iz, It, Sy, Sz, Mpy, Mpz, Cw = sect[:9]
    F = rows_of(force)
    nc = npoints(w52)
    res = [KEEP] * 20
    fyeff = min([500.0] + [min(p['fy'], 0.8333333333333334 * p['fu']) for p in P])
    res[11] = fyeff
    res[10] = 0.0
    Py = A * fyeff
    notcheck = False
    c14 = class_ttc('LRFD', 'COMP', P)
    res[13] = c14
    if c14 == 4:
        notcheck = True
    ry, rz = math.sqrt(Iy / A), math.sqrt(Iz / A)
    rmin = min(ry, rz)
    lc = math.sqrt(fyeff / 210000) * K * L / (rmin * PI_S)
    res[12], res[16], res[17] = lc / K, K, L
    fcr = fyeff * 0.658 ** (lc * lc) if lc <= 1.5 else fyeff * 0.877 / sq(lc)
    Pn = fcr * A
    scase = 'BEND_X_POS' if F[1][4] - F[0][4] > 0 else 'BEND_X_NEG'
    fyf = P[0]['fy'] if scase == 'BEND_X_POS' else P[3]['fy']
    X1 = math.sqrt(EG2 * A * It) * PI_S / Sy
    X2 = 4 * Cw / Iz * sq(Sy / (G * It))
    lp = 790 / math.sqrt(fyf)
    FL = min(P[1]['fy'], P[2]['fy']) - max(P[1]['fr'], P[2]['fr'])
    lr = X1 / FL * (1 + math.sqrt(1 + X2 * FL * FL))
    lam = L / rz
    last = fcr
    if lp > lam:
        Mltb = Mpy
    elif lr > lam:
        Mltb = Mpy - (Mpy - FL * Sy) * (lam - lp) / (lr - lp)
    else:
        Z = X2 * X1 * X1 / (2 * lam * lam) + 1
        fcrb = 3.900400994235403 * X1 / lam * math.sqrt(Z)
        Mltb = fcrb * Sy
        last = fcrb
    c15 = class_ttc('LRFD', scase, P)
    res[14] = c15
    if c15 == 1:
        Mnl = Mpy
    elif c15 == 3:
        Mnl = noncomp_ttc(P, scase, sect)
    else:
        Mnl = slender_ttc(P, scase, last) * Sy
    Mny = min(Mnl, Mltb)
    c16 = class_ttc('LRFD', 'BEND_Y', P)
    res[15] = c16
    if c16 == 1:
        Mnz = Mpz
    elif c16 == 3:
        Mnz = noncomp_ttc(P, 'BEND_Y', sect)
    else:
        Mnz = f32(0.01)
        notcheck = True
    res[0] = 0.0
    Pey = PI2E * A * sq(ry) / sq(K * L)
    Pez = PI2E * A * sq(rz) / sq(K * L)
    res[7], res[8] = Pey, Pez
    tension = F[1][0] - F[0][0] > 0
    best = 0.0
    for i in range(min(nc, len(F))):
        N, My, Mz = abs(F[i][0]), abs(F[i][4]), abs(F[i][5])
        if tension:
            phi, Pc, Muy, Muz = 0.9, Py, My, Mz
        else:
            phi, Pc = 0.85, Pn
            if nc == 2:
                Muy = Cmy / (1 - N / Pey) * My
                Muz = Cmz / (1 - N / Pez) * Mz
            else:
                Muy, Muz = My, Mz
        r = N / (phi * Pc)
        m = Muy / (0.9 * Mny) + Muz / (0.9 * Mnz)
        u = r + 0.8888888888888888 * m if r >= 0.2 else N / (2 * phi * Pc) + m
        if u > best:
            best = u
            res[0] = u
            res[1:10] = [N if tension else -N, Pc, My, Mny, Mz, Mnz, Pey, Pez, 1.0]
    if notcheck:
        res[0] = 999.0
    return res


# ----------------------------------------------------------------------------------------------
# GEN_beam (the general LRFD check)

def gen_beam(force, L, memb, P, sect):
    PI2 = 9.869604950382893
    K, Cmy, Cmz = memb[0], memb[2], memb[3]
    A, Iy, Iz = sect[0], sect[1], sect[2]
    Mpy, Mpz = sect[6], sect[7]
    fy, fu, E = P[0]['fy'], P[0]['fu'], P[0]['e']
    F = rows_of(force)
    res = [KEEP] * 20
    fyeff = min(fy, 0.8333333333333334 * fu)
    res[11] = fyeff
    Py = A * fyeff
    ry, rz = math.sqrt(Iy / A), math.sqrt(Iz / A)
    rmin = min(ry, rz)
    lc = K * L / (rmin * PI_S) * math.sqrt(fy / E)
    res[12] = lc / K
    fcr = fy * 0.658 ** (lc * lc) if lc <= 1.5 else fy * 0.877 / sq(lc)
    Pn = fcr * A
    res[10] = res[13] = res[14] = res[15] = 0.0
    res[16], res[17] = K, L
    N = max(abs(F[0][0]), abs(F[1][0]))
    My = max(abs(F[0][4]), abs(F[1][4]))
    Mz = max(abs(F[0][5]), abs(F[1][5]))
    Pey = PI2 * E * A * sq(ry) / sq(K * L)
    Pez = PI2 * E * A * sq(rz) / sq(K * L)
    tension = F[1][0] - F[0][0] > 0
    if tension:
        phi, Pc, Muy, Muz = 0.9, Py, My, Mz
    else:
        phi, Pc = 0.85, Pn
        Muy = Cmy / (1 - N / Pey) * My
        Muz = Cmz / (1 - N / Pez) * Mz
    r = N / (phi * Pc)
    m = Muy / (0.9 * Mpy) + Muz / (0.9 * Mpz)
    res[0] = r + 0.8888888888888888 * m if r >= 0.2 else N / (2 * phi * Pc) + m
    res[1:10] = [N if tension else -N, Pc, My, Mpy, Mz, Mpz, Pey, Pez, 1.0]
    return res


# ----------------------------------------------------------------------------------------------
# ttc_wsd (the allowable-stress chord check)

def col_allow(s, F, E):
    cc = math.sqrt(19.739209900765786 * E / F)
    if s > cc:
        return 118.43525940459472 * E / (23 * s * s)
    return F * (1 - s * s / (2 * cc * cc)) / (1.6666666666666667 + 3 * s / (8 * cc) - s ** 3 / (8 * cc ** 3))


def ttc_wsd(force, L, memb, P, sect, w52, w53):
    K, Cmy, Cmz = memb[0], memb[2], memb[3]
    A, Iy, Iz, It, Sy, Sz, Mpy, Mpz = sect[:8]
    E = P[0]['e']
    F = rows_of(force)
    nc = npoints(w52)
    w = w53 if w53 > TINY else 1.0
    res = [KEEP] * 20
    fyeff = min([500.0] + [min(p['fy'], 0.8333333333333334 * p['fu']) for p in P])
    res[11], res[10] = fyeff, 0.0
    Ft = w * 0.6 * fyeff
    flag = False
    c14 = class_ttc('WSD', 'COMP', P)
    res[13] = c14
    ry, rz = math.sqrt(Iy / A), math.sqrt(Iz / A)
    fy1 = P[0]['fy']
    scase = 'BEND_X_POS' if F[1][4] - F[0][4] > 0 else 'BEND_X_NEG'
    fyf = P[0]['fy'] if scase == 'BEND_X_POS' else P[3]['fy']
    if c14 < 4:
        Fa = w * min(col_allow(K * L / ry, fyf, E), col_allow(K * L / rz, fy1, E))
    else:
        Fa = f32(0.01)
        flag = True
    res[12] = math.sqrt(fy1 / E) * (K * L / rz) / PI_S / K
    res[16], res[17] = K, L
    def bending_allowable(cls, fy):
        # class 1: 0.66 Fy, class 3: 0.6 Fy (both times w), class 4: the fixed 0.01
        return {1: w * f32(0.66) * fy, 3: w * f32(0.6) * fy}.get(cls, f32(0.01))

    if L / rz <= 25860 * math.sqrt(It * A / Mpz):
        res[15] = class_ttc('WSD', 'BEND_Y', P)
        Fbz = bending_allowable(res[15], fy1)
        res[14] = class_ttc('WSD', scase, P)
        Fby = bending_allowable(res[14], fyf)
        flag = flag or res[14] == 4 or res[15] == 4
    else:
        Fby = Fbz = f32(0.01)
        res[14] = res[15] = 4
        flag = True
    Fey = w * 118.43525940459472 * E / (23 * sq(K * L / ry))
    Fez = w * 118.43525940459472 * E / (23 * sq(K * L / rz))
    tension = F[1][0] - F[0][0] > 0
    best = 0.0
    npt = min(nc, len(F))
    for i in range(npt):
        fa, fby, fbz = abs(F[i][0]) / A, abs(F[i][4]) / Sy, abs(F[i][5]) / Sz
        u = fa / Ft + fby / Fby + fbz / Fbz
        if u > best:
            best = u
            res[0] = u
            res[1:10] = [fa if tension else -fa, Ft, fby, Fby, fbz, Fbz, Fey, Fez, 0.0]
    if F[1][0] - F[0][0] < 0:
        pts = []
        if nc == 2:
            pts = [(0, True), (1, True)]
        elif nc == 3 and len(F) >= 3:
            pts = [(2, False)]
        for i, amp in pts:
            fa, fby, fbz = abs(F[i][0]) / A, abs(F[i][4]) / Sy, abs(F[i][5]) / Sz
            if amp:
                u = fa / Fa + Cmy * fby / ((1 - fa / Fey) * Fby) + Cmz * fbz / ((1 - fa / Fez) * Fbz)
            else:
                u = fa / Fa + fby / Fby + fbz / Fbz
            if u > best:
                best = u
                res[0] = u
                res[1:10] = [-fa, Fa, fby, Fby, fbz, Fbz, Fey, Fez, 0.0]
    res[0] = 999.0 if flag else best
    return res


# ----------------------------------------------------------------------------------------------
# API pipe checks

def api_pipe(lrfd, wall, sect, memb, L, inputs, force):
    """Result words 1-29 of API_LRFD_Pipe (lrfd) or API_WSD_Pipe; words 19, 20 kept."""
    R, t, Fy, Fu, E = wall
    A, Iy, It, S, Z = sect
    K, case = memb[0], int(memb[1])
    w52, w53, p = inputs
    nc = npoints(w52)
    a = w53 if w53 > TINY else 1.0
    F = rows_of(force)
    res = [KEEP] * 29
    fye = min(Fy, 0.8333333333333334 * Fu)
    Dt = 2 * R / t
    res[11], res[10] = fye, Dt
    Fxe = 0.6 * E / Dt
    if Dt <= 60:
        Fxc, Fxl, res[13] = Fy, None, 1.0
    else:
        Fxl = (1.64 - 0.23 * Dt ** 0.25) * Fy
        Fxc, res[13] = min(Fxe, Fxl), 4.0
    r = math.sqrt(Iy / A)
    if lrfd:
        lam = (K * L / (PI_S * r)) * math.sqrt(Fxc / E)
        Fe = Fxc / sq(lam)
        Fcn = a * Fxc * (1 - 0.25 * sq(lam)) if lam < 1.4142135623730951 else a * Fxc / sq(lam)
        Fcol = Fcn
    else:
        klr = K * L / r
        lam = math.sqrt(Fxc / E) * klr / PI_S
        Fe = Fxc / sq(lam)
        cc = math.sqrt(19.739209900765786 * E / Fxc)
        if klr > cc:
            Fcol = a * 118.43525940459472 * E / (23 * sq(klr))
        else:
            Fcol = a * Fxc * (1 - sq(klr) / (2 * sq(cc))) / (1.6666666666666667 + 3 * klr / (8 * cc) - klr ** 3 / (8 * cc ** 3))
        Ft = 0.6 * a * fye
    res[12], res[16], res[17] = lam, K, L
    if Dt < 10340 / Fy:
        Fb = a * (Z / S) * Fy if lrfd else 0.75 * a * Fy
        res[14] = res[15] = 1.0
    elif Dt <= 20680 / Fy:
        Fb = a * (1.13 - 2.58 * Fy * (2 * R) / (E * t)) * (Z / S) * Fy if lrfd else a * Fy * (0.84 - 1.74 * Fy * Dt / E)
        res[14] = res[15] = 3.0
    elif Dt <= 300:
        Fb = a * (0.94 - 0.76 * Fy * (2 * R) / (E * t)) * (Z / S) * Fy if lrfd else a * Fy * (0.72 - 0.58 * Fy * Dt / E)
        res[14] = res[15] = 3.0
    else:
        raise ValueError('no bending strength')
    hoop = p / E > 2.3809523809523808e-6
    Rt = R / t
    Fhe = 0.0
    if hoop:
        M = (L / R) * math.sqrt(R / t)
        if lrfd:
            if M < 1.5:
                Ch = 0.8
            elif M < 1.65 * Rt:
                Ch = 0.737 / (M - 0.579)
            elif M < 3.2 * Rt:
                Ch = 0.22 / Rt + 1.68 * Rt ** 3 / M ** 4
            else:
                Ch = 0.22 / Rt
            Fhe = E * Ch / Rt
            Fhc = Fhe if 0.55 * Fy > Fhe else min(Fy, 0.7 * Fy * (Fhe / Fy) ** 0.4)
        else:
            if M < 1.5:
                Ch = 0.8
            elif M < 3.5:
                Ch = 0.755 / (M - 0.559)
            elif M < 1.65 * Rt:
                Ch = 0.736 / (M - 0.636)
            else:
                Ch = 0.22 / Rt + (1.68 * Rt ** 3 / M ** 4 if M < 3.2 * Rt else 0.0)
            Fhe = E * Ch / Rt
            if Fhe < 0.55 * Fy:
                Fhc = Fhe
            elif Fhe < 1.6 * Fy:
                Fhc = 0.45 * Fy + 0.18 * Fhe
            elif Fhe < 6.26 * Fy:
                Fhc = 1.31 * Fy / (Fy / Fhe + 1.15)
            else:
                Fhc = Fy
    else:
        Fhc = Fy
    fh = p * R / t
    if lrfd:
        Fv = Fy / 1.7320508075688772
    else:
        Fv = 0.4 * Fy
        SFx, SFb, SFxc, SFh = 1.25, Fy / (1.33 * Fb), 1.5, 1.5
    res[0] = 0.0
    res[20] = res[21] = res[22] = res[23] = 0.0
    hoopw = [-fh, Fhc, Fhe, Fxl if Fxl is not None else 0.0, Fxe]
    tension = F[1][0] - F[0][0] > 0
    if lrfd:
        Fep = 0.85 * Fe
    else:
        Fep = Fe

    def cm(fa):
        if case == 3:
            return min(max(1 - 0.4 * fa / Fep, 0.6), 0.85)
        if case == 2:
            raise ValueError('case 2 keeps an earlier factor')
        return 0.85

    for i in range(min(nc, len(F))):
        N, Qy, Qz, Mx, My, Mz = F[i]
        fa = abs(N) / A
        fv = math.sqrt(sq(2 * Qy / A) + sq(2 * Qz / A))
        fvt = R * abs(Mx) / It
        fby, fbz = abs(My) / S, abs(Mz) / S
        fb = math.sqrt(sq(fby) + sq(fbz))
        checks = []  # (number, value, words {index: value})
        vf = 0.95 if lrfd else 1.0
        checks.append((7, fv / (vf * Fv), {1: fv, 2: Fv}))
        checks.append((8, fvt / (vf * Fv), {1: fvt, 2: Fv}))
        if hoop:
            v = fh / (0.8 * Fhc) if lrfd else SFh * fh / Fhc
            checks.append((9, v, {1: -fh, 2: Fhc}))
        bend = {3: fby, 4: Fb, 5: fbz, 6: Fb}
        if tension:
            tw = {**bend, **{1: fa, 2: Fy if lrfd else Ft, 7: 0.0, 8: 0.0, 9: 2.0}}
            for k, v in enumerate(hoopw):
                tw[24 + k] = v
            if lrfd:
                v1 = 1 - math.cos(1.5707963705062866 * fa / (0.95 * Fy)) + fb / (0.95 * Fb)
            else:
                v1 = fb / Fb + fa / Ft
            checks.append((1, v1, tw))
            if hoop:
                if lrfd:
                    AA = (fa + fb - 0.5 * fh) / (0.95 * Fy)
                    B = fh / (0.8 * Fhc)
                    eta = 5 - 4 * Fhc / Fy
                    if AA > 0:
                        checks.append((2, AA * AA + B ** (2 * eta) + 0.6 * abs(AA) * B, tw))
                    fx = fb + 0.5 * fh - fa
                    if fx - 0.4 * Fhe > 0 and 0.85 * Fxe - 0.4 * Fhe > 0:
                        w61 = {**bend, **{1: fa, 2: Fcn, 7: Fe, 8: Fe, 9: 0.0}}
                        for k, v in enumerate(hoopw):
                            w61[24 + k] = v
                        checks.append((61, (fx - 0.4 * Fhe) / (0.85 * Fxe - 0.4 * Fhe) + sq(fh / (0.8 * Fhe)), w61))
                else:
                    AA = SFx * (fb - 0.5 * fh + fa) / Fy
                    B = SFh * fh / Fhc
                    if AA > 0:
                        checks.append((2, AA * AA + B * B + 0.6 * abs(AA) * B, tw))
        else:
            cw = {**bend, **{1: -fa, 2: Fcol, 7: Fe, 8: Fe, 9: 2.0}}
            for k, v in enumerate(hoopw):
                cw[24 + k] = v
            c = cm(fa)
            if lrfd:
                v3 = fa / (0.85 * Fcn) + math.sqrt(sq(c * fby) + sq(c * fbz)) / (0.95 * Fb)
            else:
                v3 = fa / Fcol + math.sqrt(sq(c * fby) + sq(c * fbz)) / Fb
            checks.append((3, v3, cw))
            if not lrfd:
                checks.append((41, fb / Fb + fa / (0.6 * Fy), cw))
            if lrfd:
                checks.append((4, 1 - math.cos(1.5707963705062866 * (fa + 0.5 * fh) / (0.85 * Fxc)) + fb / (0.95 * Fb), cw))
                checks.append((5, (fa + 0.5 * fh) / (0.85 * Fxc), {**cw, **{9: 0.0}}))
            elif hoop:
                checks.append((4, fb * SFb / Fy + SFxc * (0.5 * fh + fa) / Fxc, cw))
            if hoop:
                fx = fb + 0.5 * fh + fa
                if lrfd:
                    if fx - 0.4 * Fhe > 0 and 0.85 * Fxe - 0.4 * Fhe > 0:
                        checks.append((6, (fx - 0.4 * Fhe) / (0.85 * Fxe - 0.4 * Fhe) + sq(fh / (0.8 * Fhe)), {**cw, **{9: 0.0}}))
                else:
                    h2 = 0.5 * Fhe / SFh
                    if fx - h2 > 0 and Fxe / SFxc - h2 > 0:
                        checks.append((6, (fx - h2) / (Fxe / SFxc - h2) + sq(SFh * fh / Fhe), {**cw, **{9: 0.0}}))
                    AA = SFx * (fb - 0.5 * fh - fa) / Fy
                    B = SFh * fh / Fhc
                    if fb > 0.5 * fh + fa and AA > 0:
                        checks.append((21, AA * AA + B * B + 0.6 * abs(AA) * B, {**cw, **{7: 0.0, 8: 0.0}}))
        for num, v, words in checks:
            res[21 + i] = max(res[21 + i], v)
            if v > res[0]:
                res[0] = v
                res[20] = float(num)
                for k, x in words.items():
                    res[k] = x
    return res


# ----------------------------------------------------------------------------------------------

def fmt(x):
    return x if isinstance(x, str) else repr(float(x))


def show(name, words):
    print('%s:\n  {%s}' % (name, ', '.join(fmt(x) for x in words)))


def pipe_section(D, t):
    """A, Iy, It, S, Z of a tube of outer diameter D and wall t."""
    di = D - 2 * t
    A = math.pi / 4 * (D ** 2 - di ** 2)
    Iy = math.pi / 64 * (D ** 4 - di ** 4)
    return (A, Iy, 2 * Iy, 2 * Iy / D, (D ** 3 - di ** 3) / 6)


# Rows of the chord checks: plates of different yield, Fu/1.2 below Fy in rows 1 and 4, so the
# effective yield (355, row 2) differs from the yield of every other row.
MIXED_CHORD = [plate(560.0, 20.0, 2.0, 420.0, 480.0, 210000.0, 50.0),
               plate(300.0, 20.0, 2.0, 355.0, 461.5, 210000.0, 50.0),
               plate(250.0, 25.0, 2.0, 390.0, 470.0, 210000.0, 50.0),
               plate(150.0, 15.0, 1.0, 460.0, 520.0, 210000.0, 50.0)]
CHORD_SECT = [20500.0, 520000000.0, 310000000.0, 24000000.0, 2821000.0813007355, 2093000.0603199005,
              1100500000.0, 816500000.0, 10.0, 901.0]
MEMB = [1.0, 0.8, 0.85, 0.6, 0.8, 0.8, 0.8, 0.8]
GEN_SECT = [24576.0, 940000000.0, 430000000.0, 700000000.0, 3094000.0891685486, 2184000.062942505,
            1207000000.0, 852000000.0, 0.0, 0.0]

if __name__ == '__main__':
    # GEN_beam: Fu/1.2 = 333.3 below Fy = 355; the column uses Fy, the tension capacity Fyeff.
    show('GEN_beam compression, Fu/1.2 below Fy',
         gen_beam([-3000000.0, 0, 0, 0, 200000000.0, 50000000.0, -3000000.0, 0, 0, 0, -250000000.0, 20000000.0],
                  8000.0, MEMB, [plate(0.0, 0.0, 0.0, 355.0, 400.0, 205000.0, 0.0)], GEN_SECT))
    # TTC: short chord (Mltb = Mpy), classes 1, 3, 3: noncomp_ttc for BEND_X_POS and BEND_Y.
    show('TTC mixed yields, My grows',
         ttc([-2500000.0, 0, 0, 0, 100000000.0, 40000000.0, -2000000.0, 0, 0, 0, 300000000.0, 50000000.0],
             3000.0, MEMB, MIXED_CHORD, CHORD_SECT, 2.0))
    print('  noncomp_ttc BEND_X_POS', repr(noncomp_ttc(MIXED_CHORD, 'BEND_X_POS', CHORD_SECT)),
          'BEND_Y', repr(noncomp_ttc(MIXED_CHORD, 'BEND_Y', CHORD_SECT)))
    # noncomp_ttc on a chord of plates of thickness 1 whose yields differ row by row (Sy 2, Sz 1.5,
    # Mpy 1000, Mpz 1200): each row's limit and Mr take that row's own Fy.
    mixed = [plate(26, 1, 2, 400, 0, 0, 144), plate(34, 1, 2, 324, 0, 0, 144), plate(20, 1, 2, 484, 0, 0, 144),
             plate(18, 1, 1, 289, 0, 0, 144)]
    sect_t = [0, 0, 0, 0, 2.0, 1.5, 1000.0, 1200.0]
    for scase in ('BEND_Y', 'BEND_X_POS', 'BEND_X_NEG'):
        print('noncomp_ttc of mixed yields', scase, repr(noncomp_ttc(mixed, scase, sect_t)))
    # ttc_wsd: My falls (BEND_X_NEG, Fyf = Fy4 = 460), two check points; the amplified formula at
    # end 2 governs with Fa = min(Fa(K L/ry, Fyf), Fa(K L/rz, Fy1)).
    show('ttc_wsd mixed yields, My falls',
         ttc_wsd([-3500000.0, 0, 0, 0, 300000000.0, 40000000.0, -4000000.0, 0, 0, 0, 100000000.0, -60000000.0],
                 6000.0, MEMB, MIXED_CHORD, CHORD_SECT, 2.0, 0.0))
    # API pipes, D 500, t 12.5 (D/t 40).
    wall = (250.0, 12.5, 355.0, 470.0, 210000.0)
    sect = pipe_section(500.0, 12.5)
    print('pipe section', ', '.join(repr(x) for x in sect))
    # Slender column (lambda above sqrt 2), moment-factor case 3: point 1 within Fe', point 2
    # beyond it (Cm held at 0.6), point 3 within.
    show('LRFD slender column, case 3, end 2 past Fe\'',
         api_pipe(True, wall, sect, (1.0, 3.0), 30000.0, (0.0, 0.0, 0.0),
                  [-800000.0, 0, 0, 0, 20000000.0, 10000000.0, -1200000.0, 0, 0, 0, -30000000.0, 10000000.0,
                   -1000000.0, 0, 0, 0, 25000000.0, 5000000.0]))
    show('WSD slender column, case 3, end 2 past Fe\'',
         api_pipe(False, wall, sect, (1.0, 3.0), 30000.0, (0.0, 0.0, 0.0),
                  [-500000.0, 0, 0, 0, 20000000.0, 10000000.0, -1400000.0, 0, 0, 0, -30000000.0, 10000000.0,
                   -900000.0, 0, 0, 0, 25000000.0, 5000000.0]))
    # Stocky column under pressure 1 MPa: check 5 governs, its word 10 is 0.
    show('LRFD check 5 governs',
         api_pipe(True, wall, sect, (1.0, 0.0), 3000.0, (0.0, 0.0, 1.0),
                  [-2800000.0, 0, 0, 0, 5000000.0, 0, -2870000.0, 0, 0, 0, -5000000.0, 0,
                   -2850000.0, 0, 0, 0, 0, 0]))
