/*
 * Holds the steps that the member kernels share. kernelHead clears the outputs and reads the
 * member data, kernelSubmerged decides between wet and dry, and kernelForce turns the stored
 * kinematics into a force; they must run in that order, since they pass their results on through
 * Member and memrec. listKernel strings them together for a list of records and takes the wave
 * theory as a callback, while linearWave supplies the linear theory in global axes and toMember
 * rotates it.
 */
#include "wavprof/kernel.h"

#include <cmath>

#include "dms/failure.h"
#include "dms/kernels.h"
#include "dms/rounding.h"
#include "seaenv/elevation.h"
#include "seaenv/records.h"
#include "wavprof/memberhydro.h"
#include "wavprof/memberwords.h"

namespace wavprof::detail {

namespace {
using seaenv::kDegree, seaenv::kLinearTwoPi, seaenv::kShallowWater, seaenv::kDeepWater;
}  // namespace

// The index i counts from 0. The kernels read entry 0 before they look at count, so the list must
// hold at least one entry.
dms::WorkSpace listed(dms::WorkSpace walopr, std::span<const int32_t> list, int32_t i) {
  return seaenv::recordAt(walopr, list[static_cast<std::size_t>(i)]);
}

dms::WorkSpace firstOfType(dms::WorkSpace walopr, std::span<const int32_t> list, int32_t count, int32_t type) {
  for (int32_t i = 0; i < count; ++i) {
    dms::WorkSpace rec = listed(walopr, list, i);
    // The first record of the type settles the search: if its head does not fit, an empty space is
    // returned and later records are not tried.
    if (seaenv::holds(rec, seaenv::wave::kType, 1) && typeOf(rec) == type)
      return seaenv::waveHeadFits(rec) ? rec : dms::WorkSpace();
  }
  return {};
}

int32_t typeOf(dms::ConstWorkSpace rec) { return seaenv::recordType(rec); }

int32_t firstDecimal(dms::ConstWorkSpace rec) {
  double w = rec.RWA(seaenv::wave::kType);
  // The decimal is measured from the nearest whole number: 1.1 gives 1, but 1.6 rounds to 2 and
  // gives -4.
  return static_cast<int32_t>(dms::nint((w - dms::nint(w)) * 10));
}

Head kernelHead(double t, dms::ConstWorkSpace r1, std::span<const double> point, std::span<double> memrec,
                std::span<const double> T, std::span<const double> curvec, std::span<double> force, Member& m) {
  // The outputs are cleared before anything can return, so a point below the sea floor or a later
  // failure does not leave values from an earlier call.
  for (int i = 0; i < 3; ++i) force[i] = 0;
  at(memrec, mem::kDry) = 0;
  at(memrec, mem::kZeta) = -1.0e6;
  at(memrec, mem::kPeriod) = r1.RWA(seaenv::wave::kPeriod);
  for (int k = 0; k < mem::kKinematicWords; ++k) at(memrec, mem::kVelocity + k) = 0;
  double swl = r1.RWA(seaenv::wave::kStillWater), d = r1.RWA(seaenv::wave::kDepth);
  // The sea floor lies at swl - d. With swl = 0 and d = 50 a point at z = -50 or lower is done,
  // with zero force and no error.
  if (swl - d >= point[2]) return Head::Done;
  m.D = at(memrec, mem::kDiameter);
  m.Cd = at(memrec, mem::kDrag);
  m.Cm = at(memrec, mem::kInertia);
  m.rho = at(memrec, mem::kDensity);
  m.g = at(memrec, mem::kGravity);
  m.krf = at(memrec, mem::kVelocityFactor);
  m.opt1 = static_cast<int32_t>(dms::nint(at(memrec, mem::kOption1)));
  m.opt2 = static_cast<int32_t>(dms::nint(at(memrec, mem::kOption2)));
  m.c = {curvec[0], curvec[1], curvec[2]};
  std::array<double, 3> w{};
  int32_t e = 0;
  // Rotates the current into member axes in place; the kernels add it to velocities that are
  // already in those axes.
  dms::VECTRA(T, m.c, w, 3, 3, 1, 1, 0, e);
  if (e != 0) return Head::Fail;
  // The waves ride on the current, so they are evaluated at the point moved back by the drift: 0.5
  // m/s after 10 s gives 5 m. The fourth entry carries gravity.
  m.Q = {point[0] - t * curvec[3], point[1] - t * curvec[4], point[2] - t * curvec[5], m.g};
  return Head::Go;
}

bool kernelSubmerged(double z, double swl, double eta, std::span<double> memrec, std::span<const double> T,
                     Member& m) {
  // Negative below the surface: z = -3 with swl = 0 and eta = 1.5 gives -4.5.
  double zeta = z - (swl + eta);
  at(memrec, mem::kZeta) = zeta;
  at(memrec, mem::kEta) = eta;
  m.h = SubmHalf(zeta, m.D, T);
  if (m.h <= 0) {
    at(memrec, mem::kDry) = 1.0;
    return false;
  }
  // Full force once h exceeds the diameter; nearer the surface SubmRel gives the factor that
  // kernelForce applies.
  m.r = m.h > m.D ? 1.0 : SubmRel(zeta, m.D, T);
  return true;
}

void kernelForce(double t, std::span<double> memrec, std::span<const double> mvel, std::span<const double> macc,
                 std::span<const double> T, std::span<const double> curvec, std::span<double> force, const Member& m,
                 bool surfCorr, int32_t lun, int32_t& e) {
  // Option 1 takes one off the inertia coefficient, so 2.0 becomes 1.0.
  double cm = m.opt1 > 0 ? m.Cm - 1 : m.Cm;
  double cd = m.Cd;
  if (m.opt2 == 1) {
    std::array<double, 3> v{at(memrec, mem::kVelocity), at(memrec, mem::kVelocity + 1),
                            at(memrec, mem::kVelocity + 2)},
        w{};
    // v is a copy, so the velocity stored in memrec stays in member axes for LOA_1003.
    dms::VECTRA(T, v, w, 3, 3, 1, 2, lun, e);
    std::array<double, 4> values{}, slopes{};
    // The coefficient table follows the fixed words of memrec; without further words LOA_1008 is
    // given an empty span.
    std::span<double> coef = memrec.size() > mem::kWords ? memrec.subspan(mem::kWords) : std::span<double>();
    if (e == 0) LOA_1008(v, mvel, T, seaenv::constRealView(coef), values, slopes, lun, e);
    if (e != 0) return;
    cd = values[1];
  }
  // Velocity and acceleration are read from memrec, so the caller must store them first. The -1
  // turns the 1-based word number into a span offset.
  LOA_1003(t, memrec.subspan(mem::kVelocity - 1, mem::kKinematicWords), mvel, macc, m.D, cd, cm, m.rho, T, force,
           lun, e);
  for (int i = 0; i < 3; ++i) force[i] = force[i] * m.r;
  // The correction comes after the scaling by r, so it is not itself reduced. With D = 0.5 it
  // applies while h is below 1.0.
  if (surfCorr && 2 * m.D > m.h) SurfCorr(m.h, curvec, mvel, m.D, m.rho, T, force, cd, lun, e);
}

bool linearWave(const char* routine, char form, double t, dms::WorkSpace rec, std::span<const double> Q,
                std::span<double, 3> vel, std::span<double, 3> acc, double eta, double g, int32_t lun,
                int32_t& ierr) {
  int32_t type = typeOf(rec);
  if (type != seaenv::wave::kLinear || !seaenv::waveHeadFits(rec)) {
    seaenv::failType(lun, routine, type, ierr);
    return false;
  }
  using namespace seaenv::wave;
  double a = rec.RWA(kAmplitude), T = rec.RWA(kPeriod), theta = rec.RWA(kDirection) * kDegree,
         phase = rec.RWA(kPhase), swl = rec.RWA(kStillWater), d = rec.RWA(kDepth);
  double e = seaenv::SEALEV(t, rec, Q, lun, ierr);
  // s is the total surface and sr the same surface without this record's own elevation. With swl =
  // 0, eta = 3 and e = 1 they are 3 and 2, so z = -4 gives zs = -6 in form a and -7 in form b.
  double s = swl + eta, sr = s - e;
  double xi = Q[0] * std::cos(theta) + Q[1] * std::sin(theta);
  double z = Q[2];
  for (int i = 0; i < 3; ++i) vel[i] = acc[i] = 0;
  // Above the surface the zeros are a valid result, hence true. A failure inside SEALEV shows in
  // ierr, not in the return value.
  if (z - s >= 0) return true;
  double zs;
  if (form == 'a') {
    zs = z < sr ? z - sr : 0.0;
  } else {
    zs = z - s;
    // The deeper water also enters the band choice and the wave number below. At the sea floor zs
    // + d is then exactly the zero height where the vertical velocity vanishes.
    d = d + eta;
  }
  double A = a * seaenv::WAVRMP(t, T, xi, seaenv::wordsFrom(rec, kRampCount));
  double omega = kLinearTwoPi / T;
  // l0 and lg are the same deep-water length, g T^2 / 2 pi, multiplied in a different order, so
  // their last digits may differ. For T = 10 it is about 156 m: d = 5 gives a ratio of 0.03
  // (shallow), 50 gives 0.32 (middle) and 100 gives 0.64 (deep).
  double l0 = T * g * T / kLinearTwoPi, ratio = d / l0, lg = g / kLinearTwoPi * (T * T);
  double k, fh, fv;
  if (ratio < kShallowWater) {
    k = kLinearTwoPi / (std::sqrt(d * g) * T);
    fh = 1 / (k * d);
    // Falls linearly from 1 at zs = 0 to 0 at the sea floor.
    fv = (zs + d) / d;
  } else if (ratio <= kDeepWater) {
    // The wave number is on both sides of the dispersion relation; three fixed passes approximate
    // it, starting from the deep-water length, with no convergence test.
    double t1 = std::tanh(kLinearTwoPi * ratio);
    double t2 = std::tanh(kLinearTwoPi * d / (t1 * lg));
    double t3 = std::tanh(kLinearTwoPi * d / (t2 * lg));
    k = kLinearTwoPi / (t3 * lg);
    fh = std::cosh(k * (zs + d)) / std::sinh(k * d);
    fv = std::sinh(k * (zs + d)) / std::sinh(k * d);
  } else {
    k = kLinearTwoPi / lg;
    fh = std::exp(k * zs);
    fv = fh;
  }
  double psi = omega * t - phase - k * xi;
  double ct = std::cos(theta), st = std::sin(theta), sp = std::sin(psi), cp = std::cos(psi);
  double o2 = omega * omega;
  vel[0] = ct * omega * A * sp * fh;
  vel[1] = st * omega * A * sp * fh;
  vel[2] = omega * A * cp * fv;
  // Time derivatives of the velocities, with the ramped amplitude and the decay factors held
  // constant.
  acc[0] = ct * o2 * A * cp * fh;
  acc[1] = st * o2 * A * cp * fh;
  acc[2] = -(o2 * A * sp * fv);
  return true;
}

void listKernel(const char* routine, bool surfCorr, const RecordKinematics& kin, double t, dms::WorkSpace walopr,
                std::span<const int32_t> list, int32_t count, std::span<const double> point,
                std::span<const double> mvel, std::span<const double> macc, std::span<double> memrec,
                std::span<const double> T, std::span<const double> curvec, std::span<double> force, int32_t lun,
                int32_t& ierr) {
  auto fail = [&] { dms::failRoutine(lun, routine, ierr); };
  Member m;
  dms::WorkSpace r1 = listed(walopr, list, 0);
  Head head = kernelHead(t, r1, point, memrec, T, curvec, force, m);
  if (head == Head::Done) return;
  if (head == Head::Fail) return fail();
  int32_t e = 0;
  double eta = 0;
  // The elevations need a pass of their own, because the callback gets the total surface of the
  // load case for each record.
  for (int32_t i = 0; i < count; ++i) {
    dms::WorkSpace rec = listed(walopr, list, i);
    if (typeOf(rec) <= seaenv::wave::kLastWaveType) eta = eta + seaenv::SEALEV(t, rec, m.Q, lun, e);
  }
  if (e != 0) return fail();
  if (!kernelSubmerged(point[2], r1.RWA(seaenv::wave::kStillWater), eta, memrec, T, m)) return;
  // The sum starts from the current, already in member axes, so krf below acts on the waves alone;
  // the callback must return member axes too.
  std::array<double, 3> u = m.c, a{};
  for (int32_t i = 0; i < count; ++i) {
    dms::WorkSpace rec = listed(walopr, list, i);
    if (typeOf(rec) > seaenv::wave::kLastWaveType) continue;
    std::array<double, 3> v{}, ac{};
    // On failure memrec still holds the zero velocities and accelerations from kernelHead, as they
    // are stored after the loop.
    if (!kin(rec, m.Q, v, ac, eta, m.g, e) || e != 0) return fail();
    for (int j = 0; j < 3; ++j) {
      u[j] = u[j] + m.krf * v[j];
      a[j] = a[j] + ac[j];
    }
  }
  for (int j = 0; j < 3; ++j) {
    at(memrec, mem::kVelocity + j) = u[j];
    at(memrec, mem::kAcceleration + j) = a[j];
  }
  kernelForce(t, memrec, mvel, macc, T, curvec, force, m, surfCorr, lun, e);
  if (e != 0) fail();
}

void placeRecord(const char* routine, double theta, double vh, double vz, double ah, double az, double r,
                 std::span<const double> T, std::span<double, 3> vel, std::span<double, 3> acc, int32_t lun,
                 int32_t& ierr) {
  const double ct = std::cos(theta), st = std::sin(theta);
  vel[0] = ct * vh * r;
  vel[1] = st * vh * r;
  vel[2] = vz * r;
  acc[0] = ct * ah * r;
  acc[1] = st * ah * r;
  acc[2] = az * r;
  if (!toMember(T, vel, acc)) {
    dms::failRoutine(lun, routine, ierr);
  }
}

// Both vectors are rotated in place, so a second call on the same pair would turn them again.
bool toMember(std::span<const double> T, std::span<double, 3> vel, std::span<double, 3> acc) {
  std::array<double, 3> w{};
  int32_t e = 0;
  dms::VECTRA(T, vel, w, 3, 3, 1, 1, 0, e);
  dms::VECTRA(T, acc, w, 3, 3, 1, 1, 0, e);
  return e == 0;
}

}  // namespace wavprof::detail
