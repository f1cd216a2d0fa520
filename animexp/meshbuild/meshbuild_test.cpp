// The display-mesh build (code 201) on databases written by the builder, set up as Trov sets them
// up. Expected counts follow from the estimate's formulas and the generators' rules:
//   one pipe (MESHPR 2, 8): 2 pieces of 2 rings of 8 points, 32 nodes and 16 quadrilaterals;
//   V = V0 + 2 NBEAM + slack = 32 + 2 + 18000, P = P0 + NBEAM + slack = 16 + 1 + 18000,
//   Q = NEL + nUsrPart + 3 = 4, R = max(MXGEPR + 4, 10) = 24;
//   the sea patch of a wave of period 10 s: 44 x 44 nodes and 43 x 43 quadrilaterals.
#include "animexp/meshbuild/meshbuild.h"
#include "animexp/testing/enginerun_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "animexp/engine/engine.h"
#include "animexp/engine/enginelookup.h"
#include "dbbuild/buildvariants.h"
#include "dbbuild/dbbuild.h"
#include "dbbuild/seamodel.h"
#include "dms/arrays.h"
#include "dms/dmskern.h"
#include "dms/luntab.h"
#include "dms/params.h"
#include "dms/raffiles.h"
#include "dms/recall.h"
#include "front/arntab.h"
#include "testsupport/testsupport.h"

namespace {

using animexp::testing::BuildRun;
using animexp::testing::kExit;
using animexp::testing::mergeLines;

std::vector<int32_t> head(const std::vector<int32_t>& v, std::size_t n) {
  return {v.begin(), v.begin() + static_cast<std::ptrdiff_t>(std::min(n, v.size()))};
}
std::vector<int32_t> iota(int32_t from, int32_t to) {
  std::vector<int32_t> v;
  for (int32_t k = from; k <= to; ++k) v.push_back(k);
  return v;
}

std::vector<int32_t> join(std::vector<int32_t> a, const std::vector<int32_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(MeshBuild, OnePipeInProcess) {
  testsupport::ScratchDir dir;
  BuildRun run(dbbuild::onePipeModel());
  ASSERT_EQ(run.call(201), 0);
  EXPECT_EQ(run.messages(), "");
  const int32_t V = 32 + 2 + 18000, P = 16 + 1 + 18000, Q = 4, R = 24;
  const std::pair<const char*, int32_t> sizes[] = {
      {"TROT", 9},       {"MESHPR", 5},     {"CRODAT", R},      {"ECCVEC", 0},      {"MASTEL", V},
      {"ETA", V},        {"YZLOC", 2 * V},  {"VRTXPR", V},      {"MPART", 2 * Q},   {"MPPOLY", 3},
      {"MPRINP", 8},     {"MPRIEL", 8},     {"MPARTNEW", P},    {"MPMPART", Q},     {"MPARTTYP", Q},
      {"MZNN2SNP", 2},   {"MNPCEX", 4 * P}, {"MPNPCX", P + 1},  {"EXPCOO", 3 * V},  {"T0ROT", -1},
      {"ROTDIS", -1},
  };
  for (const auto& [name, n] : sizes) {
    SCOPED_TRACE(name);
    EXPECT_EQ(run.size(name), n);
  }
  const std::pair<const char*, int32_t> counts[] = {{"NMOVNP", 32}, {"NPOLY", 16}, {"NPART", 1}, {"MXVXPR", 1},
                                                    {"nNodStru", 32}, {"iRotDisp", 0}, {"iSeaSurf", 0}};
  for (const auto& [name, n] : counts) {
    SCOPED_TRACE(name);
    EXPECT_EQ(run.param(name), n);
  }
  // One part of every polygon; the part tables list it as a range.
  EXPECT_EQ(head(run.ints("MPART"), 3), (std::vector<int32_t>{1, 16, 17}));
  EXPECT_EQ(run.ints("MPPOLY"), (std::vector<int32_t>{1, 17, 17}));
  EXPECT_EQ(head(run.ints("MPARTNEW"), 17), [] {
    std::vector<int32_t> v = iota(1, 16);
    v.push_back(0);
    return v;
  }());
  EXPECT_EQ(head(run.ints("MPMPART"), 2), (std::vector<int32_t>{1, 17}));
  EXPECT_EQ(head(run.ints("MPARTTYP"), 1), (std::vector<int32_t>{0}));
  EXPECT_EQ(run.ints("MPRINP"), std::vector<int32_t>(8, 1));
  EXPECT_EQ(run.ints("MPRIEL"), (std::vector<int32_t>{1, 1, 1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(head(run.ints("MASTEL"), 33), [] {
    std::vector<int32_t> v(32, 1);
    v.push_back(0);
    return v;
  }());
  EXPECT_EQ(animexp::engineState().mesh, animexp::MeshState::Built);

  // A second build is refused and leaves the first.
  EXPECT_EQ(run.call(201), -1);
  EXPECT_EQ(run.messages(), kExit);
  EXPECT_EQ(run.param("NMOVNP"), 32);
  EXPECT_EQ(animexp::engineState().mesh, animexp::MeshState::Built);
  // A frame on the mesh: the wall thickness at every vertex.
  EXPECT_EQ(run.call(218), 0);
  EXPECT_EQ(run.reals("TSCRA"), std::vector<double>(32, 0.03125));
}

// File mode writes the geometry frame (testdata/onepipe_geometry.py); IUNFC 1 writes nothing.
TEST(MeshBuild, OnePipeGeometryFrame) {
  testsupport::ScratchDir dir;
  for (int32_t iunfc : {0, 1}) {
    SCOPED_TRACE(iunfc);
    std::filesystem::remove("movie.txt");
    dbbuild::Model m = dbbuild::onePipeModel();
    dbbuild::setIntParam(m, "IUNFC", iunfc);
    BuildRun run(m, false);
    run.movie.replace(0, 9, "movie.txt");
    ASSERT_EQ(run.call(201), 0);
    dms::unitFlushAll();
    EXPECT_EQ(run.messages(), "");
    if (iunfc == 0) {
      EXPECT_EQ(testsupport::readFile("movie.txt"),
                testsupport::readFile(testsupport::sourceDir() / "animexp" / "testdata" / "onepipe_geometry.txt"));
    } else {
      EXPECT_FALSE(std::filesystem::exists("movie.txt"));
    }
    EXPECT_EQ(run.param("NPART"), 1);
  }
}

// The element types the version rules change stay changed in the work space.
TEST(MeshBuild, ElementTypeRulesByVersion) {
  struct Row {
    const char* name;
    int32_t iznver;
    int32_t type;            // MELTYP as stored
    const char* table;       // the table the rule reads
    int32_t value;           // its entry of the element
    int32_t nmainv;          // NMAINV
    int32_t shown;           // MELTYP after the build
  } rows[] = {
      {"beam of MELMOD 2 at 741", 741, 15, "MELMOD", 2, 0, 15},
      {"beam of MELMOD 2 at 742", 742, 15, "MELMOD", 2, 0, 1015},
      {"spring of a hidden material at 745", 745, 49, "MATINV", 1, 1, 491},
      {"spring of a hidden material at 746", 746, 49, "MATINV", 1, 1, 0},
      {"passive beam at 761", 761, 15, "MELPAS", 1, 0, 15},
      {"passive beam at 762", 762, 15, "MELPAS", 1, 0, 0},
  };
  testsupport::ScratchDir dir;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    dbbuild::Model m = dbbuild::onePipeModel();
    dbbuild::addNewerVersion(m, r.iznver);
    m.array("MELTYP").once.ints = {r.type};
    m.array(r.table).once.ints = {r.value};
    dbbuild::setIntParam(m, "NMAINV", r.nmainv);
    BuildRun run(m);
    // A spring takes the generator of its visual-geometry code; the types are set before it runs.
    const int32_t ierr = run.call(201);
    EXPECT_EQ(run.ints("MELTYP"), std::vector<int32_t>{r.shown});
    if (r.shown == 491) continue;
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(run.param("NMOVNP"), r.shown == 0 ? 0 : 32);
  }
}

// Rotations: T0ROT and ROTDIS only with 9 NNP values of TNROT.
TEST(MeshBuild, RotationArraysByTheSizeOfTnrot) {
  testsupport::ScratchDir dir;
  for (int32_t n : {0, 17, 18}) {
    SCOPED_TRACE(n);
    dbbuild::Model m = dbbuild::onePipeModel();
    if (n > 0)
      m.arrays.push_back({"TNROT", "RE", "POST", 0, 0, {}, [n](int32_t) {
                            dbbuild::Values v;
                            v.reals.assign(static_cast<std::size_t>(n), 0.0);
                            return v;
                          }});
    BuildRun run(m);
    ASSERT_EQ(run.call(201), 0);
    EXPECT_EQ(run.messages(), "");
    const bool rotations = n == 18;
    EXPECT_EQ(run.param("iRotDisp"), rotations ? 1 : 0);
    EXPECT_EQ(run.size("T0ROT"), rotations ? 18 : -1);
    EXPECT_EQ(run.size("ROTDIS"), rotations ? 3 * (32 + 2 + 18000) : -1);
    if (rotations) {
      // The pipe's axes along x after meshing; the last 9 words stay 0.
      std::vector<double> t0 = run.reals("T0ROT");
      EXPECT_EQ(t0, (std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    }
  }
}

// Parts of three pipes: one part for all (MXGLPART absent or reached), the driver's parts when
// MXGLPART is not reached or when no parts are made, one part a group.
TEST(MeshBuild, DisplayParts) {
  struct Row {
    const char* name;
    bool inProcess;
    int32_t first;
    int32_t mxglpart;
    std::vector<std::vector<int64_t>> groups;
    std::vector<int64_t> userParts;  // MELPART in the old form: first and last element a part
    int32_t nparts;
    std::vector<int32_t> mpart;
    std::vector<int32_t> mpmpart = {};   // in process: the new part tables' pointers
    std::vector<int32_t> mpartnew = {};  // and their polygon lists
  } rows[] = {
      {"MXGLPART absent", true, 1, -1, {}, {}, 1, {1, 48, 49}},
      {"MXGLPART 3 reached", true, 0, 3, {}, {}, 1, {1, 48, 49}},
      {"MXGLPART 4 not reached", true, 1, 4, {}, {}, 3, {1, 16, 17, 32, 33, 48}},
      {"file mode, first-call flag 0", false, 0, -1, {}, {}, 3, {1, 16, 17, 32, 33, 48}},
      // The second group's polygons come first in the mesh; in the new part tables each group
      // lists its own 32 and 16 polygons.
      {"two groups", true, 1, -1, {{2, 3}, {1}}, {}, 2, {17, 48, 1, 16, 49}, {1, 33, 49}, join(iota(17, 48), iota(1, 16))},
      {"two user parts", true, 1, -1, {}, {1, 1, 2, 3}, 2, {1, 16, 17, 48}},
  };
  testsupport::ScratchDir dir;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    dbbuild::Model m = dbbuild::largeModel(3, 1);
    dbbuild::setIntParam(m, "IUNFC", 1);
    if (r.mxglpart >= 0) dbbuild::setIntParam(m, "MXGLPART", r.mxglpart);
    if (!r.groups.empty()) dbbuild::addMergeVariant(m, {.groups = r.groups, .ifmerg = 0});
    if (!r.userParts.empty()) {
      m.arrays.push_back({"MELPART", "IN", "STRU", 0, 0, {r.userParts, {}}, {}});
      dbbuild::setIntParam(m, "nUsrPart", static_cast<int32_t>(r.userParts.size() / 2));
    }
    BuildRun run(m, r.inProcess);
    ASSERT_EQ(run.call(201, 1, r.first), 0);
    EXPECT_EQ(run.messages(), "");
    EXPECT_EQ(run.param("NPART"), r.nparts);
    EXPECT_EQ(head(run.ints("MPART"), r.mpart.size()), r.mpart);
    if (!r.mpmpart.empty()) {
      EXPECT_EQ(head(run.ints("MPMPART"), r.mpmpart.size()), r.mpmpart);
      EXPECT_EQ(head(run.ints("MPARTNEW"), r.mpartnew.size()), r.mpartnew);
    }
  }
}

// A number of user parts below 0 is corrupt: the build is refused with MELPART's line before the
// parts capacity NEL + nUsrPart + 3 is booked (-1 was built as no user parts, the most negative
// word asked for arrays of a negative length), whether MELPART has its old form (two elements a
// user part) or its newer one (a user part an element), in process and in file mode.
TEST(MeshBuild, NegativeUserPartsAreRefused) {
  struct Row {
    const char* name;
    bool newer;
    int32_t count;
    std::string line;
  } rows[] = {
      {"old form, -1", false, -1, "   Array MELPART of 4 entries does not hold -1 rows of 2\n"},
      {"old form, most negative", false, INT32_MIN,
       "   Array MELPART of 4 entries does not hold -2147483648 rows of 2\n"},
      {"newer form, -1", true, -1, "   Array MELPART of 3 entries does not hold -1 rows of 2\n"},
      {"newer form, most negative", true, INT32_MIN,
       "   Array MELPART of 3 entries does not hold -2147483648 rows of 2\n"},
  };
  testsupport::ScratchDir dir;
  for (const Row& r : rows)
    for (bool inProcess : {true, false}) {
      SCOPED_TRACE(std::string(r.name) + (inProcess ? ", in process" : ", file mode"));
      dbbuild::Model m = dbbuild::largeModel(3, 1);
      if (r.newer)
        dbbuild::addNewerVersion(m);
      else
        m.arrays.push_back({"MELPART", "IN", "STRU", 0, 0, {{1, 1, 2, 3}, {}}, {}});
      dbbuild::setIntParam(m, "nUsrPart", r.count);
      BuildRun run(m, inProcess);
      // File mode with the first-call flag 0: no MOVIE file is opened.
      EXPECT_EQ(run.call(201, 1, inProcess ? 1 : 0), -1);
      EXPECT_EQ(run.messages(), r.line + kExit);
      EXPECT_EQ(animexp::engineState().mesh, animexp::MeshState::Failed);
    }
}

// The capacities: every refusal ends with the pair of the capacity, and the mesh is not built.
TEST(MeshBuild, CapacityRefusals) {
  struct Row {
    const char* name;
    std::vector<std::pair<const char*, int32_t>> params;
    int64_t slack;
    std::string lines;  // before the pair
    const char* pair;
  } rows[] = {
      // The estimate holds the pipe exactly; without NBEAM its axis line does not fit.
      {"axis line without room", {{"NBEAM", 0}, {"iLineViz", 1}}, 0,
       "*** ERROR IN Line         ***\n*** Max Nodes Exceeded      ***\n\n  *** ERROR IN MOVEXP ***\n", "NODES"},
      // P = 16 + 20000 - 19900 - 102 + 1 = 15 polygons, V = 32 + 80000 - 19900 - 136 + 2 nodes
      // (NBEAM itself is refused below 0).
      {"one polygon too many", {{"nVessel", 1}, {"NBUOY", -199}, {"NBUOY4", -17}}, 0,
       "\n  *** ERROR IN  SUBCON***\n\n  *** ERROR IN  CONE  ***\n\n  *** ERROR IN MOVEX1 ***\n"
       "\n  *** ERROR IN MOVEXP ***\n",
       "POLYS"},
      {"more groups than parts", {{"NELGRP", 5}}, 18000, "", "PARTS"},
  };
  testsupport::ScratchDir dir;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    dbbuild::Model m = dbbuild::onePipeModel();
    if (std::string(r.pair) == "PARTS") dbbuild::addMergeVariant(m, {.groups = {{1}}, .ifmerg = 0});
    for (const auto& [name, v] : r.params) dbbuild::setIntParam(m, name, v);
    BuildRun run(m);
    animexp::meshBuildConstants().slack = r.slack;
    EXPECT_EQ(run.call(201), -1);
    EXPECT_EQ(run.messages(), r.lines + kExit + "\n  *** TOO MANY " + r.pair + "  ***\n");
    EXPECT_EQ(run.param("NMOVNP"), 0);
    EXPECT_EQ(animexp::engineState().mesh, animexp::MeshState::Failed);
    EXPECT_EQ(run.call(218), -1);
    EXPECT_EQ(run.messages(), kExit);
  }
}

// The sea patch behind the pipe: the pseudo element, its part and polygons.
TEST(MeshBuild, SeaPatch) {
  testsupport::ScratchDir dir;
  dbbuild::Model m = dbbuild::onePipeModel();
  dbbuild::addSeaVariant(m);
  {
    BuildRun run(m);
    ASSERT_EQ(run.call(201), 0);
    EXPECT_EQ(run.messages(), "");
    EXPECT_EQ(run.param("NMOVNP"), 32 + 1936);
    EXPECT_EQ(run.param("NPOLY"), 16 + 1849);
    EXPECT_EQ(run.param("nNodStru"), 32);
    EXPECT_EQ(run.param("iSeaSurf"), 1);
    EXPECT_EQ(run.param("NPART"), 2);
    EXPECT_EQ(head(run.ints("MPART"), 4), (std::vector<int32_t>{1, 16, 17, 1865}));
    EXPECT_EQ(head(run.ints("MPMPART"), 3), (std::vector<int32_t>{1, 17, 1866}));
    EXPECT_EQ(head(run.ints("MPARTTYP"), 2), (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(run.ints("MPPOLY"), (std::vector<int32_t>{1, 17, 1866}));
    // The first sea polygon joins grid nodes (1, 1), (1, 2), (2, 2), (2, 1); the y index runs
    // fastest, 44 nodes a column.
    const std::vector<int32_t> mpnpcx = run.ints("MPNPCX"), mnpcex = run.ints("MNPCEX");
    const int32_t first = mpnpcx[16];
    EXPECT_EQ(std::vector<int32_t>(mnpcex.begin() + first - 1, mnpcex.begin() + first + 3),
              (std::vector<int32_t>{33, 34, 78, 77}));
    EXPECT_EQ(run.ints("MASTEL")[32], 2);
    const animexp::SeaElement sea = animexp::engineState().sea;
    EXPECT_TRUE(sea.present);
    EXPECT_EQ((std::array<int32_t, 4>{sea.type, sea.geo, sea.mat, sea.ext}), (std::array<int32_t, 4>{999, 1, 1, 0}));
    // The database's element table keeps its one entry.
    EXPECT_EQ(run.ints("MELTYP"), std::vector<int32_t>{15});
    // The thickness frame: the pipe's wall, 0 on the sea.
    EXPECT_EQ(run.call(218), 0);
    const std::vector<double> t = run.reals("TSCRA");
    EXPECT_EQ(std::vector<double>(t.begin(), t.begin() + 32), std::vector<double>(32, 0.03125));
    EXPECT_EQ(std::vector<double>(t.begin() + 32, t.end()), std::vector<double>(1936, 0.0));
  }
  {
    SCOPED_TRACE("above version 728 the sea element has its external number");
    dbbuild::Model newer = dbbuild::onePipeModel();
    dbbuild::addNewerVersion(newer, 729);
    dbbuild::addSeaVariant(newer);
    dbbuild::setIntParam(newer, "IZNVER", 729);
    BuildRun run(newer);
    ASSERT_EQ(run.call(201), 0);
    EXPECT_EQ(animexp::engineState().sea.ext, -99999999);
  }
  {
    SCOPED_TRACE("no slack: the sea does not fit");
    dbbuild::setIntParam(m, "IZNVER", 725);
    BuildRun run(m);
    animexp::meshBuildConstants().slack = 0;
    EXPECT_EQ(run.call(201), -1);
    EXPECT_EQ(run.messages(), kExit + "\n  *** TOO MANY NODES  ***\n");
    EXPECT_EQ(run.call(218), -1);
    EXPECT_EQ(run.messages(), kExit);
  }
}

// More element groups or user parts than the pipe the driver drew: the sea part follows the two
// parts of the pipe, each part listed once (1865 polygons: the pipe's 16, the sea's 1849).
TEST(MeshBuild, SeaPatchBehindGroupsAndUserParts) {
  struct Row {
    const char* name;
    bool groups;  // else user parts
  } rows[] = {{"two groups", true}, {"two user parts", false}};
  testsupport::ScratchDir dir;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    dbbuild::Model m = dbbuild::onePipeModel();
    dbbuild::addSeaVariant(m);
    if (r.groups) {
      dbbuild::addMergeVariant(m, {.groups = {{1}, {1}}, .ifmerg = 0});
    } else {
      m.arrays.push_back({"MELPART", "IN", "STRU", 0, 0, {{1, 1, 1, 1}, {}}, {}});
      dbbuild::setIntParam(m, "nUsrPart", 2);
    }
    BuildRun run(m);
    ASSERT_EQ(run.call(201), 0) << run.messages();
    EXPECT_EQ(run.messages(), "");
    EXPECT_EQ(run.param("NPART"), 3);
    EXPECT_EQ(head(run.ints("MPART"), 6), (std::vector<int32_t>{1, 16, 1, 16, 17, 1865}));
    EXPECT_EQ(head(run.ints("MPMPART"), 4), (std::vector<int32_t>{1, 17, 33, 1882}));
  }
}

// The vertex merge after the build. A pipe's two joint rings (x = 0.5) lie at one place, and so
// do the end rings of two pipes meeting at x = 1 and the ends of their axis lines there.
//   one pipe, one group: 32 - 8 = 24 nodes;
//   two pipes with axis lines (34 nodes each), one group: 68 - 8 - 8 - 8 - 1 = 43 nodes;
//   two groups: each merges its own joint rings, 68 - 8 = 60, 60 - 8 = 52.
TEST(MeshBuild, VertexMerge) {
  struct Row {
    const char* name;
    int32_t pipes;
    std::vector<std::vector<int64_t>> groups;
    int32_t ifmerg;
    std::string lines;
    int32_t nmovnp;
    std::vector<int32_t> mznn2snp;
    bool firstHidden = false;  // element 1 is not drawn
  } rows[] = {
      {"one pipe, one group", 1, {{1}}, 1, mergeLines(32, 24), 24, {}},
      // Nodes 1-16 stay, 17-24 become 9-16 and 25-32 become 17-24; pipe 1's axis line 33, 34 is
      // 25, 26; pipe 2's first ring takes pipe 1's last, its joint rings merge, and its axis
      // line's first end takes 26: 68 becomes 43.
      {"two pipes, one group", 2, {{1, 2}}, 1, mergeLines(68, 43), 43, {25, 26, 43}},
      // A group listed last element first covers the same elements and merges the same nodes.
      {"two pipes, one group listed backwards", 2, {{2, 1}}, 1, mergeLines(68, 43), 43, {25, 26, 43}},
      // The group 3, 1 covers pipes 1 to 3 in any order: after the first group has merged pipe 1's
      // joint rings (96 - 8), the joint rings of pipes 2 and 3 and the rings where the pipes meet
      // at x = 1 and x = 2 merge: 88 - 4 x 8 = 56.
      {"three pipes, the second group listed backwards", 3, {{1}, {3, 1}}, 1, mergeLines(96, 88) + mergeLines(88, 56),
       56, {}},
      // Coincident nodes of two groups stay: node 67 (the second pipe's axis at x = 1) becomes
      // 59 and then 51.
      {"two pipes, two groups", 2, {{1}, {2}}, 1, mergeLines(68, 60) + mergeLines(60, 52), 52, {25, 51, 52}},
      {"IFMERG 0", 2, {{1, 2}}, 0, "", 68, {33, 67, 68}},
      // The group's first element is not drawn: the group has no node range and nothing merges.
      {"first element without display node", 3, {{1, 3}}, 1, mergeLines(64, 64), 64, {}, true},
  };
  testsupport::ScratchDir dir;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    dbbuild::Model m = dbbuild::largeModel(r.pipes, 1);
    if (r.pipes == 2) dbbuild::setIntParam(m, "iLineViz", 1);
    if (r.firstHidden) m.array("MELTYP").once.ints[0] = 18;
    dbbuild::addMergeVariant(m, {.groups = r.groups, .ifmerg = r.ifmerg, .iprint = 1});
    BuildRun run(m);
    ASSERT_EQ(run.call(201), 0);
    EXPECT_EQ(run.messages(), r.lines);
    EXPECT_EQ(run.param("NMOVNP"), r.nmovnp);
    if (!r.mznn2snp.empty()) {
      EXPECT_EQ(run.ints("MZNN2SNP"), r.mznn2snp);
    }
    // The rows beyond the nodes left are zeroed; every vertex names a node left.
    const std::vector<double> xyz = run.reals("EXPCOO");
    const std::vector<int32_t> mastel = run.ints("MASTEL");
    for (std::size_t k = 3 * static_cast<std::size_t>(r.nmovnp); k < 3 * 68u && k < xyz.size(); ++k)
      EXPECT_EQ(xyz[k], 0.0);
    EXPECT_EQ(mastel[static_cast<std::size_t>(r.nmovnp)], 0);
    const int32_t npoly = run.param("NPOLY");
    const std::vector<int32_t> mpnpcx = run.ints("MPNPCX"), mnpcex = run.ints("MNPCEX");
    for (int32_t w = 0; w < mpnpcx[static_cast<std::size_t>(npoly)] - 1; ++w) {
      EXPECT_GE(mnpcex[static_cast<std::size_t>(w)], 1);
      EXPECT_LE(mnpcex[static_cast<std::size_t>(w)], r.nmovnp);
    }
    if (r.pipes == 1) {
      // The first polygon of the second piece joined nodes 17, 18, 26, 25.
      EXPECT_EQ(std::vector<int32_t>(mnpcex.begin() + 32, mnpcex.begin() + 36), (std::vector<int32_t>{9, 10, 18, 17}));
      // Node 25 (x = 1) is node 17 now.
      EXPECT_EQ(xyz[3 * 16], 1.0);
      EXPECT_EQ(xyz[3 * 16 + 1], 0.5);
    }
  }
}


// XMOV00 called directly in file mode on the sample jacket: the geometry frame starts with the
// counts of 44 tubes (32 vertices, 16 quadrilaterals each) and 4 I-girders (24 vertices, 10
// quadrilaterals each) in one part: 1504 vertices, 744 polygons of 4 vertices.
TEST(MeshBuild, JacketGeometryFrame) {
  testsupport::ScratchDir dir;
  BuildRun run(dbbuild::jacketModel(), false);
  run.movie.replace(0, 9, "movie.txt");
  ASSERT_EQ(run.call(201), 0);
  EXPECT_EQ(run.messages(), "");
  dms::unitFlushAll();
  const std::string movie = testsupport::readFile("movie.txt");
  EXPECT_EQ(movie.substr(0, 50), "       1    1504     744    2976\n       1     744\n");
  // One line a vertex and one a polygon follow.
  EXPECT_EQ(std::count(movie.begin(), movie.end(), '\n'), 2 + 1504 + 744);
}


// A merge that fails ends the build after its lines; the groups merged before stay merged.
TEST(MeshBuild, VertexMergeFailures) {
  const std::string merge = "\n  *** ERROR IN XMOV28 ***\n";
  struct Row {
    const char* name;
    std::vector<std::vector<int64_t>> groups;  // none: no group tables
    std::string lines;
    int32_t nmovnp;
    int64_t lastPointer = 0;  // when above 0: the closing pointer of MPMEGR, and the call in file mode
  } rows[] = {
      {"no group tables", {}, "\n  *** ERROR IN ARGTIP ***\n\n  *** Array not allocated : MEGR\n\n\n" + merge + kExit, 96},
      // The second group's pointers run past MEGR: the range lookup fails (in file mode, where the
      // first-call flag 0 builds no parts from the groups before the merge).
      {"a group past MEGR", {{1}, {3, 1}},
       mergeLines(96, 88) + "   Index outside array: MEGR\n\n  *** ERROR IN XTAB06 ***\n\n  *** ERROR IN XMOV27 ***\n" +
           merge + kExit,
       88, 9},
  };
  testsupport::ScratchDir dir;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    dbbuild::Model m = dbbuild::largeModel(3, 1);
    if (r.groups.empty()) {
      dbbuild::setIntParam(m, "IFMERG", 1);
    } else {
      dbbuild::addMergeVariant(m, {.groups = r.groups});
      if (r.lastPointer > 0) m.array("MPMEGR").once.ints.back() = r.lastPointer;
    }
    BuildRun run(m, r.lastPointer == 0);
    EXPECT_EQ(run.call(201, 1, r.lastPointer == 0 ? 1 : 0), -1);
    EXPECT_EQ(run.messages(), r.lines);
    EXPECT_EQ(run.param("NMOVNP"), r.nmovnp);
  }
}

}  // namespace
