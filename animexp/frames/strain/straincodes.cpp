// The strain codes: set-up of the strain table, the step's recalls, STRA00 and STRVTX.
#include "animexp/frames/strain/straincodes.h"

#include "animexp/engine/enginelookup.h"
#include "animexp/engine/evalsupport.h"
#include "animexp/frames/strain/strain.h"
#include "dms/arrays.h"
#include "dms/failure.h"

namespace animexp {

namespace {

// From this version on, TDENT counts only when it is stored per step.
constexpr int32_t kPerStepDentVersion = 841;
constexpr int32_t kPerStepResultClass = 3;  // class code of a per-step result array ("POST")

bool tableOnDatabase(const Call& call) { return recallWanted(call, RecallWhen::StrainTableVersion); }

// InclDent for the call.
int32_t dentsIncluded(const Call& call) {
  if (call.set.IZNVER <= kPerStepDentVersion) return call.set.InclDent;
  int32_t e = 0;
  return dms::ARKWRD(call.ws, "TDENT", 4, 0, e) == kPerStepResultClass ? call.set.InclDent : 0;
}

// Books MPSTRA, fills it by MKSTRP, books ELSTRA to match and zeroes it.
bool bookStrainTable(const Call& call) {
  const int32_t u = call.msgUnit, nel = call.set.NEL;
  int32_t ptr = 0;
  dms::IntArr mpstra, meltyp;
  if (nel < 0 || !bookArray(call.ws, "MPSTRA", int64_t{nel} + 1, "SKIP", "IN", u, ptr) ||
      !locateArray(call.ws, "MPSTRA", u, mpstra) || !locateArray(call.ws, "MELTYP", u, meltyp) ||
      !holdsEntries(mpstra, int64_t{nel} + 1, u))
    return false;
  MKSTRP(nel, mpstra, meltyp);
  const int64_t words = int64_t{mpstra(int64_t{nel} + 1)} - 1;
  return bookArray(call.ws, "ELSTRA", words, "SKIP", "RE", u, ptr) && zeroArray(call.ws, "ELSTRA", u);
}

// How a step's evaluation ended: done, a failed recall, lookup or table (the error exit), or a
// failure of STRA00 (its lines written).
enum class StepEnd { Done, Exit, Failed };

// The step's recalls, STRA00 when asked and STRVTX into TSCRA. envelope: TDENT is recalled only for
// STRA00 (the frame recalls it whenever dents count).
StepEnd strainStep(Call& call, int32_t step, bool envelope) {
  const Settings& s = call.set;
  const int32_t u = call.msgUnit;
  const int32_t dents = envelope && s.iAlgStrn >= 2 ? 0 : dentsIncluded(call);
  int32_t ptr = 0;
  if (!recallInputs(call, kStrainStepRecalls, step)) return StepEnd::Exit;
  if (dents == 1 && !recallArray(call.ws, "TDENT", step, call.rafUnit, u, ptr)) return StepEnd::Exit;

  StrainView v;
  // TDENT, recalled above, is read only when dents count.
  const bool found = bindInputs(call, kStrainInputs, v) &&
                     (dents != 1 || locateArray(call.ws, "TDENT", u, v.tdent)) && call.scratch(v.tscra);
  if (!found || !holdsEntries(v.mpstra, int64_t{s.NEL} + 1, u) ||
      (dents == 1 && !holdsSettingRows(call, v.tdent)))
    return StepEnd::Exit;
  // The strain records of every element must lie inside ELSTRA.
  if (s.NEL >= 0 && !holdsEntries(v.elstra, int64_t{v.mpstra(int64_t{s.NEL} + 1)} - 1, u)) return StepEnd::Exit;

  if (s.iAlgStrn < 2) {
    v.mxgepr = s.MXGEPR;
    v.mxhapr = s.MXHAPR;
    v.mxelre = s.MXELRE;
    v.mxdnpr = s.MXDNPR;
    v.nel = s.NEL;
    v.fibreOnly = s.iVizStrn != 1;
    v.inclDent = dents;
    v.iAlgStrn = s.iAlgStrn;
    int32_t e = 0;
    STRA00(v, v.elstra, u, e);
    if (e != 0) return StepEnd::Failed;
  }
  ElementTable el = call.elements();
  el.meltyp = v.meltyp;
  el.melgeo = v.melgeo;
  el.melmat = v.melmat;
  STRVTX(call.nmovnp, el, v.mpstra, v.mastel, v.eta, v.yzloc, v.elstra, v.tscra);
  return StepEnd::Done;
}

}  // namespace

void strainFrame(Call& call, int32_t& ierr) {
  if (!tableOnDatabase(call) && !bookStrainTable(call)) return dms::lowerError(ierr);
  if (strainStep(call, call.step, false) != StepEnd::Done) dms::lowerError(ierr);
}

bool strainEnvelopePrepare(Call& call, int32_t& /*ierr*/) {
  // Booking the table again (as code 237 does) changes nothing the envelope shows where it was
  // booked before, since STRA00 rewrites every beam's record, and leaves the record of iAlgStrn 2
  // at 0.
  if (!tableOnDatabase(call) && !bookStrainTable(call)) return false;
  return locateArray(call.ws, "MPSTRA", call.msgUnit) && locateArray(call.ws, "THAPA", call.msgUnit);
}

bool strainEnvelopeEvaluate(Call& call, int32_t step, int32_t& ierr) {
  // At IZNVER 794 or below the database holds no ELSTRA: the booked one is used.
  const StepEnd end = strainStep(call, step, true);
  if (end == StepEnd::Failed) dms::lowerError(ierr);
  return end != StepEnd::Exit;
}

}  // namespace animexp
