// Named data arrays and their book-keeping rows. Programs book, find, zero and release arrays
// by name through these routines (never through the kernel of dmskern.h directly); every
// booking keeps the array's row of KEYRAF up to date, so that arrays can be tied to the result
// database by number. The three book-keeping arrays are reached by name (their words by the
// names of dms/bookwords.h):
//   NUMRAF (array NMAX+1, 20 words): counts of arrays stored once / per-step result / per-step
//     restart (words 1-3), the database's own counts (4-6), row length 10 (7), rows NMAX+3 (8),
//     name length (9), raf key base 100 (10), pointer divisor 100 (11);
//   KEYRAF (array NMAX+2, NMAX+3 rows of 10 words): row n of array number n: type code,
//     words per element, length, class code, three sequence numbers, single-precision flag,
//     dimensions d1*10000+d2, pointer/divisor;
//   IARRNM (array NMAX+3, 2*NMAX+6 words): packed name of every array number.
// Names are trimmed of trailing blanks and compared case-sensitively. Error words are lowered
// by one on failure (ARINIT sets -1 on most failures).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "dms/workspace.h"

namespace dms {

// Store class of an array, by the code its book-keeping row holds.
enum class StoreClass : int32_t {
  Scratch = 0,      // "SKIP", "SCRA": never on the result database
  Stru = 1,         // "STRU": stored once
  Rest = 2,         // "REST": per step, restart data
  Post = 3,         // "POST": per step, result data
  StruRest = 4,     // "S+RS", "RS+S"
  StruPost = 5,     // "S+PO", "PO+S"
  Ctrl = 11,        // "CTRL"
  Glob = 13,        // "GLOB"
  Excl = 50,        // "EXCL"
  BookKeeping = 51  // "-AR-": NUMRAF, KEYRAF, IARRNM
};

// Type code of an array in its book-keeping row.
enum class ArrayType : int32_t { In = 1, Sp = 2, Dp = 3, I8 = 4 };

struct ArrayTypeRow {
  std::string_view text;  // compared on its first 2 characters
  int32_t words;          // words per element
  ArrayType type;
  int32_t single;  // 1: 8-byte reals in memory, 4-byte reals on the database
};
inline constexpr ArrayTypeRow kArrayTypes[] = {
    {"IN", 1, ArrayType::In, 0}, {"SP", 1, ArrayType::Sp, 0}, {"DP", 2, ArrayType::Dp, 0},
    {"RE", 2, ArrayType::Dp, 1}, {"I8", 2, ArrayType::I8, 0},
};

struct StoreClassRow {
  std::string_view text;  // compared on its first 4 characters
  StoreClass cls;
  bool noPointer;  // the row carries no pointer word ("SCRA")
};
inline constexpr StoreClassRow kStoreClasses[] = {
    {"SKIP", StoreClass::Scratch, false}, {"SCRA", StoreClass::Scratch, true}, {"STRU", StoreClass::Stru, false},
    {"REST", StoreClass::Rest, false},    {"POST", StoreClass::Post, false},   {"S+RS", StoreClass::StruRest, false},
    {"RS+S", StoreClass::StruRest, false}, {"S+PO", StoreClass::StruPost, false}, {"PO+S", StoreClass::StruPost, false},
    {"CTRL", StoreClass::Ctrl, false},    {"GLOB", StoreClass::Glob, false},   {"EXCL", StoreClass::Excl, false},
    {"-AR-", StoreClass::BookKeeping, false},
};

// The type row of a type text (first 2 characters), nullptr for an unknown text.
const ArrayTypeRow* parseArrayType(std::string_view text);
// The class row of a class text (first 4 characters), nullptr for an unknown text.
const StoreClassRow* parseStoreClass(std::string_view text);
// Type text of a type code and single-precision flag: "IN", "SP", "RE", "DP", "I8", "??".
std::string_view arrayTypeText(int32_t code, int32_t single);
// Class text of a class code: "SKIP", "STRU", ..., "-AR-", "????" for an unknown code.
std::string_view storeClassText(int32_t code);
// Which NUMRAF counters a class code counts in: stored once (word 1), per-step result (word 2),
// per-step restart (word 3).
bool storedOnce(int32_t cls);
bool storedPerStepResult(int32_t cls);
bool storedPerStepRestart(int32_t cls);
// A class stored once and never per step.
bool storedOnceOnly(int32_t cls);

// What ARKEYS reports about one name.
struct ArKeys {
  int64_t key = 0;     // raf key at the step, 0 when the database does not hold the array
  int32_t type = 0;    // type code (row word 1)
  int32_t words = 0;   // words per element (row word 2)
  int32_t length = 0;  // number of elements (row word 3)
  int32_t cls = 0;     // class code (row word 4)
  int32_t seq[3] = {0, 0, 0};  // sequence numbers among once-stored, result, restart arrays
  int32_t single = 0;          // single-precision flag (row word 8)
  std::string clsText = "SKIP";
  std::string typText = "??";
};

// ARBOOK: books the array (length n elements, class text, type text) and returns its pointer.
void ARBOOK(WorkSpace ws, std::string_view name, int32_t& ptr, int64_t n, std::string_view cls, std::string_view typ,
            int32_t unit, int32_t& ierr);
// ARFREE: releases the array's storage; option "CLEAN" zeroes it first, "NOCLEAN" does not.
void ARFREE(WorkSpace ws, std::string_view name, std::string_view option, int32_t unit, int32_t& ierr);
// ARGTIP: the array's pointer (0 on failure); lines only to units above 5.
int32_t ARGTIP(WorkSpace ws, std::string_view name, int32_t unit, int32_t& ierr);
int32_t ARGTIP(ConstWorkSpace ws, std::string_view name, int32_t unit, int32_t& ierr);
// ARINFO: writes a new book-keeping row for array number n.
void ARINFO(WorkSpace keyraf, int32_t n, std::string_view cls, std::string_view typ, int64_t length, int32_t words,
            int32_t rowLength, WorkSpace numraf, int64_t ptr, int32_t unit, int32_t& status);
// ARINIT: defines the names of the array-name table (slots of namlen characters, the first
// min(namlen, 8) taken) and creates NUMRAF, KEYRAF, IARRNM; numbering option 0 explicit,
// 1 implicit.
void ARINIT(WorkSpace ws, std::span<const std::string_view> arntab, int32_t namlen, int32_t nmax, int32_t numOpt,
            int32_t unit, int32_t& ierr);
// ARKDEC: type code, words per element, length, class code and single-precision flag of row n.
void ARKDEC(int32_t n, ConstWorkSpace numraf, ConstWorkSpace keyraf, int32_t& type, int32_t& words, int32_t& length,
            int32_t& cls, int32_t& single);
// ARKEYS: everything the recall needs about one name at a step.
void ARKEYS(WorkSpace ws, std::string_view name, int32_t step, ArKeys& keys, int32_t unit, int32_t& ierr);
// ARKKEY: raf key of array number n at step s (0: the database does not hold it).
int64_t ARKKEY(int32_t n, int32_t step, ConstWorkSpace numraf, ConstWorkSpace keyraf);
// ARKSEQ: the three sequence numbers of row n.
void ARKSEQ(int32_t n, ConstWorkSpace numraf, ConstWorkSpace keyraf, int32_t& s1, int32_t& s2, int32_t& s3);
// ARKWRD: word k (1..4) of the name's row, 0 otherwise; the error word is never changed.
int32_t ARKWRD(WorkSpace ws, std::string_view name, int32_t k, int32_t unit, int32_t& ierr);
// ARNRAF: word k of NUMRAF, 0 on failure.
int32_t ARNRAF(WorkSpace ws, int32_t k);
// ARNUMB: the array number of a name (0 when undefined).
void ARNUMB(WorkSpace ws, std::string_view name, int32_t& num, int32_t unit, int32_t& ierr);
// ARPOIN: the array's pointer as an out-argument (unchanged for a never-booked or released
// array); lines to any unit.
void ARPOIN(WorkSpace ws, std::string_view name, int32_t& ptr, int32_t unit, int32_t& ierr);
void ARPOIN(ConstWorkSpace ws, std::string_view name, int32_t& ptr, int32_t unit, int32_t& ierr);
// ARSIZE: the array's length, word 3 of its book-keeping row.
int32_t ARSIZE(WorkSpace ws, std::string_view name, int32_t unit, int32_t& ierr);
// ARUPDA: updates the existing book-keeping row of array number n.
void ARUPDA(WorkSpace keyraf, int32_t n, std::string_view cls, std::string_view typ, int64_t length, int32_t words,
            WorkSpace numraf, int32_t rowLength, int64_t ptr, int32_t unit, int32_t& status);
// ARZERO: sets every word of the array to 0.
void ARZERO(WorkSpace ws, std::string_view name, int32_t unit, int32_t& ierr);
// IWFREE: free words of primary storage, capacity - next free word + 1.
int64_t IWFREE(ConstWorkSpace ws);

// State the data-array routines keep between calls: the last status and message text of
// ARBOOK and ARINIT.
// The least work space (words) in which the data management is set up for a table of nmax
// array names, before any array of a database: the kernel's layout for nmax + 3 array numbers
// (DMSOPN_32: 3 vectors; DMSANN: the name table, 2 words a number) and the book-keeping arrays
// NUMRAF (20 words), KEYRAF (10 words a number) and IARRNM (2 words a number).
int64_t setUpWords(int32_t nmax);
// The screen line of a booking of name that did not fit: the size argument a work space of
// words words needs, or that no argument gives as many. forStart: words is what every array the
// program recalls at its start needs, and the line says so.
std::string sizeNeededLine(std::string_view name, int64_t words, bool forStart = false);
// True when the program's array-name table names the array and the database holds no record of
// it for the step (an array stored once: none at all), and, unless the array is to be recalled
// for the step, the work space holds none either: no recall or lookup can give it. Asked
// silently.
bool arrayLacked(WorkSpace ws, std::string_view name, int32_t step, bool recalled);
// The screen line of a run that needs arrays the database lacks: "   WHO needs the array A" (or
// "the arrays A, B and C") ", which the database does not hold", and ": it holds no sea" when
// the sea's wave and current records (WALOPR) are among them.
std::string lackedArraysLine(std::string_view who, std::span<const std::string> names);
// Writes that line to unit for the names that arrayLacked finds lacking; false when none is.
bool reportLackedArrays(WorkSpace ws, std::span<const std::string_view> names, int32_t step, bool recalled,
                        std::string_view who, int32_t unit);

struct ArState {
  int32_t bookStatus = 0;
  std::string bookText;
  int32_t initStatus = 0;
  std::string initText;
  // The work space of the running program (set by the program entry): a booking in it that fails
  // for lack of space also tells the screen which array did not fit and the size argument needed.
  const std::byte* programBase = nullptr;
  int64_t programWords = 0;
  // While the program's start recalls book (ARRECL): the words the arrays they still book after
  // the current booking need, so that the line names the size for all of them; -1 otherwise.
  int64_t startRecallWords = -1;
  // The words of the work space the last such screen line named (0: none since the caller set it).
  int64_t sizeLineWords = 0;
};
ArState& arState();

namespace detail {

// Sub-views over the three book-keeping arrays; false (views empty) when one of them has no
// storage, after the kernel's messages.
struct BookKeeping {
  WorkSpace numraf, keyraf, iarrnm;
  int32_t rowLength = 0;  // NUMRAF's row length
  int32_t rowCount = 0;   // NUMRAF's row count
};
bool bookKeeping(WorkSpace ws, BookKeeping& bk);
// Message lines joined by line-feed characters, as the data-array layer hands texts to the
// message store.
std::string joinLines(std::initializer_list<std::string_view> lines);
// Word w (1..10) of row n of KEYRAF, 0 when the row lies outside it.
int32_t rowWord(ConstWorkSpace keyraf, int64_t n, int32_t rowLength, int32_t w);

}  // namespace detail
}  // namespace dms
