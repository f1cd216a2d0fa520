// Codes 239 and 240: one named per-step array, its name packed in words 1 and 2 of the
// parameter record.
#include <algorithm>
#include <string>

#include "animexp/engine/enginelookup.h"
#include "animexp/frames/named/namedcodes.h"
#include "dms/elemaccess.h"
#include "dms/params.h"
#include "dms/util.h"

namespace animexp {

namespace {

// The array name packed in words 1 and 2; false when it has no character.
bool packedName(const Call& call, std::string& name) {
  std::string text(8, ' ');
  int32_t count = 0;
  dms::IDDECO(call.ipar[0], call.ipar[1], text, count);
  if (count < 1) return false;
  name = text.substr(0, static_cast<std::size_t>(std::min(count, 8)));
  return true;
}

}  // namespace

void namedArrayRange(Call& call, Outcome& out) {
  out.result = Outcome::Result::Exit;
  std::string name;
  if (!packedName(call, name)) return;
  double min = 1e20, max = -1e20;
  const int64_t last = dms::lastRecordedStep(call.mglres, call.mxglpr, call.nsteps);
  for (int64_t s = 1; s <= last; ++s) {
    if (!dms::stepStored(call.mglres, call.mxglpr, s)) continue;
    int32_t ptr = 0, e = 0;
    if (!recallArray(call.ws, name, static_cast<int32_t>(s), call.rafUnit, call.msgUnit, ptr)) return;
    const double v = dms::ARGET(call.ws, name, call.ipar[2], call.ipar[3], call.ipar[4], call.msgUnit, e);
    if (e < 0) return;
    if (dms::isUndefined(v)) continue;  // an undefined element widens nothing
    min = std::min(min, v);
    max = std::max(max, v);
  }
  out = {Outcome::Result::Range, 0, min, max};
}

void namedArrayFrame(Call& call, Outcome& out) {
  out.result = Outcome::Result::Exit;
  std::string name;
  int32_t ptr = 0;
  int64_t l = 0;
  if (!packedName(call, name) || !dms::stepStored(call.mglres, call.mxglpr, call.step) ||
      !recallArray(call.ws, name, call.step, call.rafUnit, call.msgUnit, ptr) ||
      !bookScratch(call, ScratchLength::Vertices, true, l))
    return;
  out = {Outcome::Result::Frame, l, 0, 0};
}

}  // namespace animexp
