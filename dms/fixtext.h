// Fixed-length texts: a text of length n is a std::string of exactly n characters.
// Shorter values are padded with blanks, longer ones cut; comparisons ignore trailing blanks.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace dms {

// The value s as a text of length n (blank-padded or cut).
inline std::string fxtext(std::string_view s, std::size_t n) {
  std::string t(n, ' ');
  s.copy(t.data(), s.size() < n ? s.size() : n);
  return t;
}

// Assigns s to the fixed-length text dst, keeping dst's length.
inline void fxassign(std::span<char> dst, std::string_view s) {
  std::size_t n = s.size() < dst.size() ? s.size() : dst.size();
  s.copy(dst.data(), n);
  for (std::size_t i = n; i < dst.size(); ++i) dst[i] = ' ';
}
inline void fxassign(std::string& dst, std::string_view s) { fxassign(std::span<char>(dst), s); }

// s without its trailing blanks.
inline std::string_view fxtrim(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}

// Equal when equal after blank-padding the shorter one.
inline bool fxequal(std::string_view a, std::string_view b) { return fxtrim(a) == fxtrim(b); }

// Only a-z count as letters.
inline char fxupper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
inline void fxupcase(std::span<char> s) {
  for (char& c : s) c = fxupper(c);
}
inline std::string fxupcased(std::string_view s) {
  std::string t(s);
  fxupcase(t);
  return t;
}

// s as a screen line shows it: bytes other than printable ASCII as "?".
inline std::string fxshown(std::string_view s) {
  std::string t(s);
  for (char& c : t)
    if (c < ' ' || c > '~') c = '?';
  return t;
}

}  // namespace dms
