// Trov's surface-data series of the force, stress and temperature codes on the sample jacket with
// its member lengths, temperatures and pipe pressures when one stored word of step 1 holds the
// undefined marker (the 4-byte 3.4028235e38) or NaN. The force table turns a stored end-1 axial
// force into its negative (-marker), an end-2 one keeps its sign. A vertex whose value takes a
// share of an undefined word is undefined and skipped by every search; every other vertex keeps
// the value of the unpatched database. The expected lines are the largest values of the frames
// worked out from the builder's arrays (animexp::testing::JacketData) over the display mesh's
// vertices, leaving out the vertices that take a share of the patched word. The member check
// recomputed from the forces (261) reports a member with an undefined force as it reports a check
// value that is not a number: 987 at each of its vertices.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "animexp/testing/stressjacket_testing.h"
#include "dbbuild/dbbuild.h"
#include "dbbuild/memberlengths.h"
#include "dbbuild/stressdata.h"
#include "front/trovtest_testing.h"
#include "testsupport/programrun.h"
#include "testsupport/testsupport.h"

namespace {

using trovtest::kMarker;
using trovtest::kNaN;
using trovtest::line;
using trovtest::patchStepOne;

namespace at = animexp::testing;

dbbuild::Model stressJacket() {
  dbbuild::Model m = dbbuild::jacketModel();
  dbbuild::addMemberLengths(m);
  dbbuild::addStressData(m, {.mxtpel = 3, .pressure = 4e6});
  return m;
}

// The vertex share a patched word reaches: the end-1 words of element 1's force record reach its
// vertices below mid-length, the end-2 words those above it, its temperature's y coefficient the
// vertices off the section's z axis, its pressure (and its member check) all its vertices.
// Unread: a word the member check does not read under its rules, which changes nothing.
enum class Reach { End1, End2, TemperatureY, Member, CheckedMember, Unread };
// A line shows the step's frame, the range over every step, or the envelope up to its step.
enum class Series { Frame, Range, Envelope };

struct Case {
  const char* command;
  const char* array;
  int32_t word;  // within element 1's record (from 1)
  Reach reach;
  int32_t frame, word1;  // the frame the line shows (or ranges over)
  Series series;
};

// Element 1 is leg segment 1001, a pipe; its force record starts at TFLE word MPEVEC(1) = 1.
const Case kCases[] = {
    // End-1 axial force: -marker (or NaN) after the sign table, squared in the von Mises stress.
    {"SURFD 206 7", "TFLE", 1, Reach::End1, 206, 7, Series::Frame},
    {"SURFD 211 7", "TFLE", 1, Reach::End1, 206, 7, Series::Range},
    {"SURFD 249 0", "TFLE", 1, Reach::End1, 249, 0, Series::Frame},
    // End-2 axial force: +marker, a share of it the largest force and normalised force.
    {"SURFD 205 1", "TFLE", 7, Reach::End2, 205, 1, Series::Frame},
    {"SURFD 205 -1", "TFLE", 7, Reach::End2, 205, -1, Series::Frame},
    {"SURFD 210 1", "TFLE", 7, Reach::End2, 205, 1, Series::Range},
    {"SURFD 206 7", "TFLE", 7, Reach::End2, 206, 7, Series::Frame},
    // The pipe's internal pressure, in its hoop stress at every vertex.
    {"SURFD 206 7", "PRESST", 1, Reach::Member, 206, 7, Series::Frame},
    // The temperature's linear field: y times an undefined coefficient.
    {"SURFD 207 0", "TEMPT", 2, Reach::TemperatureY, 207, 0, Series::Frame},
    {"SURFD 212 0", "TEMPT", 2, Reach::TemperatureY, 207, 0, Series::Range},
    {"SURFD 271 20700000", "TEMPT", 2, Reach::TemperatureY, 207, 0, Series::Envelope},
    // The member check recomputed from the forces: every vertex of the member.
    {"SURFD 261 201", "TFLE", 1, Reach::CheckedMember, 203, 201, Series::Frame},
    {"SURFD 261 201", "TFLE", 7, Reach::CheckedMember, 203, 201, Series::Frame},
    // The member check's modulus (RELPA word 4) and yield stress (word 6) of the step, under API
    // and SNAME rules; the SNAME rules read the axial force and the moments, not the shear forces
    // and the torsion (TFLE words 2 to 4, TMIDFO words 2 to 4).
    {"SURFD 261 201", "RELPA", 4, Reach::CheckedMember, 203, 201, Series::Frame},
    {"SURFD 261 201", "RELPA", 6, Reach::CheckedMember, 203, 201, Series::Frame},
    {"SURFD 261 101", "RELPA", 4, Reach::CheckedMember, 203, 101, Series::Frame},
    {"SURFD 261 101", "RELPA", 6, Reach::CheckedMember, 203, 101, Series::Frame},
    {"SURFD 261 101", "TFLE", 1, Reach::CheckedMember, 203, 101, Series::Frame},
    {"SURFD 261 101", "TFLE", 2, Reach::Unread, 203, 101, Series::Frame},
    {"SURFD 261 101", "TFLE", 10, Reach::Unread, 203, 101, Series::Frame},
    {"SURFD 261 101", "TMIDFO", 2, Reach::Unread, 203, 101, Series::Frame},
};

bool reached(Reach r, const at::MeshVertices& v, std::size_t i) {
  if (v.mastel[i] != 1 || r == Reach::Unread) return false;
  switch (r) {
    case Reach::End1: return v.eta[i] < 0.5;
    case Reach::End2: return v.eta[i] > 0.5;
    case Reach::Member:
    case Reach::CheckedMember: return true;
    default: return v.yzloc[2 * i] != 0;
  }
}

TEST(SurfdStressUndefined, AVertexTakingAShareOfAnUndefinedForceOrTemperatureIsSkipped) {
  const dbbuild::Model base = stressJacket();
  ASSERT_EQ(base.array("MPEVEC").once.ints.at(0), 1);
  ASSERT_EQ(base.array("MELTYP").once.ints.at(0), 15);
  // The unpatched frames of every step and the display mesh's vertices.
  at::MeshVertices v;
  std::vector<std::array<std::vector<double>, 4>> frames;
  {
    testsupport::ScratchDir dir;
    dbbuild::Model m = base;
    at::StressRun run(m);
    ASSERT_EQ(run.BuildRun::call(201), 0);
    v = at::meshVertices(run);
    at::JacketData d(m);
    for (const Case& c : kCases) {
      std::array<std::vector<double>, 4> f;
      for (int32_t s = 1; s <= 4; ++s) f[static_cast<std::size_t>(s - 1)] = d.frame(v, c.frame, c.word1, s);
      frames.push_back(f);
    }
  }
  const std::vector<double>& tglres = base.array("TGLRES").once.reals;
  for (double undefined : {kMarker, kNaN}) {
    for (std::size_t k = 0; k < std::size(kCases); ++k) {
      const Case& c = kCases[k];
      SCOPED_TRACE(testing::Message() << c.command << " with " << c.array << " word " << c.word << " " << undefined);
      // A vertex undefined at step 1 stays so in the envelope: no value is above the undefined one.
      std::array<double, 4> per{};
      std::vector<double> env(v.mastel.size(), 0.0);
      for (std::size_t s = 0; s < 4; ++s) {
        std::vector<double> kept;
        if (s == 0 && c.reach == Reach::CheckedMember) kept.push_back(987);
        for (std::size_t i = 0; i < env.size(); ++i) {
          if (reached(c.reach, v, i) && (s == 0 || c.series == Series::Envelope)) continue;
          env[i] = std::max(env[i], frames[k][s][i]);
          kept.push_back(c.series == Series::Envelope ? env[i] : frames[k][s][i]);
        }
        per[s] = at::largest(kept);
      }
      if (c.series == Series::Range) per.fill(*std::max_element(per.begin(), per.end()));
      std::string want;
      for (std::size_t s = 0; s < 4; ++s) want += line(tglres[16 * s + 2], per[s]);

      testsupport::ScratchDir dir;
      dbbuild::Model m = base;
      patchStepOne(m, c.array, static_cast<std::size_t>(c.word), undefined);
      std::string err;
      ASSERT_TRUE(dbbuild::writeDatabase(m, "jacket.raf", {.msgUnit = 0}, err)) << err;
      testsupport::writeFile("cmd.txt", std::string(c.command) + "\n");
      const testsupport::ProgramRun r = testsupport::runProgram("front/trov", "2", "jacket.raf\ncmd.txt\nout.txt\n");
      EXPECT_EQ(r.status, 0) << r.screen;
      EXPECT_EQ(testsupport::readFile("out.txt"), want) << r.screen;
    }
  }
}

// Every TEMPT word of step 3 undefined: the envelope of the temperatures (271) skips step 3, as
// every range over the steps does, and goes on growing at step 4; the range (272 of inner code 207
// is code 212) is the largest of steps 1, 2 and 4 on every line.
TEST(SurfdStressUndefined, TheEnvelopeSkipsAStepWithoutADefinedValue) {
  const dbbuild::Model base = stressJacket();
  at::MeshVertices v;
  std::array<std::vector<double>, 4> frames;
  {
    testsupport::ScratchDir dir;
    dbbuild::Model m = base;
    at::StressRun run(m);
    ASSERT_EQ(run.BuildRun::call(201), 0);
    v = at::meshVertices(run);
    at::JacketData d(m);
    for (int32_t s = 1; s <= 4; ++s) frames[static_cast<std::size_t>(s - 1)] = d.frame(v, 207, 0, s);
  }
  std::array<double, 4> envelope{};
  std::vector<double> env(v.mastel.size(), 0.0);
  double range = -1e30;
  for (std::size_t s = 0; s < 4; ++s) {
    if (s != 2) {
      for (std::size_t i = 0; i < env.size(); ++i) env[i] = std::max(env[i], frames[s][i]);
      range = std::max(range, at::largest(frames[s]));
    }
    envelope[s] = at::largest(env);
  }
  const std::vector<double>& tglres = base.array("TGLRES").once.reals;
  std::string wantEnvelope, wantRange;
  for (std::size_t s = 0; s < 4; ++s) {
    wantEnvelope += line(tglres[16 * s + 2], envelope[s]);
    wantRange += line(tglres[16 * s + 2], range);
  }
  // The values of the sample jacket's temperatures.
  EXPECT_EQ(line(0, envelope[0]).substr(12) + line(0, envelope[1]).substr(12) + line(0, envelope[3]).substr(12),
            "  1.1888E+01\n  1.3025E+01\n  1.5300E+01\n");
  for (double undefined : {kMarker, kNaN}) {
    testsupport::ScratchDir dir;
    dbbuild::Model m = base;
    dbbuild::Array& a = m.array("TEMPT");
    a.atStep = [old = a.atStep, undefined](int32_t s) {
      dbbuild::Values w = old(s);
      if (s == 3) std::fill(w.reals.begin(), w.reals.end(), undefined);
      return w;
    };
    std::string err;
    ASSERT_TRUE(dbbuild::writeDatabase(m, "jacket.raf", {.msgUnit = 0}, err)) << err;
    for (const auto& [command, want] : {std::pair<std::string, std::string>{"SURFD 271 20700000", wantEnvelope},
                                        {"SURFD 272 20700000", wantRange}}) {
      SCOPED_TRACE(testing::Message() << command << " with " << undefined);
      testsupport::writeFile("cmd.txt", command + "\n");
      const testsupport::ProgramRun r = testsupport::runProgram("front/trov", "2", "jacket.raf\ncmd.txt\nout.txt\n");
      EXPECT_EQ(r.status, 0) << r.screen;
      EXPECT_EQ(testsupport::readFile("out.txt"), want) << r.screen;
    }
  }
}

}  // namespace
