// The QEX records written through the row pipeline: the lines the layout writer makes of each.
#include "corvane/qexfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dms/fixtext.h"
#include "dms/luntab.h"
#include "dms/recfmt.h"
#include "testsupport/testsupport.h"

namespace {

constexpr int32_t kUnit = 31;

// The lines the layout writer makes of a record: up to four values a line, the name before the
// first, 8 blanks before the others.
std::string layoutLines(std::string_view name, const std::vector<double>& values, bool result) {
  std::string lines;
  std::size_t k = 0;
  do {
    const std::size_t n = std::min<std::size_t>(4, values.size() - k);
    std::vector<dms::FmtVal> v;
    if (k == 0) v.emplace_back(name);
    for (std::size_t i = 0; i < n; ++i) v.emplace_back(values[k + i]);
    std::string text(8 + 16 * n, ' ');
    const char* layout = k == 0 ? (result ? "(A8,1P,4E16.8)" : "(A8,4E16.8)") : (result ? "(8X,1P,4E16.8)" : "(8X,4E16.8)");
    EXPECT_EQ(dms::fmtWriteText(text, layout, v), 0);
    lines += text + "\n";
    k += n;
  } while (k < values.size());
  return lines;
}

// Records of 0 to 9 values, of both forms in runs of different lengths, over several blocks of
// the pipeline (names of 1 to 8 characters; values of every size and sign, zeros and the
// non-finite among them).
TEST(QexRecords, AreTheLayoutWritersLines) {
  testsupport::ScratchDir dir;
  dms::UnitOpenSpec spec;
  spec.name = "t.qex";
  spec.status = "UNKNOWN";
  ASSERT_EQ(dms::unitOpen(kUnit, spec), 0);
  std::string want;
  {
    corvane::detail::QexRecords records(kUnit);
    for (int i = 0; i < 1500; ++i) {
      const std::string name = std::string("R").append(std::to_string(i * 7919 % 10000000)).substr(0, 1 + i % 8);
      std::vector<double> values;
      for (int k = 0; k < i % 10; ++k) {
        const double x = std::ldexp(static_cast<double>((i * 31 + k * 17) % 2001) - 1000.0, (i + 3 * k) % 60 - 30);
        values.push_back(k == 5 && i % 97 == 0 ? std::nan("") : x);
      }
      const bool result = i % 37 >= 20;
      if (result) corvane::detail::resRecord(kUnit, name, values);
      else corvane::detail::geoRecord(kUnit, name, values);
      want += layoutLines(dms::fxtext(name, 8), values, result);  // the name as a text of 8 characters
    }
    EXPECT_EQ(records.finish(), 0);
  }
  ASSERT_EQ(dms::unitClose(kUnit), 0);
  const std::string got = testsupport::readFile("t.qex");
  EXPECT_EQ(got.size(), want.size());
  std::size_t at = 0;
  while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
  if (at < got.size() || at < want.size()) {
    const std::size_t from = want.rfind('\n', at) == std::string::npos ? 0 : want.rfind('\n', at) + 1;
    ADD_FAILURE() << "first difference in the line\n" << got.substr(from, 120) << "\nnot\n" << want.substr(from, 120);
  }
}

}  // namespace
