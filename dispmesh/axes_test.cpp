// NODTRA and NORM3P: axes of three points against the formula worked out independently, the
// failures for a second point on the first or a third point on the line, and the debug lines.
#include "dispmesh/axes.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "testsupport/testsupport.h"

namespace {

using P = std::array<double, 3>;
using T = std::array<double, 9>;

// Each expected matrix is written out in full, and the call must also stay silent at debug level
// 0.
TEST(NODTRA, BuildsAxesFromThreePoints) {
  struct Row {
    const char* name;
    P p1, p2, p3;
    T t;  // by columns: rows local x, y, z
  };
  // Traced for the 3-4-5 row: the first two points differ by (3, 4, 0), length 5, so local x is
  // (0.6, 0.8, 0) and stands in t[0], t[3], t[6]. The third point lies 7 above the first along
  // global z; local y is that direction crossed with local x, (-0.8, 0.6, 0), and the 7 cancels in
  // the scaling.
  const Row rows[] = {
      {"identity", {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
      // Vertical element, third point along global y (the beam-axes choice for vertical beams).
      {"vertical", {0, 0, 0}, {0, 0, 5}, {0, 1, 0}, {0.0, 1.0, 0.0, 0.0, 0.0, 1.0, 1.0, 0.0, 0.0}},
      {"horizontal 3-4-5",
       {1, 2, 3},
       {4, 6, 3},
       {1, 2, 10},
       {0.6, -0.7999999999999999, 0.0, 0.8, 0.6, -0.0, 0.0, 0.0, 1.0}},
      {"skew",
       {0.5, -1.25, 2},
       {3.1, 0.7, -4.2},
       {0.5, -1.25, 3},
       {0.37141909657246924, -0.6, 0.7085533534613261, 0.2785643224293519, 0.8, 0.5314150150959945, -0.8856916918266574,
        0.0, 0.4642738707155866}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testsupport::ScreenCapture screen;
    T t{};
    // Starts at a value other than 0, so the check below proves that a successful call sets ierr
    // itself.
    int32_t ierr = 5;
    dispmesh::NODTRA(r.p1, r.p2, r.p3, t, 0, 6, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(screen.text(), "");
    // Exact comparison: literals such as -0.7999999999999999 hold the rounding of the present
    // order of operations, so rearranging the arithmetic in NODTRA can break a row. The sign of a
    // zero is not checked, since -0.0 equals 0.0.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(t[i], r.t[i]) << i;
  }
}

TEST(NODTRA, FailsWithoutADirection) {
  struct Row {
    const char* name;
    P p1, p2, p3;
  };
  // The first row has no length for local x; the second has one, but its cross product for local y
  // is zero. Both end in the same message with DIVID 0.
  const Row rows[] = {
      {"second point on the first", {1, 2, 3}, {1, 2, 3}, {0, 0, 1}},
      // No guard in the formula: the third point on the line leaves local y without direction.
      {"third point on the line", {0, 0, 0}, {1, 0, 0}, {2, 0, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testsupport::ScreenCapture screen;
    T t{};
    int32_t ierr = 0;
    dispmesh::NODTRA(r.p1, r.p2, r.p3, t, 0, 6, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(screen.text(),
              "\n          **** ERROR IN NODTRA ****\n"
              "          Division by zero  ; DIVID =     0.000000\n\n");
  }
}

TEST(NODTRA, WritesDebugLinesByLevel) {
  const std::string entering = "\n\n   *****   ENTERING ROUTINE    -    NODTRA       \n\n\n";
  const std::string leaving = "\n\n   *****    LEAVING ROUTINE    -    NODTRA       \n\n\n";
  const std::string points =
      "   **  DEBUG INFO AFTER ENTERING  -  NODTRA  \n"
      "       COORD1(1:3)  =     0.000000    0.000000    0.000000\n"
      "       COORD2(1:3)  =     1.000000    0.000000    0.000000\n"
      "       COORD3(1:3)  =     0.000000    0.000000    1.000000\n";
  // Follows the arithmetic for the points below: the auxiliary vector (0, 0, 1) is point 3 minus
  // point 1, its cross product with local x gives local y (0, 1, 0), and local x with local y
  // gives local z (0, 0, 1). Each DIVID is the length divided by.
  const std::string working =
      "   **  DEBUG INFO BEFORE SECOND LINE IN TTRANS\n"
      "       XAUX         =     0.000000\n"
      "       YAUX         =     0.000000\n"
      "       ZAUX         =     1.000000\n"
      "       XDIFF        =     0.000000\n"
      "       YDIFF        =     1.000000\n"
      "       ZDIFF        =     0.000000\n"
      "       DIVID        =     1.000000\n"
      "   **  DEBUG INFO BEFORE THIRD LINE IN TTRANS\n"
      "       XDIFF        =     0.000000\n"
      "       YDIFF        =     0.000000\n"
      "       ZDIFF        =     1.000000\n"
      "       DIVID        =     1.000000\n";
  const std::string result =
      "   **  DEBUG INFO BEFORE LEAVING  :  TTRANS  \n"
      "       1.000000    0.000000    0.000000\n"
      "       0.000000    1.000000    0.000000\n"
      "       0.000000    0.000000    1.000000\n"
      "   **  DEBUG INFO BEFORE LEAVING  :  IERR =   0\n";
  struct Row {
    int32_t level;
    std::string text;
  };
  // The levels are cumulative: 2 adds the points, 3 the result, and 5 puts the working between
  // those two.
  const Row rows[] = {
      {1, entering + leaving},
      {2, entering + points + leaving},
      {3, entering + points + result + leaving},
      {5, entering + points + working + result + leaving},
  };
  const P p1{0, 0, 0}, p2{1, 0, 0}, p3{0, 0, 1};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.level);
    testsupport::ScreenCapture screen;
    T t{};
    int32_t ierr = 0;
    dispmesh::NODTRA(p1, p2, p3, t, r.level, 6, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(screen.text(), r.text);
  }
}

// The result keeps its full length, as NORM3P does not scale it to 1. The inputs are short binary
// fractions, so the products are exact and plain equality holds.
TEST(NORM3P, CrossesTheTwoDifferences) {
  const P a{1, 2, 3}, b{4, -1, 0.5}, c{0, 0, 1}, d{2, 3, -1};
  P n{};
  dispmesh::NORM3P(a, b, c, d, n);
  // (3, -3, -2.5) x (2, 3, -2)
  EXPECT_EQ(n, (P{13.5, 1.0, 15.0}));
}

}  // namespace
