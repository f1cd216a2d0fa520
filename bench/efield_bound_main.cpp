// E-field bound (not a test): ns per field of the ways to put a real into the E fields the tables
// write, on the same values, best of several runs:
//  - cheapest: the digit pairs of an integer mantissa and exponent found beforehand, into the
//    field (blanks, sign, digits, point, exponent; no scaling, no rounding decision);
//  - row writer: the formatter's row writer (exact rounding) on rows of the fields;
//  - to_chars: the general exact conversion (std::to_chars, scientific) and moving its digits
//    into the field;
//  - copy: the field's characters copied to the output (the user-side floor);
//  - write: the kernel's write of the field's bytes to a file in 1 MB writes (the output floor).
// With --verify N it instead checks the row writer's fields of N doubles of every kind against
// the general exact conversion (dms/efield_testing.h), on the path the row writer takes on this
// machine (AVX-512 or the portable loop, said in the output), and exits 1 on a difference.
//   efield_bound [--fields N] [--reps R] [--dir PATH] [--verify N]   (defaults 49152, 7)
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "bench/benchfloor.h"
#include "bench/benchusage.h"
#include "dms/efield_testing.h"
#include "dms/recfmt.h"

namespace {

constexpr auto kPairs = [] {
  std::array<char, 200> t{};
  for (int i = 0; i < 100; ++i) {
    t[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    t[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return t;
}();

// One E field's layout: width, digits after the point, scale factor.
struct Field {
  const char* name;
  int w, d, k;
};

// The mantissa (nsig digits) and the printed exponent of x, found outside the timed loop.
struct Parts {
  uint32_t mant;
  int32_t expo;
  bool neg;
};

Parts partsOf(double x, int nsig, int k) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, nsig - 1);
  *r.ptr = '\0';
  uint32_t m = 0;
  const char* p = buf;
  for (; *p != 'e'; ++p)
    if (*p != '.') m = 10 * m + static_cast<uint32_t>(*p - '0');
  const int e10 = std::atoi(p + 1);
  return {m, e10 + 1 - k, std::signbit(x)};
}

// The cheapest field: w blanks, then [-][0].digits E±xx from the parts; the layout is a
// compile-time constant, as a writer specialised to one layout would have it.
template <int W, int D, int K>
void cheapField(char* out, const Parts& p) {
  constexpr int nsig = K > 0 ? D + 1 : D;
  constexpr int before = K > 0 ? K : 1, after = K > 0 ? D - K + 1 : D;
  constexpr int body = before + 1 + after + 4;
  constexpr int whole = K > 0 ? K : 0;
  std::memset(out, ' ', W);
  char* q = out + (W - body - (p.neg ? 1 : 0));
  *q = '-';
  q += p.neg ? 1 : 0;
  if constexpr (K == 0) *q++ = '0';
  // Digits right to left by pairs, the point after `whole` digits.
  char digits[16];
  uint32_t v = p.mant;
  int n = nsig;
  for (; n >= 2; n -= 2, v /= 100) std::memcpy(digits + n - 2, kPairs.data() + 2 * (v % 100), 2);
  if (n == 1) digits[0] = static_cast<char>('0' + v);
  std::memcpy(q, digits, whole);
  q[whole] = '.';
  std::memcpy(q + whole + 1, digits + whole, nsig - whole);
  q += whole + 1 + after;
  q[0] = 'E';
  q[1] = p.expo < 0 ? '-' : '+';
  std::memcpy(q + 2, kPairs.data() + 2 * (p.expo < 0 ? -p.expo : p.expo), 2);
}

template <int W, int D, int K>
void cheapFields(char* out, const std::vector<Parts>& parts) {
  for (const Parts& p : parts) {
    cheapField<W, D, K>(out, p);
    out += W;
  }
}

// Every field of the kind from its parts, one after the other into out.
void cheapFields(char* out, const Field& f, const std::vector<Parts>& parts) {
  if (f.w == 12) cheapFields<12, 3, 1>(out, parts);
  else if (f.k == 0) cheapFields<16, 8, 0>(out, parts);
  else cheapFields<16, 8, 1>(out, parts);
}

// The general exact conversion into the field.
void toCharsField(char* out, const Field& f, double x) {
  const int nsig = f.k > 0 ? f.d + 1 : f.d;
  char buf[64];
  char* end = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, nsig - 1).ptr;
  char digits[32];
  digits[0] = buf[0];
  const char* p = buf + 1;
  if (*p == '.') ++p;
  int n = 1;
  while (*p != 'e') digits[n++] = *p++;
  int e10 = 0;
  std::from_chars(p + (p[1] == '+' ? 2 : 1), end, e10);
  std::memset(out, ' ', static_cast<std::size_t>(f.w));
  const Parts parts{0, e10 + 1 - f.k, std::signbit(x)};
  const int before = f.k > 0 ? f.k : 1, after = f.k > 0 ? f.d - f.k + 1 : f.d;
  const int body = before + 1 + after + 4;
  char* q = out + (f.w - body - (parts.neg ? 1 : 0));
  if (parts.neg) *q++ = '-';
  if (f.k == 0) *q++ = '0';
  const int whole = f.k > 0 ? f.k : 0;
  std::memcpy(q, digits, static_cast<std::size_t>(whole));
  q[whole] = '.';
  std::memcpy(q + whole + 1, digits + whole, static_cast<std::size_t>(after));
  q += whole + 1 + after;
  q[0] = 'E';
  q[1] = parts.expo < 0 ? '-' : '+';
  std::memcpy(q + 2, kPairs.data() + 2 * std::abs(parts.expo), 2);
}

// The path of the row writer's E fields on this machine.
const char* tailPathName() {
  return dms::fmtExpFieldsVectorised() ? "AVX-512 path (8 values' digits at a time)"
                                        : "portable path (one field at a time)";
}

// Checks the row writer's three table fields of n doubles of the sweep against the exact
// conversion, in rows as the tables write them (and in rows of 37 fields, which the AVX-512 loop
// takes in several chunks); prints the path, the count and returns the differences.
int64_t verify(int64_t n) {
  struct Kind {
    const char* layout;
    int w, d, k, perRow;
  };
  const Kind kinds[] = {{"(1P,12E12.3)", 12, 3, 1, 12},
                        {"(4E16.8)", 16, 8, 0, 4},
                        {"(1P,4E16.8)", 16, 8, 1, 4},
                        {"(1P,37E12.3)", 12, 3, 1, 37},
                        {"(37E16.8)", 16, 8, 0, 37}};
  std::printf("the row writer's E fields: %s\n", tailPathName());
  int64_t bad = 0;
  for (const Kind& k : kinds) {
    const dms::FmtRow row(k.layout);
    dms::efieldtesting::Sweep sweep(static_cast<uint64_t>(k.w * 1000 + k.d * 10 + k.k + 12345));
    std::vector<dms::FmtVal> vals(static_cast<std::size_t>(k.perRow), dms::FmtVal(0.0));
    std::vector<double> xs(vals.size());
    std::string out;
    for (int64_t done = 0; done < n; done += k.perRow) {
      for (std::size_t i = 0; i < vals.size(); ++i) vals[i] = dms::FmtVal(xs[i] = sweep.next());
      out.clear();
      row.append(out, vals);
      for (std::size_t i = 0; i < vals.size(); ++i) {
        const std::string want = dms::efieldtesting::referenceField(xs[i], k.w, k.d, k.k);
        if (out.compare(i * static_cast<std::size_t>(k.w), static_cast<std::size_t>(k.w), want) == 0) continue;
        if (++bad <= 10)
          std::fprintf(stderr, "%s of %.17g: '%s' not '%s'\n", k.layout, xs[i],
                       out.substr(i * static_cast<std::size_t>(k.w), static_cast<std::size_t>(k.w)).c_str(), want.c_str());
      }
    }
    std::printf("  %-14s %lld values checked\n", k.layout, static_cast<long long>(n));
  }
  std::printf("%lld differences from the exact conversion\n", static_cast<long long>(bad));
  return bad;
}

// Keeps the compiler from dropping the work.
volatile char gSink;

}  // namespace

constexpr const char* kUsage = "usage: efield_bound [--fields N] [--reps R] [--dir PATH] [--verify N]";

int main(int argc, char** argv) {
  if (bench::answersHelp(argc, argv, kUsage)) return 0;
  int64_t fields = 12 * 4096;  // about 0.6 MB of values and of text: the caches hold them
  int reps = 7;
  int64_t verifyCount = 0;
  const int inner = 20;  // passes over the values in one timing
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (i + 1 < argc && a == "--fields") fields = std::atoll(argv[++i]);
    else if (i + 1 < argc && a == "--reps") reps = std::atoi(argv[++i]);
    else if (i + 1 < argc && a == "--dir") {
      if (!bench::workFolder("efield_bound", argv[++i], true)) return 1;
    } else if (i + 1 < argc && a == "--verify") verifyCount = std::atoll(argv[++i]);
    else {
      std::fprintf(stderr, "%s\n", kUsage);
      return 1;
    }
  }
  if (verifyCount > 0) return verify(verifyCount) == 0 ? 0 : 1;
  if (fields < 12 || reps < 1) {
    std::fprintf(stderr, "efield_bound: at least 12 fields and one run\n");
    return 1;
  }
  fields -= fields % 12;
  // Values like a force table's: both signs, magnitudes 1e-3 to 1e7 spread evenly in the exponent.
  std::mt19937_64 gen(31);
  std::uniform_real_distribution<double> expo(-3.0, 7.0);
  std::vector<double> xs(static_cast<std::size_t>(fields));
  for (double& x : xs) x = (gen() & 1 ? -1.0 : 1.0) * std::pow(10.0, expo(gen));

  const Field kinds[] = {{"E12.3 1P (Trov)", 12, 3, 1}, {"E16.8 (corvane)", 16, 8, 0}, {"E16.8 1P (corvane)", 16, 8, 1}};
  std::printf("%lld fields, best of %d runs, ns per field; the row writer's %s\n", static_cast<long long>(fields), reps,
              tailPathName());
  std::printf("  %-20s %9s %9s %9s %9s %9s\n", "field", "cheapest", "row wr.", "to_chars", "copy", "write");
  for (const Field& f : kinds) {
    const int nsig = f.k > 0 ? f.d + 1 : f.d;
    std::vector<Parts> parts(xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i) parts[i] = partsOf(xs[i], nsig, f.k);
    const std::size_t bytes = static_cast<std::size_t>(fields) * static_cast<std::size_t>(f.w);
    std::string out(bytes, ' '), src(bytes, ' ');
    const double per = 1e9 / (static_cast<double>(fields) * inner);

    const double tCheap = bench::bestOf(reps, [&] {
      const auto t0 = std::chrono::steady_clock::now();
      for (int r = 0; r < inner; ++r) cheapFields(out.data(), f, parts);
      gSink = out[bytes / 2];
      return bench::seconds(t0);
    });
    src = out;  // the fields as text, for the copy

    // The row writer on rows of 12 fields (4 for corvane's widths, as its records hold).
    const int perRow = f.w == 12 ? 12 : 4;
    char layout[32];
    std::snprintf(layout, sizeof layout, "(%s%dE%d.%d)", f.k > 0 ? "1P," : "", perRow, f.w, f.d);
    const dms::FmtRow row(layout);
    std::vector<dms::FmtVal> vals(xs.begin(), xs.end());
    std::string rowOut;
    rowOut.reserve(bytes + 64);
    const double tRow = bench::bestOf(reps, [&] {
      const auto t0 = std::chrono::steady_clock::now();
      for (int r = 0; r < inner; ++r) {
        rowOut.clear();
        for (std::size_t i = 0; i < vals.size(); i += static_cast<std::size_t>(perRow))
          row.append(rowOut, std::span<const dms::FmtVal>(vals.data() + i, static_cast<std::size_t>(perRow)));
      }
      gSink = rowOut[bytes / 2];
      return bench::seconds(t0);
    });
    if (rowOut != src) {
      std::fprintf(stderr, "efield_bound: the row writer and the cheapest field differ for %s\n", f.name);
      return 1;
    }

    const double tChars = bench::bestOf(reps, [&] {
      const auto t0 = std::chrono::steady_clock::now();
      for (int r = 0; r < inner; ++r)
        for (std::size_t i = 0; i < xs.size(); ++i) toCharsField(out.data() + i * static_cast<std::size_t>(f.w), f, xs[i]);
      gSink = out[bytes / 2];
      return bench::seconds(t0);
    });
    if (out != src) {
      std::fprintf(stderr, "efield_bound: to_chars and the cheapest field differ for %s\n", f.name);
      return 1;
    }

    const double tCopy = bench::bestOf(reps, [&] {
      const auto t0 = std::chrono::steady_clock::now();
      for (int r = 0; r < inner; ++r)
        for (std::size_t i = 0; i < xs.size(); ++i) {
          const std::size_t at = i * static_cast<std::size_t>(f.w);
          std::memcpy(out.data() + at, src.data() + at, static_cast<std::size_t>(f.w));
        }
      gSink = out[bytes / 2];
      return bench::seconds(t0);
    });

    // The kernel's share: as many bytes as 16 times the fields, to a fresh file.
    const double tWrite =
        bench::bestOf(reps, [&] { return bench::writeFloor("efield_floor.txt", 16 * bytes); }) * inner / 16;
    std::filesystem::remove("efield_floor.txt");
    std::printf("  %-20s %9.2f %9.2f %9.2f %9.2f %9.2f\n", f.name, tCheap * per, tRow * per, tChars * per, tCopy * per,
                tWrite * per);
  }
  return 0;
}
