// The frame engine's lookups of named arrays.
#include "animexp/engine/enginelookup.h"

#include <algorithm>
#include <string>
#include <vector>

#include "animexp/engine/engine.h"
#include "animexp/engine/enginestate.h"
#include "dms/arrays.h"
#include "dms/dmskern.h"
#include "dms/fixtext.h"
#include "dms/msgsto.h"
#include "dms/recall.h"

namespace animexp {

namespace {

// The arrays the engine takes besides those of the code table's rows: the start of every call,
// the display-mesh build with its merge and sound events, and the frame codes' own lookups.
constexpr std::string_view kOwnNames[] = {
    "AUDHST", "CRODAT", "ECC", "ECCVEC", "ETA", "EXPCOO", "GLTIME", "ICRPRE", "LAMBAC", "LOAHST", "MASTEL",
    "MATINV", "MATYP", "MAU2EV", "MEGR", "MEL2PI", "MELECC", "MELEVT", "MELEX", "MELGEO", "MELLOC", "MELMAT",
    "MELMOD", "MELPART", "MELPAS", "MELRES", "MELSUB", "MELTYP", "MESHPR", "MEVREC", "MEXLOA", "MGETYP",
    "MIPPAR", "MNPC", "MNPCEX", "MNSKIP", "MPART", "MPARTNEW", "MPARTTYP", "MPEVEC", "MPMEGR", "MPMIPPAR",
    "MPMNPC", "MPMPART", "MPMPWL", "MPNPCX", "MPPOLY", "MPRIEL", "MPRINP", "MPSUB", "MPSUB2", "MPWALO", "MSCRA",
    "MSIREC", "MSOUND", "MSTRU", "MSUTYP", "MZNN2SNP", "PRESST", "RELPA", "ROTDIS", "RWL", "RWL2", "T0ROT",
    "TCOORD", "TCRGEO", "TEVREC", "TGEPA", "TMAPA", "TNROT", "TROT", "TSCRA", "TSIREC", "TSUGEO", "TWLHYD",
    "VRTXPR", "WALOPR", "YZLOC", "ZLOC",
    // nodal and element results, the envelope, damage
    "ACCNP", "ELMDAMG", "MELDAMG", "SCAL1", "TELRES", "TNPRES", "UBALNP", "VELNP",
    // the coefficients of a step and the moving masses
    "ELMCOEFF", "MMOVMASS", "TMOVMASS",
    // the eigenmode shape and the third rotation mode of the displaced shape
    "EIGMOD", "T0ROT3",
    // the recomputed member check
    "BUCFAC", "TZYB",
    // strain
    "TDENT",
};

}  // namespace

std::span<const std::string_view> engineArrayNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> v(std::begin(kOwnNames), std::end(kOwnNames));
    for (const CodeRow& r : engineCodes()) {
      for (const InputSpec& in : r.inputs) v.push_back(in.name);
    }
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
  }();
  return names;
}

bool arrayDefined(dms::WorkSpace ws, std::string_view name, int32_t unit) {
  int32_t num = 0, e = 0;
  dms::ARNUMB(ws, name, num, unit, e);
  if (e < 0) return false;  // the data management cannot answer (ARNUMB's line)
  if (num > 0) return true;
  if (unit > 5) dms::MSGSTO(unit, -1, "   Array not in the table: " + std::string(dms::fxtrim(name)));
  return false;
}

namespace {

// Notes the name for the watch when it records (Located: a lookup; else a recall, booking, zeroing
// or release).
enum class Use { Located, Produced };
void note(std::string_view name, Use use) {
  ArrayWatch& w = engineState().watch;
  if (!w.on) return;
  std::vector<std::string>& list = use == Use::Located ? w.located : w.produced;
  if (list.empty() || list.back() != name) list.emplace_back(name);
}

}  // namespace

bool locateArray(dms::WorkSpace ws, std::string_view name, int32_t unit) {
  if (!arrayDefined(ws, name, unit)) return false;
  dms::WorkSpace v;
  const dms::Located r = dms::locateStorage(ws, name, 0, dms::PointerQuery::Argtip, unit, v);
  if (r == dms::Located::Misfit) dms::indexOutside(unit, "", name);
  if (r == dms::Located::Found) note(name, Use::Located);
  return r == dms::Located::Found;
}

bool locateArray(dms::WorkSpace ws, std::string_view name, int32_t unit, dms::IntArr& out) {
  int32_t e = 0;
  const bool found = arrayDefined(ws, name, unit) && dms::locateInt(ws, name, unit, e, out);
  if (found) note(name, Use::Located);
  return found;
}

bool locateArray(dms::WorkSpace ws, std::string_view name, int32_t unit, dms::RealArr& out) {
  int32_t e = 0;
  const bool found = arrayDefined(ws, name, unit) && dms::locateReal(ws, name, unit, e, out);
  if (found) note(name, Use::Located);
  return found;
}

bool recallArray(dms::WorkSpace ws, std::string_view name, int32_t step, int32_t rafUnit, int32_t unit, int32_t& ptr) {
  ptr = 0;
  note(name, Use::Produced);
  if (!arrayDefined(ws, name, unit)) return false;
  int32_t e = 0;
  dms::ARREC1(ws, name, ptr, step, rafUnit, unit, e);
  if (e >= 0 && ptr != 0) return true;
  engineState().failedRecalls.push_back({std::string(dms::fxtrim(name)), step});
  return false;
}

bool bookArray(dms::WorkSpace ws, std::string_view name, int64_t n, std::string_view cls, std::string_view typ,
               int32_t unit, int32_t& ptr) {
  ptr = 0;
  note(name, Use::Produced);
  if (!arrayDefined(ws, name, unit)) return false;
  int32_t e = 0;
  dms::ARBOOK(ws, name, ptr, n, cls, typ, unit, e);
  return e >= 0 && ptr > 0;
}

bool zeroArray(dms::WorkSpace ws, std::string_view name, int32_t unit) {
  note(name, Use::Produced);
  if (!arrayDefined(ws, name, unit)) return false;
  int32_t e = 0;
  dms::ARZERO(ws, name, unit, e);
  return e >= 0;
}

bool releaseArray(dms::WorkSpace ws, std::string_view name, std::string_view option, int32_t unit) {
  note(name, Use::Produced);
  if (!arrayDefined(ws, name, unit)) return false;
  int32_t e = 0;
  dms::ARFREE(ws, name, option, unit, e);
  return e >= 0;
}

bool arraySize(dms::WorkSpace ws, std::string_view name, int32_t unit, int32_t& n) {
  n = 0;
  if (!arrayDefined(ws, name, unit)) return false;
  int32_t e = 0;
  n = dms::ARSIZE(ws, name, unit, e);
  return e >= 0;
}

bool arrayHeld(dms::ConstWorkSpace ws, std::string_view name) {
  return dms::DMSPRP(ws, name, dms::dmsprp::kFirstWord) > 0;
}

}  // namespace animexp
