#include "dms/kernels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "dms/failure.h"
#include "dms/recfmt.h"

namespace dms {

namespace {

// Refuses a span too short for the count of elements the call addresses.
template <class T>
void need(std::span<T> s, int64_t count, const char* routine, const char* what) {
  if (count > static_cast<int64_t>(s.size()))
    contractFailed(std::string(routine) + ": " + what + " holds " + std::to_string(s.size()) + " elements, " +
                   std::to_string(count) + " addressed");
}

// Elements an m x n matrix addresses; 0 for an empty matrix.
int64_t count2(int32_t m, int32_t n) {
  return (m <= 0 || n <= 0) ? 0 : static_cast<int64_t>(m) * n;
}

// True when the first count elements of x and y share storage.
bool overlaps(const double* x, int64_t nx, const double* y, int64_t ny) {
  std::less<const double*> lt;
  return nx > 0 && ny > 0 && lt(x, y + ny) && lt(y, x + nx);
}

// The product kernel of MATPRD and MATPRT: c(i,j) := p, c(i,j) + p or c(i,j) - p with p the dot
// product of row i of a (stride m) and column j of b (stride 1) or, transposed, row j of b
// (stride n).
void product(std::span<const double> a, std::span<const double> b, std::span<double> c, int32_t m, int32_t l,
             int32_t n, int32_t iflag, bool transposed, const char* routine) {
  if (m <= 0 || l <= 0 || n <= 0) return;
  const int64_t na = static_cast<int64_t>(m) * l, nb = static_cast<int64_t>(l) * n,
                nc = static_cast<int64_t>(m) * n;
  need(a, na, routine, "A");
  need(b, nb, routine, "B");
  need(c, nc, routine, "C");
  // A result sharing storage with an operand would overwrite operand elements still to be read;
  // the operand is then read from a copy taken before any element of C is written.
  std::vector<double> acopy, bcopy;
  if (overlaps(a.data(), na, c.data(), nc)) {
    acopy.assign(a.begin(), a.begin() + na);
    a = acopy;
  }
  if (overlaps(b.data(), nb, c.data(), nc)) {
    bcopy.assign(b.begin(), b.begin() + nb);
    b = bcopy;
  }
  for (int32_t j = 1; j <= n; ++j) {
    for (int32_t i = 1; i <= m; ++i) {
      double p = transposed ? DOTPRD(a.subspan(i - 1), b.subspan(j - 1), m, n, l)
                            : DOTPRD(a.subspan(i - 1), b.subspan(static_cast<std::size_t>(j - 1) * l), m, 1, l);
      double& cij = c[(i - 1) + static_cast<std::size_t>(j - 1) * m];
      if (iflag == 0)
        cij = p;
      else if (iflag > 0)
        cij = cij + p;
      else
        cij = cij - p;
    }
  }
}

void minvHeader(int32_t lun) { wrfmt(lun, "(/,/,/,' *** ERROR RETURN FROM  K O R  LIBRARY ROUTINE MINV')"); }

void minvSingular(int32_t lun, int32_t& ierr) {
  ierr = -2;
  if (lun >= 0) {
    minvHeader(lun);
    wrfmt(lun, "(/,5X,'SINGULAR OR NEAR-SINGULAR MATRIX')");
  }
}

}  // namespace

double DOTPRD(std::span<const double> x, std::span<const double> y, int32_t incx, int32_t incy, int32_t n) {
  if (n <= 0) return 0.0;
  expects(incx >= 0 && incy >= 0, "DOTPRD: strides not negative");
  need(x, 1 + static_cast<int64_t>(n - 1) * incx, "DOTPRD", "X");
  need(y, 1 + static_cast<int64_t>(n - 1) * incy, "DOTPRD", "Y");
  // Strictly in index order: the unit-stride groups of five add their products left to right,
  // which is the same sequence.
  double sum = 0.0;
  std::size_t ix = 0, iy = 0;
  for (int32_t k = 0; k < n; ++k, ix += incx, iy += incy) sum = sum + x[ix] * y[iy];
  return sum;
}

void ICOPY(std::span<const int32_t> ia, std::span<int32_t> ib, int32_t n) {
  if (n <= 0) return;
  need(ia, n, "ICOPY", "IA");
  need(ib, n, "ICOPY", "IB");
  for (int32_t i = 0; i < n; ++i) ib[i] = ia[i];
}

void IMASET(std::span<int32_t> ia, int32_t m, int32_t n, int32_t is) {
  const int64_t k = count2(m, n);
  need(ia, k, "IMASET", "IA");
  for (int64_t i = 0; i < k; ++i) ia[i] = is;
}

void MATADD(std::span<const double> a, std::span<const double> b, std::span<double> c, int32_t m, int32_t n,
            int32_t isign) {
  const int64_t k = count2(m, n);
  need(a, k, "MATADD", "A");
  need(b, k, "MATADD", "B");
  need(c, k, "MATADD", "C");
  if (isign >= 0)
    for (int64_t i = 0; i < k; ++i) c[i] = a[i] + b[i];
  else
    for (int64_t i = 0; i < k; ++i) c[i] = a[i] - b[i];
}

void MATCOP(std::span<const double> a, std::span<double> b, int32_t m, int32_t n, int32_t isign) {
  const int64_t k = count2(m, n);
  need(a, k, "MATCOP", "A");
  need(b, k, "MATCOP", "B");
  if (isign >= 0)
    for (int64_t i = 0; i < k; ++i) b[i] = a[i];
  else  // 0 - a, so +0 stays +0
    for (int64_t i = 0; i < k; ++i) b[i] = 0.0 - a[i];
}

void MATPRD(std::span<const double> a, std::span<const double> b, std::span<double> c, int32_t m, int32_t l,
            int32_t n, int32_t iflag) {
  product(a, b, c, m, l, n, iflag, false, "MATPRD");
}

void MATPRT(std::span<const double> a, std::span<const double> b, std::span<double> c, int32_t m, int32_t l,
            int32_t n, int32_t iflag) {
  product(a, b, c, m, l, n, iflag, true, "MATPRT");
}

void MATSCL(std::span<const double> a, std::span<double> b, int32_t m, int32_t n, double s) {
  const int64_t k = count2(m, n);
  need(a, k, "MATSCL", "A");
  need(b, k, "MATSCL", "B");
  for (int64_t i = 0; i < k; ++i) b[i] = s * a[i];
}

void MATSET(std::span<double> a, int32_t m, int32_t n, double s) {
  const int64_t k = count2(m, n);
  need(a, k, "MATSET", "A");
  for (int64_t i = 0; i < k; ++i) a[i] = s;
}

void MINV(std::span<double> a, std::span<double> b, std::span<double> s, std::span<int32_t> ipiv, double eps,
          int32_t n, int32_t lun, int32_t& ierr) {
  if (n < 1) {
    ierr = -1;
    if (lun >= 0) {
      minvHeader(lun);
      wrfmt(lun, "(/,5X,'ILLEGAL MATRIX DIMENSION  N =',I6)", n);
    }
    return;
  }
  const std::size_t nn = static_cast<std::size_t>(n);
  need(a, count2(n, n), "MINV", "A");
  need(b, count2(n, n), "MINV", "B");
  auto A = [&](int32_t i, int32_t j) -> double& { return a[(i - 1) + (j - 1) * nn]; };
  auto B = [&](int32_t i, int32_t j) -> double& { return b[(i - 1) + (j - 1) * nn]; };
  // The storage from element (i,j) on: walked with stride n along a row, stride 1 down a column.
  auto at = [&](int32_t i, int32_t j) { return std::span<const double>(a).subspan((i - 1) + (j - 1) * nn); };
  auto bat = [&](int32_t i, int32_t j) { return std::span<const double>(b).subspan((i - 1) + (j - 1) * nn); };

  if (n == 1) {
    // A single element: only an exact zero is singular; the tolerance is not used.
    if (A(1, 1) != 0.0) {
      ierr = 0;
      B(1, 1) = 1.0 / A(1, 1);
    } else {
      minvSingular(lun, ierr);
    }
    return;
  }
  need(s, n, "MINV", "S");
  need(ipiv, n, "MINV", "IPIV");

  ierr = 0;
  double amax = 0.0;
  for (int32_t i = 1; i <= n; ++i) ipiv[i - 1] = i;
  for (std::size_t k = 0; k < nn * nn; ++k) amax = std::max(amax, std::fabs(a[k]));
  const double tol = amax * eps;

  // Row norms for the scaled pivot choice.
  for (int32_t i = 1; i <= n; ++i) {
    double q = DOTPRD(at(i, 1), at(i, 1), n, n, n);
    if (q <= 0.0) return minvSingular(lun, ierr);
    s[i - 1] = std::sqrt(q);
  }

  // Crout decomposition of the row-permuted matrix: L on and below the diagonal, U above it
  // with a unit diagonal that is not stored.
  for (int32_t j = 1; j <= n; ++j) {
    if (j >= 2)
      for (int32_t i = j; i <= n; ++i) A(i, j) = A(i, j) - DOTPRD(at(i, 1), at(1, j), n, 1, j - 1);
    int32_t p = j;
    double best = std::fabs(A(j, j)) * s[j - 1];
    for (int32_t i = j + 1; i <= n; ++i) {
      double prod = std::fabs(A(i, j)) * s[i - 1];
      if (prod > best) {
        best = prod;
        p = i;
      }
    }
    if (best == 0.0 || std::fabs(A(p, j)) < tol) return minvSingular(lun, ierr);
    if (p != j) {
      std::swap(s[j - 1], s[p - 1]);
      std::swap(ipiv[j - 1], ipiv[p - 1]);
      for (int32_t k = 1; k <= n; ++k) std::swap(A(j, k), A(p, k));
    }
    const double v = 1.0 / A(j, j);
    if (j == 1) {
      for (int32_t k = 2; k <= n; ++k) A(1, k) = v * A(1, k);
    } else {
      for (int32_t k = j + 1; k <= n; ++k) A(j, k) = (A(j, k) - DOTPRD(at(j, 1), at(1, k), n, 1, j - 1)) * v;
    }
  }

  // Column l of the inverse of L U is column ipiv(l) of the inverse of A: forward substitution
  // with L from the unit vector e(l), then back substitution with U.
  for (int32_t l = 1; l <= n; ++l) {
    const int32_t c = ipiv[l - 1];
    for (int32_t i = 1; i < l; ++i) B(i, c) = 0.0;
    B(l, c) = 1.0 / A(l, l);
    for (int32_t i = l + 1; i <= n; ++i) B(i, c) = -DOTPRD(at(i, l), bat(l, c), n, 1, i - l) / A(i, i);
    for (int32_t i = n - 1; i >= 1; --i) B(i, c) = B(i, c) - DOTPRD(at(i, i + 1), bat(i + 1, c), n, 1, n - i);
  }
}

void VECNRM(std::span<double> v, int32_t n, int32_t iflag, int32_t& ierr) {
  if (n <= 0) {
    ierr = -1;
    return;
  }
  need(v, n, "VECNRM", "V");
  ierr = 0;
  double d = 0.0;
  if (iflag <= 0) {
    // The first element of largest magnitude, with its sign.
    for (int32_t i = 0; i < n; ++i)
      if (std::fabs(v[i]) > std::fabs(d)) d = v[i];
  } else {
    d = std::sqrt(DOTPRD(v, v, 1, 1, n));
  }
  if (d == 0.0) {
    ierr = -1;
    return;
  }
  MATSCL(v, v, n, 1, 1.0 / d);
}

void VECTRA(std::span<const double> a, std::span<double> v, std::span<double> w, int32_t m, int32_t n, int32_t k,
            int32_t iflag, int32_t lun, int32_t& ierr) {
  if (m <= 0 || n < 1 || k <= 0 || static_cast<int64_t>(m) < static_cast<int64_t>(n) + k - 1) {
    ierr = -1;
    if (lun > 0)
      wrfmt(lun,
            "(/,/,/,' *** ERROR RETURN FROM  K O R  LIBRARY ROUTINE VECTRA',/,/,5X,'ILLEGAL MATRIX DIMENSION(S) :  "
            "M, N  =',2I8,/,5X,'AND/OR SUBMATRIX POSITION            =',I8)",
            m, n, k);
    return;
  }
  ierr = 0;
  if (iflag != 1 && iflag != 2) return;
  const std::size_t nn = static_cast<std::size_t>(n);
  need(a, count2(n, n), "VECTRA", "A");
  need(v, m, "VECTRA", "V");
  need(w, n, "VECTRA", "W");
  const std::size_t v0 = static_cast<std::size_t>(k - 1);
  for (std::size_t i = 0; i < nn; ++i) {
    double sum = 0.0;
    for (std::size_t j = 0; j < nn; ++j) sum = sum + (iflag == 1 ? a[i + j * nn] : a[j + i * nn]) * v[v0 + j];
    w[i] = sum;
  }
  for (std::size_t i = 0; i < nn; ++i) v[v0 + i] = w[i];
}

}  // namespace dms
