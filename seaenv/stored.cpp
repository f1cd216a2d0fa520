#include "seaenv/stored.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "dms/arrays.h"
#include "dms/failure.h"
#include "dms/params.h"
#include "dms/recall.h"
#include "dms/recfmt.h"
#include "seaenv/records.h"
#include "seaenv/state.h"
#include "seaenv/station.h"

namespace seaenv {

namespace {

// x truncated toward zero as a 64-bit integer; NaN gives 0, values beyond +-2^62 saturate.
int64_t trunc64(double x) {
  constexpr double kLimit = 4611686018427387904.0;  // 2^62: sums of a few such values still fit
  if (std::isnan(x)) return 0;
  if (x >= kLimit) return int64_t{1} << 62;
  if (x <= -kLimit) return -(int64_t{1} << 62);
  return static_cast<int64_t>(x);
}

}  // namespace

void Load07c(dms::WorkSpace image, double t, std::span<const double> pos, double& elev, int32_t lun, int32_t& ierr) {
  dms::expects(pos.size() >= 2, "position record needs x and y");
  auto fail = [&] { dms::failRoutine(lun, "Load07c", ierr); };
  // The image's size words bound the recall's booking in it: an image that claims more words
  // than the record holds is refused.
  if (!imageFits(image)) return fail();
  int32_t e = 0;
  dms::WorkSpace mstru = dms::namedIntArray(image, "MSTRU", lun, e);
  dms::WorkSpace mststp = dms::namedIntArray(image, "MSTSTP", lun, e);
  if (e < 0) return fail();
  int32_t nWKstepL = dms::GTSTRU(mstru, "nWKstepL", lun, e);
  int32_t nGridTot = dms::GTSTRU(mstru, "nGridTot", lun, e);
  int32_t lwave2 = dms::GTSTRU(mstru, "LWAVE2", lun, e);
  int32_t iWavStoS = dms::GTSTRU(mstru, "iWavStoS", lun, e);
  int32_t nWavSto = dms::GTSTRU(mstru, "nWavSto", lun, e);
  int32_t nSeaSurf = dms::GTSTRU(mstru, "nSeaSurf", lun, e);
  double dT = dms::GTTSTR(mstru, "dT", lun, e);
  double dXSurf = dms::GTTSTR(mstru, "dXSurf", lun, e);
  double x1 = dms::GTTSTR(mstru, "X1Surf", lun, e);
  double y1 = dms::GTTSTR(mstru, "Y1Surf", lun, e);
  if (e < 0) return fail();
  // The time step and the grid spacing divide: each must be a finite number above 0.
  if (!(std::isfinite(dT) && dT > 0) || !(std::isfinite(dXSurf) && dXSurf > 0)) return fail();

  // The two global steps m + 1 and m + 2 around t, and the weight of the second.
  int64_t m = trunc64(t / dT);
  double tau = (t - m * dT) / dT;
  // The first block that holds step m + 2 (MSTSTP: first and last step of each block).
  using seaimage::kBlockWords;
  int64_t blocks = std::min<int64_t>(nWavSto, mststp.nwords() / kBlockWords);
  int32_t block = 0;
  for (int64_t i = 1; i <= blocks && block == 0; ++i)
    if (mststp.IWA(entryWord(i, kBlockWords, seaimage::kBlockLastStep)) >= m + 2)
      block = static_cast<int32_t>(i);
  if (block == 0) return fail();

  if (block != iWavStoS) {
    // iWavStoS names the block in memory only once it is there: a failed recall leaves none named.
    int32_t ptr = 0;
    dms::ARREC1(image, "SEAELV", ptr, block, lwave2, lun, e);
    dms::PTSTRU(mstru, "iWavStoS", e < 0 ? 0 : block, lun, e);
    if (e < 0) return fail();
  }
  dms::WorkSpace seaelv = dms::namedIntArray(image, "SEAELV", lun, e);
  if (e < 0) return fail();
  int64_t b = (m + 1) - mststp.IWA(entryWord(block, kBlockWords, seaimage::kBlockFirstStep)) + 1;

  // The cell around the point; points outside the grid take the values of its edge.
  auto cell = [&](double c, double origin) {
    return std::max<int64_t>(trunc64((c - origin) / dXSurf) + 1, 1);
  };
  int64_t cx = cell(pos[0], x1), cy = cell(pos[1], y1);
  int64_t i1 = std::min<int64_t>(cx, nSeaSurf), i2 = std::min<int64_t>(cx + 1, nSeaSurf);
  int64_t j1 = std::min<int64_t>(cy, nSeaSurf), j2 = std::min<int64_t>(cy + 1, nSeaSurf);
  auto node = [&](int64_t i, int64_t j) { return i + int64_t{nSeaSurf} * (j - 1); };
  auto value = [&](int64_t i, int64_t j, double& v) {
    double two[2];
    int32_t de = 0;
    Load07d(seaelv, nGridTot, nWKstepL, node(i, j), b, two, lun, de);
    if (de < 0) return false;
    v = (1 - tau) * two[0] + tau * two[1];
    return true;
  };
  double v11, v21, v22, v12;
  if (!value(i1, j1, v11) || !value(i2, j1, v21) || !value(i2, j2, v22) || !value(i1, j2, v12)) return fail();

  double xi = std::clamp((pos[0] - x1 - (i1 - 1) * dXSurf) / dXSurf, 0.0, 1.0);
  double eta = std::clamp((pos[1] - y1 - (j1 - 1) * dXSurf) / dXSurf, 0.0, 1.0);
  double s = 2 * xi - 1, r = 2 * eta - 1;
  elev = 0.25 * ((1 - s) * (1 - r) * v11 + (1 - s) * (1 + r) * v12 + (1 + s) * (1 - r) * v21 +
                 (1 + s) * (1 + r) * v22);
}

void Load07d(dms::ConstWorkSpace seaelv, int32_t nGridTot, int32_t nWKstepL, int64_t node, int64_t b,
             std::span<double, 2> v, int32_t lun, int32_t& ierr) {
  // Local steps below 1 (a block that starts after the step, a negative time) fail like steps
  // past the block: nothing outside the block is read.
  auto fail = [&] {
    dms::wrfmt(lun, "(/,2X,'*** ERROR IN Load07d ***')");
    ierr = -1;
  };
  if (b + 1 > nWKstepL || b < 1 || node < 1 || node > nGridTot) return fail();
  int64_t p1 = node + (b - 1) * nGridTot, p2 = node + b * nGridTot;
  if (p2 > seaelv.nwords()) return fail();
  v[0] = seaelv.R4(p1);
  v[1] = seaelv.R4(p2);
}

double SEAL07(double t, dms::WorkSpace rec, std::span<const double> pos, int32_t lun, int32_t& ierr) {
  return detail::imageWave(wave::kStored, "SEAL07", seaState().seal07Last, Load07c, t, rec, pos, lun, ierr);
}

}  // namespace seaenv
