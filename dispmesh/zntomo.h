// The visual-geometry records of the elements (CRODAT) and the eccentricity vectors (ECCVEC),
// built from the element types and their section rows before the display mesh is generated.
#pragma once

#include <cstdint>
#include <vector>

#include "dms/arrview.h"
#include "dms/undefinedwords.h"

namespace dispmesh {

// ZNTOMO: clears R x NEL words of CRODAT, builds the NECC eccentricity vectors and writes every
// element's record by its type (types above 1000 reduced by 1000, 492 drawn as a beam) and, for a
// beam, by the section type of its geometry.
//   nel     elements; meltyp and melgeo hold nel entries, crodat r x nel reals
//   nge     geometries: melgeo(e) must lie in 1 .. nge for the types that read a section row
//   mxgepr  words a section row; words beyond it read as 0
//   r       words a record (at least 10); writes beyond word r are dropped
//   meltyp  element types; melgeo the geometry of each element
//   mgetyp  section type per geometry; tcrgeo the section rows (mxgepr words a geometry); entries
//           outside either array read as 0
//   crodat  out: the records
//   necc    eccentricity records; ecc holds 9 necc reals, eccvec 3 necc
//   eccflg  the ECCFLG result: non-zero takes every vector as (word 8, word 3, word 4) of its
//           record, 0 as words 1 to 3
//   unit    message unit
//   ierr    lowered by one, after " ***  ERROR IN ZNTOMO      **", when GEO2CR refuses a type-4
//           row (its own lines first) or when a geometry lies outside 1 .. nge (then also
//           "   Index outside array: MELGEO"); the later records stay 0
//   drawnUndefined  out when given: for every element (index e - 1), the first undefined word of
//           its section row among those its record is drawn with (none met: no word), for the
//           driver to refuse when it draws the element. A word computed from an undefined one is
//           the undefined value.
void ZNTOMO(int32_t nel, int32_t nge, int32_t mxgepr, int32_t r, const dms::ConstIntArr& meltyp,
            const dms::ConstIntArr& melgeo, const dms::ConstIntArr& mgetyp, const dms::ConstRealArr& tcrgeo,
            const dms::RealArr& crodat, int32_t necc, int32_t eccflg, const dms::ConstRealArr& ecc,
            const dms::RealArr& eccvec, int32_t unit, int32_t& ierr,
            std::vector<dms::UndefinedWord>* drawnUndefined = nullptr);

}  // namespace dispmesh
