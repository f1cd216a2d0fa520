// Element access and word conversions of the data-array layer: single elements of named arrays
// by their stored dimensions, runs of elements copied between a work-space array and a buffer,
// 4-byte/8-byte real conversion, two 4-byte reals kept in one 8-byte word, and the element of a
// pointer-addressed real table.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "dms/workspace.h"

namespace dms {

// ARCPDP: copies n 8-byte values between array(pos .. pos+n-1) and buf(1..n), bit for bit;
// direction 1 array to buffer, any other buffer to array.
void ARCPDP(UnboundedRealArray array, int64_t pos, int64_t n, std::span<double> buf, int32_t direction);
// ARCPIN: the same for 32-bit integers.
void ARCPIN(UnboundedIntArray array, int64_t pos, int64_t n, std::span<int32_t> buf, int32_t direction);
// ARCPSP: the same for 4-byte reals.
void ARCPSP(UnboundedFloatArray array, int64_t pos, int64_t n, std::span<float> buf, int32_t direction);
// ARGET: element (i, j, k) of an "IN", "SP", "DP" or "RE" array by the dimensions of its
// book-keeping row, as an 8-byte real; 0 on failure.
double ARGET(WorkSpace ws, std::string_view name, int64_t i, int64_t j, int64_t k, int32_t unit, int32_t& ierr);
double ARGET(ConstWorkSpace ws, std::string_view name, int64_t i, int64_t j, int64_t k, int32_t unit, int32_t& ierr);
// IWRDRG: element e = P(m) + a - 1 of a real table addressed by the pointer vector P, and the
// index first = 2e - 1 of its first 4-byte word.
void IWRDRG(int64_t m, UnboundedIntArray p, int64_t a, int64_t& first, int64_t& e);
// R4PACK: mode 1 stores x and y rounded to 4-byte reals in the first and second half of the
// 8-byte word; mode 2 reads them back widened; other modes do nothing.
void R4PACK(double& word, double& x, double& y, int32_t mode);
// SPDPCV: direction 1 dp(1..n) = sp(1..n) widened; any other direction sp = dp rounded to 4
// bytes, magnitudes above 1.0e38 limited to 1.0e38.
void SPDPCV(std::span<float> sp, std::span<double> dp, int64_t n, int32_t direction);
void SPDPCV(UnboundedFloatArray sp, UnboundedRealArray dp, int64_t n, int32_t direction);

}  // namespace dms
