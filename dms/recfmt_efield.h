// RECFMT's E fields (Ew.d under a scale factor), exact to the last digit: the general writer and
// the writers made for the fields of the long tables (internal to the formatter's files).
#pragma once

#include <cstddef>
#include <cstdint>

#include "dms/recfmt.h"

namespace dms::detail {

// Ew.d under scale factor k (0 <= k <= d+1, k = 0 needs d > 0) of x into the w characters at out:
// 0.ddddE+xx, or with k > 0 k digits before the point and d-k+1 after. Exponents beyond 99 drop
// the E, beyond 999 do not fit.
void writeExp(char* out, int32_t w, int32_t d, int32_t k, double x);

// True when Ew.d under the scale factor k has digits to show (else the field is a layout error).
inline bool expShows(int32_t d, int32_t k) { return !(k > d + 1 || (k == 0 && d == 0)); }

// A writer made for one E field (width, digits, scale factor): false, with nothing written, for a
// value it leaves to writeExp.
using FixedExpWriter = bool (*)(char* out, double x);
// The writer made for an E field of width w, d digits and scale factor k, where there is one.
FixedExpWriter fixedExpWriter(int32_t w, int32_t d, int32_t k);

// Writes the E fields of one fixed writer for up to n values, each into the next w characters
// from out (writeExp taking what the fixed writer leaves). Stops before a value that is no real
// (status FMT_WRONG_KIND). Returns the fields written.
using ExpTailWriter = size_t (*)(char* out, const FmtVal* v, size_t n, int& status);
// The tail writer of E fields of width w, d digits and scale factor k, where there is one: the
// AVX-512 loop where the processor has it, else the portable loop (asked when a row is planned,
// once a layout).
ExpTailWriter expTailWriter(int32_t w, int32_t d, int32_t k);

// The two loops of the tail writers, for the tests and the E-field benchmark that compare them:
// one field at a time (Portable), or 8 values' digits at once with AVX-512 (Avx512). Both write
// the same bytes.
enum class TailPath { Portable, Avx512 };
// The path expTailWriter takes on this machine.
TailPath expTailPath();
// The tail writer of one path; nullptr where there is none (no such field, or no AVX-512).
ExpTailWriter expTailWriterOn(TailPath path, int32_t w, int32_t d, int32_t k);

// Writes the E fields of one fixed writer for n reals, each into the next w characters from out,
// as the tail writer writes them. Returns n.
using ExpRunWriter = size_t (*)(char* out, const double* x, size_t n);
// The run writer of one path; nullptr where there is none (no such field, or no AVX-512).
ExpRunWriter expRunWriterOn(TailPath path, int32_t w, int32_t d, int32_t k);

}  // namespace dms::detail
