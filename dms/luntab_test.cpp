#include "dms/luntab.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "dms/dmstest_testing.h"
#include "dms/failure.h"
#include "testsupport/pipereader.h"
#include "testsupport/testsupport.h"

namespace {

using namespace dms;
using testsupport::PipeReader;
using testsupport::readFile;
using testsupport::writeFile;
namespace fs = std::filesystem;

// Every test works in its own scratch folder on a fresh table with a captured console.
class Luntab : public ::testing::Test {
 protected:
  void SetUp() override {
    unitReset();
    consoleRedirect(&in, &out, &err);
  }
  void TearDown() override { unitReset(); }

  static UnitOpenSpec seq(std::string name, std::string status) {
    UnitOpenSpec s;
    s.name = std::move(name);
    s.status = std::move(status);
    return s;
  }
  static UnitOpenSpec direct(std::string name, std::string status, int32_t recl, std::string form) {
    UnitOpenSpec s = seq(std::move(name), std::move(status));
    s.access = "DIRECT";
    s.form = std::move(form);
    s.recl = recl;
    return s;
  }

  testsupport::ScratchDir dir;
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
};

std::vector<std::string> dirEntries() {
  std::vector<std::string> v;
  for (const auto& e : fs::directory_iterator(".")) v.push_back(e.path().filename().string());
  return v;
}

TEST_F(Luntab, UnopenedUnitWritesToFortN) {
  writeFile("fort.17", "stale\nlines\n");
  unitWrite(17, "first");
  unitWrite(17, "second");
  EXPECT_TRUE(unitIsOpen(17));
  unitFlushAll();
  EXPECT_EQ(readFile("fort.17"), "first\nsecond\n");
  // A new implicit connection after a close replaces the content again.
  EXPECT_EQ(unitClose(17), 0);
  unitWrite(17, "third");
  unitCloseAll();
  EXPECT_EQ(readFile("fort.17"), "third\n");
  // Leading zeros are never used in the name.
  unitWrite(7, "x");
  unitCloseAll();
  EXPECT_EQ(readFile("fort.7"), "x\n");
}

// In a program run a write to a unit that is not open goes to the program's message unit while
// that is open on a text file, else to the screen; no fort.N is created or changed.
TEST_F(Luntab, ProgramRunWritesToUnopenedUnitsGoToItsMessageUnit) {
  writeFile("fort.20", "kept\n");
  setProgramMessageUnit(17);
  unitWrite(20, "to the screen");
  unitWriteLines(20, "whole lines to the screen\n");
  ASSERT_EQ(unitOpen(17, seq("out.txt", "UNKNOWN")), 0);
  unitWrite(20, "to the output file");
  unitWrite(23, "from the library", false);
  unitWrite(23, ", continued");
  unitWriteLines(20, "whole lines\n");
  std::string lent = "lent lines\n";
  unitLendLines(21, lent);
  EXPECT_TRUE(lent.empty());
  EXPECT_EQ(unitClose(17), 0);
  unitWrite(17, "the closed message unit: the screen");
  unitFlushAll();
  EXPECT_FALSE(unitIsOpen(20));
  EXPECT_FALSE(unitIsOpen(21));
  EXPECT_EQ(out.str(), "to the screen\nwhole lines to the screen\nthe closed message unit: the screen\n");
  EXPECT_EQ(readFile("out.txt"), "to the output file\nfrom the library, continued\nwhole lines\nlent lines\n");
  EXPECT_EQ(readFile("fort.20"), "kept\n");
  EXPECT_FALSE(fs::exists("fort.17"));
  EXPECT_FALSE(fs::exists("fort.21"));
  EXPECT_FALSE(fs::exists("fort.23"));
  // The reset restores the fort.N rule.
  unitReset();
  consoleRedirect(&in, &out, &err);
  unitWrite(21, "x");
  unitCloseAll();
  EXPECT_EQ(readFile("fort.21"), "x\n");
}

// The refused output file that is one of the run's inputs is named as such; a blank name says
// that no name was given.
TEST_F(Luntab, OutputThatIsAnInputIsNamed) {
  writeFile("in.txt", "data\n");
  UnitOpenSpec s = seq("in.txt", "OLD");
  s.action = "READ";
  ASSERT_EQ(unitOpen(18, s), 0);
  EXPECT_EQ(unitOfFile("in.txt"), 18);
  EXPECT_EQ(unitOfFile("./in.txt"), 18);
  EXPECT_EQ(unitOfFile("other.txt"), -1);
  EXPECT_FALSE(reportOutputIsInput("in.txt", 22, "database"));
  EXPECT_TRUE(reportOutputIsInput("./in.txt", 18, "command file"));
  reportResultFileFailure("   ", 2);
  unitFlushAll();
  EXPECT_EQ(out.str(), "   The output file is the command file: ./in.txt\n   No output file name was given\n");
}

TEST_F(Luntab, UnitsOutsideTableNeverIndexIt) {
  for (int unit : {-1, -4321, 100, 101, 1000, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(unit);
    unitWrite(unit, "lost");
    unitWrite(unit, "lost", false);
    consoleWriteRaw(unit, "lost");
    unitBackspace(unit);
    unitRewind(unit);
    EXPECT_FALSE(unitIsOpen(unit));
    EXPECT_FALSE(unitBlankZero(unit));
    EXPECT_EQ(unitOpen(unit, seq("f.txt", "UNKNOWN")), UNIT_BAD_UNIT);
    EXPECT_EQ(unitClose(unit), UNIT_BAD_UNIT);
    std::string line = "old";
    EXPECT_EQ(unitReadLine(unit, line), UNIT_BAD_UNIT);
    EXPECT_EQ(line, "");
    int32_t w[2] = {0, 0};
    EXPECT_EQ(unitReadRecord(unit, 1, w), UNIT_BAD_UNIT);
    EXPECT_EQ(unitWriteRecord(unit, 1, w), UNIT_BAD_UNIT);
    EXPECT_EQ(unitReadRecordText(unit, 1, line), UNIT_BAD_UNIT);
    EXPECT_EQ(unitWriteRecordText(unit, 1, "x"), UNIT_BAD_UNIT);
  }
  unitFlushAll();
  EXPECT_TRUE(dirEntries().empty());
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "");
}

TEST_F(Luntab, ConsoleUnitsAreAlwaysOpenAndCannotBeReconnected) {
  for (int unit : {0, 5, 6}) {
    SCOPED_TRACE(unit);
    EXPECT_TRUE(unitIsOpen(unit));
    EXPECT_EQ(unitOpen(unit, seq("f.txt", "UNKNOWN")), UNIT_BAD_UNIT);
    EXPECT_EQ(unitClose(unit), 0);
    EXPECT_TRUE(unitIsOpen(unit));
  }
  std::string line;
  EXPECT_EQ(unitReadLine(6, line), UNIT_BAD_UNIT);
  EXPECT_EQ(unitReadLine(0, line), UNIT_BAD_UNIT);
  EXPECT_TRUE(dirEntries().empty());
}

TEST_F(Luntab, OpenLineContinuesWithNextRecord) {
  // Screen: a prompt left open, then the answer's echo on the same line; an empty record (what a
  // leading slash sends) only ends the open line.
  unitWrite(6, " Give name :  ", false);
  unitWrite(6, "abc");
  unitWrite(6, "p", false);
  unitWrite(6, "q", false);
  unitWrite(6, "");
  unitWrite(6, "next");
  unitFlushAll();
  EXPECT_EQ(out.str(), " Give name :  abc\npq\nnext\n");
  // The same on a file unit; a record left open at the close stays without a line end.
  unitWrite(17, "a", false);
  unitWrite(17, "b");
  unitWrite(17, "c", false);
  unitWrite(17, "");
  unitWrite(17, "d", false);
  unitCloseAll();
  EXPECT_EQ(readFile("fort.17"), "ab\nc\nd");
}

TEST_F(Luntab, ScreenIsOneStreamInProgramOrder) {
  consoleWriteRaw(6, "\n 5 million words successfully allocated \n\n");
  unitWrite(6, "banner");
  consoleWriteRaw(6, "raw");
  unitWrite(6, "line");
  // Standard error goes out at once, after what the screen holds.
  unitWrite(0, "error line");
  EXPECT_EQ(out.str(), "\n 5 million words successfully allocated \n\nbanner\nrawline\n");
  EXPECT_EQ(err.str(), "error line\n");
  consoleWriteRaw(0, "raw err");
  EXPECT_EQ(err.str(), "error line\nraw err");
}

// An input stream that records what a file held when the keyboard was first read.
class ProbeBuf : public std::streambuf {
 public:
  ProbeBuf(std::string file, std::string data) : file_(std::move(file)), data_(std::move(data)) {}
  std::string seen;

 protected:
  int_type underflow() override {
    if (done_) return traits_type::eof();
    done_ = true;
    seen = readFile(file_);
    setg(data_.data(), data_.data(), data_.data() + data_.size());
    return traits_type::to_int_type(data_[0]);
  }

 private:
  std::string file_;
  std::string data_;
  bool done_ = false;
};

TEST_F(Luntab, ScreenIsFlushedBeforeKeyboardRead) {
  // The real standard output is buffered: descriptor 1 goes to a file for the test.
  std::fflush(stdout);
  const int saved = dup(1);
  ASSERT_GE(saved, 0);
  const int fd = open("screen.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  dup2(fd, 1);
  close(fd);
  ProbeBuf buf("screen.txt", "42\n");
  std::istream kb(&buf);
  consoleRedirect(&kb, nullptr, &err);
  unitWrite(6, "title");
  unitWrite(6, " Give a number :  ", false);
  std::string line;
  const int rc = unitReadLine(5, line);
  consoleRedirect(&in, &out, &err);
  dup2(saved, 1);
  close(saved);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(line, "42");
  EXPECT_EQ(buf.seen, "title\n Give a number :  ");
}

TEST_F(Luntab, KeyboardLinesAndEndOfInput) {
  struct Row {
    const char* name;
    const char* input;
    std::vector<std::string> lines;
  };
  const Row rows[] = {
      {"empty input", "", {}},
      {"lines", "a b\n\nc\n", {"a b", "", "c"}},
      {"carriage returns dropped once", "x\r\ny\r\r\n", {"x", "y\r"}},
      {"last line without line end", "1 2\n3", {"1 2", "3"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::istringstream kb(r.input);
    consoleRedirect(&kb, &out, &err);
    std::string line;
    for (const std::string& want : r.lines) {
      EXPECT_EQ(unitReadLine(5, line), 0);
      EXPECT_EQ(line, want);
    }
    for (int k = 0; k < 3; ++k) {
      line = "old";
      EXPECT_EQ(unitReadLine(5, line), UNIT_EOF);
      EXPECT_EQ(line, "");
    }
  }
  consoleRedirect(&in, &out, &err);
}

TEST_F(Luntab, ReadsTextLines) {
  struct Row {
    const char* name;
    std::string content;
    std::vector<std::string> lines;
  };
  const Row rows[] = {
      {"empty file", "", {}},
      {"one empty line", "\n", {""}},
      {"plain", "a\nbb\n", {"a", "bb"}},
      {"CRLF", "a\r\nbb\r\n", {"a", "bb"}},
      {"one CR only", "a\r\r\n", {"a\r"}},
      {"last line without line end", "a\nlast", {"a", "last"}},
      {"last line CR without line end", "a\r", {"a"}},
      {"line longer than a read chunk", std::string(200000, 'x') + "\nshort\n",
       {std::string(200000, 'x'), "short"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    writeFile("in.txt", r.content);
    ASSERT_EQ(unitOpen(18, seq("in.txt", "OLD")), 0);
    std::string line;
    for (const std::string& want : r.lines) {
      EXPECT_EQ(unitReadLine(18, line), 0);
      EXPECT_EQ(line, want);
    }
    for (int k = 0; k < 3; ++k) EXPECT_EQ(unitReadLine(18, line), UNIT_EOF);
    EXPECT_EQ(line, "");
    EXPECT_EQ(unitClose(18), 0);
    EXPECT_EQ(readFile("in.txt"), r.content);
  }
}

// Runs a script on unit 18 opened OLD on a file: "R" reads (logged as the line or "EOF"),
// "B" steps back, "N" rewinds, "W:text" writes a record.
TEST_F(Luntab, StepBackAndWriteRules) {
  struct Row {
    const char* name;
    std::string content;
    std::vector<std::string> script;
    std::string log;
    std::string after;
  };
  const Row rows[] = {
      {"step back at the start does nothing", "a\nb\n", {"B", "R"}, "a|", "a\nb\n"},
      {"line read again", "a\nb\n", {"R", "B", "R", "R"}, "a|a|b|", "a\nb\n"},
      {"two steps back", "a\nb\nc\n", {"R", "R", "B", "B", "R"}, "a|b|a|", "a\nb\nc\n"},
      {"after end of file: end of file again", "a\nb\n", {"R", "R", "R", "B", "R", "R"}, "a|b|EOF|EOF|EOF|",
       "a\nb\n"},
      {"second step back: the last line", "a\nb\n", {"R", "R", "R", "R", "B", "B", "R", "R"},
       "a|b|EOF|EOF|b|EOF|", "a\nb\n"},
      {"last line without line end", "a\nb", {"R", "R", "R", "B", "B", "R"}, "a|b|EOF|b|", "a\nb"},
      {"empty lines", "\n\n", {"R", "R", "B", "B", "R"}, "|||", "\n\n"},
      {"CRLF lines", "a\r\nb\r\n", {"R", "R", "B", "R"}, "a|b|b|", "a\r\nb\r\n"},
      {"empty file", "", {"R", "B", "B", "R"}, "EOF|EOF|", ""},
      {"write replaces the stepped-over line and ends the file", "a\nb\nc\n", {"R", "R", "B", "W:X"}, "a|b|",
       "a\nX\n"},
      {"write after end of file appends", "a\nb\n", {"R", "R", "R", "B", "W:c"}, "a|b|EOF|", "a\nb\nc\n"},
      {"write after a last line without line end", "a\nb", {"R", "R", "R", "B", "W:c"}, "a|b|EOF|", "a\nb\nc\n"},
      {"write at the start ends the file after it", "a\nb\n", {"W:z"}, "", "z\n"},
      {"written lines stepped over", "", {"W:1", "W:2", "W:3", "B", "W:Z", "W:Y"}, "", "1\n2\nZ\nY\n"},
      {"written lines read back after rewind", "", {"W:1", "W:2", "N", "R", "R", "R", "B", "B", "R"},
       "1|2|EOF|2|", "1\n2\n"},
      {"written lines read back after steps back", "", {"W:1", "W:2", "B", "B", "R", "R"}, "1|2|", "1\n2\n"},
      {"rewind after end of file", "a\n", {"R", "R", "N", "R"}, "a|EOF|a|", "a\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    writeFile("cmd.txt", r.content);
    ASSERT_EQ(unitOpen(18, seq("cmd.txt", "OLD")), 0);
    std::string log;
    for (const std::string& op : r.script) {
      if (op == "R") {
        std::string line;
        int rc = unitReadLine(18, line);
        log += rc == UNIT_EOF ? std::string("EOF") : rc == 0 ? line : "ERR" + std::to_string(rc);
        log += '|';
      } else if (op == "B") {
        unitBackspace(18);
      } else if (op == "N") {
        unitRewind(18);
      } else {
        unitWrite(18, op.substr(2));
      }
    }
    EXPECT_EQ(log, r.log);
    EXPECT_EQ(unitClose(18), 0);
    EXPECT_EQ(readFile("cmd.txt"), r.after);
  }
}

TEST_F(Luntab, StepsBackOverLinesLongerThanAReadChunk) {
  const std::vector<std::string> lines = {std::string(70000, 'a'), "b", std::string(140000, 'c'), "", "e"};
  std::string content;
  for (const auto& l : lines) content += l + "\n";
  writeFile("big.txt", content);
  ASSERT_EQ(unitOpen(18, seq("big.txt", "OLD")), 0);
  std::string line;
  for (const auto& l : lines) {
    ASSERT_EQ(unitReadLine(18, line), 0);
    EXPECT_EQ(line, l);
  }
  EXPECT_EQ(unitReadLine(18, line), UNIT_EOF);
  unitBackspace(18);
  for (std::size_t k = lines.size(); k-- > 0;) {
    SCOPED_TRACE(k);
    unitBackspace(18);
    ASSERT_EQ(unitReadLine(18, line), 0);
    EXPECT_EQ(line, lines[k]);
    unitBackspace(18);
  }
  ASSERT_EQ(unitReadLine(18, line), 0);
  EXPECT_EQ(line, lines[0]);
}

// Long text output is written in whole pages and the rest held back: the file's bytes are the
// records in order, whatever the record lengths, a line left open, a file that already held text
// (writing starts in the middle of a page), and reads in between that need the pending bytes.
TEST_F(Luntab, LongOutputKeepsEveryByteInOrder) {
  for (const std::string& before : {std::string(), std::string("kept line\n"), std::string(5000, 'k') + "\n"}) {
    SCOPED_TRACE(before.size());
    writeFile("long.txt", before);
    ASSERT_EQ(unitOpen(17, seq("long.txt", "OLD")), 0);
    std::string line, want;
    ASSERT_EQ(unitReadLine(17, line), before.empty() ? UNIT_EOF : 0);
    if (!before.empty()) {
      EXPECT_EQ(unitReadLine(17, line), UNIT_EOF);
      want = before;
    }
    uint32_t seed = 3;
    for (int i = 0; i < 40000; ++i) {
      seed = seed * 1664525u + 1013904223u;
      const std::string rec = std::to_string(i) + std::string(seed >> 25, 'a' + static_cast<char>(i % 26));
      const bool advance = i % 97 != 0;
      unitWrite(17, rec, advance);
      want += rec;
      if (advance) want += '\n';
    }
    // A step back reads what was written last: the pending bytes are written first.
    unitBackspace(17);
    ASSERT_EQ(unitReadLine(17, line), 0);
    EXPECT_EQ(line + "\n", want.substr(want.rfind('\n', want.size() - 2) + 1));
    unitWrite(17, "after the read");
    want += "after the read\n";
    EXPECT_EQ(unitClose(17), 0);
    EXPECT_EQ(readFile("long.txt"), want);
  }
}

// Whole lines of exactly n bytes (n >= 1), each numbered with the piece and its place, so that a
// lost, doubled or moved byte shows.
std::string numberedLines(std::size_t n, int piece) {
  std::string t;
  for (int k = 0; t.size() < n; ++k) {
    t += std::to_string(piece) + ":" + std::to_string(k) + std::string(static_cast<std::size_t>(k % 131), 'a' + k % 26);
    t += '\n';
  }
  t.resize(n);
  t.back() = '\n';
  return t;
}

// Pieces lent to the writer thread land as unitWriteLines writes them, whatever their sizes
// against the pages, the direct-write bound and the write chunk, also after an open line and
// between messages; the caller's buffer comes back empty.
TEST_F(Luntab, LentLinesKeepEveryByteInOrder) {
  std::vector<std::size_t> sizes = {1,     4095,  1,      4096,          65535, 65536, 100, (std::size_t{1} << 20) + 3,
                                    70000, 4097,  5,      3 * (std::size_t{1} << 20) + 4097, 2 << 20};
  for (int k = 0; k < 300; ++k) sizes.push_back(10000 + static_cast<std::size_t>(k));  // small pieces: past 1 MB
  ASSERT_EQ(unitOpen(17, seq("lent.txt", "NEW")), 0);
  ASSERT_EQ(unitOpen(18, seq("plain.txt", "NEW")), 0);
  std::string want = "# head\nopen line ";
  for (int u : {17, 18}) {
    unitWrite(u, "# head");
    unitWrite(u, "open line ", false);
  }
  int piece = 0;
  for (std::size_t n : sizes) {
    std::string lines = numberedLines(n, ++piece);
    want += lines;
    unitWriteLines(18, lines);
    unitLendLines(17, lines);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(unitWriteStatus(17), 0);
    if (piece % 7 == 0) {
      const std::string msg = "# message " + std::to_string(piece);
      unitWrite(17, msg);
      unitWrite(18, msg);
      want += msg + "\n";
    }
  }
  EXPECT_EQ(unitWaitWrites(17), 0);
  EXPECT_EQ(unitClose(17), 0);
  EXPECT_EQ(unitClose(18), 0);
  const std::string lent = readFile("lent.txt");
  EXPECT_EQ(lent.size(), want.size());
  EXPECT_TRUE(lent == want);
  EXPECT_TRUE(readFile("plain.txt") == want);
}

// Reads, steps back and rewinds of a unit wait for the bytes lent before them: they see the
// file as written so far; writing after a read goes on where the read ended.
TEST_F(Luntab, LentLinesComeBeforeReadsAndSteps) {
  ASSERT_EQ(unitOpen(17, seq("t.txt", "NEW")), 0);
  std::string p = numberedLines((std::size_t{3} << 20) / 2 + 11, 1), q = numberedLines(200000, 2);
  const std::string want = p + "# message\n" + q;
  unitLendLines(17, p);
  unitWrite(17, "# message");
  unitLendLines(17, q);
  std::string line;
  unitBackspace(17);  // over the last line lent
  ASSERT_EQ(unitReadLine(17, line), 0);
  EXPECT_EQ(line + "\n", want.substr(want.rfind('\n', want.size() - 2) + 1));
  EXPECT_EQ(unitReadLine(17, line), UNIT_EOF);
  std::string r = numberedLines(100000, 3);
  const std::string more = r;
  unitLendLines(17, r);
  unitRewind(17);
  std::string back;
  while (unitReadLine(17, line) == 0) back += line + "\n";
  EXPECT_TRUE(back == want + more);
  EXPECT_EQ(unitClose(17), 0);
  EXPECT_TRUE(readFile("t.txt") == want + more);
}

// A device is written at once: a full one fails the lent lines as a write there does, and the
// close returns the failure.
TEST_F(Luntab, LentLinesToAFullDeviceFail) {
  ASSERT_EQ(unitOpen(17, seq("/dev/full", "OLD")), 0);
  std::string lines = numberedLines(std::size_t{2} << 20, 1);
  unitLendLines(17, lines);
  EXPECT_EQ(unitWriteStatus(17), ENOSPC);
  EXPECT_EQ(unitClose(17), ENOSPC);
}

// Output into a pipe, which cannot seek, is written in order: a reader gets the bytes a file
// gets, with records, an open line, pieces lent to the writer thread or written at once of
// every size against the pages and the write chunk, and a step back over the last record that
// the next record replaces (as the QEX file does with its end line).
TEST_F(Luntab, PipesReceiveTheBytesOfAFile) {
  auto writeTable = [](int u) {
    unitWrite(u, "# head");
    unitWrite(u, "open line ", false);
    int piece = 0;
    for (std::size_t n : {std::size_t{1}, std::size_t{4095}, std::size_t{65536}, (std::size_t{1} << 20) + 3,
                          std::size_t{70000}, std::size_t{5}, std::size_t{2} << 20, std::size_t{100}}) {
      std::string lines = numberedLines(n, ++piece);
      if (piece % 2 == 0) unitLendLines(u, lines);
      else unitWriteLines(u, lines);
      unitWrite(u, "# message " + std::to_string(piece));
    }
    unitWrite(u, "IEND");
    unitBackspace(u);
    unitWrite(u, "# in place of the end line");
    std::string tail = numberedLines(3 << 20, 99);
    unitWriteLines(u, tail);
    unitWrite(u, "IEND");
    unitBackspace(u);
    unitWrite(u, "# the last line");
  };
  ASSERT_EQ(unitOpen(17, seq("plain.txt", "NEW")), 0);
  writeTable(17);
  ASSERT_EQ(unitClose(17), 0);
  PipeReader reader("pipe");
  ASSERT_EQ(unitOpen(17, seq("pipe", "UNKNOWN")), 0);
  writeTable(17);
  EXPECT_EQ(unitClose(17), 0);
  EXPECT_TRUE(reader.bytes() == readFile("plain.txt"));
}

// What would need the bytes a pipe has passed on fails as a seek does (ESPIPE), reported by the
// close, and nothing is written after it: a rewind after writing, a step back over a record
// already passed on. A rewind before any write does nothing; steps back over records still
// pending take them back.
TEST_F(Luntab, PipeStepsThatNeedSeekingFail) {
  struct Row {
    const char* name;
    void (*steps)();
    int status;
    const char* bytes;  // what the reader gets
  } rows[] = {
      {"rewind after writing", [] { unitWrite(17, "a"); unitRewind(17); unitWrite(17, "b"); }, ESPIPE, ""},
      {"rewind before writing", [] { unitRewind(17); unitWrite(17, "b"); }, 0, "b\n"},
      {"two steps back, both records pending",
       [] { unitWrite(17, "a"); unitWrite(17, "b"); unitBackspace(17); unitBackspace(17); unitWrite(17, "c"); }, 0, "c\n"},
      {"step back after a flush", [] { unitWrite(17, "a"); unitFlushAll(); unitBackspace(17); unitWrite(17, "c"); },
       ESPIPE, "a\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    fs::remove("pipe");
    PipeReader reader("pipe");
    ASSERT_EQ(unitOpen(17, seq("pipe", "UNKNOWN")), 0);
    r.steps();
    EXPECT_EQ(unitClose(17), r.status);
    EXPECT_EQ(reader.bytes(), r.bytes);
  }
}

// A reader that leaves early: the writes fail with EPIPE (the process is not ended by a signal),
// nothing more is written, and the close reports the failure with the file's name.
TEST_F(Luntab, PipeWhoseReaderLeftFailsTheClose) {
  PipeReader reader("pipe", 1000);
  ASSERT_EQ(unitOpen(17, seq("pipe", "UNKNOWN")), 0);
  for (int piece = 1; piece <= 4; ++piece) {
    std::string lines = numberedLines(std::size_t{1} << 20, piece);
    unitLendLines(17, lines);
  }
  EXPECT_EQ(unitWaitWrites(17), EPIPE);
  EXPECT_EQ(reader.bytes(), numberedLines(std::size_t{1} << 20, 1).substr(0, 1000));
  EXPECT_EQ(closeResultFile(17, "pipe"), EPIPE);
  unitFlushAll();
  EXPECT_EQ(out.str(), "   Write failed: pipe: " + std::string(std::strerror(EPIPE)) + "\n");
}

#ifdef ZP_CHECKED
// The table is used from the thread that first used it; a use from another thread is a broken
// contract.
TEST_F(Luntab, UseFromAnotherThreadIsRefused) {
  bool refused = false;
  std::thread([&] {
    try {
      unitIsOpen(17);
    } catch (const ContractViolation&) {
      refused = true;
    }
  }).join();
  EXPECT_TRUE(refused);
}
#endif

TEST_F(Luntab, SequentialOpensTruncateUnlessOld) {
  struct Row {
    const char* status;
    const char* access;
    bool kept;
  };
  const Row rows[] = {
      {"UNKNOWN", "SEQUENTIAL", false}, {"REPLACE", "SEQUENTIAL", false}, {"OLD", "SEQUENTIAL", true},
      {"unknown ", "sequential", false}, {"UNKNOWN", "DIRECT", true},       {"OLD", "DIRECT", true},
      {"REPLACE", "DIRECT", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.status) + " " + r.access);
    writeFile("out.txt", "old content\n");
    UnitOpenSpec s = seq("out.txt", r.status);
    s.access = r.access;
    s.recl = 4;
    ASSERT_EQ(unitOpen(17, s), 0);
    EXPECT_EQ(unitClose(17), 0);
    EXPECT_EQ(readFile("out.txt"), r.kept ? "old content\n" : "");
  }
  // NEW creates an empty file.
  ASSERT_EQ(unitOpen(17, seq("new.txt", "NEW")), 0);
  EXPECT_EQ(unitClose(17), 0);
  EXPECT_EQ(readFile("new.txt"), "");
}

TEST_F(Luntab, FileOnAnotherUnitIsRefusedUntouched) {
  writeFile("model.raf", "precious\n");
  ASSERT_EQ(unitOpen(22, direct("model.raf", "OLD", 128, "UNFORMATTED")), 0);
  fs::create_hard_link("model.raf", "alias.txt");
  for (const char* name : {"model.raf", "./model.raf", "alias.txt", "model.raf   "}) {
    for (const char* status : {"UNKNOWN", "REPLACE", "OLD"}) {
      SCOPED_TRACE(std::string(name) + status);
      EXPECT_EQ(unitOpen(17, seq(name, status)), UNIT_IN_USE);
      EXPECT_FALSE(unitIsOpen(17));
    }
  }
  EXPECT_EQ(readFile("model.raf"), "precious\n");
  // The implicit file of an unopened unit is guarded the same way.
  unitWrite(23, "message");
  EXPECT_EQ(unitOpen(17, seq("fort.23", "UNKNOWN")), UNIT_IN_USE);
  unitFlushAll();
  EXPECT_EQ(readFile("fort.23"), "message\n");
  // Reconnecting the same unit to its own file is allowed.
  EXPECT_EQ(unitOpen(22, direct("model.raf", "OLD", 128, "UNFORMATTED")), 0);
}

TEST_F(Luntab, OpeningAConnectedUnitClosesItFirst) {
  ASSERT_EQ(unitOpen(17, seq("a.txt", "UNKNOWN")), 0);
  unitWrite(17, "to a");
  ASSERT_EQ(unitOpen(17, seq("b.txt", "UNKNOWN")), 0);
  EXPECT_EQ(readFile("a.txt"), "to a\n");
  unitWrite(17, "to b");
  // The implicit connection of another unit is closed the same way.
  unitWrite(19, "implicit");
  ASSERT_EQ(unitOpen(19, seq("c.txt", "UNKNOWN")), 0);
  EXPECT_EQ(readFile("fort.19"), "implicit\n");
  unitWrite(19, "to c");
  // Reopening a unit on its own file with a truncating status ends with an empty file.
  ASSERT_EQ(unitOpen(17, seq("b.txt", "UNKNOWN")), 0);
  unitCloseAll();
  EXPECT_EQ(readFile("b.txt"), "");
  EXPECT_EQ(readFile("c.txt"), "to c\n");
}

TEST_F(Luntab, ClosingAndDispositions) {
  EXPECT_EQ(unitClose(44), 0);  // not open
  writeFile("k.txt", "k\n");
  writeFile("d.txt", "d\n");
  ASSERT_EQ(unitOpen(30, seq("k.txt", "OLD")), 0);
  ASSERT_EQ(unitOpen(31, seq("d.txt", "OLD")), 0);
  EXPECT_EQ(unitClose(30, "KEEP"), 0);
  EXPECT_EQ(unitClose(31, "delete"), 0);
  EXPECT_TRUE(fs::exists("k.txt"));
  EXPECT_FALSE(fs::exists("d.txt"));
  EXPECT_FALSE(unitIsOpen(30));
  EXPECT_EQ(unitClose(31), 0);
}

TEST_F(Luntab, FailedResultWriteIsReportedByItsClose) {
  // A sound file closes silently.
  ASSERT_EQ(unitOpen(30, seq("ok.txt", "UNKNOWN")), 0);
  unitWrite(30, "line");
  EXPECT_EQ(closeResultFile(30, "ok.txt"), 0);
  if (fs::exists("/dev/full")) {
    ASSERT_EQ(unitOpen(31, seq("/dev/full", "UNKNOWN")), 0);
    unitWrite(31, std::string(100000, 'x'));
    EXPECT_EQ(closeResultFile(31, "/dev/full"), ENOSPC);
  }
  EXPECT_EQ(reportResultFileFailure("sub/out.txt  ", EISDIR), EISDIR);
  unitFlushAll();
  std::string want;
  if (fs::exists("/dev/full")) want += "   Write failed: /dev/full: " + std::string(std::strerror(ENOSPC)) + "\n";
  want += "   Write failed: sub/out.txt: " + std::string(std::strerror(EISDIR)) + "\n";
  EXPECT_EQ(out.str(), want);
  EXPECT_EQ(unitStatusText(UNIT_IN_USE), "file already connected to another unit");
}

TEST_F(Luntab, OpenFailuresReturnErrorNumbers) {
  fs::create_directory("sub");
  writeFile("there.txt", "x\n");
  struct Row {
    const char* name;
    UnitOpenSpec spec;
    int want;
  };
  const Row rows[] = {
      {"OLD missing", seq("missing.txt", "OLD"), ENOENT},
      {"NEW existing", seq("there.txt", "NEW"), EEXIST},
      {"directory", seq("sub", "UNKNOWN"), EISDIR},
      {"directory OLD", seq("sub", "OLD"), EISDIR},
      {"missing folder", seq("nowhere/f.txt", "UNKNOWN"), ENOENT},
      {"blank name", seq("   ", "UNKNOWN"), ENOENT},
      {"direct OLD missing", direct("missing.raf", "OLD", 128, "UNFORMATTED"), ENOENT},
      {"direct zero record length", direct("r.raf", "UNKNOWN", 0, "UNFORMATTED"), UNIT_BAD_RECORD},
      {"unknown status", seq("x.txt", "MAYBE"), EINVAL},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(unitOpen(40, r.spec), r.want);
    EXPECT_FALSE(unitIsOpen(40));
  }
  EXPECT_EQ(readFile("there.txt"), "x\n");
  EXPECT_FALSE(fs::exists("r.raf"));
  EXPECT_FALSE(fs::exists("x.txt"));
}

TEST_F(Luntab, ReadOnlyFilesOpenForReading) {
  dmstest::PermissionsBind bind;
  if (!bind.ok()) GTEST_SKIP() << "the superuser may write every file";
  writeFile("ro.txt", "Linux line\n");
  fs::permissions("ro.txt", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Output opens are refused; a file that must exist and record files open for reading.
  EXPECT_EQ(unitOpen(17, seq("ro.txt", "UNKNOWN")), EACCES);
  EXPECT_EQ(unitOpen(17, direct("ro.txt", "REPLACE", 2, "UNFORMATTED")), EACCES);
  ASSERT_EQ(unitOpen(18, seq("ro.txt", "OLD")), 0);
  std::string line;
  EXPECT_EQ(unitReadLine(18, line), 0);
  EXPECT_EQ(line, "Linux line");
  EXPECT_EQ(unitClose(18), 0);
  for (const char* status : {"OLD", "UNKNOWN"}) {
    SCOPED_TRACE(status);
    ASSERT_EQ(unitOpen(22, direct("ro.txt", status, 2, "UNFORMATTED")), 0);
    int32_t w[2] = {0, 0};
    EXPECT_EQ(unitReadRecord(22, 1, w), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(w), 5), "Linux");
    EXPECT_EQ(unitWriteRecord(22, 1, w), EBADF);
    EXPECT_EQ(unitClose(22), 0);
  }
  EXPECT_EQ(readFile("ro.txt"), "Linux line\n");
}

TEST_F(Luntab, ReadActionNeverWritesAWritableFile) {
  // Even a file the process may write is opened read-only: writes fail, the bytes stay.
  writeFile("rw.bin", std::string(16, 'a'));
  UnitOpenSpec rec = direct("rw.bin", "OLD", 2, "UNFORMATTED");
  rec.action = "read";
  ASSERT_EQ(unitOpen(22, rec), 0);
  int32_t w[2] = {0, 0};
  EXPECT_EQ(unitReadRecord(22, 2, w), 0);
  EXPECT_EQ(unitWriteRecord(22, 1, w), EBADF);
  EXPECT_EQ(unitClose(22), 0);
  UnitOpenSpec text = seq("rw.bin", "OLD");
  text.action = "READ";
  ASSERT_EQ(unitOpen(18, text), 0);
  unitWrite(18, "lost");
  EXPECT_NE(unitClose(18), 0);
  EXPECT_EQ(readFile("rw.bin"), std::string(16, 'a'));
  // Only an existing file can be opened for reading only; an unknown action is refused.
  for (const char* status : {"NEW", "UNKNOWN", "REPLACE", "SCRATCH"}) {
    SCOPED_TRACE(status);
    UnitOpenSpec o = seq("new.txt", status);
    o.action = "READ";
    EXPECT_EQ(unitOpen(17, o), EINVAL);
  }
  text.action = "WRITE";
  EXPECT_EQ(unitOpen(18, text), EINVAL);
  EXPECT_FALSE(fs::exists("new.txt"));
}

TEST_F(Luntab, LinesLongerThanTheBoundAreReadErrors) {
  const std::size_t bound = UNIT_MAX_LINE;
  struct Row {
    const char* name;
    std::string content;
    int status;  // of the first read
    std::size_t length;
  };
  const Row rows[] = {
      // A line of exactly the bound is read; one character more is an error, with or
      // without a line end; a carriage return before the line end does not count.
      {"at the bound", std::string(bound, 'x') + "\n", 0, bound},
      {"at the bound with CR", std::string(bound, 'x') + "\r\n", 0, bound},
      {"one over the bound", std::string(bound + 1, 'x') + "\n", UNIT_LINE_TOO_LONG, 0},
      {"no line end at all", std::string(2 * bound, 'x'), UNIT_LINE_TOO_LONG, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    writeFile("long.txt", r.content);
    ASSERT_EQ(unitOpen(18, seq("long.txt", "OLD")), 0);
    std::string line = "old";
    EXPECT_EQ(unitReadLine(18, line), r.status);
    EXPECT_EQ(line.size(), r.length);
    EXPECT_EQ(unitClose(18), 0);
    std::istringstream kb(r.content);
    consoleRedirect(&kb, &out, &err);
    line = "old";
    EXPECT_EQ(unitReadLine(5, line), r.status);
    EXPECT_EQ(line.size(), r.length);
    consoleRedirect(&in, &out, &err);
  }
  // A device without line ends ends the read at the bound instead of growing without end.
  ASSERT_EQ(unitOpen(18, seq("/dev/zero", "OLD")), 0);
  std::string line;
  EXPECT_EQ(unitReadLine(18, line), UNIT_LINE_TOO_LONG);
  EXPECT_EQ(unitClose(18), 0);
  EXPECT_EQ(unitStatusText(UNIT_LINE_TOO_LONG), "line longer than 1048576 characters");
}

TEST_F(Luntab, FailedWritesAreReportedByTheClose) {
  ASSERT_EQ(unitOpen(17, seq("/dev/full", "OLD")), 0);
  unitWrite(17, "nowhere to go");
  EXPECT_EQ(unitClose(17), ENOSPC);
  // Devices are not truncated and may be opened on several units.
  ASSERT_EQ(unitOpen(17, seq("/dev/null", "UNKNOWN")), 0);
  ASSERT_EQ(unitOpen(18, seq("/dev/null", "UNKNOWN")), 0);
  unitWrite(17, "discarded");
  EXPECT_EQ(unitClose(17), 0);
  EXPECT_EQ(unitClose(18), 0);
}

TEST_F(Luntab, UnformattedRecordFiles) {
  ASSERT_EQ(unitOpen(22, direct("r.raf", "NEW", 4, "UNFORMATTED")), 0);
  const int32_t two[2] = {7, -1};
  EXPECT_EQ(unitWriteRecord(22, 3, two), 0);
  EXPECT_EQ(fs::file_size("r.raf"), 48u);
  int32_t w[4] = {9, 9, 9, 9};
  EXPECT_EQ(unitReadRecord(22, 3, w), 0);
  EXPECT_EQ(std::vector<int32_t>(w, w + 4), (std::vector<int32_t>{7, -1, 0, 0}));
  EXPECT_EQ(unitReadRecord(22, 1, w), 0);  // a record never written reads as zeros
  EXPECT_EQ(std::vector<int32_t>(w, w + 4), (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(unitReadRecord(22, 4, w), UNIT_SHORT_RECORD);
  int32_t five[5] = {};
  EXPECT_EQ(unitReadRecord(22, 1, five), UNIT_BAD_RECORD);
  EXPECT_EQ(unitWriteRecord(22, 1, five), UNIT_BAD_RECORD);
  EXPECT_EQ(unitReadRecord(22, 0, w), UNIT_BAD_RECORD);
  EXPECT_EQ(unitWriteRecord(22, -5, w), UNIT_BAD_RECORD);
  // Text operations on a record unit and record transfers on text or closed units are refused.
  std::string line;
  EXPECT_EQ(unitReadLine(22, line), UNIT_WRONG_ACCESS);
  EXPECT_EQ(unitReadRecord(23, 1, w), UNIT_NOT_OPEN);
  EXPECT_EQ(unitReadRecord(6, 1, w), UNIT_WRONG_ACCESS);
  unitWrite(24, "text");
  EXPECT_EQ(unitReadRecord(24, 1, w), UNIT_WRONG_ACCESS);
  EXPECT_EQ(unitClose(22), 0);
  // A file holding part of a record: words present are read, a read reaching past them fails.
  writeFile("part.raf", std::string("\1\0\0\0\2\0\0\0\3\0", 10));
  ASSERT_EQ(unitOpen(22, direct("part.raf", "OLD", 4, "UNFORMATTED")), 0);
  int32_t two2[2] = {};
  EXPECT_EQ(unitReadRecord(22, 1, two2), 0);
  EXPECT_EQ(two2[0], 1);
  EXPECT_EQ(two2[1], 2);
  int32_t three[3] = {};
  EXPECT_EQ(unitReadRecord(22, 1, three), UNIT_SHORT_RECORD);
}

TEST_F(Luntab, RecordOffsetsBeyondTwoGigabytes) {
  ASSERT_EQ(unitOpen(22, direct("big.raf", "UNKNOWN", 128, "UNFORMATTED")), 0);
  const int64_t rec = 5000001;  // starts at byte 2 560 000 000
  const int32_t v[1] = {123456};
  EXPECT_EQ(unitWriteRecord(22, rec, v), 0);
  EXPECT_EQ(fs::file_size("big.raf"), 2560000512u);
  int32_t back[128];
  back[0] = 0;
  EXPECT_EQ(unitReadRecord(22, rec, back), 0);
  EXPECT_EQ(back[0], 123456);
  EXPECT_EQ(back[127], 0);
  EXPECT_EQ(unitReadRecord(22, rec + 1, std::span<int32_t>(back, 1)), UNIT_SHORT_RECORD);
}

TEST_F(Luntab, FormattedRecordFiles) {
  UnitOpenSpec s = direct("f.dat", "UNKNOWN", 8, "FORMATTED");
  s.blank = "ZERO";
  ASSERT_EQ(unitOpen(30, s), 0);
  EXPECT_TRUE(unitBlankZero(30));
  EXPECT_EQ(unitWriteRecordText(30, 2, "ab"), 0);
  EXPECT_EQ(unitWriteRecordText(30, 3, "too long!"), UNIT_BAD_RECORD);
  std::string text;
  EXPECT_EQ(unitReadRecordText(30, 2, text), 0);
  EXPECT_EQ(text, "ab      ");
  EXPECT_EQ(unitReadRecordText(30, 3, text), UNIT_SHORT_RECORD);
  EXPECT_EQ(unitClose(30), 0);
  EXPECT_EQ(readFile("f.dat"), std::string(8, '\0') + "ab      ");
  // Blank handling applies only to formatted units.
  UnitOpenSpec u = direct("u.dat", "UNKNOWN", 8, "UNFORMATTED");
  u.blank = "ZERO";
  ASSERT_EQ(unitOpen(31, u), 0);
  EXPECT_FALSE(unitBlankZero(31));
}

TEST_F(Luntab, ScratchFilesHaveNoNameAndVanish) {
  const std::string tmp = dir.path().string();
  const char* old = std::getenv("TMPDIR");
  const std::string saved = old != nullptr ? old : "";
  setenv("TMPDIR", tmp.c_str(), 1);
  UnitOpenSpec s = direct("ignored.raf", "SCRATCH", 4, "UNFORMATTED");
  ASSERT_EQ(unitOpen(40, s), 0);
  ASSERT_EQ(unitOpen(41, seq("ignored.txt", "SCRATCH")), 0);
  if (old != nullptr) setenv("TMPDIR", saved.c_str(), 1);
  else unsetenv("TMPDIR");
  EXPECT_TRUE(dirEntries().empty());
  const int32_t w[4] = {1, 2, 3, 4};
  int32_t r[4] = {};
  EXPECT_EQ(unitWriteRecord(40, 2, w), 0);
  EXPECT_EQ(unitReadRecord(40, 2, r), 0);
  EXPECT_EQ(r[3], 4);
  unitWrite(41, "scratch line");
  unitRewind(41);
  std::string line;
  EXPECT_EQ(unitReadLine(41, line), 0);
  EXPECT_EQ(line, "scratch line");
  EXPECT_EQ(unitClose(40), 0);
  EXPECT_EQ(unitClose(41, "KEEP"), 0);
  EXPECT_TRUE(dirEntries().empty());
}

TEST_F(Luntab, CloseAllFlushesEveryUnit) {
  ASSERT_EQ(unitOpen(17, seq("out.txt", "UNKNOWN")), 0);
  unitWrite(17, "table");
  unitWrite(23, "library message");
  unitWrite(6, "screen");
  unitCloseAll();
  EXPECT_EQ(readFile("out.txt"), "table\n");
  EXPECT_EQ(readFile("fort.23"), "library message\n");
  EXPECT_EQ(out.str(), "screen\n");
  EXPECT_FALSE(unitIsOpen(17));
  EXPECT_FALSE(unitIsOpen(23));
}

TEST_F(Luntab, ExitFlushesEveryUnit) {
  EXPECT_EXIT(
      {
        consoleRedirect(nullptr, nullptr, nullptr);
        unitWrite(17, "written before exit");
        std::exit(3);
      },
      ::testing::ExitedWithCode(3), "");
  EXPECT_EQ(readFile("fort.17"), "written before exit\n");
}

}  // namespace
