// Named parameters: the structure-parameter array MSTRU read and written by parameter name, in
// its positional form (word 1 >= 0: the slot of the name in PRNTAB is the word) or its
// identifier-list form (word 1 < 0: word 2 holds the offset o of the list ID_LIST at word o+1,
// whose identifier i names word i); identifier packing; the rounding of real parameters to six
// decimals of their mantissa; the analysis title of ICTEXT.
//
// MSTRU and ICTEXT are passed as views over exactly the array's words (namedIntArray), so that
// no lookup or store reaches outside the array. Unknown names lower the error word by one.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "dms/workspace.h"

namespace dms {

// The positional parameter names: slot k names word k of a positional MSTRU; "" names nothing.
inline constexpr int32_t PRNTAB_SLOTS = 200;
extern const std::array<std::string_view, PRNTAB_SLOTS> PRNTAB;

// GTHEAD: up to count title lines of ICTEXT (nw words per line) as texts (each keeps its
// length); count receives the number delivered.
void GTHEAD(ConstWorkSpace ictext, int32_t nw, std::span<std::string> lines, int32_t& count, int32_t unit,
            int32_t& ierr);
// GTSTRU: integer value of the named parameter, 0 when unknown.
int32_t GTSTRU(ConstWorkSpace mstru, std::string_view name, int32_t unit, int32_t& ierr);
// While a set is given, every name GTSTRU is asked for is added to it, trimmed (a test lists the
// integer parameters the programs read); nullptr stops.
void recordIntegerReads(std::set<std::string>* names);
// GTTSTR: the named parameter's word read as a 4-byte real, widened and rounded by RND6SG; 0.0
// when unknown.
double GTTSTR(ConstWorkSpace mstru, std::string_view name, int32_t unit, int32_t& ierr);
// True when MSTRU holds the named parameter: the list of the list form names it, or the name has
// a slot of the positional form inside the array. Asked silently.
bool parameterHeld(ConstWorkSpace mstru, std::string_view name);
// The word of MSTRU that holds the named parameter (from 1), 0 when it holds none. Asked silently.
int64_t parameterWord(ConstWorkSpace mstru, std::string_view name);
// IDADD: position of the identifier in the list of the list-form mstru, appending it when it is
// not there; 0 when it could not be added.
void IDADD(WorkSpace mstru, std::string_view name, int32_t& pos);
// IDDECO: unpacks an identifier; count = number of characters, -1 on an illegal code.
void IDDECO(int32_t w1, int32_t w2, std::string& text, int32_t& count);
// IDENCO: packs text(1:n) into two words; a word is -1 when an illegal character is met; n above
// 8 leaves both words unchanged.
void IDENCO(std::string_view text, int32_t& w1, int32_t& w2, int32_t n);
// IDLIST: writes the identifiers of the list-form mstru to the list's message unit.
void IDLIST(ConstWorkSpace mstru);
// IDXIST: ordinal of the identifier in the list of the list-form mstru, 0 when absent or
// illegal.
int32_t IDXIST(ConstWorkSpace mstru, std::string_view name);
// IPARNO: slot 1..200 of the name's first 6 characters in PRNTAB, 0 when absent.
int32_t IPARNO(std::string_view name);
// PTSTRU: stores the integer value under the name (list form: appended when the list may grow).
void PTSTRU(WorkSpace mstru, std::string_view name, int32_t value, int32_t unit, int32_t& ierr);
// RND6SG: x rounded to six decimals of its mantissa x / 10^nint(log10|x|); magnitudes of 1e-30
// or less become 0; values that are not finite stay as they are.
void RND6SG(double& x);

// The words of a named 1-word array (MSTRU, ICTEXT) as a view; an empty view after the lines
// of ARGTIP (error word lowered) when the array cannot be reached.
WorkSpace namedIntArray(WorkSpace ws, std::string_view name, int32_t unit, int32_t& ierr);

// Second line of IDXIST's message about an illegal identifier: the programs differ.
enum class IdMessageStyle {
  Length,  // "  Identifier length = 0 or > 8: " (Trov)
  Illegal  // "  Illegal Identifier : " (wavprof, corvane)
};

// Program-level settings of the parameter routines.
struct ParamsState {
  IdMessageStyle idxistStyle = IdMessageStyle::Length;
};
ParamsState& paramsState();

}  // namespace dms
