// Display parts: the part ranges of element groups and user parts (MPART, first and last polygon a
// part) and the newer part tables (MPARTNEW polygon lists, MPMPART pointers, MPARTTYP types).
//
// Every array is a located view (dms/arrview.h). MPPOLY holds NEL + 2 entries (element e owns
// polygons MPPOLY(e) .. MPPOLY(e + 1) - 1, element NEL + 1 is the sea patch); an array shorter than
// the routine's counts ask is a broken contract. Element numbers and pointers read from the
// database's tables are checked as each routine says.
#pragma once

#include <cstdint>

#include "dms/arrview.h"

namespace animexp {

// Part types of MPARTTYP besides the user-part numbers.
enum class PartType : int32_t {
  Range = 0,      // a part of a polygon range (PARTRG)
  NoUserPart = -1,  // elements without a user part
  Sea = -2,       // the sea patch
  Ice = -3,       // ice
  AxisLines = -4,  // axis lines (2-vertex polygons)
};

// PARTNW: the new part tables: polygons of user parts 1 .. nUsrPart (MELPART, one entry an
// element), then those of elements without a user part whose type is neither 301 nor 999 (-1), the
// sea pseudo element NEL + 1 (-2), ice (-3) and, with the axis-line flag, every 2-vertex polygon of
// the elements that are neither ice nor sea (-4; left out of the user parts and -1). A part is
// closed only when it has polygons.
//   npoly   polygons of the mesh; MPARTNEW holds npoly entries, MPNPCX npoly + 1
//   nparts  in: the current number of display parts (their MPARTTYP words are cleared); out: the
//           number of new parts
void PARTNW(int32_t nel, int32_t nUsrPart, int32_t npoly, const dms::ConstIntArr& meltyp,
            const dms::ConstIntArr& mppoly, const dms::ConstIntArr& melpart, const dms::IntArr& mpartnew,
            const dms::IntArr& mpmpart, const dms::IntArr& mparttyp, const dms::ConstIntArr& mpnpcx, bool axisLines,
            int32_t& nparts);

// PARTRG: the new part tables of the npart ranges of MPART: part k's polygons a .. b (none when b
// is below a) listed as themselves after the polygons of the parts before it, type 0. False, with
// nothing written, when the parts list more polygons together than MPARTNEW holds (ranges that
// overlap).
bool PARTRG(const dms::IntArr& mpartnew, const dms::IntArr& mpmpart, const dms::IntArr& mparttyp, int32_t npart,
            const dms::ConstIntArr& mpart);

// USRPRT: one part a user part: its first and last element (MELPART old form, 2 entries a part) give
// its first and last polygon. A part beyond MELPART ("   Index outside array: MELPART") or an
// element outside 1 .. nel ("   User part K runs from element A to element B, the model's elements
// are 1 to NEL") writes its line, an empty line and "  *** ERROR IN USRPRT ***", lowers ierr by
// one and stops.
void USRPRT(int32_t nel, int32_t nUsrPart, const dms::ConstIntArr& melpart, const dms::ConstIntArr& mppoly,
            const dms::IntArr& mpart, int32_t unit, int32_t& ierr);

// XMOV24: one part an element group: group g covers the polygons of the elements from the smallest
// to the largest element it lists (groupSpan); npart := nelgrp. A failure of groupSpan (its lines)
// or a part beyond MPART ("   Index outside array: MPART") writes an empty line and
// "  *** ERROR IN XMOV24 ***", lowers ierr by one and stops.
void XMOV24(int32_t nel, const dms::ConstIntArr& megr, const dms::ConstIntArr& mpmegr, const dms::IntArr& mpart,
            const dms::ConstIntArr& mppoly, int32_t& npart, int32_t nelgrp, int32_t unit, int32_t& ierr);

// The smallest (lo) and largest (hi) element that element group g lists, in any order (MEGR
// entries MPMEGR(g) .. MPMEGR(g + 1) - 1): the group covers the elements lo to hi. A failure of
// XTAB06 (its lines), or a listed element outside the model's 1 .. nel ("   Element group G lists
// element E, the model's elements are 1 to NEL", the first such in the list), returns false with
// ierr lowered by one.
bool groupSpan(int32_t g, int32_t nel, const dms::ConstIntArr& megr, const dms::ConstIntArr& mpmegr, int32_t& lo,
               int32_t& hi, int32_t unit, int32_t& ierr);

// XTAB06: first := table(pointers(i)), last := table(pointers(i + 1) - 1). An entry below 1, or a
// pointer or table entry outside its array ("   Index outside array: " and the array's name
// first), writes an empty line and "  *** ERROR IN XTAB06 ***" and lowers ierr by one.
void XTAB06(int32_t i, const dms::ConstIntArr& table, const dms::ConstIntArr& pointers, int32_t& first, int32_t& last,
            int32_t unit, int32_t& ierr);

}  // namespace animexp
