// The member lengths added to a beam model's element results.
#include "dbbuild/memberlengths.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace dbbuild {

namespace {

constexpr int32_t kWidened = 16;     // MXELRE of the widened rows
constexpr int32_t kLength = 1;       // RELPA word of the member length L
constexpr int32_t kSecondLength = 14;  // RELPA word of the second length Lb
constexpr int64_t kBeamType = 15;

Array& arrayOf(Model& m, std::string_view name) {
  auto it = std::find_if(m.arrays.begin(), m.arrays.end(), [&](const Array& a) { return a.name == name; });
  if (it == m.arrays.end()) throw std::logic_error("member lengths need the model's " + std::string(name));
  return *it;
}

}  // namespace

void addMemberLengths(Model& m) {
  auto mx = std::find_if(m.ints.begin(), m.ints.end(), [](const IntParam& p) { return p.name == "MXELRE"; });
  if (mx == m.ints.end() || mx->value < 1 || mx->value > kWidened)
    throw std::logic_error("member lengths need MXELRE from 1 to 16");
  const std::size_t old = static_cast<std::size_t>(mx->value);
  const std::vector<int64_t>& types = arrayOf(m, "MELTYP").once.ints;
  const std::vector<int64_t>& mnpc = arrayOf(m, "MNPC").once.ints;
  const std::vector<int64_t>& mpmnpc = arrayOf(m, "MPMNPC").once.ints;
  const std::vector<double>& coord = arrayOf(m, "TCOORD").once.reals;
  // L of every element (0 for elements that are not beams), as the database holds it (4 bytes).
  auto lengths = std::make_shared<std::vector<double>>(types.size(), 0.0);
  for (std::size_t e = 0; e < types.size(); ++e) {
    if (types[e] != kBeamType || e + 1 >= mpmnpc.size()) continue;
    const int64_t first = mpmnpc[e], last = mpmnpc[e + 1] - 1;
    if (first < 1 || last <= first || static_cast<std::size_t>(last) > mnpc.size())
      throw std::logic_error("member lengths need two nodes a beam");
    const std::size_t a = static_cast<std::size_t>(mnpc[static_cast<std::size_t>(first - 1)] - 1) * 3;
    const std::size_t b = static_cast<std::size_t>(mnpc[static_cast<std::size_t>(last - 1)] - 1) * 3;
    if (a + 3 > coord.size() || b + 3 > coord.size()) throw std::logic_error("member lengths: node outside TCOORD");
    const double l = std::sqrt((coord[b] - coord[a]) * (coord[b] - coord[a]) +
                               (coord[b + 1] - coord[a + 1]) * (coord[b + 1] - coord[a + 1]) +
                               (coord[b + 2] - coord[a + 2]) * (coord[b + 2] - coord[a + 2]));
    (*lengths)[e] = static_cast<double>(static_cast<float>(l));
  }
  Array& relpa = arrayOf(m, "RELPA");
  relpa.d1 = kWidened;
  relpa.atStep = [before = relpa.atStep, lengths, old](int32_t s) {
    const Values v = before(s);
    Values out;
    out.reals.assign(lengths->size() * kWidened, 0.0);
    for (std::size_t e = 0; e < lengths->size(); ++e) {
      for (std::size_t w = 0; w < old && e * old + w < v.reals.size(); ++w) out.reals[e * kWidened + w] = v.reals[e * old + w];
      if ((*lengths)[e] > 0) {
        out.reals[e * kWidened + kLength - 1] = (*lengths)[e];
        out.reals[e * kWidened + kSecondLength - 1] = (*lengths)[e];
      }
    }
    return out;
  };
  mx->value = kWidened;
}

}  // namespace dbbuild
