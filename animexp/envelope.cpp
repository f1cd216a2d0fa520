// The envelope over the stored steps.
#include "animexp/envelope.h"

#include <cmath>
#include <string_view>

#include "animexp/enginelookup.h"

namespace animexp {

namespace {

// The arrays every inner code may read, located before anything is booked.
constexpr std::string_view kCommon[] = {"ETA",  "MASTEL", "MELGEO", "MELMOD", "MELTYP", "MGETYP", "MNPC",  "MPMNPC",
                                        "MPEVEC", "TCRGEO", "TGEPA",  "VRTXPR", "YZLOC",  "MELEX",  "MELMAT"};

// Returns the first row with the code, or nullptr when no row has it.
const EnvelopeInner* findInner(int32_t code) {
  for (const EnvelopeInner& r : envelopeInners())
    if (r.code == code) return &r;
  return nullptr;
}

}  // namespace

// Widens the envelope in place and returns how many entries changed. Mode 1 compares magnitudes
// but stores the signed value, so -5 replaces 3; any other mode keeps the 3. Equal values leave
// the entry alone.
int64_t ENVUPD(dms::RealArr frame, dms::RealArr envelope, int64_t count, int32_t mode) {
  int64_t replaced = 0;
  for (int64_t j = 1; j <= count; ++j) {
    const double f = frame(j), v = envelope(j);
    if (mode == 1 ? std::fabs(f) > std::fabs(v) : f > v) {
      envelope.set(j, f);
      ++replaced;
    }
  }
  return replaced;
}

void envelopeFrame(Call& call, Outcome& out) {
  // Set first, so that every plain return below reports an error exit.
  out.result = Outcome::Result::Exit;
  int32_t inner = call.word1;
  // A word above 1000 packs two numbers: 24400003 gives inner code 244 and sub-selector 3. A
  // smaller word is the inner code itself and leaves subSelector as it was.
  if (call.word1 > 1000) {
    inner = call.word1 / 100000;
    engineState().subSelector = call.word1 % 100000;
  }
  const EnvelopeInner* row = findInner(inner);
  if (row == nullptr || row->evaluate == nullptr) return;
  for (std::string_view name : kCommon)
    if (!locateArray(call.ws, name, call.msgUnit)) return;

  int64_t l = 0;
  int32_t ptr = 0;
  // SCAL1 gathers the envelope while TSCRA takes each step's frame. It starts at zero, so without
  // byMagnitude no vertex ends below 0.
  if (!bookScratch(call, ScratchLength::Vertices, true, l) ||
      !bookArray(call.ws, "SCAL1", l, "SKIP", "RE", call.msgUnit, ptr) || !zeroArray(call.ws, "SCAL1", call.msgUnit))
    return;
  // SCAL1 is the procedure's own: released whatever the end.
  struct Release {
    Call& call;
    ~Release() {
      if (arrayHeld(call.ws, "SCAL1")) releaseArray(call.ws, "SCAL1", "NOCLEAN", call.msgUnit);
    }
  } release{call};

  int32_t e = 0;
  // A false return outranks e and gives Exit; a true return with e set gives EvaluatorFailed. The
  // call in the argument has finished by the time e is read here.
  const auto failed = [&](bool ok) {
    if (!ok) out.result = Outcome::Result::Exit;
    else if (e != 0) out.result = Outcome::Result::EvaluatorFailed;
    return !ok || e != 0;
  };
  if (row->prepare != nullptr && failed(row->prepare(call, e))) return;
  // Steps run from 1 up to the last recorded one for the call's step, skipping those not stored.
  // If none is stored, the zeros of SCAL1 are the result.
  const int64_t last = dms::lastRecordedStep(call.mglres, call.mxglpr, call.step);
  for (int64_t s = 1; s <= last; ++s) {
    if (!dms::stepStored(call.mglres, call.mxglpr, s)) continue;
    if (failed(row->evaluate(call, static_cast<int32_t>(s), e))) return;
    // The views are taken again after every evaluation, which may book and release arrays.
    dms::RealArr tscra, scal1;
    if (!call.scratch(tscra) || !locateArray(call.ws, "SCAL1", call.msgUnit, scal1) ||
        !holdsEntries(tscra, l, call.msgUnit) || !holdsEntries(scal1, l, call.msgUnit))
      return;
    ENVUPD(tscra, scal1, l, row->byMagnitude ? 1 : 0);
  }
  dms::RealArr tscra, scal1;
  if (!call.scratch(tscra) || !locateArray(call.ws, "SCAL1", call.msgUnit, scal1) ||
      !holdsEntries(tscra, l, call.msgUnit) || !holdsEntries(scal1, l, call.msgUnit))
    return;
  // TSCRA still holds the last evaluated step, and the frame is handed over from TSCRA, so the
  // envelope is copied there before SCAL1 is released on return.
  for (int64_t j = 1; j <= l; ++j) tscra.set(j, scal1(j));
  out = {Outcome::Result::Frame, l, 0, 0};
}

}  // namespace animexp
