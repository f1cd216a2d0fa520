// The record-driven shapes added to the display preset.
#include "dbbuild/displayshapes.h"

#include <array>
#include <string>

namespace dbbuild {

namespace {

// Grows a display preset in place. It appends geometries, then shapes with their own new nodes, to
// the existing arrays, and meanwhile collects the material, spring and rotation tables that cover
// old and new elements alike. Those tables are added to the model once the appending is done, and
// the parameters are set last from the final sizes.
constexpr int32_t kMxgepr = 20;
constexpr int32_t kMxmapr = 50;
constexpr int32_t kVersion = 771;  // the first version whose builds draw the piles as spudcans

// A shape carries coordinates, not node numbers; the numbers are given when it is appended. The
// defaults suit an ordinary element: material 1, no MEL2PI entry and the identity rotation.
struct Shape {
  int64_t type, geo;
  std::vector<std::array<double, 3>> nodes;
  int64_t material = 1;
  int64_t mel2pi = 0;
  // Stored column by column: the pile's 0, -1, 0 at the front is its first column, so its first
  // row reads (0, 1, 0).
  std::array<double, 9> trot = {1, 0, 0, 0, 1, 0, 0, 0, 1};
};

}  // namespace

void addDisplayShapes(Model& model) {
  Array& tcoord = model.array("TCOORD");
  Array& mnpc = model.array("MNPC");
  Array& mpmnpc = model.array("MPMNPC");
  Array& melecc = model.array("MELECC");
  Array& meltyp = model.array("MELTYP");
  Array& melgeo = model.array("MELGEO");
  Array& melloc = model.array("MELLOC");
  Array& melex = model.array("MELEX");
  Array& mgetyp = model.array("MGETYP");
  Array& tcrgeo = model.array("TCRGEO");
  // Both counts are taken before anything is appended; they are the offsets for the new geometry
  // numbers and the number of elements to back-fill. On the preset they are 9 and 16.
  const int64_t nge0 = static_cast<int64_t>(mgetyp.once.ints.size());
  const int64_t nel0 = static_cast<int64_t>(meltyp.once.ints.size());

  // Geometries g10 to g16 by their dimension rows.
  const std::vector<std::pair<int64_t, std::vector<double>>> geometries = {
      {101, {1, 1}},                 // sphere, diameter 1
      {101, {4, 0.5}},               // pontoon, depth 0.5
      {13, {1, 0.25}},               // round bar
      {13, {2, 0.5, 0.25}},          // rectangular bar: depth, width
      {14, {2, 4, 9, 16, 1, 0, 0.5, 0.0625, 0, 3, 0.5, 0.03125, 0.03125, 0.03125, 0.25}},
      {101, {1, 1, 0.5}},            // ice: sub-type, diameter, height
      {6, {10, 2, 0.5, 0.25, 0.25, 5, 22.5, 0, 0.125, 0.046875, 0.0009765625, 0.0009765625, 0.0009765625}},
  };
  // Kind and padded row are appended together so that MGETYP and TCRGEO stay in step. A row must
  // not exceed 20 words, as the padding count is unsigned; the longest here has 15.
  for (const auto& [kind, row] : geometries) {
    mgetyp.once.ints.push_back(kind);
    tcrgeo.once.reals.insert(tcrgeo.once.reals.end(), row.begin(), row.end());
    tcrgeo.once.reals.insert(tcrgeo.once.reals.end(), kMxgepr - row.size(), 0.0);
  }
  // With 9 old geometries, geo(3) is 12, the round bar.
  auto geo = [&](int64_t k) { return nge0 + k; };  // k-th new geometry

  // The order here fixes the element numbers, and a literal 1 in the geometry column refers to the
  // preset's own first pipe.
  std::vector<Shape> shapes = {
      {101, geo(1), {{12, 0, 0}}},
      {104, geo(2), {{10, 2, 0}, {12, 2, 0}, {12, 4, 0}, {10, 4, 0}}},
      {491, 1, {{14, 0, 0}, {14, 2, 0}}},
      {15, geo(3), {{0, 18, 0}, {4, 18, 0}}},
      {15, geo(4), {{0, 20, 0}, {4, 20, 0}}},
      {15, geo(5), {{0, 22, 0}, {4, 22, 0}}},
      {301, geo(6), {{14, 4, 0}}},
      {15, geo(7), {{0, 24, 0}, {4, 24, 0}}},
      {49, 1, {{16, 0, 0}, {16, 0, -1}}, 2, 1, {0, -1, 0, 0, 0, 1, -1, 0, 0}},
      {181, 1, {{18, 0, 0}, {18, 0, -3}}, 3, 0, {0, -1, 0, 1, 0, 0, 0, 0, 1}},
  };
  // These tables are indexed from element 1, so the elements already present need entries first:
  // 16 ones, 32 zeros and 144 rotation words.
  std::vector<int64_t> melmat(static_cast<std::size_t>(nel0), 1), mel2pi(2 * static_cast<std::size_t>(nel0), 0);
  std::vector<double> trot;
  for (int64_t e = 0; e < nel0; ++e) trot.insert(trot.end(), {1, 0, 0, 0, 1, 0, 0, 0, 1});
  for (const Shape& s : shapes) {
    for (const auto& p : s.nodes) {
      tcoord.once.reals.insert(tcoord.once.reals.end(), p.begin(), p.end());
      // Counted after the coordinates go in, so it is the new node's own 1-based number: 48 for
      // the first.
      mnpc.once.ints.push_back(static_cast<int64_t>(tcoord.once.reals.size() / 3));
      melecc.once.ints.push_back(0);
    }
    // The sphere brings MNPC from 48 to 49 entries, so its end pointer is 50.
    mpmnpc.once.ints.push_back(static_cast<int64_t>(mnpc.once.ints.size()) + 1);
    meltyp.once.ints.push_back(s.type);
    melgeo.once.ints.push_back(s.geo);
    melloc.once.ints.push_back(0);
    // MELTYP already includes this element, hence the -1: element 17 gets 117.
    melex.once.ints.push_back(101 + static_cast<int64_t>(meltyp.once.ints.size()) - 1);
    melmat.push_back(s.material);
    mel2pi.insert(mel2pi.end(), {s.mel2pi, 0});
    trot.insert(trot.end(), s.trot.begin(), s.trot.end());
  }
  const int64_t nel = static_cast<int64_t>(meltyp.once.ints.size());

  // One row of 50 words per material, addressed through M by 1-based numbers. M(2, 7) is index 56
  // and M(3, 50) is index 149, the last one.
  std::vector<double> tmapa(3 * kMxmapr, 0.0);
  auto M = [&](int64_t material, int64_t word) -> double& {
    return tmapa[static_cast<std::size_t>((material - 1) * kMxmapr + word - 1)];
  };
  // (0.3 and 0.01 as the 4-byte values the database holds)
  M(1, 1) = 2.048e11, M(1, 2) = static_cast<double>(0.3f), M(1, 3) = 3.55e8, M(1, 4) = 7850;
  M(2, 7) = 0.5, M(2, 8) = 0.25, M(2, 11) = static_cast<double>(0.01f), M(2, 12) = 0.5;
  M(3, 2) = 0.5, M(3, 4) = 3, M(3, 50) = 9;

  // (the references above do not outlive the pushes below)
  const std::vector<int64_t> msutyp = mgetyp.once.ints;
  const std::vector<double> tsugeo = tcrgeo.once.reals;
  // Read through the reference while it is still valid: 47 old nodes and 20 new ones give 67.
  const int32_t nnp = static_cast<int32_t>(tcoord.once.reals.size() / 3);
  const int32_t nge = static_cast<int32_t>(msutyp.size());
  model.addInts("MATYP", {1, 1, 1});
  model.addReals("TMAPA", tmapa);
  model.addInts("MELMAT", melmat);
  model.addInts("MELMOD", std::vector<int64_t>(static_cast<std::size_t>(nel), 0));
  model.addInts("MEL2PI", mel2pi);
  model.addReals("TROT", trot);
  model.addInts("MSUTYP", msutyp);
  model.addReals("TSUGEO", tsugeo);
  model.addInts("MATINV", {0});
  model.addInts("MELPAS", std::vector<int64_t>(static_cast<std::size_t>(nel), 0));

  setIntParam(model, "NNP", nnp);
  setIntParam(model, "NEL", static_cast<int32_t>(nel));
  setIntParam(model, "NGE", nge);
  // Has to agree with the three MATYP entries and the three rows of TMAPA.
  setIntParam(model, "NMA", 3);
  setIntParam(model, "MXMAPR", kMxmapr);
  setIntParam(model, "IZNVER", kVersion);
  setIntParam(model, "NMAINV", 0);
  setIntParam(model, "IVIZPASS", 0);
}

}  // namespace dbbuild
