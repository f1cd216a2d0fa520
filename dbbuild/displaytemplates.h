// The display preset grown by a superelement drawn from its stored shell model and by one
// element of every template: two vessels and the three kinds of equipment.
#pragma once

#include "dbbuild/dbbuild.h"
#include "dbbuild/nestedmodel.h"

namespace dbbuild {

// What is wrong with the superelement's stored model in a variant of the grown preset.
enum class StoredModelFault {
  None,
  OutsideRwl,       // MPSUB points one word past RWL's end
  MoreSupElements,  // NELSUP above NEL
  MoreSupNodes,     // NNPSUP above NNP
  FirstPointer,     // MPMNPC(1) = 2
  FallingPointer,   // MPMNPC(3) below MPMNPC(2)
  PointerPastMnpc,  // the last drawn pointer one word past MNPC's end
  NodeOutside,      // a drawn element names node NNP - NNPSUP + 1
  ShortTcoord,      // TCOORD of 3 (NNP - NNPSUP) - 1 reals
  ShortTcoloc,      // TCOLOC likewise
  ShortTrans0,      // TRANS0 of 11 reals
  MissingTcoloc,    // TCOLOC not allocated
};

// The superelement's stored model: 8 nodes in its own axes, the last a superelement node (NNPSUP
// 1), 5 elements, the last a superelement element (NELSUP 1):
//   nodes (0, 0, 0), (2, 0, 0), (4, 0, 0), (0, 2, 0), (2, 2, 0), (4, 2, 0), (2, 1, 3), (9, 9, 9);
//   elements (1, 2, 5, 4), (2, 3, 6, 5), (4, 5, 7), (5, 7), (7, 8);
//   TCOLOC of node k (k, k/2, k/4); TRANS0 local x along global y, local y along global -x,
//   local z along z, origin (30, 5, 0).
StoredShellModel displaySuperelementModel(StoredModelFault fault = StoredModelFault::None);

// Preset "display templates": the display preset (displaymodel.h) and, on new nodes 48 on:
//   17 type 1009 (g9), nodes (30, 0, 0), (31, 0, 0): the superelement, listed in MELSUB with the
//      model above in RWL (NELSUB 1, IZNVER 743);
//   18 type 120 (g10: VESSEL sub-type 1, 20.5 x 4 x 13 m, offset (0.5, 0.25, -1)), nodes
//      (0, 30, 0), (10, 30, 0);
//   19 type 120 (g11: sub-type 2, 29.75 x 5 x 6.25 m, offset (0, 0, 0.5)), nodes (0, 45, 0),
//      (3, 49, 0);
//   20 type 150 (g12: EQUIP_4N sub-type 1), nodes (20, 0, 0), (23.75, 0, 0), (23.75, 2.25, 0),
//      (20, 2.25, 0);
//   21 type 151 (g13: EQUIP_1N of height 3 and radius 0.75), node (20, 10, 0);
//   22 type 152 (g14: EQUIP_2N of radius 0.5 lifted by 0.25), nodes (20, 20, 1), (24, 20, 1).
// Geometries 10 to 14 of section type 6, the record words 2 on in G1 on. NNP 60, NEL 22, NGE 14.
Model displayTemplatesModel(StoredModelFault fault = StoredModelFault::None);

}  // namespace dbbuild
