/*
 * Checks the named-parameter routines against small arrays built word by word, so every expected
 * position, value and screen line can be worked out by hand. The builders lay out a list-form
 * array, and tests then damage or shrink one property of it. Most tests put a ScreenCapture in
 * place before the calls and compare the captured text as a whole, so an extra message fails as
 * surely as a missing one. The error word is often carried through several calls, so its final
 * value counts the refusals. The one setting that outlives a call, paramsState(), is put back by
 * the test that changes it.
 */
#include "dms/params.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "dms/fixtext.h"
#include "dms/luntab.h"
#include "testsupport/testsupport.h"

namespace {

using testsupport::ScreenCapture;

using Words = std::vector<int32_t>;

// The view shares the vector's words, so stores show up in the vector. Its length is the vector's
// size, which is the bound the tests on short arrays vary.
dms::WorkSpace view(Words& w) { return dms::WorkSpace(w.data(), static_cast<int64_t>(w.size())); }

// Packs an identifier by hand: character codes minus 30 as two-digit pairs, four per word.
std::pair<int32_t, int32_t> pack(std::string_view s) {
  // Packing is done here without IDENCO, so the tests do not check the packer against itself. "AB"
  // gives 35 * 1000000 + 36 * 10000 = 35360000 and a second word of 0. At most eight characters
  // may be passed, since i / 4 must stay 0 or 1.
  int32_t w[2] = {0, 0};
  const int32_t weight[4] = {1000000, 10000, 100, 1};
  for (std::size_t i = 0; i < s.size(); ++i) w[i / 4] += (static_cast<unsigned char>(s[i]) - 30) * weight[i % 4];
  return {w[0], w[1]};
}

// A list-form MSTRU: word 1 = -1, word 2 = o, values in words 3.., the list at o+1.
struct List {
  // Stored in L(1), the number of identifiers the list claims to have room for; the offset and the
  // array length can lower what really fits.
  int32_t cap = 30;
  int32_t o = 30;
  int32_t unit = 0;
  // With 1 a requested name is folded to upper case before the search, so the stored identifiers
  // must be upper case to be found; with 0 the case must match.
  int32_t fold = 1;
  // With 1 PTSTRU may append an unknown name, and GTSTRU answers an unknown name with 0 and no
  // error; with 0 both lower the error word.
  int32_t mayAdd = 1;
  std::vector<std::string> ids;  // identifiers 1.. (1 and 2 name words 1 and 2)
  // A value of 0 or more replaces the default, which is 95 words for o = 30 and cap = 30. It must
  // still hold the header and the identifiers given, as makeList stores them unchecked.
  int64_t length = -1;           // default o + 5 + 2 cap
};
Words makeList(const List& l) {
  const int64_t len = l.length >= 0 ? l.length : l.o + 5 + 2 * int64_t{l.cap};
  Words w(static_cast<std::size_t>(len), 0);
  w[0] = -1;
  w[1] = l.o;
  // L(j) is word o + j counted from 1, hence index o + j - 1: with o = 30, L(1) is w[30].
  auto L = [&](int64_t j) -> int32_t& { return w[static_cast<std::size_t>(l.o + j - 1)]; };
  L(1) = l.cap;
  L(2) = l.unit;
  L(3) = static_cast<int32_t>(l.ids.size());
  L(4) = l.fold;
  L(5) = l.mayAdd;
  for (std::size_t i = 1; i <= l.ids.size(); ++i) {
    auto [a, b] = pack(l.ids[i - 1]);
    // Five header words come first, so identifier 1 takes L(6) and L(7), and identifier i takes
    // L(2i + 4) and L(2i + 5).
    L(2 * static_cast<int64_t>(i) + 4) = a;
    L(2 * static_cast<int64_t>(i) + 5) = b;
  }
  return w;
}
// Twenty identifiers: two reserved ones, then P3 .. P20 with value 100 + i.
List twenty() {
  List l;
  l.ids = {"ID-MARK", "ID-OFFS"};
  // Numbering starts at 3 because identifier i names word i, and words 1 and 2 are already the
  // marker and the offset.
  for (int i = 3; i <= 20; ++i) l.ids.push_back("P" + std::to_string(i));
  return l;
}
Words withValues(const List& l) {
  Words w = makeList(l);
  // Words 1 and 2 are left alone, or the array would lose its form and its offset. The identifiers
  // must not outnumber o, since word o + 1 already belongs to the list.
  for (std::size_t i = 3; i <= l.ids.size(); ++i) w[i - 1] = static_cast<int32_t>(100 + i);
  return w;
}

const std::string kNotFound = "\n  *** ERROR IN GTSTRU ***\n      PARAMETER NOT FOUND:";
// Builds the whole block printed for one refused name, including the three empty lines after
// LEAVING; tests join several blocks when several calls fail.
std::string notFound(std::string_view routine, std::string_view name) {
  return "\n  *** ERROR IN " + std::string(routine) + " ***\n      PARAMETER NOT FOUND:" + std::string(name) +
         "\n      LEAVING " + std::string(routine) + "\n\n\n\n";
}

TEST(IPARNO, FirstSixCharactersCaseCounting) {
  struct Row {
    const char* name;
    int32_t slot;
  } rows[] = {
      {"NMOVNP", 100}, {"NMOVNPXY", 100},  // only six characters count
      {"nnp", 0},                          // case counts
      {"NNP", 1},      {"NAMD", 132},     {"MXGLPR", 42},
      {"", 0},         {"      ", 0},      // a blank name never matches a blank slot
      {"NNP   X", 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(dms::IPARNO(r.name), r.slot);
  }
}

TEST(GTSTRU, PositionalFormReadsAndStoresBySlot) {
  ScreenCapture s;
  Words m(200, 0);
  // Slots count from 1, so slot 100, NMOVNP, is index 99.
  m[99] = 4711;
  int32_t ierr = 0;
  EXPECT_EQ(dms::GTSTRU(view(m), "NMOVNP", 6, ierr), 4711);
  EXPECT_EQ(dms::GTSTRU(view(m), "nmovnp", 6, ierr), 0);  // silently 0
  dms::PTSTRU(view(m), "LSTSTO", 7, 6, ierr);
  EXPECT_EQ(m[49], 7);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(s.text(), "");
  dms::PTSTRU(view(m), "iStep1", 5, 6, ierr);  // a positional array never takes a new name
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(s.text(), notFound("PTSTRU", "iStep1"));
  // A short positional array: slots beyond its end read as unknown and are never written.
  Words shortArray(10, 3);
  ierr = 0;
  // The read is expected to leave the error word at 0, so the -1 checked below comes from the
  // refused store alone.
  EXPECT_EQ(dms::GTSTRU(view(shortArray), "NMOVNP", 6, ierr), 0);
  dms::PTSTRU(view(shortArray), "NMOVNP", 1, 6, ierr);
  EXPECT_EQ(ierr, -1);
}

TEST(GTSTRU, ListFormFoldsOnlyWhenTheFlagSaysSo) {
  ScreenCapture s;
  for (int32_t fold : {1, 0}) {
    SCOPED_TRACE(fold);
    List l = twenty();
    l.fold = fold;
    // The added name becomes identifier 21, so its value is 121. It is stored in the case the
    // search will use: upper case when folding, as written when not.
    l.ids.push_back(fold == 1 ? "IZIMO" : "iZimo");
    Words m = withValues(l);
    int32_t ierr = 0;
    EXPECT_EQ(dms::GTSTRU(view(m), "iZimo", 6, ierr), 121);
    EXPECT_EQ(dms::GTSTRU(view(m), "IZIMO", 6, ierr), fold == 1 ? 121 : 0);
    EXPECT_EQ(ierr, 0);  // may-add lists answer unknown names silently
  }
  EXPECT_EQ(s.text(), "");
}

TEST(PTSTRU, AppendsToAListThatMayGrow) {
  ScreenCapture s;
  Words m = withValues(twenty());
  int32_t ierr = 0;
  dms::PTSTRU(view(m), "iStep1", 5, 6, ierr);
  EXPECT_EQ(m[20], 5);                    // identifier 21, word 21
  EXPECT_EQ(m[30 + 2], 21);               // L(3)
  // The index is that of L(46), the first word of identifier 21: 30 + 46 - 1 = 75. The name was
  // folded before it was packed, hence ISTEP1.
  EXPECT_EQ(m[30 + 2 * 21 + 3], pack("ISTEP1").first);
  EXPECT_EQ(dms::GTSTRU(view(m), "iStep1", 6, ierr), 5);
  dms::PTSTRU(view(m), "ISTEP1", 9, 6, ierr);  // the same parameter again
  EXPECT_EQ(m[20], 9);
  EXPECT_EQ(m[30 + 2], 21);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(s.text(), "");
}

TEST(PTSTRU, LongNameIsStoredUnderItsFirstEightCharacters) {
  ScreenCapture s;
  Words m = withValues(twenty());
  int32_t ierr = 0;
  // The ten characters make the search complain once, but the append still succeeds with ABCDEFGH,
  // so the error word stays 0 despite the message.
  dms::PTSTRU(view(m), "ABCDEFGHIJ", 3, 6, ierr);
  EXPECT_EQ(s.text(), "\n  *** ERROR IN IDXIST  ***\n\n    Identifier length = 0 or > 8: ABCDEFGHIJ\n");
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(dms::GTSTRU(view(m), "ABCDEFGH", 6, ierr), 3);
}

TEST(IDXIST, SecondLineFollowsTheProgramSetting) {
  Words m = withValues(twenty());
  struct Row {
    dms::IdMessageStyle style;
    const char* name;
    const char* second;
  } rows[] = {
      {dms::IdMessageStyle::Length, "ABCDEFGHI", "    Identifier length = 0 or > 8: ABCDEFGHI"},
      {dms::IdMessageStyle::Illegal, "ABCDEFGHI", "    Illegal Identifier : ABCDEFGHI"},
      {dms::IdMessageStyle::Length, "A B", "    Identifier length = 0 or > 8: A B"},  // inner blank
      {dms::IdMessageStyle::Illegal, "", "    Illegal Identifier : "},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ScreenCapture s;
    dms::paramsState().idxistStyle = r.style;
    EXPECT_EQ(dms::IDXIST(view(m), r.name), 0);
    EXPECT_EQ(s.text(), "\n  *** ERROR IN IDXIST  ***\n\n" + std::string(r.second) + "\n");
  }
  // The setting is shared by the whole program, and other tests expect the Length wording. The
  // checks above do not leave the test on failure, so this line is reached then too.
  dms::paramsState() = dms::ParamsState{};
}

TEST(GTSTRU, UnknownNameOfAFixedListFails) {
  ScreenCapture s;
  List l = twenty();
  l.mayAdd = 0;
  Words m = withValues(l);
  int32_t ierr = 0;
  // The same error word runs through all three calls, and each refusal lowers it by one: -1, -2,
  // -3.
  EXPECT_EQ(dms::GTSTRU(view(m), "NOSUCH", 6, ierr), 0);
  EXPECT_EQ(ierr, -1);
  EXPECT_DOUBLE_EQ(dms::GTTSTR(view(m), "NOSUCH", 6, ierr), 0.0);
  EXPECT_EQ(ierr, -2);
  dms::PTSTRU(view(m), "NOSUCH", 1, 6, ierr);
  EXPECT_EQ(ierr, -3);
  EXPECT_EQ(s.text(), notFound("GTSTRU", "NOSUCH") + notFound("GTTSTR", "NOSUCH") + notFound("PTSTRU", "NOSUCH"));
}

TEST(PTSTRU, RefusesBeyondTheEffectiveCapacity) {
  // Capacity 30, but the value words end at o = 21 and the array leaves room for 22 identifiers.
  struct Row {
    const char* what;
    int32_t cap, o;
    int64_t length;
    int32_t room;  // identifiers that fit
  } rows[] = {
      {"capacity", 21, 30, 30 + 5 + 60, 21},
      {"offset", 30, 21, 21 + 5 + 60, 21},
      {"array length", 30, 30, 30 + 5 + 2 * 21 + 1, 21},
  };
  // The room is the smallest of L(1), o and the identifier pairs the array can hold. In the third
  // row the array has 78 words; 35 precede the pairs, and the remaining 43 hold 21 pairs and one
  // odd word.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ScreenCapture s;
    List l = twenty();
    l.cap = r.cap;
    l.o = r.o;
    l.length = r.length;
    Words m = withValues(l);
    const Words before = m;
    int32_t ierr = 0;
    dms::PTSTRU(view(m), "NEW1", 1, 6, ierr);
    EXPECT_EQ(ierr, 0);
    // With o = 21 this is the last word before the list, so one more value would land on L(1).
    EXPECT_EQ(m[20], 1);
    dms::PTSTRU(view(m), "NEW2", 2, 6, ierr);
    EXPECT_EQ(ierr, -1);
    // The number printed is the effective limit, 21, even in the rows where L(1) says 30. Two
    // routines print, but the error word drops only once.
    EXPECT_EQ(s.text(), "\n  *** ERROR IN IDADD  ***\n\n    Number of IDS exceeds maximum of :     21\n" +
                            notFound("PTSTRU", "NEW2"));
    EXPECT_EQ(m.size(), before.size());
  }
}

TEST(GTSTRU, MalformedListFindsNothing) {
  struct Row {
    const char* what;
    int32_t o;       // word 2
    int32_t count;   // L(3) as stored
    int32_t cap;     // L(1)
    int64_t length;  // words of the array
  } rows[] = {
      {"offset below 2", 1, 20, 30, 100},
      {"negative count", 30, -1, 30, 95},
      {"count above capacity", 30, 31, 30, 200},
      {"list beyond the array", 30, 20, 30, 30 + 5 + 2 * 20 - 1},
      {"offset beyond the array", 500, 20, 30, 95},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ScreenCapture s;
    Words m(static_cast<std::size_t>(r.length), 0);
    m[0] = -1;
    m[1] = r.o;
    // The header is written only where it fits. For offsets 1 and 500 the array stays zero after
    // word 2, and the offset alone must be enough to reject it.
    if (r.o >= 2 && r.o + 5 <= r.length) {
      m[static_cast<std::size_t>(r.o)] = r.cap;
      m[static_cast<std::size_t>(r.o + 2)] = r.count;
      m[static_cast<std::size_t>(r.o + 3)] = 1;
      m[static_cast<std::size_t>(r.o + 4)] = 0;  // may not add
      // The bound keeps both words of a pair inside the array. In the 74-word row it stops after
      // P19, as P20 would need word 75. P5 is thus present in the three rows with a usable offset,
      // and not finding it shows that the whole list is rejected.
      for (int64_t i = 1; i <= 20 && r.o + 2 * i + 5 <= r.length; ++i) {
        m[static_cast<std::size_t>(r.o + 2 * i + 3)] = pack("P" + std::to_string(i)).first;
        m[static_cast<std::size_t>(r.o + 2 * i + 4)] = 0;
      }
    }
    const Words before = m;
    int32_t ierr = 0;
    EXPECT_EQ(dms::GTSTRU(view(m), "P5", 6, ierr), 0);
    EXPECT_EQ(ierr, -1);
    dms::PTSTRU(view(m), "P5", 9, 6, ierr);
    EXPECT_EQ(ierr, -2);
    EXPECT_EQ(m, before);
    EXPECT_EQ(s.text(), notFound("GTSTRU", "P5") + notFound("PTSTRU", "P5"));
  }
}

TEST(PTSTRU, NeverWritesTheMarkerOrTheOffset) {
  ScreenCapture s;
  Words m = withValues(twenty());
  int32_t ierr = 0;
  EXPECT_EQ(dms::GTSTRU(view(m), "ID-OFFS", 6, ierr), 30);  // identifier 2 reads word 2
  // Both names are in the list, yet storing 0 would destroy the marker or the offset, so each
  // store is refused and lowers the error word.
  dms::PTSTRU(view(m), "ID-MARK", 0, 6, ierr);
  dms::PTSTRU(view(m), "ID-OFFS", 0, 6, ierr);
  EXPECT_EQ(m[0], -1);
  EXPECT_EQ(m[1], 30);
  EXPECT_EQ(ierr, -2);
  // A list without the two reserved identifiers cannot grow: its first values are words 1, 2.
  List bare;
  // The list is empty and has room for 30, but the first name added would be identifier 1, whose
  // value word is the marker itself.
  Words b = makeList(bare);
  const Words before = b;
  dms::PTSTRU(view(b), "NEW", 5, 6, ierr);
  EXPECT_EQ(b, before);
  EXPECT_EQ(ierr, -3);
}

TEST(IDXIST, MessageUnitOfTheList) {
  testsupport::ScratchDir dir;
  ScreenCapture s;
  ASSERT_EQ(dms::unitOpen(17, {.name = "out.txt", .status = "REPLACE"}), 0);
  ASSERT_EQ(dms::unitOpen(22, {.name = "rec.bin", .status = "REPLACE", .access = "DIRECT", .form = "UNFORMATTED",
                               .recl = 128}),
            0);
  struct Row {
    int32_t l2;
    bool toFile;  // line lands in out.txt, else on the screen
  } rows[] = {{0, false}, {-3, false}, {17, true}, {22, false}, {5, false}, {100, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.l2);
    List l = twenty();
    l.unit = r.l2;
    Words m = withValues(l);
    // A blank name is illegal, so each row yields exactly one message. Only unit 17, opened
    // without direct access, receives it; the other five rows fall back to the screen.
    dms::IDXIST(view(m), "");
  }
  dms::unitClose(17);
  const std::string one = "\n  *** ERROR IN IDXIST  ***\n\n    Identifier length = 0 or > 8: \n";
  EXPECT_EQ(testsupport::readFile("out.txt"), one);
  EXPECT_EQ(s.text(), one + one + one + one + one);
  dms::unitClose(22);
}

TEST(IDENCO, PacksAndUnpacksIdentifiers) {
  struct Row {
    const char* text;
    int32_t n;
    int32_t w1, w2;
    int32_t count;     // IDDECO of the pair
    const char* back;  // and its text
  } rows[] = {
      {"AB", 2, 35360000, 0, 2, "AB"},
      {"MSTRU", 5, 47535452, 55000000, 5, "MSTRU"},
      {"~~~~~~~~", 8, 96969696, 96969696, 8, "~~~~~~~~"},
      {"A B", 3, -1, 0, 0, ""},               // illegal character among the first four
      {"ABCDE F", 7, 35363738, -1, 4, "ABCD"},  // illegal among the last four: the first word stays
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    // The starting 7s reveal which words IDENCO sets: for "A B" the second word must become 0, not
    // stay 7.
    int32_t w1 = 7, w2 = 7;
    dms::IDENCO(r.text, w1, w2, r.n);
    EXPECT_EQ(w1, r.w1);
    EXPECT_EQ(w2, r.w2);
    // The '#' filling shows that IDDECO overwrites the full eight characters, padding with blanks.
    // A word of -1 adds no characters: the pair for "ABCDE F" unpacks to ABCD with count 4.
    std::string back(8, '#');
    int32_t count = 0;
    dms::IDDECO(w1, w2, back, count);
    EXPECT_EQ(count, r.count);
    EXPECT_EQ(back, dms::fxtext(r.back, 8));
  }
  int32_t w1 = 5, w2 = 6;
  dms::IDENCO("ABCDEFGHI", w1, w2, 9);  // longer than 8: unchanged
  EXPECT_EQ(w1, 5);
  EXPECT_EQ(w2, 6);
  std::string back(8, ' ');
  int32_t count = 0;
  dms::IDDECO(35363799, 0, back, count);  // pair 99 is code 129: illegal
  EXPECT_EQ(count, -1);
}

TEST(IDLIST, ListsTheIdentifiers) {
  const std::string head = "\n  *** Content of the current ID_LIST ***\n\n      ID no :    1 : ID-MARK\n";
  struct Row {
    const char* what;
    int32_t w1, w2;  // identifier 2 as stored
    std::string text;
  } rows[] = {
      {"every identifier", pack("ID-OFFS").first, pack("ID-OFFS").second,
       head + "      ID no :    2 : ID-OFFS\n      ID no :    3 : LSTSTO\n"},
      // An identifier without a character or with an illegal code (pair 99: code 129) ends the list.
      {"empty identifier", 0, 0, head + "\n  *** ERROR IN IDLIST ***\n"},
      {"illegal code", 35363799, 0, head + "\n  *** ERROR IN IDLIST ***\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ScreenCapture s;
    List l;
    l.ids = {"ID-MARK", "ID-OFFS", "LSTSTO"};
    Words m = makeList(l);
    // This is L(8), the first word of identifier 2. Spoiling it while identifier 3 stays intact
    // shows that the listing stops there and does not skip ahead.
    m[static_cast<std::size_t>(l.o + 2 * 2 + 4 - 1)] = r.w1;
    m[static_cast<std::size_t>(l.o + 2 * 2 + 5 - 1)] = r.w2;
    dms::IDLIST(view(m));
    EXPECT_EQ(s.text(), r.text);
  }
}

TEST(PTSTRU, IdentifierWithAnInnerBlankIsNeitherFoundNorAdded) {
  ScreenCapture s;
  Words m = withValues(twenty());
  const Words before = m;
  int32_t ierr = 0;
  // Unlike an overlong name, which can be cut to eight characters, an inner blank cannot be
  // packed, so the append fails too. Three routines print, and the error word drops by one.
  dms::PTSTRU(view(m), "A B", 1, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(m, before);
  EXPECT_EQ(s.text(), "\n  *** ERROR IN IDXIST  ***\n\n    Identifier length = 0 or > 8: A B\n"
                      "\n  *** ERROR IN IDADD  ***\n\n    Illegal Identifier : A B\n" +
                          notFound("PTSTRU", "A B"));
}

TEST(RND6SG, RoundsToSixDecimalsOfTheMantissa) {
  struct Row {
    double x, expected;
  } rows[] = {
      {0.0, 0.0},
      {1e-31, 0.0},
      {-2.2222222, -2.222222},
      {3.99999999, 4.0},
      {123.456789, 123.45680000000002},
      {0.10000000149011612, 0.1},
      {-0.0012345678405836225, -0.0012345680000000001},
      {355000000.0, 355000000.0},
      // The order of the scaling: 1870001.5 (a 4-byte real, k = 6) times (10^-6 * 1e6) = 1.0
      // exactly is 1870001.5, rounded half up to m = 1870002, and (1870002 / 1e6) * 1e6 =
      // 1870002.0; scaled as (a * 10^-6) * 1e6 it would be 1.8700014999999999 * 1e6 =
      // 1870001.4999999998 and round down to 1870001 (double arithmetic done in python3).
      {static_cast<double>(1870001.5f), 1870002.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.x);
    double x = r.x;
    dms::RND6SG(x);
    // Equality is exact on purpose, as the last bits depend on the order of scaling. For
    // 123.456789 the exponent is 2, the mantissa 1.23456789 becomes 1.234568, and scaling back
    // gives 123.45680000000002.
    EXPECT_EQ(x, r.expected);
  }
  for (double v : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
    double x = v;
    dms::RND6SG(x);
    EXPECT_EQ(x, v);
  }
  double nan = std::numeric_limits<double>::quiet_NaN();
  dms::RND6SG(nan);
  // A NaN compares unequal even to itself, so it needs its own check.
  EXPECT_TRUE(std::isnan(nan));
}

TEST(GTTSTR, ReadsTheFourByteBitPattern) {
  ScreenCapture s;
  List l = twenty();
  Words m = withValues(l);
  const float values[] = {123.4568f, std::numeric_limits<float>::infinity()};
  // Copying the bytes keeps the real's bit pattern; an assignment would convert the number to an
  // integer. P3 names word 3, which is index 2.
  std::memcpy(&m[2], &values[0], 4);  // P3
  std::memcpy(&m[3], &values[1], 4);  // P4
  int32_t ierr = 0;
  EXPECT_EQ(dms::GTTSTR(view(m), "P3", 6, ierr), 123.45680000000002);
  EXPECT_EQ(dms::GTTSTR(view(m), "p4", 6, ierr), std::numeric_limits<double>::infinity());
  EXPECT_EQ(ierr, 0);
}

// ICTEXT with nw words per line: a header line (nw, 0, first-1, last) and the title lines.
Words ictext(int32_t nw, const std::vector<std::string>& titles, int32_t before = 1) {
  // Each word holds one character code, and 32 is the blank that pads short titles. The first line
  // must have at least four words for the header.
  Words w(static_cast<std::size_t>(nw) * (titles.size() + static_cast<std::size_t>(before)), 32);
  w[0] = nw;
  w[2] = before;
  w[3] = before + static_cast<int32_t>(titles.size());
  for (std::size_t i = 0; i < titles.size(); ++i)
    for (std::size_t c = 0; c < titles[i].size() && c < static_cast<std::size_t>(nw); ++c)
      w[(static_cast<std::size_t>(before) + i) * static_cast<std::size_t>(nw) + c] = static_cast<unsigned char>(titles[i][c]);
  return w;
}

TEST(GTHEAD, DeliversTitleLines) {
  ScreenCapture s;
  const std::string longLine = std::string(250, 'x') + "ABCDEF";  // 256 characters
  Words t = ictext(256, {"Jacket in storm", "", longLine});
  std::vector<std::string> lines(3, std::string(256, '#'));
  int32_t count = 3, ierr = 0;
  dms::GTHEAD(view(t), t[0], lines, count, 6, ierr);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(lines[0], dms::fxtext("Jacket in storm", 256));
  EXPECT_EQ(lines[1], std::string(256, ' '));
  EXPECT_EQ(lines[2], longLine);
  // A target shorter than a line keeps its length; more lines than asked: as many as asked.
  std::vector<std::string> shortLines(2, std::string(10, '#'));
  // On entry count is the number of lines wanted. Asking for one of three must leave the second
  // target untouched.
  count = 1;
  dms::GTHEAD(view(t), t[0], shortLines, count, 6, ierr);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(shortLines[0], "Jacket in ");
  EXPECT_EQ(shortLines[1], std::string(10, '#'));
  // Lines wider than 256 words: only the first 256 characters are converted.
  Words wide = ictext(300, {std::string(256, 'a') + std::string(44, 'b')});
  std::vector<std::string> wideLines(1, std::string(300, '#'));
  count = 1;
  dms::GTHEAD(view(wide), 300, wideLines, count, 6, ierr);
  // The 44 characters past the limit come back as blanks, so the rest of the target is cleared and
  // does not keep its '#'.
  EXPECT_EQ(wideLines[0], std::string(256, 'a') + std::string(44, ' '));
  // Words 3 and 4 equal: nothing.
  Words none = ictext(80, {});
  count = 3;
  dms::GTHEAD(view(none), 80, lines, count, 6, ierr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(s.text(), "");
}

TEST(GTHEAD, RefusesTitleLinesOutsideTheArray) {
  struct Row {
    const char* what;
    int32_t w3, w4;
    int32_t nw;
  } rows[] = {
      {"last line beyond the array", 1, 5, 80},
      {"line before the array", -2, 1, 80},
      {"no words per line", 1, 2, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ScreenCapture s;
    // The array has three lines of 80 words, 240 in all; a last line of 5 would need 400.
    Words t = ictext(80, {"A", "B"});
    t[2] = r.w3;
    t[3] = r.w4;
    std::vector<std::string> lines(5, std::string(80, ' '));
    int32_t count = 5, ierr = 0;
    dms::GTHEAD(view(t), r.nw, lines, count, 6, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(s.text(), "\n  *** ERROR IN GTHEAD ***\n");
  }
}

}  // namespace
