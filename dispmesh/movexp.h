// The display-mesh driver: MOVEXP walks the elements, gets each element's node coordinates and
// axes, opens one display part per drawn element, lets MOVEX1 call the generator that the
// element's visual-geometry code names, optionally appends the element's axis line, records which
// display node stands for each analysis node, and keeps the first polygon of every element.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "dispmesh/crodatwords.h"
#include "dispmesh/meshsink.h"
#include "dms/arrview.h"
#include "dms/undefinedwords.h"

namespace dispmesh {

// The frame model's tables that the driver reads, as located views (an index taken from a
// database word is tested against its array before it is used).
struct DriverModel {
  int32_t NEL = 0;           // elements
  int32_t NNP = 0;           // analysis nodes
  dms::ConstIntArr MELTYP;   // element type, one word an element
  dms::ConstIntArr MNPC;     // node numbers of all elements
  dms::ConstIntArr MPMNPC;   // NEL + 1 pointers into MNPC (and MELECC)
  dms::ConstIntArr MELECC;   // eccentricity number of every MNPC entry (0: none)
  dms::ConstRealArr TCOORD;  // x, y, z of every node
  dms::ConstRealArr ECCVEC;  // the offset (3 reals) of every eccentricity
  // The records (9 reals each) that ECCVEC's offsets are copied from, and the words copied: an
  // undefined offset word is named as the record's. An empty view names ECCVEC's own word.
  dms::ConstRealArr ECC;
  std::array<int32_t, 3> eccWords{ecc::kX, ecc::kY, ecc::kZ};
  dms::ConstIntArr MELLOC;   // local coordinate system of every element (0: none)
  dms::ConstRealArr ZLOC;    // a direction (3 reals) of every local system
  dms::ConstRealArr CRODAT;  // the visual-geometry record of every element, R reals each
  int32_t R = crodat::kMinWords;
  dms::IntArr MESHPR;        // the mesh parameters of every element, 5 words each; the keyword
                             // defaults are written into them
  dms::ConstIntArr MELSUB;   // the elements drawn as stored shell models, NELSUB of them
  int32_t NELSUB = 0;
  dms::IntArr MPSUB;         // for each listed element, the 8-byte word of RWL where its model
                             // starts (read only; IWRDRG takes a writable view)
  dms::ConstRealArr RWL;     // the stored shell models, each a work space of its own
  // For every element (index e - 1), the first undefined section word its record is drawn with
  // (ZNTOMO's drawnUndefined; an element beyond it has none).
  std::span<const dms::UndefinedWord> sectionUndefined;
};

// What the driver fills besides the mesh, and the two flags that ask for parts of it.
struct DriverArrays {
  dms::IntArr MPPOLY;      // NEL + 2 words: element e owns polygons MPPOLY(e) .. MPPOLY(e + 1) - 1
  dms::IntArr MPART;       // first and last polygon of every display part (2 words a part)
  int32_t NPART = 0;       // display parts (in/out)
  dms::RealArr T0ROT;      // 9 NEL + 9 reals: the element axes after meshing (t0rotFlag 1)
  int32_t t0rotFlag = 0;   // 1: T0ROT is booked and filled
  dms::IntArr MZNN2SNP;    // NNP words: the display node of every analysis node (axisLineFlag 1)
  int32_t axisLineFlag = 0;  // 1: beams get their axis line and MZNN2SNP is filled
  dms::UndefinedWord undefined;  // the undefined word that refused an element, when one did
};

// The elements drawn as stored shell models: the position of each element among the first
// NELSUB entries of MELSUB (its first entry), found once per driver call so that looking an
// element up costs no scan of the list, and where the models lie.
class StoredModels {
 public:
  StoredModels() = default;  // no stored models
  // Entries beyond MELSUB and element numbers outside 1 .. nel are not listed. mpsub and rwl:
  // the start of each listed element's model and the models.
  StoredModels(const dms::ConstIntArr& melsub, int32_t nelsub, int32_t nel, const dms::IntArr& mpsub = {},
               const dms::ConstRealArr& rwl = {});
  // The position of element e in MELSUB, 0 when it is not listed.
  int32_t position(int32_t e) const {
    return e >= 1 && e < static_cast<int64_t>(pos_.size()) ? pos_[static_cast<std::size_t>(e)] : 0;
  }
  // The first 4-byte word in RWL of the model at position o (IWRDRG with offset 1); 0 when MPSUB
  // has no entry o.
  int64_t firstWord(int32_t o) const;
  const dms::ConstRealArr& rwl() const { return rwl_; }

 private:
  std::vector<int32_t> pos_;  // by element number
  dms::IntArr mpsub_;
  dms::ConstRealArr rwl_;
};

// How SETZNN maps an element's nodes to its display nodes, by the generator that drew it.
enum class NodeMap {
  InOrder,  // two nodes: first and last display node; others: node i to first + i - 1
  Solid8,   // node k to first + 3 (k - 1), the first of the corner's three display nodes
  Quad8,    // corner nodes 1, 3, 5, 7 to first .. first + 3; mid-side nodes not mapped
};

// BTRAN1: the placement matrix of a two-node element: local x from node 1 to node 2, local z
// towards the third point (node 1 plus the element's local direction ZLOC when it has one of a
// size, else plus (0, 1, 0) for a vertical element and (0, 0, 1) otherwise); origin node 1.
//   e          element (internal number)
//   xyz        the element's node coordinates (nodes 1 and 2 read)
//   placement  out: 12 words, words 1 to 9 the axes as rows by columns, 10 to 12 the origin
//   unit       message unit; ierr := -1 after "  *** ERROR IN BTRAN1 ***" when the axes cannot be
//              made (NODTRA's lines first) or MELLOC(e) or its direction lies outside its array
void BTRAN1(int32_t e, const dms::ConstIntArr& MELLOC, const dms::ConstRealArr& ZLOC, std::span<const double> xyz,
            std::span<double> placement, int32_t unit, int32_t& ierr);

// MOVEX1: draws element e by the keyword of its visual-geometry code (word 1 rounded, halves
// away from zero), after writing the keyword's mesh-parameter defaults into the words below 1.
// Codes 5 (ARBCLS), 7 (CHANNL), 0 and unlisted codes draw nothing and do not fail. An element
// listed as a stored shell model is drawn by MOVSSH whatever its code. Returns the code that drew
// the element (VisCode::None when none, and for a stored shell model).
//   mesh       the display-mesh arrays and counters
//   xyz        the element's node coordinates (up to 20 nodes)
//   crodat     the element's visual-geometry record (R words)
//   placement  the placement matrix (12 words, in/out)
//   meshpr     the element's 5 mesh parameters (in/out)
//   stored     the elements drawn as stored shell models
//   unit       message unit; ierr := -1 after "  *** ERROR IN MOVEX1 ***" when the generator or
//              MOVSSH fails or the mesh refused one of its requests, and for a keyword whose
//              generator is not built
VisCode MOVEX1(int32_t e, MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
               std::span<double> placement, std::span<int32_t> meshpr, const StoredModels& stored, int32_t unit,
               int32_t& ierr);

// MOVEXP: the display mesh of every element, appended to the mesh; MPPOLY, the parts, T0ROT and
// MZNN2SNP as the flags ask. Arrays shorter than the counts ask for (CRODAT R NEL, MESHPR 5 NEL,
// MPPOLY NEL + 2, MPART 2 (NPART + NEL), T0ROT 9 NEL + 9 with its flag, MZNN2SNP NNP) are a
// broken contract.
//   unit       message unit; ierr := -1 after "  *** ERROR IN MOVEXP ***" when COOELM, BTRAN1,
//              MOVEX1 or an axis line fails (the walk ends there, the arrays keep what was
//              written) or an element type lies outside MELTYP; and after the line of
//              dms/undefinedwords.h, the word noted in out.undefined, when an element to be drawn
//              would be drawn with an undefined word: a coordinate of one of its nodes (TCOORD),
//              a word of the eccentricity offsetting one (ECC), the local direction of its axes
//              (ZLOC) or a section word of its record (sectionUndefined)
void MOVEXP(const DriverModel& model, MeshSink& mesh, DriverArrays& out, int32_t unit, int32_t& ierr);

// SETZNN: MZNN2SNP(k) of the element's analysis nodes k (within 1 .. nnp) := their display nodes
// within first .. last by the map; nothing for element types 150 to 152 or when last < first.
void SETZNN(int32_t e, const dms::ConstIntArr& MPMNPC, const dms::ConstIntArr& MNPC, const dms::IntArr& MZNN2SNP,
            int32_t nnp, int32_t meltyp, int32_t first, int32_t last, NodeMap map);

}  // namespace dispmesh
