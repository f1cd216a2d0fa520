/*
 * Checks the pure layout arithmetic and machine table of the result database, then the routines
 * that reverse bytes, widen reals to doubles and validate a record transfer. Expected values are
 * worked out by hand, so a change to the on-disk format shows up as a failed number. The routine
 * tests run on small local arrays wrapped in a WorkSpace, whose R4 and RWA accessors count
 * elements from 1. No test depends on another, but calls within one test may build on the buffer
 * the previous call left.
 */
#include "dms/rafformat.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "dms/rafdir.h"
#include "dms/rafio.h"
#include "dms/workspace.h"

namespace {

TEST(RafFormat, EntryAndBlockArithmetic) {
  struct Row {
    const char* name;
    int32_t arrno;
    int32_t block;
    int32_t entry;
  };
  const Row rows[] = {
      {"first array", 1, 1, 1},
      {"array 64 is the last entry of block 1", 64, 1, 64},
      {"array 65 opens block 2", 65, 2, 1},
      {"array 128 is the last entry of block 2", 128, 2, 64},
      {"array 641", 641, 11, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const dms::RafEntryPos p = dms::rafEntryPos(r.arrno);
    EXPECT_EQ(p.block, r.block);
    EXPECT_EQ(p.entry, r.entry);
  }
  // With the area at record 3 and two records per block, block 2 starts at 3 + 2 * (2 - 1) = 5.
  EXPECT_EQ(dms::rafBlockRecord(3, 2), 5);
  EXPECT_EQ(dms::rafBlockCount(64), 1);
  EXPECT_EQ(dms::rafBlockCount(65), 2);
  // 300 doubles take 2400 bytes or 600 words; 600 / 128 is rounded up to 5 records.
  EXPECT_EQ(dms::rafWordRecords(dms::rafArrayWords(300, 3)), 5);  // 600 words
  EXPECT_EQ(dms::rafWordRecords(dms::rafArrayWords(1, 1)), 1);
  EXPECT_EQ(dms::rafArrayWords(5, 5), 2);  // 5 bytes in 2 words
}

TEST(RafFormat, MachineGroups) {
  EXPECT_TRUE(dms::rafMachineReadable(14));
  EXPECT_TRUE(dms::rafMachineReadable(5));
  EXPECT_TRUE(dms::rafMachineReadable(8));
  EXPECT_TRUE(dms::rafMachineReadable(12));
  // Code 11 is in the table but has no byte-order group, while code 3 has no row; both are
  // refused.
  EXPECT_FALSE(dms::rafMachineReadable(11));
  EXPECT_FALSE(dms::rafMachineReadable(3));
  // On a little-endian host group B files swap, group A files do not.
  if constexpr (std::endian::native == std::endian::little) {
    EXPECT_TRUE(dms::rafMachineSwaps(8));
    EXPECT_FALSE(dms::rafMachineSwaps(15));
  }
  EXPECT_EQ(dms::rafMachineName(12), "Silicon Graphics / IRIX");
  EXPECT_EQ(dms::rafMachineName(2), "");
}

TEST(RFBREV, ReversesEachElement) {
  std::array<int32_t, 3> w{};
  dms::WorkSpace ws(w.data(), 3);
  // Filling and checking single bytes keeps the expected values the same on either host byte
  // order.
  unsigned char* b = reinterpret_cast<unsigned char*>(w.data());
  for (int i = 0; i < 12; ++i) b[i] = static_cast<unsigned char>(i + 1);
  int32_t status = 9;
  dms::RFBREV(ws, 2, 3, status);  // a b c -> c b a
  EXPECT_EQ(status, 0);
  // Two elements of 3 bytes cover only bytes 1 to 6, so 7 and 8 must stay put.
  const unsigned char want3[] = {3, 2, 1, 6, 5, 4, 7, 8};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(b[i], want3[i]) << i;
  // Starts from the result of the previous call, not from 1 to 8.
  dms::RFBREV(ws, 1, 8, status);
  const unsigned char want8[] = {8, 7, 4, 5, 6, 1, 2, 3};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(b[i], want8[i]) << i;
  dms::RFBREV(ws, 1, 9, status);
  EXPECT_EQ(status, -2);
  dms::RFBREV(ws, -1, 4, status);
  EXPECT_EQ(status, -1);
}

TEST(RFR2DP, WidensInPlaceAndRefusesOtherSteps) {
  std::array<int32_t, 10> w{};
  dms::WorkSpace ws(w.data(), 10);
  const float v[] = {1.5f, -2.25f, 0.1f, 3e30f, -0.0f};
  for (int i = 0; i < 5; ++i) ws.R4(i + 1) = v[i];
  // Source and target overlap: double 1 fills the words of reals 1 and 2, so real 2 must be read
  // before double 1 is stored.
  dms::RFR2DP(5, ws, 1, ws, 1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(static_cast<double>(ws.RWA(i + 1)), static_cast<double>(v[i])) << i;

  // In place over whole blocks of eight and a rest: every element keeps its value.
  for (const int n : {8, 16, 21}) {
    SCOPED_TRACE(n);
    std::array<int32_t, 42> big{};
    dms::WorkSpace b(big.data(), 2 * n);
    auto value = [](int i) { return static_cast<float>(i) * 0.37f - 3.0f; };
    for (int i = 0; i < n; ++i) b.R4(i + 1) = value(i);
    dms::RFR2DP(n, b, 1, b, 1);
    for (int i = 0; i < n; ++i) EXPECT_EQ(static_cast<double>(b.RWA(i + 1)), static_cast<double>(value(i))) << i;
  }

  std::array<int32_t, 3> src{};
  std::array<int32_t, 6> dst{};
  dms::WorkSpace s(src.data(), 3), t(dst.data(), 6);
  s.R4(1) = 1.0f;
  s.R4(2) = 2.0f;
  s.R4(3) = 3.0f;
  dms::RFR2DP(3, s, 1, t, -1);  // reversed copy
  EXPECT_EQ(static_cast<double>(t.RWA(1)), 3.0);
  EXPECT_EQ(static_cast<double>(t.RWA(3)), 1.0);
  // Clears the earlier result, so that a call that does nothing is seen as 0.0 instead of the old
  // 3.0.
  dst.fill(0);
  dms::RFR2DP(3, s, 2, t, 1);  // steps other than +-1 do nothing
  EXPECT_EQ(static_cast<double>(t.RWA(1)), 0.0);
}

TEST(FFILE, ChecksAndAdvance) {
  struct Row {
    const char* name;
    int32_t unit, op, address, count;
    int32_t status, addressAfter;
  };
  // A successful advance adds the count in records, rounded up: 129 words move address 10 to 12.
  // Refused calls leave the address as it was.
  const Row rows[] = {
      {"count 0 returns 0 whatever else", 0, 7, -4, 0, 0, -4},
      {"negative count", 5, 1, 1, -1, -995, 1},
      {"advance 256 words", 0, 0, 10, 256, 0, 12},
      {"advance 1 word", 0, 0, 10, 1, 0, 11},
      {"advance 129 words", 0, 0, 10, 129, 0, 12},
      {"unit 100 writing", 100, 1, 1, 1, -991, 1},
      {"operation 3", 5, 3, 1, 1, -992, 1},
      {"negative operation", 5, -1, 1, 1, -992, 1},
      {"address 0", 5, 0, 0, 1, -993, 0},
      {"address that would pass the largest record", 0, 0, 2147483647, 1, -993, 2147483647},
  };
  std::array<int32_t, 256> buf{};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The address is updated in place, so each row works on a copy; 77 is no expected status and
    // exposes a call that sets none.
    int32_t address = r.address, status = 77;
    dms::FFILE(r.unit, r.op, address, dms::WorkSpace(buf.data(), 256), r.count, status);
    EXPECT_EQ(status, r.status);
    EXPECT_EQ(address, r.addressAfter);
  }
}

}  // namespace
