// The material, section and zero codes: their arrays taken by name and handed to the evaluators.
#include "animexp/codeprocs.h"
#include "animexp/enginelookup.h"
#include "animexp/matframes.h"
#include "dms/failure.h"

namespace animexp {

namespace {

// The arrays of the element table that a code reads; false when one cannot be reached.
bool elementTable(const Call& call, bool geo, bool mat, ElementTable& el) {
  // The table is started from the call, then filled with MELTYP and only the arrays asked for. An
  // array not asked for is not looked up, so its absence cannot fail a code that does not use it.
  el = call.elements();
  return locateArray(call.ws, "MELTYP", call.msgUnit, el.meltyp) &&
         (!geo || locateArray(call.ws, "MELGEO", call.msgUnit, el.melgeo)) &&
         (!mat || locateArray(call.ws, "MELMAT", call.msgUnit, el.melmat));
}

// The section arrays of XMOVTH and XMOVMA.
struct SectionArrays {
  ElementTable el;
  dms::IntArr mgetyp, mastel;
  dms::RealArr tcrgeo, yzloc, vrtxpr, tscra;
};
// Gathers what the thickness and mass codes share. With mat true MELMAT is required too; the chain
// ends at the first failure, so the set may be used only after true.
bool sectionArrays(const Call& call, bool mat, SectionArrays& a) {
  const int32_t u = call.msgUnit;
  return elementTable(call, true, mat, a.el) && locateArray(call.ws, "MGETYP", u, a.mgetyp) &&
         locateArray(call.ws, "TCRGEO", u, a.tcrgeo) && locateArray(call.ws, "YZLOC", u, a.yzloc) &&
         locateArray(call.ws, "VRTXPR", u, a.vrtxpr) && locateArray(call.ws, "MASTEL", u, a.mastel) &&
         call.scratch(a.tscra);
}

// Serves both the yield and the modulus code, which differ only in the label handed to XMOV14.
void materialFrame(Call& call, std::string_view label, int32_t& ierr) {
  ElementTable el;
  dms::IntArr matyp, mastel;
  dms::RealArr tmapa, relpa, tscra;
  const int32_t u = call.msgUnit;
  // RELPA is needed only when word1 is 2, and must then also pass the row check against MXELRE and
  // NEL. For other values of word1 it is neither located nor checked, and goes to XMOV14 empty.
  if (!elementTable(call, false, true, el) || !locateArray(call.ws, "MATYP", u, matyp) ||
      !locateArray(call.ws, "TMAPA", u, tmapa) || !locateArray(call.ws, "MASTEL", u, mastel) ||
      !call.scratch(tscra) || (call.word1 == 2 && (!locateArray(call.ws, "RELPA", u, relpa) ||
                                                   !holdsExactRows(relpa, call.set.MXELRE, call.set.NEL, u))))
    return dms::lowerError(ierr);
  XMOV14(label, engineState().nmovnp, call.set.MXMAPR, el, matyp, mastel, tscra, tmapa, call.word1, relpa,
         call.set.MXELRE, u, ierr);
}

// Needs only MASTEL and the scratch; second chooses between XMOV20 and XMOV18, which take the same
// arguments.
void zeroFrame(Call& call, bool second, int32_t& ierr) {
  dms::IntArr mastel;
  dms::RealArr tscra;
  if (!locateArray(call.ws, "MASTEL", call.msgUnit, mastel) || !call.scratch(tscra)) {
    // Failures in these codes are reported through ierr and do not set call.exitAsked, unlike
    // those of the load codes.
    ierr = -1;
    return;
  }
  if (second) XMOV20(engineState().nmovnp, tscra, mastel, call.msgUnit, ierr);
  else XMOV18(engineState().nmovnp, tscra, mastel, call.msgUnit, ierr);
}

}  // namespace

void lambacFrame(Call& call, int32_t& ierr) {
  ElementTable el;
  dms::IntArr mastel;
  dms::RealArr eta, lambac, tgepa, tmapa, tscra;
  const int32_t u = call.msgUnit;
  // Both MELGEO and MELMAT are requested, since XMOVLB gets the geometry table TGEPA and the
  // material table TMAPA along with the element table.
  if (!elementTable(call, true, true, el) || !locateArray(call.ws, "MASTEL", u, mastel) ||
      !locateArray(call.ws, "ETA", u, eta) || !locateArray(call.ws, "LAMBAC", u, lambac) ||
      !locateArray(call.ws, "TGEPA", u, tgepa) || !locateArray(call.ws, "TMAPA", u, tmapa) || !call.scratch(tscra))
    return dms::lowerError(ierr);
  XMOVLB(engineState().nmovnp, call.word1, mastel, eta, lambac, el, call.set.MXGEPR, tgepa, call.set.MXMAPR, tmapa,
         tscra, u, ierr);
}

void thicknessFrame(Call& call, int32_t& ierr) {
  SectionArrays a;
  // Thickness does not depend on the material, so MELMAT is not required and a model without it
  // can still be drawn.
  if (!sectionArrays(call, false, a)) return dms::lowerError(ierr);
  XMOVTH(engineState().nmovnp, call.set.MXGEPR, a.el, a.mgetyp, a.tcrgeo, a.mastel, a.vrtxpr, a.tscra, 1, a.yzloc,
         call.msgUnit, ierr);
}

void massFrame(Call& call, int32_t& ierr) {
  SectionArrays a;
  dms::RealArr tmapa;
  // Mass needs the material of the elements as well, so MELMAT is requested with the section
  // arrays and TMAPA is located after them.
  if (!sectionArrays(call, true, a) || !locateArray(call.ws, "TMAPA", call.msgUnit, tmapa))
    return dms::lowerError(ierr);
  XMOVMA(engineState().nmovnp, call.set.MXGEPR, a.el, a.mgetyp, a.tcrgeo, a.mastel, a.vrtxpr, a.tscra, 1, a.yzloc,
         tmapa, call.set.MXMAPR, call.msgUnit, ierr);
}

void yieldFrame(Call& call, int32_t& ierr) { materialFrame(call, LABEL_YIELD, ierr); }
void modulusFrame(Call& call, int32_t& ierr) { materialFrame(call, LABEL_MODULUS, ierr); }

// These two wrappers fix the flag, which gives the zero codes the same signature as the other
// frame routines here.
void zeroFrame18(Call& call, int32_t& ierr) { zeroFrame(call, false, ierr); }
void zeroFrame20(Call& call, int32_t& ierr) { zeroFrame(call, true, ierr); }

}  // namespace animexp
