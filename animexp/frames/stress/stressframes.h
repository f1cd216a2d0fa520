// Evaluators of the section-force, stress and temperature frames: the internal force or moment of
// a beam at a vertex (XMOV05), the axial, shear, hoop or von Mises stress at a vertex (XMOV06),
// the temperature at a section point (XMOVTE, TEMPSP), and the small routines they share. Each
// writes one value per display vertex i = 1..nmovnp into TSCRA(i).
//
// Beam forces: the element's force record in TFLE from word MPEVEC(e) (Fx1 Fy1 Fz1 Mx1 My1 Mz1,
// then the same at end 2) and its TMIDFO row (T1..T6 at mid-length) give the six quantities N,
// Vy, Vz, T, My, Mz at end 1 (A), mid-length (M) and end 2 (B):
//   A = (-Fx1, Fy1, Fz1, -Mx1, My1, Mz1), M = (T1, -T2, -T3, T4, -T5, -T6),
//   B = (Fx2, -Fy2, -Fz2, Mx2, -My2, -Mz2),
// taken at a vertex of relative position eta by the three-station rule (eta = 0.5 by its second
// branch). A force record outside TFLE or TMIDFO is a data fault: the routine's line, then
// "   Index outside array: NAME", and its failure.
//
// Rows and words outside their arrays (TGEPA, TCRGEO, TMAPA, RELPA beyond MXELRE, TEMPT beyond
// MXTPEL) read as 0. A quotient whose divisor is 0 or not finite gives the undefined value at
// that vertex.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "animexp/engine/enginestate.h"
#include "animexp/frames/nodal/nodalframes.h"
#include "dms/arrview.h"

namespace animexp {

// A listed superelement's model block (RWL) and step block (RWL2); false when element e is not
// listed or a block's first word lies outside its array.
bool superelementBlocks(const Superelements& s, int64_t e, dms::WorkSpace& model, dms::WorkSpace& results);
// True when element e is listed among the superelements.
bool superelementListed(const Superelements& s, int64_t e);

// The six quantities (N, Vy, Vz, T, My, Mz) at end 1, mid-length and end 2 of a beam from its 12
// end forces and 6 mid-length forces; the sign table leaves an undefined word (dms::isUndefined)
// as it stands.
struct ForceTable {
  std::array<double, 6> a{}, m{}, b{};
};
ForceTable forceTable(std::span<const double, 12> ends, std::span<const double, 6> mid);
// A quantity at eta from its three stations: (1 - 2 eta) a + 2 eta m below 0.5, else
// 2 ((eta - 0.5) b + (1 - eta) m), undefined when it takes a share of an undefined station
// (betweenStations).
double atStation(double a, double m, double b, double eta);

// DOMSGN: -1 when the one of a and b with the larger magnitude is negative (a on a tie), else 1.
double DOMSGN(double a, double b);

// SECTAU: the torsional shear stress of a pipe (|T| / (6.28318 R^2 tw), R = D / 2, the 4-byte
// 6.28318) or a box (|T| / (((tt + tb) / 2 + ty) H B)) from the dimension row r; 0 for other
// section types. False when the divisor is 0 or not finite.
bool SECTAU(int32_t sectype, std::span<const double> r, double t, double& tau);

// SHLVMS: RELPA word 2 of the row when the component is 7, else 0.
double SHLVMS(std::span<const double> row, int32_t n, int32_t component);

// The arrays of XMOV05 and XMOV06 (and of the stress part of XMOVVM).
struct StressArrays {
  ElementTable el;  // MELTYP, MELGEO, MELMAT
  dms::IntArr mgetyp, mpevec, mfract, mastel;
  dms::RealArr tfle, tmidfo, tgepa, tcrgeo, tmapa, relpa, presst, eta, yzloc, vrtxpr, tscra;
  int32_t mxgepr = 0, mxmapr = 0, mxelre = 0, ifpipe = 0, stride = 1;
  Superelements sup;
};

// XMOV05: component f = |component| (1..6 N, Vy, Vz, T, My, Mz; 7 the signed resultant bending
// moment) of a beam, normalised by its capacity when the component is negative; a type-9 element
// gives component 1 or 2 of its node n = ETA rounded (1..4). Types reduced by 1000 above 1000;
// types other than 15 and 9 and listed superelements give the undefined value; component 0 gives
// 0; a component formed from an undefined quantity (dms::isUndefined, see atStation), or
// normalised by a capacity from an undefined yield stress (TMAPA word 3) or property (TGEPA), the
// undefined value. A vertex of eta below 0, or a beam vertex above 1: "***** ERROR IN XMOV05 ********",
// "ILLEGAL COORDINATE OF VERTEX NO: " and the vertex, ierr -1, the values from it on untouched.
void XMOV05(int64_t nmovnp, int32_t component, const StressArrays& a, int32_t unit, int32_t& ierr);

// The stress of component k (1 axial, 2 shear, 3 hoop, 7 von Mises, any other 0) at vertex i of
// beam e: false when a divisor it needs is 0 or not finite or its force record lies outside TFLE
// or TMIDFO (outside names the array then, else it is left empty); the undefined value (true)
// when a quantity, pressure, section property (TGEPA: A, Iy, Iz; the shear areas) or dimension
// (TCRGEO: a pipe's Di, D, t; a box's walls and sides) the stress is formed from is undefined
// (dms::isUndefined).
bool beamStress(const StressArrays& a, int64_t i, int64_t e, const ElementRow& row, int32_t k, double& value,
                std::string_view& outside);

// XMOV06: component k of the stress at every vertex: beams by the force table (section types 1
// pipe with hoop stress and torsion, 2, 3 and 5 by the node code), type 9 and the shells 24, 25
// from RELPA (type 9 undefined when its word or the yield stress is); listed superelements
// through SSH_MOVSTR before the eta test (a failing one leaves its run at 0, ierr lowered); other types above 1000 give 0, any other type the undefined value.
// Errors as XMOV05's with "***** ERROR IN XMOV06 ********".
void XMOV06(int64_t nmovnp, int32_t k, const StressArrays& a, int32_t unit, int32_t& ierr);

// SSH_MOVSTR: the superelement's NNP - NNPSUP vertices from vertex counter i on: component 7 the
// second column of its nodal stresses TNSTRS (step block), any other component zeros; the counter
// moves past them. A failed lookup: "", "  *** ERROR IN SSH_MOVSTR  ***", ierr lowered, nothing
// copied, the counter left. Values beyond TSCRA are not written.
void SSH_MOVSTR(int32_t component, dms::WorkSpace model, dms::WorkSpace results, int64_t& i, dms::RealArr tscra,
                int32_t unit, int32_t& ierr);

// The last vertex of the run of element e's vertices that starts at vertex i (i itself when
// MASTEL(i) is not e), and TSCRA seen up to vertex last (a superelement routine writes no further
// than its run).
int64_t runEnd(const dms::IntArr& mastel, int64_t nmovnp, int64_t e, int64_t i);
dms::RealArr frameUpTo(const dms::RealArr& tscra, int64_t last);
// The run of element e from vertex i set to 0, i left on its last vertex (a superelement whose
// routine failed or filled nothing).
void zeroRun(const dms::IntArr& mastel, int64_t nmovnp, int64_t e, dms::RealArr tscra, int64_t& i);

// The run of listed superelement e's vertices from vertex i filled by fill (a superelement
// routine on its model and step blocks, the frame seen up to the run's last vertex, its own error
// word): i is left on the last vertex filled; when the blocks cannot be reached ("", "  *** ERROR
// IN " routine " ***"), the routine fails or fills nothing, the run is set to 0 and ierr takes
// the routine's error word.
using SuperelementFill = std::function<void(dms::WorkSpace model, dms::WorkSpace results, int64_t& i,
                                            dms::RealArr frame, int32_t& ierr)>;
void superelementRun(const Superelements& sup, const dms::IntArr& mastel, int64_t nmovnp, int64_t e,
                     std::string_view routine, const SuperelementFill& fill, dms::RealArr tscra, int64_t& i,
                     int32_t unit, int32_t& ierr);
// The run through SSH_MOVSTR with the component.
void superelementStresses(const Superelements& sup, const dms::IntArr& mastel, int64_t nmovnp, int64_t e,
                          int32_t component, dms::RealArr tscra, int64_t& i, int32_t unit, int32_t& ierr);

// TEMPSP: the temperature at (y, z) of a section of type sectype from the TEMPT row w (w1..w11).
double TEMPSP(int32_t sectype, double y, double z, std::span<const double, 11> w);

// XMOVTE: the temperature at every vertex from its element's TEMPT row (MXTPEL words; up to 10
// the linear field w1 + y w2 + z w3, above 10 TEMPSP); a vertex of no structural element (the
// sea, an element outside 1..NEL) gives 0. The linear field is undefined where it takes a
// share of an undefined word (betweenStations).
void XMOVTE(int64_t nmovnp, int32_t mxtpel, dms::RealArr tempt, dms::IntArr mastel, dms::RealArr yzloc,
            const ElementTable& el, dms::IntArr mgetyp, dms::RealArr tscra, int32_t unit, int32_t& ierr);

}  // namespace animexp
