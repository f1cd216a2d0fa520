// The E fields of the long tables checked against the general exact conversion: the reference
// field written from the standard library's correctly rounded scientific text, and a sweep of
// doubles that visits the cases where a fast digit finder can go wrong. Shared by the formatter's
// tests and the E-field benchmark's check.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace dms::efieldtesting {

// The field of 1P,Ew.d (k = 1) or Ew.d (k = 0) for x, as gfortran prints it: the exponent with
// an E and two digits up to 99, without the E beyond (three digits), asterisks when it does not fit
// (the leading zero of k = 0 dropped first).
inline std::string referenceField(double x, int w, int d, int k) {
  const int nsig = k == 1 ? d + 1 : d;
  char buf[64];
  char* end = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, nsig - 1).ptr;
  const std::string sci(buf, end);  // d.ddde+xx
  const std::size_t e = sci.find('e');
  const std::string digits = sci.substr(0, 1) + (e > 1 ? sci.substr(2, e - 2) : "");
  int exp10 = std::stoi(sci.substr(e + 1));
  if (x == 0) exp10 = k == 1 ? 0 : -1;
  const int expo = exp10 + 1 - k;
  const int ae = std::abs(expo);
  const std::string mant = k == 1 ? digits.substr(0, 1) + "." + digits.substr(1) : "0." + digits;
  const std::string ex = ae <= 99 ? std::string("E") + (expo < 0 ? "-" : "+") + (ae < 10 ? "0" : "") + std::to_string(ae)
                                  : std::string(expo < 0 ? "-" : "+") + std::to_string(ae);
  std::string f = (std::signbit(x) ? "-" : "") + mant + ex;
  if (static_cast<int>(f.size()) > w && k == 0) f.erase(f.find("0."), 1);
  if (static_cast<int>(f.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
  return std::string(static_cast<std::size_t>(w) - f.size(), ' ') + f;
}

// A stream of finite doubles; value i of the stream with the seed:
//  0: any finite bits;              1: magnitudes 1e-30..1e30, any mantissa bits;
//  2: decimal ties m+1/2 of 4, 8 and 9 digits at powers of ten, and their neighbours;
//  3: values next to rounding up into the next power of ten (9.9995, 9.99999995, 9.999999995
//     times a power) and the powers and their neighbours;
//  4: subnormals;                   5: three-digit exponents (1e100..1e308, 1e-308..1e-100);
//  6: exact halves n/2**m of a few digits (true ties in binary);  7: signed zeros, table sizes.
class Sweep {
 public:
  explicit Sweep(uint64_t seed) : s_(seed | 1) {}
  double next() {
    for (;;) {
      const double x = draw();
      if (std::isfinite(x)) return x;
    }
  }

 private:
  uint64_t bits() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 7;
    s_ ^= s_ << 17;
    return s_;
  }
  static double of(uint64_t b) {
    double x;
    std::memcpy(&x, &b, sizeof x);
    return x;
  }
  static double step(double x, uint64_t r) {  // x, or one of its neighbours
    if (r % 3 == 1) return std::nextafter(x, 0.0);
    if (r % 3 == 2) return std::nextafter(x, std::numeric_limits<double>::infinity());
    return x;
  }
  double draw() {
    const uint64_t r = bits();
    const double sign = (r >> 63) != 0 ? -1.0 : 1.0;
    const uint64_t r2 = bits();
    switch (i_++ % 8) {
      case 0:
        return of(r);
      case 1:
        return sign * std::pow(10.0, static_cast<double>(static_cast<int>(r2 % 61) - 30)) *
               of((r >> 12) | 0x3FF0000000000000ull);
      case 2: {
        static constexpr double kDigits[] = {1e3, 1e7, 1e8};
        const double lead = kDigits[r2 % 3];
        const double m = lead + static_cast<double>((r >> 8) % static_cast<uint64_t>(9 * lead)) + 0.5;
        const int p = static_cast<int>((r2 >> 8) % 60) - 30 - static_cast<int>(std::log10(lead));
        return sign * step(m * std::pow(10.0, p), r2 >> 20);
      }
      case 3: {
        static constexpr double kNear[] = {9.9995, 9.99999995, 9.999999995, 1.0, 9.99949999, 0.999999999};
        const int p = static_cast<int>(r2 % 617) - 308;
        return sign * step(kNear[(r2 >> 16) % 6] * std::pow(10.0, p), r >> 3);
      }
      case 4:
        return of((r >> 12) | (r & 1) << 63);
      case 5: {
        const int p = static_cast<int>(r2 % 209) + 100;
        return sign * std::pow(10.0, (r2 & 256) != 0 ? p : -p) * of((r >> 12) | 0x3FF0000000000000ull);
      }
      case 6:
        return sign * static_cast<double>(r2 % 2000000) / static_cast<double>(uint64_t{1} << (r >> 58));
      default:
        if (r % 4 == 0) return sign * 0.0;
        return static_cast<double>(static_cast<int64_t>(r2 >> 40) - (int64_t{1} << 23)) / 8.0;
    }
  }
  uint64_t s_;
  uint64_t i_ = 0;
};

}  // namespace dms::efieldtesting
