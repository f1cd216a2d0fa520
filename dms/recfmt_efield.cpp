// RECFMT's E fields, exact to the last digit (dms/recfmt_efield.h).
//
// The digits of a field are found as one integer by double arithmetic where its error bound
// proves the rounding exact (a value next to a rounding tie is decided exactly, ties to even),
// and written from a table of digit pairs; any other value takes the general exact conversion
// (std::to_chars). The E fields of the long tables (1P,E12.3, E16.8, 1P,E16.8) have a writer
// each, made for their width, digits and scale factor, and a loop for a row's run of them (with
// AVX-512 where the processor has it: the digits of 8 values at a time).
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#include <immintrin.h>

#include "dms/recfmt_fields.h"

namespace dms::detail {

namespace {

// The pairs of decimal digits "00" to "99", one after the other.
constexpr auto kDigitPairs = [] {
  std::array<char, 200> t{};
  for (int i = 0; i < 100; ++i) {
    t[static_cast<size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    t[static_cast<size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return t;
}();

// Writes the last n decimal digits of v at out, leading zeros kept, two at a time from the right;
// returns the digits above them (v / 10**n). T: 32-bit arithmetic where the value allows it.
template <class T>
T putDigits(char* out, int32_t n, T v) {
  for (; n >= 2; n -= 2, v /= 100) std::memcpy(out + n - 2, kDigitPairs.data() + 2 * (v % 100), 2);
  if (n == 1) {
    out[0] = static_cast<char>('0' + v % 10);
    v /= 10;
  }
  return v;
}

// Writes v (v < 10**(before+after)) at out as its first `before` digits, the point and the
// other `after` digits, leading zeros kept; straight into the field, right to left.
[[gnu::always_inline]] inline void putPointed(char* out, int32_t before, int32_t after, uint64_t v) {
  if (v <= UINT32_MAX) {
    const auto v32 = static_cast<uint32_t>(v);
    putDigits<uint32_t>(out, before, putDigits<uint32_t>(out + before + 1, after, v32));
  } else {
    putDigits<uint64_t>(out, before, putDigits<uint64_t>(out + before + 1, after, v));
  }
  out[before] = '.';
}

// Fills the w characters at out with blanks; a field of 8 to 24 characters by two or three
// stores of eight (the last overlapping the ones before).
[[gnu::always_inline]] inline void blankField(char* out, int32_t w) {
  constexpr char kBlanks[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  if (w < 8 || w > 24) {
    std::memset(out, ' ', static_cast<size_t>(w));
    return;
  }
  std::memcpy(out, kBlanks, 8);
  if (w > 16) std::memcpy(out + 8, kBlanks, 8);
  std::memcpy(out + w - 8, kBlanks, 8);
}

// Powers of ten 10**p, p = -22..22: exact for p >= 0, the nearest double for p < 0.
constexpr double kPow10[] = {1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12,
                             1e-11, 1e-10, 1e-9,  1e-8,  1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,
                             1e0,   1e1,   1e2,   1e3,   1e4,   1e5,   1e6,   1e7,   1e8,   1e9,   1e10,
                             1e11,  1e12,  1e13,  1e14,  1e15,  1e16,  1e17,  1e18,  1e19,  1e20,  1e21,
                             1e22};
constexpr int32_t kMaxPow10 = 22;
constexpr int32_t kMaxQuickDigits = 15;

double pow10(int32_t p) { return kPow10[p + kMaxPow10]; }

// x * 10**p for |p| <= 22 by one multiplication: within 2**-53 of the exact product (relative)
// for p >= 0, within 2**-52 for p < 0 (the power itself rounded once more).
double scaledByPow10(double x, int32_t p) { return x * pow10(p); }

// a * b as hi + lo exactly, hi the rounded product (Dekker's product by halves of 26 and 27
// bits: no fused multiply-add; exact under round to nearest while nothing overflows or
// underflows, as for the scaled values below).
struct ExactProduct {
  double hi, lo;
};
ExactProduct exactProduct(double a, double b) {
  auto halves = [](double v, double& h, double& l) {
    const double c = 134217729.0 * v;  // 2**27 + 1
    h = c - (c - v);
    l = v - h;
  };
  double ah = 0, al = 0, bh = 0, bl = 0;
  halves(a, ah, al);
  halves(b, bh, bl);
  const double hi = a * b;
  return {hi, ((ah * bh - hi) + ah * bl + al * bh) + al * bl};
}

// The nearest integer of the exact x * 10**p (|p| <= 22, the result below 2**52), ties to even,
// for a product that double arithmetic leaves next to a half: the product (p >= 0, the power
// exact) or the quotient by 10**-p (p < 0) rounded once, and the sign of what that rounding
// dropped, found exactly. False when the result is out of that range.
[[gnu::noinline]] bool nearestOfScaled(double x, int32_t p, uint64_t& q) {
  double y = 0, dropped = 0;  // the rounded value and the sign of (exact - y)
  if (p >= 0) {
    const ExactProduct t = exactProduct(x, pow10(p));
    y = t.hi;
    dropped = t.lo;
  } else {
    const double m = pow10(-p);
    y = x / m;
    // x - y*m exactly: y*m as hi + lo, x - hi exact as hi lies within a few units of x.
    const ExactProduct t = exactProduct(y, m);
    dropped = (x - t.hi) - t.lo;
  }
  if (!(y >= 1 && y < 0x1p52)) return false;
  // y's fraction and 1/2 lie on y's grid, the dropped part within half a step of it: only an
  // exact half is decided by the dropped part's sign, and a true tie goes to the even neighbour.
  const auto n = static_cast<uint64_t>(static_cast<int64_t>(y));
  const double frac = y - static_cast<double>(n);
  const bool up = frac > 0.5 || (frac == 0.5 && (dropped > 0 || (dropped == 0 && (n & 1) != 0)));
  q = n + (up ? 1 : 0);
  return true;
}

// The nsig significant digits (as an integer) of x > 0 rounded from its exact binary value (ties to even), and the
// exponent e10 of the first digit, by double arithmetic where that is exact; false otherwise.
// y = x * 10**p lies within y * 2**-52 of the exact product; when no rounding tie (an integer
// plus one half) lies within twice that of y, the nearest integer of y is the correctly rounded
// digit string, else nearestOfScaled decides. y < 10**15 keeps y's integer and fraction exact.
[[gnu::always_inline]] inline bool quickDigits(double x, int32_t nsig, uint64_t& digits, int32_t& e10) {
  if (nsig > kMaxQuickDigits || !std::isnormal(x)) return false;
  // x in [2**e2, 2**(e2+1)) (its biased exponent field): floor(log10 x) is this estimate or one more.
  const int32_t e2 = static_cast<int32_t>(std::bit_cast<uint64_t>(x) >> 52 & 0x7FF) - 1023;
  const int32_t estimate = (e2 * 78913) >> 18;  // floor(e2 log10 2) for |e2| <= 1100
  int32_t p = nsig - 1 - estimate;
  if (p - 1 < -kMaxPow10 || p > kMaxPow10) return false;
  // x * 10**p lies in [10**(nsig-1), 10**(nsig+1)): both scalings are formed and the one below
  // 10**nsig kept, without a branch on which (it changes from value to value).
  const double y0 = scaledByPow10(x, p), y1 = scaledByPow10(x, p - 1);
  const bool over = y0 >= pow10(nsig);
  const double y = over ? y1 : y0;
  p -= over ? 1 : 0;
  // Only a rounded power can leave y just below the range: the exact conversion decides then.
  if (y < pow10(nsig - 1)) return false;
  // 0 < y < 10**16: truncation (signed, as y fits) is the integer part.
  uint64_t q = static_cast<uint64_t>(static_cast<int64_t>(y));
  const double frac = y - static_cast<double>(q);
  if (std::fabs(frac - 0.5) > y * 0x1p-51) q += frac > 0.5;
  else if (!nearestOfScaled(x, p, q)) return false;  // next to a half: decided exactly
  const auto first = static_cast<uint64_t>(pow10(nsig - 1));
  if (q < first || q > 10 * first) return false;  // outside the expected digit count: not quick
  e10 = nsig - 1 - p;
  if (q == 10 * first) {  // rounded up to the next power of ten
    q = first;
    ++e10;
  }
  digits = q;
  return true;
}

// writeExp for the usual value: a zero, or normal with digits that double arithmetic finds
// (quickDigits); an exponent of two digits and a field wide enough. False, with nothing written,
// for any other.
[[gnu::always_inline]] inline bool writeExpQuick(char* out, int32_t w, int32_t d, int32_t k, double x) {
  const int32_t nsig = k > 0 ? d + 1 : d;
  uint64_t sig = 0;   // a zero: no digits and the exponent 0
  int32_t e10 = k - 1;
  if (x != 0 && !quickDigits(std::fabs(x), nsig, sig, e10)) return false;
  const int32_t expo = e10 + 1 - k;
  if (expo > 99 || expo < -99) return false;
  const int32_t neg = std::signbit(x) ? 1 : 0;
  const int32_t after = k > 0 ? d - k + 1 : d;
  const int32_t body = (k > 0 ? k : 1) + 1 + after + 4;  // the field without sign and blanks
  if (neg + body > w) return false;
  blankField(out, w);
  // The sign goes one place before the body; without one the body's first character covers it
  // (no branch on a sign that changes from value to value).
  char* q = out + (w - body - neg);
  *q = '-';
  q += neg;
  if (k == 0) *q++ = '0';
  putPointed(q, k, after, sig);
  q += k + 1 + after;
  q[0] = 'E';
  q[1] = expo < 0 ? '-' : '+';
  std::memcpy(q + 2, kDigitPairs.data() + 2 * (expo < 0 ? -expo : expo), 2);
  return true;
}

// Writes the last N decimal digits of v at out, leading zeros kept; returns v / 10**N. Groups of
// four are split off first, so that the pairs of each come from two short chains of division
// rather than one long one.
template <int32_t N>
[[gnu::always_inline]] inline uint32_t putLastDigits(char* out, uint32_t v) {
  if constexpr (N >= 4) {
    const uint32_t lo = v % 10000;
    std::memcpy(out + N - 4, kDigitPairs.data() + 2 * (lo / 100), 2);
    std::memcpy(out + N - 2, kDigitPairs.data() + 2 * (lo % 100), 2);
    return putLastDigits<N - 4>(out, v / 10000);
  } else if constexpr (N >= 2) {
    std::memcpy(out + N - 2, kDigitPairs.data() + 2 * (v % 100), 2);
    return putLastDigits<N - 2>(out, v / 100);
  } else if constexpr (N == 1) {
    out[0] = static_cast<char>('0' + v % 10);
    return v / 10;
  } else {
    return v;
  }
}

// The exponent parts "E-39" to "E+39" of E fields, four characters each from "E-39".
constexpr int32_t kExpTextsFrom = 39;
constexpr auto kExpTexts = [] {
  std::array<char, 4 * (2 * kExpTextsFrom + 1)> t{};
  for (int32_t e = -kExpTextsFrom; e <= kExpTextsFrom; ++e) {
    char* at = t.data() + 4 * (e + kExpTextsFrom);
    const int32_t a = e < 0 ? -e : e;
    at[0] = 'E';
    at[1] = e < 0 ? '-' : '+';
    at[2] = static_cast<char>('0' + a / 10);
    at[3] = static_cast<char>('0' + a % 10);
  }
  return t;
}();

// The shape of an E field of the long tables (width, digits and scale factor known when
// compiling): the digits as one integer of nsig <= 9 digits, `whole` of them before the point.
template <int32_t W, int32_t D, int32_t K>
struct FixedExp {
  static constexpr int32_t nsig = K > 0 ? D + 1 : D;
  static constexpr int32_t after = K > 0 ? D - K + 1 : D;  // digits after the point
  static constexpr int32_t whole = K > 0 ? K : 0;          // digits before it
  static constexpr int32_t body = (K > 0 ? K : 1) + 1 + after + 4;  // the field without sign and blanks
  static_assert(nsig >= 2 && nsig <= 9 && K <= 1 && body + 1 <= W, "a field of up to 9 digits with room for a sign");
  // The printed exponent nsig - p + carry - K, p in [1 - kMaxPow10, kMaxPow10], has its text.
  static_assert(nsig - K + kMaxPow10 + 1 <= kExpTextsFrom && nsig - K - kMaxPow10 >= -kExpTextsFrom);
  static constexpr uint32_t first = [] {  // 10**(nsig-1), the least digit integer
    uint32_t v = 1;
    for (int32_t i = 1; i < nsig; ++i) v *= 10;
    return v;
  }();
};

// The text of a fixed E field from its digit integer q (nsig digits, 0 for a zero), printed
// exponent (|expo| <= kExpTextsFrom) and sign (neg 1 for a minus, else 0): no branch on the
// sign (it changes from value to value) or on the exponent's sign.
template <int32_t W, int32_t D, int32_t K>
[[gnu::always_inline]] inline void putExpFixed(char* out, uint32_t q, int32_t expo, uint32_t neg) {
  using F = FixedExp<W, D, K>;
  blankField(out, W);
  // The sign goes one place before the body; without one the body's first character covers it.
  char* at = out + (W - F::body) - neg;
  *at = '-';
  at += neg;
  if constexpr (K == 0) *at++ = '0';
  // The digits: the last ones from the pair table, then the point after `whole` of them.
  char* digits = at + F::whole + 1;  // the first digit after the point
  const uint32_t v = putLastDigits<F::after>(digits, q);
  if constexpr (F::whole == 1) at[0] = static_cast<char>('0' + v);
  at[F::whole] = '.';
  std::memcpy(digits + F::after, kExpTexts.data() + 4 * (expo + kExpTextsFrom), 4);
}

// The E fields of the long tables: the digits as one integer found by double arithmetic where
// that is exact (quickDigits' bound), written by putExpFixed; no branch on which power of ten
// scales the value. False, with nothing written, for values this does not settle (non-finite,
// subnormal, far from 1, next to a rounding tie that nearestOfScaled cannot decide): writeExp
// takes them.
template <int32_t W, int32_t D, int32_t K>
bool writeExpFixed(char* out, double x) {
  using F = FixedExp<W, D, K>;
  constexpr int32_t nsig = F::nsig;
  constexpr uint32_t first = F::first;
  const double ax = std::fabs(x);
  uint32_t q = 0;      // the digits (0 for a zero)
  int32_t expo = 0;    // the printed exponent
  if (ax != 0) {
    const auto bits = std::bit_cast<uint64_t>(ax);
    const int32_t biased = static_cast<int32_t>(bits >> 52);
    const int32_t estimate = ((biased - 1023) * 78913) >> 18;  // floor(log10 x) or one less
    int32_t p = nsig - 1 - estimate;
    // Also refuses subnormals (biased 0: p near 300) and infinities and NaN (p near -300).
    if (p - 1 < -kMaxPow10 || p > kMaxPow10) return false;
    // The power that brings the value below 10**nsig: one less when the first overshoots.
    p -= ax * pow10(p) >= pow10(nsig) ? 1 : 0;
    const double y = scaledByPow10(ax, p);
    if (!(y >= pow10(nsig - 1))) return false;  // only a rounded power leaves y below
    q = static_cast<uint32_t>(static_cast<int32_t>(y));
    const double frac = y - static_cast<double>(q);
    if (std::fabs(frac - 0.5) > y * 0x1p-51) {
      q += frac > 0.5 ? 1 : 0;
    } else {
      uint64_t exact = 0;
      if (!nearestOfScaled(ax, p, exact)) return false;
      q = static_cast<uint32_t>(exact);
    }
    if (q < first || q > 10 * first) return false;
    const int32_t carry = q == 10 * first ? 1 : 0;  // rounded up to the next power of ten
    q = carry != 0 ? first : q;
    expo = nsig - p + carry - K;  // e10 + 1 - K with e10 = nsig - 1 - p + carry: |expo| < 40
  }
  putExpFixed<W, D, K>(out, q, expo, static_cast<uint32_t>(std::bit_cast<uint64_t>(x) >> 63));
  return true;
}

// One field of a tail by the fixed writer, else by writeExp.
template <int32_t W, int32_t D, int32_t K>
void writeExpField(char* out, double x) {
  if (!writeExpFixed<W, D, K>(out, x)) writeExp(out, W, D, K, x);
}

// The fields of a row's uniform tail (E fields of one fixed writer, no positioning between them)
// for up to n values: each into the next W characters from out. Stops before a value that is no
// real (status FMT_WRONG_KIND). Returns the fields written. The portable loop: one field at a time.
template <int32_t W, int32_t D, int32_t K>
size_t writeExpTail(char* out, const FmtVal* v, size_t n, int& status) {
  size_t i = 0;
  for (; i < n; ++i, out += W) {
    if (v[i].kind() != FmtVal::Kind::Real) {
      status = FMT_WRONG_KIND;
      break;
    }
    writeExpField<W, D, K>(out, v[i].r());
  }
  return i;
}

// The fields of a run of reals, one at a time: each into the next W characters from out.
template <int32_t W, int32_t D, int32_t K>
size_t writeExpRun(char* out, const double* x, size_t n) {
  for (size_t i = 0; i < n; ++i, out += W) writeExpField<W, D, K>(out, x[i]);
  return n;
}

// The tail with AVX-512: the values taken 8 at a time, a decimal phase finding the digit integers
// and exponents of all 8 at once, then a text phase writing each field by putExpFixed. The decimal
// phase is writeExpFixed's arithmetic lane by lane: the same IEEE multiplications, subtractions
// and comparisons on the same operands (no fused multiply-add; the integer part as a double by
// truncation, the value writeExpFixed converts back), so each digit integer is the one
// writeExpFixed finds. A lane it does not settle (next to a tie, non-finite, subnormal, out of
// the powers' range) is written by writeExpFixed and writeExp, as the portable loop writes it.
#define ZP_AVX512 gnu::target("avx512f,avx512dq,avx512vl,avx512bw")

// All eight lanes: the conversions and shifts are written in their masked forms, whose plain
// forms g++ 12 reports as reading an uninitialised register.
constexpr __mmask8 kAll = 0xFF;

// kPow10 in 48 lanes (the last three repeat 10**22): six registers of eight, looked up by
// three two-register permutations.
alignas(64) constexpr auto kPow10Lanes = [] {
  std::array<double, 48> t{};
  for (size_t i = 0; i < t.size(); ++i) t[i] = kPow10[std::min<size_t>(i, 2 * kMaxPow10)];
  return t;
}();

struct Pow10Table {
  __m512d r[6];
};

[[ZP_AVX512, gnu::always_inline]] inline Pow10Table loadPow10Table() {
  Pow10Table t;
  for (int i = 0; i < 6; ++i) t.r[i] = _mm512_load_pd(kPow10Lanes.data() + 8 * i);
  return t;
}

// 10**p of each lane, for idx = p + kMaxPow10 in [0, 47].
[[ZP_AVX512, gnu::always_inline]] inline __m512d pow10Lanes(const Pow10Table& t, __m256i idx) {
  const __m512i i64 = _mm512_maskz_cvtepi32_epi64(kAll, idx);
  const __m512d a = _mm512_permutex2var_pd(t.r[0], i64, t.r[1]);
  const __m512d b = _mm512_permutex2var_pd(t.r[2], i64, t.r[3]);
  const __m512d c = _mm512_permutex2var_pd(t.r[4], i64, t.r[5]);
  const __mmask8 from16 = _mm256_cmpge_epi32_mask(idx, _mm256_set1_epi32(16));
  const __mmask8 from32 = _mm256_cmpge_epi32_mask(idx, _mm256_set1_epi32(32));
  return _mm512_mask_blend_pd(from32, _mm512_mask_blend_pd(from16, a, b), c);
}

// The decimal phase for the lanes `live` of x: each settled lane's digit integer and printed
// exponent into q and expo, as writeExpFixed finds them (a zero: 0 and 0). Returns the settled
// lanes.
template <int32_t W, int32_t D, int32_t K>
[[ZP_AVX512, gnu::always_inline]] inline __mmask8 decimalsOf8(const Pow10Table& tab, __m512d x, __mmask8 live,
                                                             uint32_t* q, int32_t* expo) {
  using F = FixedExp<W, D, K>;
  constexpr int32_t nsig = F::nsig;
  const __m512d ax = _mm512_abs_pd(x);
  const __mmask8 zero = _mm512_mask_cmp_pd_mask(live, ax, _mm512_setzero_pd(), _CMP_EQ_OQ);
  // The estimate of floor(log10 x) from the biased exponent, and the power p of the scaling.
  const __m256i biased = _mm512_maskz_cvtepi64_epi32(kAll, _mm512_maskz_srli_epi64(kAll, _mm512_castpd_si512(ax), 52));
  const __m256i estimate =
      _mm256_srai_epi32(_mm256_mullo_epi32(_mm256_sub_epi32(biased, _mm256_set1_epi32(1023)), _mm256_set1_epi32(78913)), 18);
  __m256i p = _mm256_sub_epi32(_mm256_set1_epi32(nsig - 1), estimate);
  __mmask8 ok = live & ~zero & _mm256_cmpge_epi32_mask(p, _mm256_set1_epi32(1 - kMaxPow10)) &
                _mm256_cmple_epi32_mask(p, _mm256_set1_epi32(kMaxPow10));
  // Table indices of p and p - 1, kept in the table for the lanes out of range.
  const __m256i idx = _mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(p, _mm256_set1_epi32(kMaxPow10)),
                                                        _mm256_set1_epi32(1)),
                                       _mm256_set1_epi32(2 * kMaxPow10));
  const __m512d y0 = _mm512_mul_pd(ax, pow10Lanes(tab, idx));
  const __m512d y1 = _mm512_mul_pd(ax, pow10Lanes(tab, _mm256_sub_epi32(idx, _mm256_set1_epi32(1))));
  const __mmask8 over = _mm512_cmp_pd_mask(y0, _mm512_set1_pd(pow10(nsig)), _CMP_GE_OQ);
  const __m512d y = _mm512_mask_blend_pd(over, y0, y1);
  p = _mm256_mask_sub_epi32(p, over, p, _mm256_set1_epi32(1));
  ok &= _mm512_cmp_pd_mask(y, _mm512_set1_pd(pow10(nsig - 1)), _CMP_GE_OQ);
  // Truncation, the fraction, and the rounding where no tie lies within the error bound.
  // (the truncation as a double is the integer part exactly, as y < 2**31 in the live lanes)
  __m256i qi = _mm512_maskz_cvttpd_epi32(kAll, y);
  const __m512d frac = _mm512_sub_pd(y, _mm512_maskz_roundscale_pd(kAll, y, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC));
  const __m512d fromHalf = _mm512_abs_pd(_mm512_sub_pd(frac, _mm512_set1_pd(0.5)));
  ok &= _mm512_cmp_pd_mask(fromHalf, _mm512_mul_pd(y, _mm512_set1_pd(0x1p-51)), _CMP_GT_OQ);
  const __mmask8 up = _mm512_cmp_pd_mask(frac, _mm512_set1_pd(0.5), _CMP_GT_OQ);
  qi = _mm256_mask_add_epi32(qi, up, qi, _mm256_set1_epi32(1));
  const __m256i first = _mm256_set1_epi32(static_cast<int32_t>(F::first));
  const __m256i tenFirst = _mm256_set1_epi32(static_cast<int32_t>(10 * F::first));
  ok &= _mm256_cmpge_epu32_mask(qi, first) & _mm256_cmple_epu32_mask(qi, tenFirst);
  const __mmask8 carry = _mm256_cmpeq_epi32_mask(qi, tenFirst);  // rounded up to the next power of ten
  qi = _mm256_mask_mov_epi32(qi, carry, first);
  __m256i e = _mm256_sub_epi32(_mm256_set1_epi32(nsig - K), p);
  e = _mm256_mask_add_epi32(e, carry, e, _mm256_set1_epi32(1));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(q), _mm256_maskz_mov_epi32(ok, qi));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(expo), _mm256_maskz_mov_epi32(ok, e));
  return ok | zero;
}

// The values of a tail as the AVX-512 loop reads them: the formatter's values, which stop at the
// first that is no real, or a run of reals.
struct FmtValValues {
  const FmtVal* v;
  // The reals among the `room` (<= 8) values from i, up to the first that is no real: their
  // count m, and the values in the first m lanes (the others zero). Reads no value beyond them.
  [[ZP_AVX512, gnu::always_inline]] __m512d load8(size_t i, size_t room, size_t& m) const {
    m = 0;
    while (m < room && v[i + m].kind() == FmtVal::Kind::Real) ++m;
    const auto lane = [&](size_t j) { return j < m ? v[i + j].r() : 0.0; };
    return _mm512_setr_pd(lane(0), lane(1), lane(2), lane(3), lane(4), lane(5), lane(6), lane(7));
  }
  double operator[](size_t i) const { return v[i].r(); }
};
struct RealValues {
  const double* x;
  [[ZP_AVX512, gnu::always_inline]] __m512d load8(size_t i, size_t room, size_t& m) const {
    m = room;
    return _mm512_maskz_loadu_pd(static_cast<__mmask8>((1u << room) - 1), x + i);
  }
  double operator[](size_t i) const { return x[i]; }
};

// The tail in chunks of up to 32 values: the decimal phase of a chunk's groups of 8 first (their
// work independent of each other), then the text phase field by field. A run of few fields takes
// the portable loop: there the decimal phase's latency costs more than it saves (measured: below
// 4 fields of 16,8 and 6 of 12,3, whose text is quicker).
template <int32_t W, int32_t D, int32_t K, class Values>
[[ZP_AVX512, gnu::always_inline]] inline size_t expRunAvx512(char* out, Values v, size_t n, int& status) {
  constexpr size_t kChunk = 32;
  const Pow10Table tab = loadPow10Table();
  for (size_t i = 0; i < n; i += kChunk, out += kChunk * W) {
    const size_t room = std::min(kChunk, n - i);
    uint32_t q[kChunk];
    int32_t expo[kChunk];
    uint32_t settled = 0, neg = 0;  // lane bits
    size_t m = 0;                   // the chunk's reals before the first value that is no real
    for (size_t g = 0; g < room; g += 8) {
      size_t reals = 0;
      const __m512d x = v.load8(i + g, std::min<size_t>(8, room - g), reals);
      const auto live = static_cast<__mmask8>((1u << reals) - 1);
      settled |= static_cast<uint32_t>(decimalsOf8<W, D, K>(tab, x, live, q + g, expo + g)) << g;
      neg |= static_cast<uint32_t>(_mm512_movepi64_mask(_mm512_castpd_si512(x))) << g;
      m = g + reals;
      if (reals < 8) break;
    }
    for (size_t j = 0; j < m; ++j) {
      char* at = out + j * W;
      if ((settled >> j & 1) != 0) putExpFixed<W, D, K>(at, q[j], expo[j], neg >> j & 1);
      else writeExpField<W, D, K>(at, v[i + j]);
    }
    if (m < room) {
      status = FMT_WRONG_KIND;
      return i + m;
    }
  }
  return n;
}

template <int32_t W, int32_t D, int32_t K>
[[ZP_AVX512]] size_t writeExpTailAvx512(char* out, const FmtVal* v, size_t n, int& status) {
  constexpr size_t kFewest = FixedExp<W, D, K>::nsig > 4 ? 4 : 6;
  if (n < kFewest) return writeExpTail<W, D, K>(out, v, n, status);
  return expRunAvx512<W, D, K>(out, FmtValValues{v}, n, status);
}

template <int32_t W, int32_t D, int32_t K>
[[ZP_AVX512]] size_t writeExpRunAvx512(char* out, const double* x, size_t n) {
  constexpr size_t kFewest = FixedExp<W, D, K>::nsig > 4 ? 4 : 6;
  if (n < kFewest) return writeExpRun<W, D, K>(out, x, n);
  int status = 0;  // reals only: no value stops the run
  return expRunAvx512<W, D, K>(out, RealValues{x}, n, status);
}

#undef ZP_AVX512

// The processor's AVX-512 subsets that writeExpTailAvx512 uses (enabled by the system too). Asked
// when a row's plan is made, which is once a layout.
bool haveAvx512() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl") &&
         __builtin_cpu_supports("avx512bw");
}

}  // namespace

namespace {

// What pick.operator()<W, D, K>() makes for the E fields with writers of their own (width,
// digits, scale factor); nullptr for any other field.
template <class Pick>
auto forFixedField(int32_t w, int32_t d, int32_t k, Pick pick) -> decltype(pick.template operator()<12, 3, 1>()) {
  if (w == 12 && d == 3 && k == 1) return pick.template operator()<12, 3, 1>();  // Trov's element tables
  if (w == 16 && d == 8 && k == 0) return pick.template operator()<16, 8, 0>();  // corvane's QEX records
  if (w == 16 && d == 8 && k == 1) return pick.template operator()<16, 8, 1>();
  return nullptr;
}

}  // namespace

FixedExpWriter fixedExpWriter(int32_t w, int32_t d, int32_t k) {
  return forFixedField(w, d, k, []<int32_t W, int32_t D, int32_t K>() -> FixedExpWriter { return writeExpFixed<W, D, K>; });
}

ExpTailWriter expTailWriterOn(TailPath path, int32_t w, int32_t d, int32_t k) {
  const bool vec = path == TailPath::Avx512;
  if (vec && !haveAvx512()) return nullptr;
  return forFixedField(w, d, k, [vec]<int32_t W, int32_t D, int32_t K>() -> ExpTailWriter {
    return vec ? writeExpTailAvx512<W, D, K> : writeExpTail<W, D, K>;
  });
}

TailPath expTailPath() { return haveAvx512() ? TailPath::Avx512 : TailPath::Portable; }

ExpRunWriter expRunWriterOn(TailPath path, int32_t w, int32_t d, int32_t k) {
  const bool vec = path == TailPath::Avx512;
  if (vec && !haveAvx512()) return nullptr;
  return forFixedField(w, d, k, [vec]<int32_t W, int32_t D, int32_t K>() -> ExpRunWriter {
    return vec ? writeExpRunAvx512<W, D, K> : writeExpRun<W, D, K>;
  });
}

ExpTailWriter expTailWriter(int32_t w, int32_t d, int32_t k) { return expTailWriterOn(expTailPath(), w, d, k); }

void writeExp(char* out, int32_t w, int32_t d, int32_t k, double x) {
  if (writeExpQuick(out, w, d, k, x)) return;
  if (!std::isfinite(x)) {
    writeNonFinite(out, w, x);
    return;
  }
  int32_t nsig = k > 0 ? d + 1 : d;
  // The significant digits: as an integer when quick (0 for a zero), else as characters.
  uint64_t sig = 0;
  bool quick = true;
  char digits[kMaxDigits + 8];
  int32_t expo = 0;
  if (x == 0) {
    sig = 0;
  } else if (int32_t e10 = 0; quickDigits(std::fabs(x), nsig, sig, e10)) {
    expo = e10 + 1 - k;
  } else {  // the exact conversion
    quick = false;
    char buf[kNumBuf];
    char* end = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, nsig - 1).ptr;
    // buf is d[.ddd]e±xx
    digits[0] = buf[0];
    const char* p = buf + 1;
    if (*p == '.') ++p;
    int32_t n = 1;
    while (*p != 'e') digits[n++] = *p++;
    std::from_chars(p + (p[1] == '+' ? 2 : 1), end, e10);
    expo = e10 + 1 - k;
  }
  int32_t aexp = expo < 0 ? -expo : expo;
  if (aexp > 999) {
    stars(out, w);
    return;
  }
  bool neg = std::signbit(x);
  int32_t before = k > 0 ? k : 1;  // characters before the point ("0" when k = 0)
  int32_t after = k > 0 ? d - k + 1 : d;
  int32_t len = (neg ? 1 : 0) + before + 1 + after + 4;
  bool dropZero = false;
  if (len > w && k == 0) {
    dropZero = true;
    --len;
  }
  if (len > w) {
    stars(out, w);
    return;
  }
  blankField(out, w);  // the characters written below replace all but the leading blanks
  char* q = out + (w - len);
  if (neg) *q++ = '-';
  if (k == 0 && !dropZero) *q++ = '0';
  const int32_t whole = k > 0 ? k : 0;  // digits before the point
  if (quick) {
    putPointed(q, whole, after, sig);
  } else {
    std::memcpy(q, digits, static_cast<size_t>(whole));
    q[whole] = '.';
    std::memcpy(q + whole + 1, digits + whole, static_cast<size_t>(after));
  }
  q += whole + 1 + after;
  if (aexp <= 99) {
    *q++ = 'E';
    *q++ = expo < 0 ? '-' : '+';
    std::memcpy(q, kDigitPairs.data() + 2 * aexp, 2);
  } else {
    *q++ = expo < 0 ? '-' : '+';
    *q++ = static_cast<char>('0' + aexp / 100);
    *q++ = static_cast<char>('0' + aexp / 10 % 10);
    *q++ = static_cast<char>('0' + aexp % 10);
  }
}

}  // namespace dms::detail

namespace dms {

bool fmtExpFields(char* out, std::span<const double> values, int32_t w, int32_t d, int32_t k) {
  const detail::ExpRunWriter run = detail::expRunWriterOn(detail::expTailPath(), w, d, k);
  if (run == nullptr) return false;
  run(out, values.data(), values.size());
  return true;
}

bool fmtExpFieldsVectorised() { return detail::expTailPath() == detail::TailPath::Avx512; }

}  // namespace dms
