// The display-mesh generators' toolkit: the beam of a call, station fractions and centres, the
// words of a visual-geometry record, one section node, the quadrilaterals appended to the mesh
// and the failure lines and stored failure texts that the generators share.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "dispmesh/meshsink.h"
#include "dispmesh/wordat.h"

namespace dispmesh::gentoolkit {

// The beam of a call: its end nodes, length and placement matrix.
struct SweepBeam {
  double p1[3];
  double p2[3];
  double length;
  std::span<const double> placement;  // 12 words; rows of the 3 x 3 part are the local axes
};

// The ends of the element (the first six words of xyz) and their distance.
SweepBeam sweepBeam(std::span<const double> xyz, std::span<const double> placement);

// (i - 1)/(n - 1), the position of station i of n; 0 for a single station.
double stationFraction(int64_t i, int64_t n);

// Record word k (1-based); 0 for a word beyond the record.
double recordWord(std::span<const double> crodat, int64_t k);

// Word k (1-based) of a record that a generator makes up to hand to another generator; a word
// beyond it breaks the caller's contract.
inline double& madeUpWord(std::span<double> record, int64_t k) { return detail::wordAt(record, k, "made-up record"); }

// The station centre P1 + f (P2 - P1), moved by the bow of the imperfection when word 1 asks
// for it (shape nint(word 11), words 12 and 13).
void stationCentre(const SweepBeam& beam, std::span<const double> crodat, double f, bool imperfect,
                   double centre[3], int32_t unit, int32_t& ierr);

// Writes display node k: MASTEL elem, ETA eta, first VRTXPR word code, YZLOC (yzY, yzZ) and
// EXPCOO centre + T^T (0, y, z). The caller has checked that k fits.
void putSectionNode(MeshSink& mesh, int64_t k, int32_t elem, double eta, double code, double y, double z,
                    double yzY, double yzZ, const double centre[3], std::span<const double> placement);

// True when polygons nextPoly .. nextPoly + count - 1 of 4 vertices each fit the mesh.
bool quadsFit(const MeshSink& mesh, int64_t count);

// Appends the quadrilateral (a, b, c, d) at the next polygon; the caller has checked the room.
void appendQuad(MeshSink& mesh, int32_t a, int32_t b, int32_t c, int32_t d);

// The lines of a too refined mesh after the error line of the generator (its layout), and the
// error word lowered by one.
void tooRefined(int32_t unit, std::string_view errorLayout, int32_t& ierr);

// The failure of a generator that stores its text: the error word lowered by one and the error
// line, a line end and the second line handed to the message store as one 256-character text.
void storedFailure(int32_t unit, int32_t& ierr, std::string_view errorLine, std::string_view second);
// The error line of the integration-point meshers of the tube and the box (the box's text names
// the tube's mesher), and the second lines of the stored failures.
inline constexpr std::string_view kPointMeshError = "*** ERROR IN Cone_IP        ***";
inline constexpr std::string_view kMaxNodesLine = "*** Max Nodes Exceeded      ***";
inline constexpr std::string_view kBlankLine = "***                         ***";

}  // namespace dispmesh::gentoolkit
