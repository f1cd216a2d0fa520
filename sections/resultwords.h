// Word positions of the code-check result record (CCRESULT): 100 8-byte reals per element,
// words counted from 1. The checks write words 1-50; words 51-60 are inputs the caller copies in
// before every check. Words a check does not write keep their contents.
#pragma once

#include <cstdint>

namespace sections::ccres {

// Utilisation: the largest check value; kNoResult when no check ran, kNotFinite when the check
// gave a value that is not a number or lies outside (-1e100, 1e100).
inline constexpr int32_t kUtil = 1;
inline constexpr double kNoResult = 999.0;
inline constexpr double kNotFinite = 987.0;

// Terms of the governing check (force or stress, by the check).
inline constexpr int32_t kAxial = 2;      // axial term, negative in compression
inline constexpr int32_t kAxialCap = 3;   // its capacity or allowable
inline constexpr int32_t kBendY = 4;      // bending term about y
inline constexpr int32_t kBendYCap = 5;   // its capacity or allowable
inline constexpr int32_t kBendZ = 6;      // bending term about z
inline constexpr int32_t kBendZCap = 7;   // its capacity or allowable
inline constexpr int32_t kEulerY = 8;     // Euler term about y
inline constexpr int32_t kEulerZ = 9;     // Euler term about z
inline constexpr int32_t kForm = 10;      // kind of interaction of the governing check

// Member values of the SNAME and API pipe checks.
inline constexpr int32_t kPlateSlender = 11;  // largest plate slenderness (pipe: D/t)
inline constexpr int32_t kFyEff = 12;         // effective yield stress min(Fy, Fu/1.2)
inline constexpr int32_t kColSlender = 13;    // column slenderness
inline constexpr int32_t kClassComp = 14;     // class in compression (1, 3, 4)
inline constexpr int32_t kClassBendY = 15;    // class in bending about y
inline constexpr int32_t kClassBendZ = 16;    // class in bending about z
inline constexpr int32_t kK = 17;             // effective-length factor K
inline constexpr int32_t kLength = 18;        // member length L
inline constexpr int32_t kKind = 20;          // section kind checked: the type, or the TTC chord code

// The API I and box checks use words 11-17 for buckling stresses and moment ratios.
inline constexpr int32_t kFcry = 11;         // critical stress about y
inline constexpr int32_t kFcrz = 12;         // critical stress about z
inline constexpr int32_t kFcrft = 13;        // flexural-torsional critical stress (box: 0)
inline constexpr int32_t kRatioFlb = 14;     // flange local buckling moment / Mpy (box: Mny / Mpy)
inline constexpr int32_t kRatioLtb = 15;     // lateral-torsional buckling moment / Mpy
inline constexpr int32_t kRatioTfy = 16;     // tension-flange yield moment / Mpy
inline constexpr int32_t kRatioMinor = 17;   // minor-axis moment / Mpz

// The API pipe checks: governing check number, point maxima and hydrostatic values.
inline constexpr int32_t kGovCheck = 21;     // number of the governing check
inline constexpr int32_t kPointMax = 22;     // largest check value at point i is word kPointMax + i - 1
inline constexpr int32_t kHoopStress = 25;   // -fh
inline constexpr int32_t kFhc = 26;          // design hoop buckling stress
inline constexpr int32_t kFhe = 27;          // elastic hoop buckling stress
inline constexpr int32_t kFxl = 28;          // inelastic local buckling stress
inline constexpr int32_t kFxe = 29;          // elastic local buckling stress

// The shell check: its twelve terms of the governing mode (words 2-13), the case and angle of the
// governing evaluation, the six forces passed to it and the mode's failure class.
inline constexpr int32_t kShellTerms = 2;
inline constexpr int32_t kShellTermCount = 12;
inline constexpr int32_t kShellCase = 23;
inline constexpr int32_t kShellAngle = 24;    // degrees
inline constexpr int32_t kShellForces = 31;   // N, Qy, Qz, Mx, My, Mz in words 31-36
inline constexpr int32_t kFailureClass = 40;  // 5 Y, 1 U, 2 P, 3 S, 4 R
inline constexpr int32_t kCheckWords = 50;    // words 1-50 are the check's

// Inputs copied in by the caller.
inline constexpr int32_t kFuFactor = 51;     // factor Fu/Fy the caller uses to form Fu
inline constexpr int32_t kCheckPoints = 52;  // number of check points (3 when not above 1e-6)
inline constexpr int32_t kStrength = 53;     // strength factor of the API checks (1 when not above 1e-6)
inline constexpr int32_t kPressure = 54;     // hydrostatic pressure (API pipe checks)

}  // namespace sections::ccres
