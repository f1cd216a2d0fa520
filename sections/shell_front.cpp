// The shell buckling member check (see shell_front.h).
#include "sections/shell_front.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "dms/msgsto.h"
#include "dms/rounding.h"
#include "sections/codecheck.h"
#include "sections/resultwords.h"
#include "sections/rowword.h"
#include "sections/secrec.h"
#include "sections/shellwords.h"

namespace sections {

using detail::put;
using detail::word;

void Shell_Stiff_Unpack(std::span<const double> B, double& word3, C202Stiffener& st, std::span<int32_t> MSGTARGET,
                        int32_t& IERR) {
  const int64_t P1 = dms::nint(word(B, shell::kProfileAt));
  const int64_t P2 = dms::nint(word(B, shell::kPropsAt));
  word3 = word(B, shell::kBlockWord3);
  st.f_Y = word(B, shell::kBlockFY);
  st.A_s = word(B, P2 + shell::kArea);
  st.I_s = word(B, P2 + shell::kIStrong);
  st.e_s = word(B, P2 + shell::kCentroid);
  st.I_z = word(B, P2 + shell::kIWeak);
  st.I_t = word(B, P2 + shell::kTorsion);
  st.I_p = word(B, P2 + shell::kIStrong) + word(B, P2 + shell::kIWeak);
  st.h_s = word(B, P2 + shell::kShearCentre);
  st.h_w = word(B, P1 + shell::kWebHeight);
  st.t_w = word(B, P1 + shell::kWebThickness);
  st.b_f = word(B, P1 + shell::kFlangeWidth);
  st.t_f = word(B, P1 + shell::kFlangeThickness);
  st.e_f = word(B, P1 + shell::kFlangeEcc);
  st.rl_T = 0.0;
  if (IERR < 0 && !MSGTARGET.empty()) dms::MSGSTO(MSGTARGET, IERR, std::string_view(" "), "Store");
}

namespace {

// Words first..first+count-1 lie inside a record of n words.
bool holds(int64_t n, int64_t first, int64_t count) { return first >= 1 && first + count - 1 <= n; }

// The stiffener group at word base: its block unpacked, with the group's default yield strength
// when the block's own is below 1e-9; false when the group's or the block's words do not fit the
// record.
bool unpackBlock(std::span<const double> rec, int64_t base, C202Stiffener& st, std::span<int32_t> target,
                 int32_t& ierr) {
  const int64_t n = static_cast<int64_t>(rec.size());
  const int64_t b0 = base + shell::kBlock;  // the block's first word in the record
  if (!holds(n, base, shell::kGroupWords) || !holds(n, b0, shell::kBlockHeadWords)) return false;
  const std::span<const double> block = rec.subspan(static_cast<size_t>(b0 - 1));
  const int64_t inBlock = static_cast<int64_t>(block.size());
  const int64_t P1 = dms::nint(word(block, shell::kProfileAt));
  const int64_t P2 = dms::nint(word(block, shell::kPropsAt));
  if (!holds(inBlock, P1, shell::kProfileWords) || !holds(inBlock, P2, shell::kPropsWords)) return false;
  double word3 = 0;
  Shell_Stiff_Unpack(block, word3, st, target, ierr);
  if (st.f_Y < 1e-9) st.f_Y = word(rec, base + shell::kDefaultFY);
  return true;
}

}  // namespace

void COD_1106(std::span<double> RES, std::span<const double> F, int32_t MODE, std::span<const double> SHELLREC,
              std::span<int32_t> MSGTARGET, int32_t& IERR) {
  int32_t ierrC = 0;  // the check's error word
  if (MODE < 3) detail::clear(RES, CCRESULT_LEN);
  std::array<double, 100> local{};

  auto fail = [&]() {
    IERR = -1;
    put(RES, ccres::kUtil, ccres::kNoResult);
    if (!MSGTARGET.empty()) dms::MSGSTO(MSGTARGET, -1, std::string_view("*** ERROR IN COD_1106 ***"), "Store");
  };

  const std::span<const double> rec = SHELLREC;
  const int64_t n = static_cast<int64_t>(rec.size());
  const int32_t type = dms::nint(word(rec, shell::kType));
  if (!isShellType(type) || n < shell::kHeadWords || F.size() < 6) return fail();

  // Every word number read from the record is checked against its length, and the values the
  // check divides by must be positive: a broken record fails instead of giving a utilisation.
  const int64_t g = dms::nint(word(rec, shell::kGeometryAt));
  const int64_t a = dms::nint(word(rec, shell::kLongAt));
  const int64_t b = dms::nint(word(rec, shell::kRingAt));
  if (!holds(n, g, shell::kGeometryWords) || !holds(n, a + shell::kCount, 1) || !holds(n, b + shell::kCount, 1))
    return fail();
  const int32_t nL = dms::nint(word(rec, a + shell::kCount));
  const int32_t nR = dms::nint(word(rec, b + shell::kCount));

  C202Args x;
  if (nL >= 1 && !unpackBlock(rec, a, x.lon, MSGTARGET, ierrC)) return fail();
  if (nR > 0 && !unpackBlock(rec, b, x.ring, MSGTARGET, ierrC)) return fail();

  const double D1 = word(rec, g + shell::kD1);
  const double D2 = word(rec, g + shell::kD2);
  x.t = word(rec, g + shell::kT);
  x.E_Mod = word(rec, shell::kEMod);
  x.f_Y = word(rec, shell::kFY);
  x.gamma_M = word(rec, shell::kGammaM);
  x.Gamma_F = word(rec, shell::kGammaF);
  x.s = (nL >= 1) ? word(rec, a + shell::kSpacing) : 10.0 * D1;
  x.L = (nR > 0) ? word(rec, b + shell::kSpacing) : 10.0 * D1;
  const bool bad = !(D1 > 0.0) || (isType(type, SecType::ConShell) && !(D2 > 0.0)) || !(x.t > 0.0) ||
                   !(x.E_Mod > 0.0) || !(x.f_Y > 0.0) || !(x.gamma_M > 0.0) || !(x.Gamma_F > 0.0) ||
                   (nR > 0 && !(x.L > 0.0)) || (nL >= 1 && !(x.s > 0.0)) || (nL >= 1 && !(x.lon.t_w > 0.0)) ||
                   (nR > 0 && !(x.ring.t_w > 0.0)) || (nL >= 1 && !(x.lon.I_p > 0.0)) ||
                   (nR > 0 && !(x.ring.I_p > 0.0)) || (isType(type, SecType::ConShell) && !(word(rec, shell::kLength) > 0.0));
  if (bad) return fail();

  if (nL >= 1) {
    x.ITYP = (nR == 0) ? 1 : (nR > 0 ? 3 : 0);
  } else {
    x.ITYP = (nL == 0 && nR > 0) ? 2 : 0;
  }
  x.p = -word(rec, shell::kPressure);
  x.r = D1 / 2.0;
  x.ny = 0.3;
  x.bulkhead = 0;
  x.t_b = 0.0;
  x.Iclose = 1;
  x.Ifabric = 1;
  x.Length = 1000.0 * word(rec, shell::kLength);
  const double c005 = 0.005f;
  x.delta_0 = c005 * x.r;
  x.iCone = isType(type, SecType::ConShell) ? 1 : 0;
  x.Raduis2 = D2 / 2.0;
  x.ConeLen = 1000.0 * word(rec, shell::kLength);
  x.print = MODE;
  x.lun = MSGTARGET.empty() ? 0 : MSGTARGET[0];
  x.N = -F[0];
  x.Qy = -F[1];
  x.Qz = -F[2];
  x.Mx = -F[3];
  x.My = -F[4];
  x.Mz = -F[5];

  if (MODE >= 3) {
    x.IOP = dms::nint(word(RES, ccres::kShellCase));
    x.theta = word(RES, ccres::kShellAngle) * 6.28318 / 360.0;
    HlQ_C202_00(x, local, ierrC);
    if (ierrC != 0) return fail();
    return;
  }

  // Search: the largest utilisation over the cases and the eight angles; a later evaluation
  // replaces it only when strictly greater. Zero forces give 0 in every evaluation, also under
  // the record's pressure, so a shell loaded by pressure alone reports utilisation 0.
  const int ncases = (nR > 0) ? 2 : 1;
  int bestCase = 0;
  int bestAngle = 0;
  for (int c = 1; c <= ncases; ++c) {
    for (int d = 0; d <= 315; d += 45) {
      x.IOP = c;
      x.theta = d * 6.28318 / 360.0;
      HlQ_C202_00(x, local, ierrC);
      if (ierrC != 0) return fail();
      if (word(local, ccres::kUtil) > word(RES, ccres::kUtil)) {
        bestCase = c;
        bestAngle = d;
        for (int k = 1; k <= ccres::kCheckWords; ++k) put(RES, k, local[static_cast<size_t>(k - 1)]);
      }
    }
  }
  put(RES, ccres::kKind, type);
  put(RES, ccres::kShellCase, bestCase);
  put(RES, ccres::kShellAngle, bestAngle);
  const double passed[6] = {x.N, x.Qy, x.Qz, x.Mx, x.My, x.Mz};
  for (int k = 0; k < 6; ++k) put(RES, ccres::kShellForces + k, passed[k]);
}

}  // namespace sections
