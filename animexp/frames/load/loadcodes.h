// The load, mass, pressure, reaction and coefficient codes: their input tables and the procedures
// the rows of the code table name, which bind the tables and hand the arrays to the evaluators of
// loadframes.h and coefframes.h. A failed lookup or recall of an evaluator's own asks the error
// exit (Call::exitAsked).
#pragma once

#include <cstdint>

#include "animexp/engine/engine.h"
#include "animexp/engine/frameinputs.h"

namespace animexp {

// What the load, mass, pressure, reaction and coefficient frames read: the element table and the
// arrays of their input tables below.
struct LoadView : ElementTable {
  dms::IntArr mastel, mzn2snp, mnpc, mpmnpc, melecc, msutyp, mploads, mloanos, mloadtyp, mptloa, mptipres, mpmippar,
      mippar, mblade, mpmblade, mptblade, melnp, mnelnp;
  dms::RealArr eta, yzloc, expcoo, vrtxpr, tglres, twlhyd, tsugeo, timhst, tcoord, ecc, tloa, tipres, tnmass, cloadt,
      cumdlo, tblade, reac;
};
using LoadInput = Input<LoadView>;
// TWLHYD of the step, located with the model's surface geometry and load histories. ELMCOEFF is
// the evaluator's own (recalled per step only with iReDepCd above 0).
inline constexpr LoadInput kHydroInputs[] = {
    {"TWLHYD", RecallWhen::Always},  {"TGLRES", &LoadView::tglres}, {"MELTYP", &LoadView::meltyp},
    {"TWLHYD", &LoadView::twlhyd},   {"MELGEO", &LoadView::melgeo}, {"MASTEL", &LoadView::mastel},
    {"MSUTYP", &LoadView::msutyp},   {"TSUGEO", &LoadView::tsugeo}, {"TIMHST", &LoadView::timhst},
    {"YZLOC", &LoadView::yzloc},     {"EXPCOO", &LoadView::expcoo}};
// The element and nodal loads: the load records bound by the evaluator, which reads them only from
// the analysis program itself at version 808 and above.
inline constexpr LoadInput kElementLoadInputs[] = {
    {"MELTYP", &LoadView::meltyp},           {"MASTEL", &LoadView::mastel},
    {"ETA", &LoadView::eta},                 {"MPLOADS", &LoadView::mploads, Take::Bound},
    {"MLOANOS", &LoadView::mloanos, Take::Bound}, {"MLOADTYP", &LoadView::mloadtyp, Take::Bound},
    {"MPTLOA", &LoadView::mptloa, Take::Bound},   {"TLOA", &LoadView::tloa, Take::Bound}};
inline constexpr LoadInput kNodalLoadInputs[] = {
    {"MELTYP"},
    {"MASTEL"},
    {"ETA"},
    {"MZNN2SNP", &LoadView::mzn2snp},
    {"MPLOADS", &LoadView::mploads, Take::Bound},
    {"MLOANOS", &LoadView::mloanos, Take::Bound},
    {"MLOADTYP", &LoadView::mloadtyp, Take::Bound},
    {"MPTLOA", &LoadView::mptloa, Take::Bound},
    {"TLOA", &LoadView::tloa, Take::Bound}};
// The moving masses of the step are the evaluator's own (recalled only when nMovMass is above 0).
inline constexpr LoadInput kNodalMassInputs[] = {{"TNMASS", &LoadView::tnmass}, {"MZNN2SNP", &LoadView::mzn2snp}};
inline constexpr LoadInput kPressureInputs[] = {
    {"TIPRES", &LoadView::tipres, RecallWhen::Always},
    {"MPTIPRES", &LoadView::mptipres},
    {"MPMIPPAR", &LoadView::mpmippar},
    {"MIPPAR", &LoadView::mippar},
    {"MELTYP", &LoadView::meltyp},
    {"MNPC"},
    {"MPMNPC"},
    {"MASTEL", &LoadView::mastel},
    {"ETA"},
    {"VRTXPR", &LoadView::vrtxpr}};
// ELMCOEFF is the evaluator's own, as for the hydrodynamic coefficients.
inline constexpr LoadInput kWindInputs[] = {{"MELTYP", &LoadView::meltyp},
                                            {"MASTEL", &LoadView::mastel},
                                            {"YZLOC", &LoadView::yzloc},
                                            {"EXPCOO", &LoadView::expcoo}};
inline constexpr LoadInput kConcentratedLoadInputs[] = {
    {"CLOADT", &LoadView::cloadt, RecallWhen::Always},
    {"CUMDLO", &LoadView::cumdlo, RecallWhen::Always},
    {"MELTYP", &LoadView::meltyp},
    {"MASTEL"},
    {"ETA"},
    {"MZNN2SNP", &LoadView::mzn2snp},
    {"MNPC", &LoadView::mnpc},
    {"MPMNPC", &LoadView::mpmnpc},
    {"MELECC", &LoadView::melecc},
    {"TCOORD", &LoadView::tcoord},
    {"ECC", &LoadView::ecc}};
inline constexpr LoadInput kBladeLoadInputs[] = {
    {"TBLADE", &LoadView::tblade, RecallWhen::Always},
    {"MELTYP"},
    {"MASTEL"},
    {"ETA"},
    {"MZNN2SNP", &LoadView::mzn2snp},
    {"MNPC", &LoadView::mnpc},
    {"MPMNPC", &LoadView::mpmnpc},
    {"MBLADE", &LoadView::mblade},
    {"MPMBLADE", &LoadView::mpmblade},
    {"MPTBLADE", &LoadView::mptblade},
    {"MELNP", &LoadView::melnp},
    {"MNELNP", &LoadView::mnelnp}};
inline constexpr LoadInput kReactionInputs[] = {
    {"REAC", &LoadView::reac, RecallWhen::Always}, {"MELTYP"}, {"MASTEL"}, {"ETA"}, {"MZNN2SNP", &LoadView::mzn2snp}};

// 247: XMOVHC with the step time and word 1 as its selector.
void hydroFrame(Call& call, int32_t& ierr);
// 251: XMOVEL with word 1 as the load code, only with IDPROG 0 and IZNVER above 807.
void elementLoadFrame(Call& call, int32_t& ierr);
// 253: XMOVNL with word 1 as the load code, under the same condition.
void nodalLoadFrame(Call& call, int32_t& ierr);
// 255: XMOVNM with word 1 as the mode (moving masses of the step when nMovMass is above 0).
void nodalMassFrame(Call& call, int32_t& ierr);
// 258: XMov33 with the call's sub-selector (word 1).
void pressureFrame(Call& call, int32_t& ierr);
// 260: XMOVWC over every vertex with word 1 as the selector.
void windFrame(Call& call, int32_t& ierr);
// 263: Xmov36.
void concentratedLoadFrame(Call& call, int32_t& ierr);
// 265: XMOVBL with word 1 as the component.
void bladeLoadFrame(Call& call, int32_t& ierr);
// 267: XMOVRE.
void reactionFrame(Call& call, int32_t& ierr);

}  // namespace animexp
