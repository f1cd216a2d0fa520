// Word positions of MEMREC, the member record of the member kernels: 50 reals (1-based, as
// detail::at reads them), then from word 51 a direction-coefficient record.
#pragma once

namespace wavprof::mem {

inline constexpr int kDiameter = 1;         // D (m)
inline constexpr int kDrag = 2;             // drag coefficient Cd
inline constexpr int kInertia = 3;          // inertia coefficient Cm
inline constexpr int kDensity = 6;          // water density rho (kg/m3)
inline constexpr int kGravity = 7;          // g (m/s2), the fourth word of the shifted point
inline constexpr int kVelocityFactor = 8;   // KRF on the wave velocities
inline constexpr int kDry = 9;              // 1 when the point is dry
inline constexpr int kZeta = 10;            // zeta = z - (SWL + eta) (m)
inline constexpr int kEta = 11;             // elevation sum eta (m)
inline constexpr int kPeriod = 12;          // period of the first record (s)
inline constexpr int kVelocity = 13;        // 13 to 15: water velocity u, v, w (member axes, m/s)
inline constexpr int kAcceleration = 16;    // 16 to 18: ax, ay, az (m/s2)
inline constexpr int kKinematicWords = 6;   // velocity and acceleration
inline constexpr int kFilter = 19;          // filter factor of the member velocity (type 5)
inline constexpr int kDampingOption = 20;   // damping option (type 5)
inline constexpr int kCrossDamping = 21;    // cross-flow damping coefficient (type 5)
inline constexpr int kInLineDamping = 22;   // in-line damping coefficient (type 5)
inline constexpr int kFrequency = 23;       // frequency coefficient St (type 5)
inline constexpr int kAmplitudeFactor = 24; // amplitude factor (type 5)
inline constexpr int kOption1 = 29;         // option 1: above 0 the inertia term takes Cm - 1
inline constexpr int kOption2 = 30;         // option 2: 1 takes Cd from the direction coefficients
inline constexpr int kWords = 50;           // the direction-coefficient record follows

}  // namespace wavprof::mem
