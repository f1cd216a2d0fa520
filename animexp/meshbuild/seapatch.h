// The sea patch: whether a load case in use carries a wave (SEAWAV), the size and resolution of the
// patch (SEAPSZ) and its nodes, quadrilaterals and display part appended to the display mesh as the
// pseudo element NEL + 1 (SEAPAT).
//
// Sea-grid record (10 reals): words 1 to 7 as dispmesh::Gen_SeaGrid reads them (centre x, y and
// the level z; sizes Lx, Ly; node counts nx, ny), words 8 to 10 the database settings SEASUDIM
// (patch size in wavelengths), SeaDimX and SeaDimY (explicit patch sizes).
#pragma once

#include <cstdint>
#include <span>

#include "dispmesh/meshsink.h"
#include "dms/arrview.h"
#include "dms/undefinedwords.h"

namespace animexp {

namespace seagrid {
inline constexpr int32_t kCentreX = 1;
inline constexpr int32_t kCentreY = 2;
inline constexpr int32_t kLevel = 3;
inline constexpr int32_t kLx = 4;
inline constexpr int32_t kLy = 5;
inline constexpr int32_t kNx = 6;
inline constexpr int32_t kNy = 7;
inline constexpr int32_t kSeaSuDim = 8;
inline constexpr int32_t kSeaDimX = 9;
inline constexpr int32_t kSeaDimY = 10;
inline constexpr int32_t kWords = 10;
}  // namespace seagrid

// The capacity that refused the sea patch.
enum class SeaRefusal {
  None,      // appended
  Nodes,     // the display nodes booked
  Polygons,  // the polygons (or their vertex words) booked
  Parts,     // the parts booked in MPART
};

// SEAPAT: appends the grid of the sea-grid record (dispmesh::Gen_SeaGrid) at mesh.nextNode and
// mesh.nextPoly, sets MASTEL of its nodes to the pseudo element, appends part npart + 1 (first
// polygon, last polygon) to MPART and sets MPPOLY(pseudo + 1) := the next polygon. A grid of no
// nodes appends an empty part. When the part (2 words a part in MPART) or the grid does not fit,
// nothing is written, ierr is lowered by one and the capacity that refused is returned.
//   pseudo  the pseudo element NEL + 1; MPPOLY holds pseudo + 1 entries
SeaRefusal SEAPAT(int32_t pseudo, dispmesh::MeshSink& mesh, int32_t& npart, const dms::IntArr& mpart,
                  const dms::IntArr& mppoly, std::span<const double> grid, int32_t& ierr);

// SEAPSZ: fills the sea-grid record for the first record of WALOPR (in MPWALO order) whose type
// rounds to 1 .. 9: words 1 and 2 the mean x and y of the nnp nodes of TCOORD, word 3 the record's
// still-water level; with SeaDimX x SeaDimY above 0.01 those sizes at cells of a 22nd of the
// wavelength W = 1.56 T^2 (counts scaled by 18000 / (nx ny) when their product is above 18000,
// cut toward zero, then both lowered by one when their product is still above 18000), otherwise a square
// of 44 x 44 nodes whose side is the stored sea's "aSeaSurf" (Get_SeaDim, message unit 99) or, when
// that is 0.01 or below, SEASUDIM (2 when 0.01 or below) wavelengths. Counts that are not finite
// or not positive, or no wave record, give nx = ny = 0 (no grid). Returns 0, or the sea-grid word
// of the size that the record gives (SeaDimX, SeaDimY, or SEASUDIM when it is read) when it is
// undefined, or kWords + 1 when the wave's period is (the record of WALOPR as the entry, its word,
// in *undefined when given): the record is then left unfinished.
int32_t SEAPSZ(const dms::ConstRealArr& tcoord, int32_t nnp, std::span<double> grid, const dms::RealArr& walopr,
               const dms::ConstIntArr& mpwalo, dms::UndefinedWord* undefined = nullptr);

// SEAWAV: 1 when a load case of the NLOHST (load case, history) pairs of LOAHST has a wave record
// (type 1 .. 9) as its first record, else 0. The load case is its own index when MEXLOA(1) is 0 or
// below, else its position in MEXLOA(1 .. nldcs); indices outside 1 .. nldcs and record pointers
// outside MPMPWL, MPWALO or WALOPR are skipped.
int32_t SEAWAV(const dms::ConstIntArr& loahst, int32_t nlohst, const dms::ConstIntArr& mpmpwl,
               const dms::ConstIntArr& mpwalo, const dms::ConstRealArr& walopr, const dms::ConstIntArr& mexloa,
               int32_t nldcs);

}  // namespace animexp
