// Located data arrays and step records.
#include "dms/arrview.h"

#include <algorithm>
#include <string>
#include <utility>

#include "dms/arrays.h"
#include "dms/dmskern.h"
#include "dms/failure.h"
#include "dms/fixtext.h"
#include "dms/msgsto.h"

namespace dms {

// Turns the array's name into a run of words in ws, in three stages: a pointer query, the name
// table's element count and size, then a bounds test against the work space. An array of zero
// elements that passes these tests is Found with an empty view.
Located locateStorage(WorkSpace ws, std::string_view name, int32_t wordsPerElement, PointerQuery query, int32_t unit,
                      WorkSpace& out) {
  // Cleared before anything can fail, so each early return leaves the caller with an empty view
  // rather than an older array's storage.
  out = WorkSpace();
  int32_t e = 0, p = 0;
  if (query == PointerQuery::Arpoin)
    ARPOIN(ws, name, p, unit, e);
  else
    p = ARGTIP(ws, name, unit, e);
  // The query reports into the local e, which is why the caller's error word stays as it was.
  if (e < 0 || p <= 0) return Located::Unreached;
  int32_t a = 0, b = 0, c = 0;
  detail::arrayProps(ws, fxtrim(name), a, b, c);
  // With 0 the array's own size is taken, so the first test below cannot fail, but a size other
  // than 1 or 2 is still a Misfit.
  const int32_t words = wordsPerElement == 0 ? b : wordsPerElement;
  if (b != words || (words != 1 && words != 2) || a < 0) return Located::Misfit;
  // The pointer counts elements of the array's own size, from 1. With p = 4, two words an element
  // and a = 3, the storage starts at word 7 and takes 6 words, so ws needs at least 12. The 64-bit
  // arithmetic keeps large table values from overflowing.
  const int64_t first = (int64_t{p} - 1) * words + 1;
  const int64_t size = int64_t{a} * words;
  if (first - 1 + size > ws.nwords()) return Located::Misfit;
  out = ws.sub(first, size);
  return Located::Found;
}

namespace {

// Shared body of the four public lookups; sizeof(T) / 4 asks for 1 word for int32_t and 2 for
// double. The view and name are set on failure too, so a failed out has size 0 and has() refuses
// every index.
template <class T, class View>
bool locateTyped(WorkSpace ws, std::string_view name, int32_t unit, int32_t& ierr, ArrView<T, View>& out,
                 PointerQuery query) {
  WorkSpace v;
  const Located r = locateStorage(ws, name, sizeof(T) / 4, query, unit, v);
  out.v = v;
  out.name = fxtrim(name);
  if (r == Located::Found) return true;
  // Only a Misfit needs a line here, since an Unreached array has already had the pointer query's
  // own lines.
  if (r == Located::Misfit) indexOutside(unit, "", name);
  lowerError(ierr);
  return false;
}

}  // namespace

bool locateInt(WorkSpace ws, std::string_view name, int32_t unit, int32_t& ierr, IntArr& out, PointerQuery query) {
  return locateTyped(ws, name, unit, ierr, out, query);
}

bool locateReal(WorkSpace ws, std::string_view name, int32_t unit, int32_t& ierr, RealArr& out, PointerQuery query) {
  return locateTyped(ws, name, unit, ierr, out, query);
}

bool locateInt(WorkSpace ws, std::string_view name, int32_t unit, int32_t& ierr, ConstIntArr& out,
               PointerQuery query) {
  return locateTyped(ws, name, unit, ierr, out, query);
}

bool locateReal(WorkSpace ws, std::string_view name, int32_t unit, int32_t& ierr, ConstRealArr& out,
                PointerQuery query) {
  return locateTyped(ws, name, unit, ierr, out, query);
}

void indexOutside(int32_t unit, std::string_view routineLine, std::string_view name) {
  std::string text(routineLine);
  if (!text.empty()) text += '\n';
  text += "   Index outside array: ";
  text += fxtrim(name);
  MSGSTO(unit, -1, text);
}

namespace {

// A row check's refusal: its line on unit, kept as the last one, and the error word lowered.
bool refuseRows(int32_t unit, const std::string& text, int32_t& ierr) {
  MSGSTO(unit, -1, text);
  // Replaces the previous refusal, so only the latest line is kept.
  rowRefusalState().line = text;
  lowerError(ierr);
  return false;
}

}  // namespace

// The function-local static gives the whole program one state, so the header's inline readers and
// refuseRows work on the same line.
RowRefusalState& rowRefusalState() {
  static RowRefusalState state;
  return state;
}

std::string rowsLine(int64_t length, std::string_view name, int64_t width, int64_t count, TableRows rule) {
  // Clamped for the arithmetic only; the message prints count as given, such as -1.
  const int64_t rows = std::max<int64_t>(count, 0);
  // Testing the width first keeps the remainder from dividing by zero.
  const bool whole = width >= 1 && length % width == 0;
  // Stays false when rows are asked for with a width below 1, as no Exact or AtLeast branch then
  // applies.
  bool fits = false;
  if (rule == TableRows::Whole) fits = whole && length >= width * rows;
  // A negative count is exactly no number of rows.
  else if (rows == 0) fits = rule == TableRows::AtLeast || (length <= 1 && count == 0);
  else if (width >= 1) fits = rule == TableRows::Exact ? length == width * rows : length >= width * rows;
  if (fits) return {};
  std::string text = "   Array " + std::string(fxtrim(name)) + " of " + std::to_string(length) + " entries ";
  // For 64 entries under Whole, a width of 15 leaves 4 over and gets this line; a width of 32
  // divides evenly, so 4 rows of it get the "is shorter than" line.
  if (rule == TableRows::Whole && !whole)
    text += "does not hold whole rows of " + std::to_string(width);
  else
    text += (rule == TableRows::Exact ? "does not hold " : "is shorter than ") + std::to_string(count) + " rows of " +
            std::to_string(width);
  return text;
}

bool holdsRows(int64_t length, std::string_view name, int64_t width, int64_t count, TableRows rule, int32_t unit,
               int32_t& ierr) {
  const std::string text = rowsLine(length, name, width, count, rule);
  if (text.empty()) return true;
  return refuseRows(unit, text, ierr);
}

std::string wordsReadLine(int64_t length, std::string_view name, int64_t width, int64_t count, int32_t wordsRead,
                          std::string_view row) {
  if (count < 1 || width >= wordsRead) return {};
  return "   Array " + std::string(fxtrim(name)) + " of " + std::to_string(length) + " entries: rows of " +
         std::to_string(width) + " are shorter than the " + std::to_string(wordsRead) + " words read of each " +
         std::string(row);
}

bool rowsHoldWordsRead(int64_t length, std::string_view name, int64_t width, int64_t count, int32_t wordsRead,
                       std::string_view row, int32_t unit, int32_t& ierr) {
  const std::string text = wordsReadLine(length, name, width, count, wordsRead, row);
  if (text.empty()) return true;
  return refuseRows(unit, text, ierr);
}

bool stepTablesFit(int64_t mglresLength, int64_t tglresLength, int32_t mxglpr, int32_t lststo, int32_t unit,
                   int32_t& ierr) {
  // Must come before the width test, so that a database without steps passes whatever its record
  // width.
  if (lststo < 1) return true;
  const std::pair<std::string_view, int64_t> tables[] = {{"MGLRES", mglresLength}, {"TGLRES", tglresLength}};
  for (const auto& [name, length] : tables) {
    // The width is judged first, so a width of 0 is reported as too short for the words read. The
    // short circuit and the return give at most one line and one lowering of ierr, even if both
    // tables are wrong.
    if (!rowsHoldWordsRead(length, name, mxglpr, lststo, tglres::kTime, "step", unit, ierr) ||
        !holdsRows(length, name, mxglpr, lststo, TableRows::Whole, unit, ierr))
      return false;
  }
  return true;
}

bool lastStoredStepFits(int64_t mglresLength, int32_t lststo, int64_t lastMarked, int32_t unit, int32_t& ierr) {
  // lastMarked is 0 when no step is marked, so an LSTSTO of 0 then fits while -1 is still refused.
  // A larger LSTSTO passes here; whether the table has that many records is for stepTablesFit.
  if (lststo >= lastMarked) return true;
  return refuseRows(unit,
                    "   Array MGLRES of " + std::to_string(mglresLength) + " entries: LSTSTO " + std::to_string(lststo) +
                        " is below the last stored step " + std::to_string(lastMarked),
                    ierr);
}

bool stepCountFits(int64_t mglresLength, int32_t mxstep, int32_t lststo, int32_t unit, int32_t& ierr) {
  // Compares the two words as they stand, so MXSTEP -1 is refused even with LSTSTO 0. The array
  // length serves only the message.
  if (mxstep >= lststo) return true;
  return refuseRows(unit,
                    "   Array MGLRES of " + std::to_string(mglresLength) + " entries: MXSTEP " +
                        std::to_string(mxstep) + " is below the last stored step LSTSTO " + std::to_string(lststo),
                    ierr);
}

}  // namespace dms
