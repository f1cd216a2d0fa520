// Element access and word conversions.
#include "dms/elemaccess.h"

#include <cstring>
#include <stdexcept>

#include "dms/arrays.h"
#include "dms/bookwords.h"
#include "dms/dmskern.h"
#include "dms/failure.h"
#include "dms/fixtext.h"
#include "dms/recfmt.h"

namespace dms {

namespace {

namespace nr = numraf;
namespace kr = keyraf;

// The words of a 1-word book-keeping array as a sub-view; empty when it has no valid storage.
template <class W>
W bookView(W ws, std::string_view name) {
  int32_t a = 0, b = 0, c = 0;
  detail::arrayProps(ws, name, a, b, c);
  // The last word is c - 1 + a; it is summed in 64 bits so that a large length cannot wrap past
  // the bound.
  if (c <= 0 || b != 1 || a < 0 || c - 1 + int64_t{a} > ws.nwords()) return W();
  return ws.sub(c, a);
}

// Locates the element through the book-keeping arrays, checks its words against the array and the
// block, then widens the value. ierr is handed on only when a check fails, so a successful call
// leaves the caller's value as it was.
template <class W>
double getElement(W ws, std::string_view name, int64_t i, int64_t j, int64_t k, int32_t unit, int32_t& ierr) {
  auto fail = [&]() {
    failRoutine(unit, "ARGET", ierr);
    return 0.0;
  };
  if (i < 1 || j < 1 || k < 1) return fail();
  const int32_t pn = DMSPTR(ws, "NUMRAF", 0);
  const int32_t pk = DMSPTR(ws, "KEYRAF", 0);
  if (pn == 0 || pk == 0 || DMSERR(ws) < 0) return fail();
  const ConstWorkSpace numraf = bookView(ws, "NUMRAF"), keyraf = bookView(ws, "KEYRAF");
  // Tested before the row length is read, since bookView may have returned an empty view.
  if (numraf.nwords() < nr::kWords) return fail();
  const int32_t r = numraf.IWA(nr::kRowLength);

  const std::string_view nm = fxtrim(name);
  int32_t a = 0, b = 0, c = 0;
  detail::arrayProps(ws, nm, a, b, c);
  // Length 0 with 10 words an element means a known name without storage; its own message follows
  // the common one.
  if (a == 0 && b == 10) {
    failRoutine(unit, "ARGET", ierr);
    wrfmt(unit, "(/,2X,'*** Array not allocated : ',A,/,/)", nm);
    return 0.0;
  }
  const int32_t num = DMSNUM(ws, nm, 0);
  if (DMSERR(ws) < 0 || c <= 0 || num == 0) return fail();

  const int32_t type = detail::rowWord(keyraf, num, r, kr::kType);
  const int32_t dims = detail::rowWord(keyraf, num, r, kr::kDims);
  const int64_t d1 = dims / 10000, d2 = dims % 10000;
  // i runs fastest, then j, then k: with d1 = 12 and d2 = 3, (2, 3, 1) gives 2 + 12 x 2 = 26. In
  // 128 bits even the largest j and k cannot overflow ahead of the range test.
  const __int128 e128 = i + static_cast<__int128>(d1) * ((j - 1) + static_cast<__int128>(d2) * (k - 1));
  // The range of e alone is not enough: with d1 = 12, i = 13 would read element (1, 2). With d1 =
  // 0, j and k drop out and e = i.
  if (e128 < 1 || e128 > a || (d1 >= 1 && i > d1) || (d2 >= 1 && j > d2)) return fail();
  const int64_t e = static_cast<int64_t>(e128);

  // The words read must lie inside the array's storage and the block.
  const int64_t stored = int64_t{a} * b;
  const int64_t width = type == static_cast<int32_t>(ArrayType::Dp) ? 2 : 1;
  // An 8-byte array starting at word 413 has its element 2 at 413 + 2 x 1 = 415.
  const int64_t first = c + width * (e - 1);
  if (width * e > stored || first - 1 + width > ws.nwords()) return fail();
  const ConstWorkSpace v(ws);
  switch (type) {
    case static_cast<int32_t>(ArrayType::In): return static_cast<double>(v.IWA(first));
    case static_cast<int32_t>(ArrayType::Sp): return static_cast<double>(v.R4(first));
    case static_cast<int32_t>(ArrayType::Dp): {
      double x;
      std::memcpy(&x, v.bytes(first, 2), sizeof x);
      return x;
    }
    default: return fail();
  }
}

void checkRun(int64_t n, std::size_t bufSize) {
  expects(n <= static_cast<int64_t>(bufSize), "copy run within its buffer");
}

}  // namespace

double ARGET(WorkSpace ws, std::string_view name, int64_t i, int64_t j, int64_t k, int32_t unit, int32_t& ierr) {
  return getElement(ws, name, i, j, k, unit, ierr);
}
double ARGET(ConstWorkSpace ws, std::string_view name, int64_t i, int64_t j, int64_t k, int32_t unit,
             int32_t& ierr) {
  return getElement(ws, name, i, j, k, unit, ierr);
}

void ARCPDP(UnboundedRealArray array, int64_t pos, int64_t n, std::span<double> buf, int32_t direction) {
  if (n <= 0) return;
  checkRun(n, buf.size());
  // Element e starts at word 2e - 1: pointer 2 and pos 3 give element 4, words 7 and 8.
  std::byte* w = array.space().bytes(2 * (array.pointer() + pos - 1) - 1, 2 * n);
  if (direction == 1) std::memcpy(buf.data(), w, static_cast<std::size_t>(n) * 8);
  else std::memcpy(w, buf.data(), static_cast<std::size_t>(n) * 8);
}

void ARCPIN(UnboundedIntArray array, int64_t pos, int64_t n, std::span<int32_t> buf, int32_t direction) {
  if (n <= 0) return;
  checkRun(n, buf.size());
  std::byte* w = array.space().bytes(array.pointer() + pos - 1, n);
  if (direction == 1) std::memcpy(buf.data(), w, static_cast<std::size_t>(n) * 4);
  else std::memcpy(w, buf.data(), static_cast<std::size_t>(n) * 4);
}

void ARCPSP(UnboundedFloatArray array, int64_t pos, int64_t n, std::span<float> buf, int32_t direction) {
  if (n <= 0) return;
  checkRun(n, buf.size());
  std::byte* w = array.space().bytes(array.pointer() + pos - 1, n);
  if (direction == 1) std::memcpy(buf.data(), w, static_cast<std::size_t>(n) * 4);
  else std::memcpy(w, buf.data(), static_cast<std::size_t>(n) * 4);
}

namespace {
// A 8-byte value rounded to 4 bytes, magnitudes above 1.0e38 limited to the 4-byte 1.0e38.
float toSingle(double x) {
  // The limit applies below the largest 4-byte real, so 3.0e38 becomes 1.0e38 although it would
  // fit. A NaN fails both comparisons and reaches the cast.
  if (x > 1.0e38) return 1.0e38f;
  if (x < -1.0e38) return -1.0e38f;
  return static_cast<float>(x);
}
}  // namespace

void SPDPCV(std::span<float> sp, std::span<double> dp, int64_t n, int32_t direction) {
  if (n <= 0) return;
  checkRun(n, sp.size());
  checkRun(n, dp.size());
  for (std::size_t m = 0; m < static_cast<std::size_t>(n); ++m) {
    if (direction == 1) dp[m] = sp[m];
    else sp[m] = toSingle(dp[m]);
  }
}

// These arrays carry no length to check n against. Widening needs sp and dp in separate words: if
// both began at the same word, dp(1) would overwrite sp(2) before it is read.
void SPDPCV(UnboundedFloatArray sp, UnboundedRealArray dp, int64_t n, int32_t direction) {
  for (int64_t m = 1; m <= n; ++m) {
    if (direction == 1) dp(m) = static_cast<double>(static_cast<float>(sp(m)));
    else sp(m) = toSingle(dp(m));
  }
}

void R4PACK(double& word, double& x, double& y, int32_t mode) {
  float h[2];
  if (mode == 1) {
    h[0] = static_cast<float>(x);
    h[1] = static_cast<float>(y);
    std::memcpy(&word, h, sizeof h);
  } else if (mode == 2) {
    std::memcpy(h, &word, sizeof h);
    x = h[0];
    y = h[1];
  }
}

// For example P(m) = 10 and a = 3 give e = 12 and first = 23.
void IWRDRG(int64_t m, UnboundedIntArray p, int64_t a, int64_t& first, int64_t& e) {
  e = int64_t{p(m)} + a - 1;
  first = 2 * e - 1;
}

}  // namespace dms
