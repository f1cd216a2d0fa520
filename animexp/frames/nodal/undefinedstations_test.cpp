// A vertex between two stations whose value is undefined (the 4-byte marker 3.4028235e38, or NaN):
// the rule itself (betweenStations) and the evaluators that interpolate along a beam by it, on one
// beam (type 15, nodes 1 and 2, slots 1 and 2, a pipe section) with vertices at eta 0, 0.5 and 1.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "animexp/engine/evalsupport.h"
#include "animexp/frames/nodal/nodalframes.h"
#include "dms/util.h"

namespace {

const double kMarker = std::numeric_limits<float>::max();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
constexpr double kU = dms::UNDEFINED_VALUE;

template <class T>
dms::ArrView<T> view(std::vector<T>& v, std::string_view name) {
  return {dms::WorkSpace(v.data(), std::ssize(v) * static_cast<int64_t>(sizeof(T) / 4)), name};
}

TEST(BetweenStations, AShareOfAnUndefinedStationIsUndefined) {
  struct Row {
    const char* name;
    double wa, a, wb, b, want;
  } rows[] = {
      {"both defined", 0.75, 8, 0.25, 16, 10},
      {"interior, the second station the marker", 0.5, 8, 0.5, kMarker, kU},
      {"interior, the first station NaN", 0.5, kNaN, 0.5, 8, kU},
      {"a small share of the marker", 0.999, 8, 0.001, kMarker, kU},
      {"on a defined station, the other the marker", 1, 8, 0, kMarker, 8},
      {"on a defined station, the other NaN", 1, 8, 0, kNaN, 8},
      {"on a defined station, the other infinite", 0, kInf, 1, -8, -8},
      {"on the marker's station: the marker", 1, kMarker, 0, 8, kMarker},
      {"on a NaN station", 0, 8, 1, kNaN, kU},
      {"halves of the marker at both stations", 0.5, kMarker, 0.5, kMarker, kMarker},
      // 1.5 times the marker is no 4-byte value.
      {"weights above 1 on two markers", 1, kMarker, 0.5, kMarker, kU},
      {"a negative weight on the marker", 1, 8, -0.5, kMarker, kU},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(animexp::betweenStations(r.wa, r.a, r.wb, r.b), r.want);
  }
}

TEST(BetweenStations, NaNIsUndefined) {
  EXPECT_TRUE(dms::isUndefined(kNaN));
  EXPECT_TRUE(dms::isUndefined(kMarker));
  EXPECT_FALSE(dms::isUndefined(kMarker / 2));
  EXPECT_FALSE(dms::isUndefined(-kMarker));
}

class UndefinedStations : public ::testing::Test {
 protected:
  std::vector<int32_t> meltyp = {15}, melgeo = {1}, mgetyp = {1}, mnpc = {1, 2}, mpmnpc = {1, 3};
  std::vector<int32_t> mastel = {1, 1, 1};
  std::vector<double> eta = {0, 0.5, 1}, frame = std::vector<double>(3, -7.0);

  animexp::ElementTable table() {
    animexp::ElementTable t;
    t.meltyp = view(meltyp, "MELTYP");
    t.melgeo = view(melgeo, "MELGEO");
    t.nel = 1;
    return t;
  }
  animexp::NodeLists nodes() { return {view(mnpc, "MNPC"), view(mpmnpc, "MPMNPC"), 2}; }
  animexp::Vertices vertices() { return {3, view(mastel, "MASTEL"), view(eta, "ETA")}; }
  dms::RealArr out() { return view(frame, "TSCRA"); }
};

// The two stations' values and the three vertices' values they give.
struct Stations {
  const char* name;
  double a, b;
  std::vector<double> want;
};
const Stations kStations[] = {
    {"defined", 2, 4, {2, 3, 4}},
    {"the second the marker", 2, kMarker, {2, kU, kMarker}},
    {"the first NaN", kNaN, 4, {kU, kU, 4}},
    {"the second NaN", 2, kNaN, {2, kU, kU}},
};

// XMOV23 (nodal results, node k word k) and XMOVER (element results, slot s word s).
TEST_F(UndefinedStations, NodalAndElementResults) {
  for (const Stations& s : kStations) {
    SCOPED_TRACE(s.name);
    std::vector<double> words = {s.a, s.b};
    std::vector<int32_t> melres;
    int32_t ierr = 0;
    animexp::XMOV23(vertices(), out(), table(), nodes(), view(words, "TNPRES"), 1, 0, ierr);
    EXPECT_EQ(frame, s.want);
    frame.assign(3, -7.0);
    animexp::XMOVER(vertices(), out(), table(), view(words, "TELRES"), view(mpmnpc, "MPMNPC"), 2, {},
                    view(melres, "MELRES"), 1, 0, ierr);
    EXPECT_EQ(frame, s.want);
    EXPECT_EQ(ierr, 0);
  }
}

// XMOV15 component 1 (node k's first word) and 7 (its translational magnitude: node 2 moves by
// (3, 4, 0), 5), and XMov26 (RELPA words 15 and 16 of the pipe).
TEST_F(UndefinedStations, NodalVectorsAndPipeEnds) {
  for (const Stations& s : kStations) {
    SCOPED_TRACE(s.name);
    int32_t ierr = 0;
    std::vector<double> velnp = {s.a, 0, 0, 0, 0, 0, s.b, 0, 0, 0, 0, 0};
    animexp::XMOV15(vertices(), out(), table(), nodes(), view(velnp, "VELNP"), 1, 0, ierr);
    EXPECT_EQ(frame, s.want);
    std::vector<double> relpa(16, 9.0);
    relpa[14] = s.a;
    relpa[15] = s.b;
    animexp::XMov26(16, view(relpa, "RELPA"), table(), view(mgetyp, "MGETYP"), vertices(), out(), 0, ierr);
    EXPECT_EQ(frame, s.want);
    EXPECT_EQ(ierr, 0);
  }
  std::vector<double> velnp = {kNaN, 0, 0, 0, 0, 0, 3, 4, 0, 0, 0, 0};
  int32_t ierr = 0;
  animexp::XMOV15(vertices(), out(), table(), nodes(), view(velnp, "VELNP"), 7, 0, ierr);
  EXPECT_EQ(frame, (std::vector<double>{kU, kU, 5}));
  // Two or three words of a node the marker: the magnitude is undefined, not sqrt(2) or sqrt(3)
  // times the marker.
  for (int undefinedWords : {1, 2, 3}) {
    SCOPED_TRACE(undefinedWords);
    velnp = {3, 4, 0, 0, 0, 0, 3, 4, 0, 0, 0, 0};
    for (int w = 0; w < undefinedWords; ++w) velnp[static_cast<std::size_t>(6 + w)] = kMarker;
    animexp::XMOV15(vertices(), out(), table(), nodes(), view(velnp, "VELNP"), 7, 0, ierr);
    EXPECT_EQ(frame, (std::vector<double>{5, kU, kU}));
  }
}

// FRMMNX skips NaN as it skips the marker.
TEST(NodalRange, NaNIsSkipped) {
  std::vector<double> f = {kNaN, 2, kMarker, -1};
  std::vector<int32_t> mastel = {1, 1, 1, 1}, shown = {1};
  double min = 0, max = 0;
  animexp::FRMMNX(view(f, "TSCRA"), 4, 1, min, max, view(mastel, "MASTEL"), view(shown, "MPRIEL"), 1);
  EXPECT_EQ(min, -1);
  EXPECT_EQ(max, 2);
}

}  // namespace
