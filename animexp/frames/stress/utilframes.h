// Evaluators of the member-utilisation frames: the stored utilisations of every element kind at
// the display vertices (XMOVUT, with SHLUTI for shells, UTIVTX for piles and SSHGAM for
// superelements) and the frame that replaces them by the ratio of von Mises stress to yield
// stress (XMOVVM). RELPA holds utilisations minus one (Rk below is its word k of the vertex's
// element, 0 beyond MXELRE); each frame writes one value per display vertex i = 1..nmovnp.
#pragma once

#include <cstdint>
#include <span>

#include "animexp/engine/enginestate.h"
#include "animexp/frames/stress/stressframes.h"
#include "dms/arrview.h"

namespace animexp {

// The arrays of XMOVUT.
struct UtilArrays {
  ElementTable el;  // MELTYP
  dms::IntArr mfract, mastel, mpmnpc, mnpc;
  dms::RealArr relpa, eta, yzloc, u, tscra;
  int32_t mxelre = 0;
  Superelements sup;
};

// SHLUTI: the utilisation of a shell vertex on its element-local node n from the RELPA row (0
// unless word 1 rounds to 1): type 24 nodes 1..4 R(n + 10) + 1; type 25 nodes 1..3 likewise, 4..7
// the means (R11 + R12) / 2, (R12 + R13) / 2, (R11 + R13) / 2, (R11 + R12 + R13) / 3 plus 1
// (undefined when a word of the mean is, dms::isUndefined); any other node or type 0.
double SHLUTI(int32_t type, std::span<const double> row, int32_t n);

// UTIVTX: the run of vertices of pile e from vertex i on (i left on the run's last vertex): the
// value eta^0.1 s with s = max(0.001, R12 + R13 cos(phi - D) + R14 sin(phi - E)), phi = atan2(y, z)
// of the vertex and D, E the directions of the displacement and rotation of the pile's first node
// (U words 1, 2 and 4, 5; a direction below 1e-10 both ways gives 0 and drops its term), then
// scaled by max(1e-10, R8 + 1) / the largest s; vertices of eta below -1 show 0, and so does the
// whole run when none is at -1 or above. When R8, R12, or a term's R13, R14 or U words that it
// keeps are undefined (dms::isUndefined), the run's vertices of eta -1 or above are undefined.
void UTIVTX(int64_t e, int64_t& i, int64_t nmovnp, const UtilArrays& a);

// SSHGAM: the superelement's nodal utilisations (result number 1 of its TNPRES) on its vertices
// from vertex i on through SSH_NODRES; a failed lookup: "", "  *** ERROR IN SSHGAM  ***", ierr
// lowered, nothing copied and i left.
void SSHGAM(dms::WorkSpace model, dms::WorkSpace results, int64_t& i, dms::RealArr tscra, int32_t unit,
            int32_t& ierr);

// XMOVUT: mode 3 fills TSCRA, mode 2 writes the values as text to textUnit (a blank line, the
// count line (2I9,E15.6,2I9), two blank lines, then (I8,E13.7) a vertex); any other mode does
// nothing. By the vertex's element type, decided before any of the element's words is read (the
// sea and elements outside 1..NEL show 0): a listed superelement (type 1000 or above) through
// SSHGAM, a failing one leaving its run at 0 and ierr lowered; a pile (181) through UTIVTX; eta
// snapped to 0.5 inside the 4-byte (0.49, 0.51) when MFRACT is 0 or below; 9 R(7 + n) + 1 for
// nodes 1..4; an intact beam (15) the three-station rule of R11 + 1 (end 1), R13 + 1 (middle),
// R12 + 1 (end 2) by betweenStations (undefined where a station that weighs in is), a fractured one 0; 24, 25 SHLUTI; 480, 481 eta^0.1 (|R8| + max(0, y / r R9) +
// max(0, z / r R10)), r = sqrt(y^2 + z^2) (the direction terms dropped at r = 0; undefined when a
// word that weighs in is); 491, 496 the
// largest of R8..R13; 492 the largest of 0 and those; any other type 0.
void XMOVUT(int32_t mode, int64_t nmovnp, const UtilArrays& a, int32_t unit, int32_t textUnit, int32_t& ierr);

// XMOVVM: XMOVUT's frame, then at every vertex where the von Mises stress S (component 7 of
// XMOV06's rules; type 9 (R(7 + n) + 1) fy; shells SHLVMS) and fy (R6) are both above 1e-12 the
// ratio |S| / fy. The utilisation stays at vertices of the sea, of elements outside 1..NEL, of
// piles (181) and templates (151, 152, 301), whatever their ETA, and of the types 101, 104, 111, 113, 120, 132, 133, 134 and
// 150; a listed superelement's vertices get its stresses (SSH_MOVSTR, before the eta test); a
// stress with a zero or non-finite divisor, an undefined stress, or a stress above 1e-12 over an
// undefined fy, gives the undefined value. Eta below 0, or above 1 on a beam, sets ierr -1 without a message
// and ends the frame; a force record outside TFLE or TMIDFO likewise after its line. A vertex
// array shorter than the mesh: its "Index outside array" line, "", "  *** ERROR IN XMOVVM ***"
// and ierr lowered, nothing written.
void XMOVVM(int64_t nmovnp, int32_t component, const StressArrays& s, const UtilArrays& a, int32_t unit,
            int32_t& ierr);

}  // namespace animexp
