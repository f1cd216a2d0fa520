/*
 * Interpolates stored wave kinematics linearly between the two time steps around t. LOAD07A turns
 * t into step numbers, finds the block holding both in MSTSTP, recalls WAVKIN if another block is
 * in memory, and lets Load07b fetch the twelve values. The number of the block in memory is kept
 * in MSTRU as iWavSto, so calls that stay within one block avoid the recall. On failure vel and
 * acc are left untouched.
 */
#include "wavprof/stored.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "dms/arrays.h"
#include "dms/arrview.h"
#include "dms/failure.h"
#include "dms/params.h"
#include "dms/recall.h"
#include "dms/recfmt.h"
#include "seaenv/recordwords.h"

namespace wavprof {

void Load07b(dms::ConstWorkSpace wavkin, int32_t nipTot, int32_t nWKstepL, int32_t index, int32_t ls,
             std::span<double, 12> x, int32_t lun, int32_t& ierr) {
  // A step before the block or a point outside a step is refused as the step beyond it is.
  const int64_t first = 6 * int64_t{nipTot} * (int64_t{ls} - 1) + 6 * (int64_t{index} - 1) + 1;
  const int64_t second = first + 6 * int64_t{nipTot};
  if (int64_t{ls} + 1 > nWKstepL || ls < 1 || index < 1 || index > nipTot || first < 1 ||
      second + 5 > wavkin.nwords()) {
    dms::wrfmt(lun, "(/,2X,'*** ERROR IN Load07b ***')");
    ierr = -1;
    return;
  }
  for (int k = 0; k < 6; ++k) {
    x[static_cast<std::size_t>(k)] = wavkin.R4(first + k);
    x[static_cast<std::size_t>(6 + k)] = wavkin.R4(second + k);
  }
}

void LOAD07A(dms::WorkSpace ws, int32_t index, double t, std::span<double, 3> vel, std::span<double, 3> acc,
             int32_t lun, int32_t& ierr) {
  auto fail = [&] { dms::failRoutine(lun, "LOAD07A", ierr); };
  int32_t e = 0;
  dms::WorkSpace mstru = dms::namedIntArray(ws, "MSTRU ", lun, e);
  dms::WorkSpace mststp = dms::namedIntArray(ws, "MSTSTP", lun, e);
  if (e != 0) return fail();
  const int32_t nWKstepL = dms::GTSTRU(mstru, "nWKstepL", lun, e);
  const int32_t nipTot = dms::GTSTRU(mstru, "NipTot  ", lun, e);
  const int32_t lwave2 = dms::GTSTRU(mstru, "LWAVE2  ", lun, e);
  const int32_t iWavSto = dms::GTSTRU(mstru, "iWavSto ", lun, e);
  const int32_t nWavSto = dms::GTSTRU(mstru, "nWavSto ", lun, e);
  const double dT = dms::GTTSTR(mstru, "dT      ", lun, e);
  if (e != 0) return fail();
  const double q = t / dT;
  // Written as a negation so that NaN fails too; dT = 0 ends here, and the cast below stays in
  // range.
  if (!(std::abs(q) < 2147483646.0)) return fail();
  const int32_t n = static_cast<int32_t>(q);
  const int64_t i1 = int64_t{n} + 1, i2 = int64_t{n} + 2;
  // Step 1 lies at t = 0: t = 1.3 and dT = 0.5 give n = 2, steps 3 and 4, and w = 0.6.
  const double w = (t - n * dT) / dT;
  using seaenv::entryWord, seaenv::seaimage::kBlockWords;
  int32_t k = 0;
  // The first block that reaches i2 is taken, so blocks must share a step: with blocks 1 to 100
  // and 100 to 199, steps 100 and 101 both come from the second.
  for (int32_t b = 1; b <= nWavSto && kBlockWords * b <= mststp.nwords(); ++b) {
    if (mststp.IWA(entryWord(b, kBlockWords, seaenv::seaimage::kBlockLastStep)) >= i2) {
      k = b;
      break;
    }
  }
  if (k == 0) return fail();
  if (k != iWavSto) {
    dms::PTSTRU(mstru, "iWavSto ", k, lun, e);
    int32_t ptr = 0;
    dms::ARREC1(ws, "WAVKIN", ptr, k, lwave2, lun, e);
    if (e != 0) return fail();
  }
  const int64_t ls = i1 - mststp.IWA(entryWord(k, kBlockWords, seaenv::seaimage::kBlockFirstStep)) + 1;
  // WAVKIN as 4-byte words wherever its elements are.
  dms::WorkSpace wavkin;
  if (dms::locateStorage(ws, "WAVKIN", 0, dms::PointerQuery::Argtip, lun, wavkin) != dms::Located::Found)
    return fail();
  std::array<double, 12> x{};
  // Clamping before the narrowing keeps a far-off step outside the valid range, so Load07b refuses
  // it instead of reading a wrapped number.
  Load07b(wavkin, nipTot, nWKstepL, index, static_cast<int32_t>(std::clamp<int64_t>(ls, -1, INT32_MAX)), x, lun, e);
  if (e != 0) return fail();
  for (int j = 0; j < 3; ++j) {
    // x holds velocity then acceleration of the earlier step, then of the later one; w = 0.6
    // between 1 and 2 gives 1.6.
    vel[j] = w * x[static_cast<std::size_t>(6 + j)] + (1 - w) * x[static_cast<std::size_t>(j)];
    acc[j] = w * x[static_cast<std::size_t>(9 + j)] + (1 - w) * x[static_cast<std::size_t>(3 + j)];
  }
}

}  // namespace wavprof
