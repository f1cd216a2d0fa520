// Trov's surface-data series on the jacket with its storm results when one stored word of step 1
// holds the undefined marker (the 4-byte 3.4028235e38) or NaN. A vertex that takes a share of an
// undefined word is undefined and skipped by every search; a vertex on a defined word keeps it.
// The expected lines are worked out here from the builder's stored arrays, as in
// surfdloads_test.cpp: every beam vertex lies on its element's axis between its two nodes' (or
// slots') values, so a frame's largest value is the largest of those values that no undefined
// word touches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "animexp/frames/nodal/nodalframes.h"
#include "animexp/testing/stressjacket_testing.h"
#include "dbbuild/resultdata.h"
#include "front/trovtest_testing.h"
#include "testsupport/programrun.h"
#include "testsupport/testsupport.h"

namespace {

using trovtest::kMarker;
using trovtest::kNaN;
using trovtest::line;
using trovtest::patchStepOne;

class SurfdUndefined : public ::testing::Test {
 protected:
  // Runs trov on m with each command and compares its output file with the expected series.
  void expectSeries(const dbbuild::Model& m, const std::string& command, const std::vector<double>& values) {
    SCOPED_TRACE(command);
    std::string err;
    ASSERT_TRUE(dbbuild::writeDatabase(m, "jacket.raf", {.msgUnit = 0}, err)) << err;
    const std::vector<double>& tglres = m.array("TGLRES").once.reals;
    std::string want;
    for (std::size_t s = 0; s < 4; ++s) want += line(tglres[16 * s + 2], values[s]);
    testsupport::writeFile("cmd.txt", command + "\n");
    const testsupport::ProgramRun r = testsupport::runProgram("front/trov", "2", "jacket.raf\ncmd.txt\nout.txt\n");
    EXPECT_EQ(r.status, 0) << r.screen;
    EXPECT_EQ(testsupport::readFile("out.txt"), want) << r.screen;
  }
  static std::vector<double> same(double v) { return {v, v, v, v}; }
  static std::vector<double> at(const dbbuild::Model& m, const std::string& name, int32_t s) {
    return m.array(name).atStep(s).reals;
  }
  testsupport::ScratchDir dir;
};

// Step s's largest component-1 value of a table of `stride` words a node (or slot), `count` nodes,
// leaving out word `skip` of step 1; and the largest over the steps.
struct Largest {
  std::vector<double> frames;
  double all = -1e30;
};
Largest largest(const dbbuild::Model& m, const std::string& name, std::size_t stride, std::size_t count,
                std::size_t skip, const std::function<double(const std::vector<double>&, std::size_t)>& value) {
  Largest r;
  for (int32_t s = 1; s <= 4; ++s) {
    const std::vector<double> a = m.array(name).atStep(s).reals;
    double v = -1e30;
    for (std::size_t k = 0; k < count; ++k)
      if (s != 1 || k * stride + 1 != skip) v = std::max(v, value(a, k * stride));
    r.frames.push_back(v);
    r.all = std::max(r.all, v);
  }
  return r;
}

// The three stored arrays of the issue, each with one word of step 1 undefined, by the marker and
// by NaN: the element results (TELRES word 1, slot 1 of element 1), the nodal results (TNPRES word
// 6, node 6) and the nodal velocities (VELNP word 1, node 1).
TEST_F(SurfdUndefined, AVertexTakingAShareOfAnUndefinedWordIsSkipped) {
  for (double undefined : {kMarker, kNaN}) {
    SCOPED_TRACE(undefined);
    {  // TELRES: component 1 is the first NWMNPC words, two slots an element.
      dbbuild::Model m = dbbuild::jacketResultModel();
      patchStepOne(m, "TELRES", 1, undefined);
      const std::size_t nwmnpc = 2 * m.array("MELGEO").once.ints.size();
      const Largest l = largest(m, "TELRES", 1, nwmnpc, 1, [](const auto& a, std::size_t w) { return a[w]; });
      expectSeries(m, "SURFD 241 1", same(l.all));
      expectSeries(m, "SURFD 242 1", l.frames);
    }
    {  // TNPRES: component 1 of node k is word k.
      dbbuild::Model m = dbbuild::jacketResultModel();
      patchStepOne(m, "TNPRES", 6, undefined);
      const std::size_t nnp = at(m, "TNPRES", 1).size() / 2;
      const Largest l = largest(m, "TNPRES", 1, nnp, 6, [](const auto& a, std::size_t k) { return a[k]; });
      // The envelope by magnitude, from 0, vertex by vertex over the display mesh (a beam vertex at
      // eta takes (1 - eta) and eta of its nodes' values): the undefined value of step 1 at the
      // vertices that take a share of node 6 never enters, so they keep 0 until step 2's value.
      animexp::testing::MeshVertices v;
      {
        testsupport::ScratchDir scratch;
        dbbuild::Model built = m;
        animexp::testing::StressRun run(built);
        ASSERT_EQ(run.BuildRun::call(201), 0);
        v = animexp::testing::meshVertices(run);
      }
      const std::vector<int64_t> mnpc = m.array("MNPC").once.ints, mpmnpc = m.array("MPMNPC").once.ints;
      const std::vector<int64_t> meltyp = m.array("MELTYP").once.ints;
      // Node n (from 1) of element e's list, 0 outside it.
      const auto node = [&](int32_t e, int64_t n) -> int64_t {
        const int64_t first = mpmnpc[static_cast<std::size_t>(e - 1)], count = mpmnpc[static_cast<std::size_t>(e)] - first;
        return n >= 1 && n <= count ? mnpc[static_cast<std::size_t>(first + n - 2)] : 0;
      };
      std::vector<double> env(v.mastel.size(), 0.0), envelopes;
      for (int32_t s = 1; s <= 4; ++s) {
        const std::vector<double> np = at(m, "TNPRES", s);
        const auto value = [&](int64_t k) { return np[static_cast<std::size_t>(k - 1)]; };
        double largestOfStep = -1e30;
        for (std::size_t i = 0; i < env.size(); ++i) {
          const int32_t e = v.mastel[i];
          const double h = v.eta[i];
          double x = 0;
          bool undefinedHere = false;
          if (e >= 1 && static_cast<std::size_t>(e) <= meltyp.size()) {
            const auto type = static_cast<int32_t>(meltyp[static_cast<std::size_t>(e - 1)]);
            if (animexp::isNodeAddressed(type)) {
              const int64_t k = node(e, std::lround(h));
              if (k > 0) x = value(k);
              undefinedHere = s == 1 && k == 6;
            } else if (type == 15 && node(e, 2) > 0) {
              const int64_t k1 = node(e, 1), k2 = node(e, 2);
              // A node that does not weigh in is not read.
              x = (h != 1 ? (1 - h) * value(k1) : 0.0) + (h != 0 ? h * value(k2) : 0.0);
              undefinedHere = s == 1 && ((k1 == 6 && h != 1) || (k2 == 6 && h != 0));
            }
          }
          if (!undefinedHere && std::abs(x) > std::abs(env[i])) env[i] = x;
          largestOfStep = std::max(largestOfStep, env[i]);
        }
        envelopes.push_back(largestOfStep);
      }
      expectSeries(m, "SURFD 244 1", l.frames);
      expectSeries(m, "SURFD 243 1", same(l.all));
      expectSeries(m, "SURFD 271 24400001", envelopes);
      expectSeries(m, "SURFD 272 24400001", same(l.all));
    }
    {  // VELNP: 6 words a node; component 7 the translational speed.
      dbbuild::Model m = dbbuild::jacketResultModel();
      patchStepOne(m, "VELNP", 1, undefined);
      const std::size_t nnp = at(m, "VELNP", 1).size() / 6;
      const Largest first = largest(m, "VELNP", 6, nnp, 1, [](const auto& a, std::size_t b) { return a[b]; });
      const Largest speed = largest(m, "VELNP", 6, nnp, 1, [](const auto& a, std::size_t b) {
        return std::sqrt(a[b] * a[b] + a[b + 1] * a[b + 1] + a[b + 2] * a[b + 2]);
      });
      expectSeries(m, "SURFD 221 1", first.frames);
      expectSeries(m, "SURFD 230 1", same(first.all));
      expectSeries(m, "SURFD 230 7", same(speed.all));
    }
  }
}

// LAMBAC of step 1 undefined in every word (the marker or NaN), element 2's three words 1000 s at
// the other steps and every other word 0: step 1 is a frame without a defined value (0), the
// others show 1000 s, or 1000 s over element 2's capacity sqrt((Wpy fy)^2 + (Wpz fy)^2) when
// normalised (4000 over it at the largest, for every line of a positive capacity).
TEST_F(SurfdUndefined, LambacUndefinedInEveryWordOfAStep) {
  for (double undefined : {kMarker, kNaN}) {
    SCOPED_TRACE(undefined);
    dbbuild::Model m = dbbuild::jacketModel();
    const int32_t nel = m.param("NEL"), mxgepr = m.param("MXGEPR"), mxmapr = m.param("MXMAPR");
    m.array("LAMBAC").atStep = [nel, undefined](int32_t s) {
      dbbuild::Values v;
      v.reals.assign(3 * static_cast<std::size_t>(nel), s == 1 ? undefined : 0.0);
      if (s > 1) std::fill_n(v.reals.begin() + 3, 3, 1000.0 * s);
      return v;
    };
    const std::size_t geo = static_cast<std::size_t>(m.array("MELGEO").once.ints[1] - 1);
    const std::size_t mat = static_cast<std::size_t>(m.array("MELMAT").once.ints[1] - 1);
    const std::vector<double>& tgepa = m.array("TGEPA").once.reals;
    const double fy = static_cast<float>(m.array("TMAPA").once.reals[mat * static_cast<std::size_t>(mxmapr) + 2]);
    const double my = static_cast<float>(tgepa[geo * static_cast<std::size_t>(mxgepr) + 4]) * fy;
    const double mz = static_cast<float>(tgepa[geo * static_cast<std::size_t>(mxgepr) + 5]) * fy;
    const double capacity = std::sqrt(my * my + mz * mz);
    ASSERT_GT(capacity, 0);
    expectSeries(m, "SURFD 216 0", {0.0, 2000.0, 3000.0, 4000.0});
    expectSeries(m, "SURFD 216 -1", {0.0, 2000.0 / capacity, 3000.0 / capacity, 4000.0 / capacity});
  }
}

}  // namespace
