/*
 * Writes a display mesh as formatted text in one of two layouts chosen by XWRGEO's mode. Mode 2
 * gives a sequence of packets: title, summary, one per node, one per polygon, then the end packet.
 * Mode 3 gives one compact frame of counts, parts, nodes and polygons. Both pass through checkMesh
 * first, because the writers index the arrays without tests of their own.
 */
#include "dispmesh/geowrite.h"

#include <vector>

#include "dms/failure.h"
#include "dms/fixtext.h"
#include "dms/recfmt.h"

namespace dispmesh {

namespace {

constexpr const char* kHeader = "(I2,8I8)";      // packet header card
// Ten numbers fill a line and further ones go on to the next, so 12 vertices take two lines.
constexpr const char* kVertexList = "(10I8)";   // vertex-list card (and geometry-frame polygons)

// Node packet cards.
void nodeHeader(int32_t number, int32_t unit) { dms::wrfmt(unit, kHeader, 1, number, 0, 2); }
// First of the two cards that the 2 in the node header announces; nodeData writes the second.
void nodeCoordinates(double x, double y, double z, int32_t unit) { dms::wrfmt(unit, "(3E16.9)", x, y, z); }
void nodeData(int32_t unit) {
  dms::wrfmt(unit, "(I1,A1,I8,I8,I8,2X,6I1)", 1, "G", 6, 0, 0, 0, 0, 0, 0, 0, 0);
}

// Element packet cards.
void elementHeader(int32_t number, int32_t shape, int32_t cards, int32_t config, int32_t unit) {
  dms::wrfmt(unit, kHeader, 2, number, shape, cards, config, 0);
}
void elementData(int32_t nvert, int32_t unit) {
  dms::wrfmt(unit, "(4I8,3E16.9)", nvert, 0, 0, 0, 0.0, 0.0, 0.0);
}
void vertexList(std::span<const int32_t> vertices, int32_t unit) {
  std::vector<dms::FmtVal> vals(vertices.begin(), vertices.end());
  dms::fmtWrite(unit, kVertexList, vals);
}

// Checks that the arrays hold what the counts say and that no polygon's pointer falls.
void checkMesh(int32_t npart, std::span<const int32_t> mpart, int32_t nmovnp, int32_t npoly,
               std::span<const double> expcoo, std::span<const int32_t> mnpcex, std::span<const int32_t> mpnpcx) {
  // Negative counts are taken as zero, in step with the write loops, which then do not run. The
  // 64-bit type keeps products such as 3 * nodes from overflowing.
  const int64_t parts = npart < 0 ? 0 : npart;
  const int64_t nodes = nmovnp < 0 ? 0 : nmovnp;
  const int64_t polys = npoly < 0 ? 0 : npoly;
  // The pointer array needs one entry more than there are polygons, since a polygon ends where the
  // next one starts. This also makes the read of mpnpcx[0] below valid when there are no polygons.
  dms::expects(2 * parts <= std::ssize(mpart) && 3 * nodes <= std::ssize(expcoo) && polys + 1 <= std::ssize(mpnpcx),
               "XWRGEO: arrays as long as the mesh counts");
  dms::expects(mpnpcx[0] == 1, "XWRGEO: MPNPCX(1) is 1");
  for (int64_t k = 0; k < polys; ++k)
    dms::expects(mpnpcx[k + 1] >= mpnpcx[k], "XWRGEO: polygon pointers that do not fall");
  // The last pointer is one past the last vertex. With a start of 1 and pointers that do not fall,
  // this single test bounds all the vertex lists.
  dms::expects(int64_t{mpnpcx[polys]} - 1 <= std::ssize(mnpcex), "XWRGEO: MNPCEX holds the vertex lists");
}

// Geometry frame: counts, parts, nodes (as 4-byte reals) and polygons in reverse vertex order,
// the last number negated.
void writeFrame(int32_t npart, std::span<const int32_t> mpart, int32_t nmovnp, int32_t npoly,
                std::span<const double> expcoo, std::span<const int32_t> mnpcex, std::span<const int32_t> mpnpcx,
                int32_t unit) {
  const int64_t polys = npoly < 0 ? 0 : npoly;
  // Pointers count from 1, so the closing pointer less 1 is the total number of vertices; two
  // quadrilaterals end at 9 and give 8.
  dms::wrfmt(unit, "(4I8)", npart, nmovnp, npoly, mpnpcx[polys] - 1);
  for (int64_t k = 0; k < npart; ++k) dms::wrfmt(unit, "(2I8)", mpart[2 * k], mpart[2 * k + 1]);
  for (int64_t k = 0; k < nmovnp; ++k)
    dms::wrfmt(unit, "(3E12.5)", static_cast<float>(expcoo[3 * k]), static_cast<float>(expcoo[3 * k + 1]),
               static_cast<float>(expcoo[3 * k + 2]));
  std::vector<dms::FmtVal> vals;
  for (int64_t k = 0; k < polys; ++k) {
    vals.clear();
    const int64_t first = mpnpcx[k] - 1, n = mpnpcx[k + 1] - mpnpcx[k];
    // Stops before the first vertex, which is added negated afterwards to mark the end of the
    // list: 3, 4, 5, 6 is written as 6, 5, 4, -3.
    for (int64_t j = n - 1; j >= 1; --j) vals.emplace_back(mnpcex[first + j]);
    if (n > 0) vals.emplace_back(-int64_t{mnpcex[first]});
    dms::fmtWrite(unit, kVertexList, vals);  // an empty polygon: an empty line
  }
}

}  // namespace

void PATTIT(std::string_view title, int32_t unit) {
  dms::wrfmt(unit, kHeader, 25, 0, 0, 1);
  dms::wrfmt(unit, "(A80)", dms::fxtext(title, 80));
}

void PATSUM(int32_t nodes, int32_t elements, int32_t c1, int32_t c2, int32_t c3, int32_t unit) {
  dms::wrfmt(unit, kHeader, 26, 0, 0, 1, nodes, elements, c1, c2, c3);
  // Constant text, so the card does not depend on the clock and equal meshes give equal output.
  dms::wrfmt(unit, "(A9,3X,A8,5X,A3)", "25-APR-89", "12:00:00", "2.3");
}

void PATNOD(int32_t number, double x, double y, double z, int32_t unit) {
  nodeHeader(number, unit);
  nodeCoordinates(x, y, z, unit);
  nodeData(unit);
}

void PATELM(int32_t number, int32_t shape, int32_t config, std::span<const int32_t> vertices, int32_t unit) {
  // The data card and one vertex card for every 10 vertices (none for an empty polygon).
  const int64_t n = std::ssize(vertices);
  // The division rounds up: 4 vertices give 1 + 1 = 2 cards, 11 give 3 and none gives 1. The count
  // has to agree with the lines written below.
  elementHeader(number, shape, static_cast<int32_t>(1 + (n + 9) / 10), config, unit);
  elementData(static_cast<int32_t>(n), unit);
  // Without this test an empty polygon would add an empty line that the header's card count does
  // not include.
  if (n > 0) vertexList(vertices, unit);
}

void PATEND(int32_t unit) { dms::wrfmt(unit, kHeader, 99, 0, 0, 1, 0, 0, 0, 0, 0); }

void XWRGEO(int32_t npart, std::span<const int32_t> mpart, int32_t nmovnp, int32_t npoly,
            std::span<const double> expcoo, std::span<const int32_t> mnpcex, std::span<const int32_t> mpnpcx,
            int32_t mode, int32_t unit) {
  // Any other mode returns before the arrays are checked, so they need not be consistent then.
  if (mode != 2 && mode != 3) return;
  // Comes before the first write, so a mesh that fails the check leaves no partial output.
  checkMesh(npart, mpart, nmovnp, npoly, expcoo, mnpcex, mpnpcx);
  if (mode == 3) return writeFrame(npart, mpart, nmovnp, npoly, expcoo, mnpcex, mpnpcx, unit);
  PATTIT("", unit);
  PATSUM(nmovnp, npoly, 0, 0, 0, unit);
  for (int64_t k = 0; k < nmovnp; ++k)
    PATNOD(static_cast<int32_t>(k + 1), expcoo[3 * k], expcoo[3 * k + 1], expcoo[3 * k + 2], unit);
  // Polygons are numbered from 1 in array order. Pointers 5 and 9 select 4 vertices from offset 4;
  // equal pointers pass an empty list.
  for (int64_t k = 0; k < npoly; ++k)
    PATELM(static_cast<int32_t>(k + 1), 4, 0, mnpcex.subspan(mpnpcx[k] - 1, mpnpcx[k + 1] - mpnpcx[k]), unit);
  PATEND(unit);
}

}  // namespace dispmesh
