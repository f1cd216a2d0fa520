// The display preset and the display tables of the jacket: consistent tables of the lengths the
// display-mesh driver reads.
#include "dbbuild/displaymodel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const dbbuild::Array& arrayOf(const dbbuild::Model& m, const std::string& name) {
  auto it = std::find_if(m.arrays.begin(), m.arrays.end(), [&](const dbbuild::Array& a) { return a.name == name; });
  EXPECT_NE(it, m.arrays.end()) << name;
  return *it;
}

int32_t param(const dbbuild::Model& m, const std::string& name) {
  for (const dbbuild::IntParam& p : m.ints)
    if (p.name == name) return p.value;
  ADD_FAILURE() << name;
  return 0;
}

TEST(DisplayModel, TablesFitTheirCounts) {
  const dbbuild::Model m = dbbuild::displayModel();
  std::string error;
  EXPECT_TRUE(dbbuild::checkModel(m, error)) << error;
  const int32_t nel = param(m, "NEL"), nnp = param(m, "NNP"), nge = param(m, "NGE");
  EXPECT_EQ(nel, 16);
  EXPECT_EQ(nnp, 47);
  EXPECT_EQ(arrayOf(m, "TCOORD").once.reals.size(), 3u * nnp);
  const std::vector<int64_t>& mpmnpc = arrayOf(m, "MPMNPC").once.ints;
  const std::vector<int64_t>& mnpc = arrayOf(m, "MNPC").once.ints;
  ASSERT_EQ(mpmnpc.size(), static_cast<std::size_t>(nel) + 1);
  EXPECT_EQ(mpmnpc.back(), static_cast<int64_t>(mnpc.size()) + 1);
  EXPECT_EQ(arrayOf(m, "MELECC").once.ints.size(), mnpc.size());
  for (int64_t k : mnpc) EXPECT_TRUE(k >= 1 && k <= nnp) << k;
  for (const char* perElement : {"MELTYP", "MELGEO", "MELLOC", "MELEX"})
    EXPECT_EQ(arrayOf(m, perElement).once.ints.size(), static_cast<std::size_t>(nel)) << perElement;
  for (int64_t g : arrayOf(m, "MELGEO").once.ints) EXPECT_TRUE(g >= 1 && g <= nge) << g;
  EXPECT_EQ(arrayOf(m, "TCRGEO").once.reals.size(), static_cast<std::size_t>(nge) * param(m, "MXGEPR"));
  EXPECT_EQ(arrayOf(m, "ECC").once.reals.size(), 9u * param(m, "NECC"));
  EXPECT_EQ(arrayOf(m, "ZLOC").once.reals.size(), 3u * param(m, "NLC"));
}

TEST(DisplayModel, JacketCarriesTheDisplayTables) {
  const dbbuild::Model m = dbbuild::jacketModel();
  std::string error;
  EXPECT_TRUE(dbbuild::checkModel(m, error)) << error;
  EXPECT_EQ(arrayOf(m, "MELECC").once.ints, std::vector<int64_t>(arrayOf(m, "MNPC").once.ints.size(), 0));
  EXPECT_EQ(arrayOf(m, "MELLOC").once.ints, std::vector<int64_t>(static_cast<std::size_t>(param(m, "NEL")), 0));
  const std::vector<double>& tcrgeo = arrayOf(m, "TCRGEO").once.reals;
  ASSERT_EQ(tcrgeo.size(), 3u * 20);
  // legs, braces and girders: pipe D 1.5 t 0.05, pipe D 0.8 t 0.025, I 1.2 high
  EXPECT_EQ(tcrgeo[1], 1.5);
  EXPECT_EQ(tcrgeo[22], 0.025);
  EXPECT_EQ(tcrgeo[40], 1.2);
  EXPECT_EQ(tcrgeo[59], 0.0);
}

}  // namespace
