// The arbitrary-section record: layouts, segment values, strips and extents.
#include "sections/arbsec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace sections {
namespace {

// An old-layout word built by hand: the 4 bytes of float a, then those of float b.
double oldWord(float a, float b) {
  unsigned char bytes[8];
  std::memcpy(bytes, &a, 4);
  std::memcpy(bytes + 4, &b, 4);
  double w;
  std::memcpy(&w, bytes, 8);
  return w;
}

struct Unpacked {
  ArbPoints pts{};
  ArbValues vals{};
  ArbPairs pairs{};
  int32_t np = -1, ns = -1;
};

Unpacked unpack(std::vector<double> rec) {
  Unpacked u;
  ARBSEC(rec, u.pts, u.vals, u.pairs, u.np, u.ns, 2);
  return u;
}

// Triangle (0,0), (100,0), (100,50) with segments 1-2 (0.025355) and 2-3 (25.355).
const std::vector<double> kTriangle{3, 2, 0, 0, 100, 0, 100, 50, 0.025355, 25.355, 1, 2, 2, 3};

TEST(ARBSEC, UnpacksTheCurrentLayout) {
  const Unpacked u = unpack(kTriangle);
  ASSERT_EQ(u.np, 3);
  ASSERT_EQ(u.ns, 2);
  EXPECT_EQ(std::vector<double>(u.pts.begin(), u.pts.begin() + 6), (std::vector<double>{0, 0, 100, 0, 100, 50}));
  EXPECT_EQ(u.vals[0], 0.025355);
  EXPECT_EQ(u.vals[1], 25.355);
  EXPECT_EQ(std::vector<int32_t>(u.pairs.begin(), u.pairs.begin() + 4), (std::vector<int32_t>{1, 2, 2, 3}));
}

TEST(ARBSEC, PackThenUnpackGivesTheArraysBack) {
  Unpacked in = unpack(kTriangle);
  std::vector<double> rec(14, -1.0);
  ARBSEC(rec, in.pts, in.vals, in.pairs, in.np, in.ns, 1);
  EXPECT_EQ(rec, kTriangle);
  // A record too short for the arrays keeps its size: the words beyond it are not written.
  std::vector<double> shortRec(5, -1.0);
  ARBSEC(shortRec, in.pts, in.vals, in.pairs, in.np, in.ns, 1);
  EXPECT_EQ(shortRec, (std::vector<double>{3, 2, 0, 0, 100}));
}

TEST(ARBSEC, ReadsTheOldLayoutWhenACountIsOutOfRange) {
  // Old layout by hand: (np, ns), the points, then (value, 1000 i + j).
  const std::vector<double> old{oldWord(3, 2), oldWord(0, 0), oldWord(100, 0), oldWord(100, 50),
                                oldWord(0.25f, 1002), oldWord(2.5f, 2003)};
  const Unpacked u = unpack(old);
  ASSERT_EQ(u.np, 3);
  ASSERT_EQ(u.ns, 2);
  EXPECT_EQ(std::vector<double>(u.pts.begin(), u.pts.begin() + 6), (std::vector<double>{0, 0, 100, 0, 100, 50}));
  EXPECT_EQ(u.vals[0], 0.25);
  EXPECT_EQ(u.vals[1], 2.5);
  EXPECT_EQ(std::vector<int32_t>(u.pairs.begin(), u.pairs.begin() + 4), (std::vector<int32_t>{1, 2, 2, 3}));

  // ARBOLD packs the same words.
  Unpacked a = u;
  std::vector<double> rec(6, 0.0);
  ARBOLD(rec, a.pts, a.vals, a.pairs, a.np, a.ns, 1);
  for (size_t k = 0; k < old.size(); ++k) EXPECT_EQ(std::memcmp(&rec[k], &old[k], 8), 0) << "word " << k + 1;

  // Zero points: word 1 = 0 is read in the old layout and holds no points.
  const Unpacked z = unpack({0, 0, 5, 5});
  EXPECT_EQ(z.np, 0);
  EXPECT_EQ(z.ns, 0);
}

TEST(ARBSEC, HoldsCountsAndDropsSegmentsWithUnknownPoints) {
  struct Row {
    const char* name;
    std::vector<double> rec;
    int32_t np, ns;
  };
  const Row rows[] = {
      // Segment 2 runs to point 7 of 3.
      {"segment beyond the points", {3, 3, 0, 0, 1, 0, 1, 1, 0.1, 0.2, 0.3, 1, 2, 2, 7, 3, 1}, 3, 2},
      {"segment from point 0", {2, 1, 0, 0, 1, 0, 0.1, 0, 2}, 2, 0},
      {"old layout with 1e6 points is held to 200", {oldWord(1e6f, 5), 1, 2}, 200, 0},
      {"old layout with negative counts", {oldWord(-3, -4)}, 0, 0},
      {"empty record", {}, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const Unpacked u = unpack(r.rec);
    EXPECT_EQ(u.np, r.np);
    EXPECT_EQ(u.ns, r.ns);
  }
  const Unpacked u = unpack(rows[0].rec);
  EXPECT_EQ(u.vals[1], 0.3);
  EXPECT_EQ(u.pairs[2], 3);
  EXPECT_EQ(u.pairs[3], 1);
}

TEST(ARBSEG, SplitsThicknessAndCode) {
  struct Row {
    double v, thick, code;
  };
  // v < 1: s = 1000, m = nint(0.025355 * 1000 * 10000) = 253550: 253 / 10000 and 550.
  // v >= 1: s = 1, m = 253550: 253 / 10 and 550.
  // A large value: m = 2500000355 needs more than 32 bits.
  const Row rows[] = {{0.025355, 0.0253, 550}, {25.355, 25.3, 550}, {0.01, 0.01, 0}, {1.0, 1.0, 0},
                      {250000.0355, 250000.0, 355}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.v);
    double t = -1, c = -1;
    ARBSEG(r.v, t, c);
    EXPECT_EQ(t, r.thick);
    EXPECT_EQ(c, r.code);
  }
}

TEST(ARBSTR, StripsAlongEachSegment) {
  std::vector<double> strips;
  int32_t count = -1;
  ARBSTR(std::vector<double>{2, 1, 0, 0, 3, 4, 0.5, 1, 2}, strips, 4, count);
  // Length 5, value 0.5: four strips of area 5 * 0.5 / 4 at k/4 of the way.
  ASSERT_EQ(count, 4);
  EXPECT_EQ(strips, (std::vector<double>{0, 0, 0.625, 0.75, 1, 0.625, 1.5, 2, 0.625, 2.25, 3, 0.625}));
  ARBSTR(std::vector<double>{2, 1, 0, 0, 3, 4, 0.5, 1, 2}, strips, 0, count);
  EXPECT_EQ(count, 0);
}

TEST(ARBEXT, ExtentsOfThePoints) {
  double e1 = 0, e2 = 0;
  int32_t ierr = 7;
  ARBEXT(kTriangle, e1, e2, 6, ierr);
  EXPECT_EQ(e1, 100.0);
  EXPECT_EQ(e2, 50.0);
  EXPECT_EQ(ierr, 7);
  ARBEXT(std::vector<double>{0, 0}, e1, e2, 6, ierr);
  EXPECT_EQ(e1, -2e20);
  EXPECT_EQ(e2, -2e20);
  EXPECT_EQ(ierr, 7);
}

}  // namespace
}  // namespace sections
