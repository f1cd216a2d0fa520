/*
 * Splits an input line at blanks and decides for each item whether it is an integer, a real or
 * text. TOKLIN walks the line and hands each item to TOKTYP, which works in two steps: the
 * characters propose a type, then free-form reading must confirm it, and an item that cannot be
 * read falls back to text. Results go into the caller's arrays by position; nothing is kept
 * between calls.
 */
#include "k2v/toklin.h"

#include <algorithm>
#include <cmath>

#include "dms/fixtext.h"
#include "dms/recfmt.h"

namespace k2v {

bool ISDIGT(char c) { return !(c >= '0' && c <= '9'); }

void TOKTYP(std::string_view item, int32_t len, int32_t& type, double& value) {
  type = 0;
  value = 0.0;
  if (len < 1) return;
  // A len beyond the item is harmless: the item is cut only when it is longer.
  if (static_cast<std::size_t>(len) < item.size()) item = item.substr(0, static_cast<std::size_t>(len));
  std::size_t first = item.find_first_not_of(' ');
  if (first == std::string_view::npos) return;
  std::string_view s = dms::fxtrim(item.substr(first));
  if (s.size() > 80) s = s.substr(0, 80);

  bool allDigits = true;
  bool numberChars = true;
  int points = 0;
  for (char c : s) {
    if (ISDIGT(c)) allDigits = false;
    char u = dms::fxupper(c);
    // Upper-casing lets a small e pass here, but the search below wants a capital E: "1e5" ends as
    // text, while "1.5e-3" is a real through its single point.
    if (ISDIGT(u) && u != '+' && u != '-' && u != '.' && u != 'E') numberChars = false;
    if (c == '.') ++points;
  }

  // s holds at least one non-blank here, so allDigits is not true by default and s[0] exists.
  if (allDigits) {
    type = 1;
  } else if (!numberChars) {
    type = 3;
  } else {
    char c0 = s[0];
    if (c0 == '+' || c0 == '-') {
      type = 2;
    } else if (c0 == '.') {
      // ISDIGT is true for a non-digit, so !ISDIGT asks for a digit: ".5" passes, ".E1" does not.
      type = (s.size() > 1 && !ISDIGT(s[1])) ? 2 : 3;
    } else if (!ISDIGT(c0)) {
      type = 3;
      if (points == 1) {
        type = 2;
      } else {
        // The first upper-case E, as typed, decides.
        std::size_t e = s.find('E');
        if (e != std::string_view::npos && e + 1 < s.size() &&
            (s[e + 1] == '+' || s[e + 1] == '-' || !ISDIGT(s[e + 1])))
          type = 2;
      }
    } else {
      type = 3;
    }
  }

  if (type == 1) {
    int32_t iv = 0;
    dms::FmtTarget t[] = {iv};
    if (dms::listRead(s, t) != 0) {
      type = 3;
      return;
    }
    value = iv;
  } else if (type == 2) {
    double rv = 0.0;
    dms::FmtTarget t[] = {rv};
    // value is set only after a good read, so an item turned into text keeps 0.0.
    if (dms::listRead(s, t) != 0 || !std::isfinite(rv)) {
      type = 3;
      return;
    }
    value = rv;
  }
}

void TOKLIN(std::string_view line, int32_t len, int32_t textLen, int32_t& count, std::span<int32_t> types,
            std::span<double> numbers, std::span<std::string> texts) {
  count = 0;
  if (len < static_cast<int32_t>(line.size())) line = line.substr(0, static_cast<std::size_t>(len < 0 ? 0 : len));
  std::string_view trimmed = dms::fxtrim(line);
  const std::size_t n = trimmed.size();
  // The shortest of the three arrays sets the limit, so no index can run past any of them.
  const std::size_t slots = std::min({types.size(), numbers.size(), texts.size()});
  auto store = [&](int32_t type, double number, std::string_view text) {
    std::size_t k = static_cast<std::size_t>(count);
    // Counted before the slot check, so count may exceed what was stored; callers must bound their
    // loops.
    ++count;
    if (k >= slots) return;
    types[k] = type;
    if (type != 3) numbers[k] = number;
    if (type == 3) {
      std::string& t = texts[k];
      t.assign(static_cast<std::size_t>(textLen), ' ');
      dms::fxassign(t, text);
    }
  };

  std::size_t start = std::string_view::npos;  // first character of the item being collected
  // One step past the end supplies a blank, which closes an item that reaches the end: for "12", i
  // = 2 yields the item.
  for (std::size_t i = 0; i <= n; ++i) {
    char c = i < n ? trimmed[i] : ' ';
    if (c == '!') {
      std::string_view comment = trimmed.substr(i);
      if (comment.size() > static_cast<std::size_t>(textLen)) comment = comment.substr(0, static_cast<std::size_t>(textLen));
      std::size_t k = static_cast<std::size_t>(count);
      ++count;
      if (k < slots) {
        types[k] = 3;
        // Unlike a text item, a comment resets its number slot.
        numbers[k] = 0.0;
        texts[k].assign(static_cast<std::size_t>(textLen), ' ');
        dms::fxassign(texts[k], dms::fxtrim(comment));
      }
      return;
    }
    // Only the blank separates; a tab stays inside its item and makes it text.
    if (c == ' ') {
      if (start == std::string_view::npos) continue;
      std::string_view item = trimmed.substr(start, i - start);
      if (item.size() > 80) item = item.substr(0, 80);
      start = std::string_view::npos;
      int32_t type = 0;
      double value = 0.0;
      TOKTYP(item, static_cast<int32_t>(item.size()), type, value);
      if (type == 0) continue;
      if (type == 1) value = std::round(value);
      store(type, value, type == 3 ? item : std::string_view());
    } else if (start == std::string_view::npos) {
      start = i;
    }
  }
}

}  // namespace k2v
