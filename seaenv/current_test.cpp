#include "seaenv/current.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "seaenv/records.h"
#include "seaenv/sea_testing.h"

namespace {

using seaenv::constRealView;
using seaenv::realView;
using seaenv::testing::SeaTest;
using seaenv::testing::word;
namespace cur = seaenv::current;

using Current = SeaTest;

// A current record: speed, direction, z0, then the profile, time table, field block and direction
// table, each given with its count word.
std::vector<double> current(double v, double dir, double z0, std::vector<double> prof, std::vector<double> times,
                            std::vector<double> field, std::vector<double> turn) {
  std::vector<double> r{1001, v, 0, dir, 0, z0, 0, static_cast<double>(prof.size() / 2)};
  r.insert(r.end(), prof.begin(), prof.end());
  r.push_back(static_cast<double>(times.size() / 2));
  r.insert(r.end(), times.begin(), times.end());
  r.push_back(static_cast<double>(field.size()));
  r.insert(r.end(), field.begin(), field.end());
  r.push_back(static_cast<double>(turn.size() / 2));
  r.insert(r.end(), turn.begin(), turn.end());
  return r;
}

// Count words of a record without profile and time pairs (CURROF parts 2 and 3), and the
// direction count after an empty field block.
constexpr int64_t kBareTimeCount = 9, kBareFieldCount = 10, kBareTurnCount = 11;

// Field kind 1 with five points of 4 words (x, y, factor, unread).
const std::vector<double> kField{1, 4, 5, 0, 0, 1, 9, 100, 0, 2, 9, 0, 100, 3, 9, 100, 100, 4, 9, 300, 300, 9, 9};

// Oracle: the current formulas evaluated in python3 (TABINT, inverse-distance weights, the
// 4-byte constants 1e20 and 1e-10 widened).
TEST_F(Current, ProfileTimeFieldAndTurn) {
  std::vector<double> full = current(1.2, 30, -50, {0, 0.2, 25, 0.6, 50, 1}, {0, 0, 100, 1}, kField, {0, 0, 50, 0.5});
  struct Row {
    const char* name;
    std::vector<double> rec;
    double x, y, z, t, vx, vy;
  } rows[] = {
      {"inside profile and time table", full, 20, 30, -20, 40, 0.46070136112554116, 0.49731603161242255},
      {"time table extrapolated", full, 20, 30, -10, 130, 1.641015103053767, 2.171252962952224},
      // h = 0 is the first profile height: no current
      {"at the cut-off", full, 20, 30, -50, 40, 0, 0},
      {"one profile pair: cut-off only", current(2, 0, 0, {-5, 7}, {}, {}, {}), 0, 0, -5, 0, 0, 0},
      {"one profile pair scales nothing", current(2, 0, 0, {-5, 7}, {1, 9}, {}, {0, 9}), 0, 0, -4, 0, 2, 0},
      {"direction 0", current(2, 0, 0, {}, {}, {}, {}), 0, 0, 0, 0, 2, 0},
      {"direction 90", current(2, 90, 0, {}, {}, {}, {}), 0, 0, 0, 0, -4.6410206666284834e-08, 1.9999999999999996},
      {"turned by 1.5708", current(2, 30, 0, {}, {}, {}, {-100, 1.5708, 0, 1.5708}), 0, 0, -3, 0,
       -1.0000063755685635, 1.7320471266170054},
      // B = 6: one point with its header is too small a block: not applied
      {"field block of 6 words ignored", current(2, 0, 0, {}, {}, {1, 3, 1, 0, 0, 0.25}, {}), 0, 0, 0, 0, 2, 0},
      // no profile: word 9 is the time-table count, not a cut-off height
      {"no profile, no cut-off", current(1, 0, 0, {}, {0, 1, 10, 1}, {}, {}), 0, 0, 1, 5, 1, 0},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.name);
    double pos[3] = {r.x, r.y, r.z};
    std::array<double, 3> vel{7, 7, 7};
    int32_t ierr = 0;
    seaenv::CURR01(constRealView(r.rec), pos, r.t, vel, kLun, ierr);
    EXPECT_EQ(vel[0], r.vx);
    EXPECT_EQ(vel[1], r.vy);
    EXPECT_EQ(vel[2], 0);
    EXPECT_EQ(ierr, 0);
  }
  EXPECT_EQ(screen(), "");
}

TEST_F(Current, FailuresLeaveVelocity) {
  const std::string kError = "\n  *** ERROR IN CURR01 ***\n";
  std::vector<double> wrongType = current(1, 0, 0, {}, {}, {}, {});
  word(wrongType, cur::kType) = 1000.4;
  std::vector<double> badKind = current(1, 0, 0, {}, {}, kField, {});
  word(badKind, kBareFieldCount + cur::kFieldKind) = 4;
  std::vector<double> longTimes = current(1, 0, 0, {}, {0, 1, 10, 1}, {}, {});
  word(longTimes, kBareTimeCount) = 3;
  std::vector<double> noTurnWord = current(1, 0, 0, {}, {}, {}, {});
  noTurnWord.pop_back();
  std::vector<double> tooManyPoints = current(1, 0, 0, {}, {}, kField, {});
  word(tooManyPoints, kBareFieldCount + cur::kFieldPoints) = 6;
  std::vector<double> longProfile = current(1, 0, 0, {0, 1}, {}, {}, {});
  word(longProfile, cur::kProfileCount) = 40;
  // Count words that are no number: each would read as 0 and drop its part.
  std::vector<double> noProfileCount = current(1, 0, 0, {0, 1}, {}, {}, {});
  word(noProfileCount, cur::kProfileCount) = std::nan("");
  std::vector<double> noTimeCount = current(1, 0, 0, {}, {}, {}, {});
  word(noTimeCount, kBareTimeCount) = std::nan("");
  std::vector<double> noFieldCount = current(1, 0, 0, {}, {}, {}, {});
  word(noFieldCount, kBareFieldCount) = std::nan("");
  std::vector<double> noTurnCount = current(1, 0, 0, {}, {}, {}, {});
  word(noTurnCount, kBareTurnCount) = std::numeric_limits<double>::infinity();
  struct Row {
    const char* name;
    std::vector<double>* rec;
    std::string lines;
  } rows[] = {
      {"wrong type", &wrongType, kError + "\n  Illegal Load Type      :       1000\n"},
      {"unknown field kind", &badKind, kError},
      {"time table beyond the record", &longTimes, kError},
      {"direction count missing", &noTurnWord, kError},
      {"field points beyond the block", &tooManyPoints, kError},
      {"profile beyond the record", &longProfile, kError},
      {"profile count NaN", &noProfileCount, kError},
      {"time count NaN", &noTimeCount, kError},
      {"field word count NaN", &noFieldCount, kError},
      {"direction count infinite", &noTurnCount, kError},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.name);
    double pos[3] = {10, 10, 0};
    std::array<double, 3> vel{7, 8, 9};
    int32_t ierr = -2;
    seaenv::CURR01(constRealView(*r.rec), pos, 1, vel, kLun, ierr);
    EXPECT_EQ(vel, (std::array<double, 3>{7, 8, 9}));
    EXPECT_EQ(ierr, -3);
    EXPECT_EQ(screen(), r.lines);
  }
}

TEST_F(Current, FieldFactor) {
  std::vector<double> two{0, 0, 1, 10, 0, 3};
  double f = 0;
  // two points: slots 3 and 4 stay empty, each reported on the screen (python3 oracle)
  seaenv::Curr01a(1, 2, f, constRealView(two), 3, 2);
  EXPECT_EQ(f, 1.3903882032022075);
  EXPECT_EQ(screen(), " Imin :   3\n Imin :   4\n");
  // a point within 1e-10 gives exactly its own factor
  seaenv::Curr01a(100, 0, f, constRealView(std::span(kField).subspan(3)), 4, 5);
  EXPECT_EQ(f, 2);
  EXPECT_EQ(screen(), "");
}

// Kind 2 places the field in (x, height above z0), kind 3 in (y, height above z0): the same four
// points (x or y, h) = (0, 0), (100, 0), (0, 100), (100, 100) with factors 1 to 4 give the same
// factor at (x, h) = (20, 30) and at (y, h) = (20, 30); python3 oracle of the weighted factor
// (2.076945990418721) times the speed 2.
TEST_F(Current, FieldKindsPickTheirCoordinates) {
  const std::vector<double> points{0, 0, 1, 100, 0, 2, 0, 100, 3, 100, 100, 4};
  struct Row {
    const char* name;
    double kind, x, y;
  } rows[] = {
      {"kind 2: x and height", 2, 20, 77},
      {"kind 3: y and height", 3, 77, 20},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<double> field{r.kind, 3, 4};
    field.insert(field.end(), points.begin(), points.end());
    std::vector<double> rec = current(2, 0, -50, {}, {}, field, {});
    double pos[3] = {r.x, r.y, -20};  // h = 30 above z0 = -50
    std::array<double, 3> vel{};
    int32_t ierr = 0;
    seaenv::CURR01(constRealView(rec), pos, 0, vel, kLun, ierr);
    EXPECT_EQ(vel, (std::array<double, 3>{4.153891980837442, 0, 0}));
    EXPECT_EQ(ierr, 0);
  }
  EXPECT_EQ(screen(), "");
}

// The starting distance 1e20 and the coincidence distance 1e-10 are 4-byte values
// (1.0000000200408773e20, 1.000000013351432e-10): a point at 1.00000001e20 takes a slot, one at
// 1.00000001e-10 gives its own factor (python3 oracle of the weights).
TEST_F(Current, FieldSearchConstantsAreSinglePrecision) {
  struct Row {
    const char* name;
    std::vector<double> points;
    int32_t m;
    double factor;
    const char* lines;
  } rows[] = {
      {"far point takes slot 1", {1.00000001e20, 0, 5}, 1, 1.2500000094133226,
       " Imin :   2\n Imin :   3\n Imin :   4\n"},
      {"near point coincides", {1.00000001e-10, 0, 2, 10, 0, 3}, 2, 2, ""},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.name);
    double f = -1;
    seaenv::Curr01a(0, 0, f, constRealView(r.points), 3, r.m);
    EXPECT_EQ(f, r.factor);
    EXPECT_EQ(screen(), r.lines);
  }
}

TEST(CURROF, PartWords) {
  std::vector<double> rec = current(1, 0, 0, {0, 1, 5, 1}, {0, 1}, kField, {0, 0, 1, 1});
  for (auto [part, count] : {std::pair{cur::kProfilePart, 8}, {cur::kTimePart, 13}, {cur::kFieldPart, 16},
                             {cur::kDirectionPart, 40}, {0, 0}, {5, 0}}) {
    SCOPED_TRACE(part);
    EXPECT_EQ(seaenv::CURROF(constRealView(rec), part), count);
  }
  word(rec, cur::kType) = 1;
  EXPECT_EQ(seaenv::CURROF(constRealView(rec), 2), 0);
}

}  // namespace
