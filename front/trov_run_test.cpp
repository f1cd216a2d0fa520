// Runs the real trov program on builder databases with piped answers and compares its files
// byte for byte. Expected numbers follow from the builder's stored values and the table rules:
// TFLE component c of element e at step s is +-(1000 s + e + c/8), RELPA words 8-10 are
// ((e mod 8) + j)/8 + s/64 - 1, TELRES word w is s + w/4; the recomputed beam values were worked
// out independently from the utilisation formulas.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include "animexp/testing/strainjacket_testing.h"
#include "animexp/testing/stressjacket_testing.h"
#include "dbbuild/buildvariants.h"
#include "dbbuild/dbbuild.h"
#include "dbbuild/displacedshape.h"
#include "dbbuild/memberlengths.h"
#include "dbbuild/rawfile_testing.h"
#include "dbbuild/seamodel.h"
#include "dbbuild/straindata.h"
#include "dbbuild/stressdata.h"
#include "dms/stepwords.h"
#include "front/trovtest_testing.h"
#include "testsupport/pipereader.h"
#include "testsupport/testsupport.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;
using trovtest::writeDb;

struct TrovRun {
  int status;
  std::string screen;
};

std::string trovProgram() { return "'" + (testsupport::binaryDir() / "front" / "trov").string() + "'"; }

// Runs trov with the size argument and the answers on standard input (a time limit guards
// against a run that does not end); launcher, when given, is a command that runs trov.
TrovRun runTrov(const std::string& answers, const std::string& size = "0.5", const std::string& launcher = "") {
  writeFile("answers.txt", answers);
  const std::string cmd =
      "timeout 120 " + launcher + trovProgram() + " " + size + " < answers.txt > screen.txt 2>&1";
  const int rc = std::system(cmd.c_str());
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, readFile("screen.txt")};
}

// Runs trov as runTrov does, in a child shell whose file-size limit is one block (512 or 1024
// bytes) with SIGXFSZ ignored, so that a write beyond it fails with EFBIG; the screen comes
// through a pipe, which the limit does not touch.
TrovRun runTrovSizeLimited(const std::string& answers) {
  writeFile("answers.txt", answers);
  const std::string cmd =
      "ulimit -f 1 && trap '' XFSZ && exec timeout 120 " + trovProgram() + " 0.5 < answers.txt 2>&1";
  FILE* pipe = popen(cmd.c_str(), "r");
  if (pipe == nullptr) return {-1, ""};
  std::string screen;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) screen.append(buf, n);
  const int rc = pclose(pipe);
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, screen};
}

enum class Db { Coverage, CoverageBigEndian, CoveragePa, CoverageTimes, CoverageX1 };

// The coverage model (step records of 13 words) with step 2's LOADC value set to the 4-byte 0.7.
dbbuild::Model coverageX1() {
  dbbuild::Model m = dbbuild::coverageModel();
  m.array("TGLRES").once.reals[13 + dms::tglres::kValue - 1] = static_cast<double>(0.7f);
  return m;
}

void makeDb(Db db, const std::string& path) {
  switch (db) {
    case Db::Coverage: writeDb(dbbuild::coverageModel(), path); break;
    case Db::CoverageBigEndian: writeDb(dbbuild::coverageModel(), path, true); break;
    case Db::CoveragePa: writeDb(dbbuild::coverageModel({.yieldInPa = true}), path); break;
    case Db::CoverageTimes: writeDb(dbbuild::coverageModel({.stepTimes = true}), path); break;
    case Db::CoverageX1: writeDb(coverageX1(), path); break;
  }
}

const std::string kBanner =
    "\n\n\n\n"
    "---------------------------------------------\n"
    "---------------------------------------------\n"
    "-------                              --------\n"
    "-------          T  R  O  V          --------\n"
    "-------                              --------\n"
    "-------    Extracts Text Data from   --------\n"
    "-------        Zenop raf  files      --------\n"
    "-------                              --------\n"
    "-------           Version 1.3        --------\n"
    "-------   Zenop Post  2026-12-17     --------\n"
    "-------                              --------\n"
    "---------------------------------------------\n"
    "---------------------------------------------\n";
const std::string kPrompts =
    " Give Raf File Name (incl extens.) :   Give Input File (commands) name   :   Give Output File Name             :  ";
const std::string kAllocated = "\n\n 0.50 million words successfully allocated \n\n";
const std::string kTrovError = "\n  *** ERROR IN TROV    ***\n";
const std::string kProError = "***Error in Trov_Pro_ElmForce\n";

// Rows of the coverage model at steps 2 and 4 for 101 (beam), 201 (shell, 24 components), 301
// (spring, 6) and 401 (9 components: twelve zeros); layout by step with the label.
const std::string kForceByStep =
    "Load Case/Step:    1 /   2    ElemID     Fx1/3       Fy1/3       Fz1/3       Mx1/3       My1/3       Mz1/3       Fx2/4       Fy2/4       Fz2/4       Mx2/4       My2/4       Mz2/4\n"
    "                                101   2.001E+03  -2.001E+03   2.001E+03  -2.002E+03   2.002E+03  -2.002E+03   2.002E+03  -2.002E+03   2.002E+03  -2.002E+03   2.002E+03  -2.002E+03\n"
    "                                201   2.006E+03  -2.006E+03   2.006E+03  -2.006E+03   2.007E+03  -2.007E+03   2.007E+03  -2.007E+03   2.007E+03  -2.007E+03   2.007E+03  -2.008E+03\n                                      2.008E+03  -2.008E+03   2.008E+03  -2.008E+03   2.008E+03  -2.008E+03   2.008E+03  -2.008E+03   2.009E+03  -2.009E+03   2.009E+03  -2.009E+03\n\n"
    "                                301   2.007E+03  -2.007E+03   2.007E+03  -2.008E+03   2.008E+03  -2.008E+03   3.403E+38   3.403E+38   3.403E+38   3.403E+38   3.403E+38   3.403E+38\n"
    "                                401   0.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00\n"
    "Load Case/Step:    2 /   1    ElemID     Fx1/3       Fy1/3       Fz1/3       Mx1/3       My1/3       Mz1/3       Fx2/4       Fy2/4       Fz2/4       Mx2/4       My2/4       Mz2/4\n"
    "                                101   4.001E+03  -4.001E+03   4.001E+03  -4.002E+03   4.002E+03  -4.002E+03   4.002E+03  -4.002E+03   4.002E+03  -4.002E+03   4.002E+03  -4.002E+03\n"
    "                                201   4.006E+03  -4.006E+03   4.006E+03  -4.006E+03   4.007E+03  -4.007E+03   4.007E+03  -4.007E+03   4.007E+03  -4.007E+03   4.007E+03  -4.008E+03\n                                      4.008E+03  -4.008E+03   4.008E+03  -4.008E+03   4.008E+03  -4.008E+03   4.008E+03  -4.008E+03   4.009E+03  -4.009E+03   4.009E+03  -4.009E+03\n\n"
    "                                301   4.007E+03  -4.007E+03   4.007E+03  -4.008E+03   4.008E+03  -4.008E+03   3.403E+38   3.403E+38   3.403E+38   3.403E+38   3.403E+38   3.403E+38\n"
    "                                401   0.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00\n";

// The header and the rows of 101 and 102 at step 1, layout by step with the label.
const std::string kStep1Header =
    "Load Case/Step:    1 /   1    ElemID     Fx1         Fy1         Fz1         Mx1         My1         Mz1         Fx2         Fy2         Fz2         Mx2         My2         Mz2\n";
const std::string kStep1Row101 =
    "                                101   1.001E+03  -1.001E+03   1.001E+03  -1.002E+03   1.002E+03  -1.002E+03   1.002E+03  -1.002E+03   1.002E+03  -1.002E+03   1.002E+03  -1.002E+03\n";
const std::string kStep1Row102 =
    "                                102   1.002E+03  -1.002E+03   1.002E+03  -1.002E+03   1.003E+03  -1.003E+03   1.003E+03  -1.003E+03   1.003E+03  -1.003E+03   1.003E+03  -1.004E+03\n";

// An "ELEMENT FORCE" block of the two words and n numbers 101, twenty a line.
std::string longForceBlock(int n) {
  std::string t = "ELEMENT FORCE";
  for (int k = 0; k < n; ++k) t += k % 20 == 0 ? "\n101" : " 101";
  return t + "\n";
}

struct Case {
  const char* name;
  Db db;
  std::string commands;
  int status;
  std::string output;
  std::string screen = "";  // lines after the prompts (before the failure lines)
};

// Every table kind, both layouts, the step commands and the element-list rules.
TEST(Trov, TablesOnCoverageDatabases) {
  const Case cases[] = {
      // Forces by step after an "IDENTIF" line; step 3 is not stored; the last line is the
      // "ELEMENT" line without a line end.
      {"force by step", Db::Coverage,
       "' forces\nIDENTIF  Coverage run, forces   ! as typed\nPRINTFOR STEP\nSTEPS 2 4\nELEMENT FORCE 101 201 301 401",
       0, "IDENTIF  Coverage run, forces   ! as typed\n" + kForceByStep},
      {"big-endian twin", Db::CoverageBigEndian, "PRINTFOR STEP\nSTEPS 2 4\nELEMENT FORCE 101 201 301 401\n", 0,
       kForceByStep},
      // Without "PRINTFOR": no header and no element numbers. "steps 2.5 4.5" rounds half away
      // from zero to 3..5 (3 not stored). Kinds in their fixed order whatever the file order;
      // 105 (section type 5) and the 22/32 kinds show the stored words plus 1; the shell its
      // TELRES word 3*17+11 (s + 15.5) as MPa data.
      {"stress kinds without header", Db::Coverage,
       "ELEMENT UTILIZAT PLASTIC 101 201\nELEMENT UTIL ELASTIC 101 102 103 104 105\n"
       "ELEMENT STRESS AXIAL 101\nELEMENT STRESS MISES 101 102 103 104 105 201\nsteps 2.5 4.5\n"
       "ELEMENT STRESS VONMISES 104\n",
       0,
       "             5.403E+05\n             9.801E+05\n             1.498E+05\n             1.171E+06\n"
       "             1.062E+00\n             1.950E+01\n"
       "             6.753E+05\n             1.225E+06\n             1.872E+05\n             1.464E+06\n"
       "             1.078E+00\n             2.050E+01\n"
       "             5.625E-01\n"
       "             5.781E-01\n"
       "             1.522E+03\n             2.761E+03\n             4.221E+02\n             3.299E+03\n"
       "             1.062E+00\n"
       "             1.902E+03\n             3.450E+03\n             5.273E+02\n             4.123E+03\n"
       "             1.078E+00\n"
       "             5.625E-01\n             1.950E+01\n"
       "             5.781E-01\n             2.050E+01\n",
       "   Line 6 of the command file is not understood: VONMISES\n"},
      // Pa data: the recomputed stress is brought to MPa (k = 1e-6), the shell value divided by
      // 1e6.
      {"Pa yield stresses", Db::CoveragePa,
       "PRINTFOR STEPS\nSTEPS 1 1\nELEMENT STRESS MISES 101 102 103 104 201\nELEMENT UTIL ELASTIC 101 102 103 104\n", 0,
       "Load Case/Step:    1 /   1    ElemID Mises Stress [MPa]\n"
       "                                101   1.353E-01\n"
       "                                102   2.456E-01\n"
       "                                103   3.750E-02\n"
       "                                104   2.940E-01\n"
       "                                201   1.650E-05\n"
       "Load Case/Step:    1 /   1    ElemID Elastic Utilization\n"
       "                                101   3.812E-04\n"
       "                                102   6.920E-04\n"
       "                                103   1.056E-04\n"
       "                                104   8.281E-04\n"},
      // Layout by element: the header (element number in columns 2-11) only at the first step
      // of the range; kind 21 recomputes RELPA in memory, kind 22 recalls the step and shows the
      // stored words again.
      {"by element", Db::Coverage,
       "PRINTFORMAT ELEMENT\nSTEPS 2 5\nELEMENT FORCE 201 101\nELEMENT STRESS MISES 101\nELEMENT STRESS AXIAL 101\n", 0,
       "#       201     Fx1/3       Fy1/3       Fz1/3       Mx1/3       My1/3       Mz1/3       Fx2/4       Fy2/4       Fz2/4       Mx2/4       My2/4       Mz2/4\n"
       "             2.006E+03  -2.006E+03   2.006E+03  -2.006E+03   2.007E+03  -2.007E+03   2.007E+03  -2.007E+03   2.007E+03  -2.007E+03   2.007E+03  -2.008E+03\n             2.008E+03  -2.008E+03   2.008E+03  -2.008E+03   2.008E+03  -2.008E+03   2.008E+03  -2.008E+03   2.009E+03  -2.009E+03   2.009E+03  -2.009E+03\n\n"
       "             4.006E+03  -4.006E+03   4.006E+03  -4.006E+03   4.007E+03  -4.007E+03   4.007E+03  -4.007E+03   4.007E+03  -4.007E+03   4.007E+03  -4.008E+03\n             4.008E+03  -4.008E+03   4.008E+03  -4.008E+03   4.008E+03  -4.008E+03   4.008E+03  -4.008E+03   4.009E+03  -4.009E+03   4.009E+03  -4.009E+03\n\n"
       "             5.006E+03  -5.006E+03   5.006E+03  -5.006E+03   5.007E+03  -5.007E+03   5.007E+03  -5.007E+03   5.007E+03  -5.007E+03   5.007E+03  -5.008E+03\n             5.008E+03  -5.008E+03   5.008E+03  -5.008E+03   5.008E+03  -5.008E+03   5.008E+03  -5.008E+03   5.009E+03  -5.009E+03   5.009E+03  -5.009E+03\n\n"
       "#       101     Fx1         Fy1         Fz1         Mx1         My1         Mz1         Fx2         Fy2         Fz2         Mx2         My2         Mz2\n"
       "             2.001E+03  -2.001E+03   2.001E+03  -2.002E+03   2.002E+03  -2.002E+03   2.002E+03  -2.002E+03   2.002E+03  -2.002E+03   2.002E+03  -2.002E+03\n"
       "             4.001E+03  -4.001E+03   4.001E+03  -4.002E+03   4.002E+03  -4.002E+03   4.002E+03  -4.002E+03   4.002E+03  -4.002E+03   4.002E+03  -4.002E+03\n"
       "             5.001E+03  -5.001E+03   5.001E+03  -5.002E+03   5.002E+03  -5.002E+03   5.002E+03  -5.002E+03   5.002E+03  -5.002E+03   5.002E+03  -5.002E+03\n"
       "#       101 Mises Stress [MPa]\n"
       "             2.703E+05\n             5.403E+05\n             6.753E+05\n"
       "#       101 Axial Stress [MPa]\n"
       "             5.312E-01\n             5.625E-01\n             5.781E-01\n"},
      // By element with the first step of the range not stored: no header at all.
      {"by element, first step not stored", Db::Coverage, "PRINTFOR ELEM\nSTEPS 3 5\nELEMENT STRESS MISES 102\n", 0,
       "             9.801E+05\n             1.225E+06\n"},
      // One step by element: consecutive tables of the step share its recalled data, except
      // that the axial and plastic kinds must not see RELPA as the Mises and elastic kinds
      // recomputed it.
      {"by element, one step", Db::Coverage,
       "PRINTFOR ELEM\nSTEPS 4 4\nELEMENT STRESS MISES 101 102\nELEMENT STRESS AXIAL 101\n"
       "ELEMENT UTIL ELASTIC 101 102\nELEMENT UTIL PLASTIC 101\n",
       0,
       "#       101 Mises Stress [MPa]\n             5.403E+05\n"
       "#       102 Mises Stress [MPa]\n             9.801E+05\n"
       "#       101 Axial Stress [MPa]\n             5.625E-01\n"
       "#       101 Elastic Utilization\n             1.522E+03\n"
       "#       102 Elastic Utilization\n             2.761E+03\n"
       "#       101 Plastic Utilization\n             5.625E-01\n"},
      // A bare "PRINTFOR" takes the word that token slot 2 kept from the "IDENTIF" line: by
      // element.
      {"bare PRINTFOR reuses slot 2", Db::Coverage,
       "STEPS 2 2\nIDENTIF ELEMENT TABLES\nPRINTFOR\nELEMENT FORCE 101\n", 0,
       "IDENTIF ELEMENT TABLES\n"
       "#       101     Fx1         Fy1         Fz1         Mx1         My1         Mz1         Fx2         Fy2         Fz2         Mx2         My2         Mz2\n"
       "             2.001E+03  -2.001E+03   2.001E+03  -2.002E+03   2.002E+03  -2.002E+03   2.002E+03  -2.002E+03   2.002E+03  -2.002E+03   2.002E+03  -2.002E+03\n"},
      // Steps with times: "LOADC 1 0.3" searches by time (step 4, time 0.5, since step 3 is not
      // stored); the label shows the time; a later "PRINTFOR ELEM" is ignored.
      {"LOADC by time", Db::CoverageTimes, "LOADC 1 0.3\nPRINTFOR ELEM\nELEMENT FORCE 102\n", 0,
       "Time:        0.5000    ElemID     Fx1         Fy1         Fz1         Mx1         My1         Mz1         Fx2         Fy2         Fz2         Mx2         My2         Mz2\n"
       "                         102   4.002E+03  -4.002E+03   4.002E+03  -4.002E+03   4.003E+03  -4.003E+03   4.003E+03  -4.003E+03   4.003E+03  -4.003E+03   4.003E+03  -4.004E+03\n"},
      // The threshold 0.7 typed in the file is above the 4-byte 0.7 of step 2: nothing found,
      // nothing written, the run fails; the screen shows the largest load factor with the digits
      // that tell it.
      {"LOADC 0.7 against the 4-byte 0.7", Db::CoverageX1, "LOADC 1 0.7\nELEMENT FORCE 101\n", 1, kTrovError,
       "   Line 1 of the command file asks for load case 1 from load factor 0.7, the largest load factor of load "
       "case 1 in steps 1 to 5 is 0.699999988\n   No table row and no series line written\n"},
      {"LOADC just below it finds step 2", Db::CoverageX1, "LOADC 1 0.6999999\nELEMENT FORCE 102\n", 0,
       "Load Case/Step:    1 /   2    ElemID     Fx1         Fy1         Fz1         Mx1         My1         Mz1         Fx2         Fy2         Fz2         Mx2         My2         Mz2\n"
       "                                102   2.002E+03  -2.002E+03   2.002E+03  -2.002E+03   2.003E+03  -2.003E+03   2.003E+03  -2.003E+03   2.003E+03  -2.003E+03   2.003E+03  -2.004E+03\n"},
      // A block that ends on a comment of its own "ELEMENT" line lists its elements once.
      {"comment ends the ELEMENT line", Db::Coverage, "PRINTFOR STEP\nSTEPS 1 1\nELEMENT FORCE 101 102 # legs\n", 0,
       "Load Case/Step:    1 /   1    ElemID     Fx1         Fy1         Fz1         Mx1         My1         Mz1         Fx2         Fy2         Fz2         Mx2         My2         Mz2\n"
       "                                101   1.001E+03  -1.001E+03   1.001E+03  -1.002E+03   1.002E+03  -1.002E+03   1.002E+03  -1.002E+03   1.002E+03  -1.002E+03   1.002E+03  -1.002E+03\n"
       "                                102   1.002E+03  -1.002E+03   1.002E+03  -1.002E+03   1.003E+03  -1.003E+03   1.003E+03  -1.003E+03   1.003E+03  -1.003E+03   1.003E+03  -1.004E+03\n"},
      {"ELEMENT line of words and a comment ends", Db::Coverage, "ELEMENT FORCE # x\n", 1, kTrovError,
       "   Line 1 of the command file lists no element numbers after ELEMENT FORCE\n"
       "   No table row and no series line written\n"},
      // A block that ends on a comment of a continuation line: the next "ELEMENT" line is still
      // found; blank lines and a line of no token kind before it are passed over.
      {"comment ends a continuation line", Db::Coverage,
       "PRINTFOR STEP\nSTEPS 1 1\nELEMENT FORCE 101\n102 # c\nELEMENT FORCE 101\n", 0,
       kStep1Header + kStep1Row101 + kStep1Row102 + kStep1Row101},
      {"comment, blank line and a starred line before the next block", Db::Coverage,
       "PRINTFOR STEP\nSTEPS 1 1\nELEMENT FORCE 102 # c\n\n* x\nELEMENT FORCE 101 # d", 0,
       kStep1Header + kStep1Row102 + kStep1Row101},
      // Element numbers beyond the 32-bit range saturate: 1e12 reads as 2147483647 and -1e12 as
      // -2147483648, which does not fit (I10).
      {"element number above the 32-bit range", Db::Coverage, "ELEMENT FORCE 1e12\n", 1,
       "***Error in Trov_BeamForce00 \n   Nonexisten Element : 2147483647\n" + kProError + kTrovError,
       "   ELEMENT FORCE names the element 2147483647, which the database does not hold\n"},
      {"element number below the 32-bit range", Db::Coverage, "ELEMENT FORCE -1e12\n", 1,
       "***Error in Trov_BeamForce00 \n   Nonexisten Element : **********\n" + kProError + kTrovError,
       "   ELEMENT FORCE names the element -2147483648, which the database does not hold\n"},
      // Step numbers beyond the 32-bit range saturate: the range is every stored step.
      {"steps beyond the 32-bit range", Db::Coverage, "PRINTFOR STEP\nSTEPS -1e12 1e12\nELEMENT STRESS AXIAL 101\n", 0,
       "Load Case/Step:    1 /   1    ElemID Axial Stress [MPa]\n                                101   5.156E-01\n"
       "Load Case/Step:    1 /   2    ElemID Axial Stress [MPa]\n                                101   5.312E-01\n"
       "Load Case/Step:    2 /   1    ElemID Axial Stress [MPa]\n                                101   5.625E-01\n"
       "Load Case/Step:    2 /   2    ElemID Axial Stress [MPa]\n                                101   5.781E-01\n"},
      // A load case beyond the range saturates and matches no step: nothing is written.
      {"load case beyond the 32-bit range", Db::Coverage, "LOADC 1e12 0\nELEMENT STRESS AXIAL 101\n", 1, kTrovError,
       "   Line 1 of the command file asks for load case 2147483647 from load factor 0, the database stores no step "
       "of load case 2147483647 in steps 1 to 5\n   No table row and no series line written\n"},
      // A block of exactly 10,000 tokens is read whole (its 9998 numbers are then too many for
      // eight elements); one more token stops the reader at its capacity.
      {"block of 10,000 tokens", Db::Coverage, longForceBlock(9998), 1,
       "   Too many element numbers:      9998\n" + kProError + kTrovError,
       "   The ELEMENT FORCE lines list 9998 element numbers, more than the 8 elements of the database\n"},
      {"block of 10,001 tokens", Db::Coverage, longForceBlock(9999), 1,
       "\n  *** ERROR IN GEN_RDMIX\n\n   List capacity exceeded:     10000\n" + kProError + kTrovError,
       "   An ELEMENT FORCE list holds more than 10000 words and numbers, the most an ELEMENT line with its "
       "continuation lines holds\n"},
      // A command file that asks for no table and no series fails.
      {"no command", Db::Coverage, "", 1, kTrovError, "   The command file asks for no table and no series\n"},
      // The second "ELEMENT" line belongs to the first block (3 tokens when it is reached): its
      // words count as element 0, which no element has.
      {"two one-number ELEMENT lines", Db::Coverage, "ELEMENT FORCE 101\nELEMENT FORCE 102\n", 1,
       "***Error in Trov_BeamForce00 \n   Nonexisten Element :          0\n" + kProError + kTrovError,
       "   ELEMENT FORCE names the element 0, which the database does not hold\n"},
      {"unknown element in a stress table", Db::Coverage, "ELEMENT STRESS MISES 999\n", 1,
       "***Error in Trov_BeamForce00 \n   Nonexisten Element :        999\n" + kProError + kTrovError,
       "   ELEMENT STRESS MISES names the element 999, which the database does not hold\n"},
      // Nine numbers for a model of eight elements.
      {"too many element numbers", Db::Coverage, "ELEMENT FORCE 101 101 101 101 101\nELEMENT FORCE 101 101 101 101\n",
       1, "   Too many element numbers:         9\n" + kProError + kTrovError,
       "   The ELEMENT FORCE lines list 9 element numbers, more than the 8 elements of the database\n"},
      // "SURFD": the coverage database lacks the database-name prefix and the load-case list that
      // the frame engine locates at every call (ARGTIP's lines for the first), so the engine takes
      // its error exit and the screen names both; the output file stays open for TROV's own line.
      {"SURFD", Db::Coverage, "SURFD 210 1\nGLOBALF\n", 1,
       "\n  *** ERROR IN ARGTIP ***\n\n  *** Array not allocated : ICRPRE\n\n\n"
       "\n  *** ERROR IN XMOV00 ***\n\n  *** ERROR IN Trov_SurfData ***\n" + kTrovError,
       "   SURFD code 210 needs the arrays ICRPRE and MEXLOA, which the database does not hold\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::ScratchDir dir;
    makeDb(c.db, "cov.raf");
    writeFile("cmd.txt", c.commands);
    const std::string db = readFile("cov.raf");
    const TrovRun r = runTrov("cov.raf\ncmd.txt\nout.txt\n");
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(readFile("out.txt"), c.output);
    EXPECT_EQ(readFile("cov.raf"), db);
    EXPECT_EQ(readFile("cmd.txt"), c.commands);
    EXPECT_FALSE(std::filesystem::exists("fort.17"));
    if (c.status == 0) {
      EXPECT_EQ(r.screen, kAllocated + kBanner + kPrompts + c.screen);
    } else {
      EXPECT_EQ(r.screen, kAllocated + kBanner + kPrompts + c.screen +
                              "\n Return value from mtrov: -1 \n   The messages of this run are in out.txt\n");
    }
  }
}

// A failing series leaves the output file open for TROV's line: a user's fort.17 stays as it was.
TEST(Trov, SurfdFailureLeavesTrovErrorInTheOutputFile) {
  testsupport::ScratchDir dir;
  makeDb(Db::Coverage, "cov.raf");
  writeFile("cmd.txt", "SURFD 210 1\n");
  writeFile("fort.17", "keep\n");
  EXPECT_EQ(runTrov("cov.raf\ncmd.txt\nout.txt\n").status, 1);
  EXPECT_TRUE(readFile("out.txt").ends_with("\n  *** ERROR IN Trov_SurfData ***\n" + kTrovError));
  EXPECT_EQ(readFile("fort.17"), "keep\n");
}

// The deck displacement of each storm step as the jacket's step records hold it (TGLRES word 3),
// followed by the largest value in 1P,E12.4.
std::string jacketSeries(const dbbuild::Model& m, const std::string& value) {
  const dbbuild::Array& tglres = m.array("TGLRES");
  std::string t;
  for (int s = 0; s < 4; ++s) {
    char line[32];
    std::snprintf(line, sizeof line, "%12.4f", tglres.once.reals[static_cast<std::size_t>(16 * s + 2)]);
    t += std::string(line) + value + "\n";
  }
  return t;
}

// "SURFD" on the sample jacket: the display mesh of its 44 tubes and 4 I-girders, then one line a
// storm step. The largest wall or flange thickness is the legs' wall of 0.05 m; the yield stress
// 3.55e8 Pa; steel of 7850 kg/m3 over 0.05 m gives 392.5 kg/m2; code 208 is the fixed range
// [0, 1] and 224 a frame of zeros. With the sea the patch adds vertices of thickness 0; the newer
// version takes the surface-geometry tables and the new part tables. The merge
// variant groups the 16 leg segments (listed first to last, or last to first): the mesh has 44 x 32 + 4 x 24 = 1504 vertices, and each
// straight leg of four segments loses its segments' joint rings (4 x 8) and the rings where its
// segments meet (3 x 8): 1504 - 4 x 56 = 1280 remain; the group's four lines go to the output file
// only. A group that lists segments 9, 2, 5 or 2, 9, 5 covers segments 2 to 9: leg 1's upper
// three, all four of leg 2 and leg 3's lowest; their 8 joint rings and the 5 rings where two of
// them on one leg meet go: 1504 - 13 x 8 = 1400.
TEST(Trov, SurfdSeriesOnTheJacket) {
  dbbuild::Model sea = dbbuild::jacketModel();
  dbbuild::addSeaVariant(sea);
  dbbuild::Model newer = dbbuild::jacketModel();
  dbbuild::addNewerVersion(newer);
  dbbuild::Model merge = dbbuild::jacketModel();
  dbbuild::addMergeVariant(merge, {.groups = {{1, 16}}});
  dbbuild::Model backwards = dbbuild::jacketModel();
  dbbuild::addMergeVariant(backwards, {.groups = {{16, 1}}});
  dbbuild::Model middleFirst = dbbuild::jacketModel(), largestInside = dbbuild::jacketModel();
  dbbuild::addMergeVariant(middleFirst, {.groups = {{9, 2, 5}}});
  dbbuild::addMergeVariant(largestInside, {.groups = {{2, 9, 5}}});
  const std::string rule = " ------------------------------------\n";
  const std::string mergeLines =
      rule + " Size before merge       :       1504\n New size within group   :       1280\n" + rule;
  const std::string mergeLinesTwoToNine =
      rule + " Size before merge       :       1504\n New size within group   :       1400\n" + rule;
  struct Row {
    const char* name;
    const dbbuild::Model* model;
    const char* command;
    const char* value;
    std::string before = "";  // lines of the output file before the series
  } rows[] = {
      {"thickness", nullptr, "SURFD 218 0\n", "  5.0000E-02"},
      {"yield stress", nullptr, "SURFD 219 1\n", "  3.5500E+08"},
      {"mass per area", nullptr, "SURFD 225 0\n", "  3.9250E+02"},
      {"fixed range", nullptr, "SURFD 208 0\n", "  1.0000E+00"},
      {"zero frame", nullptr, "SURFD 224 0\n", "  0.0000E+00"},
      {"thickness with the sea", &sea, "SURFD 218 0\n", "  5.0000E-02"},
      {"thickness, newer version", &newer, "SURFD 218 0\n", "  5.0000E-02"},
      {"thickness after the merge", &merge, "SURFD 218 0\n", "  5.0000E-02", mergeLines},
      // The group listed last element first covers the same 16 segments.
      {"thickness after the merge of a group listed backwards", &backwards, "SURFD 218 0\n", "  5.0000E-02",
       mergeLines},
      {"thickness after the merge of a group 9, 2, 5", &middleFirst, "SURFD 218 0\n", "  5.0000E-02",
       mergeLinesTwoToNine},
      {"thickness after the merge of a group 2, 9, 5", &largestInside, "SURFD 218 0\n", "  5.0000E-02",
       mergeLinesTwoToNine},
  };
  const dbbuild::Model jacket = dbbuild::jacketModel();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testsupport::ScratchDir dir;
    const dbbuild::Model& m = r.model != nullptr ? *r.model : jacket;
    writeDb(m, "jacket.raf");
    writeFile("cmd.txt", r.command);
    const TrovRun run = runTrov("jacket.raf\ncmd.txt\nout.txt\n");
    const std::string series = jacketSeries(m, r.value);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.screen, kAllocated + kBanner + kPrompts + series);
    EXPECT_EQ(readFile("out.txt"), r.before + series);
    EXPECT_FALSE(std::filesystem::exists("fort.17"));
  }
}

// "SURFD 237" (strain) and "SURFD 236" (its range over the storm) on the jacket: a linear
// analysis leaves no plastic deformation, so every step shows 0; on the variant whose brace 3001
// yields at both ends the series grows with its end rotations (the tube model's strain of the end
// that strains most), and the range shows the largest strain of the storm, step 4's, at every
// step; the strain envelope ("SURFD 271 23700000": inner code 237, sub-selector 0) shows at each
// step the largest strain up to it.
TEST(Trov, SurfdStrainOnTheJacketAndItsYieldingBrace) {
  const dbbuild::Model jacket = dbbuild::jacketModel(), plastic = dbbuild::plasticJacketModel();
  auto e12 = [](double v) {
    char t[32];
    std::snprintf(t, sizeof t, "%12.4E", v);
    return std::string(t);
  };
  auto largest = [&](int32_t s) {
    const std::array<double, 2> e = animexp::testing::braceStrains(plastic, s, false);
    return std::max(e[0], e[1]);
  };
  // Each step's line of jacketSeries with that step's value.
  auto series = [&](const dbbuild::Model& m, const std::array<double, 4>& v) {
    std::string t;
    for (std::size_t s = 0; s < 4; ++s) {
      const std::string lines = jacketSeries(m, e12(v[s]));
      std::size_t from = 0;
      for (std::size_t k = 0; k < s; ++k) from = lines.find('\n', from) + 1;
      t += lines.substr(from, lines.find('\n', from) + 1 - from);
    }
    return t;
  };
  const std::array<double, 4> grows = {largest(1), largest(2), largest(3), largest(4)};
  EXPECT_LT(grows[0], grows[1]);
  EXPECT_LT(grows[2], grows[3]);
  struct Row {
    const char* name;
    const dbbuild::Model* model;
    const char* command;
    std::array<double, 4> values;
  } rows[] = {
      {"jacket, strain", &jacket, "SURFD 237 0\n", {0, 0, 0, 0}},
      {"jacket, range", &jacket, "SURFD 236 0\n", {0, 0, 0, 0}},
      {"yielding brace, strain", &plastic, "SURFD 237 0\n", grows},
      {"yielding brace, range", &plastic, "SURFD 236 0\n", {grows[3], grows[3], grows[3], grows[3]}},
      {"jacket, envelope", &jacket, "SURFD 271 23700000\n", {0, 0, 0, 0}},
      // The envelope up to each step: the strains grow, so each step's own largest strain.
      {"yielding brace, envelope", &plastic, "SURFD 271 23700000\n", grows},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testsupport::ScratchDir dir;
    writeDb(*r.model, "jacket.raf");
    writeFile("cmd.txt", r.command);
    const TrovRun run = runTrov("jacket.raf\ncmd.txt\nout.txt\n");
    const std::string want = series(*r.model, r.values);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.screen, kAllocated + kBanner + kPrompts + want);
    EXPECT_EQ(readFile("out.txt"), want);
  }
}

// A second display mesh is refused: "SURFD 201" fails at its first step.
TEST(Trov, SurfdOfTheMeshBuildIsRefused) {
  testsupport::ScratchDir dir;
  writeDb(dbbuild::jacketModel(), "jacket.raf");
  writeFile("cmd.txt", "SURFD 201 0\n");
  const TrovRun r = runTrov("jacket.raf\ncmd.txt\nout.txt\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.screen, kAllocated + kBanner + kPrompts +
                          "   SURFD code 201 only builds the display mesh: it has no values for a series\n"
                          "\n Return value from mtrov: -1 \n   The messages of this run are in out.txt\n");
  EXPECT_EQ(readFile("out.txt"), "\n  *** ERROR IN XMOV00 ***\n\n  *** ERROR IN Trov_SurfData ***\n" + kTrovError);
  EXPECT_FALSE(std::filesystem::exists("fort.17"));
}

// A structure array whose data the database lacks: the structure recall fails (after the
// database library's lines, which go to the output file too), the three later recalls still run
// and each writes an empty line, then TROV's line.
TEST(Trov, FailingRecallStillRunsTheLaterOnes) {
  testsupport::ScratchDir dir;
  const dbbuild::Model m = dbbuild::coverageModel();
  makeDb(Db::Coverage, "cov.raf");
  std::string f = readFile("cov.raf");
  dbbuild::testing::putWordAt(f, dbbuild::testing::entryOffset(dbbuild::rafKey(m, "MELTYP", 0), 1), 0);
  writeFile("cov.raf", f);
  writeFile("cmd.txt", "ELEMENT FORCE 101\n");
  const TrovRun r = runTrov("cov.raf\ncmd.txt\nout.txt\n");
  EXPECT_EQ(r.status, 1);
  const std::string out = readFile("out.txt");
  EXPECT_TRUE(out.ends_with("\n *** Error return from RAFGIN\n*** ERROR IN ARRECL ***\nOccured during recall  of: "
                            "MELTYP\n\n\n\n" + kTrovError)) << out;
  EXPECT_NE(out.find(" *** Attempt to read a non-allocated array"), std::string::npos) << out;
  EXPECT_FALSE(std::filesystem::exists("fort.23"));
  EXPECT_EQ(readFile("cov.raf"), f);
}

// A database that lacks an array every table kind needs (TMAPA, which only the stress kinds
// read): even a force table fails at the lookup.
TEST(Trov, ForceTableNeedsEveryArray) {
  testsupport::ScratchDir dir;
  dbbuild::Model m = dbbuild::coverageModel();
  m.forTrov = false;
  m.removeArray("TMAPA");
  writeDb(m, "cov.raf");
  writeFile("cmd.txt", "ELEMENT FORCE 101\n");
  const TrovRun r = runTrov("cov.raf\ncmd.txt\nout.txt\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(readFile("out.txt"),
            "\n  *** ERROR IN ARGTIP ***\n\n  *** Array not allocated : TMAPA\n\n\n" + kProError + kTrovError);
}

// Step-1 result data missing from the database (its TFLE entry cleared; the builder always
// stores step 1): the start-up recall of the step-1 result data is not skipped, and fails.
TEST(Trov, StepOneResultsMissingFailAtStartUp) {
  testsupport::ScratchDir dir;
  const dbbuild::Model m = dbbuild::coverageModel();
  makeDb(Db::Coverage, "cov.raf");
  std::string f = readFile("cov.raf");
  dbbuild::testing::putWordAt(f, dbbuild::testing::entryOffset(dbbuild::rafKey(m, "TFLE", 1), 1), 0);
  writeFile("cov.raf", f);
  writeFile("cmd.txt", "STEPS 2 2\nELEMENT FORCE 101\n");
  const TrovRun r = runTrov("cov.raf\ncmd.txt\nout.txt\n");
  EXPECT_EQ(r.status, 1);
  const std::string out = readFile("out.txt");
  EXPECT_TRUE(out.ends_with("*** ERROR IN ARRECL ***\nOccured during recall  of: TFLE\n" + kTrovError)) << out;
  EXPECT_NE(out.find(" *** Attempt to read a non-allocated array"), std::string::npos) << out;
}

// A table of rows after its width parameter changed by delta: the new width, the row count and
// the reals the array holds (at step 1 when stored per step).
struct RowTable {
  int32_t width;
  int32_t count;
  std::size_t length;
};
RowTable changeRowWidth(dbbuild::Model& m, const std::string& widthName, int32_t delta, const std::string& countName,
                        const std::string& arrayName) {
  const int32_t width = m.param(widthName) + delta;
  dbbuild::setIntParam(m, widthName, width);
  const dbbuild::Array& a = m.array(arrayName);
  return {width, m.param(countName), a.atStep ? a.atStep(1).reals.size() : a.once.reals.size()};
}

// Row widths that disagree with their arrays (RELPA holds MXELRE words for each of NEL elements,
// TMAPA MXMAPR words for each of NMA materials): every table kind is refused with the array
// named, rather than printing other rows' words at exit 0.
TEST(Trov, RowWidthsThatDisagreeWithTheirArraysAreRefused) {
  struct Row {
    const char* name;
    const char* param;  // the width changed
    int32_t delta;
    const char* array;
    const char* command;
  } rows[] = {
      {"result rows one word narrower", "MXELRE", -1, "RELPA", "ELEMENT STRESS AXIAL 101\n"},
      {"result rows one word wider", "MXELRE", 1, "RELPA", "ELEMENT FORCE 101\n"},
      {"material rows one word wider", "MXMAPR", 1, "TMAPA", "ELEMENT STRESS AXIAL 101\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testsupport::ScratchDir dir;
    dbbuild::Model m = dbbuild::coverageModel();
    m.forTrov = false;
    const RowTable t = changeRowWidth(m, r.param, r.delta, std::string(r.array) == "RELPA" ? "NEL" : "NMA", r.array);
    writeDb(m, "cov.raf");
    writeFile("cmd.txt", r.command);
    const TrovRun run = runTrov("cov.raf\ncmd.txt\nout.txt\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(readFile("out.txt"), "   Array " + std::string(r.array) + " of " + std::to_string(t.length) +
                                       " entries does not hold " + std::to_string(t.count) + " rows of " +
                                       std::to_string(t.width) + "\n" + kProError + kTrovError);
  }
}

// The frame engine checks RELPA's rows as the tables do: the strain series on the yielding brace
// with MXELRE one word wider fails at its first step, the array named.
TEST(Trov, SurfdRefusesResultRowsWiderThanStored) {
  testsupport::ScratchDir dir;
  dbbuild::Model m = dbbuild::plasticJacketModel();
  m.forTrov = false;
  const RowTable t = changeRowWidth(m, "MXELRE", 1, "NEL", "RELPA");
  writeDb(m, "jacket.raf");
  writeFile("cmd.txt", "SURFD 237 0\n");
  const TrovRun run = runTrov("jacket.raf\ncmd.txt\nout.txt\n");
  EXPECT_EQ(run.status, 1);
  const std::string line = "   Array RELPA of " + std::to_string(t.length) + " entries does not hold " +
                           std::to_string(t.count) + " rows of " + std::to_string(t.width) + "\n";
  EXPECT_TRUE(readFile("out.txt").starts_with(line)) << readFile("out.txt");
}

// The frame engine's other tables sized by a width and a count: the section rows (TCRGEO, or
// TSUGEO in a newer database: MXGEPR words for each of NGE geometries) in the mesh build, the
// hydrodynamic rows (TWLHYD: MXHYDP words for each of NEL elements) and the result rows (RELPA:
// MXELRE x NEL) in the displacement frame. A width one word off is refused
// with the array named before a row is read, rather than drawing other rows' words at exit 0.
TEST(Trov, SurfdRefusesTableRowsThatDisagreeWithTheirWidths) {
  dbbuild::Model jacket = dbbuild::jacketModel();
  dbbuild::Model newer = dbbuild::jacketModel();
  dbbuild::addNewerVersion(newer);
  // The displaced jacket as the analysis program itself stores it (IDPROG 0): its result rows and
  // its per-step hydrodynamic rows, 6 words an element.
  dbbuild::Model hydro = dbbuild::jacketDisplacedModel();
  dbbuild::setIntParam(hydro, "IDPROG", 0);
  const int32_t nel = hydro.param("NEL");
  dbbuild::setIntParam(hydro, "MXHYDP", 6);
  hydro.addPerStep("TWLHYD", "RE", [nel](int32_t) {
         dbbuild::Values v;
         v.reals.assign(static_cast<std::size_t>(6 * nel), 0.0);
         return v;
       }).withDims(6, nel);
  struct Row {
    const char* name;
    const dbbuild::Model* model;
    const char* width;  // the width changed
    int32_t delta;
    const char* count;
    const char* array;
    const char* command;
  } rows[] = {
      {"section rows one word wider", &jacket, "MXGEPR", 1, "NGE", "TCRGEO", "SURFD 218 0\n"},
      {"surface-geometry rows one word narrower", &newer, "MXGEPR", -1, "NGE", "TSUGEO", "SURFD 218 0\n"},
      {"hydrodynamic rows one word wider", &hydro, "MXHYDP", 1, "NEL", "TWLHYD", "SURFD 202 0\n"},
      {"result rows of the displacement frame one word wider", &hydro, "MXELRE", 1, "NEL", "RELPA",
       "SURFD 202 0\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testsupport::ScratchDir dir;
    dbbuild::Model m = *r.model;
    m.forTrov = false;
    const RowTable t = changeRowWidth(m, r.width, r.delta, r.count, r.array);
    ASSERT_GT(t.length, 0u);
    writeDb(m, "jacket.raf");
    writeFile("cmd.txt", r.command);
    const TrovRun run = runTrov("jacket.raf\ncmd.txt\nout.txt\n");
    EXPECT_EQ(run.status, 1);
    const std::string line = "   Array " + std::string(r.array) + " of " + std::to_string(t.length) +
                             " entries does not hold " + std::to_string(t.count) + " rows of " +
                             std::to_string(t.width) + "\n";
    // The refusal ends the series (on the displaced jacket after the lines of its own booking of
    // the rotations), with the error lines of the mesh build or the frame and of the program.
    const std::string out = readFile("out.txt");
    EXPECT_NE(out.find(line), std::string::npos) << out;
    EXPECT_TRUE(out.ends_with(kTrovError)) << out;
  }
}

// A database whose last stored step reads as the largest 32-bit number (step records for five
// steps): the step tables are shorter than its steps, and the tables refuse them at once, as the
// series does, instead of looping over steps that have no record.
TEST(Trov, LastStepBeyondTheStepRecords) {
  struct Row {
    const char* name;
    std::string commands, output;
  };
  const std::string refused = "   Array MGLRES of 65 entries is shorter than 2147483647 rows of 13\n" + kProError + kTrovError;
  const Row rows[] = {
      {"tables", "STEPS 5 1e12\nELEMENT STRESS AXIAL 101\n", refused},
      {"step search", "LOADC 7 0\nELEMENT STRESS AXIAL 101\n", refused},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testsupport::ScratchDir dir;
    dbbuild::Model m = dbbuild::coverageModel();
    m.forTrov = false;
    dbbuild::setIntParam(m, "LSTSTO", 2147483647);
    writeDb(m, "cov.raf");
    writeFile("cmd.txt", r.commands);
    const TrovRun run = runTrov("cov.raf\ncmd.txt\nout.txt\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(readFile("out.txt"), r.output);
  }
}

// Refusals at start-up: size arguments, missing or clashing files, unwritable output. Every line,
// TROV's own included, reaches the screen (the output file is not open); no fort.17 is written.
TEST(Trov, StartUpRefusals) {
  struct Row {
    const char* name;
    std::string size;
    std::string answers;
    std::string screenEnd;  // what the screen ends with
  };
  const std::string refused = "\n The nwiwa value (0) is zero or negative! \n";
  const std::string mtrov = kTrovError + "\n Return value from mtrov: -1 \n";
  auto openFailed = [](const std::string& name, int error) {
    return "   Write failed: " + name + ": " + std::strerror(error) + "\n";
  };
  const Row rows[] = {
      {"not a number", "abc", "", refused + "   The size argument abc is not a number\n"},
      {"zero", "0", "", refused + "   The size argument 0 is too small: the least size that starts the program is 0.01 (million words)\n"},
      {"too large", "3000", "",
       "\n The nwiwa value (-2147483648) is zero or negative! \n"
       "   The size argument 3000 is too large: the largest is 2147 (million words)\n"},
      {"negative", "-1", "", "\n The nwiwa value (-1000000) is zero or negative! \n"
                             "   The size argument -1 is too small: the least size that starts the program is 0.01 (million words)\n"},
      {"missing database", "0.5", "none.raf\ncmd.txt\nout.txt\n",
       "*** ERROR IN INIRAF ***\nError Opening raf_file   : none.raf\n" + mtrov},
      {"input ends before the names", "0.5", "", kPrompts + "*** ERROR IN INIRAF ***\nNo File name Specified\n" + mtrov},
      {"input ends before the command file", "0.5", "cov.raf\n",
       kPrompts + "   No command file name was given\n" + mtrov},
      {"missing command file", "0.5", "cov.raf\nnone.txt\nout.txt\n",
       kPrompts + "   Command file cannot be opened: none.txt: " + std::strerror(ENOENT) + "\n" + mtrov},
      // The output file that is an input file is refused before it is opened, with the one line
      // that says so.
      {"output is the database", "0.5", "cov.raf\ncmd.txt\ncov.raf\n",
       kPrompts + "   The output file is the database: cov.raf\n" + mtrov},
      {"output is the command file", "0.5", "cov.raf\ncmd.txt\ncmd.txt\n",
       kPrompts + "   The output file is the command file: cmd.txt\n" + mtrov},
      // The output file that cannot be opened is named on the screen with the reason.
      {"output cannot be created", "0.5", "cov.raf\ncmd.txt\nnodir/out.txt\n",
       kPrompts + openFailed("nodir/out.txt", ENOENT) + mtrov},
      {"output is a directory", "0.5", "cov.raf\ncmd.txt\nsub\n", kPrompts + openFailed("sub", EISDIR) + mtrov},
      {"work space too small", "0.001", "cov.raf\ncmd.txt\nout.txt\n", "*** ERROR IN INIDMS ***\n" + mtrov + "   The size argument 0.001 is too small: the least size that starts the program is 0.01 (million words)\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testsupport::ScratchDir dir;
    makeDb(Db::Coverage, "cov.raf");
    writeFile("cmd.txt", "ELEMENT FORCE 101\n");
    std::filesystem::create_directory("sub");
    const std::string db = readFile("cov.raf");
    const TrovRun r = runTrov(row.answers, row.size);
    EXPECT_EQ(r.status, 1);
    ASSERT_GE(r.screen.size(), row.screenEnd.size());
    EXPECT_EQ(r.screen.substr(r.screen.size() - row.screenEnd.size()), row.screenEnd);
    EXPECT_FALSE(std::filesystem::exists("fort.17"));
    EXPECT_EQ(readFile("cov.raf"), db);
    EXPECT_EQ(readFile("cmd.txt"), "ELEMENT FORCE 101\n");
  }
}

// An output file in a folder that may not be written: named on the screen with the reason. The
// superuser runs trov without its override of permission bits.
TEST(Trov, OutputInReadOnlyFolder) {
  testsupport::ScratchDir dir;
  std::string launcher;
  if (::geteuid() == 0) {
    if (std::system("setpriv --bounding-set -dac_override,-dac_read_search true > /dev/null 2>&1") != 0)
      GTEST_SKIP() << "setpriv cannot drop the superuser's override of permission bits";
    launcher = "setpriv --bounding-set -dac_override,-dac_read_search ";
  }
  makeDb(Db::Coverage, "cov.raf");
  writeFile("cmd.txt", "ELEMENT FORCE 101\n");
  std::filesystem::create_directory("ro");
  std::filesystem::permissions("ro", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const TrovRun r = runTrov("cov.raf\ncmd.txt\nro/out.txt\n", "0.5", launcher);
  std::filesystem::permissions("ro", std::filesystem::perms::owner_all);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.screen, kAllocated + kBanner + kPrompts + "   Write failed: ro/out.txt: " + std::strerror(EACCES) +
                          "\n" + kTrovError + "\n Return value from mtrov: -1 \n");
  EXPECT_FALSE(std::filesystem::exists("ro/out.txt"));
}

// Force and stress tables of many row-pipeline blocks (3000 elements, two steps) make the same
// file on one core (formatted on the calling thread) as on all the machine's cores.
TEST(Trov, LongTablesAreTheSameOnOneCoreAndOnAll) {
  if (std::system("taskset -c 0 true > /dev/null 2>&1") != 0) GTEST_SKIP() << "taskset is not available";
  testsupport::ScratchDir dir;
  constexpr int32_t kElements = 3000;
  writeDb(dbbuild::largeModel(kElements, 2), "big.raf");
  std::string list;
  for (int32_t e = 1; e <= kElements; ++e) list += std::to_string(e) + (e % 15 == 0 ? "\n" : " ");
  writeFile("cmd.txt", "PRINTFOR STEP\nELEMENT FORCE\n" + list + "\nELEMENT STRESS MISES\n" + list + "\n");
  const TrovRun all = runTrov("big.raf\ncmd.txt\nall.txt\n", "5");
  const TrovRun one = runTrov("big.raf\ncmd.txt\none.txt\n", "5", "taskset -c 0 ");
  EXPECT_EQ(all.status, 0);
  EXPECT_EQ(one.status, 0);
  const std::string a = readFile("all.txt");
  EXPECT_GT(std::count(a.begin(), a.end(), '\n'), 4 * kElements);
  EXPECT_EQ(a, readFile("one.txt"));
}

// Runs trov as runTrov does with the output file a named pipe, whose reader (a thread of this
// test) takes up to limit bytes and then leaves; returns the run and what the reader got. trov
// starts with SIGPIPE as a shell leaves it (this test process ignores it).
std::pair<TrovRun, std::string> runTrovIntoAPipe(const std::string& raf, const std::string& cmd,
                                                  std::size_t limit = SIZE_MAX) {
  testsupport::PipeReader reader("pipe", limit);
  const auto old = std::signal(SIGPIPE, SIG_DFL);
  const TrovRun run = runTrov(raf + "\n" + cmd + "\npipe\n", "5");
  std::signal(SIGPIPE, old);
  return {run, reader.bytes()};
}

// The output file may be a pipe, which cannot seek: its reader gets the bytes of the file that
// the same run writes (the sample job's four tables on the sample jacket, and a long force table
// of 2000 elements through the row pipeline). A reader that leaves before the end (reading
// nothing of a table larger than the pipe holds) fails the run: status 1, the pipe named on the
// screen with the system's reason, no death by a signal.
TEST(Trov, OutputIntoAPipe) {
  testsupport::ScratchDir dir;
  writeDb(dbbuild::jacketModel(), "jacket.raf");
  writeDb(dbbuild::largeModel(2000, 2), "big.raf");
  std::string list;
  for (int32_t e = 1; e <= 2000; ++e) list += std::to_string(e) + (e % 15 == 0 ? "\n" : " ");
  writeFile("big.txt", "PRINTFOR STEP\nELEMENT FORCE\n" + list + "\n");
  const std::string sample = (testsupport::sourceDir() / "front" / "sample" / "commands.txt").string();
  for (const auto& [raf, cmd] : {std::pair{"jacket.raf", sample}, std::pair{"big.raf", std::string("big.txt")}}) {
    SCOPED_TRACE(raf);
    const TrovRun plain = runTrov(std::string(raf) + "\n" + cmd + "\nout.txt\n", "5");
    ASSERT_EQ(plain.status, 0) << plain.screen;
    const auto [run, got] = runTrovIntoAPipe(raf, cmd);
    EXPECT_EQ(run.status, 0) << run.screen;
    EXPECT_EQ(run.screen, plain.screen);
    EXPECT_TRUE(got == readFile("out.txt"));
    std::filesystem::remove("pipe");
  }
  EXPECT_GT(std::filesystem::file_size("out.txt"), 1u << 17);
  const auto [run, got] = runTrovIntoAPipe("big.raf", "big.txt", 0);
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.screen.ends_with("   Write failed: pipe: " + std::string(std::strerror(EPIPE)) + "\n" + kTrovError +
                                   "\n Return value from mtrov: -1 \n"))
      << run.screen;
}

// A write of the output file that fails (a full device, a file-size limit) fails the run: the
// file is named on the screen with the system's reason, TROV's error line goes to the screen (the
// output file is closed by then) and the status is 1.
TEST(Trov, FailedWritesOfTheOutputFile) {
  struct Row {
    const char* name;
    const char* output;
    bool sizeLimit;
    std::string line;
  };
  const Row rows[] = {
      {"output on /dev/full", "/dev/full", false, "   Write failed: /dev/full: " + std::string(std::strerror(ENOSPC))},
      {"output beyond the size limit", "out.txt", true, "   Write failed: out.txt: " + std::string(std::strerror(EFBIG))},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (!row.sizeLimit && !std::filesystem::exists("/dev/full")) continue;
    testsupport::ScratchDir dir;
    makeDb(Db::Coverage, "cov.raf");
    writeFile("cmd.txt", "PRINTFOR STEP\nSTEPS 2 4\nELEMENT FORCE 101 201 301 401\n");
    const std::string answers = std::string("cov.raf\ncmd.txt\n") + row.output + "\n";
    const TrovRun r = row.sizeLimit ? runTrovSizeLimited(answers) : runTrov(answers);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.screen, kAllocated + kBanner + kPrompts + row.line + "\n" + kTrovError + "\n Return value from mtrov: -1 \n");
    EXPECT_FALSE(std::filesystem::exists("fort.17"));
    if (row.sizeLimit) {
      EXPECT_LE(std::filesystem::file_size("out.txt"), 1024u);
      EXPECT_EQ(kForceByStep.compare(0, std::filesystem::file_size("out.txt"), readFile("out.txt")), 0);
    }
  }
}

// "SURFD" of the force, stress, temperature and utilisation codes on the jacket with its member
// lengths, temperatures and pipe pressures: each storm step's line shows the largest value of the
// frame worked out from the builder's data over the display mesh's vertices (the normalised axial
// force, the von Mises stress, the temperature, the stored plastic utilisation, the API LRFD
// utilisation recomputed from the metre data, the von Mises ratio, and the utilisation envelope
// over the steps so far).
TEST(Trov, SurfdStressAndUtilisationOnTheJacket) {
  dbbuild::Model m = dbbuild::jacketModel();
  dbbuild::addMemberLengths(m);
  dbbuild::addStressData(m, {.mxtpel = 3, .pressure = 4e6});
  struct Row {
    const char* command;
    int32_t code, word1;
    bool envelope;
  } rows[] = {{"SURFD 205 -1\n", 205, -1, false}, {"SURFD 206 7\n", 206, 7, false},
              {"SURFD 207 0\n", 207, 0, false},   {"SURFD 203 0\n", 203, 0, false},
              {"SURFD 261 201\n", 203, 201, false}, {"SURFD 249 0\n", 249, 0, false},
              {"SURFD 271 20300000\n", 203, 0, true}};
  std::vector<std::array<double, 4>> values;
  {
    testsupport::ScratchDir dir;
    animexp::testing::StressRun run(m);
    ASSERT_EQ(run.BuildRun::call(201), 0);
    const animexp::testing::MeshVertices v = animexp::testing::meshVertices(run);
    animexp::testing::JacketData d(m);
    for (const Row& r : rows) {
      std::array<double, 4> per{};
      std::vector<double> env(v.mastel.size(), 0.0);
      for (int32_t s = 1; s <= 4; ++s) {
        const std::vector<double> f = d.frame(v, r.code, r.word1, s);
        for (std::size_t i = 0; i < f.size(); ++i) env[i] = std::max(env[i], f[i]);
        per[static_cast<std::size_t>(s - 1)] = animexp::testing::largest(r.envelope ? env : f);
      }
      values.push_back(per);
    }
  }
  auto e12 = [](double v) {
    char t[32];
    std::snprintf(t, sizeof t, "%12.4E", v);
    return std::string(t);
  };
  for (std::size_t k = 0; k < std::size(rows); ++k) {
    SCOPED_TRACE(rows[k].command);
    testsupport::ScratchDir dir;
    writeDb(m, "jacket.raf");
    writeFile("cmd.txt", rows[k].command);
    const TrovRun run = runTrov("jacket.raf\ncmd.txt\nout.txt\n");
    std::string want;
    for (std::size_t s = 0; s < 4; ++s) {
      const std::string all = jacketSeries(m, e12(values[k][s]));
      std::size_t from = 0;
      for (std::size_t j = 0; j < s; ++j) from = all.find('\n', from) + 1;
      want += all.substr(from, all.find('\n', from) + 1 - from);
    }
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.screen, kAllocated + kBanner + kPrompts + want);
    EXPECT_EQ(readFile("out.txt"), want);
  }
}

// "SURFD" of the ranges over the storm and of the temperature envelope on the jacket with its
// member lengths, temperatures and pipe pressures, and on the same jacket whose storm step 3 is
// not stored: every line of a range shows the largest value of the frames of all stored steps
// (worked out from the builder's data over the display mesh's vertices), and each line of the
// envelope the largest of 0 and the frames of the stored steps up to its own. The engine hands
// the range it finished at the first line out again at the others, and carries the envelope on
// from the line before: the lines are those of the values computed step by step.
TEST(Trov, SurfdRangesAndEnvelopeOverTheStormOnTheJacket) {
  dbbuild::Model full = dbbuild::jacketModel();
  dbbuild::addMemberLengths(full);
  dbbuild::addStressData(full, {.mxtpel = 3, .pressure = 4e6});
  dbbuild::Model gap = full;
  gap.storedSteps = {1, 2, 4};
  gap.array("MGLRES").once.ints[2 * 16 + 9] = 0;
  struct Row {
    const char* command;
    int32_t frame, word1;
    bool envelope;
  } rows[] = {{"SURFD 211 7\n", 206, 7, false},
              {"SURFD 212 0\n", 207, 0, false},
              {"SURFD 272 20700000\n", 207, 0, false},
              {"SURFD 271 20700000\n", 207, 0, true}};
  auto e12 = [](double v) {
    char t[32];
    std::snprintf(t, sizeof t, "%12.4E", v);
    return std::string(t);
  };
  for (const dbbuild::Model* m : {&full, &gap}) {
    // The largest value of every step's frame, and of the envelope up to every step.
    std::vector<std::array<double, 4>> lines;  // per row, the value of every step's line
    {
      testsupport::ScratchDir dir;
      animexp::testing::StressRun run(*m);
      ASSERT_EQ(run.BuildRun::call(201), 0);
      const animexp::testing::MeshVertices v = animexp::testing::meshVertices(run);
      animexp::testing::JacketData d(full);
      for (const Row& r : rows) {
        std::array<double, 4> per{};
        std::vector<double> env(v.mastel.size(), 0.0);
        double all = -1e20;
        for (int32_t s : m->storedSteps) {
          const std::vector<double> f = d.frame(v, r.frame, r.word1, s);
          for (std::size_t i = 0; i < f.size(); ++i) env[i] = std::max(env[i], f[i]);
          all = std::max(all, animexp::testing::largest(f));
          per[static_cast<std::size_t>(s - 1)] = animexp::testing::largest(env);
        }
        if (!r.envelope) per.fill(all);
        lines.push_back(per);
      }
    }
    for (std::size_t k = 0; k < std::size(rows); ++k) {
      SCOPED_TRACE(testing::Message() << rows[k].command << (m == &gap ? " without step 3" : ""));
      testsupport::ScratchDir dir;
      writeDb(*m, "jacket.raf");
      writeFile("cmd.txt", rows[k].command);
      const TrovRun run = runTrov("jacket.raf\ncmd.txt\nout.txt\n");
      std::string want;
      for (int32_t s : m->storedSteps) {
        const std::string all = jacketSeries(*m, e12(lines[k][static_cast<std::size_t>(s - 1)]));
        std::size_t from = 0;
        for (int32_t j = 1; j < s; ++j) from = all.find('\n', from) + 1;
        want += all.substr(from, all.find('\n', from) + 1 - from);
      }
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.screen, kAllocated + kBanner + kPrompts + want);
      EXPECT_EQ(readFile("out.txt"), want);
    }
  }
}

}  // namespace
