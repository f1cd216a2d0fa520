// The arbitrary thin-walled section record ARBSEC_REC (section type 9; with 4 segments the TTC
// chord section) and the routines that pack, unpack and measure it.
//
// Current layout (both counts, rounded, in 1..200): word 1 np, word 2 ns, words 3..2np+2 the
// points (y, z), words 2np+3..2np+ns+2 one segment value per segment, words 2np+ns+3..2np+3ns+2
// the start and end point numbers of each segment, as reals.
// Old layout (either rounded count outside 1..200): every word holds two 4-byte reals as R4PACK
// packs them: word 1 (np, ns), words 2..np+1 (y, z), words np+2..np+ns+1 (segment value,
// 1000 i + j) for a segment from point i to point j.
// Segment value v: a thickness and a three-digit plate code (ARBSEG).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace sections {

inline constexpr int ARB_MAX = 200;  // most points and most segments of a record

using ArbPoints = std::array<double, 2 * ARB_MAX>;   // (y, z) of each point
using ArbValues = std::array<double, ARB_MAX>;       // segment value of each segment
using ArbPairs = std::array<int32_t, 2 * ARB_MAX>;   // (start, end) point numbers of each segment

// ARBEXT: extents of the record's points: ext1 = largest minus smallest y, ext2 the same in z;
// -2e20 in both for a record without points. Writes no message, leaves ierr as it is.
void ARBEXT(std::span<const double> rec, double& ext1, double& ext2, int32_t lun, int32_t& ierr);
// ARBOLD: mode 1 packs the arrays into the record in the old layout; mode 2 unpacks an old-layout
// record; other modes do nothing.
void ARBOLD(std::span<double> rec, ArbPoints& pts, ArbValues& vals, ArbPairs& pairs, int32_t& np, int32_t& ns,
            int32_t mode);
// ARBSEC: mode 1 packs the arrays into the record in the current layout; mode 2 unpacks a record
// of either layout; other modes do nothing. Counts are held to 0..200; unpacking drops segments
// whose point numbers lie outside 1..np; words beyond the record read as 0 and are not written.
void ARBSEC(std::span<double> rec, ArbPoints& pts, ArbValues& vals, ArbPairs& pairs, int32_t& np, int32_t& ns,
            int32_t mode);
// ARBSEG: splits a segment value into its thickness and its plate code (returned as a real).
void ARBSEG(double v, double& thick, double& code);
// ARBSTR: unpacks the record and returns n strips per segment, each (y, z, area) with the raw
// segment value as the thickness, in strips (3 words a strip); count = the number of strips.
void ARBSTR(std::span<const double> rec, std::vector<double>& strips, int32_t n, int32_t& count);
// arbUnpack: ARBSEC mode 2 on a record that is only read (the display mesh reads the section from
// its visual-geometry record).
void arbUnpack(std::span<const double> rec, ArbPoints& pts, ArbValues& vals, ArbPairs& pairs, int32_t& np,
               int32_t& ns);

}  // namespace sections
