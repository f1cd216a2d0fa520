// XMOV00 on a database written by the builder, set up with Trov's array-name table as Trov sets
// it up, and a display mesh booked by hand: four vertices of one I-beam element (type 15,
// section type 2) whose dimension row has word k = k/64, material row E 1000, yield 2,
// density 4, and per step s (steps 1 and 3 stored, 2 not) RELPA word 4 = 100 s, word 6 = 10 s,
// word 7 = 7.5 and LAMBAC (8 s, 16 s, 4 s).
//   vertex   ETA    y, z     node code
//   1        0      0, -1    2 (web)
//   2        0.25   0,  1    3 (flange above the axis)
//   3        0.5    0,  0    3 (flange on the axis)
//   4        1      0, -1    0
#include "animexp/xmov00.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "animexp/engine/engine.h"
#include "animexp/engine/enginelookup.h"
#include "animexp/testing/enginerun_testing.h"
#include "dbbuild/dbbuild.h"
#include "dbbuild/enginedata.h"
#include "dms/arrays.h"
#include "dms/dmskern.h"
#include "dms/luntab.h"
#include "dms/params.h"
#include "dms/raffiles.h"
#include "dms/recall.h"
#include "front/arntab.h"
#include "testsupport/testsupport.h"

namespace {

using animexp::CodeRow;
using animexp::Kind;

using animexp::testing::kExit;
using animexp::testing::kMsg;
using animexp::testing::kRaf;
// The recording evaluator writes this value to make a whole step undefined. It is the largest
// 4-byte real, given to ten digits.
const double kUndefined = 3.402823466e38;


// Builds the model behind the runs in these tests. Callers change it in two ways: through data, as
// for an IDPROG of 0, or by editing the returned model before a run is constructed, as for RELPA's
// undefined values. Many expected numbers below are derived from the tables here, so a change to a
// table moves them too.
dbbuild::Model engineModel(const dbbuild::EngineData& data = {.prefix = "eng"}) {
  dbbuild::Model m;
  m.lastStep = 3;
  m.storedSteps = {1, 3};
  // The sizes must agree with the arrays below: MXGEPR 20 with the rows TCRGEO and TGEPA, MXMAPR
  // 10 with the row TMAPA, and MXELRE 13 with the length of RELPA, which is also the 13 given to
  // addStepTables and to runEngine.
  m.ints = {{"NNP", 2},    {"NEL", 1},    {"NGE", 1},    {"NMA", 1},    {"MXGEPR", 20},
            {"MXMAPR", 10}, {"MXELRE", 13}, {"MXGLPR", 13}, {"LSTSTO", 3}};
  std::vector<double> dims(20), props(20, 0.0);
  // Sixty-fourths are exact in binary, so no rounding enters the comparisons: word 2 is 0.03125
  // and word 4 is 0.0625, the web and flange thicknesses that codes 218 and 213 are expected to
  // return.
  for (int k = 1; k <= 20; ++k) dims[static_cast<std::size_t>(k - 1)] = k / 64.0;
  dims[19] = 0;  // the flag word
  props[4] = 3;  // Wpy
  props[5] = 4;  // Wpz
  // Starts from an empty list, so the arrays come from the additions below and not from the
  // model's defaults.
  m.arrays.clear();
  m.addInts("MELTYP", {15});
  m.addInts("MELGEO", {1});
  m.addInts("MELMAT", {1});
  m.addInts("MELEX", {101});
  m.addInts("MGETYP", {2});
  m.addInts("MATYP", {1});
  m.addInts("MPEVEC", {1, 13});
  m.addReals("TCRGEO", dims);
  m.addReals("TGEPA", props);
  // Word 1 is the E-module, word 3 the yield and word 4 the density. Code 225 multiplies the
  // density by the thickness, so the web gives 4 * 2/64 = 8/64.
  m.addReals("TMAPA", {1000, 0.25, 2, 4, 5, 0, 0, 0, 0, 0});
  // The flags mark steps 1 and 3 as stored and step 2 as not, and have to agree with storedSteps
  // above.
  dbbuild::addStepTables(m, {{1, 1, true}, {1, 2, false}, {1, 3, true}}, 13);
  // Index i of the vector is word i + 1 of the array. At step 3 word 4 is 300, word 6 is 30 and
  // word 7 is 7.5; the constant word 7 serves the tests of a range without spread.
  m.arrays.push_back({"RELPA", "RE", "POST", 13, 1, {}, [](int32_t s) {
                        dbbuild::Values v;
                        v.reals.assign(13, 0.0);
                        v.reals[3] = 100.0 * s;
                        v.reals[5] = 10.0 * s;
                        v.reals[6] = 7.5;
                        return v;
                      }});
  // The three words belong to ETA 0, ETA 1 and the middle, in that order. Step 3 gives (24, 48,
  // 12), so the vertex at ETA 0.25 lies halfway between 24 and 12 and gets 18.
  m.arrays.push_back({"LAMBAC", "RE", "POST", 3, 1, {}, [](int32_t s) {
                        return dbbuild::Values{{}, {8.0 * s, 16.0 * s, 4.0 * s}};
                      }});
  dbbuild::addEngineData(m, data);
  return m;
}

// The engine's database, set up as Trov sets it up, in process.
class EngineRun : public animexp::testing::EngineDatabase {
 public:
  // A run starts with IZIMO 1, which makes calls work in process and leave their result in TSCRA.
  // Tests of the file and off modes set it to 0 themselves. The table can be replaced to take a
  // name away from the lookup.
  explicit EngineRun(const dbbuild::Model& m = engineModel(),
                     std::span<const std::string_view> table = front::TROV_ARNTAB)
      : EngineDatabase(m, 400000, table) {
    set("IZIMO", 1);
  }

  // The display mesh of the file's comment, booked by hand.
  void bookMesh(int32_t nmovnp = 4) {
    // YZLOC holds y and z in turn for each vertex, so vertex 2 has the pair (0, 1). The node codes
    // are kept as reals, like the coordinates.
    const std::vector<double> eta = {0, 0.25, 0.5, 1}, yz = {0, -1, 0, 1, 0, 0, 0, -1}, code = {2, 3, 3, 0};
    int32_t p = 0, e = 0;
    // ARBOOK sets p to the place of the new array. The same p serves all four arrays, so each one
    // is filled before the next is booked.
    dms::ARBOOK(ws(), "MASTEL", p, 4, "SKIP", "IN", kMsg, e);
    // All four vertices point at element 1, the one element of the model. A 0 here makes the
    // evaluator report an error, which a later test uses.
    for (int i = 0; i < 4; ++i) ws().IWA(p + i) = 1;
    dms::ARBOOK(ws(), "ETA", p, 4, "SKIP", "RE", kMsg, e);
    for (int i = 0; i < 4; ++i) ws().RWA(p + i) = eta[static_cast<std::size_t>(i)];
    dms::ARBOOK(ws(), "YZLOC", p, 8, "SKIP", "RE", kMsg, e);
    for (int i = 0; i < 8; ++i) ws().RWA(p + i) = yz[static_cast<std::size_t>(i)];
    dms::ARBOOK(ws(), "VRTXPR", p, 4, "SKIP", "RE", kMsg, e);
    for (int i = 0; i < 4; ++i) ws().RWA(p + i) = code[static_cast<std::size_t>(i)];
    EXPECT_EQ(e, 0);
    set("NMOVNP", nmovnp);
  }
  // Books an array without filling it. That is enough for arrays a call has to locate but whose
  // contents do not affect the expected result.
  void book(std::string_view name, std::string_view type, int64_t n) {
    int32_t p = 0, e = 0;
    dms::ARBOOK(ws(), name, p, n, "SKIP", type, kMsg, e);
    EXPECT_EQ(e, 0);
  }
  // One call: code, step, word 1 (words 2-5 from words), steps scanned, the rows to run.
  int32_t call(int32_t code, int32_t step, int32_t word1 = 0, int32_t nsteps = 3, std::array<int32_t, 4> words = {},
               std::span<const CodeRow> rows = animexp::engineCodes(), int32_t msgUnit = kMsg, int32_t ierr = 0) {
    // The five words given here are followed by five zeros, since the initialiser leaves the rest
    // of the array at zero.
    std::array<int32_t, 10> ipar{word1, words[0], words[1], words[2], words[3]};
    // The engine takes ierr by reference and this wrapper returns it, so a test can pass a value
    // in on entry and see what the call makes of it. The members result and movie are passed too,
    // so a test sets them before the call and can inspect result after it.
    animexp::runEngine(rows, ws(), code, step, ipar, result, movie, mglres(39), 13, nsteps, 1, kRaf, msgUnit, ierr);
    return ierr;
  }
  // TSCRA as the caller reads it, and the size of the hand-over.
  std::vector<double> scratch() {
    // An empty vector means that TSCRA is not held. This is tested first because ARGTIP treats an
    // array that is not allocated as an error.
    std::vector<double> v;
    if (!animexp::arrayHeld(ws(), "TSCRA")) return v;
    int32_t e = 0;
    const int32_t p = dms::ARGTIP(ws(), "TSCRA", 0, e);
    // The length is that of the booking, not of the hand-over. The two can differ: code 302 books
    // 18 values and hands over 12.
    for (int32_t i = 0; i < dms::DMSPRP(ws(), "TSCRA", 1); ++i) v.push_back(ws().RWA(p + i));
    return v;
  }
  // The size the engine publishes for its caller: (4, 1) for a frame on the mesh of four vertices,
  // (2, 1) for a range and (12, 1) for a vector frame.
  std::pair<int32_t, int32_t> handed() { return {param("mRZimo"), param("nRZimo")}; }

  // Receives the frame in off mode. Ten values is the limit there, and a longer frame ends the
  // call with an error.
  std::array<double, 10> result{};
  std::string movie = std::string(256, ' ');
};

// Pads a file name with blanks to the fixed 256 characters of the movie argument: "movie.txt" is
// followed by 247 blanks. The name replaces as many blanks as it has characters, so the length
// stays 256 as long as the name is no longer than that.
std::string movieName(const std::string& name) {
  std::string n(256, ' ');
  n.replace(0, name.size(), name);
  return n;
}

// The list of names has to cover the inputs of each code row and the arrays the engine locates for
// other reasons. An array added to a row but not to the list fails here, with the code in the
// trace.
TEST(XMOV00, NamesOfTheEngineAreItsList) {
  const auto names = animexp::engineArrayNames();
  auto listed = [&](std::string_view n) { return std::find(names.begin(), names.end(), n) != names.end(); };
  for (const CodeRow& r : animexp::engineCodes()) {
    SCOPED_TRACE(r.code);
    for (const animexp::InputSpec& in : r.inputs) EXPECT_TRUE(listed(in.name)) << in.name;
  }
  // These names are required whether or not a row asks for them. Among them are arrays located
  // under a condition, such as MELSUB and MELRES by version and TWLHYD by IDPROG.
  for (std::string_view n : {"MSTRU", "MPEVEC", "ICRPRE", "MEXLOA", "TWLHYD", "MELSUB", "MPSUB", "MPSUB2", "RWL",
                             "MELRES", "MASTEL", "TSCRA", "ETA", "YZLOC", "VRTXPR", "TCRGEO", "RELPA", "LAMBAC"})
    EXPECT_TRUE(listed(n)) << n;
  // adjacent_find compares neighbours, so a name listed twice is found for certain once a copy is
  // sorted.
  std::vector<std::string_view> sorted(names.begin(), names.end());
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}

// A table without MEXLOA: the lookup says so, the call takes the error exit and the data
// management keeps working (its error counter untouched).
TEST(XMOV00, ArrayMissingFromTheTable) {
  // Declared before the run and therefore destroyed after it, so the directory outlasts the
  // database that works in it. The other tests keep the same order.
  testsupport::ScratchDir dir;
  // Works on a copy and blanks one entry in place, which leaves the other names in their slots.
  std::array<std::string_view, front::TROV_NMAX> table = front::TROV_ARNTAB;
  for (std::string_view& s : table)
    if (s == "MEXLOA") s = "";
  EngineRun run(engineModel(), table);
  run.bookMesh();
  EXPECT_EQ(run.call(218, 1), -1);
  EXPECT_EQ(run.messages(), "   Array not in the table: MEXLOA\n" + kExit);
  EXPECT_GE(dms::DMSERR(run.ws()), 0);
  int32_t e = 0;
  // Locating another array still has to work after the failed call, without an error code and
  // without a new message.
  EXPECT_GT(dms::ARGTIP(run.ws(), "MSTRU", kMsg, e), 0);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(run.messages(), "");
}

// Rows of a test table that record what the dispatcher hands them.
struct Seen {
  int32_t code;
  animexp::Mode mode;
  // The sub-selector here is read from the engine's state while the evaluator runs. It is kept
  // next to the call's own value so that a test can check that the state was stored before the
  // evaluation.
  int32_t word1, subSelector, step;
  int32_t callSubSelector;  // the call's
};
// The evaluators are plain functions named in a constant table, so they report through this
// static. It lives as long as the process, so a test has to clear it before each call it wants to
// judge alone.
std::vector<Seen>& seen() {
  static std::vector<Seen> s;
  return s;
}
// The frame each step's evaluator writes (all vertices one value), by step.
std::map<int32_t, double>& stepValues() {
  // A step without an entry makes the evaluator write its code instead. Leftover entries would
  // change the expected frames of a later test, so tests that depend on this clear the map.
  static std::map<int32_t, double> v;
  return v;
}
// Notes the call first, then fills TSCRA through the 1-based accessor. The map is asked with count
// before it is indexed, because indexing would insert a 0 for a missing step. Leaving ierr alone
// means success.
void recording(animexp::Call& c, int32_t& /*ierr*/) {
  seen().push_back({c.code, c.mode, c.word1, animexp::engineState().subSelector, c.step, c.subSelector});
  dms::RealArr t;
  ASSERT_TRUE(c.scratch(t));
  const double v = stepValues().count(c.step) != 0 ? stepValues()[c.step] : c.code;
  for (int64_t i = 1; i <= t.size(); ++i) t.set(i, v);
}
// Fails without writing a frame. The row decides what the caller gets: code 303 has the failure
// class Catalogue and ends with -48, code 306 has the default and ends with -1 and the exit line.
void failing(animexp::Call& /*c*/, int32_t& ierr) { ierr = -1; }

constexpr CodeRow frameRow(int32_t code) { return {.code = code, .kind = Kind::Frame, .evaluate = recording}; }
// Real code numbers stand here as targets of the normalisation, and 301 to 308 exist for the tests
// alone. Codes 305 and 308 are ranges that evaluate the frames 304 and 307 at the stored steps.
// Code 307 also takes word 1 as its sub-selector.
constexpr CodeRow kRecordingRows[] = {
    frameRow(208), frameRow(212), frameRow(218), frameRow(236), frameRow(243), frameRow(249),
    frameRow(250), frameRow(261), frameRow(262),
    {.code = 301, .kind = Kind::VectorFrame, .length = animexp::ScratchLength::Vector, .evaluate = recording},
    {.code = 302, .kind = Kind::VectorFrame, .length = animexp::ScratchLength::VectorAndNodes, .evaluate = recording},
    {.code = 303, .kind = Kind::Frame, .evaluate = failing, .failure = animexp::Failure::Catalogue},
    {.code = 304, .kind = Kind::Frame, .stored = true, .evaluate = recording},
    {.code = 305, .kind = Kind::RangeOverSteps, .paired = 304},
    {.code = 306, .kind = Kind::Frame, .evaluate = failing},
    {.code = 307, .kind = Kind::Frame, .stored = true, .evaluate = recording, .subSelector = animexp::SubSelector::Word1},
    {.code = 308, .kind = Kind::RangeOverSteps, .paired = 307},
};

// Code 272 packs an inner code and a sub-selector into word 1: 20700005 splits into 207 and 5, and
// 207 then runs as 212. The rows share one engine state, so their order matters: the 3 left by the
// packed 244 is still in force for the plain 203 and 237, and the 1500 set later lasts to the end.
TEST(XMOV00, CodeNormalisationAndMode) {
  struct Row {
    const char* name;
    int32_t code, word1;
    bool inProcess;
    int32_t dispatched;  // 0: no row, the error exit
    animexp::Mode mode;
    int32_t subSelector;
  } rows[] = {
      {"261 with word 1 = 0 is 249", 261, 0, true, 249, animexp::Mode::InProcess, 0},
      {"261 with a design code", 261, 5, true, 261, animexp::Mode::InProcess, 0},
      {"262 with word 1 = 0 is 250", 262, 0, true, 250, animexp::Mode::InProcess, 0},
      {"262 with word 1 = 3", 262, 3, true, 262, animexp::Mode::InProcess, 0},
      {"272 of 207 with sub-selector 5", 272, 207 * 100000 + 5, true, 212, animexp::Mode::InProcess, 5},
      {"272 of 244 with sub-selector 3", 272, 244 * 100000 + 3, true, 243, animexp::Mode::InProcess, 3},
      {"272 of a plain 203 keeps the sub-selector", 272, 203, true, 208, animexp::Mode::InProcess, 3},
      {"272 of a plain 237", 272, 237, true, 236, animexp::Mode::InProcess, 3},
      {"272 of 1500: inner 0 and sub-selector 1500", 272, 1500, true, 0, animexp::Mode::InProcess, 1500},
      {"272 of 0 is no 261 rule", 272, 0, true, 0, animexp::Mode::InProcess, 1500},
      {"in process a negative code is its magnitude", -218, 0, true, 218, animexp::Mode::InProcess, 1500},
      {"negative: off mode", -218, 0, false, 218, animexp::Mode::Off, 1500},
      {"file mode", 218, 0, false, 218, animexp::Mode::File, 1500},
      {"-261 with word 1 = 0 is 249 off", -261, 0, false, 249, animexp::Mode::Off, 1500},
      {"code 0", 0, 0, true, 0, animexp::Mode::InProcess, 1500},
      {"code 245", 245, 0, true, 0, animexp::Mode::InProcess, 1500},
      {"smallest 32-bit code", std::numeric_limits<int32_t>::min(), 0, true, 0, animexp::Mode::InProcess, 1500},
  };
  testsupport::ScratchDir dir;
  EngineRun run;
  run.bookMesh();
  run.set("IUNFC", 1);  // file mode writes no MOVIE file
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    seen().clear();
    stepValues().clear();
    run.set("IZIMO", r.inProcess ? 1 : 0);  // read again at every call
    // In process the frame stays booked after a call, so the one of the previous row is released
    // before the next call.
    run.releaseFrame();
    const int32_t ierr = run.call(r.code, 1, r.word1, 3, {}, kRecordingRows);
    // Checked ahead of the error exit on purpose: 272 with 1500 finds no row for inner code 0, yet
    // its sub-selector 1500 is in force afterwards.
    EXPECT_EQ(animexp::engineState().subSelector, r.subSelector);
    if (r.dispatched == 0) {
      EXPECT_EQ(ierr, -1);
      EXPECT_EQ(run.messages(), kExit);
      EXPECT_TRUE(seen().empty());
      continue;
    }
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(run.messages(), "");
    // Exactly one evaluation is required, and the assertion stops the test before the element is
    // read if there was none.
    ASSERT_EQ(seen().size(), 1u);
    EXPECT_EQ(seen()[0].code, r.dispatched);
    EXPECT_EQ(seen()[0].mode, r.mode);
  }
}

// The sub-selector travels in the call: word 1 for a frame whose row takes it (also inside a range
// over its steps), the packed part of 272's word 1, else the one in force; a row that takes it
// stores it when its frame is evaluated, so a call that ends before keeps the previous one.
TEST(XMOV00, SubSelectorOfTheCall) {
  // The rows build on each other. Code 307 stores 7; its attempt with 9 at step 2 fails before the
  // evaluation and leaves 7; code 218 takes no word 1, so it ignores its 5 and is evaluated with
  // 7. A changed order needs new expected values.
  struct Row {
    const char* name;
    int32_t code, step, word1;
    int32_t ierr;
    std::vector<int32_t> evaluated;  // the call's sub-selector at each evaluation
    int32_t inForce;                 // after the call
  } rows[] = {
      {"a frame that takes none", 218, 1, 5, 0, {0}, 0},
      {"a frame that takes word 1", 307, 1, 7, 0, {7}, 7},
      {"its unstored step ends the call first", 307, 2, 9, -1, {}, 7},
      {"the one in force", 218, 1, 5, 0, {7}, 7},
      {"its range over the stored steps 1 and 3", 308, 1, 4, 0, {4, 4}, 4},
      {"272 of 244 with sub-selector 3", 272, 1, 244 * 100000 + 3, 0, {3}, 3},
  };
  testsupport::ScratchDir dir;
  EngineRun run;
  run.bookMesh();
  run.set("IZIMO", 1);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    seen().clear();
    stepValues().clear();
    run.releaseFrame();
    EXPECT_EQ(run.call(r.code, r.step, r.word1, 3, {}, kRecordingRows), r.ierr);
    EXPECT_EQ(run.messages(), r.ierr == 0 ? "" : kExit);
    std::vector<int32_t> evaluated;
    // The range 308 leaves two entries here, one for step 1 and one for step 3, while a call that
    // ends before its evaluation leaves none.
    for (const Seen& s : seen()) {
      evaluated.push_back(s.callSubSelector);
      EXPECT_EQ(s.subSelector, s.callSubSelector);  // stored before the evaluation
    }
    EXPECT_EQ(evaluated, r.evaluated);
    EXPECT_EQ(animexp::engineState().subSelector, r.inForce);
  }
}

// A range whose ends agree within 1e-8 gets its lower end lowered to 0.999 of the value if that is
// positive: 5 and 5 + 5e-9 give 4.995 as the minimum. Constants 0 and -2 stay as they are. With no
// step scanned the call succeeds and returns the start values 1e20 and -1e20.
TEST(XMOV00, RangesOverStepsAndTheirFinish) {
  struct Row {
    const char* name;
    std::map<int32_t, double> values;  // by step
    int32_t nsteps;
    double min, max;
  } rows[] = {
      {"constant 5", {{1, 5}, {3, 5}}, 3, 4.995, 5},
      {"constant 0", {{1, 0}, {3, 0}}, 3, 0, 0},
      {"constant -2", {{1, -2}, {3, -2}}, 3, -2, -2},
      {"an all-undefined step before a constant one", {{1, kUndefined}, {3, 5}}, 3, 0, 5},
      {"a constant within 1e-8", {{1, 5}, {3, 5 + 5e-9}}, 3, 0.999 * 5, 5 + 5e-9},
      {"steps 1..0: nothing stored", {{1, 5}}, 0, 1e20, -1e20},
      {"step 1 alone", {{1, 5}}, 1, 4.995, 5},
      {"steps beyond the records", {{1, 2}, {3, 4}}, 1000, 2, 4},
  };
  testsupport::ScratchDir dir;
  EngineRun run;
  run.bookMesh();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    seen().clear();
    stepValues() = r.values;
    run.releaseFrame();
    // The call's own step is 2, which is not stored. The range still succeeds, because it goes by
    // the number of steps to scan; with 1000 of them, those past step 3 add nothing.
    EXPECT_EQ(run.call(305, 2, 0, r.nsteps, {}, kRecordingRows), 0);
    EXPECT_EQ(run.messages(), "");
    const std::vector<double> pair = run.scratch();
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_DOUBLE_EQ(pair[0], r.min);
    EXPECT_DOUBLE_EQ(pair[1], r.max);
    EXPECT_EQ(run.handed(), std::make_pair(2, 1));
    for (const Seen& s : seen()) EXPECT_NE(s.step, 2);  // the unstored step is not evaluated
  }
}

// These codes have a range that does not depend on results: 0 to 1, or -1 to 1 for 210 with word 1
// = -3. The last row reaches the range of 208 through 272 and the plain inner code 203.
TEST(XMOV00, FixedRangesReadNoStep) {
  struct Row {
    int32_t code, word1;
    double min, max;
  } rows[] = {{208, 0, 0, 1}, {250, 0, 0, 1}, {262, 4, 0, 1}, {262, 0, 0, 1}, {274, 0, 0, 1},
              {276, 0, 0, 1}, {210, -3, -1, 1}, {272, 203, 0, 1}};
  testsupport::ScratchDir dir;
  EngineRun run;
  run.bookMesh();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    run.releaseFrame();
    // Step 2 is not stored and no step is scanned: nothing is read.
    EXPECT_EQ(run.call(r.code, 2, r.word1, 0), 0);
    EXPECT_EQ(run.scratch(), (std::vector<double>{r.min, r.max}));
    EXPECT_EQ(run.handed(), std::make_pair(2, 1));
  }
  EXPECT_EQ(run.messages(), "");
}

// Vertex 1 lies in the web and takes word 2 of the dimension row, vertices 2 and 3 lie in a flange
// and take word 4, and vertex 4 with node code 0 gets 0. That 0 is the lower end of the thickness
// range. For 219 and 220 word 1 = 1 reads the material table, which works at the unstored step 2,
// and word 1 = 2 reads the step's RELPA.
TEST(XMOV00, MaterialSectionAndZeroCodesInProcess) {
  struct Row {
    const char* name;
    int32_t code, step, word1;
    std::vector<double> values;
    int32_t handed;
  } rows[] = {
      {"218 thickness", 218, 2, 0, {2 / 64.0, 4 / 64.0, 4 / 64.0, 0}, 4},
      {"225 mass per area", 225, 2, 0, {8 / 64.0, 16 / 64.0, 16 / 64.0, 0}, 4},
      {"219 yield of the material", 219, 2, 1, {2, 2, 2, 2}, 4},
      {"219 yield of step 3", 219, 3, 2, {30, 30, 30, 30}, 4},
      {"220 E-module of the material", 220, 2, 1, {1000, 1000, 1000, 1000}, 4},
      {"220 E-module of step 1", 220, 1, 2, {100, 100, 100, 100}, 4},
      {"216 LAMBAC of step 3", 216, 3, 1, {24, 18, 12, 48}, 4},
      {"216 normalised", 216, 3, -1, {2.4, 1.8, 1.2, 4.8}, 4},
      {"224 zero", 224, 2, 0, {0, 0, 0, 0}, 4},
      {"226 zero", 226, 2, 0, {0, 0, 0, 0}, 4},
      {"213 thickness range", 213, 2, 0, {0, 4 / 64.0}, 2},
      {"227 thickness range", 227, 2, 0, {0, 4 / 64.0}, 2},
      {"214 yield range", 214, 2, 1, {0.999 * 2, 2}, 2},
      {"214 yield range of step 3", 214, 3, 2, {0.999 * 30, 30}, 2},
      {"215 E-module range", 215, 2, 1, {0.999 * 1000, 1000}, 2},
      {"228 with word 1 = 2 takes the material table (step 2 is not stored)", 228, 2, 2, {0, 2}, 2},
      {"229 from zero", 229, 2, 1, {0, 1000}, 2},
      {"217 LAMBAC over the steps", 217, 2, 1, {4, 48}, 2},
      {"233 zero range", 233, 2, 0, {0, 0}, 2},
      {"234 mass range", 234, 2, 0, {0, 16 / 64.0}, 2},
      {"235 zero range", 235, 2, 0, {0, 0}, 2},
  };
  testsupport::ScratchDir dir;
  EngineRun run;
  run.bookMesh();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    run.releaseFrame();
    EXPECT_EQ(run.call(r.code, r.step, r.word1), 0);
    EXPECT_EQ(run.messages(), "");
    // The vector is checked for its length before its elements are compared, so the loop cannot
    // read past its end.
    const std::vector<double> v = run.scratch();
    ASSERT_EQ(v.size(), r.values.size());
    for (std::size_t i = 0; i < v.size(); ++i) EXPECT_DOUBLE_EQ(v[i], r.values[i]) << i;
    EXPECT_EQ(run.handed(), std::make_pair(r.handed, 1));
  }
  // Frames that need the step's results at the unstored step 2: the error exit.
  run.releaseFrame();
  EXPECT_EQ(run.call(216, 2, 1), -1);
  EXPECT_EQ(run.messages(), kExit);
  // A call that fails releases TSCRA itself, so the calls that follow need no releaseFrame.
  EXPECT_FALSE(animexp::arrayHeld(run.ws(), "TSCRA"));
  // Word 1 = 2 needs RELPA of the step, so the failed recall writes its own lines ahead of the
  // exit line. Code 216 above ends with the exit line alone.
  EXPECT_EQ(run.call(219, 2, 2), -1);
  EXPECT_EQ(run.messages(), "*** ERROR IN ARREC1 ***\nError During Recallin Array: RELPA\n" + kExit);
  // XMOV14 with a mode it does not know: the catalogue's report of a failed evaluator.
  EXPECT_EQ(run.call(219, 1, 3), -48);
  EXPECT_EQ(run.messages(), "***** ERROR IN XMOV14 ********\n\n *** ERROR ***\n     Creating MOVBOX file failed\n");
  EXPECT_FALSE(animexp::arrayHeld(run.ws(), "TSCRA"));
}

// With IZIMO 0 the sign of the code picks the mode: a positive code writes to a file or the
// message unit, a negative one fills the caller's array. The blocks share one run, so a parameter
// changed in one is set back before the next.
TEST(XMOV00, HandOverByMode) {
  testsupport::ScratchDir dir;
  stepValues().clear();
  EngineRun run;
  run.bookMesh();
  run.movie = movieName("movie.txt");
  run.set("IZIMO", 0);
  // The frame record and the range block use different number formats. The flange thickness 4/64 =
  // 0.0625 appears as 6.25000E-02 in the record and as 0.62500E-01 in the block.
  const std::string frameRecord = " 3.12500E-02 6.25000E-02 6.25000E-02 0.00000E+00\n";
  const std::string rangeBlock = " $DATA       1 FLOAT/FLOAT                            \n  0.00000E+00  0.62500E-01\n";
  {
    SCOPED_TRACE("file mode: the frame record in the MOVIE file");
    EXPECT_EQ(run.call(218, 1), 0);
    EXPECT_EQ(testsupport::readFile("movie.txt"), frameRecord);
    EXPECT_FALSE(dms::unitIsOpen(26));
    EXPECT_FALSE(animexp::arrayHeld(run.ws(), "TSCRA"));
    EXPECT_EQ(run.messages(), "");
  }
  {
    SCOPED_TRACE("file mode: a range on the message unit; the MOVIE file keeps the last frame");
    EXPECT_EQ(run.call(213, 1), 0);
    EXPECT_EQ(run.messages(), rangeBlock);
    EXPECT_EQ(run.call(208, 1), 0);
    EXPECT_EQ(run.messages(),
              " $DATA       1 FLOAT/FLOAT                            \n  0.00000E+00  0.10000E+01\n");
    EXPECT_EQ(testsupport::readFile("movie.txt"), frameRecord);
    EXPECT_FALSE(animexp::arrayHeld(run.ws(), "TSCRA"));
  }
  {
    SCOPED_TRACE("file mode: a vector frame, six values a line");
    EXPECT_EQ(run.call(301, 1, 0, 3, {}, kRecordingRows), 0);
    const std::string six = " 3.01000E+02 3.01000E+02 3.01000E+02 3.01000E+02 3.01000E+02 3.01000E+02\n";
    // Three values for each of the four vertices make 12, hence two lines of six. The earlier
    // frame record is gone, so a new frame replaces the file's contents and does not append to
    // them.
    EXPECT_EQ(testsupport::readFile("movie.txt"), six + six);
    EXPECT_FALSE(animexp::arrayHeld(run.ws(), "TSCRA"));
  }
  {
    SCOPED_TRACE("file mode with IUNFC 1: no MOVIE file");
    // The file of the earlier blocks has to go first, or the check that none is written would find
    // the old one.
    std::filesystem::remove("movie.txt");
    run.set("IUNFC", 1);
    EXPECT_EQ(run.call(218, 1), 0);
    EXPECT_FALSE(std::filesystem::exists("movie.txt"));
    EXPECT_FALSE(animexp::arrayHeld(run.ws(), "TSCRA"));
    run.set("IUNFC", 0);
  }
  {
    SCOPED_TRACE("off mode: the frame in the caller's array, a range nowhere");
    // The 9s show which elements the call touches: the frame overwrites the first four, and the
    // ranges below overwrite none.
    run.result.fill(9);
    EXPECT_EQ(run.call(-218, 1), 0);
    EXPECT_EQ(run.result, (std::array<double, 10>{2 / 64.0, 4 / 64.0, 4 / 64.0, 0, 9, 9, 9, 9, 9, 9}));
    EXPECT_FALSE(animexp::arrayHeld(run.ws(), "TSCRA"));
    run.result.fill(9);
    EXPECT_EQ(run.call(-213, 1), 0);
    EXPECT_EQ(run.call(-208, 1), 0);
    EXPECT_EQ(run.result, (std::array<double, 10>{9, 9, 9, 9, 9, 9, 9, 9, 9, 9}));
    EXPECT_FALSE(animexp::arrayHeld(run.ws(), "TSCRA"));
    EXPECT_EQ(run.messages(), "");
    EXPECT_FALSE(std::filesystem::exists("movie.txt"));
  }
  {
    SCOPED_TRACE("off mode: a frame longer than the caller's ten values");
    // Code 301 now needs 3 * 11 = 33 values and the caller's array holds ten. The call is refused
    // and the array keeps all its 9s, so no part of the frame is copied.
    run.set("NMOVNP", 11);
    run.result.fill(9);
    EXPECT_EQ(run.call(-301, 1, 0, 3, {}, kRecordingRows), -1);
    EXPECT_EQ(run.messages(), kExit);
    EXPECT_EQ(run.result, (std::array<double, 10>{9, 9, 9, 9, 9, 9, 9, 9, 9, 9}));
    EXPECT_FALSE(animexp::arrayHeld(run.ws(), "TSCRA"));
    run.set("NMOVNP", 4);
  }
  {
    SCOPED_TRACE("in process: vector frames hand over 3 NMOVNP values, whatever the booking");
    run.set("IZIMO", 1);
    EXPECT_EQ(run.call(301, 1, 0, 3, {}, kRecordingRows), 0);
    EXPECT_EQ(run.scratch(), std::vector<double>(12, 301));
    EXPECT_EQ(run.handed(), std::make_pair(12, 1));
    run.releaseFrame();
    EXPECT_EQ(run.call(302, 1, 0, 3, {}, kRecordingRows), 0);
    // The booking is 3 * 4 + 3 * 2 = 18 values, but the size handed over counts the 12 of the
    // display mesh and leaves out the nodes.
    EXPECT_EQ(run.scratch().size(), 18u);  // 3 NMOVNP + 3 NNP
    EXPECT_EQ(run.handed(), std::make_pair(12, 1));
    run.releaseFrame();
  }
}

// Each stage of writing the MOVIE file has its own result: -23 when it cannot be opened, -24 when
// it cannot be closed, and -1 when the record itself is in error. In all three TSCRA is released.
TEST(XMOV00, MovieFileFailures) {
  testsupport::ScratchDir dir;
  EngineRun run;
  run.bookMesh();
  run.set("IZIMO", 0);
  {
    SCOPED_TRACE("a MOVIE file in a missing directory: FILOPN's lines, then the catalogue's, once");
    run.movie = movieName("nodir/movie.txt");
    EXPECT_EQ(run.call(218, 1), -23);
    char code[8];
    // Formats the system's error number in the message's field of five characters, from the errno
    // constant so that no fixed number is assumed.
    std::snprintf(code, sizeof code, "%5d", ENOENT);
    EXPECT_EQ(run.messages(), "\n\n\n *** ERROR DURING OPENING OF FILE UNIT   26\n     ERROR CODE =" + std::string(code) +
                                  "  (SYSTEM PARAMETER)\n\n *** ERROR ***\n     Opening of MOVIE file failed\n");
    EXPECT_FALSE(animexp::arrayHeld(run.ws(), "TSCRA"));
  }
  // On Linux /dev/full accepts an open but fails writes with ENOSPC. The error surfaces when the
  // unit is closed, which is why the lines speak of closing. Systems without the device skip this
  // block.
  if (std::filesystem::exists("/dev/full")) {
    SCOPED_TRACE("a MOVIE file whose writes fail: FILCLS's lines, then the catalogue's, once");
    run.movie = movieName("/dev/full");
    EXPECT_EQ(run.call(218, 1), -24);
    char code[8];
    std::snprintf(code, sizeof code, "%5d", ENOSPC);
    EXPECT_EQ(run.messages(), "\n\n\n *** ERROR DURING CLOSING OF FILE UNIT   26\n     ERROR CODE =" + std::string(code) +
                                  "  (SYSTEM PARAMETER)\n\n *** ERROR ***\n     Closing of MOVIE file failed\n");
    EXPECT_FALSE(dms::unitIsOpen(26));
    EXPECT_FALSE(animexp::arrayHeld(run.ws(), "TSCRA"));
  }
  {
    SCOPED_TRACE("a mesh of no vertices: the record's line in the MOVIE file, which is closed");
    run.movie = movieName("movie.txt");
    // With no vertices the record's error line goes to the unit being written, the MOVIE file. The
    // message unit gets the exit line alone.
    run.set("NMOVNP", 0);
    EXPECT_EQ(run.call(218, 1), -1);
    EXPECT_EQ(run.messages(), kExit);
    EXPECT_FALSE(dms::unitIsOpen(26));
    EXPECT_EQ(testsupport::readFile("movie.txt"), "\n  *** ERROR IN XWRI03 ***\n");
    EXPECT_FALSE(animexp::arrayHeld(run.ws(), "TSCRA"));
  }
}

// The blocks that expect a failure build their own runs, because a failure can outlast its call: a
// failed 201 is remembered in the engine's state and would spoil the blocks after it.
TEST(XMOV00, FailuresAndTheErrorWord) {
  testsupport::ScratchDir dir;
  {
    SCOPED_TRACE("no display mesh");
    EngineRun run;
    EXPECT_EQ(run.call(218, 1), -1);
    EXPECT_EQ(run.messages(), kExit);
  }
  {
    SCOPED_TRACE("message unit 5: no line");
    testsupport::ScreenCapture screen;
    EngineRun run;
    // Both places a line could reach are checked, the message unit's text and the captured screen.
    EXPECT_EQ(run.call(218, 1, 0, 3, {}, animexp::engineCodes(), 5), -1);
    EXPECT_EQ(run.messages(), "");
    EXPECT_EQ(screen.text(), "");
  }
  {
    SCOPED_TRACE("a frame after a failed 201, and a second 201");
    EngineRun run;
    run.bookMesh();
    // The model has no node lists for the display mesh.
    EXPECT_EQ(run.call(201, 3), -1);
    EXPECT_EQ(run.messages(), "\n  *** ERROR IN ARGTIP ***\n\n  *** Array not allocated : MNPC\n\n\n" + kExit);
    // The mesh arrays are still booked, but the state Failed ends the call at once. The second 201
    // does not try again either: its output lacks the ARGTIP lines of the first.
    EXPECT_EQ(run.call(218, 1), -1);
    EXPECT_EQ(run.messages(), kExit);
    EXPECT_EQ(run.call(201, 3), -1);
    EXPECT_EQ(run.messages(), kExit);
    EXPECT_EQ(animexp::engineState().mesh, animexp::MeshState::Failed);
  }
  {
    SCOPED_TRACE("-1 on entry: the frame is made and handed over, then released; the word stays");
    EngineRun run;
    run.bookMesh();
    EXPECT_EQ(run.call(218, 1, 0, 3, {}, animexp::engineCodes(), kMsg, -1), -1);
    EXPECT_EQ(run.messages(), "");
    EXPECT_EQ(run.handed(), std::make_pair(4, 1));
    EXPECT_FALSE(animexp::arrayHeld(run.ws(), "TSCRA"));
  }
  {
    SCOPED_TRACE("an evaluator of the catalogue class fails: -48, no XMOV00 line");
    EngineRun run;
    run.bookMesh();
    EXPECT_EQ(run.call(303, 1, 0, 3, {}, kRecordingRows), -48);
    EXPECT_EQ(run.messages(), "\n *** ERROR ***\n     Creating MOVBOX file failed\n");
    EXPECT_FALSE(animexp::arrayHeld(run.ws(), "TSCRA"));
    EXPECT_EQ(run.call(306, 1, 0, 3, {}, kRecordingRows), -1);
    EXPECT_EQ(run.messages(), kExit);
  }
  {
    SCOPED_TRACE("XMOV18 with MASTEL 0 at vertex 3: its line, the frame handed over, TSCRA released");
    EngineRun run;
    run.bookMesh();
    int32_t e = 0;
    const int32_t p = dms::ARGTIP(run.ws(), "MASTEL", kMsg, e);
    // ARGTIP gives the place of the first element, so an offset of 2 is vertex 3. The word is
    // changed in memory and stays 0 for the second call.
    run.ws().IWA(p + 2) = 0;
    EXPECT_EQ(run.call(224, 1), -1);
    EXPECT_EQ(run.messages(), "***** ERROR IN XMOV18 ********\n");
    EXPECT_EQ(run.handed(), std::make_pair(4, 1));
    EXPECT_FALSE(animexp::arrayHeld(run.ws(), "TSCRA"));
    // The range code meets the same bad vertex through another routine. It names itself in the
    // line and hands over two values where the frame hands over four.
    EXPECT_EQ(run.call(235, 1), -1);
    EXPECT_EQ(run.messages(), "***** ERROR IN XMOV20 ********\n");
    EXPECT_EQ(run.handed(), std::make_pair(2, 1));
    EXPECT_FALSE(animexp::arrayHeld(run.ws(), "TSCRA"));
  }
}

// What a call has to locate depends on IZNVER and IDPROG. From 743 on it needs the superelement
// arrays, from 754 on also MELRES, and with IDPROG 0 it needs TWLHYD. The test sets the parameters
// without booking the arrays, so the first one missing is named in the message.
TEST(XMOV00, VersionGatesAndTheProgramIdentifier) {
  testsupport::ScratchDir dir;
  const std::string notAllocated = "\n  *** ERROR IN ARGTIP ***\n\n  *** Array not allocated : ";
  EngineRun run;
  run.bookMesh();
  struct Row {
    const char* name;
    int32_t version, idprog;
    std::string missing;  // "": the call succeeds
  } rows[] = {
      {"742: no superelement arrays", 742, 1, ""},
      {"743: MELSUB located", 743, 1, "MELSUB"},
      {"IDPROG 0: TWLHYD located", 700, 0, "TWLHYD"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    run.set("IZNVER", r.version);
    run.set("IDPROG", r.idprog);
    run.releaseFrame();
    const int32_t ierr = run.call(218, 1);
    if (r.missing.empty()) {
      EXPECT_EQ(ierr, 0);
      EXPECT_EQ(run.messages(), "");
    } else {
      EXPECT_EQ(ierr, -1);
      EXPECT_EQ(run.messages(), notAllocated + r.missing + "\n\n\n" + kExit);
    }
  }
  // The last row of the table left IDPROG at 0, which would still ask for TWLHYD.
  run.set("IDPROG", 1);
  run.book("MELSUB", "IN", 1);
  run.book("MPSUB", "RE", 1);
  run.book("MPSUB2", "RE", 1);
  run.book("RWL", "RE", 1);
  // 743 and 753 are the two ends of the span in which these four arrays are enough.
  for (int32_t version : {743, 753}) {
    SCOPED_TRACE(version);
    run.set("IZNVER", version);
    run.releaseFrame();
    EXPECT_EQ(run.call(218, 1), 0);
  }
  run.set("IZNVER", 754);
  run.releaseFrame();
  EXPECT_EQ(run.call(218, 1), -1);
  EXPECT_EQ(run.messages(), notAllocated + "MELRES\n\n\n" + kExit);
  run.book("MELRES", "IN", 1);
  // The failed call before left no frame, so this one can follow directly once MELRES is booked.
  EXPECT_EQ(run.call(218, 1), 0);
  EXPECT_EQ(run.messages(), "");
}

// Here the builder is told of IDPROG 0 and supplies TWLHYD. In the test above only the parameter
// was changed, and the array was not there.
TEST(XMOV00, TwlhydOfADatabaseOfTheAnalysisProgram) {
  testsupport::ScratchDir dir;
  EngineRun run(engineModel({.prefix = "eng", .idprog = 0}));
  run.bookMesh();
  EXPECT_EQ(run.call(218, 1), 0);
  EXPECT_EQ(run.messages(), "");
}

TEST(XMOV00, SecondSeaDatabase) {
  testsupport::ScratchDir dir;
  // Above 771 the superelement arrays and MELRES are located too.
  auto seaRun = [](EngineRun& run, int32_t unit) {
    run.bookMesh();
    for (std::string_view name : {"MELSUB", "MELRES"}) run.book(name, "IN", 1);
    for (std::string_view name : {"MPSUB", "MPSUB2", "RWL"}) run.book(name, "RE", 1);
    run.set("IZNVER", 780);
    // IRRWSW 1 asks for the second database, on the unit in LWAVE2. The call that opens it raises
    // IRRWSW to 2, and later calls then leave the opening out.
    run.set("IRRWSW", 1);
    run.set("LWAVE2", unit);
    run.set("LTO", kMsg);
  };
  {
    SCOPED_TRACE("opened by the first call only");
    EngineRun run;
    seaRun(run, 30);
    std::string err;
    ASSERT_TRUE(dbbuild::writeDatabase(engineModel(), "eng.irrwav2", {.msgUnit = 0}, err)) << err;
    EXPECT_EQ(run.call(218, 1), 0);
    EXPECT_EQ(run.param("IRRWSW"), 2);
    EXPECT_TRUE(dms::unitIsOpen(30));
    EXPECT_EQ(animexp::engineState().seaDatabaseUnit, 30);
    // With the file removed, a second attempt to open it would fail as in the block below. The
    // call succeeds, so it relies on the unit that is already open.
    std::filesystem::remove("eng.irrwav2");
    run.releaseFrame();
    EXPECT_EQ(run.call(218, 1), 0);
    EXPECT_EQ(run.messages(), "");
    int32_t e = 0;
    // Unit 30 is closed by hand because the next block uses the same number.
    dms::RAFCLS(30, e);
  }
  {
    SCOPED_TRACE("missing");
    EngineRun run;
    seaRun(run, 30);
    EXPECT_EQ(run.call(218, 1), -1);
    // Only the end of the output is compared, since lines may come before it whose text this test
    // does not fix.
    const std::string out = run.messages();
    const std::string tail = "*** ERROR IN INIRAF ***\nError Opening raf_file   : eng.irrwav2\n" + kExit;
    ASSERT_GE(out.size(), tail.size());
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
    // The switch stays at 1 after a failed opening, so the request is not marked as done.
    EXPECT_EQ(run.param("IRRWSW"), 1);
  }
  struct Row {
    int32_t unit;
    std::string value;
  } rows[] = {{22, "        22"}, {17, "        17"}, {26, "        26"}, {6, "         6"},
              {0, "         0"}, {100, "       100"}};
  // The unit is refused before any file is touched. The message shows it right-aligned in ten
  // characters, and 26 in the list is the unit of the MOVIE file.
  for (const Row& r : rows) {
    SCOPED_TRACE("unit " + std::to_string(r.unit));
    EngineRun run;
    seaRun(run, r.unit);
    EXPECT_EQ(run.call(218, 1), -1);
    EXPECT_EQ(run.messages(), "   Unit not usable for LWAVE2:" + r.value + "\n" + kExit);
  }
  {
    SCOPED_TRACE("a unit already connected");
    EngineRun run;
    seaRun(run, 40);
    dms::UnitOpenSpec spec;
    spec.name = "other.txt";
    ASSERT_EQ(dms::unitOpen(40, spec), 0);
    EXPECT_EQ(run.call(218, 1), -1);
    EXPECT_EQ(run.messages(), "   Unit not usable for LWAVE2:        40\n" + kExit);
    // The refusal must not close the file that holds the unit.
    EXPECT_TRUE(dms::unitIsOpen(40));
  }
}

// A name packed as two integers, four characters each as two-digit codes (code - 30).
std::array<int32_t, 2> packedName(std::string_view name) {
  std::array<int32_t, 2> w{};
  // RELPA gives 52, 39, 46, 50 for its first four letters, so the first word is 52394650. A name
  // may have at most eight characters, four to a word, or the index would leave the array.
  for (std::size_t i = 0; i < name.size(); ++i) w[i / 4] = w[i / 4] * 100 + (name[i] - 30);
  // Missing characters count as 00. The A of RELPA alone starts the second word as 35 and three
  // rounds make it 35000000; a name of four characters leaves the second word 0.
  for (std::size_t i = name.size(); i < 8; ++i) w[i / 4] *= 100;
  return w;
}

// Codes 239 and 240 take the array's name from words 1 and 2 of the call. For 239 word 3 selects
// the element: 7 gives the constant 7.5, whose lower end becomes 0.999 * 7.5 = 7.4925, and 6 gives
// 10 at step 1 and 30 at step 3.
TEST(XMOV00, NamedArrayCodes) {
  testsupport::ScratchDir dir;
  EngineRun run;
  run.bookMesh();
  const std::array<int32_t, 2> relpa = packedName("RELPA");
  {
    SCOPED_TRACE("239: RELPA word 7, 7.5 at every stored step");
    EXPECT_EQ(run.call(239, 2, relpa[0], 3, {relpa[1], 7, 1, 1}), 0);
    const std::vector<double> pair = run.scratch();
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_DOUBLE_EQ(pair[0], 7.4925);
    EXPECT_EQ(pair[1], 7.5);
    run.releaseFrame();
    EXPECT_EQ(run.call(239, 2, relpa[0], 3, {relpa[1], 6, 1, 1}), 0);
    EXPECT_EQ(run.scratch(), (std::vector<double>{10, 30}));
    run.releaseFrame();
  }
  {
    SCOPED_TRACE("240: zeros after the recall");
    EXPECT_EQ(run.call(240, 3, relpa[0], 3, {relpa[1]}), 0);
    EXPECT_EQ(run.scratch(), (std::vector<double>{0, 0, 0, 0}));
    EXPECT_EQ(run.handed(), std::make_pair(4, 1));
    run.releaseFrame();
    EXPECT_EQ(run.call(240, 2, relpa[0], 3, {relpa[1]}), -1);  // step 2 is not stored
    EXPECT_EQ(run.messages(), kExit);
  }
  {
    SCOPED_TRACE("a name of four characters that the table lacks; no name");
    const std::array<int32_t, 2> abcd = packedName("ABCD");
    EXPECT_EQ(abcd[1], 0);
    // A name that unpacks but is not in the table is quoted in a line of its own. A first word of
    // 0 holds no name, so only the exit line follows.
    for (int32_t code : {239, 240}) {
      EXPECT_EQ(run.call(code, 3, abcd[0]), -1);
      EXPECT_EQ(run.messages(), "   Array not in the table: ABCD\n" + kExit);
      EXPECT_EQ(run.call(code, 3, 0), -1);
      EXPECT_EQ(run.messages(), kExit);
    }
    EXPECT_GE(dms::DMSERR(run.ws()), 0);
  }
}

// An element of the named array that holds the undefined marker (the 4-byte 3.4028235e38) at a
// step does not widen the range: RELPA word 7 undefined at step 1 and 7.5 at step 3 gives the
// range of 7.5 alone, [7.4925, 7.5]; undefined at both stored steps leaves [1e20, -1e20].
TEST(XMOV00, NamedArrayRangeSkipsUndefinedValues) {
  const std::array<int32_t, 2> relpa = packedName("RELPA");
  for (const bool both : {false, true}) {
    SCOPED_TRACE(both ? "undefined at both steps" : "undefined at step 1");
    testsupport::ScratchDir dir;
    dbbuild::Model m = engineModel();
    dbbuild::Array& a = m.array("RELPA");
    // The lambda keeps its own copy of the original function, taken before the assignment replaces
    // it. It can therefore call the original for the other words and change just word 7, which is
    // index 6.
    a.atStep = [f = a.atStep, both](int32_t s) {
      dbbuild::Values v = f(s);
      if (s == 1 || both) v.reals[6] = std::numeric_limits<float>::max();
      return v;
    };
    // The run is given the model after the change, so the undefined values are in it when the run
    // is set up.
    EngineRun run(m);
    run.bookMesh();
    EXPECT_EQ(run.call(239, 2, relpa[0], 3, {relpa[1], 7, 1, 1}), 0);
    const std::vector<double> pair = run.scratch();
    ASSERT_EQ(pair.size(), 2u);
    if (both) {
      // No defined value was met, so the start values come back unchanged and the call still
      // counts as a success.
      EXPECT_EQ(pair, (std::vector<double>{1e20, -1e20}));
    } else {
      EXPECT_DOUBLE_EQ(pair[0], 7.4925);
      EXPECT_EQ(pair[1], 7.5);
    }
    EXPECT_EQ(run.messages(), "");
  }
}

}  // namespace
