// The frame engine's way to every named array: each locate, recall, booking, release or size
// query first asks the data management silently whether the name is defined at all (ARNUMB), so
// that a name the program's array-name table lacks never reaches ARGTIP or ARBOOK (which would
// spoil the data management's error counter): it gets the line "   Array not in the table: NAME"
// on the message unit (above 5) and the caller's failure instead.
//
// Every function here keeps the caller's error word out of it and returns false on failure,
// after the lines of the routines it called.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "dms/arrview.h"
#include "dms/workspace.h"

namespace animexp {

// The names of every array the engine books, locates or recalls, once each, in name order: its
// own and those of the code table's rows.
std::span<const std::string_view> engineArrayNames();

// True when the data management defines the name; otherwise false after "   Array not in the
// table: NAME" on unit when it is above 5 (or after ARNUMB's line when the data management cannot
// answer).
bool arrayDefined(dms::WorkSpace ws, std::string_view name, int32_t unit);

// True when the named array can be reached and its storage lies inside the work space (ARGTIP's
// lines on unit; "   Index outside array: NAME" for storage outside the work space).
bool locateArray(dms::WorkSpace ws, std::string_view name, int32_t unit);
// The named array as a bounded view of its element type (ARGTIP's lines on unit).
bool locateArray(dms::WorkSpace ws, std::string_view name, int32_t unit, dms::IntArr& out);
bool locateArray(dms::WorkSpace ws, std::string_view name, int32_t unit, dms::RealArr& out);

// ARREC1 of the named array at step; ptr is 0 before the recall, and 0 after it is a failed
// recall, which is noted in EngineState::failedRecalls.
bool recallArray(dms::WorkSpace ws, std::string_view name, int32_t step, int32_t rafUnit, int32_t unit, int32_t& ptr);

// ARBOOK of n elements of class cls and type typ.
bool bookArray(dms::WorkSpace ws, std::string_view name, int64_t n, std::string_view cls, std::string_view typ,
               int32_t unit, int32_t& ptr);

// ARZERO of the named array.
bool zeroArray(dms::WorkSpace ws, std::string_view name, int32_t unit);

// ARFREE with "CLEAN" or "NOCLEAN".
bool releaseArray(dms::WorkSpace ws, std::string_view name, std::string_view option, int32_t unit);

// ARSIZE of the named array into n.
bool arraySize(dms::WorkSpace ws, std::string_view name, int32_t unit, int32_t& n);

// True when the named array holds storage now (asked silently, nothing written).
bool arrayHeld(dms::ConstWorkSpace ws, std::string_view name);

// True when the located array holds n entries (as many as the routines that read it take);
// otherwise false after "   Index outside array: NAME" on unit.
template <class View>
bool holdsEntries(const View& a, int64_t n, int32_t unit) {
  if (a.size() >= n) return true;
  dms::indexOutside(unit, "", a.name);
  return false;
}

}  // namespace animexp
