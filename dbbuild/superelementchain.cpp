// The chain with two superelements.
#include "dbbuild/superelementchain.h"

#include <cstddef>

#include "dbbuild/buildvariants.h"
#include "dbbuild/displacedshape.h"
#include "dbbuild/seamodel.h"

namespace dbbuild {

namespace {

// Builds a small test model: a chain of three elements in which two stand for stored
// substructures. chainSuperelement makes the records of one substructure from its number,
// including a function that computes the step data on demand. superelementChainModel starts from
// the large preset, raises its version, swaps in these records and then adds the displaced shape
// and nodal results.
constexpr int32_t kVersion = 760;  // superelements and the element-result map MELRES
constexpr int32_t kSteps = 2;
constexpr int32_t kSubNodes = 5;

}  // namespace

SuperelementRecords chainSuperelement(int32_t m) {
  const double k = m;
  SuperelementRecords r;
  StoredShellModel& sh = r.shell;
  sh.nel = 3;
  sh.nelsup = 1;
  sh.nnp = kSubNodes;
  sh.nnpsup = 1;
  sh.mnpc = {1, 2, 3, 4, 1, 3, 5};
  // Entry i is the 1-based start of element i in mnpc, and the last entry closes the list: 1, 5,
  // 7, 8 give elements of 4, 2 and 1 nodes.
  sh.mpmnpc = {1, 5, 7, 8};
  sh.tcoord = {0, 0, 0, 2, 0, 0, 2, 1, 0, 0, 1, 0, 1, 0.5, 0};
  for (int j = 1; j <= kSubNodes; ++j) sh.tcoloc.insert(sh.tcoloc.end(), {j / 8.0, j / 4.0, j / 2.0});
  // Each stored triple dotted with a node, plus the origin, gives its drawn place: for m = 1 node
  // 3 (2, 1, 0) lands at (0, 2, 0.5).
  sh.trans0 = {0, -1, 0, 1, 0, 0, 0, 0, 1, k, 0, 0.5};
  r.iCoro = 0;
  r.tcoor0 = sh.tcoord;
  r.mnpres = {2, 1};
  r.mxnstr = 2;
  // The step function outlives this call, so it captures a copy and not the local reference sh.
  const std::vector<double> tcoord = sh.tcoord;
  r.atStep = [tcoord, k](int32_t step) {
    const double s = step;
    SuperelementStep st;
    for (int j = 1; j <= kSubNodes; ++j)
      st.u.insert(st.u.end(), {k * j * s / 4, k * j * s / 2, -k * j * s / 8, 0, 0, 0});
    st.transi = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    st.tcoord = tcoord;
    st.ugsup1 = {0, 0, 0};
    for (int j = 1; j <= kSubNodes; ++j) st.tnpres.push_back(k * (10 * s + j));
    for (int j = 1; j <= kSubNodes; ++j) st.tnpres.push_back(-k * (100 * s + j));
    // The nodal stresses in columns of the drawn nodes, as the stress frame reads them.
    for (int j = 1; j < kSubNodes; ++j) st.tnstrs.push_back(1000.0 + j);
    // For m = 2, step 2 and node 4 this gives 2 * 2 * 4 / 4 = 4.
    for (int j = 1; j < kSubNodes; ++j) st.tnstrs.push_back(k * s * j / 4);
    return st;
  };
  return r;
}

Model superelementChainModel() {
  Model m = largeModel(3, kSteps);
  m.title = {"Chain with superelements"};
  addNewerVersion(m, kVersion);
  m.array("MELMOD").once.ints = {0, 2, 2};
  m.array("MELRES").once.ints = {1, 7, 2, 0};
  // addSuperelements adds arrays of these names, so those already in the model go first.
  for (const char* name : {"MELSUB", "MPSUB", "MPSUB2", "RWL"}) m.removeArray(name);
  addSuperelements(m, {{3, chainSuperelement(2)}, {2, chainSuperelement(1)}});

  // The chain translated by (0, 0, s / 4) at step s, without rotation.
  const std::size_t nnp = 4, nel = 3;
  DisplacedShape shape;
  for (int32_t step = 1; step <= kSteps; ++step) {
    const double w = step / 4.0;
    BeamFrameStep st;
    for (std::size_t k = 0; k < nnp; ++k) st.u.insert(st.u.end(), {0, 0, w, 0, 0, 0});
    for (std::size_t e = 0; e < nel; ++e) {
      // Two ends of six values each, both with the same translation.
      st.ul.insert(st.ul.end(), {0, 0, w, 0, 0, 0, 0, 0, w, 0, 0, 0});
      st.tmidu.insert(st.tmidu.end(), {0, 0, w, 0, 0, 0});
    }
    shape.steps.push_back(st);
  }
  shape.yloc.assign(nel, {0, 1, 0});
  shape.axes.assign(nel, {1, 0, 0, 0, 1, 0, 0, 0, 1});
  addDisplacedShape(m, shape);

  m.removeArray("TNPRES");
  // The node runs fastest: step 2 gives 22, 24, 26, 28 and then 42, 44, 46, 48.
  m.addPerStep("TNPRES", "RE", [nnp](int32_t step) {
    Values v;
    for (int c = 1; c <= 2; ++c)
      for (std::size_t k = 1; k <= nnp; ++k) v.reals.push_back(step * (10.0 * c + static_cast<double>(k)));
    return v;
  });
  return m;
}

}  // namespace dbbuild
