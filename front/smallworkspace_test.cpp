// trov with small work spaces: a failure chain and exit status 1, or a correct run.
#include <gtest/gtest.h>

#include <string>

#include "dbbuild/dbbuild.h"
#include "testsupport/programrun.h"
#include "testsupport/testsupport.h"

namespace {

TEST(TrovWorkSpace, SmallWorkSpacesFailCleanly) {
  testsupport::ScratchDir dir;
  dbbuild::WriteOptions o;
  o.msgUnit = 0;
  std::string err;
  ASSERT_TRUE(dbbuild::writeDatabase(dbbuild::coverageModel(), "db.raf", o, err)) << err;
  testsupport::writeFile("cmd.txt", "PRINTFOR STEP\nSTEPS 1 5\nELEMENT FORCE 101 201 301 401\nELEMENT STRESS MISES 101 102\n");
  testsupport::expectSmallWorkSpacesFailCleanly("front/trov", "db.raf\ncmd.txt\nout.txt\n", "out.txt");
}

}  // namespace
