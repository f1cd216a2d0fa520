// Frame and range output of the frame engine: the frame record of the MOVIE file (XWRI03), the
// range block (Wri_Range), and the hand-over of a frame or a range in each output mode.
#pragma once

#include <cstdint>
#include <span>

#include "animexp/engine/engine.h"
#include "dms/arrview.h"

namespace animexp {

// Wri_Range: " $DATA", nrow in 8 columns and the type text of nval values (40 characters), then
// one line of (6E13.5) per row of nval values, each rounded to a 4-byte real first. The rows lie
// one after the other in values.
void Wri_Range(std::span<const double> values, int32_t nval, int32_t nrow, int32_t unit);

// XWRI03: the frame record of the first l values: every value whose magnitude is below the
// 4-byte 1.0e-20 is set to 0 in values itself, then (1P,6E12.5). l of 0 or less writes "",
// "  *** ERROR IN XWRI03 ***" to the same unit and sets ierr to -1.
void XWRI03(dms::RealArr values, int64_t l, int32_t unit, int32_t& ierr);

// Hands the frame of l values in TSCRA over in the call's mode: in-process mRZimo = l and
// nRZimo = 1 (TSCRA stays); file mode the MOVIE file (when IUNFC is 0) and TSCRA released;
// off mode the values copied to the caller's result array and TSCRA released. Failures set ierr
// (-23, -24 or the error exit's -1) after their lines.
void handOutFrame(Call& call, int64_t l, int32_t& ierr);

// The catalogue's report of the MOVIE file's open (number -23) or close (-24) failure: ierr :=
// number, TSCRA released.
void movieFailed(Call& call, int32_t number, int32_t& ierr);

// Hands the finished range over in the call's mode: file mode the range block on the message
// unit; in-process a TSCRA of the two values with mRZimo = 2, nRZimo = 1; off mode nothing. A
// TSCRA booked before is released ("NOCLEAN") first.
void handOutRange(Call& call, double min, double max, int32_t& ierr);

}  // namespace animexp
