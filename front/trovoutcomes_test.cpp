// Runs of the real trov program whose outcome the screen must explain: step tables that cannot be
// read with their row width, "LOADC" lines that find no step, a database that stores no step, and
// "SURFD" series the frame engine refuses. The sample jacket stores four steps of load case 1 at
// the storm's load factors 0.25, 0.5, 0.75 and 1 in step records of 16 words; its displaced
// variant also gives the steps the times 2.5, 5, 7.5 and 10 s.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dbbuild/dbbuild.h"
#include "dbbuild/displacedshape.h"
#include "dbbuild/presetlist.h"
#include "front/trovtest_testing.h"
#include "dms/stepwords.h"
#include "testsupport/programrun.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;
using trovtest::writeDb;

const std::string kTrovFailed = "\n  *** ERROR IN TROV    ***\n";
const std::string kNothingWritten = "   No table row and no series line written\n";
const std::string kTablesFailed = "***Error in Trov_Pro_ElmForce\n\n  *** ERROR IN TROV    ***\n";
const std::string kSeriesFailed = "\n  *** ERROR IN Trov_SurfData ***\n\n  *** ERROR IN TROV    ***\n";

testsupport::ProgramRun runTrov(const std::string& commands) {
  writeFile("cmd.txt", commands);
  return testsupport::runProgram("front/trov", "2", "jacket.raf\ncmd.txt\nout.txt\n");
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// MXGLPR changed on the jacket whose MGLRES and TGLRES hold 16 words for each of its 4 steps (64
// entries): a width other than 16 would read other steps' words, or drop steps, at exit 0. The
// element tables, the step search behind them and the series all refuse it with the one line
// that names MGLRES: rows fewer than the 13 words read of a step (TGLRES word 13 is the time),
// rows that do not divide the array, or fewer rows than steps.
TEST(TrovStepTables, WidthsThatDoNotFitTheStepRecordsAreRefused) {
  const struct Width {
    int32_t width;
    std::string line;
  } widths[] = {
      {32, "   Array MGLRES of 64 entries is shorter than 4 rows of 32\n"},
      {9, "   Array MGLRES of 64 entries: rows of 9 are shorter than the 13 words read of each step\n"},
      {8, "   Array MGLRES of 64 entries: rows of 8 are shorter than the 13 words read of each step\n"},
      {15, "   Array MGLRES of 64 entries does not hold whole rows of 15\n"},
      {13, "   Array MGLRES of 64 entries does not hold whole rows of 13\n"},
  };
  const struct Commands {
    const char* name;
    std::string text;
    const std::string& failed;
  } commands[] = {
      {"tables", "PRINTFOR STEP\nSTEPS 2 4\nELEMENT FORCE 1001 1005\nELEMENT UTILIZAT PLASTIC 3001\n", kTablesFailed},
      {"step search", "LOADC 1 0.5\nELEMENT STRESS AXIAL 1001\n", kTablesFailed},
      {"series", "SURFD 218 0\n", kSeriesFailed},
  };
  for (const Width& w : widths) {
    SCOPED_TRACE(w.width);
    testsupport::ScratchDir dir;
    dbbuild::Model m = dbbuild::jacketModel();
    m.forTrov = false;
    ASSERT_EQ(m.array("MGLRES").once.ints.size(), 64u);
    ASSERT_EQ(m.array("TGLRES").once.reals.size(), 64u);
    dbbuild::setIntParam(m, "MXGLPR", w.width);
    writeDb(m, "jacket.raf");
    for (const Commands& c : commands) {
      SCOPED_TRACE(c.name);
      const testsupport::ProgramRun r = runTrov(c.text);
      EXPECT_EQ(r.status, 1) << r.screen;
      EXPECT_EQ(readFile("out.txt"), w.line + c.failed);
      // Nothing is said of steps read with the wrong width.
      EXPECT_EQ(r.screen.find("of the command file"), std::string::npos) << r.screen;
    }
  }
}

// A "LOADC" line whose search finds no step writes nothing and fails, and the screen
// names the load case and threshold with the largest load factor the case reaches in the steps
// searched (in time mode, load case 1 on steps with times, the latest time), or that no step of
// the case is there. A line that finds its step says nothing.
TEST(TrovStepSearch, ALoadCaseThatFindsNoStepIsNamed) {
  struct Row {
    const char* name;
    bool withTimes;
    std::string commands;
    std::string line;  // the screen line, empty for none
  } rows[] = {
      {"load case 1 never reaches 5", false, "LOADC 1 5\nELEMENT FORCE 1001\n",
       "   Line 1 of the command file asks for load case 1 from load factor 5, the largest load factor of load case "
       "1 in steps 1 to 4 is 1\n"},
      {"no load case 7", false, "LOADC 7 0\nELEMENT FORCE 1001\n",
       "   Line 1 of the command file asks for load case 7 from load factor 0, the database stores no step of load "
       "case 7 in steps 1 to 4\n"},
      {"a range that ends before the threshold", false, "STEPS 1 2\nLOADC 1 0.75\nSURFD 218 0\n",
       "   Line 2 of the command file asks for load case 1 from load factor 0.75, the largest load factor of load "
       "case 1 in steps 1 to 2 is 0.5\n"},
      {"a search after one that found nothing", false, "LOADC 1 5\nLOADC 1 0\nELEMENT FORCE 1001\n",
       "   Line 2 of the command file asks for load case 1 from load factor 0 in steps 0 to 0, which hold no step\n"},
      {"a time after the last step", true, "LOADC 1 12.5\nSURFD 218 0\n",
       "   Line 1 of the command file asks for a step from time 12.5, the latest stored time in steps 1 to 4 is "
       "10\n"},
      {"a step found", false, "LOADC 1 1\nSURFD 218 0\n", ""},
  };
  const dbbuild::Model plain = dbbuild::jacketModel(), timed = dbbuild::jacketDisplacedModel();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testsupport::ScratchDir dir;
    writeDb(r.withTimes ? timed : plain, "jacket.raf");
    const testsupport::ProgramRun run = runTrov(r.commands);
    if (r.line.empty()) {
      EXPECT_EQ(run.status, 0) << run.screen;
      EXPECT_EQ(run.screen.find("of the command file"), std::string::npos) << run.screen;
      EXPECT_NE(readFile("out.txt"), "");
    } else {
      EXPECT_EQ(run.status, 1) << run.screen;
      EXPECT_NE(run.screen.find(r.line + kNothingWritten), std::string::npos) << run.screen;
      const bool series = r.commands.find("SURFD") != std::string::npos;
      EXPECT_EQ(readFile("out.txt"), series ? "" : kTrovFailed);
    }
  }
}

// A database that stores no step (LSTSTO 0): the tables and the series write nothing and fail,
// and the screen says so once, on the line of a "STEPS" or "LOADC" command when there is one.
TEST(TrovStepSearch, ADatabaseThatStoresNoStepIsNamed) {
  const std::string alone = "   The database stores no step\n";
  struct Row {
    const char* name;
    std::string commands, line;
  } rows[] = {
      {"series", "SURFD 218 0\n", alone},
      {"tables", "PRINTFOR STEP\nELEMENT FORCE 1001 1005\nELEMENT STRESS MISES 1001\n", alone},
      {"tables of a step range", "STEPS 1 4\nELEMENT FORCE 1001\n",
       "   Line 1 of the command file asks for steps 1 to 4, the database stores no step\n"},
      {"a step search", "LOADC 1 0\nSURFD 218 0\n",
       "   Line 1 of the command file asks for load case 1 from load factor 0, the database stores no step\n"},
  };
  dbbuild::Model m = dbbuild::jacketModel();
  m.forTrov = false;
  dbbuild::setIntParam(m, "LSTSTO", 0);
  // No step record marks its step stored.
  std::vector<int64_t>& mglres = m.array("MGLRES").once.ints;
  for (std::size_t k = dms::mglres::kStored - 1; k < mglres.size(); k += static_cast<std::size_t>(m.param("MXGLPR")))
    mglres[k] = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testsupport::ScratchDir dir;
    writeDb(m, "jacket.raf");
    const testsupport::ProgramRun run = runTrov(r.commands);
    EXPECT_EQ(run.status, 1) << run.screen;
    EXPECT_NE(run.screen.find(r.line + kNothingWritten), std::string::npos) << run.screen;
    EXPECT_EQ(occurrences(run.screen, "stores no step"), 1u) << run.screen;
    const bool series = r.commands.find("SURFD") != std::string::npos;
    EXPECT_EQ(readFile("out.txt"), series ? "" : kTrovFailed);
  }
}

// A run whose output would hold no table row and no series line fails: the screen says why on
// the line that asks for it and then that nothing was written; the output file keeps its
// "IDENTIF" line, and the tables' run gets TROV's error line there (a series has closed the file:
// the line goes to the screen). The jacket stores steps 1 to 4; the coverage preset stores steps
// 1, 2, 4 and 5 of its five.
TEST(TrovOutcomes, RunsThatWriteNothingFail) {
  struct Row {
    const char* name;
    bool coverage;
    std::string commands, line;
  } rows[] = {
      {"a range after the last step", false, "STEPS 10 20\nELEMENT FORCE 1001 1005\n",
       "   Line 2 of the command file asks for steps 10 to 20, the database stores steps 1 to 4\n"},
      {"a range without its last step", false, "STEPS 2\nELEMENT FORCE 1001 1005\n",
       "   Line 2 of the command file asks for steps 2 to 0, the database stores steps 1 to 4\n"},
      {"a range given backwards", false, "STEPS 4 2\nELEMENT FORCE 1001 1005\n",
       "   Line 2 of the command file asks for steps 4 to 2, the database stores steps 1 to 4\n"},
      {"a load factor never reached", false, "LOADC 1 5\nELEMENT FORCE 1001 1005\n",
       "   Line 2 of the command file asks for load case 1 from load factor 5, the largest load factor of load case "
       "1 in steps 1 to 4 is 1\n"},
      {"a series on a range after the last step", false, "STEPS 10 20\nSURFD 218 0\n",
       "   Line 2 of the command file asks for steps 10 to 20, the database stores steps 1 to 4\n"},
      {"an ELEMENT line without numbers", false, "ELEMENT FORCE\n",
       "   Line 2 of the command file lists no element numbers after ELEMENT FORCE\n"},
      {"a two-word kind without numbers", false, "ELEMENT STRESS AXIAL ! none\n",
       "   Line 2 of the command file lists no element numbers after ELEMENT STRESS AXIAL\n"},
      {"a step that is not stored", true, "STEPS 3 3\nELEMENT FORCE 101 102\n",
       "   Line 2 of the command file asks for steps 3 to 3, step 3 is not stored\n"},
  };
  const dbbuild::Model jacket = dbbuild::jacketModel(), coverage = dbbuild::coverageModel();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testsupport::ScratchDir dir;
    writeDb(r.coverage ? coverage : jacket, "jacket.raf");
    const testsupport::ProgramRun run = runTrov("IDENTIF kept\n" + r.commands);
    EXPECT_EQ(run.status, 1) << run.screen;
    EXPECT_NE(run.screen.find(r.line + kNothingWritten), std::string::npos) << run.screen;
    const bool series = r.commands.find("SURFD") != std::string::npos;
    EXPECT_EQ(readFile("out.txt"), "IDENTIF kept\n" + (series ? "" : kTrovFailed));
  }
}

// "LOADC" compares the threshold as typed: 0.75 is the load factor of the jacket's step 3, stored
// as exactly 0.75, and finds that step in either notation.
TEST(TrovStepSearch, ADecimalThresholdFindsTheStepStoredAtIt) {
  for (const char* threshold : {"0.75", "7.5E-1", ".75", "0.750"}) {
    SCOPED_TRACE(threshold);
    testsupport::ScratchDir dir;
    writeDb(dbbuild::jacketModel(), "jacket.raf");
    const testsupport::ProgramRun run = runTrov(std::string("LOADC 1 ") + threshold + "\nELEMENT FORCE 1001 1001\n");
    EXPECT_EQ(run.status, 0) << run.screen;
    EXPECT_EQ(readFile("out.txt").substr(0, 26), "Load Case/Step:    1 /   3");
  }
}

// "SURFD" series that fail at their first frame say why on the screen; the output file keeps the
// routines' own lines. Code 275 on the displaced jacket, a database of a version whose rotated axes
// are filled by a displacement frame, comes before any such frame (a run holds one series); a
// word where the code belongs reads as code 0, and the screen names the word instead.
TEST(TrovSurfd, RefusedSeriesSayWhy) {
  const std::string routines = "\n  *** ERROR IN XMOV00 ***\n" + kSeriesFailed;
  struct Row {
    const char* name;
    bool displaced;
    std::string commands, line;
  } rows[] = {
      {"rotated axes before a displacement frame", true, "SURFD 275 0\n",
       "   SURFD code 275 needs on a database of this version the rotated axes of a displacement frame earlier in "
       "the run, and a Trov run holds one series\n"},
      {"a code that is a word", false, "SURFD abc\n",
       "   Line 1 of the command file gives SURFD the code ABC, which is not a number\n"},
      {"a parameter that is a word", false, "SURFD 201 x1\n",
       "   Line 1 of the command file gives SURFD the parameter X1, which is not a number\n"},
  };
  const dbbuild::Model plain = dbbuild::jacketModel(), displaced = dbbuild::jacketDisplacedModel();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testsupport::ScratchDir dir;
    writeDb(r.displaced ? displaced : plain, "jacket.raf");
    const testsupport::ProgramRun run = runTrov(r.commands);
    EXPECT_EQ(run.status, 1) << run.screen;
    EXPECT_NE(run.screen.find(r.line), std::string::npos) << run.screen;
    EXPECT_EQ(run.screen.find("SURFD code not known"), std::string::npos) << run.screen;
    EXPECT_EQ(readFile("out.txt"), routines);
  }
}

// Table runs whose reason was only in the output file say it on the screen; the file keeps its
// lines. The jacket has no element 9999; an "ELEMENT" kind of two words whose second word is left
// out asks for no table, and its line says what the kind takes.
TEST(TrovOutcomes, TableFailuresSayWhyOnTheScreen) {
  struct Row {
    const char* name;
    std::string commands;
    int status;
    std::string line;    // the screen line
    std::string output;  // the output file ("" : not checked)
  } rows[] = {
      {"a mistyped element", "ELEMENT FORCE 1001 9999\n", 1,
       "   ELEMENT FORCE names the element 9999, which the database does not hold\n",
       "***Error in Trov_BeamForce00 \n   Nonexisten Element :       9999\n" + kTablesFailed},
      {"a mistyped element of a stress table", "ELEMENT STRESS AXIAL 9999 1001\n", 1,
       "   ELEMENT STRESS AXIAL names the element 9999, which the database does not hold\n",
       "***Error in Trov_BeamForce00 \n   Nonexisten Element :       9999\n" + kTablesFailed},
      {"the stress kind left out", "ELEMENT STRESS 1001 1005\n", 1,
       "   Line 1 of the command file names no kind after ELEMENT STRESS: it takes MISES or AXIAL\n"
       "   Nothing in the command file was understood: no table and no series written\n",
       kTrovFailed},
      {"the utilisation kind left out", "ELEMENT UTILIZAT 1001 1005\n", 1,
       "   Line 1 of the command file names no kind after ELEMENT UTILIZAT: it takes ELASTIC or PLASTIC\n"
       "   Nothing in the command file was understood: no table and no series written\n",
       kTrovFailed},
      {"the kind left out before a continuation line", "ELEMENT UTIL\n1001 1005\nELEMENT FORCE 1001 1001\n", 0,
       "   Line 1 of the command file names no kind after ELEMENT UTIL: it takes ELASTIC or PLASTIC\n", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testsupport::ScratchDir dir;
    writeDb(dbbuild::jacketModel(), "jacket.raf");
    const testsupport::ProgramRun run = runTrov(r.commands);
    EXPECT_EQ(run.status, r.status) << run.screen;
    EXPECT_NE(run.screen.find(":  " + r.line), std::string::npos) << run.screen;
    if (!r.output.empty()) {
      EXPECT_EQ(readFile("out.txt"), r.output);
    }
  }
}

// Codes 239 and 240 read an array name packed in words 1 and 2 of the parameter record, and 239
// the indices of an entry in words 3 to 5; a series gives word 1 alone (its parameter), and 0
// packs no name. On every preset the run fails at status 1, the screen says so, and the output
// file keeps the routines' lines.
TEST(TrovSurfd, NamedArrayCodesSayWhatASeriesCannotGive) {
  const std::string line239 = "   SURFD code 239 reads the name of an array packed in words 1 and 2 of its parameter "
                              "record and the indices of an entry in words 3 to 5: a Trov series gives word 1 alone\n";
  const std::string line240 = "   SURFD code 240 reads the name of an array packed in words 1 and 2 of its parameter "
                              "record: a Trov series gives word 1 alone, and the parameter 0 packs no name\n";
  for (const dbbuild::Preset& p : dbbuild::presets()) {
    SCOPED_TRACE(p.name);
    testsupport::ScratchDir dir;
    dbbuild::Model m = p.make(20, 2);
    writeDb(m, "jacket.raf");
    for (const auto& [command, line] : {std::pair{"SURFD 239 0\n", line239}, std::pair{"SURFD 240 0\n", line240}}) {
      SCOPED_TRACE(command);
      const testsupport::ProgramRun run = runTrov(command);
      EXPECT_EQ(run.status, 1) << run.screen;
      // A database without the arrays every call locates says so instead, at the display mesh.
      if (run.screen.find("which the database does not hold") != std::string::npos) continue;
      EXPECT_NE(run.screen.find(line), std::string::npos) << run.screen;
      EXPECT_TRUE(readFile("out.txt").ends_with("\n  *** ERROR IN XMOV00 ***\n" + kSeriesFailed)) << readFile("out.txt");
    }
  }
}

}  // namespace
