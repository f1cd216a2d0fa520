// corvane (every stored step) with small work spaces: a failure chain and exit status 1, or a correct run.
#include <gtest/gtest.h>

#include <string>

#include "dbbuild/dbbuild.h"
#include "dbbuild/corvmodel.h"
#include "testsupport/programrun.h"
#include "testsupport/testsupport.h"

namespace {

TEST(CorvaneWorkSpace, SmallWorkSpacesFailCleanly) {
  testsupport::ScratchDir dir;
  dbbuild::WriteOptions o;
  o.msgUnit = 0;
  std::string err;
  ASSERT_TRUE(dbbuild::writeDatabase(dbbuild::corvaneModel(), "model.raf", o, err)) << err;
  testsupport::expectSmallWorkSpacesFailCleanly("corvane/corvane", "model\nout.qex\n\n\n", "out.qex");
}

}  // namespace
