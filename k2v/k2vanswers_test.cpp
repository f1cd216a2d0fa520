// Runs the real k2v with answers that it refuses or that never come: the screen names the answer
// after the error end and says which files are not complete; the files keep their format but do
// not end as finished files do.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dms/luntab.h"
#include "testsupport/programrun.h"
#include "testsupport/testsupport.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;

const std::string kP1 = " Give file containing Displacements:  ";
const std::string kP2 = " File to write the processed data  :  ";
const std::string kP3 = " Prescribed or Force+spring       ? ";
const std::string kP4 = " Load Case number                 : ";
const std::string kP5 = " Spring Stiffness  / 1.0E12/      : ";
const std::string kP6 = " Number to be added to all IDs    : ";
const std::string kSummary =
    "#     Number of Nodes   :      1\n"
    "#     Load Case number  :     10\n";
const std::string kForce = kSummary + "#     Selected method   :  Force + Spring\n";
const std::string kError = "\n *** ERROR *** \n";
const std::string kBothIncomplete = " The files out.dat and disp.txt.znl are not complete\n";

// The processed-data file from its third line on (the second holds the date).
const std::string kFileHead = "#     Displacement file : disp.txt\n";
const std::string kEndIncomplete = "'\n'    ------  not complete: the run failed -----\n";

std::string fromThirdLine(const std::string& text) {
  const std::size_t at = text.find(kFileHead);
  return at == std::string::npos ? text : text.substr(at);
}

TEST(K2VAnswers, RefusedOrMissingAnswerIsNamed) {
  struct Row {
    const char* name;
    std::string answers;
    std::string screenTail;  // from the first prompt of the tail on
    std::string out;         // the processed-data file from its third line; "-" for no file
    std::string label;       // the label file; "-" for no file
  };
  const std::string started = kFileHead + kSummary;  // the file after the load case
  const Row rows[] = {
      {"a load case that is a word", "disp.txt\nout.dat\nP\n  twenty  \n",
       kP3 + kP4 + kError + " The load case answer is not a whole number: twenty\n" + kBothIncomplete,
       kFileHead + kEndIncomplete, ""},
      {"a load case with a point", "disp.txt\nout.dat\nP\n1.5\n",
       kP4 + kError + " The load case answer is not a whole number: 1.5\n" + kBothIncomplete,
       kFileHead + kEndIncomplete, ""},
      {"a load case beyond 32 bits", "disp.txt\nout.dat\nF\n-99999999999\n",
       kP4 + kError + " The load case answer is out of range: -99999999999\n" + kBothIncomplete,
       kFileHead + kEndIncomplete, ""},
      {"a spring stiffness that is a word", "disp.txt\nout.dat\nF\n\nstiff\n",
       kP4 + kForce + kP5 + kError + " The spring stiffness answer is not a number: stiff\n" + kBothIncomplete,
       started + kEndIncomplete, " BeginLabel \n"},
      {"a spring stiffness beyond the reals", "disp.txt\nout.dat\nF\n\n1E999\n",
       kP5 + kError + " The spring stiffness answer is out of range: 1E999\n" + kBothIncomplete,
       started + kEndIncomplete, " BeginLabel \n"},
      {"an ID add that is a word", "disp.txt\nout.dat\nF\n\n\nabc\n",
       kP5 + kP6 + kError + " The ID add answer is not a whole number: abc\n" + kBothIncomplete,
       started + kEndIncomplete, " BeginLabel \n"},
      {"input ends after the file names", "disp.txt\nout.dat\n",
       kP1 + kP2 + kP3 + kError + " The input ended without an answer for the method\n" + kBothIncomplete,
       kFileHead + kEndIncomplete, ""},
      {"input ends after the method", "disp.txt\nout.dat\nP\n",
       kP3 + kP4 + kError + " The input ended without an answer for the load case\n" + kBothIncomplete,
       kFileHead + kEndIncomplete, ""},
      {"input ends after the load case", "disp.txt\nout.dat\nF\n\n",
       kP4 + kForce + kP5 + kError + " The input ended without an answer for the spring stiffness\n" +
           kBothIncomplete,
       started + kEndIncomplete, " BeginLabel \n"},
      {"input ends after the spring stiffness", "disp.txt\nout.dat\nF\n\n\n",
       kP5 + kP6 + kError + " The input ended without an answer for the ID add\n" + kBothIncomplete,
       started + kEndIncomplete, " BeginLabel \n"},
      {"input ends after the displacement file", "disp.txt\n",
       kP1 + kP2 + kError + " The input ended without an answer for the processed-data file name\n", "-", "-"},
      {"no input at all", "",
       kP1 + kError + " The input ended without an answer for the displacement file name\n", "-", "-"},
      // The keyboard reads lines of up to 2^20 characters.
      {"a load case line too long to read", "disp.txt\nout.dat\nP\n" + std::string((1 << 20) + 2, '1') + "\n",
       kP4 + kError + " The answer for the load case cannot be read: " + dms::unitStatusText(dms::UNIT_LINE_TOO_LONG) +
           "\n" + kBothIncomplete,
       kFileHead + kEndIncomplete, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testsupport::ScratchDir dir;
    writeFile("disp.txt", "101 0.01 0 0 0 0 0\n");
    const testsupport::ProgramRun r = testsupport::runProgram("k2v/k2v", "", row.answers);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.screen.ends_with(row.screenTail)) << r.screen;
    if (row.out == "-") {
      EXPECT_FALSE(std::filesystem::exists("out.dat"));
    } else {
      EXPECT_EQ(fromThirdLine(readFile("out.dat")), row.out);
    }
    if (row.label == "-") {
      EXPECT_FALSE(std::filesystem::exists("disp.txt.znl"));
    } else {
      EXPECT_EQ(readFile("disp.txt.znl"), row.label);
    }
  }
}

// The answers that are taken, at the edges of the refusals: blanks keep the defaults, a signed
// integer and an exponent are numbers; the files end as finished files do.
TEST(K2VAnswers, AcceptedAnswersEndTheFilesAsFinished) {
  testsupport::ScratchDir dir;
  writeFile("disp.txt", "101 0.01 0 0 0 0 0\n");
  const testsupport::ProgramRun r = testsupport::runProgram("k2v/k2v", "", "disp.txt\nout.dat\nf\n +20 \n2.5e3\n-7\n");
  EXPECT_EQ(r.status, 0) << r.screen;
  EXPECT_TRUE(r.screen.ends_with(kP6)) << r.screen;
  const std::string out = readFile("out.dat");
  EXPECT_NE(out.find("#     Load Case number  :     20\n"
                     "#     Spring Stiffness  :     2.50E+03\n"
                     "#     ID Add            :         -7\n"),
            std::string::npos)
      << out;
  EXPECT_TRUE(out.ends_with("'\n'    ------  e o f -----\n")) << out;
  EXPECT_TRUE(readFile("disp.txt.znl").ends_with(" NodeLabel        101 F+S \n EndLabel   \n"));
}

}  // namespace
