/*
 * Checks element reads, run copies and real conversions against small work-space blocks whose word
 * positions are worked out by hand. The ARGET tests book arrays, fill them through the block's
 * typed views, and compare the value, the error code and the whole console text of each request.
 * The conversion and copy tests need no booked arrays: they place values at known words or in
 * local buffers and look at the results, by bit pattern where ordinary comparison would hide a
 * difference.
 */
#include "dms/elemaccess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "dms/arrays.h"
#include "dms/dmstest_testing.h"

namespace {

using dmstest::ConsoleCapture;
using dmstest::Dms;

constexpr const char* kArgetErr = "\n  *** ERROR IN ARGET ***\n";

// Comparing bits tells -0.0 from 0.0 and lets a NaN match itself, neither of which == on doubles
// does.
uint64_t bits(double x) {
  uint64_t u;
  std::memcpy(&u, &x, 8);
  return u;
}

TEST(ARGET, IndexRulesByStoredDimensions) {
  ConsoleCapture cap;
  Dms d;
  dms::WorkSpace ws = d.b.ws;
  int32_t p = 0, ierr = 0;
  dms::ARBOOK(ws, "MNPC", p, 36, "SKIP", "SP", 6, ierr);  // words 412..447
  // Each value names its element, so a wrong offset shows at once: element 26 holds 26.5.
  for (int e = 1; e <= 36; ++e) ws.R4(411 + e) = static_cast<float>(e) + 0.5f;
  // The row is rewritten to give the array dimensions, packed as 12 x 10000 + 3.
  d.setRow(14, {2, 1, 36, 0, 0, 0, 0, 0, 120003, 4});  // d1 = 12, d2 = 3
  dms::ARBOOK(ws, "TSCRA", p, 5, "SKIP", "IN", 6, ierr);  // words 448..452, no dimensions
  for (int e = 1; e <= 5; ++e) ws.IWA(447 + e) = -10 * e;
  ASSERT_EQ(ierr, 0);
  struct Row {
    const char* name;
    int64_t i, j, k;
    bool ok;
    double value;
  };
  // The last row uses the largest 64-bit indices, whose element number is far beyond 64 bits; it
  // must fail like any other index out of range and not wrap round to a valid element.
  const Row rows[] = {
      {"MNPC", 2, 3, 1, true, 26.5},    // 2 + 12 x 2
      {"MNPC", 12, 3, 1, true, 36.5},   // the last element
      {"MNPC", 13, 1, 1, false, 0},     // i above d1
      {"MNPC", 1, 4, 1, false, 0},      // j above d2
      {"MNPC", 1, 1, 2, false, 0},      // 1 + 12 x 3 = 37 above the length
      {"MNPC", -1, -1, 1, false, 0},    // indices below 1
      {"MNPC", 1, 1, 0, false, 0},
      {"TSCRA", 3, 7, 9, true, -30},    // no dimensions: j and k have no effect
      {"TSCRA", 6, 1, 1, false, 0},
      {"NOPE", 1, 1, 1, false, 0},      // undefined: no storage
      {"MNPC", 1, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max(), false, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.name << " " << r.i << " " << r.j << " " << r.k);
    // Reset for each row because ARGET does not write ierr on success; a -1 left by an earlier row
    // would fail the next good one.
    ierr = 0;
    EXPECT_EQ(dms::ARGET(ws, r.name, r.i, r.j, r.k, 6, ierr), r.value);
    EXPECT_EQ(ierr, r.ok ? 0 : -1);
    EXPECT_EQ(cap.take(), r.ok ? "" : kArgetErr);
  }
}

TEST(ARGET, TypesAndStates) {
  ConsoleCapture cap;
  Dms d;
  dms::WorkSpace ws = d.b.ws;
  int32_t p = 0, ierr = 0;
  dms::ARBOOK(ws, "TCOORD", p, 3, "SKIP", "DP", 6, ierr);  // C = 413, RWA 207..209
  // Element 2 of TCOORD: RWA(208) covers words 415 and 416, which is 413 plus one 8-byte element.
  ws.RWA(208) = 0.1;
  dms::ARBOOK(ws, "TDP", p, 2, "SKIP", "RE", 6, ierr);  // C = 419, RWA 210..211
  ws.RWA(211) = -2.75;
  dms::ARBOOK(ws, "MSCRA", p, 2, "SKIP", "I8", 6, ierr);
  dms::ARBOOK(ws, "TSCRA", p, 2, "SKIP", "IN", 6, ierr);
  dms::ARFREE(ws, "TSCRA", "NOCLEAN", 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(dms::ARGET(ws, "TCOORD", 2, 1, 1, 6, ierr), 0.1);
  // Trailing blanks in the name are trimmed before the lookup.
  EXPECT_EQ(dms::ARGET(ws, "TDP  ", 2, 1, 1, 6, ierr), -2.75);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(cap.take(), "");
  struct Row {
    const char* name;
    const char* text;
  };
  // The three failures differ in their text: only the name that has no storage allocated gets the
  // second message, while a released array gets the common one alone.
  const Row rows[] = {
      {"MSCRA", kArgetErr},  // "I8" is not read
      {"TSCRA", kArgetErr},  // released
      {"MSTRU", "\n  *** ERROR IN ARGET ***\n\n  *** Array not allocated : MSTRU\n\n\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ierr = 0;
    EXPECT_EQ(dms::ARGET(ws, r.name, 1, 1, 1, 6, ierr), 0.0);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(cap.take(), r.text);
  }
  // A read-only image answers the same.
  std::vector<int32_t> image(2000);
  // 2000 words of 4 bytes, enough to hold the book-keeping arrays as well as TCOORD, so the copy
  // can be read by itself.
  std::memcpy(image.data(), ws.bytes(1, 2000), 8000);
  ierr = 0;
  EXPECT_EQ(dms::ARGET(dms::ConstWorkSpace(image.data(), 2000), "TCOORD", 2, 1, 1, 6, ierr), 0.1);
  // After a kernel error every element request fails.
  dms::DMSPTR(ws, "NOPE", 0);
  // Discards what the failed lookup wrote, so that the last comparison sees ARGET's text only.
  cap.take();
  // The same request succeeded above; it fails now because the error state stays in the block.
  EXPECT_EQ(dms::ARGET(ws, "TCOORD", 2, 1, 1, 6, ierr), 0.0);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(cap.take(), kArgetErr);
}

TEST(SPDPCV, ConvertsAndLimitsToFourBytes) {
  struct Row {
    double dp;
    float sp;
  };
  const Row rows[] = {
      {3.0e38, 1.0e38f}, {-5.0e38, -1.0e38f}, {1.0e38, 1.0e38f}, {1.1, 1.1f}, {-2.5e-3, -2.5e-3f}, {0.0, 0.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.dp);
    // Starts at a value that no row expects, so a conversion that wrote nothing would be noticed,
    // even in the 0.0 row.
    float sp[1] = {7.0f};
    double dp[1] = {r.dp};
    dms::SPDPCV(sp, dp, 1, 2);
    EXPECT_EQ(sp[0], r.sp);
    dms::SPDPCV(sp, dp, 1, 1);
    EXPECT_EQ(dp[0], static_cast<double>(r.sp));
  }
  float sp[2] = {1.5f, 2.5f};
  double dp[2] = {std::nan(""), 9.0};
  dms::SPDPCV(sp, dp, 1, 0);  // a NaN converts like any other value
  EXPECT_TRUE(std::isnan(sp[0]));
  // With n = 1 the second element must keep its value.
  EXPECT_EQ(sp[1], 2.5f);
  dms::SPDPCV(sp, dp, 0, 1);  // n = 0 converts nothing
  EXPECT_EQ(dp[1], 9.0);

  dmstest::Block b(10);
  b.ws.R4(1) = 0.1f;
  b.ws.R4(2) = -4.0f;
  dms::SPDPCV(dms::UnboundedFloatArray(b.ws, 1), dms::UnboundedRealArray(b.ws, 2), 2, 1);  // RWA(2..3) = words 3..6
  // 0.1 rounded to 4 bytes and widened again is not the 8-byte 0.1; the extra digits show that the
  // value really came from the 4-byte word.
  EXPECT_EQ(static_cast<double>(b.ws.RWA(2)), 0.10000000149011612);
  EXPECT_EQ(static_cast<double>(b.ws.RWA(3)), -4.0);
  // The overload for work-space arrays has to apply the same limit as the one for buffers.
  b.ws.RWA(2) = -7e38;
  dms::SPDPCV(dms::UnboundedFloatArray(b.ws, 1), dms::UnboundedRealArray(b.ws, 2), 1, 2);
  EXPECT_EQ(static_cast<float>(b.ws.R4(1)), -1.0e38f);
}

TEST(R4PACK, TwoHalvesRoundTrip) {
  double word = 0, x = 0.1, y = -3.25;
  dms::R4PACK(word, x, y, 1);
  // Little-endian: first half 0.1f = 0x3DCCCCCD in the low 4 bytes, -3.25f = 0xC0500000 above.
  EXPECT_EQ(bits(word), 0xC05000003DCCCCCDull);
  // Start values that differ from the packed ones, so mode 2 must have written both.
  double u = 5, v = 6;
  dms::R4PACK(word, u, v, 2);
  EXPECT_EQ(u, 0.10000000149011612);
  EXPECT_EQ(v, -3.25);
  dms::R4PACK(word, x, y, 3);  // other modes do nothing
  EXPECT_EQ(bits(word), 0xC05000003DCCCCCDull);
  EXPECT_EQ(x, 0.1);
}

TEST(IWRDRG, ElementAndFirstWord) {
  dmstest::Block b(10);
  b.ws.IWA(4) = 10;  // P(m) with P at word 2, m = 3
  int64_t first = 0, e = 0;
  // P(3) with P at word 2 is word 4, so e = 10 + 3 - 1 = 12 and first = 2 x 12 - 1 = 23.
  dms::IWRDRG(3, dms::UnboundedIntArray(b.ws, 2), 3, first, e);
  EXPECT_EQ(e, 12);
  EXPECT_EQ(first, 23);
}

TEST(ARCPDP, CopiesBitForBit) {
  dmstest::Block b(20);
  const uint64_t payload = 0x7FF0000000000001ull;  // a signalling NaN pattern
  // Stored through the integer view so that no floating-point operation can alter the NaN pattern;
  // RWA(4) covers the same words 7 and 8.
  b.ws.I8(4) = static_cast<int64_t>(payload);
  b.ws.RWA(5) = -0.0;
  double buf[2] = {};
  dms::ARCPDP(dms::UnboundedRealArray(b.ws, 2), 3, 2, buf, 1);  // elements 3, 4 of the array at RWA(2)
  EXPECT_EQ(bits(buf[0]), payload);
  EXPECT_EQ(bits(buf[1]), bits(-0.0));
  dms::ARCPDP(dms::UnboundedRealArray(b.ws, 1), 1, 2, buf, 2);  // back into RWA(1..2)
  EXPECT_EQ(static_cast<uint64_t>(static_cast<int64_t>(b.ws.I8(1))), payload);
  // RWA(2) is words 3 and 4; on a little-endian machine the sign bit of -0.0 lies in the upper
  // one, word 4.
  EXPECT_EQ(b.w(4), static_cast<int32_t>(0x80000000u));

  int32_t ib[3] = {1, -2, 3};
  dms::ARCPIN(dms::UnboundedIntArray(b.ws, 11), 2, 3, ib, 0);  // words 12..14
  EXPECT_EQ(b.w(12), 1);
  EXPECT_EQ(b.w(14), 3);
  float fb[2] = {};
  b.ws.IWA(16) = 0x7F800001;  // a 4-byte NaN pattern
  // Position 2 of the array at word 15 is word 16, where the pattern was put.
  dms::ARCPSP(dms::UnboundedFloatArray(b.ws, 15), 2, 2, fb, 1);
  uint32_t fbits;
  std::memcpy(&fbits, &fb[0], 4);
  EXPECT_EQ(fbits, 0x7F800001u);
  dms::ARCPIN(dms::UnboundedIntArray(b.ws, 11), 2, 0, ib, 1);  // n = 0 copies nothing
  EXPECT_EQ(ib[0], 1);
}

}  // namespace
