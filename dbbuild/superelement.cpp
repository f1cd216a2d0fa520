// Superelement records for the frames.
#include "dbbuild/superelement.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "dms/failure.h"

namespace dbbuild {

namespace {

// Builds superelement records and stores them in a model. One function extends a stored shell
// image with the structure data, another makes the record of a single step, and addSuperelements
// joins both kinds across the entries. Step records lie end to end in RWL2, and their start words
// are worked out once, from the first stored step. Every later step therefore has to come out at
// the same length.
bool kept(const std::vector<std::string>& omit, const char* name) {
  return std::find(omit.begin(), omit.end(), name) == omit.end();
}

// The image's words as 8-byte reals (two words each).
std::vector<double> asReals(const RecordImage& image) {
  // The bytes are copied unchanged, so integer words keep their bit pattern inside the reals. Ten
  // words give five reals; the word count has to be even because the copy takes every word.
  const std::vector<int32_t> w = image.words();
  std::vector<double> r(w.size() / 2);
  std::memcpy(r.data(), w.data(), w.size() * sizeof(int32_t));
  return r;
}

}  // namespace

RecordImage superelementImage(const SuperelementRecords& s) {
  RecordImage im = storedShellImage(s.shell);
  im.nameTable({"MSTRU", "MNPC", "MPMNPC", "TCOORD", "TCOLOC", "TRANS0", "TCOOR0", "MNPRES"});
  im.intParam("I_CORO", s.iCoro);
  // The count follows the list itself, so it keeps its value even when the omit list leaves MNPRES
  // unallocated.
  im.intParam("NNPRES", static_cast<int32_t>(s.mnpres.size()));
  im.intParam("MXNSTR", s.mxnstr);
  if (!s.tcoor0.empty() && kept(s.shell.omit, "TCOOR0")) im.reals("TCOOR0", s.tcoor0);
  if (!s.mnpres.empty() && kept(s.shell.omit, "MNPRES")) im.ints("MNPRES", s.mnpres);
  return im;
}

RecordImage superelementStepImage(const SuperelementRecords& s, int32_t step) {
  // Calling an empty std::function would throw, so records without atStep give a step record with
  // the name table and NNP but no arrays.
  const SuperelementStep st = s.atStep ? s.atStep(step) : SuperelementStep{};
  RecordImage im;
  im.nameTable({"MSTRU", "U", "TRANSI", "TCOORD", "UGSUP1", "TNPRES", "TNSTRS"});
  im.intParam("NNP", s.shell.nnp);
  const std::pair<const char*, const std::vector<double>*> arrays[] = {
      {"U", &st.u},           {"TRANSI", &st.transi}, {"TCOORD", &st.tcoord},
      {"UGSUP1", &st.ugsup1}, {"TNPRES", &st.tnpres}, {"TNSTRS", &st.tnstrs}};
  for (const auto& [name, values] : arrays)
    if (!values->empty() && kept(st.omit, name)) im.reals(name, *values);
  return im;
}

void addSuperelements(Model& model, const std::vector<SuperelementEntry>& entries) {
  std::vector<Superelement> structures;
  for (const SuperelementEntry& e : entries) structures.push_back({e.element, superelementImage(e.records)});
  addStoredModels(model, structures);

  // The step records: their places are those of the first stored step; every step must keep them.
  auto records = std::make_shared<std::vector<SuperelementRecords>>();
  // The generator stored in the model outlives the caller's entries, so it shares ownership of its
  // own copies.
  for (const SuperelementEntry& e : entries) records->push_back(e.records);
  auto layout = [records](int32_t step, std::vector<int64_t>* first,
                          std::vector<std::pair<int64_t, int64_t>>* pairs) {
    std::vector<double> rwl2;
    for (const SuperelementRecords& r : *records) {
      const std::vector<double> w = asReals(superelementStepImage(r, step));
      // Start words count from 1: behind a first record of 40 reals the second starts at 41.
      if (first != nullptr) first->push_back(std::ssize(rwl2) + 1);
      if (pairs != nullptr) pairs->emplace_back(std::ssize(rwl2) + 1, std::ssize(w));
      rwl2.insert(rwl2.end(), w.begin(), w.end());
    }
    if (rwl2.empty()) rwl2.push_back(0.0);
    return rwl2;
  };
  const int32_t step = model.storedSteps.empty() ? 1 : model.storedSteps.front();
  std::vector<int64_t> mpsub2;
  std::vector<std::pair<int64_t, int64_t>> pairs;
  // Only this call collects the start words and pairs; later calls pass null and return the reals
  // alone.
  const std::size_t length = layout(step, &mpsub2, &pairs).size();
  if (mpsub2.empty()) mpsub2.push_back(0);
  model.addInts("MPSUB2", std::move(mpsub2));
  model.addPerStep("RWL2", "DP", [layout, length](int32_t s) {
    Values v;
    v.reals = layout(s, nullptr, nullptr);
    // MPSUB2 is not recomputed per step, so a step of another total length is refused.
    dms::expects(v.reals.size() == length, "superelement step records of one layout");
    return v;
  }).wordPairs = std::move(pairs);
}

}  // namespace dbbuild
