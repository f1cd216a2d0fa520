// Trov's tables by element against the same tables by step: the row of element e at step s
// prints the values of e at s in both layouts, so the layout by element is the layout by step's
// rows regrouped element by element, each element's block headed by its number when the range's
// first step is stored. How many elements share one pass over the steps (the gathering budget)
// changes no byte, also when an element of the list fails.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "dbbuild/dbbuild.h"
#include "dms/dmstest_testing.h"
#include "dms/luntab.h"
#include "dms/workspace.h"
#include "front/eltables.h"
#include "front/trov.h"
#include "front/writers.h"
#include "testsupport/testsupport.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;

struct TablesRun {
  int32_t status;
  std::string out;
};

// TROV in process on db.raf with the command text, the layout by element gathering at most
// gatherBytes at a time.
TablesRun runTables(const std::string& commands, int64_t gatherBytes) {
  writeFile("cmd.txt", commands);
  std::filesystem::remove("out.txt");
  dmstest::ConsoleCapture cap;
  front::elmForceState().gatherBytes = gatherBytes;
  constexpr int32_t kWords = 2000000;
  dms::WorkSpaceBlock block(kWords);
  std::string r = "db.raf", c = "cmd.txt", o = "out.txt";
  r.resize(256, ' ');
  c.resize(256, ' ');
  o.resize(256, ' ');
  const int32_t status = front::TROV(block.view(), kWords, 3, r, c, o, 1, 1, 1);
  dms::unitCloseAll();
  front::elmForceState().gatherBytes = front::GATHER_BYTES;
  return {status, readFile("out.txt")};
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

// The header line of an element's block: the kind's header text with the element number in
// columns 2 to 11 (I10), without trailing blanks.
std::string blockHeader(std::string_view text, int32_t element) {
  std::string h(text);
  std::string num = std::to_string(element);
  num.insert(0, 10 - num.size(), ' ');
  h.replace(1, 10, num);
  return h.substr(0, h.find_last_not_of(' ') + 1);
}

struct Kind {
  const char* words;
  std::string header;
  std::vector<int32_t> elements;
};

// The coverage model: beams 101-105, the shell 201, the spring 301 and element 401 of 9
// components; steps 1 to 5, step 3 not stored. The force list leaves out the shell, whose rows
// take two lines and an empty one.
std::vector<Kind> kinds() {
  std::string force;
  for (std::string_view t : front::FORCE_HEADER_12) force += t;
  return {
      {"FORCE", force, {101, 301, 401, 102, 101, 105}},
      {"STRESS MISES", "#    ElemID Mises Stress [MPa] ", {101, 201, 301, 401, 105}},
      {"STRESS AXIAL", "#    ElemID Axial Stress [MPa] ", {102, 201, 103}},
      {"UTILIZAT ELASTIC", "#    ElemID Elastic Utilization ", {104, 101, 201}},
      {"UTILIZAT PLASTIC", "#    ElemID Plastic Utilization ", {201, 105, 401, 102}},
  };
}

std::string commandText(const std::string& layout, const std::string& steps, const std::vector<Kind>& ks) {
  std::string t = layout.empty() ? "" : "PRINTFOR " + layout + "\n";
  t += "STEPS " + steps + "\n";
  for (const Kind& k : ks) {
    t += "ELEMENT " + std::string(k.words);
    for (int32_t e : k.elements) t += " " + std::to_string(e);
    t += "\n";
  }
  return t;
}

TEST(TrovLayoutByElement, RegroupsTheRowsOfTheLayoutByStep) {
  testsupport::ScratchDir dir;
  dbbuild::WriteOptions o;
  o.msgUnit = 0;
  std::string err;
  ASSERT_TRUE(dbbuild::writeDatabase(dbbuild::coverageModel(), "db.raf", o, err)) << err;
  const std::vector<Kind> ks = kinds();
  const struct {
    std::string steps;
    std::vector<int32_t> stored;
    bool headed;  // the range's first step is stored
  } ranges[] = {{"1 5", {1, 2, 4, 5}, true}, {"3 5", {4, 5}, false}, {"2 9", {2, 4, 5}, true}};
  for (const auto& range : ranges) {
    SCOPED_TRACE(range.steps);
    // Without "PRINTFOR" the layout by step writes one line a row and no headers.
    const TablesRun byStep = runTables(commandText("", range.steps, ks), front::GATHER_BYTES);
    ASSERT_EQ(byStep.status, 0) << byStep.out;
    const std::vector<std::string> rows = lines(byStep.out);
    std::string want;
    std::size_t first = 0;  // the first row of the kind in the layout by step
    for (const Kind& k : ks) {
      const std::size_t n = k.elements.size();
      for (std::size_t i = 0; i < n; ++i) {
        if (range.headed) want += blockHeader(k.header, k.elements[i]) + "\n";
        for (std::size_t j = 0; j < range.stored.size(); ++j) {
          ASSERT_LT(first + j * n + i, rows.size());
          want += rows[first + j * n + i] + "\n";
        }
      }
      first += n * range.stored.size();
    }
    ASSERT_EQ(first, rows.size());
    // Every element alone, a few elements a pass, and all of them in one pass.
    for (int64_t budget : {int64_t{0}, int64_t{100}, int64_t{500}, front::GATHER_BYTES}) {
      SCOPED_TRACE(budget);
      const TablesRun byElement = runTables(commandText("ELEM", range.steps, ks), budget);
      EXPECT_EQ(byElement.status, 0);
      EXPECT_EQ(byElement.out, want);
    }
  }
}

// An element the model lacks, in the middle of a list: the blocks before it, its failure lines
// and the caller's, whatever the budget; the budget 0 writes every element by the tables' own
// step loop, as the layout by element was written before the gathering.
TEST(TrovLayoutByElement, AFailingElementEndsTheTablesWhereItsRowsWouldBe) {
  testsupport::ScratchDir dir;
  dbbuild::WriteOptions o;
  o.msgUnit = 0;
  std::string err;
  ASSERT_TRUE(dbbuild::writeDatabase(dbbuild::coverageModel(), "db.raf", o, err)) << err;
  const std::string lists[] = {
      "ELEMENT FORCE 101 102 999 103\n",
      "ELEMENT FORCE 101 102\nELEMENT STRESS MISES 101 201 777 301\n",
  };
  for (const std::string& list : lists) {
    SCOPED_TRACE(list);
    const std::string cmd = "PRINTFOR ELEM\nSTEPS 1 5\n" + list;
    const TablesRun alone = runTables(cmd, 0);
    EXPECT_EQ(alone.status, -1);
    EXPECT_NE(alone.out.find("***Error in Trov_BeamForce00 \n   Nonexisten Element :        "), std::string::npos);
    EXPECT_NE(alone.out.find("#       102"), std::string::npos);
    for (int64_t budget : {int64_t{100}, int64_t{500}, front::GATHER_BYTES}) {
      SCOPED_TRACE(budget);
      const TablesRun run = runTables(cmd, budget);
      EXPECT_EQ(run.status, -1);
      EXPECT_EQ(run.out, alone.out);
    }
  }
}

// A shell's force rows take two lines and an empty one, under the header of 24 forces; in the
// gathered blocks as in the tables' own step loop (budget 0), headed or not, next to elements of
// one-line rows.
TEST(TrovLayoutByElement, ShellBlocksOfTwoLineRowsAsTheTablesOwnLoopWritesThem) {
  testsupport::ScratchDir dir;
  dbbuild::WriteOptions o;
  o.msgUnit = 0;
  std::string err;
  ASSERT_TRUE(dbbuild::writeDatabase(dbbuild::coverageModel(), "db.raf", o, err)) << err;
  std::string shellHeader;
  for (std::string_view t : front::FORCE_HEADER_24) shellHeader += t;
  for (const char* steps : {"1 5", "3 5"}) {
    SCOPED_TRACE(steps);
    const std::string cmd = std::string("PRINTFOR ELEM\nSTEPS ") + steps + "\nELEMENT FORCE 201 101 201 301 401\n";
    const TablesRun alone = runTables(cmd, 0);
    ASSERT_EQ(alone.status, 0) << alone.out;
    const std::vector<std::string> got = lines(alone.out);
    const bool headed = std::string_view(steps) == "1 5";
    ASSERT_FALSE(got.empty());
    if (headed) EXPECT_EQ(got.front(), blockHeader(shellHeader, 201));
    else EXPECT_EQ(got.front().find('#'), std::string::npos);
    // Steps 1, 2, 4 and 5 are stored: three lines a shell row, one a row of the others.
    EXPECT_EQ(got.size(), headed ? 5 + 4 * (3 + 1 + 3 + 1 + 1) : 2 * (3 + 1 + 3 + 1 + 1));
    EXPECT_TRUE(got[headed ? 3 : 2].empty());
    for (int64_t budget : {int64_t{100}, int64_t{500}, front::GATHER_BYTES}) {
      SCOPED_TRACE(budget);
      const TablesRun run = runTables(cmd, budget);
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.out, alone.out);
    }
  }
}

}  // namespace
