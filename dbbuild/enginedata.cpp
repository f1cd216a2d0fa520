// The frame engine's data added to a model.
#include "dbbuild/enginedata.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "dms/elresultwords.h"
#include "dms/eltypes.h"
#include "dms/failure.h"
#include "dms/materialwords.h"
#include "dms/stepwords.h"
#include "dms/strainwords.h"

namespace dbbuild {

namespace {

// Writes the prefix, load cases, counts and parameters straight into the model, while results that
// vary by step go in as functions that run when a step is asked for. addEngineData drives this and
// calls addBeamResults last, if the caller wants beam results. That call wraps the function RELPA
// already has, so RELPA and the force and material arrays must be in the model first. Material
// numbers and moduli are copied into the wrapper, so later changes to MELMAT or TMAPA do not reach
// it.
constexpr int64_t kPrefixWords = 256;  // ICRPRE
constexpr std::size_t kEccWords = 9;   // ECC words a record
namespace ev = dms::endvalues;

// The load cases of the step records, each once, in step order.
std::vector<int64_t> loadCases(Model& m) {
  std::vector<int64_t> cases;
  const int32_t mxglpr = m.paramOr("MXGLPR", 0);
  // Besides keeping the load-case word inside the row, this test rules out a stride of 0, with
  // which the loop would not end.
  if (const Array* g = m.findArray("MGLRES"); g != nullptr && mxglpr >= dms::mglres::kLoadCase) {
    const std::vector<int64_t>& w = g->once.ints;
    for (std::size_t k = dms::mglres::kLoadCase - 1; k < w.size(); k += static_cast<std::size_t>(mxglpr))
      if (std::find(cases.begin(), cases.end(), w[k]) == cases.end()) cases.push_back(w[k]);
  }
  if (cases.empty()) cases.push_back(1);
  return cases;
}

// RELPA word 4 and LAMBAC of a beam model.
void addBeamResults(Model& m) {
  // These references hold until addPerStep appends LAMBAC, which can move the arrays. The
  // functions LAMBAC needs are copied while its argument is built, before that happens.
  Array& relpa = m.array("RELPA");
  const Array& tfle = m.array("TFLE");
  const Array& tmidfo = m.array("TMIDFO");
  const Array& melmat = m.array("MELMAT");
  const Array& mpevec = m.array("MPEVEC");
  const Array& tmapa = m.array("TMAPA");
  const int32_t mxelre = m.param("MXELRE"), mxmapr = m.param("MXMAPR");
  dms::expects(mxmapr >= 1, "beam results need MXMAPR of 1 or more");
  const auto mats = std::make_shared<std::vector<int64_t>>(melmat.once.ints);
  const auto starts = std::make_shared<std::vector<int64_t>>(mpevec.once.ints);
  std::vector<double> moduli;
  for (std::size_t r = 0; r * static_cast<std::size_t>(mxmapr) < tmapa.once.reals.size(); ++r)
    moduli.push_back(tmapa.once.reals[r * static_cast<std::size_t>(mxmapr) + dms::tmapa::kModulus - 1]);
  relpa.atStep = [old = relpa.atStep, mats, moduli, mxelre](int32_t s) {
    Values v = old(s);
    for (std::size_t e = 0; e < mats->size(); ++e) {
      const std::size_t w = e * static_cast<std::size_t>(mxelre) + dms::relpa::kModulus - 1;
      // Material number 0 turns into a huge index here, fails the range test below and leaves the
      // word as it was.
      const std::size_t mat = static_cast<std::size_t>((*mats)[e] - 1);
      if (w < v.reals.size() && mat < moduli.size()) v.reals[w] = moduli[mat];
    }
    return v;
  };
  m.addPerStep("LAMBAC", "RE", [forces = tfle.atStep, mid = tmidfo.atStep, starts](int32_t s) {
    const Values f = forces(s), md = mid(s);
    const std::size_t nel = starts->size() - 1;
    auto moment = [](const std::vector<double>& r, std::size_t first) {
      // The bending moments of one end (or of the middle), at their places among its six values.
      if (first + ev::kAboutZ1 > r.size()) return 0.0;
      return std::hypot(r[first + ev::kAboutY1 - 1], r[first + ev::kAboutZ1 - 1]);
    };
    Values v;
    v.reals.assign(3 * nel, 0.0);
    for (std::size_t e = 0; e < nel; ++e) {
      const std::size_t first = static_cast<std::size_t>((*starts)[e] - 1);
      // Elements with another number of force words keep their three zeros. Forces are found
      // through MPEVEC, but TMIDFO is stepped by element number, so it needs a place for skipped
      // elements too.
      if ((*starts)[e + 1] - (*starts)[e] != ev::kWords) continue;
      v.reals[3 * e] = moment(f.reals, first);
      v.reals[3 * e + 1] = moment(f.reals, first + ev::kEndWords);
      v.reals[3 * e + 2] = moment(md.reals, ev::kMidWords * e);
    }
    return v;
  }).withDims(3, 0);
}

}  // namespace

void addEngineData(Model& m, const EngineData& d) {
  // One word stays free so that a 0 follows the last character.
  dms::expects(d.prefix.size() < kPrefixWords, "an ICRPRE prefix of at most 255 characters");
  std::vector<int64_t> prefix(kPrefixWords, 0);
  // The cast keeps codes above 127 positive where char is signed: 233 would otherwise be stored as
  // -23.
  for (std::size_t k = 0; k < d.prefix.size(); ++k) prefix[k] = static_cast<unsigned char>(d.prefix[k]);
  m.addInts("ICRPRE", std::move(prefix));
  std::vector<int64_t> cases = loadCases(m);
  setIntParam(m, "NLDCS", static_cast<int32_t>(cases.size()));
  m.addInts("MEXLOA", std::move(cases));
  // The counts the display-mesh build reads, where the model lacks them.
  const Array* mgetyp = m.findArray("MGETYP");
  // These lookups come after the two addInts calls, because appending arrays can move those
  // already in the model.
  const Array* ecc = m.findArray("ECC");
  const Array* meltyp = m.findArray("MELTYP");
  if (m.paramOr("NGE", -1) < 0 && mgetyp != nullptr) setIntParam(m, "NGE", static_cast<int32_t>(mgetyp->once.ints.size()));
  if (m.paramOr("NECC", -1) < 0)
    setIntParam(m, "NECC", ecc != nullptr ? static_cast<int32_t>(ecc->once.reals.size() / kEccWords) : 0);
  if (m.paramOr("NBEAM", -1) < 0 && meltyp != nullptr)
    setIntParam(m, "NBEAM",
                static_cast<int32_t>(std::count(meltyp->once.ints.begin(), meltyp->once.ints.end(), dms::eltype::kBeam)));
  setIntParam(m, "IZNVER", d.iznver);
  setIntParam(m, "IDPROG", d.idprog);
  if (d.idprog == 0) {
    const int32_t mxhydp = m.paramOr("MXHYDP", d.mxhydp), nel = m.paramOr("NEL", 0);
    setIntParam(m, "MXHYDP", mxhydp);
    // Negative counts are raised to 0 before the cast, which would turn them into huge sizes. 6 by
    // 8 gives 48 zeros a step.
    const std::size_t n = static_cast<std::size_t>(std::max(mxhydp, 0)) * static_cast<std::size_t>(std::max(nel, 0));
    m.addPerStep("TWLHYD", "RE", [n](int32_t) {
      Values v;
      v.reals.assign(n, 0.0);
      return v;
    }).withDims(mxhydp, nel);
  }
  if (d.density > 0) {
    const int32_t mxmapr = m.paramOr("MXMAPR", 0);
    // Rows too short for a density word are left alone, which also excludes a stride of 0. With
    // rows of 5 words the indexes are 3, 8, 13.
    if (Array* t = m.findArray("TMAPA"); t != nullptr && mxmapr >= dms::tmapa::kDensity)
      for (std::size_t w = dms::tmapa::kDensity - 1; w < t->once.reals.size(); w += static_cast<std::size_t>(mxmapr))
        t->once.reals[w] = d.density;
  }
  if (d.beamResults) addBeamResults(m);
}

}  // namespace dbbuild
