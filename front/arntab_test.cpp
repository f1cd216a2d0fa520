#include "front/arntab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "animexp/engine/enginelookup.h"

namespace {

TEST(TrovArntab, SlotsByRange) {
  const auto& t = front::TROV_ARNTAB;
  auto slot = [&](int k) { return t[static_cast<std::size_t>(k - 1)]; };
  std::set<std::string_view> seen;
  for (int k = 1; k <= front::TROV_NMAX; ++k) {
    SCOPED_TRACE(k);
    const bool blank = k <= 10 || k >= 224;
    EXPECT_EQ(slot(k).empty(), blank);
    if (blank) continue;
    EXPECT_LE(slot(k).size(), static_cast<std::size_t>(front::TROV_NAMLEN));
    EXPECT_TRUE(seen.insert(slot(k)).second) << slot(k);
    if (k > 11 && k <= 189) {
      EXPECT_LT(slot(k - 1), slot(k));  // ascending order of the model names
    }
  }
  EXPECT_EQ(slot(11), "ACCNP");
  EXPECT_EQ(slot(124), "MSTRU");
  EXPECT_EQ(slot(189), "ZLOC");
  EXPECT_EQ(slot(190), "MEXLOA");
  EXPECT_EQ(slot(191), "CLOADT");
  EXPECT_EQ(slot(223), "TNROT");
}

// Every array the frame engine books, locates or recalls has its slot: no lookup of the engine
// ends on a name the table lacks.
TEST(TrovArntab, NamesTheFrameEngineUses) {
  const auto& t = front::TROV_ARNTAB;
  for (std::string_view name : animexp::engineArrayNames())
    EXPECT_NE(std::find(t.begin(), t.end(), name), t.end()) << name;
}

}  // namespace
