#include "dms/fii.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "dms/fixtext.h"
#include "dms/luntab.h"
#include "testsupport/testsupport.h"

namespace {

using namespace dms;

// Every test starts on a fresh reader and unit table with a captured console.
class Fii : public ::testing::Test {
 protected:
  void SetUp() override {
    unitReset();
    fiiReset();
    consoleRedirect(&in, &out, &err);
  }
  void TearDown() override {
    unitReset();
    fiiReset();
  }
  // Opens the reader on the in-memory store holding text; messages and echo as given.
  static void openMemory(const std::string& text, int32_t nchlin = 132, int32_t lunmsg = -1, int32_t lunech = -1) {
    int32_t ierr = 5;
    FIIOPN(nchlin, 8, FII_MEMORY, lunmsg, lunech, ierr);
    ASSERT_EQ(ierr, 0);
    ASSERT_EQ(FIIMLD(text), 0);
  }

  testsupport::ScratchDir dir;
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
};

struct Tok {
  int type;  // 1 integer, 2 real, 3 text word, 4 raw item
  double value;
  std::string text;
  bool operator==(const Tok&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Tok& t) {
  return o << "{" << t.type << ", " << t.value << ", \"" << t.text << "\"}";
}

// The tokens of the current line, tried as text word, integer, real, raw item.
std::vector<Tok> lineTokens() {
  std::vector<Tok> v;
  while (!FIIEOL()) {
    std::string s(132, ' ');
    if (FIITXT()) {
      FIIGTX(s);
      v.push_back({3, 0.0, std::string(fxtrim(s))});
    } else if (FIIINT()) {
      v.push_back({1, static_cast<double>(FIIGIN()), ""});
    } else if (FIIREA()) {
      v.push_back({2, FIIGRE(), ""});
    } else if (FIIRAW()) {
      FIIGRW(s);
      v.push_back({4, 0.0, std::string(fxtrim(s))});
    } else {
      break;
    }
  }
  return v;
}

TEST_F(Fii, TokenTable) {
  struct Row {
    const char* name;
    std::string line;
    int32_t fold;
    std::vector<Tok> want;
  };
  const std::string word32(32, 'Q');
  const Row rows[] = {
      // Comment after "!", comma and blank separators, folding.
      {"command line", "  step 5,7 ! comment", 1, {{3, 0, "STEP"}, {1, 5, ""}, {1, 7, ""}}},
      {"tab separates", "A\tB", 1, {{3, 0, "A"}, {3, 0, "B"}}},
      // A second comma is no separator: the rest becomes a raw item.
      {"double comma", "5,,6", 1, {{1, 5, ""}, {4, 0, ",6"}}},
      // A number with a fraction point or an exponent reads as the double nearest to the decimal
      // written (the compiler's literal is that double); integers read as before.
      {"leading point, three tenths", ".3", 1, {{2, 0.3, ""}}},
      {"nine fraction digits", ".123456789", 1, {{2, 0.123456789, ""}}},
      {"negative exponent", "1E-30", 1, {{2, 1e-30, ""}}},
      {"three quarters", "0.75", 1, {{2, 0.75, ""}}},
      {"three quarters as an exponent", "7.5E-1", 1, {{2, 0.75, ""}}},
      {"a tenth", "0.1", 1, {{2, 0.1, ""}}},
      {"halfway digits", "2.675", 1, {{2, 2.675, ""}}},
      {"long fraction", "0.30000000000000004441", 1, {{2, 0.30000000000000004441, ""}}},
      {"fraction and exponent", "123456.789E-3", 1, {{2, 123.456789, ""}}},
      {"large exponent", "1.7976931348623157E308", 1, {{2, 1.7976931348623157e308, ""}}},
      {"sign on a decimal", "-0.7", 1, {{2, -0.7, ""}}},
      {"decimal operands", "0.1+0.2", 1, {{2, 0.1 + 0.2, ""}}},
      {"decimal inside a call", "SQRT(0.09)", 1, {{2, std::sqrt(0.09), ""}}},
      {"exponent", "1.5E2", 1, {{2, 150.0, ""}}},
      {"point before exponent", "1.E2", 1, {{2, 100.0, ""}}},
      {"lower-case exponent folded", "1.5e2", 1, {{2, 150.0, ""}}},
      {"lower-case exponent not folded", "1.5e2", 0, {{4, 0, "1.5e2"}}},
      {"leading point", ".5", 1, {{2, 0.5, ""}}},
      {"point alone", ".", 1, {{4, 0, "."}}},
      {"exponent without digits", "1E", 1, {{4, 0, "1E"}}},
      {"pi", "PI/2", 1, {{2, 1.5707963267948966, ""}}},
      // Expressions: left to right, leading sign on the result, division by zero gives 0.
      {"no precedence", "2+3*4", 1, {{2, 20.0, ""}}},
      {"sign on the result", "-2+3", 1, {{2, -5.0, ""}}},
      {"division by zero", "1/0", 1, {{2, 0.0, ""}}},
      {"power", "2**0.5", 1, {{2, 1.4142135623730951, ""}}},
      {"square root", "SQRT(16)", 1, {{2, 4.0, ""}}},
      {"negated call times two", "-SQRT(16)*2", 1, {{2, -8.0, ""}}},
      {"sine of zero", "SIN(0)", 1, {{2, 0.0, ""}}},
      {"sign inside a call", "COS(-1+2*0.5)", 1, {{2, 0.0707372016677029, ""}}},
      {"number directly before a call", "2SIN(0)", 1, {{2, 0.0, ""}}},
      {"call without parenthesis", "SQRT(16", 1, {{4, 0, "SQRT(16"}}},
      {"blanks end an expression", "2 + 3", 1, {{1, 2, ""}, {4, 0, "+"}, {1, 3, ""}}},
      // Integers beyond 32 bits are reals; beyond 64 bits they do not wrap.
      {"beyond 32 bits", "3000000000", 1, {{2, 3.0e9, ""}}},
      {"smallest integer", "-2147483648", 1, {{1, -2147483648.0, ""}}},
      {"largest integer plus one", "2147483648", 1, {{2, 2147483648.0, ""}}},
      {"real with a long integer part", "3000000000.5", 1, {{2, 3000000000.5, ""}}},
      // Words: letters A-Z then letters or digits, 32 at most, followed by a separator.
      {"32 letters", word32, 1, {{3, 0, word32}}},
      {"33 letters", word32 + "Q", 1, {{4, 0, word32 + "Q"}}},
      {"word with digits", "X12 pi", 1, {{3, 0, "X12"}, {3, 0, "PI"}}},
      {"hyphenated", "A-B", 1, {{4, 0, "A-B"}}},
      {"file name", "FILE.DAT", 1, {{4, 0, "FILE.DAT"}}},
      {"file name folded", "file.dat", 1, {{4, 0, "FILE.DAT"}}},
      {"lower case without folding", "file.dat abc", 0, {{4, 0, "file.dat"}, {4, 0, "abc"}}},
      // A token starting with ' * # % ends the line's tokens.
      {"hash stops", "X #note 5", 1, {{3, 0, "X"}}},
      {"star stops", " *5", 1, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    fiiReset();
    openMemory(r.line + "\n");
    FIIOPT(r.fold, 11);
    FIIRDL();
    ASSERT_EQ(FIISTA(), 0);
    EXPECT_EQ(lineTokens(), r.want);
  }
}

TEST_F(Fii, LongDigitStringsDoNotWrap) {
  openMemory(std::string(30, '9') + "\n");
  FIIRDL();
  EXPECT_FALSE(FIIINT());
  ASSERT_TRUE(FIIREA());
  EXPECT_GT(FIIGRE(), 9.99e29);
  EXPECT_LT(FIIGRE(), 1.01e30);
}

TEST_F(Fii, CleanedLineKeepsColumns) {
  openMemory("  step\t5,7 ! comment\n");
  FIIRDL();
  const FIIBLK& b = fiiblk();
  EXPECT_EQ(std::string(&b.line[1], 10), "  STEP 5,7");
  EXPECT_EQ(b.line[11], 'S');  // the sentinel after LAST
  EXPECT_EQ(FIIQRY(10), 10);   // LAST
  EXPECT_EQ(FIIQRY(1), 3);     // cursor on the first word
}

TEST_F(Fii, SkippedLinesAreCountedAndEchoed) {
  openMemory("* c\n\n   ! only\nDATA 1\n", 10, -1, 0);
  FIIRDL();
  EXPECT_EQ(FIIQRY(9), 4);
  EXPECT_EQ(out.str(), " * c       \n           \n    ! only \n DATA 1    \n");
  std::vector<Tok> want = {{3, 0, "DATA"}, {1, 1, ""}};
  EXPECT_EQ(lineTokens(), want);
}

TEST_F(Fii, LongLineIsCut) {
  openMemory("ABCDEFGH 12\n", 5);
  FIIRDL();
  std::vector<Tok> want = {{3, 0, "ABCDE"}};
  EXPECT_EQ(lineTokens(), want);
}

TEST_F(Fii, EndOfFileWithoutToleranceReportsEveryTime) {
  testsupport::writeFile("cmd.txt", "A\n");
  dms::UnitOpenSpec spec;
  spec.name = "cmd.txt";
  spec.status = "OLD";
  ASSERT_EQ(unitOpen(18, spec), 0);
  int32_t ierr = 0;
  FIIOPN(80, 8, 18, 0, -1, ierr);
  FIIRDL();
  ASSERT_EQ(FIISTA(), 0);
  for (int k = 2; k <= 3; ++k) {
    FIIRDL();
    EXPECT_EQ(FIISTA(), -999);
    EXPECT_TRUE(FIIEOF());
  }
  EXPECT_EQ(out.str(),
            "\n *** ERROR DURING READING OF LINE        2  ON UNIT  18\n"
            "     ATTEMPT TO READ THROUGH AN END OF FILE\n"
            "\n *** ERROR DURING READING OF LINE        3  ON UNIT  18\n"
            "     ATTEMPT TO READ THROUGH AN END OF FILE\n");
}

TEST_F(Fii, ToleratedEndOfFileIsQuietThenStops) {
  openMemory("A 1\n", 132, 0);
  FIIOPT(1, 12);
  FIIRDL();
  FIIRDL();
  EXPECT_EQ(FIISTA(), 0);
  EXPECT_TRUE(FIIEOF());
  EXPECT_EQ(out.str(), "");
  // The processed line still holds the previous line.
  EXPECT_EQ(FIIQRY(10), 3);
  // The second end of file writes its message with the count line and ends the program.
  EXPECT_EXIT(
      {
        UnitOpenSpec spec;
        spec.name = "msg.txt";
        spec.status = "REPLACE";
        if (unitOpen(7, spec) != 0) std::exit(3);
        FIIOPT(7, 2);
        FIIRDL();
        std::exit(0);
      },
      ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(testsupport::readFile("msg.txt"),
            "\n *** ERROR DURING READING OF LINE        3  ON UNIT****\n"
            "     ATTEMPT TO READ THROUGH AN END OF FILE\n"
            "     (    1 TIMES )\n");
}

TEST_F(Fii, NegativeToleranceStopsAtFirstEnd) {
  openMemory("");
  FIIOPT(-1, 12);
  EXPECT_EXIT(FIIRDL(), ::testing::ExitedWithCode(1), "");
}

TEST_F(Fii, StopCanBeTurnedIntoReturn) {
  openMemory("");
  FIIOPT(1, 12);
  fiiblk().stopReturns = true;
  FIIRDL();
  EXPECT_EQ(FIISTA(), 0);
  FIIRDL();
  EXPECT_EQ(FIISTA(), -999);
}

TEST_F(Fii, ReadErrorGivesMinusErrorNumber) {
  int32_t ierr = 0;
  FIIOPN(80, 8, 33, 0, -1, ierr);  // unit 33 is not open
  FIIRDL();
  EXPECT_EQ(FIISTA(), -UNIT_NOT_OPEN);
  EXPECT_FALSE(FIIEOF());
  EXPECT_EQ(out.str(), "\n *** ERROR DURING READING OF LINE        1  ON UNIT  33\n     IOSTAT =5002\n");
}

TEST_F(Fii, OpenRefusesIllegalSettingsKeepingEarlierOnes) {
  int32_t ierr = 0;
  FIIOPN(80, 3, 18, -1, -1, ierr);
  ASSERT_EQ(ierr, 0);
  FIIOPT(0, 2);  // messages to standard output
  FIIOPN(132, 0, -5, -1, -1, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(FIIQRY(2), 132);  // NCHLIN taken
  EXPECT_EQ(FIIQRY(3), 3);    // NCMTCH refused
  EXPECT_EQ(FIIQRY(5), 18);   // LUNRD not reached
  EXPECT_EQ(out.str(),
            "\n\n\n *** ERROR RETURN FROM  K O R  LIBRARY ROUTINE FIIOPN\n"
            "     ILLEGAL PARAMETER(S) :  NCHLIN =  132\n"
            "                             NCMTCH =    0\n"
            "                             LUNRD  =   -5\n");
}

TEST_F(Fii, OpenKeepsCursorAndLine) {
  openMemory("  ABC 1\n");
  FIIRDL();
  ASSERT_TRUE(FIITXT());
  int32_t ierr = 0;
  FIIOPN(100, 8, FII_MEMORY, -1, -1, ierr);
  EXPECT_EQ(FIIQRY(1), 7);
  EXPECT_EQ(FIIQRY(10), 7);
  EXPECT_TRUE(FIIINT());
  EXPECT_EQ(FIIGIN(), 1);
}

TEST_F(Fii, OptionsAndQueries) {
  int32_t ierr = 0;
  FIIOPN(80, 8, 18, 6, -1, ierr);
  struct Row {
    const char* name;
    int32_t value, code, query, want;
  };
  const Row rows[] = {
      {"line length", 100, 21, 2, 100},
      {"line length at most 2048", 5000, 21, 2, 2048},
      {"line length below 1 ignored", 0, 21, 2, 2048},
      {"abbreviation at least 1", -3, 22, 3, 1},
      {"fold flag", 0, 11, 4, 0},
      {"input unit", 19, 1, 5, 19},
      {"message unit", 17, 2, 6, 17},
      {"echo unit", 0, 3, 7, 0},
      {"tolerated ends", 2, 12, 8, 2},
      {"unused code changes nothing", 99, 5, 5, 19},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    FIIOPT(r.value, r.code);
    EXPECT_EQ(FIIQRY(r.query), r.want);
  }
  EXPECT_EQ(FIIQRY(11), 0);
  FIIOPT(3, 13);
  EXPECT_TRUE(FIIEOF());
}

TEST_F(Fii, AbbreviationAndMatchLength) {
  openMemory("ELEM X\n");
  FIIOPT(3, 22);
  FIIRDL();
  EXPECT_FALSE(FIIMAT("EX"));
  EXPECT_EQ(FIIQRY(1), 1);
  EXPECT_TRUE(FIIMAT("ELEMENT"));  // 4 characters of 7, at least 3: on to the next blank
  EXPECT_EQ(FIIQRY(1), 5);
  // With NCMTCH 1 a lone P is still no PI: number reading matches its literals on 2 characters,
  // and puts the caller's value back.
  fiiReset();
  openMemory("P*2 SQRT(4)\n");
  FIIOPT(1, 22);
  FIIRDL();
  EXPECT_FALSE(FIIREA());
  EXPECT_EQ(FIIQRY(3), 1);
  EXPECT_TRUE(FIIRAW());
  EXPECT_TRUE(FIIREA());
  EXPECT_EQ(FIIGRE(), 2.0);
  EXPECT_EQ(FIIQRY(3), 1);
}

TEST_F(Fii, FailedRealKeepsTheToken) {
  openMemory("2.5 2*X\n");
  FIIRDL();
  ASSERT_TRUE(FIIREA());
  EXPECT_FALSE(FIIREA());
  EXPECT_EQ(FIIGRE(), 2.5);
  EXPECT_EQ(FIIQRY(1), 5);
}

TEST_F(Fii, MemoryStoreLines) {
  // A zero byte ends a line, an empty line is blank, a last line without a line feed is not read.
  FIIBLK& b = fiiblk();
  b.mem.text = std::string("AB\n\nC\0D\nE", 9);
  std::string line;
  int32_t st = 0;
  std::vector<std::string> got;
  for (;;) {
    FIIMRD(line, 3, st);
    if (st != 0) break;
    got.push_back(line);
  }
  EXPECT_EQ(st, FIIMEM_END);
  EXPECT_EQ(got, (std::vector<std::string>{"AB ", "   ", "C  ", "D  "}));
  // After the end a step back only cancels the end; a second one returns to the last line.
  FIIMBK();
  FIIMRD(line, 3, st);
  EXPECT_EQ(st, FIIMEM_END);
  FIIMBK();
  FIIMBK();
  FIIMRD(line, 3, st);
  EXPECT_EQ(line, "D  ");
  // Stepping back over the empty line to the first; at the start a step back does nothing.
  for (int k = 0; k < 4; ++k) FIIMBK();
  FIIMRD(line, 3, st);
  EXPECT_EQ(line, "AB ");
  FIIMBK();
  FIIMBK();
  FIIMRD(line, 3, st);
  EXPECT_EQ(line, "AB ");
  FIIMRW();
  FIIMRD(line, 3, st);
  EXPECT_EQ(line, "AB ");
  // The loader adds the final line end and reads CR LF as a line end.
  ASSERT_EQ(FIIMLD("X\r\nY"), 0);
  FIIMRD(line, 3, st);
  EXPECT_EQ(line, "X  ");
  FIIMRD(line, 3, st);
  EXPECT_EQ(line, "Y  ");
  FIIMRD(line, 3, st);
  EXPECT_EQ(st, FIIMEM_END);
  EXPECT_EQ(FIIMLD(std::string(FIIMEM_SIZE + 1, 'A')), -1);
  FIIMRD(line, 3, st);
  EXPECT_EQ(st, FIIMEM_END);
}

TEST_F(Fii, StandardInputIsLunrdZero) {
  in.str("A 1\nB 2\n");
  int32_t ierr = 0;
  FIIOPN(80, 8, 0, -1, -1, ierr);
  FIIRDL();
  std::vector<Tok> want = {{3, 0, "A"}, {1, 1, ""}};
  EXPECT_EQ(lineTokens(), want);
}

}  // namespace
