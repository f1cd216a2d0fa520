// The nodal and element result codes.
#include "animexp/frames/nodal/nodalcodes.h"

#include "animexp/engine/enginelookup.h"
#include "animexp/engine/evalsupport.h"
#include "animexp/frames/material/matframes.h"
#include "animexp/frames/nodal/nodalframes.h"
#include "dms/arrview.h"
#include "dms/failure.h"
#include "dms/params.h"
#include "dms/util.h"

namespace animexp {

namespace {

// The call's element table with the input table bound, and TSCRA; the error exit asked when one
// of them cannot be reached.
template <std::size_t N>
bool bind(Call& call, const NodalInput (&table)[N], NodalView& v) {
  // Only the ElementTable part of the view is assigned here; bindInputs and call.scratch fill
  // other members. The operators short-circuit, so askExit runs only when one of those two fails.
  static_cast<ElementTable&>(v) = call.elements();
  return (bindInputs(call, table, v) && call.scratch(v.tscra)) || askExit(call);
}
Vertices vertices(const Call& call, const NodalView& v) { return {call.nmovnp, v.mastel, v.eta}; }
NodeLists nodes(const Call& call, const NodalView& v) {
  NodeLists n;
  n.mnpc = v.mnpc;
  n.mpmnpc = v.mpmnpc;
  n.nnp = call.set.NNP;
  return n;
}

using VectorRoutine = void (*)(const Vertices&, dms::RealArr, const ElementTable&, const NodeLists&, dms::RealArr,
                               int32_t, int32_t, int32_t&);
// The view goes in twice, as the source of the vertex arrays and, through its base, as the element
// table. When bind fails the routine is skipped and ierr is not passed on, so the exit request is
// the sign of that failure.
template <std::size_t N>
void vectorFrame(Call& call, const NodalInput (&table)[N], VectorRoutine routine, int32_t& ierr) {
  NodalView v;
  if (bind(call, table, v))
    routine(vertices(call, v), v.tscra, v, nodes(call, v), v.values, call.word1, call.msgUnit, ierr);
}

}  // namespace

// The table decides what the view is bound to and the routine reads the result from v.values, so
// each table must stay paired with its own routine.
void velocityFrame(Call& call, int32_t& ierr) { vectorFrame(call, kVelocityInputs, XMOV15, ierr); }
void accelerationFrame(Call& call, int32_t& ierr) { vectorFrame(call, kAccelerationInputs, XMOV16, ierr); }
void unbalanceFrame(Call& call, int32_t& ierr) { vectorFrame(call, kUnbalanceInputs, XMOV17, ierr); }

void nodalResultFrame(Call& call, int32_t& ierr) {
  NodalView v;
  if (bind(call, kNodalResultInputs, v))
    XMOV23(vertices(call, v), v.tscra, v, nodes(call, v), v.values, call.subSelector, call.msgUnit, ierr);
}

// Evaluates no frame itself: it takes the range of what TSCRA already holds, so the frame must be
// computed first.
bool nodalResultRange(const Call& call, int64_t l, double& min, double& max) {
  dms::IntArr mastel, mpriel;
  dms::RealArr tscra;
  const int32_t nel = call.set.NEL, col = call.set.IWINDW;
  if (!locateArray(call.ws, "MASTEL", call.msgUnit, mastel) || !locateArray(call.ws, "MPRIEL", call.msgUnit, mpriel) ||
      !call.scratch(tscra))
    return false;
  // The column of the window: NEL flags from word (IWINDW - 1) NEL + 1.
  const int64_t first = (int64_t{col} - 1) * nel + 1;
  // With NEL 100 and IWINDW 3, first is 201 and the last word tested is 300. The product is formed
  // in 8 bytes, so two 4-byte factors cannot overflow it. NEL 0 skips the test and gets an empty
  // column.
  if (nel < 0 || (nel > 0 && !mpriel.has(first + nel - 1))) {
    dms::indexOutside(call.msgUnit, "", "MPRIEL");
    return false;
  }
  const dms::IntArr shown{nel > 0 ? mpriel.v.sub(first, nel) : dms::WorkSpace(), "MPRIEL"};
  FRMMNX(tscra, l, 1, min, max, mastel, shown, nel);
  return true;
}

// nodalResultFrame returns nothing, so a failed bind shows here only through exitAsked. A failure
// that XMOV23 reports stays in ierr and does not affect the returned value, so a caller has to
// look at both.
bool nodalResultStep(Call& call, int32_t step, int32_t& ierr) {
  if (!recallOrExit(call, "TNPRES", step)) return false;
  nodalResultFrame(call, ierr);
  return !call.exitAsked;
}

void elementResultFrame(Call& call, int32_t& ierr) {
  NodalView v;
  dms::IntArr melres, mstru;
  if (!bind(call, kElementResultInputs, v) || !locateOrExit(call, "MSTRU", mstru)) return;
  int32_t e = 0;
  const int32_t nwmnpc = dms::GTSTRU(mstru.v, "NWMNPC", call.msgUnit, e);
  if (e < 0) return (void)askExit(call);
  // NWMNPC counts MNPC's node slots: TELRES read in components of another width mixes them. A
  // TELRES that is not whole components of NWMNPC words is XMOVER's own refusal.
  if (!countHeld(call, "NWMNPC", "MNPC", v.mnpc.size(), [&](std::string_view) { return nwmnpc; }))
    return dms::failRoutine(call.msgUnit, "XMOVER", ierr);
  // MELRES is looked up only when recallWanted asks for it; otherwise XMOVER gets the view as it
  // was default-constructed.
  if (recallWanted(call, RecallWhen::ResultMapVersion) && !locateOrExit(call, "MELRES", melres)) return;
  Superelements sup;
  if (!bindSuperelements(call, sup)) return (void)askExit(call);
  XMOVER(vertices(call, v), v.tscra, v, v.values, v.mpmnpc, nwmnpc, sup, melres, call.subSelector,
         call.msgUnit, ierr);
}

void pipeEndFrame(Call& call, int32_t& ierr) {
  NodalView v;
  dms::RealArr relpa;
  if (!bind(call, kPipeEndInputs, v)) return;
  // RELPA is recalled for the step before it is located, and only for IDPROG 0. For other values
  // XMov26 gets an unbound view.
  if (call.set.IDPROG == 0 && (!recallOrExit(call, "RELPA", call.step) || !locateRelpaOrExit(call, relpa))) return;
  XMov26(call.set.MXELRE, relpa, v, v.mgetyp, vertices(call, v), v.tscra, call.msgUnit, ierr);
}

void damageFrame(Call& call, int32_t& ierr) {
  NodalView v;
  if (!bind(call, kDamageInputs, v)) return;
  // This test comes before the stored-step check and the recall, so such a model gets a full frame
  // of undefined values with no exit asked here and ierr untouched. 867 is the first IZNVER that
  // goes on to ELMDAMG.
  if (call.set.IDPROG != 0 || call.set.IZNVER < 867) {
    for (int64_t i = 1; i <= call.nmovnp; ++i) v.tscra.set(i, dms::UNDEFINED_VALUE);
    return;
  }
  if (!dms::stepStored(call.mglres, call.mxglpr, call.step)) return (void)askExit(call);
  dms::RealArr elmdamg;
  if (!recallInputs(call, kDamageRecalls, call.step) || !locateOrExit(call, "ELMDAMG", elmdamg)) return (void)askExit(call);
  XMov40(vertices(call, v), v.tscra, elmdamg, call.set.MxDamGPr, v, call.subSelector, call.msgUnit, ierr);
}

// IZNVER 737 is refused until trotFilled is set, while 738 goes on whatever the flag says. The
// flag lives in the engine state, so for the older models the outcome depends on what ran before.
void rotatedAxesFrame(Call& call, int32_t& ierr) {
  // A TROT that the mesh build booked holds axes only once a displacement code has filled it.
  if (call.set.IZNVER <= 737 && !engineState().trotFilled) {
    engineState().refusal = Refusal::AxesBeforeDisplacement;
    return (void)askExit(call);
  }
  NodalView v;
  if (!bind(call, kRotatedAxesInputs, v)) return;
  XMOVRT(v, v.trot, Polygons{v.mppoly, v.mnpcex, v.mpnpcx}, call.nmovnp, nodes(call, v), v.values, v.tscra,
         call.msgUnit, ierr);
}

}  // namespace animexp
