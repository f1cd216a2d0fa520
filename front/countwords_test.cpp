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
  }
}

}  // namespace
