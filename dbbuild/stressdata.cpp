// The stress, temperature and utilisation data added to a beam model.
#include "dbbuild/stressdata.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "dbbuild/seamodel.h"

namespace dbbuild {

namespace {

bool hasArray(const Model& m, std::string_view name) {
  return std::any_of(m.arrays.begin(), m.arrays.end(), [&](const Array& a) { return a.name == name; });
}
int32_t intParam(const Model& m, std::string_view name) {
  for (const IntParam& p : m.ints)
    if (p.name == name) return p.value;
  throw std::logic_error("stress data need the model's " + std::string(name));
}

// A stored dimension (0: not declared, beyond what the book-keeping row holds).
int32_t dim(int32_t n) { return n <= 9999 ? n : 0; }

}  // namespace

std::vector<double> temperatureRow(int32_t mxtpel, int32_t s, int64_t e) {
  std::vector<double> w(static_cast<std::size_t>(mxtpel), 0.0);
  w[0] = 10 + s + static_cast<double>(e) / 64;
  w[1] = s / 4.0;
  w[2] = -s / 8.0;
  if (mxtpel >= 11)
    for (int k = 4; k <= 9; ++k) w[static_cast<std::size_t>(k - 1)] = 20 + s + k / 4.0;
  return w;
}

void addStressData(Model& m, const StressData& d) {
  if (d.mxtpel != 3 && d.mxtpel != 11) throw std::logic_error("TEMPT of 3 or 11 words");
  const int32_t nel = intParam(m, "NEL"), nnp = intParam(m, "NNP");
  const int32_t mxtpel = d.mxtpel;
  setIntParam(m, "MXTPEL", mxtpel);
  m.arrays.push_back({"TEMPT", "RE", "POST", mxtpel, dim(nel), {}, [mxtpel, nel](int32_t s) {
                        Values v;
                        for (int64_t e = 1; e <= nel; ++e) {
                          const std::vector<double> w = temperatureRow(mxtpel, s, e);
                          v.reals.insert(v.reals.end(), w.begin(), w.end());
                        }
                        return v;
                      }});
  if (d.pressure > 0) {
    setIntParam(m, "IFPIPE", 1);
    m.arrays.push_back({"PRESST", "RE", "POST", dim(nel), 0, {}, [p = d.pressure, nel](int32_t s) {
                          Values v;
                          v.reals.assign(static_cast<std::size_t>(nel), static_cast<double>(static_cast<float>(s * p / 4)));
                          return v;
                        }});
  }
  if (!hasArray(m, "MFRACT")) {
    auto fractured = std::make_shared<std::vector<int64_t>>(d.fractured);
    m.arrays.push_back({"MFRACT", "IN", "POST", dim(nel), 0, {}, [fractured, nel](int32_t) {
                          Values v;
                          v.ints.assign(static_cast<std::size_t>(nel), 0);
                          for (int64_t e : *fractured)
                            if (e >= 1 && e <= nel) v.ints[static_cast<std::size_t>(e - 1)] = 1;
                          return v;
                        }});
  }
  if (!hasArray(m, "U"))
    m.arrays.push_back({"U", "RE", "POST", 6, dim(nnp), {}, [nnp](int32_t) {
                          Values v;
                          v.reals.assign(6 * static_cast<std::size_t>(nnp), 0.0);
                          return v;
                        }});
  if (d.icodchck != 0) setIntParam(m, "ICODCHCK", d.icodchck);
  if (d.mxbucf != 0) setIntParam(m, "MXBUCF", d.mxbucf);
}

}  // namespace dbbuild
