// Writers of the finished display mesh: the geometry frame of the MOVIE file and the packets of
// a PATRAN neutral file.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace dispmesh {

// PATELM: the element packet: header (2, number, shape, card count, configuration, 0), the data
// card (the number of vertices, zeros) and the vertex list in stored order, 10 numbers a card;
// the card count 1 + ceil(n/10) for n vertices (1 for an empty polygon, which has no vertex card).
void PATELM(int32_t number, int32_t shape, int32_t config, std::span<const int32_t> vertices, int32_t unit);
// PATEND: the end-of-file packet 99.
void PATEND(int32_t unit);
// PATNOD: the node packet: header (1, number, 0, 2), the coordinate card x, y, z and the data card.
void PATNOD(int32_t number, double x, double y, double z, int32_t unit);
// PATSUM: the summary packet 26 with the node and element counts, three further counts, and its
// fixed date card.
void PATSUM(int32_t nodes, int32_t elements, int32_t c1, int32_t c2, int32_t c3, int32_t unit);
// PATTIT: the title packet 25 with the title as an 80-character card.
void PATTIT(std::string_view title, int32_t unit);
// XWRGEO: writes the display mesh to the open text unit; mode 3 the geometry frame, mode 2 a
// PATRAN neutral file, any other mode nothing.
//   npart, mpart   display parts and their (first, last) polygons
//   nmovnp, expcoo display nodes and their x, y, z
//   npoly, mnpcex, mpnpcx  polygons and their vertex lists (MPNPCX has npoly + 1 words)
// A polygon without vertices is an empty line in mode 3 and a packet without vertex card in mode
// 2. Arrays shorter than the counts say, or a falling polygon pointer, break the mesh's contract
// (nothing written).
void XWRGEO(int32_t npart, std::span<const int32_t> mpart, int32_t nmovnp, int32_t npoly,
            std::span<const double> expcoo, std::span<const int32_t> mnpcex, std::span<const int32_t> mpnpcx,
            int32_t mode, int32_t unit);

}  // namespace dispmesh
