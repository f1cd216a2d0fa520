// The frame engine's tests run it on a builder's database, open on unit 22 and set up as Trov
// sets it up, with the message unit 17 on msg.txt.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "animexp/engine/engine.h"
#include "animexp/engine/enginelookup.h"
#include "animexp/meshbuild/meshbuild.h"
#include "dbbuild/dbbuild.h"
#include "dms/arrays.h"
#include "dms/dmskern.h"
#include "dms/luntab.h"
#include "dms/params.h"
#include "dms/raffiles.h"
#include "dms/recall.h"
#include "front/arntab.h"
#include "testsupport/testsupport.h"

namespace animexp::testing {

inline constexpr int32_t kRaf = 22;
inline constexpr int32_t kMsg = 17;
inline const std::string kExit = "\n  *** ERROR IN XMOV00 ***\n";

// The four lines of a group of the vertex merge with IPRINT 1: the nodes before and after it.
inline std::string mergeLines(int32_t before, int32_t after) {
  char b[64], a[64];
  std::snprintf(b, sizeof b, " Size before merge       : %10d\n", before);
  std::snprintf(a, sizeof a, " New size within group   : %10d\n", after);
  const std::string rule = " ------------------------------------\n";
  return rule + b + a + rule;
}

// A builder's database, open on unit 22 and set up as Trov sets it up (its array-name table, the
// stored groups recalled), with the message unit 17 on msg.txt; the engine's state is reset before
// and after.
class EngineDatabase {
 public:
  explicit EngineDatabase(const dbbuild::Model& m, int64_t nwords,
                          std::span<const std::string_view> table = front::TROV_ARNTAB)
      : block_(nwords) {
    animexp::resetEngineState();
    animexp::resetMeshBuildConstants();
    dbbuild::WriteOptions o;
    o.msgUnit = 0;
    std::string err;
    EXPECT_TRUE(dbbuild::writeDatabase(m, "engine.raf", o, err)) << err;
    dms::UnitOpenSpec spec;
    spec.name = "msg.txt";
    EXPECT_EQ(dms::unitOpen(kMsg, spec), 0);
    int32_t e = 0;
    dms::INIRAF("OLD", "engine.raf", 1, kRaf, 6, 23, e);
    dms::INIDMS(ws(), static_cast<int32_t>(block_.nwords()), table, front::TROV_NMAX, 8, kRaf, kMsg, e);
    for (std::string_view g : {dms::RECALL_STRUCTURE, dms::RECALL_CONTROL, dms::RECALL_GLOBAL, dms::RECALL_RESULT})
      dms::ARRECL(ws(), g, 1, kRaf, kMsg, e);
    EXPECT_EQ(e, 0);
  }
  ~EngineDatabase() {
    int32_t e = 0;
    dms::RAFCLS(kRaf, e);
    dms::unitReset();
    animexp::resetEngineState();
    animexp::resetMeshBuildConstants();
  }
  EngineDatabase(const EngineDatabase&) = delete;
  EngineDatabase& operator=(const EngineDatabase&) = delete;
  dms::WorkSpace ws() const { return block_.view(); }

  void set(std::string_view name, int32_t v) {
    int32_t e = 0;
    dms::PTSTRU(dms::namedIntArray(ws(), "MSTRU", kMsg, e), name, v, kMsg, e);
    EXPECT_EQ(e, 0);
  }
  int32_t param(std::string_view name) {
    int32_t e = 0;
    return dms::GTSTRU(dms::namedIntArray(ws(), "MSTRU", kMsg, e), name, kMsg, e);
  }
  // The elements of a booked array (-1: not held), and its words.
  int32_t size(std::string_view name) { return animexp::arrayHeld(ws(), name) ? dms::DMSPRP(ws(), name, 1) : -1; }
  std::vector<int32_t> ints(std::string_view name) {
    std::vector<int32_t> v;
    int32_t e = 0;
    const int32_t p = dms::ARGTIP(ws(), name, 0, e);
    for (int32_t i = 0; i < size(name); ++i) v.push_back(ws().IWA(p + i));
    return v;
  }
  std::vector<double> reals(std::string_view name) {
    std::vector<double> v;
    int32_t e = 0;
    const int32_t p = dms::ARGTIP(ws(), name, 0, e);
    for (int32_t i = 0; i < size(name); ++i) v.push_back(ws().RWA(p + i));
    return v;
  }
  // MGLRES as recalled (the stored steps' records), as the caller hands it to the engine: its
  // first `words` words, all of it when 0.
  dms::ConstWorkSpace mglres(int32_t words = 0) const {
    int32_t e = 0;
    const int32_t p = dms::ARGTIP(ws(), "MGLRES", 0, e);
    return ws().sub(p, words > 0 ? words : dms::DMSPRP(ws(), "MGLRES", 1));
  }
  // Frees the frame (TSCRA), as the caller does before a frame call.
  void releaseFrame() {
    if (!animexp::arrayHeld(ws(), "TSCRA")) return;
    int32_t e = 0;
    dms::ARFREE(ws(), "TSCRA", "NOCLEAN", kMsg, e);
  }
  // What the message unit received since the last look.
  std::string messages() {
    dms::unitFlushAll();
    const std::string all = testsupport::readFile("msg.txt");
    const std::string out = all.substr(seen_);
    seen_ = all.size();
    return out;
  }

 private:
  dms::WorkSpaceBlock block_;
  std::size_t seen_ = 0;
};

// The database of a display-mesh build, in process (IZIMO 1) or by the code's sign.
class BuildRun : public EngineDatabase {
 public:
  explicit BuildRun(const dbbuild::Model& m, bool inProcess = true) : EngineDatabase(m, 3000000) {
    if (inProcess) set("IZIMO", 1);
  }
  // A call of the engine: code, step, first-call flag.
  int32_t call(int32_t code, int32_t step = 1, int32_t first = 1) {
    std::array<int32_t, 10> ipar{};
    std::array<double, 10> result{};
    int32_t ierr = 0;
    animexp::runEngine(animexp::engineCodes(), ws(), code, step, ipar, result, movie, mglres(), 13, 1, first, kRaf,
                       kMsg, ierr);
    return ierr;
  }

  std::string movie = std::string(256, ' ');
};

}  // namespace animexp::testing
