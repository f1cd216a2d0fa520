// The envelope over the stored steps.
#include "animexp/frames/envelope/envelope.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "animexp/engine/enginelookup.h"
#include "dms/textwrites.h"
#include "dms/util.h"

namespace animexp {

namespace {

// The arrays every inner code may read, located before anything is booked.
constexpr std::string_view kCommon[] = {"ETA",  "MASTEL", "MELGEO", "MELMOD", "MELTYP", "MGETYP", "MNPC",  "MPMNPC",
                                        "MPEVEC", "TCRGEO", "TGEPA",  "VRTXPR", "YZLOC",  "MELEX",  "MELMAT"};

const EnvelopeInner* findInner(int32_t code) {
  for (const EnvelopeInner& r : envelopeInners())
    if (r.code == code) return &r;
  return nullptr;
}

}  // namespace

int64_t ENVUPD(dms::RealArr frame, dms::RealArr envelope, int64_t count, int32_t mode) {
  int64_t replaced = 0;
  for (int64_t j = 1; j <= count; ++j) {
    const double f = frame(j), v = envelope(j);
    // An undefined value never enters; a position undefined so far takes the first defined one.
    if (dms::isUndefined(f)) continue;
    if (dms::isUndefined(v) || (mode == 1 ? std::fabs(f) > std::fabs(v) : f > v)) {
      envelope.set(j, f);
      ++replaced;
    }
  }
  return replaced;
}

void envelopeFrame(Call& call, Outcome& out) {
  out.result = Outcome::Result::Exit;
  const int32_t inner = innerCodeOf(call.word1);
  const EnvelopeInner* row = findInner(inner);
  if (row == nullptr || row->evaluate == nullptr) return refuseInnerCode(inner, innerCodesOf(271));
  call.ownInputs = row->inputs;
  watchArrays();
  for (std::string_view name : kCommon)
    if (!locateArray(call.ws, name, call.msgUnit)) return;

  int64_t l = 0;
  int32_t ptr = 0;
  if (!bookScratch(call, ScratchLength::Vertices, false, l) ||
      !bookArray(call.ws, "SCAL1", l, "SKIP", "RE", call.msgUnit, ptr))
    return;
  // SCAL1 is the procedure's own: released whatever the end.
  struct Release {
    Call& call;
    ~Release() {
      if (arrayHeld(call.ws, "SCAL1")) releaseArray(call.ws, "SCAL1", "NOCLEAN", call.msgUnit);
    }
  } release{call};

  int32_t e = 0;
  const auto failed = [&](bool ok) {
    if (!ok) out.result = Outcome::Result::Exit;
    else if (e != 0) out.result = Outcome::Result::EvaluatorFailed;
    return !ok || e != 0;
  };
  // The views are taken again after every evaluation, which may book and release arrays.
  dms::RealArr tscra, scal1;
  const auto views = [&] {
    return call.scratch(tscra) && locateArray(call.ws, "SCAL1", call.msgUnit, scal1) &&
           holdsEntries(tscra, l, call.msgUnit) && holdsEntries(scal1, l, call.msgUnit);
  };
  // When the previous call was this envelope at an earlier step, the steps up to it are not
  // evaluated again: SCAL1 and TSCRA start as that call left them (the inner set-up's state is
  // still in the work space, since no call came between) and the loop goes on from there.
  RangeKey key;
  const bool keyed = rangeKey(call, key);
  KeptResult* prev = call.previous;
  const auto ul = static_cast<std::size_t>(l);
  const bool carry = keyed && prev != nullptr && prev->kind == KeptResult::Kind::Envelope && prev->key == key &&
                     prev->step <= call.step && prev->envelope.size() == ul && prev->lastFrame.size() == ul &&
                     watchedUnchanged(call, *prev);
  int64_t first = 1;
  // Both start from 0, unless carried on.
  if (!carry && (!zeroArray(call.ws, "TSCRA", call.msgUnit) || !zeroArray(call.ws, "SCAL1", call.msgUnit))) return;
  if (carry) {
    if (!views()) return;
    for (int64_t j = 1; j <= l; ++j) {
      tscra.set(j, prev->lastFrame[static_cast<std::size_t>(j - 1)]);
      scal1.set(j, prev->envelope[static_cast<std::size_t>(j - 1)]);
    }
    first = dms::lastRecordedStep(call.mglres, call.mxglpr, prev->step) + 1;
  } else if (row->prepare != nullptr && failed(row->prepare(call, e))) {
    return;
  }
  const int64_t writes = dms::unitTextWrites();
  const int64_t last = dms::lastRecordedStep(call.mglres, call.mxglpr, call.step);
  for (int64_t s = first; s <= last; ++s) {
    if (!dms::stepStored(call.mglres, call.mxglpr, s)) continue;
    if (failed(row->evaluate(call, static_cast<int32_t>(s), e))) return;
    if (!views()) return;
    ENVUPD(tscra, scal1, l, row->byMagnitude ? 1 : 0);
  }
  if (!views()) return;
  // Kept for the same envelope at this or a later step, when the steps wrote no text (a repeat
  // would not write it).
  if (keyed && dms::unitTextWrites() == writes) {
    KeptResult kept;
    if (prev != nullptr) {  // its storage is reused
      kept.envelope = std::move(prev->envelope);
      kept.lastFrame = std::move(prev->lastFrame);
    }
    // The arrays the steps before read are still watched.
    keepWatched(kept, carry ? prev : nullptr);
    kept.kind = KeptResult::Kind::Envelope;
    kept.key = std::move(key);
    kept.step = call.step;
    kept.envelope.resize(ul);
    kept.lastFrame.resize(ul);
    for (int64_t j = 1; j <= l; ++j) {
      kept.lastFrame[static_cast<std::size_t>(j - 1)] = tscra(j);
      kept.envelope[static_cast<std::size_t>(j - 1)] = scal1(j);
    }
    engineState().kept = std::move(kept);
  }
  for (int64_t j = 1; j <= l; ++j) tscra.set(j, scal1(j));
  out = {Outcome::Result::Frame, l, 0, 0};
}

}  // namespace animexp
