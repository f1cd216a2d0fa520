// The frame engine's data added to a model.
#include "dbbuild/enginedata.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "dms/elresultwords.h"
#include "dms/materialwords.h"
#include "dms/stepwords.h"

namespace dbbuild {

namespace {

constexpr int64_t kPrefixWords = 256;  // ICRPRE
constexpr int32_t kBeamComponents = 12;
constexpr int32_t kMidComponents = 6;  // TMIDFO components an element
constexpr int32_t kMy = 5, kMz = 6;    // bending moments among an end's six components
constexpr std::size_t kEccWords = 9;   // ECC words a record
constexpr int64_t kBeamType = 15;      // MELTYP of a beam

Array* findArray(Model& m, std::string_view name) {
  for (Array& a : m.arrays)
    if (a.name == name) return &a;
  return nullptr;
}

int32_t intParam(const Model& m, std::string_view name, int32_t fallback) {
  for (const IntParam& p : m.ints)
    if (p.name == name) return p.value;
  return fallback;
}

void setInt(Model& m, const std::string& name, int32_t value) {
  for (IntParam& p : m.ints)
    if (p.name == name) {
      p.value = value;
      return;
    }
  m.ints.push_back({name, value});
}

void addOnce(Model& m, std::string name, std::vector<int64_t> ints) {
  Array a{std::move(name), "IN", "STRU", 0, 0, {}, {}};
  a.once.ints = std::move(ints);
  m.arrays.push_back(std::move(a));
}

// The load cases of the step records, each once, in step order.
std::vector<int64_t> loadCases(Model& m) {
  std::vector<int64_t> cases;
  const int32_t mxglpr = intParam(m, "MXGLPR", 0);
  if (const Array* g = findArray(m, "MGLRES"); g != nullptr && mxglpr >= dms::mglres::kLoadCase) {
    const std::vector<int64_t>& w = g->once.ints;
    for (std::size_t k = dms::mglres::kLoadCase - 1; k < w.size(); k += static_cast<std::size_t>(mxglpr))
      if (std::find(cases.begin(), cases.end(), w[k]) == cases.end()) cases.push_back(w[k]);
  }
  if (cases.empty()) cases.push_back(1);
  return cases;
}

// RELPA word 4 and LAMBAC of a beam model.
void addBeamResults(Model& m) {
  Array* relpa = findArray(m, "RELPA");
  const Array* tfle = findArray(m, "TFLE");
  const Array* tmidfo = findArray(m, "TMIDFO");
  const Array* melmat = findArray(m, "MELMAT");
  const Array* mpevec = findArray(m, "MPEVEC");
  const Array* tmapa = findArray(m, "TMAPA");
  if (relpa == nullptr || tfle == nullptr || tmidfo == nullptr || melmat == nullptr || mpevec == nullptr ||
      tmapa == nullptr)
    throw std::logic_error("beam results need RELPA, TFLE, TMIDFO, MELMAT, MPEVEC and TMAPA");
  const int32_t mxelre = intParam(m, "MXELRE", 0), mxmapr = intParam(m, "MXMAPR", 0);
  const auto mats = std::make_shared<std::vector<int64_t>>(melmat->once.ints);
  const auto starts = std::make_shared<std::vector<int64_t>>(mpevec->once.ints);
  std::vector<double> moduli;
  for (std::size_t r = 0; r * static_cast<std::size_t>(mxmapr) < tmapa->once.reals.size(); ++r)
    moduli.push_back(tmapa->once.reals[r * static_cast<std::size_t>(mxmapr) + dms::tmapa::kModulus - 1]);
  relpa->atStep = [old = relpa->atStep, mats, moduli, mxelre](int32_t s) {
    Values v = old(s);
    for (std::size_t e = 0; e < mats->size(); ++e) {
      const std::size_t w = e * static_cast<std::size_t>(mxelre) + dms::relpa::kModulus - 1;
      const std::size_t mat = static_cast<std::size_t>((*mats)[e] - 1);
      if (w < v.reals.size() && mat < moduli.size()) v.reals[w] = moduli[mat];
    }
    return v;
  };
  Array lambac{"LAMBAC", "RE", "POST", 3, 0, {}, {}};
  lambac.atStep = [forces = tfle->atStep, mid = tmidfo->atStep, starts](int32_t s) {
    const Values f = forces(s), md = mid(s);
    const std::size_t nel = starts->size() - 1;
    auto moment = [](const std::vector<double>& r, std::size_t first) {
      return first + kMz <= r.size() ? std::hypot(r[first + kMy - 1], r[first + kMz - 1]) : 0.0;
    };
    Values v;
    v.reals.assign(3 * nel, 0.0);
    for (std::size_t e = 0; e < nel; ++e) {
      const std::size_t first = static_cast<std::size_t>((*starts)[e] - 1);
      if ((*starts)[e + 1] - (*starts)[e] != kBeamComponents) continue;
      v.reals[3 * e] = moment(f.reals, first);
      v.reals[3 * e + 1] = moment(f.reals, first + kBeamComponents / 2);
      v.reals[3 * e + 2] = moment(md.reals, kMidComponents * e);
    }
    return v;
  };
  m.arrays.push_back(std::move(lambac));
}

}  // namespace

void addEngineData(Model& m, const EngineData& d) {
  if (d.prefix.size() >= kPrefixWords) throw std::logic_error("ICRPRE prefix longer than 255 characters");
  std::vector<int64_t> prefix(kPrefixWords, 0);
  for (std::size_t k = 0; k < d.prefix.size(); ++k) prefix[k] = static_cast<unsigned char>(d.prefix[k]);
  addOnce(m, "ICRPRE", std::move(prefix));
  std::vector<int64_t> cases = loadCases(m);
  setInt(m, "NLDCS", static_cast<int32_t>(cases.size()));
  addOnce(m, "MEXLOA", std::move(cases));
  // The counts the display-mesh build reads, where the model lacks them.
  const Array* mgetyp = findArray(m, "MGETYP");
  const Array* ecc = findArray(m, "ECC");
  const Array* meltyp = findArray(m, "MELTYP");
  if (intParam(m, "NGE", -1) < 0 && mgetyp != nullptr) setInt(m, "NGE", static_cast<int32_t>(mgetyp->once.ints.size()));
  if (intParam(m, "NECC", -1) < 0)
    setInt(m, "NECC", ecc != nullptr ? static_cast<int32_t>(ecc->once.reals.size() / kEccWords) : 0);
  if (intParam(m, "NBEAM", -1) < 0 && meltyp != nullptr)
    setInt(m, "NBEAM", static_cast<int32_t>(std::count(meltyp->once.ints.begin(), meltyp->once.ints.end(), kBeamType)));
  setInt(m, "IZNVER", d.iznver);
  setInt(m, "IDPROG", d.idprog);
  if (d.idprog == 0) {
    const int32_t mxhydp = intParam(m, "MXHYDP", d.mxhydp), nel = intParam(m, "NEL", 0);
    setInt(m, "MXHYDP", mxhydp);
    const std::size_t n = static_cast<std::size_t>(std::max(mxhydp, 0)) * static_cast<std::size_t>(std::max(nel, 0));
    m.arrays.push_back({"TWLHYD", "RE", "POST", mxhydp, nel, {}, [n](int32_t) {
                          Values v;
                          v.reals.assign(n, 0.0);
                          return v;
                        }});
  }
  if (d.density > 0) {
    const int32_t mxmapr = intParam(m, "MXMAPR", 0);
    if (Array* t = findArray(m, "TMAPA"); t != nullptr && mxmapr >= dms::tmapa::kDensity)
      for (std::size_t w = dms::tmapa::kDensity - 1; w < t->once.reals.size(); w += static_cast<std::size_t>(mxmapr))
        t->once.reals[w] = d.density;
  }
  if (d.beamResults) addBeamResults(m);
}

}  // namespace dbbuild
