/*
 * Computes the load on a member point from a stored grid of wave data, with ordinary wave records
 * as the fallback. LOAD09 first evaluates the listed records, then lets the grid replace the
 * elevation, velocity and acceleration one by one, as the flags in the grid block allow and where
 * the point lies inside the grid. The wet or dry test needs the final elevation, so it comes
 * between the two replacements. TimInt09 blends two time steps at one node, using nodeWord to find
 * the stored words.
 */
#include "wavprof/gridded.h"

#include <array>

#include "dms/failure.h"
#include "dms/kernels.h"
#include "seaenv/elevation.h"
#include "seaenv/gridwave.h"
#include "seaenv/records.h"
#include "wavprof/airy.h"
#include "wavprof/kernel.h"
#include "wavprof/memberwords.h"
#include "wavprof/stokes5.h"
#include "wavprof/tabulated.h"

namespace wavprof {

namespace {
constexpr int32_t kNearest = 0;   // Load09b mode: the nearest node

// The word m of a node's data (1-based), or 0 when an index lies outside its range.
int64_t nodeWord(int32_t m, int32_t n1, int32_t n2, int32_t n3, int32_t i, int32_t j, int32_t l) {
  // The step m has no upper limit here; TimInt09 catches a step that is too large when it checks
  // the words against the data.
  if (i < 1 || i > n1 || j < 1 || j > n2 || l < 1 || l > n3 || m < 1) return 0;
  // On a 4 x 3 x 2 grid, node (2, 3, 2) at step 2 starts at word 3 + 24 + 36 + 72 + 1 = 136. The
  // products are formed in 64 bits so that a large grid does not overflow.
  return 3 * (int64_t{i} - 1) + 3 * int64_t{n1} * (j - 1) + 3 * int64_t{n1} * n2 * (l - 1) +
         3 * int64_t{n1} * n2 * n3 * (m - 1) + 1;
}
}  // namespace

bool TimInt09(int32_t m1, int32_t m2, double w, dms::ConstWorkSpace data, int32_t n1, int32_t n2, int32_t n3,
              int32_t i, int32_t j, int32_t l, std::span<double, 3> result) {
  const int64_t a = nodeWord(m1, n1, n2, n3, i, j, l), b = nodeWord(m2, n1, n2, n3, i, j, l);
  if (a == 0 || b == 0 || !seaenv::holds(data, a, 3) || !seaenv::holds(data, b, 3)) return false;
  // w is the weight of step m2: with w = 0.25, 2 at m1 and 6 at m2 the result is 0.25 * 6 + 0.75 *
  // 2 = 3.
  for (int c = 0; c < 3; ++c) result[c] = w * data.RWA(b + c) + (1 - w) * data.RWA(a + c);
  return true;
}

void LOAD09(double t, dms::WorkSpace walopr, std::span<const int32_t> list, int32_t count,
            std::span<const double> point, std::span<const double> mvel, std::span<const double> macc,
            std::span<double> memrec, std::span<const double> T, std::span<const double> curvec,
            std::span<double> force, int32_t lun, int32_t& ierr) {
  using seaenv::holds;
  using seaenv::roundedWord;
  auto fail = [&] { dms::failRoutine(lun, "LOAD09", ierr); };
  detail::Member m;
  dms::WorkSpace r1 = detail::listed(walopr, list, 0);
  const detail::Head head = detail::kernelHead(t, r1, point, memrec, T, curvec, force, m);
  if (head == detail::Head::Done) return;
  if (head == detail::Head::Fail) return fail();
  // The waves are evaluated at the point itself, not at the current-shifted m.Q that listKernel
  // uses.
  const std::array<double, 4> P{point[0], point[1], point[2], m.g};
  std::array<double, 3> v{}, a{};
  double eta = 0;
  int32_t e = 0;
  for (int32_t i = 0; i < count; ++i) {
    dms::WorkSpace rec = detail::listed(walopr, list, i);
    const int32_t type = detail::typeOf(rec);
    if (type < seaenv::wave::kLinear || type > seaenv::wave::kTabulated) continue;
    // Elevation and kinematics are overwritten, not summed, so a later record in the list takes
    // the place of an earlier one.
    eta = seaenv::SEALEV(t, rec, P, lun, e);
    if (type == seaenv::wave::kLinear) LOA01A(t, rec, P, T, v, a, eta, m.g, lun, e);
    else if (type == seaenv::wave::kStokes) LOA02A(t, rec, P, T, v, a, eta, m.g, lun, e);
    else if (type == seaenv::wave::kTabulated) LOA04A(t, rec, P, T, v, a, eta, m.g, lun, e);
  }
  if (e != 0) return fail();

  // The grid block of the load case's type-9 record.
  using namespace seaenv::gridded;
  dms::WorkSpace G = detail::firstOfType(walopr, list, count, seaenv::wave::kGridded);
  dms::WorkSpace B = seaenv::wordsFrom(G, seaenv::WAVTHO(G) + 1);
  if (G.nwords() == 0 || !holds(B, kHeader, kAccelerations - kHeader + 1)) return fail();
  const int64_t pA = roundedWord(B, kHeader), pB = roundedWord(B, kFlags), oV = roundedWord(B, kVelocities),
                oA = roundedWord(B, kAccelerations);
  if (!holds(B, pB, kAccelerationFlag + 1) || !holds(B, pA + kOutside, 1)) return fail();
  const int32_t gridFlag = roundedWord(B, pB + kGridFlag), velFlag = roundedWord(B, pB + kVelocityFlag),
                accFlag = roundedWord(B, pB + kAccelerationFlag);
  if (gridFlag == 1) {
    // The word is set to -1 before SEAL09 runs, and the grid elevation is used only if it still
    // reads -1 afterwards; otherwise the elevation from the list stays.
    B.RWA(pA + kOutside) = -1.0;
    const double grid = seaenv::SEAL09(t, G, P, lun, e);
    if (e != 0) return fail();
    if (B.RWA(pA + kOutside) == -1) eta = grid;
  }
  if (!detail::kernelSubmerged(point[2], r1.RWA(seaenv::wave::kStillWater), eta, memrec, T, m)) return;
  if (velFlag + accFlag > 0) {
    seaenv::Load09Result g;
    seaenv::Load09b(t, G, P, g, kNearest, lun, e);
    if (e != 0) return fail();
    if (g.inside == 1) {
      const std::span<const double> grid(g.matrix.data(), 9);
      auto fromGrid = [&](int64_t o, std::span<double, 3> out) {
        std::array<double, 3> work{};
        int32_t ve = 0;
        if (!TimInt09(g.i1, g.i2, g.w, seaenv::wordsFrom(B, o), g.nx, g.ny, g.nz, g.ix, g.iy, g.iz, out))
          return false;
        // The stored vector is turned by the grid's own matrix first and by T second, so it ends
        // in member axes like the v and a it replaces.
        dms::VECTRA(grid, out, work, 3, 3, 1, 2, 0, ve);
        dms::VECTRA(T, out, work, 3, 3, 1, 1, 0, ve);
        return ve == 0;
      };
      // A quantity whose flag is not 1 keeps the value from the listed records.
      if (velFlag == 1 && !fromGrid(oV, v)) return fail();
      if (accFlag == 1 && !fromGrid(oA, a)) return fail();
    }
  }
  for (int j = 0; j < 3; ++j) {
    // The factor krf scales the wave part but not the current: 0.9 * 2 + 0.5 = 2.3 m/s.
    detail::at(memrec, mem::kVelocity + j) = m.krf * v[j] + m.c[static_cast<std::size_t>(j)];
    detail::at(memrec, mem::kAcceleration + j) = a[j];
  }
  detail::kernelForce(t, memrec, mvel, macc, T, curvec, force, m, true, lun, e);
  if (e != 0) fail();
}

}  // namespace wavprof
