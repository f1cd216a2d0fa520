// Sound events of the animation: for every displayed element with events, a sound record that
// ties a display vertex of the element to a sound number and a history of pulses at the event
// times, written as the sound history listing on the unit the database names (LPUGLA).
#pragma once

#include <cstdint>

#include "dms/workspace.h"

namespace animexp {

// Event_Sound: builds the sound records (MSOUND) and histories (AUDHST) from the event records
// (MEVREC, TEVREC, MXEVTPR words a record) and the audio intensities (MSIREC, TSIREC), stores
// NELEVT, NAUREC, NAUHST and MXAUHST and writes the listing on LPUGLA. Any failure: "",
// "  *** ERROR IN Event_Sound ***" on unit and ierr lowered by one.
void Event_Sound(dms::WorkSpace ws, int32_t unit, int32_t& ierr);

}  // namespace animexp
