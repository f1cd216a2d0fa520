// The strain methods of a beam segment.
#include "animexp/frames/strain/strainmethods.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dms/failure.h"
#include "dms/msgsto.h"
#include "dms/rounding.h"
#include "dms/strainwords.h"
#include "sections/dimwords.h"
#include "sections/geo2cr.h"
#include "sections/secrec.h"

namespace animexp {

namespace {

namespace ev = dms::endvalues;
namespace dim = sections::dim;
namespace prop = sections::secprop;
using sections::SecType;

constexpr int32_t kPropWords = 20;  // the property record GEO2CR fills

// Word k (1-based) of a row; 0 beyond it.
double word(std::span<const double> row, int32_t k) {
  // The test k >= 1 must come before the cast, since a negative k would become a huge unsigned
  // index.
  return k >= 1 && static_cast<std::size_t>(k) <= row.size() ? row[static_cast<std::size_t>(k - 1)] : 0.0;
}
// Unlike word, this has no range check: k must lie in 1..12.
double at(const EndValues& v, int32_t k) { return v[static_cast<std::size_t>(k - 1)]; }

bool isSec(int32_t t, SecType s) { return t == static_cast<int32_t>(s); }

// Divisions of one station: a zero or non-finite divisor marks the station unusable.
struct Guard {
  // Once set it stays set, so a chain of divisions can run to its end and be judged once.
  bool bad = false;
  double div(double a, double b) {
    if (!usable(b)) return 0.0;
    return a / b;
  }
  // Marks the station when b would be a zero or non-finite divisor.
  bool usable(double b) {
    if (b != 0.0 && std::isfinite(b)) return true;
    bad = true;
    return false;
  }
};

// A station record that met a zero divisor or holds a non-finite value becomes 0.
void settle(double* rec, bool bad) {
  // The three values stand or fall together: one non-finite curvature also clears the axial
  // strain.
  if (bad || !std::isfinite(rec[0]) || !std::isfinite(rec[1]) || !std::isfinite(rec[2])) rec[0] = rec[1] = rec[2] = 0;
}

// The property record of a dimension row (A, ..., Wpy, Wpz); false after GEO2CR's lines.
bool properties(std::span<const double> row, int32_t sectype, SectionProps& p, int32_t unit) {
  // GEO2CR gets a zero-padded copy of at least 20 words, so a 3-word pipe row is long enough and
  // the caller's row stays untouched.
  std::vector<double> r(std::max<std::size_t>(row.size(), kPropWords), 0.0);
  std::copy(row.begin(), row.end(), r.begin());
  p.fill(0.0);
  int32_t e = 0;
  sections::GEO2CR(r, p, sectype, unit, e);
  return e == 0;
}

void storeError(int32_t unit, const char* text, int32_t& ierr) {
  ierr = -1;
  dms::MSGSTO(unit, -1, text);
}

// The curvature of rotation theta over hinge length lh, reduced towards 0 by 2 epsy.
double curvature(double theta, double lh, double epsy, Guard& g) {
  // With theta 0.1, lh 0.5 and epsy 0.00169 the curvature is 0.2 - 0.00338 = 0.19662. Subtracting
  // the same bound that is tested keeps the result continuous where it reaches 0.
  const double k = g.div(theta, lh);
  const double r = 2 * epsy;
  if (std::abs(k) < r) return 0.0;
  return k > 0 ? k - r : k + r;
}

// The gradient multiplier of end moment m against the other end's mo and plastic moment mp.
double gradient(double m, double mo, double mp, Guard& g) {
  // The 4-byte 0.01 lies slightly below the 8-byte 0.01 that STRAN1 compares with, so the two
  // bounds are not interchangeable. This test also keeps m = 0 away from the division mo / m
  // below.
  if (std::abs(g.div(m, mp)) < double{0.01f}) return 9.0;
  // Equal moments give 1 / (1 + 1) = 0.5. Opposite ones (mo = -m) divide by zero on purpose: the
  // infinite quotient is clamped to 9.
  return std::clamp(std::abs(1.0 / (mo / m + 1.0)), 0.5, 9.0);
}

// The hinge-length method of I and box sections.
void hingeMethod(const EndValues& def, const EndValues& forces, double L, std::span<const double> row,
                 const SectionProps& p, double fy, double E, StrainResult& result) {
  const double h = word(row, dim::ibeam::kH), b = word(row, dim::ibeam::kBb);  // box: the same words
  const double mpy = p[prop::kWpy - 1] * fy, mpz = p[prop::kWpz - 1] * fy;
  for (int32_t end = 1; end <= 2; ++end) {
    // A fresh guard for each end, so a zero divisor met at one end does not clear the other end's
    // record.
    Guard g;
    const double epsy = g.div(fy, E);
    const int32_t my = end == 1 ? ev::kAboutY1 : ev::kAboutY2, myo = end == 1 ? ev::kAboutY2 : ev::kAboutY1;
    const int32_t mz = end == 1 ? ev::kAboutZ1 : ev::kAboutZ2, mzo = end == 1 ? ev::kAboutZ2 : ev::kAboutZ1;
    const double ty = gradient(at(forces, my), at(forces, myo), mpy, g);
    const double tz = gradient(at(forces, mz), at(forces, mzo), mpz, g);
    // As the multiplier runs from 0.5 to 9, the hinge length runs from L / 18 to L, but not below
    // half the section dimension. For L = 10 and multiplier 0.5 it is 0.556.
    const double ly = std::max(h / 2, ty * L / 9), lz = std::max(b / 2, tz * L / 9);
    const double sign = end == 1 ? -1.0 : 1.0;
    const double u = sign * at(def, end == 1 ? ev::kAxial1 : ev::kAxial2);
    const double ez = g.div(u, lz), ey = g.div(u, ly);
    double* rec = &result[static_cast<std::size_t>(3 * (end - 1))];
    // Both quotients share the numerator u, so the larger magnitude belongs to the shorter hinge
    // length.
    rec[0] = std::abs(ez) > std::abs(ey) ? ez : ey;
    rec[1] = -sign * curvature(at(def, mz), lz, epsy, g);
    rec[2] = sign * curvature(at(def, my), ly, epsy, g);
    settle(rec, g.bad);
  }
}

}  // namespace

bool SectionCache::lookup(int64_t geo, std::span<const double> row, int32_t sectype, SectionProps& p, int32_t unit) {
  // Without a valid geometry number nothing is cached and the record is computed on each call.
  if (geo < 1) return properties(row, sectype, p, unit);
  const auto k = static_cast<std::size_t>(geo - 1);
  // A hit looks at geo alone and ignores row and sectype, so a cache must not outlive the table
  // that gives geo its meaning.
  if (k < known_.size() && known_[k]) {
    p = props_[k];
    return true;
  }
  if (!properties(row, sectype, p, unit)) return false;
  // Both vectors grow together, and numbers skipped on the way stay marked unknown until they are
  // looked up themselves.
  if (k >= known_.size()) {
    known_.resize(k + 1, false);
    props_.resize(k + 1);
  }
  known_[k] = true;
  props_[k] = p;
  return true;
}

Hardening hardeningOf(const dms::RealArr& thapa, int32_t mxhapr, int64_t material) {
  auto w = [&](int32_t k) {
    // The index is 1-based: material 2 with 28 words per row has its word 26 at 28 + 26 = 54. The
    // test k <= mxhapr stops a short row from reading into the next material's words.
    const int64_t i = (material - 1) * int64_t{mxhapr} + k;
    return material >= 1 && k <= mxhapr && thapa.has(i) ? thapa(i) : 0.0;
  };
  Hardening h;
  // Only h1 decides whether the row is used. An h2 or h3 of 0 is taken as it is, and STRAN2 then
  // returns 0 in its hardening branch.
  if (mxhapr >= dms::thapa::kH3 && w(dms::thapa::kH1) >= 1e-6) h = {w(dms::thapa::kH1), w(dms::thapa::kH2), w(dms::thapa::kH3)};
  return h;
}

double STRAN2(double beta, double epsy, const Hardening& h, double L, double R, int32_t /*unit*/, int32_t& /*ierr*/) {
  if (std::abs(beta) < 1e-20) return 0.0;
  Guard g;
  // The cap keeps 1 - k at 0.001 or more, so the next division cannot meet zero or change sign
  // however large beta is.
  const double k = std::min(double{0.999f}, g.div(double{2.33f} * std::abs(beta) * R, epsy * L));
  double eps = epsy / (1 - k);
  // The simple rule holds up to k = 0.8, where 1 / (1 - k) is 5; k = 0.5 gives twice the yield
  // strain. Beyond that the hardening data decide and eps is recomputed from beta.
  if (eps > 5 * epsy) {
    const double c = h.h1 - 1, e = g.div(1.0, h.h3), l = g.div(h.h3 * epsy, h.h2), bp = g.div(beta * R, h.h2 * L);
    const double o = (double{0.86f} * e + double{2.8f} * c) * l - (2 + double{2.8f} * c) * bp;
    const double cp = double{1.68f} * c + (double{0.215f} * e + double{1.4f} * c) * l - (0.5 + double{1.4f} * c) * bp;
    double delta = o * o - 4 * cp * (double{0.86f} * l * e - 2 * bp);
    // Written as a negated comparison so that NaN is caught too; the root then falls back to -o /
    // (2 cp).
    if (!(delta >= 0) || !std::isfinite(delta)) delta = 0;
    // The larger-sign root of cp x^2 + o x + (0.86 l e - 2 bp) = 0, shifted by l and scaled back
    // to a strain by h2.
    eps = (g.div(std::sqrt(delta) - o, 2 * cp) + l) * h.h2;
  }
  if (g.bad || !std::isfinite(eps)) return 0.0;
  return std::abs(eps);
}

void Stran5(double eps, double u, double thetaR, double beta, double thy, double thz, double X, double R, int32_t end,
            StrainRecord& out, int32_t unit, int32_t& ierr) {
  out = {0, 0, 0};
  if (end != 1 && end != 2) return storeError(unit, "*** ERROR IN Stran5            ***", ierr);
  if (beta < 1e-9) return;
  Guard g;
  // This must be the same axial term that STRAN1 adds into beta; then |out[0]| cannot exceed eps
  // and the remainder d is not negative.
  const double s = g.div(g.div(u, R), X);
  const double sign = end == 1 ? -1.0 : 1.0;
  out[0] = sign * g.div(s * eps, beta);
  const double d = eps - std::abs(out[0]);
  // A purely axial plastic deformation has no curvature.
  if (thetaR != 0.0) {
    // The remainder d is shared by the direction of the rotation, so the resultant curvature times
    // R gives d again. For thy 0.003, thz 0.004, thetaR 0.005 and R 0.4, end 1 gets 2 d and -1.5
    // d.
    out[1] = -sign * g.div(thz, thetaR * R) * d;
    out[2] = sign * g.div(thy, thetaR * R) * d;
  }
  settle(out.data(), g.bad);
}

void STRAN1(const EndValues& def, const EndValues& forces, double A, double R, double L, double fy, double E,
            double& s1, double& s2, double Lb, std::array<double, 2>& aux, double Mpy, double /*Mpz*/,
            StrainResult& planes, const Hardening& h, int32_t unit, int32_t& ierr) {
  s1 = s2 = 0;
  aux = {0, 0};
  planes.fill(0.0);
  // The end moment of largest magnitude (the first on ties) and the other end's in its plane.
  const int32_t order[4] = {ev::kAboutY1, ev::kAboutZ1, ev::kAboutY2, ev::kAboutZ2};
  // Entry k names the same axis as order[k] at the opposite end, so the two arrays must be changed
  // together.
  const int32_t other[4] = {ev::kAboutY2, ev::kAboutZ2, ev::kAboutY1, ev::kAboutZ1};
  int32_t pick = 0;
  for (int32_t k = 1; k < 4; ++k)
    if (std::abs(at(forces, order[k])) > std::abs(at(forces, order[pick]))) pick = k;
  const double m = at(forces, order[pick]), mo = at(forces, other[pick]);

  Guard g;
  // Since |mo| <= |m|, the quotient is at least 0.5: moments 3e5 and -1e5 give 1 / (1 - 1/3) =
  // 1.5. With mo = -m it is infinite, which the Lb limits below bring back to a finite value.
  const double o = std::abs(g.div(m, Mpy)) < 0.01 ? 1.0 : std::max(0.5, 1.0 / (mo / m + 1.0));
  // With h1 of 1 or more, the cap of 0.98 keeps the cosine's argument below a quarter turn, so the
  // divisor in w stays positive.
  const double n = std::min(double{0.98f}, g.div(std::abs(at(forces, ev::kAxial1)), fy * A));
  const double p = (1 + h.h1) / 2;
  const double q = 1 - g.div(double{0.785f}, p);
  // No axial force gives w = 1. With h1 = 1.3 (p = 1.15), n = 0.5 gives about 1.76.
  const double w = g.div(1 - g.div(double{0.785f} * (1 - n), p * std::cos(g.div(double{1.571f} * n, p))), q);
  double x = std::max(1.0, w) * o;
  const double ac = g.div(std::min(Lb, std::max(o * L, R)), L);
  if (R > x * L) x = g.div(R, L);
  // The upper limit comes after the radius limit and so wins if they conflict. With L 20, Lb 5 and
  // o 0.5, x L = 10 exceeds 7.5 and x becomes 0.375.
  if (x * L > 1.5 * Lb) x = g.div(1.5 * Lb, L);
  const double epsy = g.div(fy, E);
  // The multiplier, the radius and the hinge ratio divide the deformations below.
  g.usable(x);
  g.usable(R);
  g.usable(ac);
  // Leaves the zeros set at the top in place and ierr unchanged: a zero divisor is not reported as
  // an error.
  if (g.bad || !std::isfinite(ac) || !std::isfinite(x)) return;
  aux = {ac, x};

  for (int32_t end = 1; end <= 2; ++end) {
    const double u = at(def, end == 1 ? ev::kAxial1 : ev::kAxial2);
    const double thy = at(def, end == 1 ? ev::kAboutY1 : ev::kAboutY2);
    const double thz = at(def, end == 1 ? ev::kAboutZ1 : ev::kAboutZ2);
    const double thr = std::sqrt(thy * thy + thz * thz);
    // Rotation and axial parts add up as magnitudes: thr 0.005, ac 0.5, u 4e-4, R 0.4 and x 0.5
    // give 0.01 + 0.002 = 0.012.
    const double beta = thr / ac + std::abs(u / R / x);
    int32_t e = 0;
    const double eps = STRAN2(beta, epsy, h, L, R, unit, e);
    if (e != 0) {
      dms::MSGSTO(unit, -1, "ERROR RETURN FROM *STRAN2*");
      dms::MSGSTO(unit, -1, "LEAVING STRAN1");
      return dms::lowerError(ierr);
    }
    (end == 1 ? s1 : s2) = eps;
    StrainRecord r;
    Stran5(eps, u, thr, beta, thy, thz, x, R, end, r, unit, ierr);
    // A negative ierr is read as a failure of Stran5, so the caller must not enter with one left
    // from earlier work.
    if (ierr < 0) return;
    std::copy(r.begin(), r.end(), planes.begin() + 3 * (end - 1));
  }
}

void GTSTRA(const EndValues& def, const EndValues& forces, double L, int32_t sectype, std::span<const double> row,
            double fy, double E, double Lb, bool fibreOnly, const Hardening& h, StrainResult& result,
            std::array<double, 2>& aux, int32_t unit, int32_t& ierr, SectionCache* cache, int64_t geo) {
  result.fill(0.0);
  aux = {0, 0};
  const bool pipe = isSec(sectype, SecType::Pipe);
  if (!pipe && !isSec(sectype, SecType::IBeam) && !isSec(sectype, SecType::Box)) return;
  SectionProps p;
  const bool found = cache != nullptr ? cache->lookup(geo, row, sectype, p, unit) : properties(row, sectype, p, unit);
  if (!found) return dms::failRoutine(unit, "GTSTRA", ierr);
  // This path uses neither Lb, h nor fibreOnly, and aux keeps its zeros.
  if (!pipe) return hingeMethod(def, forces, L, row, p, fy, E, result);
  const double mpy = p[prop::kWpy - 1] * fy, mpz = p[prop::kWpz - 1] * fy;
  double s1 = 0, s2 = 0;
  StrainResult planes;
  STRAN1(def, forces, p[prop::kA - 1], word(row, dim::pipe::kD) / 2, L, fy, E, s1, s2, Lb, aux, mpy, mpz, planes, h,
         unit, ierr);
  if (ierr < 0) return;
  if (fibreOnly) result = {s1, 0, 0, s2, 0, 0};
  else result = planes;
}

void MSC_1028(int32_t sectype, std::span<const double> row, double& ry, double& rz, double& hy, double& hz,
              int32_t unit, int32_t& ierr) {
  ry = rz = hy = hz = 0;
  if (isSec(sectype, SecType::Pipe)) {
    hy = hz = word(row, dim::pipe::kD) / 2;
  } else if (isSec(sectype, SecType::IBeam) || isSec(sectype, SecType::Box)) {
    hy = word(row, dim::ibeam::kBb) / 2;  // box: the width, the same word
    hz = word(row, dim::ibeam::kH) / 2;
  } else {
    return;
  }
  SectionProps p;
  if (!properties(row, sectype, p, unit)) return storeError(unit, "*** ERROR IN MSC_1028            ***", ierr);
  // I / half dimension is the elastic modulus. A zero divisor is not caught here: it gives a
  // non-finite ratio, which MSC_1026 answers with zero records.
  ry = p[prop::kIy - 1] / hz / p[prop::kWpy - 1];
  rz = p[prop::kIz - 1] / hy / p[prop::kWpz - 1];
}

double MSCFAC(double x, double epsy, double r, double g) {
  if (r <= 0 || epsy <= 0) return 0.0;
  // v / (1 + v) rises towards 1 with v: x 0.15, epsy 0.00169, r 0.8 and g 0.005 give v = 0.351 and
  // a factor of 0.26.
  const double v = (x / epsy - 1) * r * g;
  return std::clamp(v / (1 + v), 0.1, 0.8);
}

void MSCPLN(double Ly, double Lz, double u, double thy, double thz, StrainRecord& out) {
  out = {0, 0, 0};
  const double c = (Ly + Lz) / 2;
  if (c <= 0) return;
  Guard g;
  out = {2 * u / c, g.div(-2 * thz, Lz), g.div(2 * thy, Ly)};
  settle(out.data(), g.bad);
}

double MSCRES(double Ly, double Lz, double hy, double hz, double u, double thy, double thz) {
  const double c = (Ly + Lz) / 2;
  if (c <= 0) return 0.0;
  Guard g;
  // Each curvature times its half dimension is a bending strain. The two combine as a root of
  // squares, so their signs drop out and only u can lower the result.
  const double a = g.div(2 * thz, Lz) * hy, b = g.div(2 * thy, Ly) * hz;
  const double r = 2 * u / c + std::sqrt(a * a + b * b);
  return g.bad || !std::isfinite(r) ? 0.0 : r;
}

void MSC_1026(const EndValues& def, double E, double fy, double factor, double x, double ry, double rz, double Lb,
              double hy, double hz, StrainResult& result, int32_t mode, int32_t unit, int32_t& ierr) {
  result.fill(0.0);
  if (mode != 0 && mode != 1) return storeError(unit, "*** ERROR IN MSC_1026            ***", ierr);
  // Ratios that met a zero divisor leave both stations at 0.
  if (!std::isfinite(ry) || !std::isfinite(rz)) return;
  Guard g;
  const double epsy = g.div(fy, E);
  if (g.bad) return;
  const double gf = std::max(0.005, factor);
  const double d = (hy + hz) / 2;
  // A negative Lb is a multiple of the mean full dimension 2 d: d 0.2 and Lb -3 give 1.2.
  // Otherwise a quarter of Lb counts, with Lb raised to at least 20 d: Lb 2 gives 1.0, Lb 8 gives
  // 2.0.
  const double lr = Lb < 0 ? 2 * d * std::abs(Lb) : 0.25 * std::max(20 * d, Lb);
  const double my = MSCFAC(x, epsy, ry, gf), mz = MSCFAC(x, epsy, rz, gf);
  const double ly = std::max(hy / 2, my * lr), lz = std::max(hz / 2, mz * lr);
  for (int32_t end = 1; end <= 2; ++end) {
    // Negating all three end-1 values up front gives MSCPLN's planes the same signs as those of
    // Stran5 and hingeMethod.
    const double sign = end == 1 ? -1.0 : 1.0;
    const double u = sign * at(def, end == 1 ? ev::kAxial1 : ev::kAxial2);
    const double thy = sign * at(def, end == 1 ? ev::kAboutY1 : ev::kAboutY2);
    const double thz = sign * at(def, end == 1 ? ev::kAboutZ1 : ev::kAboutZ2);
    double* rec = &result[static_cast<std::size_t>(3 * (end - 1))];
    if (mode == 1) {
      StrainRecord r;
      MSCPLN(ly, lz, u, thy, thz, r);
      std::copy(r.begin(), r.end(), rec);
    } else {
      rec[0] = MSCRES(ly, lz, hy, hz, u, thy, thz);
    }
    settle(rec, false);
  }
}

void STRDEF(const EndValues& forces, const EndValues& upl, std::span<const double, 6> midForces,
            std::span<const double, 6> midPl, int32_t mmfail, int32_t end, EndValues& segForces, EndValues& segDef) {
  // Widened first because the absolute value of the smallest 32-bit integer does not fit in 32
  // bits.
  if (std::abs(int64_t{mmfail}) < 4) {
    segForces = forces;
    segDef = upl;
    return;
  }
  for (std::size_t k = 0; k < 6; ++k) {
    if (end == 1) {
      segForces[k] = forces[k];
      segForces[k + 6] = midForces[k];
      segDef[k] = upl[k];
      // Each half takes half of the middle's deformation, here as its end 2 and below, negated, as
      // its end 1. A middle value of 2 becomes 1 and -1, and the strain methods' end-1 sign turns
      // the latter back.
      segDef[k + 6] = 0.5 * midPl[k];
    } else {
      segForces[k] = -midForces[k];
      segForces[k + 6] = forces[k + 6];
      segDef[k] = -0.5 * midPl[k];
      segDef[k + 6] = upl[k + 6];
    }
  }
}

void DENTRD(std::span<const double> tdent, double D, int32_t absFail, int32_t end, EndValues& def, int32_t unit,
            int32_t& ierr) {
  if (ierr < 0) dms::MSGSTO(unit, ierr, " ");
  namespace td = dms::tdent;
  const double r = 0.5 * D;
  // c(x) = (1 - min(1, x))^3 of depth w over the radius; no radius, no reduction (the method
  // then meets the zero radius itself).
  auto c = [&](double w) {
    if (!(r > 0) || !std::isfinite(r)) return 1.0;
    const double f = 1 - std::min(1.0, w / r);
    return f * f * f;
  };
  // first is 0-based: 3 covers words 4 to 6 of end 1 and 9 covers words 10 to 12 of end 2. Words 1
  // to 3 and 7 to 9 are not reduced for depth.
  auto scale = [&](std::size_t first, double f) {
    for (std::size_t k = first; k < first + 3; ++k) def[k] *= f;
  };
  // The same limit as in STRDEF, whose half-segment layout def must already have when the element
  // failed.
  const bool failed = absFail > 3;
  const int32_t f1 = dms::nint(word(tdent, td::kFlag1)), f2 = dms::nint(word(tdent, td::kFlag2));
  if (int64_t{f1} + f2 > 0) {
    // End 1 takes precedence when both flags are 1, so at most one end is halved.
    const int32_t dented = f1 == 1 ? 1 : f2 == 1 ? 2 : 0;
    // In a failed element the far end belongs to the other half; its place in def holds middle
    // values, which the flag must not halve.
    if (dented != 0 && !(failed && dented != end))
      for (std::size_t k = 6 * static_cast<std::size_t>(dented - 1); k < 6 * static_cast<std::size_t>(dented); ++k)
        def[k] *= 0.5;
  }
  // With radius 0.4, a depth of 0.1 leaves 0.75^3 = 0.421875 of the rotations, and a depth of the
  // radius or more leaves none.
  const double w1 = word(tdent, td::kDepth1), w2 = word(tdent, td::kDepth2), w3 = word(tdent, td::kDepthMid);
  if (!failed) {
    scale(3, c(w1));
    scale(9, c(w2));
  } else if (end == 1) {
    scale(3, c(w1));
    scale(9, c(w3));
  } else {
    scale(3, c(w3));
    scale(9, c(w2));
  }
}

}  // namespace animexp
