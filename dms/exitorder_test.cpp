// The end of a process that still holds rows: the unit table's one exit handler writes them and
// closes every unit, whatever was used first. A format routine that breaks its contract at the
// exit gives its line on standard error and exit status 1, and every other row is written.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "dms/failure.h"
#include "dms/luntab.h"
#include "dms/rowpipe.h"
#include "testsupport/testsupport.h"

namespace {

using dms::RowBlock;
using dms::RowPipeline;

constexpr int kBrokenUnit = 23;  // below the other unit: the handler goes on after it fails
constexpr int kOtherUnit = 24;
constexpr int64_t kBlock = 16;
constexpr int64_t kBrokenRows = 5 * kBlock + 3;  // the last of them breaks the contract
constexpr int64_t kBrokenRow = -1;
constexpr int64_t kOtherRows = 7 * kBlock + 2;

dms::UnitOpenSpec spec(std::string name) {
  dms::UnitOpenSpec s;
  s.name = std::move(name);
  return s;
}

// One line a row, "row N"; a row numbered kBrokenRow asks for what the routine cannot give.
void numberRows(const RowBlock& b, std::string& out) {
  for (int64_t r = 0; r < b.rows; ++r) {
    const int64_t n = b.ints[static_cast<std::size_t>(r)];
    dms::expects(n != kBrokenRow, "numberRows: a row beyond the table");
    out += "row " + std::to_string(n) + '\n';
  }
}

// Rows 1..n; with broken, the last one is kBrokenRow.
void gather(RowPipeline& p, int64_t n, bool broken = false) {
  for (int64_t r = 1; r <= n; ++r) {
    p.block().ints.push_back(broken && r == n ? kBrokenRow : r);
    p.endRow();
  }
}

// "# head" and rows 1..n as numberRows writes them.
std::string rowsFile(int64_t n) {
  std::string t = "# head\n";
  for (int64_t r = 1; r <= n; ++r) t += "row " + std::to_string(r) + '\n';
  return t;
}

// In a fresh process: a pipeline on the first unit still gathering, a table handed over on the
// second, then the exit. pipelineFirst: the pipeline's constructor is the unit table's first use;
// else the unit is opened first.
[[noreturn]] void exitWithABrokenPipeline(const std::string& folder, bool pipelineFirst) {
  static RowPipeline* broken = nullptr;  // never ended
  if (pipelineFirst) broken = new RowPipeline(kBrokenUnit, numberRows, kBlock, 4);
  if (dms::unitOpen(kBrokenUnit, spec(folder + "/broken.txt")) != 0) std::exit(3);
  dms::unitWrite(kBrokenUnit, "# head");
  if (!pipelineFirst) broken = new RowPipeline(kBrokenUnit, numberRows, kBlock, 4);
  if (dms::unitOpen(kOtherUnit, spec(folder + "/other.txt")) != 0) std::exit(3);
  dms::unitWrite(kOtherUnit, "# head");
  {
    RowPipeline other(kOtherUnit, numberRows, kBlock, 4);
    gather(other, kOtherRows);
    other.handOver();
  }
  gather(*broken, kBrokenRows, true);
  std::exit(0);
}

// The folder of the files, made by the test and passed to its fresh process.
std::string exitFolder(std::optional<testsupport::ScratchDir>& dir) {
  constexpr const char* kFolderVariable = "ZP_EXIT_ORDER_FOLDER";
  if (const char* given = std::getenv(kFolderVariable)) return given;
  dir.emplace();
  setenv(kFolderVariable, dir->path().c_str(), 1);
  return dir->path().string();
}

void expectLineStatusAndRows(bool pipelineFirst) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::optional<testsupport::ScratchDir> dir;
  const std::string folder = exitFolder(dir);
  EXPECT_EXIT(exitWithABrokenPipeline(folder, pipelineFirst), ::testing::ExitedWithCode(1),
              " \\*\\*\\* Internal error, the run is abandoned: numberRows: a row beyond the table "
              "\\([^)]*exitorder_test\\.cpp:[0-9]+\\)\n");
  unsetenv("ZP_EXIT_ORDER_FOLDER");
  // The broken block's rows are dropped, every block before it is written.
  EXPECT_EQ(testsupport::readFile(folder + "/broken.txt"), rowsFile(kBrokenRows / kBlock * kBlock));
  EXPECT_EQ(testsupport::readFile(folder + "/other.txt"), rowsFile(kOtherRows));
}

TEST(ExitOrder, UnitOpenedBeforeTheFirstPipeline) { expectLineStatusAndRows(false); }

TEST(ExitOrder, PipelineMadeBeforeTheUnitTable) { expectLineStatusAndRows(true); }

}  // namespace
