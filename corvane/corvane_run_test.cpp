// Runs the real corvane program on builder databases with piped answers and compares the QEX
// file byte for byte. The expected files in testdata/ are written by testdata/write_expected.py,
// an independent working of the record rules on the builder's corvane preset (its model as
// documented in corvmodel.h), numbers formatted as gfortran writes them: geometry.qex (records up to BNTRCOS), result_all.qex (stored
// steps 1, 3, 4), result_3_4.qex (steps 3, 4), result_none.qex (no stored step) and
// result_forces_1_3.qex (definitions and forces of two selected steps, records 1 and 3).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <linux/capability.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "dbbuild/corvmodel.h"
#include "dbbuild/dbbuild.h"
#include "dbbuild/seamodel.h"
#include "dms/stepwords.h"
#include "testsupport/pipereader.h"
#include "testsupport/testsupport.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;

struct CorvaneRun {
  int status;  // exit status; kNoSetUp when the child could not be set up as asked
  std::string screen;
};

constexpr int kNoSetUp = 98;

// How the child that runs corvane is set up.
struct Child {
  rlim_t fileLimit = 0;     // above 0: no file may grow beyond this many bytes (SIGXFSZ ignored)
  bool bindPermissions = false;  // the superuser's override of file permissions taken away
};

CorvaneRun runCorvane(const std::string& answers, const std::string& size = "0.5", Child child = {}) {
  writeFile("answers.txt", answers);
  std::string cmd = "timeout 120 '" + (testsupport::binaryDir() / "corvane" / "corvane").string() + "'";
  if (!size.empty()) cmd += " " + size;
  cmd += " < answers.txt > screen.txt 2>&1";
  const pid_t pid = fork();
  if (pid == 0) {
    if (child.fileLimit > 0) {
      const rlimit limit{child.fileLimit, child.fileLimit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0 || signal(SIGXFSZ, SIG_IGN) == SIG_ERR) _exit(kNoSetUp);
    }
    // Dropped from the bounding set, the override does not come back with the program's start.
    if (child.bindPermissions && geteuid() == 0 &&
        (prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) != 0 ||
         prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0) != 0))
      _exit(kNoSetUp);
    execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int rc = 0;
  if (pid < 0 || waitpid(pid, &rc, 0) != pid) return {-1, ""};
  const int status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return {status, status == kNoSetUp ? std::string() : readFile("screen.txt")};
}

std::string expected(const std::string& name) {
  return readFile(testsupport::sourceDir() / "corvane" / "testdata" / name);
}

// The first n lines of a text.
std::string firstLines(const std::string& text, int n) {
  std::size_t p = 0;
  for (int i = 0; i < n; ++i) p = text.find('\n', p) + 1;
  return text.substr(0, p);
}

// The lines of a text before the first line that starts with name.
std::string linesBefore(const std::string& text, const std::string& name) {
  return text.substr(0, text.find("\n" + name) + 1);
}

std::string fileOrEmpty(const std::string& name) {
  return std::filesystem::exists(name) ? readFile(name) : std::string();
}

void writeDb(const dbbuild::Model& m, const std::string& path, bool bigEndian = false) {
  dbbuild::WriteOptions o;
  o.bigEndian = bigEndian;
  o.msgUnit = 0;
  std::string err;
  ASSERT_TRUE(dbbuild::writeDatabase(m, path, o, err)) << err;
}

const std::string kAllocated = "\n\n 0.50 million words successfully allocated \n\n";
const std::string kPrompts =
    " Give RAF File Name Prefix         :   Give Output File Name             :   First Zenop step to be written    :  "
    " Last  Zenop step                  :  ";
const std::string kFailed = "\n Return value from mcorvan: -1 \n";
const std::string kDriverError = "\n  *** ERROR IN corvane   ***\n\n  *** ERROR IN MCORVAN   ***\n";
const std::string kGeoError = "\n\n * ERROR   IN ROUTINE WQEX_GEO  *\n" + kDriverError;

TEST(Corvane, WritesTheFileForEveryStepRange) {
  struct Row {
    const char* name;
    bool bigEndian;
    std::string answers;
    const char* result;
    std::string screen = "";  // after the prompts
  };
  // Records 1, 3 and 4 of the four in use are stored.
  const std::string stored = ", the database stores 3 steps between 1 and 4: the QEX file holds no results\n";
  const Row rows[] = {
      // Blank answers: every counted record (1..4 of 5; record 5 ends the table).
      {"blank answers", false, "model\nout.qex\n\n\n", "result_all.qex"},
      {"the database in the other byte order", true, "model\nout.qex\n\n\n", "result_all.qex"},
      // A prefix with trailing blanks, a first step of 0 (as 1) and a last of -1 (as NSTEP).
      {"0 and -1", false, "model   \nout.qex\n0\n-1\n", "result_all.qex"},
      // Blanks before and after the names are no part of them.
      {"names with blanks around them", false, "  model \n\t out.qex  \n\n\n", "result_all.qex"},
      // A last step beyond the table stops at the last counted record.
      {"last beyond the table", false, "model\nout.qex\n1\n99\n", "result_all.qex"},
      // Running numbers j = 1, 2 for records 3 and 4.
      {"steps 3 to 4", false, "model\nout.qex\n 3\n4\n", "result_3_4.qex"},
      // Record 2 is not stored: definitions without step records, no forces or displacements.
      {"a range without a stored step", false, "model\nout.qex\n2\n2\n", "result_none.qex",
       "\n   Step 2 was asked for" + stored},
      {"last below first", false, "model\nout.qex\n4\n2\n", "result_none.qex", "\n   Steps 4 to 2 were asked for" + stored},
      {"first beyond the table", false, "model\nout.qex\n5\n\n", "result_none.qex",
       "\n   Steps from 5 on were asked for" + stored},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testsupport::ScratchDir dir;
    writeDb(dbbuild::corvaneModel(), "model.raf", r.bigEndian);
    const std::string db = readFile("model.raf");
    const CorvaneRun run = runCorvane(r.answers);
    // A file without results is written whole, and the run ends with status 1.
    EXPECT_EQ(run.status, r.screen.empty() ? 0 : 1);
    EXPECT_EQ(run.screen, kAllocated + kPrompts + r.screen + (r.screen.empty() ? "" : kFailed));
    EXPECT_EQ(fileOrEmpty("out.qex"), expected("geometry.qex") + expected(r.result));
    EXPECT_EQ(readFile("model.raf"), db);
    EXPECT_FALSE(std::filesystem::exists("fort.17"));
  }
}

// Step answers that give no step to write are named on the screen: an answer that is no whole
// number ends the run; a range without a stored step writes the model alone, says which steps
// were asked for and which the database stores, and ends with status 1.
TEST(Corvane, StepAnswersThatGiveNoStepAreNamed) {
  const std::string firstPrompts =
      " Give RAF File Name Prefix         :   Give Output File Name             :   First Zenop step to be written    :  ";
  const std::string mcorvanError = "\n  *** ERROR IN MCORVAN   ***\n";
  // The stored flags (word 10) of the four records in use.
  auto storedFlags = [](std::vector<int32_t> flags) {
    return [flags](dbbuild::Model& m) {
      for (std::size_t k = 0; k < flags.size(); ++k)
        m.array("MGLRES").once.ints[k * 13 + dms::mglres::kStored - 1] = flags[k];
    };
  };
  struct Row {
    const char* name;
    std::function<void(dbbuild::Model&)> change;
    std::string answers;
    int status;
    std::string screen;
    std::string file;  // out.qex after the geometry part; none when the run ends before it
  };
  const Row rows[] = {
      {"words", nullptr, "model\nout.qex\none\ntwo\n", 1,
       firstPrompts + "\n   The first step answer is not a whole number: one\n" + mcorvanError + kFailed, ""},
      {"last step a word", nullptr, "model\nout.qex\n1\n  two  \n", 1,
       kPrompts + "\n   The last step answer is not a whole number: two\n" + mcorvanError + kFailed, ""},
      {"a fraction", nullptr, "model\nout.qex\n2.5\n\n", 1,
       firstPrompts + "\n   The first step answer is not a whole number: 2.5\n" + mcorvanError + kFailed, ""},
      {"steps 5 to 9 of two stored", storedFlags({1, 1, 0, 0}), "model\nout.qex\n5\n9\n", 1,
       kPrompts + "\n   Steps 5 to 9 were asked for, the database stores steps 1 to 2: the QEX file holds no results\n" + kFailed,
       "result_none.qex"},
      {"one stored", storedFlags({0, 0, 1, 0}), "model\nout.qex\n4\n4\n", 1,
       kPrompts + "\n   Step 4 was asked for, the database stores step 3: the QEX file holds no results\n" + kFailed,
       "result_none.qex"},
      {"none stored", storedFlags({0, 0, 0, 0}), "model\nout.qex\n\n\n", 1,
       kPrompts + "\n   Steps from 1 on were asked for, the database stores no step: the QEX file holds no results\n" + kFailed,
       "result_none.qex"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testsupport::ScratchDir dir;
    dbbuild::Model m = dbbuild::corvaneModel();
    if (r.change) r.change(m);
    writeDb(m, "model.raf");
    const CorvaneRun run = runCorvane(r.answers);
    EXPECT_EQ(run.status, r.status);
    EXPECT_EQ(run.screen, kAllocated + r.screen);
    if (r.file.empty())
      EXPECT_FALSE(std::filesystem::exists("out.qex"));
    else
      EXPECT_EQ(fileOrEmpty("out.qex"), expected("geometry.qex") + expected(r.file));
  }
}

// A database that cannot be opened or read: the library's message gives the error number and the
// next line its text.
TEST(Corvane, ErrorNumbersAreGivenWithTheirText) {
  struct Row {
    const char* name;
    std::function<void()> make;  // sets up model.raf
    std::string message;         // the library's line, blank-padded to 75 characters
    std::string text;
  };
  auto padded = [](std::string line) {
    line.resize(75, ' ');
    return line;
  };
  const Row rows[] = {
      {"no database", [] {}, padded(" *** Cannot open file - Computer's error flag = 2"), std::strerror(ENOENT)},
      {"a folder", [] { std::filesystem::create_directory("model.raf"); },
       padded(" *** Cannot open file - Computer's error flag = 21"), std::strerror(EISDIR)},
      // The key record is 1024 bytes: half of it is there.
      {"a cut database",
       [] {
         writeDb(dbbuild::corvaneModel(), "whole.raf");
         writeFile("model.raf", readFile("whole.raf").substr(0, 512));
       },
       padded(" *** Cannot read from file - Computer's error flag = 5004"), "record beyond the end of the file"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testsupport::ScratchDir dir;
    r.make();
    const CorvaneRun run = runCorvane("model\nout.qex\n\n\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.screen.find("\n" + r.message + "\n *** " + r.text + "\n"), std::string::npos) << run.screen;
  }
}

TEST(Corvane, EntryMessages) {
  struct Row {
    const char* name;
    std::string size;
    int status;
    std::string screen;
  };
  const Row rows[] = {
      {"no argument", "", 0, "\n\n 1 million words successfully allocated \n\n" + kPrompts},
      {"two million", "2", 0, "\n\n 2 million words successfully allocated \n\n" + kPrompts},
      // Zero and below are sizes too small, as a positive size below the least is.
      {"zero", "0", 1, "\n The nwiwa value (0) is zero or negative! \n   The size argument 0 is too small: the least size that starts the program is 0.01 (million words)\n"},
      {"negative", "-1", 1, "\n The nwiwa value (-1000000) is zero or negative! \n   The size argument -1 is too small: the least size that starts the program is 0.01 (million words)\n"},
      {"not a number", "abc", 1, "\n The nwiwa value (0) is zero or negative! \n   The size argument abc is not a number\n"},
      {"hexadecimal", "0x10", 1, "\n The nwiwa value (0) is zero or negative! \n" "   The size argument 0x10 is not a number\n"},
      // 100 words, fewer than the 1091 of the set-up for corvane's 60 array names: the kernel refuses.
      {"100 words", "0.0001", 1,
       "\n\n 0.00 million words successfully allocated \n\n" + kPrompts +
           "\n\n\n *** ERROR RETURN - K O R LIBRARY ROUTINE DMSOPN_32 **\n"
           "     ILLEGAL PARAMETER(S) : NWIWA, NLA  =     100     -63\n*** ERROR IN INIDMS ***\n"
           "\n  *** ERROR IN MCORVAN   ***\n" + kFailed + "   The size argument 0.0001 is too small: the least size that starts the program is 0.01 (million words)\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testsupport::ScratchDir dir;
    writeDb(dbbuild::corvaneModel(), "model.raf");
    const CorvaneRun run = runCorvane("model\nout.qex\n\n\n", r.size);
    EXPECT_EQ(run.status, r.status);
    EXPECT_EQ(run.screen, r.screen);
  }
}

TEST(Corvane, FailuresEndWithTheirErrorLines) {
  struct Row {
    const char* name;
    std::function<void(dbbuild::Model&)> change;
    std::string answers;
    std::string screen;
    std::string file;     // out.qex
    std::string early;    // messages before the file is open: on the screen before the last line
  };
  const std::string geometry = expected("geometry.qex");
  const Row rows[] = {
      // The database cannot be opened: the dialogue stops after the first prompt.
      {"no database", nullptr, "nosuch\nout.qex\n\n\n",
       kAllocated + "*** ERROR IN INIRAF ***\nError Opening raf_file   : nosuch.raf\n" + kFailed,
       "", "\n  *** ERROR IN MCORVAN   ***\n"},
      // The interface file may not be the database: it is refused before it is opened, with the
      // one line that says so, and the database is unchanged.
      {"output file is the database", nullptr, "model\nmodel.raf\n\n\n",
       kAllocated + kPrompts + "   The output file is the database: model.raf\n" + kFailed,
       "", kDriverError},
      // An answer to a step prompt that holds no integer ends the run.
      {"step answer not a number", nullptr, "model\nout.qex\n1\nlast\n",
       kAllocated + kPrompts + "\n   The last step answer is not a whole number: last\n" + kFailed, "",
       "\n  *** ERROR IN MCORVAN   ***\n"},
      // Element 2 names geometry 99 of 10: the records before it stay.
      {"geometry outside the table", [](dbbuild::Model& m) { m.array("MELGEO").once.ints[1] = 99; },
       "model\nout.qex\n\n\n", kAllocated + kPrompts + kFailed,
       firstLines(geometry, 38) + "   Index outside array: MEXGEO\n" + kGeoError, ""},
      // NNP larger than the node arrays: refused before any record.
      {"more nodes than the arrays hold",
       [](dbbuild::Model& m) {
         m.forCorvane = false;
         dbbuild::setIntParam(m, "NNP", 7);
       },
       "model\nout.qex\n\n\n", kAllocated + kPrompts + "   Array TCOORD of 18 entries does not hold 7 rows of 3\n" + kFailed,
       "   Array TCOORD of 18 entries does not hold 7 rows of 3\n" + kGeoError, ""},
      // Material rows of 5 words: MISOSEL needs word 6 (the rows are the preset's first 5 words).
      {"material rows shorter than the record",
       [](dbbuild::Model& m) {
         m.forCorvane = false;
         dbbuild::setIntParam(m, "MXMAPR", 5);
         std::vector<double>& t = m.array("TMAPA").once.reals;
         std::vector<double> cut;
         for (std::size_t k = 0; k < t.size(); k += 40) cut.insert(cut.end(), t.begin() + k, t.begin() + k + 5);
         t = cut;
       },
       "model\nout.qex\n\n\n", kAllocated + kPrompts + kFailed,
       linesBefore(geometry, "MISOSEL") + "   Index outside array: TMAPA\n" + kGeoError, ""},
      // The node list of element 7 ends at 2^31 - 1, far beyond MNPC: GELMNT1 of elements 1-6.
      {"node pointer of 2^31 - 1",
       [](dbbuild::Model& m) {
         m.forCorvane = false;
         m.array("MPMNPC").once.ints[7] = std::numeric_limits<int32_t>::max();
       },
       "model\nout.qex\n\n\n", kAllocated + kPrompts + kFailed,
       firstLines(geometry, 25) + "   Index outside array: MNPC\n" + kGeoError, ""},
      // NGE of 2^31 - 1: TCRGEO's 10 rows of 20 words are not that many rows, refused before
      // any record is written.
      {"section count of 2^31 - 1",
       [](dbbuild::Model& m) {
         m.forCorvane = false;
         dbbuild::setIntParam(m, "NGE", std::numeric_limits<int32_t>::max());
       },
       "model\nout.qex\n\n\n", kAllocated + kPrompts + "   Array TCRGEO of 200 entries does not hold 2147483647 rows of 20\n" + kFailed,
       "   Array TCRGEO of 200 entries does not hold 2147483647 rows of 20\n" + kGeoError, ""},
      // MXGEPR 10 where the 10 geometry rows hold 20 words: read as 10-word rows, geometry 2
      // would take geometry 1's last words.
      {"geometry rows narrower than stored",
       [](dbbuild::Model& m) {
         m.forCorvane = false;
         dbbuild::setIntParam(m, "MXGEPR", 10);
       },
       "model\nout.qex\n\n\n", kAllocated + kPrompts + "   Array TCRGEO of 200 entries does not hold 10 rows of 10\n" + kFailed,
       "   Array TCRGEO of 200 entries does not hold 10 rows of 10\n" + kGeoError, ""},
      // MXMAPR 20 where the 5 material rows hold 40 words.
      {"material rows narrower than stored",
       [](dbbuild::Model& m) {
         m.forCorvane = false;
         dbbuild::setIntParam(m, "MXMAPR", 20);
       },
       "model\nout.qex\n\n\n", kAllocated + kPrompts + "   Array TMAPA of 200 entries does not hold 5 rows of 20\n" + kFailed,
       "   Array TMAPA of 200 entries does not hold 5 rows of 20\n" + kGeoError, ""},
      // Record 3 (of 13 words) has the stored flag 2: not selected, so the force pass meets one
      // record more than it counted and stops after the forces of records 1 and 3.
      {"stored flag other than 0 and 1",
       [](dbbuild::Model& m) { m.array("MGLRES").once.ints[2 * 13 + dms::mglres::kStored - 1] = 2; },
       "model\nout.qex\n\n\n", kAllocated + kPrompts + kFailed,
       geometry + expected("result_forces_1_3.qex") + kDriverError, ""},
      // A record of the step table beyond MGLRES.
      {"step table shorter than MXSTEP",
       [](dbbuild::Model& m) {
         m.forCorvane = false;
         dbbuild::setIntParam(m, "MXSTEP", 6);
       },
       "model\nout.qex\n\n\n", kAllocated + kPrompts + "   Array MGLRES of 65 entries is shorter than 6 rows of 13\n" + kFailed,
       "   Array MGLRES of 65 entries is shorter than 6 rows of 13\n" + kDriverError, ""},
      // An array of the name table that the database lacks (the data management's lines first);
      // the screen names it.
      {"array missing",
       [](dbbuild::Model& m) {
         m.forCorvane = false;
         m.removeArray("MNT");
       },
       "model\nout.qex\n\n\n",
       kAllocated + kPrompts + "   corvane needs the array MNT, which the database does not hold\n" + kFailed,
       geometry + "\n  *** ERROR IN ARGTIP ***\n\n  *** Array not allocated : MNT\n\n\n" + kDriverError, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testsupport::ScratchDir dir;
    dbbuild::Model m = dbbuild::corvaneModel();
    if (r.change) r.change(m);
    writeDb(m, "model.raf");
    const std::string db = readFile("model.raf");
    const CorvaneRun run = runCorvane(r.answers);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(readFile("model.raf"), db);
    EXPECT_EQ(fileOrEmpty("out.qex"), r.file);
    EXPECT_FALSE(std::filesystem::exists("fort.17"));
    if (r.early.empty()) {
      // The messages are in the interface file, which the screen's last line names.
      EXPECT_EQ(run.screen, r.screen + "   The messages of this run are in out.qex\n");
    } else {
      // The lines before the file is open reach the screen (the library's with a time stamp):
      // every line the screen had is there, and the early lines end it before the last line.
      const std::string head = r.screen.substr(0, r.screen.size() - kFailed.size());
      std::size_t at = 0;
      for (std::size_t end; (end = head.find('\n', at)) != std::string::npos; at = end + 1)
        EXPECT_NE(run.screen.find(head.substr(at, end - at)), std::string::npos) << head.substr(at, end - at);
      EXPECT_TRUE(run.screen.ends_with(r.early + kFailed)) << run.screen;
    }
  }
}

// A QEX file that cannot be written or opened ends the run with status 1 and one screen line
// naming it with the system's reason; what was written before the failure stays.
TEST(Corvane, ResultFileThatCannotBeWrittenFailsTheRun) {
  struct Row {
    const char* name;
    std::string output;  // the answer to the output-file prompt
    Child child;
    int error;           // the system's reason
    bool partial;        // the file holds the start of the whole output
  };
  const Row rows[] = {
      {"a full device", "/dev/full", {}, ENOSPC, false},
      // 3000 bytes of the 28528 the file would hold.
      {"a file-size limit", "out.qex", {3000, false}, EFBIG, true},
      {"a directory", "sub", {}, EISDIR, false},
      {"a read-only folder", "ro/out.qex", {0, true}, EACCES, false},
  };
  const std::string whole = expected("geometry.qex") + expected("result_all.qex");
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    if (r.output == "/dev/full" && !std::filesystem::exists("/dev/full")) continue;
    testsupport::ScratchDir dir;
    writeDb(dbbuild::corvaneModel(), "model.raf");
    const std::string db = readFile("model.raf");
    std::filesystem::create_directory("sub");
    std::filesystem::create_directory("ro");
    std::filesystem::permissions("ro", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const CorvaneRun run = runCorvane("model\n" + r.output + "\n\n\n", "0.5", r.child);
    // Without the right to drop the superuser's override the folder cannot be made read-only.
    if (run.status == kNoSetUp && r.child.bindPermissions) continue;
    EXPECT_EQ(run.status, 1);
    // A file that could not be opened fails the driver, whose lines then reach the screen.
    const bool opened = r.error == ENOSPC || r.error == EFBIG;
    EXPECT_EQ(run.screen, kAllocated + kPrompts + "   Write failed: " + r.output + ": " + std::strerror(r.error) + "\n" +
                              (opened ? "" : kDriverError) + kFailed);
    EXPECT_EQ(readFile("model.raf"), db);
    if (r.partial) {
      const std::string out = readFile(r.output);
      EXPECT_LE(out.size(), 3000u);
      EXPECT_GT(out.size(), 0u);
      EXPECT_TRUE(whole.starts_with(out));
    }
    EXPECT_FALSE(std::filesystem::exists("ro/out.qex"));
    std::filesystem::permissions("ro", std::filesystem::perms::owner_all);
  }
}

// The QEX file may be a pipe, which cannot seek: its reader gets the bytes of the file, the step
// back over the end line of the geometry records included.
TEST(Corvane, WritesIntoAPipe) {
  testsupport::ScratchDir dir;
  writeDb(dbbuild::corvaneModel(), "model.raf");
  testsupport::PipeReader reader("pipe");
  const CorvaneRun run = runCorvane("model\npipe\n\n\n");
  EXPECT_EQ(run.status, 0) << run.screen;
  EXPECT_TRUE(reader.bytes() == expected("geometry.qex") + expected("result_all.qex"));
}

// The expected files are what their script writes, byte for byte.
TEST(Corvane, ExpectedFilesComeFromTheirScript) {
  if (std::system("python3 -c '' > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not available";
  testsupport::ScratchDir dir;
  const std::string script = (testsupport::sourceDir() / "corvane" / "testdata" / "write_expected.py").string();
  ASSERT_EQ(std::system(("python3 '" + script + "' .").c_str()), 0);
  for (const char* name :
       {"geometry.qex", "result_all.qex", "result_3_4.qex", "result_none.qex", "result_forces_1_3.qex"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(readFile(name), expected(name));
  }
}

}  // namespace
