// Sea content of the builder: the sea arrays and their positions worked out by hand, the sea
// checks, work-space images laid out by hand, and read-back of the linear-sea preset and a stored
// sea through the sea-environment readers.
#include "dbbuild/seamodel.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "dbbuild/dbbuild.h"
#include "dbbuild/rawfile_testing.h"
#include "dms/arrays.h"
#include "dms/arrview.h"
#include "dms/luntab.h"
#include "dms/params.h"
#include "dms/raffiles.h"
#include "dms/rafstate.h"
#include "dms/recall.h"
#include "seaenv/current.h"
#include "seaenv/elevation.h"
#include "seaenv/history.h"
#include "seaenv/records.h"
#include "seaenv/state.h"
#include "seaenv/station.h"
#include "testsupport/testsupport.h"

namespace {

using dbbuild::testing::dataOffset;
using dbbuild::testing::wordAt;

// Three load cases: case 1 a linear wave with a ramp and a current, case 2 nothing, case 3 an
// irregular sea of one component; histories of 6, 6 and 3 words; pairs (1, 1), (3, 2), (1, 3).
dbbuild::SeaEnvironment threeCases() {
  dbbuild::SeaEnvironment sea;
  sea.addRecord(1, dbbuild::linearWave({.amplitude = 1.5, .period = 8, .direction = 45, .phase = 0.25, .level = 2,
                                        .depth = 40, .ramp = {{0, 1}, {100, 0}}}));
  sea.addRecord(1, dbbuild::currentRecord({.speed = 0.5, .direction = 180, .level = -40, .profile = {{0, 1}},
                                           .time = {{0, 0}, {10, 1}}, .field = {1, 3, 1, 5, 5, 2}}));
  sea.loadCases(2);
  sea.addRecord(3, dbbuild::waveRecord({.type = 8, .period = 12, .depth = 60}, std::vector<double>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0.5, 1.25, 0, 0}));
  sea.tie(1, sea.addHistory(dbbuild::riseHistory(1, 0, 2, 0)));
  sea.tie(3, sea.addHistory({6, 3, 1, 0, 1, 4}));
  sea.tie(1, sea.addHistory({2, 1, 10}));
  return sea;
}

// WALOPR: the wave (8 head words, 2 ramp pairs, word 2n + 9 = 13), the current (8 words, one
// profile pair, n2 = 2 at word 11 and its pairs, B = 6 at word 16 and the block, n4 = 0 at word
// 23), the irregular sea (9 words and 13 theory words).
const std::vector<double> kWalopr = {
    1, 1.5, 8, 45, 0.25, 2, 40, 2, 0, 1, 100, 0, 0,
    1001, 0.5, 0, 180, 0, -40, 0, 1, 0, 1, 2, 0, 0, 10, 1, 6, 1, 3, 1, 5, 5, 2, 0,
    8, 0, 12, 0, 0, 0, 60, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0.5, 1.25, 0, 0};
const std::vector<int64_t> kMpwalo = {1, 14, 37}, kMpmpwl = {1, 3, 3, 4}, kLoahst = {1, 1, 3, 2, 1, 3};
const std::vector<double> kTimhst = {3, 0, 1, 0, 2, 0, 6, 3, 1, 0, 1, 4, 2, 1, 10, 0, 0, 0};

double realAt(const std::string& f, std::size_t off) {
  double d = 0;
  std::memcpy(&d, f.data() + off, 8);
  return d;
}

TEST(SeaEnvironment, ArraysWorkedOutByHand) {
  testsupport::ScratchDir dir;
  dbbuild::Model m;
  dbbuild::addSeaEnvironment(m, threeCases());
  std::string err;
  ASSERT_TRUE(dbbuild::writeDatabase(m, "sea.raf", {}, err)) << err;
  const std::string f = testsupport::readFile("sea.raf");
  // The arrays at their keys, read from the file's bytes.
  auto reals = [&](const char* name, std::size_t n) {
    std::vector<double> v;
    for (std::size_t i = 0; i < n; ++i) v.push_back(realAt(f, dataOffset(f, dbbuild::rafKey(m, name, 0), 2 * int64_t(i) + 1)));
    return v;
  };
  auto ints = [&](const char* name, std::size_t n) {
    std::vector<int64_t> v;
    for (std::size_t i = 0; i < n; ++i) v.push_back(wordAt(f, dataOffset(f, dbbuild::rafKey(m, name, 0), int64_t(i) + 1)));
    return v;
  };
  EXPECT_EQ(reals("WALOPR", kWalopr.size()), kWalopr);
  EXPECT_EQ(ints("MPWALO", 3), kMpwalo);
  EXPECT_EQ(ints("MPMPWL", 4), kMpmpwl);
  EXPECT_EQ(ints("LOAHST", 6), kLoahst);
  EXPECT_EQ(reals("TIMHST", kTimhst.size()), kTimhst);
  // Array lengths in the MFP entries (word 4).
  struct Len {
    const char* name;
    int32_t words;
  } lens[] = {{"WALOPR", 58}, {"MPWALO", 3}, {"MPMPWL", 4}, {"LOAHST", 6}, {"TIMHST", 18}};
  for (const Len& l : lens) EXPECT_EQ(wordAt(f, dbbuild::testing::entryOffset(dbbuild::rafKey(m, l.name, 0), 4)), l.words) << l.name;
  // The parameters, through the reader.
  const std::vector<int32_t> mstru = dbbuild::mstruWords(m);
  const dms::ConstWorkSpace ms(mstru.data(), std::ssize(mstru));
  int32_t e = 0;
  const char* names[] = {"NOLOAD", "NLOHST", "MXTHST", "NEWLTY"};
  const int32_t values[] = {3, 3, 6, 1};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(dms::GTSTRU(ms, names[i], 0, e), values[i]) << names[i];
  EXPECT_EQ(e, 0);
  // The records as the readers find them: theory offset of the wave, count words of the current.
  std::vector<double> w = kWalopr;
  dms::WorkSpace walopr = seaenv::realView(w);
  EXPECT_EQ(seaenv::WAVTHO(seaenv::recordAt(walopr, 1)), 13);
  for (int32_t part = 1; part <= 4; ++part)
    EXPECT_EQ(seaenv::CURROF(seaenv::recordAt(walopr, 14), part), (std::array<int64_t, 4>{8, 11, 16, 23}[part - 1]));
  EXPECT_EQ(seaenv::WAVTHO(seaenv::recordAt(walopr, 37)), 9);
}

// No records and no histories: placeholders that the counts never reach.
TEST(SeaEnvironment, EmptyEnvironment) {
  dbbuild::SeaEnvironment sea;
  sea.loadCases(2);
  EXPECT_EQ(sea.walopr(), std::vector<double>{0});
  EXPECT_EQ(sea.mpwalo(), std::vector<int64_t>{0});
  EXPECT_EQ(sea.mpmpwl(), (std::vector<int64_t>{1, 1, 1}));
  EXPECT_EQ(sea.loahst(), (std::vector<int64_t>{0, 0}));
  EXPECT_EQ(sea.timhst(), std::vector<double>{0});
  dbbuild::Model m;
  dbbuild::addSeaEnvironment(m, sea);
  std::string err;
  EXPECT_TRUE(dbbuild::checkModel(m, err)) << err;
}

TEST(CheckSea, RefusesBrokenSeaContent) {
  struct Row {
    const char* what;
    std::function<void(dbbuild::Model&)> change;
    const char* error;
  } rows[] = {
      {"parameter missing", [](dbbuild::Model& m) { m.ints.erase(m.ints.begin()); },
       "the sea readers read parameter NOLOAD, which is missing"},
      {"array missing", [](dbbuild::Model& m) { m.arrays.pop_back(); },
       "the sea readers read array TIMHST, which is missing"},
      {"WALOPR of 4-byte reals", [](dbbuild::Model& m) { m.array("WALOPR").type = "RE"; }, "array WALOPR must be DP"},
      {"per-step class", [](dbbuild::Model& m) {
         dbbuild::Array& a = m.array("LOAHST");
         a.cls = "S+PO";
         a.atStep = [v = a.once](int32_t) { return v; };
       },
       "array LOAHST must be stored once"},
      {"MPMPWL short", [](dbbuild::Model& m) { m.array("MPMPWL").once.ints.pop_back(); },
       "MPMPWL must hold NOLOAD + 1 entries"},
      {"MPMPWL from 2", [](dbbuild::Model& m) { m.array("MPMPWL").once.ints[0] = 2; }, "MPMPWL must start at 1"},
      {"MPMPWL falls", [](dbbuild::Model& m) { m.array("MPMPWL").once.ints[2] = 2; }, "MPMPWL must not fall"},
      {"MPMPWL beyond MPWALO", [](dbbuild::Model& m) { m.array("MPMPWL").once.ints[3] = 5; },
       "MPMPWL names entries beyond MPWALO"},
      {"record beyond WALOPR", [](dbbuild::Model& m) { m.array("MPWALO").once.ints[2] = 59; },
       "MPWALO entry 3 is no ascending word of WALOPR"},
      {"records out of order", [](dbbuild::Model& m) { m.array("MPWALO").once.ints[1] = 1; },
       "MPWALO entry 2 is no ascending word of WALOPR"},
      {"partial history row", [](dbbuild::Model& m) { m.array("TIMHST").once.reals.pop_back(); },
       "TIMHST must hold whole rows of MXTHST words"},
      {"pairs short", [](dbbuild::Model& m) { m.array("LOAHST").once.ints.pop_back(); }, "LOAHST must hold NLOHST pairs"},
      {"pair names case 4", [](dbbuild::Model& m) { m.array("LOAHST").once.ints[2] = 4; },
       "LOAHST pair 2 names no load case or no history"},
      {"pair names history 4", [](dbbuild::Model& m) { m.array("LOAHST").once.ints[5] = 4; },
       "LOAHST pair 3 names no load case or no history"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    dbbuild::Model m;
    dbbuild::addSeaEnvironment(m, threeCases());
    std::string err;
    ASSERT_TRUE(dbbuild::checkModel(m, err)) << err;
    r.change(m);
    EXPECT_FALSE(dbbuild::checkModel(m, err));
    EXPECT_EQ(err, r.error);
    // Without the sea checks the model is written as it stands.
    m.forSea = false;
    EXPECT_TRUE(dbbuild::checkModel(m, err)) << err;
  }
}

constexpr int32_t kRaf = 22;
constexpr int32_t kLwave2 = 31;

// wavprof's array-name table (names of 6 characters).
constexpr std::string_view kWavprofTable[50] = {"", "", "", "", "", "", "", "", "", "", "MSTRU", "MSCRA", "TSCRA2",
                                                "ICTEXT", "MGLRES", "TGLRES", "LOAHST", "TIMHST", "WALOPR", "MPWALO",
                                                "MPMPWL"};

class SeaReadBack : public ::testing::Test {
 protected:
  void SetUp() override {
    dms::rafResetForTests();
    dms::unitReset();
  }
  void TearDown() override {
    int32_t e = 0;
    dms::RAFCLS(kRaf, e);
    dms::RAFCLS(kLwave2, e);
    dms::rafResetForTests();
    dms::unitReset();
  }
  testsupport::ScratchDir dir_;
};

// Oracle (python3): A sin(w t - phase - k x') with x' = x cos(30 deg) + y sin(30 deg), w = 2 pi / T,
// k from three steps L <- L0 tanh(2 pi d / L) (d / L0 = 0.32); the current 1 m/s x 0.75 (25 m above
// z0 on the profile (0, 0.5), (50, 1)) towards 90 degrees.
TEST_F(SeaReadBack, LinearSeaThroughTheReaders) {
  for (bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
    dbbuild::WriteOptions o;
    o.bigEndian = bigEndian;
    std::string err;
    ASSERT_TRUE(dbbuild::writeDatabase(dbbuild::linearSeaModel(), "linsea.raf", o, err)) << err;
    int32_t e = 0;
    dms::INIRAF("OLD", "linsea.raf", 1, kRaf, 0, 0, e);
    ASSERT_EQ(e, 0);
    dms::WorkSpaceBlock block(20000);
    dms::WorkSpace ws = block.view();
    dms::INIDMS(ws, 20000, kWavprofTable, 50, 6, kRaf, 0, e);
    for (auto instruction : {dms::RECALL_STRUCTURE, dms::RECALL_CONTROL, dms::RECALL_GLOBAL})
      dms::ARRECL(ws, instruction, 1, kRaf, 0, e);
    ASSERT_EQ(e, 0);
    auto array = [&](const char* name) {
      dms::WorkSpace v;
      EXPECT_EQ(dms::locateStorage(ws, name, 0, dms::PointerQuery::Argtip, 0, v), dms::Located::Found) << name;
      return v;
    };
    const dms::WorkSpace mstru = dms::namedIntArray(ws, "MSTRU", 0, e);
    const int32_t nlohst = dms::GTSTRU(mstru, "NLOHST", 0, e), mxthst = dms::GTSTRU(mstru, "MXTHST", 0, e);
    EXPECT_EQ(dms::GTSTRU(mstru, "NOLOAD", 0, e), 1);
    EXPECT_EQ(dms::GTSTRU(mstru, "iDoppOff", 0, e), 1);
    EXPECT_EQ(dms::GTTSTR(mstru, "Z_Botm", 0, e), -50);
    EXPECT_EQ(dms::GTTSTR(mstru, "CurrBloc", 0, e), 1);
    ASSERT_EQ(e, 0);
    ASSERT_EQ(nlohst, 1);
    ASSERT_EQ(mxthst, 10);
    // The active load case after the rise (t = 2, step 0.1): case 1 with its factor, not an
    // increment.
    int32_t count = 0, cases[100] = {};
    double factors[100] = {};
    seaenv::GTLVEC(array("LOAHST"), nlohst, array("TIMHST"), mxthst, 2, 0.1, count, cases, factors, 6, e);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(cases[0], 1);
    EXPECT_EQ(factors[0], 1);
    // The records of case 1.
    const dms::WorkSpace mpmpwl = array("MPMPWL"), mpwalo = array("MPWALO"), walopr = array("WALOPR");
    ASSERT_EQ(mpmpwl.IWA(2) - mpmpwl.IWA(1), 2);
    dms::WorkSpace wave = seaenv::recordAt(walopr, mpwalo.IWA(mpmpwl.IWA(1)));
    dms::WorkSpace current = seaenv::recordAt(walopr, mpwalo.IWA(mpmpwl.IWA(1) + 1));
    struct Row {
      double t, x, y, eta;
    } rows[] = {{3.7, 20, 10, 1.970138097436347}, {0, 0, 0, 0}, {12.25, -35, 80, 1.695059489625247}};
    for (const Row& r : rows) {
      SCOPED_TRACE(r.t);
      const double pos[4] = {r.x, r.y, 0, 9.81};
      EXPECT_NEAR(seaenv::SEALEV(r.t, wave, pos, 6, e), r.eta, 1e-14);
    }
    double vel[3] = {9, 9, 9};
    const double at[3] = {0, 0, -25};
    seaenv::CURR01(current, at, 4.0, vel, 6, e);
    EXPECT_NEAR(vel[0], -1.7403827499856813e-08, 1e-15);
    EXPECT_NEAR(vel[1], 0.7499999999999998, 1e-15);
    EXPECT_EQ(vel[2], 0);
    EXPECT_EQ(e, 0);
    dms::RAFCLS(kRaf, e);
  }
}

// Records carrying images inside WALOPR, read back through the recall: the station series
// (case 1) and the stored sea (case 2, with the second database on its unit) evaluate as their
// images say; from a big-endian database the 8-byte reals of the head come back, but the image's
// 4-byte words do not, and its lookups fail with the error chain.
TEST_F(SeaReadBack, ImagesInsideWalopr) {
  const dbbuild::StoredSea stored;
  std::string err;
  ASSERT_TRUE(dbbuild::writeDatabase(dbbuild::storedSeaDatabase(stored), "sea2.raf", {}, err)) << err;
  dbbuild::Model m;
  dbbuild::SeaEnvironment sea;
  sea.addImageRecord(1,
                     dbbuild::stationImage({.times = {0, 10, 20}, .stations = {{0, 0, 0}, {100, 0, 0}},
                                            .elevations = {1, 5, 3, 7, 2, -1}}),
                     6);
  sea.addImageRecord(2, dbbuild::storedSeaImage(stored), 7, {.ramp = {{0, 1}}});
  dbbuild::addSeaEnvironment(m, sea);
  for (bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
    dbbuild::WriteOptions o;
    o.bigEndian = bigEndian;
    ASSERT_TRUE(dbbuild::writeDatabase(m, "images.raf", o, err)) << err;
    int32_t e = 0;
    dms::INIRAF("OLD", "images.raf", 1, kRaf, 0, 0, e);
    dms::INIRAF("OLD", "sea2.raf", 1, kLwave2, 0, 0, e);
    ASSERT_EQ(e, 0);
    dms::WorkSpaceBlock block(20000);
    dms::WorkSpace ws = block.view();
    dms::INIDMS(ws, 20000, kWavprofTable, 50, 6, kRaf, 0, e);
    dms::ARRECL(ws, dms::RECALL_STRUCTURE, 1, kRaf, 0, e);
    ASSERT_EQ(e, 0);
    auto array = [&](const char* name) {
      dms::WorkSpace v;
      EXPECT_EQ(dms::locateStorage(ws, name, 0, dms::PointerQuery::Argtip, 0, v), dms::Located::Found) << name;
      return v;
    };
    const dms::WorkSpace mpmpwl = array("MPMPWL"), mpwalo = array("MPWALO"), walopr = array("WALOPR");
    dms::WorkSpace station = seaenv::recordAt(walopr, mpwalo.IWA(mpmpwl.IWA(1)));
    dms::WorkSpace surface = seaenv::recordAt(walopr, mpwalo.IWA(mpmpwl.IWA(2)));
    EXPECT_EQ(station.RWA(seaenv::wave::kType), seaenv::wave::kStation);
    EXPECT_EQ(surface.RWA(seaenv::wave::kType), seaenv::wave::kStored);
    // A failing evaluation returns the previous elevation: 0 from a fresh start.
    seaenv::resetSeaState();
    std::ostringstream screen;
    dms::consoleRedirect(nullptr, &screen);
    const double pos[4] = {10, 10, 0, 9.81};
    EXPECT_EQ(seaenv::SEALEV(5, station, pos, 6, e), bigEndian ? 0 : 2);
    EXPECT_EQ(seaenv::SEALEV(1.6, surface, pos, 6, e), bigEndian ? 0 : 43.25);
    EXPECT_EQ(e, bigEndian ? -2 : 0);
    dms::unitFlushAll();
    dms::consoleRedirect(nullptr, nullptr);
    const std::string chain = bigEndian ? "\n  *** ERROR IN Load06c ***\n\n  *** ERROR IN SEAL06 ***\n\n  *** ERROR IN SEALEV ***\n"
                                          "\n  *** ERROR IN Load07c ***\n\n  *** ERROR IN SEAL07 ***\n\n  *** ERROR IN SEALEV ***\n"
                                        : "";
    EXPECT_EQ(screen.str(), chain);
    dms::RAFCLS(kRaf, e);
    dms::RAFCLS(kLwave2, e);
  }
}

// Station image laid out by hand: L = 23 array numbers, vectors 1-69, name table 70-115, NUMRAF
// 116-135, KEYRAF 136-365, IARRNM 366-411, MSTRU 412-620 (4 identifiers, capacity 68, 68 + 5 +
// 136 words), TIMS words 621-626 (real 311), ELV 627-638 (real 314), TCOORD 639-650 (real 320),
// two free words.
TEST(RecordImage, StationSeriesLaidOutByHand) {
  const dbbuild::RecordImage im = dbbuild::stationImage(
      {.times = {0, 10, 20}, .stations = {{0, 0, 0}, {100, 0, 0}}, .elevations = {1, 5, 3, 7, 2, -1}});
  const std::vector<int32_t> w = im.words();
  ASSERT_EQ(w.size(), 652u);
  const dms::ConstWorkSpace ws(w.data(), std::ssize(w));
  int32_t e = 0;
  struct Ptr {
    const char* name;
    int32_t ptr;
  } ptrs[] = {{"NUMRAF", 116}, {"KEYRAF", 136}, {"IARRNM", 366}, {"MSTRU", 412}, {"TIMS", 311}, {"ELV", 314}, {"TCOORD", 320}};
  for (const Ptr& p : ptrs) EXPECT_EQ(dms::ARGTIP(ws, p.name, 0, e), p.ptr) << p.name;
  EXPECT_EQ(dms::IWFREE(ws), 2);
  EXPECT_EQ(ws.IWA(412), -1);
  EXPECT_EQ(ws.IWA(413), 68);
  EXPECT_EQ(ws.RWA(320 + 3), 100);
  // The record: the head (type 6), word 9 = 0, the image from word 10, two words a real.
  const std::vector<double> rec = im.record(6);
  ASSERT_EQ(rec.size(), 9u + 326);
  EXPECT_EQ(std::vector<double>(rec.begin(), rec.begin() + 9), (std::vector<double>{6, 0, 10, 0, 0, 0, 50, 0, 0}));
  int32_t first[2];
  std::memcpy(first, &rec[9], 8);
  EXPECT_EQ(first[0], w[0]);
  EXPECT_EQ(first[1], w[1]);
  // Through the reader: midway between the first two times at station 1 (mean of 1 and 3).
  std::vector<double> r = rec;
  const double pos[4] = {10, 0, 0, 9.81};
  EXPECT_EQ(seaenv::SEALEV(5, seaenv::realView(r), pos, 6, e), 2);
  EXPECT_EQ(e, 0);
}

TEST(StoredSea, BlocksOfSteps) {
  struct Row {
    const char* name;
    dbbuild::StoredSea sea;
    std::vector<int32_t> steps;
  } rows[] = {
      {"overlapping", {}, {1, 4, 4, 7, 7, 10}},
      {"disjoint", {.nWavSto = 2, .overlapping = false}, {1, 4, 5, 8}},
      {"two steps a block", {.nWKstepL = 2}, {1, 2, 2, 3, 3, 4}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(dbbuild::storedSeaSteps(r.sea), r.steps);
  }
}

// Stored-sea image by hand: MSTRU 412-647 (13 identifiers, capacity 77, 77 + 5 + 154 words),
// MSTSTP 648-653, room for SEAELV (36 words and 2) and two free words: 694 words. The second database holds
// NUMRAF, KEYRAF, IARRNM and MSTRU once, SEAELV per step: counts (4, 1, 0), SEAELV's row
// (type 2, 1 word, 36 elements, class 3, sequence 4, 1, 0), key 105 at step 1.
// Oracle of the elevations: python3 on the step, block, cell and bilinear formulas, node n of
// step g holding g * 10 + n / 4.
TEST_F(SeaReadBack, StoredSeaAcrossOverlappingBlocks) {
  const dbbuild::StoredSea sea;
  const dbbuild::RecordImage im = dbbuild::storedSeaImage(sea);
  const std::vector<int32_t> w = im.words();
  ASSERT_EQ(w.size(), 694u);
  const dms::ConstWorkSpace ws(w.data(), std::ssize(w));
  int32_t e = 0;
  EXPECT_EQ(dms::ARGTIP(ws, "MSTRU", 0, e), 412);
  EXPECT_EQ(dms::ARGTIP(ws, "MSTSTP", 0, e), 648);
  const int32_t numraf[] = {4, 1, 0}, row[] = {2, 1, 36, 3, 4, 1, 0, 0, 0, 0};
  for (int k = 0; k < 3; ++k) EXPECT_EQ(ws.IWA(116 + 3 + k), numraf[k]);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(ws.IWA(136 + 15 * 10 + k), row[k]) << k;
  const dbbuild::Model db = dbbuild::storedSeaDatabase(sea);
  EXPECT_EQ(dbbuild::rafKey(db, "SEAELV", 1), 105);
  const dms::ConstWorkSpace mstru = dms::namedIntArray(dms::WorkSpace(const_cast<int32_t*>(w.data()), std::ssize(w)), "MSTRU", 0, e);
  EXPECT_EQ(dms::GTSTRU(mstru, "nGridTot", 0, e), 9);
  EXPECT_EQ(dms::GTTSTR(mstru, "aSeaSurf", 0, e), 20);
  EXPECT_EQ(e, 0);

  std::string err;
  ASSERT_TRUE(dbbuild::writeDatabase(db, "sea2.raf", {}, err)) << err;
  dms::INIRAF("OLD", "sea2.raf", 1, kLwave2, 0, 0, e);
  ASSERT_EQ(e, 0);
  std::vector<double> rec = im.record(7);
  struct Row {
    const char* name;
    double t, x, y, expected;
  } rows[] = {
      {"node at t = 0", 0, 10, 10, 11.25},
      {"inside a cell", 1.2, 13, 27, 36.074999999999996},
      {"second block", 1.6, 13, 27, 44.075},
      {"third block", 3.3, 13, 27, 78.075},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const double pos[4] = {r.x, r.y, 0, 9.81};
    EXPECT_EQ(seaenv::SEALEV(r.t, seaenv::realView(rec), pos, 6, e), r.expected);
    EXPECT_EQ(e, 0);
  }
}

}  // namespace

namespace {

TEST(Zpdbbuild, LinearSeaPreset) {
  testsupport::ScratchDir dir;
  const std::string cmd = (testsupport::binaryDir() / "dbbuild" / "zpdbbuild").string() + " --preset linear-sea tool.raf";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::string err;
  ASSERT_TRUE(dbbuild::writeDatabase(dbbuild::linearSeaModel(), "lib.raf", {}, err)) << err;
  EXPECT_TRUE(testsupport::readFile("tool.raf") == testsupport::readFile("lib.raf"));
}

}  // namespace
