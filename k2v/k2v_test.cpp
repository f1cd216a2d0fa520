// Runs the real k2v program with scripted answers and compares its files byte for byte; and
// the program entry with a routine that breaks a contract.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "dms/dmstest_testing.h"
#include "dms/failure.h"
#include "dms/luntab.h"
#include "k2v/k2v.h"
#include "testsupport/testsupport.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;

struct K2vRun {
  int status;
  std::string screen;
};

std::string k2vProgram() { return "'" + (testsupport::binaryDir() / "k2v" / "k2v").string() + "'"; }

K2vRun runK2V(const std::string& answers) {
  writeFile("answers.txt", answers);
  std::string cmd = k2vProgram() + " < answers.txt > screen.txt 2>&1";
  int rc = std::system(cmd.c_str());
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, readFile("screen.txt")};
}

// Runs k2v in a child shell whose file-size limit is one block (512 or 1024 bytes) with SIGXFSZ
// ignored, so that a write beyond it fails with EFBIG; the screen comes through a pipe, which the
// limit does not touch.
K2vRun runK2VSizeLimited(const std::string& answers) {
  writeFile("answers.txt", answers);
  const std::string cmd = "ulimit -f 1 && trap '' XFSZ && exec " + k2vProgram() + " < answers.txt 2>&1";
  FILE* pipe = popen(cmd.c_str(), "r");
  if (pipe == nullptr) return {-1, ""};
  std::string screen;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) screen.append(buf, n);
  const int rc = pclose(pipe);
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, screen};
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
    "#     Displacement file : disp.txt\n";

// The end of a processed-data file after the error end, and the screen line that follows the
// error end when both files were opened.
const std::string kEndIncomplete = "'\n'    ------  not complete: the run failed -----\n";
const std::string kBothIncomplete = " The files out.dat and disp.txt.znl are not complete\n";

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
  K2vRun r = runK2V("disp.txt\nout.dat\nF\n\n\n\n");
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

// Ids and load cases at the limits of their fields print in full: load case (I6) and node (I10)
// of NodeDisp, the node of NodeLabel (I10).
TEST(K2V, PrescribedValuesAtTheirFieldLimits) {
  testsupport::ScratchDir dir;
  writeFile("disp.txt", "2147483647 1E-100 -0.0 1E100 0 0 0\n-999999999 0 0 0 0 0 0\n");
  K2vRun r = runK2V("disp.txt\nout.dat\nP\n-99999\n");
  EXPECT_EQ(r.status, 0);
  std::string out = readFile("out.dat");
  EXPECT_NE(out.find(" NodeDisp -999992147483647    123456  1.000-100 -0.000E+00  1.000+100\n"
                     "                                      0.000E+00  0.000E+00  0.000E+00\n\n"
                     " NodeDisp -99999-999999999    123456  0.000E+00  0.000E+00  0.000E+00\n"),
            std::string::npos);
  EXPECT_EQ(readFile("disp.txt.znl"),
            " BeginLabel \n"
            " Heading   Nodes with special displacement :  Prescribed \n"
            " NodeLabel 2147483647 P \n"
            " NodeLabel -999999999 P \n"
            " EndLabel   \n");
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
      EXPECT_TRUE(out.ends_with(kEndIncomplete)) << out;
      EXPECT_TRUE(r.screen.ends_with(kBothIncomplete)) << r.screen;
      EXPECT_TRUE(std::filesystem::exists("disp.txt.znl"));
      EXPECT_EQ(readFile("disp.txt.znl").find(" EndLabel"), std::string::npos);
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
            "#     Displacement file : disp.txt\n" +
                kEndIncomplete);
  EXPECT_EQ(readFile("disp.txt.znl"), "");
  EXPECT_EQ(r.screen.find("Prescribed or Force+spring"), std::string::npos);
}

// A refused data line is named on the screen after the error end, with its number in the file
// (comment and blank lines counted) and the reason, and a file without a node line by its name;
// the files are those of any refused line.
TEST(K2V, RefusedLineIsNamedWithItsReason) {
  const std::string refused = " Line ";
  struct Row {
    const char* name;
    std::string disp;
    std::string reason;
  };
  const Row rows[] = {
      {"not a number", "1001 NaN 0 0 0 0 0\n", refused + "1 of the displacement file is refused: displacement 1 is not a number: NaN"},
      {"beyond the range of a real", "# c\n\n101 0 0 0 0 0 0\n1001 0 0 1E999 0 0 0\n",
       refused + "4 of the displacement file is refused: displacement 3 is out of range: 1E999"},
      {"node id of 11 digits", "12345678901 0 0 0 0 0 0\n",
       refused + "1 of the displacement file is refused: the node id is out of range: 12345678901"},
      {"node id beyond 32 bits once rounded", "2147483647.5 1 2 3 4 5 6\n",
       refused + "1 of the displacement file is refused: the node id is out of range: 2147483647.5"},
      // Bytes that are no text are shown as "?".
      {"binary junk as the node id", std::string("101 0 0 0 0 0 0\n\x7f" "ELF\x02\x01\xff 0 0 0 0 0 0\n"),
       refused + "2 of the displacement file is refused: the node id is not a number: ?ELF???"},
      {"binary junk without blanks", std::string("\x01\x02\xfe\xff\x01\n"),
       refused + "1 of the displacement file is refused: it holds 1 item, 7 are needed (the node id and 6 displacements)"},
      {"a comment after the values", "101 1 2 3 4 5 6 ! note\n",
       refused + "1 of the displacement file is refused: it holds 8 items, 7 are needed (the node id and 6 displacements; "
       "a comment from \"!\" is an item)"},
      {"six values missing", "' c\n101\n", refused + "2 of the displacement file is refused: it holds 1 item, 7 are needed (the "
                                               "node id and 6 displacements)"},
      // A file without a node line would give files of no node.
      {"no line at all", "", " The displacement file disp.txt holds no node line: no node written"},
      {"comment and blank lines only", "# none\n\n   \n' none either\n",
       " The displacement file disp.txt holds no node line: no node written"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testsupport::ScratchDir dir;
    writeFile("disp.txt", row.disp);
    K2vRun r = runK2V("disp.txt\nout.dat\np\n\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.screen.ends_with("File to write the processed data  :  \n *** ERROR *** \n" + row.reason +
                                   "\n" + kBothIncomplete))
        << r.screen;
    EXPECT_EQ(maskDate(readFile("out.dat")),
              "#  ==============================================================\n"
              "#     Processed    Date : YYYY-MM-DD hh:mm:ss\n"
              "#     Displacement file : disp.txt\n" +
                  kEndIncomplete);
    EXPECT_EQ(readFile("disp.txt.znl"), "");
  }
}

// The method answer is folded to upper case and must be "P" alone (blanks around it aside); the
// screen carries the prompts in dialogue order and the count, load-case and method lines.
TEST(K2V, MethodAnswerAndScreenDialogue) {
  struct Row {
    const char* answer;
    bool prescribed;
  };
  const Row rows[] = {{"p", true}, {"P   ", true}, {" P", true}, {"PRESCRIBED", false}, {"", false}, {"f", false}};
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

// Element and material ids (node + ID add) and nodes at the limits of the I9 fields; a load
// beyond the real range prints as the formatter writes infinity.
TEST(K2V, ForceAndSpringValuesAtTheirFieldLimits) {
  testsupport::ScratchDir dir;
  writeFile("disp.txt",
            "992299999 0 0 0 0 0 0\n"
            "101 0.01 -0.0 1E-100 2E300 0 -1\n"
            "-99999999 0 0 0 0 0 0\n");
  K2vRun r = runK2V("disp.txt\nout.dat\nF\n-999999999\n\n\n");
  EXPECT_EQ(r.status, 0);
  std::string out = readFile("out.dat");
  for (const char* want : {
           " Sprng2Gr 999999999992299999999999999\n"
           " Sprng2Gr   7700101      101  7700101\n"
           " Sprng2Gr -92299999-99999999-92299999\n",
           " SpriDiag 999999999  1.00E+12  1.00E+12  1.00E+12  1.00E+12  1.00E+12  1.00E+12\n"
           " SpriDiag   7700101  1.00E+12  1.00E+12  1.00E+12  1.00E+12  1.00E+12  1.00E+12\n"
           " SpriDiag -92299999  1.00E+12  1.00E+12  1.00E+12  1.00E+12  1.00E+12  1.00E+12\n",
           " NodeLoad -999999999       101    1.00000E+10   -0.00000E+00    1.00000E-88\n"
           "                                     Infinity    0.00000E+00   -1.00000E+12\n\n",
       }) {
    SCOPED_TRACE(want);
    EXPECT_NE(out.find(want), std::string::npos);
  }
}

// A node id, an id formed with the ID add or a load case that does not fit its record field
// would print as asterisks, which the analysis program cannot read: the error end, with a line
// that names the node or the load case, before any record is written.
TEST(K2V, ValuesBeyondTheirFieldsTakeTheErrorEnd) {
  struct Row {
    const char* name;
    const char* disp;     // displacement file content
    const char* answers;  // after the two file names
    const char* line;     // the screen line naming what does not fit
  };
  const Row rows[] = {
      {"spring id with the default add beyond I9", "999999999 0 0 0 0 0 0\n", "F\n\n\n\n",
       " Id of node 999999999 does not fit its record field\n"},
      {"largest 32-bit node with the default add", "101 0 0 0 0 0 0\n2147483647 0 0 0 0 0 0\n", "F\n\n\n\n",
       " Id of node 2147483647 does not fit its record field\n"},
      {"spring id of 10^9 with add 1", "999999999 0 0 0 0 0 0\n", "F\n\n\n1\n",
       " Id of node 999999999 does not fit its record field\n"},
      {"negative spring id below I9", "-99999999 0 0 0 0 0 0\n", "F\n\n\n-1\n",
       " Id of node -99999999 does not fit its record field\n"},
      {"node itself beyond the I9 node field", "-100000000 0 0 0 0 0 0\n", "F\n\n\n1\n",
       " Id of node -100000000 does not fit its record field\n"},
      {"prescribed node beyond I10", "-1000000000 0 0 0 0 0 0\n", "P\n\n",
       " Id of node -1000000000 does not fit its record field\n"},
      {"load case beyond I6 of NodeDisp", "101 0 0 0 0 0 0\n", "P\n1000000\n",
       " Load case 1000000 does not fit its record field\n"},
      {"load case beyond I10 of NodeLoad", "101 0 0 0 0 0 0\n", "F\n-1000000000\n\n\n",
       " Load case -1000000000 does not fit its record field\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testsupport::ScratchDir dir;
    writeFile("disp.txt", row.disp);
    K2vRun r = runK2V(std::string("disp.txt\nout.dat\n") + row.answers);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.screen.ends_with(std::string(row.line) + "\n *** ERROR *** \n" + kBothIncomplete)) << r.screen;
    const std::string out = readFile("out.dat");
    const std::string labels = readFile("disp.txt.znl");
    EXPECT_TRUE(out.ends_with(kEndIncomplete)) << out;
    for (const char* record : {" NodeDisp", " Sprng2Gr", " SpriDiag", " NodeLoad"}) {
      EXPECT_EQ(out.find(record), std::string::npos) << record;
    }
    EXPECT_EQ(labels.find(" NodeLabel"), std::string::npos);
    EXPECT_EQ(labels.find(" EndLabel"), std::string::npos);
  }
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
      EXPECT_TRUE(r.screen.ends_with(
          "\n *** ERROR *** \n Line 10001 of the displacement file is refused: the tables hold 10000 nodes\n" +
          kBothIncomplete));
      EXPECT_EQ(r.screen.find("Prescribed or Force+spring"), std::string::npos);
      EXPECT_EQ(maskDate(out),
                "#  ==============================================================\n"
                "#     Processed    Date : YYYY-MM-DD hh:mm:ss\n"
                "#     Displacement file : disp.txt\n" +
                    kEndIncomplete);
      EXPECT_EQ(readFile("disp.txt.znl"), "");
    }
  }
}

// A missing displacement file is named without the blanks around the answer, padded to 256
// characters, and asked again.
TEST(K2V, MissingDisplacementFileIsAskedAgain) {
  testsupport::ScratchDir dir;
  writeFile("disp.txt", "101 0 0 0 0 0 0\n");
  K2vRun r = runK2V(" missing.txt \ndisp.txt\nout.dat\np\n\n");
  EXPECT_EQ(r.status, 0);
  std::string typed = "missing.txt";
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
      EXPECT_EQ(readFile("out.dat"), kEndIncomplete);
      EXPECT_TRUE(r.screen.ends_with("\n *** ERROR *** \n The file out.dat is not complete\n")) << r.screen;
    } else {
      EXPECT_FALSE(std::filesystem::exists("disp.txt.znl"));
    }
    EXPECT_FALSE(std::filesystem::exists("fort.90"));
    EXPECT_FALSE(std::filesystem::exists("fort.91"));
  }
}

// The line buffer holds 20000 characters: a data line with anything but blanks beyond them takes
// the error end (a number crossing column 20000 would be read as its first digits); blanks beyond
// them and a long comment line change nothing.
TEST(K2V, LinesBeyondTheLineBuffer) {
  auto padded = [](std::string head, std::size_t width, const std::string& tail) {
    head.resize(width - tail.size(), ' ');
    return head + tail;
  };
  struct Row {
    const char* name;
    std::string line;
    int status;
  };
  const Row rows[] = {
      {"number crossing column 20000", padded("101 1 2 3 4 5", 20003, "123456"), 1},
      {"number ending in column 20000", padded("101 1 2 3 4 5", 20000, "123456"), 0},
      {"blanks beyond column 20000", padded("101 1 2 3 4 5", 20000, "123456") + std::string(500, ' '), 0},
      {"text beyond column 20000", padded("101 1 2 3 4 5", 20000, "123456") + "   7", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testsupport::ScratchDir dir;
    writeFile("disp.txt", "#" + std::string(30000, 'c') + "\n" + row.line + "\n");
    K2vRun r = runK2V("disp.txt\nout.dat\nP\n\n");
    EXPECT_EQ(r.status, row.status);
    const std::string out = readFile("out.dat");
    if (row.status == 0) {
      EXPECT_NE(out.find(" NodeDisp     10       101    123456  1.000E+00  2.000E+00  3.000E+00\n"
                         "                                      4.000E+00  5.000E+00  1.235E+05\n"),
                std::string::npos);
    } else {
      EXPECT_TRUE(r.screen.ends_with(
          "\n *** ERROR *** \n Line 2 of the displacement file is refused: it is longer than 20000 characters\n" +
          kBothIncomplete));
      EXPECT_EQ(r.screen.find("Prescribed or Force+spring"), std::string::npos);
      EXPECT_EQ(out.find(" NodeDisp"), std::string::npos);
    }
  }
}

// A write that fails (a full device, a file-size limit) is a failed run and an error end like the
// others: the screen names each result file that could not be written with the system's reason
// and says that the files are not complete, the processed-data file ends in its "not complete"
// comment where it can still be written, the label file gets no end line, and the status is 1.
TEST(K2V, FailedWritesOfTheResultFiles) {
  const std::string big = std::strerror(EFBIG), full = std::strerror(ENOSPC);
  std::string disp;
  for (int k = 1; k <= 200; ++k) disp += std::to_string(k) + " 0.5 0 0 0 0 0\n";
  struct Row {
    const char* name;
    const char* outName;
    bool labelOnDevFull;  // the label file is a symbolic link to /dev/full
    bool sizeLimit;       // run under the file-size limit
    std::string lines;    // the screen's last lines
  };
  const Row rows[] = {
      {"processed-data file on /dev/full", "/dev/full", false, false,
       " *** ERROR *** \n   Write failed: /dev/full: " + full +
           "\n The files /dev/full and disp.txt.znl are not complete\n"},
      {"label file on /dev/full", "out.dat", true, false,
       " *** ERROR *** \n   Write failed: disp.txt.znl: " + full + "\n" + kBothIncomplete},
      {"both files beyond the size limit", "out.dat", false, true,
       " *** ERROR *** \n   Write failed: out.dat: " + big + "\n   Write failed: disp.txt.znl: " + big + "\n" +
           kBothIncomplete},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (!row.sizeLimit && !std::filesystem::exists("/dev/full")) continue;
    testsupport::ScratchDir dir;
    writeFile("disp.txt", disp);
    if (row.labelOnDevFull) std::filesystem::create_symlink("/dev/full", "disp.txt.znl");
    const std::string answers = std::string("disp.txt\n") + row.outName + "\np\n\n";
    K2vRun r = row.sizeLimit ? runK2VSizeLimited(answers) : runK2V(answers);
    EXPECT_EQ(r.status, 1);
    ASSERT_GE(r.screen.size(), row.lines.size());
    EXPECT_EQ(r.screen.substr(r.screen.size() - row.lines.size()), row.lines) << r.screen;
    EXPECT_EQ(r.screen.find(" *** ERROR *** "), r.screen.size() - row.lines.size());
    if (row.labelOnDevFull) {
      EXPECT_TRUE(readFile("out.dat").ends_with(kEndIncomplete));
    } else {
      EXPECT_FALSE(readFile("disp.txt.znl").ends_with(" EndLabel   \n"));
    }
    if (row.sizeLimit) {
      EXPECT_LE(std::filesystem::file_size("out.dat"), 1024u);
    }
  }
}

// A main routine that writes part of a result file and a screen line, then breaks a contract.
int breaksAContract() {
  dms::UnitOpenSpec spec;
  spec.name = "out.dat";
  if (dms::unitOpen(90, spec) != 0) return 2;
  dms::unitWrite(90, "written before the fault");
  dms::unitWrite(6, " on the screen");
  dms::expects(false, "a displacement row of 6 values");
  return 0;
}

TEST(K2VEntry, BrokenContractKeepsTheOutputAndFails) {
  testsupport::ScratchDir dir;
  dmstest::ConsoleCapture cap;
  EXPECT_EQ(k2v::k2vMain(breaksAContract), 1);
  EXPECT_FALSE(dms::unitIsOpen(90));
  EXPECT_EQ(readFile("out.dat"), "written before the fault\n");
  EXPECT_EQ(cap.take(), " on the screen\n");
  const std::string err = cap.errors();
  EXPECT_EQ(err.rfind(" *** Internal error, the run is abandoned: a displacement row of 6 values (", 0), 0u) << err;
  EXPECT_NE(err.find("k2v_test.cpp:"), std::string::npos) << err;
}

}  // namespace

namespace {

// An output file that cannot be opened is named on the screen with the system's reason, and one
// that is the displacement file itself is called so; nothing else is written, no file is changed.
TEST(K2V, RefusedOutputIsNamedWithItsReason) {
  struct Row {
    const char* name;
    std::string answers;
    std::string screenLines;  // between the second prompt and the error end
  };
  const std::string prompts = " Give file containing Displacements:   File to write the processed data  :  ";
  const Row rows[] = {
      // Refused before it is opened, with the one line that says so.
      {"output is the displacement file", "disp.txt\ndisp.txt\n",
       "   The output file is the displacement file: disp.txt\n"},
      {"output in a folder that does not exist", "disp.txt\nnodir/out.dat\n",
       "   Write failed: nodir/out.dat: " + std::string(std::strerror(ENOENT)) + "\n"},
      {"output is a folder", "disp.txt\nsub\n", "   Write failed: sub: " + std::string(std::strerror(EISDIR)) + "\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testsupport::ScratchDir dir;
    writeFile("disp.txt", kDisp);
    std::filesystem::create_directory("sub");
    K2vRun r = runK2V(row.answers);
    EXPECT_EQ(r.status, 1);
    const std::string tail = prompts + row.screenLines + "\n *** ERROR *** \n";
    ASSERT_GE(r.screen.size(), tail.size()) << r.screen;
    EXPECT_EQ(r.screen.substr(r.screen.size() - tail.size()), tail);
    EXPECT_EQ(readFile("disp.txt"), kDisp);
    EXPECT_FALSE(std::filesystem::exists("disp.txt.znl"));
  }
}

}  // namespace
