// Located data arrays and step records.
#include "front/views.h"

#include <algorithm>

#include "dms/arrays.h"
#include "dms/dmskern.h"
#include "dms/fixtext.h"
#include "dms/msgsto.h"
#include "dms/recfmt.h"

namespace front::detail {

namespace {

// The array's storage words (first word and count) for elements of wordsPerElement words.
bool locate(dms::WorkSpace ws, std::string_view name, int32_t unit, int32_t& ierr, int32_t wordsPerElement,
            dms::WorkSpace& out) {
  // Reset first, so that a failed call leaves a default view in out and not one from an earlier
  // call.
  out = dms::WorkSpace();
  int32_t e = 0;
  const int32_t p = dms::ARGTIP(ws, name, unit, e);
  if (e < 0 || p <= 0) {
    --ierr;
    return false;
  }
  int32_t a = 0, b = 0, c = 0;
  dms::detail::arrayProps(ws, dms::fxtrim(name), a, b, c);
  // p counts elements from 1, so p = 5 with 2-word elements starts at word (5 - 1) * 2 + 1 = 9;
  // the product is taken in 64 bits.
  const int64_t first = (int64_t{p} - 1) * wordsPerElement + 1;
  const int64_t words = int64_t{a} * wordsPerElement;
  // first - 1 + words is the array's last word, which may equal nwords() but not pass it.
  if (b != wordsPerElement || a < 0 || first - 1 + words > ws.nwords()) {
    indexOutside(unit, "", name);
    --ierr;
    return false;
  }
  out = ws.sub(first, words);
  return true;
}

}  // namespace

bool locateInt(dms::WorkSpace ws, std::string_view name, int32_t unit, int32_t& ierr, IntArr& out) {
  return locate(ws, name, unit, ierr, 1, out.v);
}

bool locateReal(dms::WorkSpace ws, std::string_view name, int32_t unit, int32_t& ierr, RealArr& out) {
  return locate(ws, name, unit, ierr, 2, out.v);
}

void indexOutside(int32_t unit, std::string_view routineLine, std::string_view name) {
  std::string text(routineLine);
  if (!text.empty()) text += '\n';
  text += "   Index outside array: ";
  text += dms::fxtrim(name);
  dms::MSGSTO(unit, -1, text);
}

int32_t stepWord(const IntArr& mglres, int32_t mxglpr, int64_t s, int32_t w) {
  // Without the test on w, a word past mxglpr would be read from the next step's record.
  if (s < 1 || w < 1 || w > mxglpr) return 0;
  const int64_t k = (s - 1) * mxglpr + w;
  return mglres.has(k) ? mglres(k) : 0;
}

double stepWord(const RealArr& tglres, int32_t mxglpr, int64_t s, int32_t w) {
  if (s < 1 || w < 1 || w > mxglpr) return 0.0;
  const int64_t k = (s - 1) * mxglpr + w;
  return tglres.has(k) ? tglres(k) : 0.0;
}

// A step outside the table reads as 0 and so counts as not stored.
bool stepStored(const IntArr& mglres, int32_t mxglpr, int64_t s) { return stepWord(mglres, mxglpr, s, 10) != 0; }

int64_t lastRecordedStep(const IntArr& mglres, int32_t mxglpr, int64_t s2) {
  // The division drops an incomplete last record: 105 words at 20 a record give 5, so s2 = 8
  // becomes 5. With no records the result is at most 0.
  const int64_t records = mxglpr > 0 ? mglres.size() / mxglpr : 0;
  return std::min(s2, records);
}

std::string i10(int64_t v) {
  std::string t(10, ' ');
  dms::wrtext(t, "(I10)", v);
  return t;
}

}  // namespace front::detail
