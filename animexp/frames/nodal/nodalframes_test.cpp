// Nodal and element result evaluators on a hand-made model of six elements over four nodes:
//   element  type  nodes      geometry
//   1        15    1, 2       1 (section type 1, pipe)
//   2        9     1, 2, 3    1
//   3        24    2, 3, 4    1
//   4        15    4          2 (a beam with one node)
//   5        15    3, 4       2 (section type 2, I beam)
//   6        1001  (none)     superelement, listed first in MELSUB
// MNPC slots 1..9 in that order. Velocities (6 words a node): node 1 (2, 0, 0), node 2 (4, 0, 0),
// node 3 (3, 4, 0), node 4 (-3, -4, 0), rotations 0.
#include "animexp/frames/nodal/nodalframes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "animexp/frames/envelope/envelope.h"
#include "animexp/frames/material/matframes.h"
#include "dbbuild/seamodel.h"
#include "dms/util.h"
#include "testsupport/msgfile.h"

namespace {

constexpr int32_t kUnit = 17;
constexpr double kU = dms::UNDEFINED_VALUE;

template <class T>
dms::ArrView<T> view(std::vector<T>& v, std::string_view name) {
  return {dms::WorkSpace(v.data(), std::ssize(v) * static_cast<int64_t>(sizeof(T) / 4)), name};
}

class NodalFrames : public testsupport::MessageFileTest<kUnit> {
 protected:
  std::vector<int32_t> meltyp = {15, 9, 24, 15, 15, 1001}, melgeo = {1, 1, 1, 2, 2, 1}, mgetyp = {1, 2};
  std::vector<int32_t> mnpc = {1, 2, 1, 2, 3, 2, 3, 4, 4, 3, 4}, mpmnpc = {1, 3, 6, 9, 10, 12, 12};
  std::vector<double> velnp = {2, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 3, 4, 0, 0, 0, 0, -3, -4, 0, 0, 0, 0};
  std::vector<int32_t> mastel;
  std::vector<double> eta, frame;

  animexp::ElementTable table() {
    animexp::ElementTable t;
    t.meltyp = view(meltyp, "MELTYP");
    t.melgeo = view(melgeo, "MELGEO");
    t.nel = 6;
    return t;
  }
  animexp::NodeLists nodes() { return {view(mnpc, "MNPC"), view(mpmnpc, "MPMNPC"), 4}; }
  // The vertices (element, eta); the frame prefilled with -7.
  animexp::Vertices vertices(std::vector<int32_t> m, std::vector<double> h, int64_t width = 1) {
    mastel = std::move(m);
    eta = std::move(h);
    frame.assign(mastel.size() * static_cast<std::size_t>(width), -7.0);
    return {std::ssize(mastel), view(mastel, "MASTEL"), view(eta, "ETA")};
  }
  dms::RealArr out() { return view(frame, "TSCRA"); }
};

// Vertices: beam 1 at eta 0.3; plate 2 and shell 3 at node 3 of their lists; plate 2 at node 5 and
// 0 (no such node); the one-node beam; beam 5 at its middle.
TEST_F(NodalFrames, VelocityComponentsAndMagnitudes) {
  struct Case {
    int32_t c;
    std::vector<double> want;
  };
  const double mid = (1 - 0.3) * 2 + 0.3 * 4;
  const Case cases[] = {
      {1, {mid, 3, -3, 0, 0, 0, 0}},
      {2, {0, 4, -4, 0, 0, 0, 0}},
      // The nodes' magnitudes interpolated, not the magnitude of their mean (0 for beam 5).
      {7, {mid, 5, 5, 0, 0, 0, 5}},
      {0, {0, 0, 0, 0, 0, 0, 0}},
      {8, {0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c);
    const animexp::Vertices v = vertices({1, 2, 3, 2, 2, 4, 5}, {0.3, 3.0, 3.0, 5.0, 0.0, 0.5, 0.5});
    int32_t ierr = 0;
    animexp::XMOV15(v, out(), table(), nodes(), view(velnp, "VELNP"), c.c, kUnit, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(frame, c.want);
  }
  EXPECT_EQ(messages(), "");
}

// A vertex without element ends the routine with its own line; the values from it on stay.
TEST_F(NodalFrames, VertexWithoutElementEndsTheRoutine) {
  using Routine = void (*)(const animexp::Vertices&, dms::RealArr, const animexp::ElementTable&,
                           const animexp::NodeLists&, dms::RealArr, int32_t, int32_t, int32_t&);
  const Routine routines[] = {animexp::XMOV15, animexp::XMOV16, animexp::XMOV17, animexp::XMOV23};
  std::vector<double> tnpres = {1, 2, 3, 4};
  for (Routine r : routines) {
    const animexp::Vertices v = vertices({1, 1, 0, 1}, {0, 1, 0, 0});
    int32_t ierr = -1;
    r(v, out(), table(), nodes(), r == animexp::XMOV23 ? view(tnpres, "TNPRES") : view(velnp, "VELNP"), 1, kUnit,
      ierr);
    EXPECT_EQ(ierr, -2);
    EXPECT_EQ(frame, (std::vector<double>{r == animexp::XMOV23 ? 1.0 : 2.0, r == animexp::XMOV23 ? 2.0 : 4.0, -7, -7}));
  }
  EXPECT_EQ(messages(), "***** ERROR IN XMOV15 ********\n***** ERROR IN XMOV16 ********\n"
                        "***** ERROR IN XMOV17 ********\n***** ERROR IN XMOV23 ********\n");
}

// Nodal results: NNP words a component, nodes 1-4 = (1, 2, 3, 4) in component 1 and (10, 20, 30,
// 40) in component 2; only beams interpolate; components beyond the two stored fail first.
TEST_F(NodalFrames, NodalResults) {
  std::vector<double> tnpres = {1, 2, 3, 4, 10, 20, 30, 40};
  struct Case {
    int32_t c;
    std::vector<double> want;
    int32_t ierr;
  };
  const Case cases[] = {
      {1, {(1 - 0.3) * 1 + 0.3 * 2, 3, 4, 0, 0, 3.5, 0}, 0},
      {2, {(1 - 0.3) * 10 + 0.3 * 20, 30, 40, 0, 0, 35, 0}, 0},
      {0, std::vector<double>(7, -7.0), -1},
      {3, std::vector<double>(7, -7.0), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c);
    // The last vertex is the superelement's: not a beam, no value.
    const animexp::Vertices v = vertices({1, 2, 3, 2, 4, 5, 6}, {0.3, 3.0, 3.0, 0.0, 0.5, 0.5, 0.0});
    int32_t ierr = 0;
    animexp::XMOV23(v, out(), table(), nodes(), view(tnpres, "TNPRES"), c.c, kUnit, ierr);
    EXPECT_EQ(ierr, c.ierr);
    EXPECT_EQ(frame, c.want);
  }
  EXPECT_EQ(messages(), "***** ERROR IN XMOV23 ********\n***** ERROR IN XMOV23 ********\n");
}

// Element results: TELRES slot s of component c = 100 c + s (NWMNPC 11); the superelement's block
// lists results (4, 9) with the columns (1, 2, 3) and (10, 20, 30) on its NNP - NNPSUP = 3 vertices.
TEST_F(NodalFrames, ElementResults) {
  std::vector<double> telres(22);
  for (int c = 1; c <= 2; ++c)
    for (int s = 1; s <= 11; ++s) telres[static_cast<std::size_t>((c - 1) * 11 + s - 1)] = 100 * c + s;
  dbbuild::RecordImage a, b;
  a.nameTable({"MSTRU", "MNPRES"});
  a.intParam("NNP", 5);
  a.intParam("NNPSUP", 2);
  a.intParam("NNPRES", 2);
  a.ints("MNPRES", {4, 9});
  b.nameTable({"MSTRU", "TNPRES"});
  b.reals("TNPRES", {1, 2, 3, 4, 5, 10, 20, 30, 40, 50});
  std::vector<int32_t> rwl = a.words(), melsub = {6}, mpsub = {1};
  std::vector<int32_t> rwl2 = b.words(), broken = dbbuild::RecordImage{}.words();
  struct Case {
    int32_t c;
    std::vector<int32_t> melres;
    bool brokenBlock;
    std::vector<double> super;  // the superelement's three values
    int32_t ierr;
  };
  const Case cases[] = {
      {1, {9, 4}, false, {10, 20, 30}, 0},
      {2, {9, 4}, false, {1, 2, 3}, 0},
      {1, {5, 5}, false, {0, 0, 0}, 0},   // not among the results: zeros
      {2, {9}, false, {0, 0, 0}, 0},       // beyond MELRES: result 2 itself, not listed
      {1, {9, 4}, true, {0, 0, 0}, -1},    // SSH_GTERES fails: zeros, the error word kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c);
    std::vector<int32_t> melres = c.melres;
    std::vector<int32_t>& second = c.brokenBlock ? broken : rwl2;
    animexp::Superelements sup;
    const dms::RealArr r1{dms::WorkSpace(rwl.data(), std::ssize(rwl)), "RWL"};
    const dms::RealArr r2{dms::WorkSpace(second.data(), std::ssize(second)), "RWL2"};
    const dms::ConstIntArr list{dms::WorkSpace(melsub.data(), 1), "MELSUB"};
    sup.rwl = dispmesh::StoredModels(list, 1, 6, view(mpsub, "MPSUB"), {r1.v, r1.name});
    sup.rwl2 = dispmesh::StoredModels(list, 1, 6, view(mpsub, "MPSUB2"), {r2.v, r2.name});
    sup.rwlArray = r1;
    sup.rwl2Array = r2;
    // Beam 1 at 0.495 (taken as 0.5) and at 0.49 (not), plate 2 at node 3, the superelement's run,
    // beam 1 at 0, vertices without element.
    const animexp::Vertices v =
        vertices({1, 1, 2, 6, 6, 6, 1, -999, 0}, {0.495, 0.49, 3.0, 0, 0, 0, 0, 0.5, 0.5});
    int32_t ierr = 0;
    animexp::XMOVER(v, out(), table(), view(telres, "TELRES"), view(mpmnpc, "MPMNPC"), 11, sup, view(melres, "MELRES"),
                    c.c, kUnit, ierr);
    EXPECT_EQ(ierr, c.ierr);
    const double s1 = 100.0 * c.c + 1, s2 = 100.0 * c.c + 2;
    const std::vector<double> want = {0.5 * s1 + 0.5 * s2, (1 - 0.49) * s1 + 0.49 * s2, 100.0 * c.c + 5,
                                      c.super[0], c.super[1], c.super[2], s1, 0, 0};
    EXPECT_EQ(frame, want);
  }
  const std::string msg = messages();
  EXPECT_NE(msg.find("\n  *** ERROR IN SSH_GTERES  ***\n"), std::string::npos) << msg;
}

// The snap to 0.5 comes before the node number is rounded: a plate vertex at 0.495 stands on the
// first node of its list (slot 3 of element 2), one at 0.49 on none.
TEST_F(NodalFrames, ElementResultNodeAfterTheSnap) {
  std::vector<double> telres(11);
  for (int s = 1; s <= 11; ++s) telres[static_cast<std::size_t>(s - 1)] = 100 + s;
  std::vector<int32_t> melres;
  const animexp::Vertices v = vertices({2, 2}, {0.495, 0.49});
  int32_t ierr = 0;
  animexp::XMOVER(v, out(), table(), view(telres, "TELRES"), view(mpmnpc, "MPMNPC"), 11, {}, view(melres, "MELRES"),
                  1, kUnit, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(frame, (std::vector<double>{103, 0}));
}

// A component beyond TELRES fails before any value is written.
TEST_F(NodalFrames, ElementResultComponentOutsideFails) {
  std::vector<double> telres(22, 1.0);
  std::vector<int32_t> melres;
  const animexp::Vertices v = vertices({1, 2}, {0, 1});
  for (int32_t c : {0, 3}) {
    int32_t ierr = 0;
    animexp::XMOVER(v, out(), table(), view(telres, "TELRES"), view(mpmnpc, "MPMNPC"), 11, {}, view(melres, "MELRES"),
                    c, kUnit, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(frame, (std::vector<double>{-7, -7}));
  }
  EXPECT_EQ(messages(), "\n  *** ERROR IN XMOVER ***\n\n  *** ERROR IN XMOVER ***\n");
}

// The pipe-end pair (RELPA words 15, 16 = 1, 3 for element 1, 16 words an element): only the pipe
// beam shows it; a vertex without element ends the routine through the message store.
TEST_F(NodalFrames, PipeEndPair) {
  std::vector<double> relpa(6 * 16, 9.0);
  relpa[14] = 1;
  relpa[15] = 3;
  const animexp::Vertices v = vertices({1, 5, 2, 1, 0, 1}, {0.5, 0.5, 1, 0.25, 0, 1});
  int32_t ierr = 0;
  animexp::XMov26(16, view(relpa, "RELPA"), table(), view(mgetyp, "MGETYP"), v, out(), kUnit, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(frame, (std::vector<double>{2, kU, kU, 0.75 * 1 + 0.25 * 3, kU, kU}));
  EXPECT_EQ(messages(), "*** ERROR IN XMov26         ***\n***                         ***\n");
  // Records shorter than 16 words, or no RELPA: undefined everywhere.
  for (int32_t mxelre : {15, 16}) {
    std::vector<double> none;
    const animexp::Vertices w = vertices({1, 1}, {0, 1});
    animexp::XMov26(mxelre, mxelre == 15 ? view(relpa, "RELPA") : view(none, "RELPA"), table(),
                    view(mgetyp, "MGETYP"), w, out(), kUnit, ierr);
    EXPECT_EQ(frame, (std::vector<double>{kU, kU}));
  }
}

// Damage: 2 words an element, word (e - 1) 2 + c = 10 e + c, on types 15, 24 and 25 only.
TEST_F(NodalFrames, Damage) {
  std::vector<double> damage;
  for (int e = 1; e <= 6; ++e)
    for (int c = 1; c <= 2; ++c) damage.push_back(10 * e + c);
  const animexp::Vertices v = vertices({1, 2, 3, 5, 6}, {0, 1, 1, 0, 0});
  int32_t ierr = 0;
  animexp::XMov40(v, out(), view(damage, "ELMDAMG"), 2, table(), 2, kUnit, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(frame, (std::vector<double>{12, kU, 32, 52, kU}));
  // A vertex without element, a component outside the record, a short ELMDAMG.
  struct Case {
    std::vector<int32_t> mastel;
    int32_t c;
    std::size_t words;
    std::vector<double> want;
  };
  const Case cases[] = {
      {{1, 0, 3}, 1, 12, {11, kU, kU}},
      {{1, 1, 1}, 3, 12, {-7, -7, -7}},
      {{1, 1, 1}, 0, 12, {-7, -7, -7}},
      {{1, 1, 1}, 1, 11, {-7, -7, -7}},
  };
  for (const Case& c : cases) {
    std::vector<double> d(damage.begin(), damage.begin() + static_cast<std::ptrdiff_t>(c.words));
    const animexp::Vertices w = vertices(c.mastel, {0, 0, 0});
    ierr = 0;
    animexp::XMov40(w, out(), view(d, "ELMDAMG"), 2, table(), c.c, kUnit, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(frame, c.want);
  }
  const std::string lines = "*** ERROR IN XMov40         ***\n***                         ***\n";
  EXPECT_EQ(messages(), lines + lines + lines + "   Index outside array: ELMDAMG\n" + lines);
}

// Rotated axes: element 1 owns polygon 1 (4 vertices) and polygon 2 (vertices 5, 6); TROT of
// element 1 swaps y and z, TNROT of node 1 turns 90 degrees about x. The third row of their product
// is the second row of TNROT(1): (0, 0, -1) at vertex 5. Element 2 (a plate) owns polygon 3 of two
// vertices and shows nothing.
TEST_F(NodalFrames, RotatedAxes) {
  std::vector<double> trot(54, 0.0), tnrot(36, 0.0);
  const double t[9] = {1, 0, 0, 0, 0, 1, 0, 1, 0}, n[9] = {1, 0, 0, 0, 0, 1, 0, -1, 0};
  for (int w = 0; w < 9; ++w) trot[static_cast<std::size_t>(w)] = t[w], tnrot[static_cast<std::size_t>(w)] = n[w];
  std::vector<int32_t> mppoly = {1, 3, 4, 4, 4, 4, 4, 4}, mpnpcx = {1, 5, 7, 9}, mnpcex = {1, 2, 3, 4, 5, 6, 7, 8};
  const animexp::Polygons poly{view(mppoly, "MPPOLY"), view(mnpcex, "MNPCEX"), view(mpnpcx, "MPNPCX")};
  vertices({1, 1, 1, 1, 1, 1, 2, 2}, std::vector<double>(8, 0.0), 3);
  int32_t ierr = 0;
  animexp::XMOVRT(table(), view(trot, "TROT"), poly, 8, nodes(), view(tnrot, "TNROT"), out(), kUnit, ierr);
  EXPECT_EQ(ierr, 0);
  std::vector<double> want(24, 0.0);
  want[14] = -1;
  EXPECT_EQ(frame, want);
  // TNROT shorter than 9 NNP fails before any value is written.
  tnrot.resize(35);
  vertices({1, 1}, {0, 0}, 3);
  animexp::XMOVRT(table(), view(trot, "TROT"), poly, 2, nodes(), view(tnrot, "TNROT"), out(), kUnit, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(frame, std::vector<double>(6, -7.0));
  EXPECT_EQ(messages(), "   Index outside array: TNROT\n\n  *** ERROR IN XMOVRT ***\n");
}

// Rotated axes with an undefined word (the 4-byte marker, or NaN) in TNROT of node 1 or in TROT
// of element 1: the vertex they turn is undefined in its three values.
TEST_F(NodalFrames, RotatedAxesOfAnUndefinedWordAreUndefined) {
  for (double undefined : {double{std::numeric_limits<float>::max()}, std::numeric_limits<double>::quiet_NaN()}) {
    for (bool inTnrot : {true, false}) {
      SCOPED_TRACE(testing::Message() << undefined << (inTnrot ? " in TNROT" : " in TROT"));
      std::vector<double> trot(54, 0.0), tnrot(36, 0.0);
      const double t[9] = {1, 0, 0, 0, 0, 1, 0, 1, 0}, n[9] = {1, 0, 0, 0, 0, 1, 0, -1, 0};
      for (int w = 0; w < 9; ++w) trot[static_cast<std::size_t>(w)] = t[w], tnrot[static_cast<std::size_t>(w)] = n[w];
      (inTnrot ? tnrot : trot)[4] = undefined;
      std::vector<int32_t> mppoly = {1, 3, 4, 4, 4, 4, 4, 4}, mpnpcx = {1, 5, 7, 9}, mnpcex = {1, 2, 3, 4, 5, 6, 7, 8};
      const animexp::Polygons poly{view(mppoly, "MPPOLY"), view(mnpcex, "MNPCEX"), view(mpnpcx, "MPNPCX")};
      vertices({1, 1, 1, 1, 1, 1, 2, 2}, std::vector<double>(8, 0.0), 3);
      int32_t ierr = 0;
      animexp::XMOVRT(table(), view(trot, "TROT"), poly, 8, nodes(), view(tnrot, "TNROT"), out(), kUnit, ierr);
      EXPECT_EQ(ierr, 0);
      std::vector<double> want(24, 0.0);
      want[12] = want[13] = want[14] = kU;
      EXPECT_EQ(frame, want);
    }
  }
}

TEST(Envelope, UpdateByValueAndByMagnitude) {
  struct Case {
    int32_t mode;
    std::vector<double> want;
    int64_t replaced;
  };
  const Case cases[] = {
      {1, {-5, -1, 2, -1}, 3},  // -5 replaces 3, -1 replaces 0
      {0, {3, 0, 2, -1}, 1},   // a negative value never replaces 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    std::vector<double> frame = {-5, -1, 2, -1}, env = {3, 0, 1, -1};
    EXPECT_EQ(animexp::ENVUPD(view(frame, "TSCRA"), view(env, "SCAL1"), 4, c.mode), c.replaced);
    EXPECT_EQ(env, c.want);
  }
}

// An undefined value (the marker, the undefined value or NaN) never replaces a defined one; a
// position undefined so far takes the first defined value, whatever its size.
TEST(Envelope, UndefinedValuesAreSkipped) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), marker = std::numeric_limits<float>::max();
  for (int32_t mode : {0, 1}) {
    for (double u : {marker, nan, 3.402823466e38}) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << " " << u);
      std::vector<double> frame = {u, u, -4, 2}, env = {3, -1, u, u};
      EXPECT_EQ(animexp::ENVUPD(view(frame, "TSCRA"), view(env, "SCAL1"), 4, mode), 2);
      EXPECT_EQ(env[0], 3.0);
      EXPECT_EQ(env[1], -1.0);
      EXPECT_EQ(env[2], -4.0);
      EXPECT_EQ(env[3], 2.0);
    }
  }
}

// The range over the shown elements: elements 1, 2 flagged, 3 not; element 9 is beyond NEL 3.
TEST(NodalRange, OverTheShownElements) {
  struct Case {
    std::vector<double> frame;
    double min, max;
  };
  const Case cases[] = {
      {{1, 3.4e38, -2, 7, 5}, -2, 1},         // 3.4e38 is within 1 % of the undefined value
      {{1, 3.3e38, -2, 7, 5}, -2, 3.3e38},    // 3.3e38 is not
      {{kU, kU, kU, 7, 5}, 1e20, -1e20},      // nothing defined among the shown elements
  };
  std::vector<int32_t> mastel = {1, 2, 1, 3, 9}, shown = {1, 1, 0};
  for (const Case& c : cases) {
    std::vector<double> f = c.frame;
    double min = 0, max = 0;
    animexp::FRMMNX(view(f, "TSCRA"), 5, 1, min, max, view(mastel, "MASTEL"), view(shown, "MPRIEL"), 3);
    EXPECT_EQ(min, c.min);
    EXPECT_EQ(max, c.max);
  }
}

}  // namespace
