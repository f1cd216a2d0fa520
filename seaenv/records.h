// Wave, current and history records as the result database stores them: wave and current records
// one after the other in WALOPR (reached through MPMPWL and MPWALO), load-history rows of MXTHST
// words in TIMHST (tied to load cases by the pairs of LOAHST).
//
// A record is a view of 8-byte reals lent from the work space: word k of the record is RWA(k) of
// the view. The view runs to the end of the array that holds the record, so its size bounds every
// offset and count read from the record; words beyond it are never read.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>

#include "dms/workspace.h"
#include "seaenv/recordwords.h"

namespace seaenv {

// Radians per degree of the direction words of wave and current records (3.1415927 / 180).
inline constexpr double kDegree = 0.01745329277777778;

// Local reals (tables and records a caller builds) seen as a record.
inline dms::WorkSpace realView(std::span<double> v) { return dms::WorkSpace(v.data(), 2 * std::ssize(v)); }
inline dms::ConstWorkSpace constRealView(std::span<const double> v) {
  return dms::ConstWorkSpace(v.data(), 2 * std::ssize(v));
}

// The record that starts at real element `first` of an array of reals (WALOPR at MPWALO(k)),
// running to the array's end; empty when `first` lies outside the array.
dms::WorkSpace recordAt(dms::WorkSpace array, int64_t first);
// Row h of TIMHST (rows of mxthst reals); empty when the row does not lie wholly in the array.
dms::ConstWorkSpace historyRow(dms::ConstWorkSpace timhst, int64_t h, int64_t mxthst);
// WAVTHO: the offset o = 2n + 9 of a wave record's theory words (T(j) is word o + j), n the
// ramp count of word 8 (read as 0 when the record is shorter).
int64_t WAVTHO(dms::ConstWorkSpace rec);

// Reading record words within the record. Every reader of these records (the evaluators here,
// the kinematics kernels, the display mesh) tests offsets and counts taken from the record with
// these before it reads the words they name.

// Number of reals in a view.
inline int64_t nreals(dms::ConstWorkSpace v) { return v.nwords() / 2; }
// True when the record holds words first .. first + count - 1 (count <= 0: nothing to hold).
inline bool holds(dms::ConstWorkSpace rec, int64_t first, int64_t count) {
  return count <= 0 || (first >= 1 && first - 1 + count <= nreals(rec));
}
// True when the record holds word k and it is a finite number (a count or a type word that is
// no number must not pass as 0).
inline bool finiteWord(dms::ConstWorkSpace rec, int64_t k) { return holds(rec, k, 1) && std::isfinite(rec.RWA(k)); }
// Word k rounded to the nearest integer (halves away from zero); 0 when the record lacks it.
int32_t roundedWord(dms::ConstWorkSpace rec, int64_t k);
// The record's type: word 1 rounded (a first decimal such as 1.1 is rounded away).
inline int32_t recordType(dms::ConstWorkSpace rec) { return roundedWord(rec, wave::kType); }
// The record's words from word k on, as a record (empty when k lies beyond its end).
dms::ConstWorkSpace wordsFrom(dms::ConstWorkSpace rec, int64_t k);
dms::WorkSpace wordsFrom(dms::WorkSpace rec, int64_t k);
// True when a wave record holds words 1 to 8 with a finite type word and ramp count and, for a
// ramp count of 2 or more, its ramp table.
bool waveHeadFits(dms::ConstWorkSpace rec);

// The MPWALO entries that hold load case c's records: first = MPMPWL(c) and count = MPMPWL(c + 1)
// - MPMPWL(c), formed in 64 bits (a count of 0 or below: no records; a case beyond the pointer
// table: none). False after "   Record list outside MPWALO from entry : " with the first entry on
// unit when that entry is below 1 or the case's records run past MPWALO, so that a damaged pointer
// never makes a reader walk entries that do not exist.
bool caseEntries(dms::ConstWorkSpace mpmpwl, dms::ConstWorkSpace mpwalo, int64_t c, int64_t& first, int64_t& count,
                 int32_t unit);

// The failure of a routine handed a record of another type (or one whose words do not fit): the
// routine's line "*** ERROR IN <routine> ***" and "Illegal Load Type" with the type on unit, the
// error word lowered by one.
void failType(int32_t unit, std::string_view routine, int32_t type, int32_t& ierr);

// The work-space image that a wave record of type 6 or 7 carries from its theory word T(1) on,
// as 4-byte words up to the end of the record; empty when the record has no theory words.
dms::WorkSpace recordImage(dms::WorkSpace rec);
// True when the image's header and its size words (next free word, capacity, high-water mark)
// lie inside the image.
bool imageFits(dms::ConstWorkSpace image);

}  // namespace seaenv
