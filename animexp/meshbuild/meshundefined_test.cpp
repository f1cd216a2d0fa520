// The display mesh of the builder's display preset (dbbuild/displaymodel.h) grown by its shapes
// (dbbuild/displayshapes.h) through the build's own record tables (ZNTOMO, ZNTOMO_2, MESHDF) and
// the driver, when one word of the model's geometry holds
// the undefined marker (the 4-byte 3.4028235e38) or NaN. A word an element to be drawn is drawn
// with (a coordinate of one of its nodes, an offset word of its eccentricity, its local
// direction, a section word its generator reads) refuses the mesh with the line naming the
// array, the entry and the word, the same for the marker and NaN; any other word leaves the mesh
// as it is unpatched.
//   Section words read: a tube (g1, g2) D (2), D2 (6) and the dent width (7, records of 20 words
//   and more); an I (g3) the height (1) and flange widths (3, 5) at both ends (12 to 14); a box
//   (g4) height and width at both ends (1, 5, 10, 11); section type 5 (g5) words 1, 2, 5, 7, 9,
//   10, 11 and 13; a plate (g7) word 2, which tells a stiffened panel.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "animexp/engine/enginestate.h"
#include "animexp/meshbuild/meshpar.h"
#include "animexp/meshbuild/visgeo.h"
#include "animexp/testing/enginerun_testing.h"
#include "dbbuild/buildvariants.h"
#include "dbbuild/displaymodel.h"
#include "dbbuild/displayshapes.h"
#include "dispmesh/meshsink_testing.h"
#include "dispmesh/movexp.h"
#include "dispmesh/recalled_testing.h"
#include "dispmesh/zntomo.h"
#include "dms/luntab.h"
#include "dms/params.h"
#include "testsupport/arrviews.h"
#include "testsupport/testsupport.h"

namespace {

using testsupport::constIntView;
using testsupport::constRealView;
using testsupport::intView;
using testsupport::realView;

const double kMarker = std::numeric_limits<float>::max();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

constexpr int32_t kR = 24;       // max(MXGEPR + 4, 10) with MXGEPR 20
constexpr int32_t kMxgepr = 20;  // the preset's

struct Drawing {
  int32_t ierr = 0;
  dms::UndefinedWord undefined;
  std::string array;  // undefined.array, kept past the work space
  std::string screen;
  std::vector<double> expcoo;
};

// The display mesh of the model (the driver's messages on the screen).
Drawing draw(const dbbuild::Model& model) {
  testsupport::ScratchDir dir;
  dispmesh::testing::RecalledModel db(model, "display.raf");
  dispmesh::DriverModel m = db.driverTables();
  const int32_t nel = m.NEL, nge = db.param("NGE"), necc = db.param("NECC");
  const dms::ConstIntArr melgeo = db.located<dms::ConstIntArr>("MELGEO");
  const dms::ConstIntArr mgetyp = db.located<dms::ConstIntArr>("MGETYP");
  const dms::ConstRealArr ecc = db.located<dms::ConstRealArr>("ECC");
  std::vector<int32_t> meltyp;
  for (int64_t e = 1; e <= nel; ++e) meltyp.push_back(m.MELTYP(e));
  std::vector<double> crodat(static_cast<std::size_t>(kR * nel)), eccvec(3 * static_cast<std::size_t>(necc));
  std::vector<dms::UndefinedWord> section;
  Drawing d;
  testsupport::ScreenCapture screen;
  const bool shapes = model.findArray("TMAPA") != nullptr;
  if (shapes) animexp::IREPL(intView(meltyp), nel, 49, 491);
  dispmesh::ZNTOMO(nel, nge, kMxgepr, kR, constIntView(meltyp), melgeo, mgetyp, db.located<dms::ConstRealArr>("TCRGEO"),
                   realView(crodat), necc, 0, ecc, realView(eccvec), 6, d.ierr, &section);
  if (shapes)
    animexp::ZNTOMO_2(nel, intView(meltyp), db.located<dms::ConstRealArr>("TROT"), db.located<dms::ConstIntArr>("MELMOD"),
                      db.located<dms::ConstIntArr>("MEL2PI"), db.located<dms::ConstIntArr>("MELMAT"),
                      db.located<dms::ConstRealArr>("TMAPA"), db.param("MXMAPR"), kR, realView(crodat), 6, d.ierr);
  EXPECT_EQ(d.ierr, 0);
  std::vector<int32_t> meshpr(5 * static_cast<std::size_t>(nel));
  animexp::MESHDF(intView(meshpr), nel, constIntView(meltyp), melgeo, nge, mgetyp);
  m.ECCVEC = constRealView(eccvec, "ECCVEC");
  m.ECC = ecc;
  m.CRODAT = constRealView(crodat, "CRODAT");
  m.R = kR;
  m.MESHPR = intView(meshpr, "MESHPR");
  m.sectionUndefined = section;
  std::vector<int32_t> mppoly(static_cast<std::size_t>(nel) + 2), mpart(2 * static_cast<std::size_t>(nel)),
      mznn(static_cast<std::size_t>(m.NNP));
  dispmesh::DriverArrays out;
  out.MPPOLY = intView(mppoly, "MPPOLY");
  out.MPART = intView(mpart, "MPART");
  out.MZNN2SNP = intView(mznn, "MZNN2SNP");
  dispmesh::testing::MeshArrays mesh(4000, 2000, 8000);
  dispmesh::MOVEXP(m, mesh.sink, out, 6, d.ierr);
  d.undefined = out.undefined;
  d.array = std::string(out.undefined.array);
  d.screen = screen.text();
  d.expcoo.assign(mesh.expcoo_.begin(), mesh.expcoo_.begin() + 3 * (mesh.sink.nextNode - 1));
  return d;
}

std::string line(const std::string& array, int64_t entry, int32_t word) {
  return "   Array " + array + ": word " + std::to_string(word) + " of entry " + std::to_string(entry) +
         " is undefined\n";
}

TEST(MeshUndefined, AWordAnElementIsDrawnWithRefusesTheMesh) {
  struct Case {
    const char* array;
    int64_t entry;   // of `width` words
    int32_t word;    // within the entry
    int32_t width;
    bool refused;    // else the mesh is the unpatched one
  };
  const Case cases[] = {
      {"TCOORD", 1, 1, 3, true},    // node 1 of the pipe, element 1
      {"TCOORD", 19, 2, 3, true},   // node 19 of the short pipe: its length is read to leave it out
      {"TCOORD", 47, 3, 3, true},   // the solid's last node
      {"ECC", 1, 3, 9, true},       // the offset of element 9's end 2
      {"ZLOC", 1, 2, 3, true},      // the local direction of element 8
      {"TCRGEO", 1, 1, kMxgepr, false},  // a tube's inner diameter
      {"TCRGEO", 1, 2, kMxgepr, true},
      {"TCRGEO", 1, 3, kMxgepr, false},  // the wall, read only by a dented tube
      {"TCRGEO", 1, 7, kMxgepr, true},   // the dent width
      {"TCRGEO", 2, 6, kMxgepr, true},
      {"TCRGEO", 3, 2, kMxgepr, false},  // the I's web thickness
      {"TCRGEO", 3, 12, kMxgepr, true},  // its height at end 2 (0: the height at end 1)
      {"TCRGEO", 4, 4, kMxgepr, false},  // the box's bottom plate
      {"TCRGEO", 4, 11, kMxgepr, true},
      {"TCRGEO", 5, 3, kMxgepr, false},  // type 5's flange 2
      {"TCRGEO", 5, 13, kMxgepr, true},
      {"TCRGEO", 7, 1, kMxgepr, false},  // the membrane's thickness
      {"TCRGEO", 7, 2, kMxgepr, true},
      {"TCRGEO", 9, 1, kMxgepr, false},  // the geometry of the shells and the solid
      // The record-driven shapes (dbbuild/displayshapes.h): a sphere (g10) and a pontoon (g11) by
      // their kind and diameter, a round bar (g12) by its shape and diameter, a rectangular one
      // (g13) by both sides, ice (g15, sub-type 1) by its diameter and height, a wing (g16,
      // sub-type 2) by G2 to G7 and G9, a composite by its count, pointers and components.
      {"TCRGEO", 10, 1, kMxgepr, true},
      {"TCRGEO", 10, 2, kMxgepr, true},
      {"TCRGEO", 11, 2, kMxgepr, true},
      {"TCRGEO", 12, 2, kMxgepr, true},
      {"TCRGEO", 12, 3, kMxgepr, false},
      {"TCRGEO", 13, 3, kMxgepr, true},
      // The composite (g14): 2 components by the pointers 4, 9, 16; a tube (type at G5, Di, D, t
      // at G6 to G8) and a box (type at G10, H, Ty, Tt, Tb, B at G11 to G15).
      {"TCRGEO", 14, 1, kMxgepr, true},
      {"TCRGEO", 14, 3, kMxgepr, true},
      {"TCRGEO", 14, 5, kMxgepr, true},
      {"TCRGEO", 14, 6, kMxgepr, false},
      {"TCRGEO", 14, 7, kMxgepr, true},
      {"TCRGEO", 14, 11, kMxgepr, true},
      {"TCRGEO", 14, 12, kMxgepr, false},
      {"TCRGEO", 14, 15, kMxgepr, true},
      {"TCRGEO", 15, 3, kMxgepr, true},
      {"TCRGEO", 15, 4, kMxgepr, false},
      {"TCRGEO", 16, 1, kMxgepr, false},
      {"TCRGEO", 16, 2, kMxgepr, true},
      {"TCRGEO", 16, 9, kMxgepr, true},
      {"TCRGEO", 16, 8, kMxgepr, false},
  };
  dbbuild::Model base = dbbuild::displayModel();
  dbbuild::addDisplayShapes(base);
  const Drawing unpatched = draw(base);
  ASSERT_EQ(unpatched.ierr, 0) << unpatched.screen;
  for (const Case& c : cases) {
    for (double undefined : {kMarker, kNaN}) {
      SCOPED_TRACE(testing::Message() << c.array << " word " << c.word << " of entry " << c.entry << " " << undefined);
      dbbuild::Model m = base;
      m.array(c.array).once.reals.at(static_cast<std::size_t>((c.entry - 1) * c.width + c.word - 1)) = undefined;
      const Drawing d = draw(m);
      if (!c.refused) {
        EXPECT_EQ(d.ierr, 0) << d.screen;
        EXPECT_EQ(d.expcoo, unpatched.expcoo);
        continue;
      }
      EXPECT_EQ(d.ierr, -1);
      EXPECT_EQ(d.array, c.array);
      EXPECT_EQ(d.undefined.entry, c.entry);
      EXPECT_EQ(d.undefined.word, c.word);
      EXPECT_EQ(d.screen.substr(0, d.screen.find('\n') + 1), line(c.array, c.entry, c.word)) << d.screen;
    }
  }
}

// The records of soil springs and piles (ZNTOMO_2) on the display preset grown by its shapes
// (dbbuild/displayshapes.h): element 25 a spring of material 2 drawn as a disc from its M7, M8,
// M11 and M12 and its TROT, element 26 a pile of material 3 (M50 9: D from M2, the height from
// M4) and its TROT. An undefined word among these refuses before any record, marker and NaN
// alike; words no spring or pile reads (material 1's, a beam's TROT, the pile's M1) do not.
TEST(MeshUndefined, SoilSpringAndPileRecordsRefuseAnUndefinedWordTheyRead) {
  constexpr int32_t kMxmapr = 50;
  struct Case {
    const char* array;
    int64_t entry;
    int32_t word;
    int32_t width;
    bool refused;
  };
  const Case cases[] = {
      {"TMAPA", 2, 7, kMxmapr, true},  {"TMAPA", 2, 8, kMxmapr, true},  {"TMAPA", 2, 11, kMxmapr, true},
      {"TMAPA", 2, 12, kMxmapr, true}, {"TMAPA", 3, 2, kMxmapr, true},  {"TMAPA", 3, 4, kMxmapr, true},
      {"TMAPA", 3, 50, kMxmapr, true}, {"TROT", 25, 1, 9, true},        {"TROT", 26, 9, 9, true},
      {"TMAPA", 3, 1, kMxmapr, false}, {"TMAPA", 1, 7, kMxmapr, false}, {"TROT", 1, 1, 9, false},
  };
  dbbuild::Model base = dbbuild::displayModel();
  dbbuild::addDisplayShapes(base);
  auto records = [&](const dbbuild::Model& model, dms::UndefinedWord& undefined, std::string& array,
                     std::string& text) {
    testsupport::ScratchDir dir;
    dispmesh::testing::RecalledModel db(model, "shapes.raf");
    const int32_t nel = db.param("NEL");
    std::vector<int32_t> meltyp;
    const dms::ConstIntArr types = db.located<dms::ConstIntArr>("MELTYP");
    for (int64_t e = 1; e <= nel; ++e) meltyp.push_back(types(e));
    std::vector<double> crodat(static_cast<std::size_t>(kR * nel));
    int32_t ierr = 0;
    testsupport::ScreenCapture screen;
    animexp::ZNTOMO_2(nel, intView(meltyp), db.located<dms::ConstRealArr>("TROT"), db.located<dms::ConstIntArr>("MELMOD"),
                      db.located<dms::ConstIntArr>("MEL2PI"), db.located<dms::ConstIntArr>("MELMAT"),
                      db.located<dms::ConstRealArr>("TMAPA"), db.param("MXMAPR"), kR, realView(crodat), 6, ierr,
                      &undefined);
    array = std::string(undefined.array);
    text = screen.text();
    return ierr;
  };
  for (const Case& c : cases) {
    for (double u : {kMarker, kNaN}) {
      SCOPED_TRACE(testing::Message() << c.array << " word " << c.word << " of entry " << c.entry << " " << u);
      dbbuild::Model m = base;
      m.array(c.array).once.reals.at(static_cast<std::size_t>((c.entry - 1) * c.width + c.word - 1)) = u;
      dms::UndefinedWord undefined;
      std::string array, text;
      const int32_t ierr = records(m, undefined, array, text);
      EXPECT_EQ(ierr, c.refused ? -1 : 0) << text;
      EXPECT_EQ(text, c.refused ? line(c.array, c.entry, c.word) : "");
      EXPECT_EQ(array, c.refused ? c.array : "");
      EXPECT_EQ(undefined.entry, c.refused ? c.entry : 0);
      EXPECT_EQ(undefined.word, c.refused ? c.word : 0);
    }
  }
}

// The build's own reads of every entry: ECCFLG reads words 4 to 9 of every eccentricity record to
// choose the form of them all, the sea patch is centred on the mean of every node and sized by
// MSTRU's SeaDimX and SeaDimY (SEASUDIM wavelengths when they give no size) and the wave's
// period (WALOPR word 3 of the wave's record, entry 1 of MPWALO), and the vertex merge
// takes its tolerance TOLMRG. Any of them undefined refuses the build with its line, recorded as the call's refusal for the screen, and
// every later call of the run is refused with the same line.
TEST(MeshUndefined, TheBuildRefusesAWordItReadsAndEveryLaterCall) {
  struct Case {
    const char* name;
    const char* array;
    std::size_t word;  // from 1; 0: the real parameter of MSTRU named by `name`
    std::string line;  // (a parameter's: the line of its word in MSTRU's list)
    bool driver;       // met by the driver, whose error line follows
  };
  // One pipe between nodes 1 and 2: with one eccentricity record no element uses, and with the
  // sea and a third node no element uses.
  dbbuild::Model eccentric = dbbuild::onePipeModel();
  eccentric.array("ECC").once.reals.assign(9, 0.0);
  dbbuild::setIntParam(eccentric, "NECC", 1);
  dbbuild::Model sea = dbbuild::onePipeModel();
  dbbuild::addSeaVariant(sea);
  for (double x : {2.0, 0.0, -1.0}) sea.array("TCOORD").once.reals.push_back(x);
  dbbuild::setIntParam(sea, "NNP", 3);
  // Three beams merged as one group: the tolerance TOLMRG.
  dbbuild::Model merged = dbbuild::largeModel(3, 1);
  dbbuild::addMergeVariant(merged, {.groups = {{1, 2, 3}}, .iprint = 0, .tolerance = 0.001f});
  // The real parameters MSTRU holds: the word of the parameter in its list.
  const auto parameter = [](const dbbuild::Model& m, const char* name) {
    const std::vector<int32_t> words = dbbuild::mstruWords(m);
    return line("MSTRU", 1, dms::IDXIST(dms::ConstWorkSpace(words.data(), std::ssize(words)), name));
  };
  const struct {
    const dbbuild::Model* model;
    Case c;
  } cases[] = {
      {&eccentric, {"the pipe's node", "TCOORD", 1, line("TCOORD", 1, 1), true}},
      {&eccentric, {"a form word of an unused record", "ECC", 5, line("ECC", 1, 5), false}},
      {&sea, {"a node the sea is centred on", "TCOORD", 8, line("TCOORD", 3, 2), false}},
      // The sea's size in wavelengths (no SeaDimX x SeaDimY given), the sea's sizes, the tolerance.
      {&sea, {"the wave's period", "WALOPR", static_cast<std::size_t>(sea.array("MPWALO").once.ints.at(0)) + 2,
              line("WALOPR", 1, 3), false}},
      {&sea, {"SEASUDIM", "", 0, "", false}},
      {&sea, {"SeaDimX", "", 0, "", false}},
      {&merged, {"TOLMRG", "", 0, "", false}},
  };
  for (const auto& [model, c] : cases) {
    {
      SCOPED_TRACE(std::string(c.name) + " unpatched");
      testsupport::ScratchDir dir;
      animexp::testing::BuildRun run(*model);
      EXPECT_EQ(run.call(201), 0) << run.messages();
    }
    for (double undefined : {kMarker, kNaN}) {
      SCOPED_TRACE(testing::Message() << c.name << " " << undefined);
      testsupport::ScratchDir dir;
      dbbuild::Model m = *model;
      if (c.word == 0) dbbuild::setRealParam(m, c.name, static_cast<float>(undefined));
      else m.array(c.array).once.reals.at(c.word - 1) = undefined;
      const std::string expected = c.word == 0 ? parameter(m, c.name) : c.line;
      animexp::testing::BuildRun run(m);
      EXPECT_EQ(run.call(201), -1);
      const std::string routine = c.driver ? "\n  *** ERROR IN MOVEXP ***\n" : m.findArray("MEGR") ? "\n  *** ERROR IN XMOV28 ***\n" : "";
      EXPECT_EQ(run.messages(), expected + routine + animexp::testing::kExit);
      EXPECT_EQ(animexp::engineState().refusal, animexp::Refusal::UndefinedWord);
      EXPECT_EQ(animexp::engineState().undefinedLine + "\n", expected);
      EXPECT_EQ(run.call(218), -1);
      EXPECT_EQ(animexp::engineState().refusal, animexp::Refusal::UndefinedWord);
      EXPECT_EQ(animexp::engineState().undefinedLine + "\n", expected);
    }
  }
}

}  // namespace
