// The nodal and element result codes: their arrays taken by name and handed to the evaluators of
// nodalframes.h. A failed lookup or recall of an evaluator's own asks the error exit
// (Call::exitAsked).
#pragma once

#include <cstdint>

#include "animexp/engine/engine.h"
#include "animexp/engine/frameinputs.h"

namespace animexp {

// What the nodal and element result codes read: the element table, the node lists, the vertex
// arrays, the code's per-step array (values), the others of their input tables below, and TSCRA.
struct NodalView : ElementTable {
  dms::IntArr mnpc, mpmnpc, mastel, mgetyp, mppoly, mnpcex, mpnpcx;
  dms::RealArr eta, values, trot, tscra;
};
using NodalInput = Input<NodalView>;
// The vector codes: the nodal vector of the step.
inline constexpr NodalInput kVelocityInputs[] = {
    {"MELTYP", &NodalView::meltyp}, {"MNPC", &NodalView::mnpc}, {"MPMNPC", &NodalView::mpmnpc},
    {"MASTEL", &NodalView::mastel}, {"ETA", &NodalView::eta},   {"VELNP", &NodalView::values, RecallWhen::Always}};
inline constexpr NodalInput kAccelerationInputs[] = {
    {"MELTYP", &NodalView::meltyp}, {"MNPC", &NodalView::mnpc}, {"MPMNPC", &NodalView::mpmnpc},
    {"MASTEL", &NodalView::mastel}, {"ETA", &NodalView::eta},   {"ACCNP", &NodalView::values, RecallWhen::Always}};
inline constexpr NodalInput kUnbalanceInputs[] = {
    {"MELTYP", &NodalView::meltyp}, {"MNPC", &NodalView::mnpc}, {"MPMNPC", &NodalView::mpmnpc},
    {"MASTEL", &NodalView::mastel}, {"ETA", &NodalView::eta},   {"UBALNP", &NodalView::values, RecallWhen::Always}};
// MPRIEL for the range's window.
inline constexpr NodalInput kNodalResultInputs[] = {
    {"MELTYP", &NodalView::meltyp}, {"MNPC", &NodalView::mnpc}, {"MPMNPC", &NodalView::mpmnpc},
    {"MASTEL", &NodalView::mastel}, {"ETA", &NodalView::eta},   {"MPRIEL"},
    {"TNPRES", &NodalView::values, RecallWhen::Always}};
// RWL2 of the step for the superelements, located with them by the evaluator.
inline constexpr NodalInput kElementResultInputs[] = {
    {"RWL2", RecallWhen::Superelements}, {"MELTYP", &NodalView::meltyp}, {"MNPC", &NodalView::mnpc},
    {"MPMNPC", &NodalView::mpmnpc},      {"MASTEL", &NodalView::mastel}, {"ETA", &NodalView::eta},
    {"TELRES", &NodalView::values, RecallWhen::Always}};
inline constexpr NodalInput kPipeEndInputs[] = {
    {"MELTYP", &NodalView::meltyp}, {"MNPC", &NodalView::mnpc, Take::Bound}, {"MPMNPC", &NodalView::mpmnpc, Take::Bound},
    {"MELGEO", &NodalView::melgeo}, {"MGETYP", &NodalView::mgetyp},          {"MASTEL", &NodalView::mastel},
    {"ETA", &NodalView::eta}};
inline constexpr NodalInput kDamageInputs[] = {{"MELTYP", &NodalView::meltyp}, {"MASTEL", &NodalView::mastel}};
// The damage of the step, recalled by the evaluator where the database holds it.
inline constexpr InputSpec kDamageRecalls[] = {{"MELDAMG", Take::Recall}, {"ELMDAMG", Take::Recall}};
inline constexpr NodalInput kRotatedAxesInputs[] = {
    {"MELTYP", &NodalView::meltyp},
    {"TROT", &NodalView::trot},
    {"TNROT", &NodalView::values, RecallWhen::Always},
    {"MPPOLY", &NodalView::mppoly},
    {"MNPC", &NodalView::mnpc},
    {"MPMNPC", &NodalView::mpmnpc},
    {"MNPCEX", &NodalView::mnpcex},
    {"MPNPCX", &NodalView::mpnpcx},
    {"MASTEL", &NodalView::mastel, Take::Bound},
    {"ETA", &NodalView::eta, Take::Bound}};

// 221, 222, 223: XMOV15, XMOV16, XMOV17 with word 1.
void velocityFrame(Call& call, int32_t& ierr);
void accelerationFrame(Call& call, int32_t& ierr);
void unbalanceFrame(Call& call, int32_t& ierr);
// 244: XMOV23 with the call's sub-selector (word 1 unless the call came through 272).
void nodalResultFrame(Call& call, int32_t& ierr);
// 243: FRMMNX over the elements shown in window IWINDW (column IWINDW of MPRIEL).
bool nodalResultRange(const Call& call, int64_t l, double& min, double& max);
// The envelope's inner 244: TNPRES of the step recalled, XMOV23 with the call's sub-selector.
bool nodalResultStep(Call& call, int32_t step, int32_t& ierr);
// 242: XMOVER with the call's sub-selector (word 1).
void elementResultFrame(Call& call, int32_t& ierr);
// 270: XMov26 (RELPA recalled when IDPROG is 0).
void pipeEndFrame(Call& call, int32_t& ierr);
// 273: undefined everywhere with IDPROG not 0 or IZNVER below 867; otherwise the stored step's
// ELMDAMG by XMov40 with the call's sub-selector (word 1).
void damageFrame(Call& call, int32_t& ierr);
// 275: XMOVRT with TNROT of the step.
void rotatedAxesFrame(Call& call, int32_t& ierr);

}  // namespace animexp
