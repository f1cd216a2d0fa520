// Runs the real k2v program with scripted answers and compares its files byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "testsupport/testsupport.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;

struct K2vRun {
  int status;
  std::string screen;
};

K2vRun runK2V(const std::string& answers) {
  writeFile("answers.txt", answers);
  std::string cmd = "'" + (testsupport::binaryDir() / "k2v" / "k2v").string() + "' < answers.txt > screen.txt 2>&1";
  int rc = std::system(cmd.c_str());
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, readFile("screen.txt")};
}

const char* kDisp =
    "# nodal displacements\n"
    "' second comment\n"
    "   \n"
    "101 0.01 0.0 -0.002 1E-3 +5 0\n"
    "-2.5   1 2 3 4 5 6\r\n";

// The date line is the only line that changes from run to run.
std::string maskDate(std::string text) {
  std::size_t at = text.find("Date : ");
  if (at == std::string::npos || at + 26 > text.size()) return text;
  const std::string shape = "dddd-dd-dd dd:dd:dd";
  for (std::size_t i = 0; i < shape.size(); ++i) {
    char c = text[at + 7 + i];
    if (shape[i] == 'd' ? !(c >= '0' && c <= '9') : c != shape[i]) return text;
  }
  return text.replace(at + 7, shape.size(), "YYYY-MM-DD hh:mm:ss");
}

const std::string kHead =
    "#  ==============================================================\n"
    "#     Processed    Date : YYYY-MM-DD hh:mm:ss\n"
    "#     Displacement file :   disp.txt\n";

TEST(K2V, PrescribedRecordsAndLabels) {
  testsupport::ScratchDir dir;
  writeFile("disp.txt", kDisp);
  K2vRun r = runK2V("  disp.txt  \nout.dat\np\n\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(maskDate(readFile("out.dat")),
            kHead +
                "#     Number of Nodes   :      2\n"
                "#     Load Case number  :     10\n"
                "'\n"
                "'-----------------------------------------\n"
                "'   P r e s c r i b e d    N o d e s      \n"
                "'-----------------------------------------\n"
                "'\n"
                "'\n"
                "'         LoadCase   NodeID  DOF_Code  <---       Values                      ->\n"
                " NodeDisp     10       101    123456  1.000E-02  0.000E+00 -2.000E-03\n"
                "                                      1.000E-03  5.000E+00  0.000E+00\n"
                "\n"
                " NodeDisp     10        -3    123456  1.000E+00  2.000E+00  3.000E+00\n"
                "                                      4.000E+00  5.000E+00  6.000E+00\n"
                "\n"
                "'\n"
                "'    ------  e o f -----\n");
  EXPECT_EQ(readFile("disp.txt.znl"),
            " BeginLabel \n"
            " Heading   Nodes with special displacement :  Prescribed \n"
            " NodeLabel        101 P \n"
            " NodeLabel         -3 P \n"
            " EndLabel   \n");
  EXPECT_NE(r.screen.find("-----    Displacements to Prescribed Motion   ------"), std::string::npos);
  EXPECT_NE(r.screen.find("#     Selected method   :  Prescribed \n"), std::string::npos);
  EXPECT_NE(r.screen.find(" Give file containing Displacements:  "), std::string::npos);
}

TEST(K2V, ForceAndSpringWithDefaults) {
  testsupport::ScratchDir dir;
  writeFile("disp.txt", "101 0.01 0.0 -0.002 1E-3 5.0 0\n");
  K2vRun r = runK2V("disp.txt\nout.dat\n P\n\n\n\n");  // " P" is not "P": force + spring
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(maskDate(readFile("out.dat")),
            "#  ==============================================================\n"
            "#     Processed    Date : YYYY-MM-DD hh:mm:ss\n"
            "#     Displacement file : disp.txt\n"
            "#     Number of Nodes   :      1\n"
            "#     Load Case number  :     10\n"
            "#     Spring Stiffness  :     1.00E+12\n"
            "#     ID Add            :    7700000\n"
            "'\n"
            "'-----------------------------------------\n"
            "'   F o r c e d   D i s p l a c e m e n t \n"
            "'-----------------------------------------\n"
            "'\n"
            "'\n"
            "'\n"
            "'            Elem ID     np1   material    lcoor   ecc1  \n"
            " Sprng2Gr   7700101      101  7700101\n"
            "'\n"
            "'\n"
            "'            Mat_Id    s11       s22       s33       s44       s55       s66 \n"
            " SpriDiag   7700101  1.00E+12  1.00E+12  1.00E+12  1.00E+12  1.00E+12  1.00E+12\n"
            "'\n"
            "'\n"
            "'            Load Case  Node ID        L O A D   I N T E N S I T Y \n"
            " NodeLoad         10       101    1.00000E+10    0.00000E+00   -2.00000E+09\n"
            "                                  1.00000E+09    5.00000E+12    0.00000E+00\n"
            "\n"
            "'\n"
            "'    ------  e o f -----\n");
  EXPECT_EQ(readFile("disp.txt.znl"),
            " BeginLabel \n"
            " Heading   Nodes with special displacement :  Force + Spring\n"
            " NodeLabel        101 F+S \n"
            " EndLabel   \n");
}

TEST(K2V, OverflowingFieldsPrintAsterisks) {
  testsupport::ScratchDir dir;
  writeFile("disp.txt", "1000000000 1E-100 -0.0 1E100 0 0 0\n");
  K2vRun r = runK2V("disp.txt\nout.dat\nP\n1234567\n");
  EXPECT_EQ(r.status, 0);
  std::string out = readFile("out.dat");
  EXPECT_NE(out.find(" NodeDisp ******1000000000    123456  1.000-100 -0.000E+00  1.000+100\n"
                     "                                      0.000E+00  0.000E+00  0.000E+00\n\n"),
            std::string::npos);
}

TEST(K2V, ErrorEndsExitWithStatusOne) {
  struct Row {
    const char* name;
    const char* disp;     // displacement file content
    const char* answers;  // keyboard
    bool outWritten;      // processed-data file holds header and end lines
  };
  const Row rows[] = {
      {"eight items with a comment", "101 1 2 3 4 5 6 ! note\n", "disp.txt\nout.dat\n", true},
      {"text where a number must be", "101 1 2 3 4 5 1e-3\n", "disp.txt\nout.dat\n", true},
      {"load case not an integer", "101 1 2 3 4 5 6\n", "disp.txt\nout.dat\nP\n1.5\n", true},
      {"stiffness not a number", "101 1 2 3 4 5 6\n", "disp.txt\nout.dat\nF\n\nabc\n", true},
      {"keyboard ends at prompt 3", "101 1 2 3 4 5 6\n", "disp.txt\nout.dat\n", true},
      {"keyboard ends at prompt 1", "101 1 2 3 4 5 6\n", "missing.txt\n", false},
      {"seventh item cut by a comment", "101 1 2 3 4 5 6!x\n", "disp.txt\nout.dat\n", true},
      {"node id beyond 32 bits once rounded", "2147483647.5 1 2 3 4 5 6\n", "disp.txt\nout.dat\n", true},
      {"ID add not an integer", "101 1 2 3 4 5 6\n", "disp.txt\nout.dat\nF\n\n\n12.5\n", true},
      {"stiffness not finite", "101 1 2 3 4 5 6\n", "disp.txt\nout.dat\nF\n\nINF\n", true},
      {"keyboard ends at prompt 4", "101 1 2 3 4 5 6\n", "disp.txt\nout.dat\nP\n", true},
      {"keyboard ends at prompt 6", "101 1 2 3 4 5 6\n", "disp.txt\nout.dat\nF\n\n\n", true},
      {"a hash after column 1 is no comment", "101 1 2 3 4 5 #6\n", "disp.txt\nout.dat\n", true},
      {"keyboard ends at prompt 2", "101 1 2 3 4 5 6\n", "disp.txt\n", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testsupport::ScratchDir dir;
    writeFile("disp.txt", row.disp);
    K2vRun r = runK2V(row.answers);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.screen.find("\n *** ERROR *** \n"), std::string::npos);
    if (row.outWritten) {
      std::string out = maskDate(readFile("out.dat"));
      EXPECT_EQ(out.rfind("#  =====", 0), 0u);
      EXPECT_EQ(out.substr(out.size() - 27), "'\n'    ------  e o f -----\n");
      EXPECT_TRUE(std::filesystem::exists("disp.txt.znl"));
    } else {
      EXPECT_FALSE(std::filesystem::exists("out.dat"));
      if (std::string_view(row.answers).starts_with("missing")) {
        EXPECT_NE(r.screen.find(" Nonexisting file :missing.txt"), std::string::npos);
      }
    }
    EXPECT_FALSE(std::filesystem::exists("fort.90"));
    EXPECT_FALSE(std::filesystem::exists("fort.91"));
  }
}

TEST(K2V, RefusedLineLeavesOnlyHeadersAndEndLines) {
  testsupport::ScratchDir dir;
  writeFile("disp.txt", "101 1 2 3 4 5\n");
  K2vRun r = runK2V("disp.txt\nout.dat\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(maskDate(readFile("out.dat")),
            "#  ==============================================================\n"
            "#     Processed    Date : YYYY-MM-DD hh:mm:ss\n"
            "#     Displacement file : disp.txt\n"
            "'\n"
            "'    ------  e o f -----\n");
  EXPECT_EQ(readFile("disp.txt.znl"), " EndLabel   \n");
  EXPECT_EQ(r.screen.find("Prescribed or Force+spring"), std::string::npos);
}

// The method answer is folded to upper case and must be "P" alone (trailing blanks aside); the
// screen carries the prompts in dialogue order and the count, load-case and method lines.
TEST(K2V, MethodAnswerAndScreenDialogue) {
  struct Row {
    const char* answer;
    bool prescribed;
  };
  const Row rows[] = {{"p", true}, {"P   ", true}, {" P", false}, {"PRESCRIBED", false}, {"", false}, {"f", false}};
  const std::string prompts =
      " Give file containing Displacements:   File to write the processed data  :  "
      " Prescribed or Force+spring       ?  Load Case number                 : "
      "#     Number of Nodes   :      1\n"
      "#     Load Case number  :     10\n";
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string("answer '") + row.answer + "'");
    testsupport::ScratchDir dir;
    writeFile("disp.txt", "101.6 0 0 0 0 0 0\n");
    K2vRun r = runK2V(std::string("disp.txt\nout.dat\n") + row.answer + "\n\n\n\n");
    EXPECT_EQ(r.status, 0);
    std::string tail = prompts + (row.prescribed ? "#     Selected method   :  Prescribed \n"
                                                 : "#     Selected method   :  Force + Spring\n"
                                                   " Spring Stiffness  / 1.0E12/      :  Number to be added to all IDs    : ");
    std::string banner(52, '-');
    banner += '\n';
    std::size_t at = r.screen.rfind(banner);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(r.screen.substr(at + banner.size(), tail.size()), tail);
    EXPECT_EQ(readFile("disp.txt.znl"),
              row.prescribed ? " BeginLabel \n"
                               " Heading   Nodes with special displacement :  Prescribed \n"
                               " NodeLabel        102 P \n"
                               " EndLabel   \n"
                             : " BeginLabel \n"
                               " Heading   Nodes with special displacement :  Force + Spring\n"
                               " NodeLabel        102 F+S \n"
                               " EndLabel   \n");
  }
}

// Element and material ids of 10^9 and more (formed beyond 32 bits too) print as asterisks in I9;
// a load beyond the real range prints as the formatter writes infinity.
TEST(K2V, LargeIdsAndLoadsInForceAndSpringRecords) {
  testsupport::ScratchDir dir;
  writeFile("disp.txt",
            "999999999 0 0 0 0 0 0\n"
            "2147483647 0.01 -0.0 1E-100 2E300 0 -1\n"
            "-100000000 0 0 0 0 0 0\n");
  K2vRun r = runK2V("disp.txt\nout.dat\nF\n\n\n1\n");
  EXPECT_EQ(r.status, 0);
  std::string out = readFile("out.dat");
  for (const char* want : {
           "#     Spring Stiffness  :     1.00E+12\n#     ID Add            :          1\n",
           " Sprng2Gr *********999999999*********\n"
           " Sprng2Gr ***************************\n"
           " Sprng2Gr -99999999*********-99999999\n",
           " SpriDiag *********  1.00E+12  1.00E+12  1.00E+12  1.00E+12  1.00E+12  1.00E+12\n"
           " SpriDiag *********  1.00E+12  1.00E+12  1.00E+12  1.00E+12  1.00E+12  1.00E+12\n"
           " SpriDiag -99999999  1.00E+12  1.00E+12  1.00E+12  1.00E+12  1.00E+12  1.00E+12\n",
           " NodeLoad         102147483647    1.00000E+10   -0.00000E+00    1.00000E-88\n"
           "                                     Infinity    0.00000E+00   -1.00000E+12\n\n",
       }) {
    SCOPED_TRACE(want);
    EXPECT_NE(out.find(want), std::string::npos);
  }
}

// A file of comment and blank lines only: every prompt is asked and the files hold their frames.
TEST(K2V, NoNodesGivesTheFramesOnly) {
  testsupport::ScratchDir dir;
  writeFile("disp.txt", "# none\n\n   \n' none either\n");
  K2vRun r = runK2V("disp.txt\nout.dat\n\n\n\n\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.screen.find("Number to be added to all IDs    : "), std::string::npos);
  EXPECT_EQ(maskDate(readFile("out.dat")),
            "#  ==============================================================\n"
            "#     Processed    Date : YYYY-MM-DD hh:mm:ss\n"
            "#     Displacement file : disp.txt\n"
            "#     Number of Nodes   :      0\n"
            "#     Load Case number  :     10\n"
            "#     Spring Stiffness  :     1.00E+12\n"
            "#     ID Add            :    7700000\n"
            "'\n"
            "'-----------------------------------------\n"
            "'   F o r c e d   D i s p l a c e m e n t \n"
            "'-----------------------------------------\n"
            "'\n"
            "'\n"
            "'\n"
            "'            Elem ID     np1   material    lcoor   ecc1  \n"
            "'\n"
            "'\n"
            "'            Mat_Id    s11       s22       s33       s44       s55       s66 \n"
            "'\n"
            "'\n"
            "'            Load Case  Node ID        L O A D   I N T E N S I T Y \n"
            "'\n"
            "'    ------  e o f -----\n");
  EXPECT_EQ(readFile("disp.txt.znl"),
            " BeginLabel \n"
            " Heading   Nodes with special displacement :  Force + Spring\n"
            " EndLabel   \n");
}

// The tables hold 10000 nodes; line 10001 takes the error end before any prompt after the read.
TEST(K2V, NodeLimit) {
  for (int lines : {10000, 10001}) {
    SCOPED_TRACE(lines);
    testsupport::ScratchDir dir;
    std::string disp;
    for (int k = 1; k <= lines; ++k) disp += std::to_string(k) + " 0 0 0 0 0 0\n";
    writeFile("disp.txt", disp);
    K2vRun r = runK2V("disp.txt\nout.dat\np\n\n");
    std::string out = readFile("out.dat");
    if (lines == 10000) {
      EXPECT_EQ(r.status, 0);
      EXPECT_NE(out.find("#     Number of Nodes   :  10000\n"), std::string::npos);
      EXPECT_NE(out.find(" NodeDisp     10     10000    123456"), std::string::npos);
    } else {
      EXPECT_EQ(r.status, 1);
      EXPECT_NE(r.screen.find("\n *** ERROR *** \n"), std::string::npos);
      EXPECT_EQ(r.screen.find("Prescribed or Force+spring"), std::string::npos);
      EXPECT_EQ(maskDate(out),
                "#  ==============================================================\n"
                "#     Processed    Date : YYYY-MM-DD hh:mm:ss\n"
                "#     Displacement file : disp.txt\n"
                "'\n"
                "'    ------  e o f -----\n");
      EXPECT_EQ(readFile("disp.txt.znl"), " EndLabel   \n");
    }
  }
}

// A missing displacement file is named as typed, padded to 256 characters, and asked again.
TEST(K2V, MissingDisplacementFileIsAskedAgain) {
  testsupport::ScratchDir dir;
  writeFile("disp.txt", "101 0 0 0 0 0 0\n");
  K2vRun r = runK2V(" missing.txt \ndisp.txt\nout.dat\np\n\n");
  EXPECT_EQ(r.status, 0);
  std::string typed = " missing.txt ";
  EXPECT_NE(r.screen.find(" Give file containing Displacements:   Nonexisting file :" + typed +
                          std::string(256 - typed.size(), ' ') + "\n Give file containing Displacements:  "),
            std::string::npos);
  EXPECT_TRUE(std::filesystem::exists("disp.txt.znl"));
}

// An output file that cannot be opened takes the error end; without the processed-data file the
// label file is not opened at all, without the label file no header is written.
TEST(K2V, OutputFilesThatCannotBeOpened) {
  struct Row {
    const char* name;
    const char* outName;
    bool blockLabel;  // a directory stands where the label file would go
  };
  const Row rows[] = {{"processed-data file", "nodir/out.dat", false}, {"label file", "out.dat", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testsupport::ScratchDir dir;
    writeFile("disp.txt", "101 0 0 0 0 0 0\n");
    if (row.blockLabel) std::filesystem::create_directory("disp.txt.znl");
    K2vRun r = runK2V(std::string("disp.txt\n") + row.outName + "\np\n\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.screen.find("\n *** ERROR *** \n"), std::string::npos);
    EXPECT_EQ(r.screen.find("Prescribed or Force+spring"), std::string::npos);
    if (row.blockLabel) {
      EXPECT_EQ(readFile("out.dat"), "'\n'    ------  e o f -----\n");
    } else {
      EXPECT_FALSE(std::filesystem::exists("disp.txt.znl"));
    }
    EXPECT_FALSE(std::filesystem::exists("fort.90"));
    EXPECT_FALSE(std::filesystem::exists("fort.91"));
  }
}

}  // namespace
