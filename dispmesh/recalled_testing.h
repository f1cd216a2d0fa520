// A builder's model written as a database and recalled into a work space as Trov recalls its
// structure data, with its parameters and located arrays, for the driver's end-to-end tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>

#include "dbbuild/dbbuild.h"
#include "dispmesh/movexp.h"
#include "dms/arrview.h"
#include "dms/luntab.h"
#include "dms/params.h"
#include "dms/raffiles.h"
#include "dms/recall.h"
#include "front/arntab.h"

namespace dispmesh::testing {

class RecalledModel {
 public:
  static constexpr int32_t kRaf = 22;
  static constexpr int32_t kMsg = 17;

  // Writes the model to path (in the current directory) and recalls it.
  RecalledModel(const dbbuild::Model& model, const std::string& path, const dbbuild::WriteOptions& options = {}) {
    std::string error;
    EXPECT_TRUE(dbbuild::writeDatabase(model, path, options, error)) << error;
    int32_t ierr = 0;
    dms::INIRAF("OLD", path, 1, kRaf, kMsg, 23, ierr);
    EXPECT_EQ(ierr, 0);
    dms::INIDMS(ws(), static_cast<int32_t>(block_.nwords()), front::TROV_ARNTAB, front::TROV_NMAX, front::TROV_NAMLEN,
                kRaf, kMsg, ierr);
    dms::ARRECL(ws(), dms::RECALL_STRUCTURE, 1, kRaf, kMsg, ierr);
    EXPECT_EQ(ierr, 0);
  }
  ~RecalledModel() {
    int32_t e = 0;
    dms::RAFCLS(kRaf, e);
    dms::unitReset();
  }
  RecalledModel(const RecalledModel&) = delete;
  RecalledModel& operator=(const RecalledModel&) = delete;

  dms::WorkSpace ws() const { return block_.view(); }
  int32_t param(std::string_view name) {
    int32_t e = 0;
    const int32_t v = dms::GTSTRU(dms::namedIntArray(ws(), "MSTRU", kMsg, e), name, kMsg, e);
    EXPECT_EQ(e, 0) << name;
    return v;
  }
  // The driver's view of the element and node tables: NEL, NNP, MELTYP, MNPC, MPMNPC, MELECC,
  // TCOORD, MELLOC, ZLOC (the records, eccentricity vectors and stored models are the caller's).
  DriverModel driverTables() {
    DriverModel m;
    m.NEL = param("NEL");
    m.NNP = param("NNP");
    m.MELTYP = located<dms::ConstIntArr>("MELTYP");
    m.MNPC = located<dms::ConstIntArr>("MNPC");
    m.MPMNPC = located<dms::ConstIntArr>("MPMNPC");
    m.MELECC = located<dms::ConstIntArr>("MELECC");
    m.TCOORD = located<dms::ConstRealArr>("TCOORD");
    m.MELLOC = located<dms::ConstIntArr>("MELLOC");
    m.ZLOC = located<dms::ConstRealArr>("ZLOC");
    return m;
  }
  template <class View>
  View located(std::string_view name) {
    View v;
    int32_t e = 0;
    bool found = false;
    if constexpr (std::is_same_v<View, dms::ConstIntArr> || std::is_same_v<View, dms::IntArr>)
      found = dms::locateInt(ws(), name, kMsg, e, v);
    else
      found = dms::locateReal(ws(), name, kMsg, e, v);
    EXPECT_TRUE(found) << name;
    return v;
  }

 private:
  dms::WorkSpaceBlock block_{400000};
};

}  // namespace dispmesh::testing
