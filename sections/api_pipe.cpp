// API checks of tubular members in load-and-resistance form and in allowable-stress form.
#include <algorithm>
#include <cmath>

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
using detail::kPiS;
using detail::plateWord;
using detail::pow4;
using detail::put;
using detail::sq;
using detail::word;

constexpr double kHoopOn = 2.3809523809523808e-6;   // p/E above which the hoop checks run
constexpr double kHalfPiS = 1.5707963705062866;     // pi/2 in single precision
constexpr double kSqrt3 = 1.7320508075688772;

// The wall of a pipe (plate row 1) and its local-buckling strength. Writes words 11, 12, 14.
struct Wall {
  double r, t, fy, fu, e;
  double rt, dt;  // R/t, D/t
  double fye;     // min(Fy, Fu/1.2)
  double fxe;     // elastic local buckling stress
  double fxl;     // inelastic local buckling stress (0 for D/t up to 60)
  double fxc;     // local buckling strength
};

Wall wallOf(int32_t ld, std::span<const double> plate, std::span<double> result) {
  Wall w{};
  w.r = plateWord(plate, ld, 1, ccplate::kWidth);
  w.t = plateWord(plate, ld, 1, ccplate::kThick);
  w.fy = plateWord(plate, ld, 1, ccplate::kFy);
  w.fu = plateWord(plate, ld, 1, ccplate::kFu);
  w.e = plateWord(plate, ld, 1, ccplate::kE);
  w.rt = w.r / w.t;
  w.dt = 2 * w.r / w.t;
  w.fye = fyEffective(w.fy, w.fu);
  put(result, ccres::kFyEff, w.fye);
  put(result, ccres::kPlateSlender, w.dt);
  w.fxe = 0.6 * w.e / w.dt;
  if (w.dt <= 60) {
    w.fxl = 0;
    w.fxc = w.fy;
    put(result, ccres::kClassComp, 1.0);
  } else {
    w.fxl = (1.64 - 0.23 * std::pow(w.dt, 0.25)) * w.fy;
    w.fxc = std::min(w.fxe, w.fxl);
    put(result, ccres::kClassComp, 4.0);
  }
  return w;
}

// Hoop values: the hoop stress fh = p R/t, and when the hoop checks are active the elastic and
// the design hoop buckling stresses Fhe and Fhc (Fhe 0 and Fhc = Fy otherwise).
struct Hoop {
  bool on;
  double fh, fhe, fhc;
};

// Geometric parameter M = (L/R) sqrt(R/t) of the hoop buckling coefficient.
double hoopM(const Wall& w, double len) { return len / w.r * std::sqrt(w.rt); }

// Check points: result word 52, at most the force rows supplied and at most 3 (the point
// maxima are words 22-24).
int64_t pointCount(std::span<const double> result, std::span<const double> force) {
  return std::min<int64_t>({detail::checkPoints(result), 3, static_cast<int64_t>(force.size() / ccforce::kRowWords)});
}

// The stresses at one check point.
struct PointStress {
  double fa, fv, fvt, fby, fbz, fb;
};

PointStress stressesAt(std::span<const double> force, int64_t i, const Wall& w, double a, double it, double s) {
  PointStress ps{};
  ps.fa = std::fabs(forceWord(force, i, ccforce::kN)) / a;
  ps.fv = std::sqrt(sq(2 * forceWord(force, i, ccforce::kQy) / a) + sq(2 * forceWord(force, i, ccforce::kQz) / a));
  ps.fvt = w.r * std::fabs(forceWord(force, i, ccforce::kMx)) / it;
  ps.fby = std::fabs(forceWord(force, i, ccforce::kMy)) / s;
  ps.fbz = std::fabs(forceWord(force, i, ccforce::kMz)) / s;
  ps.fb = std::sqrt(sq(ps.fby) + sq(ps.fbz));
  return ps;
}

// The running maxima of one element's check values: word 1 over all points and word 21 + i at
// point i. A value governs when it exceeds the largest so far (ties keep the earlier check).
class Tally {
 public:
  Tally(std::span<double> result, const Wall& w, const Hoop& h) : res_(result), w_(w), h_(h) {}
  void atPoint(int64_t i) { point_ = i; }

  // Enters check num with value v; true when it governs (word 1 and word 21 written).
  bool take(int32_t num, double v) {
    const int64_t pw = ccres::kPointMax + point_ - 1;
    if (detail::governs(v, word(res_, pw))) put(res_, pw, v);
    if (!detail::governs(v, word(res_, ccres::kUtil))) return false;
    put(res_, ccres::kUtil, v);
    put(res_, ccres::kGovCheck, num);
    return true;
  }
  // A stress check (7, 8, 9): words 2 and 3.
  void stress(int32_t num, double v, double f, double cap) {
    if (!take(num, v)) return;
    put(res_, ccres::kAxial, f);
    put(res_, ccres::kAxialCap, cap);
  }
  // An interaction check: words 2-10 and the hoop values 25-29.
  void interaction(int32_t num, double v, double axial, double cap, const PointStress& ps, double fbcap, double fe,
                   double kind) {
    if (!take(num, v)) return;
    detail::putGoverning(res_, {.axial = axial, .axialCap = cap, .bendY = ps.fby, .bendYCap = fbcap, .bendZ = ps.fbz,
                                .bendZCap = fbcap, .eulerY = fe, .eulerZ = fe, .form = kind});
    put(res_, ccres::kHoopStress, -h_.fh);
    put(res_, ccres::kFhc, h_.fhc);
    put(res_, ccres::kFhe, h_.fhe);
    put(res_, ccres::kFxl, w_.fxl);
    put(res_, ccres::kFxe, w_.fxe);
  }

 private:
  std::span<double> res_;
  const Wall& w_;
  const Hoop& h_;
  int64_t point_ = 1;
};

// Range of the bending strength by D/t: 1 below 10340/Fy (class 1), 2 up to 20680/Fy and 3 up
// to 300 (class 3), 0 above (no bending strength, class 4). Writes words 15 and 16.
int32_t bendingRange(const Wall& w, std::span<double> result) {
  int32_t range = 0;
  if (w.dt < 10340 / w.fy) {
    range = 1;
  } else if (w.dt <= 20680 / w.fy) {
    range = 2;
  } else if (w.dt <= 300) {
    range = 3;
  }
  const double cls = range == 0 ? 4.0 : range == 1 ? 1.0 : 3.0;
  put(result, ccres::kClassBendY, cls);
  put(result, ccres::kClassBendZ, cls);
  return range;
}

// Start of the point checks: a wall too slender for a bending strength or allowable (range 0)
// leaves the member without a check result (word 1 999, false); otherwise words 1 and 21 to 24
// are cleared.
bool startPoints(int32_t range, std::span<double> result) {
  if (range == 0) {
    put(result, ccres::kUtil, ccres::kNoResult);
    return false;
  }
  put(result, ccres::kUtil, 0.0);
  put(result, ccres::kGovCheck, 0.0);
  for (int64_t i = 1; i <= 3; ++i) put(result, ccres::kPointMax + i - 1, 0.0);
  return true;
}

// Moment factor of the column check: case 3 (truncated) 1 - 0.4 fa/Fe' within 0.6..0.85, any
// other case 0.85.
double momentFactor(std::span<const double> memb, double fa, double feP) {
  if (std::trunc(word(memb, memb::kCmCase)) != 3.0) return 0.85;
  return std::min(std::max(1 - 0.4 * fa / feP, 0.6), 0.85);
}

}  // namespace

void API_LRFD_Pipe(std::span<const double> force, double len, std::span<const double> memb, int32_t ld,
                   std::span<const double> plate, std::span<const double> sect, std::span<double> result) {
  const int64_t n = pointCount(result, force);
  const double af = detail::allowFactor(result);
  const double a = word(sect, ccsect::kA), iy = word(sect, ccsect::kIy), it = word(sect, ccsect::kIt),
               s = word(sect, ccsect::kSy), z = word(sect, ccsect::kPlasticY);
  const double k = word(memb, memb::kK);
  const double p = word(result, ccres::kPressure);

  // Effective yield, D/t, local buckling.
  const Wall w = wallOf(ld, plate, result);

  // Column strength.
  const double rg = std::sqrt(iy / a);
  const double lam = k * len / (kPiS * rg) * std::sqrt(w.fxc / w.e);
  put(result, ccres::kColSlender, lam);
  const double fe = w.fxc / sq(lam);
  const double fcn = lam < 1.4142135623730951 ? af * w.fxc * (1 - 0.25 * sq(lam)) : af * w.fxc / sq(lam);
  put(result, ccres::kK, k);
  put(result, ccres::kLength, len);

  // Bending strength.
  const int32_t range = bendingRange(w, result);
  const double d = 2 * w.r;
  double fbn = 0;
  if (range == 1) {
    fbn = af * (z / s) * w.fy;
  } else if (range == 2) {
    fbn = af * (1.13 - 2.58 * w.fy * d / (w.e * w.t)) * (z / s) * w.fy;
  } else if (range == 3) {
    fbn = af * (0.94 - 0.76 * w.fy * d / (w.e * w.t)) * (z / s) * w.fy;
  }

  // Hoop buckling under hydrostatic pressure.
  Hoop h{p / w.e > kHoopOn, p * w.r / w.t, 0.0, w.fy};
  if (h.on) {
    const double m = hoopM(w, len);
    double ch;
    if (m < 1.5) {
      ch = 0.8;
    } else if (m < 1.65 * w.rt) {
      ch = 0.737 / (m - 0.579);
    } else if (m < 3.2 * w.rt) {
      ch = 0.22 / w.rt + 1.68 * cube(w.rt) / pow4(m);
    } else {
      ch = 0.22 / w.rt;
    }
    h.fhe = w.e * ch / w.rt;
    h.fhc = 0.55 * w.fy > h.fhe ? h.fhe : std::min(w.fy, 0.7 * w.fy * std::pow(h.fhe / w.fy, 0.4));
  }

  // Shear strength.
  const double fv = w.fy / kSqrt3;

  // The checks at every point.
  if (!startPoints(range, result)) return;
  const bool tension = detail::inTension(force);
  Tally tally(result, w, h);
  for (int64_t i = 1; i <= n; ++i) {
    tally.atPoint(i);
    const PointStress ps = stressesAt(force, i, w, a, it, s);
    tally.stress(7, ps.fv / (0.95 * fv), ps.fv, fv);
    tally.stress(8, ps.fvt / (0.95 * fv), ps.fvt, fv);
    if (h.on) tally.stress(9, h.fh / (0.8 * h.fhc), -h.fh, h.fhc);
    if (tension) {
      const double v1 = 1 - std::cos(kHalfPiS * ps.fa / (0.95 * w.fy)) + ps.fb / (0.95 * fbn);
      tally.interaction(1, v1, ps.fa, w.fy, ps, fbn, 0.0, 2.0);
      if (h.on) {
        const double ca = (ps.fa + ps.fb - 0.5 * h.fh) / (0.95 * w.fy);
        if (ca > 0) {
          const double cb = h.fh / (0.8 * h.fhc);
          const double eta = 5 - 4 * h.fhc / w.fy;
          tally.interaction(2, sq(ca) + std::pow(cb, 2 * eta) + 0.6 * std::fabs(ca) * cb, ps.fa, w.fy, ps, fbn, 0.0,
                            2.0);
        }
        const double fx = ps.fb + 0.5 * h.fh - ps.fa;
        if (fx - 0.4 * h.fhe > 0 && 0.85 * w.fxe - 0.4 * h.fhe > 0) {
          const double v61 = (fx - 0.4 * h.fhe) / (0.85 * w.fxe - 0.4 * h.fhe) + sq(h.fh / (0.8 * h.fhe));
          tally.interaction(61, v61, ps.fa, fcn, ps, fbn, fe, 0.0);
        }
      }
    } else {
      const double cm = momentFactor(memb, ps.fa, 0.85 * fe);
      const double v3 = ps.fa / (0.85 * fcn) + std::sqrt(sq(cm * ps.fby) + sq(cm * ps.fbz)) / (0.95 * fbn);
      tally.interaction(3, v3, -ps.fa, fcn, ps, fbn, fe, 2.0);
      const double v4 = 1 - std::cos(kHalfPiS * (ps.fa + 0.5 * h.fh) / (0.85 * w.fxc)) + ps.fb / (0.95 * fbn);
      tally.interaction(4, v4, -ps.fa, fcn, ps, fbn, fe, 2.0);
      tally.interaction(5, (ps.fa + 0.5 * h.fh) / (0.85 * w.fxc), -ps.fa, fcn, ps, fbn, fe, 0.0);
      if (h.on) {
        const double fx = ps.fb + 0.5 * h.fh + ps.fa;
        if (fx - 0.4 * h.fhe > 0 && 0.85 * w.fxe - 0.4 * h.fhe > 0) {
          const double v6 = (fx - 0.4 * h.fhe) / (0.85 * w.fxe - 0.4 * h.fhe) + sq(h.fh / (0.8 * h.fhe));
          tally.interaction(6, v6, -ps.fa, fcn, ps, fbn, fe, 0.0);
        }
      }
    }
  }
}

void API_WSD_Pipe(std::span<const double> force, double len, std::span<const double> memb, int32_t ld,
                  std::span<const double> plate, std::span<const double> sect, std::span<double> result) {
  const int64_t n = pointCount(result, force);
  const double af = detail::allowFactor(result);
  const double a = word(sect, ccsect::kA), iy = word(sect, ccsect::kIy), it = word(sect, ccsect::kIt),
               s = word(sect, ccsect::kSy);
  const double k = word(memb, memb::kK);
  const double p = word(result, ccres::kPressure);

  // Effective yield, D/t, tension allowable, local buckling.
  const Wall w = wallOf(ld, plate, result);
  const double ft = 0.6 * af * w.fye;

  // Column allowable.
  const double klr = k * len / std::sqrt(iy / a);
  const double lam = std::sqrt(w.fxc / w.e) * klr / kPiS;
  put(result, ccres::kColSlender, lam);
  const double fe = w.fxc / sq(lam);
  const double cc = std::sqrt(detail::k2Pi2 * w.e / w.fxc);
  double fa;
  if (klr > cc) {
    fa = af * detail::k12Pi2 * w.e / (23 * sq(klr));
  } else {
    fa = af * w.fxc * (1 - sq(klr) / (2 * sq(cc))) /
         (1.6666666666666667 + 3 * klr / (8 * cc) - cube(klr) / (8 * cube(cc)));
  }
  put(result, ccres::kK, k);
  put(result, ccres::kLength, len);

  // Bending allowable.
  const int32_t range = bendingRange(w, result);
  double fb = 0;
  if (range == 1) {
    fb = 0.75 * af * w.fy;
  } else if (range == 2) {
    fb = af * w.fy * (0.84 - 1.74 * w.fy * w.dt / w.e);
  } else if (range == 3) {
    fb = af * w.fy * (0.72 - 0.58 * w.fy * w.dt / w.e);
  }

  // Hoop buckling under hydrostatic pressure; safety factors.
  Hoop h{p / w.e > kHoopOn, p * w.r / w.t, 0.0, w.fy};
  if (h.on) {
    const double m = hoopM(w, len);
    double ch;
    if (m < 1.5) {
      ch = 0.8;
    } else if (m < 3.5) {
      ch = 0.755 / (m - 0.559);
    } else if (m < 1.65 * w.rt) {
      ch = 0.736 / (m - 0.636);
    } else if (m < 3.2 * w.rt) {
      ch = 0.22 / w.rt + 1.68 * cube(w.rt) / pow4(m);
    } else {
      ch = 0.22 / w.rt;
    }
    h.fhe = w.e * ch / w.rt;
    if (h.fhe < 0.55 * w.fy) {
      h.fhc = h.fhe;
    } else if (h.fhe < 1.6 * w.fy) {
      h.fhc = 0.45 * w.fy + 0.18 * h.fhe;
    } else if (h.fhe < 6.26 * w.fy) {
      h.fhc = 1.31 * w.fy / (w.fy / h.fhe + 1.15);
    } else {
      h.fhc = w.fy;
    }
  }
  constexpr double sfx = 1.25, sfxc = 1.5, sfh = 1.5;
  const double sfb = w.fy / (1.33 * fb);

  // Shear allowable.
  const double fv = 0.4 * w.fy;

  if (!startPoints(range, result)) return;
  const bool tension = detail::inTension(force);
  Tally tally(result, w, h);
  for (int64_t i = 1; i <= n; ++i) {
    tally.atPoint(i);
    const PointStress ps = stressesAt(force, i, w, a, it, s);
    tally.stress(7, ps.fv / fv, ps.fv, fv);
    tally.stress(8, ps.fvt / fv, ps.fvt, fv);
    const double cb = sfh * h.fh / h.fhc;
    if (h.on) tally.stress(9, cb, -h.fh, h.fhc);
    if (tension) {
      tally.interaction(1, ps.fb / fb + ps.fa / ft, ps.fa, ft, ps, fb, 0.0, 2.0);
      if (h.on) {
        const double ca = sfx * (ps.fb - 0.5 * h.fh + ps.fa) / w.fy;
        if (ca > 0) tally.interaction(2, sq(ca) + sq(cb) + 0.6 * std::fabs(ca) * cb, ps.fa, ft, ps, fb, 0.0, 2.0);
      }
    } else {
      const double cm = momentFactor(memb, ps.fa, fe);
      const double v3 = ps.fa / fa + std::sqrt(sq(cm * ps.fby) + sq(cm * ps.fbz)) / fb;
      tally.interaction(3, v3, -ps.fa, fa, ps, fb, fe, 2.0);
      tally.interaction(41, ps.fb / fb + ps.fa / (0.6 * w.fy), -ps.fa, fa, ps, fb, fe, 2.0);
      if (h.on) {
        const double v4 = ps.fb * sfb / w.fy + sfxc * (0.5 * h.fh + ps.fa) / w.fxc;
        tally.interaction(4, v4, -ps.fa, fa, ps, fb, fe, 2.0);
        const double fx = ps.fb + 0.5 * h.fh + ps.fa;
        const double h2 = 0.5 * h.fhe / sfh;
        if (fx - h2 > 0 && w.fxe / sfxc - h2 > 0) {
          const double v6 = (fx - h2) / (w.fxe / sfxc - h2) + sq(sfh * h.fh / h.fhe);
          tally.interaction(6, v6, -ps.fa, fa, ps, fb, fe, 0.0);
        }
        if (ps.fb > 0.5 * h.fh + ps.fa) {
          const double ca = sfx * (ps.fb - 0.5 * h.fh - ps.fa) / w.fy;
          if (ca > 0) tally.interaction(21, sq(ca) + sq(cb) + 0.6 * std::fabs(ca) * cb, -ps.fa, fa, ps, fb, 0.0, 2.0);
        }
      }
    }
  }
}

}  // namespace sections
