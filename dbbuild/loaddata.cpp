// The jacket's storm loads, reactions, masses and nodal and damage results.
#include "dbbuild/loaddata.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "dbbuild/buildvariants.h"
#include "dms/rounding.h"

namespace dbbuild {

namespace {

// Derives loads and results from the geometry already in a jacket model and appends them as new
// arrays. addJacketLoads sorts out leg tops, supports and girders, then computes the steps one
// after another, since a step's reactions follow from its own loads. The finished steps sit in
// shared lists, and fromSteps makes the functions that hand them out. addJacketBlades works apart
// from this and needs just the node count and the element nodes.
constexpr double kSteel = 7850.0;     // steel density (kg/m3)
constexpr double kGrav = 9.81;        // (m/s2)
constexpr double kTopside = 1.2e7;    // topsides weight on each leg top (N)
constexpr double kWind = 3.0e5;       // wind on each leg top at the full storm (N)
constexpr double kDeckLine = 1.0e5;   // deck load on each girder (N/m)
constexpr double kCurrent = 2.0e4;    // current drag on the submerged leg members at the full storm (N/m)
// The divisor 4.0 of lambda goes with this count, so that the last step carries the full storm;
// change them together.
constexpr int kSteps = 4;

// The copies of the steps, step s at s - 1.
std::function<Values(int32_t)> fromSteps(std::shared_ptr<std::vector<Values>> steps) {
  // The function shares ownership of the list, which therefore outlives addJacketLoads. The index
  // is unchecked: s must lie in 1 to kSteps.
  return [steps](int32_t s) { return (*steps)[static_cast<std::size_t>(s - 1)]; };
}

}  // namespace

void addJacketLoads(Model& m) {
  const int32_t nnp = m.param("NNP"), nel = m.param("NEL"), mxgepr = m.param("MXGEPR");
  // Copies: the arrays appended below move the model's arrays.
  const std::vector<double> xyz = m.array("TCOORD").once.reals;
  const std::vector<int64_t> mnpc = m.array("MNPC").once.ints;
  const std::vector<int64_t> melgeo = m.array("MELGEO").once.ints;
  const std::vector<int64_t> mgetyp = m.array("MGETYP").once.ints;
  const std::vector<double> tgepa = m.array("TGEPA").once.reals;
  const std::size_t n = static_cast<std::size_t>(nnp), ne = static_cast<std::size_t>(nel);
  auto z = [&](std::size_t k) { return xyz[3 * k + 2]; };
  double top = -1e30, bottom = 1e30;
  for (std::size_t k = 0; k < n; ++k) top = std::max(top, z(k)), bottom = std::min(bottom, z(k));
  std::vector<int64_t> tops, supports, girders;
  for (std::size_t k = 0; k < n; ++k) {
    // Exact comparison works because top and bottom are themselves taken from these levels. A node
    // whose level differs even in the last bit is not counted.
    if (z(k) == top) tops.push_back(static_cast<int64_t>(k + 1));
    if (z(k) == bottom) supports.push_back(static_cast<int64_t>(k + 1));
  }
  std::vector<double> length(ne), area(ne);
  std::vector<bool> girder(ne), submergedLeg(ne);
  for (std::size_t e = 0; e < ne; ++e) {
    // Node numbers count from 1. The nodes are read at 2 e and 2 e + 1 without a pointer array, so
    // the model must have two nodes an element throughout.
    const std::size_t a = static_cast<std::size_t>(mnpc[2 * e] - 1), b = static_cast<std::size_t>(mnpc[2 * e + 1] - 1);
    double l2 = 0;
    for (int c = 0; c < 3; ++c) l2 += (xyz[3 * b + c] - xyz[3 * a + c]) * (xyz[3 * b + c] - xyz[3 * a + c]);
    length[e] = std::sqrt(l2);
    const std::size_t g = static_cast<std::size_t>(melgeo[e] - 1);
    // The area is the first word of the geometry's row of MXGEPR words.
    area[e] = tgepa[g * static_cast<std::size_t>(mxgepr)];
    girder[e] = mgetyp[g] == 2;
    // The legs are the members of the first geometry.
    submergedLeg[e] = g == 0 && z(a) <= 0 && z(b) <= 0;
    if (girder[e]) girders.push_back(static_cast<int64_t>(e + 1));
  }

  auto cloadt = std::make_shared<std::vector<Values>>(), cumdlo = std::make_shared<std::vector<Values>>(),
       reac = std::make_shared<std::vector<Values>>(), tnpres = std::make_shared<std::vector<Values>>(),
       meldamg = std::make_shared<std::vector<Values>>(), elmdamg = std::make_shared<std::vector<Values>>(),
       twlhyd = std::make_shared<std::vector<Values>>();
  for (int s = 1; s <= kSteps; ++s) {
    const double lambda = s / 4.0;
    Values cl, cu, re, np, md, ed, hy;
    cl.reals.assign(6 * n, 0.0);
    for (int64_t k : tops) {
      // Wind grows with the step while the topsides weight below is there in full from step 1. At
      // step 2 a leg top gets 150000 N along x.
      cl.reals[6 * static_cast<std::size_t>(k - 1)] = dms::real4(lambda * kWind);
      cl.reals[6 * static_cast<std::size_t>(k - 1) + 2] = dms::real4(-kTopside);
    }
    cu.reals.assign(6 * ne, 0.0);
    for (std::size_t e = 0; e < ne; ++e) {
      const double qx = submergedLeg[e] ? lambda * kCurrent : 0.0;
      // Own weight is 77008.5 N/m3 times the area: a member of 0.01 m2 gets -770.085 N/m, and a
      // girder of that area -100770.085 N/m.
      const double qz = -kSteel * kGrav * area[e] - (girder[e] ? kDeckLine : 0.0);
      for (std::size_t end = 0; end < 2; ++end) {
        cu.reals[6 * e + 3 * end] = dms::real4(qx);
        cu.reals[6 * e + 3 * end + 2] = dms::real4(qz);
      }
    }
    // Equilibrium: the supports share the opposite of the total load.
    double total[3] = {0, 0, 0};
    // The totals use the rounded loads as stored, so the reactions balance what a reader of the
    // database sums up, apart from their own rounding.
    for (std::size_t k = 0; k < n; ++k)
      for (int c = 0; c < 3; ++c) total[c] += cl.reals[6 * k + static_cast<std::size_t>(c)];
    // The load is equal at both ends, so the end 1 value times the length is the member's
    // resultant. A load varying along the member would need the mean of both ends.
    for (std::size_t e = 0; e < ne; ++e)
      for (int c = 0; c < 3; ++c) total[c] += cu.reals[6 * e + static_cast<std::size_t>(c)] * length[e];
    re.reals.assign(6 * n, 0.0);
    // Forces alone are balanced; the moment words stay 0. Four leg tops of -1.2e7 N, for example,
    // add 1.2e7 N upwards to each of four supports.
    for (int64_t k : supports)
      for (int c = 0; c < 3; ++c)
        re.reals[6 * static_cast<std::size_t>(k - 1) + static_cast<std::size_t>(c)] =
            dms::real4(-total[c] / static_cast<double>(supports.size()));
    np.reals.resize(2 * n);
    // Component 1 of the whole node set comes first, then component 2, unlike the six words a node
    // used above. Node 3 at step 2 has 10 * 3 + 2 = 32 as component 2, at index n + 2.
    for (std::size_t k = 0; k < n; ++k) {
      np.reals[k] = dms::real4((s - 2.4) * (z(k) + 61) / 64);
      np.reals[n + k] = 10.0 * static_cast<double>(k + 1) + s;
    }
    md.ints.assign(ne, 1);
    for (std::size_t e = 0; e < ne; ++e) {
      // Dividing small whole numbers by 256 or 8 is exact in a 4-byte real, so real4 is not
      // needed. Element 8 at step 4 gives 0.125 and 0.5.
      ed.reals.push_back(s * static_cast<double>(e + 1) / 256);
      ed.reals.push_back(s / 8.0);
    }
    hy.reals.assign(6 * ne, 0.0);
    // Pairs each list with this step's content. Moving from the locals is harmless because the
    // next step declares new ones.
    for (auto [list, v] : {std::pair{cloadt, &cl}, {cumdlo, &cu}, {reac, &re}, {tnpres, &np}, {meldamg, &md},
                           {elmdamg, &ed}, {twlhyd, &hy}})
      list->push_back(std::move(*v));
  }
  m.addPerStep("CLOADT", "RE", fromSteps(cloadt));
  m.addPerStep("CUMDLO", "RE", fromSteps(cumdlo));
  m.addPerStep("REAC", "RE", fromSteps(reac));
  m.addPerStep("TNPRES", "RE", fromSteps(tnpres));
  m.addPerStep("MELDAMG", "IN", fromSteps(meldamg));
  m.addPerStep("ELMDAMG", "RE", fromSteps(elmdamg));
  m.addPerStep("TWLHYD", "RE", fromSteps(twlhyd));

  Values mass;
  mass.reals.assign(6 * n, 0.0);
  // Members meeting at a node add up in its word 1. With 0.01 m2 and 20 m a member weighs 1570 kg
  // and gives 785 kg to each end.
  for (std::size_t e = 0; e < ne; ++e)
    for (int end = 0; end < 2; ++end)
      mass.reals[6 * static_cast<std::size_t>(mnpc[2 * e + static_cast<std::size_t>(end)] - 1)] +=
          0.5 * kSteel * area[e] * length[e];
  for (int64_t k : tops) mass.reals[6 * static_cast<std::size_t>(k - 1)] += kTopside / kGrav;
  // Rounding waits until the sums are complete, so that they accumulate in full precision.
  for (double& v : mass.reals) v = dms::real4(v);
  m.addReals("TNMASS", std::move(mass.reals));

  // Load case 1: the nodal loads at the leg tops, then the deck load on the girders.
  Values mploads, mloanos, mloadtyp, mptloa, tloa;
  for (int64_t k : tops) {
    mloanos.ints.push_back(k);
    mloadtyp.ints.push_back(11);
    // The start is taken before the values go in and counts from 1. Three words a leg top give 1,
    // 4, 7, 10 for four tops; the girders then follow at 13, 19, 25, 31.
    mptloa.ints.push_back(static_cast<int64_t>(tloa.reals.size()) + 1);
    tloa.reals.insert(tloa.reals.end(), {kWind, 0.0, -kTopside});
  }
  for (int64_t e : girders) {
    mloanos.ints.push_back(e);
    mloadtyp.ints.push_back(21);
    mptloa.ints.push_back(static_cast<int64_t>(tloa.reals.size()) + 1);
    tloa.reals.insert(tloa.reals.end(), {0.0, 0.0, -kDeckLine, 0.0, 0.0, -kDeckLine});
  }
  // The second entry is one past the last load and closes case 1. It must be computed before
  // MLOANOS is moved into the model below.
  mploads.ints = {1, static_cast<int64_t>(mloanos.ints.size()) + 1};
  m.addInts("MPLOADS", std::move(mploads.ints));
  m.addInts("MLOANOS", std::move(mloanos.ints));
  m.addInts("MLOADTYP", std::move(mloadtyp.ints));
  m.addInts("MPTLOA", std::move(mptloa.ints));
  m.addReals("TLOA", std::move(tloa.reals));

  addNewerVersion(m, 870);
  setIntParam(m, "IDPROG", 0);
  // Must equal the words an element has in the TWLHYD zeros built above.
  setIntParam(m, "MXHYDP", 6);
  setIntParam(m, "MxDamGPr", 2);
  setIntParam(m, "iLineViz", 1);
}

void addJacketBlades(Model& m) {
  const int32_t nnp = m.param("NNP");
  const std::vector<int64_t> mnpc = m.array("MNPC").once.ints;
  const int64_t nel = static_cast<int64_t>(mnpc.size() / 2);
  // Found by position, not by element number: elements appended after the girders would take their
  // place here.
  const int64_t girders[] = {nel - 3, nel - 2, nel - 1, nel};  // 4001-4004, the last four elements
  std::vector<std::vector<int64_t>> atNode(static_cast<std::size_t>(nnp));
  // Turns the element-to-node table round. Elements are visited in rising order, so the list of a
  // node comes out sorted.
  for (int64_t e = 1; e <= nel; ++e)
    for (int end = 0; end < 2; ++end) atNode[static_cast<std::size_t>(mnpc[static_cast<std::size_t>(2 * (e - 1) + end)] - 1)].push_back(e);
  std::size_t mxelnp = 1;
  for (const auto& list : atNode) mxelnp = std::max(mxelnp, list.size());
  Values melnp, mnelnp, mblade, mpmblade, mptblade;
  for (const auto& list : atNode) {
    mnelnp.ints.push_back(static_cast<int64_t>(list.size()));
    // Short lists are filled up with 0 so that nodes lie mxelnp words apart: with 3 slots,
    // elements 4 and 9 become 4, 9, 0.
    for (std::size_t k = 0; k < mxelnp; ++k) melnp.ints.push_back(k < list.size() ? list[k] : 0);
  }
  constexpr int64_t kWords = 100;
  for (int64_t i = 1; i <= 4; ++i) {
    mblade.ints.push_back(girders[i - 1]);
    mpmblade.ints.push_back(i - 1);
    mptblade.ints.push_back(kWords * (i - 1) + 1);
  }
  m.addInts("MBLADE", std::move(mblade.ints));
  m.addInts("MPMBLADE", std::move(mpmblade.ints));
  m.addInts("MPTBLADE", std::move(mptblade.ints));
  m.addInts("MELNP", std::move(melnp.ints));
  m.addInts("MNELNP", std::move(mnelnp.ints));
  // Computed from the step number alone, so there is no stored list and no upper limit on s.
  // Record 2, word 5 at step 3 is 3000 + 100 + 5 = 3105.
  m.addPerStep("TBLADE", "RE", [](int32_t s) {
    Values v;
    for (int64_t i = 1; i <= 4; ++i)
      for (int64_t w = 1; w <= kWords; ++w) v.reals.push_back(1000.0 * s + 100.0 * static_cast<double>(i - 1) + static_cast<double>(w));
    return v;
  });
  setIntParam(m, "nBladElm", 4);
  setIntParam(m, "MXELNP", static_cast<int32_t>(mxelnp));
}

Model jacketLoadModel() {
  Model m = jacketModel();
  addJacketLoads(m);
  return m;
}

}  // namespace dbbuild
