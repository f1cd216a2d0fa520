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
#pragma once

#include <cstdint>

#include "dms/workspace.h"

namespace dispmesh {

struct MeshSink {
  dms::RealArray EXPCOO;  // 3 reals a display node
  dms::IntArray MASTEL;   // 1 word a display node
  dms::RealArray ETA;     // 1 real a display node
  dms::RealArray YZLOC;   // 2 reals a display node
  dms::RealArray VRTXPR;  // MXVXPR reals a display node
  dms::IntArray MNPCEX;   // vertex lists of all polygons
  dms::IntArray MPNPCX;   // maxPolys + 1 pointers into MNPCEX
  int32_t MXVXPR = 1;     // VRTXPR words a display node
  int32_t nextNode = 1;   // next free display node (in/out of every generator)
  int32_t nextPoly = 1;   // next free polygon (in/out of every generator)
  int64_t maxNodes = 0;   // display nodes booked (V)
  int64_t maxPolys = 0;   // polygons booked (P)
  int64_t maxVertices = 0;  // words of MNPCEX booked

  // True when display nodes first .. first + count - 1 fit the booked arrays.
  bool nodesFit(int64_t first, int64_t count) const { return first >= 1 && count >= 0 && first - 1 + count <= maxNodes; }
  // True when polygons first .. first + count - 1, whose vertex lists start at MNPCEX word
  // vertexStart and take vertices words in all, fit the booked arrays.
  bool polysFit(int64_t first, int64_t count, int64_t vertexStart, int64_t vertices) const {
    return first >= 1 && count >= 0 && first - 1 + count <= maxPolys && vertexStart >= 1 && vertices >= 0 &&
           vertexStart - 1 + vertices <= maxVertices;
  }
};

}  // namespace dispmesh
