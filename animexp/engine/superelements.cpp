// The superelements' set-up shared by the result frames.
#include "animexp/engine/superelements.h"

#include "animexp/engine/engine.h"
#include "animexp/engine/frameinputs.h"

namespace animexp {

namespace {

// The bound arrays of one set-up. The input table below names each by member pointer, so a field's
// type must suit the array it is bound to.
struct SuperelementView {
  dms::IntArr melsub, mpsub, mpsub2;
  dms::RealArr rwl, rwl2;
};
using SuperelementInput = Input<SuperelementView>;
constexpr RecallWhen kListed = RecallWhen::Superelements;
constexpr SuperelementInput kSuperelementInputs[] = {
    SuperelementInput{"MELSUB", &SuperelementView::melsub, Take::Bound}.when(kListed),
    SuperelementInput{"MPSUB", &SuperelementView::mpsub, Take::Bound}.when(kListed),
    SuperelementInput{"MPSUB2", &SuperelementView::mpsub2, Take::Bound}.when(kListed),
    SuperelementInput{"RWL", &SuperelementView::rwl, Take::Bound}.when(kListed),
    SuperelementInput{"RWL2", &SuperelementView::rwl2, Take::Bound}.when(kListed)};

}  // namespace

// Works with 1-based word positions. The view runs from the block's start to the end of the array,
// not to the end of the block: a start of 5 in 20 words gives sub(5, 16). When the start is
// outside, out is left untouched.
bool Superelements::block(int32_t o, bool second, dms::WorkSpace& out) const {
  const dispmesh::StoredModels& m = second ? rwl2 : rwl;
  const int64_t first = m.firstWord(o);
  const dms::WorkSpace all = second ? rwl2Array.v : rwlArray.v;
  if (first < 1 || first > all.nwords()) return false;
  out = all.sub(first, all.nwords() - first + 1);
  return true;
}

bool bindSuperelements(const Call& call, Superelements& sup) {
  // Not wanting the arrays is a success, and sup stays as the caller passed it.
  if (!recallWanted(call, kListed)) return true;
  SuperelementView v;
  if (!bindInputs(call, kSuperelementInputs, v)) return false;
  const dms::ConstIntArr list{v.melsub.v, v.melsub.name};
  sup.rwl = dispmesh::StoredModels(list, call.set.NELSUB, call.set.NEL, v.mpsub, {v.rwl.v, v.rwl.name});
  sup.rwl2 = dispmesh::StoredModels(list, call.set.NELSUB, call.set.NEL, v.mpsub2, {v.rwl2.v, v.rwl2.name});
  // The arrays are kept beside the models because block() takes only the start from a model and
  // cuts its view from the array.
  sup.rwlArray = v.rwl;
  sup.rwl2Array = v.rwl2;
  return true;
}

}  // namespace animexp
