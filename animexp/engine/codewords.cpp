// The check of word 1 against the words a code declares beside its row (codetable.cpp).
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "animexp/engine/engine.h"
#include "dms/arrays.h"
#include "dms/arrview.h"
#include "dms/params.h"

namespace animexp {

namespace {

const CodeRow* rowOf(int64_t code) {
  for (const CodeRow& r : engineCodes())
    if (r.code == code) return &r;
  return nullptr;
}

// The words a row takes: its own, or those of the frame a range row runs.
const Words* wordsOf(int64_t code) {
  const CodeRow* row = rowOf(code);
  if (row != nullptr && row->words.what.empty() && row->paired != 0) row = rowOf(row->paired);
  return row != nullptr && !row->words.what.empty() ? &row->words : nullptr;
}

// A parameter of MSTRU, when MSTRU holds it.
bool parameter(dms::ConstWorkSpace mstru, std::string_view name, int32_t& value) {
  if (!dms::parameterHeld(mstru, name)) return false;
  int32_t e = 0;
  value = dms::GTSTRU(mstru, name, 0, e);
  return e == 0;
}

// The components of a result array of per words each, as the database stores it.
bool components(dms::WorkSpace ws, dms::ConstWorkSpace mstru, std::string_view array, std::string_view per,
                int32_t& n) {
  int32_t words = 0, e = 0;
  if (!parameter(mstru, per, words) || words < 1) return false;
  const int32_t size = dms::ARSIZE(ws, array, 0, e);
  if (e != 0 || size < 1) return false;
  n = size / words;
  return true;
}

// True when the array whose rows the count counts, at the length the work space books for it,
// holds them (dms::holdsRows, silent: its line is kept as the last row refusal, and the database,
// not the word, is at fault); an array the work space does not size passes.
bool countFitsArray(dms::WorkSpace ws, std::string_view array, int64_t width, int32_t count, dms::TableRows rule) {
  int32_t e = 0;
  const int32_t size = dms::ARSIZE(ws, array, 0, e);
  return e != 0 || size < 1 || dms::holdsRows(size, array, width, count, rule, 0, e);
}

// The count that bounds the words, from the database; false when the work space cannot tell it,
// the count disagrees with the array it counts, or the code does not read the word there (every
// word is taken).
bool countOf(dms::WorkSpace ws, WordCount count, int32_t& n) {
  dms::ConstIntArr mstruArr;
  int32_t e = 0;
  if (!dms::locateInt(ws, "MSTRU", 0, e, mstruArr)) return false;
  const dms::ConstWorkSpace mstru = mstruArr.v;
  int32_t idprog = 0, iznver = 0, nnp = 0, nel = 0;
  const bool evaluated = (!parameter(mstru, "IDPROG", idprog) || idprog == 0) && parameter(mstru, "IZNVER", iznver);
  switch (count) {
    case WordCount::None: return false;
    // EIGMOD holds the modes of 6 NNP words; ELMDAMG MxDamGPr words an element.
    case WordCount::Modes:
      return parameter(mstru, "NEIG", n) && parameter(mstru, "NNP", nnp) &&
             countFitsArray(ws, "EIGMOD", 6 * int64_t{nnp}, n, dms::TableRows::AtLeast);
    case WordCount::NodalComponents: return components(ws, mstru, "TNPRES", "NNP", n);
    case WordCount::ElementComponents: return components(ws, mstru, "TELRES", "NWMNPC", n);
    case WordCount::DamageComponents:
      return evaluated && iznver >= 867 && parameter(mstru, "MxDamGPr", n) && parameter(mstru, "NEL", nel) &&
             countFitsArray(ws, "ELMDAMG", n, nel, dms::TableRows::Exact);
    case WordCount::LoadCases: return evaluated && iznver > 807 && parameter(mstru, "NLDCS", n);
  }
  return false;
}

// "a", "a and b", "a, b and c".
std::string listOf(const std::vector<std::string>& items) {
  std::string t;
  for (std::size_t k = 0; k < items.size(); ++k) t += (k == 0 ? "" : k + 1 == items.size() ? " and " : ", ") + items[k];
  return t;
}

bool taken(const Words& w, dms::WorkSpace ws, int32_t word, std::string& takes) {
  std::vector<std::string> items;
  if (w.count != WordCount::None) {
    int32_t n = 0;
    if (!countOf(ws, w.count, n)) return true;
    const int64_t v = w.count == WordCount::LoadCases ? word / 10000 : word;
    if (v >= 1 && v <= n) return true;
    if (n < 1) {
      takes = !w.none.empty() ? std::string(w.none)
                              : "no " + std::string(w.what.substr(w.what.find(' ') + 1)) + std::string(w.note);
      return false;
    }
    if (n == 1) {
      takes = std::string(w.one.empty() ? w.what : w.one) + " 1" + std::string(w.note);
      return false;
    }
    items.push_back(n == 2 ? "1" : "1 to " + std::to_string(n));
    if (n == 2) items.push_back("2");
  } else {
    bool in = false;
    for (const WordSpan& s : w.spans) {
      in = in || (word >= s.from && word <= s.to);
      if (s.from == INT32_MIN) continue;
      if (s.to - s.from > 1) items.push_back(std::to_string(s.from) + " to " + std::to_string(s.to));
      else
        for (int64_t k = s.from; k <= s.to; ++k) items.push_back(std::to_string(k));
    }
    if (in) return true;
  }
  takes = std::string(w.what) + " " + listOf(items) + std::string(w.note);
  return false;
}

}  // namespace

bool wordTaken(dms::WorkSpace ws, int32_t code, int32_t word1, std::string& takes) {
  takes.clear();
  const int64_t f = std::abs(int64_t{code});
  if (f != 271 && f != 272) {
    const Words* w = wordsOf(f);
    return w == nullptr || taken(*w, ws, word1, takes);
  }
  // The envelope and its range: the inner code's words for the sub-selector, packed with it or
  // the one in force.
  const int32_t inner = innerCodeOf(word1);
  const Words* w = wordsOf(inner);
  if (w == nullptr) return true;
  const int32_t sub = word1 > 1000 ? word1 % 100000 : engineState().subSelector;
  if (taken(*w, ws, sub, takes)) return true;
  takes = "for its inner code " + std::to_string(inner) + " " + takes + ", packed as " + std::to_string(inner) +
          " x 100000 + c";
  return false;
}

}  // namespace animexp
