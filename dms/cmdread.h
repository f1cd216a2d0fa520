// Command-line readers on top of the free-format reader (dms/fii.h): open the reader on a command
// file, rewind and step back, read one line or a keyword's block into typed token lists, and
// search the file for a keyword line.
//
// Token lists are the caller's: ITYPE (1 integer, 2 real, 3 text), RVAL (the number, 0 for a
// text) and CVAL (fixed-length texts, each string's size is its length: a text token's first 16
// characters, blank for a number). Their capacity is the smallest of the three spans.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace dms {

// FIIBSP: steps the reader's input back one line (nothing for standard input).
void FIIBSP();
// FIIREW: rewinds the reader's input (nothing for standard input); the end-of-file count stays.
void FIIREW();
// FNDKEY: positions the reader so that the next read returns the line whose first token begins
// with the first nchar characters of keyword; nchar := 0 when not found. direction "Back..."
// searches backward (five tries), anything else forward.
void FNDKEY(std::string_view keyword, int32_t& nchar, std::string_view direction, int32_t lunmsg, int32_t& ierr);
// GEN_RDMIX: reads lines into the token lists until the next keyword line (ntok in: fewest tokens
// before a keyword may end the block; out: the count); nextKey := that keyword or blank.
void GEN_RDMIX(int32_t& ntok, std::span<int32_t> itype, std::span<double> rval, std::span<std::string> cval,
               std::string& nextKey, int32_t lunmsg, int32_t& ierr);
// INIFII: opens the reader on a command file (unit > 0, or the in-memory store) and rewinds it.
void INIFII(int32_t lunin, int32_t lunmsg, int32_t& ierr);
// RDMIX: reads one useful line into the token lists; ntok := the count, -1 at the end of file.
void RDMIX(int32_t& ntok, std::span<int32_t> itype, std::span<double> rval, std::span<std::string> cval,
           int32_t lunin, int32_t lunmsg, int32_t& ierr);

}  // namespace dms
