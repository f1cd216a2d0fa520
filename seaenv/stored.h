// Stored sea surface (type 7): a square grid of elevations per time step that the analysis wrote
// block by block into a second result database, interpolated in space and time.
//
// The wave record carries from its theory word T(1) on a small work-space image: MSTRU (list
// form, with nWKstepL, nGridTot, LWAVE2, iWavStoS, nWavSto, nSeaSurf and the 4-byte reals dT,
// dXSurf, X1Surf, Y1Surf), MSTSTP (first and last global step of each block) and SEAELV (the
// block in memory, nGridTot 4-byte values a local step), whose book-keeping row ties it to the
// second database. A block is recalled only when the time needs another one than iWavStoS.
#pragma once

#include <cstdint>
#include <span>

#include "dms/workspace.h"

namespace seaenv {

// Load07c: elevation elev (m) at time t (s) and pos = (x, y) from the stored surface of the
// work-space image, recalling the needed block from the database on unit LWAVE2; on failure
// "*** ERROR IN Load07c ***" goes to unit lun and ierr is lowered by one (elev unchanged).
void Load07c(dms::WorkSpace image, double t, std::span<const double> pos, double& elev, int32_t lun, int32_t& ierr);
// Load07d: the values of grid node `node` at local steps b and b + 1 of the block seaelv
// (nGridTot values a step, nWKstepL steps), widened to double; a step outside 1..nWKstepL or a
// value outside the block writes "*** ERROR IN Load07d ***" and sets ierr to -1.
void Load07d(dms::ConstWorkSpace seaelv, int32_t nGridTot, int32_t nWKstepL, int64_t node, int64_t b,
             std::span<double, 2> v, int32_t lun, int32_t& ierr);
// SEAL07: elevation (m) of a stored sea surface (type 7) at time t (s) and pos = (x, y, z, g); on
// failure the error lines go to unit lun, ierr is lowered by one and the last elevation is
// returned.
double SEAL07(double t, dms::WorkSpace rec, std::span<const double> pos, int32_t lun, int32_t& ierr);

}  // namespace seaenv
