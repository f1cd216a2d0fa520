// The displacement codes: 202 the displaced shape (with the large rotations), 204 a component or
// the length of the displacement, 238 the shape of one eigenmode: their input tables and the
// procedures the rows of the code table name.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "animexp/engine/engine.h"
#include "animexp/engine/frameinputs.h"
#include "animexp/frames/displacement/dispframes.h"

namespace animexp {

using ShapeInput = Input<ShapeData>;
// The displaced shape: the step's displacements, fractures, pressures, superelement steps and
// element results recalled (PRESST only when IFPIPE is above 0, RWL2 only with superelements,
// RELPA only for a database of the analysis program itself), the model and display-mesh arrays
// located, with the sea arrays when the sea is animated; then what WRIDIS reads besides: MSTRU,
// MEXLOA, PRESST, RELPA and TWLHYD while they hold storage, and the superelement arrays.
inline constexpr ShapeInput kDisplacementInputs[] = {
    {"U", &ShapeData::u, RecallWhen::Always},
    {"UL", &ShapeData::ul, RecallWhen::Always},
    {"TMIDU", &ShapeData::tmidu, RecallWhen::Always},
    {"YLOC", &ShapeData::yloc, RecallWhen::Always},
    {"MFRACT", &ShapeData::mfract, RecallWhen::Always},
    {"PRESST", RecallWhen::Pipe},
    {"RWL2", RecallWhen::Superelements},
    {"RELPA", RecallWhen::NoProgramId},
    {"MNPC", &ShapeData::mnpc},
    {"MPMNPC", &ShapeData::mpmnpc},
    {"MELECC", &ShapeData::melecc},
    {"MELTYP", &ShapeData::meltyp},
    {"TROT", &ShapeData::trot},
    {"TCOORD", &ShapeData::tcoord},
    {"ECC", &ShapeData::ecc},
    {"MELGEO", &ShapeData::melgeo},
    {"MELMAT", &ShapeData::melmat},
    {"MGETYP", &ShapeData::mgetyp},
    {"TCRGEO", &ShapeData::tcrgeo},
    {"TMAPA", &ShapeData::tmapa},
    {"ETA", &ShapeData::eta},
    {"MASTEL", &ShapeData::mastel},
    {"YZLOC", &ShapeData::yzloc},
    {"EXPCOO", &ShapeData::expcoo},
    {"TGLRES", &ShapeData::tglres},
    ShapeInput{"WALOPR", &ShapeData::walopr}.when(RecallWhen::AnimatedSea),
    ShapeInput{"MPWALO", &ShapeData::mpwalo}.when(RecallWhen::AnimatedSea),
    ShapeInput{"MPMPWL", &ShapeData::mpmpwl}.when(RecallWhen::AnimatedSea),
    ShapeInput{"LOAHST", &ShapeData::loahst}.when(RecallWhen::AnimatedSea),
    ShapeInput{"TIMHST", &ShapeData::timhst}.when(RecallWhen::AnimatedSea),
    {"MSTRU", &ShapeData::mstru, Take::Bound},
    {"MEXLOA", &ShapeData::mexloa, Take::Bound},
    ShapeInput{"PRESST", &ShapeData::presst, Take::Bound}.when(RecallWhen::Pipe).ifHeld(),
    ShapeInput{"RELPA", &ShapeData::relpa, Take::Bound}.when(RecallWhen::NoProgramId).ifHeld(),
    ShapeInput{"TWLHYD", &ShapeData::twlhyd, Take::Bound}.when(RecallWhen::NoProgramId).ifHeld(),
    ShapeInput{"MELSUB", &ShapeData::melsub, Take::Bound}.when(RecallWhen::Superelements),
    ShapeInput{"MPSUB", &ShapeData::mpsub, Take::Bound}.when(RecallWhen::Superelements),
    ShapeInput{"MPSUB2", &ShapeData::mpsub2, Take::Bound}.when(RecallWhen::Superelements),
    ShapeInput{"RWL", &ShapeData::rwl, Take::Bound}.when(RecallWhen::Superelements),
    ShapeInput{"RWL2", &ShapeData::rwl2, Take::Bound}.when(RecallWhen::Superelements)};
// 204 recalls RELPA before RWL2; it binds 202's table (the same members).
inline constexpr auto kComponentInputs = [] {
  std::array t = std::to_array(kDisplacementInputs);
  const auto recalled = [&t](std::string_view name) {
    return std::find_if(t.begin(), t.end(), [name](const ShapeInput& in) {
      return in.spec.name == name && in.spec.take == Take::Recall;
    });
  };
  std::iter_swap(recalled("RWL2"), recalled("RELPA"));
  return t;
}();

// WRIDIS's data for the step: the call's settings and element table with the displacement table
// bound, and the step's time (TGLRES word 13). False after the lines of a lookup that failed.
bool shapeData(const Call& call, ShapeData& d);

// 202: DEFAXS, WRIDIS, then the rotation stage.
void displacementFrame(Call& call, int32_t& ierr);
// 204: DEFAXS, then XMOV04 with word 1 as the component.
void componentFrame(Call& call, int32_t& ierr);
// 238: the shape of mode word 1 (1..NEIG) of EIGMOD recalled at the step given.
void eigenmodeFrame(Call& call, Outcome& out);

}  // namespace animexp
