// Shared failure form and lookups of the result and load frames.
#include "animexp/engine/evalsupport.h"

#include <string>

#include "animexp/engine/enginelookup.h"
#include "dms/failure.h"
#include "dms/msgsto.h"

namespace animexp {

void storedFailure(int32_t unit, std::string_view name, int32_t& ierr) {
  dms::lowerError(ierr);
  std::string head = "*** ERROR IN " + std::string(name);
  head.resize(28, ' ');
  dms::MSGSTO(unit, -1, head + "***\n***                         ***");
}

bool askExit(Call& call) {
  call.exitAsked = true;
  return false;
}

bool locateOrExit(Call& call, std::string_view name, dms::IntArr& out) {
  return locateArray(call.ws, name, call.msgUnit, out) || askExit(call);
}

bool locateOrExit(Call& call, std::string_view name, dms::RealArr& out) {
  return (locateArray(call.ws, name, call.msgUnit, out) && holdsSettingRows(call, out)) || askExit(call);
}

bool locateRelpaOrExit(Call& call, dms::RealArr& out) { return locateOrExit(call, "RELPA", out); }

namespace {

// The tables that a width (and a count) of the settings size: exactly count rows, or, without a
// count, whole rows of the width in any number.
struct RowShape {
  std::string_view name;
  int32_t Settings::*width;
  int32_t Settings::*count;  // nullptr: whole rows
};
constexpr RowShape kRowShapes[] = {{"RELPA", &Settings::MXELRE, &Settings::NEL},
                                   {"TCRGEO", &Settings::MXGEPR, &Settings::NGE},
                                   {"TSUGEO", &Settings::MXGEPR, &Settings::NGE},
                                   {"TGEPA", &Settings::MXGEPR, &Settings::NGE},
                                   {"TMAPA", &Settings::MXMAPR, &Settings::NMA},
                                   {"TWLHYD", &Settings::MXHYDP, &Settings::NEL},
                                   {"TEMPT", &Settings::MXTPEL, &Settings::NEL},
                                   {"ELMDAMG", &Settings::MxDamGPr, &Settings::NEL},
                                   {"TIMHST", &Settings::MXTHST, nullptr}};

}  // namespace

bool holdsSettingRows(const Call& call, std::string_view name, int64_t length) {
  for (const RowShape& r : kRowShapes) {
    if (r.name != name) continue;
    int32_t e = 0;
    if (r.count == nullptr)  // an array that stores no row holds one entry or none
      return length <= 1 ||
             dms::holdsRows(length, name, call.set.*r.width, 0, dms::TableRows::Whole, call.msgUnit, e);
    return dms::holdsRows(length, name, call.set.*r.width, call.set.*r.count, dms::TableRows::Exact, call.msgUnit, e);
  }
  return true;
}

bool recallOrExit(Call& call, std::string_view name, int32_t step) {
  int32_t ptr = 0;
  return recallArray(call.ws, name, step, call.rafUnit, call.msgUnit, ptr) || askExit(call);
}

}  // namespace animexp
