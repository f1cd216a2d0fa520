// The display-mesh arrays and their counters, as one value that every generator and the driver
// append to.
//
// Each display node n (1-based) has:
//   EXPCOO(3n-2 .. 3n)   global x, y, z of the undeformed node (8-byte reals)
//   MASTEL(n)            the element (internal number) the node belongs to
//   ETA(n)               its position in the element (relative 0..1 along a beam axis, the local
//                        node number of a shell or solid, a local coordinate of a template)
//   YZLOC(2n-1 .. 2n)    its offsets y, z from the element axis, in element axes
//   VRTXPR(MXVXPR (n-1) + 1 ..)  the node code and further node words (MXVXPR a node)
// Each polygon k (2, 3 or 4 vertices) has the display nodes MNPCEX(MPNPCX(k)) ..
// MNPCEX(MPNPCX(k+1) - 1); MPNPCX(1) = 1.
// The arrays are views over the work space (lent, never owning). nextNode and nextPoly are the
// next free display node and polygon; they only grow, nodes and polygons are numbered from 1
// without gaps. The capacities are those the arrays were booked with: a generator checks them
// before it writes and fails through its error word when the mesh is full.
// Every capacity test that refuses is recorded (the first refused request, and how many were
// refused): a generator may pass over a failing part of its drawing, and the driver and the
// build's capacity report must still see that the mesh did not fit.
#pragma once

#include <cstdint>

#include "dms/workspace.h"

namespace dispmesh {

// What a refused request asked for more of than was booked.
enum class MeshCapacity : int32_t {
  None = 0,         // nothing refused
  Nodes = 1,        // display nodes
  Polygons = 2,     // polygons
  VertexWords = 3,  // words of the polygon vertex lists
};

// The first request the mesh refused.
struct MeshRefusal {
  MeshCapacity what = MeshCapacity::None;
  int64_t needed = 0;  // the count the request would have reached (last node, polygon or word)
  int64_t booked = 0;  // the capacity that refused it
};

struct MeshSink {
  dms::UnboundedRealArray EXPCOO;  // 3 reals a display node
  dms::UnboundedIntArray MASTEL;   // 1 word a display node
  dms::UnboundedRealArray ETA;     // 1 real a display node
  dms::UnboundedRealArray YZLOC;   // 2 reals a display node
  dms::UnboundedRealArray VRTXPR;  // MXVXPR reals a display node
  dms::UnboundedIntArray MNPCEX;   // vertex lists of all polygons
  dms::UnboundedIntArray MPNPCX;   // maxPolys + 1 pointers into MNPCEX
  int32_t MXVXPR = 1;     // VRTXPR words a display node
  int32_t nextNode = 1;   // next free display node (in/out of every generator)
  int32_t nextPoly = 1;   // next free polygon (in/out of every generator)
  int64_t maxNodes = 0;   // display nodes booked (V)
  int64_t maxPolys = 0;   // polygons booked (P)
  int64_t maxVertices = 0;  // words of MNPCEX booked

  // The record of refused requests. The capacity tests are questions that do not change the mesh,
  // so they stay const and the record they keep is mutable.
  mutable MeshRefusal firstRefusal;  // the first request refused
  mutable int64_t refusals = 0;      // requests refused so far

  // True when display nodes first .. first + count - 1 fit the booked arrays; a refusal is recorded.
  bool nodesFit(int64_t first, int64_t count) const {
    if (first >= 1 && count >= 0 && first - 1 + count <= maxNodes) return true;
    refuse(MeshCapacity::Nodes, first - 1 + count, maxNodes);
    return false;
  }
  // True when polygons first .. first + count - 1, whose vertex lists start at MNPCEX word
  // vertexStart and take vertices words in all, fit the booked arrays; a refusal is recorded.
  bool polysFit(int64_t first, int64_t count, int64_t vertexStart, int64_t vertices) const {
    if (!(first >= 1 && count >= 0 && first - 1 + count <= maxPolys)) {
      refuse(MeshCapacity::Polygons, first - 1 + count, maxPolys);
      return false;
    }
    if (!(vertexStart >= 1 && vertices >= 0 && vertexStart - 1 + vertices <= maxVertices)) {
      refuse(MeshCapacity::VertexWords, vertexStart - 1 + vertices, maxVertices);
      return false;
    }
    return true;
  }
  // True when count polygons of vertices words in all fit from the next polygon on: its pointer
  // MPNPCX(nextPoly) must lie within the booked pointers before it is read.
  bool nextPolysFit(int64_t count, int64_t vertices) const {
    if (count <= 0) return true;
    if (nextPoly < 1 || nextPoly > maxPolys + 1) {
      refuse(MeshCapacity::Polygons, int64_t{nextPoly} - 1 + count, maxPolys);
      return false;
    }
    return polysFit(nextPoly, count, MPNPCX(nextPoly), vertices);
  }

 private:
  void refuse(MeshCapacity what, int64_t needed, int64_t booked) const {
    if (refusals++ == 0) firstRefusal = MeshRefusal{what, needed, booked};
  }
};

}  // namespace dispmesh
