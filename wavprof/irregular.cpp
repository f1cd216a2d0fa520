/*
 * Builds the kinematics of an irregular sea by adding up harmonic components, then turns them into
 * a member force. LOAD08 takes one record rather than a list: it gets the surface from SEALEV,
 * leaves early if the member is dry, and calls Loa08b for the components that are large enough.
 * The sum is formed in global axes and rotated once at the end, before the current is added.
 */
#include "wavprof/irregular.h"

#include <array>
#include <cmath>

#include "dms/failure.h"
#include "dms/kernels.h"
#include "seaenv/elevation.h"
#include "seaenv/irregular.h"
#include "seaenv/records.h"
#include "wavprof/kernel.h"
#include "wavprof/memberwords.h"

namespace wavprof {

namespace {
// Loa08b uses this value for the wave number; the member's own gravity word does not enter there.
constexpr double kG = 9.81;  // gravity of the deep-water dispersion (m/s2)
}  // namespace

void Loa08b(double t, std::span<const double> Q, double swl, [[maybe_unused]] double d, double a, double omega,
            double theta, double phi, std::span<double, 3> vel, std::span<double, 3> acc, double eta,
            [[maybe_unused]] int32_t lun, [[maybe_unused]] int32_t& ierr) {
  for (int i = 0; i < 3; ++i) vel[i] = acc[i] = 0;
  const double s = swl + eta, zeta = Q[2] - s;
  // At or above the surface the component gives zeros, which is not an error.
  if (zeta >= 0) return;
  // Deep-water dispersion, independent of d: omega = 1 gives k = 0.102, and 10 m below the surface
  // E = exp(-1.02) = 0.36.
  const double k = omega * omega / kG, E = std::exp(k * zeta);
  const double xi = Q[0] * std::cos(theta) + Q[1] * std::sin(theta);
  const double psi = omega * t - phi - k * xi;
  const double ct = std::cos(theta), st = std::sin(theta), sp = std::sin(psi), cp = std::cos(psi);
  const double o2 = omega * omega;
  vel[0] = ct * omega * a * sp * E;
  vel[1] = st * omega * a * sp * E;
  vel[2] = omega * a * cp * E;
  // The accelerations are the time derivatives of the velocities at a fixed point, with the decay
  // E held constant.
  acc[0] = ct * o2 * a * cp * E;
  acc[1] = st * o2 * a * cp * E;
  acc[2] = -(o2 * a * sp * E);
}

void LOAD08(double t, dms::WorkSpace rec, std::span<const double> point, std::span<const double> mvel,
            std::span<const double> macc, std::span<double> memrec, std::span<const double> T,
            std::span<const double> curvec, std::span<double> force, int32_t lun, int32_t& ierr) {
  auto fail = [&] { dms::failRoutine(lun, "LOAD08", ierr); };
  // The record's type is not tested; its head must lie in it.
  if (!seaenv::waveHeadFits(rec)) return fail();
  detail::Member m;
  const detail::Head head = detail::kernelHead(t, rec, point, memrec, T, curvec, force, m);
  if (head == detail::Head::Done) return;
  if (head == detail::Head::Fail) return fail();
  int32_t e = 0;
  // The waves are taken at the current-shifted m.Q, while the submergence test below uses the
  // height of the point itself.
  const double eta = seaenv::SEALEV(t, rec, m.Q, lun, e);
  if (e != 0) return fail();
  const double swl = rec.RWA(seaenv::wave::kStillWater), d = rec.RWA(seaenv::wave::kDepth);
  if (!detail::kernelSubmerged(point[2], swl, eta, memrec, T, m)) return;
  using namespace seaenv::irregular;
  const int64_t w0 = seaenv::WAVTHO(rec);
  const int32_t K = seaenv::roundedWord(rec, w0 + kComponents);
  // The record is not tested for its type: its count must be a number and its component words
  // must lie in it.
  if (!seaenv::finiteWord(rec, w0 + kComponents)) return fail();
  // With K zero or negative the check and the loop are both skipped, and the current alone loads
  // the member.
  if (K > 0 && !seaenv::holds(rec, w0 + kFirstComponent, kComponentWords * K)) return fail();
  std::array<double, 3> u{}, a{};
  for (int32_t k = 0; k < K; ++k) {
    const int64_t c = w0 + kFirstComponent + kComponentWords * k;
    const double amp = rec.RWA(c + kAmplitude);
    if (amp < seaenv::kSkippedAmplitude) continue;
    std::array<double, 3> v{}, ac{};
    Loa08b(t, m.Q, swl, d, amp, rec.RWA(c + kFrequency), rec.RWA(c + kHeading), rec.RWA(c + kPhase), v, ac, eta,
           lun, e);
    for (int j = 0; j < 3; ++j) {
      // krf reduces the wave velocity; the accelerations are summed without it.
      u[j] = u[j] + m.krf * v[j];
      a[j] = a[j] + ac[j];
    }
  }
  // The rotation must come before the current is added, because kernelHead has already turned m.c
  // into member axes and it would otherwise be rotated twice.
  if (!detail::toMember(T, u, a)) return fail();
  for (int j = 0; j < 3; ++j) {
    detail::at(memrec, mem::kVelocity + j) = u[j] + m.c[static_cast<std::size_t>(j)];
    detail::at(memrec, mem::kAcceleration + j) = a[j];
  }
  detail::kernelForce(t, memrec, mvel, macc, T, curvec, force, m, true, lun, e);
  if (e != 0) fail();
}

}  // namespace wavprof
