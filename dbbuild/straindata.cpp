// The strain frames' data added to a beam model.
#include "dbbuild/straindata.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "dbbuild/memberlengths.h"
#include "dms/eltypes.h"
#include "dms/strainwords.h"

namespace dbbuild {

namespace {

// Words of one THAPA record. It sizes the array and is also stored as MXHAPR, so the two cannot
// drift apart.
constexpr int32_t kMxhapr = 28;

// Per-step content f(step), or n zeros when f is null.
std::function<Values(int32_t)> orZeros(std::function<Values(int32_t)> f, bool integer, std::size_t n) {
  // A given function is used as it is; its result length is not checked against n here.
  if (f) return f;
  // n and integer are captured by value because the model calls this long after orZeros has
  // returned. Only the list matching the array's type is filled: ints for "IN", reals for "RE".
  return [n, integer](int32_t) {
    Values v;
    if (integer) v.ints.assign(n, 0);
    else v.reals.assign(n, 0.0);
    return v;
  };
}

}  // namespace

// Sizes everything from the model, so MELTYP and MATYP must already be there: their lengths give
// the element and material counts. Arrays that a model such as the jacket already carries are
// removed before their replacements are added.
void addStrainData(Model& m, const StrainSpec& spec) {
  addMemberLengths(m);
  for (std::string_view name : {"UPL", "TMIDPL", "MMFAIL", "TDENT", "THAPA", "MELMOD"}) m.removeArray(name);
  const std::size_t nel = m.array("MELTYP").once.ints.size();
  // At least one material is counted, so THAPA gets a full record even when MATYP is empty.
  const std::size_t nma = std::max<std::size_t>(m.array("MATYP").once.ints.size(), 1);
  m.addPerStep("UPL", "RE", orZeros(spec.upl, false, 12 * nel));
  m.addPerStep("TMIDPL", "RE", orZeros(spec.tmidpl, false, 6 * nel));
  m.addPerStep("MMFAIL", "IN", orZeros(spec.mmfail, true, nel));

  // With mxdnpr 0 one word an element is still stored, while the parameter MXDNPR keeps the 0.
  const std::size_t dentWords = static_cast<std::size_t>(std::max(spec.mxdnpr, 1)) * nel;
  std::vector<double> dent = spec.tdent;
  // Pads a short list with zeros but also cuts a longer one, unlike THAPA and MELMOD below, which
  // keep extra words.
  dent.resize(dentWords, 0.0);
  if (spec.dentPerStep) {
    m.addPerStep("TDENT", "RE", [dent](int32_t) {
      Values v;
      v.reals = dent;
      return v;
    });
  } else {
    m.addReals("TDENT", atLeastOne(dent));
  }
  std::vector<double> thapa = spec.thapa;
  thapa.resize(std::max(spec.thapa.size(), kMxhapr * nma), 0.0);
  m.addReals("THAPA", std::move(thapa));

  std::vector<int64_t> melmod = spec.melmod;
  melmod.resize(std::max(spec.melmod.size(), nel), 0);
  m.addInts("MELMOD", atLeastOne(std::move(melmod)));

  setIntParam(m, "MXDNPR", spec.mxdnpr);
  setIntParam(m, "MXHAPR", kMxhapr);
  setIntParam(m, "iAlgStrn", spec.iAlgStrn);
  setIntParam(m, "InclDent", spec.inclDent);
  setIntParam(m, "iVizStrn", spec.iVizStrn);
}

void addStoredStrain(Model& m, std::function<std::vector<double>(int32_t)> elstra) {
  // Running sum of 1-based pointers: element i owns words MPSTRA(i) to MPSTRA(i + 1) - 1, and the
  // last entry points one past the end. A beam followed by another element type gives 1, 56, 57.
  std::vector<int64_t> mpstra{1};
  for (int64_t t : m.array("MELTYP").once.ints)
    mpstra.push_back(mpstra.back() + (t == dms::eltype::kBeam ? dms::elstra::kBeamWords : 1));
  m.addInts("MPSTRA", std::move(mpstra));
  m.addPerStep("ELSTRA", "RE", [elstra](int32_t s) {
    Values v;
    v.reals = atLeastOne(elstra(s));
    return v;
  });
}

Model plasticJacketModel() {
  Model m = jacketModel();
  const std::size_t nel = m.array("MELTYP").once.ints.size();
  const std::size_t b = static_cast<std::size_t>(kPlasticBrace - 1);
  StrainSpec spec;
  spec.upl = [nel, b](int32_t s) {
    Values v;
    v.reals.assign(12 * nel, 0.0);
    // The brace's row starts at index 12 * 28 = 336. Offsets 4 and 5 are the rotations of end 1,
    // 10 and 11 those of end 2.
    double* w = &v.reals[12 * b];
    w[4] = s / 512.0;
    w[5] = s / 1024.0;
    w[10] = -s / 1024.0;
    w[11] = s / 2048.0;
    return v;
  };
  spec.tdent.assign(static_cast<std::size_t>(spec.mxdnpr) * nel, 0.0);
  // Index 24 * 28 = 672 is the brace's word 1, the depth; 22 further on is word 23, the flag.
  spec.tdent[static_cast<std::size_t>(spec.mxdnpr) * b] = 0.125;
  spec.tdent[static_cast<std::size_t>(spec.mxdnpr) * b + 22] = 1.0;
  addStrainData(m, spec);
  return m;
}

}  // namespace dbbuild
