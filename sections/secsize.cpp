// SECSIZ and SECFIB: outer size and extreme-fibre distance of a section.
#include "sections/secsize.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "dms/util.h"
#include "sections/arbsec.h"
#include "sections/dimwords.h"
#include "sections/rowword.h"
#include "sections/secrec.h"

namespace sections {

namespace {

// True when one of the listed words of the row is undefined.
bool anyWordUndefined(std::span<const double> row, std::span<const int32_t> words) {
  // A position beyond the row reads as 0, which counts as defined, so a short row passes this
  // test.
  for (int32_t k : words)
    if (dms::isUndefined(detail::word(row, k))) return true;
  // An empty word list also ends here, so a type for which sizeWords lists nothing goes on to its
  // own branch in SECSIZ.
  return false;
}
bool anyWordUndefined(std::span<const double> row, std::initializer_list<int32_t> words) {
  return anyWordUndefined(row, std::span<const int32_t>(words.begin(), words.size()));
}

// The dimension words SECSIZ reads for each type (none for type 9 and types without a size).
std::span<const int32_t> sizeWords(int32_t itype) {
  // These arrays are static because the function returns a view of them; ordinary locals would be
  // gone before the caller reads the span.
  static constexpr int32_t kPipe[] = {dim::pipe::kD, dim::pipe::kD2};
  static constexpr int32_t kIBeam[] = {dim::ibeam::kH, dim::ibeam::kBt, dim::ibeam::kBb};
  static constexpr int32_t kBox[] = {dim::box::kH, dim::box::kB};
  static constexpr int32_t kGeneral[] = {dim::general::kA};
  static constexpr int32_t kUnsymI[] = {dim::unsymi::kH, dim::unsymi::kW1, dim::unsymi::kW2};
  switch (static_cast<SecType>(itype)) {
    case SecType::Pipe: return kPipe;
    case SecType::IBeam: return kIBeam;
    case SecType::Box: return kBox;
    case SecType::General: return kGeneral;
    case SecType::UnsymI: return kUnsymI;
    default: return {};
  }
}

}  // namespace

// The words differ from those SECSIZ tests: a pipe is tested on its wall and inner diameter but
// not on D2, so a pipe with only D2 undefined passes here and still has no size there.
bool shapeWordsUndefined(std::span<const double> row, int32_t itype) {
  switch (static_cast<SecType>(itype)) {
    case SecType::Pipe: return anyWordUndefined(row, {dim::pipe::kDi, dim::pipe::kD, dim::pipe::kT});
    case SecType::IBeam:
      return anyWordUndefined(row, {dim::ibeam::kH, dim::ibeam::kTy, dim::ibeam::kBt, dim::ibeam::kTt,
                                    dim::ibeam::kBb, dim::ibeam::kTb});
    case SecType::Box:
      return anyWordUndefined(row, {dim::box::kH, dim::box::kTy, dim::box::kTt, dim::box::kTb, dim::box::kB});
    default: return false;
  }
}

double SECSIZ(std::span<const double> row, int32_t itype) {
  using detail::word;
  // This must come before the branches: a NaN in D2 would fail the comparison below and silently
  // give D, and std::max with a NaN depends on the argument order.
  if (anyWordUndefined(row, sizeWords(itype))) return dms::UNDEFINED_VALUE;
  switch (static_cast<SecType>(itype)) {
    case SecType::Pipe: {
      const double d = word(row, dim::pipe::kD);
      const double d2 = word(row, dim::pipe::kD2);
      // D2 of 0, or a row too short to hold it, means no taper. With D = 0.3 and D2 = 0.5 the size
      // is 0.4.
      return d2 > 1e-6 ? (d + d2) / 2 : d;
    }
    case SecType::IBeam:
      return std::max({word(row, dim::ibeam::kH), word(row, dim::ibeam::kBt), word(row, dim::ibeam::kBb)});
    case SecType::Box:
      return std::max(word(row, dim::box::kH), word(row, dim::box::kB));
    case SecType::General:
      // A circle of area A has diameter 2 sqrt(A/pi), so this is about 2.5 such diameters. The
      // single-precision 3.14 affects the later digits, and the tests compare exactly.
      return 5 * std::sqrt(word(row, dim::general::kA) / double{3.14f});
    case SecType::UnsymI:
      // The two W words lie side by side and add up to one width: 295 + 5 = 300 exceeds a height
      // of 200.
      return std::max(word(row, dim::unsymi::kH), word(row, dim::unsymi::kW1) + word(row, dim::unsymi::kW2));
    case SecType::Arbitrary: {
      double e1 = 0, e2 = 0;
      int32_t jerr = 0;
      ARBEXT(row, e1, e2, 17, jerr);
      return std::max(e1, e2);
    }
    // The literal is single precision and then widened, so callers must compare with
    // -9.999899978428566e+23, not with the double -9.9999e23.
    default: return double{-9.9999e23f};
  }
}

double SECFIB(std::span<const double> table, int32_t itype, std::span<const double> row, int32_t p) {
  using detail::sq;
  using detail::word;
  // Offset of the words before row p: p = 1 uses words 1-3, p = 3 words 7-9.
  const int64_t base = 3 * (static_cast<int64_t>(p) - 1);
  const bool isPipe = itype == static_cast<int32_t>(SecType::Pipe);
  const bool isIBeam = itype == static_cast<int32_t>(SecType::IBeam), isBox = itype == static_cast<int32_t>(SecType::Box);
  if ((isPipe && anyWordUndefined(row, {dim::pipe::kD, dim::pipe::kD2})) ||
      (isIBeam && anyWordUndefined(row, {dim::ibeam::kBb, dim::ibeam::kH})) ||
      (isBox && anyWordUndefined(row, {dim::box::kB, dim::box::kH})) ||
      ((isPipe || isIBeam || isBox) && anyWordUndefined(table, {static_cast<int32_t>(base + 1),
                                                                 static_cast<int32_t>(base + 2),
                                                                 static_cast<int32_t>(base + 3)})))
    return dms::UNDEFINED_VALUE;
  double width, height;
  if (itype == static_cast<int32_t>(SecType::Pipe)) {
    const double d = word(row, dim::pipe::kD);
    const double d2 = word(row, dim::pipe::kD2);
    double dia = d;  // also for a stress point other than 1-3
    // A pipe without D2 reads 0 here and keeps D at every point.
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
  const double c0 = word(table, base + 1);
  const double cy = word(table, base + 2);
  const double cz = word(table, base + 3);
  // Squaring drops the signs of cy and cz, while c0 keeps its own, so the root is always added
  // towards the positive side.
  return std::sqrt(sq(cy * width / 2) + sq(cz * height / 2)) + c0;
}

}  // namespace sections
