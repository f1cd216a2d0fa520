// Runs the real wavprof program on builder databases with piped answers and compares its files
// byte for byte. The expected profile files in testdata/ are written by testdata/make_profiles.py,
// an independent replay of the formulas in python3 (linear wave A = 2 m, T = 10 s, 30 degrees,
// phase 0.3, depth 50 m; current 1 m/s to 90 degrees with the profile (0, 0.5), (50, 1) above
// z0 = -50 m; KRF 0.5, CurrBloc 0.75, reference current at -10 m; profile at (3, 4) from -50 to
// 10 m).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dbbuild/dbbuild.h"
#include "dbbuild/seamodel.h"
#include "dms/arrays.h"
#include "dms/luntab.h"
#include "dms/raffiles.h"
#include "dms/recall.h"
#include "seaenv/state.h"
#include "testsupport/testsupport.h"
#include "wavprof/wavekin.h"
#include "wavprof/wavprof.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;

struct RunResult {
  int status;
  std::string screen;
};

RunResult runWavprof(const std::string& answers, const std::string& size = "0.5") {
  writeFile("answers.txt", answers);
  const std::string cmd = "timeout 300 '" + (testsupport::binaryDir() / "wavprof" / "wavprof").string() + "' " +
                          size + " < answers.txt > screen.txt 2>&1";
  const int rc = std::system(cmd.c_str());
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, readFile("screen.txt")};
}

// The program in a child process whose files may grow to `bytes` at most (SIGXFSZ ignored, so a
// write beyond the limit fails with EFBIG).
RunResult runWavprofUnderFileLimit(const std::string& answers, rlim_t bytes) {
  writeFile("answers.txt", answers);
  const std::string prog = (testsupport::binaryDir() / "wavprof" / "wavprof").string();
  const int in = ::open("answers.txt", O_RDONLY), out = ::open("screen.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || out < 0) return {-1, "cannot open the answer or screen file"};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::execl(prog.c_str(), prog.c_str(), "0.5", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(in);
  ::close(out);
  int rc = 0;
  if (pid < 0 || ::waitpid(pid, &rc, 0) != pid) return {-1, "cannot run the program"};
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, readFile("screen.txt")};
}

std::string expected(const std::string& name) { return readFile(testsupport::sourceDir() / "wavprof" / "testdata" / name); }

// The linear sea: one load case with a linear wave and a current, history type 3 (factor 1 from
// t = start on).
struct SeaOptions {
  double historyStart = 0;
  int32_t iDoppOff = 0;
  double historyType = 3;
  std::vector<double> history{};  // the whole history row (6 words) in place of the type-3 row
  int32_t pairs = 1;              // LOAHST pairs, each (1, 1)
};
dbbuild::Model linearSea(const SeaOptions& o = {}) {
  dbbuild::Model m;
  m.title = {"Wave profile test", "", "second line"};
  dbbuild::addStepTables(m, {dbbuild::StepRecord{}}, 13);
  m.ints = {{"MXGLPR", 13}, {"LSTSTO", 1}, {"NLOHST", o.pairs}, {"MXTHST", 6}, {"iDoppOff", o.iDoppOff}};
  m.reals = {{"SurLev", 0},   {"WavKRF", 0.5f}, {"CurrBloc", 0.75f}, {"Z_Botm", -50},
             {"T_INI", 0},    {"ZCurDopp", -10}, {"CrestMax", 0}};
  std::vector<double> walopr{1, 2, 10, 30, 0.3, 0, 50, 0};
  const std::vector<double> current{1001, 1, 0, 90, 0, -50, 0, 2, 0, 0.5, 50, 1, 0, 0, 0};
  walopr.insert(walopr.end(), current.begin(), current.end());
  m.addReals("WALOPR", walopr, "STRU", "DP");
  m.addInts("MPWALO", {1, 9});
  m.addInts("MPMPWL", {1, 3});
  m.addInts("LOAHST", std::vector<int64_t>(2 * static_cast<std::size_t>(o.pairs), 1));
  m.addReals("TIMHST", o.history.empty() ? std::vector<double>{o.historyType, 0, 1, o.historyStart, 0, 0} : o.history,
             "STRU", "DP");
  return m;
}

void writeDb(const dbbuild::Model& m, const std::string& path) {
  dbbuild::WriteOptions o;
  o.msgUnit = 0;
  std::string err;
  ASSERT_TRUE(dbbuild::writeDatabase(m, path, o, err)) << err;
}

const std::string kBanner =
    "\n\n 0.50 million words successfully allocated \n\n"
    "\n\n"
    "------------------------------------------------\n"
    "------------------------------------------------\n"
    "------------------------------------------------\n"
    "-----           W A V P R O F             ------\n"
    "----- Creates Wave Kinematics Profile Plot------\n"
    "-----   Version 1.3-01 / Aug 26, 2008     ------\n"
    "-----              Zenop As               ------\n"
    "------------------------------------------------\n"
    "------------------------------------------------\n";

class WavprofRun : public ::testing::Test {
 protected:
  testsupport::ScratchDir dir;
};

TEST_F(WavprofRun, KinematicsOfTwoStepsAndTheDialogue) {
  writeDb(linearSea(), "sea.raf");
  const RunResult r = runWavprof("sea\nprof\n0 1 0.5\n3 4\nno\n");
  EXPECT_EQ(r.status, 0) << r.screen;
  EXPECT_EQ(r.screen, kBanner +
                          " Give RAF File Name Prefix         :   Give Plot File Name Prefix        :   \n"
                          " Analysis Identifaction : \n \nWave profile test\nsecond line\n \n \n"
                          " Give Time1, Time2 and dT          :   Give X and Y Coordinates          :  "
                          " Pressure plot   /no/              ?  ");
  EXPECT_EQ(readFile("prof_001"), expected("lin_kin_001.txt"));
  EXPECT_EQ(readFile("prof_002"), expected("lin_kin_002.txt"));
  EXPECT_FALSE(std::filesystem::exists("prof_003"));
  EXPECT_EQ(readFile("prof"), "");
}

TEST_F(WavprofRun, LinearSeaPreset) {
  // The builder's linear sea (phase 0, KRF 1, CurrBloc 1, no reference current, a history
  // rising over the first second): profile at (5, -5), t = 0.5.
  writeDb(dbbuild::linearSeaModel(), "preset.raf");
  for (const char* answer : {"no", "y"}) {
    SCOPED_TRACE(answer);
    const RunResult r = runWavprof(std::string("preset\nlin\n0 0.5 0.5\n5 -5\n") + answer + "\n");
    EXPECT_EQ(r.status, 0) << r.screen;
    EXPECT_EQ(readFile("lin_001"), expected(answer[0] == 'y' ? "preset_pres_001.txt" : "preset_kin_001.txt"));
  }
}

// Two load cases: case 1, held off (its rise starts at t = 100), with a linear wave A = 1 m,
// T = 7 s, -40 degrees, phase 1.1 and a current 0.4 m/s to 200 degrees; case 2, active from t = 0,
// with the test sea's wave and current, or an irregular sea (depth 80 m, components (a, omega,
// phase, direction) (1, 0.6, 0.2, 0.5), (0.5, 0.9, 1, -0.3), (0, 0.7, 0, 0)) and Z_Botm -80. Each
// route reads case 2's own records, which come second in WALOPR.
dbbuild::Model twoCases(bool irregular) {
  dbbuild::Model m = linearSea();
  dbbuild::SeaEnvironment sea;
  sea.addRecord(1, dbbuild::linearWave({.amplitude = 1, .period = 7, .direction = -40, .phase = 1.1, .depth = 50}));
  sea.addRecord(1, dbbuild::currentRecord({.speed = 0.4, .direction = 200, .level = -50, .profile = {{0, 1}, {50, 1}}}));
  if (irregular) {
    const std::vector<double> theory{3, 0, 0, 0, 0, 0, 0, 0, 0, 1.0, 0.6, 0.2, 0.5, 0.5, 0.9, 1.0, -0.3, 0, 0.7, 0, 0};
    sea.addRecord(2, dbbuild::waveRecord({.type = 8, .amplitude = 0, .period = 10, .depth = 80}, theory));
    dbbuild::setRealParam(m, "Z_Botm", -80);
  } else {
    sea.addRecord(2, dbbuild::linearWave({.amplitude = 2, .period = 10, .direction = 30, .phase = 0.3, .depth = 50}));
    sea.addRecord(2, dbbuild::currentRecord({.speed = 1, .direction = 90, .level = -50, .profile = {{0, 0.5}, {50, 1}}}));
  }
  sea.tie(1, sea.addHistory(dbbuild::riseHistory(1, 100, 0, 0)));
  sea.tie(2, sea.addHistory(dbbuild::riseHistory(1, 0, 0, 0)));
  dbbuild::addSeaEnvironment(m, sea);
  return m;
}

TEST_F(WavprofRun, EachRouteReadsTheActiveCasesOwnRecords) {
  struct Row {
    const char* name;
    bool irregular;
    const char* answers;
    const char* file;
  } rows[] = {
      {"linear kinematics", false, "sea\nprof\n0 0.5 0.5\n3 4\nno\n", "lin_kin_001.txt"},
      {"pressure", false, "sea\nprof\n7 7.1 0.25\n3 4\ny\n", "lin_pres_001.txt"},
      {"irregular-sea kinematics", true, "sea\nprof\n0 3 3\n4 2\nno\n", "irr_kin_001.txt"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    writeDb(twoCases(r.irregular), "sea.raf");
    const RunResult run = runWavprof(r.answers);
    EXPECT_EQ(run.status, 0) << run.screen;
    EXPECT_EQ(readFile("prof_001"), expected(r.file));
    EXPECT_FALSE(std::filesystem::exists("prof_002"));
  }
}

TEST_F(WavprofRun, PressureOnlyForALowerCaseY) {
  // Window 7 to 7.1 by 0.25: one file, for t = 7.25 (a trough at the profile).
  writeDb(linearSea(), "sea.raf");
  struct Row {
    const char* answer;
    const char* file;
  } rows[] = {
      {"y", "lin_pres_001.txt"}, {"yes", "lin_pres_001.txt"}, {"Y", "lin_kin_725.txt"},
      {"Yes", "lin_kin_725.txt"}, {"", "lin_kin_725.txt"},
      // Blanks before an answer are no part of it.
      {"  y", "lin_pres_001.txt"}, {" Y", "lin_kin_725.txt"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.answer);
    const RunResult run = runWavprof(std::string("sea\np\n7 7.1 0.25\n3 4\n") + r.answer + "\n");
    EXPECT_EQ(run.status, 0) << run.screen;
    EXPECT_EQ(readFile("p_001"), expected(r.file));
    EXPECT_FALSE(std::filesystem::exists("p_002"));
  }
}

TEST_F(WavprofRun, ProfileSettings) {
  struct Row {
    const char* name;
    dbbuild::Model model;
    const char* file;
  } rows[] = {
      // CrestMax 0.1 is not above 0.1: the height stays (0 - -50) / 5 = 10
      {"CrestMax 0.1", [] {
         dbbuild::Model m = linearSea();
         m.reals.back().value = 0.1f;
         return m;
       }(), "lin_kin_001.txt"},
      // the history starts at t = 100: no load case is active, the values stay 0
      {"no active load case", linearSea({.historyStart = 100}), "lin_zero.txt"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    writeDb(r.model, "sea.raf");
    const RunResult run = runWavprof("sea\nprof\n0 0.5 0.5\n3 4\nn\n");
    EXPECT_EQ(run.status, 0) << run.screen;
    EXPECT_EQ(readFile("prof_001"), expected(r.file));
  }
}

TEST_F(WavprofRun, ProfileTopAtMostThirtyAboveStillWater) {
  // SurLev - Z_Botm = 200 and CrestMax 0: H = min(200 / 5, 30) = 30, points -200 to 30 in 99 steps.
  dbbuild::Model m = linearSea();
  dbbuild::setRealParam(m, "Z_Botm", -200);
  writeDb(m, "sea.raf");
  const RunResult r = runWavprof("sea\nprof\n0 0.5 0.5\n3 4\nno\n");
  EXPECT_EQ(r.status, 0) << r.screen;
  const std::string file = readFile("prof_001");
  ASSERT_EQ(file.size(), 100u * 111u);
  EXPECT_EQ(file.substr(0, 11), "   -200.000");
  EXPECT_EQ(file.substr(111, 11), "   -197.677");
  EXPECT_EQ(file.substr(99 * 111, 11), "     30.000");
}

TEST_F(WavprofRun, AnswersWithBlanksAroundThem) {
  // Blanks before and after an answer are no part of the name: the message file and the step
  // files share the prefix, and the database is found.
  writeDb(linearSea(), "sea.raf");
  const RunResult r = runWavprof(" sea \n  prof \n0 0.5 0.5\n3 4\nno\n");
  EXPECT_EQ(r.status, 0) << r.screen;
  EXPECT_TRUE(std::filesystem::exists("prof"));
  EXPECT_FALSE(std::filesystem::exists("  prof"));
  EXPECT_FALSE(std::filesystem::exists("  prof "));
  EXPECT_EQ(readFile("prof_001"), expected("lin_kin_001.txt"));
}

TEST_F(WavprofRun, FailuresEndWithStatusOne) {
  writeDb(linearSea(), "sea.raf");
  struct Row {
    const char* name;
    const char* answers;
    const char* prefixFile;  // the bare-prefix file afterwards
  } rows[] = {
      {"no such database", "nosuch\nprof\n0 1 0.5\n3 4\nno\n", "\n  *** ERROR IN wavprof   ***\n"},
      {"unreadable window", "sea\nprof\nsoon\n3 4\nno\n", "\n  *** ERROR IN wavprof   ***\n"},
      {"input ends at the window", "sea\nprof\n", "\n  *** ERROR IN wavprof   ***\n"},
      // fewer than three numbers on the time line, a time step that never ends the loop, a time
      // that is no number
      {"time step missing after a slash", "sea\nprof\n0 1 /\n3 4\nno\n", "\n  *** ERROR IN wavprof   ***\n"},
      {"time step missing", "sea\nprof\n0 1\n0.5\n3 4\nno\n", "\n  *** ERROR IN wavprof   ***\n"},
      {"Time2 a null item", "sea\nprof\n0,,0.5\n3 4\nno\n", "\n  *** ERROR IN wavprof   ***\n"},
      {"time step 0", "sea\nprof\n0 1 0\n3 4\nno\n", "\n  *** ERROR IN wavprof   ***\n"},
      {"negative time step", "sea\nprof\n0 1 -0.5\n3 4\nno\n", "\n  *** ERROR IN wavprof   ***\n"},
      {"time step not a number", "sea\nprof\n0 1 NaN\n3 4\nno\n", "\n  *** ERROR IN wavprof   ***\n"},
      {"infinite time step", "sea\nprof\n0 1 Inf\n3 4\nno\n", "\n  *** ERROR IN wavprof   ***\n"},
      {"infinite Time2", "sea\nprof\n0 Inf 0.5\n3 4\nno\n", "\n  *** ERROR IN wavprof   ***\n"},
      {"Time1 not a number", "sea\nprof\nNaN 1 0.5\n3 4\nno\n", "\n  *** ERROR IN wavprof   ***\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::filesystem::remove("prof");
    std::filesystem::remove("prof_001");
    const RunResult run = runWavprof(r.answers);
    EXPECT_EQ(run.status, 1);
    // The last line names the prefix file that holds wavprof's line (and raf.log when the
    // database library wrote there).
    const std::string last = std::string_view(r.answers).starts_with("nosuch")
                                 ? "   The messages of this run are in prof and raf.log\n"
                                 : "   The messages of this run are in prof\n";
    EXPECT_TRUE(run.screen.ends_with("\n Return value from wavprof: -1 \n" + last)) << run.screen;
    EXPECT_EQ(readFile("prof"), r.prefixFile);
    EXPECT_FALSE(std::filesystem::exists("prof_001"));
  }
}

TEST_F(WavprofRun, FailureInTheTimeLoopLeavesItsLineInTheStepFile) {
  // wavprof knows history types 1 to 6: a type-7 history fails in the load-case list.
  writeDb(linearSea({.historyType = 7}), "sea.raf");
  const RunResult r = runWavprof("sea\nprof\n0 1 0.5\n3 4\nno\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.screen.find("\n  *** ERROR IN GTLVEC ***\n\n Return value from wavprof: -1 \n"), std::string::npos)
      << r.screen;
  EXPECT_EQ(readFile("prof_001"), "\n  *** ERROR IN wavprof   ***\n");
  EXPECT_FALSE(std::filesystem::exists("prof_002"));
}

TEST_F(WavprofRun, AWavePeriodThatIsNoNumberFailsTheRun) {
  // The profile would be NaN columns: both modes end in the time loop's error step.
  dbbuild::Model m = linearSea();
  m.array("WALOPR").once.reals[2] = std::nan("");
  writeDb(m, "sea.raf");
  for (const char* answer : {"no", "y"}) {
    SCOPED_TRACE(answer);
    const RunResult r = runWavprof(std::string("sea\nprof\n0 0.5 0.5\n3 4\n") + answer + "\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.screen.find("  *** ERROR IN WaveKin_Plot01 ***\n\n Return value from wavprof: -1 \n"), std::string::npos)
        << r.screen;
    EXPECT_EQ(readFile("prof_001"), "\n  *** ERROR IN wavprof   ***\n");
  }
}

// Wave and current words the routines read that are no number, a water depth of 0 or below, and
// settings that are no number: the profile would hold NaN columns, so the run is refused with the
// word named (its WALOPR word: the wave record from word 1, the current record from word 9).
TEST_F(WavprofRun, WaveWordsThatAreNoNumberAreRefused) {
  const double nan = std::nan(""), inf = HUGE_VAL;
  struct Row {
    const char* name;
    int32_t word;  // WALOPR word
    double value;
    std::string line;
  } rows[] = {
      {"amplitude", 2, nan, "\n   Record word is no number at word      :          2\n"},
      {"direction", 4, inf, "\n   Record word is no number at word      :          4\n"},
      {"depth no number", 7, nan, "\n   Record word is no number at word      :          7\n"},
      {"depth 0", 7, 0, "\n   Water depth is not above 0 at word    :          7\n"},
      {"depth below 0", 7, -5, "\n   Water depth is not above 0 at word    :          7\n"},
      {"current speed", 10, nan, "\n   Record word is no number at word      :         10\n"},
      {"current level", 14, -inf, "\n   Record word is no number at word      :         14\n"},
      {"profile height", 17, nan, "\n   Record word is no number at word      :         17\n"},
      {"profile factor", 18, inf, "\n   Record word is no number at word      :         18\n"},
  };
  for (const Row& r : rows) {
    dbbuild::Model m = linearSea();
    m.array("WALOPR").once.reals[static_cast<std::size_t>(r.word - 1)] = r.value;
    writeDb(m, "sea.raf");
    for (const char* answer : {"no", "y"}) {
      SCOPED_TRACE(std::string(r.name) + ", pressure " + answer);
      const RunResult run = runWavprof(std::string("sea\nprof\n0 0.5 0.5\n3 4\n") + answer + "\n");
      EXPECT_EQ(run.status, 1);
      EXPECT_NE(run.screen.find(r.line + "\n  *** ERROR IN WaveKin_Plot01 ***\n\n Return value from wavprof: -1 \n"),
                std::string::npos)
          << run.screen;
      EXPECT_EQ(readFile("prof_001"), "\n  *** ERROR IN wavprof   ***\n");
    }
  }
  for (const auto& [name, value] : {std::pair<std::string, double>{"SurLev", nan}, {"Z_Botm", inf}, {"WavKRF", nan}}) {
    SCOPED_TRACE(name);
    dbbuild::Model m = linearSea();
    dbbuild::setRealParam(m, name, static_cast<float>(value));
    writeDb(m, "sea.raf");
    std::filesystem::remove("prof_001");
    const RunResult run = runWavprof("sea\nprof\n0 0.5 0.5\n3 4\nno\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.screen.ends_with("\n Return value from wavprof: -1 \n   The messages of this run are in prof\n")) << run.screen;
    EXPECT_EQ(readFile("prof"), "\n   Setting is no number : " + name + "\n\n  *** ERROR IN wavprof   ***\n");
    EXPECT_FALSE(std::filesystem::exists("prof_001"));
  }
}

TEST_F(WavprofRun, DamagedRecordListsAreRefused) {
  // MPMPWL gives load case 1 its records from MPMPWL(1) to MPMPWL(2) - 1; MPWALO holds two
  // entries, WALOPR 23 reals. Counts are formed in 64 bits, the first entry tested before the count.
  struct Row {
    const char* name;
    std::vector<double> mpmpwl, mpwalo;
    const char* line;  // the screen line, empty: a run with zero values
  } rows[] = {
      {"four records from entry 1", {1, 5}, {1, 9}, "\n   Record list outside MPWALO from entry :           1\n"},
      {"first entry at the smallest integer", {INT_MIN, 3}, {1, 9},
       "\n   Record list outside MPWALO from entry : -2147483648\n"},
      {"first entry 0 and no records", {0, 0}, {1, 9}, "\n   Record list outside MPWALO from entry :           0\n"},
      {"count of 2^31 - 2 records", {1, INT_MAX}, {1, 9}, "\n   Record list outside MPWALO from entry :           1\n"},
      {"record beyond WALOPR", {1, 3}, {1, 24}, "\n   Record outside WALOPR at MPWALO entry :           2\n"},
      {"record before WALOPR", {1, 3}, {0, 9}, "\n   Record outside WALOPR at MPWALO entry :           1\n"},
      // a falling pointer table: a negative count holds no records
      {"negative count", {1, INT_MIN}, {1, 9}, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    dbbuild::Model m = linearSea();
    m.array("MPMPWL").once.ints.assign(r.mpmpwl.begin(), r.mpmpwl.end());
    m.array("MPWALO").once.ints.assign(r.mpwalo.begin(), r.mpwalo.end());
    writeDb(m, "sea.raf");
    const RunResult run = runWavprof("sea\nprof\n0 0.5 0.5\n3 4\nno\n");
    if (std::string_view(r.line).empty()) {
      EXPECT_EQ(run.status, 0) << run.screen;
      EXPECT_EQ(readFile("prof_001"), expected("lin_zero.txt"));
      continue;
    }
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.screen.find(std::string(r.line) + "\n Return value from wavprof: -1 \n"), std::string::npos)
        << run.screen;
    EXPECT_EQ(readFile("prof_001"), "\n  *** ERROR IN wavprof   ***\n");
  }
}

TEST_F(WavprofRun, ACaseHeldAtAConstantFactorShows) {
  // The profile shows the sea at t whenever the case's factor at t is not 0, also when it does not
  // change over the step; the factor's value does not scale the profile. t = 0.5 at (3, 4).
  struct Row {
    const char* name;
    SeaOptions sea;
    const char* file;
  } rows[] = {
      {"table held at 1", {.history = {1, 2, 0, 1, 100, 1}}, "lin_kin_001.txt"},
      {"equidistant samples held at 2", {.history = {6, 2, 1, 2, 2, 0}}, "lin_kin_001.txt"},
      {"equidistant samples held at 0", {.history = {6, 2, 1, 0, 0, 0}}, "lin_zero.txt"},
      {"quarter-sine rise over 2 s from 0: during the rise", {.history = {3, 0, 1, 0, 2, 0}}, "lin_kin_001.txt"},
      {"quarter-sine rise over 1 s from -5: after the rise", {.history = {3, 0, 1, -5, 1, 0}}, "lin_kin_001.txt"},
      {"quarter-sine rise from 100: not yet", {.history = {3, 0, 1, 100, 1, 0}}, "lin_zero.txt"},
      // 150 pairs of the same case: more active entries than a list of 100 would hold
      {"150 active pairs", {.pairs = 150}, "lin_kin_001.txt"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    writeDb(linearSea(r.sea), "sea.raf");
    const RunResult run = runWavprof("sea\nprof\n0 0.5 0.5\n3 4\nno\n");
    EXPECT_EQ(run.status, 0) << run.screen;
    EXPECT_EQ(readFile("prof_001"), expected(r.file));
  }
}

TEST_F(WavprofRun, AResultFileThatCannotBeWrittenFailsTheRun) {
  writeDb(linearSea(), "sea.raf");
  const std::string answers = "sea\nprof\n0 1 0.5\n3 4\nno\n";
  auto expectFailure = [](const RunResult& r, const std::string& line) {
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.screen.find(line + "\n Return value from wavprof: -1 \n"), std::string::npos) << r.screen;
  };
  if (std::filesystem::exists("/dev/full")) {
    SCOPED_TRACE("step file on /dev/full");
    std::filesystem::create_symlink("/dev/full", "prof_002");
    expectFailure(runWavprof(answers), "   Write failed: prof_002: " + std::string(std::strerror(ENOSPC)) + "\n");
    EXPECT_EQ(readFile("prof_001"), expected("lin_kin_001.txt"));
    std::filesystem::remove("prof_002");
  }
  {
    SCOPED_TRACE("files limited to 3000 bytes");
    const RunResult r = runWavprofUnderFileLimit(answers, 3000);
    expectFailure(r, "   Write failed: prof_001: " + std::string(std::strerror(EFBIG)) + "\n");
    EXPECT_FALSE(std::filesystem::exists("prof_002"));
  }
  {
    SCOPED_TRACE("a step file that is a directory");
    std::filesystem::create_directory("prof_002");
    expectFailure(runWavprof(answers), "   Write failed: prof_002: " + std::string(std::strerror(EISDIR)) + "\n");
    std::filesystem::remove("prof_002");
  }
  {
    SCOPED_TRACE("a bare-prefix file that is a directory");
    std::filesystem::create_directory("dir");
    expectFailure(runWavprof("sea\ndir\n0 1 0.5\n3 4\nno\n"),
                  "   Write failed: dir: " + std::string(std::strerror(EISDIR)) + "\n");
    EXPECT_FALSE(std::filesystem::exists("dir_001"));
  }
  if (::geteuid() != 0) {
    SCOPED_TRACE("a read-only folder");
    std::filesystem::create_directory("ro");
    std::filesystem::permissions("ro", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    expectFailure(runWavprof("sea\nro/prof\n0 1 0.5\n3 4\nno\n"),
                  "   Write failed: ro/prof: " + std::string(std::strerror(EACCES)) + "\n");
    std::filesystem::permissions("ro", std::filesystem::perms::owner_all);
  }
}

TEST_F(WavprofRun, APlotPrefixThatNamesTheDatabaseIsRefused) {
  writeDb(linearSea(), "sea.raf");
  const std::string db = readFile("sea.raf");
  std::filesystem::create_symlink("sea.raf", "link");
  std::filesystem::create_hard_link("sea.raf", "hard");
  std::filesystem::create_symlink("sea.raf", "q_007");
  const std::string absolute = (std::filesystem::current_path() / "sea.raf").string();
  struct Row {
    std::string prefix, file, overwritten;
  } rows[] = {
      {"sea.raf", "sea.raf", "sea.raf"},
      {"./sea.raf", "./sea.raf", "sea.raf"},
      {absolute, absolute, "sea.raf"},
      {"link", "link", "sea.raf"},
      {"hard", "hard", "sea.raf"},
      {"  q", "q_007", "sea.raf"},  // a step file
      {"raf.log", "raf.log", "raf.log"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.prefix);
    const RunResult run = runWavprof("sea\n" + r.prefix + "\n0 1 0.5\n3 4\nno\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.screen.find("Give Plot File Name Prefix        :  \n   Output file " + r.file + " would overwrite " +
                              r.overwritten + "\n\n Return value from wavprof: -1 \n"),
              std::string::npos)
        << run.screen;
    EXPECT_EQ(readFile("sea.raf"), db);
    EXPECT_FALSE(std::filesystem::exists("  q"));
    EXPECT_FALSE(std::filesystem::exists("q_001"));
  }
  // "raf.log" that is the database.
  std::filesystem::remove("raf.log");
  std::filesystem::create_symlink("sea.raf", "raf.log");
  const RunResult run = runWavprof("sea\nprof\n0 1 0.5\n3 4\nno\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.screen.find("   Output file raf.log would overwrite sea.raf\n"), std::string::npos) << run.screen;
  EXPECT_EQ(readFile("sea.raf"), db);
  EXPECT_FALSE(std::filesystem::exists("prof"));
}

TEST_F(WavprofRun, AtMostNineHundredNinetyNineStepFiles) {
  // 999 steps (t = 1 .. 999) is the largest window: the counter has three digits. Larger windows
  // are refused before any file is written (wavprofmessages_test.cpp).
  writeDb(linearSea(), "sea.raf");
  const RunResult r = runWavprof("sea\nprof\n0 999 1\n3 4\nno\n");
  EXPECT_EQ(r.status, 0) << r.screen;
  EXPECT_TRUE(std::filesystem::exists("prof_999"));
  EXPECT_FALSE(std::filesystem::exists("prof_1000"));
}

TEST_F(WavprofRun, SizeArgument) {
  writeDb(linearSea(), "sea.raf");
  const RunResult zero = runWavprof("", "0");
  EXPECT_EQ(zero.status, 1);
  EXPECT_EQ(zero.screen, "\n The nwiwa value (0) is zero or negative! \n   The size argument 0 is too small: the least size that starts the program is 0.01 (million words)\n");
  // A number with more after it is no number: "0x2" reads as 0.
  const RunResult hex = runWavprof("", "0x2");
  EXPECT_EQ(hex.status, 1);
  EXPECT_EQ(hex.screen, "\n The nwiwa value (0) is zero or negative! \n" "   The size argument 0x2 is not a number\n");
  const RunResult two = runWavprof("sea\nprof\n0 0.5 0.5\n3 4\nno\n", "2");
  EXPECT_EQ(two.status, 0);
  EXPECT_TRUE(two.screen.starts_with("\n\n 2 million words successfully allocated \n\n")) << two.screen;
  EXPECT_EQ(readFile("prof_001"), expected("lin_kin_001.txt"));
}

TEST_F(WavprofRun, RoutineModeLeavesOneTimeInTheScratchArray) {
  // nWavprof 4 points at (3, 4), t = TWavprof + T_INI + 0.01 = 2.49 + 0.01; the caller has opened
  // the database, set up the data management and booked TSCRA2 (12 n reals).
  dbbuild::Model m = linearSea();
  m.ints.push_back({"nWavprof", 4});
  m.reals.push_back({"XWavprof", 3});
  m.reals.push_back({"YWavprof", 4});
  m.reals.push_back({"TWavprof", 2.49f});
  writeDb(m, "sea.raf");
  const std::vector<double> points{3, 4, -50, 3, 4, -30.000000000000004, 3, 4, -10.000000000000002, 3, 4, 10};
  struct Row {
    int32_t mode;
    std::vector<double> values;
  } rows[] = {
      {1,
       {0, 0, 0, 0, 0, 0, 0, 0, 0,
        0.16990229552626518, 0.6230931448439645, 0.06549839603203426, 0.10469903289546693, 0.06044801590589216,
        -0.16784446083353793, 0, 0, 0,
        0.33947871550741543, 0.8709981403268214, 0.17884587579566943, 0.20919724588471916, 0.12078008838280149,
        -0.4583057206552745, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {wavprof::PRESSURE_FLAG,
       {0, 0, 0, 0, 0, 0, 5.066571562915931, 0.04385134807218099, 5.02272021484375,
        0, 0, 0, 0, 0, 0, 3.0712901712643217, 0.05765804235807096, 3.0136321289062504,
        0, 0, 0, 0, 0, 0, 1.1179107940792004, 0.11336675111045028, 1.0045440429687502,
        0, 0, 0, 0, 0, 0, 0, 1.00454404296875, -1.00454404296875}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.mode);
    dms::unitReset();
    seaenv::resetSeaState();
    seaenv::setProgram(seaenv::Program::Wavprof);
    constexpr int32_t kWords = 400000;
    dms::WorkSpaceBlock block;
    ASSERT_TRUE(block.allocate(kWords));
    dms::WorkSpace ws = block.view();
    int32_t ierr = 0, ptr = 0;
    dms::INIRAF("OLD", "sea.raf", 1, 22, 0, 0, ierr);
    dms::INIDMS(ws, kWords, wavprof::WAVPROF_ARNTAB, wavprof::ARNTAB_SLOTS, wavprof::ARNTAB_NAMLEN, 22, 0, ierr);
    dms::ARRECL(ws, dms::RECALL_STRUCTURE, 1, 22, 0, ierr);
    dms::ARRECL(ws, dms::RECALL_CONTROL, 1, 22, 0, ierr);
    dms::ARRECL(ws, dms::RECALL_GLOBAL, 1, 22, 0, ierr);
    dms::ARBOOK(ws, "TSCRA2", ptr, 48, "SCRA", "RE", 0, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(wavprof::wavprof(ws, kWords, r.mode), 0);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(ws.RWA(ptr + i), points[static_cast<std::size_t>(i)]) << i;
    for (int i = 0; i < 36; ++i) EXPECT_EQ(ws.RWA(ptr + 12 + i), r.values[static_cast<std::size_t>(i)]) << i;
    dms::unitReset();
  }
}

}  // namespace
