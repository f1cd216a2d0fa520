// Stored shell models: the work space of a model found by name, and the grown display preset that
// stores one in RWL for its superelement.
#include "dbbuild/nestedmodel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "dbbuild/displaytemplates.h"
#include "dms/arrays.h"
#include "dms/dmskern.h"
#include "dms/params.h"

namespace {

// The model's arrays and parameters by name in its own work space; an omitted array stays in the
// name table without storage.
TEST(StoredShellImage, FoundByName) {
  dbbuild::StoredShellModel s = dbbuild::displaySuperelementModel();
  std::vector<int32_t> w = dbbuild::storedShellImage(s).words();
  const dms::ConstWorkSpace ws(w.data(), std::ssize(w));
  int32_t e = 0;
  const int32_t pm = dms::ARGTIP(ws, "MSTRU", 0, e);
  const dms::ConstWorkSpace mstru = ws.sub(pm, dms::DMSPRP(ws, "MSTRU", 1));
  const std::map<std::string, int32_t> params = {{"NEL", 5}, {"NNP", 8}, {"NNPSUP", 1}, {"NELSUP", 1}};
  for (const auto& [name, value] : params) EXPECT_EQ(dms::GTSTRU(mstru, name, 0, e), value) << name;
  const std::map<std::string, std::vector<int32_t>> ints = {{"MNPC", s.mnpc}, {"MPMNPC", s.mpmnpc}};
  for (const auto& [name, values] : ints) {
    const int32_t p = dms::ARGTIP(ws, name, 0, e);
    ASSERT_EQ(dms::DMSPRP(ws, name, 1), std::ssize(values)) << name;
    for (std::size_t k = 0; k < values.size(); ++k) EXPECT_EQ(ws.IWA(p + static_cast<int64_t>(k)), values[k]) << name;
  }
  const std::map<std::string, std::vector<double>> reals = {
      {"TCOORD", s.tcoord}, {"TCOLOC", s.tcoloc}, {"TRANS0", s.trans0}};
  for (const auto& [name, values] : reals) {
    const int32_t p = dms::ARGTIP(ws, name, 0, e);
    ASSERT_EQ(dms::DMSPRP(ws, name, 2), 2) << name;
    ASSERT_EQ(dms::DMSPRP(ws, name, 1), std::ssize(values)) << name;
    for (std::size_t k = 0; k < values.size(); ++k) EXPECT_EQ(ws.RWA(p + static_cast<int64_t>(k)), values[k]) << name;
  }
  EXPECT_EQ(e, 0);

  s.omit = {"TCOLOC"};
  w = dbbuild::storedShellImage(s).words();
  const dms::ConstWorkSpace without(w.data(), std::ssize(w));
  EXPECT_EQ(dms::ARGTIP(without, "TCOLOC", 0, e), 0);
  EXPECT_EQ(e, -1);
  EXPECT_EQ(dms::DMSNUM(without, "TCOLOC", 0), 15);
}

// The grown preset: 22 elements over 60 nodes, the superelement (17) listed with its model at
// word 1 of RWL (kept as word pairs), and the variant whose MPSUB points past RWL.
TEST(DisplayTemplates, StoresTheSuperelementModel) {
  const dbbuild::Model m = dbbuild::displayTemplatesModel();
  std::string error;
  EXPECT_TRUE(dbbuild::checkModel(m, error)) << error;
  EXPECT_EQ(m.param("NEL"), 22);
  EXPECT_EQ(m.param("NNP"), 60);
  EXPECT_EQ(m.param("NGE"), 14);
  EXPECT_EQ(m.param("NELSUB"), 1);
  EXPECT_EQ(m.param("IZNVER"), 743);
  EXPECT_EQ(m.array("MELTYP").once.ints.size(), 22u);
  EXPECT_EQ(m.array("MPMNPC").once.ints.back(), static_cast<int64_t>(m.array("MNPC").once.ints.size()) + 1);
  EXPECT_EQ(m.array("MELSUB").once.ints, std::vector<int64_t>{17});
  EXPECT_EQ(m.array("MPSUB").once.ints, std::vector<int64_t>{1});
  const std::vector<int32_t> w = dbbuild::storedShellImage(dbbuild::displaySuperelementModel()).words();
  const dbbuild::Array& rwl = m.array("RWL");
  EXPECT_EQ(rwl.type, "DP");
  ASSERT_EQ(rwl.once.reals.size(), w.size() / 2);
  EXPECT_EQ(std::memcmp(rwl.once.reals.data(), w.data(), w.size() * 4), 0);
  ASSERT_EQ(rwl.wordPairs.size(), 1u);
  EXPECT_EQ(rwl.wordPairs[0], (std::pair<int64_t, int64_t>{1, std::ssize(w) / 2}));

  const dbbuild::Model outside = dbbuild::displayTemplatesModel(dbbuild::StoredModelFault::OutsideRwl);
  EXPECT_EQ(outside.array("MPSUB").once.ints, std::vector<int64_t>{1 + std::ssize(w) / 2});
}

}  // namespace
