// ARBOPN and Arbopn_IP: the open section's own points per segment, strips and their refinement,
// the imperfection of words 2 to 4, node codes, stored positions and the failures. Expected
// places are the generator's formulas, c + T^T (0, y, z), worked in the tests.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "dispmesh/arbopn.h"
#include "dispmesh/gentoolkit_testing.h"
#include "dms/dmstest_testing.h"
#include "dms/elemaccess.h"

namespace {

using dispmesh::testing::expectQuads;
using dispmesh::testing::kSweepPlacement;
using dispmesh::testing::kSweepXyz;
using dispmesh::testing::MeshArrays;

// A T: the flange from (-0.4, 0.3) to (0.4, 0.3) through the junction (0, 0.3), the web down to
// (0, -0.3); three segments from the junction (point 1) to points 2, 3 and 4.
const std::vector<double> kTy = {0, -0.4, 0.4, 0};
const std::vector<double> kTz = {0.3, 0.3, 0.3, -0.3};
const std::vector<double> kTvalues = {0.025, 0.0255, 0.015};

// The record of code `code` with the T from word 5, R words in all.
std::vector<double> tRecord(double code, std::size_t words = 30) {
  std::vector<double> r(words, 0.0);
  r[0] = code;
  r[4] = 4;  // points
  r[5] = 3;  // segments
  for (int p = 0; p < 4; ++p) r[6 + 2 * p] = kTy[static_cast<std::size_t>(p)], r[7 + 2 * p] = kTz[static_cast<std::size_t>(p)];
  for (int k = 0; k < 3; ++k) r[14 + static_cast<std::size_t>(k)] = kTvalues[static_cast<std::size_t>(k)];
  const double pairs[6] = {1, 2, 1, 3, 1, 4};
  for (int k = 0; k < 6; ++k) r[17 + static_cast<std::size_t>(k)] = pairs[k];
  return r;
}

// The station centre P1 + f (P2 - P1) of the sweep ends (1, 2, 3), (1.5, 2, 7.3).
std::array<double, 3> centre(double f) { return {1 + f * 0.5, 2 + f * 0.0, 3 + f * 4.3}; }

// Node k (1-based) lies at c + y (0, 1, 0) + z (-0.8, 0, 0.6), the sweep placement's axes.
void expectPlace(const MeshArrays& a, int64_t k, const std::array<double, 3>& c, double y, double z) {
  SCOPED_TRACE(::testing::Message() << "node " << k);
  const std::size_t i = static_cast<std::size_t>(k - 1);
  EXPECT_EQ(a.yzloc_[2 * i], y);
  EXPECT_EQ(a.yzloc_[2 * i + 1], z);
  EXPECT_NEAR(a.expcoo_[3 * i], c[0] - 0.8 * z, 1e-12);
  EXPECT_NEAR(a.expcoo_[3 * i + 1], c[1] + y, 1e-12);
  EXPECT_NEAR(a.expcoo_[3 * i + 2], c[2] + 0.6 * z, 1e-12);
}

TEST(ARBOPN, TSectionHasPointsOfItsOwnPerSegment) {
  MeshArrays a(40, 20, 80);
  int32_t ierr = 0;
  dispmesh::ARBOPN(a.sink, kSweepXyz, tRecord(4), kSweepPlacement, 7, std::vector<int32_t>{2, 0, 0, 0, 0}, 6, ierr);
  ASSERT_EQ(ierr, 0);
  // 3 stations of 6 nodes, 3 strips a station interval, none refined
  ASSERT_EQ(a.sink.nextNode, 19);
  ASSERT_EQ(a.sink.nextPoly, 7);
  const int own[6] = {1, 2, 1, 3, 1, 4};  // the section point of each own point
  for (int i = 0; i < 3; ++i) {
    const double f = i / 2.0;
    for (int j = 0; j < 6; ++j) {
      const int64_t k = 6 * i + j + 1;
      const std::size_t p = static_cast<std::size_t>(own[j] - 1);
      expectPlace(a, k, centre(f), kTy[p], kTz[p]);
      EXPECT_EQ(a.eta_[static_cast<std::size_t>(k - 1)], f);
      EXPECT_EQ(a.mastel_[static_cast<std::size_t>(k - 1)], 7);
      // the segment value and the segment number, two 4-byte reals in the node code
      double code = a.vrtxpr_[static_cast<std::size_t>(k - 1)], value = 0, segment = 0;
      dms::R4PACK(code, value, segment, 2);
      EXPECT_EQ(value, static_cast<double>(static_cast<float>(kTvalues[static_cast<std::size_t>(j / 2)])));
      EXPECT_EQ(segment, j / 2 + 1);
    }
  }
  // the junction has three display nodes per station
  EXPECT_EQ(a.expcoo_[0], a.expcoo_[6]);
  EXPECT_EQ(a.expcoo_[0], a.expcoo_[12]);
  expectQuads(a, 1, {{1, 2, 8, 7}, {3, 4, 10, 9}, {5, 6, 12, 11}, {7, 8, 14, 13}, {9, 10, 16, 15}, {11, 12, 18, 17}});
}

// The list (3, 5, 2), packed as 3050200 in word 2: the strips become 3, 5 and 2 quadrilaterals
// across, from the segment's start to its end.
TEST(ARBOPN, RefinesEachStripByItsDivisions) {
  MeshArrays a(40, 20, 80);
  int32_t ierr = 0;
  dispmesh::ARBOPN(a.sink, kSweepXyz, tRecord(4), kSweepPlacement, 7, std::vector<int32_t>{1, 3050200, 0, 0, 0}, 6,
                   ierr);
  ASSERT_EQ(ierr, 0);
  // 12 nodes and 3 strips, then 2 (d - 1) new nodes and d - 1 new polygons a strip
  EXPECT_EQ(a.sink.nextNode, 1 + 12 + 4 + 8 + 2);
  EXPECT_EQ(a.sink.nextPoly, 1 + 3 + 2 + 4 + 1);
  // the first strip's first cell takes its place: start, 1/3 across, its twin at station 2, start'
  expectQuads(a, 1, {{1, 13, 15, 7}});
  expectPlace(a, 13, centre(0), (2 * kTy[0] + 1 * kTy[1]) / 3, (2 * kTz[0] + 1 * kTz[1]) / 3);
  // the second strip keeps its start and end corners in its first cell
  EXPECT_EQ(a.mnpcex_[4], 3);
  EXPECT_EQ(a.mnpcex_[7], 9);
}

// A section of 120 segments in a row with a list of 120 entries of 2 (packed as -120, 2): the
// list holds 99 entries, the strips beyond them stay whole.
TEST(ARBOPN, SegmentsBeyondTheListStayWhole) {
  std::vector<double> rec(6 + 2 * 121 + 3 * 120, 0.0);
  rec[0] = 4;
  rec[4] = 121;
  rec[5] = 120;
  for (int p = 0; p < 121; ++p) rec[6 + 2 * static_cast<std::size_t>(p)] = 0.01 * p;
  const std::size_t v0 = 6 + 2 * 121, p0 = v0 + 120;
  for (std::size_t k = 0; k < 120; ++k) {
    rec[v0 + k] = 0.01;
    rec[p0 + 2 * k] = static_cast<double>(k + 1);
    rec[p0 + 2 * k + 1] = static_cast<double>(k + 2);
  }
  MeshArrays a(1000, 1000, 4000);
  int32_t ierr = 0;
  dispmesh::ARBOPN(a.sink, kSweepXyz, rec, kSweepPlacement, 1, std::vector<int32_t>{1, -120, 2, 0, 0}, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(a.sink.nextNode, 1 + 2 * 240 + 99 * 2);
  EXPECT_EQ(a.sink.nextPoly, 1 + 120 + 99);
}

// Code 4.1: the bow of words 2 to 4 (shape 0, 90 degrees: towards +y, amplitude 0.01 of L) moves
// the stations; words 11 to 13 belong to the section (read as a bow they give amplitude 0).
TEST(ARBOPN, ImperfectionFromWordsTwoToFour) {
  std::vector<double> rec = tRecord(4.1);
  rec[1] = 0, rec[2] = 90, rec[3] = 0.01;
  MeshArrays a(40, 20, 80);
  int32_t ierr = 0;
  dispmesh::ARBOPN(a.sink, kSweepXyz, rec, kSweepPlacement, 1, std::vector<int32_t>{2, 0, 0, 0, 0}, 6, ierr);
  ASSERT_EQ(ierr, 0);
  const double L = std::sqrt(0.5 * 0.5 + 4.3 * 4.3);
  const double pi1 = 3.14159f;
  const double e = L * 0.01 * std::sin(pi1 * 0.5);
  const double c = (90.0 - 180) * pi1 / 180;
  const double dy = -e * std::sin(c), dz = e * std::cos(c);  // local offset at mid-length
  std::array<double, 3> mid = centre(0.5);
  mid = {mid[0] - 0.8 * dz, mid[1] + dy, mid[2] + 0.6 * dz};
  for (int j = 0; j < 6; ++j) {
    const std::size_t p = static_cast<std::size_t>(j < 2 ? j : (j % 2 == 0 ? 0 : j / 2 + 1));
    expectPlace(a, 7 + j, mid, kTy[p], kTz[p]);
  }
  expectPlace(a, 1, centre(0), kTy[0], kTz[0]);  // no bow at the ends
}

TEST(ARBOPN, FailsWhenTheMeshIsFull) {
  const std::string kArbopn = "\n  *** ERROR IN ARBOPN  ***\n";
  struct Row {
    const char* name;
    int64_t nodes, polys;        // capacities (4 vertex words a polygon)
    int32_t division;            // list entry of every segment
    int32_t ierr;                // the word after the call
    int32_t nodesAfter, polysAfter;
    std::string screen;
    dispmesh::MeshCapacity refused;
  };
  const std::vector<Row> rows = {
      // 12 nodes asked, 11 booked: nothing written
      {"OneNodeShort", 11, 3, 1, -1, 1, 1, kArbopn, dispmesh::MeshCapacity::Nodes},
      {"OnePolygonShort", 12, 2, 1, -1, 1, 1, kArbopn, dispmesh::MeshCapacity::Polygons},
      // the strips fit, their refinement does not: the quad patch mesher's line, then ARBOPN's,
      // the word one below the mesher's -1
      {"RefinementRefused", 13, 10, 2, -2, 13, 4, "\n  *** ERROR IN Q4MSH1 ***\n" + kArbopn,
       dispmesh::MeshCapacity::Nodes},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    dmstest::ConsoleCapture screen;
    MeshArrays a(row.nodes, row.polys, 4 * row.polys);
    int32_t ierr = 0;
    const int32_t list = row.division * 1010100;  // (d, d, d, 0)
    dispmesh::ARBOPN(a.sink, kSweepXyz, tRecord(4), kSweepPlacement, 1, std::vector<int32_t>{1, list, 0, 0, 0}, 6,
                     ierr);
    EXPECT_EQ(ierr, row.ierr);
    EXPECT_EQ(screen.take(), row.screen);
    EXPECT_EQ(a.sink.nextNode, row.nodesAfter);
    EXPECT_EQ(a.sink.nextPoly, row.polysAfter);
    EXPECT_EQ(a.sink.refusals, 1);
    EXPECT_EQ(a.sink.firstRefusal.what, row.refused);
  }
}

// A section of no points and no segments draws nothing, whatever the stations asked: both
// generators return at once rather than walk 2^31 - 1 stations of nothing.
TEST(ARBOPN, NothingToDrawReturnsAtOnce) {
  std::vector<double> rec(30, 0.0);  // 0 points, 0 segments, no stored positions
  rec[0] = 4;
  for (const int32_t flag : {0, -99}) {
    SCOPED_TRACE(flag);
    dmstest::ConsoleCapture screen;
    MeshArrays a(40, 20, 80);
    int32_t ierr = 0;
    const auto start = std::chrono::steady_clock::now();
    dispmesh::ARBOPN(a.sink, kSweepXyz, rec, kSweepPlacement, 1, std::vector<int32_t>{2147483646, 0, 0, 0, flag}, 6,
                     ierr);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(screen.take(), "");
    EXPECT_EQ(a.sink.nextNode, 1);
    EXPECT_EQ(a.sink.nextPoly, 1);
    EXPECT_EQ(a.sink.refusals, 0);
  }
}

// The section's 4 points at the integration points: the stations stand evenly, their ETA are the
// positions stored from word h = 2 4 + 3 3 + 7 = 24; codes (1000 j + i)/1e6.
TEST(ArbopnIP, PointsAtTheStoredPositions) {
  std::vector<double> rec = tRecord(4, 26);
  rec[23] = 0.1, rec[24] = 0.5, rec[25] = 0.95;
  MeshArrays a(40, 20, 80);
  int32_t ierr = 0;
  dispmesh::ARBOPN(a.sink, kSweepXyz, rec, kSweepPlacement, 3, std::vector<int32_t>{2, 0, 0, 0, -99}, 6, ierr);
  ASSERT_EQ(ierr, 0);
  ASSERT_EQ(a.sink.nextNode, 13);
  ASSERT_EQ(a.sink.nextPoly, 7);
  const double eta[3] = {0.1, 0.5, 0.95};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 4; ++j) {
      const int64_t k = 4 * (i - 1) + j;
      expectPlace(a, k, centre((i - 1) / 2.0), kTy[static_cast<std::size_t>(j - 1)], kTz[static_cast<std::size_t>(j - 1)]);
      EXPECT_EQ(a.eta_[static_cast<std::size_t>(k - 1)], eta[i - 1]);
      EXPECT_EQ(a.vrtxpr_[static_cast<std::size_t>(k - 1)], (1000.0 * j + i) / 1000000.0);
      EXPECT_EQ(a.mastel_[static_cast<std::size_t>(k - 1)], 3);
    }
  // the segments (1, 2), (1, 3), (1, 4) between the section points, not split
  expectQuads(a, 1, {{1, 2, 6, 5}, {1, 3, 7, 5}, {1, 4, 8, 5}, {5, 6, 10, 9}, {5, 7, 11, 9}, {5, 8, 12, 9}});
}

TEST(ArbopnIP, StationsWithoutOrPastTheirPositions) {
  struct Row {
    const char* name;
    int32_t along;               // mesh word 1
    std::size_t words;           // record length
    std::vector<double> stored;  // words 24 on
    int32_t ierr;
    std::vector<double> eta, place;  // per station: ETA and the fraction of the length it stands at
  };
  const std::vector<Row> rows = {
      // word 25 not above 0.001: even positions
      {"NoPositions", 2, 30, {}, 0, {0, 0.5, 1}, {0, 0.5, 1}},
      // one station at the single stored position, for its place and its ETA
      {"OneStation", 0, 30, {0.3}, 0, {0.3}, {0.3}},
      {"OneStationWithoutPosition", 0, 23, {}, 0, {0}, {0}},
      // three positions wanted from words 24 to 26 of a record of 25 words: ARBOPN's failure
      {"PositionsPastTheRecord", 2, 25, {0.2, 0.6}, -1, {}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    dmstest::ConsoleCapture screen;
    std::vector<double> rec = tRecord(4, row.words);
    for (std::size_t i = 0; i < row.stored.size(); ++i) rec[23 + i] = row.stored[i];
    MeshArrays a(40, 20, 80);
    int32_t ierr = 0;
    dispmesh::ARBOPN(a.sink, kSweepXyz, rec, kSweepPlacement, 3, std::vector<int32_t>{row.along, 0, 0, 0, -99}, 6,
                     ierr);
    EXPECT_EQ(ierr, row.ierr);
    EXPECT_EQ(screen.take(), row.ierr == 0 ? "" : "\n  *** ERROR IN ARBOPN  ***\n");
    ASSERT_EQ(a.sink.nextNode, 1 + 4 * static_cast<int32_t>(row.eta.size()));
    for (std::size_t i = 0; i < row.eta.size(); ++i) {
      EXPECT_EQ(a.eta_[4 * i], row.eta[i]);
      expectPlace(a, static_cast<int64_t>(4 * i + 1), centre(row.place[i]), kTy[0], kTz[0]);
    }
  }
}

}  // namespace
