// Set-up and recall of the data management on databases written by the builder.
#include "dms/recall.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "dbbuild/dbbuild.h"
#include "dbbuild/rawfile_testing.h"
#include "dms/arrays.h"
#include "dms/dmskern.h"
#include "dms/elemaccess.h"
#include "dms/fixtext.h"
#include "dms/luntab.h"
#include "dms/params.h"
#include "dms/raffiles.h"
#include "front/arntab.h"
#include "testsupport/testsupport.h"

namespace {

using dbbuild::testing::dataOffset;
using dbbuild::testing::putWordAt;

// Unit the database is opened on. It has to stay different from kMsg, whose text the tests compare
// character for character.
constexpr int32_t kRaf = 22;
// No file is opened on unit 17, so the messages sent there land in fort.17, which unitText reads
// back.
constexpr int32_t kMsg = 17;

// Every array class and type: stored once, per step, and both.
dbbuild::Model classModel() {
  // The order in which arrays are added below is relied on elsewhere: ASTRU must stay m.arrays[0],
  // and ASRS must stay the eighth, which makes it database array 19 (12 + 7) for patchI8Width.
  dbbuild::Model m;
  m.lastStep = 3;
  m.storedSteps = {1, 2, 3};
  m.ints = {{"NEL", 2}};
  m.reals = {{"GRAV", 9.81f}};
  m.addInts("ASTRU", {1, 2, 3});
  m.addInts("ACTRL", {11}, "CTRL");
  m.addReals("AGLOB", {1.5, 2.5}, "GLOB", "SP");
  m.addReals("AEXCL", {0.1, 0.2}, "EXCL", "DP");
  m.addPerStep("APOST", "RE", [](int32_t s) { return dbbuild::Values{{}, {s + 0.5, s + 0.25}}; });
  m.addPerStep("AREST", "DP", [](int32_t s) { return dbbuild::Values{{}, {s * 10.0}}; }, "REST");
  // The once-stored values are negative and the per-step ones positive, so a test can tell from
  // the sign which copy was recalled.
  m.addPerStep("ASPO", "RE", [](int32_t s) { return dbbuild::Values{{}, {1.0 * s, 2.0 * s}}; }, "S+PO").once = {{}, {-1, -2}};
  // Both halves of the 8-byte integers matter: for step 1 the first value is 2^33 + 7, so losing
  // or swapping a 4-byte word changes it. The second value, -s, covers the sign.
  m.addPerStep("ASRS", "I8", [](int32_t s) { return dbbuild::Values{{(int64_t{s} << 33) | 7, -s}, {}}; }, "S+RS").once =
      {{-5, int64_t{1} << 40}, {}};
  return m;
}

// The small table of the class model: other numbers than the database's, one name it lacks.
constexpr std::array<std::string_view, 22> kSmall = {
    "", "", "", "", "", "", "", "", "", "", "AREST", "ASRS", "MSCRA", "ASTRU", "APOST", "ACTRL", "AGLOB",
    "AEXCL", "ASPO", "MSTRU", "NOTINDB", ""};

// A database written by the builder in a scratch directory, open on unit 22, and a work space.
class Db {
 public:
  // Writes the file, patches its bytes if asked, and only then opens it, so the library never sees
  // the unpatched words. The patch helpers work on little-endian words, so a patch goes with
  // bigEndian = false. Failures are recorded with EXPECT because the ASSERT macros return from the
  // function and cannot be used in a constructor.
  explicit Db(const dbbuild::Model& m, bool bigEndian = false, void (*patch)(std::string&) = nullptr,
              const std::string& file = "db.raf") {
    dbbuild::WriteOptions o;
    o.bigEndian = bigEndian;
    std::string err;
    EXPECT_TRUE(dbbuild::writeDatabase(m, file, o, err)) << err;
    if (patch != nullptr) {
      std::string f = testsupport::readFile(file);
      patch(f);
      testsupport::writeFile(file, f);
    }
    int32_t ierr = 0;
    // Unit 23 takes the library's own messages, which keeps them out of the unit 17 text that the
    // tests compare exactly.
    dms::INIRAF("OLD", file, 1, kRaf, 6, 23, ierr);
    EXPECT_EQ(ierr, 0);
  }
  // Closes the file before the unit table is reset. The tests declare ScratchDir before Db, so
  // this destructor runs first and the file is closed before the directory object goes.
  ~Db() {
    int32_t e = 0;
    dms::RAFCLS(kRaf, e);
    dms::unitReset();
  }
  // A view on block_, not a copy: a test can take it once and still see what later recalls write.
  dms::WorkSpace ws() const { return block_.view(); }
  int32_t init(std::span<const std::string_view> table, int32_t nmax) {
    int32_t ierr = 0;
    dms::INIDMS(ws(), static_cast<int32_t>(block_.nwords()), table, nmax, 8, kRaf, kMsg, ierr);
    return ierr;
  }
  int32_t recall(std::string_view instruction, int32_t step) {
    int32_t ierr = 0;
    dms::ARRECL(ws(), instruction, step, kRaf, kMsg, ierr);
    return ierr;
  }
  // Gives 0 for an array that is not allocated. Message unit 0 is passed instead of kMsg, so
  // asking for an absent array leaves the unit 17 text unchanged.
  int32_t ptr(std::string_view name) {
    int32_t e = 0;
    return dms::ARGTIP(ws(), name, 0, e);
  }
  // The tests only compare these values with each other, to check the order of booking: a smaller
  // value means booked earlier.
  int32_t first(std::string_view name) { return dms::DMSPRP(ws(), name, 3); }

 private:
  // The 200000 words are part of the expectations: the free-space check counts from them, and the
  // failed booking needs an array that is larger.
  dms::WorkSpaceBlock block_{200000};
};

// What has been written to a unit that no file was opened on (its fort.N file).
std::string unitText(int unit) {
  // Flushing comes first, since text still held in a buffer would be missing from the file. The
  // result is all text since the unit was started, not just the latest message, and it is empty
  // when nothing was written.
  dms::unitFlushAll();
  const std::string name = "fort." + std::to_string(unit);
  return std::filesystem::exists(name) ? testsupport::readFile(name) : "";
}

TEST(INIDMS, TrovTableBooksTheBookKeepingBehindSlot240) {
  testsupport::ScratchDir dir;
  Db db(dbbuild::coverageModel());
  ASSERT_EQ(db.init(front::TROV_ARNTAB, front::TROV_NMAX), 0);
  // L = 243: vectors 1..729, name table 730..1215, then NUMRAF (20), KEYRAF (2430), IARRNM (486).
  EXPECT_EQ(db.ptr("NUMRAF"), 1216);
  EXPECT_EQ(db.ptr("KEYRAF"), 1236);
  EXPECT_EQ(db.ptr("IARRNM"), 3666);
  // The first free word is 4152, which is 3666 + 486, right behind IARRNM. That leaves 200000 -
  // 4152 + 1 = 195849 words.
  EXPECT_EQ(dms::IWFREE(db.ws()), 200000 - 4152 + 1);  // MSCRA released
  dms::WorkSpace ws = db.ws();
  // The book-keeping arrays take the numbers behind the table, while names from the table keep
  // their own position as number, such as 190 for MEXLOA.
  EXPECT_EQ(dms::DMSNUM(ws, "NUMRAF", 0), 241);
  EXPECT_EQ(dms::DMSNUM(ws, "IARRNM", 0), 243);
  EXPECT_EQ(dms::DMSNUM(ws, "MEXLOA", 0), 190);
  EXPECT_EQ(dms::DMSNUM(ws, "TNROT", 0), 223);
  // NUMRAF: own counts, then the database's: 19 arrays stored once (3 book-keeping, MSTRU,
  // ICTEXT, 14 model arrays), 4 per-step result arrays, no restart arrays.
  const int32_t expectNumraf[] = {3, 0, 0, 19, 4, 0, 10, 243, 8, 100, 100};
  for (int k = 1; k <= 11; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(ws.IWA(1216 + k - 1), expectNumraf[k - 1]);
  }
  // Word w of row n of KEYRAF, whose rows are 10 words long and start at 1236. Word 1 of row 157
  // (TFLE) is at 1236 + 1560 = 2796.
  auto row = [&](int32_t n, int w) { return ws.IWA(1236 + (n - 1) * 10 + w - 1); };
  // Word 3 of a row is the number of values and word 9 packs two dimensions as d1 * 10000 + d2:
  // 60008 is (6, 8) with 48 values, 130005 is (13, 5) with 65. Word 10 of the KEYRAF row is its
  // pointer divided by 100, 1236 / 100 = 12 in integer division; the arrays not yet booked have 0
  // there.
  struct Row {
    const char* name;
    int32_t slot;
    int32_t words[10];
  } rows[] = {
      // MSTRU: 15 identifiers, capacity 79, o = 79: 79 + 5 + 158 words; sequence 4 after the book-keeping.
      {"MSTRU", 124, {1, 1, 242, 1, 4, 0, 0, 0, 0, 0}},
      // TFLE: 5 beams x 12 + 24 + 6 + 9 components, "RE", first per-step result array.
      {"TFLE", 157, {3, 2, 99, 3, 19, 1, 0, 1, 0, 0}},
      {"TMIDFO", 165, {3, 2, 48, 3, 19, 2, 0, 1, 60008, 0}},
      {"MGLRES", 82, {1, 1, 65, 13, 18, 0, 0, 0, 130005, 0}},
      {"ACCNP", 11, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  // not on the database: empty row
      {"KEYRAF", 242, {1, 1, 2430, 51, 2, 0, 0, 0, 0, 1236 / 100}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    for (int w = 1; w <= 10; ++w) EXPECT_EQ(row(r.slot, w), r.words[w - 1]) << "word " << w;
  }
  EXPECT_EQ(unitText(kMsg), "");
}

TEST(INIDMS, SmallTableAdoptsOnlyItsNames) {
  testsupport::ScratchDir dir;
  dbbuild::Model m = classModel();
  // Added with the same default class as ASTRU, so the structure recall below would book it if the
  // table knew its name.
  m.addInts("ZZOTHER", {9});  // not in the table
  Db db(m);
  ASSERT_EQ(db.init(kSmall, 22), 0);
  // L = 25: name table 76..125, NUMRAF 126, KEYRAF 146 (250 words), IARRNM 396 (50 words).
  EXPECT_EQ(db.ptr("NUMRAF"), 126);
  EXPECT_EQ(db.ptr("KEYRAF"), 146);
  EXPECT_EQ(db.ptr("IARRNM"), 396);
  EXPECT_EQ(db.recall(dms::RECALL_STRUCTURE, 1), 0);
  EXPECT_EQ(dms::DMSNUM(db.ws(), "ZZOTHER", 0), 0);
  int32_t e = 0;
  // The opposite case to ZZOTHER: this name is in the table but not on the database. Here kMsg is
  // passed, so the message does appear.
  EXPECT_EQ(dms::ARGTIP(db.ws(), "NOTINDB", kMsg, e), 0);
  EXPECT_EQ(e, -1);
  EXPECT_EQ(unitText(kMsg), "\n  *** ERROR IN ARGTIP ***\n\n  *** Array not allocated : NOTINDB\n\n\n");
}

// Database array 101 is NUMRAF. Its MFP entry is number 37 of the second block, at byte (2 + 2) *
// 512 + 36 * 16 = 2624; word 10 of the data then lies 36 bytes behind the start of the record
// named there.
void patchDivisor(std::string& f) { putWordAt(f, dataOffset(f, 101, 10), 99); }
// Word 7 of NUMRAF is the row length of KEYRAF, 10 in a file as the builder writes it.
void patchRowLength(std::string& f) { putWordAt(f, dataOffset(f, 101, 7), 11); }
void patchRowCount(std::string& f) { putWordAt(f, dataOffset(f, 101, 8), -4); }

// The patches change data words and leave the MFP area alone, so the constructor still expects
// INIRAF to succeed. The refusal has to come from INIDMS.
TEST(INIDMS, RefusesBookKeepingItCannotUse) {
  struct Row {
    const char* what;
    void (*patch)(std::string&);
  } rows[] = {{"NUMRAF word 10 not 100", patchDivisor},
              {"KEYRAF rows of 11 words", patchRowLength},
              {"negative row count", patchRowCount}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // A new directory for each row gives an empty fort.17, so the same full text can be expected
    // each time.
    testsupport::ScratchDir dir;
    Db db(classModel(), false, r.patch);
    EXPECT_EQ(db.init(kSmall, 22), -1);
    EXPECT_EQ(unitText(kMsg), "*** ERROR IN ARINI1 ***\n*** ERROR IN INIDMS ***\n");
  }
}

// Goes through the six recall groups. ASPO belongs to the structure and result groups, ASRS to the
// structure and restart groups, so both are read through two instructions and must keep one place
// in the work space.
TEST(ARRECL, EveryGroupAtTwoSteps) {
  testsupport::ScratchDir dir;
  Db db(classModel());
  ASSERT_EQ(db.init(kSmall, 22), 0);
  dms::WorkSpace ws = db.ws();
  ASSERT_EQ(db.recall(dms::RECALL_STRUCTURE, 1), 0);
  // Booked in increasing array number: ASRS (12), ASTRU (14), ASPO (19), MSTRU (20).
  EXPECT_LT(db.first("ASRS"), db.first("ASTRU"));
  EXPECT_LT(db.first("ASTRU"), db.first("ASPO"));
  EXPECT_LT(db.first("ASPO"), db.first("MSTRU"));
  EXPECT_EQ(db.ptr("APOST"), 0);  // not in the group
  const int32_t pStru = db.ptr("ASTRU"), pSpo = db.ptr("ASPO"), pSrs = db.ptr("ASRS");
  EXPECT_EQ(ws.IWA(pStru + 2), 3);
  EXPECT_EQ(ws.RWA(pSpo + 1), 2.0);                               // step-1 result copy
  EXPECT_EQ(ws.I8(pSrs), (int64_t{1} << 33) | 7);                 // step-1 restart copy
  EXPECT_EQ(ws.I8(pSrs + 1), -1);
  // Step 0 selects the once-stored copies, here -1 for ASPO and 2^40 as second value of ASRS, and
  // overwrites the step-1 values in place.
  ASSERT_EQ(db.recall(dms::RECALL_STRUCTURE, 0), 0);             // once-stored copies
  EXPECT_EQ(db.ptr("ASPO"), pSpo);
  EXPECT_EQ(ws.RWA(pSpo), -1.0);
  EXPECT_EQ(ws.I8(pSrs + 1), int64_t{1} << 40);
  ASSERT_EQ(db.recall(dms::RECALL_STRUCTURE, 2), 0);
  EXPECT_EQ(ws.RWA(pSpo + 1), 4.0);
  EXPECT_EQ(ws.I8(pSrs), (int64_t{2} << 33) | 7);

  // Step 2 was recalled last, so at steps 1 and 3 the expected values of ASPO and ASRS can only
  // come from the result and restart recalls. The control, global and exclusive arrays are stored
  // once and read the same at both steps.
  for (int32_t step : {1, 3}) {
    SCOPED_TRACE(step);
    ASSERT_EQ(db.recall(dms::RECALL_CONTROL, step), 0);
    ASSERT_EQ(db.recall(dms::RECALL_GLOBAL, step), 0);
    ASSERT_EQ(db.recall(dms::RECALL_EXCLUSIVE, step), 0);
    EXPECT_EQ(ws.IWA(db.ptr("ACTRL")), 11);
    EXPECT_EQ(ws.R4(db.ptr("AGLOB") + 1), 2.5f);
    // An exact comparison is right here, since a DP value is stored in full 8 bytes. AGLOB is SP
    // and is read with R4 instead.
    EXPECT_EQ(ws.RWA(db.ptr("AEXCL") + 1), 0.2);
    ASSERT_EQ(db.recall(dms::RECALL_RESULT, step), 0);
    EXPECT_EQ(ws.RWA(db.ptr("APOST")), step + 0.5);
    EXPECT_EQ(ws.RWA(db.ptr("ASPO")), 1.0 * step);
    ASSERT_EQ(db.recall(dms::RECALL_RESTART, step), 0);
    EXPECT_EQ(ws.RWA(db.ptr("AREST")), step * 10.0);
    EXPECT_EQ(ws.I8(db.ptr("ASRS") + 1), -step);
  }
  EXPECT_EQ(db.ptr("ASPO"), pSpo);  // re-recalls keep the pointers
  EXPECT_EQ(db.ptr("ASRS"), pSrs);
  EXPECT_EQ(unitText(kMsg), "");
}

// AREST has no once-stored copy, so at step 0 there is nothing to read. That is skipped without
// error or message, unlike a step that is not stored.
TEST(ARRECL, RestartAtStepZeroSkipsArraysWithoutKey) {
  testsupport::ScratchDir dir;
  Db db(classModel());
  ASSERT_EQ(db.init(kSmall, 22), 0);
  EXPECT_EQ(db.recall(dms::RECALL_RESTART, 0), 0);
  EXPECT_EQ(db.ptr("AREST"), 0);  // key 0: never booked
  EXPECT_EQ(db.ws().I8(db.ptr("ASRS")), -5);
  EXPECT_EQ(unitText(kMsg), "");
}

TEST(ARRECL, StepThatIsNotStoredFailsAtItsFirstArray) {
  testsupport::ScratchDir dir;
  Db db(dbbuild::coverageModel());
  ASSERT_EQ(db.init(front::TROV_ARNTAB, front::TROV_NMAX), 0);
  // Loads valid data first, so that the failing recall below can be shown to leave it alone.
  ASSERT_EQ(db.recall(dms::RECALL_RESULT, 2), 0);
  const int32_t pRelpa = db.ptr("RELPA");
  // Step 3 is not stored: RELPA (137) is the first result array; the arrays of step 2 stay.
  EXPECT_EQ(db.recall(dms::RECALL_RESULT, 3), -1);
  EXPECT_EQ(db.ptr("RELPA"), pRelpa);
  // TFLE (157) comes after RELPA (137), so the recall stops before reaching it and the step-2
  // value remains.
  EXPECT_EQ(db.ws().RWA(db.ptr("TFLE")), 2001.125);
  EXPECT_EQ(unitText(kMsg), "*** ERROR IN ARRECL ***\nOccured during recall  of: RELPA\n");
  // Unit 23 was given to INIRAF when the database was opened.
  EXPECT_NE(unitText(23), "");  // the library's own message
}

TEST(ARRECL, FailedBookingStopsTheRecall) {
  testsupport::ScratchDir dir;
  dbbuild::Model m = classModel();
  // The change must be made before Db writes the model. 250000 words cannot fit in a work space of
  // 200000, whatever else is booked.
  m.arrays[0].once.ints.assign(250000, 1);  // ASTRU: more words than the work space holds
  Db db(m);
  ASSERT_EQ(db.init(kSmall, 22), 0);
  // ASRS (12) is booked before ASTRU (14); ASPO (19) is never reached.
  EXPECT_EQ(db.recall(dms::RECALL_STRUCTURE, 1), -1);
  // A failed recall is not undone: arrays handled before the failure stay booked and filled.
  EXPECT_EQ(db.ws().I8(db.ptr("ASRS")), (int64_t{1} << 33) | 7);
  EXPECT_EQ(db.ptr("ASPO"), 0);
  const std::string booking = "*** ERROR IN ARBOOK ***\nInsufficient space for array ASTRU\n";
  // When booking fails, ARBOOK names the array and ARRECL adds only its heading. The line "Occured
  // during recall" belongs to failures in reading.
  EXPECT_EQ(unitText(kMsg), booking + "*** ERROR IN ARRECL ***\n");
  // The value -7 cannot be a pointer, so finding it again shows that ARREC1 leaves p untouched on
  // failure.
  int32_t ierr = 0, p = -7;
  dms::ARREC1(db.ws(), "ASTRU", p, 1, kRaf, kMsg, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(p, -7);
  EXPECT_EQ(unitText(kMsg), booking + "*** ERROR IN ARRECL ***\n" + booking + "*** ERROR IN ARREC1 ***\n");
}

TEST(ARRECL, WithoutBookKeepingNamesTheLastArray) {
  testsupport::ScratchDir dir;
  // The name last handled is the recall's own state, kept from an earlier recall.
  dms::recallState() = dms::RecallState{};
  // Names are held padded with blanks to 8 characters; the message prints this one without them.
  dms::recallState().lastName = "RELPA   ";
  // There is no Db in this test, so it has to reset the units itself at the end, after the message
  // text has been read.
  dms::WorkSpaceBlock block(20000);  // a data management without NUMRAF and KEYRAF
  int32_t e = 0;
  dms::DMSOPN_32(block.view(), 20000, -30, 0, kMsg, e);
  ASSERT_EQ(e, 0);
  dms::DMSANN(block.view(), 0, 0, 0);
  int32_t ierr = 0;
  dms::ARRECL(block.view(), dms::RECALL_RESULT, 1, kRaf, kMsg, ierr);
  EXPECT_EQ(ierr, -1);
  const std::string text = unitText(kMsg);
  const std::string tail = "*** ERROR IN ARRECL ***\nOccured during recall  of: RELPA\n";
  // Guards the subtraction below: with a text shorter than the tail, the unsigned difference would
  // wrap round and substr would throw.
  ASSERT_GE(text.size(), tail.size()) << text;
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
  // The state is global, so a name left here would turn up in the messages of later tests.
  dms::recallState() = dms::RecallState{};
  dms::unitReset();
}

TEST(ARRECL, UnknownInstruction) {
  testsupport::ScratchDir dir;
  Db db(classModel());
  ASSERT_EQ(db.init(kSmall, 22), 0);
  EXPECT_EQ(db.recall("**Recall result data**", 1), -1);
  EXPECT_EQ(unitText(kMsg), "*** ERROR IN ARRECL ***\nUnknown Instruction      : **Recall result data**\n");
}

// Array 102 is KEYRAF and the word patched is (19 - 1) * 10 + 2 = 182. The number 19 depends on
// the order of arrays in classModel and must follow any change there.
void patchI8Width(std::string& f) {
  // ASRS is database array 19 (MSTRU 11, the model's arrays from 12): word 2 of its KEYRAF row.
  putWordAt(f, dataOffset(f, 102, (19 - 1) * 10 + 2), 3);
}

TEST(ARRECL, RefusesAnI8RowOfOtherWidth) {
  testsupport::ScratchDir dir;
  Db db(classModel(), false, patchI8Width);
  // INIDMS accepts the altered row. It is refused only when ASRS, the first array of the structure
  // group, is recalled.
  ASSERT_EQ(db.init(kSmall, 22), 0);
  EXPECT_EQ(db.recall(dms::RECALL_STRUCTURE, 1), -1);
  EXPECT_EQ(unitText(kMsg), "*** ERROR IN ARRECL ***\nOccured during recall  of: ASRS\n");
}

TEST(ARREC1, RecallsOneArrayOrRefuses) {
  testsupport::ScratchDir dir;
  Db db(dbbuild::coverageModel());
  ASSERT_EQ(db.init(front::TROV_ARNTAB, front::TROV_NMAX), 0);
  dms::WorkSpace ws = db.ws();
  struct Row {
    const char* name;
    int32_t step;
    int32_t ierr;
    const char* text;  // on unit 17
  } rows[] = {
      {"TFLE", 2, 0, ""},
      {"NOPE", 1, 0, ""},  // not defined: ignored
      {"MSCRA", 1, -1, "*** ERROR IN ARREC1 ***\nError During Recallin Array: MSCRA\n"},  // key 0
      {"TFLE", 3, -1, "*** ERROR IN ARREC1 ***\nError During Recallin Array: TFLE\n"},   // step not stored
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.name) + " " + std::to_string(r.step));
    // The unit's text grows from row to row, so only the part behind this length belongs to the
    // current call.
    const std::size_t before = unitText(kMsg).size();
    int32_t ierr = 0, p = -7;
    dms::ARREC1(ws, r.name, p, r.step, kRaf, kMsg, ierr);
    EXPECT_EQ(ierr, r.ierr);
    EXPECT_EQ(unitText(kMsg).substr(before), r.text);
    // An undefined name also gives ierr 0, so success alone does not mean that p was set. The
    // pointer is checked for TFLE only.
    if (r.ierr == 0 && std::string(r.name) == "TFLE") {
      EXPECT_EQ(p, db.ptr("TFLE"));
      EXPECT_EQ(ws.RWA(p + 1), -2001.25);  // element 1, component 2 at step 2
    }
  }
}

TEST(ARGET, ReadsRecalledArraysByTheirStoredDimensions) {
  testsupport::ScratchDir dir;
  Db db(dbbuild::coverageModel());
  ASSERT_EQ(db.init(front::TROV_ARNTAB, front::TROV_NMAX), 0);
  ASSERT_EQ(db.recall(dms::RECALL_STRUCTURE, 1), 0);
  ASSERT_EQ(db.recall(dms::RECALL_GLOBAL, 1), 0);
  ASSERT_EQ(db.recall(dms::RECALL_RESULT, 4), 0);
  // The last two rows differ only in j and k and expect the same value: for an array without
  // stored dimensions only i counts.
  struct Row {
    const char* name;
    int64_t i, j, k;
    double value;
  } rows[] = {
      {"TMIDFO", 3, 7, 1, 4007.1875},  // (6, NEL): component 3 of element 7 at step 4
      {"MGLRES", 2, 4, 1, 2},          // (13, 5): load case of step 4
      {"MGLRES", 10, 3, 1, 0},         // step 3 is not stored
      {"TGLRES", 1, 5, 1, 2.5},
      {"TGEPA", 10, 3, 1, 0.46875},    // (20, 6): box B - web thickness
      {"MELEX", 6, 1, 1, 201},         // no dimensions: element i
      {"MELEX", 6, 9, 9, 201},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    int32_t ierr = 0;
    EXPECT_EQ(dms::ARGET(db.ws(), r.name, r.i, r.j, r.k, kMsg, ierr), r.value);
    EXPECT_EQ(ierr, 0);
  }
  int32_t ierr = 0;
  // The returned 0.0 alone does not show an error, as the MGLRES row above reads a true 0 with
  // ierr 0. A caller has to look at ierr.
  EXPECT_EQ(dms::ARGET(db.ws(), "TMIDFO", 7, 1, 1, kMsg, ierr), 0.0);  // i beyond d1
  EXPECT_EQ(ierr, -1);
}

// Compares the work space as a whole after the six recalls, book-keeping and pointers included, so
// a wrongly swapped word shows up even in an array that is not sampled below.
TEST(ARRECL, BigEndianTwinGivesTheSameWords) {
  testsupport::ScratchDir dir;
  const dbbuild::Model m = classModel();
  std::vector<std::vector<int32_t>> images;
  for (bool big : {false, true}) {
    SCOPED_TRACE(big);
    // The two files share one directory and need different names. Each Db is closed at the end of
    // its pass, which frees unit 22 for the next.
    Db db(m, big, nullptr, big ? "be.raf" : "le.raf");
    ASSERT_EQ(db.init(kSmall, 22), 0);
    for (std::string_view g : {dms::RECALL_STRUCTURE, dms::RECALL_CONTROL, dms::RECALL_GLOBAL, dms::RECALL_EXCLUSIVE,
                               dms::RECALL_RESULT, dms::RECALL_RESTART})
      ASSERT_EQ(db.recall(g, 2), 0);
    dms::WorkSpace ws = db.ws();
    EXPECT_EQ(ws.I8(db.ptr("ASRS")), (int64_t{2} << 33) | 7);
    EXPECT_EQ(ws.RWA(db.ptr("AEXCL")), 0.1);
    EXPECT_EQ(ws.R4(db.ptr("AGLOB")), 1.5f);
    int32_t e = 0;
    // The model is given 9.81f, but the result must equal the double 9.81; the plainly widened
    // float, about 9.8100004, would fail.
    EXPECT_EQ(dms::GTTSTR(dms::namedIntArray(ws, "MSTRU", kMsg, e), "GRAV", kMsg, e), 9.81);
    const int64_t used = dms::DMSCTL(ws, dms::dmsctl::kNextFree);  // everything in use lies below
    images.emplace_back(used);
    std::memcpy(images.back().data(), ws.bytes(1, used), static_cast<std::size_t>(used) * 4);
  }
  ASSERT_EQ(images[0].size(), images[1].size());
  EXPECT_EQ(images[0], images[1]);
}

TEST(GTSTRU, ParametersOfTheDatabase) {
  testsupport::ScratchDir dir;
  // Declared before db, so the stream still exists while the destructor of Db closes and resets
  // the units.
  std::ostringstream screen;
  Db db(dbbuild::coverageModel());
  dms::consoleRedirect(nullptr, &screen);
  ASSERT_EQ(db.init(front::TROV_ARNTAB, front::TROV_NMAX), 0);
  ASSERT_EQ(db.recall(dms::RECALL_STRUCTURE, 1), 0);
  int32_t ierr = 0;
  dms::WorkSpace mstru = dms::namedIntArray(db.ws(), "MSTRU", kMsg, ierr);
  EXPECT_EQ(dms::GTSTRU(mstru, "NEL", kMsg, ierr), 8);
  // Lower case finds the parameter in this form of MSTRU. In the positional form, tested below, it
  // does not.
  EXPECT_EQ(dms::GTSTRU(mstru, "lststo", kMsg, ierr), 5);
  EXPECT_EQ(dms::GTTSTR(mstru, "RHOW", kMsg, ierr), 1025.0);
  EXPECT_EQ(dms::GTSTRU(mstru, "LUNRAF", kMsg, ierr), 0);  // may-add: silently 0
  // LUNRAF is not yet in the list, so this call adds it and uses one of the 64 free places.
  dms::PTSTRU(mstru, "LUNRAF", 22, kMsg, ierr);
  dms::PTSTRU(mstru, "iXaxDef", 3, kMsg, ierr);
  EXPECT_EQ(dms::GTSTRU(mstru, "LUNRAF", kMsg, ierr), 22);
  EXPECT_EQ(dms::GTSTRU(mstru, "IXAXDEF", kMsg, ierr), 3);
  EXPECT_EQ(ierr, 0);
  // Room for 64 added names: 15 + 64 = 79 identifiers; two were added above.
  for (int i = 0; i < 62; ++i) dms::PTSTRU(mstru, "X" + std::to_string(i), i, kMsg, ierr);
  EXPECT_EQ(ierr, 0);
  // The 80th identifier: 15 from the database, 2 added above and 62 from the loop already make 79.
  dms::PTSTRU(mstru, "ONEMORE", 1, kMsg, ierr);
  EXPECT_EQ(ierr, -1);
  // The list's own lines go to its unit (L(2) = 0: the screen), PTSTRU's to the unit it is given.
  EXPECT_EQ(unitText(kMsg), "\n  *** ERROR IN PTSTRU ***\n      PARAMETER NOT FOUND:ONEMORE\n      LEAVING PTSTRU\n\n\n\n");
  EXPECT_EQ(screen.str(), "\n  *** ERROR IN IDADD  ***\n\n    Number of IDS exceeds maximum of :     79\n");
}

TEST(GTSTRU, PositionalParametersOfTheDatabase) {
  testsupport::ScratchDir dir;
  dbbuild::Model m = classModel();
  m.mstruForm = dbbuild::MstruForm::Positional;
  m.reals.clear();  // no PRNTAB name
  m.ints.push_back({"NMOVNP", 77});
  Db db(m);
  ASSERT_EQ(db.init(kSmall, 22), 0);
  ASSERT_EQ(db.recall(dms::RECALL_STRUCTURE, 1), 0);
  int32_t ierr = 0;
  dms::WorkSpace mstru = dms::namedIntArray(db.ws(), "MSTRU", kMsg, ierr);
  EXPECT_EQ(mstru.nwords(), 200);
  EXPECT_EQ(dms::GTSTRU(mstru, "NEL", kMsg, ierr), 2);
  // The two extra characters do not matter: the name is matched on its first six, NMOVNP.
  EXPECT_EQ(dms::GTSTRU(mstru, "NMOVNPXX", kMsg, ierr), 77);
  EXPECT_EQ(dms::GTTSTR(mstru, "GRAV", kMsg, ierr), 0.0);  // not a PRNTAB name: silently 0
  EXPECT_EQ(dms::GTSTRU(mstru, "nel", kMsg, ierr), 0);      // case counts
  dms::PTSTRU(mstru, "NNP", 12, kMsg, ierr);
  EXPECT_EQ(dms::GTSTRU(mstru, "NNP", kMsg, ierr), 12);
  EXPECT_EQ(ierr, 0);
  // The positional form cannot take new names. The same call succeeds on the identifier list of
  // the test above.
  dms::PTSTRU(mstru, "LUNRAF", 22, kMsg, ierr);
  EXPECT_EQ(ierr, -1);
  // ARGET refuses 8-byte integers.
  ierr = 0;
  // ASRS was booked by the structure recall, so the refusal is about its type and not about a
  // missing array.
  EXPECT_EQ(dms::ARGET(db.ws(), "ASRS", 1, 1, 1, kMsg, ierr), 0.0);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(unitText(kMsg), "\n  *** ERROR IN PTSTRU ***\n      PARAMETER NOT FOUND:LUNRAF\n      LEAVING PTSTRU\n\n\n\n"
                            "\n  *** ERROR IN ARGET ***\n");
}

TEST(GTHEAD, TitleOfTheDatabaseAsWavprofReadsIt) {
  testsupport::ScratchDir dir;
  dbbuild::Model m = classModel();
  m.titleWidth = 256;
  // The second line fills the whole width of 256, which shows that no character is lost at the
  // end; the other two show the padding with blanks.
  m.title = {"Wave kinematics check", std::string(256, 'w'), "third line"};
  constexpr std::array<std::string_view, 13> table = {"", "", "", "", "", "", "", "", "", "", "MSCRA", "ICTEXT", "MSTRU"};
  Db db(m);
  // With 13 slots, only ICTEXT and MSTRU of this database are known by name, and the model's own
  // arrays are left out.
  ASSERT_EQ(db.init(table, 13), 0);
  ASSERT_EQ(db.recall(dms::RECALL_STRUCTURE, 1), 0);
  int32_t ierr = 0;
  dms::WorkSpace ictext = dms::namedIntArray(db.ws(), "ICTEXT", kMsg, ierr);
  // The lines are given their full width of 256 before the call, and count goes in as the number
  // of lines provided.
  std::vector<std::string> lines(3, std::string(256, ' '));
  int32_t count = 3;
  dms::GTHEAD(ictext, ictext.IWA(1), lines, count, kMsg, ierr);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(lines[0], dms::fxtext("Wave kinematics check", 256));
  EXPECT_EQ(lines[1], std::string(256, 'w'));
  EXPECT_EQ(lines[2], dms::fxtext("third line", 256));
}

}  // namespace
