// CONE: the ring mesh (pieces, rings, positions, coordinates, quadrilaterals), the imperfection,
// the choice of mesh, and the failures of SUBCON and of a full mesh.
// Node places come from testdata/cone_values.py (the formulas worked in python3).
#include "dispmesh/cone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispmesh/meshsink_testing.h"
#include "dms/dmstest_testing.h"

namespace {

using dispmesh::testing::MeshArrays;

// P1 and P2 along global z, L = 8; local x = +z, local y = +x, local z = +y (columns of T).
const std::vector<double> kXyz = {1, 2, 3, 1, 2, 11};
const std::vector<double> kPlacement = {0, 1, 0, 0, 0, 1, 1, 0, 0, 1, 2, 3};

struct Spot {
  int32_t node;
  double x, y, z, yloc, zloc;
};

TEST(CONE, RingMesh) {
  struct Row {
    const char* name;
    int32_t along, around;
    double r1, r2;
    int32_t rings, points;         // rings in all, points a ring
    std::vector<double> eta;       // per ring
    std::vector<Spot> spots;
  };
  const std::vector<Row> rows = {
      // the driver's defaults: 2 pieces of 2 rings, the joint rings at 0.499 and 0.501
      {"Defaults", 2, 8, 0.5, 0.25, 4, 8, {0.0, 0.49900001287460327, 0.5009999871253967, 1.0},
       {{1, 1.5, 2.0, 3.0, 0.5, 0.0},
        {11, 1.0000004975480863, 2.37499999999967, 7.0, 4.975480862540748e-07, 0.37499999999966993},
        {24, 1.2651638115734063, 1.7348337256892137, 7.0, 0.26516381157340624, -0.2651662743107862},
        {29, 0.7500000000008802, 2.0000006633974485, 11.0, -0.24999999999911982, 6.633974483381825e-07}}},
      // word 1 = 1: one piece of 2 rings; 3 points around become 8
      {"OnePiece", 1, 3, 0.5, 0.5, 2, 8, {0.0, 1.0},
       {{12, 0.646447313046678, 2.353554094231825, 11.0, -0.353552686953322, 0.35355409423182516}}},
      // word 1 = 4: 2 pieces of 3 rings; a cone closing at P2
      {"FourDivisions", 4, 12, 1.0, 0.0, 6, 12, {0.0, 0.25, 0.49900001287460327, 0.5009999871253967, 0.75, 1.0},
       {{6, 0.13397570188009278, 2.5000019150622546, 3.0, -0.8660242981199072, 0.5000019150622547},
        {36, 1.4330114856584397, 1.7499978934331335, 7.0, 0.4330114856584397, -0.25000210656686644},
        {72, 1.0, 2.0, 11.0, 0.0, 0.0}}},
      // word 1 = 5 gives 2 pieces of 3 rings as well (4 intervals)
      {"FiveDivisions", 5, 8, 0.5, 0.25, 6, 8, {0.0, 0.25, 0.49900001287460327, 0.5009999871253967, 0.75, 1.0}, {}},
      // word 1 = 0 (below 1) takes 3 stations: the defaults' mesh
      {"ZeroDivisions", 0, 0, 0.5, 0.25, 4, 8, {0.0, 0.49900001287460327, 0.5009999871253967, 1.0}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const int32_t nodes = row.rings * row.points;
    const int32_t pieces = row.rings == 2 ? 1 : 2;
    const int32_t polys = (row.rings - pieces) * row.points;  // no polygon joins the two pieces
    MeshArrays a(nodes + 5, polys + 3, 4 * polys + 10);
    a.sink.nextNode = 3;  // two nodes and one polygon of 2 vertices already in the mesh
    a.sink.nextPoly = 2;
    a.mpnpcx_[1] = 3;
    for (double& v : a.vrtxpr_) v = 7.5;
    std::vector<double> crodat(10, 0.0);  // the shortest record: words 11 on read as 0
    crodat[0] = 1;
    crodat[1] = row.r1;
    crodat[2] = row.r2;
    const std::vector<int32_t> meshpr = {row.along, row.around, 0, 0, 0};
    int32_t ierr = 0;
    dispmesh::CONE(a.sink, kXyz, crodat, kPlacement, 9, meshpr, 6, ierr);
    ASSERT_EQ(ierr, 0);
    ASSERT_EQ(a.sink.nextNode, 3 + nodes);
    ASSERT_EQ(a.sink.nextPoly, 2 + polys);
    for (int32_t k = 1; k <= nodes; ++k) {
      const int32_t node = 2 + k;
      EXPECT_EQ(a.mastel_[node - 1], 9);
      EXPECT_EQ(a.eta_[node - 1], row.eta[(k - 1) / row.points]);
      EXPECT_EQ(a.vrtxpr_[node - 1], 7.5);  // untouched
    }
    for (const Spot& s : row.spots) {
      const int32_t node = 2 + s.node;
      EXPECT_EQ(a.expcoo_[3 * node - 3], s.x);
      EXPECT_EQ(a.expcoo_[3 * node - 2], s.y);
      EXPECT_EQ(a.expcoo_[3 * node - 1], s.z);
      EXPECT_EQ(a.yzloc_[2 * node - 2], s.yloc);
      EXPECT_EQ(a.yzloc_[2 * node - 1], s.zloc);
    }
    // Quadrilaterals (j, l), (j, l + 1), (j + 1, l + 1), (j + 1, l) piece after piece.
    const int32_t m = row.points;
    const int32_t h = row.rings == 2 ? 2 : row.rings / 2;
    int32_t q = 2;
    for (int32_t piece = 0; piece < row.rings / h; ++piece) {
      for (int32_t j = 1; j < h; ++j) {
        for (int32_t l = 1; l <= m; ++l, ++q) {
          const int32_t base = 3 + piece * h * m + (j - 1) * m;
          const int32_t next = l == m ? 1 : l + 1;
          const int32_t v = a.mpnpcx_[q - 1];
          EXPECT_EQ(a.mpnpcx_[q], v + 4);
          EXPECT_EQ(a.mnpcex_[v - 1], base + l - 1);
          EXPECT_EQ(a.mnpcex_[v], base + next - 1);
          EXPECT_EQ(a.mnpcex_[v + 1], base + m + next - 1);
          EXPECT_EQ(a.mnpcex_[v + 2], base + m + l - 1);
        }
      }
    }
  }
}

TEST(CONE, ImperfectionBowsTheRings) {
  // Code 1.1, sine shape 0 towards 90 degrees (+y local, global +x), amplitude 0.01 L; no dent.
  MeshArrays a(40, 20, 80);
  std::vector<double> crodat(20, 0.0);
  crodat[0] = 1.1;
  crodat[1] = 0.5;
  crodat[2] = 0.5;
  crodat[11] = 90;
  crodat[12] = 0.01;
  const std::vector<int32_t> meshpr = {2, 8, 0, 0, 0};
  int32_t ierr = 0;
  dispmesh::CONE(a.sink, kXyz, crodat, kPlacement, 1, meshpr, 6, ierr);
  ASSERT_EQ(ierr, 0);
  const std::vector<Spot> spots = {
      {1, 1.5, 2.0, 3.0, 0.5, 0.0},
      {9, 1.5799996049082472, 2.000000101406763, 7.0, 0.5, 0.0},
      {17, 1.579999605545398, 2.0000001014067634, 7.0, 0.5, 0.0},
      {27, 1.0000008662119755, 2.499999999999817, 11.0, 6.633974483387664e-07, 0.4999999999995599},
  };
  for (const Spot& s : spots) {
    SCOPED_TRACE(s.node);
    EXPECT_EQ(a.expcoo_[3 * s.node - 3], s.x);
    EXPECT_EQ(a.expcoo_[3 * s.node - 2], s.y);
    EXPECT_EQ(a.expcoo_[3 * s.node - 1], s.z);
    EXPECT_EQ(a.yzloc_[2 * s.node - 2], s.yloc);
    EXPECT_EQ(a.yzloc_[2 * s.node - 1], s.zloc);
  }
}

TEST(CONE, DentFlattensTheRadius) {
  // Code 1.1 with no bow (amplitude 0) and a dent of depth 0.2 D at 90 degrees: point 3 of the
  // ring at 0.499 (node 11, at 6.28318 / 4) is pulled in, point 1 keeps the radius.
  MeshArrays a(40, 20, 80);
  std::vector<double> crodat(20, 0.0);
  crodat[0] = 1.1;
  crodat[1] = 0.5;
  crodat[2] = 0.5;
  crodat[15] = 0.2;
  const std::vector<int32_t> meshpr = {2, 8, 0, 0, 0};
  int32_t ierr = 0;
  dispmesh::CONE(a.sink, kXyz, crodat, kPlacement, 1, meshpr, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(a.yzloc_[2 * 11 - 2], 4.0334558026244297e-07);
  EXPECT_EQ(a.yzloc_[2 * 11 - 1], 0.303999948501549);
  EXPECT_EQ(a.expcoo_[3 * 11 - 3], 1.0000004033455803);
  EXPECT_EQ(a.expcoo_[3 * 11 - 2], 2.303999948501549);
  EXPECT_EQ(a.expcoo_[3 * 11 - 1], 7.0);
  EXPECT_EQ(a.yzloc_[2 * 9 - 2], 0.5);
}

TEST(CONE, ChoosesTheMesh) {
  struct Row {
    const char* name;
    double word17;  // dent width W (degrees); word 20 = 8 points across
    int32_t word5;
    int32_t around;  // mesh word 2
    int32_t nodes;
    double code;  // VRTXPR of the first node
    std::string screen;
  };
  const std::vector<Row> rows = {
      // word 17 at the 4-byte 0.1 (0.10000000149011612) is not above it: the ring mesh
      {"DentWordAtThreshold", 0.10000000149011612, 0, 8, 32, 7.5, ""},
      // 0.11: the dented tube, words 17 to 20 on the screen; 2 stations of 8 + 16 points, the
      // first on the dent boundary
      {"Dented", 0.11, 0, 24, 48, -1.0, "      0.11      0.00      0.00      8.00\n"},
      // mesh word 5 = -99: the integration-point mesh, 3 stations of 24 points
      {"IntegrationPoints", 0.0, -99, 24, 72, 0.001001, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    dmstest::ConsoleCapture screen;
    MeshArrays a(80, 80, 320);
    for (double& v : a.vrtxpr_) v = 7.5;
    std::vector<double> crodat(20, 0.0);
    crodat[0] = 1;
    crodat[1] = 0.5;
    crodat[2] = 0.5;
    crodat[3] = 0.8;  // dent zone 0.1 L
    crodat[16] = row.word17;
    crodat[19] = 8;
    const std::vector<int32_t> meshpr = {2, row.around, 0, 0, row.word5};
    int32_t ierr = 0;
    dispmesh::CONE(a.sink, kXyz, crodat, kPlacement, 1, meshpr, 6, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(screen.take(), row.screen);
    EXPECT_EQ(a.sink.nextNode, 1 + row.nodes);
    EXPECT_EQ(a.vrtxpr_[0], row.code);
  }
}

// The driver's 8 points around with a dent of 4 points across: lenpla cannot grade the 4 points
// outside and says so; the even spacing stands and the dented tube is drawn without failure.
TEST(CONE, DentOfEightPointsAroundIsDrawn) {
  dmstest::ConsoleCapture screen;
  MeshArrays a(40, 40, 160);
  std::vector<double> crodat(20, 0.0);
  crodat[0] = 1;
  crodat[1] = 0.5;
  crodat[2] = 0.5;
  crodat[16] = 60;  // W
  crodat[19] = 4;   // nD
  const std::vector<int32_t> meshpr = {2, 8, 0, 0, 0};
  int32_t ierr = 0;
  dispmesh::CONE(a.sink, kXyz, crodat, kPlacement, 1, meshpr, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(screen.take(),
            "     60.00      0.00      0.00      4.00\n     b is out of range, increase number of init. steps\n"
            "\n *** error return from lenpla \n");
  EXPECT_EQ(a.sink.nextNode, 1 + 2 * 8);
  EXPECT_EQ(a.sink.nextPoly, 1 + 8);
}

TEST(CONE, FailsWhenItsMeshFails) {
  const std::string kCone = "\n  *** ERROR IN  CONE  ***\n";
  struct Row {
    const char* name;
    int32_t around;
    int64_t nodes, polys;  // capacities
    double dentPoints;     // record word 20 (with word 17 = 0.5)
    int32_t nodesWritten, polysWritten;
    std::string screen;
  };
  const std::vector<Row> rows = {
      // one piece of 2 rings of 125001 points: the 250001st node of the call fails
      {"SubconNodeLimit", 125001, 250010, 10, -1, 250000, 0,
       "\n  *** ERROR IN  SUBCON***\n  Max Nodes Exceeded, MXNODE & actual:250000250001\n" + kCone},
      // the node arrays hold 20 of 16 + 16 nodes: piece 1 stays whole
      {"NodeArraysFull", 8, 20, 20, -1, 20, 8, "\n  *** ERROR IN  SUBCON***\n" + kCone},
      // piece 1's 8 quadrilaterals fit, piece 2's do not
      {"PolygonsFull", 8, 40, 10, -1, 32, 8, "\n  *** ERROR IN  SUBCON***\n" + kCone},
      // a dent of more points across than around: illegal mesh parameters, no node
      {"DentWiderThanTheRing", 8, 40, 40, 9, 0, 0,
       "      0.50      0.00      0.00      9.00\n*** ERROR IN LSMesh_A1 ***\n*** Illegal Mesh Param ***\n" + kCone},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    dmstest::ConsoleCapture screen;
    MeshArrays a(row.nodes, row.polys, 4 * row.polys);
    std::vector<double> crodat(20, 0.0);
    crodat[0] = 1;
    crodat[1] = 0.5;
    crodat[2] = 0.5;
    if (row.dentPoints >= 0) crodat[16] = 0.5, crodat[19] = row.dentPoints;
    const std::vector<int32_t> meshpr = {row.around > 8 ? 1 : 2, row.around, 0, 0, 0};
    int32_t ierr = 0;
    dispmesh::CONE(a.sink, kXyz, crodat, kPlacement, 1, meshpr, 6, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(screen.take(), row.screen);
    EXPECT_EQ(a.sink.nextNode, 1 + row.nodesWritten);
    EXPECT_EQ(a.sink.nextPoly, 1 + row.polysWritten);
  }
}

}  // namespace
