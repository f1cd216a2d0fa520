// Stored shell models: their work spaces and the arrays that hold them.
#include "dbbuild/nestedmodel.h"

#include <algorithm>
#include <cstring>

namespace dbbuild {

namespace {

constexpr int32_t kVersion = 743;  // the first version that stores superelements

Array intArray(std::string name, std::vector<int64_t> v) {
  Array a{std::move(name), "IN", "STRU", 0, 0, {}, {}};
  a.once.ints = std::move(v);
  return a;
}

}  // namespace

RecordImage storedShellImage(const StoredShellModel& s) {
  RecordImage im;
  im.nameTable({"MSTRU", "MNPC", "MPMNPC", "TCOORD", "TCOLOC", "TRANS0"});
  im.intParam("NEL", s.nel);
  im.intParam("NNP", s.nnp);
  im.intParam("NNPSUP", s.nnpsup);
  im.intParam("NELSUP", s.nelsup);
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
  Array r{"RWL", "DP", "STRU", 0, 0, {}, {}};
  for (const Superelement& s : models) {
    const std::vector<int32_t> w = s.image.words();
    const int64_t first = std::ssize(rwl) + 1;
    std::vector<double> reals(w.size() / 2);
    std::memcpy(reals.data(), w.data(), w.size() * sizeof(int32_t));
    rwl.insert(rwl.end(), reals.begin(), reals.end());
    r.wordPairs.emplace_back(first, std::ssize(reals));
    melsub.push_back(s.element);
    mpsub.push_back(first + mpsubShift);
  }
  if (models.empty()) rwl.push_back(0.0), melsub.push_back(0), mpsub.push_back(0);
  r.once.reals = std::move(rwl);
  model.arrays.push_back(intArray("MELSUB", std::move(melsub)));
  model.arrays.push_back(intArray("MPSUB", std::move(mpsub)));
  model.arrays.push_back(std::move(r));
  setIntParam(model, "NELSUB", static_cast<int32_t>(models.size()));
  int32_t version = 0;
  for (const IntParam& p : model.ints)
    if (p.name == "IZNVER") version = p.value;
  setIntParam(model, "IZNVER", std::max(version, kVersion));
}

}  // namespace dbbuild
