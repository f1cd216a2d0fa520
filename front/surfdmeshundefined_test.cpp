// Trov's surface-data series on the jacket with loads when a word of the model's geometry, stored
// once, holds the undefined marker (the 4-byte 3.4028235e38) or NaN. The display mesh that every
// series starts with draws each beam from the coordinates of its nodes (TCOORD, 3 words a node)
// and the section words its generator reads (TSUGEO on this version, MXGEPR words a geometry): a
// tube from its outer diameters D (word 2) and D2 (word 6) and its dent width (word 7), an I from
// its height (word 1) and flange widths (words 3 and 5) at both ends (words 12 to 14). Such a word
// undefined leaves nothing sound to draw: the run ends 1, for the marker and NaN alike, with the
// line naming the array, the entry and the word on the screen. A section word the drawing does
// not read (a tube's inner diameter, word 1; an I's web thickness, word 2) leaves the series as
// it is unpatched.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "dbbuild/dbbuild.h"
#include "front/trovtest_testing.h"
#include "dbbuild/presetlist.h"
#include "testsupport/programrun.h"
#include "testsupport/testsupport.h"

namespace {

using trovtest::kMarker;
using trovtest::kNaN;
using trovtest::patchOnce;
using trovtest::runTrov;

dbbuild::Model jacketLoads() { return dbbuild::findPreset("jacket-loads")->make(0, 0); }

std::string refusal(const std::string& array, int64_t entry, int32_t word) {
  return "   Array " + array + ": word " + std::to_string(word) + " of entry " + std::to_string(entry) +
         " is undefined\n";
}

// The first element (from 1) of the model whose geometry has the section type, and its geometry.
struct Drawn {
  int64_t element = 0, geometry = 0;
};
Drawn firstOfSection(const dbbuild::Model& m, int64_t sectionType) {
  const std::vector<int64_t>& melgeo = m.array("MELGEO").once.ints;
  const std::vector<int64_t>& msutyp = m.array("MSUTYP").once.ints;
  for (std::size_t e = 0; e < melgeo.size(); ++e)
    if (msutyp.at(static_cast<std::size_t>(melgeo[e] - 1)) == sectionType) return {static_cast<int64_t>(e) + 1, melgeo[e]};
  return {};
}

TEST(SurfdMeshUndefined, AnUndefinedWordTheMeshIsDrawnWithRefusesTheSeries) {
  const dbbuild::Model base = jacketLoads();
  const int32_t mxgepr = base.param("MXGEPR");
  const std::vector<int64_t>& mnpc = base.array("MNPC").once.ints;
  // Element 1's first node, the first tube's and the first I's geometries (all drawn: every
  // element of the jacket is a beam).
  const int64_t node = mnpc.at(0);
  const Drawn tube = firstOfSection(base, 1), ibeam = firstOfSection(base, 2);
  ASSERT_EQ(tube.element, 1);
  ASSERT_GT(ibeam.geometry, 0);
  const auto sectionWord = [&](int64_t geometry, int32_t word) {
    return static_cast<std::size_t>((geometry - 1) * mxgepr + word);
  };
  struct Case {
    const char* command;
    const char* array;
    std::size_t word;   // 0: every word
    std::string line;   // the screen line of the refusal
  };
  const Case cases[] = {
      // The instances: TCOORD word 1 the marker printed the unpatched series, NaN ended with a
      // division by zero; every TCOORD word the marker printed zeros; every TSUGEO word the
      // marker ended with "Illegal Mesh Param", NaN printed the unpatched series.
      {"SURFD 223 1", "TCOORD", 3 * static_cast<std::size_t>(node - 1) + 1, refusal("TCOORD", node, 1)},
      {"SURFD 221 1", "TCOORD", 0, refusal("TCOORD", 1, 1)},
      {"SURFD 268 0", "TSUGEO", 0, refusal("TSUGEO", tube.geometry, 2)},
      {"SURFD 268 0", "TCOORD", 3 * static_cast<std::size_t>(node - 1) + 3, refusal("TCOORD", node, 3)},
      {"SURFD 268 0", "TSUGEO", sectionWord(tube.geometry, 2), refusal("TSUGEO", tube.geometry, 2)},
      {"SURFD 268 0", "TSUGEO", sectionWord(tube.geometry, 6), refusal("TSUGEO", tube.geometry, 6)},
      {"SURFD 268 0", "TSUGEO", sectionWord(tube.geometry, 7), refusal("TSUGEO", tube.geometry, 7)},
      {"SURFD 268 0", "TSUGEO", sectionWord(ibeam.geometry, 1), refusal("TSUGEO", ibeam.geometry, 1)},
      {"SURFD 268 0", "TSUGEO", sectionWord(ibeam.geometry, 5), refusal("TSUGEO", ibeam.geometry, 5)},
      {"SURFD 268 0", "TSUGEO", sectionWord(ibeam.geometry, 13), refusal("TSUGEO", ibeam.geometry, 13)},
  };
  for (const Case& c : cases) {
    for (double undefined : {kMarker, kNaN}) {
      SCOPED_TRACE(testing::Message() << c.command << " with " << c.array << " word " << c.word << " " << undefined);
      testsupport::ScratchDir dir;
      dbbuild::Model m = base;
      patchOnce(m, c.array, c.word, undefined);
      const testsupport::ProgramRun r = runTrov(m, c.command);
      EXPECT_EQ(r.status, 1) << r.screen;
      EXPECT_NE(r.screen.find(c.line), std::string::npos) << r.screen;
    }
  }
}

// Section words the drawing does not read: the series is the unpatched one.
TEST(SurfdMeshUndefined, ASectionWordTheMeshDoesNotReadLeavesTheSeries) {
  const dbbuild::Model base = jacketLoads();
  const int32_t mxgepr = base.param("MXGEPR");
  const Drawn tube = firstOfSection(base, 1), ibeam = firstOfSection(base, 2);
  std::string unpatched;
  {
    testsupport::ScratchDir dir;
    const testsupport::ProgramRun r = runTrov(base, "SURFD 268 0");
    ASSERT_EQ(r.status, 0) << r.screen;
    unpatched = testsupport::readFile("out.txt");
  }
  const std::size_t words[] = {static_cast<std::size_t>((tube.geometry - 1) * mxgepr + 1),
                               static_cast<std::size_t>((ibeam.geometry - 1) * mxgepr + 2)};
  for (std::size_t word : words) {
    for (double undefined : {kMarker, kNaN}) {
      SCOPED_TRACE(testing::Message() << "TSUGEO word " << word << " " << undefined);
      testsupport::ScratchDir dir;
      dbbuild::Model m = base;
      patchOnce(m, "TSUGEO", word, undefined);
      const testsupport::ProgramRun r = runTrov(m, "SURFD 268 0");
      EXPECT_EQ(r.status, 0) << r.screen;
      EXPECT_EQ(testsupport::readFile("out.txt"), unpatched) << r.screen;
    }
  }
}

}  // namespace
