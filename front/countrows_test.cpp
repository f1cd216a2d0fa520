// The table of count words (dms::kCountRows, and the widths and counts of dms::kRowShapes) drives
// the count-word checks: every row is swept on
// a builder database that holds its array, through every program that reads its word there (Trov's
// element tables and series, corvane, wavprof, all in process), with the word one below and one
// above its true value, 0, -1, half, double and 2^30. Each run either is refused with a line on
// the screen that names the array, or writes what the unpatched run writes, byte for byte, within
// a few seconds. And every integer of MSTRU that the programs read is a row of the table, a word
// of the row shapes or named in the table as no count.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "animexp/engine/engine.h"
#include "animexp/engine/enginestate.h"
#include "corvane/corvane.h"
#include "dbbuild/buildvariants.h"
#include "dbbuild/dbbuild.h"
#include "dbbuild/displacedshape.h"
#include "dbbuild/presetlist.h"
#include "dbbuild/superelementchain.h"
#include "dms/arraytable.h"
#include "dms/luntab.h"
#include "dms/params.h"
#include "dms/workspace.h"
#include "front/options.h"
#include "front/surfdata.h"
#include "front/trov.h"
#include "seaenv/state.h"
#include "testsupport/testsupport.h"
#include "wavprof/wavprof.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;

constexpr int32_t kWords = 1000000;
constexpr double kFewSeconds = 10;

enum class Prog { Tables, Series, Corvane, Wavprof };

// A run of one program on one model: Trov's command file, or none.
struct RunSpec {
  std::string model;
  Prog prog;
  std::string commands;
};

struct Outcome {
  int status = 0;
  std::string screen, file;
  double seconds = 0;
};

dbbuild::Model modelNamed(const std::string& name) {
  if (name == "sea-jacket") {
    dbbuild::Model m = dbbuild::jacketDisplacedModel();
    dbbuild::addSeaVariant(m);
    return m;
  }
  if (name == "superelement-chain") return dbbuild::superelementChainModel();
  if (name == "jacket-moving-masses") {
    // Two moving masses at every step, at nodes 1 and 2.
    dbbuild::Model m = modelNamed("jacket-loads");
    m.addPerStep("MMOVMASS", "IN", [](int32_t) { return dbbuild::Values{.ints = {1, 2}, .reals = {}}; });
    m.addPerStep("TMOVMASS", "RE", [](int32_t s) {
      dbbuild::Values v;
      v.reals.assign(12, 0.0);
      v.reals[0] = 100.0 * s;
      v.reals[6] = 200.0 * s;
      return v;
    });
    dbbuild::setIntParam(m, "nMovMass", 2);
    return m;
  }
  const dbbuild::Preset* p = dbbuild::findPreset(name);
  EXPECT_NE(p, nullptr) << name;
  return p->make(24, 4);
}

std::string wavprofFiles() {
  std::string all;
  for (int k = 1; k <= 9; ++k) {
    const std::string name = "prof_00" + std::to_string(k);
    if (std::filesystem::exists(name)) all += name + "\n" + readFile(name);
  }
  return all;
}

// The program in process on db.raf: its status (0 or 1), screen and output file(s).
Outcome runIn(Prog prog, const std::string& commands) {
  for (const char* f : {"out.txt", "out.qex", "prof"}) std::remove(f);
  for (int k = 1; k <= 9; ++k) std::remove(("prof_00" + std::to_string(k)).c_str());
  animexp::resetEngineState();
  front::resetSurfDataState();
  front::resetReadOptionsState();
  corvane::corvaneState() = {};
  seaenv::resetSeaState();
  std::string answers;
  switch (prog) {
    case Prog::Tables:
    case Prog::Series:
      writeFile("cmd.txt", commands);
      answers = "db.raf\ncmd.txt\nout.txt\n";
      break;
    case Prog::Corvane: answers = "db\nout.qex\n\n\n"; break;
    case Prog::Wavprof: answers = "db\nprof\n0 1 0.5\n5 -5\nno\n"; break;
  }
  std::istringstream in(answers);
  std::ostringstream screen;
  dms::unitReset();
  dms::consoleRedirect(&in, &screen, &screen);
  int32_t status = 0;
  const auto start = std::chrono::steady_clock::now();
  {
    dms::WorkSpaceBlock block(kWords);
    switch (prog) {
      case Prog::Tables:
      case Prog::Series: status = front::mTrov(block.view(), kWords); break;
      case Prog::Corvane: status = corvane::mcorvan(block.view(), kWords); break;
      case Prog::Wavprof: status = wavprof::wavprof(block.view(), kWords, 0); break;
    }
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  dms::unitCloseAll();
  dms::unitReset();
  dms::consoleRedirect(nullptr, nullptr, nullptr);
  Outcome o{status == 0 ? 0 : 1, screen.str(), "", took.count()};
  switch (prog) {
    case Prog::Tables:
    case Prog::Series: o.file = readFile("out.txt"); break;
    case Prog::Corvane: o.file = readFile("out.qex"); break;
    case Prog::Wavprof: o.file = readFile("prof") + wavprofFiles(); break;
  }
  return o;
}

bool writeModel(dbbuild::Model m) {
  m.forTrov = m.forCorvane = m.forSea = false;
  std::string err;
  const bool ok = dbbuild::writeDatabase(m, "db.raf", {.msgUnit = 0}, err);
  EXPECT_TRUE(ok) << err;
  return ok;
}

// The runs of the sweep, at least one for every program that reads a count on the builder's
// models: Trov's element tables, series of codes that read the counted arrays, corvane, wavprof.
const std::vector<RunSpec>& sweepRuns() {
  static const std::vector<RunSpec> runs = {
      {"jacket", Prog::Tables, "ELEMENT FORCE 1001 4001\nELEMENT UTILIZAT ELASTIC 4001\n"},
      {"jacket", Prog::Series, "SURFD 218 0\n"},
      {"jacket-shape", Prog::Series, "SURFD 204 1\n"},
      {"jacket-shape", Prog::Series, "SURFD 238 1\n"},
      {"jacket-loads", Prog::Series, "SURFD 266 1\n"},
      {"jacket-loads", Prog::Series, "SURFD 254 10001\n"},
      {"jacket-moving-masses", Prog::Series, "SURFD 255 3\n"},
      {"jacket-loads", Prog::Series, "SURFD 242 4\n"},
      {"sea-jacket", Prog::Series, "SURFD 204 0\n"},
      {"superelement-chain", Prog::Series, "SURFD 204 0\n"},
      {"corvane", Prog::Corvane, ""},
      {"linear-sea", Prog::Wavprof, ""},
  };
  return runs;
}

const char* progName(Prog p) {
  switch (p) {
    case Prog::Tables: return "tables";
    case Prog::Series: return "series";
    case Prog::Corvane: return "corvane";
    case Prog::Wavprof: return "wavprof";
  }
  return "";
}

// The swept values of a count whose true value is t.
std::vector<int32_t> sweptValues(int32_t t) {
  std::vector<int32_t> v;
  for (int64_t x : {int64_t{t} - 1, int64_t{t} + 1, int64_t{0}, int64_t{-1}, int64_t{t} / 2, 2 * int64_t{t},
                    int64_t{1} << 30})
    if (x != t && x >= INT32_MIN && x <= INT32_MAX && std::find(v.begin(), v.end(), x) == v.end())
      v.push_back(static_cast<int32_t>(x));
  return v;
}

// The arrays that the word counts: those of its count rows and the row shapes it counts or
// gives the width of. A refusal names the first of them that disagrees.
std::vector<std::string> arraysCountedBy(const std::string& word) {
  std::vector<std::string> names;
  for (const dms::CountRow& r : dms::kCountRows)
    if (r.word == word) names.emplace_back(r.array);
  for (const dms::RowShape& r : dms::kRowShapes)
    if (r.count == word || r.width == word) names.emplace_back(r.name);
  return names;
}

// True when the word's arrays may hold more than its count.
bool atLeast(const std::string& word) {
  for (const dms::CountRow& r : dms::kCountRows)
    if (r.word == word && r.atLeast) return true;
  return false;
}

TEST(CountRows, EveryCountRowSweptThroughEveryProgramThatReadsIt) {
  testsupport::ScratchDir dir;
  struct Base {
    RunSpec spec;
    dbbuild::Model model;
    Outcome out;
    std::set<std::string> read;
  };
  std::vector<Base> bases;
  for (const RunSpec& r : sweepRuns()) {
    SCOPED_TRACE(r.model + " " + progName(r.prog) + " " + r.commands);
    Base b{r, modelNamed(r.model), {}, {}};
    ASSERT_TRUE(writeModel(b.model));
    dms::recordIntegerReads(&b.read);
    b.out = runIn(r.prog, r.commands);
    dms::recordIntegerReads(nullptr);
    ASSERT_EQ(b.out.status, 0) << b.out.screen << b.out.file;
    bases.push_back(std::move(b));
  }
  // A count word is swept through a program on the first of its runs whose model holds the word
  // and an array it counts and whose unpatched run reads the word; every row's array is held by
  // the model of one of its word's sweeps.
  std::set<std::string> words, covered;
  for (const dms::CountRow& row : dms::kCountRows) words.emplace(row.word);
  // The words of the row shapes too: a width or count that disagrees with its array.
  for (const dms::RowShape& s : dms::kRowShapes) {
    words.emplace(s.width);
    if (!s.count.empty()) words.emplace(s.count);
  }
  for (const std::string& word : words) {
    const std::vector<std::string> arrays = arraysCountedBy(word);
    for (Prog prog : {Prog::Tables, Prog::Series, Prog::Corvane, Prog::Wavprof}) {
      for (const Base& b : bases) {
        bool holds = false;
        for (const std::string& a : arrays) holds = holds || b.model.findArray(a) != nullptr;
        if (b.spec.prog != prog || !holds || b.read.count(word) == 0 || b.model.paramOr(word, INT32_MIN) == INT32_MIN)
          continue;
        for (const std::string& a : arrays)
          if (b.model.findArray(a) != nullptr) covered.insert(word + " " + a);
        const int32_t truth = b.model.paramOr(word, 0);
        for (int32_t value : sweptValues(truth)) {
          SCOPED_TRACE(word + " " + std::to_string(value) + " (true " + std::to_string(truth) + "): " + b.spec.model +
                       " " + progName(prog) + " " + b.spec.commands);
          dbbuild::Model m = b.model;
          dbbuild::setIntParam(m, word, value);
          ASSERT_TRUE(writeModel(m));
          const Outcome o = runIn(prog, b.spec.commands);
          EXPECT_LT(o.seconds, kFewSeconds);
          // A count below an array that may hold more (EIGMOD's modes) is a database of fewer
          // items: a parameter beyond them is refused by its word's line.
          bool named = value < truth && atLeast(word) && o.screen.find("(" + word + ")") != std::string::npos;
          for (const std::string& a : arrays) named = named || o.screen.find("   Array " + a + " ") != std::string::npos;
          const bool refused = o.status == 1 && named;
          const bool same = o.status == b.out.status && o.file == b.out.file;
          EXPECT_TRUE(refused || same) << "status " << o.status << "\n--- screen\n"
                                       << o.screen << "\n--- output\n"
                                       << o.file << "\n--- unpatched output\n"
                                       << b.out.file;
        }
        break;
      }
    }
  }
  for (const dms::CountRow& row : dms::kCountRows)
    EXPECT_EQ(covered.count(std::string(row.word) + " " + std::string(row.array)), 1u)
        << "no sweep of " << row.word << " on a model that holds " << row.array;
}

// Every MSTRU integer that the programs read (GTSTRU, recorded over the sweep's runs and a series
// of every code on the builder's jacket models) is a count row, a word of the row shapes or named
// as no count.
TEST(CountRows, EveryIntegerWordReadIsACountOrNamedAsNone) {
  testsupport::ScratchDir dir;
  std::vector<RunSpec> runs = sweepRuns();
  for (const char* model : {"jacket-shape", "jacket-loads", "coverage"})
    for (const animexp::CodeRow& c : animexp::engineCodes())
      if (c.code != 201) runs.push_back({model, Prog::Series, "SURFD " + std::to_string(c.code) + " 1\n"});
  runs.push_back({"coverage", Prog::Tables, "ELEMENT FORCE\nELEMENT STRESS MISES\nELEMENT UTILIZAT ELASTIC\n"});
  std::set<std::string> read;
  std::string model;
  for (const RunSpec& r : runs) {
    if (r.model != model) {
      model = r.model;
      ASSERT_TRUE(writeModel(modelNamed(model)));
    }
    dms::recordIntegerReads(&read);
    runIn(r.prog, r.commands);
    dms::recordIntegerReads(nullptr);
  }
  EXPECT_GT(read.size(), 50u);
  for (const std::string& w : read) EXPECT_TRUE(dms::integerWordKnown(w)) << w << " is read and is neither a row nor named";
}

}  // namespace
