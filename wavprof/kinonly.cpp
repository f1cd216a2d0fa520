/*
 * Sums water-particle velocity and acceleration at one point in global axes, with the current
 * added to the velocity. WaveKin00 picks the kernel by record type: WaveKin01, WaveKin02 and
 * WaveKin04 hand a one-record function to listed(), which runs begin() and then loops over the
 * records, WaveKin08 loops over the harmonics of one record, and WaveKin07 reads stored points.
 * MEMREC is the shared state: diameter and gravity are read from it, and the surface height, dry
 * mark and kinematics are written back. A point under the sea bottom or dry is no error and leaves
 * the kinematics zero.
 */
#include "wavprof/kinonly.h"

#include <array>
#include <cmath>
#include <functional>

#include "dms/failure.h"
#include "dms/kernels.h"
#include "dms/rounding.h"
#include "seaenv/elevation.h"
#include "seaenv/records.h"
#include "wavprof/kernel.h"
#include "wavprof/memberwords.h"
#include "wavprof/stokes5.h"
#include "wavprof/stored.h"
#include "wavprof/tabulated.h"

namespace wavprof {

namespace {
using seaenv::kDegree, seaenv::kLinearTwoPi;

// Taken as the member axes by LOA02A and LOA04A, this matrix leaves their vectors in global axes.
constexpr std::array<double, 9> kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1};

using detail::at;

// The head of the kinematics-only kernels: clears MEMREC's outputs, the sea-bottom test, the point
// Q shifted against the current c, the elevation sum eta (of the first record alone when ownOnly)
// and the dry test. Done when the caller has nothing to add (under the sea bottom, or dry), Fail
// when an elevation fails.
enum class Start { Go, Done, Fail };
Start begin(double t, dms::WorkSpace walopr, std::span<const int32_t> list, int32_t count, bool ownOnly,
            std::span<const double> point, std::span<double> memrec, std::span<const double> c,
            std::array<double, 4>& Q, double& eta, int32_t lun) {
  // The first listed record is read whatever count is, so list needs an entry even when count is
  // 0. Period, still-water level and depth come from this record alone.
  dms::WorkSpace r = detail::listed(walopr, list, 0);
  at(memrec, mem::kDry) = 0;
  at(memrec, mem::kZeta) = -1.0e6;
  at(memrec, mem::kPeriod) = r.RWA(seaenv::wave::kPeriod);
  // Cleared before the first return, so a caller that stops on Done or Fail leaves zeros and not
  // the values of an earlier point. The current is not added in those cases either.
  for (int k = 0; k < mem::kKinematicWords; ++k) at(memrec, mem::kVelocity + k) = 0;
  const double swl = r.RWA(seaenv::wave::kStillWater), d = r.RWA(seaenv::wave::kDepth);
  // Still-water level 0 and depth 50 put the bottom at -50: a point at -50 or lower ends here,
  // with zeta left at -1.0e6 and no elevation worked out.
  if (swl - d >= point[2]) return Start::Done;
  const double D = at(memrec, mem::kDiameter), g = at(memrec, mem::kGravity);
  // The waves are evaluated in a frame that drifts with c: at t = 10 with c = (1, 0, 0), x = 25
  // becomes 15. The bottom and dry tests keep the unshifted height point[2].
  Q = {point[0] - t * c[0], point[1] - t * c[1], point[2] - t * c[2], g};
  int32_t e = 0;
  eta = 0;
  if (ownOnly) {
    eta = seaenv::SEALEV(t, r, Q, lun, e);
  } else {
    for (int32_t i = 0; i < count; ++i) {
      dms::WorkSpace rec = detail::listed(walopr, list, i);
      // listed() applies the same type limit, so elevation and kinematics are summed over the same
      // records.
      if (detail::typeOf(rec) <= seaenv::wave::kLastWaveType) eta = eta + seaenv::SEALEV(t, rec, Q, lun, e);
    }
  }
  if (e != 0) return Start::Fail;
  const double zeta = point[2] - (swl + eta);
  at(memrec, mem::kZeta) = zeta;
  at(memrec, mem::kEta) = eta;
  // Half a diameter is the margin: with D = 2 a point 1 above the surface is dry, one 0.9 above it
  // is not. Zeta and eta are already stored, so a dry point still reports them.
  if (0.5 * D - zeta <= 0) {
    at(memrec, mem::kDry) = 1.0;
    return Start::Done;
  }
  return Start::Go;
}

using Wave = std::function<bool(dms::WorkSpace rec, std::span<const double> Q, std::span<double, 3> v,
                                std::span<double, 3> a, double eta, double g, int32_t& e)>;

// The skeleton over the listed records with the kinematics of one record.
void listed(const char* routine, const Wave& wave, double t, dms::WorkSpace walopr, std::span<const int32_t> list,
            int32_t count, std::span<const double> point, std::span<double> memrec, std::span<const double> curvec,
            int32_t lun, int32_t& ierr) {
  auto fail = [&] { dms::failRoutine(lun, routine, ierr); };
  std::array<double, 4> Q{};
  double eta = 0;
  // The first three words of curvec serve twice: as the drift of the frame here and as the current
  // added to the velocity below.
  const Start s = begin(t, walopr, list, count, false, point, memrec, curvec.subspan(0, 3), Q, eta, lun);
  if (s == Start::Done) return;
  if (s == Start::Fail) return fail();
  const double krf = at(memrec, mem::kVelocityFactor), g = at(memrec, mem::kGravity);
  // The sum starts from the current, so a list without wave records yields the current alone and
  // zero acceleration.
  std::array<double, 3> u{curvec[0], curvec[1], curvec[2]}, a{};
  int32_t e = 0;
  for (int32_t i = 0; i < count; ++i) {
    dms::WorkSpace rec = detail::listed(walopr, list, i);
    if (detail::typeOf(rec) > seaenv::wave::kLastWaveType) continue;
    std::array<double, 3> v{}, ac{};
    // A false return means the record has a form the kernel does not handle. Either failure leaves
    // before the sums are stored, so MEMREC keeps its zero kinematics.
    if (!wave(rec, Q, v, ac, eta, g, e) || e != 0) return fail();
    for (int j = 0; j < 3; ++j) {
      // The velocity factor scales the wave part alone: current 1, wave 2 and factor 0.9 give 2.8.
      // Accelerations are summed unscaled.
      u[j] = u[j] + krf * v[j];
      a[j] = a[j] + ac[j];
    }
  }
  for (int j = 0; j < 3; ++j) {
    at(memrec, mem::kVelocity + j) = u[j];
    at(memrec, mem::kAcceleration + j) = a[j];
  }
}

}  // namespace

void WaveKin01a(double t, dms::WorkSpace rec, std::span<const double> Q, std::span<double, 3> vel,
                std::span<double, 3> acc, double eta, double g, int32_t lun, int32_t& ierr) {
  detail::linearWave("WaveKin01a", 'a', t, rec, Q, vel, acc, eta, g, lun, ierr);
}

void WaveKin01b(double t, dms::WorkSpace rec, std::span<const double> Q, std::span<double, 3> vel,
                std::span<double, 3> acc, double eta, double g, int32_t lun, int32_t& ierr) {
  detail::linearWave("WaveKin01b", 'b', t, rec, Q, vel, acc, eta, g, lun, ierr);
}

// Takes the same form 'a' as WaveKin01a under its own routine name; WaveKin08 calls it once per
// harmonic.
void LOA08A(double t, dms::WorkSpace rec, std::span<const double> Q, std::span<double, 3> vel,
            std::span<double, 3> acc, double eta, double g, int32_t lun, int32_t& ierr) {
  detail::linearWave("LOA08A", 'a', t, rec, Q, vel, acc, eta, g, lun, ierr);
}

void WaveKin01(double t, dms::WorkSpace walopr, std::span<const int32_t> list, int32_t count,
               std::span<const double> point, std::span<double> memrec, std::span<const double> curvec, int32_t lun,
               int32_t& ierr) {
  auto wave = [&](dms::WorkSpace rec, std::span<const double> Q, std::span<double, 3> v, std::span<double, 3> a,
                  double eta, double g, int32_t& e) {
    // Any first decimal other than 0 or 1 returns false, which makes listed() fail the whole call
    // instead of passing over the record.
    const int32_t dec = detail::firstDecimal(rec);
    if (dec == 0) WaveKin01a(t, rec, Q, v, a, eta, g, lun, e);
    else if (dec == 1) WaveKin01b(t, rec, Q, v, a, eta, g, lun, e);
    return dec == 0 || dec == 1;
  };
  listed("WaveKin01", wave, t, walopr, list, count, point, memrec, curvec, lun, ierr);
}

void WaveKin02(double t, dms::WorkSpace walopr, std::span<const int32_t> list, int32_t count,
               std::span<const double> point, std::span<double> memrec, std::span<const double> curvec, int32_t lun,
               int32_t& ierr) {
  auto wave = [&](dms::WorkSpace rec, std::span<const double> Q, std::span<double, 3> v, std::span<double, 3> a,
                  double eta, double g, int32_t& e) {
    // e belongs to listed(), which tests it right after this call, so returning true does not hide
    // a failure.
    LOA02A(t, rec, Q, kIdentity, v, a, eta, g, lun, e);
    return true;
  };
  listed("WaveKin02", wave, t, walopr, list, count, point, memrec, curvec, lun, ierr);
}

void WaveKin04(double t, dms::WorkSpace walopr, std::span<const int32_t> list, int32_t count,
               std::span<const double> point, std::span<double> memrec, std::span<const double> curvec, int32_t lun,
               int32_t& ierr) {
  auto wave = [&](dms::WorkSpace rec, std::span<const double> Q, std::span<double, 3> v, std::span<double, 3> a,
                  double eta, double g, int32_t& e) {
    LOA04A(t, rec, Q, kIdentity, v, a, eta, g, lun, e);
    return true;
  };
  listed("WaveKin04", wave, t, walopr, list, count, point, memrec, curvec, lun, ierr);
}

void WaveKin08(double t, dms::WorkSpace walopr, std::span<const int32_t> list, int32_t count,
               std::span<const double> point, std::span<double> memrec, std::span<const double> curvec, int32_t lun,
               int32_t& ierr) {
  auto fail = [&] { dms::failRoutine(lun, "WaveKin08", ierr); };
  std::array<double, 4> Q{};
  double eta = 0;
  // The elevation comes from the first record alone, so count has no effect here. The point drifts
  // with words 4 to 6 of curvec while words 1 to 3 are added to the velocity, so curvec must hold
  // six words; listed() needs three.
  const Start s = begin(t, walopr, list, count, true, point, memrec, curvec.subspan(3, 3), Q, eta, lun);
  if (s == Start::Done) return;
  if (s == Start::Fail) return fail();
  dms::WorkSpace r = detail::listed(walopr, list, 0);
  const double krf = at(memrec, mem::kVelocityFactor), g = at(memrec, mem::kGravity);
  const double swl = r.RWA(seaenv::wave::kStillWater), d = r.RWA(seaenv::wave::kDepth);
  using namespace seaenv::irregular;
  const int64_t M = seaenv::WAVTHO(r);
  // A count of zero or less skips both the check and the loop, which leaves the current as the
  // velocity and zero acceleration.
  const int32_t nh = seaenv::roundedWord(r, M + kComponents);
  // SEALEV has checked the harmonics of a type-8 record; another type must hold them too.
  if (nh > 0 && !seaenv::holds(r, M + kFirstComponent, kComponentWords * nh)) return fail();
  std::array<double, 3> u{curvec[0], curvec[1], curvec[2]}, a{};
  int32_t e = 0;
  for (int32_t j = 0; j < nh; ++j) {
    const int64_t w = M + kFirstComponent + kComponentWords * j;
    const double amp = r.RWA(w + kAmplitude), omega = r.RWA(w + kFrequency), phi = r.RWA(w + kPhase),
                 theta = r.RWA(w + kHeading);
    // The harmonic as the head of a linear wave record: type, A, T, direction (degrees), phase,
    // still-water level, depth, no ramp.
    std::array<double, seaenv::wave::kHeadWords> H{1.0, amp, kLinearTwoPi / omega, theta / kDegree, phi, swl, d, 0};
    std::array<double, 3> v{}, ac{};
    // eta is the elevation of the whole record, not of this harmonic, so all harmonics are
    // evaluated under the same surface.
    LOA08A(t, seaenv::realView(H), Q, v, ac, eta, g, lun, e);
    for (int k = 0; k < 3; ++k) {
      u[k] = u[k] + krf * v[k];
      a[k] = a[k] + ac[k];
    }
  }
  for (int k = 0; k < 3; ++k) {
    at(memrec, mem::kVelocity + k) = u[k];
    at(memrec, mem::kAcceleration + k) = a[k];
  }
  // Tested once, after the sums are stored: on failure MEMREC may hold them, but WaveKin00 does
  // not pass them on to kin.
  if (e != 0) fail();
}

void WaveKin07(double t, dms::WorkSpace rec, int32_t member, int32_t pointNo, std::span<const double> point,
               std::span<double> memrec, std::span<const double> curvec, std::span<const int32_t> pointTable,
               dms::WorkSpace ws, int32_t lun, int32_t& ierr) {
  auto fail = [&] { dms::failRoutine(lun, "WaveKin07", ierr); };
  // On entry the zeta word carries a switch, so it must be read before the reset below, and set
  // again before the next call. It is rounded: 0.3 gives 0, which skips the elevation and the dry
  // test. A NaN, an infinity or a value outside the 32-bit range counts as 1, since casting it to
  // an integer would be undefined.
  const double f10 = at(memrec, mem::kZeta);
  const int32_t flag = std::isfinite(f10) && std::abs(f10) < 2147483647.0 ? static_cast<int32_t>(dms::nint(f10)) : 1;
  at(memrec, mem::kDry) = 0;
  at(memrec, mem::kZeta) = -1.0e6;
  at(memrec, mem::kPeriod) = rec.RWA(seaenv::wave::kPeriod);
  for (int k = 0; k < mem::kKinematicWords; ++k) at(memrec, mem::kVelocity + k) = 0;
  const double swl = rec.RWA(seaenv::wave::kStillWater), d = rec.RWA(seaenv::wave::kDepth);
  if (swl - d >= point[2]) return;
  const double D = at(memrec, mem::kDiameter), g = at(memrec, mem::kGravity);
  const std::array<double, 4> Q{point[0] - t * curvec[0], point[1] - t * curvec[1], point[2] - t * curvec[2], g};
  int32_t e = 0;
  // With the switch at 0 the surface is taken at still water, so zeta becomes the height above
  // that level.
  const double eta = flag != 0 ? seaenv::SEALEV(t, rec, Q, lun, e) : 0.0;
  if (e != 0) return fail();
  const double zeta = point[2] - (swl + eta);
  at(memrec, mem::kZeta) = zeta;
  at(memrec, mem::kEta) = eta;
  if (flag != 0 && 0.5 * D - zeta <= 0) {
    at(memrec, mem::kDry) = 1.0;
    return;
  }
  // The member's stored points: a member outside the table has none.
  if (member < 1 || static_cast<std::size_t>(member) + 1 > pointTable.size()) return;
  // Member n needs entries n and n + 1, the second marking where its points end. With the table
  // {1, 4, 4} member 1 has points 1 to 3, member 2 has none and member 3 is outside.
  const int32_t first = pointTable[static_cast<std::size_t>(member - 1)];
  const int32_t next = pointTable[static_cast<std::size_t>(member)];
  // A member without points is no error: the kinematics stay zero, without the current. The 64-bit
  // difference cannot overflow.
  if (int64_t{next} - first <= 0) return;
  std::array<double, 3> v{}, a{};
  // pointNo counts from 1: first = 10 and pointNo = 3 read stored point 12.
  LOAD07A(ws, first + pointNo - 1, t, v, a, lun, e);
  if (e != 0) return fail();
  for (int k = 0; k < 3; ++k) {
    // Stored velocities enter unscaled; the velocity factor of MEMREC plays no part for this type.
    at(memrec, mem::kVelocity + k) = v[k] + curvec[static_cast<std::size_t>(k)];
    at(memrec, mem::kAcceleration + k) = a[k];
  }
}

void WaveKin00(int32_t type, double t, dms::WorkSpace walopr, std::span<const int32_t> list, int32_t count,
               std::span<const double> point, std::span<double, 6> kin, std::span<double> memrec,
               std::span<const double> curvec, dms::WorkSpace ws, int32_t member, int32_t pointNo,
               std::span<const int32_t> pointTable, int32_t lun, int32_t& ierr) {
  // Kernels report into this local counter, so ierr is changed once here and not again for each
  // level below.
  int32_t e = 0;
  switch (type) {
    case seaenv::wave::kLinear: WaveKin01(t, walopr, list, count, point, memrec, curvec, lun, e); break;
    case seaenv::wave::kStokes: WaveKin02(t, walopr, list, count, point, memrec, curvec, lun, e); break;
    case seaenv::wave::kTabulated: WaveKin04(t, walopr, list, count, point, memrec, curvec, lun, e); break;
    case seaenv::wave::kStored:
      WaveKin07(t, detail::listed(walopr, list, 0), member, pointNo, point, memrec, curvec, pointTable, ws, lun, e);
      break;
    case seaenv::wave::kIrregular: WaveKin08(t, walopr, list, count, point, memrec, curvec, lun, e); break;
    default: e = -1; break;
  }
  if (e != 0) {
    dms::failRoutine(lun, "WaveKin00", ierr);
    return;
  }
  // Dry points and points under the sea bottom get here too and put zeros into kin. After a
  // failure kin is left as it was.
  for (int k = 0; k < mem::kKinematicWords; ++k) kin[k] = at(memrec, mem::kVelocity + k);
}

}  // namespace wavprof
