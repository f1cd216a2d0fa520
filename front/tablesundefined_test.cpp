// Trov's tables on builder databases with the undefined marker (the 4-byte 3.4028235e38) or NaN in
// words they read, the two alike. The section property rows (TGEPA) and the materials' yield
// stresses (TMAPA), stored once: the recomputed Mises stress and elastic utilisation of a beam read
// its section's property words as its type's utilisation does, so a word its type reads makes the
// beam's value undefined (3.403E+38) at every step and a word it does not read changes nothing; the
// shells' values take their unit from the smallest yield stress of the materials, so an undefined
// yield makes them undefined. Every other row (forces, axial stress, plastic utilisation, the other
// elements) prints as unpatched, in both layouts, by step and by element. Then the step records
// (TGLRES, stored once) in the labels and the step search, and a stored undefined force in the
// force table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "dbbuild/dbbuild.h"
#include "dbbuild/presetlist.h"
#include "dms/luntab.h"
#include "dms/workspace.h"
#include "front/options.h"
#include "front/trov.h"
#include "testsupport/testsupport.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;

const double kMarker = std::numeric_limits<float>::max();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const std::string kUndefinedRow = "             3.403E+38";

// The table kinds in the order Trov writes them, and whether a beam's value is recomputed from
// its section (the Mises stress and the elastic utilisation).
struct Kind {
  const char* command;
  bool recomputed;
};
constexpr Kind kKinds[] = {{"FORCE", false},
                           {"STRESS MISES", true},
                           {"STRESS AXIAL", false},
                           {"UTILIZAT ELASTIC", true},
                           {"UTILIZAT PLASTIC", false}};

struct Outcome {
  int status = 0;
  std::string out, screen;
};

// Trov in process on db.raf with the command file's lines: its status (0 or 1), output file and
// screen.
Outcome runTrov(const std::string& commands) {
  writeFile("cmd.txt", commands);
  std::remove("out.txt");
  front::resetReadOptionsState();
  std::istringstream in("db.raf\ncmd.txt\nout.txt\n");
  std::ostringstream screen;
  dms::unitReset();
  dms::consoleRedirect(&in, &screen, &screen);
  Outcome r;
  {
    constexpr int32_t kWords = 1000000;
    dms::WorkSpaceBlock block(kWords);
    r.status = front::mTrov(block.view(), kWords) == 0 ? 0 : 1;
  }
  dms::unitCloseAll();
  dms::unitReset();
  r.out = readFile("out.txt");
  r.screen = screen.str();
  return r;
}

// Trov's tables of the element list for each of the kinds (by element: "PRINTFOR ELEMENT" first);
// the status and the output file.
std::string runTables(std::span<const Kind> kinds, const std::vector<int32_t>& elements, bool byElement,
                      int& status) {
  std::string cmd = byElement ? "PRINTFOR ELEMENT\n" : "";
  for (const Kind& k : kinds) {
    cmd += std::string("ELEMENT ") + k.command;
    for (int32_t e : elements) cmd += " " + std::to_string(e);
    cmd += "\n";
  }
  const Outcome r = runTrov(cmd);
  status = r.status;
  return r.out;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> r;
  std::istringstream s(text);
  for (std::string l; std::getline(s, l);) r.push_back(l);
  return r;
}

std::string joined(const std::vector<std::string>& ls) {
  std::string r;
  for (const std::string& l : ls) r += l + "\n";
  return r;
}

// The unpatched output of the kinds with the rows of the undefined values replaced: element i
// (0-based in the list) of n, at every one of the `steps` stored steps, for the kinds where
// undefinedIn says so. By step each kind writes n rows a step (a beam's forces on one row); by
// element a header and one row a step for each element.
std::string withUndefined(const std::string& unpatched, std::span<const Kind> kinds, std::size_t n, std::size_t steps,
                          bool byElement, const std::vector<std::size_t>& elementsUndefined,
                          bool (*undefinedIn)(const Kind&)) {
  std::vector<std::string> ls = lines(unpatched);
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    if (!undefinedIn(kinds[k])) continue;
    for (std::size_t i : elementsUndefined)
      for (std::size_t j = 0; j < steps; ++j) {
        const std::size_t row = byElement ? k * n * (steps + 1) + i * (steps + 1) + 1 + j : k * n * steps + j * n + i;
        ls.at(row) = kUndefinedRow;
      }
  }
  return joined(ls);
}

// A listed beam and the property words its section type's utilisation reads (the utilisation
// formulas: the area and the shear areas, the torsion modulus but for the I section, and the
// type's bending words: Iy, Iz and D - t, t for a pipe; Iy, Iz and the perimeter, web height and
// top-flange area for an I section; Iy, Iz and B - TY, H - TF, TY, TF for a box; Wpy, Wpz for a
// section given by its properties; none for a type the recomputation leaves as stored).
struct Beam {
  int32_t element, geometry;
  std::vector<int32_t> reads;
};
const std::vector<int32_t> kPipeWords = {1, 3, 4, 7, 8, 9, 10, 11};

struct PresetBeams {
  const char* preset;
  std::size_t steps;  // stored steps
  std::vector<Beam> beams;
};

// The jacket: geometry 1 the legs (pipe, 1001 and 1002), 2 the braces (pipe), 3 the deck girders
// (I section). The coverage model: geometries 1 to 5 a pipe, an I section, a box, a section given
// by its properties and an unsymmetric section (type 5, not recomputed).
const PresetBeams kPresets[] = {
    {"jacket-plastic",
     4,
     {{1001, 1, kPipeWords}, {1002, 1, kPipeWords}, {2001, 2, kPipeWords}, {4001, 3, {1, 3, 4, 7, 8, 10, 11, 13}}}},
    {"coverage",
     4,
     {{101, 1, kPipeWords},
      {102, 2, {1, 3, 4, 7, 8, 10, 11, 13}},
      {103, 3, {1, 3, 4, 7, 8, 9, 10, 11, 12, 13}},
      {104, 4, {1, 5, 6, 7, 8, 9}},
      {105, 5, {}}}},
};

TEST(TrovElementTables, AnUndefinedPropertyWordTheSectionReadsMakesItsBeamsRecomputedValuesUndefined) {
  for (const PresetBeams& p : kPresets) {
    SCOPED_TRACE(p.preset);
    const dbbuild::Model base = dbbuild::findPreset(p.preset)->make(0, 0);
    const int32_t mxgepr = base.param("MXGEPR");
    std::vector<int32_t> listed;
    for (const Beam& b : p.beams) listed.push_back(b.element);
    testsupport::ScratchDir dir;
    std::string err;
    std::string unpatched[2];
    for (bool byElement : {false, true}) {
      ASSERT_TRUE(dbbuild::writeDatabase(base, "db.raf", {.msgUnit = 0}, err)) << err;
      int status = 0;
      unpatched[byElement] = runTables(kKinds, listed, byElement, status);
      ASSERT_EQ(status, 0);
      ASSERT_EQ(lines(unpatched[byElement]).size(),
                std::size(kKinds) * listed.size() * (p.steps + (byElement ? 1 : 0)));
      ASSERT_EQ(unpatched[byElement].find("E+38"), std::string::npos);
    }
    const auto geometries = static_cast<std::size_t>(base.param("NGE"));
    for (std::size_t g = 1; g <= geometries; ++g) {
      for (int32_t word : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 20}) {
        // The listed beams of the geometry whose section reads the word.
        std::vector<std::size_t> reached;
        for (std::size_t i = 0; i < p.beams.size(); ++i)
          if (p.beams[i].geometry == static_cast<int32_t>(g) &&
              std::count(p.beams[i].reads.begin(), p.beams[i].reads.end(), word) > 0)
            reached.push_back(i);
        for (double undefined : {kMarker, kNaN}) {
          dbbuild::Model m = base;
          m.array("TGEPA").once.reals.at((g - 1) * static_cast<std::size_t>(mxgepr) + static_cast<std::size_t>(word) - 1) =
              undefined;
          ASSERT_TRUE(dbbuild::writeDatabase(m, "db.raf", {.msgUnit = 0}, err)) << err;
          for (bool byElement : {false, true}) {
            SCOPED_TRACE(testing::Message() << "geometry " << g << " word " << word << " " << undefined
                                            << (byElement ? " by element" : " by step"));
            int status = 0;
            const std::string out = runTables(kKinds, listed, byElement, status);
            EXPECT_EQ(status, 0);
            EXPECT_EQ(out, withUndefined(unpatched[byElement], kKinds, listed.size(), p.steps, byElement, reached,
                                         [](const Kind& k) { return k.recomputed; }));
          }
        }
      }
    }
  }
}

// The coverage model's two materials hold their yield stresses in MPa, so its shell 201 shows its
// TELRES stress times 1e6 / 1e6. An undefined yield of either material leaves the unit unknown:
// the shell's value in every stress and utilisation table is undefined; the beams take their
// yield from RELPA and print as unpatched, as does the shell with an undefined modulus.
TEST(TrovElementTables, AnUndefinedYieldStressMakesTheShellsValuesUndefined) {
  const dbbuild::Model base = dbbuild::findPreset("coverage")->make(0, 0);
  const auto mxmapr = static_cast<std::size_t>(base.param("MXMAPR"));
  ASSERT_EQ(base.param("NMA"), 2);
  const std::vector<int32_t> listed = {101, 201, 102};
  // The stress and utilisation kinds (a shell's forces take more than a row).
  const std::span<const Kind> kinds = std::span<const Kind>(kKinds).subspan(1);
  constexpr std::size_t kSteps = 4, kShell = 1;
  testsupport::ScratchDir dir;
  std::string err;
  std::string unpatched[2];
  for (bool byElement : {false, true}) {
    ASSERT_TRUE(dbbuild::writeDatabase(base, "db.raf", {.msgUnit = 0}, err)) << err;
    int status = 0;
    unpatched[byElement] = runTables(kinds, listed, byElement, status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(unpatched[byElement].find("E+38"), std::string::npos);
  }
  const struct {
    std::size_t material, word;
    bool undefines;
  } rows[] = {{1, 3, true}, {2, 3, true}, {1, 1, false}, {2, 1, false}};
  for (const auto& r : rows) {
    for (double undefined : {kMarker, kNaN}) {
      dbbuild::Model m = base;
      m.array("TMAPA").once.reals.at((r.material - 1) * mxmapr + r.word - 1) = undefined;
      ASSERT_TRUE(dbbuild::writeDatabase(m, "db.raf", {.msgUnit = 0}, err)) << err;
      for (bool byElement : {false, true}) {
        SCOPED_TRACE(testing::Message() << "material " << r.material << " word " << r.word << " " << undefined
                                        << (byElement ? " by element" : " by step"));
        int status = 0;
        const std::string out = runTables(kinds, listed, byElement, status);
        EXPECT_EQ(status, 0);
        std::vector<std::size_t> reached;
        if (r.undefines) reached.push_back(kShell);
        EXPECT_EQ(out, withUndefined(unpatched[byElement], kinds, listed.size(), kSteps, byElement, reached,
                                     [](const Kind&) { return true; }));
      }
    }
  }
}

// The step records of TGLRES (stored once): word 1 the step's load factor, word 13 its time. The
// coverage model's steps 1, 2, 4 and 5 are stored (load case 1: steps 1 to 3, load case 2: 4 and
// 5), with load factors s/2 and, in coverage-times, times s/8. Labels copy a step's time as it
// stands (F13.4: the marker as asterisks, NaN as NaN); an undefined time of the second record,
// which says whether the steps carry times, leaves the labels naming load case and step. The step
// search of "LOADC" takes no step whose value or time is undefined, and the largest value it
// names when it finds none is undefined when one of them is.
TEST(TrovStepRecords, AnUndefinedTimeOrLoadFactorIsCopiedOrNeverReachesTheThreshold) {
  const std::string head = "    ElemID Axial Stress [MPa]\n";
  const std::string row101 = "                         101   ";
  auto timeTable = [&](const std::string& t1, const std::string& t2, const std::string& t4, const std::string& t5) {
    return "Time: " + t1 + head + row101 + "5.156E-01\n" + "Time: " + t2 + head + row101 + "5.312E-01\n" + "Time: " +
           t4 + head + row101 + "5.625E-01\n" + "Time: " + t5 + head + row101 + "5.781E-01\n";
  };
  const std::string caseRow101 = "                                101   ";
  const std::string caseTable = "Load Case/Step:    1 /   1" + head + caseRow101 + "5.156E-01\n" +
                                "Load Case/Step:    1 /   2" + head + caseRow101 + "5.312E-01\n" +
                                "Load Case/Step:    2 /   1" + head + caseRow101 + "5.625E-01\n" +
                                "Load Case/Step:    2 /   2" + head + caseRow101 + "5.781E-01\n";
  const std::string asStored = "@";  // stands for the patched word in F13.4
  struct Row {
    const char* name;
    const char* preset;
    std::size_t step, word;
    std::string commands, out, screen;
    int status;
  } rows[] = {
      {"labels of steps without times", "coverage", 2, 13, "PRINTFOR STEP\nELEMENT STRESS AXIAL 101\n", caseTable,
       "", 0},
      {"labels of steps with times, the second undefined", "coverage-times", 2, 13,
       "PRINTFOR STEP\nELEMENT STRESS AXIAL 101\n", caseTable, "", 0},
      {"labels of steps with times, the fourth undefined", "coverage-times", 4, 13,
       "PRINTFOR STEP\nELEMENT STRESS AXIAL 101\n", timeTable("       0.1250", "       0.2500", asStored, "       0.6250"),
       "", 0},
      {"a search by time whose last step's time is undefined", "coverage-times", 5, 13,
       "LOADC 1 0.75\nELEMENT STRESS AXIAL 101\n", "Time:        0.2500" + head + row101 + "5.312E-01\n", "", 0},
      {"a search by time past an undefined time", "coverage-times", 4, 13, "LOADC 1 0.3\nELEMENT STRESS AXIAL 101\n",
       "Time:        0.6250" + head + row101 + "5.781E-01\n", "", 0},
      {"a search by load factor past an undefined one", "coverage", 4, 1, "LOADC 2 1\nELEMENT STRESS AXIAL 101\n",
       "Load Case/Step:    2 /   2" + head + "                                101   5.781E-01\n", "", 0},
      {"a search that finds no step", "coverage", 4, 1, "LOADC 2 3\nELEMENT STRESS AXIAL 101\n",
       "\n  *** ERROR IN TROV    ***\n",
       "   Line 1 of the command file asks for load case 2 from load factor 3, the largest load factor of load case 2 "
       "in steps 1 to 5 is 3.40282347e+38\n",
       1},
  };
  for (const Row& r : rows) {
    const dbbuild::Model base = dbbuild::findPreset(r.preset)->make(0, 0);
    const auto mxglpr = static_cast<std::size_t>(base.param("MXGLPR"));
    for (double undefined : {kMarker, kNaN}) {
      SCOPED_TRACE(testing::Message() << r.name << " " << undefined);
      testsupport::ScratchDir dir;
      dbbuild::Model m = base;
      m.array("TGLRES").once.reals.at((r.step - 1) * mxglpr + r.word - 1) = undefined;
      std::string err;
      ASSERT_TRUE(dbbuild::writeDatabase(m, "db.raf", {.msgUnit = 0}, err)) << err;
      const Outcome o = runTrov(r.commands);
      EXPECT_EQ(o.status, r.status) << o.screen;
      std::string want = r.out;
      if (const std::size_t at = want.find(asStored); at != std::string::npos)
        want.replace(at, 1, undefined == kMarker ? "*************" : "          NaN");
      EXPECT_EQ(o.out, want);
      if (r.screen.empty())
        EXPECT_EQ(o.screen.find("of the command file"), std::string::npos) << o.screen;
      else
        EXPECT_NE(o.screen.find(r.screen), std::string::npos) << o.screen;
    }
  }
}

// The coverage model's shell 201 has 24 force components (TFLE words 61 to 84 of a step, after
// five beams of 12): its force row is two lines of 12 values and an empty line. Stored undefined
// words are copied as they stand (the marker prints 3.403E+38, NaN "NaN"), and the row keeps its
// two lines and every defined value, whichever of its words are undefined.
TEST(TrovForceTables, AStoredUndefinedForceIsCopiedAndTheRowKeepsItsValues) {
  const dbbuild::Model base = dbbuild::findPreset("coverage")->make(0, 0);
  ASSERT_EQ(base.array("MPEVEC").once.ints.at(5), 61);
  constexpr std::size_t kFirst = 61;
  const struct {
    const char* name;
    std::size_t from, to;  // slots from .. to of the shell undefined at step 2
  } rows[] = {{"slot 14", 14, 14}, {"slot 2", 2, 2}, {"every slot", 1, 24}};
  for (const auto& r : rows) {
    for (bool byElement : {false, true}) {
      // The unpatched rows: by step (no header) steps 1, 2, 4, 5 of three lines each; by element a
      // header and the same rows. Step 2's lines are the second three.
      testsupport::ScratchDir dir;
      std::string err;
      ASSERT_TRUE(dbbuild::writeDatabase(base, "db.raf", {.msgUnit = 0}, err)) << err;
      const std::string commands = std::string(byElement ? "PRINTFOR ELEMENT\n" : "") + "ELEMENT FORCE 201\n";
      const Outcome unpatched = runTrov(commands);
      ASSERT_EQ(unpatched.status, 0);
      ASSERT_EQ(lines(unpatched.out).size(), 12u + (byElement ? 1 : 0));
      for (double undefined : {kMarker, kNaN}) {
        SCOPED_TRACE(testing::Message() << r.name << " " << undefined << (byElement ? " by element" : " by step"));
        dbbuild::Model m = base;
        dbbuild::Array& tfle = m.array("TFLE");
        tfle.atStep = [old = tfle.atStep, r, undefined](int32_t s) {
          dbbuild::Values v = old(s);
          if (s == 2)
            for (std::size_t k = r.from; k <= r.to; ++k) v.reals.at(kFirst + k - 2) = undefined;
          return v;
        };
        ASSERT_TRUE(dbbuild::writeDatabase(m, "db.raf", {.msgUnit = 0}, err)) << err;
        std::vector<std::string> want = lines(unpatched.out);
        for (std::size_t k = r.from; k <= r.to; ++k) {
          const std::size_t line = (byElement ? 1 : 0) + 3 + (k - 1) / 12, field = (k - 1) % 12;
          want.at(line).replace(10 + 12 * field, 12, undefined == kMarker ? "   3.403E+38" : "         NaN");
        }
        const Outcome o = runTrov(commands);
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(o.out, joined(want));
      }
    }
  }
}

}  // namespace
