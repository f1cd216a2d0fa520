#!/usr/bin/env python3
"""Writes the expected profile files of the wavprof end-to-end tests.

An independent replay in plain python3 (no project code) of what wavprof writes for each test
sea: 100 points from the sea bottom to the top of the profile, each line (10F11.3) z of the point,
then u, v, w, ax, ay, az (kinematics) or the total, dynamic and hydrostatic pressure in units of
100000 Pa. The formulas are those of the linear wave (elevation, kinematics of the reduced
surface, pressure), the irregular sea of deep-water components and the current record with its
depth profile. Run from anywhere:

    python3 wavprof/testdata/make_profiles.py            # rewrites the files beside this script
    python3 wavprof/testdata/make_profiles.py --check    # compares instead, exit 1 on a difference
"""

import math
import os
import struct
import sys


def single(x):
    """x rounded to a 4-byte real and widened again."""
    return struct.unpack("f", struct.pack("f", x))[0]


TWO_PI = 6.2831854        # 2 pi of the linear-wave formulas
DEGREE = 0.01745329277777778  # radians per degree
SHALLOW = single(0.05)    # d / L0 below this: shallow water
G_MEMBER = single(9.81)   # gravity of the fictitious member
DIAMETER = single(1.0e-4)  # its diameter
RHO = 1024.0
RHO_G = 10045.4404296875  # 1024 times 9.81 in single precision
G = 9.81                  # gravity of the pressure formulas and the deep-water dispersion


# --- tables, ramp and current ----------------------------------------------------------------

def tabint(x, pairs):
    """Piecewise-linear lookup in (x, y) pairs, extrapolated along the end segments."""
    n = len(pairs)
    if n < 2:
        return single(-9.99e30)
    def seg(i, anchor):  # segment (i-1, i), 1-based, anchored at point `anchor`
        (x0, y0), (x1, y1) = pairs[i - 2], pairs[i - 1]
        xa, ya = pairs[anchor - 1]
        return ya + (y1 - y0) / (x1 - x0) * (x - xa)
    if x >= pairs[-1][0]:
        return seg(n, n)
    if x <= pairs[0][0]:
        return seg(2, 1)
    for i in range(2, n + 1):
        if x <= pairs[i - 1][0]:
            return seg(i, i - 1)
    return single(-9.99e30)


def ramp(t, period, xp, table):
    if len(table) < 2:
        return 1.0
    return tabint(xp - single(1.56) * period * t, table)


def current(cur, p, t):
    """Velocity (vx, vy, 0) of a current record at point p."""
    theta = cur["direction"] * DEGREE
    h = p[2] - cur["level"]
    prof = cur["profile"]
    if h <= prof[0][0]:
        speed = 0.0
    else:
        speed = cur["speed"]
        if len(prof) >= 2:
            speed = speed * tabint(h, prof)
    return [speed * math.cos(theta), speed * math.sin(theta), 0.0]


# --- linear wave -------------------------------------------------------------------------------

def wave_number(period, d, g):
    l0 = g * (period * period) / TWO_PI
    u = d / l0
    if u < SHALLOW:
        return TWO_PI / (period * math.sqrt(g * d))
    if u <= 0.5:
        length = l0
        for _ in range(3):
            length = l0 * math.tanh(TWO_PI * d / length)
        return TWO_PI / length
    return TWO_PI / l0


def linear_elevation(w, t, q):
    theta = w["direction"] * DEGREE
    xp = q[0] * math.cos(theta) + q[1] * math.sin(theta)
    omega = TWO_PI / w["period"]
    k = wave_number(w["period"], w["depth"], q[3])
    r = ramp(t, w["period"], xp, w["ramp"])
    return w["amplitude"] * r * math.sin(omega * t - w["phase"] - k * xp)


def linear_kinematics(w, t, q, eta, g):
    """Velocity and acceleration of one linear record under the surface SWL + eta, evaluated
    at the reduced surface (the record's own elevation taken off)."""
    a, period, phase, swl, d = w["amplitude"], w["period"], w["phase"], w["level"], w["depth"]
    theta = w["direction"] * DEGREE
    e = linear_elevation(w, t, q)
    s = swl + eta
    sr = s - e
    xi = q[0] * math.cos(theta) + q[1] * math.sin(theta)
    z = q[2]
    if z - s >= 0:
        return [0.0] * 3, [0.0] * 3
    zs = z - sr if z < sr else 0.0
    amp = a * ramp(t, period, xi, w["ramp"])
    omega = TWO_PI / period
    l0 = period * g * period / TWO_PI
    ratio = d / l0
    lg = (g / TWO_PI) * period * period
    if ratio < SHALLOW:
        k = TWO_PI / (math.sqrt(d * g) * period)
        fh, fv = 1 / (k * d), (zs + d) / d
    elif ratio <= 0.5:
        t1 = math.tanh(TWO_PI * ratio)
        t2 = math.tanh(TWO_PI * d / (t1 * lg))
        t3 = math.tanh(TWO_PI * d / (t2 * lg))
        k = TWO_PI / (t3 * lg)
        fh = math.cosh(k * (zs + d)) / math.sinh(k * d)
        fv = math.sinh(k * (zs + d)) / math.sinh(k * d)
    else:
        k = TWO_PI / lg
        fh = fv = math.exp(k * zs)
    psi = omega * t - phase - k * xi
    ct, st, sp, cp = math.cos(theta), math.sin(theta), math.sin(psi), math.cos(psi)
    vel = [ct * omega * amp * sp * fh, st * omega * amp * sp * fh, omega * amp * cp * fv]
    acc = [ct * omega * omega * amp * cp * fh, st * omega * omega * amp * cp * fh, -(omega * omega * amp * sp * fv)]
    return vel, acc


def linear_pressure(w, t, p, cur):
    """Total pressure (Pa) of a linear record at point p with the current cur at the point."""
    swl, d, period = w["level"], w["depth"], w["period"]
    q = [p[0] - t * cur[0], p[1] - t * cur[1], p[2] - t * cur[2], G]
    eta = linear_elevation(w, t, q)
    z = p[2]
    if not swl + eta > z:
        return 0.0
    ps = (swl - z) * RHO * G
    # dynamic part
    s = swl + eta
    theta = w["direction"] * DEGREE
    xi = q[0] * math.cos(theta) + q[1] * math.sin(theta)
    zeta = z - s
    if zeta >= 0:
        pd = 0.0
    else:
        amp = w["amplitude"] * ramp(t, period, xi, w["ramp"])
        omega = TWO_PI / period
        ratio = d / (period * G * period / TWO_PI)
        lg = 1.5613099686665304 * period * period
        if ratio < SHALLOW:
            k, f = TWO_PI / (math.sqrt(G * d) * period), 1.0
        elif ratio <= 0.5:
            t1 = math.tanh(TWO_PI * ratio)
            t2 = math.tanh(TWO_PI * d / (t1 * lg))
            t3 = math.tanh(TWO_PI * d / (t2 * lg))
            k = TWO_PI / (t3 * lg)
            f = math.cosh(k * (zeta + d)) / math.cosh(k * d)
        else:
            k = TWO_PI / lg
            f = math.exp(k * zeta)
        pd = RHO * G * amp * math.sin(omega * t - w["phase"] - k * xi) * f
    total = ps + pd
    return total if total > 0 else 0.0


# --- irregular sea (deep-water components) ----------------------------------------------------

def irregular_elevation(w, t, q):
    total = 0.0
    for a, omega, phi, beta in w["components"]:
        if a < 1.0e-10:
            continue
        xpp = q[0] * math.cos(beta) + q[1] * math.sin(beta)
        k = omega * omega / G
        total += a * math.sin(omega * t - k * xpp - phi)
    theta = w["direction"] * DEGREE
    xp = q[0] * math.cos(theta) + q[1] * math.sin(theta)
    return ramp(t, w["period"], xp, w["ramp"]) * total


def irregular_component(q, t, swl, eta, a, omega, theta, phi):
    zeta = q[2] - (swl + eta)
    if zeta >= 0:
        return [0.0] * 3, [0.0] * 3
    k = omega * omega / G
    e = math.exp(k * zeta)
    xi = q[0] * math.cos(theta) + q[1] * math.sin(theta)
    psi = omega * t - phi - k * xi
    ct, st, sp, cp = math.cos(theta), math.sin(theta), math.sin(psi), math.cos(psi)
    o2 = omega * omega
    vel = [ct * omega * a * sp * e, st * omega * a * sp * e, omega * a * cp * e]
    acc = [ct * o2 * a * cp * e, st * o2 * a * cp * e, -(o2 * a * sp * e)]
    return vel, acc


# --- one profile -------------------------------------------------------------------------------

def profile_points(sea, x, y):
    zb, sl, crest = sea["z_botm"], sea["surlev"], sea["crest_max"]
    h = crest if crest > 0.1 else min((sl - zb) / 5, 30.0)
    first, last = [x, y, zb], [x, y, sl + h]
    n = 100
    pts = [first]
    for i in range(1, n - 1):
        d = i / (n - 1)
        pts.append([d * last[j] + (1 - d) * first[j] for j in range(3)])
    pts.append(last)
    return pts


def kinematics(sea, records, t, p, curvec):
    """u, v, w, ax, ay, az at point p from the case's records (a linear or an irregular sea)."""
    waves = [r for r in records if r["type"] <= 1000]
    r1 = records[0]
    if r1["level"] - r1["depth"] >= p[2]:
        return [0.0] * 6
    c = curvec[0:3]
    q = [p[0] - t * curvec[3], p[1] - t * curvec[4], p[2] - t * curvec[5], G_MEMBER]
    wave_type = waves[-1]["type"] if waves else 0
    if wave_type == 1:
        eta = sum(linear_elevation(w, t, q) for w in waves)
    elif wave_type == 8:
        eta = irregular_elevation(r1, t, q)
    else:
        return [0.0] * 6
    zeta = p[2] - (r1["level"] + eta)
    if 0.5 * DIAMETER - zeta <= 0:  # dry
        return [0.0] * 6
    vel, acc = [0.0] * 3, [0.0] * 3
    if wave_type == 1:
        for w in waves:
            v, a = linear_kinematics(w, t, q, eta, G_MEMBER)
            vel = [vel[j] + sea["krf"] * v[j] for j in range(3)]
            acc = [acc[j] + a[j] for j in range(3)]
    else:
        for a, omega, phi, theta in r1["components"]:
            if a < 1.0e-10:
                continue
            v, ac = irregular_component(q, t, r1["level"], eta, a, omega, theta, phi)
            vel = [vel[j] + sea["krf"] * v[j] for j in range(3)]
            acc = [acc[j] + ac[j] for j in range(3)]
    return [vel[j] + c[j] for j in range(3)] + acc


def profile(sea, t, x, y, pressure):
    pts = profile_points(sea, x, y)
    records = active_records(sea, t)
    lines = []
    curs = [r for r in records if r["type"] > 1000]
    cur = curs[-1] if curs else None
    ref = [0.0] * 3
    if cur and sea["idoppoff"] == 0:
        ref = [v * sea["currbloc"] for v in current(cur, [0.0, 0.0, sea["zcurdopp"]], t)]
    for p in pts:
        vals = [0.0] * 9
        if records and p[2] >= sea["z_botm"]:
            here = [v * sea["currbloc"] for v in current(cur, p, t)] if cur else [0.0] * 3
            curvec = here + ref
            if pressure:
                waves = [r for r in records if r["type"] <= 1000]
                if waves:
                    pr = linear_pressure(waves[0], t, p, here)
                    ph = (sea["surlev"] - p[2]) * RHO_G
                    vals[6:9] = [pr / 100000, (pr - ph) / 100000, ph / 100000]
            else:
                vals[0:6] = kinematics(sea, records, t, p, curvec)
        lines.append("".join("%11.3f" % v for v in [p[2]] + vals) + "\n")
    return "".join(lines)


# --- load cases --------------------------------------------------------------------------------

def history_factor(h, t):
    """Factor of a quarter-sine rise (type 3) at time t."""
    kind, _, factor, start, rise, end = h
    assert kind == 3
    factor = 1.0 if abs(factor) <= single(1e-10) else factor
    start = 0.0 if abs(start) <= single(1e-10) else start
    end = 1.0e6 if abs(end) <= single(1e-10) else end
    if t < start + 1e-9 or t > end + 1e-9:
        return 0.0
    if t <= start + rise + 1e-9:
        return factor * math.sin((t - start) * single(math.pi / 2) / rise)
    return factor


def active_records(sea, t):
    """Records of the first load case whose history factor at t is not 0 and that holds records."""
    for case, hist in sea["pairs"]:
        if abs(history_factor(sea["histories"][hist - 1], t)) > 1e-9 and sea["cases"][case - 1]:
            return sea["cases"][case - 1]
    return []


def linear(a, period, direction, phase, level=0.0, depth=50.0):
    return {"type": 1, "amplitude": a, "period": period, "direction": direction, "phase": phase,
            "level": level, "depth": depth, "ramp": []}


def current_record(speed, direction, level, profile_pairs):
    return {"type": 1001, "speed": speed, "direction": direction, "level": level, "profile": profile_pairs}


# The linear sea of the tests: A = 2 m, T = 10 s, 30 degrees, phase 0.3, depth 50 m; current 1 m/s
# to 90 degrees with the profile (0, 0.5), (50, 1) above z0 = -50 m; KRF 0.5, CurrBloc 0.75,
# reference current at -10 m; a quarter-sine rise over 0 s from `start`.
WAVE = linear(2, 10, 30, 0.3)
CURRENT = current_record(1, 90, -50, [(0, 0.5), (50, 1)])
TEST_SEA = {"surlev": 0.0, "z_botm": -50.0, "crest_max": 0.0, "krf": single(0.5), "currbloc": single(0.75),
            "zcurdopp": -10.0, "idoppoff": 0, "cases": [[WAVE, CURRENT]], "pairs": [(1, 1)],
            "histories": [(3, 0, 1, 0, 0, 0)]}
# The builder's linear-sea preset: the wave of phase 0, KRF 1, CurrBloc 1, no reference current,
# rise over 1 s.
PRESET_SEA = dict(TEST_SEA, krf=1.0, currbloc=1.0, zcurdopp=0.0, idoppoff=1, histories=[(3, 0, 1, 0, 1, 0)],
                  cases=[[linear(2, 10, 30, 0), CURRENT]])
# Two load cases, the first held off (its rise starts at t = 100) with another sea; the second, the
# active one, holds the test sea's records or an irregular sea.
OTHER = [linear(1, 7, -40, 1.1), current_record(0.4, 200, -50, [(0, 1), (50, 1)])]
IRREGULAR = {"type": 8, "amplitude": 0, "period": 10, "direction": 0, "phase": 0, "level": 0.0, "depth": 80.0,
             "ramp": [], "components": [(1.0, 0.6, 0.2, 0.5), (0.5, 0.9, 1.0, -0.3), (0.0, 0.7, 0.0, 0.0)]}
TWO_CASES = dict(TEST_SEA, cases=[OTHER, [WAVE, CURRENT]], pairs=[(1, 1), (2, 2)],
                 histories=[(3, 0, 1, 100, 0, 0), (3, 0, 1, 0, 0, 0)])
TWO_CASES_IRREGULAR = dict(TWO_CASES, cases=[OTHER, [IRREGULAR]], z_botm=-80.0)

# file: (sea, t, x, y, pressure)
FILES = {
    "lin_kin_001.txt": (TEST_SEA, 0.5, 3, 4, False),
    "lin_kin_002.txt": (TEST_SEA, 1.0, 3, 4, False),
    "lin_kin_725.txt": (TEST_SEA, 7.25, 3, 4, False),
    "lin_pres_001.txt": (TEST_SEA, 7.25, 3, 4, True),
    "lin_zero.txt": (dict(TEST_SEA, histories=[(3, 0, 1, 100, 0, 0)]), 0.5, 3, 4, False),
    "preset_kin_001.txt": (PRESET_SEA, 0.5, 5, -5, False),
    "preset_pres_001.txt": (PRESET_SEA, 0.5, 5, -5, True),
    "irr_kin_001.txt": (TWO_CASES_IRREGULAR, 3.0, 4, 2, False),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    check = "--check" in sys.argv[1:]
    differ = False
    for name, (sea, t, x, y, pressure) in FILES.items():
        text = profile(sea, t, x, y, pressure)
        path = os.path.join(here, name)
        if check:
            with open(path) as f:
                if f.read() != text:
                    print("differs:", name)
                    differ = True
        else:
            with open(path, "w") as f:
                f.write(text)
    sys.exit(1 if differ else 0)


if __name__ == "__main__":
    main()
