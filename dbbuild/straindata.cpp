// The strain frames' data added to a beam model.
#include "dbbuild/straindata.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "dbbuild/memberlengths.h"
#include "dbbuild/seamodel.h"

namespace dbbuild {

namespace {

constexpr int32_t kMxhapr = 28;
constexpr int64_t kBeamType = 15;
constexpr int64_t kBeamStrainWords = 55;

const Array& arrayOf(const Model& m, std::string_view name) {
  auto it = std::find_if(m.arrays.begin(), m.arrays.end(), [&](const Array& a) { return a.name == name; });
  if (it == m.arrays.end()) throw std::logic_error("strain data need the model's " + std::string(name));
  return *it;
}

void removeArray(Model& m, std::string_view name) {
  std::erase_if(m.arrays, [&](const Array& a) { return a.name == name; });
}

// A per-step array whose content is f(step), or n zeros when f is null.
Array perStep(std::string name, std::string type, std::size_t n, std::function<Values(int32_t)> f) {
  if (!f)
    f = [n, integer = type == "IN"](int32_t) {
      Values v;
      if (integer) v.ints.assign(n, 0);
      else v.reals.assign(n, 0.0);
      return v;
    };
  return Array{std::move(name), std::move(type), "POST", 0, 0, {}, std::move(f)};
}

// An empty table is stored as one 0 word.
template <class T>
std::vector<T> atLeastOne(std::vector<T> v) {
  if (v.empty()) v.push_back(T{});
  return v;
}

}  // namespace

void addStrainData(Model& m, const StrainSpec& spec) {
  addMemberLengths(m);
  for (std::string_view name : {"UPL", "TMIDPL", "MMFAIL", "TDENT", "THAPA", "MELMOD"}) removeArray(m, name);
  const std::size_t nel = arrayOf(m, "MELTYP").once.ints.size();
  const std::size_t nma = std::max<std::size_t>(arrayOf(m, "MATYP").once.ints.size(), 1);
  m.arrays.push_back(perStep("UPL", "RE", 12 * nel, spec.upl));
  m.arrays.push_back(perStep("TMIDPL", "RE", 6 * nel, spec.tmidpl));
  m.arrays.push_back(perStep("MMFAIL", "IN", nel, spec.mmfail));

  const std::size_t dentWords = static_cast<std::size_t>(std::max(spec.mxdnpr, 1)) * nel;
  std::vector<double> dent = spec.tdent;
  dent.resize(dentWords, 0.0);
  if (spec.dentPerStep) {
    m.arrays.push_back(perStep("TDENT", "RE", dentWords, [dent](int32_t) {
      Values v;
      v.reals = dent;
      return v;
    }));
  } else {
    Array a{"TDENT", "RE", "STRU", 0, 0, {}, {}};
    a.once.reals = atLeastOne(dent);
    m.arrays.push_back(std::move(a));
  }
  Array thapa{"THAPA", "RE", "STRU", 0, 0, {}, {}};
  thapa.once.reals = spec.thapa;
  thapa.once.reals.resize(std::max(spec.thapa.size(), kMxhapr * nma), 0.0);
  m.arrays.push_back(std::move(thapa));

  Array melmod{"MELMOD", "IN", "STRU", 0, 0, {}, {}};
  melmod.once.ints = spec.melmod;
  melmod.once.ints.resize(std::max(spec.melmod.size(), nel), 0);
  melmod.once.ints = atLeastOne(melmod.once.ints);
  m.arrays.push_back(std::move(melmod));

  setIntParam(m, "MXDNPR", spec.mxdnpr);
  setIntParam(m, "MXHAPR", kMxhapr);
  setIntParam(m, "iAlgStrn", spec.iAlgStrn);
  setIntParam(m, "InclDent", spec.inclDent);
  setIntParam(m, "iVizStrn", spec.iVizStrn);
}

void addStoredStrain(Model& m, std::function<std::vector<double>(int32_t)> elstra) {
  std::vector<int64_t> mpstra{1};
  for (int64_t t : arrayOf(m, "MELTYP").once.ints) mpstra.push_back(mpstra.back() + (t == kBeamType ? kBeamStrainWords : 1));
  Array p{"MPSTRA", "IN", "STRU", 0, 0, {}, {}};
  p.once.ints = mpstra;
  m.arrays.push_back(std::move(p));
  m.arrays.push_back(Array{"ELSTRA", "RE", "POST", 0, 0, {}, [elstra](int32_t s) {
                             Values v;
                             v.reals = atLeastOne(elstra(s));
                             return v;
                           }});
}

Model plasticJacketModel() {
  Model m = jacketModel();
  const std::size_t nel = arrayOf(m, "MELTYP").once.ints.size();
  const std::size_t b = static_cast<std::size_t>(kPlasticBrace - 1);
  StrainSpec spec;
  spec.upl = [nel, b](int32_t s) {
    Values v;
    v.reals.assign(12 * nel, 0.0);
    double* w = &v.reals[12 * b];
    w[4] = s / 512.0;
    w[5] = s / 1024.0;
    w[10] = -s / 1024.0;
    w[11] = s / 2048.0;
    return v;
  };
  spec.tdent.assign(static_cast<std::size_t>(spec.mxdnpr) * nel, 0.0);
  spec.tdent[static_cast<std::size_t>(spec.mxdnpr) * b] = 0.125;
  spec.tdent[static_cast<std::size_t>(spec.mxdnpr) * b + 22] = 1.0;
  addStrainData(m, spec);
  return m;
}

}  // namespace dbbuild
