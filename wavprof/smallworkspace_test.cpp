// wavprof (profile and pressure plot) with small work spaces: a failure chain and exit status 1, or a correct run.
#include <gtest/gtest.h>

#include <string>

#include "dbbuild/dbbuild.h"
#include "dbbuild/seamodel.h"
#include "testsupport/programrun.h"
#include "testsupport/testsupport.h"

namespace {

TEST(WavprofWorkSpace, SmallWorkSpacesFailCleanly) {
  testsupport::ScratchDir dir;
  dbbuild::WriteOptions o;
  o.msgUnit = 0;
  std::string err;
  ASSERT_TRUE(dbbuild::writeDatabase(dbbuild::linearSeaModel(), "sea.raf", o, err)) << err;
  testsupport::expectSmallWorkSpacesFailCleanly("wavprof/wavprof", "sea\nlin\n0 0.5 0.5\n5 -5\ny\n", "lin_001");
}

}  // namespace
