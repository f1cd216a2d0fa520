// SECSIZ and SECFIB: outer size and extreme-fibre distance of a section.
#include "sections/secsize.h"

#include <algorithm>
#include <cmath>

#include "sections/arbsec.h"
#include "sections/dimwords.h"
#include "sections/rowword.h"
#include "sections/secrec.h"

namespace sections {

double SECSIZ(std::span<const double> row, int32_t itype) {
  using detail::word;
  switch (static_cast<SecType>(itype)) {
    case SecType::Pipe: {
      const double d = word(row, dim::pipe::kD);
      const double d2 = word(row, dim::pipe::kD2);
      return d2 > 1e-6 ? (d + d2) / 2 : d;
    }
    case SecType::IBeam:
      return std::max({word(row, dim::ibeam::kH), word(row, dim::ibeam::kBt), word(row, dim::ibeam::kBb)});
    case SecType::Box:
      return std::max(word(row, dim::box::kH), word(row, dim::box::kB));
    case SecType::General:
      return 5 * std::sqrt(word(row, dim::general::kA) / double{3.14f});
    case SecType::UnsymI:
      return std::max(word(row, dim::unsymi::kH), word(row, dim::unsymi::kW1) + word(row, dim::unsymi::kW2));
    case SecType::Arbitrary: {
      double e1 = 0, e2 = 0;
      int32_t jerr = 0;
      ARBEXT(row, e1, e2, 17, jerr);
      return std::max(e1, e2);
    }
    default: return double{-9.9999e23f};
  }
}

double SECFIB(std::span<const double> table, int32_t itype, std::span<const double> row, int32_t p) {
  using detail::sq;
  using detail::word;
  double width, height;
  if (itype == static_cast<int32_t>(SecType::Pipe)) {
    const double d = word(row, dim::pipe::kD);
    const double d2 = word(row, dim::pipe::kD2);
    double dia = d;  // also for a stress point other than 1-3
    if (d2 > 1e-10) {
      if (p == 2) dia = d2;
      if (p == 3) dia = (d + d2) / 2;
    }
    width = dia;
    height = dia;
  } else if (itype == static_cast<int32_t>(SecType::IBeam) || itype == static_cast<int32_t>(SecType::Box)) {
    const bool ibeam = itype == static_cast<int32_t>(SecType::IBeam);
    width = ibeam ? word(row, dim::ibeam::kBb) : word(row, dim::box::kB);
    height = ibeam ? word(row, dim::ibeam::kH) : word(row, dim::box::kH);
  } else {
    return 0.0;
  }
  const int64_t base = 3 * (static_cast<int64_t>(p) - 1);
  const double c0 = word(table, base + 1);
  const double cy = word(table, base + 2);
  const double cz = word(table, base + 3);
  return std::sqrt(sq(cy * width / 2) + sq(cz * height / 2)) + c0;
}

}  // namespace sections
