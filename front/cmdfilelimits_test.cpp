// Runs the real trov program on the sample jacket with command files that run past column 132,
// the last column the command reader takes, and with command files that ask for no table and no
// series. A word cut at column 132 stops the run; whole words beyond it are named as not read;
// comments and "IDENTIF" lines beyond it are harmless. A command file that asks for nothing fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbbuild/dbbuild.h"
#include "testsupport/programrun.h"
#include "testsupport/testsupport.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;

const std::string kPrompts =
    " Give Raf File Name (incl extens.) :   Give Input File (commands) name   :   Give Output File Name             :  ";
const std::string kFailed = "\n Return value from mtrov: -1 \n   The messages of this run are in out.txt\n";
const std::string kTrovError = "\n  *** ERROR IN TROV    ***\n";
const std::string kOptionsError = "***Error in Trov_Read_Options\n";
const std::string kNothingAsked = "   The command file asks for no table and no series\n";

// text padded with blanks so that word begins in column col (1-based).
std::string at(std::string text, std::size_t col, const std::string& word) {
  text.resize(col - 1, ' ');
  return text + word;
}

// "ELEMENT FORCE 1 2 ... 45": 139 columns, "43" in columns 132 and 133.
std::string forceOneTo45() {
  std::string s = "ELEMENT FORCE";
  for (int k = 1; k <= 45; ++k) s += " " + std::to_string(k);
  return s;
}

struct Row {
  const char* name;
  std::string commands;  // the command file
  int status;
  std::string screen;    // the screen after the prompts
  std::string output;    // out.txt; "=" followed by commands: the output of a run of those
};

void runRows(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testsupport::ScratchDir dir;
    dbbuild::WriteOptions o;
    o.msgUnit = 0;
    std::string err;
    ASSERT_TRUE(dbbuild::writeDatabase(dbbuild::jacketModel(), "jacket.raf", o, err)) << err;
    std::string expected = row.output;
    if (expected.starts_with("=")) {
      writeFile("cmd.txt", expected.substr(1));
      const testsupport::ProgramRun plain = testsupport::runProgram("front/trov", "0.5", "jacket.raf\ncmd.txt\nout.txt\n");
      ASSERT_EQ(plain.status, 0) << plain.screen;
      expected = readFile("out.txt");
      ASSERT_FALSE(expected.empty());
    }
    writeFile("cmd.txt", row.commands);
    const testsupport::ProgramRun r = testsupport::runProgram("front/trov", "0.5", "jacket.raf\ncmd.txt\nout.txt\n");
    EXPECT_EQ(r.status, row.status) << r.screen;
    const std::size_t p = r.screen.find(kPrompts);
    ASSERT_NE(p, std::string::npos) << r.screen;
    EXPECT_EQ(r.screen.substr(p + kPrompts.size()), row.screen);
    EXPECT_EQ(readFile("out.txt"), expected);
  }
}

TEST(TrovCommandFile, LinesPastColumn132) {
  const std::string legs = "ELEMENT FORCE 1001 3001\n";
  // "3001" in columns 129 to 132, then 1005 beyond.
  const std::string to132 = at("ELEMENT FORCE 1001", 129, "3001");
  // "IDENTIF" and 22 words " storm": 139 columns, a word across column 132.
  std::string storm = "IDENTIF";
  for (int k = 0; k < 22; ++k) storm += " storm";
  // 1003 lines blank to column 132, a word in columns 133 to 136: the first 1000 are named, the
  // others counted.
  std::string blankTo132, named;
  for (int k = 1; k <= 1003; ++k) {
    blankTo132 += at("", 133, "1005") + "\n";
    if (k <= 1000) named += "   Line " + std::to_string(k) + " of the command file runs past column 132: columns 133 to 136 are not read\n";
  }
  runRows({
      {"many lines of words beyond 132 blank columns", blankTo132 + legs, 0,
       named + "   3 more lines of the command file run past column 132: columns beyond it are not read\n", "=" + legs},
      {"a number cut to a shorter one", forceOneTo45() + "\n", 1,
       "   Line 1 of the command file runs past column 132, which cuts the word 43 to 4: no table and no series "
       "written\n" + kFailed,
       kOptionsError + kTrovError},
      {"a cut number on a continuation line", "IDENTIF cut\nELEMENT FORCE 1001\n" + at("3001", 131, "1005") + "\n", 1,
       "   Line 3 of the command file runs past column 132, which cuts the word 1005 to 10: no table and no series "
       "written\n" + kFailed,
       "IDENTIF cut\n" + kOptionsError + kTrovError},
      {"a cut step number", at("STEPS 1", 132, "40") + "\n" + legs, 1,
       "   Line 1 of the command file runs past column 132, which cuts the word 40 to 4: no table and no series "
       "written\n" + kFailed,
       kOptionsError + kTrovError},
      {"a cut word is shown with ? for bytes that are not printable", at("STEPS 1", 131, "4\x01" "0") + "\n" + legs, 1,
       "   Line 1 of the command file runs past column 132, which cuts the word 4?0 to 4?: no table and no series "
       "written\n" + kFailed,
       kOptionsError + kTrovError},
      {"whole words beyond", to132 + " 1005 4001\n", 0,
       "   Line 1 of the command file runs past column 132: columns 133 to 142 are not read\n", "=" + legs},
      {"a comma in column 133", to132 + ",1005\n", 0,
       "   Line 1 of the command file runs past column 132: columns 133 to 137 are not read\n", "=" + legs},
      {"words beyond 132 blank columns", legs + at("", 135, "ELEMENT FORCE 1005") + "\n", 0,
       "   Line 2 of the command file runs past column 132: columns 133 to 152 are not read\n", "=" + legs},
      {"words beyond, a comment after them", at(legs.substr(0, legs.size() - 1), 134, "1005 ! the third leg") + "\n", 0,
       "   Line 1 of the command file runs past column 132: columns 133 to 137 are not read\n", "=" + legs},
      {"a ! comment across column 132", at("ELEMENT FORCE 1001 3001 ! legs", 125, "and the brace") + "\n", 0, "",
       "=" + legs},
      {"a ! comment beyond column 132", to132 + "! the brace\n", 0, "", "=" + legs},
      {"a # comment across column 132", at("STEPS 1 2 # storm", 130, "1005") + "\n" + legs, 0, "",
       "=STEPS 1 2\n" + legs},
      {"a comment line", at("' legs", 130, "1001 3001") + "\n" + legs, 0, "", "=" + legs},
      {"a long IDENTIF line", storm + "\n" + legs, 0, "", "=" + storm.substr(0, 80) + "\n" + legs},
  });
}

TEST(TrovCommandFile, FilesThatAskForNothing) {
  runRows({
      {"an empty file", "", 1, kNothingAsked + kFailed, kTrovError},
      {"comments only", "' one\n! two\n\n   \n# three\n", 1, kNothingAsked + kFailed, kTrovError},
      {"settings only", "IDENTIF settings\nPRINTFOR STEP\nSTEPS 1 4\nLOADC 1 0.7\nGLOBALF\nGLOBALD\n", 1,
       kNothingAsked + kFailed, "IDENTIF settings\n" + kTrovError},
      {"a setting and a misspelt keyword", "STEPS 1 2\nELEMNT FORCE 1001\n", 1,
       "   Line 2 of the command file is not understood: ELEMNT\n" + kNothingAsked + kFailed, kTrovError},
      {"a setting and a table kind not known", "PRINTFOR STEP\nELEMENT STRESS VONMISES 1001 3001\n", 1,
       "   Line 2 of the command file is not understood: VONMISES\n" + kNothingAsked + kFailed, kTrovError},
      {"words beyond the columns read only", at("STEPS 1 2", 133, "ELEMENT FORCE 1001") + "\n", 1,
       "   Line 1 of the command file runs past column 132: columns 133 to 150 are not read\n" + kNothingAsked +
           kFailed,
       kTrovError},
  });
}

}  // namespace
