// SNAME LRFD and WSD checks of pipes.
#include "sections/sname_pipe.h"

#include <algorithm>
#include <cmath>

#include "dms/failure.h"
#include "dms/recfmt.h"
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
using detail::guardLine;
using detail::kCcTiny;
using detail::kInf;
using detail::kPiS;
using detail::plateWord;
using detail::pointForces;
using detail::put;
using detail::putGoverning;
using detail::sq;
using detail::word;

}  // namespace

// Works from plate row 1 alone and uses one inertia, section modulus and plastic modulus for both
// bending axes, since a pipe is the same about each. It runs from refusal through column and
// bending strength to the interaction, and later steps use the earlier capacities.
void Sname_LRFD_Pipe(std::span<const double> force, double len, std::span<const double> memb, int32_t ld,
                     std::span<const double> plate, std::span<const double> sect, std::span<double> result,
                     int32_t lun, int32_t& ierr) {
  // The width word of the row holds the radius for a pipe, which is why D/t below is 2 r / t.
  const double r = plateWord(plate, ld, 1, ccplate::kWidth), t = plateWord(plate, ld, 1, ccplate::kThick);
  const double fy = plateWord(plate, ld, 1, ccplate::kFy), fu = plateWord(plate, ld, 1, ccplate::kFu),
               e = plateWord(plate, ld, 1, ccplate::kE);
  const double a = word(sect, ccsect::kA), ii = word(sect, ccsect::kIy), s = word(sect, ccsect::kSy),
               mp = word(sect, ccsect::kPlasticY);
  const double k = word(memb, memb::kK), cmy = word(memb, memb::kCmy), cmz = word(memb, memb::kCmz);
  const double rt = r / t;
  const double dt = 2 * r / t;

  // Effective yield; a wall too thin for the rule is refused.
  const double fyeff = fyEffective(fy, fu);
  // For fy = 355 the limit is R/t = 126.2. The refusal comes before any result word is written, so
  // the record keeps what it held; the message needs a positive lun, but ierr is changed either
  // way.
  if (rt > 44815 / fy) {
    if (lun > 0) {
      dms::wrfmt(lun, "(/,2X,'*** ERROR IN Sname_LRFD_Pipe ***')");
      dms::wrfmt(lun, "(/,/,'R/t  > 44815/F_y !')");
    }
    dms::lowerError(ierr);
    return;
  }

  // Yield load and column slenderness.
  put(result, ccres::kFyEff, fyeff);
  put(result, ccres::kPlateSlender, dt);
  const double py = a * fyeff;
  if (1e6 * ii < kCcTiny) dms::wrlist(6, "LRFD PIPE Warning ! I_r = ", ii);
  if (a < kCcTiny) guardLine("PIPE no 2!");
  const double rg = std::sqrt(ii / a);
  if (fyeff / e < kCcTiny) guardLine("PIPE no 3!");
  const double lc = std::sqrt(fyeff / e) * k * len / (kPiS * rg);
  put(result, ccres::kColSlender, lc / k);
  put(result, ccres::kK, k);
  put(result, ccres::kLength, len);

  // Local buckling of the wall reduces the column strength.
  double q = 1;
  // For fy = 355 the reduction starts at R/t = 32.1. There q is 0.333 + 0.667, practically 1, so
  // the strength does not jump; R/t = 60 gives 0.845, and the refusal limit keeps q above 0.75.
  if (rt > 11380 / fy) {
    q = 3790 / (rt * fy) + 0.6666666666666666;
    put(result, ccres::kClassComp, 4.0);
  } else {
    put(result, ccres::kClassComp, 1.0);
  }
  if (q < kCcTiny) guardLine("PIPE no 4");
  // The branch is chosen on lc * sqrt(q), not on lc. In the elastic branch q cancels out, so the
  // two forms still nearly meet at 1.5.
  const double fcr = lc * std::sqrt(q) <= 1.5 ? q * std::pow(0.658, q * sq(lc)) * fyeff : 0.877 / sq(lc) * fyeff;
  const double pn = a * fcr;

  // Bending strength by D/t.
  const double lamP = 14270 / fy, lamR = 61850 / fy;
  double mn;
  double cls;
  // With fy = 355 the limits are D/t = 40.2 and 174.2.
  if (dt <= lamP) {
    mn = mp;
    cls = 1;
  } else if (dt <= lamR) {
    // Interpolates from Mp towards a moment that itself depends on this pipe's R/t. For fy = 355,
    // D/t = 100 and Mp = 461.5 s, the fraction is 0.446, the far end is 396.4 s and the result is
    // about 432 s.
    mn = mp - (dt - lamP) / (lamR - lamP) * (mp - (fy + 2068 / rt) * s);
    cls = 3;
  } else {
    mn = 33610 / rt * s;
    cls = 4;
  }
  put(result, ccres::kClassBendY, cls);
  put(result, ccres::kClassBendZ, cls);

  // Euler load.
  const double pe = detail::kPi2 * e * a * sq(rg) / sq(k * len);

  // Interaction at the check points, the moments combined as a vector.
  const int32_t nc = detail::checkPoints(result);
  // Without check points the utilisation is set to 0 and the governing-point words are left as
  // they were.
  if (nc < 1) {
    put(result, ccres::kUtil, 0.0);
    return;
  }
  const bool tension = detail::inTension(force);
  double best = 0;
  for (int64_t i = 1; i <= nc; ++i) {
    const auto [an, amy, amz] = pointForces(force, i);
    const double phi = tension ? 0.9 : 0.85;
    const double p = tension ? py : pn;
    double u;
    // One amplifier serves both axes because the Euler load is the same for both.
    const double amp = 1 - an / pe;
    // This test has to come before the division by amp; at or above the Euler load the point gets
    // infinity.
    if (!tension && nc == 2 && amp <= 0) {
      u = kInf;
    } else {
      double muy = amy, muz = amz;
      if (!tension && nc == 2) {
        muy = cmy / amp * amy;
        muz = cmz / amp * amz;
      }
      const double rho = an / (phi * p);
      // Moment ratios add as a vector, as a round section allows: 0.3 and 0.4 give 0.5, where the
      // I-section check would add them to 0.7.
      const double m = std::sqrt(sq(muy / (0.9 * mn)) + sq(muz / (0.9 * mn)));
      u = rho >= 0.2 ? rho + 0.8888888888888888 * m : an / (2 * phi * p) + m;
    }
    if (detail::governs(u, best)) {
      best = u;
      // Form 2 marks the vector combination. The moments stored are those before amplification.
      putGoverning(result, {.axial = tension ? an : -an, .axialCap = p, .bendY = amy, .bendYCap = mn,
                            .bendZ = amz, .bendZCap = mn, .eulerY = pe, .eulerZ = pe,
                            .form = 2.0});
    }
  }
  put(result, ccres::kUtil, best);
}

// Compares stresses with allowables, so the axial and bending words it records are in MPa. The
// allowables, the Euler stress included, all carry the factor w taken from the result record.
void Sname_WSD_Pipe(std::span<const double> force, double len, std::span<const double> memb, int32_t ld,
                    std::span<const double> plate, std::span<const double> sect, std::span<double> result,
                    int32_t lun, int32_t& ierr) {
  const double r = plateWord(plate, ld, 1, ccplate::kWidth), t = plateWord(plate, ld, 1, ccplate::kThick);
  const double fy = plateWord(plate, ld, 1, ccplate::kFy), fu = plateWord(plate, ld, 1, ccplate::kFu),
               e = plateWord(plate, ld, 1, ccplate::kE);
  const double a = word(sect, ccsect::kA), ii = word(sect, ccsect::kIy), s = word(sect, ccsect::kSy);
  const double k = word(memb, memb::kK), cmy = word(memb, memb::kCmy), cmz = word(memb, memb::kCmz);
  const double rt = r / t;
  const double dt = 2 * r / t;
  const double d = 2 * r;

  // Factor, effective yield; a wall too thin for the rule is refused.
  const double w = detail::allowFactor(result);
  const double fyeff = fyEffective(fy, fu);
  // The fixed limit of 120 decides up to fy = 746.9 MPa; only above that does 89630/fy become the
  // smaller one. As in the LRFD check, nothing has been written to the record at this point.
  if (rt > 89630 / fy || rt > 120) {
    if (lun > 0) {
      dms::wrfmt(lun, "(/,2X,'*** ERROR IN Sname_WSD_Pipe ***')");
      dms::wrfmt(lun, "(/,/,'R/t  > 89630/F_y or R/t >120 !')");
    }
    ierr = -1;
    return;
  }

  // Tension allowable.
  put(result, ccres::kPlateSlender, dt);
  put(result, ccres::kFyEff, fyeff);
  const double ft = w * 0.6 * fyeff;
  const double rg = std::sqrt(ii / a);

  // Local buckling of the wall lowers the yield stress of the column.
  double fyl = fy;
  if (dt > 60) {
    put(result, ccres::kClassComp, 4.0);
    // Takes the lower of an elastic and an inelastic wall stress. For D/t = 100, fy = 355 and E =
    // 210000 these are 1260 and 324, so the column uses 324. At D/t = 60 the inelastic factor is
    // 0.9999, so the start is smooth.
    fyl = std::min(0.6 * e * t / d, (1.64 - 0.23 * std::pow(dt, 0.25)) * fy);
  } else {
    put(result, ccres::kClassComp, 1.0);
  }

  // Column allowable and Euler stress.
  const double cc = std::sqrt(detail::k2Pi2 * e / fyl);
  const double sl = k * len / rg;
  const double fe = w * detail::k12Pi2 * e / (23 * sq(sl));
  // Both branches meet at sl = cc. The denominator is then 5/3 + 3/8 - 1/8 = 23/12, which gives
  // 0.261 w fyl, the same as fe. With fyl = 355 and E = 210000, cc is about 108.
  const double fa = sl > cc ? fe
                            : w * fyl * (1 - sq(sl) / (2 * sq(cc))) /
                                  (1.6666666666666667 + 3 * sl / (8 * cc) - cube(sl) / (8 * cube(cc)));
  put(result, ccres::kColSlender, sl / kPiS * std::sqrt(fyl / e) / k);
  put(result, ccres::kK, k);
  put(result, ccres::kLength, len);

  // Bending allowable by D/t (the refusal keeps D/t at or below 240).
  double fb;
  double cls;
  // For fy = 355 the steps lie at D/t = 29.1 and 58.3. At D/t = 40 and E = 210000 the middle
  // branch gives 0.722 w fy, about 256 w.
  if (dt < 10340 / fy) {
    fb = w * 0.75 * fy;
    cls = 1;
  } else if (dt <= 20680 / fy) {
    fb = w * fy * (0.84 - 1.74 * fy * d / (e * t));
    cls = 3;
  } else {
    fb = w * fy * (0.72 - 0.58 * fy * d / (e * t));
    cls = 3;
  }
  put(result, ccres::kClassBendY, cls);
  put(result, ccres::kClassBendZ, cls);

  // Unity checks: every point against Ft, then the compression formulas.
  const int32_t nc = detail::checkPoints(result);
  const bool tension = detail::inTension(force);
  double best = 0;
  auto record = [&](double u, double fa2, double allow, double fby, double fbz) {
    // A point that does not govern leaves the record untouched, so the stored stresses and the
    // final utilisation belong to the same point.
    if (!detail::governs(u, best)) return;
    best = u;
    putGoverning(result, {.axial = fa2, .axialCap = allow, .bendY = fby, .bendYCap = fb,
                          .bendZ = fbz, .bendZCap = fb, .eulerY = fe, .eulerZ = fe,
                          .form = 0.0});
  };
  // Returns magnitudes only; the callers put the sign on the axial stress when they record it.
  auto stresses = [&](int64_t i, double& fai, double& fby, double& fbz) {
    fai = std::fabs(forceWord(force, i, ccforce::kN)) / a;
    fby = std::fabs(forceWord(force, i, ccforce::kMy)) / s;
    fbz = std::fabs(forceWord(force, i, ccforce::kMz)) / s;
  };
  for (int64_t i = 1; i <= nc; ++i) {
    double fai, fby, fbz;
    stresses(i, fai, fby, fbz);
    // Checked for compression members too, so the yield-based limit holds at each point whatever
    // the column formulas give.
    record(fai / ft + std::sqrt(sq(fby) + sq(fbz)) / fb, tension ? fai : -fai, ft, fby, fbz);
  }
  // Compression is read from the change of N between the ends: 500 at end 1 and -500 at end 2 give
  // -1000 and enter the block. Equal end values skip it.
  if (forceWord(force, ccforce::kEnd2, ccforce::kN) - forceWord(force, ccforce::kEnd1, ccforce::kN) < 0) {
    if (nc == 2) {
      for (int64_t i = 1; i <= 2; ++i) {
        double fai, fby, fbz;
        stresses(i, fai, fby, fbz);
        // fe already includes w, so the amplifier grows faster than it would with the bare Euler
        // stress when w is 1.
        const double amp = 1 - fai / fe;
        const double u =
            amp <= 0 ? kInf : fai / fa + std::sqrt(sq(cmy * fby / amp) + sq(cmz * fbz / amp)) / fb;
        record(u, -fai, fa, fby, fbz);
      }
    } else if (nc == 3) {
      // With three points only the mid-point row meets the column allowable, without
      // amplification; the ends keep their check against Ft.
      double fai, fby, fbz;
      stresses(3, fai, fby, fbz);
      record(fai / fa + std::sqrt(sq(fby) + sq(fbz)) / fb, -fai, fa, fby, fbz);
    }
  }
  // Written once at the end, so it is 0 when no point has governed.
  put(result, ccres::kUtil, best);
}

}  // namespace sections
