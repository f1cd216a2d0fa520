// A program's arrays declared once. Each program names the arrays it locates in a constant table
// (the name, and the member of the program's views that the array fills); one routine locates
// the whole table and, when a lookup fails, names on the screen every array of the table that
// the database lacks. Beside it, the one table of row shapes: the arrays read in rows of a width
// word (and, for most, a count word) of the model, checked by every program that reads them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "dms/arrays.h"
#include "dms/arrview.h"
#include "dms/failure.h"
#include "dms/workspace.h"

namespace dms {

// One array of a program's table: its name and the member of the views it fills, as integers of
// one word, reals of two (writable or read-only views), or its storage as it stands (either
// element size).
template <class Views>
struct ArrayAt {
  std::string_view name;
  IntArr Views::*ints = nullptr;
  RealArr Views::*reals = nullptr;
  ConstIntArr Views::*constInts = nullptr;
  ConstRealArr Views::*constReals = nullptr;
  WorkSpace Views::*words = nullptr;
  constexpr ArrayAt(std::string_view n, IntArr Views::*m) : name(n), ints(m) {}
  constexpr ArrayAt(std::string_view n, RealArr Views::*m) : name(n), reals(m) {}
  constexpr ArrayAt(std::string_view n, ConstIntArr Views::*m) : name(n), constInts(m) {}
  constexpr ArrayAt(std::string_view n, ConstRealArr Views::*m) : name(n), constReals(m) {}
  constexpr ArrayAt(std::string_view n, WorkSpace Views::*m) : name(n), words(m) {}
};

// How a table is located, and who needs it.
struct LocateRules {
  std::string_view who;  // the subject of the screen line: "corvane", "SURFD code 206"
  int32_t unit = 6;      // the lookups' own lines
  int32_t step = 1;      // the step the arrays are for
  bool recalled = false;  // the arrays were recalled for the step (else located as held)
  PointerQuery query = PointerQuery::Argtip;
  bool everyLookup = false;  // go on after a failed lookup (lines for each), else stop at the first
  bool nameLacks = true;     // a failure names the arrays the database lacks (a caller of a
                             // program's routine may name them its own way)
  int32_t screen = 6;        // the unit of that line
};

// The names of a table, in table order.
template <class Views, std::size_t N>
constexpr std::array<std::string_view, N> namesOf(const ArrayAt<Views> (&table)[N]) {
  std::array<std::string_view, N> names{};
  for (std::size_t k = 0; k < N; ++k) names[k] = table[k].name;
  return names;
}

// Locates every array of the table into views, in table order (locateInt, locateReal, or
// locateStorage for the storage as it stands), each failure lowering the error word by one after
// its lookup's lines on rules.unit. On a failure: unless rules.nameLacks is false, the line of
// lackedArraysLine on rules.screen naming every array of the table that the database lacks
// (reportLackedArrays at rules.step; none when it lacks none of them), and false.
template <class Views, std::size_t N>
bool locateTable(WorkSpace ws, const ArrayAt<Views> (&table)[N], Views& views, const LocateRules& rules,
                 int32_t& ierr) {
  bool ok = true;
  for (const ArrayAt<Views>& a : table) {
    bool found = false;
    if (a.ints != nullptr) {
      found = locateInt(ws, a.name, rules.unit, ierr, views.*a.ints, rules.query);
    } else if (a.reals != nullptr) {
      found = locateReal(ws, a.name, rules.unit, ierr, views.*a.reals, rules.query);
    } else if (a.constInts != nullptr) {
      found = locateInt(ws, a.name, rules.unit, ierr, views.*a.constInts, rules.query);
    } else if (a.constReals != nullptr) {
      found = locateReal(ws, a.name, rules.unit, ierr, views.*a.constReals, rules.query);
    } else {
      found = locateStorage(ws, a.name, 0, rules.query, rules.unit, views.*a.words) == Located::Found;
      if (!found) lowerError(ierr);
    }
    ok = ok && found;
    if (!ok && !rules.everyLookup) break;
  }
  if (ok) return true;
  const auto names = namesOf(table);
  if (rules.nameLacks) reportLackedArrays(ws, names, rules.step, rules.recalled, rules.who, rules.screen);
  return false;
}

// An array read in rows: the named parameter of its row width, that of its row count (empty:
// whole rows in any number), and whether an array that stores no row (one entry or none) holds
// its shape.
struct RowShape {
  std::string_view name;
  std::string_view width;
  std::string_view count;
  bool mayBeEmpty = false;
};
inline constexpr RowShape kRowShapes[] = {
    {"RELPA", "MXELRE", "NEL"},           {"TCRGEO", "MXGEPR", "NGE"},  {"TSUGEO", "MXGEPR", "NGE"},
    {"TGEPA", "MXGEPR", "NGE"},           {"TMAPA", "MXMAPR", "NMA"},   {"TWLHYD", "MXHYDP", "NEL"},
    {"TEMPT", "MXTPEL", "NEL"},           {"ELMDAMG", "MxDamGPr", "NEL"}, {"TDENT", "MXDNPR", "NEL"},
    {"ELMCOEFF", "MxCoefPr", "NEL", true}, {"TIMHST", "MXTHST", "", true}, {"MELNP", "MXELNP", "NNP"},
};

// An integer word of MSTRU that bounds a loop over stored data, a row for each array it counts:
// the array holds perCount entries for every item counted (perCount times the word `per` when one
// is named: EIGMOD's 6 NNP words a mode, MGLRES's MXGLPR words a step) and `extra` entries after
// them (MPEVEC's pointer after the last element), exactly, or at least them with atLeast (the data
// model allows entries after them). With `placeholder`, a count of 0 may be stored as one row of
// zeros (LOAHST's pair 0, 0, MELSUB's 0), which holds no item. The step counts LSTSTO and MXSTEP have their own checks
// (stepTablesFit, stepCountFits, storedStepsFit in dms/arrview.h), which name MGLRES.
struct CountRow {
  std::string_view word;
  std::string_view array;
  int32_t perCount = 1;
  int32_t extra = 0;
  std::string_view per = {};
  bool atLeast = false;
  bool placeholder = false;
};
inline constexpr CountRow kCountRows[] = {
    {"NEL", "MPEVEC", 1, 1},
    {"NEL", "MELTYP"},
    {"NEL", "MELEX"},
    {"NNP", "TCOORD", 3},
    {"NNP", "MNPEX"},
    {"NECC", "ECC", 9},
    {"NECC", "MEXECC"},
    {"NGE", "MGETYP"},
    {"NMA", "MATYP"},
    {"NLC", "ZLOC", 3},
    {"NLC", "MEXLOC"},
    {"NTRANS", "RNTRAN", 9},
    {"NTRANS", "MEXTRA"},
    {"NELSUB", "MELSUB", 1, 0, {}, false, true},
    {"nBladElm", "MPMBLADE"},
    {"nBladElm", "MPTBLADE"},
    {"NLDCS", "MPLOADS", 1, 1},
    {"NLOHST", "LOAHST", 2, 0, {}, false, true},
    {"NEIG", "EIGMOD", 6, 0, "NNP", true},
    {"NWMNPC", "MNPC"},
    {"nMovMass", "MMOVMASS"},
    {"nMovMass", "TMOVMASS", 6},
    {"NBEAM", "MELTYP", 1, 0, {}, true},
    {"NMAINV", "MATINV", 1, 0, {}, true},
    {"LSTSTO", "MGLRES", 1, 0, "MXGLPR", true},
    {"MXSTEP", "MGLRES", 1, 0, "MXGLPR", true},
};

// The row of the count word and the array, nullptr when the table has none.
const CountRow* countRowOf(std::string_view word, std::string_view array);

// True when an array of length entries holds the count of the row, per the value of its `per`
// word (1 without one): holdsRows' Exact (AtLeast with atLeast) line for perCount x per entries a
// row, or, with extra entries, for rows of 1 entry (a count below 0 is refused whatever the
// length). A placeholder row holds a count of 0 when zeroRow (the array is one row of zeros).
// Otherwise false after the line on unit (also in *line when given), the error word lowered by one.
bool holdsCountRows(const CountRow& row, int64_t length, int64_t count, int64_t per, int32_t unit, int32_t& ierr,
                    bool zeroRow = false, std::string* line = nullptr);
// The same by the count word and the array's name, count and per taken from word(parameter name).
template <class Word>
bool holdsCountRows(std::string_view count, std::string_view array, int64_t length, Word&& word, int32_t unit,
                    int32_t& ierr, bool zeroRow = false, std::string* line = nullptr) {
  const CountRow* r = countRowOf(count, array);
  dms::expects(r != nullptr, "a row of kCountRows");
  return holdsCountRows(*r, length, word(r->word), r->per.empty() ? 1 : word(r->per), unit, ierr, zeroRow, line);
}

// Why an integer word of MSTRU that the programs read is no row of kCountRows.
enum class NotCount {
  Width,     // a row width that its reader checks against the array (whole rows, the words read)
  Flag,      // a switch, a choice or a setting
  Code,      // a code or its parameter
  Version,   // a version of the writing program
  Unit,      // a file unit
  Steps,     // a step number or range
  Own,       // a count of what the programs build or write themselves (display mesh, frames)
  Block,     // a count inside a block of its own array, checked where the block is read
  Checked,   // a count that its one reader checks against the arrays it reads itself
  Capacity,  // a count that only enlarges what the programs book
  Unused,    // read, bounds nothing
};
struct NotCountWord {
  std::string_view word;
  NotCount why;
};

// The MSTRU integers the programs read that bound no loop over stored data, and why.
std::span<const NotCountWord> notCountWords();

// True when the word is a count word of kCountRows, a width or count word of kRowShapes, or one
// of notCountWords.
bool integerWordKnown(std::string_view word);

// The shape of the named array, nullptr when it is not read in rows of the model's words.
const RowShape* rowShapeOf(std::string_view name);

// True when an array of length entries holds the rows of its shape, of width entries and, with a
// count word, exactly count of them (holdsRows: TableRows::Exact), or whole rows of width without
// (TableRows::Whole); an array that may be empty and stores no row holds it too. Otherwise false
// after holdsRows' line on unit, the error word lowered by one.
// The line is also in *line when given.
bool holdsShapeRows(const RowShape& shape, int64_t length, int64_t width, int64_t count, int32_t unit, int32_t& ierr,
                    std::string* line = nullptr);

// The same by the array's name, its width and count taken from word(parameter name); an array
// without a shape holds any length.
template <class Word>
bool holdsShapeRows(std::string_view name, int64_t length, Word&& word, int32_t unit, int32_t& ierr,
                    std::string* line = nullptr) {
  const RowShape* s = rowShapeOf(name);
  return s == nullptr ||
         holdsShapeRows(*s, length, word(s->width), s->count.empty() ? 0 : word(s->count), unit, ierr, line);
}
template <class T, class View, class Word>
bool holdsShapeRows(const ArrView<T, View>& a, Word&& word, int32_t unit, int32_t& ierr) {
  return holdsShapeRows(a.name, a.size(), word, unit, ierr);
}

}  // namespace dms
