// The 4-byte rounding of reals must survive the optimiser: g++ 12 at -O3 with its basic-block
// vectorizer stores the last pair of six such values unrounded. This file is compiled with -O3
// and without sanitizers so that the check sees what a release build does.
#include <gtest/gtest.h>

#include <array>

namespace {

struct Six {
  std::array<double, 6> f;
};

__attribute__((noinline)) Six roundedProducts(double s) {
  Six r;
  const std::array<double, 6> v{s * 1.1, s * 2.3, s * 3.7, s * 4.1, s * 5.9, s * 6.3};
  for (std::size_t i = 0; i < 6; ++i) r.f[i] = static_cast<float>(v[i]);
  return r;
}

TEST(Narrowing, RoundedToFourBytesInEveryBuild) {
  volatile double s = 0.123456789;
  const Six r = roundedProducts(s);
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r.f[i], static_cast<double>(static_cast<float>(r.f[i])));
  }
}

}  // namespace
