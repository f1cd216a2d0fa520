// Pieces shared by the generators of the record-driven shapes (sphere, spring, pontoon, soil disc,
// spudcan, ice, wing, bar): a display node written without its node words, the node words of a
// run of nodes, a local offset turned into global axes, and a polygon of any vertex count.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include "dispmesh/meshsink.h"

namespace dispmesh::detail::shape {

// Writes display node k at point p: MASTEL elem, ETA eta, YZLOC (yzY, yzZ). VRTXPR is left as it
// is. The caller has checked that k fits.
void putNode(MeshSink& mesh, int64_t k, int32_t elem, double eta, double yzY, double yzZ, const double p[3]);

// offset := T^T offset, T the 3 x 3 part of the placement matrix (words 1 to 9, by columns).
void turn(std::span<const double> placement, double offset[3]);

// Every VRTXPR word of display nodes first .. last := value.
void setAllWords(MeshSink& mesh, int64_t first, int64_t last, double value);

// The first VRTXPR word (the node code) of display nodes first .. last := value.
void setCodes(MeshSink& mesh, int64_t first, int64_t last, double value);

// ETA of display nodes first .. last := value.
void setEta(MeshSink& mesh, int64_t first, int64_t last, double value);

// Appends the polygon of the given display nodes at the next polygon; the caller has checked the
// room.
void appendPolygon(MeshSink& mesh, std::initializer_list<int64_t> nodes);

}  // namespace dispmesh::detail::shape
