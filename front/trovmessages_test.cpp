// Runs the real trov program as a user would (answers on standard input, a scratch folder) on
// runs that fail or ask for nothing: the screen says what went wrong and where, the exit status
// says so, and no run touches a file the user did not name (a fort.N that exists beforehand
// stays as it was, byte for byte, and no new one appears).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dbbuild/dbbuild.h"
#include "dbbuild/rawfile_testing.h"
#include "front/trovtest_testing.h"
#include "testsupport/programrun.h"
#include "testsupport/testsupport.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;
using trovtest::writeDb;

// The coverage model with MSTRU as an identifier list whose header names unit 20 as its message
// unit and leaves no room for another identifier, so that storing a new name writes the list's
// refusal to that unit.
void writeDamagedListDb(const std::string& path) {
  dbbuild::Model m = dbbuild::coverageModel();
  m.mstruForm = dbbuild::MstruForm::IdList;
  writeDb(m, path);
  std::string f = readFile(path);
  using dbbuild::testing::dataOffset;
  using dbbuild::testing::putWordAt;
  using dbbuild::testing::wordAt;
  // MSTRU's word 2 holds the list's offset o, word o+1 its capacity, o+2 its unit and o+3 its
  // count.
  const int32_t key = dbbuild::rafKey(m, "MSTRU", 0);
  const int32_t o = wordAt(f, dataOffset(f, key, 2));
  putWordAt(f, dataOffset(f, key, o + 2), 20);
  putWordAt(f, dataOffset(f, key, o + 1), wordAt(f, dataOffset(f, key, o + 3)));
  writeFile(path, f);
}

// The identifiers of the coverage model's list: ID-MARK, ID-OFFS and every parameter.
int listCount() {
  const dbbuild::Model m = dbbuild::coverageModel();
  return 2 + static_cast<int>(m.ints.size() + m.reals.size());
}
std::string i6(int v) {
  const std::string t = std::to_string(v);
  return std::string(6 - t.size(), ' ') + t;
}

const std::string kPrompts =
    " Give Raf File Name (incl extens.) :   Give Input File (commands) name   :   Give Output File Name             :  ";
const std::string kTrovError = "\n  *** ERROR IN TROV    ***\n";
const std::string kMtrov = "\n Return value from mtrov: -1 \n";

struct Row {
  const char* name;
  std::string commands;   // the command file cmd.txt
  std::string answers;    // keyboard
  std::string size;       // size argument
  int status;
  std::string screenEnd;  // what the screen ends with
  std::string output;     // out.txt afterwards ("-": not there)
};

// Every row runs among pre-existing fort.N files; the database is the sample jacket (jacket.raf),
// the coverage model (cov.raf) or the coverage model with a damaged MSTRU list (list.raf).
void runRows(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testsupport::ScratchDir dir;
    writeDb(dbbuild::jacketModel(), "jacket.raf");
    writeDb(dbbuild::coverageModel(), "cov.raf");
    writeDamagedListDb("list.raf");
    writeFile("cmd.txt", row.commands);
    testsupport::writeFortFiles();
    const testsupport::ProgramRun r = testsupport::runProgram("front/trov", row.size, row.answers);
    EXPECT_EQ(r.status, row.status) << r.screen;
    ASSERT_GE(r.screen.size(), row.screenEnd.size()) << r.screen;
    EXPECT_EQ(r.screen.substr(r.screen.size() - row.screenEnd.size()), row.screenEnd);
    if (row.output == "-")
      EXPECT_FALSE(std::filesystem::exists("out.txt"));
    else
      EXPECT_EQ(readFile("out.txt"), row.output);
    testsupport::expectFortFilesKept();
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(".")) ++files;
    // The three databases, cmd.txt, answers.txt, screen.txt and the 99 fort files, and out.txt.
    EXPECT_EQ(files, 105 + (row.output == "-" ? 0 : 1));
  }
}

// Runs that fail at start-up, or in the series: the screen names the file and the reason, and a
// failure whose lines went to the output file ends the screen with that file's name.
TEST(TrovMessages, FailingRunsSayWhyAndKeepEveryOtherFile) {
  const std::string inOut = "   The messages of this run are in out.txt\n";
  runRows({
      // The series fails for a missing array: the lines go to the output file, TROV's last.
      {"series without its array", "SURFD 206 7\n", "jacket.raf\ncmd.txt\nout.txt\n", "0.5", 1, kMtrov + inOut,
       "*** ERROR IN ARREC1 ***\nError During Recallin Array: MFRACT\n\n  *** ERROR IN XMOV00 ***\n\n"
       "  *** ERROR IN Trov_SurfData ***\n" + kTrovError},
      {"unknown SURFD code", "SURFD 999 0\n", "jacket.raf\ncmd.txt\nout.txt\n", "0.5", 1,
       "   SURFD code not known: 999\n" + kMtrov + inOut,
       "\n  *** ERROR IN XMOV00 ***\n\n  *** ERROR IN Trov_SurfData ***\n" + kTrovError},
      {"missing database", "SURFD 206 7\n", "none.raf\ncmd.txt\nout.txt\n", "0.5", 1,
       "*** ERROR IN INIRAF ***\nError Opening raf_file   : none.raf\n" + kTrovError + kMtrov, "-"},
      {"missing command file", "", "cov.raf\nnone.txt\nout.txt\n", "0.5", 1,
       kPrompts + "   Command file cannot be opened: none.txt: No such file or directory\n" + kTrovError + kMtrov, "-"},
      // Blanks before and after an answer are no part of the name: cmd.txt is read and out.txt
      // written (the file count would show a file " out.txt").
      {"file names with blanks around them", "", " cov.raf \n cmd.txt \n\tout.txt  \n", "0.5", 1,
       kPrompts + "   The command file asks for no table and no series\n" + kMtrov + inOut, kTrovError},
      {"answers end before the command file", "", "cov.raf\n", "0.5", 1,
       kPrompts + "   No command file name was given\n" + kTrovError + kMtrov, "-"},
      {"answers end before the output file", "", "cov.raf\ncmd.txt\n", "0.5", 1,
       kPrompts + "   No output file name was given\n" + kTrovError + kMtrov, "-"},
      {"output is the database", "", "cov.raf\ncmd.txt\ncov.raf\n", "0.5", 1,
       kPrompts + "   The output file is the database: cov.raf\n" + kTrovError + kMtrov,
       "-"},
      {"output is the command file", "", "cov.raf\ncmd.txt\ncmd.txt\n", "0.5", 1,
       kPrompts + "   The output file is the command file: cmd.txt\n" + kTrovError + kMtrov,
       "-"},
      // The data management's lines before the output file is open go to the screen.
      // 1000 words, fewer than the 3471 of the set-up for Trov's 200 array names.
      {"work space too small", "", "cov.raf\ncmd.txt\nout.txt\n", "0.001", 1,
       "*** ERROR IN INIDMS ***\n" + kTrovError + kMtrov + "   The size argument 0.001 is too small: the least size that starts the program is 0.01 (million words)\n", "-"},
      {"size argument in hexadecimal", "", "", "0x10", 1,
       "\n The nwiwa value (0) is zero or negative! \n" "   The size argument 0x10 is not a number\n", "-"},
      {"size argument too large", "", "", "1e9", 1,
       "\n The nwiwa value (-2147483648) is zero or negative! \n"
       "   The size argument 1e9 is too large: the largest is 2147 (million words)\n",
       "-"},
      {"size argument not a number", "", "", "abc", 1,
       "\n The nwiwa value (0) is zero or negative! \n   The size argument abc is not a number\n", "-"},
      // A list that names unit 20 and cannot take the series' own name: its refusal goes to the
      // output file, where the series' and TROV's lines follow.
      {"MSTRU list naming unit 20", "SURFD 206 0\n", "list.raf\ncmd.txt\nout.txt\n", "0.5", 1, kMtrov + inOut,
       "\n  *** ERROR IN IDADD  ***\n\n    Number of IDS exceeds maximum of : " + i6(listCount()) +
           "\n\n  *** ERROR IN PTSTRU ***\n      PARAMETER NOT FOUND:LUNRAF\n      LEAVING PTSTRU\n\n\n\n" +
           kTrovError},
  });
}

// Command-file lines that are not understood, and step ranges that hold no stored step, each get
// a screen line; a run in which nothing was understood fails.
TEST(TrovMessages, LinesNotUnderstoodAndEmptyStepRanges) {
  const std::string inOut = "   The messages of this run are in out.txt\n";
  const std::string kNothingWritten = "   No table row and no series line written\n";
  const std::string last = std::to_string(dbbuild::coverageModel().lastStep);
  runRows({
      {"nothing understood",
       "SURFF 218 0\n! a comment line\nELEMNT FORCE 101\nELEMENT STRESS VONMISES 101\n101 102\n",
       "cov.raf\ncmd.txt\nout.txt\n", "0.5", 1,
       kPrompts +
           "   Line 1 of the command file is not understood: SURFF\n"
           "   Line 3 of the command file is not understood: ELEMNT\n"
           "   Line 4 of the command file is not understood: VONMISES\n"
           "   Nothing in the command file was understood: no table and no series written\n" +
           kMtrov + inOut,
       kTrovError},
      // "ELEMENT" is compared as the whole word, as "STEPS" is.
      {"a longer ELEMENT word", "ELEMENTS FORCE 101 102\n", "cov.raf\ncmd.txt\nout.txt\n", "0.5", 1,
       kPrompts +
           "   Line 1 of the command file is not understood: ELEMENTS\n"
           "   Nothing in the command file was understood: no table and no series written\n" +
           kMtrov + inOut,
       kTrovError},
      {"an unknown table kind", "ELEMENT UTILISATION TOTAL 101\n", "cov.raf\ncmd.txt\nout.txt\n", "0.5", 1,
       kPrompts +
           "   Line 1 of the command file is not understood: TOTAL\n"
           "   Nothing in the command file was understood: no table and no series written\n" +
           kMtrov + inOut,
       kTrovError},
      // A range that holds no stored step writes nothing: the run fails.
      {"steps beyond the database", "STEPS 10 20\nELEMENT FORCE 101\n", "cov.raf\ncmd.txt\nout.txt\n", "0.5", 1,
       kPrompts + "   Line 1 of the command file asks for steps 10 to 20, the database stores steps 1 to " + last + "\n" +
           kNothingWritten + kMtrov + inOut,
       kTrovError},
      {"steps in the wrong order", "IDENTIF run\nSTEPS 3 2\nSURFF\nELEMENT FORCE 101\n", "cov.raf\ncmd.txt\nout.txt\n", "0.5", 1,
       kPrompts + "   Line 2 of the command file asks for steps 3 to 2, the database stores steps 1 to " + last + "\n" +
           "   Line 3 of the command file is not understood: SURFF\n" + kNothingWritten + kMtrov + inOut,
       "IDENTIF run\n" + kTrovError},
      // An empty command file asks for nothing: the run fails.
      {"empty command file", "", "cov.raf\ncmd.txt\nout.txt\n", "0.5", 1,
       kPrompts + "   The command file asks for no table and no series\n" + kMtrov + inOut, kTrovError},
  });
}

}  // namespace
