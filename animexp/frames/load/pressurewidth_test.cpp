// XMov33 on a TIPRES whose component width NWTIPRES disagrees with the array: component c begins
// at word NWTIPRES (c - 1) + 1, so with another width than stored it read the neighbouring
// component's words at no error. A TIPRES that is not whole components is refused, the array
// named, before any value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animexp/frames/load/coefframes.h"
#include "testsupport/msgfile.h"

namespace {

constexpr int32_t kUnit = 17;

template <class T>
dms::ArrView<T> view(std::vector<T>& v, std::string_view name) {
  return {dms::WorkSpace(v.data(), std::ssize(v) * static_cast<int64_t>(sizeof(T) / 4)), name};
}

class PressureWidth : public testsupport::MessageFileTest<kUnit> {
 protected:
  std::vector<double> frame;
  animexp::ElementTable table(std::vector<int32_t>& types) {
    animexp::ElementTable t;
    t.meltyp = view(types, "MELTYP");
    t.nel = static_cast<int32_t>(types.size());
    return t;
  }
};

TEST_F(PressureWidth, ComponentsThatAreNotWholeRowsAreRefused) {
  std::vector<int32_t> types = {15}, mptipres = {1, 7}, mpmippar = {1}, mippar = {3};
  // Beam 1 owns words 1-6 of a component, 3 points along a section row.
  std::vector<double> tipres(20);
  for (int w = 1; w <= 20; ++w) tipres[static_cast<std::size_t>(w - 1)] = w;
  std::vector<double> vrtxpr = {1.002002};  // word 1 + 2 + 3 - 1 = 5 of the component
  std::vector<int32_t> mastel = {1};
  const animexp::ElementTable el = table(types);
  const std::string failed = "*** ERROR IN XMov33         ***\n***                         ***\n";
  std::string lines;
  for (int32_t width : {9, 8, 6}) {  // component 2 read from word 14, 13, 11
    SCOPED_TRACE(width);
    const animexp::Pressures p{view(mptipres, "MPTIPRES"), view(mpmippar, "MPMIPPAR"), view(mippar, "MIPPAR"),
                               view(tipres, "TIPRES"), width};
    frame.assign(1, -7.0);
    int32_t ierr = 0;
    animexp::XMov33(1, view(frame, "TSCRA"), view(mastel, "MASTEL"), el, p, 2, view(vrtxpr, "VRTXPR"), kUnit, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(frame, std::vector<double>{-7.0});
    lines += "   Array TIPRES of 20 entries does not hold whole rows of " + std::to_string(width) + "\n" + failed;
  }
  // Components of 10 and of 5 words are whole: component 2 shows its word 5.
  for (int32_t width : {10, 5}) {
    const animexp::Pressures p{view(mptipres, "MPTIPRES"), view(mpmippar, "MPMIPPAR"), view(mippar, "MIPPAR"),
                               view(tipres, "TIPRES"), width};
    frame.assign(1, -7.0);
    int32_t ierr = 0;
    animexp::XMov33(1, view(frame, "TSCRA"), view(mastel, "MASTEL"), el, p, 2, view(vrtxpr, "VRTXPR"), kUnit, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(frame, std::vector<double>{width + 5.0});
  }
  EXPECT_EQ(messages(), lines);
}

}  // namespace
