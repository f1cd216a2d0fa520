/*
 * Finds records, rows and work-space images inside larger arrays and tests offsets and counts read
 * from them before they are used. Positions that do not fit give an empty view, a zero or false,
 * which callers must check for.
 */
#include "seaenv/records.h"

#include "dms/controlwords.h"
#include "dms/dmskern.h"
#include "dms/failure.h"
#include "dms/recfmt.h"
#include "dms/rounding.h"

namespace seaenv {

dms::WorkSpace recordAt(dms::WorkSpace array, int64_t first) {
  int64_t n = nreals(array);
  if (first < 1 || first > n) return {};
  // Real k takes the 4-byte words 2k - 1 and 2k: first = 3 of 5 reals gives 6 words from word 5.
  return array.sub(2 * first - 1, 2 * (n - first + 1));
}

dms::ConstWorkSpace historyRow(dms::ConstWorkSpace timhst, int64_t h, int64_t mxthst) {
  // Dividing keeps h * mxthst from overflowing and drops a partial last row: 20 reals in rows of 7
  // hold 2 rows.
  if (h < 1 || mxthst < 1 || h > nreals(timhst) / mxthst) return {};
  return timhst.sub(2 * (h - 1) * mxthst + 1, 2 * mxthst);
}

int64_t WAVTHO(dms::ConstWorkSpace rec) {
  return 2 * static_cast<int64_t>(roundedWord(rec, wave::kRampCount)) + wave::kRampTable;
}

int32_t roundedWord(dms::ConstWorkSpace rec, int64_t k) {
  if (!holds(rec, k, 1)) return 0;
  return dms::nint(rec.RWA(k));
}

dms::ConstWorkSpace wordsFrom(dms::ConstWorkSpace rec, int64_t k) {
  int64_t n = nreals(rec);
  if (k < 1 || k > n) return {};
  return rec.sub(2 * k - 1, 2 * (n - k + 1));
}

dms::WorkSpace wordsFrom(dms::WorkSpace rec, int64_t k) { return recordAt(rec, k); }

bool waveHeadFits(dms::ConstWorkSpace rec) {
  if (!holds(rec, 1, wave::kHeadWords) || !finiteWord(rec, wave::kType) || !finiteWord(rec, wave::kRampCount))
    return false;
  int64_t n = roundedWord(rec, wave::kRampCount);
  return n < 2 || holds(rec, wave::kRampTable, 2 * n);
}

void failType(int32_t unit, std::string_view routine, int32_t type, int32_t& ierr) {
  dms::failRoutine(unit, routine, ierr);
  dms::wrfmt(unit, "(/,2X,'Illegal Load Type      : ',I10)", type);
}

dms::WorkSpace recordImage(dms::WorkSpace rec) {
  int64_t o = WAVTHO(rec);
  if (!holds(rec, o + seaimage::kFirst, 1)) return {};
  return rec.sub(2 * o + 1, rec.nwords() - 2 * o);
}

bool imageFits(dms::ConstWorkSpace image) {
  if (image.nwords() < dms::wshead::kWords) return false;
  for (int32_t code : {dms::dmsctl::kNextFree, dms::dmsctl::kCapacity, dms::dmsctl::kHighWater}) {
    int64_t w = dms::DMSCTL(image, code);
    if (w < 1 || w > image.nwords()) return false;
  }
  return true;
}

bool caseEntries(dms::ConstWorkSpace mpmpwl, dms::ConstWorkSpace mpwalo, int64_t c, int64_t& first, int64_t& count,
                 int32_t unit) {
  first = 0;
  count = 0;
  // Entry c + 1 is needed as well, since the count is the difference of two neighbouring pointers.
  if (c < 1 || c + 1 > mpmpwl.nwords()) return true;
  first = mpmpwl.IWA(c);
  if (first >= 1) count = int64_t{mpmpwl.IWA(c + 1)} - first;
  // A first entry below 1 falls through to the error line. With first = 3 and count = 2 the last
  // entry is 4, so MPWALO needs 4 words.
  if (first >= 1 && (count <= 0 || first - 1 + count <= mpwalo.nwords())) return true;
  dms::wrfmt(unit, "(/,'   Record list outside MPWALO from entry : ',I11)", first);
  count = 0;
  return false;
}

}  // namespace seaenv
