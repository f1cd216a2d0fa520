// The AVX-512 tail writers of the long tables' E fields (1P,E12.3, E16.8, 1P,E16.8) against the
// portable loop, byte for byte, on the values where the two ways can part: any bits, every decade
// from 1e-40 to 1e40, rounding ties and their neighbours, carries into the next power of ten, the
// ends of the quick range, values that fall back lane by lane, every run length of a partial
// group, a value of the wrong kind inside a run. Skipped where the processor lacks AVX-512.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "dms/recfmt.h"
#include "dms/recfmt_efield.h"

namespace {

using dms::FmtVal;
using dms::detail::expTailWriterOn;
using dms::detail::TailPath;

constexpr double kInf = std::numeric_limits<double>::infinity();

struct Writer {
  int w, d, k;
};
constexpr Writer kWriters[] = {{12, 3, 1}, {16, 8, 0}, {16, 8, 1}};

// What a tail writer made of a run: the fields written, the status, and the whole output, which
// starts as '#' in exactly the run's room (the sanitizer build sees a write past it).
struct Written {
  size_t done;
  int status;
  std::string text;
};

Written writeRun(TailPath path, const Writer& f, const std::vector<FmtVal>& run) {
  const dms::detail::ExpTailWriter writer = expTailWriterOn(path, f.w, f.d, f.k);
  std::vector<char> out(run.size() * static_cast<size_t>(f.w), '#');
  int status = 0;
  const size_t done = writer(out.data(), run.data(), run.size(), status);
  return {done, status, std::string(out.begin(), out.end())};
}

// The fields the run writer of a path makes of the reals, in exactly their room (as writeRun).
std::string writeReals(TailPath path, const Writer& f, const std::vector<double>& xs) {
  const dms::detail::ExpRunWriter writer = dms::detail::expRunWriterOn(path, f.w, f.d, f.k);
  std::vector<char> out(xs.size() * static_cast<size_t>(f.w), '#');
  EXPECT_EQ(writer(out.data(), xs.data(), xs.size()), xs.size());
  return std::string(out.begin(), out.end());
}

std::string bitsOf(double x) {
  uint64_t b = 0;
  std::memcpy(&b, &x, sizeof b);
  char s[24];
  std::snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(b));
  return s;
}

// Writes the values in runs of the lengths given (in turn, again from the first) with both loops
// and reports each run that differs (the first few); returns the runs that differ. The portable
// loop's fields are the expected ones: the formatter's other tests pin them to gfortran's output
// and to the exact conversion.
int compareInRuns(const Writer& f, const std::vector<double>& xs, const std::vector<size_t>& lengths) {
  int bad = 0;
  size_t li = 0;
  std::vector<FmtVal> run;
  for (size_t at = 0; at < xs.size(); li = (li + 1) % lengths.size()) {
    const size_t n = std::min(lengths[li], xs.size() - at);
    run.assign(xs.begin() + static_cast<std::ptrdiff_t>(at), xs.begin() + static_cast<std::ptrdiff_t>(at + n));
    const Written want = writeRun(TailPath::Portable, f, run);
    Written got = writeRun(TailPath::Avx512, f, run);
    // The run writers (reals without their kinds) of both loops write the same fields.
    for (TailPath path : {TailPath::Portable, TailPath::Avx512}) {
      const std::string fields = writeReals(path, f, std::vector<double>(xs.begin() + static_cast<std::ptrdiff_t>(at),
                                                                          xs.begin() + static_cast<std::ptrdiff_t>(at + n)));
      if (fields != want.text) got.text = fields;
    }
    if (got.done != want.done || got.status != want.status || got.text != want.text) {
      if (++bad <= 5) {
        std::string which;
        for (size_t i = 0; i < n; ++i) {
          const auto w = static_cast<size_t>(f.w);
          if (got.text.compare(i * w, w, want.text, i * w, w) != 0)
            which += " " + bitsOf(xs[at + i]) + ": '" + got.text.substr(i * w, w) + "' not '" + want.text.substr(i * w, w) + "'";
        }
        ADD_FAILURE() << "E" << f.w << "." << f.d << " k=" << f.k << ", run of " << n << ":" << which;
      }
    }
    at += n;
  }
  return bad;
}

// Run lengths that cover every partial group (1 to 7 lanes after whole groups) and chunks of
// several groups.
const std::vector<size_t> kMixedLengths = {12, 4, 1, 9, 20, 8, 15, 3, 33, 13, 6, 17, 2, 64, 11, 5, 7, 10, 14, 16, 19, 18};

bool haveVectorPath() { return expTailWriterOn(TailPath::Avx512, 12, 3, 1) != nullptr; }

class Bits {
 public:
  explicit Bits(uint64_t seed) : s_(seed | 1) {}
  uint64_t next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 7;
    s_ ^= s_ << 17;
    return s_;
  }
  double unit() { return static_cast<double>(next() >> 11) * 0x1p-53; }  // [0, 1)

 private:
  uint64_t s_;
};

double ofBits(uint64_t b) {
  double x;
  std::memcpy(&x, &b, sizeof x);
  return x;
}

// x, and its neighbours one and two steps away on both sides.
void pushWithNeighbours(std::vector<double>& xs, double x) {
  const double down = std::nextafter(x, -kInf), up = std::nextafter(x, kInf);
  for (double v : {std::nextafter(down, -kInf), down, x, up, std::nextafter(up, kInf)}) xs.push_back(v);
}

int nsigOf(const Writer& f) { return f.k > 0 ? f.d + 1 : f.d; }

TEST(EFieldTail, MatchesThePortableLoopOnRandomBits) {
  if (!haveVectorPath()) GTEST_SKIP() << "no AVX-512 on this processor";
  for (const Writer& f : kWriters) {
    Bits r(static_cast<uint64_t>(f.w * 100 + f.d * 10 + f.k));
    std::vector<double> xs(2000000);
    for (double& x : xs) x = ofBits(r.next());  // NaNs, infinities and subnormals among them
    EXPECT_EQ(compareInRuns(f, xs, kMixedLengths), 0);
  }
}

TEST(EFieldTail, MatchesThePortableLoopInEveryDecade) {
  if (!haveVectorPath()) GTEST_SKIP() << "no AVX-512 on this processor";
  for (const Writer& f : kWriters) {
    Bits r(static_cast<uint64_t>(f.w * 1000 + f.d * 10 + f.k));
    std::vector<double> xs;
    for (int e = -40; e < 40; ++e) {
      const double lo = std::pow(10.0, e);
      for (int i = 0; i < 12000; ++i) {
        const double x = lo * (1 + 9 * r.unit());  // [10**e, 10**(e+1))
        xs.push_back((r.next() & 1) != 0 ? -x : x);
      }
    }
    EXPECT_EQ(compareInRuns(f, xs, kMixedLengths), 0);
  }
}

// Decimal ties of the field's digit count (a digit integer plus one half, scaled back to every
// power of ten in the quick range and beyond), exact where the scaling is (multiplied by a power
// up to 10**6) and the nearest double elsewhere, with their neighbours; carries into the next
// power of ten (9.9995 to four digits, 9.99999995 to eight, 9.999999995 to nine, and others) at
// every power from 1e-40 to 1e40 with their neighbours.
TEST(EFieldTail, MatchesThePortableLoopAtTiesAndCarries) {
  if (!haveVectorPath()) GTEST_SKIP() << "no AVX-512 on this processor";
  for (const Writer& f : kWriters) {
    const int nsig = nsigOf(f);
    const double first = std::pow(10.0, nsig - 1);
    Bits r(static_cast<uint64_t>(f.w * 7 + f.d * 3 + f.k));
    std::vector<double> xs;
    for (int i = 0; i < 3000; ++i) {
      const double m = first + std::floor(9 * first * r.unit()) + 0.5;  // exact: below 2**53
      for (int s = -30; s <= 30; ++s) {
        const double x = s >= 0 ? m * std::pow(10.0, s) : m / std::pow(10.0, -s);
        pushWithNeighbours(xs, (r.next() & 1) != 0 ? -x : x);
      }
    }
    for (double c : {9.9995, 9.99995, 9.99999995, 9.999999995, 9.9999999995, 9.99999999, 9.99949999, 0.999999999}) {
      for (int e = -40; e <= 40; ++e) {
        const double x = c * std::pow(10.0, e);
        pushWithNeighbours(xs, x);
        pushWithNeighbours(xs, -x);
      }
    }
    EXPECT_EQ(compareInRuns(f, xs, kMixedLengths), 0);
  }
}

// Signed zeros, subnormals, infinities, NaNs, the largest and least normal doubles, and every
// binary exponent from 2**-200 to 2**200 with neighbours (the scaling power p of the quick range
// passes its limits of -21 and 22 there).
TEST(EFieldTail, MatchesThePortableLoopAtTheEndsOfTheRange) {
  if (!haveVectorPath()) GTEST_SKIP() << "no AVX-512 on this processor";
  constexpr double kMax = std::numeric_limits<double>::max(), kMin = std::numeric_limits<double>::min();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> xs = {0.0, -0.0, kInf, -kInf, nan, -nan, ofBits(0x7FF0000000000001ull), ofBits(0xFFF8000000000123ull),
                            kMax, -kMax, kMin, -kMin, std::numeric_limits<double>::denorm_min(), -std::nextafter(kMin, 0.0)};
  Bits r(77);
  for (int i = 0; i < 2000; ++i) xs.push_back(ofBits((r.next() >> 12) | (r.next() & 1) << 63));  // subnormals
  for (int b = -200; b <= 200; ++b) {
    const double x = std::ldexp(1.0, b);
    pushWithNeighbours(xs, x);
    pushWithNeighbours(xs, -1.5 * x);
    pushWithNeighbours(xs, std::nextafter(2 * x, 0.0));
  }
  for (int e = -40; e <= 40; ++e) pushWithNeighbours(xs, std::pow(10.0, e));
  for (const Writer& f : kWriters) {
    EXPECT_EQ(compareInRuns(f, xs, kMixedLengths), 0);
    EXPECT_EQ(compareInRuns(f, xs, {8}), 0);
  }
}

// Runs of 8, 12 and 16 ordinary values with one lane (each in turn) one that the decimal phase
// does not settle: next to a tie, subnormal, non-finite, beyond the quick range, or a zero.
TEST(EFieldTail, FallsBackOneLaneAtATime) {
  if (!haveVectorPath()) GTEST_SKIP() << "no AVX-512 on this processor";
  const double odd[] = {1234.5, 123456785.0, 0.15, std::nextafter(0.15, 1.0), 5e-320, kInf, -kInf,
                        std::numeric_limits<double>::quiet_NaN(), 1e300, 1e-300, 0.0, -0.0, 9.9995};
  for (const Writer& f : kWriters) {
    Bits r(static_cast<uint64_t>(f.w + f.d + f.k));
    for (size_t n : {size_t{8}, size_t{12}, size_t{16}}) {
      std::vector<double> xs;
      for (double x : odd) {
        for (size_t lane = 0; lane < n; ++lane) {
          for (size_t i = 0; i < n; ++i) xs.push_back(i == lane ? x : (r.next() & 1 ? -1 : 1) * std::pow(10.0, 8 * r.unit() - 4));
        }
      }
      EXPECT_EQ(compareInRuns(f, xs, {n}), 0) << "runs of " << n;
    }
  }
}

// Every run length from 0 to 20, all reals and then with an integer or a text at each place: the
// same fields, the same count (the fields before that value) and status, nothing written past.
TEST(EFieldTail, StopsBeforeAValueThatIsNoReal) {
  if (!haveVectorPath()) GTEST_SKIP() << "no AVX-512 on this processor";
  Bits r(5);
  for (const Writer& f : kWriters) {
    for (size_t n = 0; n <= 20; ++n) {
      std::vector<FmtVal> run;
      for (size_t i = 0; i < n; ++i) run.emplace_back((r.next() & 1 ? -1 : 1) * std::pow(10.0, 8 * r.unit() - 4));
      const Written all = writeRun(TailPath::Avx512, f, run);
      EXPECT_EQ(all.done, n);
      EXPECT_EQ(all.status, 0);
      EXPECT_EQ(all.text, writeRun(TailPath::Portable, f, run).text) << "run of " << n;
      for (size_t at = 0; at < n; ++at) {
        for (const FmtVal& wrong : {FmtVal(int32_t{7}), FmtVal("text")}) {
          std::vector<FmtVal> mixed = run;
          mixed[at] = wrong;
          const Written got = writeRun(TailPath::Avx512, f, mixed);
          const Written want = writeRun(TailPath::Portable, f, mixed);
          SCOPED_TRACE("run of " + std::to_string(n) + ", no real at " + std::to_string(at));
          EXPECT_EQ(got.done, at);
          EXPECT_EQ(got.status, dms::FMT_WRONG_KIND);
          EXPECT_EQ(got.text, want.text);
          EXPECT_EQ(got.text.substr(at * static_cast<size_t>(f.w)), std::string((n - at) * static_cast<size_t>(f.w), '#'));
        }
      }
    }
  }
}

// The formatter's entry for a block's run of reals writes the fields the layout writer writes
// (on whichever loop this processor takes), and refuses a field it has no writer for.
TEST(EFieldRun, WritesTheLayoutWritersFields) {
  const std::vector<double> xs = {0.0, -0.0, 1.0625, -2.5e-7, 9.9995, 1e300, 5e-324, kInf, -kInf, std::nan(""),
                                  123456.789, -0.000123456789, 0.1, 3.0, 1e22, 1e-22, 7.0e23};
  for (const Writer& f : kWriters) {
    SCOPED_TRACE(f.w);
    SCOPED_TRACE(f.k);
    std::string got(xs.size() * static_cast<size_t>(f.w), '#');
    ASSERT_TRUE(dms::fmtExpFields(got.data(), xs, f.w, f.d, f.k));
    const std::string layout = "(" + std::string(f.k > 0 ? "1P," : "") + std::to_string(xs.size()) + "E" +
                               std::to_string(f.w) + "." + std::to_string(f.d) + ")";
    std::string want(got.size(), ' ');
    const std::vector<FmtVal> vals(xs.begin(), xs.end());
    ASSERT_EQ(dms::fmtWriteText(want, layout, vals), 0);
    EXPECT_EQ(got, want);
  }
  char out[16] = {};
  EXPECT_FALSE(dms::fmtExpFields(out, std::vector<double>{1.0}, 16, 7, 0));
}

}  // namespace
