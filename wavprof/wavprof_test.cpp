// The numbered-name routine and the profile-point filler.
#include "wavprof/wavprof.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wavprof/wav_testing.h"

namespace {

class Charin : public wavtest::Wav {};

TEST_F(Charin, NamesAndRefusals) {
  struct Row {
    const char* name;
    std::string in;
    int32_t num, dig;
    // Without trailing blanks, so a refused row expects an empty string, meaning a buffer that is
    // all blanks.
    std::string out;  // trimmed
    int32_t ierr;
    std::string screen;
  } rows[] = {
      {"three digits", "prof_", 7, 3, "prof_007", 0, ""},
      {"leading blanks dropped", "   a b_  ", 42, 3, "a b_042", 0, ""},
      {"999 fits three digits", "p_", 999, 3, "p_999", 0, ""},
      {"one digit has no size test", "p", 10, 1, "p*", 0, ""},
      {"no digits", "p", 5, 0, "p", 0, ""},
      {"1000 needs four digits", "p_", 1000, 3, "", -1,
       "\n  *** ERROR IN CHARIN ***\n\n\n   Actual integer number          :         1000\n"
       "   has more digits than specified :          3\n"},
      {"negative", "p_", -1, 3, "", -1,
       "\n  *** ERROR IN CHARIN ***\n\n\n   Negative integer input         :           -1\n"},
      {"ten digits", "p_", 1, 10, "", -1,
       "\n  *** ERROR IN CHARIN ***\n\n\n   Too big integer number         :            1\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::string out(256, ' ');
    int32_t ierr = 0;
    wavprof::CHARIN(out, r.in, r.num, r.dig, 6, ierr);
    EXPECT_EQ(ierr, r.ierr);
    EXPECT_EQ(out.size(), 256u);
    // On an all-blank buffer find_last_not_of gives npos, and npos + 1 wraps to 0, so substr
    // yields the empty string that refused rows expect.
    EXPECT_EQ(out.substr(0, out.find_last_not_of(' ') + 1), r.out);
    // Compared whole for each row, so text left over from an earlier refusal would fail the next
    // one.
    EXPECT_EQ(screen(), r.screen);
  }
}

TEST(PRFPNT, SpreadsPointsEvenly) {
  struct Row {
    const char* name;
    int32_t n;
    std::vector<double> want;
  } rows[] = {
      {"one point: the midpoint", 1, {2.5, 4, -40, 4, 6, 20}},
      {"two points unchanged", 2, {1, 2, -100, 4, 6, 20}},
      // d = 1/3, 2/3: d last + (1 - d) first
      {"four points", 4,
       {1, 2, -100, 1.0 / 3 * 4 + (1 - 1.0 / 3) * 1, 1.0 / 3 * 6 + (1 - 1.0 / 3) * 2,
        1.0 / 3 * 20 + (1 - 1.0 / 3) * -100, 2.0 / 3 * 4 + (1 - 2.0 / 3) * 1, 2.0 / 3 * 6 + (1 - 2.0 / 3) * 2,
        2.0 / 3 * 20 + (1 - 2.0 / 3) * -100, 4, 6, 20}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Three values a point, but n = 1 still needs six because both end points go in.
    std::vector<double> p(r.want.size(), 0.0);
    // The ends start side by side; for n = 4 the last one must end up in p[9] to p[11], as p[3] to
    // p[5] take an interpolated point.
    p[0] = 1, p[1] = 2, p[2] = -100, p[3] = 4, p[4] = 6, p[5] = 20;
    wavprof::PRFPNT(r.n, p, 3);
    // Exact comparison of doubles: regrouping the interpolation formula can change the rounding
    // and fail here.
    EXPECT_EQ(p, r.want);
  }
}

}  // namespace
