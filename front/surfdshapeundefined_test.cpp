// Trov's surface-data series of the displacement and mode codes on the jacket that stores its
// displaced shape when one stored word of step 1 holds the undefined marker (the 4-byte
// 3.4028235e38) or NaN. A vertex whose displacement takes a share of an undefined word is
// undefined and skipped by every search: a vertex of a member at s moves by (1 - s) u1 + s u2 +
// (1 - |2s - 1|) D, D the mid-point bulge turned by the member's deformed axes, which follow its
// two nodes; so an undefined translation of a node leaves every vertex of its members undefined
// but the far end, and an undefined UL or TMIDU word of a member leaves its vertices between the
// ends undefined. The expected lines are worked out from the builder's arrays, as in
// surfdshape_test.cpp: the largest length or component of a member lies at s = 0, 0.5 or 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "dbbuild/displacedshape.h"
#include "front/trovtest_testing.h"
#include "testsupport/programrun.h"
#include "testsupport/testsupport.h"

namespace {

using trovtest::Vec;
using trovtest::at;
using trovtest::add;
using trovtest::scale;
using trovtest::dot;
using trovtest::cross;
using trovtest::kMarker;
using trovtest::runTrov;
using trovtest::kNaN;
using trovtest::line;
using trovtest::patchStepOne;

float stored(double x) { return static_cast<float>(x); }

// What the patched word leaves undefined at step 1: the translation of a node, or the bulge of a
// member (0-based; -1: none).
struct Undefined {
  int64_t node = -1, member = -1;
};

// The largest value (component c of 0..2, or the length for c = 3) of the members' vertices at
// step s of the displaced shape (mode: of mode 1, whose members have no bulge), leaving out the
// vertices that take a share of what is undefined.
double largestOfMembers(const dbbuild::Model& m, int32_t s, int c, bool mode, Undefined undefined) {
  const auto reals = [](const std::vector<double>& v) {
    std::vector<double> r;
    for (double x : v) r.push_back(stored(x));
    return r;
  };
  const std::vector<double> xyz = reals(m.array("TCOORD").once.reals);
  const std::vector<int64_t> mnpc = m.array("MNPC").once.ints;
  const std::vector<double> u = reals(mode ? m.array("EIGMOD").atStep(s).reals : m.array("U").atStep(s).reals);
  const std::vector<double> ul = reals(m.array("UL").atStep(s).reals), mid = reals(m.array("TMIDU").atStep(s).reals);
  const std::vector<double> yloc = reals(m.array("YLOC").atStep(s).reals);
  if (s != 1) undefined = {};
  double largest = -1e30;
  for (std::size_t e = 0; e < mnpc.size() / 2; ++e) {
    const int64_t a = mnpc[2 * e] - 1, b = mnpc[2 * e + 1] - 1;
    const Vec u1 = at(u, 6 * static_cast<std::size_t>(a)), u2 = at(u, 6 * static_cast<std::size_t>(b));
    Vec bulge{};
    if (!mode) {
      const Vec axis = add(add(at(xyz, 3 * static_cast<std::size_t>(b)), u2), scale(-1, add(at(xyz, 3 * static_cast<std::size_t>(a)), u1)));
      const Vec x = scale(1 / std::sqrt(dot(axis, axis)), axis);
      const Vec y0 = at(yloc, 3 * e), r = add(y0, scale(-dot(y0, x), x));
      const Vec y = scale(1 / std::sqrt(dot(r, r)), r), z = cross(x, y);
      Vec local{};
      for (std::size_t k = 0; k < 3; ++k) local[k] = mid[6 * e + k] - 0.5 * (ul[12 * e + k] + ul[12 * e + 6 + k]);
      bulge = add(add(scale(local[0], x), scale(local[1], y)), scale(local[2], z));
    }
    const bool end1 = a == undefined.node, end2 = b == undefined.node;
    const bool bulged = end1 || end2 || static_cast<int64_t>(e) == undefined.member;
    for (double t : {0.0, 0.5, 1.0}) {
      if ((end1 && t < 1) || (end2 && t > 0) || (bulged && t == 0.5)) continue;
      const Vec v = add(add(scale(1 - t, u1), scale(t, u2)), scale(1 - std::abs(2 * t - 1), bulge));
      largest = std::max(largest, c == 3 ? std::sqrt(dot(v, v)) : v[static_cast<std::size_t>(c)]);
    }
  }
  return largest;
}

// The values of the output file's lines (the second number of each).
std::vector<double> values(const std::string& text) {
  std::vector<double> v;
  std::istringstream in(text);
  double deck = 0, x = 0;
  while (in >> deck >> x) v.push_back(x);
  return v;
}

// U word 1 is node 1's x translation, UL and TMIDU word 1 member 1's local x displacements at end
// 1 and at the middle, EIGMOD word 1 node 1's x of mode 1.
TEST(SurfdShapeUndefined, AVertexTakingAShareOfAnUndefinedDisplacementIsSkipped) {
  struct Case {
    const char* command;
    const char* array;
    Undefined undefined;
    int component;  // 0..2, 3: the length
    bool mode, range;
  };
  const Case cases[] = {
      {"SURFD 204 1", "U", {0, -1}, 0, false, false},
      {"SURFD 204 0", "U", {0, -1}, 3, false, false},
      {"SURFD 209 4", "U", {0, -1}, 3, false, true},
      {"SURFD 204 1", "UL", {-1, 0}, 0, false, false},
      {"SURFD 204 0", "UL", {-1, 0}, 3, false, false},
      {"SURFD 204 0", "TMIDU", {-1, 0}, 3, false, false},
      {"SURFD 209 0", "TMIDU", {-1, 0}, 3, false, true},
  };
  const dbbuild::Model base = dbbuild::jacketDisplacedModel();
  const std::vector<double> tglres = base.array("TGLRES").once.reals;
  for (const Case& c : cases) {
    std::array<double, 4> per{};
    for (int32_t s = 1; s <= 4; ++s) per[static_cast<std::size_t>(s - 1)] = largestOfMembers(base, s, c.component, c.mode, c.undefined);
    if (c.range) per.fill(*std::max_element(per.begin(), per.end()));
    std::string want;
    for (std::size_t s = 0; s < 4; ++s) want += line(tglres[16 * s + 2], per[s]);
    for (double undefined : {kMarker, kNaN}) {
      SCOPED_TRACE(testing::Message() << c.command << " with " << c.array << " word 1 " << undefined);
      testsupport::ScratchDir dir;
      dbbuild::Model m = base;
      patchStepOne(m, c.array, 1, undefined);
      const testsupport::ProgramRun r = runTrov(m, c.command);
      EXPECT_EQ(r.status, 0) << r.screen;
      EXPECT_EQ(testsupport::readFile("out.txt"), want) << r.screen;
    }
  }
}

// The displaced shape (202) and the mode shape (238) with an undefined word: the marker and NaN
// give the same lines, none of them a share of the marker; a mode shape's vertices lie between
// its nodes' translations, so its largest length is that of a node no undefined word touches.
TEST(SurfdShapeUndefined, VectorFramesSkipAnUndefinedNode) {
  const dbbuild::Model base = dbbuild::jacketDisplacedModel();
  const std::vector<double> tglres = base.array("TGLRES").once.reals;
  struct Case {
    const char* command;
    const char* array;
  };
  for (const Case& c : {Case{"SURFD 202 0", "U"}, Case{"SURFD 202 0", "UL"}, Case{"SURFD 202 0", "TMIDU"},
                        Case{"SURFD 238 1", "EIGMOD"}}) {
    std::vector<std::string> outputs;
    for (double undefined : {kMarker, kNaN}) {
      SCOPED_TRACE(testing::Message() << c.command << " with " << c.array << " word 1 " << undefined);
      testsupport::ScratchDir dir;
      dbbuild::Model m = base;
      patchStepOne(m, c.array, 1, undefined);
      const testsupport::ProgramRun r = runTrov(m, c.command);
      EXPECT_EQ(r.status, 0) << r.screen;
      outputs.push_back(testsupport::readFile("out.txt"));
      const std::vector<double> v = values(outputs.back());
      ASSERT_EQ(v.size(), 4u) << outputs.back();
      for (double x : v) EXPECT_LT(std::abs(x), 1e30) << outputs.back();
      if (c.command[6] == '3') {
        // Mode 1 at every step; step 1's EIGMOD holds the patched word.
        const double want = largestOfMembers(base, 1, 3, true, {0, -1});
        EXPECT_EQ(line(tglres[2], v[0]), line(tglres[2], want));
      }
    }
    EXPECT_EQ(outputs[0], outputs[1]) << c.command << " with " << c.array;
  }
}

}  // namespace
