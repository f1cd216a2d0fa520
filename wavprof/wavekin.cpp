#include "wavprof/wavekin.h"

#include <array>
#include <cmath>

#include "dms/failure.h"
#include "dms/kernels.h"
#include "dms/recfmt.h"
#include "seaenv/current.h"
#include "seaenv/records.h"
#include "wavprof/airy.h"
#include "wavprof/gridded.h"
#include "wavprof/irregular.h"
#include "wavprof/stokes5.h"
#include "wavprof/tabulated.h"
#include "wavprof/type5.h"
#include "wavprof/kernel.h"
#include "wavprof/memberwords.h"
#include "wavprof/wavpres.h"

namespace wavprof {

namespace {

constexpr double kDiameter = 1.0e-4f;      // diameter of the fictitious member (m)
constexpr double kDensity = 1024.0;        // water density (kg/m3)
constexpr double kGravity = 9.81f;         // gravity (m/s2)
constexpr double kRhoG = 10045.4404296875; // 1024 times 9.81 in single precision (N/m3)
constexpr double kPressureUnit = 100000;   // Pa per unit of the pressure values

// True when words 1 to 8 of the record at position p lie in walopr, and for a wave record also
// its ramp table.
bool usable(dms::WorkSpace walopr, int32_t p) {
  dms::WorkSpace rec = seaenv::recordAt(walopr, p);
  if (!seaenv::holds(rec, 1, seaenv::wave::kHeadWords)) return false;
  return detail::typeOf(rec) > seaenv::wave::kLastWaveType || seaenv::waveHeadFits(rec);
}

}  // namespace

void WaveKin_Plot01(double t, std::span<const double> points, int32_t n, dms::WorkSpace walopr,
                    std::span<const int32_t> list, int32_t count, double surlev, double zbotm, double wavkrf,
                    std::span<double> values, double currbloc, double zcurdopp, int32_t pflag, int32_t idoppoff,
                    int32_t lun, int32_t& ierr) {
  auto fail = [&] { dms::failRoutine(lun, "WaveKin_Plot01", ierr); };
  dms::MATSET(values, 9, n, 0.0);
  std::array<double, mem::kWords> memrec{};
  std::array<double, 6> curvec{};
  static constexpr std::array<double, 9> kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1};
  const std::array<double, 3> mvel{}, macc{};
  std::array<double, 6> force{};

  // Records of the list: the current record (the last one), the wave type for the kernels, the
  // first wave record (for the pressure) and the first type-8 record (for LOAD08). Each record's
  // type and extent are checked before any kernel reads it.
  int32_t current = 0, lastWave = 0, firstWave = 0, first8 = 0;
  bool has9 = false, has5 = false;
  for (int32_t i = 0; i < count; ++i) {
    int32_t p = list[static_cast<std::size_t>(i)];
    dms::WorkSpace rec = seaenv::recordAt(walopr, p);
    if (seaenv::holds(rec, seaenv::wave::kType, 1) && !std::isfinite(rec.RWA(seaenv::wave::kType))) {
      dms::wrfmt(lun, "(/,'   Record type is no number at word      : ',I10)", p);
      return fail();
    }
    if (!usable(walopr, p)) {
      dms::wrfmt(lun, "(/,'   Record does not fit in WALOPR at word : ',I10)", p);
      return fail();
    }
    int32_t type = detail::typeOf(rec);
    if (type > seaenv::wave::kLastWaveType) {
      current = p;
    } else {
      lastWave = type;
      if (firstWave == 0) firstWave = p;
      if (first8 == 0 && type == seaenv::wave::kIrregular) first8 = p;
      has9 = has9 || type == seaenv::wave::kGridded;
      has5 = has5 || type == seaenv::wave::kComposite;
    }
  }
  dms::WorkSpace currec = current > 0 ? seaenv::recordAt(walopr, current) : dms::WorkSpace();
  int32_t e = 0;
  if (current > 0 && idoppoff == 0) {
    const std::array<double, 3> ref{0.0, 0.0, zcurdopp};
    std::array<double, 3> c{};
    seaenv::CURR01(currec, ref, t, c, lun, e);
    if (e < 0) return fail();
    dms::MATSCL(c, std::span<double>(curvec).subspan(3, 3), 3, 1, currbloc);
  }
  int32_t waveType = has9 ? seaenv::wave::kGridded : has5 ? seaenv::wave::kComposite : lastWave;
  // The pressure comes from the case's first wave record; a case without one has no sea to show.
  if (pflag == PRESSURE_FLAG && firstWave == 0) return;
  dms::WorkSpace wave = seaenv::recordAt(walopr, firstWave), irregular = seaenv::recordAt(walopr, first8);
  const std::span<double> member(memrec);
  detail::at(member, mem::kDiameter) = kDiameter;
  detail::at(member, mem::kDrag) = 1.0;
  detail::at(member, mem::kInertia) = 1.0;
  detail::at(member, mem::kDensity) = kDensity;
  detail::at(member, mem::kGravity) = kGravity;
  detail::at(member, mem::kVelocityFactor) = wavkrf;

  for (int32_t i = 0; i < n; ++i) {
    std::span<const double> point = points.subspan(3 * static_cast<std::size_t>(i), 3);
    std::span<double> val = values.subspan(9 * static_cast<std::size_t>(i), 9);
    if (point[2] < zbotm) continue;
    for (int k = 0; k < mem::kKinematicWords; ++k) detail::at(member, mem::kVelocity + k) = 0;
    if (current > 0) {
      std::array<double, 3> c{};
      seaenv::CURR01(currec, point, t, c, lun, e);
      dms::MATSCL(c, std::span<double>(curvec).subspan(0, 3), 3, 1, currbloc);
    }
    if (e == 0) {
      if (pflag == PRESSURE_FLAG) {
        double p = WavPres(t, wave, point, memrec, curvec, lun, e);
        double ph = (surlev - point[2]) * kRhoG;
        val[6] = p / kPressureUnit;
        val[7] = (p - ph) / kPressureUnit;
        val[8] = ph / kPressureUnit;
      } else {
        switch (waveType) {
          case seaenv::wave::kLinear:
            LOAD01(t, walopr, list, count, point, mvel, macc, memrec, kIdentity, curvec, force, lun, e);
            break;
          case seaenv::wave::kStokes:
            LOAD02(t, walopr, list, count, point, mvel, macc, memrec, kIdentity, curvec, force, lun, e);
            break;
          case seaenv::wave::kTabulated:
            LOAD04(t, walopr, list, count, point, mvel, macc, memrec, kIdentity, curvec, force, lun, e);
            break;
          case seaenv::wave::kComposite: {
            std::array<double, 3> mv = mvel;
            LOAD05(t, walopr, list, count, point, mv, macc, memrec, kIdentity, curvec, force, 0, 0, lun, e);
            break;
          }
          case seaenv::wave::kIrregular:
            LOAD08(t, irregular, point, mvel, macc, memrec, kIdentity, curvec, force, lun, e);
            break;
          case seaenv::wave::kGridded:
            LOAD09(t, walopr, list, count, point, mvel, macc, memrec, kIdentity, curvec, force, lun, e);
            break;
          default:
            break;
        }
      }
    }
    if (e != 0) return fail();
    if (pflag != PRESSURE_FLAG)
      dms::MATCOP(member.subspan(mem::kVelocity - 1, mem::kKinematicWords), val, mem::kKinematicWords, 1, 1);
  }
}

}  // namespace wavprof
