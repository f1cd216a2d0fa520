// A routine's failure: its own line and the caller's error word one lower; a word already at the
// smallest 32-bit value stays there (still a failure) instead of wrapping round to a large
// positive value that would read as success.
#include "dms/failure.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "dms/arrays.h"
#include "dms/cmdread.h"
#include "dms/dmskern.h"
#include "dms/dmstest_testing.h"
#include "dms/elemaccess.h"
#include "dms/params.h"
#include "dms/util.h"

namespace {

using dmstest::Block;
using dmstest::ConsoleCapture;
using dmstest::Dms;

// Drives failRoutine directly and compares the whole screen output, line ends included.
TEST(FailRoutine, WritesItsLineAndLowersTheWord) {
  const struct {
    // 7 to 6 shows that the word is lowered and not set to a fixed negative value; the last two
    // pairs are the step onto the smallest value and the stay there.
    int32_t before, after;
  } rows[] = {{0, -1}, {-5, -6}, {7, 6}, {INT32_MIN + 1, INT32_MIN}, {INT32_MIN, INT32_MIN}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.before);
    ConsoleCapture cap;
    int32_t ierr = r.before;
    dms::failRoutine(6, "ARSIZE", ierr);
    EXPECT_EQ(ierr, r.after);
    EXPECT_EQ(cap.take(), "\n  *** ERROR IN ARSIZE ***\n");
  }
}

// Each row makes one library routine fail with the word already at INT32_MIN, where a plain
// decrement has no room left. The rows build their own work space, so no row depends on the one
// before it.
TEST(RoutineFailures, ErrorWordAtItsSmallestValueStaysThere) {
  struct Row {
    const char* name;
    std::function<void(int32_t&)> fail;  // makes the routine fail with the given error word
    // Only a part of the output needs to match, since a routine may write more than this line.
    std::string line;                    // the routine's line in what it writes
  };
  const Row rows[] = {
      {"ARNUMB after a kernel error",
       [](int32_t& e) {
         Dms d;
         // The lookup of NOPE comes first, on the same work space, so that ARNUMB meets the kernel
         // error the row is named for.
         dms::DMSPTR(d.b.ws, "NOPE", 0);
         int32_t num = 0;
         dms::ARNUMB(d.b.ws, "MNPC", num, 6, e);
       },
       "\n  *** ERROR IN ARNUMB ***\n"},
      {"ARSIZE after a kernel error",
       [](int32_t& e) {
         Dms d;
         dms::DMSPTR(d.b.ws, "NOPE", 0);
         dms::ARSIZE(d.b.ws, "MNPC", 6, e);
       },
       "\n  *** ERROR IN ARSIZE ***\n"},
      {"ARKEYS after a kernel error",
       [](int32_t& e) {
         Dms d;
         dms::DMSPTR(d.b.ws, "NOPE", 0);
         dms::ArKeys k;
         dms::ARKEYS(d.b.ws, "MNPC", 1, k, 6, e);
       },
       "\n  *** ERROR IN ARKEYS ***\n"},
      {"ARZERO of a name that cannot be packed",
       [](int32_t& e) {
         Dms d;
         dms::ARZERO(d.b.ws, "BAD NAME", 6, e);
       },
       "\n  *** ERROR IN ARZERO ***\n"},
      {"ARGTIP of a name never booked",
       [](int32_t& e) {
         Dms d;
         dms::ARGTIP(d.b.ws, "MSTRU", 6, e);
       },
       "\n  *** ERROR IN ARGTIP ***\n"},
      {"ARBOOK without a name table",
       [](int32_t& e) {
         Block b(200);
         // The opening gets an error word of its own, so that only ARBOOK can touch e.
         int32_t quiet = 0, p = 0;
         dms::DMSOPN_32(b.ws, 200, -20, 0, 0, quiet);
         dms::ARBOOK(b.ws, "TSCRA", p, 5, "SKIP", "IN", 6, e);
       },
       "*** ERROR IN ARBOOK ***\n"},
      {"ARGET of element 0",
       [](int32_t& e) {
         Dms d;
         dms::ARGET(d.b.ws, "MSTRU", 0, 1, 1, 6, e);
       },
       "\n  *** ERROR IN ARGET ***\n"},
      {"PTSTRU of an unknown name",
       [](int32_t& e) {
         // The view does not own its words, so m has to live until PTSTRU returns; no table is
         // opened in these zeros.
         std::vector<int32_t> m(100, 0);
         dms::PTSTRU(dms::WorkSpace(m.data(), 100), "NOSUCH", 1, 6, e);
       },
       "\n  *** ERROR IN PTSTRU ***\n      PARAMETER NOT FOUND:NOSUCH\n"},
      {"GTHEAD of a text shorter than its head",
       [](int32_t& e) {
         Block b(3);
         std::vector<std::string> lines(1);
         int32_t count = 1;
         dms::GTHEAD(b.ws, 80, lines, count, 6, e);
       },
       "\n  *** ERROR IN GTHEAD ***\n"},
      {"INT2CH of length 0",
       [](int32_t& e) {
         std::string text(8, ' ');
         const int32_t codes[1] = {65};
         dms::INT2CH(text, codes, 0, 6, e);
       },
       "\n\n   Error in routine *INT2CH*              \n"},
      {"INIFII on unit 0",
       [](int32_t& e) { dms::INIFII(0, 6, e); },
       "\n  *** ERROR IN INIFII ***\n"},
      {"DMSOPN_32 with too few words",
       [](int32_t& e) {
         Block b(10);
         dms::DMSOPN_32(b.ws, 10, 23, 0, 6, e);
       },
       " *** ERROR RETURN - K O R LIBRARY ROUTINE DMSOPN_32 **\n"},
      {"DMSSWE of an array number outside the table",
       [](int32_t& e) {
         Dms d;
         dms::DMSSWE(d.b.ws, 999, 1, 1, 0, e);
       },
       " *** ERROR return from a  K O R  library routine\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ConsoleCapture cap;
    // Set afresh for each row, as the routine under test works on this very word.
    int32_t ierr = INT32_MIN;
    r.fail(ierr);
    // Equality also catches a routine that overwrites the word, with -1 for instance, instead of
    // lowering it.
    EXPECT_EQ(ierr, INT32_MIN);
    // An unchanged word alone could mean that the routine did not fail at all; its line proves
    // that the failure path ran.
    EXPECT_NE(cap.take().find(r.line), std::string::npos);
  }
}

}  // namespace
