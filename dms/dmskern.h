// DMS kernel: the book-keeping of the work space. Defines arrays by name and number, packs
// names into integers, allocates primary storage aligned to the element size, hands out
// pointers (element indices into IWA for 1-word elements, into RWA for 2-word elements),
// releases storage with compaction of everything behind it, counts errors (header word 3,
// which only falls) and writes its numbered messages to the DMS message unit (header word 4).
//
// Layout of a work space with L array numbers: element counts A(i) = IWA(i), element sizes
// B(i) = IWA(L+i), first words C(i) = IWA(2L+i); the first ten counts are the header, the first
// ten first words the control block MCM (MCM(k) = IWA(IWA(1)+k)); the name table NT of 2L words
// starts at MCM(5); primary storage follows.
//
// Queries also accept a read-only view (a constant template image): where they would have to
// write (allocate, lower the error counter), they refuse and report failure instead; the
// failure is counted only for the rest of that call.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "dms/controlwords.h"  // DMSCTL's control codes, DMSPRP's property codes
#include "dms/workspace.h"

namespace dms {

// DMSALC: allocates primary storage for array number i at the next free word; ptr its pointer.
void DMSALC(WorkSpace ws, int32_t i, int32_t& ptr, int32_t label, int32_t& status);
// DMSANN: reserves the name table; numbering option 1 implicit, else explicit; name option 1
// folds a-z to upper case when names are packed.
void DMSANN(WorkSpace ws, int32_t numOpt, int32_t nameOpt, int32_t label);
// DMSCMP: shrinks array number i to n elements and compacts the storage behind it.
void DMSCMP(WorkSpace ws, int32_t i, int32_t n, int32_t label, int32_t& status);
// DMSCTL: one header, MCM or name-table word by control code (dmsctl::k...), 0 for other codes.
int32_t DMSCTL(ConstWorkSpace ws, int32_t code);
// DMSDEF: defines or redefines an array: name, number n (0: next implicit number), element
// count a, element size b (words).
void DMSDEF(WorkSpace ws, std::string_view name, int32_t n, int32_t a, int32_t b, int32_t label);
// DMSERR: the error counter (header word 3).
int32_t DMSERR(ConstWorkSpace ws);
// DMSGNM: name (8 characters) and character count of array number n.
void DMSGNM(WorkSpace ws, int32_t n, int32_t label, std::string& name, int32_t& count);
void DMSGNM(ConstWorkSpace ws, int32_t n, int32_t label, std::string& name, int32_t& count);
// DMSMS1: writes a name-level message of the code to unit (when positive); codes below 50
// lower counter.
void DMSMS1(int32_t code, std::string_view name, int64_t value, int32_t label, int32_t unit, int32_t& counter);
// DMSMS2: writes a storage-level message or warning of the code to unit (when positive).
void DMSMS2(int32_t code, int64_t v1, int64_t v2, int64_t v3, int32_t label, int32_t unit);
// DMSNUM: array number of a name, 0 when the name is not defined.
int32_t DMSNUM(WorkSpace ws, std::string_view name, int32_t label);
int32_t DMSNUM(ConstWorkSpace ws, std::string_view name, int32_t label);
// DMSOPN_32: lays out header, vectors and MCM for L = |nla| array numbers in nwiwa words;
// nla > 0 clears the whole work space, nla < 0 only the book-keeping words.
void DMSOPN_32(WorkSpace ws, int32_t nwiwa, int32_t nla, int32_t secondary, int32_t unit, int32_t& ierr);
// DMSOPT: numbering state: 1 implicit, 2 explicit, 3 no name table; +10 with secondary storage.
int32_t DMSOPT(WorkSpace ws);
int32_t DMSOPT(ConstWorkSpace ws);
// DMSPAK: packs a name into two words.
void DMSPAK(WorkSpace ws, std::string_view name, int32_t label, int32_t& w1, int32_t& w2);
void DMSPAK(ConstWorkSpace ws, std::string_view name, int32_t label, int32_t& w1, int32_t& w2);
// DMSPRP: one property of a named array by property code (dmsprp::k...: element count, element
// size, first word, the secondary-storage vectors), silently; other codes 0; -1 for an
// undefined name.
int32_t DMSPRP(ConstWorkSpace ws, std::string_view name, int32_t code);
// DMSPTR: pointer of a named array, allocating storage when it has none; 0 on failure.
int32_t DMSPTR(WorkSpace ws, std::string_view name, int32_t label);
int32_t DMSPTR(ConstWorkSpace ws, std::string_view name, int32_t label);
// DMSREL: releases the storage of a named array and compacts what lies behind it.
void DMSREL(WorkSpace ws, std::string_view name, int32_t label);
// DMSSWE: sets element count a and element size b of array number i, which has no storage.
void DMSSWE(WorkSpace ws, int32_t i, int32_t a, int32_t b, int32_t label, int32_t& status);
// DMSUNP: unpacks two words into a name (8 characters) and its character count.
void DMSUNP(WorkSpace ws, int32_t w1, int32_t w2, int32_t label, std::string& name, int32_t& count);
void DMSUNP(ConstWorkSpace ws, int32_t w1, int32_t w2, int32_t label, std::string& name, int32_t& count);

namespace detail {

// Packs a name by the two-digit code groups; fold maps a-z to A-Z. Returns 0, 11 (longer than
// 8 characters) or 12 (a character outside 33..126); w1 = w2 = 0 on failure.
int packName(std::string_view name, bool fold, int32_t& w1, int32_t& w2);

// DMSPRP codes 1, 2, 3 of a name in one lookup (silent, nothing written): element count,
// element size and first word, all -1 for an empty, unpackable or undefined name. Returns the
// array number (0 when undefined).
int32_t arrayProps(ConstWorkSpace ws, std::string_view name, int32_t& a, int32_t& b, int32_t& c);

// The packed pair as one hash key.
inline uint64_t packedKey(int32_t w1, int32_t w2) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(w1)) << 32) | static_cast<uint32_t>(w2);
}

// Names defined in a fresh name table, by packed pair: lets a set-up define many arrays by
// explicit number without scanning the table for every name. The caller guarantees that the
// index holds every name of the table (it starts empty right after DMSANN).
using NameIndex = std::unordered_map<uint64_t, int32_t>;

// DMSDEF for an explicit number whose duplicate-name check is answered by index (kept up to
// date); same messages and effects as DMSDEF.
void defineIndexed(WorkSpace ws, std::string_view name, int32_t n, int32_t a, int32_t b, int32_t label,
                   NameIndex& index);

}  // namespace detail
}  // namespace dms
