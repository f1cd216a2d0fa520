// Named data arrays: booking, zeroing, release, pointer and size queries, and the book-keeping
// rows (set-up from an array-name table, row writers, row queries, raf keys).
#include "dms/arrays.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <vector>

#include "dms/bookwords.h"
#include "dms/controlwords.h"
#include "dms/dmskern.h"
#include "dms/failure.h"
#include "dms/fixtext.h"
#include "dms/luntab.h"
#include "dms/msgsto.h"
#include "dms/recfmt.h"
#include "dms/rounding.h"
#include "dms/util.h"

namespace dms {

namespace {

constexpr std::string_view kNumraf = "NUMRAF";
constexpr std::string_view kKeyraf = "KEYRAF";
constexpr std::string_view kIarrnm = "IARRNM";
namespace nr = numraf;
namespace kr = keyraf;
constexpr int32_t kRowWords = kr::kRowWords;  // words of a KEYRAF row as written here
constexpr std::size_t kTextLength = 256;  // message texts handed to the message store
constexpr int32_t kNoSpace = -101;        // ARBOOK's status when the array does not fit
constexpr int32_t kScreenUnit = 6;

constexpr std::string_view kNotAllocated = "(/,2X,'*** Array not allocated : ',A,/,/)";
constexpr std::string_view kReleased = "(/,2X,'*** Array is released   : ',A,/,/)";

// The text of a fixed-length field: its first n characters, blank-padded.
std::string head(std::string_view s, std::size_t n) { return fxtext(s, n); }

// Words of an allocated array: first word and word count, false when it has no storage or its
// storage does not lie inside the block.
bool storageWords(ConstWorkSpace ws, int32_t a, int32_t b, int32_t c, int64_t& first, int64_t& words) {
  // The third property is the 1-based first word of the storage, so 0 or less means there is none.
  // A zero length still passes and yields a word count of 0, which clearWords accepts.
  if (c <= 0 || a < 0 || b < 0) return false;
  first = c;
  // Widened before multiplying, because length times element size can exceed a 32-bit word.
  words = int64_t{a} * b;
  // The last word is first - 1 + words: 50 words from word 101 end at word 150, which a block of
  // 150 words still holds.
  return first - 1 + words <= ws.nwords();
}

// Clears the words. Whole pages that read as zero already are left as they are: a page of the
// work space that was never written is not made resident by clearing it (booked capacity beyond
// what an array comes to hold then costs no memory).
void clearWords(WorkSpace ws, int64_t first, int64_t words) {
  if (words <= 0) return;
  constexpr std::size_t kPage = 4096;
  static constexpr std::byte kZeros[kPage] = {};
  std::byte* p = ws.bytes(first, words);
  std::byte* const end = p + static_cast<std::size_t>(words) * 4;
  const auto at = reinterpret_cast<std::uintptr_t>(p);
  // The first page boundary at or after p. An address 4000 bytes into a page moves on by 96; one
  // already on a boundary gives 4096, which the outer modulo turns into 0 so that no full page is
  // skipped.
  std::byte* page = p + ((kPage - at % kPage) % kPage);
  // The array ends before or at the first boundary, so it has no whole page to test and is cleared
  // in one go.
  if (page >= end) {
    std::memset(p, 0, static_cast<std::size_t>(end - p));
    return;
  }
  std::memset(p, 0, static_cast<std::size_t>(page - p));
  for (; page + kPage <= end; page += kPage)
    if (std::memcmp(page, kZeros, kPage) != 0) std::memset(page, 0, kPage);
  // The loop stops when less than a page is left, so this clears at most 4095 bytes, and none when
  // the array ends on a boundary.
  std::memset(page, 0, static_cast<std::size_t>(end - page));
}

// A book-keeping array as a sub-view of its words; empty when it has no valid storage.
WorkSpace arrayView(WorkSpace ws, std::string_view name) {
  int32_t p = DMSPTR(ws, name, 0);
  int32_t a = 0, b = 0, c = 0;
  detail::arrayProps(ws, name, a, b, c);
  int64_t first = 0, words = 0;
  // The book-keeping arrays hold one word per element, so any other element size is turned down
  // along with missing or misplaced storage. Callers recognise failure by the empty view.
  if (p <= 0 || b != 1 || !storageWords(ws, a, b, c, first, words)) return WorkSpace();
  return ws.sub(first, words);
}

// True when a class code is one of the classes.
bool isClass(int32_t code, std::initializer_list<StoreClass> classes) {
  for (StoreClass c : classes)
    if (code == static_cast<int32_t>(c)) return true;
  return false;
}

// A read outside the view gives 0, so callers see a short or empty NUMRAF as one full of zeros and
// need no range test of their own.
int32_t word(ConstWorkSpace v, int64_t k) { return k >= 1 && k <= v.nwords() ? v.IWA(k) : 0; }

// First word of row n in KEYRAF when all ten words of the row lie inside it, else 0.
int64_t rowStart(int64_t n, int64_t rowLength, int64_t size) {
  if (n < 1 || rowLength < 1) return 0;
  // Rows are counted from 1 and computed in 64 bits: with a row length of 10, row 3 starts at word
  // 21 and needs words up to 30. The spacing is the stored row length, while the end test uses the
  // words written here.
  int64_t start = (n - 1) * rowLength + 1;
  return start - 1 + kRowWords <= size ? start : 0;
}

// Pointer queries of ARGTIP and ARPOIN. reached tells whether the kernel gave a pointer.
template <class W>
int32_t pointerQuery(W ws, std::string_view name, int32_t unit, bool write, std::string_view errLine, int32_t& ierr,
                     bool& reached) {
  std::string_view nm = fxtrim(name);
  int32_t a = 0, b = 0, c = 0;
  detail::arrayProps(ws, nm, a, b, c);
  reached = false;
  // Length 0 with element size 10 is the mark ARINIT gives a name it defines without storage. It
  // selects the "not allocated" text; other arrays without a first word are reported as released.
  if ((a == 0 && b == 10) || c == 0) {
    if (write) {
      wrfmt(unit, errLine);
      wrfmt(unit, a == 0 && b == 10 ? kNotAllocated : kReleased, nm);
    }
    lowerError(ierr);
    return 0;
  }
  int32_t p = DMSPTR(ws, nm, 0);
  // Set before the pointer is tested, so ARPOIN hands on even a 0 from the kernel, whereas an
  // array without storage leaves the caller's pointer as it was.
  reached = true;
  // A read-only view cannot lower the stored counter: its failures show as pointer 0.
  if (p == 0 || DMSERR(ws) < 0) {
    if (write) wrfmt(unit, errLine);
    lowerError(ierr);
  }
  return p;
}

enum class RowWriter { Info, Update };

// ARINFO and ARUPDA: type and class checks, then the row's words.
void writeRow(RowWriter how, WorkSpace keyraf, int32_t n, std::string_view cls, std::string_view typ, int64_t length,
              int32_t words, int32_t rowLength, WorkSpace numraf, int64_t ptr, int32_t unit, int32_t& status) {
  const bool info = how == RowWriter::Info;
  // A refusal: the routine's error line, then the line naming the text (when a layout is given).
  auto refuse = [&](std::string_view layout, std::string_view text) {
    failRoutine(unit, info ? "ARINFO" : "ARUPDA", status);
    if (!layout.empty()) wrfmt(unit, layout, text);
  };
  const ArrayTypeRow* t = parseArrayType(typ);
  if (t == nullptr)
    return refuse(info ? "(6X,'UNKNOWN ARRAY-TYPE:',A,/,6X,'LEAVING ARINFO',/,/,/)"
                       : "(6X,'UNKNOWN ARRAY-TYPE:',A,/,6X,'LEAVING ARUPDA',/,/,/)",
                  typ);
  const StoreClassRow* c = parseStoreClass(cls);
  if (c == nullptr)
    return refuse(info ? "(6X,'UNKNOWN STORE-INFO:',A,/,6X,'LEAVING ARINFO',/,/,/)"
                       : "(6X,'UNKNOWN STORE-INFO:',A,/,6X,'LEAVING ARUPDA',/,/,/)",
                  cls);
  int64_t s = rowStart(n, rowLength, keyraf.nwords());
  if (s == 0) return refuse("", "");  // the row would lie outside KEYRAF
  // Pointers are kept divided, so a row holds only a coarse value: with the divisor 100 set by
  // ARINIT, pointer 12345 is stored as 123. The lower limit of 1 prevents a division by zero when
  // NUMRAF is short or holds 0.
  int64_t d = std::max<int32_t>(word(numraf, nr::kPointerDivisor), 1);
  auto row = [&](int w) { return keyraf.IWA(s + w - 1); };
  int32_t code = static_cast<int32_t>(c->cls);
  const bool stored = c->cls != StoreClass::Scratch;
  int32_t len = toWord(length, "array length");
  int32_t ptrWord = toWord(ptr / d, "pointer / divisor");
  // An update of a class other than Scratch changes just the length and pointer. Type, class and
  // sequence numbers stay as first written, and with them the key that ARKKEY derives. A Scratch
  // update goes on and writes the row's description again.
  if (!info && stored) {
    row(kr::kLength) = len;
    row(kr::kPointer) = ptrWord;
    return;
  }
  row(kr::kType) = static_cast<int32_t>(t->type);
  row(kr::kElementWords) = words;
  row(kr::kLength) = len;
  row(kr::kClass) = code;
  // The sequence words are copies of the current counters, so the caller must raise the counters
  // before calling ARINFO. They are all copied whatever the class; ARKKEY later picks the one that
  // applies. Scratch rows leave them untouched.
  if (info && stored) {
    row(kr::kOnceSeq) = word(numraf, nr::kOnceCount);
    row(kr::kResultSeq) = word(numraf, nr::kResultCount);
    row(kr::kRestartSeq) = word(numraf, nr::kRestartCount);
  }
  row(kr::kSingle) = t->single;
  if (!c->noPointer) row(kr::kPointer) = ptrWord;
}

// The booking of ARBOOK: refuses a work space without a name option; an array that has storage
// keeps it when its element size and length are unchanged and is refused otherwise; any other
// array gets the free-space test, its storage from the kernel, its KEYRAF row written (or updated
// where the row exists), and is cleared when new and the whole block was cleared as it was
// opened. Returns with the state's status and text set on failure.
void book(WorkSpace ws, std::string_view nm, int32_t& ptrOut, int64_t n, std::string_view cls, std::string_view typ,
          int32_t unit, int32_t& ierr, ArState& st) {
  // Failures are only recorded here; ARBOOK sends the message once book has returned.
  auto fail = [&](int32_t status, std::initializer_list<std::string_view> lines) {
    lowerError(ierr);
    st.bookStatus = status;
    st.bookText = detail::joinLines(lines);
  };
  constexpr std::string_view kErr = "*** ERROR IN ARBOOK ***";
  const ArrayTypeRow* t = parseArrayType(typ);
  const int32_t b = t != nullptr ? t->words : 1;  // an unknown type fails at the row writer

  const int32_t o = DMSOPT(ws);
  // Options 1 and 11 let the kernel number a name when it is defined; 2 and 12 work with names
  // that already have numbers from ARINIT's table.
  const bool implicit = o == 1 || o == 11;
  if (!implicit && o != 2 && o != 12) {
    std::string occ = "Occured during booking of: " + std::string(nm);
    return fail(-1, {kErr, "DMS not prepared for Name Option  ", occ});
  }

  int32_t a0 = 0, b0 = 0, c0 = 0;
  detail::arrayProps(ws, nm, a0, b0, c0);
  const std::string typeLine = "Re-allocatng with new data-type for array: " + std::string(nm);
  bool rebook = false;
  // Booking an array that has storage is a repeatable query: same element size and length give
  // back the present pointer, with contents and KEYRAF row untouched.
  if (c0 > 0) {
    if (b0 != b) return fail(-1, {kErr, typeLine});
    if (n != a0) return fail(-1, {kErr, "Re-allocatng with new lengthfor array: " + std::string(nm)});
    int32_t p = DMSPTR(ws, nm, 0);
    if (DMSERR(ws) < 0) return fail(-1, {kErr});
    ptrOut = p;
    return;
  }
  // Two cases count as a first booking: ARINIT's mark of length 0 and element size 10, which
  // applies to explicit numbers only, and an element size of 0 or less. Any other entry without
  // storage was defined before; it may come back with another length but must keep its element
  // size.
  if (!((!implicit && a0 == 0 && b0 == 10) || b0 <= 0)) {
    if (b0 != b) return fail(-1, {kErr, typeLine});
    rebook = true;
    st.bookStatus = 1;
  }

  // Tested in 64 bits before the kernel is asked: 1,500,000,000 elements of 2 words are
  // 3,000,000,000 words, more than a 32-bit product can hold. The separate status lets ARBOOK add
  // the line about the size needed.
  if (int64_t{b} * n > IWFREE(ws)) return fail(kNoSpace, {kErr, "Insufficient space for array " + std::string(nm)});

  // n fits a word here (it is at most the free words); a negative length is refused by the kernel.
  const int32_t n32 = static_cast<int32_t>(std::max<int64_t>(n, std::numeric_limits<int32_t>::min()));
  int32_t num = 0;
  // A name with a number is looked up first and defined under that number. A new implicit name is
  // defined with number 0 and its number can only be read back afterwards.
  if (!implicit || rebook) {
    num = DMSNUM(ws, nm, 0);
    DMSDEF(ws, nm, num, n32, b, 0);
  } else {
    DMSDEF(ws, nm, 0, n32, b, 0);
    num = DMSNUM(ws, nm, 0);
  }

  const int32_t p = DMSPTR(ws, nm, 0);
  if (DMSERR(ws) < 0) return fail(-1, {kErr});
  // The book-keeping arrays are looked up only here, where a row is written: booking an
  // allocated array again costs only its own lookups.
  detail::BookKeeping bk;
  const bool haveRows = detail::bookKeeping(ws, bk);
  // An implicit number beyond the rows of KEYRAF has no row to keep.
  if (!haveRows || num < 1 || num > bk.rowCount) return fail(-1, {kErr});

  int32_t rs = 0;
  // A type word of 0 marks a row as unused. A rebooked array always takes the update path, even if
  // ARFREE cleared its Scratch row, because ARUPDA writes the description in full for that class.
  const bool newRow = !rebook && detail::rowWord(bk.keyraf, num, bk.rowLength, kr::kType) == 0;
  if (!newRow) {
    ARUPDA(bk.keyraf, num, cls, typ, n, b, bk.numraf, bk.rowLength, p, unit, rs);
  } else {
    if (implicit) {
      int32_t w1 = 0, w2 = 0;
      detail::packName(nm, false, w1, w2);
      // Each name takes two words of IARRNM, so number 7 uses words 13 and 14. With explicit
      // numbers ARINIT has already stored the names of the table, hence the store for implicit
      // ones only.
      if (int64_t{2} * num > bk.iarrnm.nwords()) return fail(-1, {kErr});
      bk.iarrnm.IWA(2 * int64_t{num} - 1) = w1;
      bk.iarrnm.IWA(2 * int64_t{num}) = w2;
    }
    // The counters must be raised before ARINFO, which copies them into the row as sequence
    // numbers. ARINIT leaves the once counter at 3, so the next array stored once gets 4. StruPost
    // and StruRest raise two counters, since they are stored both once and per step.
    if (const StoreClassRow* c = parseStoreClass(cls)) {
      int32_t code = static_cast<int32_t>(c->cls);
      if (storedOnce(code)) bk.numraf.IWA(nr::kOnceCount) += 1;
      if (storedPerStepResult(code)) bk.numraf.IWA(nr::kResultCount) += 1;
      if (storedPerStepRestart(code)) bk.numraf.IWA(nr::kRestartCount) += 1;
    }
    ARINFO(bk.keyraf, num, cls, typ, n, b, bk.rowLength, bk.numraf, p, unit, rs);
  }
  if (rs < 0) return fail(-1, {kErr});

  if (newRow && DMSCTL(ws, dmsctl::kBookCleared) == 0) {
    int32_t e = 0;
    ARZERO(ws, nm, unit, e);
    if (e < 0) return fail(-1, {kErr});
  }
  // The pointer is handed over only on success; after a failure the caller's variable keeps its
  // old value.
  ptrOut = p;
}

}  // namespace

// ---- tables ----------------------------------------------------------------------------------

const ArrayTypeRow* parseArrayType(std::string_view text) {
  // Only the first two characters count and short texts are blank-padded, so "IN" and "INTEGER"
  // find the same row. The comparison is case-sensitive.
  std::string h = head(text, 2);
  for (const ArrayTypeRow& r : kArrayTypes)
    if (r.text == h) return &r;
  return nullptr;
}

const StoreClassRow* parseStoreClass(std::string_view text) {
  std::string h = head(text, 4);
  for (const StoreClassRow& r : kStoreClasses)
    if (r.text == h) return &r;
  return nullptr;
}

std::string_view arrayTypeText(int32_t code, int32_t single) {
  // The Dp code alone does not settle the text, so the single flag has to match as well; for other
  // types the flag is ignored.
  for (const ArrayTypeRow& r : kArrayTypes)
    if (static_cast<int32_t>(r.type) == code && (code != static_cast<int32_t>(ArrayType::Dp) || r.single == (single != 0)))
      return r.text;
  return "??";
}

std::string_view storeClassText(int32_t code) {
  for (const StoreClassRow& r : kStoreClasses)
    if (static_cast<int32_t>(r.cls) == code) return r.text;
  return "????";
}

bool storedOnce(int32_t cls) {
  using enum StoreClass;
  // StruRest and StruPost are listed here and in the per-step tests below, because such arrays
  // have a once key as well as a key for each step. storedOnceOnly separates out the classes
  // without a step key.
  return isClass(cls, {Stru, StruRest, StruPost, Ctrl, Glob, Excl, BookKeeping});
}
bool storedPerStepResult(int32_t cls) { return isClass(cls, {StoreClass::Post, StoreClass::StruPost}); }
bool storedPerStepRestart(int32_t cls) { return isClass(cls, {StoreClass::Rest, StoreClass::StruRest}); }
bool storedOnceOnly(int32_t cls) { return storedOnce(cls) && !storedPerStepResult(cls) && !storedPerStepRestart(cls); }

ArState& arState() {
  // One state serves the whole program: each ARBOOK or ARINIT call resets its own status and text,
  // so a caller must read them before the next call.
  static ArState state;
  return state;
}

namespace detail {

bool bookKeeping(WorkSpace ws, BookKeeping& bk) {
  // Reset first, so a false return leaves empty views and zero counts rather than those of an
  // earlier lookup.
  bk = BookKeeping{};
  WorkSpace n = arrayView(ws, kNumraf);
  WorkSpace k = arrayView(ws, kKeyraf);
  WorkSpace i = arrayView(ws, kIarrnm);
  // NUMRAF must have its full word count, because users of the result read and write its words
  // without further range tests.
  if (n.nwords() < nr::kWords || k.empty() || i.empty()) return false;
  bk.numraf = n;
  bk.keyraf = k;
  bk.iarrnm = i;
  bk.rowLength = n.IWA(nr::kRowLength);
  bk.rowCount = n.IWA(nr::kRowCount);
  return true;
}

std::string joinLines(std::initializer_list<std::string_view> lines) {
  std::string t;
  for (std::string_view l : lines) {
    if (!t.empty()) t += '\n';
    t += l;
  }
  return t;
}

int32_t rowWord(ConstWorkSpace keyraf, int64_t n, int32_t rowLength, int32_t w) {
  int64_t s = rowStart(n, rowLength, keyraf.nwords());
  return s != 0 && w >= 1 && w <= kRowWords ? keyraf.IWA(s + w - 1) : 0;
}

}  // namespace detail

// ---- booking layer ---------------------------------------------------------------------------

void ARBOOK(WorkSpace ws, std::string_view name, int32_t& ptr, int64_t n, std::string_view cls, std::string_view typ,
            int32_t unit, int32_t& ierr) {
  ArState& st = arState();
  st.bookStatus = 0;
  st.bookText.clear();
  book(ws, fxtrim(name), ptr, n, cls, typ, unit, ierr, st);
  if (ierr < 0) MSGSTO(unit, st.bookStatus, fxtext(st.bookText, kTextLength));
  // The size advice applies to the program's own block only, recognised by its address and its
  // word count together. Any other work space gets just the error message.
  if (st.bookStatus == kNoSpace && st.programBase != nullptr && ws.nwords() == st.programWords &&
      ws.bytes(1, 0) == st.programBase) {
    const ArrayTypeRow* t = parseArrayType(typ);
    const int64_t words = (t != nullptr ? t->words : 1) * n;
    // On a line of its own after an empty one, also when a prompt left the screen's line open.
    std::string text(1, '\n');
    const bool forStart = st.startRecallWords >= 0;
    // Words in use plus the new array plus one: a block of 1,000,000 words with 200,000 free and
    // an array of 300,000 gives 1,100,001. A negative startRecallWords means no recall at the
    // start is under way, so nothing is added.
    st.sizeLineWords = st.programWords + words + 1 - IWFREE(ws) + (forStart ? st.startRecallWords : 0);
    text += sizeNeededLine(fxtrim(name), st.sizeLineWords, forStart);
    MSGSTO(kScreenUnit, st.bookStatus, text);
  }
}

int64_t setUpWords(int32_t nmax) {
  const int64_t numbers = int64_t{nmax} + 3;
  // The count includes the three book-keeping arrays. The last two terms match the sizes ARINIT
  // gives KEYRAF and IARRNM; for nmax 97 the sum is 300 + 200 + 20 + 1000 + 200 = 1720 words.
  return 3 * numbers + 2 * numbers + 20 + kRowWords * numbers + 2 * numbers;
}

std::string sizeNeededLine(std::string_view name, int64_t words, bool forStart) {
  const int32_t h = sizeArgumentFor(words);
  std::string t = "   Array " + std::string(name) + " does not fit the work space: ";
  const std::string who = forStart ? "the arrays recalled at the start need " : "";
  // The argument is compared in hundredths. Beyond the largest one the text gives whole millions
  // rounded up, so 1,000,001 words read as 2 million.
  if (h > kLargestSizeArgument * 100)
    return t + (forStart ? who : "it needs ") + std::to_string((words + 999999) / 1000000) +
           " million words, more than the largest size argument (" + std::to_string(kLargestSizeArgument) + ")";
  if (forStart) return t + who + "a size argument of at least " + sizeArgumentText(h) + " (million words)";
  return t + "a size argument of at least " + sizeArgumentText(h) + " (million words) is needed";
}

bool arrayLacked(WorkSpace ws, std::string_view name, int32_t step, bool recalled) {
  int32_t num = 0, e = 0;
  ARNUMB(ws, name, num, 0, e);
  if (e < 0 || num <= 0) return false;
  if (!recalled && DMSPRP(ws, fxtrim(name), 3) > 0) return false;
  ArKeys k;
  ARKEYS(ws, name, step, k, 0, e);
  // Key 0 is ARKKEY's answer when the database has no place for the array at this step. A failed
  // lookup does not count as lacking.
  return e >= 0 && k.key == 0;
}

std::string lackedArraysLine(std::string_view who, std::span<const std::string> names) {
  std::string line = "   " + std::string(who) + (names.size() == 1 ? " needs the array " : " needs the arrays ");
  bool sea = false;
  for (std::size_t k = 0; k < names.size(); ++k) {
    // Three names read "A, B and C": nothing before the first, "and" before the last, commas
    // between.
    line += (k == 0 ? "" : k + 1 == names.size() ? " and " : ", ") + names[k];
    sea = sea || names[k] == "WALOPR";
  }
  return line + ", which the database does not hold" + (sea ? ": it holds no sea" : "");
}

bool reportLackedArrays(WorkSpace ws, std::span<const std::string_view> names, int32_t step, bool recalled,
                        std::string_view who, int32_t unit) {
  std::vector<std::string> lacked;
  for (std::string_view n : names)
    if (arrayLacked(ws, n, step, recalled)) lacked.emplace_back(fxtrim(n));
  if (lacked.empty()) return false;
  unitWrite(unit, lackedArraysLine(who, lacked));
  return true;
}

void ARZERO(WorkSpace ws, std::string_view name, int32_t unit, int32_t& ierr) {
  std::string_view nm = fxtrim(name);
  // The number is dropped; the lookup is made for the error state that DMSERR shows below.
  DMSNUM(ws, nm, 0);
  int32_t a = 0, b = 0, c = 0;
  detail::arrayProps(ws, nm, a, b, c);
  bool bad = false;
  // An array without storage is not an error here: nothing is cleared and ierr stays as it was.
  if (DMSERR(ws) >= 0 && c > 0) {
    int64_t first = 0, words = 0;
    if (storageWords(ws, a, b, c, first, words)) clearWords(ws, first, words);
    else bad = true;
  }
  if (bad || DMSERR(ws) < 0) {
    failRoutine(unit, "ARZERO", ierr);
  }
}

void ARFREE(WorkSpace ws, std::string_view name, std::string_view option, int32_t unit, int32_t& ierr) {
  constexpr std::string_view kErr = "(/,2X,'*** ERROR IN ARFREE ***')";
  const bool write = unit > 5;
  std::string_view nm = fxtrim(name);
  auto fail = [&](std::string_view layout) {
    if (write) {
      wrfmt(unit, kErr);
      if (!layout.empty()) wrfmt(unit, layout, nm);
    }
    lowerError(ierr);
  };
  detail::BookKeeping bk;
  const bool haveRows = detail::bookKeeping(ws, bk);
  bool clean = false;
  // Only the leading characters are compared, so blank-padded options pass. An unknown option is
  // refused before the array is touched.
  if (option.substr(0, 5) == "CLEAN") clean = true;
  else if (option.substr(0, 7) != "NOCLEAN") return fail("(6X,'Illegal release message for array :',A,/)");
  if (!haveRows) return fail("");

  const int32_t i = DMSNUM(ws, nm, 0);
  if (i == 0) {
    DMSREL(ws, nm, 0);  // refused by the kernel with its own message
    return fail("");
  }
  int64_t s = rowStart(i, bk.rowLength, bk.keyraf.nwords());
  int32_t cls = 0, seq = 0;
  if (s != 0) {
    cls = bk.keyraf.IWA(s + kr::kClass - 1);
    // Combined by OR, so the result is nonzero as soon as one of the sequence words is.
    for (int w = kr::kOnceSeq; w <= kr::kRestartSeq; ++w) seq |= bk.keyraf.IWA(s + w - 1);
  }
  // Clearing has to come before DMSREL, since ARZERO finds the words through the array's storage.
  if (clean) {
    int32_t e = 0;
    ARZERO(ws, nm, unit, e);
    if (e < 0) return fail("");
  }
  if (DMSERR(ws) < 0) return fail("");
  // A Scratch array must have no sequence numbers, and its row is cleared on release. Rows of
  // other classes stay, so their sequence numbers, and the keys built on them, outlive the
  // storage.
  if (isClass(cls, {StoreClass::Scratch})) {
    if (seq != 0) return fail("(6X,'Illegal raf - number for array :',A,/)");
    if (s != 0) clearWords(bk.keyraf, s, kRowWords);
  }
  DMSREL(ws, nm, 0);
  if (DMSERR(ws) < 0) return fail("");
}

int32_t ARGTIP(WorkSpace ws, std::string_view name, int32_t unit, int32_t& ierr) {
  bool reached = false;
  return pointerQuery(ws, name, unit, unit > 5, "(/,2X,'*** ERROR IN ARGTIP ***')", ierr, reached);
}
int32_t ARGTIP(ConstWorkSpace ws, std::string_view name, int32_t unit, int32_t& ierr) {
  bool reached = false;
  return pointerQuery(ws, name, unit, unit > 5, "(/,2X,'*** ERROR IN ARGTIP ***')", ierr, reached);
}

void ARPOIN(WorkSpace ws, std::string_view name, int32_t& ptr, int32_t unit, int32_t& ierr) {
  bool reached = false;
  // Unlike ARGTIP, which writes only to units above 5, this passes true and reports on whatever
  // unit it is given.
  int32_t p = pointerQuery(ws, name, unit, true, "(/,2X,'*** ERROR IN ARPOIN ***')", ierr, reached);
  if (reached) ptr = p;
}
void ARPOIN(ConstWorkSpace ws, std::string_view name, int32_t& ptr, int32_t unit, int32_t& ierr) {
  bool reached = false;
  int32_t p = pointerQuery(ws, name, unit, true, "(/,2X,'*** ERROR IN ARPOIN ***')", ierr, reached);
  if (reached) ptr = p;
}

int32_t ARSIZE(WorkSpace ws, std::string_view name, int32_t unit, int32_t& ierr) {
  auto fail = [&]() {
    failRoutine(unit, "ARSIZE", ierr);
    return 0;
  };
  int32_t num = 0, e = 0;
  ARNUMB(ws, name, num, unit, e);
  if (e < 0) return fail();
  detail::BookKeeping bk;
  if (!detail::bookKeeping(ws, bk)) return fail();
  // The length is in elements as booked, not in words, and comes from the row rather than the
  // kernel. Number 0 gives 0 without lowering ierr.
  return num == 0 ? 0 : detail::rowWord(bk.keyraf, num, bk.rowLength, kr::kLength);
}

void ARNUMB(WorkSpace ws, std::string_view name, int32_t& num, int32_t unit, int32_t& ierr) {
  num = DMSNUM(ws, fxtrim(name), 0);
  if (DMSERR(ws) < 0) {
    failRoutine(unit, "ARNUMB", ierr);
  }
}

// Both ends are inclusive: capacity 1000 with next free word 801 leaves 200 words.
int64_t IWFREE(ConstWorkSpace ws) { return int64_t{DMSCTL(ws, dmsctl::kCapacity)} - DMSCTL(ws, dmsctl::kNextFree) + 1; }

// ---- book-keeping rows -----------------------------------------------------------------------

void ARINFO(WorkSpace keyraf, int32_t n, std::string_view cls, std::string_view typ, int64_t length, int32_t words,
            int32_t rowLength, WorkSpace numraf, int64_t ptr, int32_t unit, int32_t& status) {
  writeRow(RowWriter::Info, keyraf, n, cls, typ, length, words, rowLength, numraf, ptr, unit, status);
}

void ARUPDA(WorkSpace keyraf, int32_t n, std::string_view cls, std::string_view typ, int64_t length, int32_t words,
            WorkSpace numraf, int32_t rowLength, int64_t ptr, int32_t unit, int32_t& status) {
  // ARUPDA takes numraf before rowLength and ARINFO the other way round; both end in the same
  // order here.
  writeRow(RowWriter::Update, keyraf, n, cls, typ, length, words, rowLength, numraf, ptr, unit, status);
}

void ARINIT(WorkSpace ws, std::span<const std::string_view> arntab, int32_t namlen, int32_t nmax, int32_t numOpt,
            int32_t unit, int32_t& ierr) {
  expects(nmax <= static_cast<int64_t>(arntab.size()), "ARINIT: NMAX within the table");
  ArState& st = arState();
  st.initStatus = 0;
  st.initText.clear();
  const bool explicitNumbers = numOpt != 1;
  auto body = [&]() -> bool {
    if (namlen > 8) return false;
    DMSANN(ws, explicitNumbers ? 0 : 1, 0, 0);
    if (DMSERR(ws) < 0) return false;
    const int64_t required = int64_t{nmax} + 3, available = DMSCTL(ws, dmsctl::kNumbers);
    if (required > available) {
      failRoutine(unit, "ARINIT", ierr);
      wrfmt(unit, "(/,6X,'DMS initiated with too few array_numbers ',/,6X,'Required : ',I8,/,6X,'Available: ',I8)",
            required, available);
      st.initStatus = -1;
      // True although the set-up failed: this case has written its own message and status, and
      // false would replace them with the general error below.
      return true;
    }
    // Slot k names array k: its first min(namlen, 8) characters, trailing blanks removed.
    auto slot = [&](int32_t k) {
      std::string_view s = arntab[static_cast<std::size_t>(k - 1)];
      return fxtrim(s.substr(0, static_cast<std::size_t>(std::max(namlen, 0))));
    };
    const struct {
      std::string_view name;
      int32_t a;
    } own[] = {{kNumraf, nr::kWords}, {kKeyraf, (nmax + 3) * kRowWords}, {kIarrnm, 2 * nmax + 6}};
    if (explicitNumbers) {
      detail::NameIndex index;
      index.reserve(static_cast<std::size_t>(std::max(nmax, 0)) + 3);
      // Table names get numbers from 11 up to nmax, equal to their slots, and blank slots are
      // passed over. Length 0 and element size 10 mark them as not yet booked, which book and
      // pointerQuery test for.
      for (int32_t k = 11; k <= nmax; ++k)
        if (!slot(k).empty()) detail::defineIndexed(ws, slot(k), k, 0, 10, 0, index);
      // The book-keeping arrays take the numbers just after the table: 201, 202 and 203 for nmax
      // 200.
      for (int32_t j = 0; j < 3; ++j) detail::defineIndexed(ws, own[j].name, nmax + 1 + j, own[j].a, 1, 0, index);
    } else {
      for (const auto& o : own) DMSDEF(ws, o.name, 0, o.a, 1, 0);
    }
    if (DMSERR(ws) < 0) return false;

    // A work space too small for the three leaves them without storage (the kernel has said so).
    int32_t p[3] = {};
    for (int j = 0; j < 3; ++j) p[j] = DMSPTR(ws, own[j].name, 0);
    if (p[0] <= 0 || p[1] <= 0 || p[2] <= 0 || DMSERR(ws) < 0) return false;
    detail::BookKeeping bk;
    if (!detail::bookKeeping(ws, bk)) return false;
    for (int j = 0; j < 3; ++j) {
      const WorkSpace v = j == 0 ? bk.numraf : j == 1 ? bk.keyraf : bk.iarrnm;
      if (v.nwords() < own[j].a) return false;
    }
    // The rows must start at zero, because book takes a zero type word as a row not yet used and
    // the counters are raised from what they hold.
    clearWords(bk.numraf, 1, bk.numraf.nwords());
    clearWords(bk.keyraf, 1, bk.keyraf.nwords());
    clearWords(bk.iarrnm, 1, bk.iarrnm.nwords());
    bk.numraf.IWA(nr::kOnceCount) = 1;
    bk.numraf.IWA(nr::kRowLength) = kRowWords;
    bk.numraf.IWA(nr::kRowCount) = nmax + 3;
    bk.numraf.IWA(nr::kNameLength) = namlen;
    bk.numraf.IWA(nr::kKeyBase) = 100;
    bk.numraf.IWA(nr::kPointerDivisor) = 100;
    int32_t rs = 0;
    for (int j = 0; j < 3; ++j) {
      // The counter goes up before each ARINFO call, so NUMRAF, KEYRAF and IARRNM get once numbers
      // 1, 2 and 3.
      if (j > 0) bk.numraf.IWA(nr::kOnceCount) = j + 1;
      int32_t num = DMSNUM(ws, own[j].name, 0);
      ARINFO(bk.keyraf, num, "-AR-", "IN", own[j].a, 1, kRowWords, bk.numraf, p[j], unit, rs);
      if (rs < 0) return false;
    }
    // The packed name of array k in IARRNM words 2k-1, 2k; false when they lie outside it.
    auto storePacked = [&](int32_t k, std::string_view nm) {
      if (k < 1 || 2 * int64_t{k} > bk.iarrnm.nwords()) return false;
      int32_t w1 = 0, w2 = 0;
      detail::packName(nm, false, w1, w2);
      bk.iarrnm.IWA(2 * int64_t{k} - 1) = w1;
      bk.iarrnm.IWA(2 * int64_t{k}) = w2;
      return true;
    };
    if (explicitNumbers)
      for (int32_t k = 11; k <= nmax; ++k)
        if (!slot(k).empty() && !storePacked(k, slot(k))) return false;
    for (const auto& o : own)
      if (!storePacked(DMSNUM(ws, o.name, 0), o.name)) return false;
    return DMSERR(ws) >= 0;
  };
  if (!body()) {
    ierr = -1;
    st.initStatus = -1;
    st.initText = "*** ERROR IN ARINIT ***";
  }
  if (ierr < 0) MSGSTO(unit, st.initStatus, fxtext(st.initText, kTextLength));
}

int64_t ARKKEY(int32_t n, int32_t step, ConstWorkSpace numraf, ConstWorkSpace keyraf) {
  const int64_t n4 = word(numraf, nr::kDbOnceCount), n5 = word(numraf, nr::kDbResultCount),
                n6 = word(numraf, nr::kDbRestartCount), base = word(numraf, nr::kKeyBase);
  // The layout of keys follows the kDb counts, not the counters raised by booking. Without any
  // such counts there is no key, and 0 says so.
  if (n4 + n5 + n6 <= 0) return 0;
  const int32_t r = word(numraf, nr::kRowLength);
  const int32_t cls = detail::rowWord(keyraf, n, r, kr::kClass);
  const int64_t s1 = detail::rowWord(keyraf, n, r, kr::kOnceSeq), s2 = detail::rowWord(keyraf, n, r, kr::kResultSeq),
                s3 = detail::rowWord(keyraf, n, r, kr::kRestartSeq);
  if (step <= 0) return storedOnce(cls) ? base + s1 : 0;
  if (storedOnceOnly(cls)) return base + s1;
  // Once keys come first, then one block per step with results before restarts. With base 100 and
  // counts 20, 5 and 3, step 2 has block 100 + 20 + 8 = 128, so result number 4 has key 132 and
  // restart number 2 has key 128 + 5 + 2 = 135.
  const int64_t block = base + n4 + (n5 + n6) * (int64_t{step} - 1);
  if (storedPerStepResult(cls)) return block + s2;
  if (storedPerStepRestart(cls)) return block + n5 + s3;
  return 0;
}

void ARKSEQ(int32_t n, ConstWorkSpace numraf, ConstWorkSpace keyraf, int32_t& s1, int32_t& s2, int32_t& s3) {
  const int32_t r = word(numraf, nr::kRowLength);
  s1 = detail::rowWord(keyraf, n, r, kr::kOnceSeq);
  s2 = detail::rowWord(keyraf, n, r, kr::kResultSeq);
  s3 = detail::rowWord(keyraf, n, r, kr::kRestartSeq);
}

void ARKDEC(int32_t n, ConstWorkSpace numraf, ConstWorkSpace keyraf, int32_t& type, int32_t& words, int32_t& length,
            int32_t& cls, int32_t& single) {
  const int32_t r = word(numraf, nr::kRowLength);
  type = detail::rowWord(keyraf, n, r, kr::kType);
  words = detail::rowWord(keyraf, n, r, kr::kElementWords);
  length = detail::rowWord(keyraf, n, r, kr::kLength);
  cls = detail::rowWord(keyraf, n, r, kr::kClass);
  single = detail::rowWord(keyraf, n, r, kr::kSingle);
}

void ARKEYS(WorkSpace ws, std::string_view name, int32_t step, ArKeys& keys, int32_t unit, int32_t& ierr) {
  keys = ArKeys{};
  int32_t num = 0, e = 0;
  ARNUMB(ws, name, num, unit, e);
  detail::BookKeeping bk;
  if (e < 0 || !detail::bookKeeping(ws, bk)) {
    failRoutine(unit, "ARKEYS", ierr);
    return;
  }
  // A name without a number is not an error: the keys stay at their defaults and ierr is
  // unchanged.
  if (num == 0) return;
  ARKDEC(num, bk.numraf, bk.keyraf, keys.type, keys.words, keys.length, keys.cls, keys.single);
  ARKSEQ(num, bk.numraf, bk.keyraf, keys.seq[0], keys.seq[1], keys.seq[2]);
  keys.key = ARKKEY(num, step, bk.numraf, bk.keyraf);
  keys.typText = std::string(arrayTypeText(keys.type, keys.single));
  keys.clsText = std::string(storeClassText(keys.cls));
}

int32_t ARKWRD(WorkSpace ws, std::string_view name, int32_t k, int32_t unit, int32_t& /*ierr: never changed*/) {
  if (fxtrim(fxtext(name, 6)).empty()) return 0;
  int32_t e = 0, pk = 0, num = 0;
  ARPOIN(ws, kKeyraf, pk, unit, e);
  if (e < 0) return 0;
  ARNUMB(ws, name, num, unit, e);
  if (e < 0) return 0;
  const int32_t r = ARNRAF(ws, nr::kRowLength);
  // Only the words from kType to kClass can be asked for. Refusals and failures alike return 0,
  // which a caller cannot tell from a stored 0.
  if (k < kr::kType || k > kr::kClass || num == 0) return 0;
  detail::BookKeeping bk;
  if (!detail::bookKeeping(ws, bk)) return 0;
  return detail::rowWord(bk.keyraf, num, r, k);
}

int32_t ARNRAF(WorkSpace ws, int32_t k) {
  int32_t e = 0, p = 0;
  ARPOIN(ws, kNumraf, p, 6, e);
  if (e < 0 || p <= 0) return 0;
  int32_t a = 0, b = 0, c = 0;
  detail::arrayProps(ws, kNumraf, a, b, c);
  // Both the pointer and k count from 1, so k = 3 with pointer 501 reads word 503. The range is
  // tested against the array's length and against the block.
  return k >= 1 && k <= a && p - 1 + int64_t{k} <= ws.nwords() ? ws.IWA(p - 1 + int64_t{k}) : 0;
}

}  // namespace dms
