// Count words of the data model (elements, nodes, geometries, materials, modes, steps, history
// pairs) raised above or lowered below the arrays they count, on the builder's databases, through
// every program that loops over stored data by them: trov's element tables and series (the frame
// engine), corvane and wavprof. Each run is refused with a line that names an array and status 1,
// never a table, series or file made of other entries' words or of fewer entries at status 0.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dbbuild/buildvariants.h"
#include "dbbuild/corvmodel.h"
#include "dbbuild/dbbuild.h"
#include "dbbuild/loaddata.h"
#include "dbbuild/displacedshape.h"
#include "dbbuild/presetlist.h"
#include "dbbuild/seamodel.h"
#include "dbbuild/stressdata.h"
#include "dbbuild/superelementchain.h"
#include "testsupport/programrun.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;

dbbuild::Model jacketShape() {
  dbbuild::Model m = dbbuild::jacketDisplacedModel();
  dbbuild::addStressData(m, {});
  return m;
}

// corvane's model with the per-step array `name` one word short at every step: shorter than the
// count of elements or nodes it is read by.
std::function<dbbuild::Model()> corvaneShort(const char* name) {
  return [name] {
    dbbuild::Model m = dbbuild::corvaneModel();
    dbbuild::Array* a = m.findArray(name);
    a->atStep = [full = a->atStep](int32_t s) {
      dbbuild::Values v = full(s);
      v.reals.pop_back();
      return v;
    };
    return m;
  };
}

dbbuild::Model seaJacket() {
  dbbuild::Model m = dbbuild::jacketDisplacedModel();
  dbbuild::addSeaVariant(m);
  return m;
}

TEST(CountWords, ACountThatDisagreesWithItsArrayIsRefused) {
  constexpr int32_t kOutright = 1 << 30;
  enum Prog { Tables, Series, Corvane, Wavprof };
  const struct Row {
    Prog prog;
    std::function<dbbuild::Model()> model;
    const char* command;  // trov's command file
    const char* word;  // the count word changed, or none
    int32_t delta;
    const char* unwritten = nullptr;  // a record the file must not hold: the run stops before it
    int32_t divisor = 1;  // the word is divided by it, then delta added
    const char* names = nullptr;  // the array the refusal's line must name, or any
  } rows[] = {
      {Tables, dbbuild::jacketModel, "ELEMENT FORCE 1001 4001\nELEMENT UTILIZAT ELASTIC 4001\n", "NEL", 1},
      {Tables, dbbuild::jacketModel, "ELEMENT FORCE 1001 4001\nELEMENT UTILIZAT ELASTIC 4001\n", "NEL", -1},
      {Tables, dbbuild::jacketModel, "ELEMENT UTILIZAT ELASTIC 4001\n", "NGE", 1},
      {Tables, dbbuild::jacketModel, "ELEMENT UTILIZAT ELASTIC 4001\n", "NMA", 1},
      {Tables, dbbuild::jacketModel, "ELEMENT FORCE 1001\n", "LSTSTO", 1},
      {Series, dbbuild::jacketModel, "SURFD 218 0\n", "NEL", 1},
      {Series, dbbuild::jacketModel, "SURFD 218 0\n", "NEL", -1},
      {Series, dbbuild::jacketModel, "SURFD 218 0\n", "NGE", 1},
      {Series, dbbuild::jacketModel, "SURFD 219 1\n", "NMA", 1},
      {Series, dbbuild::jacketModel, "SURFD 218 0\n", "LSTSTO", 1},
      {Series, jacketShape, "SURFD 204 1\n", "NNP", 1},
      {Series, jacketShape, "SURFD 204 1\n", "NNP", -1},
      {Series, jacketShape, "SURFD 238 1\n", "NEIG", 1},
      // Half the node slots: TELRES still holds whole components of them.
      {Series, dbbuild::jacketModel, "SURFD 242 4\n", "NWMNPC", 0, nullptr, 2},
      {Series, seaJacket, "SURFD 204 0\n", "NLOHST", 1},
      {Series, seaJacket, "SURFD 204 0\n", "NLOHST", -1},
      {Series, dbbuild::superelementChainModel, "SURFD 204 0\n", "NELSUB", 1},
      {Series, dbbuild::superelementChainModel, "SURFD 204 0\n", "NELSUB", -1},
      // Set outright (the word divided to 0): nine words of ECC an eccentricity; beams among the
      // 48 elements of MELTYP.
      {Series, dbbuild::jacketModel, "SURFD 205 1\n", "NECC", -1, nullptr, kOutright, "ECC"},
      {Series, dbbuild::jacketModel, "SURFD 218 0\n", "NECC", -5, nullptr, kOutright, "ECC"},
      {Series, dbbuild::jacketModel, "SURFD 218 0\n", "NECC", 100, nullptr, kOutright, "ECC"},
      {Series, dbbuild::jacketModel, "SURFD 218 0\n", "NBEAM", 49, nullptr, kOutright, "MELTYP"},
      {Series, dbbuild::jacketModel, "SURFD 218 0\n", "NBEAM", 1000000, nullptr, kOutright, "MELTYP"},
      {Series, dbbuild::jacketModel, "SURFD 218 0\n", "NBEAM", -1, nullptr, kOutright, "MELTYP"},
      // Load case 2 of a model of one: MPLOADS holds the pointers of one case.
      {Series, dbbuild::jacketLoadModel, "SURFD 254 20001\n", "NLDCS", 2, nullptr, 1, "MPLOADS"},
      {Corvane, dbbuild::corvaneModel, "", "NEL", 1},
      {Corvane, dbbuild::corvaneModel, "", "NNP", 1},
      {Corvane, dbbuild::corvaneModel, "", "NNP", -1},
      {Corvane, dbbuild::corvaneModel, "", "NEL", -1},
      {Corvane, dbbuild::corvaneModel, "", "NLC", 1},
      {Corvane, dbbuild::corvaneModel, "", "NLC", -1},
      {Corvane, dbbuild::corvaneModel, "", "NECC", 1},
      {Corvane, dbbuild::corvaneModel, "", "NECC", -1},
      {Corvane, dbbuild::corvaneModel, "", "NTRANS", 1},
      {Corvane, dbbuild::corvaneModel, "", "NTRANS", -1},
      {Corvane, dbbuild::corvaneModel, "", "NGE", 1},
      {Corvane, dbbuild::corvaneModel, "", "NGE", -1},
      {Corvane, dbbuild::corvaneModel, "", "NMA", -1},
      {Corvane, dbbuild::corvaneModel, "", "NMA", 1},
      {Corvane, dbbuild::corvaneModel, "", "MXSTEP", -3},
      {Corvane, dbbuild::corvaneModel, "", "LSTSTO", 1},
      {Wavprof, dbbuild::linearSeaModel, "", "NLOHST", 1},
      // A step's arrays shorter than the elements or nodes: refused before the step's records.
      {Corvane, corvaneShort("TMIDFO"), "", "", 0, "RVFORCES"},
      {Corvane, corvaneShort("TFLE"), "", "", 0, "RVFORCES"},
      {Corvane, corvaneShort("U"), "", "", 0, "RVNODDIS"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.word) + (r.delta > 0 ? " +" : " ") + std::to_string(r.delta) + " /" + std::to_string(r.divisor) + " " + r.command +
                 (r.unwritten != nullptr ? r.unwritten : ""));
    testsupport::ScratchDir dir;
    dbbuild::Model m = r.model();
    m.forTrov = m.forCorvane = m.forSea = false;
    if (*r.word != '\0') dbbuild::setIntParam(m, r.word, m.paramOr(r.word, 0) / r.divisor + r.delta);
    std::string err;
    ASSERT_TRUE(dbbuild::writeDatabase(m, "db.raf", {.msgUnit = 0}, err)) << err;
    writeFile("cmd.txt", r.command);
    testsupport::ProgramRun run{};
    std::string file;
    switch (r.prog) {
      case Tables:
      case Series:
        run = testsupport::runProgram("front/trov", "2", "db.raf\ncmd.txt\nout.txt\n");
        file = readFile("out.txt");
        break;
      case Corvane:
        run = testsupport::runProgram("corvane/corvane", "0.5", "db\nout.qex\n\n\n");
        file = readFile("out.qex");
        break;
      case Wavprof:
        run = testsupport::runProgram("wavprof/wavprof", "0.5", "db\nprof\n0 1 0.5\n5 -5\nno\n");
        file = readFile("prof");
        break;
    }
    EXPECT_EQ(run.status, 1) << run.screen << file;
    const std::string all = run.screen + file;
    EXPECT_TRUE(all.find("   Array ") != std::string::npos || all.find("Index outside array") != std::string::npos)
        << run.screen << file;
    if (r.names != nullptr) {
      EXPECT_NE(all.find(std::string("   Array ") + r.names + " "), std::string::npos) << run.screen << file;
    }
    if (r.unwritten != nullptr) {
      EXPECT_EQ(file.find(r.unwritten), std::string::npos) << run.screen;
    }
    // The screen names too the array line the program's file holds.
    if (file.find("   Array ") != std::string::npos) {
      const std::size_t at = file.find("   Array ");
      const std::string line = file.substr(at, file.find('\n', at) + 1 - at);
      EXPECT_NE(run.screen.find(line), std::string::npos) << run.screen << file;
    }
  }
}

// A count word that disagrees with the array it counts (NEIG the modes of EIGMOD, 6 NNP words
// each, two stored on jacket-shape; MxDamGPr the words an element of ELMDAMG, two for each of the
// 48 elements on jacket-loads) is the database's fault: the screen names the array, with the
// line its output file holds, also when the parameter lies outside the wrong count, and never
// blames the parameter. A count that agrees names what the code takes: one word in the singular,
// none as the database's lack.
TEST(CountWords, TheScreenNamesTheArrayNotTheParameter) {
  const dbbuild::Model shape = dbbuild::findPreset("jacket-shape")->make(0, 0);
  const dbbuild::Model loads = dbbuild::findPreset("jacket-loads")->make(0, 0);
  const int64_t mode = 6 * int64_t{shape.paramOr("NNP", 0)};
  const std::string eigmod =
      "   Array EIGMOD of " + std::to_string(2 * mode) + " entries is shorter than 3 rows of " + std::to_string(mode) + "\n";
  const std::string elmdamg = "   Array ELMDAMG of 96 entries does not hold 48 rows of ";
  const struct Row {
    const char* name;
    const dbbuild::Model& model;
    const char* word;
    int32_t value;
    const char* command;
    std::string line;
  } rows[] = {
      {"NEIG 3, mode 1", shape, "NEIG", 3, "SURFD 238 1", eigmod},
      {"NEIG 3, mode 3", shape, "NEIG", 3, "SURFD 238 3", eigmod},
      {"NEIG 3, mode 4", shape, "NEIG", 3, "SURFD 238 4", eigmod},
      {"MxDamGPr 3, component 1", loads, "MxDamGPr", 3, "SURFD 273 1", elmdamg + "3\n"},
      {"MxDamGPr 3, component 4", loads, "MxDamGPr", 3, "SURFD 273 4", elmdamg + "3\n"},
      {"MxDamGPr 1, component 2", loads, "MxDamGPr", 1, "SURFD 273 2", elmdamg + "1\n"},
      {"MxDamGPr 1, component 1", loads, "MxDamGPr", 1, "SURFD 273 1", elmdamg + "1\n"},
      // EIGMOD holds at least the one mode NEIG counts.
      {"NEIG 1, mode 2", shape, "NEIG", 1, "SURFD 238 2",
       "   SURFD code 238 does not take the parameter 2: it takes mode 1 (NEIG)\n"},
      {"NLDCS 0", loads, "NLDCS", 0, "SURFD 254 10001",
       "   SURFD code 254 does not take the parameter 10001: it takes no load code, as the database holds no load "
       "case (NLDCS)\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testsupport::ScratchDir dir;
    dbbuild::Model m = r.model;
    m.forTrov = m.forCorvane = m.forSea = false;
    dbbuild::setIntParam(m, r.word, r.value);
    // No load case: MPLOADS holds its one pointer, so that the count agrees with its array.
    if (std::string_view(r.word) == "NLDCS" && r.value == 0) m.array("MPLOADS").once.ints = {1};
    std::string err;
    ASSERT_TRUE(dbbuild::writeDatabase(m, "db.raf", {.msgUnit = 0}, err)) << err;
    writeFile("cmd.txt", std::string(r.command) + "\n");
    const testsupport::ProgramRun run = testsupport::runProgram("front/trov", "2", "db.raf\ncmd.txt\nout.txt\n");
    EXPECT_EQ(run.status, 1) << run.screen;
    EXPECT_NE(run.screen.find(r.line + "\n Return value from mtrov: -1 \n"), std::string::npos) << run.screen;
    if (r.line.starts_with("   Array ")) {
      EXPECT_EQ(run.screen.find("does not take"), std::string::npos) << run.screen;
    }
    EXPECT_EQ(readFile("out.txt").find("E+"), std::string::npos);
  }
}

}  // namespace
