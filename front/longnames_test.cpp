// Runs the four real programs on answers longer than the texts that hold them: the answer is
// refused before any file is opened or created, the screen names the prompt and the limit, and
// the run fails. Answers of exactly the limit still work (names of that length made of "./"
// steps, as one file-name component holds at most 255 bytes).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "dbbuild/corvmodel.h"
#include "dbbuild/dbbuild.h"
#include "dbbuild/seamodel.h"
#include "testsupport/programrun.h"
#include "testsupport/testsupport.h"

namespace {

using testsupport::writeFile;
namespace fs = std::filesystem;

// A name of exactly n characters that names stem in the working folder: "./" steps (one "//"
// when the parity needs it) before stem.
std::string dotted(std::size_t n, const std::string& stem) {
  std::size_t rest = n - stem.size();
  std::string s;
  if (rest % 2 == 1) {
    s = ".//";
    rest -= 3;
  }
  for (; rest > 0; rest -= 2) s += "./";
  return s + stem;
}

// The files of the working folder (answers.txt and screen.txt are the test's own).
std::set<std::string> folder() {
  std::set<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(".")) {
    const std::string n = e.path().filename().string();
    if (n != "answers.txt" && n != "screen.txt") names.insert(n);
  }
  return names;
}

// The databases and input files that every case finds.
void writeInputs() {
  dbbuild::WriteOptions o;
  o.msgUnit = 0;
  std::string err;
  ASSERT_TRUE(dbbuild::writeDatabase(dbbuild::jacketModel(), "jacket.raf", o, err)) << err;
  ASSERT_TRUE(dbbuild::writeDatabase(dbbuild::linearSeaModel(), "sea.raf", o, err)) << err;
  ASSERT_TRUE(dbbuild::writeDatabase(dbbuild::corvaneModel(), "model.raf", o, err)) << err;
  writeFile("cmd.txt", "ELEMENT FORCE 1001\n");
  writeFile("disp.txt", "101 0.01 0 0 0 0 0\n");
}

// The refusal line of an answer to prompt that is too long.
std::string refusal(const std::string& prompt, std::size_t length, std::size_t limit) {
  return "\n   The answer to \"" + prompt + "\" is too long: " + std::to_string(length) + " characters, at most " +
         std::to_string(limit) + "\n";
}

const std::string kTrovRaf = "Give Raf File Name (incl extens.)", kTrovCmd = "Give Input File (commands) name",
                  kTrovOut = "Give Output File Name", kWavRaf = "Give RAF File Name Prefix",
                  kWavPlot = "Give Plot File Name Prefix", kCorvFirst = "First Zenop step to be written",
                  kK2vDisp = "Give file containing Displacements", kK2vOut = "File to write the processed data";
const std::string kTrovEnd = "\n  *** ERROR IN TROV    ***\n\n Return value from mtrov: -1 \n";
const std::string kWavEnd = "\n Return value from wavprof: -1 \n";
const std::string kCorvEnd = "\n  *** ERROR IN MCORVAN   ***\n\n Return value from mcorvan: -1 \n";
const std::string kK2vEnd = "\n *** ERROR *** \n";

TEST(LongNames, AnswerTooLongForItsTextIsRefusedBeforeAnyFileIsOpened) {
  struct Row {
    const char* name;
    std::string program;
    std::string answers;
    std::string screenEnd;  // the refusal line and the failure lines after it
  };
  // A number's digits beyond the 256th character would be cut off: 255 zeros and "12" (blanks
  // before an answer are no part of it).
  const std::string cutNumber = std::string(255, '0') + "12";
  const Row rows[] = {
      // The database library opens names of at most 255 characters.
      {"trov database", "front/trov", dotted(256, "jacket.raf") + "\ncmd.txt\nout.txt\n",
       refusal(kTrovRaf, 256, 255) + kTrovEnd},
      {"trov command file", "front/trov", "jacket.raf\n" + dotted(257, "cmd.txt") + "\nout.txt\n",
       refusal(kTrovCmd, 257, 256) + kTrovEnd},
      {"trov output file", "front/trov", "jacket.raf\ncmd.txt\n" + dotted(301, "out.txt") + "\n",
       refusal(kTrovOut, 301, 256) + kTrovEnd},
      {"trov output file one above", "front/trov", "jacket.raf\ncmd.txt\n" + dotted(257, "out.txt") + "\n",
       refusal(kTrovOut, 257, 256) + kTrovEnd},
      // wavprof adds ".raf" to the database answer and "_" and three digits to the plot prefix.
      {"wavprof database", "wavprof/wavprof", dotted(252, "sea") + "\nlin\n0 0.5 0.5\n5 -5\nno\n",
       refusal(kWavRaf, 252, 251) + "\n  *** ERROR IN wavprof   ***\n" + kWavEnd},
      {"wavprof plot prefix", "wavprof/wavprof", "sea\n" + dotted(253, "lin") + "\n0 0.5 0.5\n5 -5\nno\n",
       refusal(kWavPlot, 253, 252) + kWavEnd},
      // corvane adds ".raf" to the database answer.
      {"corvane database", "corvane/corvane", dotted(252, "model") + "\nout.qex\n\n\n",
       refusal(kWavRaf, 252, 251) + kCorvEnd},
      {"corvane output file", "corvane/corvane", "model\n" + dotted(257, "out.qex") + "\n\n\n",
       refusal(kTrovOut, 257, 256) + kCorvEnd},
      {"corvane step answer", "corvane/corvane", "model\nout.qex\n" + cutNumber + "\n\n",
       refusal(kCorvFirst, 257, 256) + kCorvEnd},
      // K2V's label file adds ".znl" to the displacement-file name: its answers hold 252.
      {"k2v displacement file", "k2v/k2v", dotted(257, "disp.txt") + "\nout.dat\nP\n\n",
       refusal(kK2vDisp, 257, 252) + kK2vEnd},
      {"k2v label file name", "k2v/k2v", dotted(253, "disp.txt") + "\nout.dat\nP\n\n",
       refusal(kK2vDisp, 253, 252) + kK2vEnd},
      {"k2v output file", "k2v/k2v", "disp.txt\n" + dotted(257, "out.dat") + "\nP\n\n",
       refusal(kK2vOut, 257, 252) + kK2vEnd},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testsupport::ScratchDir dir;
    writeInputs();
    const std::set<std::string> before = folder();
    const testsupport::ProgramRun r = testsupport::runProgram(row.program, "0.5", row.answers);
    EXPECT_EQ(r.status, 1) << r.screen;
    ASSERT_GE(r.screen.size(), row.screenEnd.size()) << r.screen;
    EXPECT_EQ(r.screen.substr(r.screen.size() - row.screenEnd.size()), row.screenEnd);
    EXPECT_EQ(folder(), before);
  }
}

TEST(LongNames, AnswersOfExactlyTheLimitWork) {
  struct Row {
    const char* name;
    std::string program;
    std::string answers;
    std::vector<std::string> written;  // files the run creates
  };
  const Row rows[] = {
      {"trov", "front/trov",
       dotted(255, "jacket.raf") + "\n" + dotted(256, "cmd.txt") + "\n" + dotted(256, "out.txt") + "\n",
       {"out.txt"}},
      {"wavprof", "wavprof/wavprof", dotted(251, "sea") + "\n" + dotted(252, "lin") + "\n0 0.5 0.5\n5 -5\nno\n",
       {"lin", "lin_001", "raf.log"}},
      {"corvane", "corvane/corvane", dotted(251, "model") + "\n" + dotted(256, "out.qex") + "\n\n\n", {"out.qex"}},
      {"k2v", "k2v/k2v", dotted(252, "disp.txt") + "\n" + dotted(252, "out.dat") + "\nP\n\n",
       {"out.dat", "disp.txt.znl"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testsupport::ScratchDir dir;
    writeInputs();
    std::set<std::string> expected = folder();
    expected.insert(row.written.begin(), row.written.end());
    const testsupport::ProgramRun r = testsupport::runProgram(row.program, "0.5", row.answers);
    EXPECT_EQ(r.status, 0) << r.screen;
    EXPECT_EQ(folder(), expected) << r.screen;
  }
}

}  // namespace
