// Named parameters of MSTRU, identifier lists, RND6SG and the title reader.
#include "dms/params.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <limits>
#include <mutex>

#include "dms/arrays.h"
#include "dms/controlwords.h"
#include "dms/dmskern.h"
#include "dms/failure.h"
#include "dms/fixtext.h"
#include "dms/luntab.h"
#include "dms/recfmt.h"
#include "dms/rounding.h"
#include "dms/util.h"

namespace dms {

// The position is the meaning: entry k, counted from 1, names word k of a positional MSTRU, so NNP
// is word 1 and NEL word 2. Inserting or removing an entry would shift the word of each later
// name. Empty entries keep the numbering for words without a name.
const std::array<std::string_view, PRNTAB_SLOTS> PRNTAB = {
    "NNP", "NEL", "NBEAM", "NSPRNG", "NSHELL", "NDAMEL", "NDEL", "NIMPG", "NMA", "DENTSW", "NGE", "NLDCS",
    "NLC", "NTRANS", "NROT", "NECC", "NLDP", "NCEQ", "NMMCEQ", "NTOTBR", "NOLGRP", "NOLBRA", "NSURNP",
    "NLOADS", "NCNODS", "NLCOMB", "NEQ", "NTK", "NBW", "NSHSIZ", "MXELNP", "MXLDCS", "MX2DEL", "MXNPEL",
    "MXELIE", "MXMAPR", "MXGEPR", "MXELRE", "MXELRX", "MXSTEP", "MXLSPC", "MXGLPR", "MXLDPR", "MXHIPR",
    "MXFARR", "MXLDS", "MXCNDS", "MXLCMB", "MXLDCX", "LSTSTO", "NTRAN1", "NLDCS1", "NTEMP1", "MXHAPR",
    "NLC1", "MXWLPR", "NEWFRA", "NFRACT", "NEWSTR", "NJOINT", "NJNTNP", "MXELHI", "NWMNPC", "NQUAD", "NSHIP",
    "MXRSCP", "NSHPCH", "MXARPR", "MXNAMS", "MXZYB", "MXEIG", "MXTPEL", "NEIG", "MXTHPR", "MXDPPR", "MXSTA1",
    "MXSTA2", "MXSTA3", "IHJHAN", "ISOLVR", "NWSOL", "NSTDIM", "LCSTAT", "LCDYNA", "NWEVEC", "NWESEL",
    "INCRST", "INCRES", "INCPRI", "MXUTIL", "ITMAX", "ITER", "IEPSIT", "NSHL3", "NSHL4", "MXTHST", "NEWLTY",
    "NLOHST", "NTHIST", "NMOVNP", "NPOLY", "NPART", "MXVXPR", "IUNFC", "IWINDW", "", "", "", "", "MXSTRU",
    "NELRES", "NNPRES", "", "", "", "INPUFO", "NELZON", "NNPZON", "IADDEX", "NSOLI8", "NSCHAR", "NQUAD8",
    "NTRI6", "NDAMP", "NNPMAS", "NTHERM", "NELLOA", "NNPLOA", "NEL70", "NNOD70", "LENS70", "NAMD", "", "",
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
    "", "", "", "", "", "", "", "", "", "", "", "", "", "",
};

namespace {

// Each character takes two decimal digits, its code less 30. Codes 33 to 126 give 3 to 96, so a
// pair is never 0 and 0 can mark the end of a name. The largest word, 96969696, fits an int32_t.
constexpr int32_t kPowers[4] = {1000000, 10000, 100, 1};  // weights of the character pairs

// The list of a list-form MSTRU, with the checks that make its words safe to use.
struct IdList {
  bool ok = false;       // the list lies inside the array and its count is consistent
  int64_t o = 0;         // offset: L(j) is word o+j
  int32_t unit = 6;      // message unit
  int32_t count = 0;     // identifiers in the list
  bool fold = false;     // names upper-cased before packing
  bool mayAdd = false;   // unknown names are appended
  int64_t addCap = 0;    // identifiers the list can hold without overrunning values or array
};

// A unit that receives text lines: the console and text units; a record file, the keyboard or a
// number outside the table gives the screen.
int32_t listUnit(int32_t l2) {
  if (l2 <= 0 || l2 > 99 || l2 == 5) return 6;
  // A unit that is not open is returned as it stands; only an open one is probed.
  if (l2 == 6 || !unitIsOpen(l2)) return l2;
  // A zero-word record transfer succeeds exactly on a record file.
  int32_t none = 0;
  const int e = unitReadRecord(l2, 1, std::span<int32_t>(&none, 0));
  return e == UNIT_WRONG_ACCESS ? l2 : 6;
}

// Reads the list head in steps, each made only after its words are known to lie inside the array.
// When the count is inconsistent, ok stays false but unit, fold and mayAdd are already set, so
// callers can still report on the right unit.
IdList parseList(ConstWorkSpace m) {
  IdList l;
  const int64_t len = m.nwords();
  if (len < idlist::kOffset) return l;
  l.o = m.IWA(idlist::kOffset);
  if (l.o < idlist::kOffset || l.o + idlist::kHeadWords > len) return l;
  auto L = [&](int64_t j) { return m.IWA(l.o + j); };
  l.unit = listUnit(L(idlist::kUnit));
  l.fold = L(idlist::kFold) == 1;
  l.mayAdd = L(idlist::kMayAdd) != 0;
  const int64_t cap = L(idlist::kCapacity), count = L(idlist::kCount);
  // Each identifier takes two words after the head. The sum is formed in 64 bits, so a wild count
  // cannot wrap round and pass.
  if (count < 0 || count > cap || l.o + idlist::kHeadWords + 2 * count > len) return l;
  l.ok = true;
  l.count = static_cast<int32_t>(count);
  // Three limits apply: the declared capacity, the offset, because identifier k has its value in
  // word k and that must lie before the list, and the pairs that fit in the array. With capacity
  // 100 and offset 40, at most 40 identifiers are allowed.
  l.addCap = std::min({cap, l.o, (len - l.o - idlist::kHeadWords) / 2});
  return l;
}

// Trims, copies, folds and packs a name as IDXIST and IDADD look it up. Returns 0 on success, 1
// for a length of 0 or above 8 (m = position of the last non-blank), 2 for an illegal character
// (m = length of the copied identifier).
int packIdentifier(std::string_view name, bool fold, int32_t& w1, int32_t& w2, std::string& buffer, int64_t& m) {
  const int32_t n = LENTRM(name), f = IFNBLK(name);
  m = n;
  // The length is measured before leading blanks are dropped, so three blanks and seven letters
  // count as 10 and are refused.
  if (n == 0 || n > 8) return 1;
  // For "  AB" the last non-blank is at 4 and the first at 3, which gives length 2.
  const int32_t len = n - f + 1;
  buffer = fxtext(name.substr(static_cast<std::size_t>(f - 1), static_cast<std::size_t>(len)), 8);
  if (fold) fxupcase(buffer);
  m = len;
  IDENCO(buffer, w1, w2, len);
  // IDENCO reports an illegal character by -1 in the word where it occurs, so both words must be
  // tested. A blank inside the name is such a character.
  return (w1 < 0 || w2 < 0) ? 2 : 0;
}

// Ordinal of the packed pair among identifiers 1..count, 0 when absent.
int32_t findPair(ConstWorkSpace m, const IdList& l, int32_t w1, int32_t w2) {
  for (int64_t i = 1; i <= l.count; ++i)
    if (m.IWA(l.o + idlist::pairWord(i)) == w1 && m.IWA(l.o + idlist::pairWord(i) + 1) == w2)
      return static_cast<int32_t>(i);
  return 0;
}

// The word of a name: PRNTAB slot (positional) or list ordinal (list form); 0 when unknown or
// outside the array.
int64_t lookup(ConstWorkSpace m, std::string_view name, bool& listForm) {
  // A negative marker word selects the list form. There a name that cannot be packed makes IDXIST
  // write its message, so even a plain query can print.
  listForm = m.nwords() >= idlist::kMarker && m.IWA(idlist::kMarker) < 0;
  const int64_t k = listForm ? IDXIST(m, name) : IPARNO(name);
  // In both forms the number found is itself the number of the word that holds the value; one
  // beyond the array counts as unknown.
  return k <= m.nwords() ? k : 0;
}

void notFound(int32_t unit, std::string_view routine, std::string_view name, int32_t& ierr) {
  failRoutine(unit, routine, ierr);
  // The routine name becomes part of the format, so it must not contain a quote; the parameter
  // name is passed as data.
  wrfmt(unit, "(6X,'PARAMETER NOT FOUND:',A,/,6X,'LEAVING " + std::string(routine) + "',/,/,/)", name);
}

// 10^k by binary powering of the integer exponent (the reciprocal for k < 0).
double powi10(int32_t k) {
  // Negating in unsigned arithmetic also works for the smallest int32_t, whose magnitude an
  // int32_t cannot hold.
  uint32_t n = k < 0 ? 0u - static_cast<uint32_t>(k) : static_cast<uint32_t>(k);
  double x = 10.0;
  double y = (n % 2) != 0 ? x : 1.0;
  // x runs through 10, 100, 10^4 and so on, and y collects those whose bit is set. For k = 5
  // (binary 101) y starts at 10, skips 100 and takes 10^4, giving 10^5.
  while ((n >>= 1) != 0) {
    x = x * x;
    if ((n % 2) != 0) y = y * x;
  }
  return k < 0 ? 1.0 / y : y;
}

}  // namespace

ParamsState& paramsState() {
  static ParamsState state;
  return state;
}

int32_t IPARNO(std::string_view name) {
  // Only the first six characters count, so NLOADSX finds NLOADS. Case matters, as nothing is
  // folded here.
  const std::string_view six = fxtrim(name.substr(0, std::min<std::size_t>(name.size(), 6)));
  if (six.empty()) return 0;  // a blank name names no slot
  for (int32_t k = 0; k < PRNTAB_SLOTS; ++k)
    if (PRNTAB[static_cast<std::size_t>(k)] == six) return k + 1;
  return 0;
}

// Packs up to four characters into each word: NNP has codes 78, 78, 80, hence pairs 48, 48, 50 and
// w1 = 48485000, w2 = 0. With n above 8 both words keep their old values, so a caller must check
// the length first, as packIdentifier does.
void IDENCO(std::string_view text, int32_t& w1, int32_t& w2, int32_t n) {
  if (n > 8) return;
  auto code = [&](int32_t i) {
    // Positions past the end of text read as blanks, which are illegal, so an n larger than the
    // text is reported as a bad identifier.
    return i <= static_cast<int32_t>(text.size()) ? static_cast<unsigned char>(text[static_cast<std::size_t>(i - 1)])
                                                  : static_cast<unsigned char>(' ');
  };
  w1 = 0;
  for (int32_t i = 1; i <= std::min(n, 4); ++i) {
    const int32_t c = code(i);
    if (c < 33 || c > 126) {
      w1 = -1;
      w2 = 0;
      return;
    }
    w1 += (c - 30) * kPowers[i - 1];
  }
  w2 = 0;
  for (int32_t i = 5; i <= n; ++i) {
    const int32_t c = code(i);
    if (c < 33 || c > 126) {
      // w1 keeps the valid first four characters here; only w2 shows the failure.
      w2 = -1;
      return;
    }
    w2 += (c - 30) * kPowers[i - 5];
  }
}

// Reverses IDENCO. The count is 0 when the first pair is empty and -1 when a pair is no legal
// character; in the latter case text may already hold the characters before it.
void IDDECO(int32_t w1, int32_t w2, std::string& text, int32_t& count) {
  fxassign(text, "");
  count = 0;
  auto unpack = [&](int32_t w) {  // false when the identifier ends or is illegal
    for (int32_t d : kPowers) {
      // Cuts out one pair: for w = 48485000 and d = 10000 the quotient is 4848, its last two
      // digits are 48, and 48 + 30 = 78 is N.
      const int32_t pair = (w / d) % 100;
      if (pair == 0) return false;
      const int32_t c = pair + 30;
      if (c < 33 || c > 126) {
        count = -1;
        return false;
      }
      // The count goes on past the end of a short text, so the caller can see that characters were
      // left out.
      if (static_cast<std::size_t>(count) < text.size()) text[static_cast<std::size_t>(count)] = static_cast<char>(c);
      ++count;
    }
    return true;
  };
  // The second word is read only if the first held four characters; a w2 of 0 means the name ended
  // there.
  if (unpack(w1) && w2 > 0) unpack(w2);
}

int32_t IDXIST(ConstWorkSpace mstru, std::string_view name) {
  const IdList l = parseList(mstru);
  int32_t w1 = 0, w2 = 0;
  std::string buffer;
  int64_t m = 0;
  if (packIdentifier(name, l.fold, w1, w2, buffer, m) != 0) {
    wrfmt(l.unit, "(/,2X,'*** ERROR IN IDXIST  ***')");
    // The style changes only the wording; the cause of the refusal plays no part in it.
    wrfmt(l.unit,
          paramsState().idxistStyle == IdMessageStyle::Length ? "(/,2X,'  Identifier length = 0 or > 8: ',A)"
                                                              : "(/,2X,'  Illegal Identifier : ',A)",
          name.substr(0, static_cast<std::size_t>(std::min<int64_t>(m, static_cast<int64_t>(name.size())))));
    return 0;
  }
  // An inconsistent list is treated as one that lacks the name, without a message.
  return l.ok ? findPair(mstru, l, w1, w2) : 0;
}

// Gives the ordinal of the name, appending it if absent; pos stays 0 on each failure. It enters
// only the identifier, so the value word belonging to a new ordinal still has to be set by the
// caller, as PTSTRU does.
void IDADD(WorkSpace mstru, std::string_view name, int32_t& pos) {
  const IdList l = parseList(mstru);
  pos = 0;
  int32_t w1 = 0, w2 = 0;
  std::string buffer;
  int64_t m = 0;
  const int bad = packIdentifier(name, l.fold, w1, w2, buffer, m);
  if (bad != 0) {
    wrfmt(l.unit, "(/,2X,'*** ERROR IN IDADD  ***')");
    // When the length was refused the buffer was never filled, so the name itself is printed.
    wrfmt(l.unit, "(/,2X,'  Illegal Identifier : ',A)", bad == 1 ? fxtrim(name) : fxtrim(buffer));
    return;
  }
  if (!l.ok) return;
  pos = findPair(mstru, l, w1, w2);
  // A name already present keeps its ordinal, which prevents duplicates and works even when the
  // list is full.
  if (pos != 0) return;
  if (l.count + int64_t{1} > l.addCap) {
    wrfmt(l.unit, "(/,2X,'*** ERROR IN IDADD  ***')");
    wrfmt(l.unit, "(/,2X,'  Number of IDS exceeds maximum of : ',I6)", l.addCap);
    return;
  }
  const int32_t k = l.count + 1;
  mstru.IWA(l.o + idlist::kCount) = k;
  mstru.IWA(l.o + idlist::pairWord(k)) = w1;
  mstru.IWA(l.o + idlist::pairWord(k) + 1) = w2;
  pos = k;
}

void IDLIST(ConstWorkSpace mstru) {
  const IdList l = parseList(mstru);
  wrfmt(l.unit, "(/,2X,'*** Content of the current ID_LIST ***',/)");
  if (!l.ok) {
    wrfmt(l.unit, "(/,2X,'*** ERROR IN IDLIST ***')");
    return;
  }
  std::string text(8, ' ');
  for (int64_t i = 1; i <= l.count; ++i) {
    int32_t count = 0;
    IDDECO(mstru.IWA(l.o + idlist::pairWord(i)), mstru.IWA(l.o + idlist::pairWord(i) + 1), text, count);
    // Zero is an error too: a listed identifier has at least one character. The listing stops at
    // the first bad entry.
    if (count <= 0) {
      wrfmt(l.unit, "(/,2X,'*** ERROR IN IDLIST ***')");
      return;
    }
    wrfmt(l.unit, "(2X,'    ID no : ',I4,' : ',A)", i, std::string_view(text).substr(0, static_cast<std::size_t>(count)));
  }
}

namespace {
std::mutex gReadsMutex;
std::set<std::string>* gReads = nullptr;
// Lets GTSTRU skip the mutex while nothing is being recorded; the mutex guards the pointer and the
// set.
std::atomic<bool> gRecording{false};
}  // namespace

// The set stays the caller's and must live until recording is ended with a null pointer or moved
// to another set.
void recordIntegerReads(std::set<std::string>* names) {
  const std::lock_guard<std::mutex> lock(gReadsMutex);
  gReads = names;
  gRecording = names != nullptr;
}

int32_t GTSTRU(ConstWorkSpace mstru, std::string_view name, int32_t unit, int32_t& ierr) {
  if (gRecording) {
    const std::lock_guard<std::mutex> lock(gReadsMutex);
    // The pointer is tested again under the lock, since recording may have ended after the flag
    // was read. The name is noted before the lookup, so unknown names are recorded too.
    if (gReads != nullptr) gReads->emplace(fxtrim(name));
  }
  bool listForm = false;
  const int64_t k = lookup(mstru, name, listForm);
  if (k >= 1) return mstru.IWA(k);
  // Only a list that takes no new names reports an unknown one. A positional MSTRU, or a list open
  // to additions, just gives 0 and leaves ierr alone.
  if (listForm && !parseList(mstru).mayAdd) notFound(unit, "GTSTRU", name, ierr);
  return 0;
}

bool parameterHeld(ConstWorkSpace mstru, std::string_view name) {
  bool listForm = false;
  return lookup(mstru, name, listForm) >= 1;
}

int64_t parameterWord(ConstWorkSpace mstru, std::string_view name) {
  bool listForm = false;
  return std::max<int64_t>(lookup(mstru, name, listForm), 0);
}

double GTTSTR(ConstWorkSpace mstru, std::string_view name, int32_t unit, int32_t& ierr) {
  bool listForm = false;
  const int64_t k = lookup(mstru, name, listForm);
  if (k >= 1) {
    double x = static_cast<double>(mstru.R4(k));
    // Removes the digits that widening a 4-byte real brings out: 0.1 is read as 0.10000000149 and
    // becomes 0.1 again.
    RND6SG(x);
    return x;
  }
  if (listForm && !parseList(mstru).mayAdd) notFound(unit, "GTTSTR", name, ierr);
  return 0.0;
}

void PTSTRU(WorkSpace mstru, std::string_view name, int32_t value, int32_t unit, int32_t& ierr) {
  bool listForm = false;
  const int64_t k = lookup(mstru, name, listForm);
  if (!listForm) {
    if (k >= 1) {
      mstru.IWA(k) = value;
      return;
    }
    // Unlike GTSTRU, a write to an unknown positional name is reported, because the value would
    // otherwise be lost unnoticed.
    return notFound(unit, "PTSTRU", name, ierr);
  }
  // List form: words 1 and 2 hold the marker and the offset, and words from o+1 the list itself;
  // a value goes only to words 3 .. o.
  const IdList l = parseList(mstru);
  auto storable = [&](int64_t w) { return w >= 3 && w <= l.o && w <= mstru.nwords(); };
  if (k >= 1) {
    if (!storable(k)) return notFound(unit, "PTSTRU", name, ierr);
    mstru.IWA(k) = value;
    return;
  }
  // With two identifiers present a new one gets ordinal 3 or more, and addCap holds it at or below
  // the offset, so its value word is one that may be written.
  if (l.mayAdd && l.ok && l.count >= 2) {
    const std::string buffer = fxtext(name, 8);
    if (!fxtrim(buffer).empty()) {
      int32_t pos = 0;
      IDADD(mstru, buffer, pos);
      if (pos >= 1 && storable(pos)) {
        mstru.IWA(pos) = value;
        return;
      }
    }
  }
  notFound(unit, "PTSTRU", name, ierr);
}

void RND6SG(double& x) {
  if (!std::isfinite(x)) return;
  const double a = std::fabs(x);
  // Zero has no logarithm, so tiny values are set to 0 before it is taken; infinities and NaN have
  // already been left as they were.
  if (a <= 1e-30) {
    x = 0.0;
    return;
  }
  // Taking the nearest power keeps a / 10^k between about 0.316 and 3.163, so m stays below 3.2
  // million and fits an int32_t. The result has six or seven digits: 1234.567 gives k = 3 and m =
  // 1234567, while 5000.4 gives k = 4 and m = 500040.
  const int32_t k = nint(std::log10(a));
  const int32_t m = nint(a * (powi10(-k) * 1000000.0));
  x = std::copysign((m / 1000000.0) * powi10(k), x);
}

void GTHEAD(ConstWorkSpace ictext, int32_t nw, std::span<std::string> lines, int32_t& count, int32_t unit,
            int32_t& ierr) {
  auto fail = [&]() {
    failRoutine(unit, "GTHEAD", ierr);
  };
  if (ictext.nwords() < ictext::kLastLine) return fail();
  const int64_t w3 = ictext.IWA(ictext::kBeforeFirst);
  int64_t n = std::min<int64_t>(int64_t{ictext.IWA(ictext::kLastLine)} - w3, count);
  // The difference of two int32_t values can fall below the int32_t range, so it is limited before
  // the cast; a count of 0 or less goes back to the caller without an error.
  n = std::max<int64_t>(n, std::numeric_limits<int32_t>::min());
  count = static_cast<int32_t>(n);
  if (n <= 0) return;
  n = std::min<int64_t>(n, static_cast<int64_t>(lines.size()));
  count = static_cast<int32_t>(n);
  constexpr int64_t kWork = 256;  // characters of the work text
  std::array<int32_t, kWork> codes{};
  for (int64_t i = 1; i <= n; ++i) {
    const int64_t line = w3 + i;
    const int64_t first = (line - 1) * nw + 1;
    // Tested line by line, so lines before a failing one are already filled and count is not
    // reduced.
    if (nw < 1 || line < 1 || first - 1 + nw > ictext.nwords()) return fail();
    // Only the first 256 words of a wider line are converted; the step from line to line still
    // uses the full nw.
    const int64_t conv = std::min<int64_t>(nw, kWork);
    for (int64_t w = 0; w < conv; ++w) codes[static_cast<std::size_t>(w)] = ictext.IWA(first + w);
    std::string work(kWork, ' ');
    int32_t e = 0;
    INT2CH(work, std::span<const int32_t>(codes.data(), static_cast<std::size_t>(conv)), static_cast<int32_t>(conv),
           unit, e);
    if (e < 0) return fail();
    const std::string_view t = fxtrim(work);
    std::string& out = lines[static_cast<std::size_t>(i - 1)];
    fxassign(out, t.empty() ? std::string_view(" ") : t);
  }
}

// Returns a view into ws, not a copy, so writes through it change the array itself. An empty view
// means failure or an array of length 0; ierr tells them apart only as far as ARGTIP and the check
// below set it.
WorkSpace namedIntArray(WorkSpace ws, std::string_view name, int32_t unit, int32_t& ierr) {
  const int32_t p = ARGTIP(ws, name, unit, ierr);
  if (p <= 0) return WorkSpace();
  int32_t a = 0, b = 0, c = 0;
  detail::arrayProps(ws, fxtrim(name), a, b, c);
  // The array must have type 1 and end inside the workspace: starting at word 101 with 50 words it
  // needs 150. The sum is formed in 64 bits so that it cannot overflow.
  if (b != 1 || a < 0 || p - 1 + int64_t{a} > ws.nwords()) {
    lowerError(ierr);
    return WorkSpace();
  }
  return ws.sub(p, a);
}

}  // namespace dms
