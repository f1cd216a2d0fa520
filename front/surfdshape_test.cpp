// Trov's surface-data series of the displacement codes on the jacket that stores its displaced
// shape, and on its sea variant. The expected values are worked out here from the builder's
// stored displacements: a beam vertex at s moves by (1 - s) u1 + s u2 + D (1 - |2s - 1|), D the
// mid-point bulge (TMIDU less the mean of the end values of UL, turned from the deformed element
// axes into global axes); its length is convex on each half of the member, so over a mesh whose
// members have vertices at both ends and at the middle the largest length is the largest at s =
// 0, 0.5 and 1. The sea patch (44 x 44 nodes over 2 wavelengths of 1.56 T^2, centred on the mean
// of the nodes, at the still-water level) lifts each node to the linear wave's elevation at the
// step's time.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "dbbuild/buildvariants.h"
#include "dbbuild/displacedshape.h"
#include "dbbuild/seamodel.h"
#include "dms/workspace.h"
#include "front/trovtest_testing.h"
#include "seaenv/elevation.h"
#include "testsupport/programrun.h"

namespace {

using trovtest::Vec;
using trovtest::at;
using trovtest::add;
using trovtest::scale;
using trovtest::dot;
using trovtest::cross;
using trovtest::line;

// The largest displacement length of the jacket's members at step s.
double largestOfMembers(const dbbuild::Model& m, int32_t s) {
  const std::vector<double> xyz = m.array("TCOORD").once.reals;
  const std::vector<int64_t> mnpc = m.array("MNPC").once.ints;
  const std::vector<double> u = m.array("U").atStep(s).reals, ul = m.array("UL").atStep(s).reals;
  const std::vector<double> mid = m.array("TMIDU").atStep(s).reals, yloc = m.array("YLOC").atStep(s).reals;
  double largest = 0;
  for (std::size_t e = 0; e < mnpc.size() / 2; ++e) {
    const std::size_t a = static_cast<std::size_t>(mnpc[2 * e] - 1), b = static_cast<std::size_t>(mnpc[2 * e + 1] - 1);
    const Vec u1 = at(u, 6 * a), u2 = at(u, 6 * b);
    // The deformed axes: x along the displaced nodes, y the part of YLOC across it, z = x cross y.
    const Vec axis = add(add(at(xyz, 3 * b), u2), scale(-1, add(at(xyz, 3 * a), u1)));
    const Vec x = scale(1 / std::sqrt(dot(axis, axis)), axis);
    const Vec y0 = at(yloc, 3 * e), r = add(y0, scale(-dot(y0, x), x));
    const Vec y = scale(1 / std::sqrt(dot(r, r)), r), z = cross(x, y);
    Vec local{};
    for (std::size_t c = 0; c < 3; ++c) local[c] = mid[6 * e + c] - 0.5 * (ul[12 * e + c] + ul[12 * e + 6 + c]);
    const Vec bulge = add(add(scale(local[0], x), scale(local[1], y)), scale(local[2], z));
    for (double t : {0.0, 0.5, 1.0}) {
      const Vec v = add(add(scale(1 - t, u1), scale(t, u2)), scale(1 - std::abs(2 * t - 1), bulge));
      largest = std::max(largest, std::sqrt(dot(v, v)));
    }
  }
  return largest;
}

// The largest elevation over the sea patch at time t.
double largestOfSea(const dbbuild::Model& m, double t) {
  const std::vector<double> xyz = m.array("TCOORD").once.reals;
  std::vector<double> walopr = m.array("WALOPR").once.reals;
  const dms::WorkSpace rec(walopr.data(), 2 * std::ssize(walopr));
  double cx = 0, cy = 0;
  const double n = static_cast<double>(xyz.size() / 3);
  for (std::size_t k = 0; k < xyz.size(); k += 3) cx += xyz[k] / n, cy += xyz[k + 1] / n;
  const double size = 2 * 1.56 * walopr[2] * walopr[2];
  double largest = -1e30;
  for (int i = 1; i <= 44; ++i)
    for (int j = 1; j <= 44; ++j) {
      const std::array<double, 4> p{cx - size / 2 + (i - 1) * size / 44, cy - size / 2 + (j - 1) * size / 44, walopr[5],
                                    static_cast<double>(9.81f)};
      int32_t e = 0;
      largest = std::max(largest, std::abs(seaenv::SEALEV(t, rec, p, 0, e)));
      EXPECT_EQ(e, 0);
    }
  return largest;
}

// "SURFD 204 0" writes each storm step's deck displacement and the largest displacement of the
// mesh, growing with the storm; "SURFD 209 0" the largest over all stored steps on every line. On
// the sea variant the patch, at times 2.5 s to 10 s, rises above anything the structure does.
TEST(SurfdShape, DisplacementLengthsOnTheJacket) {
  dbbuild::Model plain = dbbuild::jacketDisplacedModel();
  dbbuild::Model sea = dbbuild::jacketDisplacedModel();
  dbbuild::addSeaVariant(sea);
  for (dbbuild::Model* m : {&plain, &sea}) {
    SCOPED_TRACE(m == &sea ? "sea" : "plain");
    testsupport::ScratchDir dir;
    std::string err;
    ASSERT_TRUE(dbbuild::writeDatabase(*m, "jacket.raf", {.msgUnit = 0}, err)) << err;
    const std::vector<double> tglres = m->array("TGLRES").once.reals;
    std::vector<double> deck, largest;
    for (int32_t s = 1; s <= 4; ++s) {
      deck.push_back(tglres[static_cast<std::size_t>(16 * (s - 1) + 2)]);
      double v = largestOfMembers(*m, s);
      if (m == &sea) v = std::max(v, largestOfSea(*m, tglres[static_cast<std::size_t>(16 * (s - 1) + 12)]));
      largest.push_back(v);
    }
    if (m == &plain) {
      for (std::size_t s = 1; s < 4; ++s) EXPECT_GT(largest[s], largest[s - 1]);
    }
    std::string frames, range;
    for (std::size_t s = 0; s < 4; ++s) {
      frames += line(deck[s], largest[s]);
      range += line(deck[s], *std::max_element(largest.begin(), largest.end()));
    }
    for (const auto& [command, series] : {std::pair<std::string, std::string>{"SURFD 204 0\n", frames}, {"SURFD 209 0\n", range}}) {
      SCOPED_TRACE(command);
      testsupport::writeFile("cmd.txt", command);
      const testsupport::ProgramRun r = testsupport::runProgram("front/trov", "2", "jacket.raf\ncmd.txt\nout.txt\n");
      EXPECT_EQ(r.status, 0);
      EXPECT_TRUE(r.screen.ends_with(series)) << r.screen;
      EXPECT_EQ(testsupport::readFile("out.txt"), series);
    }
    // In half a million words the mesh leaves too little room for the rotation arrays (3 reals a
    // vertex of capacity): the booking's two lines go to the message unit, the output file, and
    // the series follows unchanged, without rotations.
    testsupport::writeFile("cmd.txt", "SURFD 204 0\n");
    const testsupport::ProgramRun r = testsupport::runProgram("front/trov", "0.5", "jacket.raf\ncmd.txt\nout.txt\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.screen.ends_with(frames)) << r.screen;
    EXPECT_EQ(testsupport::readFile("out.txt"), "*** ERROR IN ARBOOK ***\nInsufficient space for array ROTDIS\n" + frames);
  }
}

// The bulge of a pipe from (0, 0, 0) to (1, 0, 0) whose end node carries an eccentricity of (0,
// 0, 1): the mesh draws it along (1, 0, 1), and its deformed axes follow: x = (1, 0, 1) / sqrt(2),
// y = (0, 1, 0) (YLOC), z = x cross y = (-1, 0, 1) / sqrt(2). With the nodes at rest and a
// mid-point displacement (0, 0, 0.25) in local axes, the largest vertical displacement ("SURFD
// 204 3") is the bulge's z component 0.25 / sqrt(2) at the middle, whichever form the record
// has: the plain (0, 0, 1) in words 1 to 3, or the extended (word 8, word 3, word 4) = (0, 0, 1)
// with words 1 and 2 (9, 9) that the plain form would take.
TEST(SurfdShape, BulgeOfAnEccentricPipeInBothRecordForms) {
  const std::vector<double> forms[] = {{0, 0, 1, 0, 0, 0, 0, 0, 0}, {9, 9, 0, 1, 0, 0, 0, 0, 0}};
  for (const std::vector<double>& record : forms) {
    SCOPED_TRACE(record[0] == 0 ? "plain" : "extended");
    dbbuild::Model m = dbbuild::onePipeModel();
    m.array("MELECC").once.ints = {0, 1};
    m.array("ECC").once.reals = record;
    dbbuild::setIntParam(m, "NECC", 1);
    dbbuild::DisplacedShape shape;
    shape.steps.push_back({std::vector<double>(12, 0.0), std::vector<double>(12, 0.0), {0, 0, 0.25, 0, 0, 0}});
    shape.yloc = {{0, 1, 0}};
    shape.axes = {{1, 0, 0, 0, 1, 0, 0, 0, 1}};
    shape.t0rot3 = false;
    dbbuild::addDisplacedShape(m, shape);
    testsupport::ScratchDir dir;
    std::string err;
    ASSERT_TRUE(dbbuild::writeDatabase(m, "pipe.raf", {.msgUnit = 0}, err)) << err;
    const double abscissa = m.array("TGLRES").once.reals[2];
    const std::string series = line(abscissa, 0.25 * (1 / std::sqrt(2.0)));
    testsupport::writeFile("cmd.txt", "SURFD 204 3\n");
    const testsupport::ProgramRun r = testsupport::runProgram("front/trov", "2", "pipe.raf\ncmd.txt\nout.txt\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.screen.ends_with(series)) << r.screen;
    EXPECT_EQ(testsupport::readFile("out.txt"), series);
  }
}

}  // namespace

namespace {

// An inflated MPMPWL word of the active load case (the sea variant holds one record, MPWALO one
// entry): the displaced shape refuses the case's list, which would run past MPWALO, as wavprof
// does, instead of walking the range for every sea vertex; the series fails at its first step.
TEST(SurfdShape, ARecordListPastMPWALOIsRefused) {
  for (int64_t end : {int64_t{1000}, int64_t{INT32_MAX}}) {
    SCOPED_TRACE(end);
    dbbuild::Model m = dbbuild::jacketDisplacedModel();
    dbbuild::addSeaVariant(m);
    m.forSea = false;
    m.array("MPMPWL").once.ints.back() = end;
    testsupport::ScratchDir dir;
    std::string err;
    ASSERT_TRUE(dbbuild::writeDatabase(m, "jacket.raf", {.msgUnit = 0}, err)) << err;
    for (const char* command : {"SURFD 204 0\n", "SURFD 209 0\n"}) {
      SCOPED_TRACE(command);
      testsupport::writeFile("cmd.txt", command);
      const testsupport::ProgramRun r = testsupport::runProgram("front/trov", "2", "jacket.raf\ncmd.txt\nout.txt\n", 60);
      EXPECT_EQ(r.status, 1) << r.screen;
      EXPECT_EQ(testsupport::readFile("out.txt"),
                "\n   Record list outside MPWALO from entry :           1\n"
                "***    ERROR IN XMOV04       ***\n*** ERROR RETURN FROM WRIDIS ***\n"
                "\n *** ERROR ***\n     Creating MOVBOX file failed\n\n  *** ERROR IN Trov_SurfData ***\n"
                "\n  *** ERROR IN TROV    ***\n");
    }
  }
}

}  // namespace

namespace {

// A sea array of the displaced shape missing from a database with an animated sea: the call's
// lookup fails (the data management's lines, then the engine's error exit), not the evaluator.
TEST(SurfdShape, MissingSeaArrayFailsTheLookup) {
  for (const char* name : {"WALOPR", "MPWALO", "MPMPWL", "LOAHST", "TIMHST"}) {
    SCOPED_TRACE(name);
    dbbuild::Model m = dbbuild::jacketDisplacedModel();
    dbbuild::addSeaVariant(m);
    m.forSea = false;
    m.removeArray(name);
    testsupport::ScratchDir dir;
    std::string err;
    ASSERT_TRUE(dbbuild::writeDatabase(m, "jacket.raf", {.msgUnit = 0}, err)) << err;
    testsupport::writeFile("cmd.txt", "SURFD 204 0\n");
    const testsupport::ProgramRun r = testsupport::runProgram("front/trov", "2", "jacket.raf\ncmd.txt\nout.txt\n", 60);
    EXPECT_EQ(r.status, 1) << r.screen;
    EXPECT_EQ(testsupport::readFile("out.txt"), "\n  *** ERROR IN ARGTIP ***\n\n  *** Array not allocated : " +
                                                    std::string(name) + "\n\n\n\n  *** ERROR IN XMOV00 ***\n"
                                                    "\n  *** ERROR IN Trov_SurfData ***\n\n  *** ERROR IN TROV    ***\n");
  }
}

}  // namespace

namespace {

// Step tables of MXGLPR words a step read with twice that width: the series would drop steps and print one
// step's value under another's abscissa; it is refused with the table named (the step tables may
// hold rows after LSTSTO's, so only a shorter table fails).
TEST(SurfdShape, StepRowsWiderThanStoredAreRefused) {
  dbbuild::Model m = dbbuild::jacketDisplacedModel();
  m.forTrov = false;
  const int32_t steps = m.param("LSTSTO"), width = 2 * m.param("MXGLPR");
  dbbuild::setIntParam(m, "MXGLPR", width);
  const std::size_t length = m.array("MGLRES").once.ints.size();
  testsupport::ScratchDir dir;
  std::string err;
  ASSERT_TRUE(dbbuild::writeDatabase(m, "jacket.raf", {.msgUnit = 0}, err)) << err;
  testsupport::writeFile("cmd.txt", "SURFD 204 0\n");
  const testsupport::ProgramRun r = testsupport::runProgram("front/trov", "2", "jacket.raf\ncmd.txt\nout.txt\n");
  EXPECT_EQ(r.status, 1) << r.screen;
  EXPECT_EQ(testsupport::readFile("out.txt"), "   Array MGLRES of " + std::to_string(length) + " entries is shorter than " +
                                                  std::to_string(steps) + " rows of " + std::to_string(width) + "\n" +
                                                  "\n  *** ERROR IN Trov_SurfData ***\n"
                                                  "\n  *** ERROR IN TROV    ***\n");
}

}  // namespace
