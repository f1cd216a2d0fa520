// trov with small work spaces: a failure chain and exit status 1, or a correct run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "dbbuild/dbbuild.h"
#include "testsupport/programrun.h"
#include "testsupport/testsupport.h"

namespace {

TEST(TrovWorkSpace, SmallWorkSpacesFailCleanly) {
  testsupport::ScratchDir dir;
  dbbuild::WriteOptions o;
  o.msgUnit = 0;
  std::string err;
  ASSERT_TRUE(dbbuild::writeDatabase(dbbuild::coverageModel(), "db.raf", o, err)) << err;
  testsupport::writeFile("cmd.txt", "PRINTFOR STEP\nSTEPS 1 5\nELEMENT FORCE 101 201 301 401\nELEMENT STRESS MISES 101 102\n");
  testsupport::expectSmallWorkSpacesFailCleanly("front/trov", "db.raf\ncmd.txt\nout.txt\n", "out.txt");
}

}  // namespace

namespace {

// The array that the output file's booking lines name as not fitting ("" when none).
std::string arrayThatDidNotFit(const std::string& out) {
  const std::string mark = "Insufficient space for array ";
  const std::size_t at = out.find(mark);
  if (at == std::string::npos) return "";
  const std::size_t from = at + mark.size();
  return out.substr(from, out.find('\n', from) - from);
}

// A series that books the display mesh in a work space too small for it: the output file keeps
// the booking's lines, and the screen names the array and the size argument it needs.
TEST(TrovWorkSpace, ScreenNamesTheArrayThatDidNotFitAndTheSizeArgument) {
  testsupport::ScratchDir dir;
  dbbuild::WriteOptions o;
  o.msgUnit = 0;
  std::string err;
  ASSERT_TRUE(dbbuild::writeDatabase(dbbuild::jacketModel(), "jacket.raf", o, err)) << err;
  testsupport::writeFile("cmd.txt", "SURFD 218 0\n");
  const std::string answers = "jacket.raf\ncmd.txt\nout.txt\n";
  // The whole series runs in half a million words, so any booking of it fits in half a million.
  ASSERT_EQ(testsupport::runProgram("front/trov", "0.5", answers).status, 0);
  const testsupport::ProgramRun run = testsupport::runProgram("front/trov", "0.05", answers);
  EXPECT_EQ(run.status, 1);
  const std::string out = testsupport::readFile("out.txt");
  const std::string name = arrayThatDidNotFit(out);
  ASSERT_FALSE(name.empty()) << out;
  EXPECT_NE(out.find("*** ERROR IN ARBOOK ***\nInsufficient space for array " + name + "\n"), std::string::npos);
  const std::string head = ":  \n   Array " + name + " does not fit the work space: a size argument of at least ";
  const std::size_t at = run.screen.find(head);
  ASSERT_NE(at, std::string::npos) << run.screen;
  const std::size_t from = at + head.size();
  const std::string size = run.screen.substr(from, run.screen.find(' ', from) - from);
  EXPECT_GT(std::stod(size), 0.05);
  EXPECT_LE(std::stod(size), 0.5);
  EXPECT_EQ(run.screen.substr(from + size.size()),
            " (million words) is needed\n\n Return value from mtrov: -1 \n   The messages of this run are in out.txt\n");
}

// Raised to the size argument each failing run names, the array it named fits: the runs climb
// to one that succeeds, each failing later in the build than the one before.
TEST(TrovWorkSpace, TheSizeArgumentNamedMakesTheArrayFit) {
  testsupport::ScratchDir dir;
  dbbuild::WriteOptions o;
  o.msgUnit = 0;
  std::string err;
  ASSERT_TRUE(dbbuild::writeDatabase(dbbuild::largeModel(5000, 2), "large.raf", o, err)) << err;
  testsupport::writeFile("cmd.txt", "SURFD 218 0\n");
  const std::string answers = "large.raf\ncmd.txt\nout.txt\n";
  std::string size = "1", before;
  int failures = 0;
  for (;;) {
    SCOPED_TRACE(size);
    std::filesystem::remove("out.txt");
    const testsupport::ProgramRun run = testsupport::runProgram("front/trov", size, answers);
    if (run.status == 0) break;
    ASSERT_EQ(run.status, 1) << run.screen;
    const std::string name = arrayThatDidNotFit(testsupport::readFile("out.txt"));
    ASSERT_FALSE(name.empty()) << run.screen;
    EXPECT_NE(name, before);
    const std::size_t line = run.screen.find("   Array " + name + " does not fit the work space: ");
    ASSERT_NE(line, std::string::npos) << run.screen;
    const std::string head = "a size argument of at least ";
    const std::size_t at = run.screen.find(head, line);
    ASSERT_NE(at, std::string::npos) << run.screen;
    const std::size_t from = at + head.size();
    const std::string next = run.screen.substr(from, run.screen.find(' ', from) - from);
    EXPECT_EQ(run.screen.substr(from + next.size(), 16), " (million words)");
    ASSERT_GT(std::stod(next), std::stod(size));
    ASSERT_LT(++failures, 20);
    before = name;
    size = next;
  }
  EXPECT_GT(failures, 1);
}

// The first display-mesh booking that does not fit names, after its own size, an estimate for the
// whole series from the element count: 10,000 pipes at about 1,000 words an element need about
// 10,000,000 words, a size argument of 10. The arrays recalled at the start fit in 3 million
// words (about 208 words an element).
TEST(TrovWorkSpace, TheFirstMeshBookingThatDoesNotFitNamesTheWholeSeries) {
  testsupport::ScratchDir dir;
  const std::string tool = (testsupport::binaryDir() / "dbbuild" / "zpdbbuild").string();
  ASSERT_EQ(std::system(("'" + tool + "' --preset large --elements 10000 --steps 2 large.raf >/dev/null").c_str()), 0);
  testsupport::writeFile("cmd.txt", "SURFD 218 0\n");
  const testsupport::ProgramRun run = testsupport::runProgram("front/trov", "3", "large.raf\ncmd.txt\nout.txt\n", 120);
  EXPECT_EQ(run.status, 1);
  const std::string name = arrayThatDidNotFit(testsupport::readFile("out.txt"));
  ASSERT_FALSE(name.empty()) << run.screen;
  const std::size_t line = run.screen.find("   Array " + name + " does not fit the work space: a size argument of at least ");
  ASSERT_NE(line, std::string::npos) << run.screen;
  const std::size_t next = run.screen.find(" (million words) is needed\n", line);
  ASSERT_NE(next, std::string::npos) << run.screen;
  EXPECT_EQ(run.screen.substr(next + 27),
            "   The whole series needs about 1,000 words an element: for its 10000 elements a size argument of about "
            "10 (million words)\n\n Return value from mtrov: -1 \n   The messages of this run are in out.txt\n");
}

}  // namespace
