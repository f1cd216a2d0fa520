// The strain codes of the frame engine: the frame 237 (its range 236 runs it at every stored
// step) and the strain member of the envelope.
#pragma once

#include <cstdint>

#include "animexp/engine/engine.h"
#include "animexp/engine/frameinputs.h"
#include "animexp/frames/strain/strain.h"

namespace animexp {

// What the strain frame reads: STRA00's arrays (TDENT located by the frame itself, only when
// dents count), the vertex arrays, ELSTRA and TSCRA.
struct StrainView : StrainInput {
  dms::IntArr mastel;
  dms::RealArr eta, yzloc, elstra, tscra;
};
using StrainViewInput = Input<StrainView>;
// The dispatcher locates the element and section tables; the step's arrays are recalled by the
// frame after its strain table is set up (kStrainStepRecalls) and bound with the rest, RELPA and
// TCRGEO last (their rows are checked after every lookup).
inline constexpr StrainViewInput kStrainInputs[] = {
    {"MELGEO", &StrainView::melgeo},  {"MELMAT", &StrainView::melmat},
    {"MELTYP", &StrainView::meltyp},  {"MELEX"},
    {"MGETYP", &StrainView::mgetyp},  {"MELMOD", &StrainView::melmod},
    {"TCRGEO"},                       {"TMAPA"},
    {"THAPA", &StrainView::thapa},    {"MPEVEC", &StrainView::mpevec, Take::Bound},
    {"MPSTRA", &StrainView::mpstra, Take::Bound}, {"TFLE", &StrainView::tfle, Take::Bound},
    {"UPL", &StrainView::upl, Take::Bound},       {"MMFAIL", &StrainView::mmfail, Take::Bound},
    {"TMIDFO", &StrainView::tmidfo, Take::Bound}, {"TMIDPL", &StrainView::tmidpl, Take::Bound},
    {"ELSTRA", &StrainView::elstra, Take::Bound}, {"MASTEL", &StrainView::mastel, Take::Bound},
    {"ETA", &StrainView::eta, Take::Bound},       {"YZLOC", &StrainView::yzloc, Take::Bound},
    {"RELPA", &StrainView::relpa, Take::Bound},   {"TCRGEO", &StrainView::tcrgeo, Take::Bound}};
// The step's arrays that the frame recalls: ELSTRA only where the database holds the strain
// table (TDENT follows by the dents).
inline constexpr InputSpec kStrainStepRecalls[] = {{"TFLE", Take::Recall},   {"UPL", Take::Recall},
                                                   {"RELPA", Take::Recall},  {"MMFAIL", Take::Recall},
                                                   {"TMIDFO", Take::Recall}, {"TMIDPL", Take::Recall},
                                                   {"ELSTRA", Take::Recall, RecallWhen::StrainTableVersion}};

// 237: the strain at every display vertex for call.step. Dents count only when InclDent is 1 and,
// from IZNVER 842 on, TDENT is stored per step. Above IZNVER 794 the database's MPSTRA and the
// step's ELSTRA are used; otherwise both are booked ("SKIP"), MPSTRA filled by MKSTRP and ELSTRA
// zeroed. With iAlgStrn below 2 STRA00 recomputes ELSTRA, then STRVTX fills TSCRA. Lowers ierr on
// failure after the lines of what failed.
void strainFrame(Call& call, int32_t& ierr);

// The envelope's inner code 237, set-up: at IZNVER 794 or below MPSTRA and ELSTRA are booked,
// filled and zeroed as code 237 does; MPSTRA and THAPA are located. False after the lines of what
// failed.
bool strainEnvelopePrepare(Call& call, int32_t& ierr);
// The envelope's inner code 237 for stored step `step`: as code 237 (at IZNVER 794 or below the
// booked ELSTRA, never a recall of it). False after the lines of a failed recall or lookup; a
// failure of STRA00 lowers ierr and returns true.
bool strainEnvelopeEvaluate(Call& call, int32_t step, int32_t& ierr);

}  // namespace animexp
