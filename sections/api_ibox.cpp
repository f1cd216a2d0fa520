// API checks of I-sections (both forms) and boxes (allowable-stress form), with their axial
// buckling stresses and nominal moments.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "dms/fixtext.h"
#include "sections/api_checks.h"
#include "sections/ccdetail.h"
#include "sections/forcewords.h"
#include "sections/memberwords.h"
#include "sections/platewords.h"
#include "sections/resultwords.h"
#include "sections/sectwords.h"

namespace sections {

namespace {

using detail::cube;
using detail::forceWord;
using detail::fyEffective;
using detail::kCcTiny;
using detail::plateWord;
using detail::put;
using detail::sq;
using detail::word;

constexpr double kPi2C = 9.869587728099999;       // pi^2 of the column stresses (pi taken as 3.14159)
constexpr double kPiSq = std::numbers::pi * std::numbers::pi;
constexpr double kPi = std::numbers::pi;
constexpr double kPhiLrfd = 0.9;
constexpr double kPhiWsd = 0.5988023952095809;    // 1/1.67
constexpr double kLim1 = 1.1204481792717087;      // 4/3.57
constexpr double kLim2 = 1.400560224089636;       // 5/3.57
constexpr double kLimW = 5.698360655737705;       // web limit of the box

// Plate rows of the flanges: the compression flange and the other flange of a bending case;
// last is the last flange plate of the section (I: 5, box: 4).
struct Flanges {
  int64_t comp, other;
};
Flanges flangesOf(std::string_view bendCase, int64_t last) {
  if (dms::fxequal(bendCase, "BEND_X_POS")) return {1, last};
  return {last, 1};
}

// Bending case of a member: "BEND_X_POS" when My of end 2 minus My of end 1 is positive.
std::string_view bendCaseOf(std::span<const double> force) {
  return forceWord(force, ccforce::kEnd2, ccforce::kMy) - forceWord(force, ccforce::kEnd1, ccforce::kMy) > 0
             ? "BEND_X_POS"
             : "BEND_X_NEG";
}

// Web buckling coefficient kc = 4/sqrt(H/tw) within 0.35..0.76.
double webKc(double hgt, double tw) { return std::min(std::max(4 / std::sqrt(hgt / tw), 0.35), 0.76); }

// Critical stress of flexural buckling for the Euler stress fe and the yield stress f:
// 0.658^(f/fe) f above 0.44 f, else 0.877 fe.
double critical(double fe, double f) { return fe > 0.44 * f ? std::pow(0.658, f / fe) * f : 0.877 * fe; }

// Axial buckling of a flanged section with web plate 3: the steps shared by the I and the box
// (local buckling factor Qs, Euler stresses, critical stresses about y and z).
struct Column {
  double bc, tc, bt, tt, hgt, tw, fy, e;
  double kc, qs, h, kyl, kzl, ry, rz, fey, fez, fcry, fcrz;
};

Column columnOf(int32_t ld, std::span<const double> plate, Flanges fl, std::span<const double> sect, double len,
                std::span<const double> memb) {
  Column c{};
  c.bc = plateWord(plate, ld, fl.comp, ccplate::kWidth);
  c.tc = plateWord(plate, ld, fl.comp, ccplate::kThick);
  c.fy = plateWord(plate, ld, fl.comp, ccplate::kFy);
  c.e = plateWord(plate, ld, fl.comp, ccplate::kE);
  c.bt = plateWord(plate, ld, fl.other, ccplate::kWidth);
  c.tt = plateWord(plate, ld, fl.other, ccplate::kThick);
  c.hgt = plateWord(plate, ld, 3, ccplate::kWidth);
  c.tw = plateWord(plate, ld, 3, ccplate::kThick);
  const double a = word(sect, ccsect::kA), iy = word(sect, ccsect::kIy), iz = word(sect, ccsect::kIz);

  // Local buckling of the compression flange.
  c.kc = webKc(c.hgt, c.tw);
  const double lam = c.bc / (2 * c.tc);
  const double e0 = std::sqrt(c.e * c.kc / c.fy);
  if (0.64 * e0 >= lam) {
    c.qs = 1;
  } else if (lam <= 1.17 * e0) {
    c.qs = 1.415 - 0.65 * lam * std::sqrt(c.fy / (c.e * c.kc));
  } else {
    c.qs = 0.9 * c.e * c.kc / (sq(lam) * c.fy);
  }

  // Clear web height, buckling lengths, radii of gyration.
  c.h = c.hgt - c.tc - c.tt;
  c.kyl = std::max(word(memb, memb::kKy), 0.2) * len;
  c.kzl = std::max(word(memb, memb::kKz), 0.2) * len;
  c.ry = std::sqrt(iy / a);
  c.rz = std::sqrt(iz / a);

  // Euler and critical stresses.
  c.fey = kPi2C * c.e / sq(c.kyl / c.ry);
  c.fez = kPi2C * c.e / sq(c.kzl / c.rz);
  c.fcry = c.fey > 0.44 * c.qs * c.fy ? c.qs * std::pow(0.658, c.qs * c.fy / c.fey) * c.fy : 0.877 * c.fey;
  c.fcrz = critical(c.fez, c.fy);
  return c;
}

// Largest b/t of the plates (word 11) and Fyeff of the last plate (word 12); returns the yield
// load Fyeff A.
double yieldLoad(int32_t ld, int32_t nplate, std::span<const double> plate, double a, std::span<double> result) {
  double bt = 0;
  for (int64_t j = 1; j <= nplate; ++j) {
    const double v = plateWord(plate, ld, j, ccplate::kWidth) / plateWord(plate, ld, j, ccplate::kThick);
    if (v > bt) bt = v;
  }
  put(result, ccres::kPlateSlender, bt);
  const double fye =
      fyEffective(plateWord(plate, ld, nplate, ccplate::kFy), plateWord(plate, ld, nplate, ccplate::kFu));
  put(result, ccres::kFyEff, fye);
  return fye * a;
}

// Capacities of a member for the interaction of the I and box checks.
struct Capacity {
  double py, pn, pey, pez, mny, mnz;
};

// Interaction at the check points of the I and box checks. Calls write(P, Pc, My,
// Mz, compression) for each point whose value governs; word 1 = the largest value.
template <class Write>
void interact(std::span<const double> force, std::span<const double> memb, int32_t mode, const Capacity& cap,
              std::span<double> result, Write write) {
  const double cmy = std::max(word(memb, memb::kCmy), 0.4), cmz = std::max(word(memb, memb::kCmz), 0.4);
  const double phi = mode == 1 ? kPhiLrfd : kPhiWsd;
  const bool tension = detail::inTension(force);
  // Check points: result word 52, at most the force rows supplied (3 at most).
  const int64_t n =
      std::min<int64_t>({detail::checkPoints(result), 3, static_cast<int64_t>(force.size() / ccforce::kRowWords)});
  double best = 0;
  for (int64_t i = 1; i <= n; ++i) {
    const auto [p, my, mz] = detail::pointForces(force, i);
    const double pc = tension ? cap.py : cap.pn;
    const double myA = tension ? my : cmy * my;
    const double mzA = tension ? mz : cmz * mz;
    const double u = myA / (phi * cap.mny) + mzA / (phi * cap.mnz);
    const double ratio = p / (phi * pc);
    const double v = ratio >= 0.2 ? ratio + 0.8888888888888888 * u : p / (2 * phi * pc) + u;
    if (!detail::governs(v, best)) continue;
    best = v;
    put(result, ccres::kAxial, tension ? p : -p);
    put(result, ccres::kAxialCap, pc);
    put(result, ccres::kBendY, my);
    put(result, ccres::kBendYCap, cap.mny);
    put(result, ccres::kBendZ, mz);
    put(result, ccres::kBendZCap, cap.mnz);
    put(result, ccres::kEulerY, cap.pey);
    put(result, ccres::kEulerZ, cap.pez);
    write();
  }
  put(result, ccres::kUtil, best);
}

// True when A, Iy or Iz of the section record is too small for a check.
bool tooSmall(std::span<const double> sect) {
  return word(sect, ccsect::kA) < kCcTiny || word(sect, ccsect::kIy) < kCcTiny || word(sect, ccsect::kIz) < kCcTiny;
}

}  // namespace

void API_compr(int32_t ld, int32_t /*nplate*/, std::span<const double> plate, std::string_view bendCase,
               std::span<const double> sect, double len, std::span<const double> memb, double& fey, double& fez,
               double& fcry, double& fcrz, double& fcrft) {
  const Column c = columnOf(ld, plate, flangesOf(bendCase, 5), sect, len, memb);
  const double a = word(sect, ccsect::kA), iy = word(sect, ccsect::kIy), iz = word(sect, ccsect::kIz),
               it = word(sect, ccsect::kIt), cw = word(sect, ccsect::kWarping);

  // Centroid and shear-centre offsets, polar radius, symmetry measure.
  const double yc = (c.bc * c.tc * (c.tc + c.h) - c.bt * c.tt * (c.h + c.tt)) / (2 * a);
  const double y0 = ((c.tc + c.h) * cube(c.bc) * c.tc / 12 - (c.h + c.tt) * cube(c.bt) * c.tt / 12) / (2 * iz) - yc;
  const double r0 = std::sqrt((iy + iz) / a + sq(y0));
  const double hh = 1 - sq(y0) / sq(r0);
  const double m = std::fabs((iy / ((c.h + c.tt) / 2 + yc)) / (iy / ((c.h + c.tc) / 2 - yc)) - 1);

  // Torsional Euler stress (G = E/2.6).
  const double g = c.e / static_cast<double>(2.6f);
  const double tors = kPi2C * c.e * cw / sq(c.kyl) + g * it;
  const double fet = tors / (a * sq(r0));

  // Torsional or flexural-torsional buckling.
  double f;
  if (m < 0.05) {
    f = tors / (iy + iz);
  } else {
    f = (c.fez + fet) / (2 * hh) * (1 - std::sqrt(1 - 4 * c.fez * fet * hh / sq(c.fez + fet)));
  }
  fey = c.fey;
  fez = c.fez;
  fcry = c.fcry;
  fcrz = c.fcrz;
  fcrft = critical(f, c.fy);
}

void API_compr_box(int32_t ld, int32_t /*nplate*/, std::span<const double> plate, std::string_view bendCase,
                   std::span<const double> sect, double len, std::span<const double> memb, double& fey, double& fez,
                   double& fcry, double& fcrz) {
  const Column c = columnOf(ld, plate, flangesOf(bendCase, 4), sect, len, memb);
  fey = c.fey;
  fez = c.fez;
  fcry = c.fcry;
  fcrz = c.fcrz;
}

void API_flex_i(int32_t ld, int32_t /*nplate*/, std::span<const double> plate, std::string_view bendCase,
                std::span<const double> sect, double lb, double& mflb, double& mltb, double& mtfy, double& mnz) {
  const Flanges fl = flangesOf(bendCase, 5);
  const double bc = plateWord(plate, ld, fl.comp, ccplate::kWidth), tc = plateWord(plate, ld, fl.comp, ccplate::kThick);
  const double fy = plateWord(plate, ld, fl.comp, ccplate::kFy), e = plateWord(plate, ld, fl.comp, ccplate::kE);
  const double bt = plateWord(plate, ld, fl.other, ccplate::kWidth),
               tt = plateWord(plate, ld, fl.other, ccplate::kThick);
  const double hgt = plateWord(plate, ld, 3, ccplate::kWidth), tw = plateWord(plate, ld, 3, ccplate::kThick),
               fyw = plateWord(plate, ld, 3, ccplate::kFy);
  const double a = word(sect, ccsect::kA), iy = word(sect, ccsect::kIy), iz = word(sect, ccsect::kIz),
               it = word(sect, ccsect::kIt);
  const double sz = word(sect, ccsect::kSz), mpy = word(sect, ccsect::kPlasticY), mpz = word(sect, ccsect::kPlasticZ),
               cw = word(sect, ccsect::kWarping);

  // Slenderness of flange and web, section moduli of the two flanges.
  const double lamF = bc / (2 * tc);
  const double h = hgt - tc - tt;
  const double lamW = h / tw;
  const double yc = ((tc + h) * bc * tc - bt * tt * (tt + h)) / (2 * a);
  const double sxc = iy / ((tc + h) / 2 - yc);
  const double sxt = iy / ((tt + h) / 2 + yc);
  const double myc = fy * sxc, myt = fy * sxt;
  const double h0 = hgt - (tc + tt) / 2;
  const double hc = h - 2 * yc;
  const double aw = hc * tw / (bc * tc);

  // Effective radius and the flange stress FL.
  const double rts = std::sqrt(std::sqrt(iz * cw) / sxc);
  const double symm = std::fabs(sxt / sxc - 1);
  const double fl7 = 0.7 * fy;
  double flStress = symm <= 0.05 || sxt >= 0.7 * sxc ? fl7 : std::max(0.5 * fy, fy * sxt / sxc);

  // Limiting unbraced lengths.
  const double sqEF = std::sqrt(e / fy);
  double lp = 1.1 * rts * sqEF;
  auto lrOf = [&](double f) {
    return 1.95 * rts * (e / f) * std::sqrt(it / (sxc * h0)) *
           std::sqrt(1 + std::sqrt(1 + 6.76 * sq(f * sxc * h0 / (e * it))));
  };
  double lr = lrOf(flStress);
  const bool doubly = symm < 0.05;

  // Critical stresses of lateral-torsional buckling; bending-strength reduction of a slender web.
  const double lbr2 = sq(lb / rts);
  double fcr = std::min(fy, kPiSq * e / lbr2 * std::sqrt(1 + 0.078 * it / (sxc * h0) * lbr2));
  const double fcr5 = std::min(fy, kPiSq * e / lbr2);
  const double awp = std::min(aw, 10.0);
  double rpg = std::min(1 - awp / (1200 + 300 * awp) * (hc / tw - 5.7 * sqEF), 1.0);
  if (rpg < 0) rpg = static_cast<double>(0.0001f);

  // Web class (with the web's yield stress).
  const double sqEFw = std::sqrt(e / fyw);
  const double lpw = 3.76 * sqEFw, lrw = 5.70 * sqEFw;
  double rpc, rpt, flFactor = 1;
  if (lamW < lpw) {
    rpc = mpy / myc;
    rpt = mpy / myt;
    if (doubly) {
      lp = 1.76 * std::sqrt(iz / a) * sqEF;
      lr = lrOf(fl7);
    }
  } else if (lamW < lrw) {
    const double frac = (lamW - lpw) / (lrw - lpw);
    rpc = mpy / myc - (mpy / myc - 1) * frac;
    rpt = mpy / myt - (mpy / myt - 1) * frac;
  } else {
    rpc = rpg;
    rpt = 1;
    fcr = fcr5;
    flStress = fl7;
    flFactor = rpg;
    lr = kPi * rts * std::sqrt(e / (0.7 * fy));
  }

  // Plastic limit and its reduction span.
  const double mplat = rpc * myc;
  const double d = mplat - flFactor * flStress * sxc;

  // Flange local buckling.
  const double kc = webKc(hgt, tw);
  const double lpf = 0.38 * sqEF;
  const double lrf = 0.95 * std::sqrt(e * kc / flStress);
  if (lamF < lpf) {
    mflb = mplat;
  } else if (lamF < lrf) {
    mflb = mplat - d * (lamF - lpf) / (lrf - lpf);
  } else {
    mflb = 0.9 * e * kc * sxc * rpg / sq(lamF);
  }

  // Lateral-torsional buckling.
  if (lb < lp) {
    mltb = mplat;
  } else if (lb < lr) {
    mltb = std::min(mplat, mplat - d * (lb - lp) / (lr - lp));
  } else {
    mltb = fcr * sxc;
  }

  // Tension-flange yield.
  mtfy = sxc > sxt ? rpt * myt : mpy;

  // Minor axis.
  if (lamF < lpf) {
    mnz = mpz;
  } else if (lamF < sqEF) {
    mnz = mpz - (mpz - 0.7 * fy * sz) * (lamF - lpf) / (sqEF - lpf);
  } else {
    mnz = 0.69 * e * kc * sz / sq(lamF);
  }
}

void API_flex_box(int32_t ld, int32_t /*nplate*/, std::span<const double> plate, std::string_view bendCase,
                  std::span<const double> sect, double& mny, double& mnz) {
  const Flanges fl = flangesOf(bendCase, 4);
  const double b = plateWord(plate, ld, fl.comp, ccplate::kWidth), tc = plateWord(plate, ld, fl.comp, ccplate::kThick);
  const double fy = plateWord(plate, ld, fl.comp, ccplate::kFy), e = plateWord(plate, ld, fl.comp, ccplate::kE);
  const double bt = plateWord(plate, ld, fl.other, ccplate::kWidth),
               tt = plateWord(plate, ld, fl.other, ccplate::kThick);
  const double hgt = plateWord(plate, ld, 3, ccplate::kWidth), tw = plateWord(plate, ld, 3, ccplate::kThick),
               fyw = plateWord(plate, ld, 3, ccplate::kFy);
  const double sy = word(sect, ccsect::kSy), sz = word(sect, ccsect::kSz), mpy = word(sect, ccsect::kPlasticY),
               mpz = word(sect, ccsect::kPlasticZ);
  const double c192 = 1.92f, c305 = 0.305f;

  // Web height and flange slenderness.
  const double hw = hgt - tc - tt;
  const double r = std::sqrt(fy / e);
  const double lam = b / tc * r;

  // Compression flange, bending about y; a slender flange acts with its effective width.
  double m1;
  if (lam < kLim1) {
    m1 = mpy;
  } else if (lam < kLim2) {
    m1 = std::min(mpy, mpy - (mpy - fy * sy) * (3.57 * lam - 4));
  } else {
    const double be = std::min(b, c192 * tc * std::sqrt(e / fy) * (1 - 0.38 / lam));
    const double c = ((hw + tc) * be * tc - (tt + hw) * bt * tt) / (2 * (bt * tt + be * tc + hw * tw));
    const double d1 = (hw + tc) / 2 - c;
    const double d2 = (tt + hw) / 2 + c;
    const double ie = (sq(c) + sq(hw) / 6) * tw * hw + sq(d1) * be * tc + sq(d2) * bt * tt;
    m1 = fy * ie / d1;
  }

  // Webs, bending about y.
  const double lamW = hw / tw * std::sqrt(fyw / e);
  const double m2 = lamW < kLimW ? mpy : std::min(mpy, mpy - (mpy - fy * sy) * (c305 * lamW - 0.738));
  mny = std::min(m1, m2);

  // Bending about z: the webs act as flanges and the flanges as webs.
  const double lam2 = hw / tw * r;
  const double tf = std::min(tc, tt);
  double m3;
  if (lam2 < kLim1) {
    m3 = mpz;
  } else if (lam2 < kLim2) {
    m3 = std::min(mpz, mpz - (mpz - fy * sz) * (3.57 * lam2 - 4));
  } else {
    const double be2 = std::min(hw, c192 * tw * std::sqrt(e / fy) * (1 - 0.38 / lam2));
    const double c2 = ((b + tw) * be2 * tw - bt * tw * (b + tw)) / (2 * (be2 * tw + hw * tw + b * tf));
    const double l2 = (b + tw) / 2;
    const double i2 = (sq(c2) + sq(b) / 6) * tf * b + sq(l2 - c2) * be2 * tw + sq(l2 + c2) * hw * tw;
    m3 = fy * i2 / (l2 - c2);
  }
  const double lam3 = b / tf * r;
  const double m4 = lam3 < kLimW ? mpz : std::min(mpz, mpz - (mpz - fy * sz) * (c305 * lam3 - 0.738));
  mnz = std::min(m3, m4);
}

void API_I_beam(std::span<const double> force, double len, std::span<const double> memb, int32_t ld, int32_t nplate,
                std::span<const double> plate, std::span<const double> sect, int32_t mode, std::span<double> result) {
  if (tooSmall(sect)) return;
  const double a = word(sect, ccsect::kA), mpy = word(sect, ccsect::kPlasticY), mpz = word(sect, ccsect::kPlasticZ);
  Capacity cap{};
  cap.py = yieldLoad(ld, nplate, plate, a, result);

  const std::string_view bendCase = bendCaseOf(force);
  double fey, fez, fcry, fcrz, fcrft;
  API_compr(ld, nplate, plate, bendCase, sect, len, memb, fey, fez, fcry, fcrz, fcrft);
  cap.pey = fey * a;
  cap.pez = fez * a;
  cap.pn = a * std::min({fcry, fcrz, fcrft});

  const double lb = std::max(word(memb, memb::kLbFactor), 1.0) * len;
  double mflb, mltb, mtfy;
  API_flex_i(ld, nplate, plate, bendCase, sect, lb, mflb, mltb, mtfy, cap.mnz);
  cap.mny = std::min({mflb, mltb, mtfy});

  interact(force, memb, mode, cap, result, [&] {
    put(result, ccres::kFcry, fcry);
    put(result, ccres::kFcrz, fcrz);
    put(result, ccres::kFcrft, fcrft);
    put(result, ccres::kRatioFlb, mflb / mpy);
    put(result, ccres::kRatioLtb, mltb / mpy);
    put(result, ccres::kRatioTfy, mtfy / mpy);
    put(result, ccres::kRatioMinor, cap.mnz / mpz);
  });
}

void API_Box(std::span<const double> force, double len, std::span<const double> memb, int32_t ld, int32_t nplate,
             std::span<const double> plate, std::span<const double> sect, int32_t mode, std::span<double> result) {
  if (tooSmall(sect)) return;
  const double a = word(sect, ccsect::kA), mpy = word(sect, ccsect::kPlasticY), mpz = word(sect, ccsect::kPlasticZ);
  Capacity cap{};
  cap.py = yieldLoad(ld, nplate, plate, a, result);

  const std::string_view bendCase = bendCaseOf(force);
  double fey, fez, fcry, fcrz;
  API_compr_box(ld, nplate, plate, bendCase, sect, len, memb, fey, fez, fcry, fcrz);
  cap.pey = fey * a;
  cap.pez = fez * a;
  cap.pn = a * std::min(fcry, fcrz);
  API_flex_box(ld, nplate, plate, bendCase, sect, cap.mny, cap.mnz);

  interact(force, memb, mode, cap, result, [&] {
    put(result, ccres::kFcry, fcry);
    put(result, ccres::kFcrz, fcrz);
    put(result, ccres::kFcrft, 0.0);
    put(result, ccres::kRatioFlb, cap.mny / mpy);
    put(result, ccres::kRatioMinor, cap.mnz / mpz);
  });
}

}  // namespace sections
