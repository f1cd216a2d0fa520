// The material, section and zero codes: their arrays taken by name and handed to the evaluators.
#include "animexp/frames/material/matcodes.h"
#include "animexp/frames/material/matframes.h"
#include "dms/failure.h"

namespace animexp {

namespace {

// The view of the call's element table with the input table bound, and TSCRA; false when one of
// them cannot be reached.
template <std::size_t N>
bool bind(const Call& call, const MaterialInput (&table)[N], MaterialView& v) {
  // Assigned before the inputs are bound: the tables point MELTYP, MELGEO and MELMAT at members of
  // this base part, so a later assignment would overwrite those views.
  static_cast<ElementTable&>(v) = call.elements();
  return bindInputs(call, table, v) && call.scratch(v.tscra);
}

// Word 1 is the mode: 1 reads TMAPA for isotropic materials, 2 reads the element's RELPA row, and
// another value makes XMOV14 print its error line and set ierr to -1.
void materialFrame(Call& call, std::string_view label, int32_t& ierr) {
  MaterialView v;
  if (!bind(call, kMaterialInputs, v)) return dms::lowerError(ierr);
  XMOV14(label, call.nmovnp, call.set.MXMAPR, v, v.matyp, v.mastel, v.tscra, v.tmapa, call.word1, v.relpa,
         call.set.MXELRE, call.msgUnit, ierr);
}

void zeroFrame(Call& call, bool second, int32_t& ierr) {
  MaterialView v;
  if (!bind(call, kZeroInputs, v)) {
    ierr = -1;
    return;
  }
  if (second) XMOV20(call.nmovnp, v.tscra, v.mastel, call.msgUnit, ierr);
  else XMOV18(call.nmovnp, v.tscra, v.mastel, call.msgUnit, ierr);
}

}  // namespace

void lambacFrame(Call& call, int32_t& ierr) {
  MaterialView v;
  if (!bind(call, kLambacInputs, v)) return dms::lowerError(ierr);
  // A negative word 1 divides each defined value by sqrt(my^2 + mz^2), so moments 3 and 4 turn 10
  // into 2.
  XMOVLB(call.nmovnp, call.word1, v.mastel, v.eta, v.lambac, v, call.set.MXGEPR, v.tgepa, call.set.MXMAPR, v.tmapa,
         v.tscra, call.msgUnit, ierr);
}

void thicknessFrame(Call& call, int32_t& ierr) {
  MaterialView v;
  if (!bind(call, kThicknessInputs, v)) return dms::lowerError(ierr);
  // The literal 1 is the VRTXPR stride: vertex i reads word i, and its z from YZLOC word 2i.
  XMOVTH(call.nmovnp, call.set.MXGEPR, v, v.mgetyp, v.tcrgeo, v.mastel, v.vrtxpr, v.tscra, 1, v.yzloc, call.msgUnit,
         ierr);
}

void massFrame(Call& call, int32_t& ierr) {
  MaterialView v;
  if (!bind(call, kMassInputs, v)) return dms::lowerError(ierr);
  // Density times wall; a general section without a wall uses 0.5 sqrt(area / pi).
  XMOVMA(call.nmovnp, call.set.MXGEPR, v, v.mgetyp, v.tcrgeo, v.mastel, v.vrtxpr, v.tscra, 1, v.yzloc, v.tmapa,
         call.set.MXMAPR, call.msgUnit, ierr);
}

void yieldFrame(Call& call, int32_t& ierr) { materialFrame(call, LABEL_YIELD, ierr); }
void modulusFrame(Call& call, int32_t& ierr) { materialFrame(call, LABEL_MODULUS, ierr); }

// The flag changes only the routine named in the error line.
void zeroFrame18(Call& call, int32_t& ierr) { zeroFrame(call, false, ierr); }
void zeroFrame20(Call& call, int32_t& ierr) { zeroFrame(call, true, ierr); }

}  // namespace animexp
