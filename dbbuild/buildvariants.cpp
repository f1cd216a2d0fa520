// Variants of the builder's models for the display-mesh build.
#include "dbbuild/buildvariants.h"

#include <string>

#include "dbbuild/seamodel.h"
#include "dms/failure.h"

namespace dbbuild {

// Derives special-purpose models from the general builder: the large preset cut down to one
// element and one step, or extra arrays and parameters put into a model passed by reference. The
// additions flatten their input into pointer tables or fixed-width records and store the matching
// counts beside them, so arrays and parameters must change together. The sea and newer-version
// additions both set IZNVER, so the later call decides its value. The newer-version addition also
// reads MELTYP, MGETYP and TCRGEO, which the model must already hold.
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
    // Pointers are 1-based and point just past the group: groups {5, 6} and {7} give MEGR 5 6 7
    // and MPMEGR 1 3 4. An empty group repeats the previous pointer.
    mpmegr.push_back(static_cast<int64_t>(megr.size()) + 1);
  }
  model.addInts("MEGR", atLeastOne(megr));
  model.addInts("MPMEGR", mpmegr);
  setIntParam(model, "NELGRP", static_cast<int32_t>(spec.groups.size()));
  setIntParam(model, "IFMERG", spec.ifmerg);
  setIntParam(model, "IPRINT", spec.iprint);
  setRealParam(model, "TOLMRG", spec.tolerance);
}

void addNewerVersion(Model& model, int32_t iznver) {
  const std::size_t n = model.array("MELTYP").once.ints.size();
  // Copied by value and renamed before the push_back calls, which may move the elements of
  // model.arrays.
  Array msutyp = model.array("MGETYP");
  msutyp.name = "MSUTYP";
  Array tsugeo = model.array("TCRGEO");
  tsugeo.name = "TSUGEO";
  model.arrays.push_back(std::move(msutyp));
  model.arrays.push_back(std::move(tsugeo));
  std::vector<double> trot;
  for (std::size_t e = 0; e < n; ++e) trot.insert(trot.end(), {1, 0, 0, 0, 1, 0, 0, 0, 1});
  model.addReals("TROT", atLeastOne(trot));
  if (model.findArray("MELMOD") == nullptr) model.addInts("MELMOD", atLeastOne(std::vector<int64_t>(n, 0)));
  model.addInts("MATINV", {0});
  model.addInts("MELPAS", atLeastOne(std::vector<int64_t>(n, 0)));
  model.addInts("MELSUB", {0});
  model.addInts("MPSUB", {0}, "STRU", "I8");
  model.addInts("MPSUB2", {0}, "STRU", "I8");
  model.addReals("RWL", {0});
  model.addInts("MELRES", atLeastOne(std::vector<int64_t>(n, 0)));
  model.addInts("MELPART", atLeastOne(std::vector<int64_t>(n, 0)));
  setIntParam(model, "IZNVER", iznver);
  setIntParam(model, "NMAINV", 0);
  setIntParam(model, "IVIZPASS", 0);
  setIntParam(model, "NELSUB", 0);
}

void addEvents(Model& model, const EventSpec& spec) {
  // An intensity record holds 3 words when MXSIRCPR is below 4.
  const std::size_t w = static_cast<std::size_t>(spec.mxevtpr);
  const std::size_t iw = static_cast<std::size_t>(spec.mxsircpr < 4 ? 3 : spec.mxsircpr);
  // Must come before the rows are built, since word 3 of each event row is written without another
  // check.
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
  model.addInts("MEVREC", atLeastOne(mevrec));
  model.addReals("TEVREC", atLeastOne(tevrec));
  model.addInts("MSIREC", atLeastOne(msirec));
  model.addReals("TSIREC", atLeastOne(tsirec));
  model.addReals("GLTIME", atLeastOne(spec.times));
  setIntParam(model, "NEVREC", static_cast<int32_t>(spec.events.size()));
  setIntParam(model, "MXEVTPR", spec.mxevtpr);
  setIntParam(model, "NSIREC", static_cast<int32_t>(spec.intensities.size()));
  // Stores the width as given, not the widened one: with mxsircpr 2 the rows still have 3 words
  // but the parameter says 2.
  setIntParam(model, "MXSIRCPR", spec.mxsircpr);
  setIntParam(model, "NGLSTP", static_cast<int32_t>(spec.times.size()));
  setIntParam(model, "LPUGLA", spec.lpugla);
}

}  // namespace dbbuild
