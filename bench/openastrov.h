// Opening a database for the frame-engine benchmarks as Trov has it before its first frame: the
// database read-only on the raf unit, the data management on the work space with Trov's array
// table, step 1 of every group recalled and in-process mode set (IZIMO 1).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dms/params.h"
#include "dms/raffiles.h"
#include "dms/recall.h"
#include "front/arntab.h"

namespace bench {

// The error word: 0 when all of it succeeded.
inline int32_t openAsTrov(dms::WorkSpace ws, int64_t nwords, const std::string& path, int32_t raf, int32_t msg) {
  int32_t e = 0;
  dms::INIRAF("OLD", path, 1, raf, msg, msg, e);
  dms::INIDMS(ws, static_cast<int32_t>(nwords), front::TROV_ARNTAB, front::TROV_NMAX, 8, raf, msg, e);
  for (std::string_view g : {dms::RECALL_STRUCTURE, dms::RECALL_CONTROL, dms::RECALL_GLOBAL, dms::RECALL_RESULT})
    dms::ARRECL(ws, g, 1, raf, msg, e);
  if (e != 0) return e;
  dms::PTSTRU(dms::namedIntArray(ws, "MSTRU", msg, e), "IZIMO", 1, msg, e);
  return e;
}

}  // namespace bench
