// The builder's files checked byte by byte against the file layout worked out by hand, its model
// checks, the model description and the command-line tool.
#include "dbbuild/dbbuild.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>
#include <string>

#include "dbbuild/rawfile_testing.h"
#include "dms/failure.h"
#include "testsupport/testsupport.h"

namespace {

using dbbuild::testing::entryOffset;
using dbbuild::testing::wordAt;

// MSTRU (one parameter), a 300-element "DP" array and a one-integer array.
dbbuild::Model smallModel() {
  dbbuild::Model m;
  m.ints = {{"NEL", 1}};
  std::vector<double> dp;
  // The values are halves from 0.5 to 150.0, which binary reals hold exactly, so tests can compare
  // them with ==. Their 600 words also make the array span several records.
  for (int i = 1; i <= 300; ++i) dp.push_back(i * 0.5);
  m.addReals("ADP300", dp, "STRU", "DP");
  m.addInts("AONE", {42});
  // The eight bytes all differ, so a swap of bytes within a word or of the two words shows in the
  // file.
  m.addInts("ALONG", {0x0102030405060708}, "STRU", "I8");
  return m;
}

// Writes the model with the given byte order and returns the file's bytes. A failed write is
// reported with its error but does not stop the caller, which goes on with whatever the file then
// holds. Callers create a ScratchDir first, since they pass bare file names.
std::string write(const dbbuild::Model& m, const std::string& file, bool big = false) {
  dbbuild::WriteOptions o;
  o.bigEndian = big;
  std::string err;
  EXPECT_TRUE(dbbuild::writeDatabase(m, file, o, err)) << err;
  return testsupport::readFile(file);
}

TEST(WriteDatabase, LayoutWorkedOutByHand) {
  testsupport::ScratchDir dir;
  const std::string f = write(smallModel(), "small.raf");
  // Stored once: NUMRAF, KEYRAF, IARRNM (keys 101-103), MSTRU 104, ADP300 105, AONE 106, ALONG 107.
  // MFP area: ceil(107/64) = 2 blocks, records 3-6. Arrays from record 7: NUMRAF 1 record,
  // KEYRAF 17 rows x 10 words = 2, IARRNM 34 words = 1, MSTRU 3 identifiers (capacity 67, o = 67,
  // 67 + 5 + 134 = 206 words) = 2, ADP300 600 words = 5, AONE 1, ALONG 2 words = 1: next free 20.
  struct Col {
    // Columns count from 1, as in a printed layout, so the comparison below subtracts 1. The width
    // must equal the length of the text, blanks included, or substr returns a piece that cannot
    // match.
    int col, width;
    const char* text;
  } cols[] = {
      {1, 8, "QUENDO  "},        {9, 8, "   2   1"},  {17, 40, "PC / DIGITAL Visual Fortran             "},
      {57, 4, "  14"},           {61, 16, "20240101  000000"}, {109, 8, "   0   0"},
      {117, 8, "       3"},      {125, 8, "     107"},  {133, 8, "     107"},
      {141, 8, "      20"},      {161, 8, "       4"},  {169, 8, "     512"},
  };
  for (const Col& c : cols) {
    SCOPED_TRACE(c.col);
    EXPECT_EQ(f.substr(static_cast<std::size_t>(c.col - 1), static_cast<std::size_t>(c.width)), c.text);
  }
  // Array 101: block 2, entry 37, words 145-148 of the block (record 5 starts at byte 2048).
  EXPECT_EQ(entryOffset(101, 1), 2048u + 144 * 4);
  // Words 3 and 4 both hold the length, 20 words for NUMRAF. Entry 37 of the block starts after 36
  // entries of 4 words, hence word index 144.
  const int32_t e101[] = {7, 1, 20, 20};
  for (int w = 1; w <= 4; ++w) EXPECT_EQ(wordAt(f, 2048 + 144 * 4 + static_cast<std::size_t>(w - 1) * 4), e101[w - 1]);
  // Records of each array: the next array's first record minus its own.
  struct Entry {
    // The count is in values for ADP300 (300 of type 3, not 600 words) but in 4-byte words for
    // ALONG, whose single 8-byte integer is entered as type 1 with count 2. The addresses follow
    // from the record counts: 8 + 2 = 10, 10 + 1 = 11, 11 + 2 = 13, 13 + 5 = 18, 18 + 1 = 19.
    int32_t key, address, type, count;
  } entries[] = {{102, 8, 1, 170}, {103, 10, 1, 34}, {104, 11, 1, 206}, {105, 13, 3, 300}, {106, 18, 1, 1}, {107, 19, 1, 2}};
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.key);
    EXPECT_EQ(wordAt(f, entryOffset(e.key, 1)), e.address);
    EXPECT_EQ(wordAt(f, entryOffset(e.key, 2)), e.type);
    EXPECT_EQ(wordAt(f, entryOffset(e.key, 4)), e.count);
  }
  // IARRNM: MSTRU is array 11, words 21 and 22.
  EXPECT_EQ(wordAt(f, (10 - 1) * 512 + 20 * 4), 47535452);
  // A name is packed as two decimal digits a character, its ASCII code less 30, with 00 in unused
  // places: M is 77 and gives 47, U is 85 and gives 55. Four characters fill a word, so MSTRU
  // needs a second word, 55000000.
  EXPECT_EQ(wordAt(f, (10 - 1) * 512 + 21 * 4), 55000000);
  // NUMRAF and the KEYRAF rows of MSTRU (11) and ALONG (14).
  const int32_t numraf[] = {7, 0, 0, 7, 0, 0, 10, 17, 8, 100, 100, 0};
  // NUMRAF starts at record 7, which is byte 6 * 512; words are numbered from 1 and offsets from
  // 0, here and in the loops below.
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(wordAt(f, 6 * 512 + static_cast<std::size_t>(k - 1) * 4), numraf[k - 1]) << k;
  const int32_t mstruRow[] = {1, 1, 206, 1, 4, 0, 0, 0, 0, 0}, alongRow[] = {4, 2, 1, 1, 7, 0, 0, 0, 0, 0};
  // A row has 10 words, so row 11 starts at word index 100 and row 14 at 130. The second lies past
  // the 128 words of the first record, which the flat offset allows because an array's records
  // follow one another. Word 3 of ALONG's row is 1 although its directory entry counts 2 words.
  for (int w = 1; w <= 10; ++w) {
    EXPECT_EQ(wordAt(f, 7 * 512 + static_cast<std::size_t>(100 + w - 1) * 4), mstruRow[w - 1]) << w;
    EXPECT_EQ(wordAt(f, 7 * 512 + static_cast<std::size_t>(130 + w - 1) * 4), alongRow[w - 1]) << w;
  }
  // MSTRU: marker, offset, L(1) = 67, L(2) = 0, L(3) = 3, fold and may-add flags, NEL packed.
  const std::size_t m = 10 * 512;
  EXPECT_EQ(wordAt(f, m), -1);
  EXPECT_EQ(wordAt(f, m + 4), 67);
  EXPECT_EQ(wordAt(f, m + 8), 1);  // value of identifier 3, NEL
  // The first 67 words are room for values, so this list starts at word index 67, the offset
  // stored as the second value. It ends with the value count 3 and the two flags.
  const int32_t list[] = {67, 0, 3, 1, 1};
  for (int j = 1; j <= 5; ++j) EXPECT_EQ(wordAt(f, m + static_cast<std::size_t>(67 + j - 1) * 4), list[j - 1]) << j;
  // Names follow the 5 list words, two words each. Identifier 3 therefore starts at word index 67
  // + 5 + 2 * 2 = 76, which is 67 + 10 - 1.
  EXPECT_EQ(wordAt(f, m + static_cast<std::size_t>(67 + 10 - 1) * 4), 48394600);  // "NEL"
  // The 8-byte integer: low word first.
  EXPECT_EQ(wordAt(f, 18 * 512), 0x05060708);
  EXPECT_EQ(wordAt(f, 18 * 512 + 4), 0x01020304);
}

// Writes one model in both byte orders. Record positions are the same in the two files, so the
// offsets worked out for the little-endian file serve here too.
TEST(WriteDatabase, BigEndianTwin) {
  testsupport::ScratchDir dir;
  const std::string le = write(smallModel(), "le.raf"), be = write(smallModel(), "be.raf", true);
  ASSERT_EQ(le.size(), be.size());
  // Columns 17 to 60 cover the platform name (40) and the number after it (4). They are text and
  // therefore read the same way in either byte order.
  EXPECT_EQ(be.substr(16, 44), "HP PA-Risc / HP-UX                         8");
  auto bigWord = [&](std::size_t off) {
    // Each byte goes through unsigned char first: where char is signed, a byte of 0x80 or more
    // would otherwise extend its sign over the higher bytes of the word.
    return static_cast<int32_t>((static_cast<uint32_t>(static_cast<unsigned char>(be[off])) << 24) |
                                (static_cast<uint32_t>(static_cast<unsigned char>(be[off + 1])) << 16) |
                                (static_cast<uint32_t>(static_cast<unsigned char>(be[off + 2])) << 8) |
                                static_cast<uint32_t>(static_cast<unsigned char>(be[off + 3])));
  };
  EXPECT_EQ(bigWord(entryOffset(101, 1)), 7);
  EXPECT_EQ(bigWord(entryOffset(105, 3)), 300);
  EXPECT_EQ(bigWord(6 * 512 + 9 * 4), 100);      // NUMRAF word 10
  // The explicit length 8 is needed because the expected bytes contain zeros, at which a plain C
  // string would end. An 8-byte value is reversed as a whole, not word by word, so its high word
  // comes first.
  EXPECT_EQ(be.substr(12 * 512, 8), std::string("\x3f\xe0\0\0\0\0\0\0", 8));  // 0.5
  EXPECT_EQ(be.substr(18 * 512, 8), std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8));  // most significant first
}

TEST(CheckModel, RefusesWhatADatabaseCannotHold) {
  struct Row {
    // The change is a plain function pointer, so the lambdas below can capture nothing and work
    // only on the model passed in. In the braces of a Values, integers come first and reals
    // second.
    const char* what;
    void (*change)(dbbuild::Model&);
    const char* error;
  } rows[] = {
      {"scratch name", [](dbbuild::Model& m) { m.arrays.push_back({"TSCRA", "RE", "STRU", 0, 0, {{}, {1}}, {}}); },
       "array TSCRA: scratch arrays are never stored"},
      {"scratch class", [](dbbuild::Model& m) { m.arrays.push_back({"AX", "IN", "SCRA", 0, 0, {{1}, {}}, {}}); },
       "array AX: class SCRA is not stored"},
      {"unknown type", [](dbbuild::Model& m) { m.arrays.push_back({"AX", "R8", "STRU", 0, 0, {{}, {1}}, {}}); },
       "array AX: unknown type R8"},
      {"wrong kind", [](dbbuild::Model& m) { m.arrays.push_back({"AX", "IN", "STRU", 0, 0, {{}, {1}}, {}}); },
       "array AX: values of the wrong kind for its type"},
      {"name twice", [](dbbuild::Model& m) { m.arrays.push_back({"AONE", "IN", "STRU", 0, 0, {{1}, {}}, {}}); },
       "array AONE: name taken (MSTRU and ICTEXT come from parameters and title)"},
      {"own MSTRU", [](dbbuild::Model& m) { m.arrays.push_back({"MSTRU", "IN", "STRU", 0, 0, {{1}, {}}, {}}); },
       "array MSTRU: name taken (MSTRU and ICTEXT come from parameters and title)"},
      {"per-step lengths",
       [](dbbuild::Model& m) {
         // The copy stored once has 2 reals and the one for each step has 1, so the lengths
         // disagree although neither is empty.
         m.arrays.push_back({"AX", "RE", "S+PO", 0, 0, {{}, {1, 2}}, [](int32_t) { return dbbuild::Values{{}, {1}}; }});
       },
       "array AX: every copy must have the same length, at least 1"},
      {"step 1 not stored",
       [](dbbuild::Model& m) {
         // Steps 2 and 3 are distinct and within 1..3, so the missing step 1 is the one part of
         // the rule that is broken.
         m.lastStep = 3;
         m.storedSteps = {2, 3};
       },
       "stored steps must be distinct, within 1..laststep, and include step 1"},
      {"parameter twice (case folded)", [](dbbuild::Model& m) { m.ints.push_back({"nel", 3}); },
       "parameter nel given twice"},
      {"positional name outside PRNTAB",
       [](dbbuild::Model& m) {
         m.mstruForm = dbbuild::MstruForm::Positional;
         m.ints.push_back({"LUNRAF", 22});
       },
       "parameter LUNRAF has no place in a positional MSTRU"},
      {"Trov parameter missing", [](dbbuild::Model& m) { m.forTrov = true; },
       "Trov reads parameter LSTSTO, which is missing"},
  };
  // Each row starts from a fresh small model, so changes do not add up. The exact error text is
  // compared because a refusal for some other reason would also return false.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    dbbuild::Model m = smallModel();
    r.change(m);
    std::string error;
    EXPECT_FALSE(dbbuild::checkModel(m, error));
    EXPECT_EQ(error, r.error);
  }
  // Every array of the display mesh is scratch, as are MSCRA, TSCRA and MNSKIP.
  std::string error;
  for (std::string_view name : {"MESHPR", "CRODAT", "ECCVEC", "MASTEL", "ETA", "YZLOC", "VRTXPR", "MPART", "MPPOLY",
                                "MPRINP", "MPRIEL", "MPARTNEW", "MPMPART", "MPARTTYP", "MZNN2SNP", "MNPCEX", "MPNPCX",
                                "EXPCOO", "T0ROT", "ROTDIS", "MNSKIP", "MSCRA"}) {
    SCOPED_TRACE(name);
    dbbuild::Model m = smallModel();
    // The values are good integers for the default type IN, which leaves the name as the reason
    // for the refusal.
    m.addInts(std::string(name), {1});
    EXPECT_FALSE(dbbuild::checkModel(m, error));
    EXPECT_EQ(error, "array " + std::string(name) + ": scratch arrays are never stored");
  }
  // The presets pass Trov's checks; a coverage model without NWMNPC does not.
  for (const dbbuild::Model& m : {dbbuild::jacketModel(), dbbuild::coverageModel({true, true}), dbbuild::largeModel(3, 2)})
    EXPECT_TRUE(dbbuild::checkModel(m, error)) << error;
  // Taking out one parameter by name and comparing the exact error shows that this parameter is
  // the one missed.
  dbbuild::Model m = dbbuild::coverageModel();
  std::erase_if(m.ints, [](const dbbuild::IntParam& p) { return p.name == "NWMNPC"; });
  EXPECT_FALSE(dbbuild::checkModel(m, error));
  EXPECT_EQ(error, "Trov reads parameter NWMNPC, which is missing");
}

// The model's finders and makers; what is missing, or values of the other kind than the type, is
// a broken contract that names the array or parameter and the caller's place.
TEST(Model, FindsAndMakesItsArrays) {
  dbbuild::Model m;
  m.ints = {{"NEL", 2}};
  m.addInts("AINT", {1, 2});
  m.addReals("ADP", {0.5}, "GLOB", "DP").withDims(1, 1);
  // The maker returns the step number itself, so the value read back shows which step it was asked
  // for.
  m.addPerStep("APOST", "IN", [](int32_t s) { return dbbuild::Values{{s}, {}}; });
  std::string error;
  EXPECT_TRUE(dbbuild::checkModel(m, error)) << error;
  EXPECT_EQ(m.array("AINT").once.ints, (std::vector<int64_t>{1, 2}));
  // Joining class and type checks both in one comparison, here the defaults STRU and IN of
  // addInts.
  EXPECT_EQ(m.array("AINT").cls + m.array("AINT").type, "STRUIN");
  // dp is read before removeArray below takes ADP out of the model; it must not be used after
  // that.
  const dbbuild::Array& dp = m.array("ADP");
  EXPECT_EQ(dp.cls + dp.type + std::to_string(dp.d1) + std::to_string(dp.d2), "GLOBDP11");
  EXPECT_EQ(m.array("APOST").cls, "POST");
  EXPECT_EQ(m.array("APOST").atStep(3).ints, std::vector<int64_t>{3});
  EXPECT_EQ(m.param("NEL"), 2);
  // The fallback 7 differs from the stored 2, so the two calls show that it is used just for a
  // missing parameter.
  EXPECT_EQ(m.paramOr("NEL", 7), 2);
  EXPECT_EQ(m.paramOr("NNP", 7), 7);
  m.removeArray("ADP");
  EXPECT_EQ(m.findArray("ADP"), nullptr);
  EXPECT_EQ(m.arrays.size(), 2u);

  // Turns a broken contract into its message so that rows can compare text. An exception of
  // another type is not caught and fails the test.
  auto failure = [](const std::function<void()>& f) -> std::string {
    try {
      f();
    } catch (const dms::ContractViolation& e) {
      return e.what();
    }
    return "no failure";
  };
  const std::string here = std::string(" (") + __FILE__ + ":";
  struct Row {
    std::function<void()> call;
    // Where the caller's place is checked, the call and its __LINE__ must stay on one source line,
    // or the expected number is wrong. A line of -1 means that just the message is compared, not
    // the place.
    int line;
    std::string what;
  } rows[] = {
      {[&] { m.array("ADP"); }, __LINE__, "the model has no array ADP"},
      {[&] { m.param("NNP"); }, __LINE__, "the model has no integer parameter NNP"},
      {[&] { m.addInts("AX", {1}, "STRU", "RE"); }, -1, "integers for array AX of type RE"},
      {[&] { m.addReals("AX", {1}, "STRU", "I8"); }, -1, "reals for array AX of type I8"},
  };
  for (const Row& r : rows) {
    const std::string what = failure(r.call);
    // The full message is the text, then the file and line in parentheses. Without a line, the
    // text and the 2 characters that open the parenthesis are compared.
    if (r.line > 0) EXPECT_EQ(what, r.what + here + std::to_string(r.line) + ")");
    else EXPECT_EQ(what.substr(0, r.what.size() + 2), r.what + " (");
  }
  // The two refused additions must leave the model as it was, with AINT and APOST.
  EXPECT_EQ(m.arrays.size(), 2u);
}

TEST(RafKey, KeysOfOnceAndPerStepArrays) {
  // Coverage: 19 arrays stored once, 4 per-step result arrays (RELPA third of them), steps 1-5
  // with step 3 not stored.
  const dbbuild::Model m = dbbuild::coverageModel();
  // Arrays stored once take keys 101 to 119; a per-step array has key 119 + 4 * (step - 1) + its
  // position. RELPA at step 2 gives 119 + 4 + 3 = 126, and TELRES, the fourth, at step 5 gives 119
  // + 16 + 4 = 139. Step 3 thus keeps its four keys though it is not stored, and asking for it
  // returns 0. The step is ignored for an array stored once, as MSTRU shows; a per-step array at
  // step 0 has no key.
  struct Row {
    const char* name;
    int32_t step, key;
  } rows[] = {{"NUMRAF", 0, 101}, {"MSTRU", 2, 104}, {"TGLRES", 0, 119}, {"TFLE", 1, 120},
              {"RELPA", 2, 126}, {"RELPA", 3, 0},  {"TELRES", 5, 139}, {"TFLE", 0, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.name) + " " + std::to_string(r.step));
    EXPECT_EQ(dbbuild::rafKey(m, r.name, r.step), r.key);
  }
}

// The command-line tool, from the build folder.
int tool(const std::string& args) {
  // The shell sends the tool's error output to err.txt in the current folder, replacing that of
  // the run before. Tests compare the returned status just with 0, since its other values depend
  // on the platform.
  const std::string cmd = (testsupport::binaryDir() / "dbbuild" / "zpdbbuild").string() + " " + args + " 2>err.txt";
  return std::system(cmd.c_str());
}

TEST(Zpdbbuild, PresetsAndModelDescriptions) {
  testsupport::ScratchDir dir;
  ASSERT_EQ(tool("--preset coverage-times tool.raf"), 0);
  // The strings are compared inside EXPECT_TRUE, so a mismatch does not print two binary files.
  // Equal bytes also require a header that does not depend on the time of the run.
  EXPECT_TRUE(testsupport::readFile("tool.raf") == write(dbbuild::coverageModel({.stepTimes = true}), "lib.raf"));
  testsupport::writeFile("model.txt",
                         "# one array per kind of line\n"
                         "laststep 2\n"
                         "int NEL 1\n"
                         "real GRAV 9.81\n"
                         "title Model from a description\n"
                         "array ADP300 DP STRU\n"
                         "once 0.5 1\n");
  std::string text = testsupport::readFile("model.txt");
  // The once line already holds values 1 and 2, so the loop starts at 3. It breaks the line after
  // every tenth value, which makes the parser carry one list over many lines. Six decimals print
  // these halves exactly.
  for (int i = 3; i <= 300; ++i) text += std::to_string(i * 0.5) + (i % 10 == 0 ? "\n" : " ");
  // The ALONG value is 0x0102030405060708 in decimal; it lies above 2^53 and a double cannot hold
  // it, so it must be read as an integer. For APOST, the star gives values for the steps at large
  // and the later line replaces those of step 2.
  text += "\narray AONE IN STRU\nonce 42\narray ALONG I8 STRU\nonce 72623859790382856\n"
          "array APOST RE POST 2 1\nstep * 1 2\nstep 2 3 4\n";
  testsupport::writeFile("model.txt", text);
  ASSERT_EQ(tool("--model model.txt --big-endian desc.raf"), 0) << testsupport::readFile("err.txt");

  dbbuild::Model m;
  std::string error;
  ASSERT_TRUE(dbbuild::parseModel(text, m, error)) << error;
  // The description names no stored steps, so laststep 2 stands for both 1 and 2.
  EXPECT_EQ(m.storedSteps, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(m.title, (std::vector<std::string>{"Model from a description"}));
  // Stops the test on a wrong count, because the lines below index the arrays directly.
  ASSERT_EQ(m.arrays.size(), 4u);
  EXPECT_EQ(m.arrays[0].once.reals.size(), 300u);
  EXPECT_EQ(m.arrays[0].once.reals[299], 150.0);
  EXPECT_EQ(m.arrays[2].once.ints[0], 0x0102030405060708);
  EXPECT_EQ(m.arrays[3].atStep(1).reals, (std::vector<double>{1, 2}));
  EXPECT_EQ(m.arrays[3].atStep(2).reals, (std::vector<double>{3, 4}));
  dbbuild::WriteOptions big;
  big.bigEndian = true;
  ASSERT_TRUE(dbbuild::writeDatabase(m, "lib.raf", big, error)) << error;
  // The tool and the library start from the same text, so this ties the tool's --model and
  // --big-endian handling to parseModel and writeDatabase.
  EXPECT_TRUE(testsupport::readFile("desc.raf") == testsupport::readFile("lib.raf"));
}

TEST(Zpdbbuild, RefusesBadInput) {
  testsupport::ScratchDir dir;
  testsupport::writeFile("bad.txt", "laststep 2\nfrob 1\n");
  testsupport::writeFile("badvalue.txt", "array AX IN STRU\nonce 1 2.5\n");
  struct Row {
    const char* args;
    const char* firstLine;
  } rows[] = {
      {"--model bad.txt out.raf", "zpdbbuild: bad.txt: line 2: unknown statement frob"},
      {"--model badvalue.txt out.raf", "zpdbbuild: badvalue.txt: line 2: not an integer: 2.5"},
      {"--preset nosuch out.raf", "zpdbbuild: unknown preset nosuch"},
      // A count is a whole number of 1 or more, in digits, that fits a 32-bit word.
      {"--preset large --elements 0 out.raf", "zpdbbuild: --elements takes a count of 1 or more: 0"},
      {"--preset large --elements -3 out.raf", "zpdbbuild: --elements takes a count of 1 or more: -3"},
      {"--preset large --elements 1e9 out.raf", "zpdbbuild: --elements takes a whole number written in digits: 1e9"},
      {"--preset large --elements 99999999999 out.raf",
       "zpdbbuild: --elements takes a count of at most 2147483647: 99999999999"},
      {"--preset large --steps 2x out.raf", "zpdbbuild: --steps takes a whole number written in digits: 2x"},
      {"--preset jacket", "zpdbbuild: give one preset or model and an output"},
      {"--model missing.txt out.raf", "zpdbbuild: cannot read missing.txt"},
  };
  // The rows share one folder, so an output left by a refused run would also fail the rows after
  // it.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.args);
    EXPECT_NE(tool(r.args), 0);
    const std::string err = testsupport::readFile("err.txt");
    // Just the first line is fixed; more may follow it. Without a line break, find returns npos
    // and the whole text is compared.
    EXPECT_EQ(err.substr(0, err.find('\n')), r.firstLine);
    EXPECT_FALSE(std::filesystem::exists("out.raf"));
  }
}

}  // namespace
