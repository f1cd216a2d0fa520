// Variants of the builder's models for the display-mesh build.
#include "dbbuild/buildvariants.h"

#include <algorithm>
#include <string>

#include "dbbuild/seamodel.h"
#include "dms/failure.h"

namespace dbbuild {

namespace {

Array ints(std::string name, std::vector<int64_t> v, std::string type = "IN") {
  Array a{std::move(name), std::move(type), "STRU", 0, 0, {}, {}};
  a.once.ints = std::move(v);
  return a;
}
Array reals(std::string name, std::vector<double> v) {
  Array a{std::move(name), "RE", "STRU", 0, 0, {}, {}};
  a.once.reals = std::move(v);
  return a;
}

const Array& arrayOf(const Model& m, std::string_view name) {
  auto it = std::find_if(m.arrays.begin(), m.arrays.end(), [&](const Array& a) { return a.name == name; });
  if (it == m.arrays.end()) dms::contractFailed("the variant needs the model's " + std::string(name));
  return *it;
}

bool hasArray(const Model& m, std::string_view name) {
  return std::any_of(m.arrays.begin(), m.arrays.end(), [&](const Array& a) { return a.name == name; });
}

int32_t elements(const Model& m) { return static_cast<int32_t>(arrayOf(m, "MELTYP").once.ints.size()); }

// An empty table is stored as one 0 word.
template <class T>
std::vector<T> atLeastOne(std::vector<T> v) {
  if (v.empty()) v.push_back(T{});
  return v;
}

}  // namespace

Model onePipeModel() {
  Model m = largeModel(1, 1);
  m.title = {"One pipe"};
  return m;
}

void addSeaVariant(Model& model) {
  SeaEnvironment sea;
  sea.addRecord(1, linearWave({.amplitude = 2, .period = 10, .direction = 0, .depth = 50}));
  sea.tie(1, sea.addHistory(riseHistory(1, 0, 1, 0)));
  addSeaEnvironment(model, sea);
  setIntParam(model, "IZNVER", 725);
  setRealParam(model, "G", 9.81f);
}

void addMergeVariant(Model& model, const MergeSpec& spec) {
  std::vector<int64_t> megr, mpmegr{1};
  for (const auto& g : spec.groups) {
    megr.insert(megr.end(), g.begin(), g.end());
    mpmegr.push_back(static_cast<int64_t>(megr.size()) + 1);
  }
  model.arrays.push_back(ints("MEGR", atLeastOne(megr)));
  model.arrays.push_back(ints("MPMEGR", mpmegr));
  setIntParam(model, "NELGRP", static_cast<int32_t>(spec.groups.size()));
  setIntParam(model, "IFMERG", spec.ifmerg);
  setIntParam(model, "IPRINT", spec.iprint);
  setRealParam(model, "TOLMRG", spec.tolerance);
}

void addNewerVersion(Model& model, int32_t iznver) {
  const int32_t nel = elements(model);
  const std::size_t n = static_cast<std::size_t>(nel);
  Array msutyp = arrayOf(model, "MGETYP");
  msutyp.name = "MSUTYP";
  Array tsugeo = arrayOf(model, "TCRGEO");
  tsugeo.name = "TSUGEO";
  model.arrays.push_back(std::move(msutyp));
  model.arrays.push_back(std::move(tsugeo));
  std::vector<double> trot;
  for (std::size_t e = 0; e < n; ++e) trot.insert(trot.end(), {1, 0, 0, 0, 1, 0, 0, 0, 1});
  model.arrays.push_back(reals("TROT", atLeastOne(trot)));
  if (!hasArray(model, "MELMOD")) model.arrays.push_back(ints("MELMOD", atLeastOne(std::vector<int64_t>(n, 0))));
  model.arrays.push_back(ints("MATINV", {0}));
  model.arrays.push_back(ints("MELPAS", atLeastOne(std::vector<int64_t>(n, 0))));
  model.arrays.push_back(ints("MELSUB", {0}));
  model.arrays.push_back(ints("MPSUB", {0}, "I8"));
  model.arrays.push_back(ints("MPSUB2", {0}, "I8"));
  model.arrays.push_back(reals("RWL", {0}));
  model.arrays.push_back(ints("MELRES", atLeastOne(std::vector<int64_t>(n, 0))));
  model.arrays.push_back(ints("MELPART", atLeastOne(std::vector<int64_t>(n, 0))));
  setIntParam(model, "IZNVER", iznver);
  setIntParam(model, "NMAINV", 0);
  setIntParam(model, "IVIZPASS", 0);
  setIntParam(model, "NELSUB", 0);
}

void addEvents(Model& model, const EventSpec& spec) {
  // An intensity record holds 3 words when MXSIRCPR is below 4.
  const std::size_t w = static_cast<std::size_t>(spec.mxevtpr);
  const std::size_t iw = static_cast<std::size_t>(spec.mxsircpr < 4 ? 3 : spec.mxsircpr);
  dms::expects(spec.mxevtpr >= 3, "event records of 3 words or more");
  std::vector<int64_t> mevrec, msirec;
  std::vector<double> tevrec, tsirec;
  for (const EventSpec::Event& e : spec.events) {
    std::vector<int64_t> row(w, 0);
    row[0] = e.element;
    row[2] = e.kind;
    mevrec.insert(mevrec.end(), row.begin(), row.end());
    std::vector<double> times(w, 0.0);
    times[0] = e.time;
    tevrec.insert(tevrec.end(), times.begin(), times.end());
  }
  for (const EventSpec::Intensity& i : spec.intensities) {
    msirec.push_back(i.element);
    std::vector<double> row(iw, 0.0);
    row[0] = i.start;
    row[1] = i.end;
    row[2] = i.value;
    tsirec.insert(tsirec.end(), row.begin(), row.end());
  }
  model.arrays.push_back(ints("MEVREC", atLeastOne(mevrec)));
  model.arrays.push_back(reals("TEVREC", atLeastOne(tevrec)));
  model.arrays.push_back(ints("MSIREC", atLeastOne(msirec)));
  model.arrays.push_back(reals("TSIREC", atLeastOne(tsirec)));
  model.arrays.push_back(reals("GLTIME", atLeastOne(spec.times)));
  setIntParam(model, "NEVREC", static_cast<int32_t>(spec.events.size()));
  setIntParam(model, "MXEVTPR", spec.mxevtpr);
  setIntParam(model, "NSIREC", static_cast<int32_t>(spec.intensities.size()));
  setIntParam(model, "MXSIRCPR", spec.mxsircpr);
  setIntParam(model, "NGLSTP", static_cast<int32_t>(spec.times.size()));
  setIntParam(model, "LPUGLA", spec.lpugla);
}

}  // namespace dbbuild
