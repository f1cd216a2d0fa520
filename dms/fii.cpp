// The free-format input reader.
#include "dms/fii.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "dms/fixtext.h"
#include "dms/luntab.h"
#include "dms/recfmt.h"

namespace dms {

namespace {

// Stands one column after the last used one. It is a letter, so scans must compare the cursor with
// last and not rely on the character to stop them.
constexpr char kSentinel = 'S';
constexpr double kPi = 3.141592653589793;

// Unit of a message or echo setting: 0 is standard output; negative means none (-1 here).
int32_t outUnit(int32_t u) { return u == 0 ? 6 : (u < 0 ? -1 : u); }

// x to the integer power m by repeated squaring, reciprocal for m < 0 (the compiler's
// real**integer).
double powi(double x, int32_t m) {
  // The sign is removed in unsigned arithmetic, because negating INT32_MIN as a signed value would
  // overflow.
  uint32_t n = m < 0 ? 0u - static_cast<uint32_t>(m) : static_cast<uint32_t>(m);
  double y = (n % 2) ? x : 1.0;
  // For m = 5, y starts as x; n = 2 squares x to the 2nd power, and n = 1 squares it to the 4th
  // and multiplies it into y, giving the 5th.
  while (n >>= 1) {
    x = x * x;
    if (n % 2) y = y * x;
  }
  return m < 0 ? 1.0 / y : y;
}

// Sets NCMTCH for the literals of one token routine and restores the caller's value on leaving.
class MatchLength {
 public:
  // These nest: FIIFUN sets 4, FIINUM called inside it sets 2, and on its return 4 holds again.
  explicit MatchLength(int32_t n) : saved_(fiiblk().ncmtch) { fiiblk().ncmtch = n; }
  ~MatchLength() { fiiblk().ncmtch = saved_; }
  MatchLength(const MatchLength&) = delete;
  MatchLength& operator=(const MatchLength&) = delete;

 private:
  int32_t saved_;
};

// The scan words, saved and restored by a token test that fails.
struct ScanWords {
  char letter;
  int32_t digit;
  uint64_t iacc;
  bool accBig;
  double dacc;
  int32_t iexp;
  int32_t rawStart;
  int32_t rawEnd;
};
// The cursor and rval are not among these words; FIIREA keeps and restores them itself.
ScanWords saveScan(const FIIBLK& b) {
  return {b.letter, b.digit, b.iacc, b.accBig, b.dacc, b.iexp, b.rawStart, b.rawEnd};
}
void restoreScan(FIIBLK& b, const ScanWords& s) {
  b.letter = s.letter;
  b.digit = s.digit;
  b.iacc = s.iacc;
  b.accBig = s.accBig;
  b.dacc = s.dacc;
  b.iexp = s.iexp;
  b.rawStart = s.rawStart;
  b.rawEnd = s.rawEnd;
}

// The value of the digit accumulator as a real.
double accValue(const FIIBLK& b) { return b.accBig ? b.dacc : static_cast<double>(b.iacc); }

// The double nearest to the decimal written at positions from..to-1 of the processed line (digits,
// point, "E" and its signed digits), correctly rounded; outside the doubles' range, fallback.
double nearestDouble(const FIIBLK& b, int32_t from, int32_t to, double fallback) {
  // Columns count from 1 and line[0] is unused, so column from is simply line.data() + from.
  const char* first = b.line.data() + from;
  const char* last = b.line.data() + to;
  double v = 0.0;
  const std::from_chars_result r = std::from_chars(first, last, v);
  // Both tests are needed: from_chars also succeeds on a leading part of the text, and only r.ptr
  // == last shows that all of it was read.
  return r.ec == std::errc() && r.ptr == last ? v : fallback;
}

// One of the operators + - * ** / directly at the cursor: its code ('P' for **), or 0.
char matchOperator() {
  if (FIIMAT("+")) return '+';
  if (FIIMAT("-")) return '-';
  // The second star is tried right after the first has moved the cursor, so ** is never taken as
  // two multiplications.
  if (FIIMAT("*")) return FIIMAT("*") ? 'P' : '*';
  if (FIIMAT("/")) return '/';
  return 0;
}

// value op operand; a division by an operand equal to 0 gives 0.
double combine(double v, char op, double x) {
  // Callers apply this strictly from left to right, without precedence: 2+3*4 is (2+3)*4 = 20.
  switch (op) {
    case '+': return v + x;
    case '-': return v - x;
    case '*': return v * x;
    case 'P': return std::pow(v, x);
    default: return x == 0.0 ? 0.0 : v / x;
  }
}

// An operand of a real expression: a number, a function call, or a number directly followed by a
// call (the call's value counts); its value is left in the real token.
bool operand() {
  // Two separate statements, because with FIINUM() || FIIFUN() a number would keep the call after
  // it from being read.
  bool num = FIINUM();
  bool fun = FIIFUN();
  return num || fun;
}

// The end-of-file branch of FIIRDL.
void endOfFile(FIIBLK& b) {
  ++b.neof;
  // With neofok = 2 the first two ends of file return with istat still 0, and the third goes on to
  // -999 and the message.
  if (b.neofok > 0 && b.neofok >= b.neof) return;
  b.istat = -999;
  int32_t mu = outUnit(b.lunmsg);
  if (mu >= 0) {
    wrfmt(mu, "(/,' *** ERROR DURING READING OF LINE',I9,'  ON UNIT',I4)", b.nline, b.lunrd);
    wrfmt(mu, "(5X,'ATTEMPT TO READ THROUGH AN END OF FILE')");
    if (b.neofok > 0) wrfmt(mu, "(5X,'(',I5,' TIMES )')", b.neofok);
  }
  // With neofok at 0 the caller finds -999 through FIISTA; with any other value only stopReturns
  // keeps the process alive.
  if (b.neofok == 0 || b.stopReturns) return;
  // A read through an end of file beyond the tolerated ones ends the program.
  unitCloseAll();
  std::exit(1);
}

// The next line of the in-memory store, whole; status 0 or FIIMEM_END (line empty).
void memReadLine(std::string& whole, int32_t& status) {
  FiiMemStore& m = fiiblk().mem;
  whole.clear();
  status = 0;
  const auto len = static_cast<int64_t>(m.text.size());
  if (len <= 0) {
    status = FIIMEM_END;
    m.atEnd = true;
    return;
  }
  // start and last are 1-based, and last + 1 is the line end. For "AB\nC\n" the first line has
  // start 1 and last 2, so the next starts at 4; an empty line has last = start - 1, and the same
  // sum holds.
  const int64_t start = m.start == 0 ? 1 : m.last + 2;
  int64_t p = start;
  while (p <= len && m.text[static_cast<std::size_t>(p - 1)] != '\n' && m.text[static_cast<std::size_t>(p - 1)] != '\0')
    ++p;
  // start and last stay on the last line read, which lets FIIMBK cancel just the end. Text without
  // a closing line end would be lost here, which is why FIIMLD adds one.
  if (p > len) {
    status = FIIMEM_END;
    m.atEnd = true;
    return;
  }
  m.start = start;
  m.last = p - 1;
  m.atEnd = false;
  if (p > start) whole.assign(m.text, static_cast<std::size_t>(start - 1), static_cast<std::size_t>(p - start));
}

// Blanks, tabs and the separator end a word.
bool endsWord(char c) { return c == ' ' || c == '\t' || c == ','; }

}  // namespace

// Looks at what a line holds beyond the nchlin columns read: nothing, further words, or the rest
// of a word cut in two. Columns are 1-based, so column nchlin is full[n - 1] and the first one not
// read is full[n].
FiiLongLine fiiBeyond(std::string_view full, int32_t nchlin, char ceol) {
  FiiLongLine r;
  const auto n = static_cast<std::size_t>(std::max(nchlin, 0));
  // The useful part ends at the end-of-line comment; one within the columns read ends it there.
  const std::size_t end = std::min(full.find(ceol), full.size());
  if (end <= n) return r;
  std::size_t lastUsed = end;
  while (lastUsed > n && endsWord(full[lastUsed - 1])) --lastUsed;
  // Only blanks, tabs and commas lie beyond the cut, so nothing is lost.
  if (lastUsed == n) return r;
  r.lastColumn = static_cast<int32_t>(std::min<std::size_t>(lastUsed, std::numeric_limits<int32_t>::max()));
  // With nchlin = 5 and "AB CDEFG" the cut falls between D and E: a goes back to 3, z on to 8, so
  // word is "CDEFG" and kept is "CD".
  if (n > 0 && !endsWord(full[n - 1]) && !endsWord(full[n])) {
    std::size_t a = n - 1, z = n;
    while (a > 0 && !endsWord(full[a - 1])) --a;
    while (z < end && !endsWord(full[z])) ++z;
    r.what = FiiBeyond::CutWord;
    r.word = std::string(full.substr(a, z - a));
    r.kept = std::string(full.substr(a, n - a));
    return r;
  }
  // The reader stops at a word that begins with one of these: nothing beyond it is taken.
  std::size_t first = n;
  while (endsWord(full[first])) ++first;
  // The skip above cannot run off the text, since a used column beyond n was found before.
  const char c = full[first];
  // A fresh result, because lastColumn of r is already set.
  if (c == '\'' || c == '*' || c == '#' || c == '%') return FiiLongLine{};
  r.what = FiiBeyond::Words;
  return r;
}

FIIBLK& fiiblk() {
  static FIIBLK state = [] {
    FIIBLK b;
    b.line[1] = kSentinel;
    b.text.assign(32, ' ');
    return b;
  }();
  return state;
}

void fiiReset() {
  FIIBLK& b = fiiblk();
  // Assigned in place, so references handed out by fiiblk() stay valid. The in-memory store is a
  // member and is replaced as well.
  b = FIIBLK{};
  b.line[1] = kSentinel;
  b.text.assign(32, ' ');
}

// Checks the three limits in turn, then puts options, counters and token values back to their
// start. The in-memory store keeps its text and position; FIIMRW is the call that rewinds it.
void FIIOPN(int32_t nchlin, int32_t ncmtch, int32_t lunrd, int32_t lunmsg, int32_t lunech, int32_t& ierr) {
  FIIBLK& b = fiiblk();
  bool ok = nchlin >= 1 && nchlin <= FII_MAXLIN;
  if (ok) {
    // Each value is stored as soon as it passes, so a later refusal leaves the earlier ones
    // changed.
    b.nchlin = nchlin;
    ok = ncmtch > 0;
    if (ok) {
      b.ncmtch = ncmtch;
      ok = lunrd >= 0 || lunrd == FII_MEMORY;
      if (ok) b.lunrd = lunrd;
    }
  }
  if (!ok) {
    ierr = -1;
    // The new lunmsg is not stored yet, so a refusal goes to the unit set before.
    int32_t mu = outUnit(b.lunmsg);
    if (mu >= 0)
      wrfmt(mu,
            "(/,/,/,' *** ERROR RETURN FROM  K O R  LIBRARY ROUTINE FIIOPN',/,5X,'ILLEGAL PARAMETER(S) :  "
            "NCHLIN =',I5,/,29X,'NCMTCH =',I5,/,29X,'LUNRD  =',I5)",
            nchlin, ncmtch, lunrd);
    return;
  }
  ierr = 0;
  b.lunmsg = lunmsg;
  b.lunech = lunech;
  for (int k = 0; k < 26; ++k) {
    b.upper[k] = static_cast<char>('A' + k);
    b.lower[k] = static_cast<char>('a' + k);
  }
  b.ifold = 1;
  b.neofok = 0;
  b.ccmt = '*';
  b.ceol = '!';
  b.csep = ',';
  b.cblank = ' ';
  b.neof = 0;
  b.istat = 0;
  b.nline = 0;
  b.digit = 0;
  b.iacc = 0;
  b.accBig = false;
  b.dacc = 0.0;
  b.iexp = 0;
  b.rawStart = 0;
  b.rawEnd = 0;
  b.ntext = 0;
  b.ival = 0;
  b.rval = 0.0;
  b.letter = ' ';
  b.text.assign(32, ' ');
  b.longLine = FiiLongLine{};
  b.skippedLong.clear();
  b.skippedLongMore = 0;
}

// The codes are not those of FIIQRY: the reading unit is 1 here and 5 there. Unknown codes change
// nothing.
void FIIOPT(int32_t value, int32_t code) {
  FIIBLK& b = fiiblk();
  switch (code) {
    case 1: b.lunrd = value; break;
    case 2: b.lunmsg = value; break;
    case 3: b.lunech = value; break;
    case 11: b.ifold = value; break;
    case 12: b.neofok = value; break;
    case 13: b.neof = value; break;
    case 21:
      if (value >= 1) b.nchlin = std::min(value, FII_MAXLIN);
      break;
    // Never below 1: with 0, FIIMAT would accept any literal without one equal character.
    case 22: b.ncmtch = std::max(value, 1); break;
    default: break;
  }
}

void FIICMT(char c) { fiiblk().ccmt = c; }

int32_t FIIQRY(int32_t code) {
  const FIIBLK& b = fiiblk();
  switch (code) {
    case 1: return b.icur;
    case 2: return b.nchlin;
    case 3: return b.ncmtch;
    case 4: return b.ifold;
    case 5: return b.lunrd;
    case 6: return b.lunmsg;
    case 7: return b.lunech;
    case 8: return b.neofok;
    // The line count has 64 bits, so it is held at the largest 32-bit value instead of wrapping.
    case 9: return static_cast<int32_t>(std::min<int64_t>(b.nline, std::numeric_limits<int32_t>::max()));
    case 10: return b.last;
    default: return 0;
  }
}

int32_t FIISTA() { return fiiblk().istat; }

// Reads until a line has something to scan, passing over blank and comment lines, then builds the
// cleaned line and puts the cursor on its first used column. At an end of file or a read error it
// returns early, and the previous line and cursor remain.
void FIIRDL() {
  FIIBLK& b = fiiblk();
  b.istat = 0;
  const int32_t n = b.nchlin;
  std::string buf;
  int32_t f = 0;
  b.longLine = FiiLongLine{};
  b.skippedLong.clear();
  b.skippedLongMore = 0;
  for (;;) {
    // Counts the skipped lines too, so that messages give the place in the input itself.
    ++b.nline;
    if (b.lunrd < 0) {
      int32_t st = 0;
      memReadLine(buf, st);
      if (st == FIIMEM_END) {
        endOfFile(b);
        return;
      }
    } else {
      int rc = unitReadLine(b.lunrd == 0 ? 5 : b.lunrd, buf);
      if (rc == UNIT_EOF) {
        endOfFile(b);
        return;
      }
      if (rc != 0) {
        b.istat = -rc;
        int32_t mu = outUnit(b.lunmsg);
        if (mu >= 0) {
          wrfmt(mu, "(/,' *** ERROR DURING READING OF LINE',I9,'  ON UNIT',I4)", b.nline, b.lunrd);
          wrfmt(mu, "(5X,'IOSTAT =',I4)", rc);
        }
        return;
      }
    }
    // Short lines are filled with blanks up to nchlin, so nothing of a longer line before remains.
    for (int32_t i = 1; i <= n; ++i)
      b.raw[i] = static_cast<std::size_t>(i) <= buf.size() ? buf[i - 1] : ' ';
    int32_t eu = outUnit(b.lunech);
    if (eu >= 0) wrfmt(eu, "(1X,A)", std::string_view(&b.raw[1], static_cast<std::size_t>(n)));
    // Only column 1 makes a comment line, and the test follows the echo, so comment lines are
    // echoed too.
    if (n >= 1 && b.raw[1] == b.ccmt) continue;
    b.raw[n + 1] = kSentinel;
    f = 1;
    while (f <= n && (b.raw[f] == ' ' || b.raw[f] == '\t')) ++f;
    if (f > n && static_cast<int64_t>(buf.size()) > n) {
      // Blank up to the cut: words beyond it are skipped with the line, so they are recorded.
      FiiLongLine beyond = fiiBeyond(buf, n, b.ceol);
      beyond.line = b.nline;
      // Beyond the limit the lines are only counted, which bounds the memory for a long input.
      if (beyond.what != FiiBeyond::None && b.skippedLong.size() < FII_MAX_SKIPPED_LONG)
        b.skippedLong.push_back(std::move(beyond));
      else if (beyond.what != FiiBeyond::None)
        ++b.skippedLongMore;
    }
    if (f > n || b.raw[f] == b.ceol) continue;
    break;
  }
  if (static_cast<int64_t>(buf.size()) > n) b.longLine = fiiBeyond(buf, n, b.ceol);
  b.longLine.line = b.nline;
  // Clean the line: columns are kept, tabs become blanks, letters are folded, the end-of-line
  // comment ends the useful part.
  b.icur = f;
  // Columns before the first word are written as well, since line still holds the previous text
  // there.
  for (int32_t p = 1; p < f; ++p) b.line[p] = ' ';
  int32_t last = f - 1;
  int32_t i = f;
  while (i <= n) {
    char c = b.raw[i];
    if (c == ' ' || c == '\t') {
      int32_t j = i;
      while (j <= n && (b.raw[j] == ' ' || b.raw[j] == '\t')) ++j;
      // Blanks are copied only when something follows them, so last stays on the last used column
      // and not on trailing blanks.
      if (j > n) break;
      for (int32_t p = last + 1; p < j; ++p) b.line[p] = ' ';
      i = j;
      continue;
    }
    if (c == b.ceol) break;
    b.line[i] = b.ifold == 1 ? fxupper(c) : c;
    last = i;
    ++i;
  }
  b.last = last;
  // Written last, as it may replace a blank copied in front of an end-of-line comment.
  b.line[last + 1] = kSentinel;
}

// Stays true after a tolerated end of file, until FIIOPN or FIIOPT code 13 puts the counter back.
bool FIIEOF() { return fiiblk().neof > 0; }

void FIISKB() {
  FIIBLK& b = fiiblk();
  int32_t p = std::max(b.icur, 1);
  while (p <= b.last && b.line[p] == ' ') ++p;
  b.icur = p;
}

// Moves the cursor over blanks even when the answer is false.
bool FIIEOL() {
  FIISKB();
  const FIIBLK& b = fiiblk();
  return b.icur > b.last;
}

// Takes capitals only, so with folding off a small letter is no letter here.
bool FIILET() {
  FIIBLK& b = fiiblk();
  if (b.icur < 1 || b.icur > b.last) return false;
  char c = b.line[b.icur];
  if (c < 'A' || c > 'Z') return false;
  b.letter = c;
  ++b.icur;
  return true;
}

bool FIIDIG() {
  FIIBLK& b = fiiblk();
  if (b.icur < 1 || b.icur > b.last) return false;
  char c = b.line[b.icur];
  if (c < '0' || c > '9') return false;
  b.digit = c - '0';
  ++b.icur;
  return true;
}

bool FIIUNS() {
  FIIBLK& b = fiiblk();
  b.iacc = 0;
  b.accBig = false;
  b.dacc = 0.0;
  if (!FIIDIG()) return false;
  do {
    const auto d = static_cast<uint64_t>(b.digit);
    // Runs along from the first digit, because once iacc is full the earlier digits could not be
    // recovered from it.
    b.dacc = b.dacc * 10.0 + static_cast<double>(d);
    if (!b.accBig) {
      constexpr uint64_t kMax = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
      // Tests before multiplying: iacc * 10 + d fits exactly when iacc is at most (kMax - d) / 10,
      // rounded down.
      if (b.iacc > (kMax - d) / 10)
        b.accBig = true;
      else
        b.iacc = b.iacc * 10 + d;
    }
  } while (FIIDIG());
  return true;
}

void FIIMOV(int32_t d) {
  FIIBLK& b = fiiblk();
  if (d == 0) {
    // A step of 0 means the rest of the word, up to the next blank or one column past the end; a
    // comma does not stop it.
    int32_t p = std::max(b.icur, 1);
    while (p <= b.last && b.line[p] != ' ') ++p;
    b.icur = std::min(p, b.last + 1);
    return;
  }
  // Summed in 64 bits so that a large step cannot overflow before it is brought into 1 to last +
  // 1.
  int64_t p = static_cast<int64_t>(b.icur) + d;
  if (p < 1) p = 1;
  if (p > b.last) p = b.last + 1;
  b.icur = static_cast<int32_t>(p);
}

// Takes blanks, one separator at most and the blanks after it as a single separation: "A , B" is
// passed in one call, while "A,,B" leaves the cursor on the second comma. The end of the line
// counts as a separation too.
bool FIISEP() {
  FIIBLK& b = fiiblk();
  int32_t p = std::max(b.icur, 1);
  if (p <= b.last && b.line[p] == ' ') {
    b.icur = p;
    FIISKB();
    if (b.icur <= b.last && b.line[b.icur] == b.csep) {
      ++b.icur;
      FIISKB();
    }
    return true;
  }
  if (p <= b.last && b.line[p] == b.csep) {
    b.icur = p + 1;
    FIISKB();
    return true;
  }
  b.icur = p;
  return p > b.last;
}

// Compares lit at the cursor and moves past it on a match; otherwise the cursor stays, so callers
// can try one literal after another.
bool FIIMAT(std::string_view lit) {
  FIIBLK& b = fiiblk();
  if (b.icur > b.last) return false;
  const int32_t p = std::max(b.icur, 1);
  const auto n = static_cast<int32_t>(lit.size());
  int32_t k = 0;
  // The sentinel at LAST+1 takes part in the comparison; positions after it differ.
  while (k < n && p + k <= b.last + 1 && b.line[p + k] == lit[k]) ++k;
  // The first ncmtch characters are enough. With ncmtch = 4 and the literal "COORDINATES", the
  // input "COOR 5" matches with k = 4, and FIIMOV(0) then skips whatever is left of the word.
  if (k == n || k >= b.ncmtch) {
    b.icur = p + k;
    if (k < n) FIIMOV(0);
    return true;
  }
  return false;
}

bool FIIMKB(std::string_view lit) {
  FIISKB();
  return FIIMAT(lit);
}

// Gives columns i to j of the line as it was read, not folded, in a text that is always 132
// characters wide.
std::string FIISUB(int32_t i, int32_t j) {
  const FIIBLK& b = fiiblk();
  std::string w(132, ' ');
  i = std::max(i, 1);
  j = std::min(j, b.nchlin);
  for (int32_t p = i, k = 0; p <= j && k < 132; ++p, ++k) w[static_cast<std::size_t>(k)] = b.raw[p];
  return w;
}

bool FIIEXP() {
  FIIBLK& b = fiiblk();
  MatchLength m(2);
  const int32_t s = b.icur;
  if (!FIIMAT("E")) return false;
  int32_t sign = 1;
  if (!FIIMAT("+") && FIIMAT("-")) sign = -1;
  if (!FIIDIG()) {
    // In "5E" the letter is given back, so the caller sees it as what follows the number.
    b.icur = s;
    return false;
  }
  int32_t e = b.digit;
  // Four exponent digits at most; a fifth stays in the line.
  for (int k = 0; k < 3 && FIIDIG(); ++k) e = e * 10 + b.digit;
  b.iexp = sign * e;
  return true;
}

// Reads a number without sign, since the callers take the sign first. It needs no separator behind
// it, which lets operators follow directly.
bool FIINUM() {
  FIIBLK& b = fiiblk();
  // With 2, PI must be written in full even if the caller accepts one equal character.
  MatchLength m(2);
  const int32_t s = b.icur;
  double v = 0.0;
  // A number with a fraction point or an exponent is a decimal: it reads as the double nearest
  // to it. The digit weights below give its value only beyond the doubles' range.
  bool decimal = false;
  if (FIIUNS()) {
    v = accValue(b);
    if (FIIMAT(".")) {
      decimal = true;
      double w = 1.0;
      while (FIIDIG()) {
        // For "2.75" w becomes 0.1 and then 0.01, adding 0.7 and 0.05 to the 2 already in v.
        w = w / 10.0;
        v = v + b.digit * w;
      }
    }
    if (FIIEXP()) {
      decimal = true;
      v = v * powi(10.0, b.iexp);
    }
  } else if (FIIMAT(".")) {
    if (!FIIDIG()) {
      b.icur = s;
      return false;
    }
    decimal = true;
    double w = 1.0;
    do {
      w = w / 10.0;
      v = v + b.digit * w;
    } while (FIIDIG());
    if (FIIEXP()) v = v * powi(10.0, b.iexp);
  } else if (FIIMAT("PI")) {
    v = kPi;
  } else {
    b.icur = s;
    return false;
  }
  // The span from s to the cursor is exactly the text just matched. Whole numbers and PI keep v as
  // it is.
  b.rval = decimal ? nearestDouble(b, std::max(s, 1), b.icur, v) : v;
  return true;
}

bool FIIFUN() {
  FIIBLK& b = fiiblk();
  MatchLength m(4);
  const int32_t s = b.icur;
  const double saved = b.rval;
  int which = 0;
  if (FIIMAT("SIN("))
    which = 1;
  else if (FIIMAT("COS("))
    which = 2;
  else if (FIIMAT("SQRT("))
    which = 3;
  else
    return false;
  bool neg = false;
  if (!FIIMAT("+") && FIIMAT("-")) neg = true;
  // FIINUM and not operand(), so a call cannot stand inside the argument of another call.
  if (FIINUM()) {
    double v = b.rval;
    for (;;) {
      if (FIIMAT(")")) {
        if (neg) v = -v;
        b.rval = which == 1 ? std::sin(v) : (which == 2 ? std::cos(v) : std::sqrt(v));
        return true;
      }
      char op = matchOperator();
      if (op == 0 || !FIINUM()) break;
      v = combine(v, op, b.rval);
    }
  }
  // The cursor goes back in front of the function name, and rval loses the argument read so far.
  b.icur = s;
  b.rval = saved;
  return false;
}

bool FIITXT() {
  FIIBLK& b = fiiblk();
  if (b.icur > b.last) return false;
  FIISKB();
  // Taken after the blanks, so a failed test still leaves them skipped.
  const int32_t s = b.icur;
  const char sl = b.letter;
  const int32_t sd = b.digit;
  auto fail = [&] {
    b.icur = s;
    b.letter = sl;
    b.digit = sd;
    return false;
  };
  if (!FIILET()) return fail();
  char word[32];
  int32_t n = 0;
  word[n++] = b.letter;
  for (;;) {
    char c;
    if (FIILET())
      c = b.letter;
    else if (FIIDIG())
      c = static_cast<char>('0' + b.digit);
    else
      break;
    // A 33rd letter or digit refuses the word rather than cutting it.
    if (n == 32) return fail();
    word[n++] = c;
  }
  // Without this, "AB-C" would be taken as the text AB; the word must end where a separation
  // begins.
  if (!FIISEP()) return fail();
  fxassign(b.text, std::string_view(word, static_cast<std::size_t>(n)));
  b.ntext = n;
  return true;
}

void FIIGTX(std::string& text) {
  const FIIBLK& b = fiiblk();
  fxassign(text, std::string_view(b.text).substr(0, static_cast<std::size_t>(b.ntext)));
}

bool FIIINT() {
  FIIBLK& b = fiiblk();
  if (b.icur > b.last) return false;
  const int32_t s = b.icur;
  const uint64_t iacc = b.iacc;
  const bool big = b.accBig;
  const double dacc = b.dacc;
  bool neg = false;
  if (!FIIMKB("+") && FIIMKB("-")) neg = true;
  // The separator test keeps "12.5" from being read as the integer 12, because the point is no
  // separation.
  if (FIIUNS() && FIISEP() && !b.accBig) {
    // Beyond the 32-bit range the digits are no integer token (the real test takes them).
    if (b.iacc <= 2147483647u || (neg && b.iacc == 2147483648u)) {
      int64_t v = static_cast<int64_t>(b.iacc);
      // Negated in 64 bits, since 2147483648 has no positive 32-bit form.
      b.ival = static_cast<int32_t>(neg ? -v : v);
      return true;
    }
  }
  b.icur = s;
  b.iacc = iacc;
  b.accBig = big;
  b.dacc = dacc;
  return false;
}

int32_t FIIGIN() { return fiiblk().ival; }

// Evaluates an expression such as "2*3 4": v is 2, then 6, and the blank ends it, leaving the
// cursor on the 4. A leading sign is kept aside and applied to the finished value.
bool FIIREA() {
  FIIBLK& b = fiiblk();
  if (b.icur > b.last) return false;
  const int32_t s = b.icur;
  const double saved = b.rval;
  const ScanWords scan = saveScan(b);
  bool neg = false;
  if (!FIIMKB("+") && FIIMKB("-")) neg = true;
  if (operand()) {
    double v = b.rval;
    for (;;) {
      if (FIISEP()) {
        b.rval = neg ? -v : v;
        return true;
      }
      char op = matchOperator();
      // An operator without an operand, or a character that is neither operator nor separation,
      // makes the whole text no real token.
      if (op == 0 || !operand()) break;
      v = combine(v, op, b.rval);
    }
  }
  b.icur = s;
  b.rval = saved;
  restoreScan(b, scan);
  return false;
}

double FIIGRE() { return fiiblk().rval; }

// Accepts a word that no other token test takes. The tests really scan, so one that succeeds has
// already stored its value, and only the cursor is put back.
bool FIIRAW() {
  FIIBLK& b = fiiblk();
  const int32_t s = b.icur;
  if (FIIEOF() || FIIEOL() || FIIINT() || FIIREA() || FIITXT()) {
    b.icur = s;
    return false;
  }
  if (b.istat != 0) return false;
  // The cleaned line keeps its columns, so the cursor can index raw as well.
  const int32_t p = b.icur;
  const char c = b.raw[p];
  if (c == '\'' || c == '*' || c == '#' || c == '!' || c == '%') {
    b.rawStart = 0;
    b.rawEnd = 0;
    return false;
  }
  FIIMOV(0);
  b.rawStart = p;
  // The cursor now stands one past the word, and rawEnd is its last column, counted in.
  b.rawEnd = b.icur - 1;
  return true;
}

void FIIGRW(std::string& text) {
  const FIIBLK& b = fiiblk();
  std::fill(text.begin(), text.end(), ' ');
  if (b.rawStart < 1 || b.rawEnd < b.rawStart) return;
  const std::string w = FIISUB(b.rawStart, b.rawEnd);
  // Limited by the caller's text, by the 132 characters of FIISUB and by the word itself; the rest
  // of text stays blank.
  std::size_t n = std::min<std::size_t>({text.size(), w.size(), static_cast<std::size_t>(b.rawEnd - b.rawStart + 1)});
  for (std::size_t k = 0; k < n; ++k) text[k] = b.ifold == 1 ? fxupper(w[k]) : w[k];
}

void FIIMRD(std::string& line, int32_t nchlin, int32_t& status) {
  std::string whole;
  memReadLine(whole, status);
  // The result has nchlin characters whatever happened: short lines are padded, long ones cut, and
  // at the end it is all blank.
  line.assign(static_cast<std::size_t>(std::max(nchlin, 0)), ' ');
  whole.copy(line.data(), std::min(whole.size(), line.size()));
}

// Steps back one line, so that the next read gives the line just read once more.
void FIIMBK() {
  FiiMemStore& m = fiiblk().mem;
  if (m.atEnd) {  // like a unit: a step back after the end only cancels the end
    m.atEnd = false;
    return;
  }
  if (m.start == 0) return;
  // Back before the first line; start = 0 makes the next read begin at 1.
  if (m.start == 1) {
    m.start = 0;
    m.last = 0;
    return;
  }
  // The line before ends at start-2; find its start.
  int64_t q = m.start - 2;
  while (q >= 1 && m.text[static_cast<std::size_t>(q - 1)] != '\n' && m.text[static_cast<std::size_t>(q - 1)] != '\0')
    --q;
  // In "AB\nC\n" with start 4, last becomes 2 and start 1, and the next read begins again at last
  // + 2 = 4.
  m.last = m.start - 2;
  m.start = q + 1;
}

void FIIMRW() {
  FiiMemStore& m = fiiblk().mem;
  m.start = 0;
  m.last = 0;
  m.atEnd = false;
}

int32_t FIIMLD(std::string_view text) {
  FiiMemStore& m = fiiblk().mem;
  m.text.clear();
  FIIMRW();
  std::string t;
  t.reserve(text.size() + 1);
  for (std::size_t k = 0; k < text.size(); ++k) {
    // Drops the carriage return only in front of a line feed; one standing alone is kept as text.
    if (text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n') continue;
    t.push_back(text[k]);
  }
  if (!t.empty() && t.back() != '\n' && t.back() != '\0') t.push_back('\n');
  // The size counts the line end added above. On refusal the store is already empty, so the old
  // text is not read by mistake.
  if (t.size() > FIIMEM_SIZE) return -1;
  m.text = std::move(t);
  return 0;
}

}  // namespace dms
