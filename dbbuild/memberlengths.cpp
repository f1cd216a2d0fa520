// The member lengths added to a beam model's element results.
#include "dbbuild/memberlengths.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "dms/elresultwords.h"
#include "dms/eltypes.h"
#include "dms/failure.h"
#include "dms/rounding.h"

namespace dbbuild {

namespace {

// Computes the beam lengths once, then replaces RELPA's step function by one that calls the former
// function, spreads its rows to the new width and writes the lengths over two words. The old width
// is read first and MXELRE is changed last. A second run finds rows of 16 words and writes the
// same lengths again.
constexpr int32_t kWidened = 16;     // MXELRE of the widened rows

}  // namespace

void addMemberLengths(Model& m) {
  const int32_t mxelre = m.param("MXELRE");
  dms::expects(mxelre >= 1 && mxelre <= kWidened, "member lengths need MXELRE from 1 to 16");
  const std::size_t old = static_cast<std::size_t>(mxelre);
  const std::vector<int64_t>& types = m.array("MELTYP").once.ints;
  const std::vector<int64_t>& mnpc = m.array("MNPC").once.ints;
  const std::vector<int64_t>& mpmnpc = m.array("MPMNPC").once.ints;
  const std::vector<double>& coord = m.array("TCOORD").once.reals;
  // L of every element (0 for elements that are not beams), as the database holds it (4 bytes).
  auto lengths = std::make_shared<std::vector<double>>(types.size(), 0.0);
  for (std::size_t e = 0; e < types.size(); ++e) {
    if (types[e] != dms::eltype::kBeam || e + 1 >= mpmnpc.size()) continue;
    // Entries are starts counted from 1, so the next start less 1 is the last node: starts 1 and 3
    // give nodes 1 and 2 of MNPC. Nodes in between do not affect the length.
    const int64_t first = mpmnpc[e], last = mpmnpc[e + 1] - 1;
    dms::expects(first >= 1 && last > first && static_cast<std::size_t>(last) <= mnpc.size(),
                 "member lengths need two nodes a beam");
    const std::size_t a = static_cast<std::size_t>(mnpc[static_cast<std::size_t>(first - 1)] - 1) * 3;
    const std::size_t b = static_cast<std::size_t>(mnpc[static_cast<std::size_t>(last - 1)] - 1) * 3;
    dms::expects(a + 3 <= coord.size() && b + 3 <= coord.size(), "member lengths: a node inside TCOORD");
    const double l = std::sqrt((coord[b] - coord[a]) * (coord[b] - coord[a]) +
                               (coord[b + 1] - coord[a + 1]) * (coord[b + 1] - coord[a + 1]) +
                               (coord[b + 2] - coord[a + 2]) * (coord[b + 2] - coord[a + 2]));
    (*lengths)[e] = dms::real4(l);
  }
  Array& relpa = m.array("RELPA");
  relpa.d1 = kWidened;
  // The former function still delivers rows of the old width, so that width is captured with it.
  relpa.atStep = [before = relpa.atStep, lengths, old](int32_t s) {
    const Values v = before(s);
    Values out;
    out.reals.assign(lengths->size() * kWidened, 0.0);
    for (std::size_t e = 0; e < lengths->size(); ++e) {
      // With 14 old words, element 2 moves from index 14 to 16. Content that ends early leaves
      // zeros.
      for (std::size_t w = 0; w < old && e * old + w < v.reals.size(); ++w) out.reals[e * kWidened + w] = v.reals[e * old + w];
      // Rows without a length keep whatever words 1 and 14 held before.
      if ((*lengths)[e] > 0) {
        out.reals[e * kWidened + dms::relpa::kLength - 1] = (*lengths)[e];
        out.reals[e * kWidened + dms::relpa::kSecondLength - 1] = (*lengths)[e];
      }
    }
    return out;
  };
  setIntParam(m, "MXELRE", kWidened);
}

}  // namespace dbbuild
