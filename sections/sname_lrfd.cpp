// SNAME LRFD checks of I-sections, the TTC chord and general sections.
#include "sections/sname_lrfd.h"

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

using detail::endMaxima;
using detail::forceWord;
using detail::guardLine;
using detail::kCcTiny;
using detail::kFuFactor;
using detail::kInf;
using detail::kPiS;
using detail::plateWord;
using detail::pointForces;
using detail::put;
using detail::putGoverning;
using detail::putNoClasses;
using detail::row1Material;
using detail::sq;
using detail::word;

// Fixed modulus of the I and chord checks and its shear modulus E/2.6, with the products used.
constexpr double kE = 210000;
// This equals 210000/2.6, so it has to change together with kE and the two products below.
constexpr double kG = 80769.23076923077;
constexpr double kEGhalf = 8480769230.769231;  // E G / 2
// The product uses pi rounded to single precision (3.14159274), which gives 2072617.04 where a
// double pi gives 2072616.92. Recomputing it would shift the Euler loads in about the eighth
// digit.
constexpr double kPi2E = 2072617.0395804076;   // pi^2 E
constexpr double k8by9 = 0.8888888888888888;

enum class Shape { I, Ttc };

// Column strength of slenderness lc: F 0.658^(lc^2) up to lc = 1.5, else F 0.877/lc^2.
double columnStress(double f, double lc) {
  // The two branches nearly meet at lc = 1.5, where the factors are 0.658^2.25 = 0.3900 and
  // 0.877/2.25 = 0.3898. A slenderness of zero returns f itself.
  return lc <= 1.5 ? f * std::pow(0.658, lc * lc) : f * 0.877 / (lc * lc);
}

// Combined axial and bending value of one check point: r + 8/9 m when r >= 0.2, else
// |N|/(2 phi P) + m.
double interaction(double an, double phi, double p, double m) {
  // Takes the axial force as a magnitude. At r = 0.2 the two forms give 0.2 + 8/9 m and 0.1 + m,
  // which agree only at m = 0.9, where both give 1. The change of formula is therefore smooth at
  // full utilisation, with a small step elsewhere.
  const double r = an / (phi * p);
  return r >= 0.2 ? r + k8by9 * m : an / (2 * phi * p) + m;
}

// I_beam and TTC: one algorithm; the chord has its own plate routines, yield for the
// lateral-torsional limit and guard texts.
void lrfdPlated(Shape sh, std::span<const double> force, double len, std::span<const double> memb, int32_t ld,
                int32_t n, std::span<const double> plate, std::span<const double> sect, std::span<double> result) {
  const bool ttc = sh == Shape::Ttc;
  const std::string_view guard1 = ttc ? "TTC !" : "I_beam !!";
  const std::string_view guard2 = ttc ? "TTC !!!!!" : "I_beam !!";
  auto plateClass = [&](std::string_view scase) {
    return ttc ? class_ttc("LRFD", scase, ld, n, plate) : class_i("LRFD", scase, ld, n, plate);
  };
  // The noncompact routines hand the moment back through their last argument; the wrapper turns
  // that into a return value, so both shapes can be used in one expression.
  auto noncompact = [&](std::string_view scase) {
    double mn;
    if (ttc) {
      noncomp_ttc(ld, n, plate, scase, sect, mn);
    } else {
      noncomp_i(ld, n, plate, scase, sect, mn);
    }
    return mn;
  };

  const double a = word(sect, ccsect::kA), iy = word(sect, ccsect::kIy), iz = word(sect, ccsect::kIz),
               it = word(sect, ccsect::kIt);
  const double sy = word(sect, ccsect::kSy), mpy = word(sect, ccsect::kPlasticY), mpz = word(sect, ccsect::kPlasticZ),
               cw = word(sect, ccsect::kWarping);
  const double k = word(memb, memb::kK), cmy = word(memb, memb::kCmy), cmz = word(memb, memb::kCmz);

  // Check points, effective yield, largest plate slenderness.
  const int32_t nc = detail::checkPoints(result);
  // Starting at 500 caps the effective yield at 500 MPa, however strong the plates are. The
  // weakest plate then sets it for the whole section, through its yield or its factored ultimate
  // strength.
  double fyeff = 500;
  double btMax = 0;
  for (int64_t j = 1; j <= n; ++j) {
    fyeff = std::min({fyeff, plateWord(plate, ld, j, ccplate::kFy), kFuFactor * plateWord(plate, ld, j, ccplate::kFu)});
    btMax = std::max(btMax, plateWord(plate, ld, j, ccplate::kWidth) / plateWord(plate, ld, j, ccplate::kThick));
  }
  put(result, ccres::kFyEff, fyeff);
  // The chord reports 0 here although the loop computed its ratio as well.
  put(result, ccres::kPlateSlender, ttc ? 0.0 : btMax);
  const double py = a * fyeff;

  // Uniform compression: a slender plate makes the member not checkable.
  const int32_t clComp = plateClass("COMP");
  put(result, ccres::kClassComp, clComp);
  // Class 4 only sets a flag. The calculation runs on so that the remaining result words are
  // filled, and the utilisation is overwritten as the last step.
  bool notCheckable = clComp == 4;

  // Column strength.
  if (iy < kCcTiny) guardLine(guard1);
  // The guards print a line and do not stop the check, so the divisions below still run with the
  // small value.
  if (iz < kCcTiny) guardLine(guard1);
  if (a < kCcTiny) guardLine(guard1);
  const double ry = std::sqrt(iy / a);
  const double rz = std::sqrt(iz / a);
  // The smaller radius of gyration governs the column, with one K for both axes. For example, K =
  // 1, L = 5000, rmin = 50 and fyeff = 355 give lc = 0.0411 * 100 / pi = 1.31 and a column stress
  // of about 173 MPa.
  const double rmin = std::min(ry, rz);
  const double lc = std::sqrt(fyeff / kE) * k * len / (rmin * kPiS);
  put(result, ccres::kColSlender, lc / k);
  put(result, ccres::kK, k);
  put(result, ccres::kLength, len);
  double fcr = columnStress(fyeff, lc);
  // Pn is taken now because fcr is reused below, first for the lateral-torsional stress and then
  // for the slender-plate stress.
  const double pn = fcr * a;

  // Major-axis stress case by the change of My along the member.
  const bool pos = forceWord(force, ccforce::kEnd2, ccforce::kMy) - forceWord(force, ccforce::kEnd1, ccforce::kMy) > 0;
  // My of -50 at end 1 and 80 at end 2 changes by +130, which selects the positive case and the
  // yield of plate row 1. Equal end moments fall to the negative case and row 4.
  const std::string_view caseX = pos ? "BEND_X_POS" : "BEND_X_NEG";
  const double fyf = plateWord(plate, ld, pos ? 1 : 4, ccplate::kFy);

  // Lateral-torsional buckling of the unbraced length L.
  const double fl = ttc ? std::min(plateWord(plate, ld, 2, ccplate::kFy), plateWord(plate, ld, 3, ccplate::kFy)) -
                              std::max(plateWord(plate, ld, 2, ccplate::kFr), plateWord(plate, ld, 3, ccplate::kFr))
                        : plateWord(plate, ld, 3, ccplate::kFy) - plateWord(plate, ld, 3, ccplate::kFr);
  // x1 is pi/Sy * sqrt(E G It A / 2), a stress. x2 carries the warping stiffness in 1/MPa^2, so x2
  // * fl^2 is dimensionless. fl is yield less residual stress, and the chord pairs the lowest
  // yield with the highest residual stress of rows 2 and 3.
  const double x1 = std::sqrt(kEGhalf * a * it) * kPiS / sy;
  const double x2 = 4 * cw / iz * sq(sy / (kG * it));
  if (iz < kCcTiny) guardLine(guard2);
  if (a < kCcTiny) guardLine(guard2);
  if (kEGhalf * a * it < kCcTiny) guardLine(guard2);
  if (fyf < kCcTiny) guardLine(guard2);
  if (x2 * sq(fl) + 1 < kCcTiny) guardLine(guard2);
  // With fyf = 355 the plastic limit is 790/18.84 = 41.9. Below it the full plastic moment is
  // kept.
  const double lamP = 790 / std::sqrt(fyf);
  const double lamR = x1 / fl * (1 + std::sqrt(1 + x2 * sq(fl)));
  // The unbraced length is the plain member length; K enters the column slenderness but not this
  // one.
  const double lam = len / rz;
  double mltb;
  if (lamP > lam) {
    mltb = mpy;
  } else if (lamR > lam) {
    // Linear drop from Mpy at lamP to fl * Sy at lamR. With Mpy = 1000 and fl * Sy = 600, a
    // slenderness halfway between the limits gives 800.
    mltb = mpy - (mpy - fl * sy) * (lam - lamP) / (lamR - lamP);
  } else {
    const double z = x2 * sq(x1) / (2 * sq(lam)) + 1;
    if (z < kCcTiny) guardLine(guard2);
    // The elastic stress falls with slenderness, and z adds the warping part. The moment is not
    // capped here; the minimum with the local-buckling moment further down bounds it.
    fcr = 3.900400994235403 * x1 / lam * std::sqrt(z);
    mltb = fcr * sy;
  }

  // Local buckling about the major axis.
  const int32_t clX = plateClass(caseX);
  put(result, ccres::kClassBendY, clX);
  // Classes other than 3 and 4 keep the plastic moment. Class 3 takes the noncompact moment, and
  // class 4 a buckling stress times Sy.
  double mnl = mpy;
  if (clX == 3) {
    mnl = noncompact(caseX);
  } else if (clX == 4) {
    if (ttc) {
      // Overwrites fcr, which is harmless at this point because Pn and mltb have already been
      // formed from it.
      slender_ttc(ld, caseX, plate, fcr);
    } else {
      slender_i(ld, n, plate, fcr);
    }
    mnl = fcr * sy;
  }
  const double mny = std::min(mnl, mltb);

  // Minor axis.
  const int32_t clY = plateClass("BEND_Y");
  put(result, ccres::kClassBendZ, clY);
  // The minor axis has no lateral-torsional limit, so the plate class alone decides its moment.
  double mnz = mpz;
  if (clY == 3) {
    mnz = noncompact("BEND_Y");
  } else if (clY == 4) {
    // A small nonzero capacity keeps the interaction free of a division by zero. It is the
    // single-precision 0.01, and it also goes out as the reported capacity when a point governs.
    mnz = double{0.01f};
    notCheckable = true;
  }

  // Euler loads.
  put(result, ccres::kUtil, 0.0);
  if (iy < kCcTiny) guardLine(guard2);
  if (a < kCcTiny) guardLine(guard2);
  if (iz < kCcTiny) guardLine(guard2);
  if (a < kCcTiny) guardLine(guard2);
  // This is pi^2 E Iy / (K L)^2 written with the radius of gyration. With A = 10000, ry = 200 and
  // K L = 5000 it gives about 3.32e7 N.
  const double pey = kPi2E * a * sq(ry) / sq(k * len);
  const double pez = kPi2E * a * sq(rz) / sq(k * len);
  put(result, ccres::kEulerY, pey);
  put(result, ccres::kEulerZ, pez);

  // Interaction at the check points.
  const bool tension = detail::inTension(force);
  double best = 0;
  for (int64_t i = 1; i <= nc; ++i) {
    const auto [an, amy, amz] = pointForces(force, i);
    // Tension or compression is decided once for the member, not per point. Tension pairs 0.9 with
    // the yield load, compression 0.85 with the column strength.
    const double phi = tension ? 0.9 : 0.85;
    const double p = tension ? py : pn;
    double u;
    // Moments are amplified only when exactly two points are checked; with any other count they
    // enter as they are.
    if (!tension && nc == 2) {
      const double dy = 1 - an / pey, dz = 1 - an / pez;
      // At or above the Euler load the amplifier would be infinite or negative and could lower the
      // result, so infinity is returned instead. Below it, cmy = 0.85 and |N|/Pey = 0.2 give a
      // factor of 0.85/0.8 = 1.06.
      u = (dy <= 0 || dz <= 0) ? kInf
                               : interaction(an, phi, p, cmy / dy * amy / (0.9 * mny) + cmz / dz * amz / (0.9 * mnz));
    } else {
      u = interaction(an, phi, p, amy / (0.9 * mny) + amz / (0.9 * mnz));
    }
    if (detail::governs(u, best)) {
      best = u;
      put(result, ccres::kUtil, u);
      // The moments stored are the unamplified ones, and compression is stored as a negative axial
      // force.
      putGoverning(result, {.axial = tension ? an : -an, .axialCap = p, .bendY = amy, .bendYCap = mny,
                            .bendZ = amz, .bendZCap = mnz, .eulerY = pey, .eulerZ = pez,
                            .form = 1.0});
    }
  }

  // A slender plate: not checkable, the other words filled.
  if (notCheckable) put(result, ccres::kUtil, ccres::kNoResult);
}

}  // namespace

void GEN_beam(std::span<const double> force, double len, std::span<const double> memb, std::span<const double> sect,
              int32_t ld, int32_t n, std::span<const double> plate, std::span<double> result) {
  (void)n;  // only plate row 1 is read
  const double a = word(sect, ccsect::kA), iy = word(sect, ccsect::kIy), iz = word(sect, ccsect::kIz);
  const double mpy = word(sect, ccsect::kPlasticY), mpz = word(sect, ccsect::kPlasticZ);
  const double k = word(memb, memb::kK), cmy = word(memb, memb::kCmy), cmz = word(memb, memb::kCmz);

  // Material of plate row 1.
  const auto [fy, fu, e, fyeff] = row1Material(plate, ld, result);
  // The effective yield serves the tension capacity only; the column strength below uses the
  // plate's own Fy.
  const double py = a * fyeff;

  // Column strength with the plate's Fy.
  if (iy < kCcTiny) guardLine("GEN-beam !");
  if (iz < kCcTiny) guardLine("GEN-beam !");
  if (a < kCcTiny) guardLine("GEN-beam !");
  const double ry = std::sqrt(iy / a);
  const double rz = std::sqrt(iz / a);
  const double rmin = std::min(ry, rz);
  const double lc = k * len / (rmin * kPiS) * std::sqrt(fy / e);
  put(result, ccres::kColSlender, lc / k);
  const double pn = columnStress(fy, lc) * a;
  putNoClasses(result, k, len);
  put(result, ccres::kUtil, 0.0);

  // The larger end values (the mid-point row is not used).
  const auto [an, amy, amz] = endMaxima(force);

  // Euler loads.
  if (iy < kCcTiny) guardLine("GEN-beam !");
  if (a < kCcTiny) guardLine("GEN-beam !");
  if (iz < kCcTiny) guardLine("GEN-beam !");
  if (a < kCcTiny) guardLine("GEN-beam !");
  const double pey = detail::kPi2 * e * a * sq(ry) / sq(k * len);
  const double pez = detail::kPi2 * e * a * sq(rz) / sq(k * len);

  // One interaction, amplified in compression.
  const bool tension = detail::inTension(force);
  const double phi = tension ? 0.9 : 0.85;
  const double p = tension ? py : pn;
  double u;
  if (tension) {
    u = interaction(an, phi, p, amy / (0.9 * mpy) + amz / (0.9 * mpz));
  } else {
    // Amplification here does not depend on the number of check points; compression alone triggers
    // it.
    const double dy = 1 - an / pey, dz = 1 - an / pez;
    u = (dy <= 0 || dz <= 0) ? kInf
                             : interaction(an, phi, p, cmy / dy * amy / (0.9 * mpy) + cmz / dz * amz / (0.9 * mpz));
  }
  put(result, ccres::kUtil, u);
  putGoverning(result, {.axial = tension ? an : -an, .axialCap = p, .bendY = amy, .bendYCap = mpy,
                        .bendZ = amz, .bendZCap = mpz, .eulerY = pey, .eulerZ = pez,
                        .form = 1.0});
}

// Needs plate rows 1, 3 and 4: row 3 for the lateral-torsional stress limit, and row 1 or 4 for
// the yield in the plastic limit.
void I_beam(std::span<const double> force, double len, std::span<const double> memb, int32_t ld, int32_t n,
            std::span<const double> plate, std::span<const double> sect, std::span<double> result) {
  lrfdPlated(Shape::I, force, len, memb, ld, n, plate, sect, result);
}

void TTC(std::span<const double> force, double len, std::span<const double> memb, int32_t ld, int32_t n,
         std::span<const double> plate, std::span<const double> sect, std::span<double> result) {
  lrfdPlated(Shape::Ttc, force, len, memb, ld, n, plate, sect, result);
}

}  // namespace sections
