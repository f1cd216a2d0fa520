// Runs the real trov program as a user would on a database answer that names no result database:
// besides the opening failure, the screen says why the file is not one (too short for a key
// record, a key record that is not one or is damaged, a version or machine the program cannot
// read), or that the name lacks its extension; the exit status stays 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dbbuild/dbbuild.h"
#include "testsupport/programrun.h"
#include "testsupport/testsupport.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;

const std::string kTail = "\n  *** ERROR IN TROV    ***\n\n Return value from mtrov: -1 \n";

// The sample jacket with the key-record columns from col (1-based) replaced by text (none when
// text is empty).
void writePatchedJacket(const std::string& path, int col, const std::string& text) {
  dbbuild::WriteOptions o;
  o.msgUnit = 0;
  std::string err;
  ASSERT_TRUE(dbbuild::writeDatabase(dbbuild::jacketModel(), path, o, err)) << err;
  std::string f = readFile(path);
  f.replace(static_cast<std::size_t>(col - 1), text.size(), text);
  writeFile(path, f);
}

TEST(TrovDatabaseName, ScreenSaysWhyTheFileIsNoResultDatabase) {
  const std::string commands = "SURFD 218 0\n";  // 12 bytes
  struct Row {
    const char* name;
    std::string database;  // the answer
    std::string reason;    // the screen line after the opening failure
  };
  const Row rows[] = {
      // The command file given as the database: shorter than the 1024 bytes of a key record.
      {"command file", "cmd.txt",
       "   cmd.txt is not a result database: it is too short to hold a key record (12 bytes, a key record has 1024)"},
      {"empty file", "empty.raf",
       "   empty.raf is not a result database: it is too short to hold a key record (0 bytes, a key record has 1024)"},
      {"one byte short", "short.raf",
       "   short.raf is not a result database: it is too short to hold a key record (1023 bytes, a key record has 1024)"},
      // Long enough, but text.
      {"long text file", "long.txt",
       "   long.txt is not a result database: its key record is not one (a key record begins with \"QUENDO\")"},
      // Key-record columns 9-16: version and revision; 117-124: MFPADR; 57-60: machine code.
      {"version not a number", "ver.raf",
       "   ver.raf is not a result database: its key record is damaged (the version is not a number)"},
      {"MFPADR 1", "adr.raf",
       "   adr.raf is not a result database: its key record is damaged (MFPADR = 1 is out of range)"},
      {"version 3", "v3.raf", "   v3.raf is a result database of version 3: this program reads versions up to 2"},
      {"machine without a name", "m99.raf",
       "   m99.raf is a result database written on machine 99, whose files this program cannot read"},
      // A name without its extension whose file with ".raf" exists.
      {"name without extension", "sample/jacket",
       "   sample/jacket does not exist, sample/jacket.raf does: give the database name with its extension"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testsupport::ScratchDir dir;
    writeFile("cmd.txt", commands);
    writeFile("empty.raf", "");
    writeFile("short.raf", std::string(1023, 'x'));
    std::string text;
    while (text.size() < 3000) text += "ELEMENT FORCE 1 2 3 4 5 6 7 8 9 10\n";
    writeFile("long.txt", text);
    writePatchedJacket("ver.raf", 9, "  xx");
    writePatchedJacket("adr.raf", 117, "       1");
    writePatchedJacket("v3.raf", 9, "   3   1");
    writePatchedJacket("m99.raf", 57, "  99");
    std::filesystem::create_directory("sample");
    writePatchedJacket("sample/jacket.raf", 1, "");
    testsupport::writeFortFiles();
    const testsupport::ProgramRun r = testsupport::runProgram("front/trov", "0.5", row.database + "\ncmd.txt\nout.txt\n");
    EXPECT_EQ(r.status, 1);
    const std::string end = "*** ERROR IN INIRAF ***\nError Opening raf_file   : " + row.database + "\n" + row.reason + "\n" + kTail;
    ASSERT_GE(r.screen.size(), end.size()) << r.screen;
    EXPECT_EQ(r.screen.substr(r.screen.size() - end.size()), end);
    EXPECT_FALSE(std::filesystem::exists("out.txt"));
    testsupport::expectFortFilesKept();
  }
}

// The library's message that passes a failed read on, whose error flag is not known there
// ("<UNKNOWN>"), is followed by a line with the text of the read that failed, as the message
// that carries the flag is.
TEST(TrovDatabaseName, UnknownErrorFlagGetsItsTextLine) {
  testsupport::ScratchDir dir;
  writeFile("cmd.txt", "SURFD 218 0\n");
  const testsupport::ProgramRun r = testsupport::runProgram("front/trov", "0.5", "cmd.txt\ncmd.txt\nout.txt\n");
  EXPECT_EQ(r.status, 1);
  const std::string flagged = "Computer's error flag = 5004";
  const std::string unknown = "Computer's error flag = <UNKNOWN>";
  const std::size_t at = r.screen.find(flagged), atUnknown = r.screen.find(unknown);
  ASSERT_NE(at, std::string::npos) << r.screen;
  ASSERT_NE(atUnknown, std::string::npos) << r.screen;
  EXPECT_EQ(r.screen.substr(r.screen.find('\n', at) + 1, 39), " *** record beyond the end of the file\n");
  EXPECT_EQ(r.screen.substr(r.screen.find('\n', atUnknown) + 1),
            " *** record beyond the end of the file (flag 5004 of the message before)\n\n"
            " *** Error return from RAFOLD\n*** ERROR IN INIRAF ***\nError Opening raf_file   : cmd.txt\n"
            "   cmd.txt is not a result database: it is too short to hold a key record (12 bytes, a key record has "
            "1024)\n" +
                kTail);
}

}  // namespace
