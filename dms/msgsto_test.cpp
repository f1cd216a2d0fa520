/*
 * Checks, against exact words and exact screen text, how messages are written to a unit, kept in
 * an error record and fetched back, and how catalogue messages are laid out. The record cases
 * prepare a record with errrec, store messages into it, then compare words or slices and may read
 * the text back through fetch. Word numbers in the comments and in slice count from 1 while the
 * vectors count from 0, so word 5 is rec[4]. A copy of the record taken before a call shows
 * whether a refused message left any trace. Screen output is collected by a ScreenCapture created
 * ahead of the calls it watches.
 */
#include "dms/failure.h"
#include "dms/msgsto.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "dms/fixtext.h"
#include "dms/luntab.h"
#include "testsupport/testsupport.h"

namespace {

using testsupport::ScreenCapture;

using Words = std::vector<int32_t>;

// An error record as its owner prepares it: mark, capacity, status 0; the rest holds junk that
// the store must not rely on.
Words errrec(int32_t capacity) {
  // The fill value 7777 is no character code, so a word the store never touched can be told from a
  // blank (32) or an end mark (0). The five assignments below need a capacity of at least 5.
  Words w(static_cast<std::size_t>(capacity), 7777);
  w[0] = -321;
  w[1] = capacity;
  w[2] = 0;
  w[3] = 0;
  w[4] = 0;
  return w;
}

// Codes of a text, one word a character.
Words codes(std::string_view s) {
  Words w;
  // Going through unsigned char keeps bytes above 127 positive where char is signed: \xe9 becomes
  // 233, not -23.
  for (char c : s) w.push_back(static_cast<unsigned char>(c));
  return w;
}

// Both ends are included and counted from 1, so slice(rec, 11, 40) gives the 30 words rec[10] to
// rec[39].
Words slice(const Words& w, int32_t from, int32_t to) { return Words(w.begin() + (from - 1), w.begin() + to); }

std::string fetch(Words& rec, std::size_t len) {
  // The length of the text decides how much is fetched, and a '#' left in the result would show a
  // position that the fetch failed to fill.
  std::string t(len, '#');
  // A std::string that can be changed selects the overload that returns text; the string_view
  // overload would fetch nothing.
  dms::MSGSTO(rec, 0, t, "Fetch");
  return t;
}

TEST(MSGSTO, WritesToAUnitUpToTheLastNonBlank) {
  struct Row {
    const char* name;
    int32_t unit;
    std::string text;
    std::string mode;
    std::string out;
  } rows[] = {
      {"20 of 256 characters", 6, dms::fxtext("twenty characters..", 256), "Store", "twenty characters..\n"},
      {"all blank", 6, std::string(256, ' '), "Store", "\n"},
      {"line feed inside", 6, "one\ntwo   ", "Store", "one\ntwo\n"},
      {"any mode", 6, "x", "Fetch", "x\n"},
      {"unit 0 takes nothing", 0, "x", "Store", ""},
      {"negative target takes nothing", -6, "x", "Store", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ScreenCapture screen;
    Words target{r.unit};
    dms::MSGSTO(target, -1, std::string_view(r.text), r.mode);
    EXPECT_EQ(screen.text(), r.out);
  }
  // One capture covers both calls, so the expected text also proves that unit 0 added nothing
  // after the first line.
  ScreenCapture screen;
  dms::MSGSTO(6, -1, "by unit   ");
  dms::MSGSTO(0, -1, "nothing");
  EXPECT_EQ(screen.text(), "by unit\n");
}

TEST(MSGSTO, StoresErrorsInARecordAndFetchesThem) {
  Words rec = errrec(200);
  const std::string e1 = "first error of thirty chars \xe9.";  // a byte above 127 kept as 233
  ASSERT_EQ(e1.size(), 30u);
  // The six trailing blanks are not stored; only the 30 characters up to the last non-blank count.
  dms::MSGSTO(rec, -1, std::string_view(e1 + "      "), "Store");
  // Layout after one message: word 3 the status, word 4 the start of the text (11), word 5 the
  // next free word. The 30 codes fill words 11 to 40, word 41 is 0 because no message follows, and
  // the next text would start at word 42.
  EXPECT_EQ(rec[2], -1);
  EXPECT_EQ(rec[3], 11);
  EXPECT_EQ(rec[4], 42);
  EXPECT_EQ(slice(rec, 11, 40), codes(e1));
  EXPECT_EQ(rec[40], 0);
  EXPECT_EQ(slice(rec, 42, 199), Words(158, 32));  // the rest blanked up to capacity - 1
  EXPECT_EQ(rec[199], 7777);
  EXPECT_EQ(slice(rec, 6, 10), Words(5, 7777));  // not used by the store

  // The second text starts at word 42 and fills ten words. Word 41, until now the end mark,
  // becomes its length 10, word 52 is the new end mark and word 53 the next free word. The
  // lower-case mode must work like "Store".
  dms::MSGSTO(rec, -102, std::string_view("ten chars!"), "s");
  EXPECT_EQ(rec[2], -1);  // the status of the first error stays
  EXPECT_EQ(rec[40], 10);
  EXPECT_EQ(slice(rec, 42, 51), codes("ten chars!"));
  EXPECT_EQ(rec[51], 0);
  EXPECT_EQ(rec[4], 53);

  // A lesser message is not kept while the record holds errors.
  const Words before = rec;
  dms::MSGSTO(rec, 5, std::string_view("lesser"), "Store");
  dms::MSGSTO(rec, 0, std::string_view("nothing"), "Store");
  EXPECT_EQ(rec, before);

  // Messages are joined by a line feed and closed by one NUL, then blanks fill the text: 30 + 1 +
  // 10 + 1 + 8 = 50.
  EXPECT_EQ(fetch(rec, 50), e1 + "\nten chars!" + std::string(1, '\0') + std::string(8, ' '));
  // A text shorter than the stored messages is simply filled to its end, with no NUL.
  EXPECT_EQ(fetch(rec, 12), e1.substr(0, 12));
  std::string fromLower(5, '#');
  dms::MSGSTO(rec, 0, fromLower, "fetch");
  EXPECT_EQ(fromLower, "first");
  EXPECT_EQ(rec, before);
}

TEST(MSGSTO, KeepsLesserMessagesUntilAnErrorArrives) {
  Words rec = errrec(150);
  const Words fresh = rec;
  // Status 0 into an empty record: nothing kept.
  dms::MSGSTO(rec, 0, std::string_view("zero"), "Store");
  EXPECT_EQ(rec, fresh);
  // Four codes go to words 11 to 14 and the end mark to word 15, which makes 16 the next free
  // word.
  dms::MSGSTO(rec, 3, std::string_view("note"), "Store");
  EXPECT_EQ(rec[2], 3);
  EXPECT_EQ(rec[4], 16);
  dms::MSGSTO(rec, 4, std::string_view("more"), "Store");
  // As with errors, the first status stays: the second message came with 4, yet the record keeps
  // 3.
  EXPECT_EQ(rec[2], 3);
  EXPECT_EQ(fetch(rec, 12), std::string("note\nmore") + '\0' + "  ");
  // An error restarts the record with itself.
  dms::MSGSTO(rec, -7, std::string_view("bad"), "Store");
  // Both notes are gone: "bad" takes words 11 to 13, word 14 ends the list and word 15 is free
  // again.
  EXPECT_EQ(rec[2], -7);
  EXPECT_EQ(rec[4], 15);
  EXPECT_EQ(fetch(rec, 6), std::string("bad") + '\0' + "  ");
  // The words that held the rest of "note" and "more" must be blanked, or old text would remain
  // behind the new end mark.
  EXPECT_EQ(slice(rec, 15, 149), Words(135, 32));
  // Unknown mode: nothing happens.
  const Words before = rec;
  dms::MSGSTO(rec, -1, std::string_view("x"), "Write");
  dms::MSGSTO(rec, -1, std::string_view("x"), "");
  EXPECT_EQ(rec, before);
}

TEST(MSGSTO, StaysWithinTheCapacityWhenFull) {
  // An error longer than the room of an empty record: cut to capacity - 11 characters, kept as
  // the first message, word 10 untouched, the record marked full.
  {
    SCOPED_TRACE("empty record");
    Words rec = errrec(101);
    rec[4] = 5000;  // junk next-free word of a record of status 0
    const std::string e(95, 'E');
    // Of the 95 characters, 101 - 11 = 90 fit: words 11 to 100 hold text and word 101 the end
    // mark. The next free word becomes 102, one past the capacity, and the status -103 marks the
    // record full.
    dms::MSGSTO(rec, -1, std::string_view(e), "Store");
    EXPECT_EQ(rec[2], -103);
    EXPECT_EQ(rec[3], 11);
    EXPECT_EQ(rec[4], 102);
    EXPECT_EQ(rec[9], 7777);
    EXPECT_EQ(slice(rec, 11, 100), Words(90, 'E'));
    EXPECT_EQ(rec[100], 0);
    // A full record takes nothing more, not even an error.
    const Words full = rec;
    dms::MSGSTO(rec, -1, std::string_view("more"), "Store");
    // Even an empty text must change nothing here, since its end mark would already fall outside
    // the record.
    dms::MSGSTO(rec, -1, std::string_view(""), "Store");
    EXPECT_EQ(rec, full);
    EXPECT_EQ(fetch(rec, 92), std::string(90, 'E') + '\0' + ' ');
  }
  {
    SCOPED_TRACE("error appended, cut to the room left");
    Words rec = errrec(120);
    // Leaves the text in words 11 to 100 and the end mark in word 101, so the next message has
    // words 102 to 119 and its end mark word 120.
    dms::MSGSTO(rec, -1, std::string_view(std::string(90, 'A')), "Store");
    EXPECT_EQ(rec[4], 102);
    dms::MSGSTO(rec, -2, std::string_view(std::string(30, 'B')), "Store");
    EXPECT_EQ(rec[2], -103);
    EXPECT_EQ(rec[100], 10);
    // The room is 119 - 102 + 1 = 18 characters, so 12 of the 30 are dropped.
    EXPECT_EQ(slice(rec, 102, 119), Words(18, 'B'));
    EXPECT_EQ(rec[119], 0);
    EXPECT_EQ(rec[4], 121);
  }
  {
    SCOPED_TRACE("lesser message too long");
    Words rec = errrec(101);
    dms::MSGSTO(rec, 2, std::string_view("AB"), "Store");
    const Words before = rec;
    // Unlike an error, a lesser message that does not fit is not cut: none of its text is kept.
    dms::MSGSTO(rec, 1, std::string_view(std::string(100, 'C')), "Store");
    EXPECT_EQ(rec[2], -103);
    // Putting the old status back lets one comparison cover all the other words.
    rec[2] = before[2];
    EXPECT_EQ(rec, before);  // only the status changed
  }
  {
    SCOPED_TRACE("lesser message too long for an empty record, then an error");
    Words rec = errrec(101);
    // The record is now marked full although it holds no text, so the fetch below gives only
    // blanks.
    dms::MSGSTO(rec, 1, std::string_view(std::string(100, 'C')), "Store");
    EXPECT_EQ(rec[2], -103);
    EXPECT_EQ(fetch(rec, 4), "    ");
    // An error is still taken in this state, because no text is held yet; the full mark stays.
    dms::MSGSTO(rec, -1, std::string_view("err"), "Store");
    EXPECT_EQ(rec[2], -103);
    EXPECT_EQ(rec[9], 7777);
    EXPECT_EQ(fetch(rec, 5), std::string("err") + '\0' + ' ');
  }
}

TEST(MSGSTO, IgnoresTargetsThatAreNoRecord) {
  struct Row {
    const char* name;
    int32_t mark, capacity;
  } rows[] = {
      {"capacity 100", -321, 100},
      {"other mark", -320, 200},
      {"zero", 0, 200},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ScreenCapture screen;
    // The array has 200 words in each row, so a refusal comes from the mark or the capacity and
    // not from a short array. Capacity 100 is refused, while 101 is accepted in the test above.
    Words rec = errrec(200);
    rec[0] = r.mark;
    rec[1] = r.capacity;
    const Words before = rec;
    dms::MSGSTO(rec, -1, std::string_view("x"), "Store");
    // A refused fetch must leave the caller's text alone, not blank it.
    std::string t = "keep";
    dms::MSGSTO(rec, -1, t, "Fetch");
    EXPECT_EQ(rec, before);
    EXPECT_EQ(t, "keep");
    EXPECT_EQ(screen.text(), "");
  }
  // A record of status 0 holds no text, whatever its words 4 and 5 say.
  Words rec = errrec(200);
  rec[3] = 11;
  rec[4] = 60;
  EXPECT_EQ(fetch(rec, 6), "      ");
  // A capacity beyond the array handed over is a broken contract.
  Words shortRec = errrec(150);
  shortRec[1] = 151;
  EXPECT_THROW(dms::MSGSTO(shortRec, -1, std::string_view("x"), "Store"), dms::ContractViolation);
}

TEST(MSGSTO, CodeHelpers) {
  Words w(5, 0);
  dms::IBLANK(w, 3);
  EXPECT_EQ(w, (Words{32, 32, 32, 0, 0}));
  dms::IBLANK(w, 0);
  // The explicit length 3 is needed, as a view made from the bare literal would stop at the NUL.
  dms::TXTCOD(std::string_view("a\0\xff", 3), w, 3);
  EXPECT_EQ(w, (Words{97, 32, 255, 0, 0}));  // NUL leaves its word
  std::string t = "xxxx";
  // Only the low 8 bits count: 256 + 105 gives 105, the letter i. The fourth character lies beyond
  // n and stays x.
  dms::CODTXT(t, Words{72, 256 + 105, 233}, 3);
  EXPECT_EQ(t, "Hi\xe9x");
  // Three codes are asked of a text of two characters, which breaks the contract instead of being
  // padded.
  EXPECT_THROW(dms::TXTCOD("ab", w, 3), dms::ContractViolation);
}

TEST(NPMERR, WritesHeaderAndCatalogueLine) {
  // For message 46, i1 is the count of values taken from this array: 2 fills both fields, 3 starts
  // the layout again with 66.
  const int32_t pageSize[3] = {80, 24, 66};
  const int32_t rows150[5] = {3, 101, 7, 2, 50};
  struct Row {
    const char* name;
    int32_t number, i1;
    std::vector<int32_t> i2;
    std::string t;
    int32_t unit;
    std::string out;
  } rows[] = {
      {"error 23", -23, 0, {0}, "MOVIE", 6, "\n *** ERROR ***\n     Opening of MOVIE file failed\n"},
      {"warning 23", 23, 0, {0}, "MOVIE", 6, "\n  ** WARNING **\n     Opening of MOVIE file failed\n"},
      {"error 24", -24, 0, {0}, "MOVIE", 6, "\n *** ERROR ***\n     Closing of MOVIE file failed\n"},
      {"error 48", -48, 0, {0}, "Creating MOVBOX file", 6,
       "\n *** ERROR ***\n     Creating MOVBOX file failed\n"},
      {"flag line without a number", 0, 5, {0}, "", 6, "\n *** Computer ERROR flag = \n"},
      {"unit 0 writes nothing", -23, 0, {0}, "MOVIE", 0, ""},
      {"unknown number", -17, 0, {0}, "", 6,
       "\n *** ERROR ***\n\n *** ERROR return from routine -NPMERR- ***\n"
       "     Illegal warning/error number ...     17\n"},
      {"typo kept", 40, 0, {0}, "", 6, "\n  ** WARNING **\n     Specificated direction illegal\n"},
      {"text and two numbers", -34, 3, {7}, "Step", 6,
       "\n *** ERROR ***\n     Step load step (  3 /  7 ) invalid or out of range -\n"},
      {"two lines", -36, 12, {5}, "", 6,
       "\n *** ERROR ***\n     No such node number for specified element -\n"
       "     Elem. no. :      12  Node no. :       5\n"},
      // Fewer values than fields: the line ends before the first field without a value.
      {"101 ends early", -101, 5, {9}, "", 6, "\n *** ERROR ***\n     Decoding sub-command no.  5 in subset no.\n"},
      {"151 ends early", -151, 0, {0}, "TDISP", 6,
       "\n *** ERROR ***\n     TDISP array not allocated\n     for load step number \n"},
      {"201 has no number for its field", -201, 5, {9}, "SUB", 6,
       "\n *** ERROR ***\n     Decoding sub-command no.\n"},
      {"array values", -46, 2, {pageSize, pageSize + 3}, "", 6,
       "\n *** ERROR ***\n     Setting of page size failed\n     columns:  80\n     lines  :  24\n"},
      // More array values than fields: the layout starts again on a new line.
      {"array values repeat the layout", -46, 3, {pageSize, pageSize + 3}, "", 6,
       "\n *** ERROR ***\n     Setting of page size failed\n     columns:  80\n     lines  :  24\n"
       "     Setting of page size failed\n     columns:  66\n     lines  : \n"},
      // A count beyond the array supplies only what the array holds.
      {"count beyond the array", -46, 9, {80}, "", 6,
       "\n *** ERROR ***\n     Setting of page size failed\n     columns:  80\n     lines  : \n"},
      {"text and array", -150, 5, {rows150, rows150 + 5}, "TDISP", 6,
       "\n *** ERROR ***\n     Error recovering TDISP array\n     for load step number     3\n"
       "     File array number            IARR =   101\n     File address                 IADD =     7\n"
       "     Parameter type               ITYP =     2\n     Number of elements allocated INEA =    50\n"
       "     Number of elements stored    INEC = \n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ScreenCapture screen;
    dms::NPMERR("XMOV00", r.number, r.i1, r.i2, r.t, 906, r.unit);
    EXPECT_EQ(screen.text(), r.out);
  }
  ScreenCapture screen;
  dms::NPMERR("XMOV00", -23, 0, 0, "MOVIE", 907, 6);
  // The magnitude of the smallest int32_t, 2147483648, cannot be held in an int32_t and does not
  // fit the six-character field, hence the six asterisks.
  dms::NPMERR("XMOV00", std::numeric_limits<int32_t>::min(), 0, 0, "", 907, 6);
  EXPECT_EQ(screen.text(), "\n *** ERROR ***\n     Opening of MOVIE file failed\n"
                           "\n *** ERROR ***\n\n *** ERROR return from routine -NPMERR- ***\n"
                           "     Illegal warning/error number ... ******\n");
}

}  // namespace
