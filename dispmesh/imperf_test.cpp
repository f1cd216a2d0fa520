// The imperfection offset: the request flag, the bow shapes, the placement into global axes and
// the dent radius. Expected values from an independent evaluation of the formulas.
#include "dispmesh/imperf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The fraction is taken from the nearest integer: -2.9 is -3 + 0.1, 2.9 is 3 - 0.1.
TEST(IMPFLG, FirstDecimalOne) {
  struct Row {
    double x;
    bool expected;
  };
  const std::vector<Row> rows = {{1.1, true},  {3.1, true},  {1.0, false}, {1.2, false},
                                 {1.6, false}, {16.1, true}, {0.1, true},  {2.9, false}, {-2.9, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.x);
    EXPECT_EQ(dispmesh::IMPFLG(row.x), row.expected);
  }
}

TEST(IMPSHP, OffsetsByShape) {
  struct Row {
    const char* name;
    int32_t s;
    double a, A, L, f;
    double offset[3];
  };
  const std::vector<Row> rows = {
      // full L A at mid-length towards +y (sin of the 4-byte pi is not 1)
      {"SineMid", 0, 90, 0.01, 10, 0.5, {0, 0.09999999999983933, 1.2675907950553737e-07}},
      {"SineEnd", 0, 0, 0.01, 10, 0.0, {0, 0, 0}},
      {"SineOblique", 0, 45, 0.002, 12, 0.3, {0, 0.013729492186046592, -0.013729439976012116}},
      {"SineMinusFull", 1, 180, 0.003, 8, 0.25, {0, 0, -0.00702944800737155}},
      {"SinePlusFull", 2, 30, 0.003, 8, 0.7, {0, -0.0017044548213792298, 0.0029521879462123205}},
      // radius 0.4 L is below L/2: R = 0.501 L
      {"ArcSmallRadius", 10, 0, 8, 20, 0.3, {0, 2.1686453268711927e-05, -8.554201148050655}},
      {"ArcMid", 10, 90, 30, 20, 0.5, {0, 1.7157287525367195, 2.174841973530879e-06}},
      {"EvenArcStart", 11, 0, 30, 20, 0.0, {0, 0, 0}},
      {"EvenArcEnd", 11, 0, 30, 20, 1.0, {0, 0, 0}},
      {"EvenArcShift", 11, 270, 30, 20, 0.2, {-0.07476513311429045, -1.0942451987007138, 1.3870551414087917e-06}},
      {"UnknownShape", 5, 90, 0.01, 10, 0.5, {0, 0, 0}},
      // a zero-length element has no arc
      {"ArcZeroLength", 11, 0, 0, 0, 0.3, {0, 0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    double offset[3] = {7, 7, 7};
    dispmesh::IMPSHP(row.s, row.a, row.A, row.L, row.f, offset);
    for (int d = 0; d < 3; ++d) EXPECT_EQ(offset[d], row.offset[d]) << d;
  }
}

TEST(IMPCOO, AddsOffsetInGlobalAxes) {
  const double c = 0.955336489125606, s = 0.29552020666133955;
  const std::vector<double> placement = {c, 0, -s, s, 0, c, 0, -1, 0, 9, 9, 9};
  double point[3] = {1.5, -2.0, 0.25};
  int32_t ierr = -4;  // a failure already recorded stays
  dispmesh::IMPCOO(0, 90, 0.01, 10, 0.5, point, placement, 6, ierr);
  EXPECT_EQ(ierr, -4);
  EXPECT_EQ(point[0], 1.4999999625401306);
  EXPECT_EQ(point[1], -1.999999878902426);
  EXPECT_EQ(point[2], 0.15000000000016067);
}

TEST(DENRAD, FlattensInsideTheDent) {
  struct Row {
    const char* name;
    double t, f, r, d, a, L;
    double expected;
  };
  const double top = 1.57079625;
  const std::vector<Row> rows = {
      {"NoDent", top, 0.5, 0.5, 0.0, 0, 10, 0.5},
      {"DentCentre", top, 0.5, 0.5, 0.1, 0, 10, 0.4},
      {"DentSide", 1.7, 0.5, 0.5, 0.1, 0, 10, 0.4033621035807442},
      // axial half-length 2c = 0.2: f = 0.49 halfway, f = 0.45 outside
      {"DentHalfway", 1.7, 0.49, 0.5, 0.1, 0, 10, 0.45168105179037216},
      {"BeyondAxialEnd", 1.7, 0.45, 0.5, 0.1, 0, 10, 0.5},
      // depth ratio 0.6: flat at 0.1 r, not a negative distance
      {"DeepDent", top, 0.5, 0.5, 0.6, 0, 10, 0.05000000074505806},
      {"Opposite", top + M_PI, 0.5, 0.5, 0.6, 0, 10, 0.5},
      // just below a full turn the angle is folded
      {"FoldedAngle", 6.28, 0.5, 0.5, 0.1, -90, 10, 0.4000020294713462},
      // not folded: kept as the other way round
      {"UnfoldedAngle", 0.1, 0.5, 0.5, 0.1, 270, 10, 0.5},
      {"NearEnd", 1.6, 0.1, 0.5, 0.1, 0, 10, 0.5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(dispmesh::DENRAD(row.t, row.f, row.r, row.d, row.a, row.L), row.expected);
  }
}

}  // namespace
