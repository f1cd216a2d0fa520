#!/usr/bin/env python3
"""Prints the expected values of two wavprof kernel tests, replayed in plain python3 from the
formulas (no project code):

- the Stokes fifth-order kernel LOA02A on the record of StokesKernelAgainstTheStokesRoutine: the
  fifth-order sums in feet on 4-byte inputs and coefficients, 4-byte outputs, the ramp factor
  and a second evaluation lower in a crest during the ramp;
- the irregular-sea harmonic as a linear record (HarmonicAsALinearRecord): the elevation of the
  deep-water component, then the linear kinematics of the harmonic's type-1 record at the
  reduced surface.

    python3 wavprof/testdata/kernel_values.py
"""

import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_profiles import DEGREE, G, TWO_PI, irregular_elevation, linear_kinematics, single  # noqa: E402

FOOT = single(0.3048)
REACH = single(1.18)


def stoke5(x, z, t, option, c, mode):
    """Velocities, accelerations, elevation and surface flag of the fifth-order wave (m, s)."""
    K, W, A, B = c[0:5], c[5:10], c[10:15], c[15:20]
    kd, t0, L, D = c[20], c[21], c[22], c[23]
    X, Z = x / FOOT, z / FOOT
    tau = t - t0
    theta = [K[i] * X - W[i] * tau for i in range(5)]
    u = w = du = dw = 0.0
    if mode != 1:
        if z < L - REACH * D:
            return 0.0, 0.0, 0.0, 0.0, 0.0, 1
        s = -(kd * (Z - L / FOOT + REACH * D / FOOT)) if option == 1 else -(kd * Z)
        sw = sdw = 0.0
        for i in range(5):
            n = i + 1
            ch, sh, cs, sn = math.cosh(n * s), math.sinh(n * s), math.cos(theta[i]), math.sin(theta[i])
            u += K[i] * B[i] * ch * cs
            sw += n * kd * B[i] * sh * sn
            du += K[i] * W[i] * B[i] * ch * sn
            sdw += n * kd * W[i] * B[i] * sh * cs
        w, dw = sw, -sdw
    eta = FOOT * sum(A[i] * math.cos(theta[i]) for i in range(5))
    if L + eta - z >= 0:
        return u * FOOT, w * FOOT, du * FOOT, dw * FOOT, eta, 1
    return 0.0, 0.0, 0.0, 0.0, eta, -1


def stokes_rows():
    c = [0.01, 0.02, 0.03, 0.04, 0.05, 0.6, 1.2, 1.8, 2.4, 3.0, 5, 0.5, 0.05, 0, 0, 10, 1, 0.1, 0, 0, 0.01, 0, 50,
         10]
    c4 = [single(v) for v in c]
    H, t, theta = 4.0, 1.3, 25 * DEGREE
    xi = 6 * math.cos(theta) + 1 * math.sin(theta)
    eta = stoke5(single(xi), 40.0, single(t), 0, c4, 1)[4]
    above = eta + 0.01
    print("surface at the point: %r, point above it: %r" % (eta, above))
    for name, r, z in (("in the water", 1.0, -3.0), ("above the surface, no ramp", 1.0, above),
                       ("ramp 0.5", 0.5, above), ("ramp 0.99", 0.99, above), ("far above, ramp 0.5", 0.5, above + 3)):
        zr = z - 0 + 50
        u, w, du, dw, _, flag = stoke5(single(xi), single(zr), single(t), 0, c4, 5)
        if flag != 1 and r < single(0.99):
            u, w, du, dw, _, flag = stoke5(single(xi), single(zr - (1 - r) * H), single(t), 0, c4, 5)
        if flag != 1:
            vel, acc = [0.0] * 3, [0.0] * 3
        else:
            u, w, du, dw = single(u), single(w), single(du), single(dw)
            vel = [math.cos(theta) * u * r, math.sin(theta) * u * r, -w * r]
            acc = [math.cos(theta) * du * r, math.sin(theta) * du * r, -dw * r]
        print("%s: v = {%r, %r, %r}, a = {%r, %r, %r}" % ((name,) + tuple(vel) + tuple(acc)))


def harmonic_rows():
    omega, direction, phase, amplitude = 0.6283185, 1.5707963, 0.3, 1.5
    eight = {"type": 8, "amplitude": 0, "period": 10, "direction": 0, "phase": 0, "level": 0.0, "depth": 80.0,
             "ramp": [], "components": [(amplitude, omega, phase, direction)]}
    g = single(9.81)
    q = [2.0, 3.0, -4.0, g]
    eta = irregular_elevation(eight, 2.0, q)
    one = {"type": 1, "amplitude": amplitude, "period": TWO_PI / omega, "direction": direction / 0.017453292777777778,
           "phase": phase, "level": 0.0, "depth": 80.0, "ramp": []}
    vel, acc = linear_kinematics(one, 2.0, q, eta, g)
    print("harmonic: eta = %r" % eta)
    print("harmonic: u v w ax ay az = {%r, %r, %r, %r, %r, %r}" % tuple(vel + acc))
    assert G == 9.81


if __name__ == "__main__":
    stokes_rows()
    harmonic_rows()
