#include "dms/failure.h"
#include "dms/workspace.h"

#include <gtest/gtest.h>

#include "dms/fixtext.h"
#include "dms/rounding.h"

namespace {

TEST(WorkSpace, RealViewOverlaysIntegerPairs) {
  dms::WorkSpaceBlock block(8);
  dms::WorkSpace ws = block.view();
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(static_cast<int32_t>(ws.IWA(k)), 0);  // calloc'd
  ws.RWA(2) = 1.0;  // words 3 and 4; little-endian: low word 0, high word 0x3FF00000
  EXPECT_EQ(static_cast<int32_t>(ws.IWA(3)), 0);
  EXPECT_EQ(static_cast<int32_t>(ws.IWA(4)), 0x3FF00000);
  ws.IWA(5) += 7;
  ws.IWA(5) -= 2;
  EXPECT_EQ(static_cast<int32_t>(ws.IWA(5)), 5);
  ws.R4(6) = 1.5f;
  EXPECT_EQ(static_cast<int32_t>(ws.IWA(6)), 0x3FC00000);
}

TEST(WorkSpace, SubViewAndArraysShareTheBytes) {
  dms::WorkSpaceBlock block(10);
  dms::WorkSpace ws = block.view();
  dms::WorkSpace sub = ws.sub(3, 4);  // words 3..6
  sub.IWA(1) = 11;
  EXPECT_EQ(static_cast<int32_t>(ws.IWA(3)), 11);
  sub.RWA(2) = -2.5;  // words 5, 6 of the parent = RWA(3)
  EXPECT_EQ(static_cast<double>(ws.RWA(3)), -2.5);
  dms::UnboundedRealArray a(ws, 3);  // RWA(3), RWA(4), ...
  EXPECT_EQ(static_cast<double>(a(1)), -2.5);
  a(2) = 4.0;
  EXPECT_EQ(static_cast<double>(ws.RWA(4)), 4.0);
  dms::UnboundedIntArray m(ws, 1);
  m(2, 2, 4) = 9;  // column-major (2,2) with leading dimension 4 = element 6
  EXPECT_EQ(static_cast<int32_t>(ws.IWA(6)), 9);
  const int32_t image[3] = {1, 2, 3};
  dms::ConstWorkSpace ro(image, 3);
  EXPECT_EQ(ro.IWA(3), 3);
}

#ifdef ZP_CHECKED
TEST(WorkSpace, CheckedBuildNamesTheBadIndex) {
  dms::WorkSpaceBlock block(4);
  dms::WorkSpace ws = block.view();
  try {
    (void)static_cast<double>(ws.RWA(3));
    FAIL() << "no range fault";
  } catch (const dms::ContractViolation& e) {
    EXPECT_STREQ(e.what(), "RWA index [3] is out of range 1..2");
  }
  EXPECT_THROW((void)static_cast<int32_t>(ws.IWA(0)), dms::ContractViolation);
  EXPECT_THROW(ws.sub(2, 4), dms::ContractViolation);
}
#endif

// The block reads as zero everywhere, at every size around the 2 MB units it is mapped in, and
// again after it is allocated anew over written words; sizes that cannot be had are refused.
TEST(WorkSpace, BlockIsZeroedAtEverySizeAndRefusesTheImpossible) {
  dms::WorkSpaceBlock block;
  for (const int64_t n : {int64_t{1}, int64_t{3}, int64_t{524287}, int64_t{524288}, int64_t{524289}, int64_t{1500001}}) {
    SCOPED_TRACE(n);
    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(block.allocate(n));
      ASSERT_EQ(block.nwords(), n);
      const dms::WorkSpace ws = block.view();
      const std::byte* b = ws.bytes(1, n);
      int64_t nonzero = 0;
      for (int64_t i = 0; i < 4 * n; ++i) nonzero += b[i] != std::byte{0} ? 1 : 0;
      EXPECT_EQ(nonzero, 0);
      for (const int64_t k : {int64_t{1}, (n + 1) / 2, n}) ws.IWA(k) = -1;  // the next round must not see them
      EXPECT_EQ(static_cast<int32_t>(ws.IWA(n)), -1);
    }
  }
  EXPECT_FALSE(block.allocate(0));
  EXPECT_EQ(block.nwords(), 0);
  EXPECT_TRUE(block.view().empty());
  EXPECT_FALSE(block.allocate(int64_t{1} << 62));  // more bytes than an address holds
  EXPECT_FALSE(block.allocate(int64_t{1} << 44));  // 64 TB: more than the system gives
  EXPECT_EQ(block.nwords(), 0);
}

TEST(Rounding, HalvesAwayFromZeroAndSaturates) {
  struct Row { double x; int32_t want; };
  const Row rows[] = {{0.5, 1},     {-0.5, -1},           {1.49999, 1},          {2.5, 3},
                      {-2.5, -3},   {1e300, 2147483647},  {-1e300, -2147483647 - 1},
                      {std::nan(""), 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.x);
    EXPECT_EQ(dms::nint(r.x), r.want);
  }
  EXPECT_THROW(dms::toWord(int64_t{1} << 31, "n"), dms::ContractViolation);
  EXPECT_EQ(dms::toWord(-5, "n"), -5);
}

TEST(FixText, PadCutCompareFold) {
  EXPECT_EQ(dms::fxtext("AB", 4), "AB  ");
  EXPECT_EQ(dms::fxtext("ABCDEF", 4), "ABCD");
  std::string t(3, 'x');
  dms::fxassign(t, "q");
  EXPECT_EQ(t, "q  ");
  EXPECT_TRUE(dms::fxequal("ABC  ", "ABC"));
  EXPECT_FALSE(dms::fxequal(" ABC", "ABC"));
  EXPECT_EQ(dms::fxupcased("aZ-\xe4z"), "AZ-\xe4Z");  // only a-z fold
}

}  // namespace
