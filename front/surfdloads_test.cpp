// Trov's surface-data series of the load, reaction, nodal-result, envelope and damage codes on the
// jacket that stores its storm loads and results (drawn with axis lines, so that every node has a
// vertex of its own). The expected values are worked out here from the builder's stored arrays:
// a vector frame spreads each node's vector onto its vertex, and every beam vertex lies on its
// element's axis between the two nodes' values, so the largest value of a frame is the largest of
// the nodes' values (0 where a vertex has none). Trov writes the largest value of each frame, and
// for a range its maximum.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "dbbuild/loaddata.h"
#include "dbbuild/resultdata.h"
#include "front/trovtest_testing.h"
#include "testsupport/programrun.h"

namespace {

using trovtest::line;

class SurfdLoads : public ::testing::Test {
 protected:
  explicit SurfdLoads(dbbuild::Model model = dbbuild::jacketLoadModel()) : m(std::move(model)) {}
  void SetUp() override {
    std::string err;
    ASSERT_TRUE(dbbuild::writeDatabase(m, "jacket.raf", {.msgUnit = 0}, err)) << err;
    const std::vector<double> tglres = m.array("TGLRES").once.reals;
    for (int s = 1; s <= 4; ++s) deck.push_back(tglres[static_cast<std::size_t>(16 * (s - 1) + 2)]);
  }
  // The series of the values of steps 1-4.
  std::string series(const std::vector<double>& values) {
    std::string out;
    for (std::size_t s = 0; s < 4; ++s) out += line(deck[s], values[s]);
    return out;
  }
  std::string same(double v) { return series({v, v, v, v}); }
  void expectSeries(const std::string& command, const std::string& want) {
    SCOPED_TRACE(command);
    testsupport::writeFile("cmd.txt", command + "\n");
    const testsupport::ProgramRun r = testsupport::runProgram("front/trov", "2", "jacket.raf\ncmd.txt\nout.txt\n");
    EXPECT_EQ(r.status, 0) << r.screen;
    EXPECT_EQ(testsupport::readFile("out.txt"), want) << r.screen;
  }
  std::vector<double> atStep(std::string_view name, int s) { return m.array(name).atStep(s).reals; }

  testsupport::ScratchDir dir;
  dbbuild::Model m;
  std::vector<double> deck;
};

// "SURFD 268 0": the largest reaction component over the storm on every line; "SURFD 264 0": the
// concentrated loads with each beam's end shares of its distributed load, 0.35 and 0.15 (4-byte)
// of the length times the end loads.
TEST_F(SurfdLoads, ReactionsAndConcentratedLoads) {
  double reaction = 0, concentrated = 0;
  const std::vector<double> xyz = m.array("TCOORD").once.reals;
  const std::vector<int64_t> mnpc = m.array("MNPC").once.ints;
  const double a = 0.35f, b = 0.15f;
  for (int s = 1; s <= 4; ++s) {
    for (double v : atStep("REAC", s)) reaction = std::max(reaction, v);
    const std::vector<double> cl = atStep("CLOADT", s), cu = atStep("CUMDLO", s);
    std::vector<double> node(xyz.size(), 0.0);
    for (std::size_t k = 0; k < node.size() / 3; ++k)
      for (std::size_t c = 0; c < 3; ++c) node[3 * k + c] = cl[6 * k + c];
    for (std::size_t e = 0; e < mnpc.size() / 2; ++e) {
      const std::size_t k1 = static_cast<std::size_t>(mnpc[2 * e] - 1), k2 = static_cast<std::size_t>(mnpc[2 * e + 1] - 1);
      double l2 = 0;
      for (std::size_t c = 0; c < 3; ++c) l2 += (xyz[3 * k2 + c] - xyz[3 * k1 + c]) * (xyz[3 * k2 + c] - xyz[3 * k1 + c]);
      const double l = std::sqrt(l2);
      for (std::size_t c = 0; c < 3; ++c) {
        node[3 * k1 + c] += l * (a * cu[6 * e + c] + b * cu[6 * e + 3 + c]);
        node[3 * k2 + c] += l * (b * cu[6 * e + c] + a * cu[6 * e + 3 + c]);
      }
    }
    for (double v : node) concentrated = std::max(concentrated, v);
  }
  EXPECT_GT(concentrated, 3e5);  // the current's shares at the submerged leg nodes exceed the wind
  expectSeries("SURFD 268 0", same(reaction));
  expectSeries("SURFD 264 0", same(concentrated));
}

// "SURFD 254 10021": the type-11 loads of load case 1 (the wind and topsides at the leg tops),
// whatever the step; the largest component is the wind.
TEST_F(SurfdLoads, NodalLoadsOfLoadCaseOne) {
  const std::vector<double> tloa = m.array("TLOA").once.reals;
  const std::vector<int64_t> type = m.array("MLOADTYP").once.ints, first = m.array("MPTLOA").once.ints;
  double largest = 0;
  for (std::size_t j = 0; j < type.size(); ++j)
    if (type[j] == 11)
      for (std::size_t c = 0; c < 3; ++c) largest = std::max(largest, tloa[static_cast<std::size_t>(first[j] - 1) + c]);
  EXPECT_EQ(largest, 3e5);
  expectSeries("SURFD 254 10021", same(largest));
}

// "SURFD 244 1" the largest nodal result of each step, "SURFD 243 1" their largest over the storm,
// "SURFD 271 24400001" the largest of the signed values of largest magnitude up to each step.
TEST_F(SurfdLoads, NodalResultsAndTheirEnvelope) {
  std::vector<double> frames, envelopes;
  std::vector<double> env;
  for (int s = 1; s <= 4; ++s) {
    const std::vector<double> np = atStep("TNPRES", s);
    const std::size_t nnp = np.size() / 2;
    env.resize(nnp, 0.0);
    double largest = -1e30, largestEnv = -1e30;
    for (std::size_t k = 0; k < nnp; ++k) {
      largest = std::max(largest, np[k]);
      if (std::abs(np[k]) > std::abs(env[k])) env[k] = np[k];
      largestEnv = std::max(largestEnv, env[k]);
    }
    frames.push_back(largest);
    envelopes.push_back(largestEnv);
  }
  // Steps 1 and 2 are negative everywhere; the envelope turns positive only at step 4.
  EXPECT_LT(frames[1], 0);
  EXPECT_LT(envelopes[2], 0);
  EXPECT_GT(envelopes[3], 0);
  expectSeries("SURFD 244 1", series(frames));
  expectSeries("SURFD 243 1", same(*std::max_element(frames.begin(), frames.end())));
  expectSeries("SURFD 271 24400001", series(envelopes));
}

// "SURFD 273 1": component 1 of the damage, s e / 256, largest at the last element.
TEST_F(SurfdLoads, Damage) {
  std::vector<double> largest;
  for (int s = 1; s <= 4; ++s) {
    const std::vector<double> d = atStep("ELMDAMG", s);
    double v = 0;
    for (std::size_t e = 0; e < d.size() / 2; ++e) v = std::max(v, d[2 * e]);
    largest.push_back(v);
  }
  expectSeries("SURFD 273 1", series(largest));
}

// The jacket with its nodal vectors, element results and pipe-end pair as well.
class SurfdResults : public SurfdLoads {
 protected:
  SurfdResults() : SurfdLoads(dbbuild::jacketResultModel()) {}
};

// "SURFD 221 1" the largest velocity component 1 of each step; "SURFD 230 7" the largest
// translational speed over the storm; "SURFD 232 1" the largest unbalanced force component 1 over
// it; "SURFD 241 1" the largest element result of component 1 (the first NWMNPC words of TELRES)
// over it; "SURFD 269 0" the largest pipe-end value (RELPA words 15, 16 of the pipes: every
// member but the girders of section type 2) over it.
TEST_F(SurfdResults, NodalVectorsElementResultsAndPipeEnds) {
  std::vector<double> first;
  double speed = 0, unbalance = -1e30, element = -1e30, pipe = -1e30;
  const std::vector<int64_t> melgeo = m.array("MELGEO").once.ints, mgetyp = m.array("MGETYP").once.ints;
  const std::size_t nwmnpc = 2 * melgeo.size();
  for (int s = 1; s <= 4; ++s) {
    const std::vector<double> vel = atStep("VELNP", s), ubal = atStep("UBALNP", s);
    double largest = -1e30;
    for (std::size_t k = 0; k < vel.size() / 6; ++k) {
      largest = std::max(largest, vel[6 * k]);
      speed = std::max(speed, std::sqrt(vel[6 * k] * vel[6 * k] + vel[6 * k + 1] * vel[6 * k + 1] +
                                        vel[6 * k + 2] * vel[6 * k + 2]));
      unbalance = std::max(unbalance, ubal[6 * k]);
    }
    first.push_back(largest);
    const std::vector<double> telres = atStep("TELRES", s), relpa = atStep("RELPA", s);
    for (std::size_t w = 0; w < nwmnpc; ++w) element = std::max(element, telres[w]);
    for (std::size_t e = 0; e < melgeo.size(); ++e)
      if (mgetyp[static_cast<std::size_t>(melgeo[e] - 1)] == 1) pipe = std::max({pipe, relpa[16 * e + 14], relpa[16 * e + 15]});
  }
  expectSeries("SURFD 221 1", series(first));
  expectSeries("SURFD 230 7", same(speed));
  expectSeries("SURFD 232 1", same(unbalance));
  expectSeries("SURFD 241 1", same(element));
  expectSeries("SURFD 269 0", same(pipe));
}

// The jacket with its storm loads and blade loads on the deck girders (the zpdbbuild preset
// jacket-loads has both, with the results of SurfdResults).
class SurfdBlades : public SurfdLoads {
 protected:
  SurfdBlades() : SurfdLoads(withBlades()) {}
  static dbbuild::Model withBlades() {
    dbbuild::Model model = dbbuild::jacketLoadModel();
    dbbuild::addJacketBlades(model);
    return model;
  }
};

// "SURFD 266 c": the largest blade-load value over the storm on every line. Girder i (4001-4004)
// runs from the top of leg i - 1 to the top of leg i (leg 4 is leg 0), so the top of leg k is node
// 1 of girder k + 1 and node 2 of girder k (girder 4 for k = 0); its vector is the mean of those
// two records, word w of record i at step s being 1000 s + 100 (i - 1) + w. Component 1 takes the
// words 19-21 at node 1 and 79-81 at node 2, component 4 the words 6-8 at both. The values grow
// with the step: the largest is at step 4. Other vertices have no node and show 0.
TEST_F(SurfdBlades, BladeLoadRanges) {
  auto word = [](int i, int w) { return 1000.0 * 4 + 100.0 * (i - 1) + w; };
  for (auto [c, atNode1, atNode2] : {std::tuple{1, 19, 79}, std::tuple{4, 6, 6}}) {
    double largest = 0;
    for (int k = 0; k < 4; ++k)
      for (int w = 0; w < 3; ++w)
        largest = std::max(largest, (word(k + 1, atNode1 + w) + word(k == 0 ? 4 : k, atNode2 + w)) / 2);
    expectSeries("SURFD 266 " + std::to_string(c), same(largest));
  }
}

}  // namespace
