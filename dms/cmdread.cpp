// Command-line readers: INIFII, FIIREW, FIIBSP, RDMIX, GEN_RDMIX, FNDKEY.
#include "dms/cmdread.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "dms/failure.h"
#include "dms/fii.h"
#include "dms/fixtext.h"
#include "dms/luntab.h"
#include "dms/recfmt.h"

namespace dms {

namespace {

// One token of a command line.
struct Token {
  int32_t type = 0;        // 1 integer, 2 real, 3 text
  double value = 0.0;
  std::string text = std::string(16, ' ');  // 16 significant characters
};

// Takes the next token of the line: a text word, an integer, a real or a raw item, tried in this
// order; false when the rest of the line is none of them.
bool takeToken(Token& t) {
  std::fill(t.text.begin(), t.text.end(), ' ');
  t.value = 0.0;
  if (FIITXT()) {
    t.type = 3;
    FIIGTX(t.text);
  } else if (FIIINT()) {
    t.type = 1;
    t.value = FIIGIN();
  } else if (FIIREA()) {
    t.type = 2;
    t.value = FIIGRE();
  } else if (FIIRAW()) {
    t.type = 3;
    FIIGRW(t.text);
  } else {
    return false;
  }
  return true;
}

// The token lists of a caller, with their capacity.
struct TokenLists {
  std::span<int32_t> itype;
  std::span<double> rval;
  std::span<std::string> cval;
  std::size_t capacity() const { return std::min({itype.size(), rval.size(), cval.size()}); }
  void store(std::size_t k, const Token& t) const {  // k 0-based
    itype[k] = t.type;
    rval[k] = t.value;
    fxassign(cval[k], t.text);
  }
};

// The error lines of a list that cannot take another token.
void capacityError(std::string_view layout, int32_t lunmsg, std::size_t capacity, int32_t& ntok, int32_t& ierr) {
  const auto cap = static_cast<int32_t>(std::min<std::size_t>(capacity, std::numeric_limits<int32_t>::max()));
  wrfmt(lunmsg, layout);
  wrfmt(lunmsg, "('   List capacity exceeded:',I10)", cap);
  ntok = cap;
  lowerError(ierr);
}

constexpr std::string_view kRdmixError = "(/,2X,'*** ERROR IN RDMIX',/)";
constexpr std::string_view kGenRdmixError = "(/,2X,'*** ERROR IN GEN_RDMIX',/)";

}  // namespace

void FIIREW() {
  const int32_t u = fiiblk().lunrd;
  if (u < 0)
    FIIMRW();
  else if (u > 0)
    unitRewind(u);
}

void FIIBSP() {
  const int32_t u = fiiblk().lunrd;
  if (u < 0)
    FIIMBK();
  else if (u > 0)
    unitBackspace(u);
}

void INIFII(int32_t lunin, int32_t lunmsg, int32_t& ierr) {
  if (lunin <= 0 && lunin != FII_MEMORY) {
    failRoutine(lunmsg, "INIFII", ierr);
    return;
  }
  int32_t iop = 0;
  FIIOPN(132, 8, lunin, lunmsg, -std::abs(lunmsg), iop);
  if (iop != 0) {
    lowerError(ierr);
    return;
  }
  FIIOPT(1, 12);
  FIICMT('\'');
  FIIOPT(lunin, 1);
  if (FIISTA() != 0) {
    failRoutine(lunmsg, "INIFII", ierr);
    return;
  }
  FIIREW();
}

void RDMIX(int32_t& ntok, std::span<int32_t> itype, std::span<double> rval, std::span<std::string> cval,
           int32_t lunin, int32_t lunmsg, int32_t& ierr) {
  if (lunin <= 0) return;
  FIIRDL();
  if (FIISTA() != 0) {
    wrfmt(lunmsg, kRdmixError);
    lowerError(ierr);
    return;
  }
  if (FIIEOF()) {
    ntok = -1;
    return;
  }
  const TokenLists lists{itype, rval, cval};
  const std::size_t cap = lists.capacity();
  std::size_t count = 0;
  Token t;
  while (!FIIEOL()) {
    if (!takeToken(t)) break;
    if (count == cap) {
      capacityError(kRdmixError, lunmsg, cap, ntok, ierr);
      return;
    }
    lists.store(count++, t);
  }
  ntok = static_cast<int32_t>(count);
}

void GEN_RDMIX(int32_t& ntok, std::span<int32_t> itype, std::span<double> rval, std::span<std::string> cval,
               std::string& nextKey, int32_t lunmsg, int32_t& ierr) {
  std::fill(nextKey.begin(), nextKey.end(), ' ');
  const int64_t minimum = ntok;
  const TokenLists lists{itype, rval, cval};
  const std::size_t cap = lists.capacity();
  std::size_t count = 0;
  Token t;
  for (int64_t j = 1;; ++j) {
    FIIRDL();
    if (FIISTA() != 0) {
      wrfmt(lunmsg, kGenRdmixError);
      lowerError(ierr);
      return;
    }
    if (FIIEOF()) {
      ntok = static_cast<int32_t>(count);
      return;
    }
    bool first = true;
    while (!FIIEOL()) {
      if (!takeToken(t)) {
        ntok = static_cast<int32_t>(count);
        return;
      }
      // A text that begins a later line, once the block holds more than its minimum with it,
      // is the next keyword: it ends the block and is not part of it.
      if (first && j >= 2 && t.type == 3 && static_cast<int64_t>(count) + 1 > minimum) {
        if (count < cap) lists.store(count, t);
        fxassign(nextKey, t.text);
        ntok = static_cast<int32_t>(count);
        return;
      }
      first = false;
      if (count == cap) {
        capacityError(kGenRdmixError, lunmsg, cap, ntok, ierr);
        return;
      }
      lists.store(count++, t);
    }
  }
}

void FNDKEY(std::string_view keyword, int32_t& nchar, std::string_view direction, int32_t lunmsg, int32_t& ierr) {
  FIIBSP();
  FIIOPT(0, 13);
  const bool back = direction.substr(0, 4) == "Back";
  std::string taken(16, ' ');
  for (int32_t t = 0;;) {
    if (back) {
      t += 2;
      if (t > 10) {
        nchar = 0;
        return;
      }
      FIIBSP();
      FIIBSP();
    }
    FIIRDL();
    if (FIISTA() != 0) {
      lowerError(ierr);
      if (lunmsg > 0) wrfmt(lunmsg, "(/,'  *** Unknown identificator: ',A)", fxtrim(keyword));
      return;
    }
    if (FIIEOF()) {
      nchar = 0;
      return;
    }
    if (FIITXT())
      FIIGTX(taken);
    else if (FIIRAW())
      FIIGRW(taken);
    else
      continue;
    // Compare the first nchar characters, both sides blank-padded (past both texts all blanks).
    const std::size_t n = std::min<std::size_t>(nchar > 0 ? static_cast<std::size_t>(nchar) : 0,
                                                std::max(taken.size(), keyword.size()));
    bool match = true;
    for (std::size_t k = 0; k < n && match; ++k) {
      const char a = k < taken.size() ? taken[k] : ' ';
      const char b = k < keyword.size() ? keyword[k] : ' ';
      match = a == b;
    }
    if (match) {
      FIIBSP();
      return;
    }
  }
}

}  // namespace dms
