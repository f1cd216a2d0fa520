// The display preset and the display tables of a model of plain beams.
#include "dbbuild/displaymodel.h"

#include <array>
#include <string>

#include "dms/failure.h"

namespace dbbuild {

namespace {

// Turns literal lists of nodes, elements and section rows into the flat tables of a Model.
// displayModel() fills the lists first, then walks the elements once to derive connectivity,
// pointers and per-element columns, and takes NNP, NEL and NGE from the list sizes.
// addDisplayTables() instead extends a model that already holds MNPC and MELTYP, whose lengths
// size the zero tables it adds. Both pass their dimension rows through tcrgeo(), which pads them
// to a fixed width.
constexpr int32_t kMxgepr = 20;

// The dimension rows as TCRGEO, MXGEPR words each.
std::vector<double> tcrgeo(const std::vector<std::vector<double>>& rows) {
  // Fixed-width rows let word k of geometry g sit at index 20 (g - 1) + k - 1, so g3 starts at
  // index 40. A row of 3 values gets 17 zeros.
  std::vector<double> t;
  for (const auto& r : rows) {
    // This has to come before the padding: the count below is unsigned, so a row of 21 words would
    // wrap to a huge number instead of -1.
    dms::expects(r.size() <= kMxgepr, "a dimension row no longer than MXGEPR");
    t.insert(t.end(), r.begin(), r.end());
    t.insert(t.end(), kMxgepr - r.size(), 0.0);
  }
  return t;
}

// Node numbers are 1-based positions in the node list; ecc, when given, runs parallel to nodes,
// and 0 in ecc or loc means none.
struct Element {
  int64_t type, geo;
  std::vector<int64_t> nodes;
  std::vector<int64_t> ecc = {};  // per node (empty: none)
  int64_t loc = 0;
};

}  // namespace

Model displayModel() {
  std::vector<std::array<double, 3>> nodes;
  // The node numbers written in the elements below are literals, so they hold only while the nodes
  // are pushed in this order; a node inserted early shifts all the later ones.
  std::vector<Element> elems;
  // Beams 1 to 6 along x at y = 2 (e - 1).
  const int64_t beamGeo[6] = {1, 2, 3, 4, 5, 6};
  for (int64_t e = 1; e <= 6; ++e) {
    // Beam 3 lies at y = 4 and owns nodes 5 and 6.
    const double y = 2.0 * static_cast<double>(e - 1);
    nodes.push_back({0, y, 0});
    nodes.push_back({4, y, 0});
    elems.push_back({15, beamGeo[e - 1], {2 * e - 1, 2 * e}});
  }
  nodes.push_back({6, 0, 0});
  nodes.push_back({6, 0, 4});
  elems.push_back({15, 1, {13, 14}});                      // vertical
  nodes.push_back({0, 12, 0});
  nodes.push_back({4, 12, 0});
  elems.push_back({15, 3, {15, 16}, {}, 1});               // in local system 1
  nodes.push_back({0, 14, 0});
  nodes.push_back({4, 14, 0});
  elems.push_back({15, 1, {17, 18}, {0, 1}});              // eccentric end 2
  nodes.push_back({0, 16, 0});
  nodes.push_back({0.000030517578125, 16, 0});
  elems.push_back({15, 1, {19, 20}});                      // shorter than 1e-4
  // Reuses node 19 and pushes none, so the next plate starts at node 21.
  elems.push_back({18, 1, {19}});                          // not drawn
  for (const auto& p : {std::array<double, 2>{0, 0}, {2, 0}, {2, 2}, {0, 2}}) nodes.push_back({p[0], p[1], -2});
  elems.push_back({24, 7, {21, 22, 23, 24}});              // membrane
  for (const auto& p : {std::array<double, 2>{3, 0}, {5, 0}, {5, 2}, {3, 2}}) nodes.push_back({p[0], p[1], -2});
  elems.push_back({24, 8, {25, 26, 27, 28}});              // stiffened panel
  // Corners and mid-side nodes alternate around the edge, starting at a corner.
  const double q8[8][3] = {{6, 0, -2}, {7, 0, -1.5}, {8, 0, -2}, {8, 1, -1.5},
                           {8, 2, -2}, {7, 2, -1.5}, {6, 2, -2}, {6, 1, -1.5}};
  for (const auto& p : q8) nodes.push_back({p[0], p[1], p[2]});
  elems.push_back({28, 9, {29, 30, 31, 32, 33, 34, 35, 36}});
  for (const auto& p : {std::array<double, 2>{0, 4}, {2, 4}, {0, 6}}) nodes.push_back({p[0], p[1], -2});
  elems.push_back({25, 9, {37, 38, 39}});
  // The lower layer gives nodes 40 to 43 and the upper one 44 to 47 in the same order, so 44 lies
  // above 40.
  for (double z : {-3.0, -2.0})
    for (const auto& p : {std::array<double, 2>{4, 4}, {5, 4}, {5, 5}, {4, 5}}) nodes.push_back({p[0], p[1], z});
  elems.push_back({1100, 9, {40, 41, 42, 43, 44, 45, 46, 47}});

  const std::vector<std::vector<double>> dims = {
      {0, 1, 0.0625},
      {0, 1, 0.0625, 0, 0, 0.625},
      {0.75, 0.03125, 0.375, 0.03125, 0.5, 0.03125},
      {0.75, 0.03125, 0.03125, 0.03125, 0.5, 0, 0, 0, 0, 0.375, 0.25},
      {0.25, 0, 0, 0, 0.375, 0.03125, 0.03125, 0, 0.0625, 0.125, 0.015625, 0, 0.5},
      {4, 3, 0, 0.25, -0.25, 0.25, 0.25, 0.25, 0, -0.25, 0.03125, 0.03125, 0.03125, 1, 2, 1, 3, 1, 4},
      {0.03125, 1.0},
      {0.03125, 1.5},
      {0.03125},
  };
  // Parallel to dims: entry g is the kind of row g, so the two lists must grow together.
  const std::vector<int64_t> mgetyp = {1, 1, 2, 3, 5, 9, 101, 101, 101};

  std::vector<double> tcoord;
  for (const auto& p : nodes) tcoord.insert(tcoord.end(), p.begin(), p.end());
  // MPMNPC starts at 1 and gains an end pointer per element: 1, 3, 5 for the first two beams.
  // Element e owns the entries from MPMNPC(e) to MPMNPC(e + 1) - 1.
  std::vector<int64_t> mnpc, mpmnpc{1}, melecc, meltyp, melgeo, melloc, melex;
  for (std::size_t e = 0; e < elems.size(); ++e) {
    const Element& x = elems[e];
    mnpc.insert(mnpc.end(), x.nodes.begin(), x.nodes.end());
    std::vector<int64_t> ecc = x.ecc;
    // Keeps MELECC parallel to MNPC: an empty list becomes one zero per node, while beam 9 keeps
    // its 0, 1.
    ecc.resize(x.nodes.size(), 0);
    melecc.insert(melecc.end(), ecc.begin(), ecc.end());
    mpmnpc.push_back(static_cast<int64_t>(mnpc.size()) + 1);
    meltyp.push_back(x.type);
    melgeo.push_back(x.geo);
    melloc.push_back(x.loc);
    melex.push_back(101 + static_cast<int64_t>(e));
  }

  Model m;
  m.title = {"Display preset: one element of every kind the display-mesh driver draws"};
  // NECC and NLC are literals and must follow the lengths of ECC (9 words a record) and ZLOC (3)
  // below.
  m.ints = {{"NNP", static_cast<int32_t>(nodes.size())}, {"NEL", static_cast<int32_t>(elems.size())},
            {"NGE", static_cast<int32_t>(dims.size())},  {"NECC", 1},
            {"NLC", 1},                                   {"MXGEPR", kMxgepr}};
  m.addReals("TCOORD", tcoord);
  m.addInts("MNPC", mnpc);
  m.addInts("MPMNPC", mpmnpc);
  m.addInts("MELECC", melecc);
  m.addInts("MELTYP", meltyp);
  m.addInts("MELGEO", melgeo);
  m.addInts("MELLOC", melloc);
  m.addInts("MELEX", melex);
  m.addReals("ZLOC", {0, 1, 0});
  m.addReals("ECC", {0, 0, 0.5, 0, 0, 0, 0, 0, 0});
  m.addInts("MGETYP", mgetyp);
  m.addReals("TCRGEO", tcrgeo(dims));
  return m;
}

void addDisplayTables(Model& model, const std::vector<std::vector<double>>& dimensionRows) {
  // The sizes are read before the first table is added, so MNPC and MELTYP must already be in the
  // model.
  const std::size_t nwmnpc = model.array("MNPC").once.ints.size(), nel = model.array("MELTYP").once.ints.size();
  model.addInts("MELECC", std::vector<int64_t>(nwmnpc, 0));
  model.addInts("MELLOC", std::vector<int64_t>(nel, 0));
  model.addReals("ZLOC", {0});
  model.addReals("ECC", {0});
  model.addReals("TCRGEO", tcrgeo(dimensionRows));
}

}  // namespace dbbuild
