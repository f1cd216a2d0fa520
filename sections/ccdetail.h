// Helpers shared by the member code checks: bounded reads of the check records (words outside a
// record read as 0), the check-point count and allowable factor of the result record, the guard
// lines on standard output and the "largest so far" test of the check points.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

#include "dms/recfmt.h"
#include "dms/rounding.h"
#include "sections/forcewords.h"
#include "sections/platewords.h"
#include "sections/resultwords.h"
#include "sections/rowword.h"

namespace sections::detail {

// Guard threshold of every check: 1e-6 held in single precision.
inline constexpr double kCcTiny = 1e-6f;
// pi in single precision and the products of it that the checks use.
inline constexpr double kPiS = 3.1415927410125732;
inline constexpr double kPi2 = 9.869604950382893;     // pi^2
inline constexpr double k2Pi2 = 19.739209900765786;   // 2 pi^2
inline constexpr double k12Pi2 = 118.43525940459472;  // 12 pi^2
// Utilisation of a check that cannot be formed (a divisor at or below zero).
inline constexpr double kInf = std::numeric_limits<double>::infinity();
// 1/1.2: the yield stress a check uses is at most Fu/1.2.
inline constexpr double kFuFactor = 0.8333333333333334;

// Effective yield stress of a plate: min(Fy, Fu/1.2) (MPa).
inline double fyEffective(double fy, double fu) { return std::min(fy, kFuFactor * fu); }

// Word k of plate row j of a plate table with rows of ld words.
inline double plateWord(std::span<const double> plate, int32_t ld, int64_t j, int64_t k) {
  return word(plate, (j - 1) * ld + k);
}
inline void putPlate(std::span<double> plate, int32_t ld, int64_t j, int64_t k, double v) {
  put(plate, (j - 1) * ld + k, v);
}

// Word k (ccforce) of check point i of a force array.
inline double forceWord(std::span<const double> force, int64_t i, int64_t k) {
  return word(force, (i - 1) * ccforce::kRowWords + k);
}

// The member is in tension when N of end 2 minus N of end 1 is positive.
inline bool inTension(std::span<const double> force) {
  return forceWord(force, ccforce::kEnd2, ccforce::kN) - forceWord(force, ccforce::kEnd1, ccforce::kN) > 0;
}

// Number of check points: result word 52 rounded when above the threshold, else 3.
inline int32_t checkPoints(std::span<const double> result) {
  const double w = word(result, ccres::kCheckPoints);
  return w > kCcTiny ? dms::nint(w) : 3;
}

// Allowable-stress factor of the WSD checks: result word 53 when above the threshold, else 1.
inline double allowFactor(std::span<const double> result) {
  const double w = word(result, ccres::kStrength);
  return w > kCcTiny ? w : 1.0;
}

// A check point's value u governs when it exceeds the largest so far; a value that is not a
// number governs too, so that an undefined check is reported rather than dropped.
inline bool governs(double u, double best) { return u > best || (std::isnan(u) && !std::isnan(best)); }

// Material of plate row 1 (MPa): Fy, Fu, E and Fyeff = min(Fy, Fu/1.2), which also goes to
// result word 12.
struct RowMaterial {
  double fy, fu, e, fyeff;
};
inline RowMaterial row1Material(std::span<const double> plate, int32_t ld, std::span<double> result) {
  const double fy = plateWord(plate, ld, 1, ccplate::kFy), fu = plateWord(plate, ld, 1, ccplate::kFu),
               e = plateWord(plate, ld, 1, ccplate::kE);
  const double fyeff = fyEffective(fy, fu);
  put(result, ccres::kFyEff, fyeff);
  return {fy, fu, e, fyeff};
}

// Words 11 and 14 to 18 of a section checked without plate classes: slenderness and classes 0,
// then K and L (mm).
inline void putNoClasses(std::span<double> result, double k, double len) {
  put(result, ccres::kPlateSlender, 0.0);
  put(result, ccres::kClassComp, 0.0);
  put(result, ccres::kClassBendY, 0.0);
  put(result, ccres::kClassBendZ, 0.0);
  put(result, ccres::kK, k);
  put(result, ccres::kLength, len);
}

// Absolute N, My and Mz (N, N mm) of a check point or of the member ends.
struct AxialBending {
  double n, my, mz;
};
inline AxialBending pointForces(std::span<const double> force, int64_t i) {
  return {std::fabs(forceWord(force, i, ccforce::kN)), std::fabs(forceWord(force, i, ccforce::kMy)),
          std::fabs(forceWord(force, i, ccforce::kMz))};
}
// The larger values of the two member ends (the mid-point row is not used).
inline AxialBending endMaxima(std::span<const double> force) {
  const AxialBending e1 = pointForces(force, ccforce::kEnd1), e2 = pointForces(force, ccforce::kEnd2);
  return {std::max(e1.n, e2.n), std::max(e1.my, e2.my), std::max(e1.mz, e2.mz)};
}

// The terms of the governing check, result words 2 to 10.
struct Governing {
  double axial;     // 2: axial force or stress, negative in compression
  double axialCap;  // 3: its capacity or allowable
  double bendY;     // 4: bending moment or stress about y
  double bendYCap;  // 5: its capacity or allowable
  double bendZ;     // 6: bending moment or stress about z
  double bendZCap;  // 7: its capacity or allowable
  double eulerY;    // 8: Euler load or stress about y
  double eulerZ;    // 9: Euler load or stress about z
  double form;      // 10: code of the check's form
};
inline void putGoverning(std::span<double> result, const Governing& g) {
  put(result, ccres::kAxial, g.axial);
  put(result, ccres::kAxialCap, g.axialCap);
  put(result, ccres::kBendY, g.bendY);
  put(result, ccres::kBendYCap, g.bendYCap);
  put(result, ccres::kBendZ, g.bendZ);
  put(result, ccres::kBendZCap, g.bendZCap);
  put(result, ccres::kEulerY, g.eulerY);
  put(result, ccres::kEulerZ, g.eulerZ);
  put(result, ccres::kForm, g.form);
}

// One guard line on standard output: a blank and the text.
inline void guardLine(std::string_view text) { dms::wrfmt(6, "(1X,A)", text); }

// Text recognition of the checks: the first n characters of text (blank-padded) equal pfx
// (n = the length of pfx).
inline bool prefixIs(std::string_view text, std::string_view pfx) {
  for (size_t k = 0; k < pfx.size(); ++k) {
    const char c = k < text.size() ? text[k] : ' ';
    if (c != pfx[k]) return false;
  }
  return true;
}

}  // namespace sections::detail
