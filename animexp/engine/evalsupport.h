// What the evaluators of the frames share: the value of a vertex between two stations (a vertex
// that has none holds dms::UNDEFINED_VALUE), their MSGSTO failure form, and the lookups of the
// codes' own arrays that ask the error exit when they fail.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "animexp/engine/engine.h"
#include "dms/arrview.h"
#include "dms/util.h"

namespace animexp {

// The value at a vertex between two stations whose values a and b weigh wa and wb there:
// wa a + wb b. A station that weighs in (a weight other than 0) and is undefined (dms::isUndefined:
// the marker or NaN) leaves the vertex undefined: a share of the marker would be a finite value
// that wins every maximum. The vertex then keeps the sum where that is a number from
// dms::UNDEFINED_FROM up to the largest 4-byte value (the marker itself on its station), else takes
// dms::UNDEFINED_VALUE: a sum below it would count as a value, one above it is no 4-byte value. A station
// that does not weigh in is not read, so that a vertex on a defined station keeps its value
// whatever the other one holds.
inline double betweenStations(double wa, double a, double wb, double b) {
  // 0 times a value that is not finite would be NaN.
  const auto share = [](double w, double x) { return w == 0 && !std::isfinite(x) ? 0.0 : w * x; };
  const double v = share(wa, a) + share(wb, b);
  if ((wa != 0 && dms::isUndefined(a)) || (wb != 0 && dms::isUndefined(b)))
    return v >= dms::UNDEFINED_FROM && v <= std::numeric_limits<float>::max() ? v : dms::UNDEFINED_VALUE;  // NaN: false
  return v;
}

// The failure form of the per-vertex routines: ierr lowered by one and "*** ERROR IN NAME ***"
// (the name padded to 15 characters), a line end and "***                         ***" stored
// through MSGSTO.
void storedFailure(int32_t unit, std::string_view name, int32_t& ierr);

// Asks the error exit of the call (Call::exitAsked); false for the caller's return.
bool askExit(Call& call);
// The named array (a table sized by the settings holding its rows, holdsSettingRows), or the error
// exit asked after the lookup's lines.
bool locateOrExit(Call& call, std::string_view name, dms::IntArr& out);
bool locateOrExit(Call& call, std::string_view name, dms::RealArr& out);
// RELPA located as MXELRE words for each of NEL elements, or the error exit asked after the lines.
bool locateRelpaOrExit(Call& call, dms::RealArr& out);

// True when the located array, if it is one of the tables that a width and a count of the settings
// size (RELPA: MXELRE x NEL, TCRGEO, TSUGEO and TGEPA: MXGEPR x NGE, TMAPA: MXMAPR x NMA, TWLHYD:
// MXHYDP x NEL, TEMPT: MXTPEL x NEL, ELMDAMG: MxDamGPr x NEL), holds exactly those rows, and when
// TIMHST, if it stores any, holds whole rows of MXTHST; other arrays pass. Otherwise false after
// the refusal's line on the message unit (dms::holdsRows), so that a width that disagrees with the
// stored rows is refused rather than reading other rows' words.
bool holdsSettingRows(const Call& call, std::string_view name, int64_t length);
template <class T, class View>
bool holdsSettingRows(const Call& call, const dms::ArrView<T, View>& a) {
  return holdsSettingRows(call, a.name, a.size());
}
// ARREC1 of the named array for the step, or the error exit asked after the recall's lines.
bool recallOrExit(Call& call, std::string_view name, int32_t step);

}  // namespace animexp
