// "SURFD" series the frame engine refuses for what the database lacks, run with the real trov
// program: the screen names the code and the arrays of its input tables that the database does not
// hold (every one the code recalls or locates, not only the first), the named parameter it does not
// hold, or the inner code that 271 and 272 do not take with those they take. The routines' own
// lines in the output file and the exit status stay as they were. The jacket holds no fracture
// flags (MFRACT), displacements (U), masses (TNMASS), concentrated or cumulative loads (CLOADT,
// CUMDLO), blade loads and their tables (TBLADE, MBLADE, MPMBLADE, MPTBLADE, MELNP, MNELNP) and
// no reactions (REAC).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "dbbuild/buildvariants.h"
#include "dbbuild/dbbuild.h"
#include "dbbuild/displacedshape.h"
#include "dbbuild/loaddata.h"
#include "dbbuild/resultdata.h"
#include "testsupport/programrun.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;

const std::string kExit = "\n  *** ERROR IN XMOV00 ***\n";
const std::string kSeriesFailed = "\n  *** ERROR IN Trov_SurfData ***\n\n  *** ERROR IN TROV    ***\n";

std::string recallFailed(const std::string& name) {
  return "*** ERROR IN ARREC1 ***\nError During Recallin Array: " + name + "\n" + kExit + kSeriesFailed;
}
std::string locateFailed(const std::string& name) {
  return "\n  *** ERROR IN ARGTIP ***\n\n  *** Array not allocated : " + name + "\n\n\n" + kExit + kSeriesFailed;
}

struct Row {
  std::string commands;
  std::string line;  // the screen line
  std::string out;   // the output file
};

void runRows(const dbbuild::Model& m, const Row* rows, std::size_t n) {
  testsupport::ScratchDir dir;
  std::string err;
  ASSERT_TRUE(dbbuild::writeDatabase(m, "jacket.raf", {.msgUnit = 0}, err)) << err;
  for (std::size_t k = 0; k < n; ++k) {
    const Row& r = rows[k];
    SCOPED_TRACE(r.commands);
    writeFile("cmd.txt", r.commands);
    const testsupport::ProgramRun run =
        testsupport::runProgram("front/trov", "2", "jacket.raf\ncmd.txt\nout.txt\n", 60);
    EXPECT_EQ(run.status, 1) << run.screen;
    EXPECT_NE(run.screen.find(r.line + "\n"), std::string::npos) << run.screen;
    EXPECT_EQ(run.screen.find("SURFD code not known"), std::string::npos) << run.screen;
    EXPECT_NE(run.screen.find("   The messages of this run are in out.txt\n"), std::string::npos) << run.screen;
    EXPECT_EQ(readFile("out.txt"), r.out);
  }
}

TEST(SurfdLacks, ArraysTheJacketLacksAreNamed) {
  const std::string stress = "   SURFD code 206 needs the array MFRACT, which the database does not hold";
  const Row rows[] = {
      {"SURFD 206 7\n", stress, recallFailed("MFRACT")},
      // A range names the arrays of its frame.
      {"SURFD 211 7\n", "   SURFD code 211 needs the array MFRACT, which the database does not hold",
       recallFailed("MFRACT")},
      {"SURFD 249 0\n", "   SURFD code 249 needs the arrays MFRACT and U, which the database does not hold",
       recallFailed("MFRACT")},
      {"SURFD 255 1\n", "   SURFD code 255 needs the array TNMASS, which the database does not hold",
       locateFailed("TNMASS")},
      {"SURFD 256 1\n", "   SURFD code 256 needs the array TNMASS, which the database does not hold",
       locateFailed("TNMASS")},
      {"SURFD 263 0\n", "   SURFD code 263 needs the arrays CLOADT and CUMDLO, which the database does not hold",
       recallFailed("CLOADT")},
      {"SURFD 264 0\n", "   SURFD code 264 needs the arrays CLOADT and CUMDLO, which the database does not hold",
       recallFailed("CLOADT")},
      {"SURFD 265 1\n",
       "   SURFD code 265 needs the arrays TBLADE, MBLADE, MPMBLADE, MPTBLADE, MELNP and MNELNP, which the database "
       "does not hold",
       recallFailed("TBLADE")},
      {"SURFD 266 1\n",
       "   SURFD code 266 needs the arrays TBLADE, MBLADE, MPMBLADE, MPTBLADE, MELNP and MNELNP, which the database "
       "does not hold",
       recallFailed("TBLADE")},
      {"SURFD 267 0\n", "   SURFD code 267 needs the array REAC, which the database does not hold",
       recallFailed("REAC")},
      {"SURFD 268 0\n", "   SURFD code 268 needs the array REAC, which the database does not hold",
       recallFailed("REAC")},
      // The envelope names the arrays of its inner code.
      {"SURFD 271 20300000\n", "   SURFD code 271 needs the arrays MFRACT and U, which the database does not hold",
       recallFailed("MFRACT")},
  };
  runRows(dbbuild::jacketModel(), rows, std::size(rows));
}

// The arrays every call of the frame engine locates, missing from the jacket: the display-mesh
// build fails (as does every frame), and the screen names them with the code asked for. TWLHYD is
// needed only from a database of the analysis program itself (IDPROG 0; the jacket's is not).
TEST(SurfdLacks, ArraysEveryFrameNeedsAreNamed) {
  for (const char* name : {"MEXLOA", "TWLHYD"}) {
    SCOPED_TRACE(name);
    dbbuild::Model m = dbbuild::jacketModel();
    m.forTrov = false;
    m.removeArray(name);
    dbbuild::setIntParam(m, "IDPROG", 0);
    const Row rows[] = {
        {"SURFD 218 0\n", "   SURFD code 218 needs the array " + std::string(name) + ", which the database does not hold",
         locateFailed(name)},
    };
    runRows(m, rows, std::size(rows));
  }
}

// Arrays the engine takes by the database's version, or that a code's procedure looks up itself,
// missing from the jacket with loads: the superelement arrays (version 743 on) and MELRES (above
// 753), taken by every call; the wind and hydrodynamic coefficients of 259 and 260 (the jacket
// holds none); the strain table of the step (above version 794; the jacket holds none).
TEST(SurfdLacks, ArraysOfTheVersionAndOfTheCodesOwnLookupsAreNamed) {
  for (const char* name : {"MELSUB", "MPSUB", "MPSUB2", "RWL", "MELRES"}) {
    SCOPED_TRACE(name);
    dbbuild::Model m = dbbuild::jacketResultModel();
    dbbuild::addJacketBlades(m);
    m.forTrov = false;
    m.removeArray(name);
    const Row rows[] = {
        {"SURFD 218 0\n", "   SURFD code 218 needs the array " + std::string(name) + ", which the database does not hold",
         locateFailed(name)},
    };
    runRows(m, rows, std::size(rows));
  }
  dbbuild::Model loads = dbbuild::jacketResultModel();
  dbbuild::addJacketBlades(loads);
  const Row rows[] = {
      {"SURFD 259 1\n", "   SURFD code 259 needs the array ELMCOEFF, which the database does not hold",
       locateFailed("ELMCOEFF")},
      {"SURFD 260 1\n", "   SURFD code 260 needs the array ELMCOEFF, which the database does not hold",
       locateFailed("ELMCOEFF")},
      {"SURFD 236 1\n", "   SURFD code 236 needs the array ELSTRA, which the database does not hold",
       recallFailed("ELSTRA")},
      {"SURFD 237 1\n", "   SURFD code 237 needs the array ELSTRA, which the database does not hold",
       recallFailed("ELSTRA")},
  };
  runRows(loads, rows, std::size(rows));
  // A recall of a code's own outside its input tables: RELPA of the pipe ends (270) on a database
  // of the analysis program itself (IDPROG 0).
  dbbuild::Model own = loads;
  own.forTrov = false;
  own.removeArray("RELPA");
  dbbuild::setIntParam(own, "IDPROG", 0);
  const Row ownRows[] = {
      {"SURFD 270 1\n", "   SURFD code 270 needs the array RELPA, which the database does not hold",
       recallFailed("RELPA")},
  };
  runRows(own, ownRows, std::size(ownRows));
}

// A component that the array read does not hold: the jacket with loads stores two nodal results
// (TNPRES) and two damage words an element (ELMDAMG, MxDamGPr 2).
TEST(SurfdLacks, ComponentsTheArrayDoesNotHoldAreNamed) {
  dbbuild::Model loads = dbbuild::jacketResultModel();
  dbbuild::addJacketBlades(loads);
  // A component outside the array is first a word the code does not take: one line says so.
  const std::string tnpres = "   SURFD code 244 does not take the parameter 3: it takes the components 1 and 2 (of TNPRES)";
  const std::string xmov23 = "***** ERROR IN XMOV23 ********\n" + kExit + kSeriesFailed;
  const std::string xmov40 = "*** ERROR IN XMov40         ***\n***                         ***\n" + kExit + kSeriesFailed;
  const Row rows[] = {
      {"SURFD 244 3\n", tnpres, xmov23},
      {"SURFD 273 0\n", "   SURFD code 273 does not take the parameter 0: it takes the components 1 and 2 (MxDamGPr)", xmov40},
      {"SURFD 273 3\n", "   SURFD code 273 does not take the parameter 3: it takes the components 1 and 2 (MxDamGPr)", xmov40},
  };
  runRows(loads, rows, std::size(rows));
}

// 271 and 272 with an inner code they do not take (the packed form and the plain one): the
// inner codes they take are 203, 207, 237 and 244; 272 was told "SURFD code not known: 272".
TEST(SurfdLacks, InnerCodesThatTheEnvelopeDoesNotTakeAreNamed) {
  const std::string envelope = "   SURFD code 271 has no envelope of the inner code 204: its inner codes are 203, 207, "
                               "237 and 244";
  const Row rows[] = {
      {"SURFD 271 20400004\n", envelope, kExit + kSeriesFailed},
      {"SURFD 271 204\n", envelope, kExit + kSeriesFailed},
      {"SURFD 271 0\n",
       "   SURFD code 271 has no envelope of the inner code 0: its inner codes are 203, 207, 237 and 244",
       kExit + kSeriesFailed},
      {"SURFD 272 20400004\n",
       "   SURFD code 272 has no range of the inner code 204: its inner codes are 203, 207, 237 and 244",
       kExit + kSeriesFailed},
  };
  runRows(dbbuild::jacketModel(), rows, std::size(rows));
}

// The same words on the coverage model, which lacks arrays that every call of the frame engine
// locates (ICRPRE, MEXLOA), so that the display-mesh build fails first: an inner code that 271 or
// 272 does not take is named as on the jacket, whatever the database lacks; one they take names
// the arrays.
TEST(SurfdLacks, InnerCodesThatTheEnvelopeDoesNotTakeAreNamedBeforeTheArraysTheDatabaseLacks) {
  const std::string taken = ": its inner codes are 203, 207, 237 and 244";
  const std::string failed = locateFailed("ICRPRE");
  const Row rows[] = {
      {"SURFD 272 20400004\n", "   SURFD code 272 has no range of the inner code 204" + taken, failed},
      {"SURFD 272 204\n", "   SURFD code 272 has no range of the inner code 204" + taken, failed},
      {"SURFD 272 0\n", "   SURFD code 272 has no range of the inner code 0" + taken, failed},
      {"SURFD 271 20400004\n", "   SURFD code 271 has no envelope of the inner code 204" + taken, failed},
      {"SURFD 271 0\n", "   SURFD code 271 has no envelope of the inner code 0" + taken, failed},
      {"SURFD 271 20300000\n", "   SURFD code 271 needs the arrays ICRPRE and MEXLOA, which the database does not hold",
       failed},
      {"SURFD 272 20300000\n", "   SURFD code 272 needs the arrays ICRPRE and MEXLOA, which the database does not hold",
       failed},
  };
  runRows(dbbuild::coverageModel(), rows, std::size(rows));
}

// Named parameters whose lack reads as 0 and ends the frame: gravity G of an animated sea (the
// displaced jacket with a linear wave, without G) and the count of eigenmodes NEIG of code 238 (the
// jacket has none).
TEST(SurfdLacks, ParametersTheDatabaseLacksAreNamed) {
  dbbuild::Model sea = dbbuild::jacketDisplacedModel();
  dbbuild::addSeaVariant(sea);
  sea.forSea = false;
  sea.forTrov = false;
  std::erase_if(sea.reals, [](const dbbuild::RealParam& p) { return p.name == "G"; });
  const Row seaRows[] = {
      {"SURFD 204 3\n", "   SURFD code 204 needs the parameter G, which the database does not hold",
       "***    ERROR IN XMOV04       ***\n*** ERROR RETURN FROM WRIDIS ***\n"
       "\n *** ERROR ***\n     Creating MOVBOX file failed\n" +
           kSeriesFailed},
  };
  runRows(sea, seaRows, std::size(seaRows));
  const Row jacketRows[] = {
      {"SURFD 238 1\n", "   SURFD code 238 needs the parameter NEIG, which the database does not hold",
       kExit + kSeriesFailed},
  };
  runRows(dbbuild::jacketModel(), jacketRows, std::size(jacketRows));
}

}  // namespace
