// The frame engine's data added by the builder, read back as Trov reads a database.
#include "dbbuild/enginedata.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dbbuild/dbbuild.h"
#include "dms/arrays.h"
#include "dms/dmskern.h"
#include "dms/luntab.h"
#include "dms/params.h"
#include "dms/raffiles.h"
#include "dms/recall.h"
#include "dms/rounding.h"
#include "front/arntab.h"
#include "testsupport/testsupport.h"

namespace {

constexpr int32_t kRaf = 22;
constexpr int32_t kMsg = 17;

// The database written, open on unit 22 and recalled at step 1 with Trov's table.
class Read {
 public:
  explicit Read(const dbbuild::Model& m) {
    std::string err;
    EXPECT_TRUE(dbbuild::writeDatabase(m, "db.raf", {.msgUnit = 0}, err)) << err;
    int32_t e = 0;
    dms::INIRAF("OLD", "db.raf", 1, kRaf, 6, 23, e);
    dms::INIDMS(ws(), static_cast<int32_t>(block_.nwords()), front::TROV_ARNTAB, front::TROV_NMAX, 8, kRaf, kMsg, e);
    dms::ARRECL(ws(), dms::RECALL_STRUCTURE, 1, kRaf, kMsg, e);
    dms::ARRECL(ws(), dms::RECALL_RESULT, 1, kRaf, kMsg, e);
    EXPECT_EQ(e, 0);
  }
  ~Read() {
    int32_t e = 0;
    dms::RAFCLS(kRaf, e);
    dms::unitReset();
  }
  dms::WorkSpace ws() const { return block_.view(); }
  std::vector<int32_t> ints(std::string_view name) {
    std::vector<int32_t> v;
    int32_t e = 0;
    const int32_t p = dms::ARGTIP(ws(), name, kMsg, e);
    for (int32_t i = 0; e == 0 && i < dms::DMSPRP(ws(), name, 1); ++i) v.push_back(ws().IWA(p + i));
    return v;
  }
  std::vector<double> reals(std::string_view name) {
    std::vector<double> v;
    int32_t e = 0;
    const int32_t p = dms::ARGTIP(ws(), name, kMsg, e);
    for (int32_t i = 0; e == 0 && i < dms::DMSPRP(ws(), name, 1); ++i) v.push_back(ws().RWA(p + i));
    return v;
  }
  int32_t param(std::string_view name) {
    int32_t e = 0;
    return dms::GTSTRU(dms::namedIntArray(ws(), "MSTRU", kMsg, e), name, kMsg, e);
  }

 private:
  dms::WorkSpaceBlock block_{400000};
};

TEST(AddEngineData, PrefixLoadCasesAndParameters) {
  testsupport::ScratchDir dir;
  dbbuild::Model m = dbbuild::coverageModel();
  dbbuild::addEngineData(m, {.prefix = "cov", .iznver = 780, .idprog = 0});
  Read db(m);
  std::vector<int32_t> prefix(256, 0);
  prefix[0] = 'c';
  prefix[1] = 'o';
  prefix[2] = 'v';
  EXPECT_EQ(db.ints("ICRPRE"), prefix);
  EXPECT_EQ(db.ints("MEXLOA"), (std::vector<int32_t>{1, 2}));  // the coverage model's two load cases
  EXPECT_EQ(db.param("NLDCS"), 2);
  EXPECT_EQ(db.param("IZNVER"), 780);
  EXPECT_EQ(db.param("IDPROG"), 0);
  EXPECT_EQ(db.param("MXHYDP"), 6);
  EXPECT_EQ(db.reals("TWLHYD"), std::vector<double>(6 * 8, 0.0));  // MXHYDP x NEL, per step
}

TEST(AddEngineData, JacketDensityModulusAndBendingMoments) {
  testsupport::ScratchDir dir;
  Read db(dbbuild::jacketModel());
  EXPECT_EQ(db.param("IZNVER"), 700);
  EXPECT_EQ(db.param("IDPROG"), 1);
  EXPECT_EQ(db.ints("MEXLOA"), (std::vector<int32_t>{1}));
  EXPECT_EQ(db.ints("ICRPRE")[5], 't');  // "jacket"
  EXPECT_TRUE(db.reals("TWLHYD").empty());
  const std::vector<double> tmapa = db.reals("TMAPA");
  ASSERT_EQ(tmapa.size(), 10u);
  EXPECT_EQ(tmapa[3], 7850.0);
  // Step 1: RELPA word 4 the E-module of the one material; LAMBAC the resultant moment at the
  // ends (TFLE components 5, 6 and 11, 12) and the middle (TMIDFO components 5, 6), 4-byte.
  const std::vector<double> relpa = db.reals("RELPA"), tfle = db.reals("TFLE"), mid = db.reals("TMIDFO");
  const std::vector<double> lambac = db.reals("LAMBAC");
  const std::size_t nel = 48;
  ASSERT_EQ(lambac.size(), 3 * nel);
  // The jacket's rows hold the member lengths too: 16 words an element.
  ASSERT_EQ(relpa.size(), 16 * nel);
  auto moment = [](double my, double mz) { return dms::real4(std::hypot(my, mz)); };
  for (std::size_t e : {0u, 20u, 47u}) {
    SCOPED_TRACE(e);
    EXPECT_EQ(relpa[16 * e + 3], static_cast<double>(2.1e11f));
    EXPECT_EQ(lambac[3 * e], moment(tfle[12 * e + 4], tfle[12 * e + 5]));
    EXPECT_EQ(lambac[3 * e + 1], moment(tfle[12 * e + 10], tfle[12 * e + 11]));
    EXPECT_EQ(lambac[3 * e + 2], moment(mid[6 * e + 4], mid[6 * e + 5]));
    EXPECT_GT(lambac[3 * e + 2], 0.0);
  }
}

}  // namespace
