// The frame engine in process for the frame benchmarks: a builder's database opened as Trov has it
// (openAsTrov), the engine's state reset, the display mesh built once (code 201), then each call
// made as Trov makes it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "animexp/engine/engine.h"
#include "animexp/engine/enginelookup.h"
#include "animexp/meshbuild/meshbuild.h"
#include "bench/openastrov.h"
#include "dms/arrays.h"
#include "dms/dmskern.h"
#include "dms/params.h"
#include "dms/raffiles.h"
#include "dms/workspace.h"

namespace bench {

inline constexpr int32_t kEngineRaf = 22;  // the database's unit
inline constexpr int32_t kEngineMsg = 6;   // the message unit

class FrameEngine {
 public:
  // steps: the last stored step, the number of steps every call gives; the mesh is built at
  // meshStep.
  FrameEngine(const std::string& path, int64_t words, int32_t steps, int32_t meshStep) : block_(words), steps_(steps) {
    int32_t e = openAsTrov(ws(), block_.nwords(), path, kEngineRaf, kEngineMsg);
    mxglpr_ = dms::GTSTRU(dms::namedIntArray(ws(), "MSTRU", kEngineMsg, e), "MXGLPR", kEngineMsg, e);
    animexp::resetEngineState();
    animexp::resetMeshBuildConstants();
    ok_ = e == 0 && call(201, meshStep, 0, 1) == 0;
    nmovnp_ = dms::GTSTRU(dms::namedIntArray(ws(), "MSTRU", kEngineMsg, e), "NMOVNP", kEngineMsg, e);
  }
  ~FrameEngine() {
    int32_t e = 0;
    dms::RAFCLS(kEngineRaf, e);
    animexp::resetEngineState();
    animexp::resetMeshBuildConstants();
  }
  FrameEngine(const FrameEngine&) = delete;
  FrameEngine& operator=(const FrameEngine&) = delete;
  // The database opened and the display mesh built.
  bool ok() const { return ok_; }
  int32_t nmovnp() const { return nmovnp_; }
  dms::WorkSpace ws() const { return block_.view(); }

  // One call as Trov makes it: the frame of the call before (TSCRA) released first. Returns the
  // error word.
  int32_t call(int32_t code, int32_t step, int32_t word1, int32_t first = 0) {
    if (animexp::arrayHeld(ws(), "TSCRA")) animexp::releaseArray(ws(), "TSCRA", "NOCLEAN", 0);
    std::array<int32_t, 10> ipar{};
    ipar[0] = word1;
    std::array<double, 10> result{};
    std::string name(256, ' ');
    int32_t e = 0, ierr = 0;
    const int32_t p = dms::ARGTIP(ws(), "MGLRES", kEngineMsg, e);
    const int32_t n = dms::DMSPRP(ws(), "MGLRES", 1);
    animexp::runEngine(animexp::engineCodes(), ws(), code, step, ipar, result, name, ws().sub(p, n), mxglpr_, steps_,
                       first, kEngineRaf, kEngineMsg, ierr);
    return ierr;
  }

 private:
  dms::WorkSpaceBlock block_;
  int32_t steps_ = 0, mxglpr_ = 0, nmovnp_ = 0;
  bool ok_ = false;
};

}  // namespace bench
