// Element groups and user parts that list an element outside the model, through the display-mesh
// build of the builder's pipes along x (32 display nodes and 16 polygons a pipe; a pipe's two joint
// rings at its middle lie at one place, so a group of one pipe merges 8 nodes). The build refuses
// such a table wherever it reads it: the vertex merge (file mode with first-call flag 0, where no
// parts are made from the groups first), the parts of element groups and the user parts.
#include "animexp/meshbuild/meshbuild.h"
#include "animexp/testing/enginerun_testing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbbuild/buildvariants.h"
#include "dbbuild/dbbuild.h"
#include "testsupport/testsupport.h"

namespace {

using animexp::testing::BuildRun;
using animexp::testing::kExit;
using animexp::testing::mergeLines;


// Five pipes. The merge takes the groups in order: a group before the refused one has merged
// (pipe 1's joint rings: 160 - 8 nodes) and stays merged.
TEST(GroupElements, MergeRefusesAGroupThatListsAnElementOutsideTheModel) {
  const std::string refused = "\n  *** ERROR IN XMOV27 ***\n\n  *** ERROR IN XMOV28 ***\n" + kExit;
  struct Row {
    const char* name;
    std::vector<std::vector<int64_t>> groups;
    std::string lines;
    int32_t nmovnp;
  } rows[] = {
      {"3, 99, 5 after a group that merges", {{1}, {3, 99, 5}},
       mergeLines(160, 152) + "   Element group 2 lists element 99, the model's elements are 1 to 5\n" + refused, 152},
      {"3, 99, 5 alone", {{3, 99, 5}},
       "   Element group 1 lists element 99, the model's elements are 1 to 5\n" + refused, 160},
      {"element 0 inside the list", {{2, 0, 4}},
       "   Element group 1 lists element 0, the model's elements are 1 to 5\n" + refused, 160},
      {"a negative first element", {{-3, 2}},
       "   Element group 1 lists element -3, the model's elements are 1 to 5\n" + refused, 160},
      // Element 6 is NEL + 1, the number the sea patch takes when there is one.
      {"the element after the last", {{6}},
       "   Element group 1 lists element 6, the model's elements are 1 to 5\n" + refused, 160},
      // Of two elements outside, the one listed first is named.
      {"two outside", {{2, 99, 0, 5}},
       "   Element group 1 lists element 99, the model's elements are 1 to 5\n" + refused, 160},
  };
  testsupport::ScratchDir dir;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    dbbuild::Model m = dbbuild::largeModel(5, 1);
    dbbuild::addMergeVariant(m, {.groups = r.groups});
    dbbuild::setIntParam(m, "IUNFC", 1);  // no MOVIE file
    BuildRun run(m, false);
    EXPECT_EQ(run.call(201, 1, 0), -1);
    EXPECT_EQ(run.messages(), r.lines);
    EXPECT_EQ(run.param("NMOVNP"), r.nmovnp);
  }
}

// The parts of element groups (in process, first-call flag 1) refuse the same tables before the
// merge; user parts given as element ranges refuse an end outside the model, and a last element
// before the first.
TEST(GroupElements, PartsRefuseAnElementOutsideTheModel) {
  struct Row {
    const char* name;
    std::vector<std::vector<int64_t>> groups;
    std::vector<int64_t> userParts;  // MELPART in the old form: first and last element a part
    std::string lines;
  } rows[] = {
      {"group 3, 99, 5", {{1}, {3, 99, 5}}, {},
       "   Element group 2 lists element 99, the model's elements are 1 to 5\n\n  *** ERROR IN XMOV24 ***\n"},
      {"group with element 0", {{0, 3}}, {},
       "   Element group 1 lists element 0, the model's elements are 1 to 5\n\n  *** ERROR IN XMOV24 ***\n"},
      {"user part ending beyond the model", {}, {1, 1, 2, 7},
       "   User part 2 runs from element 2 to element 7, the model's elements are 1 to 5\n"
       "\n  *** ERROR IN USRPRT ***\n"},
      {"user part from element 0", {}, {0, 3},
       "   User part 1 runs from element 0 to element 3, the model's elements are 1 to 5\n"
       "\n  *** ERROR IN USRPRT ***\n"},
      // Elements (5, 2) would make an empty part: the part is refused as one outside the model is.
      {"user part given backwards", {}, {1, 1, 5, 2},
       "   User part 2 runs from element 5 to element 2, which comes before it\n"
       "\n  *** ERROR IN USRPRT ***\n"},
  };
  testsupport::ScratchDir dir;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    dbbuild::Model m = dbbuild::largeModel(5, 1);
    if (!r.groups.empty()) dbbuild::addMergeVariant(m, {.groups = r.groups});
    if (!r.userParts.empty()) {
      m.arrays.push_back({"MELPART", "IN", "STRU", 0, 0, {r.userParts, {}}, {}});
      dbbuild::setIntParam(m, "nUsrPart", static_cast<int32_t>(r.userParts.size() / 2));
    }
    BuildRun run(m);
    EXPECT_EQ(run.call(201), -1);
    EXPECT_EQ(run.messages(), r.lines + kExit);
    EXPECT_EQ(run.param("NMOVNP"), 0);
  }
}

}  // namespace
