// Record lines of the QEX interface file and located arrays.
#include "corvane/qexfile.h"

#include <algorithm>
#include <string>

#include "dms/arrays.h"
#include "dms/dmskern.h"
#include "dms/fixtext.h"
#include "dms/recfmt.h"

namespace corvane::detail {

void indexOutside(int32_t unit, std::string_view name, int32_t& ierr) {
  dms::wrfmt(unit, "('   Index outside array: ',A)", name);
  --ierr;
}

bool locate(dms::WorkSpace ws, std::string_view name, int32_t wordsPerElement, bool poin, int32_t unit, int32_t& ierr,
            dms::WorkSpace& out) {
  out = dms::WorkSpace();
  int32_t e = 0, p = 0;
  if (poin)
    dms::ARPOIN(ws, name, p, unit, e);
  else
    p = dms::ARGTIP(ws, name, unit, e);
  if (e < 0 || p <= 0) {
    --ierr;
    return false;
  }
  int32_t a = 0, b = 0, c = 0;
  dms::detail::arrayProps(ws, dms::fxtrim(name), a, b, c);
  const int64_t first = (int64_t{p} - 1) * wordsPerElement + 1;
  const int64_t words = int64_t{a} * wordsPerElement;
  if (b != wordsPerElement || a < 0 || first - 1 + words > ws.nwords()) {
    indexOutside(unit, dms::fxtrim(name), ierr);
    return false;
  }
  out = ws.sub(first, words);
  return true;
}

bool locateInts(dms::WorkSpace ws, std::string_view name, bool poin, int32_t unit, int32_t& ierr, Ints& out) {
  dms::WorkSpace v;
  const bool ok = locate(ws, name, 1, poin, unit, ierr, v);
  out = Ints{v, dms::fxtrim(name)};
  return ok;
}

bool locateReals(dms::WorkSpace ws, std::string_view name, bool poin, int32_t unit, int32_t& ierr, Reals& out) {
  dms::WorkSpace v;
  const bool ok = locate(ws, name, 2, poin, unit, ierr, v);
  out = Reals{v, dms::fxtrim(name)};
  return ok;
}

namespace {

// Lines of up to four values; the first line carries the name.
void record(int32_t unit, std::string_view name, std::span<const double> values, std::string_view first,
            std::string_view rest) {
  const std::string name8 = dms::fxtext(name, 8);  // the name padded to 8 characters
  std::size_t k = 0;
  bool head = true;
  do {
    const std::size_t n = std::min<std::size_t>(4, values.size() - k);
    dms::FmtVal v[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    std::size_t m = 0;
    if (head) v[m++] = dms::FmtVal(name8);
    for (std::size_t i = 0; i < n; ++i) v[m++] = dms::FmtVal(values[k + i]);
    dms::fmtWrite(unit, head ? first : rest, std::span<const dms::FmtVal>(v, m));
    k += n;
    head = false;
  } while (k < values.size());
}

}  // namespace

void geoRecord(int32_t unit, std::string_view name, std::span<const double> values) {
  record(unit, name, values, "(A8,4E16.8)", "(8X,4E16.8)");
}

void resRecord(int32_t unit, std::string_view name, std::span<const double> values) {
  record(unit, name, values, "(A8,1P,4E16.8)", "(8X,1P,4E16.8)");
}

}  // namespace corvane::detail
