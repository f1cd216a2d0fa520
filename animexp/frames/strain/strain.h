// The element strain record ELSTRA of a step: its pointer table (MKSTRP), its computation for the
// beams from their plastic deformations (STRA00) and the strain at the display vertices (STRVTX).
#pragma once

#include <cstdint>

#include "animexp/engine/enginestate.h"
#include "dms/arrview.h"

namespace animexp {

// MKSTRP: MPSTRA(1) = 1 and, for e = 1..nel, MPSTRA(e + 1) = MPSTRA(e) + 55 for a beam (type 15)
// and + 1 for any other type; with nel of 0 or less only word 1. mpstra holds nel + 1 entries.
void MKSTRP(int32_t nel, dms::IntArr mpstra, const dms::IntArr& meltyp);

// What STRA00 reads and writes. Views left empty read as 0 (MELMOD, TDENT when dents are not
// included); rows are read only inside their arrays.
struct StrainInput {
  dms::RealArr tfle, upl, relpa, tcrgeo, thapa, tmidpl, tmidfo, tdent;
  dms::IntArr melgeo, melmat, meltyp, mgetyp, mpevec, mmfail, melmod, mpstra;
  int32_t mxgepr = 0, mxhapr = 0, mxelre = 0, mxdnpr = 0;
  int32_t nel = 0;        // -k: element k only
  bool fibreOnly = false;  // iVizStrn is not 1: extreme-fibre strains only
  int32_t inclDent = 0;    // 1: dents reduce the deformations of pipes
  int32_t iAlgStrn = 0;    // 0 or below general, 1 simplified, 2 history
};

// STRA00: writes the strain record of every beam (type 15) with MELMOD below 1 into elstra (the
// words of element e are MPSTRA(e) .. MPSTRA(e + 1) - 1; words outside them or outside elstra are
// not written); every other element keeps its words. A method failure writes "",
// "  *** ERROR IN STRA00 ***" after the method's lines and lowers ierr; elements done before keep
// their records. A segment whose method would read an undefined word (dms::isUndefined: the
// marker or NaN) gets the undefined value and no method runs on it: of the step's arrays, and of
// the model's the dimensions the section's properties come from (TCRGEO), the simplified method's
// factor and the tube method's hardening (THAPA).
void STRA00(const StrainInput& in, dms::RealArr elstra, int32_t unit, int32_t& ierr);

// STRVTX: the strain at every display vertex 1..nmovnp into tscra: a beam's by its three strain
// planes and the vertex's position (eta, y, z), any other element's ELSTRA(MPSTRA(e)); a vertex of
// an element that has no such record (the sea, a beam whose record holds fewer than 12 words or
// lies outside elstra) shows 0.
void STRVTX(int64_t nmovnp, const ElementTable& el, const dms::IntArr& mpstra, const dms::IntArr& mastel,
            const dms::RealArr& eta, const dms::RealArr& yzloc, const dms::RealArr& elstra, dms::RealArr tscra);

}  // namespace animexp
