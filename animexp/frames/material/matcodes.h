// The material, section and zero codes: their input tables and the procedures the rows of the
// code table name. Each takes its arrays by name after the dispatcher has booked TSCRA.
#pragma once

#include <cstdint>

#include "animexp/engine/engine.h"
#include "animexp/engine/frameinputs.h"

namespace animexp {

// What the material, section and zero frames read: the element table and the arrays of their
// input tables below, and TSCRA.
struct MaterialView : ElementTable {
  dms::IntArr mgetyp, matyp, mastel;
  dms::RealArr tcrgeo, yzloc, vrtxpr, tmapa, tgepa, eta, lambac, relpa, tscra;
};
using MaterialInput = Input<MaterialView>;
inline constexpr MaterialInput kThicknessInputs[] = {
    {"MELTYP", &MaterialView::meltyp}, {"MELGEO", &MaterialView::melgeo}, {"MGETYP", &MaterialView::mgetyp},
    {"TCRGEO", &MaterialView::tcrgeo}, {"YZLOC", &MaterialView::yzloc},   {"VRTXPR", &MaterialView::vrtxpr},
    {"MASTEL", &MaterialView::mastel}};
inline constexpr MaterialInput kMassInputs[] = {
    {"MELTYP", &MaterialView::meltyp}, {"MELGEO", &MaterialView::melgeo}, {"MGETYP", &MaterialView::mgetyp},
    {"TCRGEO", &MaterialView::tcrgeo}, {"YZLOC", &MaterialView::yzloc},   {"VRTXPR", &MaterialView::vrtxpr},
    {"MASTEL", &MaterialView::mastel}, {"MELMAT", &MaterialView::melmat}, {"TMAPA", &MaterialView::tmapa}};
// RELPA of the step for the mode 2 (word 1 = 2).
inline constexpr MaterialInput kMaterialInputs[] = {
    {"MELTYP", &MaterialView::meltyp}, {"MELMAT", &MaterialView::melmat}, {"MATYP", &MaterialView::matyp},
    {"TMAPA", &MaterialView::tmapa},   {"MASTEL", &MaterialView::mastel},
    {"RELPA", &MaterialView::relpa, RecallWhen::Word1Is2}};
inline constexpr MaterialInput kLambacInputs[] = {
    {"MELTYP", &MaterialView::meltyp}, {"MELGEO", &MaterialView::melgeo}, {"MELMAT", &MaterialView::melmat},
    {"TGEPA", &MaterialView::tgepa},   {"TMAPA", &MaterialView::tmapa},   {"ETA", &MaterialView::eta},
    {"VRTXPR"},                        {"MASTEL", &MaterialView::mastel},
    {"LAMBAC", &MaterialView::lambac, RecallWhen::Always}};
inline constexpr MaterialInput kZeroInputs[] = {{"MELTYP"}, {"MASTEL", &MaterialView::mastel}};

// 216: XMOVLB with word 1 as its option.
void lambacFrame(Call& call, int32_t& ierr);
// 218: XMOVTH.
void thicknessFrame(Call& call, int32_t& ierr);
// 219 and 220: XMOV14 with the yield-stress or E-module label and word 1 as its mode.
void yieldFrame(Call& call, int32_t& ierr);
void modulusFrame(Call& call, int32_t& ierr);
// 224 and 226: XMOV18 and XMOV20, into the caller's error word.
void zeroFrame18(Call& call, int32_t& ierr);
void zeroFrame20(Call& call, int32_t& ierr);
// 225: XMOVMA.
void massFrame(Call& call, int32_t& ierr);

}  // namespace animexp
