// The display preset grown by a superelement and the templates.
#include "dbbuild/displaytemplates.h"

#include <array>
#include <string>
#include <vector>

#include "dbbuild/displaymodel.h"
#include "dbbuild/seamodel.h"

namespace dbbuild {

namespace {

// Extends the display preset with a superelement and five template elements, then stores the
// superelement's own shell model beside them. displaySuperelementModel() builds that small model
// and spoils one detail of it on request. displayTemplatesModel() appends nodes, elements and
// geometries, updates the counts and finally packs the small model into an image for the first new
// element. One fault, OutsideRwl, leaves the small model intact and acts on its position instead.
constexpr int32_t kMxgepr = 20;

struct Element {
  int64_t type, geo;
  std::vector<std::array<double, 3>> nodes;
};

}  // namespace

StoredShellModel displaySuperelementModel(StoredModelFault fault) {
  StoredShellModel s;
  s.nel = 5, s.nnp = 8, s.nnpsup = 1, s.nelsup = 1;
  s.tcoord = {0, 0, 0, 2, 0, 0, 4, 0, 0, 0, 2, 0, 2, 2, 0, 4, 2, 0, 2, 1, 3, 9, 9, 9};
  // Differs from TCOORD on purpose-visible values: node 4 has (4, 2, 1) here and (0, 2, 0) there.
  for (int32_t k = 1; k <= s.nnp; ++k) s.tcoloc.insert(s.tcoloc.end(), {1.0 * k, k / 2.0, k / 4.0});
  s.mnpc = {1, 2, 5, 4, 2, 3, 6, 5, 4, 5, 7, 5, 7, 7, 8};
  // Element 3 owns entries 9 to 11, nodes 4, 5 and 7.
  s.mpmnpc = {1, 5, 9, 12, 14, 16};
  // The rotation is stored row by row, followed by the origin, so local (2, 0, 0) lands at (30, 7,
  // 0).
  s.trans0 = {0, -1, 0, 1, 0, 0, 0, 0, 1, 30, 5, 0};
  switch (fault) {
    case StoredModelFault::MoreSupElements: s.nelsup = 6; break;
    case StoredModelFault::MoreSupNodes: s.nnpsup = 9; break;
    case StoredModelFault::FirstPointer: s.mpmnpc[0] = 2; break;
    case StoredModelFault::FallingPointer: s.mpmnpc[2] = 4; break;
    // The four drawn elements end at pointer 14, while 12 entries allow an end pointer of 13 at
    // most.
    case StoredModelFault::PointerPastMnpc: s.mnpc.resize(12); break;
    // Index 10 is the third node of element 3, which is drawn; node 8 is the superelement node.
    case StoredModelFault::NodeOutside: s.mnpc[10] = 8; break;
    // The seven drawn nodes need 21 reals, so cutting the last node alone would not be a fault.
    case StoredModelFault::ShortTcoord: s.tcoord.resize(20); break;
    case StoredModelFault::ShortTcoloc: s.tcoloc.resize(20); break;
    case StoredModelFault::ShortTrans0: s.trans0.resize(11); break;
    case StoredModelFault::MissingTcoloc: s.omit = {"TCOLOC"}; break;
    case StoredModelFault::None:
    case StoredModelFault::OutsideRwl: break;
  }
  return s;
}

Model displayTemplatesModel(StoredModelFault fault) {
  Model m = displayModel();
  m.title = {"Display templates: the display preset with a stored shell model, vessels and equipment"};
  // Geometries 10 to 14 are literals that count on the preset having nine and on the order of dims
  // below.
  const std::vector<Element> elems = {
      {1009, 9, {{30, 0, 0}, {31, 0, 0}}},
      {120, 10, {{0, 30, 0}, {10, 30, 0}}},
      {120, 11, {{0, 45, 0}, {3, 49, 0}}},
      {150, 12, {{20, 0, 0}, {23.75, 0, 0}, {23.75, 2.25, 0}, {20, 2.25, 0}}},
      {151, 13, {{20, 10, 0}}},
      {152, 14, {{20, 20, 1}, {24, 20, 1}}},
  };
  const std::vector<std::vector<double>> dims = {
      {1, 20.5, 4, 13, 0.5, 0.25, -1},
      {2, 29.75, 5, 6.25, 0, 0, 0.5},
      {1},
      {0, 3, 0.75},
      {0, 0.5, 0.25},
  };

  Array& tcoord = m.array("TCOORD");
  Array& mnpc = m.array("MNPC");
  Array& mpmnpc = m.array("MPMNPC");
  int64_t nnp = std::ssize(tcoord.once.reals) / 3;
  // Taken before the loop, so it is the number of the first entry of elems, the superelement: 17.
  const int64_t first = std::ssize(m.array("MELTYP").once.ints) + 1;
  for (const Element& e : elems) {
    for (const auto& p : e.nodes) {
      tcoord.once.reals.insert(tcoord.once.reals.end(), p.begin(), p.end());
      mnpc.once.ints.push_back(++nnp);
      m.array("MELECC").once.ints.push_back(0);
    }
    mpmnpc.once.ints.push_back(std::ssize(mnpc.once.ints) + 1);
    m.array("MELTYP").once.ints.push_back(e.type);
    m.array("MELGEO").once.ints.push_back(e.geo);
    m.array("MELLOC").once.ints.push_back(0);
    Array& melex = m.array("MELEX");
    // The size is read before the push, so 16 entries give 117 with no correction.
    melex.once.ints.push_back(101 + std::ssize(melex.once.ints));
  }
  for (const auto& row : dims) {
    m.array("MGETYP").once.ints.push_back(6);
    std::vector<double>& t = m.array("TCRGEO").once.reals;
    t.insert(t.end(), row.begin(), row.end());
    t.insert(t.end(), kMxgepr - row.size(), 0.0);
  }
  setIntParam(m, "NNP", static_cast<int32_t>(nnp));
  setIntParam(m, "NEL", static_cast<int32_t>(m.array("MELTYP").once.ints.size()));
  setIntParam(m, "NGE", static_cast<int32_t>(m.array("MGETYP").once.ints.size()));

  const RecordImage image = storedShellImage(displaySuperelementModel(fault));
  // A model said to start one word past RWL's end.
  const int32_t shift = fault == StoredModelFault::OutsideRwl ? static_cast<int32_t>(image.words().size() / 2) : 0;
  // The shift is in 8-byte words while the image counts 4-byte ones, hence the halving: an image
  // of 200 words would move the start from 1 to 101.
  addStoredModels(m, {{static_cast<int32_t>(first), image}}, shift);
  return m;
}

}  // namespace dbbuild
