// Trov's surface-data series when a word of the model's own arrays (stored once: material and
// section properties, cross-section geometry) or a local-axis word of a step holds the undefined
// marker (the 4-byte 3.4028235e38) or NaN: a frame value computed from it is the undefined value,
// which every search skips, the same for the marker and NaN.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "dbbuild/presetlist.h"
#include "front/trovtest_testing.h"
#include "testsupport/programrun.h"
#include "testsupport/testsupport.h"

namespace {

using trovtest::kMarker;
using trovtest::kNaN;
using trovtest::patchOnce;
using trovtest::runTrov;

// Every word of the named array at step 1 replaced by value.
void patchAllOfStepOne(dbbuild::Model& m, const std::string& name, double value) {
  dbbuild::Array& a = m.array(name);
  a.atStep = [old = a.atStep, value](int32_t s) {
    dbbuild::Values v = old(s);
    if (s == 1)
      for (double& x : v.reals) x = value;
    return v;
  };
}

std::string line(double deck, double value) {
  char b[40];
  std::snprintf(b, sizeof b, "%12.4f%12.4E\n", deck, value);
  return b;
}

// The lines of a series whose value at each of the four stored steps is the given one.
std::string series(const dbbuild::Model& m, const std::vector<double>& values) {
  const std::vector<double> tglres = m.array("TGLRES").once.reals;
  std::string want;
  for (std::size_t s = 0; s < values.size(); ++s) want += line(tglres[16 * s + 2], values[s]);
  return want;
}

// The jacket's beams share one material. A value computed from an undefined word of it is
// undefined at every vertex, and a series line of no defined value is 0: the mass per area from
// the density (TMAPA word 4) and its range; the forces normalised by a capacity from the yield
// stress (TMAPA word 3). The member check recomputed under API LRFD reads the section's properties
// A, It, Iy and Wpy (TGEPA words 1, 2, 3, 5 of the legs' geometry 1): the legs get 987 without
// running the check, the largest value of every step.
TEST(SurfdModelUndefined, ValuesFromAnUndefinedMaterialOrSectionWordAreUndefined) {
  struct Case {
    const char* command;
    const char* array;
    std::size_t word;
    double value;  // of every line
  } cases[] = {
      {"SURFD 225 0", "TMAPA", 4, 0.0},    {"SURFD 234 0", "TMAPA", 4, 0.0},    {"SURFD 205 -1", "TMAPA", 3, 0.0},
      {"SURFD 205 -7", "TMAPA", 3, 0.0},   {"SURFD 261 201", "TGEPA", 1, 987}, {"SURFD 261 201", "TGEPA", 2, 987},
      {"SURFD 261 201", "TGEPA", 3, 987},  {"SURFD 261 201", "TGEPA", 5, 987},
  };
  const dbbuild::Model base = dbbuild::findPreset("jacket-shape")->make(0, 0);
  for (int64_t k : base.array("MELMAT").once.ints) ASSERT_EQ(k, 1);
  for (const Case& c : cases)
    for (double undefined : {kMarker, kNaN}) {
      SCOPED_TRACE(testing::Message() << c.command << " with " << c.array << " word " << c.word << " " << undefined);
      testsupport::ScratchDir dir;
      dbbuild::Model m = base;
      patchOnce(m, c.array, c.word, undefined);
      const testsupport::ProgramRun r = runTrov(m, c.command);
      EXPECT_EQ(r.status, 0) << r.screen;
      EXPECT_EQ(testsupport::readFile("out.txt"), series(base, std::vector<double>(4, c.value))) << r.screen;
    }
}

// Every local-axis word (YLOC) of step 1 undefined: the deformed axes of every member are
// undefined, and so is every vertex they turn (the bulge between a member's ends); the member's
// ends keep their nodes' translations. The length series at step 1 is then the largest length of
// a node's translation (the 4-byte stored words); the other steps print what they print
// unpatched.
TEST(SurfdModelUndefined, VerticesTurnedByUndefinedAxesAreUndefined) {
  const dbbuild::Model base = dbbuild::findPreset("jacket-shape")->make(0, 0);
  const std::vector<int64_t> mnpc = base.array("MNPC").once.ints;
  const std::vector<double> u = base.array("U").atStep(1).reals;
  double largest = 0;
  for (int64_t n : mnpc) {
    const auto k = static_cast<std::size_t>(6 * (n - 1));
    const double x = static_cast<float>(u[k]), y = static_cast<float>(u[k + 1]), z = static_cast<float>(u[k + 2]);
    largest = std::max(largest, std::sqrt(x * x + y * y + z * z));
  }
  std::string plain;
  {
    testsupport::ScratchDir dir;
    ASSERT_EQ(runTrov(base, "SURFD 204 0").status, 0);
    plain = testsupport::readFile("out.txt");
  }
  const std::vector<double> tglres = base.array("TGLRES").once.reals;
  const std::string first = line(tglres[2], largest);
  ASSERT_GT(plain.size(), first.size());
  for (double undefined : {kMarker, kNaN}) {
    SCOPED_TRACE(undefined);
    testsupport::ScratchDir dir;
    dbbuild::Model m = base;
    patchAllOfStepOne(m, "YLOC", undefined);
    const testsupport::ProgramRun r = runTrov(m, "SURFD 204 0");
    EXPECT_EQ(r.status, 0) << r.screen;
    EXPECT_EQ(testsupport::readFile("out.txt"), first + plain.substr(plain.find('\n') + 1)) << r.screen;
  }
}

// The jacket whose brace 3001 deforms plastically, with a dimension of the legs' pipe section
// (TCRGEO words 1 to 3 of geometry 1: Di, D, t) undefined: the legs' strain segments are undefined
// and no section calculator is run on them (before, the pipe calculator refused the row and the
// run ended 1). The legs do not deform plastically, so the largest strain of every step stays the
// brace's: the series prints what it prints unpatched. The outer diameter D (word 2) is also what
// the display mesh draws the tube with: it refuses the run with the line naming the word.
TEST(SurfdModelUndefined, StrainSkipsASectionWithAnUndefinedDimension) {
  const dbbuild::Model base = dbbuild::findPreset("jacket-plastic")->make(0, 0);
  std::string plain;
  {
    testsupport::ScratchDir dir;
    ASSERT_EQ(runTrov(base, "SURFD 237 0").status, 0);
    plain = testsupport::readFile("out.txt");
  }
  for (std::size_t word : {1, 2, 3})
    for (double undefined : {kMarker, kNaN}) {
      SCOPED_TRACE(testing::Message() << "TCRGEO word " << word << " " << undefined);
      testsupport::ScratchDir dir;
      dbbuild::Model m = base;
      patchOnce(m, "TCRGEO", word, undefined);
      const testsupport::ProgramRun r = runTrov(m, "SURFD 237 0");
      if (word == 2) {
        EXPECT_EQ(r.status, 1) << r.screen;
        EXPECT_NE(r.screen.find("   Array TCRGEO: word 2 of entry 1 is undefined\n"), std::string::npos) << r.screen;
        continue;
      }
      EXPECT_EQ(r.status, 0) << r.screen;
      EXPECT_EQ(testsupport::readFile("out.txt"), plain) << r.screen;
    }
}

}  // namespace
