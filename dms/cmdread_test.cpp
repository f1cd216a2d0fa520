#include "dms/cmdread.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "dms/fii.h"
#include "dms/fixtext.h"
#include "dms/luntab.h"
#include "testsupport/testsupport.h"

namespace {

using namespace dms;

constexpr int32_t kCmd = 18;  // the command-file unit
constexpr int32_t kMsg = 17;  // the message unit (fort.17)

// One token-list entry: type, value and trimmed text.
struct Entry {
  int32_t type;
  double value;
  std::string text;
  bool operator==(const Entry&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Entry& e) {
  return o << "{" << e.type << ", " << e.value << ", \"" << e.text << "\"}";
}

// Every test works in its own scratch folder on a fresh unit table and reader; token lists of
// 100 entries of 80 characters, as Trov gives them.
class CmdRead : public ::testing::Test {
 protected:
  void SetUp() override {
    unitReset();
    fiiReset();
    consoleRedirect(&in, &out, &err);
    itype.assign(100, 0);
    rval.assign(100, 0.0);
    cval.assign(100, std::string(80, ' '));
  }
  void TearDown() override {
    unitReset();
    fiiReset();
  }
  // Writes the command file, opens it on unit 18 and sets up the reader on it.
  void openCommands(const std::string& text) {
    testsupport::writeFile("cmd.txt", text);
    UnitOpenSpec spec;
    spec.name = "cmd.txt";
    spec.status = "OLD";
    ASSERT_EQ(unitOpen(kCmd, spec), 0);
    int32_t ierr = 0;
    INIFII(kCmd, kMsg, ierr);
    ASSERT_EQ(ierr, 0);
  }
  std::string messages() {
    unitFlushAll();
    return std::filesystem::exists("fort.17") ? testsupport::readFile("fort.17") : std::string();
  }
  void rdmix(int32_t& ntok, int32_t& ierr) { RDMIX(ntok, itype, rval, cval, kCmd, kMsg, ierr); }
  void genRdmix(int32_t& ntok, std::string& key, int32_t& ierr) { GEN_RDMIX(ntok, itype, rval, cval, key, kMsg, ierr); }
  // Types, values and trimmed texts of entries 1..n.
  std::vector<Entry> entries(int32_t n) const {
    std::vector<Entry> v;
    for (int32_t k = 0; k < n; ++k) v.push_back({itype[k], rval[k], std::string(fxtrim(cval[k]))});
    return v;
  }

  testsupport::ScratchDir dir;
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  std::vector<int32_t> itype;
  std::vector<double> rval;
  std::vector<std::string> cval;
};

TEST_F(CmdRead, RdmixLines) {
  struct Row {
    const char* name;
    std::string line;
    std::vector<Entry> want;
  };
  const Row rows[] = {
      {"keyword and numbers", "LOADC 3 2.5", {{3, 0, "LOADC"}, {1, 3, ""}, {2, 2.5, ""}}},
      // PI alone is a word, PI*2 a real, FILE.DAT a raw item.
      {"mixed", "X -4 PI PI*2 FILE.DAT", {{3, 0, "X"}, {1, -4, ""}, {3, 0, "PI"}, {2, 6.283185307179586, ""}, {3, 0, "FILE.DAT"}}},
      // Texts keep 16 characters.
      {"long word", "ABCDEFGHIJKLMNOPQRST path/to/a/long/file.name", {{3, 0, "ABCDEFGHIJKLMNOP"}, {3, 0, "PATH/TO/A/LONG/F"}}},
      {"comment at the end", "steps 1,5 ! all", {{3, 0, "STEPS"}, {1, 1, ""}, {1, 5, ""}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    fiiReset();
    unitReset();
    openCommands(r.line + "\n");
    int32_t ntok = -7, ierr = 0;
    rdmix(ntok, ierr);
    EXPECT_EQ(ierr, 0);
    ASSERT_EQ(ntok, static_cast<int32_t>(r.want.size()));
    EXPECT_EQ(entries(ntok), r.want);
  }
}

TEST_F(CmdRead, CrlfFileReadsLikeLf) {
  openCommands("' comment\r\nSTEPS 1 5\r\nIDENT A.B\r\n");
  int32_t ntok = 0, ierr = 0;
  rdmix(ntok, ierr);
  EXPECT_EQ(entries(ntok), (std::vector<Entry>{{3, 0, "STEPS"}, {1, 1, ""}, {1, 5, ""}}));
  rdmix(ntok, ierr);
  EXPECT_EQ(entries(ntok), (std::vector<Entry>{{3, 0, "IDENT"}, {3, 0, "A.B"}}));
}

TEST_F(CmdRead, ShorterLineLeavesOlderEntries) {
  openCommands("A 1 2 3\nB\n");
  int32_t ntok = 0, ierr = 0;
  rdmix(ntok, ierr);
  rdmix(ntok, ierr);
  EXPECT_EQ(ntok, 1);
  EXPECT_EQ(entries(3), (std::vector<Entry>{{3, 0, "B"}, {1, 1, ""}, {1, 2, ""}}));
}

TEST_F(CmdRead, EndOfFileGivesMinusOneThenStops) {
  openCommands("A\n");
  int32_t ntok = 0, ierr = 0;
  rdmix(ntok, ierr);
  rdmix(ntok, ierr);
  EXPECT_EQ(ntok, -1);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(messages(), "");
  EXPECT_EXIT(rdmix(ntok, ierr), ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(messages(),
            "\n *** ERROR DURING READING OF LINE        3  ON UNIT  18\n"
            "     ATTEMPT TO READ THROUGH AN END OF FILE\n"
            "     (    1 TIMES )\n");
}

TEST_F(CmdRead, RdmixCapacity) {
  openCommands("A 1 2 3 4\nB\n");
  itype.resize(3);
  int32_t ntok = 0, ierr = 0;
  rdmix(ntok, ierr);
  EXPECT_EQ(ntok, 3);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(messages(), "\n  *** ERROR IN RDMIX\n\n   List capacity exceeded:         3\n");
  rdmix(ntok, ierr);  // the rest of the long line is gone
  EXPECT_EQ(entries(ntok), (std::vector<Entry>{{3, 0, "B"}}));
}

TEST_F(CmdRead, RdmixIgnoresUnitZero) {
  openCommands("A\n");
  int32_t ntok = 9, ierr = 0;
  RDMIX(ntok, itype, rval, cval, 0, kMsg, ierr);
  EXPECT_EQ(ntok, 9);
  EXPECT_EQ(FIIQRY(9), 0);
}

TEST_F(CmdRead, InifiiRefusesBadUnit) {
  int32_t ierr = -1;
  INIFII(0, kMsg, ierr);
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(messages(), "\n  *** ERROR IN INIFII ***\n");
  INIFII(FII_MEMORY, kMsg, ierr);
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(FIIQRY(5), FII_MEMORY);
  EXPECT_EQ(FIIQRY(2), 132);
  EXPECT_EQ(FIIQRY(3), 8);
  EXPECT_EQ(FIIQRY(8), 1);
  EXPECT_EQ(FIIQRY(7), -kMsg);
}

TEST_F(CmdRead, GenRdmixBlocks) {
  struct Row {
    const char* name;
    std::string text;
    int32_t minimum;
    int32_t want;
    std::string key;
  };
  const Row rows[] = {
      // A later line that begins with a word ends the block once the minimum is passed.
      {"next keyword", "ELEMENT FORCE 1 2\n3 4\nSTEPS 1\n", 4, 6, "STEPS"},
      // Only 2 tokens before ALL: it continues the block.
      {"word below the minimum", "ELEMENT FORCE\nALL 3\n", 4, 4, ""},
      // The first line is always data, the block ends at the end of file.
      {"to the end", "ELEMENT 1\n' note\n2\n", 0, 3, ""},
      // A token of no kind ends the block.
      {"stop character", "ELEMENT 1 # 5\n6\n", 0, 2, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    fiiReset();
    unitReset();
    openCommands(r.text);
    std::string key(8, '?');
    int32_t ntok = r.minimum, ierr = 0;
    genRdmix(ntok, key, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(ntok, r.want);
    EXPECT_EQ(key, fxtext(r.key, 8));
  }
  EXPECT_EQ(entries(2), (std::vector<Entry>{{3, 0, "ELEMENT"}, {1, 1, ""}}));
}

TEST_F(CmdRead, GenRdmixCapacity) {
  openCommands("ELEMENT 1 2\n3 4 5\nSTEPS\n");
  itype.resize(4);
  std::string key(16, ' ');
  int32_t ntok = 1, ierr = 0;
  genRdmix(ntok, key, ierr);
  EXPECT_EQ(ntok, 4);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(messages(), "\n  *** ERROR IN GEN_RDMIX\n\n   List capacity exceeded:         4\n");
  // A full list still ends at the next keyword without an error.
  fiiReset();
  unitReset();
  openCommands("ELEMENT 1 2 3\nSTEPS\n");
  ierr = 0;
  ntok = 1;
  genRdmix(ntok, key, ierr);
  EXPECT_EQ(ntok, 4);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(key, fxtext("STEPS", 16));
}

TEST_F(CmdRead, GenRdmixReadErrorKeepsCount) {
  int32_t ierr = 0;
  INIFII(33, kMsg, ierr);  // unit 33 is not open
  std::string key(8, ' ');
  int32_t ntok = 4;
  genRdmix(ntok, key, ierr);
  EXPECT_EQ(ntok, 4);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(messages(),
            "\n *** ERROR DURING READING OF LINE        1  ON UNIT  33\n     IOSTAT =5002\n"
            "\n  *** ERROR IN GEN_RDMIX\n\n");
}

TEST_F(CmdRead, FndkeyForward) {
  openCommands("STEPS 1 5\nPRINTFOR STEP\n");
  struct Row {
    const char* name;
    std::string key;
    int32_t nchar;
    int32_t want;
  };
  const Row rows[] = {
      {"found", "PRINTFOR", 8, 8},
      {"trailing blank counts", "STEP ", 5, 0},
      {"abbreviated keyword", "STEP", 4, 4},
      {"absent", "LOADC", 5, 0},
      {"nothing compared", "X", 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    FIIREW();
    int32_t nchar = r.nchar, ierr = 0;
    FNDKEY(r.key, nchar, "Forward", kMsg, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(nchar, r.want);
  }
  FIIREW();
  int32_t nchar = 8, ierr = 0, ntok = 0;
  FNDKEY("PRINTFOR", nchar, "F", kMsg, ierr);
  rdmix(ntok, ierr);
  EXPECT_EQ(entries(ntok), (std::vector<Entry>{{3, 0, "PRINTFOR"}, {3, 0, "STEP"}}));
  // An absent keyword leaves the end-of-file count at 1.
  nchar = 5;
  FNDKEY("LOADC", nchar, "F", kMsg, ierr);
  EXPECT_EQ(nchar, 0);
  EXPECT_EQ(fiiblk().neof, 1);
}

TEST_F(CmdRead, FndkeyComparesBlanksOfTheWord) {
  openCommands("ELEMENTS 1\nELEMENT 2\n");
  int32_t nchar = 8, ierr = 0, ntok = 0;
  FNDKEY("ELEMENT ", nchar, "F", kMsg, ierr);
  ASSERT_EQ(nchar, 8);
  rdmix(ntok, ierr);
  EXPECT_EQ(rval[1], 2.0);
}

TEST_F(CmdRead, SearchCycleEndsAtKeywordOnLastLine) {
  // The program's cycle: find the keyword, read its block, search again; the last line being a
  // keyword line must end the search, with or without a final line end, from a file or memory.
  const std::string texts[] = {"STEPS 1 5\nELEMENT FORCE 1\n", "STEPS 1 5\nELEMENT FORCE 1",
                               "ELEMENT FORCE 1 2\nELEMENT MISES 3\n"};
  for (const std::string& text : texts) {
    for (bool memory : {false, true}) {
      SCOPED_TRACE(text + (memory ? " (memory)" : " (file)"));
      fiiReset();
      unitReset();
      int32_t ierr = 0;
      if (memory) {
        ASSERT_EQ(FIIMLD(text), 0);
        INIFII(FII_MEMORY, kMsg, ierr);
      } else {
        openCommands(text);
      }
      int found = 0;
      for (int pass = 0; pass < 10; ++pass) {
        int32_t nchar = 7;
        FNDKEY("ELEMENT", nchar, "Forward", kMsg, ierr);
        if (nchar == 0) break;
        ++found;
        std::string key(16, ' ');
        int32_t ntok = 4;
        genRdmix(ntok, key, ierr);
      }
      EXPECT_EQ(ierr, 0);
      EXPECT_EQ(found, text.find("MISES") != std::string::npos ? 2 : 1);
    }
  }
}

TEST_F(CmdRead, FndkeyBackward) {
  // Backward tries read the lines two, three, ... physical lines before the starting point.
  openCommands("A 1\nB 2\nC 3\nD 4\nE 5\n");
  int32_t ntok = 0, ierr = 0;
  for (int k = 0; k < 4; ++k) rdmix(ntok, ierr);  // the line read last is D
  int32_t nchar = 1;
  FNDKEY("B", nchar, "Backward", kMsg, ierr);
  ASSERT_EQ(nchar, 1);
  rdmix(ntok, ierr);
  EXPECT_EQ(entries(1), (std::vector<Entry>{{3, 0, "B"}}));
  // Five tries at most.
  nchar = 1;
  FNDKEY("Z", nchar, "Back", kMsg, ierr);
  EXPECT_EQ(nchar, 0);
  EXPECT_EQ(ierr, 0);
}

TEST_F(CmdRead, RewindAndStepBackOnStandardInputDoNothing) {
  in.str("A 1\nB 2\nC 3\n");
  int32_t ierr = 0;
  FIIOPN(132, 8, 0, kMsg, -1, ierr);
  FIIOPT(1, 12);
  int32_t ntok = 0;
  rdmix(ntok, ierr);
  FIIBSP();
  FIIREW();
  rdmix(ntok, ierr);
  EXPECT_EQ(entries(1), (std::vector<Entry>{{3, 0, "B"}}));
}

TEST_F(CmdRead, MemoryStoreStepsLikeAFile) {
  ASSERT_EQ(FIIMLD("A\nB\n"), 0);
  int32_t ierr = 0, ntok = 0;
  INIFII(FII_MEMORY, kMsg, ierr);
  // RDMIX only checks that its unit argument is positive; the reader's input is the store.
  rdmix(ntok, ierr);
  rdmix(ntok, ierr);
  rdmix(ntok, ierr);
  EXPECT_EQ(ntok, -1);
  FIIBSP();  // cancels the end only
  FIIOPT(0, 13);
  rdmix(ntok, ierr);
  EXPECT_EQ(ntok, -1);
  FIIBSP();
  FIIBSP();
  FIIOPT(0, 13);
  rdmix(ntok, ierr);
  EXPECT_EQ(entries(ntok), (std::vector<Entry>{{3, 0, "B"}}));
}

}  // namespace
