/*
 * Checks how single items are typed, how whole lines are split and stored, and which shape the
 * date text takes in each mode. The item tests call TOKTYP directly, while the line tests go
 * through tokenize, which supplies full-size result arrays. Those arrays start with marker values,
 * so a slot that was left alone can be told from one that was written.
 */
#include "k2v/toklin.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The markers -9 and -99.0 differ from the results expected in these tests; the vectors have
// exactly kMaxItems slots, the limit TOKLIN has to respect.
struct Tokens {
  int32_t count = 0;
  std::vector<int32_t> types = std::vector<int32_t>(k2v::kMaxItems, -9);
  std::vector<double> numbers = std::vector<double>(k2v::kMaxItems, -99.0);
  std::vector<std::string> texts = std::vector<std::string>(k2v::kMaxItems);
};

// Passes the whole line with a text length of 80, so stored texts come back blank-padded to 80
// characters.
Tokens tokenize(const std::string& line) {
  Tokens t;
  k2v::TOKLIN(line, static_cast<int32_t>(line.size()), 80, t.count, t.types, t.numbers, t.texts);
  return t;
}

TEST(TOKTYP, TypesItemsByTheirCharacters) {
  struct Row { const char* item; int32_t type; double value; };
  // "12-3" holds only number characters but starts with a digit and has neither point nor E, so it
  // is text; "-1.5.2" is first taken as a real for its sign and becomes text when reading refuses
  // it.
  const Row rows[] = {
      {"5", 1, 5.0},       {"-5", 2, -5.0},       {"+5", 2, 5.0},      // a sign makes a real
      {"5.", 2, 5.0},      {".5", 2, 0.5},        {".", 3, 0.0},       // lone point is text
      {".E1", 3, 0.0},     {"1.2.3", 3, 0.0},     {"1E5", 2, 1e5},     // E decides without a point
      {"12E-3", 2, 0.012}, {"1e5", 3, 0.0},       {"1.5e-3", 2, 0.0015},  // one point decides first
      {"12-3", 3, 0.0},    {"E5", 3, 0.0},        {"0x1F", 3, 0.0},
      {"abc", 3, 0.0},     {"   ", 0, 0.0},       {"-", 3, 0.0},       // unreadable numbers are text
      {"1.5E", 3, 0.0},    {"-1.5.2", 3, 0.0},    {"99999999999", 3, 0.0},  // beyond 32 bits
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.item);
    // Starting at -1, which no row expects, shows up an output that was not set.
    int32_t type = -1;
    double value = -1;
    std::string item = r.item;
    k2v::TOKTYP(item, static_cast<int32_t>(item.size()), type, value);
    EXPECT_EQ(type, r.type);
    EXPECT_EQ(value, r.value);
  }
  int32_t type = -1;
  double value = -1;
  // Length 0 wins over the item's content: "5" is not looked at and counts as blank.
  k2v::TOKTYP("5", 0, type, value);
  EXPECT_EQ(type, 0);
}

TEST(TOKLIN, SplitsOnBlanksAndComments) {
  Tokens t = tokenize("   12    -3.5   abc  ");
  ASSERT_EQ(t.count, 3);
  EXPECT_EQ(t.types[0], 1);
  EXPECT_EQ(t.numbers[0], 12.0);
  EXPECT_EQ(t.types[1], 2);
  EXPECT_EQ(t.numbers[1], -3.5);
  EXPECT_EQ(t.types[2], 3);
  EXPECT_EQ(t.texts[2], std::string("abc") + std::string(77, ' '));
  EXPECT_EQ(t.numbers[2], -99.0);  // a text item leaves its number slot alone

  t = tokenize("1 2 ! a comment  ");
  ASSERT_EQ(t.count, 3);
  EXPECT_EQ(t.types[2], 3);
  EXPECT_EQ(t.numbers[2], 0.0);
  // "! a comment" has 11 characters; the twelfth is padding.
  EXPECT_EQ(t.texts[2].substr(0, 12), "! a comment ");

  t = tokenize("1 2!x");  // the 2 being collected is dropped
  ASSERT_EQ(t.count, 2);
  EXPECT_EQ(t.numbers[0], 1.0);
  EXPECT_EQ(t.texts[1].substr(0, 3), "!x ");
}

TEST(TOKLIN, LongItemsAndManyItems) {
  std::string longItem(100, 'x');
  Tokens t = tokenize("7 " + longItem);
  ASSERT_EQ(t.count, 2);
  EXPECT_EQ(t.texts[1], std::string(80, 'x'));

  // "1." and 78 zeros fill the 80 characters exactly, so "xyz" is cut off before typing; judged
  // whole, the item would be text.
  t = tokenize("1." + std::string(78, '0') + "xyz");  // judged on its first 80 characters: a real
  ASSERT_EQ(t.count, 1);
  EXPECT_EQ(t.types[0], 2);
  EXPECT_EQ(t.numbers[0], 1.0);

  // 1005 items are five more than the slots, so the last five must be counted without being
  // written.
  std::string many;
  for (int i = 0; i < 1005; ++i) many += "1 ";
  t = tokenize(many);
  EXPECT_EQ(t.count, 1005);  // counted on, stored up to the slots
}

}  // namespace

#include "k2v/k2v.h"

namespace {

// Compares shapes instead of values, so the result does not depend on the clock. The fixed text "
// Date : " has no small d, so it cannot be mistaken for a digit place.
TEST(DATSTR, ShapesByMode) {
  struct Row { int32_t mode; const char* shape; };  // d: a digit
  const Row rows[] = {{1, " Date : dddd"},
                      {2, " Date : dddd-dd"},
                      {3, " Date : dddd-dd-dd"},
                      {4, " Date : dddd-dd-dd dd"},
                      {5, " Date : dddd-dd-dd dd:dd"},
                      {6, " Date : dddd-dd-dd dd:dd:dd"},
                      {7, " Date : dddd-dd-dd dd:dd:dd"},  // any other mode is mode 6
                      {0, " Date : dddd-dd-dd dd:dd:dd"},
                      {10, "dd-dd-dd   dd:dd:dd"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.mode);
    std::string text;
    k2v::DATSTR(text, 40, r.mode);
    ASSERT_EQ(text.size(), 40u);
    std::string shape = r.shape;
    for (std::size_t i = 0; i < text.size(); ++i) {
      // Positions beyond the shape must be blank, which checks the padding to 40 characters as
      // well.
      char want = i < shape.size() ? shape[i] : ' ';
      if (want == 'd') EXPECT_TRUE(text[i] >= '0' && text[i] <= '9') << text;
      else EXPECT_EQ(text[i], want) << text;
    }
  }
  // A length shorter than the text cuts it on the right.
  std::string cut;
  k2v::DATSTR(cut, 5, 6);
  EXPECT_EQ(cut, " Date");
}

}  // namespace
