// Stored shell models: their work spaces and the arrays that hold them.
#include "dbbuild/nestedmodel.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace dbbuild {

namespace {

// Lays out a shell model as a work space with its own name table, then packs such images back to
// back into one array of doubles, with element numbers and start positions in parallel arrays.
constexpr int32_t kVersion = 743;  // the first version that stores superelements

}  // namespace

RecordImage storedShellImage(const StoredShellModel& s) {
  RecordImage im;
  im.nameTable({"MSTRU", "MNPC", "MPMNPC", "TCOORD", "TCOLOC", "TRANS0"});
  im.intParam("NEL", s.nel);
  im.intParam("NNP", s.nnp);
  im.intParam("NNPSUP", s.nnpsup);
  im.intParam("NELSUP", s.nelsup);
  // An omitted array skips only its storage; its name was already registered above.
  const auto kept = [&](const char* name) { return std::find(s.omit.begin(), s.omit.end(), name) == s.omit.end(); };
  if (kept("MNPC")) im.ints("MNPC", s.mnpc);
  if (kept("MPMNPC")) im.ints("MPMNPC", s.mpmnpc);
  if (kept("TCOORD")) im.reals("TCOORD", s.tcoord);
  if (kept("TCOLOC")) im.reals("TCOLOC", s.tcoloc);
  if (kept("TRANS0")) im.reals("TRANS0", s.trans0);
  return im;
}

void addStoredModels(Model& model, const std::vector<Superelement>& models, int32_t mpsubShift) {
  std::vector<int64_t> melsub, mpsub;
  std::vector<double> rwl;
  std::vector<std::pair<int64_t, int64_t>> pairs;  // each model's 8-byte words in RWL
  for (const Superelement& s : models) {
    const std::vector<int32_t> w = s.image.words();
    // Starts are 1-based: after a first model of 10 words, stored as 5 doubles, the next starts at
    // 6.
    const int64_t first = std::ssize(rwl) + 1;
    // Needs an even word count, since the copy moves every word into half as many doubles, bits
    // unconverted.
    std::vector<double> reals(w.size() / 2);
    std::memcpy(reals.data(), w.data(), w.size() * sizeof(int32_t));
    rwl.insert(rwl.end(), reals.begin(), reals.end());
    pairs.emplace_back(first, std::ssize(reals));
    melsub.push_back(s.element);
    // The shift moves only this pointer; the pair above keeps the real position.
    mpsub.push_back(first + mpsubShift);
  }
  // Without models each array holds a single zero, while NELSUB is still 0.
  if (models.empty()) rwl.push_back(0.0), melsub.push_back(0), mpsub.push_back(0);
  model.addInts("MELSUB", std::move(melsub));
  model.addInts("MPSUB", std::move(mpsub));
  model.addReals("RWL", std::move(rwl), "STRU", "DP").wordPairs = std::move(pairs);
  setIntParam(model, "NELSUB", static_cast<int32_t>(models.size()));
  setIntParam(model, "IZNVER", std::max(model.paramOr("IZNVER", 0), kVersion));
}

}  // namespace dbbuild
