// The nodal and element result codes.
#include "animexp/nodalcodes.h"

#include "animexp/enginelookup.h"
#include "animexp/evalsupport.h"
#include "animexp/matframes.h"
#include "animexp/nodalframes.h"
#include "dms/failure.h"
#include "dms/params.h"

namespace animexp {

namespace {

// The element table, the vertex arrays and the node lists.
struct Common {
  ElementTable el;
  Vertices v;
  NodeLists nodes;
  // Result array of the evaluators; damageFrame fills its entries 1 to v.n itself when there is
  // nothing to evaluate.
  dms::RealArr tscra;
};
// Locating stops at the first array that fails, and that failure has already asked for the error
// exit, so callers just return on false. Of the element table's arrays only MELTYP is located
// here; a routine that needs another, as pipeEndFrame needs MELGEO, locates it afterwards.
bool common(Call& call, Common& c) {
  c.el = call.elements();
  c.v.n = engineState().nmovnp;
  c.nodes.nnp = call.set.NNP;
  return locateOrExit(call, "MELTYP", c.el.meltyp) && locateOrExit(call, "MNPC", c.nodes.mnpc) &&
         locateOrExit(call, "MPMNPC", c.nodes.mpmnpc) && locateOrExit(call, "MASTEL", c.v.mastel) &&
         locateOrExit(call, "ETA", c.v.eta) && (call.scratch(c.tscra) || askExit(call));
}

using VectorRoutine = void (*)(const Vertices&, dms::RealArr, const ElementTable&, const NodeLists&, dms::RealArr,
                               int32_t, int32_t, int32_t&);
// A failed lookup leaves ierr as it was and shows only in the exit request; ierr is handed to the
// routine for its own errors.
void vectorFrame(Call& call, std::string_view name, VectorRoutine routine, int32_t& ierr) {
  Common c;
  dms::RealArr vec;
  if (!common(call, c) || !locateOrExit(call, name, vec)) return;
  routine(c.v, c.tscra, c.el, c.nodes, vec, call.word1, call.msgUnit, ierr);
}

// The sub-selector is read from the engine state, not from word 1, so the caller must have it set
// beforehand: nodalResultFrame does so, while nodalResultStep relies on the value left there.
void nodalResult(Call& call, int32_t& ierr) {
  Common c;
  dms::RealArr tnpres;
  if (!common(call, c) || !locateOrExit(call, "TNPRES", tnpres)) return;
  XMOV23(c.v, c.tscra, c.el, c.nodes, tnpres, engineState().subSelector, call.msgUnit, ierr);
}

}  // namespace

void velocityFrame(Call& call, int32_t& ierr) { vectorFrame(call, "VELNP", XMOV15, ierr); }
void accelerationFrame(Call& call, int32_t& ierr) { vectorFrame(call, "ACCNP", XMOV16, ierr); }
void unbalanceFrame(Call& call, int32_t& ierr) { vectorFrame(call, "UBALNP", XMOV17, ierr); }

void nodalResultFrame(Call& call, int32_t& ierr) {
  // A call through 272 keeps the sub-selector already in the engine state; overwriting it with
  // word 1 would select another result.
  if (!call.via272) engineState().subSelector = call.word1;
  nodalResult(call, ierr);
}

// The call is const here, so a failed lookup returns false instead of asking for the error exit,
// and min and max are then not set by this function.
bool nodalResultRange(const Call& call, int64_t l, double& min, double& max) {
  dms::IntArr mastel, mpriel;
  dms::RealArr tscra;
  const int32_t nel = call.set.NEL, col = call.set.IWINDW;
  if (!locateArray(call.ws, "MASTEL", call.msgUnit, mastel) || !locateArray(call.ws, "MPRIEL", call.msgUnit, mpriel) ||
      !call.scratch(tscra))
    return false;
  // The column of the window: NEL flags from word (IWINDW - 1) NEL + 1.
  const int64_t first = (int64_t{col} - 1) * nel + 1;
  // With NEL 100 and IWINDW 3 the column is words 201 to 300, and word 300 must exist. With NEL 0
  // no word is needed and the check passes.
  if (nel < 0 || (nel > 0 && !mpriel.has(first + nel - 1))) {
    dms::indexOutside(call.msgUnit, "", "MPRIEL");
    return false;
  }
  // The view starts at the window's column, so FRMMNX can index the flags by element number from
  // 1.
  const dms::IntArr shown{nel > 0 ? mpriel.v.sub(first, nel) : dms::WorkSpace(), "MPRIEL"};
  FRMMNX(tscra, l, 1, min, max, mastel, shown, nel);
  return true;
}

// False means the exit was asked for, by the recall or by a lookup in nodalResult; an error of
// XMOV23 itself comes back in ierr.
bool nodalResultStep(Call& call, int32_t step, int32_t& ierr) {
  if (!recallOrExit(call, "TNPRES", step)) return false;
  nodalResult(call, ierr);
  return !call.exitAsked;
}

void elementResultFrame(Call& call, int32_t& ierr) {
  engineState().subSelector = call.word1;
  Common c;
  dms::RealArr telres, rwl, rwl2;
  dms::IntArr melres, melsub, mpsub, mpsub2, mstru;
  if (!common(call, c) || !locateOrExit(call, "TELRES", telres) || !locateOrExit(call, "MSTRU", mstru)) return;
  int32_t e = 0;
  const int32_t nwmnpc = dms::GTSTRU(mstru.v, "NWMNPC", call.msgUnit, e);
  // GTSTRU reports through its own counter, so a failed lookup of NWMNPC ends in the error exit
  // and not in ierr.
  if (e < 0) return (void)askExit(call);
  // Up to IZNVER 753 MELRES is not looked up, and XMOVER gets the default view.
  if (call.set.IZNVER > 753 && !locateOrExit(call, "MELRES", melres)) return;
  Superelements sup;
  // Without superelements sup keeps its defaults, and none of the five arrays has to exist.
  if (call.set.NELSUB > 0) {
    if (!locateOrExit(call, "MELSUB", melsub) || !locateOrExit(call, "MPSUB", mpsub) || !locateOrExit(call, "MPSUB2", mpsub2) ||
        !locateOrExit(call, "RWL", rwl) || !locateOrExit(call, "RWL2", rwl2))
      return;
    const dms::ConstIntArr list{melsub.v, melsub.name};
    sup.rwl = dispmesh::StoredModels(list, call.set.NELSUB, call.set.NEL, mpsub, {rwl.v, rwl.name});
    sup.rwl2 = dispmesh::StoredModels(list, call.set.NELSUB, call.set.NEL, mpsub2, {rwl2.v, rwl2.name});
    sup.rwlArray = rwl;
    sup.rwl2Array = rwl2;
  }
  XMOVER(c.v, c.tscra, c.el, telres, c.nodes.mpmnpc, nwmnpc, sup, melres, engineState().subSelector, call.msgUnit,
         ierr);
}

void pipeEndFrame(Call& call, int32_t& ierr) {
  Common c;
  dms::IntArr mgetyp;
  dms::RealArr relpa;
  if (!common(call, c) || !locateOrExit(call, "MELGEO", c.el.melgeo) || !locateOrExit(call, "MGETYP", mgetyp)) return;
  // RELPA is recalled for the step before it is located, so the view refers to the recalled data.
  // When IDPROG is not 0 both are skipped and XMov26 gets the default view.
  if (call.set.IDPROG == 0 && (!recallOrExit(call, "RELPA", call.step) || !locateRelpaOrExit(call, relpa))) return;
  XMov26(call.set.MXELRE, relpa, c.el, mgetyp, c.v, c.tscra, call.msgUnit, ierr);
}

void damageFrame(Call& call, int32_t& ierr) {
  engineState().subSelector = call.word1;
  Common c;
  // The common lookup is not used because the node lists and ETA are not needed here, so their
  // absence does not cause an error exit.
  c.el = call.elements();
  c.v.n = engineState().nmovnp;
  if (!locateOrExit(call, "MELTYP", c.el.meltyp) || !locateOrExit(call, "MASTEL", c.v.mastel) ||
      !(call.scratch(c.tscra) || askExit(call)))
    return;
  // This comes before the check of the stored step, so such a model gets an undefined field and
  // not an error exit.
  if (call.set.IDPROG != 0 || call.set.IZNVER < 867) {
    for (int64_t i = 1; i <= c.v.n; ++i) c.tscra.set(i, UNDEFINED_VALUE);
    return;
  }
  if (!dms::stepStored(call.mglres, call.mxglpr, call.step)) return (void)askExit(call);
  dms::RealArr elmdamg;
  if (!recallOrExit(call, "MELDAMG", call.step) || !recallOrExit(call, "ELMDAMG", call.step) || !locateOrExit(call, "ELMDAMG", elmdamg))
    return;
  XMov40(c.v, c.tscra, elmdamg, call.set.MxDamGPr, c.el, engineState().subSelector, call.msgUnit, ierr);
}

void rotatedAxesFrame(Call& call, int32_t& ierr) {
  // A TROT that the mesh build booked holds axes only once a displacement code has filled it.
  if (call.set.IZNVER <= 737 && !engineState().trotFilled) return (void)askExit(call);
  Common c;
  Polygons poly;
  dms::RealArr trot, tnrot;
  // TROT and TNROT are located without a recall, unlike ELMDAMG in damageFrame, so they are read
  // as they stand.
  if (!common(call, c) || !locateOrExit(call, "TROT", trot) || !locateOrExit(call, "TNROT", tnrot) ||
      !locateOrExit(call, "MPPOLY", poly.mppoly) || !locateOrExit(call, "MNPCEX", poly.mnpcex) ||
      !locateOrExit(call, "MPNPCX", poly.mpnpcx))
    return;
  XMOVRT(c.el, trot, poly, c.v.n, c.nodes, tnrot, c.tscra, call.msgUnit, ierr);
}

}  // namespace animexp
