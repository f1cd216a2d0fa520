// The mesh words the generators read: a MESHPR row shorter than the words a generator reads breaks
// the caller's contract (the driver always hands over the 5 words), refused before anything is
// read past the row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispmesh/arbopn.h"
#include "dispmesh/bar.h"
#include "dispmesh/box.h"
#include "dispmesh/cone.h"
#include "dispmesh/crodatwords.h"
#include "dispmesh/gentoolkit.h"
#include "dispmesh/gentoolkit_testing.h"
#include "dispmesh/iprof.h"
#include "dispmesh/line.h"
#include "dispmesh/lsect.h"
#include "dispmesh/meshprwords.h"
#include "dispmesh/wing.h"
#include "dms/dmstest_testing.h"
#include "dms/failure.h"

namespace {

using dispmesh::testing::kSweepPlacement;
using dispmesh::testing::kSweepXyz;
using dispmesh::testing::MeshArrays;

TEST(MeshWords, ReadThroughTheCheckedAccessor) {
  const std::vector<int32_t> row = {2, 8, 3, 4, -99};
  EXPECT_EQ(dispmesh::meshWord(row, dispmesh::meshpr::kAlong), 2);
  EXPECT_EQ(dispmesh::meshWord(row, dispmesh::meshpr::kIpFlag), -99);
  EXPECT_THROW(dispmesh::meshWord(row, 0), dms::ContractViolation);
  EXPECT_THROW(dispmesh::meshWord(row, 6), dms::ContractViolation);
}

TEST(MeshWords, SetThroughTheCheckedAccessor) {
  std::vector<int32_t> row(5, 0);
  dispmesh::meshWord(row, dispmesh::meshpr::kK4) = -1;
  EXPECT_EQ(row, (std::vector<int32_t>{0, 0, 0, -1, 0}));
  EXPECT_THROW(dispmesh::meshWord(row, 0) = 1, dms::ContractViolation);
  EXPECT_THROW(dispmesh::meshWord(row, 6) = 1, dms::ContractViolation);
  EXPECT_EQ(row, (std::vector<int32_t>{0, 0, 0, -1, 0}));
}

// Every swept generator with rows of 0 and 1 words; Line reads word 1 alone.
TEST(MeshWords, ShortRowsBreakTheContract) {
  using Generator = decltype(&dispmesh::BOX);
  const struct {
    const char* name;
    Generator generator;
    double code;
    std::size_t wordsRead;
  } rows[] = {
      {"CONE", dispmesh::CONE, 1, 5},   {"IPROF", dispmesh::IPROF, 2, 4}, {"BOX", dispmesh::BOX, 3, 5},
      {"ARBOPN", dispmesh::ARBOPN, 4, 5}, {"LSECT", dispmesh::LSECT, 6, 3}, {"Line", dispmesh::Line, 8, 1},
      {"Wing", dispmesh::Wing, 9, 2},   {"BAR", dispmesh::BAR, 13, 3},
  };
  for (const auto& r : rows) {
    for (std::size_t words = 0; words < 2; ++words) {
      SCOPED_TRACE(std::string(r.name) + ", words " + std::to_string(words));
      dmstest::ConsoleCapture screen;
      MeshArrays a(600, 300, 1200);
      std::vector<double> record(30, 0.0);
      dispmesh::gentoolkit::madeUpWord(record, dispmesh::crodat::kCode) = r.code;
      // a wing of constant chord; the others do not read it
      dispmesh::gentoolkit::madeUpWord(record, dispmesh::crodat::wing::kSubType) = 1;
      const std::vector<int32_t> meshpr(words, 2);  // the row, on the heap and no longer
      int32_t ierr = 0;
      if (words < r.wordsRead) {
        EXPECT_THROW(r.generator(a.sink, kSweepXyz, record, kSweepPlacement, 1, meshpr, 6, ierr),
                     dms::ContractViolation);
      } else {
        EXPECT_NO_THROW(r.generator(a.sink, kSweepXyz, record, kSweepPlacement, 1, meshpr, 6, ierr));
      }
    }
  }
}

}  // namespace
