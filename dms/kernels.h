// Dense matrix and vector kernels on column-major 8-byte reals and 32-bit integers.
// An M x N matrix A is stored without gaps: A(i,j) = a[(i-1)+(j-1)*M]; a vector is one column.
// An element count M*N of 0 or less is an empty operation. Spans must hold the elements the call
// addresses; a shorter span is a broken program contract (std::out_of_range).
#pragma once

#include <cstdint>
#include <span>

namespace dms {

// DOTPRD: sum over k = 0..n-1 of x(1+k*incx) * y(1+k*incy), in index order (unit strides: the
// first n mod 5 products one by one, then groups of five); 0 when n <= 0. Strides >= 0.
double DOTPRD(std::span<const double> x, std::span<const double> y, int32_t incx, int32_t incy, int32_t n);
// ICOPY: ib(i) := ia(i), i = 1..n; nothing when n <= 0.
void ICOPY(std::span<const int32_t> ia, std::span<int32_t> ib, int32_t n);
// IMASET: every element of the m x n integer matrix ia := is.
void IMASET(std::span<int32_t> ia, int32_t m, int32_t n, int32_t is);
// MATADD: c := a + b (isign >= 0) or a - b (isign < 0), element by element; c may be a or b.
void MATADD(std::span<const double> a, std::span<const double> b, std::span<double> c, int32_t m, int32_t n,
            int32_t isign);
// MATCOP: b := a (isign >= 0) or b := 0 - a (isign < 0), element by element; b may be a.
void MATCOP(std::span<const double> a, std::span<double> b, int32_t m, int32_t n, int32_t isign);
// MATPRD: with a (m x l), b (l x n), c (m x n): c := a b (iflag 0), c + a b (iflag > 0) or
// c - a b (iflag < 0); nothing when m, l or n <= 0. When c overlaps a or b, the overlapped
// operand is read from a copy taken before c is written.
void MATPRD(std::span<const double> a, std::span<const double> b, std::span<double> c, int32_t m, int32_t l,
            int32_t n, int32_t iflag);
// MATPRT: as MATPRD with b (n x l) transposed: c := a b^T, c + a b^T or c - a b^T.
void MATPRT(std::span<const double> a, std::span<const double> b, std::span<double> c, int32_t m, int32_t l,
            int32_t n, int32_t iflag);
// MATSCL: b := s a, element by element; b may be a.
void MATSCL(std::span<const double> a, std::span<double> b, int32_t m, int32_t n, double s);
// MATSET: every element of the m x n real matrix a := s.
void MATSET(std::span<double> a, int32_t m, int32_t n, double s);
// MINV: b := inverse of the n x n matrix a (Crout decomposition, row scaling, partial pivoting,
// pivot tolerance eps times the largest element). a is overwritten by its triangular factors,
// s (n) by the row norms, ipiv (n) by the row order. ierr: 0, -1 n < 1, -2 singular or
// near-singular; messages to lun when lun >= 0.
void MINV(std::span<double> a, std::span<double> b, std::span<double> s, std::span<int32_t> ipiv, double eps,
          int32_t n, int32_t lun, int32_t& ierr);
// VECNRM: v(1..n) divided by its first element of largest magnitude (iflag <= 0) or by its
// Euclidean length (iflag > 0), as v := (1/d) v. ierr: 0, or -1 (n <= 0 or d = 0, v unchanged).
void VECNRM(std::span<double> v, int32_t n, int32_t iflag, int32_t& ierr);
// VECTRA: v(k..k+n-1) of the m-vector v := a w (iflag 1) or a^T w (iflag 2) with a (n x n) and
// w (n words of work space); other iflag nothing. ierr: 0, or -1 when m <= 0, n < 1, k <= 0 or
// m < n+k-1 (message to lun when lun > 0).
void VECTRA(std::span<const double> a, std::span<double> v, std::span<double> w, int32_t m, int32_t n, int32_t k,
            int32_t iflag, int32_t lun, int32_t& ierr);

}  // namespace dms
