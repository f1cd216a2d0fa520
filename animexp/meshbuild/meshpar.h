// The mesh parameters of the elements (MESHPR, 5 integers an element) and the estimate of the
// display nodes, polygons and polygon-list words the display mesh will need.
//
// Every array is a located view (dms/arrview.h); an array shorter than its count (MESHPR 5 NEL,
// MELTYP and MELGEO NEL, MPMIPPAR and MPMNPC NEL + 1) is a broken contract. A beam whose geometry
// lies outside 1 .. NGE counts as a beam of an unlisted section; section types outside MGETYP read
// as 0.
#pragma once

#include <cstdint>

#include "dms/arrview.h"

namespace animexp {

// MESHDF: clears the 5 NEL words of MESHPR; plates (types 9, 24, 28, 134) get (1, 1); beams (type
// 15) the words of their section type (kMeshDefaults); every other type keeps 0.
void MESHDF(const dms::IntArr& meshpr, int32_t nel, const dms::ConstIntArr& meltyp, const dms::ConstIntArr& melgeo,
            int32_t nge, const dms::ConstIntArr& mgetyp);

// MESHIP: every element of 2 nodes (MPMNPC) whose integration-point record (MIPPAR, located by
// MPMIPPAR; pointers outside MIPPAR are skipped) has 2 words or more with kind x n above 0 gets
// MESHPR words 1, 2 and 5 := n - 1, kind, -99.
void MESHIP(int32_t nel, const dms::ConstIntArr& mpmippar, const dms::ConstIntArr& mippar,
            const dms::ConstIntArr& mpmnpc, const dms::IntArr& meshpr);

// MESHSZ: the display nodes (v), polygons (p) and polygon-list words (l) that the elements will
// need, summed over the elements by type and, for beams, by section type; a section-9 beam
// unpacks its segment divisions from MESHPR words 2 to 5 (dispmesh::ARBOPN_STO mode 2). Sums
// that do not fit 64 bits saturate.
void MESHSZ(int32_t nel, const dms::ConstIntArr& meshpr, const dms::ConstIntArr& meltyp,
            const dms::ConstIntArr& melgeo, int32_t nge, const dms::ConstIntArr& mgetyp, int64_t& v, int64_t& p,
            int64_t& l, int32_t unit);

// The MESHPR words 1 to 4 that MESHDF gives a beam of a section type.
struct MeshDefault {
  int32_t section;
  int32_t words[4];
};
inline constexpr MeshDefault kMeshDefaults[] = {
    {1, {2, 8, 0, 0}},   // pipe
    {2, {2, 1, 2, 2}},   // I/H
    {3, {2, 1, 1, 1}},   // box
    {4, {2, 8, 0, 0}},   // general by properties
    {5, {2, 1, 1, 0}},   // unsymmetric I or L
    {6, {2, 1, 0, 0}},   // general with given values
    {9, {2, 0, 0, 0}},   // arbitrary thin-walled
    {13, {2, 2, 2, 0}},  // solid bar
    {14, {2, 2, 2, 2}},  // composite
};

}  // namespace animexp
