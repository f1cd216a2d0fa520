#include "wavprof/wavekin.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "dms/failure.h"
#include "dms/kernels.h"
#include "dms/recfmt.h"
#include "seaenv/current.h"
#include "seaenv/recordwords.h"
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

// The head words that the kinematics and pressure routines read of a wave record of this type
// (the period is tested where it divides), and whether they take the water depth.
struct ReadWords {
  std::array<int64_t, 5> words{};
  int32_t count = 0;
  bool depth = false, ramp = false;
};
ReadWords readWords(int32_t type) {
  using namespace seaenv::wave;
  switch (type) {
    case kLinear:
    case kComposite: return {{kAmplitude, kDirection, kPhase, kStillWater, kDepth}, 5, true, true};
    case kStokes: return {{kAmplitude, kDirection, kStillWater, kDepth}, 4, true, true};
    case kTabulated: return {{kDirection, kPhase, kStillWater, kDepth}, 4, true, true};
    case kIrregular: return {{kDirection, kStillWater, kDepth}, 3, true, false};
    default: return {};
  }
}

// True when words first .. last of the record are finite numbers (words beyond the record are not
// looked at); else bad is the first that is not.
bool finiteWords(dms::ConstWorkSpace rec, int64_t first, int64_t last, int64_t& bad) {
  for (int64_t k = first; k <= std::min(last, seaenv::nreals(rec)); ++k)
    if (!std::isfinite(rec.RWA(k))) {
      bad = k;
      return false;
    }
  return true;
}

// True when the words the routines read of the record at WALOPR word p are usable numbers: the
// head words of its type, a water depth above 0, the ramp table, and a current's speed,
// direction, level and its tables of pairs. Otherwise the line naming the WALOPR word on lun.
bool wordsUsable(dms::WorkSpace walopr, int32_t p, int32_t lun) {
  const dms::WorkSpace rec = seaenv::recordAt(walopr, p);
  const int32_t type = detail::typeOf(rec);
  int64_t bad = 0;
  auto refuse = [&](int64_t k) {
    dms::wrfmt(lun, "(/,'   Record word is no number at word      : ',I10)", int64_t{p} + k - 1);
    return false;
  };
  if (type > seaenv::wave::kLastWaveType) {
    using namespace seaenv::current;
    for (int64_t k : {kSpeed, kDirection, kLevel})
      if (!finiteWords(rec, k, k, bad)) return refuse(bad);
    for (int32_t part : {kProfilePart, kTimePart, kDirectionPart}) {
      const int64_t q = seaenv::CURROF(rec, part);
      if (q > 0 && !finiteWords(rec, q + 1, q + 2 * int64_t{seaenv::roundedWord(rec, q)}, bad)) return refuse(bad);
    }
    return true;
  }
  const ReadWords read = readWords(type);
  for (int32_t i = 0; i < read.count; ++i)
    if (!std::isfinite(rec.RWA(read.words[static_cast<std::size_t>(i)])))
      return refuse(read.words[static_cast<std::size_t>(i)]);
  if (read.depth && !(rec.RWA(seaenv::wave::kDepth) > 0)) {
    dms::wrfmt(lun, "(/,'   Water depth is not above 0 at word    : ',I10)", int64_t{p} + seaenv::wave::kDepth - 1);
    return false;
  }
  const int64_t n = seaenv::roundedWord(rec, seaenv::wave::kRampCount);
  if (read.ramp && !finiteWords(rec, seaenv::wave::kRampTable, seaenv::wave::kRampTable + 2 * n - 1, bad))
    return refuse(bad);
  return true;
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
    if (!wordsUsable(walopr, p, lun)) return fail();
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
