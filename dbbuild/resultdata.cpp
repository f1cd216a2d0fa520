// The jacket's per-step nodal and element results.
#include "dbbuild/resultdata.h"

#include <algorithm>
#include <functional>

#include "dbbuild/loaddata.h"
#include "dms/failure.h"

namespace dbbuild {

namespace {

// Turns result arrays into functions of the step: a reader asks an array for step s and gets that
// step's words computed on the spot. The nodal arrays are added new, while TELRES and RELPA are
// changed only if the model already has them. The RELPA rewrite wraps the function it finds there,
// so it needs the row width in MXELRE as it stood before; that parameter is therefore raised last.
constexpr int32_t kOldWords = 13, kWords = 16;  // RELPA words an element before and after

// Per-step content of n reals whose word w (1-based) at step s is value(s, w).
template <class Value>
std::function<Values(int32_t)> wordsAtStep(int64_t n, Value value) {
  return [n, value](int32_t s) {
    Values v;
    for (int64_t w = 1; w <= n; ++w) v.reals.push_back(value(s, w));
    return v;
  };
}

}  // namespace

void addJacketResults(Model& m) {
  const int64_t nnp = m.param("NNP"), nwmnpc = m.param("NWMNPC");
  // Six words a node, both numbers from 1: word 8 gives node 2, component 2.
  auto node = [](int64_t w) { return (w - 1) / 6 + 1; };
  auto comp = [](int64_t w) { return (w - 1) % 6 + 1; };
  // Step 2 is all zeros and step 1 negative; word 8 at step 3 is 1 * (2 + 2 / 8) / 64 =
  // 0.03515625.
  m.addPerStep("VELNP", "RE", wordsAtStep(6 * nnp, [=](int32_t s, int64_t w) {
    return (s - 2) * (static_cast<double>(node(w)) + comp(w) / 8.0) / 64;
  }));
  m.addPerStep("ACCNP", "RE", wordsAtStep(6 * nnp, [=](int32_t s, int64_t w) {
    return 2 * (s - 2) * (static_cast<double>(node(w)) + comp(w) / 8.0) / 64;
  }));
  m.addPerStep("UBALNP", "RE", wordsAtStep(6 * nnp, [=](int32_t s, int64_t w) {
    return s * static_cast<double>(node(w)) / 16 - static_cast<double>(comp(w));
  }));
  if (Array* telres = m.findArray("TELRES"))
    telres->atStep = [nwmnpc](int32_t s) {
      Values v;
      for (int64_t w = 1; w <= 4 * nwmnpc; ++w) v.reals.push_back(s + static_cast<double>(w) / 256);
      return v;
    };
  if (Array* relpa = m.findArray("RELPA")) {
    // Rows of 13 words are widened (word 14 then 0); rows of 16 keep their first 14 words.
    const int32_t was = m.param("MXELRE");
    dms::expects(was == kOldWords || was == kWords, "element results need MXELRE 13 or 16");
    const std::size_t rowWords = static_cast<std::size_t>(was);
    // Copied because the assignment below overwrites the member that the new function still has to
    // call.
    auto old = relpa->atStep;
    relpa->atStep = [old, rowWords](int32_t s) {
      const Values before = old(s);
      Values v;
      const std::size_t nel = before.reals.size() / rowWords;
      for (std::size_t e = 0; e < nel; ++e) {
        const auto row = before.reals.begin() + static_cast<std::ptrdiff_t>(e * rowWords);
        // Both widths reach 14 words here: 13 plus the zero, or the first 14 of 16.
        v.reals.insert(v.reals.end(), row, row + std::min<std::ptrdiff_t>(14, static_cast<std::ptrdiff_t>(rowWords)));
        if (rowWords == kOldWords) v.reals.push_back(0.0);
        const double el = static_cast<double>(e + 1);
        v.reals.insert(v.reals.end(), {s / 4.0 + el / 64, s / 2.0 - el / 64});
      }
      return v;
    };
    // Only a leading dimension of 13 is changed; others stay.
    relpa->d1 = relpa->d1 == kOldWords ? kWords : relpa->d1;
  }
  setIntParam(m, "MXELRE", kWords);
}

Model jacketResultModel() {
  Model m = jacketLoadModel();
  addJacketResults(m);
  return m;
}

}  // namespace dbbuild
