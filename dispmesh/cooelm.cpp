// COOELM: element node coordinates with eccentricity offsets.
#include "dispmesh/cooelm.h"

#include <array>
#include <cmath>
#include <string_view>

#include "dispmesh/crodatwords.h"
#include "dispmesh/wordat.h"
#include "dms/failure.h"
#include "dms/kernels.h"
#include "dms/recfmt.h"
#include "dms/util.h"

namespace dispmesh {

namespace {

constexpr const char* kErrorLines = "(/,/,' *** ERROR   IN ROUTINE COOELM ***')";

// The error lines, with the array whose index fell outside it when there is one.
void fail(int32_t unit, std::string_view array, int32_t& ierr) {
  // An empty array name prints the heading alone, as for an element number below 1.
  dms::wrfmt(unit, kErrorLines);
  if (!array.empty()) dms::wrfmt(unit, "('   Index outside array: ',A)", array);
  dms::lowerError(ierr);
}

int64_t intCount(dms::ConstWorkSpace v) { return v.nwords(); }
// A real takes two words, so the division leaves out an odd last word.
int64_t realCount(dms::ConstWorkSpace v) { return v.nwords() / 2; }

}  // namespace

std::array<double, 3> eccOffset(std::span<const double> record) {
  dms::expects(record.size() >= 3, "eccOffset: an eccentricity record of 3 words or more");
  const auto w = [&](int32_t k) { return detail::wordAt(record, k, "eccentricity record"); };
  // Only a record of exactly nine words can have the extended form; the test for undefined words
  // comes before the sum, which could not choose a form from them.
  if (record.size() == ecc::kWords) {
    // An undefined word among those that choose the form leaves the offset undefined.
    for (int32_t k = ecc::kExtraFirst; k <= ecc::kExtraLast; ++k)
      if (dms::isUndefined(w(k))) return {dms::UNDEFINED_VALUE, dms::UNDEFINED_VALUE, dms::UNDEFINED_VALUE};
    // Magnitudes are summed so that opposite signs cannot cancel: 0.5 and -0.5 give 1, which
    // selects the extended form.
    double sum = 0.0;
    for (int32_t k = ecc::kExtraFirst; k <= ecc::kExtraLast; ++k) sum += std::fabs(w(k));
    if (sum >= 1e-10) return {w(ecc::kExtendedX), w(ecc::kExtendedY), w(ecc::kExtendedZ)};
  }
  return {w(ecc::kX), w(ecc::kY), w(ecc::kZ)};
}

// Checks the element's pointers first, then each node and eccentricity number just before it is
// used. A failure inside the loop therefore leaves the earlier nodes set and the remaining ones,
// up to n, at zero.
void COOELM(int32_t e, std::span<double> xyz, dms::ConstWorkSpace mnpc, dms::ConstWorkSpace mpmnpc,
            dms::ConstWorkSpace melecc, dms::ConstWorkSpace tcoord, dms::ConstWorkSpace ecc, int32_t eccWords,
            int32_t maxNodes, int32_t unit, int32_t& ierr) {
  dms::expects(
      maxNodes >= 0 && xyz.size() >= 3 * static_cast<std::size_t>(maxNodes) && (eccWords == 3 || eccWords == 9),
      "COOELM: result of 3 x maxNodes reals and eccentricity records of 3 or 9 words");
  if (e < 1) return fail(unit, "", ierr);
  // The entry after e is needed too, as it marks the end of the element's nodes. The 64-bit sum
  // keeps e + 1 from overflowing.
  if (int64_t{e} + 1 > intCount(mpmnpc)) return fail(unit, "MPMNPC", ierr);
  const int64_t first = mpmnpc.IWA(e);
  // Pointers 5 and 9 give n = 4, the entries 5 to 8 of mnpc and melecc.
  int64_t n = int64_t{mpmnpc.IWA(int64_t{e} + 1)} - first;
  if (n > maxNodes) {
    dms::wrfmt(unit,
               "(/,/,' *** Warning from routine COOELM ***',/,/,/,'   Number of nodes per element ecceded !',/,"
               "'   Actual element number, (internal) : ',I10,/,'   Actual number of element nodes    : ',I10,/,"
               "'   Max number of element nodes       : ',I10)",
               e, n, maxNodes);
    // Too many nodes is only a warning: the first maxNodes are still worked out and ierr stays as
    // it was.
    n = maxNodes;
  }
  if (n < 0) return fail(unit, "MPMNPC", ierr);
  // Equal pointers mean an element without nodes, which succeeds and leaves xyz untouched.
  if (n == 0) return;
  if (first < 1 || first - 1 + n > intCount(mnpc)) return fail(unit, "MNPC", ierr);
  if (first - 1 + n > intCount(melecc)) return fail(unit, "MELECC", ierr);

  dms::MATSET(xyz, 3, static_cast<int32_t>(n), 0.0);
  for (int64_t i = 1; i <= n; ++i) {
    const int64_t k = mnpc.IWA(first + i - 1);
    const int64_t c = melecc.IWA(first + i - 1);
    if (k < 1 || 3 * k > realCount(tcoord)) return fail(unit, "TCOORD", ierr);
    std::array<double, 3> off{0.0, 0.0, 0.0};
    if (c > 0) {
      // Record c ends at real c * eccWords, so this one test covers the whole record: c = 2 with 3
      // words reads reals 4 to 6.
      if (c * eccWords > realCount(ecc)) return fail(unit, "ECC", ierr);
      std::array<double, ecc::kWords> record{};
      for (int32_t j = 1; j <= eccWords; ++j) record[static_cast<std::size_t>(j - 1)] = ecc.RWA((c - 1) * eccWords + j);
      // The span is cut to eccWords because eccOffset tells the record's kind by its length.
      off = eccOffset(std::span<const double>(record.data(), static_cast<std::size_t>(eccWords)));
    }
    // xyz is indexed from 0 and tcoord from 1: for i = 2 and k = 4, reals 10 to 12 go to xyz[3] to
    // xyz[5].
    for (int j = 0; j < 3; ++j)
      xyz[static_cast<std::size_t>(3 * (i - 1) + j)] = tcoord.RWA(3 * (k - 1) + 1 + j) + off[static_cast<std::size_t>(j)];
  }
}

}  // namespace dispmesh
