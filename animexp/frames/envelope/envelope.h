// The envelope over the stored steps (code 271): for s = 1 to the step given, every stored step's
// frame of an inner code is merged into SCAL1 by ENVUPD, by value or by magnitude, and the
// envelope is handed out as the frame. The inner codes are rows of a table, each with its own
// set-up and per-step evaluation; an inner code without a row takes the error exit.
#pragma once

#include <cstdint>
#include <span>

#include "animexp/engine/engine.h"
#include "dms/arrview.h"

namespace animexp {

struct EnvelopeInner {
  int32_t code = 0;          // the inner code
  bool byMagnitude = false;  // ENVUPD mode 1 (else by value, mode 0)
  std::span<const InputSpec> inputs;  // the inner code's input table
  // Set-up once before the loop over the steps (locates, bookings); false: the error exit, after its lines. May be null.
  bool (*prepare)(Call& call, int32_t& ierr) = nullptr;
  // Recalls what it needs for stored step `step` and fills TSCRA (NMOVNP values); false: the error exit, after its lines.
  bool (*evaluate)(Call& call, int32_t step, int32_t& ierr) = nullptr;
};
// (Both functions return true with ierr lowered when the evaluator itself failed: the call then
// ends as an evaluator failure of code 271, error word -48.)
std::span<const EnvelopeInner> envelopeInners();  // defined in animexp/envelopeinners.cpp, one row per inner code

// ENVUPD: merges frame into envelope over count positions: mode 1 where |frame(j)| >
// |envelope(j)|, any other mode where frame(j) > envelope(j). An undefined frame value
// (dms::isUndefined) is skipped, and an undefined envelope value takes the frame's defined one, as
// every range over the steps skips undefined values. Returns the number replaced.
int64_t ENVUPD(dms::RealArr frame, dms::RealArr envelope, int64_t count, int32_t mode);

// Code 271: the inner code and sub-selector from word 1 as code 272 takes them (the sub-selector
// only from the packed form inner code x 100000 + sub-selector), the common locates, TSCRA and
// SCAL1 booked with NMOVNP values and zeroed (the envelope starts from 0), the inner row's set-up,
// the loop over the stored steps 1..step, and SCAL1 copied into TSCRA. When the previous call was
// the same envelope at an earlier step (EngineState::kept), TSCRA and SCAL1 start as it left them
// and the loop starts after its step.
void envelopeFrame(Call& call, Outcome& out);

}  // namespace animexp
