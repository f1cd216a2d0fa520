#include "seaenv/records.h"

#include "dms/dmskern.h"
#include "dms/rounding.h"

namespace seaenv {

namespace {
constexpr int64_t kHeaderWords = 10;  // header of a work space
}  // namespace

dms::WorkSpace recordAt(dms::WorkSpace array, int64_t first) {
  int64_t n = nreals(array);
  if (first < 1 || first > n) return {};
  return array.sub(2 * first - 1, 2 * (n - first + 1));
}

dms::ConstWorkSpace historyRow(dms::ConstWorkSpace timhst, int64_t h, int64_t mxthst) {
  if (h < 1 || mxthst < 1 || h > nreals(timhst) / mxthst) return {};
  return timhst.sub(2 * (h - 1) * mxthst + 1, 2 * mxthst);
}

int64_t WAVTHO(dms::ConstWorkSpace rec) { return 2 * static_cast<int64_t>(roundedWord(rec, 8)) + 9; }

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
  if (!holds(rec, 1, 8) || !finiteWord(rec, 1) || !finiteWord(rec, 8)) return false;
  int64_t n = roundedWord(rec, 8);
  return n < 2 || holds(rec, 9, 2 * n);
}

dms::WorkSpace recordImage(dms::WorkSpace rec) {
  int64_t o = WAVTHO(rec);
  if (!holds(rec, o + 1, 1)) return {};
  return rec.sub(2 * o + 1, rec.nwords() - 2 * o);
}

bool imageFits(dms::ConstWorkSpace image) {
  if (image.nwords() < kHeaderWords) return false;
  for (int32_t code : {4, 5, 6}) {
    int64_t w = dms::DMSCTL(image, code);
    if (w < 1 || w > image.nwords()) return false;
  }
  return true;
}

}  // namespace seaenv
