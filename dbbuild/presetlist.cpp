// The builder's presets by name.
#include "dbbuild/presetlist.h"

#include "dbbuild/corvmodel.h"
#include "dbbuild/displacedshape.h"
#include "dbbuild/loaddata.h"
#include "dbbuild/resultdata.h"
#include "dbbuild/seamodel.h"
#include "dbbuild/straindata.h"
#include "dbbuild/stressdata.h"

namespace dbbuild {

namespace {

// The jacket with its displaced shape and the temperatures of its members.
Model jacketShape(int32_t, int32_t) {
  Model m = jacketDisplacedModel();
  addStressData(m, {});
  return m;
}

// The jacket with its loads and results, and blade loads on its girders.
Model jacketLoads(int32_t, int32_t) {
  Model m = jacketResultModel();
  addJacketBlades(m);
  return m;
}

constexpr Preset kPresets[] = {
    {"jacket", [](int32_t, int32_t) { return jacketModel(); }},
    {"jacket-shape", jacketShape},
    {"jacket-loads", jacketLoads},
    {"jacket-plastic", [](int32_t, int32_t) { return plasticJacketModel(); }},
    {"coverage", [](int32_t, int32_t) { return coverageModel(); }},
    {"coverage-times", [](int32_t, int32_t) { return coverageModel({.stepTimes = true}); }},
    {"coverage-pa", [](int32_t, int32_t) { return coverageModel({.yieldInPa = true}); }},
    {"large", [](int32_t elements, int32_t steps) { return largeModel(elements, steps, {.envelopeData = true}); }},
    {"linear-sea", [](int32_t, int32_t) { return linearSeaModel(); }},
    {"corvane", [](int32_t, int32_t) { return corvaneModel(); }},
};

}  // namespace

std::span<const Preset> presets() { return kPresets; }

const Preset* findPreset(std::string_view name) {
  for (const Preset& p : kPresets)
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace dbbuild
