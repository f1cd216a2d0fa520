// The corvane preset passes its checks; the checks refuse what corvane could not read.
#include "dbbuild/corvmodel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

// Runs corvaneModel() through checkModel, first untouched and then with one change per row, and
// compares both the verdict and the exact error text. Since the text must match, a row also fails
// when a different check rejects the model first.
TEST(CorvaneModel, ChecksWhatCorvaneReads) {
  struct Row {
    const char* name;
    std::function<void(dbbuild::Model&)> change;
    std::string error;  // "" when the model passes
  };
  const Row rows[] = {
      {"the preset", nullptr, ""},
      {"a parameter missing",
       [](dbbuild::Model& m) { std::erase_if(m.ints, [](const dbbuild::IntParam& p) { return p.name == "NECC"; }); },
       "corvane reads parameter NECC, which is missing"},
      {"a node more than the arrays hold", [](dbbuild::Model& m) { dbbuild::setIntParam(m, "NNP", 7); },
       "array MNPEX has the wrong length"},
      {"an array of another class", [](dbbuild::Model& m) { m.array("STATUS").cls = "STRU"; },
       "array STATUS must be IN CTRL"},
      {"falling node pointers",
       [](dbbuild::Model& m) {
         // Swapping two inner entries keeps the array's length, type and class, so the
         // ascending-order check is left to refuse it.
         std::vector<int64_t>& p = m.array("MPMNPC").once.ints;
         std::swap(p[1], p[2]);
       },
       "array MPMNPC must ascend from 1"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // A fresh preset for each row keeps one row's change out of the next.
    dbbuild::Model m = dbbuild::corvaneModel();
    if (r.change) r.change(m);
    std::string error;
    EXPECT_EQ(dbbuild::checkModel(m, error), r.error.empty());
    EXPECT_EQ(error, r.error);
  }
}

}  // namespace
