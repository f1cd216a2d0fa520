/*
 * Checks the dense kernels against results worked out beforehand, mostly in tables of named rows
 * that one loop runs and labels with SCOPED_TRACE. Values are compared exactly, signs of zeros
 * included, because the order of additions and the use of reciprocals show only in the last bits.
 * Matrices are written column by column. Printed refusals are read back through a ScreenCapture,
 * and the final test covers spans too short for the call.
 */
#include "dms/failure.h"
#include "dms/kernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "dms/luntab.h"
#include "testsupport/testsupport.h"

namespace {

using testsupport::ScreenCapture;

using Vec = std::vector<double>;

// The == comparison takes 0.0 and -0.0 as equal, so the sign bit is compared as well. ASSERT_EQ on
// the sizes leaves only this helper, which keeps the loop inside both vectors while the calling
// test goes on.
void expectBits(const Vec& got, const Vec& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i], want[i]);
    EXPECT_EQ(std::signbit(got[i]), std::signbit(want[i]));
  }
}

// Doubles just above 1e16 are 2 apart, so 1e16 + 1 is a tie that rounds back to 1e16. Cancelling
// the two large terms first would turn the 0 of the first row into 3. In "three before", summing
// the group of five apart from the first two products would give 2 instead of 4.
TEST(DOTPRD, SumsStrictlyInIndexOrder) {
  struct Row {
    const char* name;
    Vec x, y;
    int32_t incx, incy, n;
    double want;
  } rows[] = {
      // Five products of one group: 1e16 absorbs each 1 before -1e16 cancels it.
      {"group of five", {1e16, 1, 1, 1, -1e16}, {1, 1, 1, 1, 1}, 1, 1, 5, 0.0},
      // n = 7: two single products, then a group; the ones are absorbed all the same.
      {"seven", {1, 1e16, 1, 1, 1, 1, -1e16}, {1, 1, 1, 1, 1, 1, 1}, 1, 1, 7, 0.0},
      // 1 + 1 first makes 2, which survives next to 1e16 (ulp 2).
      {"order kept", {1, 1, 1e16, -1e16}, {1, 1, 1, 1}, 1, 1, 4, 2.0},
      // 1 + 1 + 1 = 3, and 1e16 + 3 rounds to the even 1e16 + 4.
      {"three before", {1, 1, 1, 1e16, -1e16, 0, 0}, {1, 1, 1, 1, 1, 0, 0}, 1, 1, 7, 4.0},
      {"strides 2 and 0", {1, 99, 2, 99, 3}, {4}, 2, 0, 3, 24.0},
      {"n zero", {1}, {1}, 1, 1, 0, 0.0},
      {"n negative", {}, {}, 1, 1, -3, 0.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(dms::DOTPRD(r.x, r.y, r.incx, r.incy, r.n), r.want);
  }
}

TEST(Kernels, EmptyCountsChangeNothing) {
  Vec a{1, 2}, b{3, 4}, c{5, 6};
  std::vector<int32_t> ia{7, 8}, ib{9, 10};
  for (auto [m, n] : {std::pair{0, 2}, std::pair{2, 0}, std::pair{-1, 3}}) {
    SCOPED_TRACE(m * 10 + n);
    dms::MATSET(a, m, n, 9.0);
    dms::IMASET(ia, m, n, 9);
    dms::MATCOP(a, b, m, n, -1);
    dms::MATADD(a, b, c, m, n, 1);
    dms::MATSCL(a, b, m, n, 2.0);
    dms::MATPRD(a, b, c, m, 1, n, 0);
    dms::MATPRT(a, b, c, m, 1, n, 0);
  }
  // Here c has one element to address, and an empty inner sum would set it to 0. That c[0] stays 5
  // shows that an l of 0 or less writes nothing.
  dms::MATPRD(a, b, c, 1, 0, 1, 0);  // L = 0
  dms::MATPRT(a, b, c, 1, -1, 1, 0);
  dms::ICOPY(ia, ib, 0);
  expectBits(a, {1, 2});
  expectBits(b, {3, 4});
  expectBits(c, {5, 6});
  EXPECT_EQ(ia, (std::vector<int32_t>{7, 8}));
  EXPECT_EQ(ib, (std::vector<int32_t>{9, 10}));
}

TEST(Kernels, ElementwiseKernels) {
  Vec a{1.5, -0.0, 0.0, 2.0}, b(4), c(4);
  dms::MATCOP(a, b, 2, 2, 1);
  expectBits(b, {1.5, -0.0, 0.0, 2.0});
  // A negative sign computes 0 - a: both zeros become +0.
  dms::MATCOP(a, b, 2, 2, -1);
  expectBits(b, {-1.5, 0.0, 0.0, -2.0});
  dms::MATADD(a, Vec{1, 1, 1, 1}, c, 2, 2, 0);
  expectBits(c, {2.5, 1, 1, 3});
  dms::MATADD(a, Vec{1, 1, 1, 1}, c, 4, 1, -1);
  expectBits(c, {0.5, -1, -1, 1});
  // The result may be an operand of the same shape.
  dms::MATADD(c, c, c, 2, 2, 1);
  expectBits(c, {1, -2, -2, 2});
  dms::MATSCL(c, c, 2, 2, -0.5);
  expectBits(c, {-0.5, 1, 1, -1});
  // Only the first 1 * 3 elements are set, so the old -1 in the fourth must survive.
  dms::MATSET(c, 1, 3, 7.0);
  expectBits(c, {7, 7, 7, -1});
  std::vector<int32_t> ia(5, 0), ib(5, 0);
  dms::IMASET(ia, 2, 2, -4);
  EXPECT_EQ(ia, (std::vector<int32_t>{-4, -4, -4, -4, 0}));
  dms::ICOPY(std::vector<int32_t>{1, 2, 3}, ib, 3);
  EXPECT_EQ(ib, (std::vector<int32_t>{1, 2, 3, 0, 0}));
}

TEST(MATPRD, ModesAndTranspose) {
  // A (2x3) = [1 2 3; 4 5 6], B (3x2) = [7 8; 9 10; 11 12], A B = [58 64; 139 154].
  const Vec a{1, 4, 2, 5, 3, 6}, b{7, 9, 11, 8, 10, 12}, bt{7, 8, 9, 10, 11, 12};
  // Starting from -1 shows that mode 0 overwrites: the first element is 1*7 + 2*9 + 3*11 = 58, and
  // adding it to the old value would give 57.
  Vec c(4, -1.0);
  dms::MATPRD(a, b, c, 2, 3, 2, 0);
  expectBits(c, {58, 139, 64, 154});
  dms::MATPRD(a, b, c, 2, 3, 2, 1);  // adds: doubles
  expectBits(c, {116, 278, 128, 308});
  dms::MATPRD(a, b, c, 2, 3, 2, -1);
  expectBits(c, {58, 139, 64, 154});
  dms::MATPRD(a, b, c, 2, 3, 2, -1);
  expectBits(c, {0, 0, 0, 0});
  // MATPRT with B given as its transpose (2x3).
  dms::MATPRT(a, bt, c, 2, 3, 2, 0);
  expectBits(c, {58, 139, 64, 154});
  // Only the sign of iflag matters: 5 adds as 1 does, and -2 below subtracts as -1 does.
  dms::MATPRT(a, bt, c, 2, 3, 2, 5);
  expectBits(c, {116, 278, 128, 308});
  dms::MATPRT(a, bt, c, 2, 3, 2, -2);
  expectBits(c, {58, 139, 64, 154});
  // Each element is one in-order dot product: the ones vanish beside 1e16.
  Vec r(1);
  dms::MATPRD(Vec{1e16, 1, 1, 1, -1e16}, Vec{1, 1, 1, 1, 1}, r, 1, 5, 1, 0);
  EXPECT_EQ(r[0], 0.0);
}

// Without the copy, a product written in place would read its own output: once 19 stands in
// A(1,1), element (1,2) becomes 19*6 + 2*8 = 130 instead of 22. The add and subtract rows also
// need the old c, as in 1 + 19 = 20 and 5 - 19 = -14.
TEST(MATPRD, ResultSharingAnOperandGivesTheProduct) {
  // A = [1 2; 3 4], B = [5 6; 7 8]: A B = [19 22; 43 50]; A B^T = [17 23; 39 53].
  struct Row {
    const char* name;
    bool transposed, intoA;
    int32_t iflag;
    Vec want;
  } rows[] = {
      {"C is A", false, true, 0, {19, 43, 22, 50}},
      {"C is B", false, false, 0, {19, 43, 22, 50}},
      {"C is A, add", false, true, 1, {20, 46, 24, 54}},
      {"C is B, subtract", false, false, -1, {-14, -36, -16, -42}},
      {"transposed, C is A", true, true, 0, {17, 39, 23, 53}},
      {"transposed, C is B", true, false, 1, {22, 46, 29, 61}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Vec a{1, 3, 2, 4}, b{5, 7, 6, 8};
    // This must be a reference, so that c and the operand are the same storage; a copy would leave
    // the overlap untested.
    Vec& c = r.intoA ? a : b;
    if (r.transposed)
      dms::MATPRT(a, b, c, 2, 2, 2, r.iflag);
    else
      dms::MATPRD(a, b, c, 2, 2, 2, r.iflag);
    expectBits(c, r.want);
  }
}

// In the first row the divisor is -3 and not the later 3, so the last element becomes -1. Plain
// division would give exactly 1 for 49/49 and 0.6 for 3/5, and those rows would fail.
TEST(VECNRM, DividesByMultiplyingWithTheReciprocal) {
  struct Row {
    const char* name;
    Vec v;
    int32_t iflag;
    int32_t ierr;
    Vec want;
  } rows[] = {
      // The first element of largest magnitude, -3, with its sign.
      {"largest", {1, -3, 3}, 0, 0, {-0.3333333333333333, 1, -1}},
      // 49 * (1/49) is not 1.
      {"reciprocal", {49}, -1, 0, {0.9999999999999999}},
      // (3, 4) / 5 by 1/5: 3 * 0.2 = 0.6000000000000001.
      {"euclidean", {3, 4}, 1, 0, {0.6000000000000001, 0.8}},
      {"zero vector", {0, -0.0, 0}, 0, -1, {0, -0.0, 0}},
      {"zero vector euclidean", {0, 0}, 1, -1, {0, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Vec v = r.v;
    int32_t ierr = 99;
    dms::VECNRM(v, static_cast<int32_t>(v.size()), r.iflag, ierr);
    EXPECT_EQ(ierr, r.ierr);
    expectBits(v, r.want);
  }
  Vec v{2};
  int32_t ierr = 0;
  dms::VECNRM(v, 0, 0, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(v[0], 2.0);
}

// Mode 1 takes the rows of A: 1*1 + 2*2 = 5, 1*2 + 3*3 = 11, 4*1 + 1*3 = 7. Mode 2 takes its
// columns: 1*1 + 4*3 = 13, 2*1 + 1*2 = 4, 3*2 + 1*3 = 9.
TEST(VECTRA, TransformsTheSubVector) {
  // A (3x3) = [1 2 0; 0 1 3; 4 0 1], sub-vector (1, 2, 3) at K = 3 of a 5-vector.
  const Vec a{1, 0, 4, 2, 1, 0, 0, 3, 1};
  struct Row {
    const char* name;
    int32_t iflag;
    Vec want;
  } rows[] = {
      {"A v", 1, {10, 20, 5, 11, 7}},
      {"A^T v", 2, {10, 20, 13, 4, 9}},
      {"other mode changes nothing", 3, {10, 20, 1, 2, 3}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Vec v{10, 20, 1, 2, 3}, w{-1, -1, -1};
    int32_t ierr = 99;
    // k counts from 1, and m = 5 equals n + k - 1, the smallest m that is accepted.
    dms::VECTRA(a, v, w, 5, 3, 3, r.iflag, 6, ierr);
    EXPECT_EQ(ierr, 0);
    expectBits(v, r.want);
    if (r.iflag == 3) expectBits(w, {-1, -1, -1});
  }
}

// The row "past the end" needs 3 + 4 - 1 = 6 elements where m is 5. VECTRA prints only for lun >
// 0, so unit 0 is silent here, while MINV is silent only below 0.
TEST(VECTRA, RefusesASubVectorOutsideTheVector) {
  const Vec a(9, 1.0);
  struct Row {
    const char* name;
    int32_t m, n, k, lun;
    const char* out;
  } rows[] = {
      {"past the end", 5, 3, 4, 6,
       "\n\n\n *** ERROR RETURN FROM  K O R  LIBRARY ROUTINE VECTRA\n\n"
       "     ILLEGAL MATRIX DIMENSION(S) :  M, N  =       5       3\n"
       "     AND/OR SUBMATRIX POSITION            =       4\n"},
      {"K zero", 5, 3, 0, 6,
       "\n\n\n *** ERROR RETURN FROM  K O R  LIBRARY ROUTINE VECTRA\n\n"
       "     ILLEGAL MATRIX DIMENSION(S) :  M, N  =       5       3\n"
       "     AND/OR SUBMATRIX POSITION            =       0\n"},
      {"N zero, silent unit", 5, 0, 1, 0, ""},
      {"M zero, silent unit", 0, 1, 1, -6, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ScreenCapture screen;
    Vec v{1, 2, 3, 4, 5}, w(3, 0.0);
    int32_t ierr = 0;
    dms::VECTRA(a, v, w, r.m, r.n, r.k, 1, r.lun, ierr);
    EXPECT_EQ(ierr, -1);
    expectBits(v, {1, 2, 3, 4, 5});
    EXPECT_EQ(screen.text(), r.out);
  }
}

// The exact inverse has the columns (-2/3, -2/3, 1), (-4/3, 11/3, -2) and (1, -2, 1). The expected
// digits keep the rounding of each step, so even an algebraically equal rearrangement of the
// kernel can fail here.
TEST(MINV, InvertsWithScaledPartialPivoting) {
  // Expected bits from the decomposition and substitution steps carried out in IEEE doubles.
  Vec a{1, 4, 7, 2, 5, 8, 3, 6, 10}, b(9, -9.0), s(3);
  std::vector<int32_t> ipiv(3);
  int32_t ierr = 99;
  dms::MINV(a, b, s, ipiv, 1e-12, 3, 6, ierr);
  EXPECT_EQ(ierr, 0);
  expectBits(b, {-0.6666666666666656, -0.6666666666666686, 1.0000000000000009, -1.3333333333333344,
                 3.6666666666666687, -2.000000000000001, 1.0000000000000002, -2.0000000000000004,
                 1.0000000000000002});
  // The factors replace a: the lower one has the pivots 7, 3/7 and 1 on its diagonal, and the
  // upper one, with an implied diagonal of 1, starts with 8/7 and 10/7.
  expectBits(a, {7, 4, 1, 1.1428571428571428, 0.4285714285714288, 0.8571428571428572, 1.4285714285714284,
                 0.6666666666666681, 0.9999999999999991});
  // The norms move with their rows: the first is sqrt(49 + 64 + 100), that of the original third
  // row, which ipiv names first.
  expectBits(s, {14.594519519326424, 8.774964387392123, 3.7416573867739413});
  EXPECT_EQ(ipiv, (std::vector<int32_t>{3, 2, 1}));

  // A permutation of powers of two inverts exactly; its row order shows the exchange.
  Vec p{0, 4, 0, 2, 0, 0, 0, 0, 8}, pinv(9);
  // The matrix is [0 2 0; 4 0 0; 0 0 8]; the zero in its corner cannot be a pivot, so rows 1 and 2
  // must change places.
  dms::MINV(p, pinv, s, ipiv, 0.0, 3, 6, ierr);
  EXPECT_EQ(ierr, 0);
  expectBits(pinv, {0, 0.5, -0.0, 0.25, -0.0, -0.0, 0, 0, 0.125});
  EXPECT_EQ(ipiv, (std::vector<int32_t>{2, 1, 3}));

  Vec one{-4}, oneInv{0};
  dms::MINV(one, oneInv, s, ipiv, 0.5, 1, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(oneInv[0], -0.25);
}

TEST(MINV, ReportsIllegalAndSingularMatrices) {
  const std::string header = "\n\n\n *** ERROR RETURN FROM  K O R  LIBRARY ROUTINE MINV\n";
  const std::string singular = header + "\n     SINGULAR OR NEAR-SINGULAR MATRIX\n";
  struct Row {
    const char* name;
    Vec a;
    int32_t n;
    double eps;
    int32_t lun, ierr;
    std::string out;
  } rows[] = {
      {"n zero", {}, 0, 0.0, 6, -1, header + "\n     ILLEGAL MATRIX DIMENSION  N =     0\n"},
      {"n negative, no unit", {}, -2, 0.0, -1, -1, ""},
      // A single zero element fails whatever the tolerance.
      {"one zero element", {0}, 1, 0.0, 6, -2, singular},
      {"zero row", {1, 0, 2, 0}, 2, 0.0, 6, -2, singular},
      // [1 2; 2 4]: the second pivot is exactly 0.
      {"zero pivot", {1, 2, 2, 4}, 2, 0.0, 6, -2, singular},
      // [2 1; 1 2] with eps 1: the second pivot 1.5 is below the largest element 2.
      {"pivot below tolerance", {2, 1, 1, 2}, 2, 1.0, 6, -2, singular},
      {"singular, negative unit", {0}, 1, 0.0, -1, -2, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ScreenCapture screen;
    // MINV overwrites a, so each row works on a copy; s and ipiv have room for 2, the largest n in
    // the table.
    Vec a = r.a, b(r.a.size()), s(2);
    std::vector<int32_t> ipiv(2);
    int32_t ierr = 0;
    dms::MINV(a, b, s, ipiv, r.eps, r.n, r.lun, ierr);
    EXPECT_EQ(ierr, r.ierr);
    EXPECT_EQ(screen.text(), r.out);
  }
  // The same matrix passes with a looser tolerance.
  Vec a{2, 1, 1, 2}, b(4), s(2);
  std::vector<int32_t> ipiv(2);
  int32_t ierr = 5;
  // The tolerance is now 0.5 * 2 = 1, which the second pivot, 2 - 1 * 0.5 = 1.5, passes. The exact
  // inverse is [2 -1; -1 2] / 3.
  dms::MINV(a, b, s, ipiv, 0.5, 2, 6, ierr);
  EXPECT_EQ(ierr, 0);
  expectBits(b, {0.6666666666666666, -0.3333333333333333, -0.3333333333333333, 0.6666666666666666});
}

// A 2 x 2 matrix needs four elements and a holds three. DOTPRD with stride 2 and n = 3 reaches
// element 1 + 2*2 = 5, and with stride -1 its second term would lie at position 0, before the
// span.
TEST(Kernels, RefuseSpansShorterThanTheCall) {
  Vec a(3), b(4);
  std::vector<int32_t> ia(1);
  EXPECT_THROW(dms::MATSET(a, 2, 2, 0.0), dms::ContractViolation);
  EXPECT_THROW(dms::MATCOP(a, b, 2, 2, 1), dms::ContractViolation);
  EXPECT_THROW(dms::MATPRD(b, a, b, 2, 2, 2, 0), dms::ContractViolation);
  EXPECT_THROW(dms::DOTPRD(a, b, 2, 1, 3), dms::ContractViolation);
  EXPECT_THROW(dms::DOTPRD(a, b, -1, 1, 2), dms::ContractViolation);
  EXPECT_THROW(dms::ICOPY(ia, ia, 2), dms::ContractViolation);
}

}  // namespace
