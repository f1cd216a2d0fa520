// Large nodal rotations added to the displaced shape: the extra displacement that the rotation of
// a section (TNROT of the step) gives to a vertex's offset from the element axis, into ROTDIS (3
// reals a vertex, cleared first by each routine, a vertex no rule covers keeps 0).
//
// A vertex's local point P is (0, y, z) on beams (type 15) and (s, y, z) on types 120 and
// 150-152 (s = ETA, (y, z) = YZLOC). Matrices are 9 reals, column-major.
#pragma once

#include <array>
#include <cstdint>

#include "animexp/engine/engine.h"
#include "animexp/engine/frameinputs.h"
#include "animexp/frames/displacement/dispframes.h"
#include "dms/arrview.h"

namespace animexp {

// The arrays the rotation routines read (T0ROT3 only by WriDis_LR03), and ROTDIS that they fill.
struct RotationData {
  int64_t nmovnp = 0;
  ElementTable el;
  dms::IntArr mnpc, mpmnpc, mfract, mastel, melecc;
  dms::RealArr t0rot, t0rot3, tnrot, eta, yzloc, tcoord, u, ecc, rotdis;
  int32_t unit = 0;
};
// What the rotation stage locates besides the displaced shape's arrays, before it recalls TNROT.
inline constexpr Input<RotationData> kRotationInputs[] = {{"T0ROT", &RotationData::t0rot, Take::Bound},
                                                          {"ROTDIS", &RotationData::rotdis, Take::Bound}};

// WriDis_LR01: (R^T - I) T0ROT(e)^T P with R the nodes' TNROT interpolated word by word at s on
// unfractured beams (s in (0.49, 0.51) taken as 0.5), TNROT of node 1 on type 120 and WriDis_LR04's
// matrix on 150-152. A failing WriDis_LR04 lowers ierr, stores "*** ERROR IN WriDis_LR01        ***"
// and "*** OOps, I did it again... ***" through MSGSTO and ends the routine. A vertex turned by
// an undefined word of R or of the element's axes (T0ROT, T0ROT3) is undefined in its three
// values.
void WriDis_LR01(const RotationData& d, dms::RealArr rotdis, int32_t& ierr);
// WriDis_LR02: on unfractured beams whose nodes have eccentricities e1, e2 (ECCSEL):
// (1 - s) r1 + s r2 - ((1 - s) e1 + s e2), r the eccentricity turned by the transpose of the
// node's TNROT; undefined in its three values where an eccentricity record of the beam holds an
// undefined word.
void WriDis_LR02(const RotationData& d, dms::RealArr rotdis);
// WriDis_LR03: on unfractured beams, (R^T - I) T^T P with T the word-by-word interpolation of the
// element's two T0ROT3 matrices, plus the WriDis_LR02 value of the vertex.
void WriDis_LR03(const RotationData& d, dms::RealArr rotdis);
// WriDis_LR04: the rotation of a plate-like element e: 150 T0^-1 T1 of the axes TRAN3P gives the
// undeformed and the displaced nodes 1, 2 and 4; 151 TNROT of node 1; 152 the mean of nodes 1 and
// 2; others the unit matrix. A failing TRAN3P or MINV lowers ierr and stores
// "*** ERROR IN WriDis_LR04        ***" and "*** OOps, I did it again... ***" through MSGSTO.
std::array<double, 9> WriDis_LR04(const RotationData& d, int64_t e, int32_t& ierr);
// ECCSEL: (word 8, word 3, word 4) of a record of 9 words whose words 4-9 sum in magnitude to
// 1e-10 or more, else (word 1, word 2, word 3).
std::array<double, 3> ECCSEL(const std::array<double, 9>& record, int32_t length);
// TRAN3P: NODTRA of p1, p2 and p1 + (p2 - p1) x (p3 - p1); its failure writes an empty line and
// "  *** ERROR IN TRAN3P ***" and sets ierr -1.
void TRAN3P(const std::array<double, 3>& p1, const std::array<double, 3>& p2, const std::array<double, 3>& p3,
            std::array<double, 9>& t, int32_t unit, int32_t& ierr);

// Code 202's rotation stage after WRIDIS, when iRotDisp is 1 and iDispMod above 0: the shape's
// arrays with T0ROT and ROTDIS, TNROT recalled
// (at least 9 NNP reals, else nothing); iDispMod 3 with IDPROG 1 WriDis_LR03 (skipped without a
// T0ROT3 of 18 NEL reals), otherwise WriDis_LR01 and with iDispMod 2 also WriDis_LR02, ROTDIS
// added to the frame after each. The stage ends at its first error, whose routine's ROTDIS is not
// added; the error is not passed on.
void rotationStage(Call& call, const ShapeData& shape, dms::RealArr frame);

}  // namespace animexp
