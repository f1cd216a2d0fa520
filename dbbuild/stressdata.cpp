// The stress, temperature and utilisation data added to a beam model.
#include "dbbuild/stressdata.h"

#include <memory>
#include <string>

#include "dms/failure.h"
#include "dms/rounding.h"

namespace dbbuild {

// Needs mxtpel of at least 3, since the first three words are written unconditionally;
// addStressData checks this before it stores a row.
std::vector<double> temperatureRow(int32_t mxtpel, int32_t s, int64_t e) {
  std::vector<double> w(static_cast<std::size_t>(mxtpel), 0.0);
  w[0] = 10 + s + static_cast<double>(e) / 64;
  w[1] = s / 4.0;
  w[2] = -s / 8.0;
  // k counts words from 1, hence the k - 1. At step 3 word 4 is 20 + 3 + 1 = 24 and word 9 is
  // 25.25; words 10 and 11 keep their zeros.
  if (mxtpel >= 11)
    for (int k = 4; k <= 9; ++k) w[static_cast<std::size_t>(k - 1)] = 20 + s + k / 4.0;
  return w;
}

void addStressData(Model& m, const StressData& d) {
  dms::expects(d.mxtpel == 3 || d.mxtpel == 11, "TEMPT of 3 or 11 words");
  const int32_t nel = m.param("NEL"), nnp = m.param("NNP");
  const int32_t mxtpel = d.mxtpel;
  setIntParam(m, "MXTPEL", mxtpel);
  // Rows are appended element by element, so element e starts at index (e - 1) * mxtpel.
  m.addPerStep("TEMPT", "RE", [mxtpel, nel](int32_t s) {
    Values v;
    for (int64_t e = 1; e <= nel; ++e) {
      const std::vector<double> w = temperatureRow(mxtpel, s, e);
      v.reals.insert(v.reals.end(), w.begin(), w.end());
    }
    return v;
  }).withDims(mxtpel, storedDim(nel));
  if (d.pressure > 0) {
    setIntParam(m, "IFPIPE", 1);
    m.addPerStep("PRESST", "RE", [p = d.pressure, nel](int32_t s) {
      Values v;
      // Grows linearly with the step and reaches the given pressure at step 4: 4e6 gives 2e6 at
      // step 2.
      v.reals.assign(static_cast<std::size_t>(nel), dms::real4(s * p / 4));
      return v;
    }).withDims(storedDim(nel), 0);
  }
  // A model that already has MFRACT keeps it, and d.fractured is then ignored.
  if (m.findArray("MFRACT") == nullptr) {
    auto fractured = std::make_shared<std::vector<int64_t>>(d.fractured);
    m.addPerStep("MFRACT", "IN", [fractured, nel](int32_t) {
      Values v;
      v.ints.assign(static_cast<std::size_t>(nel), 0);
      // Numbers outside 1 to NEL are skipped silently, and a repeated number just sets its mark
      // again.
      for (int64_t e : *fractured)
        if (e >= 1 && e <= nel) v.ints[static_cast<std::size_t>(e - 1)] = 1;
      return v;
    }).withDims(storedDim(nel), 0);
  }
  if (m.findArray("U") == nullptr)
    m.addPerStep("U", "RE", [nnp](int32_t) {
      Values v;
      v.reals.assign(6 * static_cast<std::size_t>(nnp), 0.0);
      return v;
    }).withDims(6, storedDim(nnp));
  // 0 means not given, so these two lines cannot reset an existing parameter to 0.
  if (d.icodchck != 0) setIntParam(m, "ICODCHCK", d.icodchck);
  if (d.mxbucf != 0) setIntParam(m, "MXBUCF", d.mxbucf);
}

}  // namespace dbbuild
