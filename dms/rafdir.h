// The array directory of an open result database: the MFP block cache, entry lookup and checks,
// file space, byte-order conversion and the reading routines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dms/workspace.h"

namespace dms {

// RAFGDP: reads n 8-byte reals of array arrno (datatype 3) into buffer (at least 2n words).
void RAFGDP(WorkSpace buffer, int32_t n, int32_t arrno, int32_t unit, int32_t& ierr);
// RAFGIN: reads n 32-bit integers of array arrno (datatype 1) into buffer (at least n words).
void RAFGIN(WorkSpace buffer, int32_t n, int32_t arrno, int32_t unit, int32_t& ierr);
// RAFGRD: reads n 4-byte reals of array arrno (datatype 2) and widens them in place to n 8-byte
// reals (buffer at least 2n words).
void RAFGRD(WorkSpace buffer, int32_t n, int32_t arrno, int32_t unit, int32_t& ierr);
// RAFGRE: reads n 4-byte reals of array arrno (datatype 2) into buffer (at least n words).
void RAFGRE(WorkSpace buffer, int32_t n, int32_t arrno, int32_t unit, int32_t& ierr);
// RFALL: gives the current entry's array file space for n elements of datatype, used elements.
void RFALL(int32_t unit, int32_t arrno, int32_t datatype, int32_t n, int32_t used, int32_t& ierr);
// RFBREV: reverses the bytes of each of count elements of size bytes; status -1 count < 0,
// -2 size outside 2..8, else 0.
void RFBREV(WorkSpace buffer, int32_t count, int32_t size, int32_t& status);
// RFCNVD: converts count elements of kind "IN", "RE", "DP" or "CO" from the file's byte order;
// other names only check that the file's machine can be read (1070).
void RFCNVD(std::string_view name, WorkSpace buffer, int32_t count, int32_t& ierr);
// RFFNFP: locates the entry of arrno for operation 0 allocate, 1 write, 2 read, 3 query and
// checks it against datatype and n; the entry becomes the current entry.
void RFFNFP(int32_t unit, int32_t arrno, int32_t datatype, int32_t n, int32_t operation, int32_t& ierr);
// RFMFPB: brings the block of arrno into the cache and loads its entry as the current entry.
void RFMFPB(int32_t arrno, int32_t& ierr);
// RFPMFP: writes every dirty block of the current slot back.
void RFPMFP(int32_t& ierr);
// RFR2DP: copies n 4-byte reals (source, step incx) into 8-byte reals (target, step incy); only
// steps of +1 and -1 are accepted (otherwise, or for n < 1, nothing). Target may overlay source.
void RFR2DP(int32_t n, WorkSpace source, int32_t incx, WorkSpace target, int32_t incy);
// Widens n 4-byte reals at in to n 8-byte reals at out (8n bytes, not overlapping in); exact. With
// bypassCache the stores go past the cache where the machine has such stores (same bits).
void rafWidenReals(const float* in, int64_t n, std::byte* out, bool bypassCache);
// RFSMFP: refills the current buffer with the current block, writing its old block back first
// when dirty.
void RFSMFP(int32_t& ierr);

}  // namespace dms
