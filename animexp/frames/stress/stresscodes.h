// The force, stress, temperature and utilisation codes: their arrays taken by name and handed to
// the evaluators of stressframes.h, utilframes.h and xtab25.h. A failed lookup or recall of an
// evaluator's own asks the error exit (Call::exitAsked).
#pragma once

#include <cstdint>

#include "animexp/engine/engine.h"
#include "animexp/engine/frameinputs.h"

namespace animexp {

// What the force, stress, temperature and utilisation codes read: the element table and the
// arrays of their input tables below, and TSCRA.
struct StressView : ElementTable {
  dms::IntArr mgetyp, mpevec, mfract, mastel, mpmnpc, mnpc;
  dms::RealArr tfle, tmidfo, tgepa, tcrgeo, tmapa, relpa, presst, eta, yzloc, vrtxpr, u, tempt, bucfac, tscra;
};
using StressInput = Input<StressView>;
inline constexpr StressInput kForceInputs[] = {
    {"TFLE", &StressView::tfle, RecallWhen::Always}, {"TMIDFO", &StressView::tmidfo, RecallWhen::Always},
    {"MELTYP", &StressView::meltyp},                 {"ETA", &StressView::eta},
    {"MASTEL", &StressView::mastel},                 {"MELMAT", &StressView::melmat},
    {"MELGEO", &StressView::melgeo},                 {"TMAPA", &StressView::tmapa},
    {"TGEPA", &StressView::tgepa},                   {"MPEVEC", &StressView::mpevec, Take::Bound}};
// RELPA of the step, bound after TCRGEO (whose rows are checked first); PRESST for a pipe model,
// RWL2 for the superelements.
inline constexpr StressInput kStressInputs[] = {
    {"TFLE", &StressView::tfle, RecallWhen::Always},     {"TMIDFO", &StressView::tmidfo, RecallWhen::Always},
    {"MFRACT", &StressView::mfract, RecallWhen::Always}, {"RELPA", RecallWhen::Always},
    {"PRESST", &StressView::presst, RecallWhen::Pipe},   {"RWL2", RecallWhen::Superelements},
    {"MELTYP", &StressView::meltyp},                     {"MELGEO", &StressView::melgeo},
    {"TGEPA", &StressView::tgepa},                       {"TCRGEO", &StressView::tcrgeo},
    {"MGETYP", &StressView::mgetyp},                     {"ETA", &StressView::eta},
    {"YZLOC", &StressView::yzloc},                       {"VRTXPR", &StressView::vrtxpr},
    {"MASTEL", &StressView::mastel},                     {"MPEVEC", &StressView::mpevec, Take::Bound},
    {"RELPA", &StressView::relpa, Take::Bound}};
inline constexpr StressInput kTemperatureInputs[] = {
    {"TEMPT", &StressView::tempt, RecallWhen::Always}, {"ETA"},
    {"YZLOC", &StressView::yzloc},                     {"MASTEL", &StressView::mastel},
    {"MELGEO", &StressView::melgeo},                   {"MGETYP", &StressView::mgetyp},
    {"TCRGEO", &StressView::tcrgeo}};
// The stresses' inputs and the displacements U of the step.
inline constexpr StressInput kVonMisesInputs[] = {
    {"TFLE", &StressView::tfle, RecallWhen::Always},     {"TMIDFO", &StressView::tmidfo, RecallWhen::Always},
    {"MFRACT", &StressView::mfract, RecallWhen::Always}, {"RELPA", RecallWhen::Always},
    {"U", &StressView::u, RecallWhen::Always},           {"PRESST", &StressView::presst, RecallWhen::Pipe},
    {"RWL2", RecallWhen::Superelements},                 {"MNPC", &StressView::mnpc},
    {"MPMNPC", &StressView::mpmnpc},                     {"MELTYP", &StressView::meltyp},
    {"MELGEO", &StressView::melgeo},                     {"TGEPA", &StressView::tgepa},
    {"TCRGEO", &StressView::tcrgeo},                     {"MGETYP", &StressView::mgetyp},
    {"ETA", &StressView::eta},                           {"YZLOC", &StressView::yzloc},
    {"VRTXPR", &StressView::vrtxpr},                     {"MASTEL", &StressView::mastel},
    {"MPEVEC", &StressView::mpevec, Take::Bound},        {"RELPA", &StressView::relpa, Take::Bound}};
// Taken by the utilisation codes' own procedure (its envelope member recalls the step's entries
// only); the located entries without a member are those of the recomputed check.
inline constexpr StressInput kUtilisationInputs[] = {
    {"MFRACT", &StressView::mfract, RecallWhen::Always}, {"RELPA", &StressView::relpa, RecallWhen::Always},
    {"U", &StressView::u, RecallWhen::Always},           {"RWL2", RecallWhen::Superelements},
    {"MELTYP", &StressView::meltyp},                     {"ETA", &StressView::eta},
    {"MASTEL", &StressView::mastel},                     {"TGEPA"},
    {"MPEVEC"},                                          {"MELGEO"},
    {"MGETYP"},                                          {"TCRGEO"},
    {"MNPC", &StressView::mnpc},                         {"MPMNPC", &StressView::mpmnpc},
    {"YZLOC", &StressView::yzloc}};
// The recomputed member check (XTAB25) of the utilisation codes: TFLE and TMIDFO of the step,
// then its arrays with BUCFAC as booked.
inline constexpr StressInput kCodeCheckInputs[] = {
    {"TFLE", &StressView::tfle, RecallWhen::Always},    {"TMIDFO", &StressView::tmidfo, RecallWhen::Always},
    {"RELPA", &StressView::relpa, Take::Bound},         {"MPEVEC", &StressView::mpevec, Take::Bound},
    {"MELTYP", &StressView::meltyp, Take::Bound},       {"MELGEO", &StressView::melgeo, Take::Bound},
    {"MGETYP", &StressView::mgetyp, Take::Bound},       {"TCRGEO", &StressView::tcrgeo, Take::Bound},
    {"TGEPA", &StressView::tgepa, Take::Bound},         {"BUCFAC", &StressView::bucfac, Take::Bound}};

// 205: XMOV05 with word 1.
void forceFrame(Call& call, int32_t& ierr);
// 206: XMOV06 with word 1 (PRESST read only when IFPIPE is above 0).
void stressFrame(Call& call, int32_t& ierr);
// 207: XMOVTE with MXTPEL.
void temperatureFrame(Call& call, int32_t& ierr);
// 249: XMOVVM with the component 7.
void vonMisesFrame(Call& call, int32_t& ierr);
// 203 and 261: the member utilisation of the stored step; with a design code above 100 (203:
// ICODCHCK, 261: word 1, which becomes the call's ICODCHCK) XTAB25 first recomputes the check
// into RELPA with BUCFAC booked zeroed ("SKIP") and released ("NOCLEAN") around it (its failure
// is the error exit); then XMOVUT in mode 3 (its failure the evaluator failure).
void utilisationFrame(Call& call, Outcome& out);
// The envelope's inner 203 (MFRACT, RELPA, U and RWL2 of the step; XMOVUT, no recomputation)
// and 207 (TEMPT of the step; XMOVTE).
bool utilisationStep(Call& call, int32_t step, int32_t& ierr);
bool temperatureStep(Call& call, int32_t step, int32_t& ierr);

}  // namespace animexp
