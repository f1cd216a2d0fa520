// The display preset and the display tables of the jacket: consistent tables of the lengths the
// display-mesh driver reads.
#include "dbbuild/displaymodel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the display tables by their lengths and index ranges rather than by drawing them. The
// first test ties the preset's arrays to its count parameters; the second looks at the zero tables
// and the padded section rows that the jacket model carries.
TEST(DisplayModel, TablesFitTheirCounts) {
  const dbbuild::Model m = dbbuild::displayModel();
  std::string error;
  EXPECT_TRUE(dbbuild::checkModel(m, error)) << error;
  const int32_t nel = m.param("NEL"), nnp = m.param("NNP"), nge = m.param("NGE");
  EXPECT_EQ(nel, 16);
  EXPECT_EQ(nnp, 47);
  EXPECT_EQ(m.array("TCOORD").once.reals.size(), 3u * nnp);
  const std::vector<int64_t>& mpmnpc = m.array("MPMNPC").once.ints;
  const std::vector<int64_t>& mnpc = m.array("MNPC").once.ints;
  // Stops here on a wrong length, since back() below needs a non-empty vector.
  ASSERT_EQ(mpmnpc.size(), static_cast<std::size_t>(nel) + 1);
  // The last pointer is one past the end: 48 connectivity entries give 49.
  EXPECT_EQ(mpmnpc.back(), static_cast<int64_t>(mnpc.size()) + 1);
  EXPECT_EQ(m.array("MELECC").once.ints.size(), mnpc.size());
  // Node numbers are 1-based, so 0 fails as well as 48.
  for (int64_t k : mnpc) EXPECT_TRUE(k >= 1 && k <= nnp) << k;
  for (const char* perElement : {"MELTYP", "MELGEO", "MELLOC", "MELEX"})
    EXPECT_EQ(m.array(perElement).once.ints.size(), static_cast<std::size_t>(nel)) << perElement;
  for (int64_t g : m.array("MELGEO").once.ints) EXPECT_TRUE(g >= 1 && g <= nge) << g;
  EXPECT_EQ(m.array("TCRGEO").once.reals.size(), static_cast<std::size_t>(nge) * m.param("MXGEPR"));
  EXPECT_EQ(m.array("ECC").once.reals.size(), 9u * m.param("NECC"));
  EXPECT_EQ(m.array("ZLOC").once.reals.size(), 3u * m.param("NLC"));
}

TEST(DisplayModel, JacketCarriesTheDisplayTables) {
  const dbbuild::Model m = dbbuild::jacketModel();
  std::string error;
  EXPECT_TRUE(dbbuild::checkModel(m, error)) << error;
  EXPECT_EQ(m.array("MELECC").once.ints, std::vector<int64_t>(m.array("MNPC").once.ints.size(), 0));
  EXPECT_EQ(m.array("MELLOC").once.ints, std::vector<int64_t>(static_cast<std::size_t>(m.param("NEL")), 0));
  const std::vector<double>& tcrgeo = m.array("TCRGEO").once.reals;
  // Guards the fixed indices below, which reach 59.
  ASSERT_EQ(tcrgeo.size(), 3u * 20);
  // legs, braces and girders: pipe D 1.5 t 0.05, pipe D 0.8 t 0.025, I 1.2 high
  EXPECT_EQ(tcrgeo[1], 1.5);
  // Rows are 20 words wide, so index 22 is word 3 of row 2 and index 40 is word 1 of row 3.
  EXPECT_EQ(tcrgeo[22], 0.025);
  EXPECT_EQ(tcrgeo[40], 1.2);
  // The last word of row 3 is padding, which must be zero.
  EXPECT_EQ(tcrgeo[59], 0.0);
}

}  // namespace
