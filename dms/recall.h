// Set-up of the data management against an open result database and recall of its arrays:
// INIDMS lays out the work space for a program's array-name table and adopts the database's
// book-keeping rows for the names the table holds; ARRECL recalls a whole group of arrays
// (structure, control, global, exclusive, result or restart data) at a step, ARREC1 one array.
//
// The database is read through the result-database library and never written. Error words are
// set to -1 by the set-up routines (INIDMS, ARINI1, GTARAF) and lowered by one by the recall
// routines; each routine hands its error text to the message store at its end whenever the
// caller's error word is negative.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dms/workspace.h"

namespace dms {

// ARINI1: defines the table's names (explicit numbering) and copies the database's book-keeping
// rows of those names into KEYRAF.
void ARINI1(WorkSpace ws, std::span<const std::string_view> arntab, int32_t namlen, int32_t nmax, int32_t rafUnit,
            int32_t unit, int32_t& ierr);
// ARKCPY: for every array number 1..nmax with a name, copies the database row of the same packed
// name (dbRows rows of rowLength words) over its KEYRAF row; names the database lacks keep an
// empty row.
void ARKCPY(ConstWorkSpace dbIarrnm, ConstWorkSpace dbKeyraf, int32_t dbRows, int32_t rowLength,
            ConstWorkSpace iarrnm, WorkSpace keyraf, int32_t nmax);
// ARREC1: recalls one named array at a step; ptr receives its pointer.
void ARREC1(WorkSpace ws, std::string_view name, int32_t& ptr, int32_t step, int32_t rafUnit, int32_t unit,
            int32_t& ierr);
// ARRECL: recalls the group of arrays named by the 25-character instruction at a step, in
// increasing array number.
void ARRECL(WorkSpace ws, std::string_view instruction, int32_t step, int32_t rafUnit, int32_t unit, int32_t& ierr);
// GTARAF: reads n elements of the database array with raf key: datatype 1 as integers into
// ibuf, 2 as 4-byte reals into rbuf, 3 as 8-byte reals into rbuf (from 4-byte reals when
// single = 1); any other datatype reads nothing.
void GTARAF(WorkSpace ibuf, WorkSpace rbuf, int32_t n, int32_t key, int32_t datatype, int32_t single, int32_t rafUnit,
            int32_t unit, int32_t& ierr);
// INIDMS: opens the data management in the work space for nmax+3 array numbers and adopts the
// book-keeping of the database open on rafUnit.
void INIDMS(WorkSpace ws, int32_t nwiwa, std::span<const std::string_view> arntab, int32_t nmax, int32_t namlen,
            int32_t rafUnit, int32_t unit, int32_t& ierr);

// setStartRecalls: the groups the program recalls at its start, at step 1, in order. While one of
// them books, a booking that does not fit the program's work space names the size argument that
// the arrays of that group and the later ones need together, not only the array that failed.
void setStartRecalls(std::initializer_list<std::string_view> instructions);
// The recall instructions.
inline constexpr std::string_view RECALL_STRUCTURE = "**Recall structure data**";
inline constexpr std::string_view RECALL_CONTROL = "**Recall control data  **";
inline constexpr std::string_view RECALL_GLOBAL = "**Recall global data   **";
inline constexpr std::string_view RECALL_EXCLUSIVE = "**Recall exclusive data *";
inline constexpr std::string_view RECALL_RESULT = "**Recall result data   **";
inline constexpr std::string_view RECALL_RESTART = "**Recall restart data  **";

// State the routines keep between calls: status and message text of the last call of each,
// and the name last handled by a recall (8 characters).
struct RecallState {
  int32_t status = 0;
  std::string text;
  std::string lastName = std::string(8, ' ');
  std::vector<std::string> startRecalls;  // setStartRecalls: the instructions, 25 characters each
};
RecallState& recallState();

}  // namespace dms
