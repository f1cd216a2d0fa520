// Undefined words of the model's arrays that leave nothing sound to compute (a coordinate, a
// cross-section dimension, a transformation): a word that holds the marker or NaN (isUndefined)
// refuses the run with one line that names the array, the entry and the word, the same for the
// marker and NaN:
//   "   Array NAME: word W of entry E is undefined"
// An entry is a row of `width` words of the array, counted from 1 as the data model counts them;
// a word is counted from 1 within its entry. Values computed from other undefined words follow
// the rule of dms/util.h instead: they are the undefined value.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "dms/arrview.h"
#include "dms/util.h"

namespace dms {

// An undefined word met: the array, the entry and the word within it (word 0: none met).
struct UndefinedWord {
  std::string_view array;
  int64_t entry = 0;
  int32_t word = 0;
  bool met() const { return word > 0; }
};

// The refusal line of the word, without its line end.
std::string undefinedWordLine(const UndefinedWord& w);

// Writes the refusal line of the word on unit and lowers the error word by one.
void refuseUndefinedWord(const UndefinedWord& w, int32_t unit, int32_t& ierr);

// True when x is defined; otherwise false after the line naming word `word` of entry `entry` of
// the array on unit, the error word lowered by one.
bool wordDefined(double x, std::string_view name, int64_t entry, int32_t word, int32_t unit, int32_t& ierr);

// True when the words listed of entry `entry` (rows of width words) are defined; otherwise false
// after the line of the first undefined one. A word outside the array is not judged here (the
// reader's bounds check names it).
template <class View>
bool entryWordsDefined(const ArrView<double, View>& a, int64_t width, int64_t entry, std::span<const int32_t> words,
                       int32_t unit, int32_t& ierr) {
  for (int32_t w : words) {
    const int64_t i = (entry - 1) * width + w;
    if (a.has(i) && !wordDefined(a(i), a.name, entry, w, unit, ierr)) return false;
  }
  return true;
}
template <class View>
bool entryWordsDefined(const ArrView<double, View>& a, int64_t width, int64_t entry, std::initializer_list<int32_t> words,
                       int32_t unit, int32_t& ierr) {
  return entryWordsDefined(a, width, entry, std::span<const int32_t>(words.begin(), words.size()), unit, ierr);
}

// The first undefined word of the first `entries` rows of width words (entries in order, words in
// order); none met: no word.
template <class View>
UndefinedWord firstUndefinedWord(const ArrView<double, View>& a, int64_t width, int64_t entries) {
  const int64_t n = std::min(a.size(), width * entries);
  for (int64_t i = 1; i <= n; ++i)
    if (isUndefined(a(i))) return {a.name, (i - 1) / width + 1, static_cast<int32_t>((i - 1) % width + 1)};
  return {};
}

// True when every word of the first `entries` rows of width words is defined; otherwise false
// after the line of the first undefined one (entries in order, words in order).
template <class View>
bool rowsDefined(const ArrView<double, View>& a, int64_t width, int64_t entries, int32_t unit, int32_t& ierr) {
  const UndefinedWord w = firstUndefinedWord(a, width, entries);
  if (!w.met()) return true;
  refuseUndefinedWord(w, unit, ierr);
  return false;
}

}  // namespace dms
