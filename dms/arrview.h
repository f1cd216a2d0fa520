// Located data arrays: a named array of the work space seen as a bounded view, so that indices
// taken from database words are tested against the array before they are used, and the step
// records of MGLRES and TGLRES read through such views.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "dms/stepwords.h"
#include "dms/workspace.h"

namespace dms {

// A located array: element i (1-based) is the i-th T of its storage (int32_t: one word an element;
// double: two). `name` names the array in the "Index outside array" line.
template <class T, class View = WorkSpace>
struct ArrView {
  View v;
  std::string_view name{};
  int64_t size() const { return v.nwords() * 4 / static_cast<int64_t>(sizeof(T)); }
  bool has(int64_t i) const { return i >= 1 && i <= size(); }
  T operator()(int64_t i) const { return v.template at<T>(i); }
  void set(int64_t i, T x) const
    requires std::is_same_v<View, WorkSpace>
  {
    v.template at<T>(i) = x;
  }
};
using IntArr = ArrView<int32_t>;
using RealArr = ArrView<double>;
using ConstIntArr = ArrView<int32_t, ConstWorkSpace>;
using ConstRealArr = ArrView<double, ConstWorkSpace>;

// How an array's pointer is asked for: ARGTIP (lines only to units above 5) or ARPOIN (lines to
// any unit).
enum class PointerQuery { Argtip, Arpoin };

// What locateStorage found.
enum class Located {
  Found,      // out holds the array's storage
  Unreached,  // the pointer query failed or gave no pointer (its own lines went to unit)
  Misfit,     // the elements are not of the asked size, or the storage lies outside the work space
};

// The storage of the named array as a view: the pointer query with its lines on unit, then the
// element count and size from the name table. wordsPerElement 1 or 2 must match the array's
// element size; 0 takes the array's own element size. The caller's error word is not touched.
Located locateStorage(WorkSpace ws, std::string_view name, int32_t wordsPerElement, PointerQuery query, int32_t unit,
                      WorkSpace& out);

// The named array as a typed view (integers of one word, reals of two). False with the error word
// lowered by one when it cannot be reached, or when its elements are not of that size or its
// storage lies outside the work space (then also the line "   Index outside array: NAME" on unit).
// out.name is the trimmed name as given (the caller keeps the text alive).
bool locateInt(WorkSpace ws, std::string_view name, int32_t unit, int32_t& ierr, IntArr& out,
               PointerQuery query = PointerQuery::Argtip);
bool locateReal(WorkSpace ws, std::string_view name, int32_t unit, int32_t& ierr, RealArr& out,
                PointerQuery query = PointerQuery::Argtip);
// The same as read-only views.
bool locateInt(WorkSpace ws, std::string_view name, int32_t unit, int32_t& ierr, ConstIntArr& out,
               PointerQuery query = PointerQuery::Argtip);
bool locateReal(WorkSpace ws, std::string_view name, int32_t unit, int32_t& ierr, ConstRealArr& out,
                PointerQuery query = PointerQuery::Argtip);

// The line that names an array an index of which fell outside it, after the routine's own line
// when one is given: routineLine + "\n" + "   Index outside array: " + NAME.
void indexOutside(int32_t unit, std::string_view routineLine, std::string_view name);

// How a table of rows must fill its array.
enum class TableRows {
  Exact,    // exactly the rows (a table of no rows: the one entry every array holds, or none)
  AtLeast,  // at least the rows: the data model allows entries after them
  Whole,    // whole rows, at least the rows: the data model fixes the width, not the row count
};

// True when an array of `length` entries holds `count` rows of `width` entries as the rule asks.
// Otherwise false with the error word lowered by one after one line on unit:
//   Exact:   "   Array NAME of L entries does not hold C rows of W"
//   AtLeast: "   Array NAME of L entries is shorter than C rows of W"
//   Whole:   "   Array NAME of L entries does not hold whole rows of W", or when it does, the
//            AtLeast line.
// Rows of fewer than one entry cannot hold a row, so a width below 1 with rows fails (Whole: with
// or without); a count of 0 or below asks for no rows, but Exact refuses a count below 0 whatever
// the length (a count word that is negative is corrupt).
bool holdsRows(int64_t length, std::string_view name, int64_t width, int64_t count, TableRows rule, int32_t unit,
               int32_t& ierr);
// The line of holdsRows, empty when the array holds the rows.
std::string rowsLine(int64_t length, std::string_view name, int64_t width, int64_t count, TableRows rule);
// The same for a located array: a table whose width and count are database words is checked
// before any row is read, so that a width that disagrees with the array is refused rather than
// reading other rows' words or dropping rows.
template <class T, class View>
bool holdsRows(const ArrView<T, View>& a, int64_t width, int64_t count, TableRows rule, int32_t unit, int32_t& ierr) {
  return holdsRows(a.size(), a.name, width, count, rule, unit, ierr);
}

// True when rows of `width` entries hold the `wordsRead` words read of each row (a table of no
// rows reads none). Otherwise false with the error word lowered by one after
//   "   Array NAME of L entries: rows of W are shorter than the N words read of each ROW"
// on unit, ROW naming what a row holds ("step", "geometry").
bool rowsHoldWordsRead(int64_t length, std::string_view name, int64_t width, int64_t count, int32_t wordsRead,
                       std::string_view row, int32_t unit, int32_t& ierr);
// Its line, empty when the rows hold the words.
std::string wordsReadLine(int64_t length, std::string_view name, int64_t width, int64_t count, int32_t wordsRead,
                          std::string_view row);
template <class T, class View>
bool rowsHoldWordsRead(const ArrView<T, View>& a, int64_t width, int64_t count, int32_t wordsRead,
                       std::string_view row, int32_t unit, int32_t& ierr) {
  return rowsHoldWordsRead(a.size(), a.name, width, count, wordsRead, row, unit, ierr);
}

// True when the step tables MGLRES and TGLRES can be read as records of mxglpr words for the
// steps 1 to lststo: each record holds the words read of a step (up to tglres::kTime), the
// array is whole records, and at least lststo of them. Otherwise false with the error word
// lowered by one after one line on unit naming the array (MGLRES first):
//   "   Array MGLRES of L entries: rows of W are shorter than the 13 words read of each step"
//   "   Array MGLRES of L entries does not hold whole rows of W"
//   "   Array MGLRES of L entries is shorter than C rows of W"
// A database that stores no step (lststo 0 or below) has nothing read from them and fits.
bool stepTablesFit(int64_t mglresLength, int64_t tglresLength, int32_t mxglpr, int32_t lststo, int32_t unit,
                   int32_t& ierr);
// The same for the located tables, and LSTSTO reaches the last step that MGLRES marks stored
// (storedStepsFit), so that no stored step is left out of a table or series.
template <class VI, class VR>
bool stepTablesFit(const ArrView<int32_t, VI>& mglres, const ArrView<double, VR>& tglres, int32_t mxglpr,
                   int32_t lststo, int32_t unit, int32_t& ierr) {
  return stepTablesFit(mglres.size(), tglres.size(), mxglpr, lststo, unit, ierr) &&
         storedStepsFit(mglres, mxglpr, lststo, unit, ierr);
}

// True when the step count mxstep, which bounds a loop over the step records, reaches the last
// stored step lststo, so that no stored step is left out. Otherwise false with the error word
// lowered by one after one line on unit:
//   "   Array MGLRES of L entries: MXSTEP M is below the last stored step LSTSTO S"
bool stepCountFits(int64_t mglresLength, int32_t mxstep, int32_t lststo, int32_t unit, int32_t& ierr);

// True when the last stored step lststo reaches the last step whose record of mxglpr words in
// MGLRES marks it stored. Otherwise false with the error word lowered by one after one line on unit:
//   "   Array MGLRES of L entries: LSTSTO S is below the last stored step N"
bool lastStoredStepFits(int64_t mglresLength, int32_t lststo, int64_t lastMarked, int32_t unit, int32_t& ierr);
template <class View>
bool storedStepsFit(const ArrView<int32_t, View>& mglres, int32_t mxglpr, int32_t lststo, int32_t unit, int32_t& ierr);

// The last refusal line of the row checks above (holdsRows, rowsHoldWordsRead, stepTablesFit,
// stepCountFits), whichever unit it went to (unit 0 too), as written: a program
// whose lines go to a file puts on the screen the array that disagrees with the words that count
// its rows, rather than a line that blames what the user asked for. Empty after clearRowRefusal.
struct RowRefusalState {
  std::string line;
};
RowRefusalState& rowRefusalState();
inline const std::string& lastRowRefusal() { return rowRefusalState().line; }
inline void clearRowRefusal() { rowRefusalState().line.clear(); }

// Runs check(unit, ierr), a check that writes its refusal's line on the unit it is given; when it
// refuses, runs it again for the screen (unit 6, unless unit is the screen), so that the line of a
// refusal the user can mend reaches the screen at once; the line so shown is no longer the last
// refusal, which a failure exit would show again. The result of the first run.
template <class Check>
bool checkShownOnScreen(int32_t unit, int32_t& ierr, Check&& check) {
  if (check(unit, ierr)) return true;
  if (unit != 6) {
    int32_t shown = 0;
    check(6, shown);
  }
  clearRowRefusal();
  return false;
}

// Word w of step record s of the step tables MGLRES (integers) and TGLRES (reals), mxglpr words
// a record; 0 when outside the record or the table.
template <class T, class View>
T stepWord(const ArrView<T, View>& table, int32_t mxglpr, int64_t s, int32_t w) {
  if (s < 1 || w < 1 || w > mxglpr) return T{};
  const int64_t k = (s - 1) * mxglpr + w;
  return table.has(k) ? table(k) : T{};
}
// True when step s has a record whose stored flag is non-zero (its results are stored).
template <class View>
bool stepStored(const ArrView<int32_t, View>& mglres, int32_t mxglpr, int64_t s) {
  return stepWord(mglres, mxglpr, s, mglres::kStored) != 0;
}
// The last step whose record marks it stored (0 when none does).
template <class View>
int64_t lastMarkedStep(const ArrView<int32_t, View>& mglres, int32_t mxglpr) {
  const int64_t records = mxglpr > 0 ? mglres.size() / mxglpr : 0;
  for (int64_t s = records; s >= 1; --s)
    if (stepStored(mglres, mxglpr, s)) return s;
  return 0;
}
template <class View>
bool storedStepsFit(const ArrView<int32_t, View>& mglres, int32_t mxglpr, int32_t lststo, int32_t unit, int32_t& ierr) {
  return lastStoredStepFits(mglres.size(), lststo, lastMarkedStep(mglres, mxglpr), unit, ierr);
}
// The last step of s1..s2 that has a step record (steps beyond the records are not stored), so
// that a step range read from a damaged database never runs past the table.
template <class View>
int64_t lastRecordedStep(const ArrView<int32_t, View>& mglres, int32_t mxglpr, int64_t s2) {
  const int64_t records = mxglpr > 0 ? mglres.size() / mxglpr : 0;
  return s2 < records ? s2 : records;
}

}  // namespace dms
