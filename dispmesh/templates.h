// The vessel and equipment templates: VESSEL and the three EQUIP keywords drawn from five built-in
// structure models, each a small work space of its own found by name, scaled to the element's
// record (or to distances between its nodes), placed and appended through ADDSUB.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "dispmesh/meshsink.h"
#include "dms/workspace.h"

namespace dispmesh {

// The five templates.
enum class TemplateId : int32_t { Vessel1 = 0, Vessel2 = 1, Equip1 = 2, Equip2 = 3, Equip3 = 4 };
inline constexpr int32_t kTemplates = 5;

// The templates' work spaces, laid out by the data management on first use and kept for the run.
// A template's work space holds MSTRU (list form: NEL, NNP, NNPSUP 0, NELSUP 0 and the extents
// ILENGTH, IWIDTH, IHEIGHT in millimetres), MNPC and MPMNPC (integers) and TCOORD (x, y, z of
// each node in metres as 4-byte reals). Tests reset them with templateState() = TemplateState{}.
struct TemplateState {
  std::array<std::vector<int32_t>, kTemplates> blocks;  // empty until laid out
};
TemplateState& templateState();
// The work space of a template, laid out when it is first asked for.
dms::WorkSpace templateBlock(TemplateId id);

// The template routines: scale, place and append one template. Arguments as Vessel; the EQUIP
// routines write their origin (Equip_2 the whole matrix: the identity at node 1) into placement.
//   Vessel_1, Vessel_2  scales word 3 / L, word 4 / W, word 5 / H (1 for a word of 1e-20 or less;
//                       L, W, H the template's extents in metres), the element's placement, then
//                       every new node moved by T^T (word 6, word 7, word 8)
//   Equip_1  (4 nodes)  scales |P2 - P1| / (0.75 L), |P4 - P1| / 2.262 twice; origin the mean of
//                       the four nodes
//   Equip_2  (1 node)   scales r, r, h / 5 (h word 3, 2.5 below 1e-20; r word 4, 1 below 1e-20)
//   Equip_3  (2 nodes)  scales |P2 - P1| / L, s, s (s word 3, 1 below 1e-20); origin the middle of
//                       nodes 1 and 2 lifted by word 4 along global z
// Every node gets ETA its scaled local x, YZLOC its scaled local y and z, VRTXPR 3, MASTEL elem.
// On a failed lookup or a refusal of the mesh: ierr lowered by one and the text "*** ERROR IN
// <name padded to 18>***", a line feed and "*** Max Nodes Exceeded      ***" stored.
void Vessel_1(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat, std::span<double> placement,
              int32_t elem, int32_t unit, int32_t& ierr);
void Vessel_2(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat, std::span<double> placement,
              int32_t elem, int32_t unit, int32_t& ierr);
void Equip_1(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat, std::span<double> placement,
             int32_t elem, int32_t unit, int32_t& ierr);
void Equip_2(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat, std::span<double> placement,
             int32_t elem, int32_t unit, int32_t& ierr);
void Equip_3(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat, std::span<double> placement,
             int32_t elem, int32_t unit, int32_t& ierr);

// Equip: the equipment of the keyword's node count: 4 with nint(word 2) = 1 Equip_1 (another
// sub-type draws nothing), 1 Equip_2, 2 Equip_3. A failure of the routine, or another node count:
// ierr lowered by one and "*** ERROR IN Equip          ***", a line feed and "*** Max Nodes
// Exceeded      ***" stored. Arguments as Vessel; nodes the keyword's node count.
void Equip(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat, std::span<double> placement,
           int32_t elem, std::span<const int32_t> meshpr, int32_t nodes, int32_t unit, int32_t& ierr);

// Vessel: the vessel of nint(word 2): 1 Vessel_1, 2 Vessel_2, any other value nothing and no error.
// A failure of the routine: ierr lowered by one and "*** ERROR IN Vessel         ***", a line feed
// and "*** Max Nodes Exceeded      ***" stored.
//   mesh       the display-mesh arrays and counters
//   xyz        the element's node coordinates
//   crodat     the element's visual-geometry record
//   placement  the element's placement matrix (12 words, in/out)
//   elem       the element (internal number)
//   meshpr     the element's mesh parameters (not read)
//   unit       message unit
void Vessel(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat, std::span<double> placement,
            int32_t elem, std::span<const int32_t> meshpr, int32_t unit, int32_t& ierr);

}  // namespace dispmesh

namespace dispmesh::detail {

// The data of a template before it is laid out as a work space.
struct TemplateShape {
  int32_t length = 0, width = 0, height = 0;  // ILENGTH, IWIDTH, IHEIGHT (mm)
  std::vector<float> coords;                  // x, y, z of each node (m)
  std::vector<int32_t> mnpc, mpmnpc;          // node lists and NEL + 1 pointers from 1
};
TemplateShape templateShape(TemplateId id);

}  // namespace dispmesh::detail
