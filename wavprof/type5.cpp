/*
 * Computes what a member sees in a load case holding a type-5 record. LOAD05 finds that record,
 * clears the outputs and walks the other wave records, handing each to Lad05L, which picks the
 * kernel by type. With r 0, or a row whose mode is not positive, the first such record settles the
 * result. Otherwise the records' velocities build up in V, and the load follows from V, the
 * surface height and the row's coefficients. State passes between the steps through memrec.
 */
#include "wavprof/type5.h"

#include <cmath>

#include "dms/failure.h"
#include "dms/kernels.h"
#include "dms/recfmt.h"
#include "dms/rounding.h"
#include "seaenv/elevation.h"
#include "seaenv/records.h"
#include "wavprof/airy.h"
#include "wavprof/irregular.h"
#include "wavprof/kernel.h"
#include "wavprof/memberwords.h"
#include "wavprof/kinonly.h"
#include "wavprof/memberhydro.h"
#include "wavprof/osccur.h"
#include "wavprof/stokes5.h"
#include "wavprof/tabulated.h"

namespace wavprof {

namespace {
using detail::at;
}  // namespace

void Lad05L(double t, dms::WorkSpace rec, int32_t type, int32_t option, std::span<const double> point,
            std::span<const double> mvel, std::span<const double> macc, std::span<double> memrec,
            std::span<const double> T, std::span<const double> v, std::span<double> force, std::span<double, 6> kin,
            int32_t lun, int32_t& ierr) {
  for (int i = 0; i < 3; ++i) force[static_cast<std::size_t>(i)] = 0;
  for (double& k : kin) k = 0;
  // The kernels read a whole current vector: the flow at the point, no reference current.
  const std::array<double, 6> curvec{v[0], v[1], v[2], 0, 0, 0};
  // rec starts at its own first word, so a list holding just position 1 makes the list-driven
  // kernels pick this record.
  static constexpr std::array<int32_t, 1> kSelf{1};
  if (option == 1) {
    if (type == seaenv::wave::kStored) return;
    static constexpr std::array<int32_t, 2> kNoPoints{0, 0};
    WaveKin00(type, t, rec, kSelf, 1, point, kin, memrec, curvec, dms::WorkSpace(), 0, 0, kNoPoints, lun, ierr);
    return;
  }
  int32_t e = 0;
  switch (type) {
    case seaenv::wave::kLinear: LOAD01(t, rec, kSelf, 1, point, mvel, macc, memrec, T, curvec, force, lun, e); break;
    case seaenv::wave::kStokes: LOAD02(t, rec, kSelf, 1, point, mvel, macc, memrec, T, curvec, force, lun, e); break;
    case seaenv::wave::kTabulated:
      LOAD04(t, rec, kSelf, 1, point, mvel, macc, memrec, T, curvec, force, lun, e);
      break;
    case seaenv::wave::kIrregular: LOAD08(t, rec, point, mvel, macc, memrec, T, curvec, force, lun, e); break;
    default: break;
  }
  // e collects the kernel's failure separately, so ierr is touched once, here.
  if (e != 0) {
    dms::failRoutine(lun, "Lad05L", ierr);
  }
}

// Early returns are normal outcomes: force stays 0 on or below the bottom, above the surface, or
// in flow without a normal component.
void LOAD05(double t, dms::WorkSpace walopr, std::span<const int32_t> list, int32_t count,
            std::span<const double> point, std::span<double> mvel, std::span<const double> macc,
            std::span<double> memrec, std::span<const double> T, std::span<const double> curvec,
            std::span<double> force, int32_t r, int32_t e, int32_t lun, int32_t& ierr) {
  auto fail = [&] { dms::failRoutine(lun, "LOAD05", ierr); };
  // The load case's type-5 record.
  dms::WorkSpace R = detail::firstOfType(walopr, list, count, seaenv::wave::kComposite);
  if (R.nwords() == 0) return fail();
  for (int i = 0; i < 3; ++i) force[static_cast<std::size_t>(i)] = 0;
  // Reset ahead of the returns below, so memrec keeps no dry flag or surface distance from an
  // earlier point.
  at(memrec, mem::kDry) = 0;
  at(memrec, mem::kZeta) = -1.0e6;
  at(memrec, mem::kPeriod) = R.RWA(seaenv::wave::kPeriod);
  const double swl = R.RWA(seaenv::wave::kStillWater), d = R.RWA(seaenv::wave::kDepth);
  // The bottom itself counts as outside: with swl 0 and d 50, z = -50 returns and z = -49.9 goes
  // on.
  if (swl - d >= point[2]) return;
  std::array<double, 3> V{curvec[0], curvec[1], curvec[2]};
  // Only the three velocity words are written; the caller must have cleared the accelerations, as
  // WaveKin_Plot01 does.
  if (r == 0 && count == 2) {
    for (int j = 0; j < 3; ++j) at(memrec, mem::kVelocity + j) = V[static_cast<std::size_t>(j)];
    return;
  }
  // Rows and their ends are numbered from 1: the layout must hold row r when one is asked for.
  Type5Layout lay;
  const bool rowed = r >= 1;
  // lay is filled only when a row is asked for, so later uses of it must stay behind rowed.
  if (rowed && (!type5Layout(R, lay) || r > lay.nRows || e < 1 || e > 2)) {
    dms::wrfmt(lun, "(/,'   No member-state row in the type-5 record : ',I10)", r);
    return fail();
  }
  // Kept because Shift05 may change mvel, while the damping terms need the member velocity as
  // passed in.
  const std::array<double, 3> mvelIn{mvel[0], mvel[1], mvel[2]};
  std::array<double, 3> F{};
  bool inertia = false;
  int32_t own = 0;
  for (int32_t i = 0; i < count; ++i) {
    dms::WorkSpace rec = detail::listed(walopr, list, i);
    const int32_t type = detail::typeOf(rec);
    if (type > seaenv::wave::kLastWaveType || type == seaenv::wave::kComposite) continue;
    int32_t option = 1;
    if (rowed) option = seaenv::roundedWord(R, lay.rowWord(r, seaenv::oscillating::kMode)) > 0 ? 1 : 2;
    std::array<double, 6> K{};
    Lad05L(t, rec, type, option, point, mvel, macc, memrec, T, V, force, K, lun, own);
    if (own != 0) return fail();
    dms::MATCOP(K, memrec.subspan(mem::kVelocity - 1, mem::kKinematicWords), mem::kKinematicWords, 1, 1);
    if (option == 2 || r == 0) return;
    // V becomes the flow for the next record, so velocities accumulate. K is then cleared to let
    // only accelerations reach LOA_1003; memrec must be filled before that.
    V = {K[0], K[1], K[2]};
    K[0] = K[1] = K[2] = 0;
    LOA_1003(t, K, mvel, macc, at(memrec, mem::kDiameter), 0.0, at(memrec, mem::kInertia), at(memrec, mem::kDensity),
             T, F, lun, own);
    if (own != 0) return fail();
    inertia = true;
  }

  // The force route.
  const double D = at(memrec, mem::kDiameter);
  if (at(memrec, mem::kFilter) > 0.001 && rowed)
    Shift05(r, e, lay, R, at(memrec, mem::kFilter), at(memrec, mem::kFrequency), V, mvel);
  std::array<double, 3> Vm = V, Am = mvelIn, w{};
  dms::VECTRA(T, Vm, w, 3, 3, 1, 1, 0, own);
  // The point is moved back by the drift t * V: x = 3, t = 4 and V[0] = 0.5 give 1.
  const std::array<double, 4> Q{point[0] - t * V[0], point[1] - t * V[1], point[2] - t * V[2],
                                at(memrec, mem::kGravity)};
  double eta = 0;
  for (int32_t i = 0; i < count; ++i) {
    dms::WorkSpace rec = detail::listed(walopr, list, i);
    if (detail::typeOf(rec) <= seaenv::wave::kLastWaveType) eta = eta + seaenv::SEALEV(t, rec, Q, lun, own);
  }
  if (own != 0) return fail();
  // Negative below the surface: swl 0, eta 1.2 and z 1.5 give 0.3, which is dry.
  const double zeta = point[2] - (swl + eta);
  at(memrec, mem::kZeta) = zeta;
  at(memrec, mem::kEta) = eta;
  if (zeta >= 0) {
    at(memrec, mem::kDry) = 1.0;
    return;
  }
  dms::VECTRA(T, Am, w, 3, 3, 1, 1, 0, own);
  const double s = std::sqrt(Vm[1] * Vm[1] + Vm[2] * Vm[2]);
  // Below this speed the flow direction, needed for the split that follows, is undefined.
  if (s < 1.0e-9) return;
  const double theta = std::atan2(Vm[2], Vm[1]), c = std::cos(theta), sn = std::sin(theta);
  // Member velocity along (ui) and across (uc) the flow. For flow along the third axis, theta is
  // 90 degrees, so ui = Am[2] and uc = -Am[1].
  const double ui = c * Am[1] + sn * Am[2], uc = c * Am[2] - sn * Am[1];
  double FX = 0, FY = 0;
  const int32_t damping = static_cast<int32_t>(dms::nint(at(memrec, mem::kDampingOption)));
  // The profile program's row 0 has no row: no oscillating load.
  if (rowed)
    Load05a(r, lay, D, s, R, FX, FY, damping, at(memrec, mem::kCrossDamping), at(memrec, mem::kInLineDamping), uc,
            ui, at(memrec, mem::kAmplitudeFactor), e, at(memrec, mem::kFrequency));
  if (damping <= 1) {
    // Opposes the member's motion: coefficient 0.1, density 1000, D 0.5 and s 2 give f = 100, so
    // ui = 0.3 takes 30 off FX.
    const double f = (rowed ? lay.damping : 0.0) * at(memrec, mem::kDensity) * D * s;
    FX = FX - f * ui;
    FY = FY - f * uc;
  }
  // Turns the load back by theta, with no axial part; at 90 degrees it is (0, -FY, FX).
  std::array<double, 3> fo{0.0, c * FX - sn * FY, sn * FX + c * FY};
  dms::VECTRA(T, fo, w, 3, 3, 1, 2, 0, own);
  if (own != 0) return fail();
  for (int j = 0; j < 3; ++j) force[static_cast<std::size_t>(j)] = fo[static_cast<std::size_t>(j)];
  // F is added after the transformation, so it is not turned a second time.
  if (inertia)
    for (int j = 0; j < 3; ++j) force[static_cast<std::size_t>(j)] = force[static_cast<std::size_t>(j)] + F[static_cast<std::size_t>(j)];
}

}  // namespace wavprof
