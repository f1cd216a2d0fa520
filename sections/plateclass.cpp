// Plate classes, nominal moments and critical bending stresses of the I-section and the TTC chord.
#include "sections/plateclass.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "dms/fixtext.h"
#include "sections/ccdetail.h"
#include "sections/platewords.h"
#include "sections/sectwords.h"

namespace sections {

namespace {

using detail::kCcTiny;
using detail::prefixIs;

// Picks the section inside the shared code: plateClass and majorRange branch on it, so a change
// there reaches both sections. The moment and critical-stress routines are written out once per
// section instead.
enum class Shape { I, Ttc };
// Unknown keeps the slender limits at kNoLimit. Bending can then still give class 3, because the
// compact limits don't depend on the rule, while uniform compression has no limit left and gives
// 1.
enum class Rule { Lrfd, Wsd, Unknown };
enum class Case { Comp, BendY, BendXPos, BendXNeg, Unknown };

// A limit that no plate exceeds: the plate takes part in no test.
constexpr double kNoLimit = std::numeric_limits<double>::quiet_NaN();

// The words of one plate row that the limits read.
struct Plate {
  double bt;  // slenderness b/t
  int32_t k;  // edge kind
  double fy, fr;
};

// Rows count from 1. The edge kind is stored as a floating-point word and is rounded here so that
// callers can compare it exactly.
Plate plateRow(std::span<const double> plate, int32_t ld, int64_t j) {
  using detail::plateWord;
  return {plateWord(plate, ld, j, ccplate::kWidth) / plateWord(plate, ld, j, ccplate::kThick),
          dms::nint(plateWord(plate, ld, j, ccplate::kEdge)), plateWord(plate, ld, j, ccplate::kFy),
          plateWord(plate, ld, j, ccplate::kFr)};
}

// The major-axis names come back as Unknown from here; plateClass then asks bendCase for them.
Case classCase(std::string_view scase) {
  if (prefixIs(scase, "COMP")) return Case::Comp;
  if (prefixIs(scase, "BEND_Y")) return Case::BendY;
  return Case::Unknown;
}

// Stress case of the moment and critical-stress routines (and the major-axis names everywhere).
Case bendCase(std::string_view scase) {
  // BEND_Y is matched by its prefix, the two major-axis names as whole texts. COMP isn't known
  // here, so the moment and critical-stress routines that call this treat it as Unknown.
  if (prefixIs(scase, "BEND_Y")) return Case::BendY;
  if (dms::fxequal(scase, "BEND_X_POS")) return Case::BendXPos;
  if (dms::fxequal(scase, "BEND_X_NEG")) return Case::BendXNeg;
  return Case::Unknown;
}

// Rows of the plate range of major-axis bending, as far as the table has rows.
void majorRange(Shape sh, Case c, int32_t n, int64_t& first, int64_t& last) {
  // Every case other than BendXPos gets the negative range, so callers must first make sure that
  // the case is a major-axis one.
  first = c == Case::BendXPos ? 1 : sh == Shape::I ? 3 : 2;
  // The range holds three rows at most and may be empty. An I-section in BEND_X_NEG with n = 4
  // gives rows 3 to 4; with n = 0 it gives first 3, last 0, and the callers' loops don't run.
  last = std::min<int64_t>(first + 2, n);
}

// Two-stage test of the bending cases: compact limits, then slender limits, over rows 1..n or a
// range; a row whose limit is kNoLimit takes no part.
template <class Compact, class Slender>
int32_t twoStage(int64_t first, int64_t last, std::span<const double> plate, int32_t ld, Compact compact,
                 Slender slender) {
  bool beyondCompact = false;
  for (int64_t j = first; j <= last; ++j) {
    const Plate p = plateRow(plate, ld, j);
    // A kNoLimit limit is NaN, and a comparison with NaN is false, so such a row can't set the
    // flag. The test must stay in the form "bt > limit"; its negation would count these rows.
    if (p.bt > compact(p)) beyondCompact = true;
  }
  // The slender limits are reached only after some row has passed its compact limit. With WSD, a
  // flange of Fy 100 and b/t 10 is within 170/10 = 17 and gives class 1, even if a web of Fy 900
  // puts the slender limit at 249/30 = 8.3.
  if (!beyondCompact) return 1;
  // The second pass covers the whole range again, not just the rows that failed the first one.
  for (int64_t j = first; j <= last; ++j) {
    const Plate p = plateRow(plate, ld, j);
    if (p.bt > slender(p, j)) return 4;
  }
  return 3;
}

int32_t plateClass(Shape sh, std::string_view rule, std::string_view scase, int32_t ld, int32_t n,
                   std::span<const double> plate) {
  Case c = classCase(scase);
  if (c == Case::Unknown) c = bendCase(scase);
  // Row 3 is read on each call whatever n says, before the case is chosen.
  const double fy3 = detail::plateWord(plate, ld, 3, ccplate::kFy);
  const double fr3 = detail::plateWord(plate, ld, 3, ccplate::kFr);

  if (c == Case::Comp) {
    // Uniform compression: slender or compact, never noncompact.
    const Rule r = prefixIs(rule, "LRFD") ? Rule::Lrfd : prefixIs(rule, "WSD") ? Rule::Wsd : Rule::Unknown;
    for (int64_t j = 1; j <= n; ++j) {
      const Plate p = plateRow(plate, ld, j);
      double lim = kNoLimit;
      // Only LRFD takes the residual stress off. With Fy 400 and Fr 144 a supported plate of b/t
      // 31.3 is within 39.06 under LRFD but beyond 31.25 under WSD.
      if (r != Rule::Unknown && p.k == ccplate::kEdgeSupported)
        lim = 625 / std::sqrt(r == Rule::Lrfd ? p.fy - p.fr : p.fy);
      // The free-edge limit is the same for both rules and uses the full yield stress.
      if (r != Rule::Unknown && p.k == ccplate::kEdgeFree) lim = 250 / std::sqrt(p.fy);
      if (p.bt > lim) return 4;
    }
    return 1;
  }

  // The rule text is matched more strictly here than for COMP: "WSDX" counts as WSD there, but
  // lacks the blank asked for here and so tests no slender limit.
  if (c == Case::BendY) {
    // Minor axis: the I-section's flanges (edge kind 1), the chord's supported plates (kind 2).
    const Rule r = prefixIs(rule, "LRFD") ? Rule::Lrfd : prefixIs(rule, "WSD ") ? Rule::Wsd : Rule::Unknown;
    const int32_t edge = sh == Shape::I ? ccplate::kEdgeFree : ccplate::kEdgeSupported;
    auto compact = [&](const Plate& p) {
      if (p.k != edge) return kNoLimit;
      return (sh == Shape::I ? 170 : 500) / std::sqrt(p.fy);
    };
    auto slender = [&](const Plate& p, int64_t) {
      if (p.k != edge || r == Rule::Unknown) return kNoLimit;
      // Both flanges of the I-section share one slender limit taken from row 3, while their
      // compact limits use their own Fy. The chord's plates use their own row for both.
      if (sh == Shape::I) return r == Rule::Lrfd ? 278 / std::sqrt(fy3 - fr3) : 249 / std::sqrt(fy3);
      return 625 / std::sqrt(r == Rule::Lrfd ? p.fy - p.fr : p.fy);
    };
    return twoStage(1, n, plate, ld, compact, slender);
  }

  if (c == Case::BendXPos || c == Case::BendXNeg) {
    const Rule r = dms::fxequal(rule, "LRFD") ? Rule::Lrfd : dms::fxequal(rule, "WSD") ? Rule::Wsd : Rule::Unknown;
    // The chord's free plate is judged by the smaller yield and the larger residual stress of
    // rows 2 and 3; the I-section's flanges by the web's yield stress.
    const double fyl = std::min(detail::plateWord(plate, ld, 2, ccplate::kFy), fy3);
    // With rows 2 and 3 at Fy 400, Fr 144 and a free plate of Fy 900, Fr 0, the LRFD slender limit
    // is 278/16 = 17.375, not 278/30 = 9.27.
    const double frl = std::max(detail::plateWord(plate, ld, 2, ccplate::kFr), fr3);
    int64_t first, last;
    majorRange(sh, c, n, first, last);
    auto compact = [&](const Plate& p) {
      if (p.k == ccplate::kEdgeSupported) return 500 / std::sqrt(p.fy);
      if (p.k == ccplate::kEdgeFree) return 170 / std::sqrt(p.fy);
      return kNoLimit;
    };
    auto slender = [&](const Plate& p, int64_t) {
      if (r == Rule::Unknown) return kNoLimit;
      if (p.k == ccplate::kEdgeSupported) return 625 / std::sqrt(r == Rule::Lrfd ? p.fy - p.fr : p.fy);
      if (p.k != ccplate::kEdgeFree) return kNoLimit;
      // The residual stress is that of the flange row itself here, whereas the BEND_Y limit takes
      // it from row 3.
      if (sh == Shape::I) return r == Rule::Lrfd ? 278 / std::sqrt(fy3 - p.fr) : 249 / std::sqrt(fy3);
      return r == Rule::Lrfd ? 278 / std::sqrt(fyl - frl) : 249 / std::sqrt(fyl);
    };
    return twoStage(first, last, plate, ld, compact, slender);
  }
  return 1;
}

// Moment of a plate beyond its compact limit lp, interpolated between mp (at lp) and mr (at lr).
double interpolated(double mp, double bt, double lp, double lr, double mr) {
  // With mp 800, mr 600, lp 8.5 and lr 17.375, a b/t of 10 gives 800 - 1.5/8.875 * 200 = 766.2.
  // Nothing is clamped: above lr the line goes on below mr.
  return mp - (bt - lp) / (lr - lp) * (mp - mr);
}

}  // namespace

int32_t class_i(std::string_view rule, std::string_view scase, int32_t ld, int32_t n, std::span<const double> plate) {
  return plateClass(Shape::I, rule, scase, ld, n, plate);
}

int32_t class_ttc(std::string_view rule, std::string_view scase, int32_t ld, int32_t n,
                  std::span<const double> plate) {
  return plateClass(Shape::Ttc, rule, scase, ld, n, plate);
}

void noncomp_i(int32_t ld, int32_t n, std::span<const double> plate, std::string_view scase,
               std::span<const double> sect, double& mn) {
  using detail::plateWord;
  using detail::word;
  const double sy = word(sect, ccsect::kSy), sz = word(sect, ccsect::kSz), mpy = word(sect, ccsect::kPlasticY),
               mpz = word(sect, ccsect::kPlasticZ);
  const double fy3 = plateWord(plate, ld, 3, ccplate::kFy), fr3 = plateWord(plate, ld, 3, ccplate::kFr);
  // The incoming mn is overwritten. Each plate beyond its compact limit can then only lower it, so
  // the weakest plate governs and row order doesn't matter.
  mn = mpy;
  const Case c = bendCase(scase);
  if (c == Case::BendY) {
    // The flange rows 1, 2 and 4..n; the web (row 3) is skipped.
    auto flangeRow = [&](int64_t j) {
      const Plate p = plateRow(plate, ld, j);
      if (p.fy < kCcTiny) detail::guardLine("no 1 noncomp_i");
      if (fy3 - fr3 < kCcTiny) detail::guardLine("no 2 noncomp_i");
      const double lp = 170 / std::sqrt(p.fy);
      const double lr = 278 / std::sqrt(fy3 - fr3);
      const double mr = p.fy * sz;
      if (p.bt > lp) mn = std::min(mn, interpolated(mpz, p.bt, lp, lr, mr));
    };
    for (int64_t j = 1; j <= std::min(n, 2); ++j) flangeRow(j);
    for (int64_t j = 4; j <= n; ++j) flangeRow(j);
  } else if (c == Case::BendXPos || c == Case::BendXNeg) {
    // The yield stress of the flange that belongs to the bending sign: row 1 for positive, row 4
    // for negative bending. It enters only the Mr of row 3.
    const double fyf = plateWord(plate, ld, c == Case::BendXPos ? 1 : 4, ccplate::kFy);
    int64_t first, last;
    majorRange(Shape::I, c, n, first, last);
    for (int64_t j = first; j <= last; ++j) {
      const Plate p = plateRow(plate, ld, j);
      double lp, lr;
      // Any edge kind other than free takes the supported-plate limits in the else branch, unlike
      // in plateClass, where unlisted kinds are left out.
      if (p.k == ccplate::kEdgeFree) {
        if (p.fy < kCcTiny) detail::guardLine("no 3 noncomp_i");
        if (fy3 - fr3 < kCcTiny) detail::guardLine("no 4 noncomp_i");
        lp = 170 / std::sqrt(p.fy);
        lr = 278 / std::sqrt(fy3 - fr3);
      } else {
        if (p.fy < kCcTiny) detail::guardLine("no 5 noncomp_i");
        if (p.fy - fr3 < kCcTiny) detail::guardLine("no 6 noncomp_i");
        lp = 500 / std::sqrt(p.fy);
        lr = 625 / std::sqrt(p.fy - fr3);
      }
      if (p.bt > lp) {
        // The web's end moment uses the flange yield stress without residual stress; a flange's
        // uses Fy3 - Fr3. With 400, 144 and Sy 2 these are 800 and 512.
        const double mr = j == 3 ? fyf * sy : (fy3 - fr3) * sy;
        mn = std::min(mn, interpolated(mpy, p.bt, lp, lr, mr));
      }
    }
  }
}

void noncomp_ttc(int32_t ld, int32_t n, std::span<const double> plate, std::string_view scase,
                 std::span<const double> sect, double& mn) {
  using detail::plateWord;
  using detail::word;
  const double sy = word(sect, ccsect::kSy), sz = word(sect, ccsect::kSz), mpy = word(sect, ccsect::kPlasticY),
               mpz = word(sect, ccsect::kPlasticZ);
  mn = std::max(mpy, mpz);
  const Case c = bendCase(scase);
  if (c == Case::BendY) {
    // Row 1 supplies the stress difference for the lr of every row, while lp and mr follow each
    // row's own Fy.
    const double fy1 = plateWord(plate, ld, 1, ccplate::kFy), fr1 = plateWord(plate, ld, 1, ccplate::kFr);
    // The edge kind isn't looked at: the free plate takes the 500 and 625 limits too.
    for (int64_t j = 1; j <= n; ++j) {
      const Plate p = plateRow(plate, ld, j);
      if (p.fy < kCcTiny) detail::guardLine("noncomp_ttc");
      if (fy1 - fr1 < kCcTiny) detail::guardLine("noncomp_ttc");
      const double lp = 500 / std::sqrt(p.fy);
      const double lr = 625 / std::sqrt(fy1 - fr1);
      const double mr = p.fy * sz;
      if (p.bt > lp) mn = std::min(mn, interpolated(mpz, p.bt, lp, lr, mr));
    }
  } else if (c == Case::BendXPos || c == Case::BendXNeg) {
    const double fyf = plateWord(plate, ld, c == Case::BendXPos ? 1 : 4, ccplate::kFy);
    const double fy2 = plateWord(plate, ld, 2, ccplate::kFy), fr2 = plateWord(plate, ld, 2, ccplate::kFr);
    int64_t first, last;
    majorRange(Shape::Ttc, c, n, first, last);
    for (int64_t j = first; j <= last; ++j) {
      const Plate p = plateRow(plate, ld, j);
      double lp, lr;
      if (p.k == ccplate::kEdgeFree) {
        if (p.fy < kCcTiny) detail::guardLine("noncomp_ttc");
        if (fy2 - fr2 < kCcTiny) detail::guardLine("noncomp_ttc");
        lp = 170 / std::sqrt(p.fy);
        lr = 278 / std::sqrt(fy2 - fr2);
      } else {
        if (p.fy < kCcTiny) detail::guardLine("noncomp_ttc");
        if (p.fy - p.fr < kCcTiny) detail::guardLine("noncomp_ttc");
        lp = 500 / std::sqrt(p.fy);
        lr = 625 / std::sqrt(p.fy - p.fr);
      }
      if (p.bt > lp) {
        // Row 3 lies in both bending ranges and is the one that gets fyf; the others use Fy2 -
        // Fr2.
        const double mr = j == 3 ? fyf * sy : (fy2 - fr2) * sy;
        mn = std::min(mn, interpolated(mpy, p.bt, lp, lr, mr));
      }
    }
  }
}

void slender_i(int32_t ld, int32_t n, std::span<const double> plate, double& fcr) {
  const double fy1 = detail::plateWord(plate, ld, 1, ccplate::kFy), fr1 = detail::plateWord(plate, ld, 1, ccplate::kFr);
  for (int64_t j = 1; j <= n; ++j) {
    const Plate p = plateRow(plate, ld, j);
    if (p.k != ccplate::kEdgeFree) continue;
    if (fy1 - fr1 < kCcTiny) detail::guardLine("slender_i");
    const double lr = 278 / std::sqrt(fy1 - fr1);
    // A later row replaces an earlier result even if it is larger: b/t 20 then 25 ends at
    // 77220/625 = 123.6, the reverse order at 193.05.
    if (p.bt > lr) fcr = 77220 / (p.bt * p.bt);
  }
}

void slender_ttc(int32_t ld, std::string_view scase, std::span<const double> plate, double& fcr) {
  const Case c = bendCase(scase);
  if (c == Case::Unknown) return;
  // There is no row count to check against, so BEND_X_NEG needs a table of at least four rows.
  const int64_t j = c == Case::BendY ? 2 : c == Case::BendXPos ? 1 : 4;
  const Plate p = plateRow(plate, ld, j);
  if (p.fy - p.fr < kCcTiny) detail::guardLine("slender_ttc");
  // The 625 limit applies whatever the row's edge kind is, so also to a free plate in row 4.
  const double lr = 625 / std::sqrt(p.fy - p.fr);
  if (p.bt > lr) fcr = 77220 / (p.bt * p.bt);
}

}  // namespace sections
