// SNAME WSD checks of I-sections, the TTC chord and general sections.
#include "sections/sname_wsd.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "sections/ccdetail.h"
#include "sections/forcewords.h"
#include "sections/memberwords.h"
#include "sections/plateclass.h"
#include "sections/platewords.h"
#include "sections/resultwords.h"
#include "sections/sectwords.h"

namespace sections {

namespace {

using detail::cube;
using detail::endMaxima;
using detail::forceWord;
using detail::guardLine;
using detail::k12Pi2;
using detail::k2Pi2;
using detail::kCcTiny;
using detail::kFuFactor;
using detail::kInf;
using detail::kPiS;
using detail::plateWord;
using detail::put;
using detail::putGoverning;
using detail::putNoClasses;
using detail::row1Material;
using detail::sq;
using detail::word;

constexpr double kFbCompact = 0.66f;               // bending fraction of a compact plate
constexpr double kFbNoncompact = 0.6f;             // bending fraction of a noncompact plate
// Small but not zero, so the unity sums that divide by it stay finite. A case left at this value
// is also flagged not checkable, so the sums built on it never reach the utilisation word.
constexpr double kFbSlender = 0.01f;               // fixed allowable of a slender case

// Column allowable of slenderness s and yield stress f: Euler 12 pi^2 E/(23 s^2) beyond
// Cc = sqrt(2 pi^2 E/f), else f (1 - s^2/(2 Cc^2))/(5/3 + 3s/(8Cc) - s^3/(8Cc^3)).
double columnAllowable(double s, double f, double e) {
  // The two branches meet at Cc. With s = Cc the Euler formula gives 6f/23 = 0.261f and the other
  // 0.5f/(23/12), the same value; at s = 0 the result is 0.6f. For E = 210000 and f = 355, Cc is
  // about 108.
  const double cc = std::sqrt(k2Pi2 * e / f);
  if (s > cc) return k12Pi2 * e / (23 * sq(s));
  return f * (1 - sq(s) / (2 * sq(cc))) / (1.6666666666666667 + 3 * s / (8 * cc) - cube(s) / (8 * cube(cc)));
}

// Euler stress 12 pi^2 E/(23 (K L/r)^2) times the factor w.
double eulerStress(double w, double e, double kl, double r) { return w * k12Pi2 * e / (23 * sq(kl / r)); }

enum class Shape { I, Ttc };

// I_wsd and ttc_wsd: one algorithm; the chord has its own plate classes and column.
void wsdPlated(Shape sh, std::span<const double> force, double len, std::span<const double> memb,
               std::span<const double> sect, int32_t ld, int32_t n, std::span<const double> plate,
               std::span<double> result) {
  // The two shapes differ in the plate class routine, the column allowable, the minor-axis yield
  // stress and the largest b/t, which is written as 0 for the chord.
  const bool ttc = sh == Shape::Ttc;
  auto plateClass = [&](std::string_view scase) {
    return ttc ? class_ttc("WSD", scase, ld, n, plate) : class_i("WSD", scase, ld, n, plate);
  };
  const double a = word(sect, ccsect::kA), iy = word(sect, ccsect::kIy), iz = word(sect, ccsect::kIz),
               it = word(sect, ccsect::kIt);
  const double sy = word(sect, ccsect::kSy), sz = word(sect, ccsect::kSz), mpz = word(sect, ccsect::kPlasticZ);
  const double k = word(memb, memb::kK), cmy = word(memb, memb::kCmy), cmz = word(memb, memb::kCmz);
  const double e = plateWord(plate, ld, 1, ccplate::kE);
  const double fy1 = plateWord(plate, ld, 1, ccplate::kFy);
  // The sign of the My difference between the ends picks both the bending case and the flange
  // whose Fy is used: plate row 1 when positive, otherwise row 4. Equal end moments fall in the
  // second case.
  const bool pos = forceWord(force, ccforce::kEnd2, ccforce::kMy) - forceWord(force, ccforce::kEnd1, ccforce::kMy) > 0;
  const std::string_view caseX = pos ? "BEND_X_POS" : "BEND_X_NEG";
  const double fyf = plateWord(plate, ld, pos ? 1 : 4, ccplate::kFy);

  // Check points, factor, effective yield, tension allowable.
  const int32_t nc = detail::checkPoints(result);
  // This factor multiplies the tension, column, bending and Euler stresses alike; the fixed 0.01
  // allowables are left unscaled.
  const double w = detail::allowFactor(result);
  // The start value caps the effective yield at 500 MPa. The loop then lowers it to the smallest
  // Fy or factored Fu of any plate, so one weak plate sets it for the whole section.
  double fyeff = 500;
  double btMax = 0;
  for (int64_t j = 1; j <= n; ++j) {
    fyeff = std::min({fyeff, plateWord(plate, ld, j, ccplate::kFy), kFuFactor * plateWord(plate, ld, j, ccplate::kFu)});
    btMax = std::max(btMax, plateWord(plate, ld, j, ccplate::kWidth) / plateWord(plate, ld, j, ccplate::kThick));
  }
  put(result, ccres::kFyEff, fyeff);
  put(result, ccres::kPlateSlender, ttc ? 0.0 : btMax);
  const double ft = w * 0.6 * fyeff;

  // Uniform compression.
  const int32_t clComp = plateClass("COMP");
  put(result, ccres::kClassComp, clComp);
  // The flag only collects refusals. The calculation runs on so that the other result words are
  // still filled, and the last step replaces the utilisation.
  bool notCheckable = clComp == 4;

  // Column allowable.
  const double ry = std::sqrt(iy / a);
  const double rz = std::sqrt(iz / a);
  const double rmin = std::min(ry, rz);
  double fa;
  if (!ttc) {
    const double s = k * len / rmin;
    // The guard line only reports a nearly zero term; the column allowable has been requested with
    // the same inputs either way.
    if (k2Pi2 * e / fyeff < kCcTiny) guardLine("I_wsd !");
    fa = w * columnAllowable(s, fyeff, e);
    if (fyeff / e * s / kPiS < kCcTiny) guardLine("I_wsd!");
    // s contains K, so dividing by K again leaves the slenderness of L/rmin alone. K must
    // therefore not be 0.
    put(result, ccres::kColSlender, std::sqrt(fyeff / e) * (s / kPiS) / k);
  } else {
    if (clComp < 4) {
      if (k2Pi2 * e / fyf < kCcTiny) guardLine("ttc_wsd");
      if (k2Pi2 * e / fy1 < kCcTiny) guardLine("ttc_wsd !");
      // Each axis has its own yield stress, the chosen flange's about y and plate 1's about z, and
      // the weaker axis governs. Taking the smaller radius alone would miss a case where the
      // stiffer axis has the lower yield stress.
      fa = w * std::min(columnAllowable(k * len / ry, fyf, e), columnAllowable(k * len / rz, fy1, e));
    } else {
      fa = kFbSlender;
      notCheckable = true;
    }
    if (fy1 / e * (k * len / rz) / kPiS < kCcTiny) guardLine("ttc_wsd !");
    put(result, ccres::kColSlender, std::sqrt(fy1 / e) * (k * len / rz) / kPiS / k);
  }
  put(result, ccres::kK, k);
  put(result, ccres::kLength, len);

  // Bending allowables by the plate classes, within the lateral-torsional limit.
  double fby = kFbSlender, fbz = kFbSlender;
  if (len / rz <= 25860 * std::sqrt(it * a / mpz)) {
    const double fyMinor = ttc ? fy1 : fyeff;
    // Axis names change here: the class case BEND_Y sets the z (minor) allowable and its result
    // word, while the BEND_X cases set those of y, the major axis.
    const int32_t clY = plateClass("BEND_Y");
    put(result, ccres::kClassBendZ, clY);
    if (clY == 1) fbz = w * kFbCompact * fyMinor;
    if (clY == 3) fbz = w * kFbNoncompact * fyMinor;
    if (clY == 4) notCheckable = true;
    const int32_t clX = plateClass(caseX);
    put(result, ccres::kClassBendY, clX);
    if (clX == 1) fby = w * kFbCompact * fyf;
    if (clX == 3) fby = w * kFbNoncompact * fyf;
    if (clX == 4) notCheckable = true;
  } else {
    // Beyond the limit the bending classes are not evaluated; both are recorded as 4 and the
    // allowables keep their small start value.
    put(result, ccres::kClassBendY, 4.0);
    put(result, ccres::kClassBendZ, 4.0);
    notCheckable = true;
  }

  // Euler stresses.
  const double fey = eulerStress(w, e, k * len, ry);
  const double fez = eulerStress(w, e, k * len, rz);

  // Unity checks: every point against Ft, then the compression formulas.
  const bool tension = detail::inTension(force);
  double best = 0;
  // Words 2-10 are rewritten only when a check takes over as the governing one, so they belong to
  // the same check as best. The order of the calls matters only through that comparison.
  auto record = [&](double u, double fa2, double allow, double fbyv, double fbzv) {
    if (!detail::governs(u, best)) return;
    best = u;
    putGoverning(result, {.axial = fa2, .axialCap = allow, .bendY = fbyv, .bendYCap = fby,
                          .bendZ = fbzv, .bendZCap = fbz, .eulerY = fey, .eulerZ = fez,
                          .form = 0.0});
  };
  // Absolute values make every term add to the unity sum. The sign of the axial stress is lost
  // here, so the callers of record put it back, negative for compression.
  auto stresses = [&](int64_t i, double& fai, double& fbyi, double& fbzi) {
    fai = std::fabs(forceWord(force, i, ccforce::kN)) / a;
    fbyi = std::fabs(forceWord(force, i, ccforce::kMy)) / sy;
    fbzi = std::fabs(forceWord(force, i, ccforce::kMz)) / sz;
  };
  for (int64_t i = 1; i <= nc; ++i) {
    double fai, fbyi, fbzi;
    stresses(i, fai, fbyi, fbzi);
    record(fai / ft + fbyi / fby + fbzi / fbz, tension ? fai : -fai, ft, fbyi, fbzi);
  }
  // A falling N from end 1 to end 2 marks compression. Two check points use the amplified formula
  // at both ends, three use the plain sum at point 3 only, and with other counts the Ft check
  // stands alone.
  if (forceWord(force, ccforce::kEnd2, ccforce::kN) - forceWord(force, ccforce::kEnd1, ccforce::kN) < 0) {
    if (nc == 2) {
      for (int64_t i = 1; i <= 2; ++i) {
        double fai, fbyi, fbzi;
        stresses(i, fai, fbyi, fbzi);
        // Amplification grows as the stress nears the Euler stress: fa = 50 with F'e = 200 gives
        // 0.75, so bending counts 1.33 times. At or past F'e the factor would be zero or negative
        // and would lower the sum, hence the infinity.
        const double dy = 1 - fai / fey, dz = 1 - fai / fez;
        const double u = (dy <= 0 || dz <= 0)
                             ? kInf
                             : fai / fa + cmy * fbyi / (dy * fby) + cmz * fbzi / (dz * fbz);
        record(u, -fai, fa, fbyi, fbzi);
      }
    } else if (nc == 3) {
      double fai, fbyi, fbzi;
      stresses(3, fai, fbyi, fbzi);
      record(fai / fa + fbyi / fby + fbzi / fbz, -fai, fa, fbyi, fbzi);
    }
  }

  // The largest unity check, or not checkable.
  put(result, ccres::kUtil, notCheckable ? ccres::kNoResult : best);
}

}  // namespace

void GEN_wsd(std::span<const double> force, double len, std::span<const double> memb, std::span<const double> sect,
             int32_t ld, int32_t n, std::span<const double> plate, std::span<double> result) {
  (void)n;  // only plate row 1 is read
  const double a = word(sect, ccsect::kA), iy = word(sect, ccsect::kIy), iz = word(sect, ccsect::kIz);
  const double sy = word(sect, ccsect::kSy), sz = word(sect, ccsect::kSz);
  const double k = word(memb, memb::kK), cmy = word(memb, memb::kCmy), cmz = word(memb, memb::kCmz);

  // Material of plate row 1.
  const auto [fy, fu, e, fyeff] = row1Material(plate, ld, result);
  // No allowable-stress factor is applied here, and only tension uses the effective yield; column
  // and bending use the plain Fy.
  const double ft = 0.6 * fyeff;

  // Column and bending allowables with the plate's Fy.
  const double ry = std::sqrt(iy / a);
  const double rz = std::sqrt(iz / a);
  const double rmin = std::min(ry, rz);
  const double s = k * len / rmin;
  const double fa = columnAllowable(s, fy, e);
  put(result, ccres::kColSlender, std::sqrt(fy / e) * (s / kPiS) / k);
  const double fb = kFbCompact * fy;
  putNoClasses(result, k, len);

  // Stresses from the larger end values.
  const auto [an, amy, amz] = endMaxima(force);
  // The axial force and the moments may come from different ends, so one sum covers combinations
  // that need not occur at a single point.
  const double fav = an / a, fby = amy / sy, fbz = amz / sz;
  const double fey = eulerStress(1.0, e, k * len, ry);
  const double fez = eulerStress(1.0, e, k * len, rz);
  const double pt = fav / ft + fby / fb + fbz / fb;

  // Tension, small compression, amplified compression.
  const bool tension = detail::inTension(force);
  double u;
  if (tension) {
    // Compression splits at fa/Fa = 0.15: 12 against 100 takes the plain sum, 20 against 100 the
    // amplified one. Only the amplified branch is also compared with the Ft sum, and an infinite
    // value wins that comparison.
    u = pt;
  } else if (fav / fa <= 0.15) {
    u = fav / fa + fby / fb + fbz / fb;
  } else {
    const double dy = 1 - fav / fey, dz = 1 - fav / fez;
    const double amp = (dy <= 0 || dz <= 0) ? kInf : fav / fa + cmy * fby / (dy * fb) + cmz * fbz / (dz * fb);
    u = std::max(amp, pt);
  }

  // The check value and the terms of the one interaction.
  put(result, ccres::kUtil, u);
  // In compression the column allowable is reported even if the Ft sum gave the larger value.
  putGoverning(result, {.axial = tension ? fav : -fav, .axialCap = tension ? ft : fa, .bendY = fby, .bendYCap = fb,
                        .bendZ = fbz, .bendZCap = fb, .eulerY = fey, .eulerZ = fez, .form = 0.0});
}

void I_wsd(std::span<const double> force, double len, std::span<const double> memb, std::span<const double> sect,
           int32_t ld, int32_t n, std::span<const double> plate, std::span<double> result) {
  wsdPlated(Shape::I, force, len, memb, sect, ld, n, plate, result);
}

void ttc_wsd(std::span<const double> force, double len, std::span<const double> memb, std::span<const double> sect,
             int32_t ld, int32_t n, std::span<const double> plate, std::span<double> result) {
  wsdPlated(Shape::Ttc, force, len, memb, sect, ld, n, plate, result);
}

}  // namespace sections
