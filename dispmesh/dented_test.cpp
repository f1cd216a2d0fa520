// The dented tube (lenpla, LSMesh_A1, LSMesh1) and the integration-point tube (Cone_IP):
// spacings, tables, nodes, codes, quadrilaterals and failures.
#include "dispmesh/dented.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispmesh/meshsink_testing.h"
#include "dms/dmstest_testing.h"

namespace {

using dispmesh::testing::MeshArrays;

// P1 and P2 along global z, L = 8; local x = +z, local y = +x, local z = +y (columns of T).
const std::vector<double> kXyz = {1, 2, 3, 1, 2, 11};
const std::vector<double> kPlacement = {0, 1, 0, 0, 0, 1, 1, 0, 0, 1, 2, 3};
const std::vector<double> kAxis = {0, 0, 8};
const std::string kClosing = "\n *** error return from lenpla \n";

TEST(lenpla, GradedSpacing) {
  struct Row {
    const char* name;
    double x0, b;
    int64_t nl, ns;
    double fsh;
    std::vector<double> x;
  };
  const std::vector<Row> rows = {
      // ns = 2: q = (C - 1)/k = 19/9 directly, first interval 0.05
      {"RatioDirect", 0, 1, 10, 2, 0.5,
       {0.0, 0.05, 0.15555555555555556, 0.2611111111111111, 0.3666666666666667, 0.47222222222222227,
        0.5777777777777778, 0.6833333333333333, 0.788888888888889, 0.8944444444444446, 1.0000000000000002}},
      // ns = 4: bracketing by 0.1 and 0.01, then Newton's method (q = 1.8862499580285559)
      {"RatioByNewton", 45, 135, 8, 4, static_cast<double>(0.2f),
       {45.0, 48.37500005029142, 54.74109375349998, 66.74913773398299, 89.39931018817411, 112.04948264236523,
        134.69965509655634, 157.34982755074748, 180.0000000049386}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<double> x;
    int32_t ierr = 0;
    dispmesh::lenpla(x, row.x0, row.b, row.nl, row.ns, row.fsh, 6, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(x, row.x);
  }
}

TEST(lenpla, Failures) {
  struct Row {
    const char* name;
    int64_t nl, ns;
    double fsh;
    int32_t ierr;  // on entry
    std::string screen;
  };
  const std::vector<Row> rows = {
      {"OneInterval", 1, 0, static_cast<double>(0.2f), 0,
       "     numbers out of range, nl=    1 ns=    0 fsh=   0.200000E+00\n" + kClosing},
      {"GrowingAll", 4, 5, 0.5, 0, "     numbers out of range, nl=    4 ns=    5 fsh=   0.500000E+00\n" + kClosing},
      {"ShrinkNotAllowed", 4, 2, 1.0, 0, "     numbers out of range, nl=    4 ns=    2 fsh=   0.100000E+01\n" + kClosing},
      // ns = 1: no interval grows, F stays above 0 up to q = 20
      {"NoRatio", 3, 1, static_cast<double>(0.2f), 0,
       "     b is out of range, increase number of init. steps\n" + kClosing},
      // an earlier failure: only the closing lines
      {"FailedBefore", 10, 2, 0.5, -1, kClosing},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    dmstest::ConsoleCapture screen;
    std::vector<double> x;
    int32_t ierr = row.ierr;
    dispmesh::lenpla(x, 0, 1, row.nl, row.ns, row.fsh, 6, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(screen.take(), row.screen);
  }
}

TEST(LSMeshA1, StationsAndAngles) {
  // n = 12, rel = 0.1: stations graded from 0 to 0.45 and 0.55 to 1 (lenpla nl 5, ns 2).
  // m = 24, nD = 8, W = 90, a = 10: -45 .. 33.75 across the dent, 45 .. 180 graded, the mirror
  // image back to 311.625, all shifted by 10 degrees.
  int64_t n = 12, m = 24;
  dispmesh::DentTables t;
  int32_t ierr = 0;
  dispmesh::LSMesh_A1(n, m, 8, 0.1, 90, 10, t, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(n, 12);
  EXPECT_EQ(m, 24);
  const std::vector<double> pos = {0.0, 0.10349999986588954, 0.20699999973177907, 0.3104999995976686,
                                   0.4139999994635582, 0.45, 0.55, 0.5860000005364419, 0.6895000004023314,
                                   0.7930000002682209, 0.8965000001341105, 1.0};
  const std::vector<double> ang = {
      -0.6108646999266788, -0.41451533209310343, -0.21816596425952814, -0.021816596425952812,
      0.1745327714076225,  0.37088213924119784,  0.5672315070747731,   0.7635808749083485,
      0.9599302427419237,  1.0188350539697464,   1.1299442516759068,   1.3395239711857387,
      1.7348437083147954,  2.130163445443852,    2.5254831825729087,   2.9208029197019654,
      3.3161226568310225,  3.7114423937876895,   4.106762130916747,    4.502081868045804,
      4.897401605174859,   5.292721342303916,    5.502301061813748,    5.613410259519909};
  EXPECT_EQ(t.pos, pos);
  EXPECT_EQ(t.ang, ang);
  EXPECT_EQ(t.axflag, (std::vector<int32_t>{0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(t.cflag, (std::vector<int32_t>{1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(LSMeshA1, AnglesWithoutGradedSpacing) {
  struct Row {
    const char* name;
    int64_t m, nD;
    double W;
    int32_t ierr;
    std::string screen;
    std::vector<double> ang;
  };
  const std::vector<Row> rows = {
      // a dent wider than 259.99 degrees: the 4 points outside spread evenly from 135 degrees
      {"WideDent", 6, 2, 270, 0, "",
       {-2.3561924140029036, 0.0, 2.3561924140029036, 2.7488911496700545, 3.141589885337205, 3.5342886210043556}},
      // 2 points outside: lenpla refuses 1 interval (its lines only), the points stand evenly at 45
      // and 180 and the tables are made
      {"SpacingRefused", 10, 8, 90, 0,
       "     numbers out of range, nl=    1 ns=    0 fsh=   0.200000E+00\n" + kClosing,
       {-0.7853974713343013, -0.5890481035007259, -0.39269873566715063, -0.19634936783357532, 0.0,
        0.19634936783357532, 0.39269873566715063, 0.5890481035007259, 0.7853974713343013, 3.141589885337205}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    dmstest::ConsoleCapture screen;
    int64_t n = 3, m = row.m;
    dispmesh::DentTables t;
    int32_t ierr = 0;
    dispmesh::LSMesh_A1(n, m, row.nD, 0.1, row.W, 0, t, 6, ierr);
    EXPECT_EQ(ierr, row.ierr);
    EXPECT_EQ(screen.take(), row.screen);
    EXPECT_EQ(t.ang, row.ang);
  }
}

TEST(LSMeshA1, CountsMadeEvenOrRefused) {
  struct Row {
    const char* name;
    int64_t n, m, nD;
    int64_t nOut, mOut;
    int32_t ierr;
    std::string screen;
  };
  const std::vector<Row> rows = {
      // n = 3: only the two stations around the dent; 15 points outside become 14
      {"OddCounts", 3, 23, 8, 2, 22, 0, ""},
      // n = 1: at least the two stations around the dent
      {"OneStation", 1, 23, 8, 2, 22, 0, ""},
      // more points around than the tables hold
      {"TablesFull", 12, 10001, 8, 12, 10001, -1, "*** ERROR IN LSMesh_A1 ***\n*** Illegal Mesh Param ***\n"},
      // fewer points around than across the dent
      {"TooFewAround", 12, 5, 8, 12, 5, -1, "*** ERROR IN LSMesh_A1 ***\n*** Illegal Mesh Param ***\n"},
      // no point across the dent is taken as one: 23 points outside become 22
      {"NoDentPoints", 3, 24, 0, 2, 23, 0, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    dmstest::ConsoleCapture screen;
    int64_t n = row.n, m = row.m;
    dispmesh::DentTables t;
    int32_t ierr = 0;
    dispmesh::LSMesh_A1(n, m, row.nD, 0.1, 90, 0, t, 6, ierr);
    EXPECT_EQ(ierr, row.ierr);
    EXPECT_EQ(screen.take(), row.screen);
    EXPECT_EQ(n, row.nOut);
    EXPECT_EQ(m, row.mOut);
    if (row.ierr == 0) {
      EXPECT_EQ(t.pos, (std::vector<double>{0.45, 0.55}));
    } else {
      EXPECT_TRUE(t.pos.empty());
    }
  }
}

// Eight points around a dent of four: the graded spacing outside the dent has one interval per
// level and cannot be found; lenpla says so, the even spacing stands and the tube is drawn.
TEST(LSMeshA1, EvenSpacingWhereTheGradedOneFails) {
  dmstest::ConsoleCapture screen;
  int64_t n = 3, m = 8;
  dispmesh::DentTables t;
  int32_t ierr = 0;
  dispmesh::LSMesh_A1(n, m, 4, 0.1, 60, 10, t, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(screen.take(), "     b is out of range, increase number of init. steps\n" + kClosing);
  EXPECT_EQ(m, 8);
  // -30, -15, 0, 15 across the dent; 30, 105, 180 evenly to the far side; 255 mirrored; all + 10
  const double deg[8] = {-30, -15, 0, 15, 30, 105, 180, 255};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(t.ang[i], (deg[i] + 10) / 57.29583) << i;
  EXPECT_EQ(t.pos, (std::vector<double>{0.45, 0.55}));
}

TEST(LSMesh1, DentBoundaryAndQuadrilaterals) {
  // 2 stations at 0.45 and 0.55 (dent zone 0.8 of L = 8); 12 points: 4 across a 60-degree dent
  // from -30 degrees, 8 outside; the first 5 points of both stations lie on the dent's boundary.
  MeshArrays a(30, 20, 80);
  std::vector<double> crodat(20, 0.0);
  crodat[0] = 1;
  crodat[1] = 0.5;
  crodat[2] = 0.5;
  crodat[3] = 0.8;
  crodat[16] = 60;
  crodat[19] = 4;
  int32_t ierr = 0;
  dispmesh::LSMesh1(a.sink, kXyz, crodat, kPlacement, 5, 3, 12, kAxis, 0.5, 0.0, 6, ierr);
  ASSERT_EQ(ierr, 0);
  ASSERT_EQ(a.sink.nextNode, 25);
  ASSERT_EQ(a.sink.nextPoly, 13);
  for (int32_t k = 1; k <= 24; ++k) {
    SCOPED_TRACE(k);
    const int32_t point = (k - 1) % 12 + 1;
    EXPECT_EQ(a.vrtxpr_[k - 1], point <= 5 ? -1.0 : 0.0);
    EXPECT_EQ(a.eta_[k - 1], k <= 12 ? 0.45 : 0.55);
    EXPECT_EQ(a.mastel_[k - 1], 5);
  }
  // point 3 stands at 0 degrees: on local axis 2 (global +x)
  EXPECT_EQ(a.expcoo_[3 * 3 - 3], 1.5);
  EXPECT_EQ(a.expcoo_[3 * 3 - 2], 2.0);
  EXPECT_EQ(a.expcoo_[3 * 3 - 1], 6.6);
  EXPECT_EQ(a.expcoo_[3 * 15 - 1], 7.4);
  // (j, k + 1), (j + 1, k + 1), (j + 1, k), (j, k); the last closes the ring
  EXPECT_EQ(std::vector<int32_t>(a.mnpcex_.begin(), a.mnpcex_.begin() + 4), (std::vector<int32_t>{2, 14, 13, 1}));
  EXPECT_EQ(std::vector<int32_t>(a.mnpcex_.begin() + 44, a.mnpcex_.begin() + 48),
            (std::vector<int32_t>{1, 13, 24, 12}));
  EXPECT_EQ(a.mpnpcx_[12], 49);
}

TEST(LSMesh1, FailsBeyondItsNodesOrTheMesh) {
  struct Row {
    const char* name;
    int64_t m;
    int64_t nodes, polys;  // capacities
    int32_t nodesWritten;
    std::string screen;
  };
  const std::vector<Row> rows = {
      // 4 stations of 2502 points: the 10001st node fails
      {"NodeLimit", 2502, 10010, 10010, 10000,
       "\n  *** ERROR IN  LSMesh1***\n  Max Nodes Exceeded, MXNODE & actual: 10000 10001\n"},
      {"NodeArraysFull", 12, 30, 40, 30, "\n  *** ERROR IN  LSMesh1***\n"},
      {"PolygonsFull", 12, 60, 20, 48, "\n  *** ERROR IN  LSMesh1***\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    dmstest::ConsoleCapture screen;
    MeshArrays a(row.nodes, row.polys, 4 * row.polys);
    std::vector<double> crodat(20, 0.0);
    crodat[1] = 0.5;
    crodat[2] = 0.5;
    crodat[16] = 270;  // wide: the points outside are spread evenly, no graded spacing
    crodat[19] = 2;
    int32_t ierr = 0;
    dispmesh::LSMesh1(a.sink, kXyz, crodat, kPlacement, 1, 4, row.m, kAxis, 0.5, 0.0, 6, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(screen.take(), row.screen);
    EXPECT_EQ(a.sink.nextNode, 1 + row.nodesWritten);
    EXPECT_EQ(a.sink.nextPoly, 1);
  }
}

TEST(ConeIP, StationsPointsAndCodes) {
  struct Row {
    const char* name;
    int64_t n, m;
    std::vector<double> positions;  // record words 21 on (empty: none)
    int64_t nOut, mOut;
    std::vector<double> eta;  // per station
  };
  const std::vector<Row> rows = {
      {"Even", 3, 4, {}, 3, 4, {0.0, 0.5, 1.0}},
      {"Defaults", 0, 0, {}, 3, 8, {0.0, 0.5, 1.0}},
      {"FromRecord", 3, 4, {0.0, 0.3, 1.0}, 3, 4, {0.0, 0.3, 1.0}},
      // one station: at its stored position (word 21, here none: 0), no quadrilateral
      {"OneStation", 1, 4, {}, 1, 4, {0.0}},
      {"OneStationAtItsPosition", 1, 4, {0.37}, 1, 4, {0.37}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MeshArrays a(30, 20, 80);
    std::vector<double> crodat(23, 0.0);
    crodat[1] = 0.5;
    crodat[2] = 0.5;
    for (std::size_t i = 0; i < row.positions.size(); ++i) crodat[20 + i] = row.positions[i];
    int64_t n = row.n, m = row.m;
    int32_t ierr = 0;
    dispmesh::Cone_IP(a.sink, kXyz, crodat, kPlacement, 4, n, m, 6, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(n, row.nOut);
    EXPECT_EQ(m, row.mOut);
    ASSERT_EQ(a.sink.nextNode, 1 + n * m);
    ASSERT_EQ(a.sink.nextPoly, 1 + (n - 1) * m);
    for (int64_t k = 1; k <= n; ++k)
      for (int64_t l = 1; l <= m; ++l) {
        const int64_t node = (k - 1) * m + l;
        EXPECT_EQ(a.eta_[node - 1], row.eta[k - 1]);
        EXPECT_EQ(a.mastel_[node - 1], 4);
      }
  }
}

TEST(ConeIP, NodeOfPointTwoAtStationThree) {
  MeshArrays a(30, 20, 80);
  std::vector<double> crodat(20, 0.0);
  crodat[1] = 0.5;
  crodat[2] = 0.5;
  int64_t n = 3, m = 4;
  int32_t ierr = 0;
  dispmesh::Cone_IP(a.sink, kXyz, crodat, kPlacement, 4, n, m, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(a.vrtxpr_[9], 0.002003);
  // station 2, point 2 at 6.28318 / 4 (testdata/cone_values.py)
  EXPECT_EQ(a.expcoo_[3 * 6 - 3], 1.0000006633974483);
  EXPECT_EQ(a.expcoo_[3 * 6 - 2], 2.49999999999956);
  EXPECT_EQ(a.expcoo_[3 * 6 - 1], 7.0);
  EXPECT_EQ(a.yzloc_[2 * 6 - 2], 6.633974483387664e-07);
  EXPECT_EQ(a.yzloc_[2 * 6 - 1], 0.4999999999995599);
  EXPECT_EQ(std::vector<int32_t>(a.mnpcex_.begin(), a.mnpcex_.begin() + 4), (std::vector<int32_t>{2, 6, 5, 1}));
}

TEST(ConeIP, Failures) {
  const std::string kMaxNodes = "*** ERROR IN Cone_IP        ***\n*** Max Nodes Exceeded      ***\n";
  struct Row {
    const char* name;
    int64_t n, m;
    int64_t nodes, polys;  // capacities
    double word22;
    int32_t nodesWritten;
    std::string screen;
  };
  const std::vector<Row> rows = {
      {"NodeLimit", 2001, 1, 2100, 2100, 0, 2000, kMaxNodes},
      {"NodeArraysFull", 3, 4, 10, 20, 0, 10, kMaxNodes},
      {"PolygonsFull", 3, 4, 20, 7, 0, 12, kMaxNodes},
      // 5 positions wanted from a record of 23 words
      {"PositionsBeyondRecord", 5, 4, 30, 30, 0.5, 0, "*** ERROR IN Cone_IP        ***\n***                         ***\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    dmstest::ConsoleCapture screen;
    MeshArrays a(row.nodes, row.polys, 4 * row.polys);
    std::vector<double> crodat(23, 0.0);
    crodat[21] = row.word22;
    int64_t n = row.n, m = row.m;
    int32_t ierr = -2;  // lowered by one
    dispmesh::Cone_IP(a.sink, kXyz, crodat, kPlacement, 1, n, m, 6, ierr);
    EXPECT_EQ(ierr, -3);
    EXPECT_EQ(screen.take(), row.screen);
    EXPECT_EQ(a.sink.nextNode, 1 + row.nodesWritten);
    EXPECT_EQ(a.sink.nextPoly, 1);
  }
}

}  // namespace
