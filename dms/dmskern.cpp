// DMS kernel: layout, names, allocation, release with compaction and the kernel messages.
#include "dms/dmskern.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "dms/controlwords.h"
#include "dms/failure.h"
#include "dms/recfmt.h"

namespace dms {

namespace {

// Keeps named arrays and their book-keeping inside one block of 4-byte words. DMSOPN_32 lays out
// the header and the property vectors and has to come first; DMSANN then puts the name table right
// behind them, before any storage is taken. DMSDEF ties a name to an array number, an element
// count and an element size, DMSPTR gives the array storage on the first request, and DMSREL takes
// it back by sliding later arrays down. The state lives in the block itself, so each call wraps it
// in a fresh KView, and failures lower a counter or status instead of throwing.
constexpr int64_t kFirstData = 11;  // array numbers 1..10 are the kernel's own
constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();

namespace hd = wshead;

// The kernel's view of a work space: 1-based words, reads outside the block give 0 and writes
// outside it are refused, so a corrupt header can never reach outside the block. A read-only
// or silent view keeps the error count of the call to itself and writes no message.
class KView {
 public:
  explicit KView(WorkSpace ws) : w_(ws), r_(ws), ro_(false) {}
  // With a const block w_ stays default-constructed, so ro_ is what keeps set() and lowerCounter()
  // from writing through it.
  explicit KView(ConstWorkSpace ws, bool silent = false) : r_(ws), ro_(true), silent_(silent) {}

  int64_t size() const { return r_.nwords(); }
  bool has(int64_t k) const { return k >= 1 && k <= size(); }
  bool readOnly() const { return ro_; }
  int32_t get(int64_t k) const { return has(k) ? r_.IWA(k) : 0; }
  // Stores v at word k; false when the view is read-only, k lies outside it or v does not fit
  // a word (only a corrupt header leads there).
  bool set(int64_t k, int64_t v) {
    if (ro_ || !has(k) || v < kMin32 || v > std::numeric_limits<int32_t>::max()) return false;
    w_.IWA(k) = static_cast<int32_t>(v);
    return true;
  }
  WorkSpace ws() const { return w_; }

  // Error counter (header word 3) and its lowering; it never wraps back to positive.
  int32_t counter() const { return clamp32(int64_t{get(hd::kErrorCount)} + delta_); }
  // A writable, non-silent view lowers header word 3 itself. Other views, and blocks too short to
  // have that word, count in delta_, which is gone when the view ends.
  void lowerCounter() {
    if (!silent_ && !ro_ && has(hd::kErrorCount)) {
      int32_t c = get(hd::kErrorCount);
      lowerError(c);
      w_.IWA(hd::kErrorCount) = c;
    } else if (delta_ > kMin32) {
      --delta_;
    }
  }
  // Only silence suppresses messages. A read-only view that is not silent still returns the
  // header's unit, so a lookup through a const work space can write messages although it leaves
  // the header's error count alone.
  int32_t unit() const { return silent_ ? 0 : get(hd::kMessageUnit); }

  // L (header word 6), never more than the three vectors of the block can hold.
  int64_t L() const { return std::min<int64_t>(get(hd::kNumbers), (size() - 1) / 3); }
  // The three vectors lie one after the other from word 1: counts, sizes, first words. With L =
  // 20, array 11 has its count in word 11, its size in word 31 and its first word in word 51. The
  // header is thus the counts of arrays 1 to 10.
  int64_t A(int64_t i) const { return get(i); }
  int64_t B(int64_t i) const { return get(L() + i); }
  int64_t C(int64_t i) const { return get(2 * L() + i); }
  bool setA(int64_t i, int64_t v) { return set(i, v); }
  bool setB(int64_t i, int64_t v) { return set(L() + i, v); }
  bool setC(int64_t i, int64_t v) { return set(2 * L() + i, v); }
  // The offset is read from header word 1 each time. DMSOPN_32 sets it to 2L, so MCM(k) shares its
  // word with C(k) for the kernel's own numbers.
  int64_t mcm(int64_t k) const { return get(int64_t{get(hd::kMcmOffset)} + k); }
  bool setMcm(int64_t k, int64_t v) { return set(int64_t{get(hd::kMcmOffset)} + k, v); }
  // Name table word k (0 while there is no table).
  int64_t nt0() const { return mcm(mcm::kNameTable); }
  // Word 1 of the table is the word nt0() itself, hence the - 1. Without a table the result is 0,
  // which reads as explicit numbering and no folding.
  int64_t NT(int64_t k) const { return nt0() > 0 ? get(nt0() + k - 1) : 0; }
  bool setNT(int64_t k, int64_t v) { return nt0() > 0 && set(nt0() + k - 1, v); }

  // Name-level message; counts codes below 50.
  void msg1(int32_t code, std::string_view name, int64_t value, int32_t label) {
    // DMSMS1 lowers a local count rather than the header word, so that lowerCounter() decides
    // whether the block may be written.
    int32_t c = 0;
    DMSMS1(code, name, value, label, unit(), c);
    if (c < 0) lowerCounter();
  }
  // Storage-level message; never counts.
  void msg2(int32_t code, int64_t v1, int64_t v2, int64_t v3, int32_t label) const {
    DMSMS2(code, v1, v2, v3, label, unit());
  }

 private:
  static int32_t clamp32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, kMin32, std::numeric_limits<int32_t>::max()));
  }
  WorkSpace w_;
  ConstWorkSpace r_;
  bool ro_;
  bool silent_ = false;
  int64_t delta_ = 0;
};

// Capacity usable for storage: MCM(2), never beyond the block, and leaving room for the next
// free word to stay a 4-byte value.
int64_t capacity(const KView& v) {
  // The limit of 2^31 - 2 matters because alc stores the word after the last one used, at most
  // capacity + 1, as the next free word.
  return std::min<int64_t>({v.mcm(mcm::kCapacity), v.size(), std::numeric_limits<int32_t>::max() - 1});
}

// Smallest word c >= f with c - 1 divisible by b, so that the array starts on an element boundary
// when the whole block is seen as b-word elements. For b = 5, f = 12 gives 5 * ((11 + 4) / 5) + 1
// = 16, while f = 11 stays 11.
int64_t alignUp(int64_t f, int64_t b) { return b * ((f - 1 + b - 1) / b) + 1; }

// Packs with the table's name option; a failure is written as message 11 or 12.
int pak(KView& v, std::string_view name, int32_t label, int32_t& w1, int32_t& w2) {
  // Before DMSANN there is no name option to read, so names are packed as they stand.
  bool fold = v.nt0() > 0 && v.NT(nametab::kNameOption) == 1;
  int rc = detail::packName(name, fold, w1, w2);
  if (rc != 0) v.msg1(rc, name, 0, label);
  return rc;
}

// First array number 11..NT(3) holding the packed pair; 0 for none and for the empty name.
int32_t find(const KView& v, int32_t w1, int32_t w2) {
  // Unnamed slots of the table hold the pair 0, 0 as well, so a search for the empty name would
  // hit the first of them.
  if (w1 == 0 && w2 == 0) return 0;
  int64_t nt = v.nt0();
  if (nt <= 0) return 0;
  int64_t top = std::min<int64_t>(v.NT(nametab::kHighest), v.L());
  // Name i ends at word nt + 2i - 1, which has to be at most size(); solved for i this gives the
  // bound.
  top = std::min<int64_t>(top, (v.size() - nt + 1) / 2);  // never beyond the block
  // The scan starts at 11 also because the table's three control words occupy the slots of numbers
  // 1 and 2. The first match wins.
  for (int64_t i = kFirstData; i <= top; ++i) {
    const int64_t at = nt + nametab::nameWord(i) - 1;
    if (v.get(at) == w1 && v.get(at + 1) == w2) return static_cast<int32_t>(i);
  }
  return 0;
}

// Number of a name as DMSNUM gives it: a packing error adds message 51 and gives 0.
int32_t number(KView& v, std::string_view name, int32_t label) {
  int32_t w1 = 0, w2 = 0;
  if (pak(v, name, label, w1, w2) != 0) {
    // Message 51 only adds the array's name to the report; codes from 50 up do not count, so the
    // failure is counted once, by pak.
    v.msg1(51, name, 0, label);
    return 0;
  }
  return find(v, w1, w2);
}

// Unpacks one word's four groups into name from position count; 1 at the end of the name,
// 0 to go on, -1 after message 13.
int unpackWord(KView& v, int32_t w, int32_t label, std::string& name, int32_t& count) {
  // Reverses packName: two decimal digits a character, the first character in the highest group.
  // 46493538 splits into 46, 49, 35 and 38, and adding 30 gives L, O, A, D. Group 0 ends the name.
  int64_t rem = w;
  for (int64_t d : {1000000, 10000, 100, 1}) {
    int64_t g = rem / d;
    rem -= g * d;
    if (g == 0) return 1;
    int64_t c = g + 30;
    // Codes 1, 2 and anything above 96 cannot come from packName. The test also catches words too
    // large for four pairs of digits, whose first group exceeds 99, and strongly negative words.
    if (c < 33 || c > 126) {
      v.msg1(13, "", c, label);
      return -1;
    }
    name[static_cast<std::size_t>(count++)] = static_cast<char>(c);
  }
  return 0;
}

// Gives false only after message 13; name then holds the characters decoded so far and count their
// number. A name that ends within the first word never looks at the second, and a second word of 0
// or less means exactly four characters.
bool unp(KView& v, int32_t w1, int32_t w2, int32_t label, std::string& name, int32_t& count) {
  name.assign(8, ' ');
  count = 0;
  int r = unpackWord(v, w1, label, name, count);
  if (r != 0) return r > 0;
  if (w2 <= 0) return true;
  return unpackWord(v, w2, label, name, count) >= 0;
}

// Sets count and size of array i without giving it storage. The size must be 1 to 10 words, a
// count of 0 is allowed, and an array that already has storage is refused, since its extent would
// no longer match the words reserved for it.
void swe(KView& v, int64_t i, int64_t a, int64_t b, int32_t label, int32_t& status) {
  int32_t code = 0;
  int64_t v1 = i, v2 = 0;
  if (i < kFirstData || i > v.L()) code = 11;
  else if (b < 1 || b > 10) code = 12, v1 = b, v2 = i;
  else if (a < 0) code = 26;
  else if (v.C(i) > 0) code = 30;
  // A refused write ends here with code 0: no message, but it is counted and reported in status.
  // msg2 never counts, so the counter is lowered explicitly.
  if (code != 0 || !v.setA(i, a) || !v.setB(i, b)) {
    if (code != 0) v.msg2(code, v1, v2, 0, label);
    v.lowerCounter();
    lowerError(status);
  }
}

// Takes storage for array i at the next free word and returns its pointer, the 1-based index of
// its first element in the block seen as b-word elements. With the next free word 62, size 2 and
// count 5, the array starts at word 63, the next free word becomes 73 and the pointer is (63 - 1)
// / 2 + 1 = 32. On failure ptr keeps its old value and no book-keeping but the error count
// changes.
void alc(KView& v, int64_t i, int32_t& ptr, int32_t label, int32_t& status) {
  auto fail = [&](int32_t code, int64_t v1, int64_t v2, int64_t v3) {
    if (code != 0) v.msg2(code, v1, v2, v3, label);
    v.lowerCounter();
    lowerError(status);
  };
  if (i < kFirstData || i > v.L()) return fail(11, i, 0, 0);
  int64_t a = v.A(i), b = v.B(i), c = v.C(i);
  if (a < 0 || b < 0 || c < 0 || b > 10) return fail(13, 0, 0, 0);
  if (b == 0) return fail(24, i, 0, 0);
  // Asking twice is only a warning: the existing pointer is returned and status is not lowered.
  if (c > 0) {
    v.msg2(1, i, 0, 0, label);
    ptr = static_cast<int32_t>((c - 1) / b + 1);
    return;
  }
  if (v.readOnly()) return fail(0, 0, 0, 0);  // a read-only image cannot take storage
  int64_t f = v.mcm(mcm::kNextFree);
  if (f < 1) return fail(13, 0, 0, 0);
  int64_t cap = capacity(v);
  c = alignUp(f, b);
  // An empty array still takes one word, so its first word is a real position and not 0, which
  // would mean no storage.
  int64_t end = a == 0 ? c + 1 : c + a * b;
  // end is the word after the array, so end = cap + 1 still fits. With a capacity of 70 and end =
  // 73 the last word would be 72, and the message reports 73 - 70 - 1 = 2 words too many.
  if (end > cap + 1) return fail(14, cap, end - cap - 1, i);
  v.setC(i, c);
  v.setMcm(mcm::kNextFree, end);
  v.setMcm(mcm::kHighWater, std::max<int64_t>(v.mcm(mcm::kHighWater), end - 1));
  ptr = static_cast<int32_t>((c - 1) / b + 1);
}

// Shrinks array i to n elements, in place, and closes the gap by sliding down the arrays stored
// behind it. Pointers fetched earlier for those arrays are stale afterwards and must be asked for
// again with DMSPTR. An n equal to the present count changes nothing, a larger one is refused, and
// an array without storage only gets the new count.
void cmp(KView& v, int64_t i, int64_t n, int32_t label, int32_t& status) {
  auto fail = [&](int32_t code, int64_t v1) {
    v.msg2(code, v1, 0, 0, label);
    v.lowerCounter();
    lowerError(status);
  };
  int64_t L = v.L();
  if (i < kFirstData || i > L) return fail(11, i);
  if (n < 0) return fail(26, i);
  int64_t a = v.A(i);
  if (n > a) return fail(27, i);
  if (n == a) return;
  int64_t c = v.C(i);
  if (c == 0) {
    v.setA(i, n);
    return;
  }
  int64_t b = v.B(i);
  if (b <= 0 || c < 0) return fail(13, 0);
  int64_t f = v.mcm(mcm::kNextFree);
  // First word no longer needed by array i, and from here on the lowest word the next array may be
  // moved to. With c = 61, size 2 and n = 2 it is 65.
  int64_t g = c + n * b;
  int64_t kmax = 0;
  // Highest number with a size, so the collecting loop below can stop there instead of running to
  // L.
  for (int64_t k = L; k >= kFirstData; --k)
    if (v.B(k) > 0) {
      kmax = k;
      break;
    }
  if (kmax == 0) return fail(13, 0);
  // The arrays behind G in the order of their first words (equal first words: lower number
  // first). G only grows, so one sorted pass moves each of them once, lowest first.
  std::vector<std::pair<int64_t, int64_t>> behind;
  for (int64_t k = kFirstData; k <= kmax; ++k)
    if (v.C(k) > g) behind.emplace_back(v.C(k), k);
  std::sort(behind.begin(), behind.end());
  WorkSpace ws = v.ws();
  for (const auto& [cm, m] : behind) {
    if (cm <= g) continue;
    int64_t bm = v.B(m), am = v.A(m);
    if (bm <= 0 || am < 0) return fail(13, 0);
    // Each array keeps its own alignment when it moves. With g = 65, an array of 5-word elements
    // at word 71 goes to word 66, leaving word 65 unused.
    int64_t nm = alignUp(g, bm);
    // The freed words can vanish in the alignment: with g = 65, an array of 10-word elements at
    // word 71 aligns to 71 again.
    if (nm == cm) return;  // nothing can move lower: stop at once
    // A target above the present position means the first words or sizes contradict each other,
    // and the move would overwrite storage further up.
    if (nm > cm) return fail(13, 0);
    int64_t words = am * bm;
    if (cm - 1 + words > v.size()) return fail(13, 0);
    // Old and new place may overlap, for instance 20 words going from 71 to 66, so memcpy would
    // not do. Going from the lowest array up, the target covers only words already given up or the
    // array's own.
    if (words > 0) std::memmove(ws.bytes(nm, words), ws.bytes(cm, words), static_cast<std::size_t>(words) * 4);
    v.setC(m, nm);
    g = nm + words;
  }
  // Header word 5 is 0 when the open cleared the whole block; the words falling free, g up to the
  // old next free word - 1, are then zeroed again. The end is clipped to the block in case the old
  // next free word was corrupt.
  if (v.get(hd::kBookCleared) == 0 && g < f) {
    int64_t last = std::min<int64_t>(f - 1, v.size());
    if (last >= g) std::memset(ws.bytes(g, last - g + 1), 0, static_cast<std::size_t>(last - g + 1) * 4);
  }
  // Reached only when the pass has run to its end, because g is the new next free word only after
  // the last array has been placed.
  v.setMcm(mcm::kNextFree, g);
  v.setA(i, n);
}

// Storage is given lazily: the first request for a defined array allocates it through alc, later
// ones compute the pointer from the stored first word. 0 means failure. Through a const work space
// an array that has no storage yet also gives 0, since alc refuses read-only views.
int32_t ptr(KView& v, std::string_view name, int32_t label) {
  int32_t w1 = 0, w2 = 0;
  if (pak(v, name, label, w1, w2) != 0) {
    v.msg1(51, name, 0, label);
    return 0;
  }
  int64_t i = find(v, w1, w2);
  if (i < kFirstData || i > v.NT(nametab::kHighest) || v.B(i) == 0) {
    v.msg1(24, name, 0, label);
    return 0;
  }
  int64_t a = v.A(i), b = v.B(i), c = v.C(i);
  if (c == 0) {
    int32_t p = 0, st = 0;
    alc(v, i, p, label, st);
    if (st < 0) {
      v.msg1(51, name, 0, label);
      return 0;
    }
    return p;
  }
  // Storage that is misaligned or does not lie inside the block is corrupt book-keeping.
  if (b < 1 || b > 10 || c < 1 || a < 0 || (c - 1) % b != 0 || c - 1 + std::max<int64_t>(a * b, 1) > v.size()) {
    v.msg1(25, name, 0, label);
    return 0;
  }
  return static_cast<int32_t>((c - 1) / b + 1);
}

// The units digit tells the naming: 1 implicit numbering, 2 explicit numbering, 3 no name table.
// 10 is added with the secondary-storage option, so 12 is explicit numbering with that option. A
// next number that is neither 0 nor at least 11, or a negative header word, counts as corrupt and
// leaves 0 or 10.
int32_t opt(KView& v) {
  int64_t h9 = v.get(hd::kSecondary), nt = v.nt0();
  int32_t add = h9 > 0 ? 10 : 0;
  if (h9 >= 0 && nt == 0) return 3 + add;
  if (h9 >= 0 && nt > 0) {
    int64_t nt1 = v.NT(nametab::kNextNumber);
    if (nt1 >= kFirstData) return 1 + add;
    if (nt1 == 0) return 2 + add;
  }
  v.msg2(13, 0, 0, 0, 0);
  v.lowerCounter();
  return add;
}

// Owner of a packed pair: from the index when one is kept, else by scanning the table.
int32_t owner(const KView& v, int32_t w1, int32_t w2, const detail::NameIndex* index) {
  if (index == nullptr) return find(v, w1, w2);
  if (w1 == 0 && w2 == 0) return 0;
  auto it = index->find(detail::packedKey(w1, w2));
  return it == index->end() ? 0 : it->second;
}

// Writes the packed name of array n and keeps the index, if given, in step with it. The old pair
// has to be read before it is overwritten, and its entry is erased only if it belongs to n. As in
// find, the empty name is never entered.
void storeName(KView& v, int64_t n, int32_t w1, int32_t w2, detail::NameIndex* index) {
  if (index != nullptr) {
    auto old = index->find(detail::packedKey(static_cast<int32_t>(v.NT(nametab::nameWord(n))),
                                             static_cast<int32_t>(v.NT(nametab::nameWord(n) + 1))));
    if (old != index->end() && old->second == n) index->erase(old);
    if (w1 != 0 || w2 != 0) index->emplace(detail::packedKey(w1, w2), static_cast<int32_t>(n));
  }
  v.setNT(nametab::nameWord(n), w1);
  v.setNT(nametab::nameWord(n) + 1, w2);
}

// With n = 0 the array gets the table's next number. Any other n names the array directly: it
// defines a new array only under explicit numbering, but may redefine or rename an existing one
// under either.
void def(KView& v, std::string_view name, int64_t n, int64_t a, int64_t b, int32_t label, detail::NameIndex* index) {
  int32_t w1 = 0, w2 = 0;
  if (pak(v, name, label, w1, w2) != 0) {
    v.msg1(51, name, 0, label);
    return;
  }
  int64_t L = v.L();
  if (n == 0) {
    int64_t k = v.NT(nametab::kNextNumber);
    if (k < kFirstData) return v.msg1(16, name, 0, label);
    if (k > L) return v.msg1(18, name, L, label);
    if (int32_t f = owner(v, w1, w2, index); f > 0) return v.msg1(17, name, f, label);
    // swe goes first, so a refused count or size leaves the name table alone and does not use up
    // the number k.
    int32_t st = 0;
    swe(v, k, a, b, label, st);
    if (st < 0) return;
    storeName(v, k, w1, w2, index);
    v.setNT(nametab::kHighest, k);
    v.setNT(nametab::kNextNumber, k + 1);
    return;
  }
  if (n <= 10 || n > L) return v.msg1(21, name, n, label);
  if (v.nt0() <= 0) return v.msg1(19, name, 0, label);  // no name table to hold the name
  // The size tells whether number n is defined, 0 meaning not yet. It is kept here because swe
  // overwrites it and the last step still needs the old value.
  int64_t bn = v.B(n);
  if (bn < 0) return v.msg1(20, name, 0, label);
  if (bn == 0 && v.NT(nametab::kNextNumber) != 0) return v.msg1(19, name, 0, label);
  // A redefinition may keep its own name; a new array may not take a name that is already in the
  // table.
  if (int32_t f = owner(v, w1, w2, index); f > 0 && (bn == 0 || f != n)) return v.msg1(17, name, f, label);
  int32_t st = 0;
  swe(v, n, a, b, label, st);
  if (st < 0) return v.msg1(51, name, 0, label);
  storeName(v, n, w1, w2, index);
  if (bn == 0) v.setNT(nametab::kHighest, std::max<int64_t>(v.NT(nametab::kHighest), n));
}

// Gives the storage back but keeps the definition, so a later DMSPTR allocates the array anew with
// the same count and size. Shrinking to 0 elements does the compaction; as that can set the count
// to 0, the count is saved before and put back after.
void rel(KView& v, std::string_view name, int32_t label) {
  int64_t i = number(v, name, label);
  if (i <= 10) return v.msg1(22, name, 0, label);
  int64_t a = v.A(i);
  int32_t st = 0;
  cmp(v, i, 0, label, st);
  if (st < 0) return v.msg1(51, name, 0, label);
  v.setA(i, a);
  v.setC(i, 0);
}

// An illegal number leaves name and count as they were. An unused number has packed words of 0 and
// gives a blank name with count 0, without a message. If decoding fails, message 51 shows the
// characters obtained so far.
void gnm(KView& v, int64_t n, int32_t label, std::string& name, int32_t& count) {
  if (n < kFirstData || n > v.L()) return v.msg1(23, "", n, label);
  if (!unp(v, static_cast<int32_t>(v.NT(nametab::nameWord(n))), static_cast<int32_t>(v.NT(nametab::nameWord(n) + 1)),
           label, name, count))
    v.msg1(51, name.substr(0, static_cast<std::size_t>(count)), 0, label);
}

// Layouts of the kernel messages.
constexpr std::string_view kErrHead = "(/,/,/,' *** ERROR return from a  K O R  library routine')";
constexpr std::string_view kWarnHead = "(/,/,/,' *** WARNING from a  K O R  library routine')";
constexpr std::string_view kLabelLine = "(5X,'Detected by a DMS-routine called with label',I6)";
constexpr std::string_view kDefineLine = "(5X,'Array  ',A,'  cannot be defined/redefined')";

enum class Arg { None, Name, Value };
struct Ms1Row {
  int32_t code;
  bool defineLine;  // the line "Array ... cannot be defined/redefined" comes first
  std::string_view layout;
  Arg arg;
  bool labelLine;
};
constexpr Ms1Row kMs1[] = {
    {11, false, "(5X,'Array name  ',A,'  is too long')", Arg::Name, true},
    {12, false, "(5X,'Illegal character encountered in array name  ',A)", Arg::Name, true},
    {13, false,
     "(5X,'Illegal \"character number\" ( =',I10,' ) encountered',/,5X,'during conversion from numbers to name - "
     "corrupt data?')",
     Arg::Value, true},
    {14, false,
     "(5X,'Subroutine DMSANN is called out of order',/,5X,'(or the DMS \"book-keeping-system\" is corrupt)')",
     Arg::None, false},
    {15, false,
     "(5X,'The DMS \"book-keeping-system\" exceeds available',/,5X,'storage space in work array by ',I6,' words')",
     Arg::Value, true},
    {16, true, "(5X,'Implicit numbering is requested, but not specified')", Arg::None, true},
    {17, true, "(5X,'The array name already exists (for array no.',I5,')')", Arg::Value, true},
    {18, true, "(5X,'Maximum number of data arrays ( =',I4,' ) has alreadybeen defined')", Arg::Value, true},
    {19, true, "(5X,'Explicit numbering is requested, but not specified')", Arg::None, true},
    {20, true, "(5X,'The DMS \"book-keeping-system\" is corrupt')", Arg::None, true},
    {21, true, "(5X,'Illegal array number ( =',I5,' ) requested')", Arg::Value, true},
    {22, false, "(5X,'Storage allocation/release attempted for a non-',/,5X,'existing array (',A,')')", Arg::Name,
     true},
    {23, false, "(5X,'Name requested for an illegal array number (=',I5,')')", Arg::Value, true},
    {24, false, "(5X,'Pointer requested for an undefined array (',A,')')", Arg::Name, true},
    {25, false, "(5X,'Inconsistent (corrupt) DMS-info for array ',A)", Arg::Name, true},
    {26, false, "(5X,'Attempt to assign a secondary storage file to a non-',/,5X,'existing array (',A,')')",
     Arg::Name, true},
    {27, false, "(5X,'Attempt to transfer a non-existing array (',A,')',/,5X,'to/from file')", Arg::Name, true},
    {28, false, "(5X,'Attempt to retrieve an element from a non-existing',/,5X,'array (',A,')')", Arg::Name, false},
    {29, false, "(5X,'Attempt to introduce an element into a non-existing',/,5X,'array (',A,')')", Arg::Name,
     true},
    {51, false, "(5X,'Occured for array  ',A)", Arg::Name, false},
};

struct Ms2Row {
  int32_t code;
  std::string_view layout;
  int nvals;
};
constexpr Ms2Row kMs2[] = {
    {1, "(5X,'Primary storage requested for an array (no.',I5,' )',/,5X,'already occupying storage  -  old storage "
        "used')",
     1},
    {2, "(5X,'File unit no.',I4,' is already defined')", 1},
    {11, "(5X,'Illegal data array number ( =',I6,' ) specified')", 1},
    {12, "(5X,'Illegal number of words per element ( =',I4,' )',/,5X,'specified for array number',I5)", 2},
    {13, "(5X,'The DMS \"book-keeping-system\" (MCM) is corrupt')", 0},
    {14, "(5X,'Available primary (\"core\") storage (of',I8,' words)',/,5X,'exceeded (by',I7,' words) for array "
         "number',I5)",
     3},
    {15, "(5X,'Implicit data array specification is incorrect')", 0},
    {16, "(5X,'Primary storage address requested for',/,5X,'an array ( no.',I5,' ) having no storage')", 1},
    {17, "(5X,'Zero or negative file unit or file address specified')", 0},
    {18, "(5X,'An undefined file unit ( =',I5,' ) is specified')", 1},
    {19, "(5X,'Error during transfer of array number',I5)", 1},
    {20, "(5X,'Incorrect control data (MCM) retrieved from file')", 0},
    {21, "(5X,'Copying :  data array',I6,'  does not exist')", 1},
    {22, "(5X,'Copying :  data array',I6,'  too small')", 1},
    {23, "(5X,'Copying :  data array',I6,' and',I6,' of diff. type')", 2},
    {24, "(5X,'Primary storage allocation attempted for',/,5X,'an undefined array  (no.',I5,' )')", 1},
    {25, "(5X,'Primary storage address requested for',/,5X,'an undefined array  (no.',I5,' )')", 1},
    {26, "(5X,'Negative dimension specified for array number',I5)", 1},
    {27, "(5X,'Negative shrinking (i.e. expansion) attempted',/,5X,'for array number',I5)", 1},
    {28, "(5X,'Maximum number of files (5) already defined')", 0},
    {29, "(5X,'Attempt to merge two existing files')", 0},
    {30, "(5X,'Attempt to redefine an array ( no.',I5,' ) for which',/,5X,'primary storage is already reserved')",
     1},
    {31, "(5X,'Incorrect subroutine reference or corrupt  MCM')", 0},
    {32, "(5X,'Illegal array version number ( =',I6,' ) specified')", 1},
    {33, "(5X,'Attempt to transfer a non-existing data array ( no.',I6,' )',/,5X,'to secondary storage')", 1},
    {34, "(5X,'Attempt to transfer a non-existing data record ( no.',I6,' )',/,5X,'into data array number',I6)",
     2},
};

}  // namespace

namespace detail {

// Packs up to eight characters, four a word, each as its code less 30 in two decimal digits. LOADC
// gives 46493538 for LOAD and 37000000 for C. Codes 33 to 126 become 3 to 96, so 0 is free to mark
// the end and the largest word, 96969696, fits 32 bits. Blanks are refused with 12, so padded
// names must be trimmed first. Both words are 0 after a failure, and also for an empty name, which
// succeeds.
int packName(std::string_view name, bool fold, int32_t& w1, int32_t& w2) {
  w1 = 0;
  w2 = 0;
  if (name.size() > 8) return 11;
  int32_t w[2] = {0, 0};
  int32_t scale = 1000000;
  for (std::size_t i = 0; i < name.size(); ++i) {
    int32_t c = static_cast<unsigned char>(name[i]);
    if (c < 33 || c > 126) return 12;
    if (fold && c >= 'a' && c <= 'z') c -= 32;
    w[i / 4] += (c - 30) * scale;
    // After the fourth character the scale starts again for the second word.
    scale = (i % 4 == 3) ? 1000000 : scale / 100;
  }
  w1 = w[0];
  w2 = w[1];
  return 0;
}

// A silent lookup: no message, no change to the error counter. An unknown or unpackable name
// returns 0 and leaves -1 in a, b and c, which keeps it apart from a defined array whose first
// word is 0.
int32_t arrayProps(ConstWorkSpace ws, std::string_view name, int32_t& a, int32_t& b, int32_t& c) {
  KView v(ws, true);
  a = b = c = -1;
  int32_t w1 = 0, w2 = 0;
  if (packName(name, v.nt0() > 0 && v.NT(nametab::kNameOption) == 1, w1, w2) != 0) return 0;
  int32_t i = find(v, w1, w2);
  if (i == 0) return 0;
  a = static_cast<int32_t>(v.A(i));
  b = static_cast<int32_t>(v.B(i));
  c = static_cast<int32_t>(v.C(i));
  return i;
}

// Does what DMSDEF does but finds name owners through the index instead of scanning the table. The
// index must already hold the names in the block: a name added by DMSDEF is not entered in it, and
// a duplicate would go unnoticed.
void defineIndexed(WorkSpace ws, std::string_view name, int32_t n, int32_t a, int32_t b, int32_t label,
                   NameIndex& index) {
  KView v(ws);
  def(v, name, n, a, b, label, &index);
}

}  // namespace detail

void DMSMS1(int32_t code, std::string_view name, int64_t value, int32_t label, int32_t unit, int32_t& counter) {
  // Counting comes before the unit test, so an error counts even when messages are switched off.
  // Code 51 neither counts nor gets a heading, as it follows another message.
  if (code < 50) lowerError(counter);
  if (unit <= 0) return;
  if (code < 50) wrfmt(unit, kErrHead);
  const Ms1Row* row = nullptr;
  for (const Ms1Row& r : kMs1)
    if (r.code == code) row = &r;
  if (row != nullptr) {
    if (row->defineLine) wrfmt(unit, kDefineLine, name);
    switch (row->arg) {
      case Arg::None: wrfmt(unit, row->layout); break;
      case Arg::Name: wrfmt(unit, row->layout, name); break;
      case Arg::Value: wrfmt(unit, row->layout, value); break;
    }
  }
  // A code not in the table still gets the label line, so the call can be traced.
  if (row == nullptr || row->labelLine) wrfmt(unit, kLabelLine, label);
}

void DMSMS2(int32_t code, int64_t v1, int64_t v2, int64_t v3, int32_t label, int32_t unit) {
  if (unit <= 0) return;
  // Codes up to 10 are warnings, higher ones errors. Neither is counted here; that is left to the
  // caller.
  wrfmt(unit, code > 10 ? kErrHead : kWarnHead);
  for (const Ms2Row& r : kMs2) {
    if (r.code != code) continue;
    if (r.nvals == 0) wrfmt(unit, r.layout);
    if (r.nvals == 1) wrfmt(unit, r.layout, v1);
    if (r.nvals == 2) wrfmt(unit, r.layout, v1, v2);
    if (r.nvals == 3) wrfmt(unit, r.layout, v1, v2, v3);
  }
  if (label != 0) wrfmt(unit, kLabelLine, label);
}

void DMSOPN_32(WorkSpace ws, int32_t nwiwa, int32_t nla, int32_t secondary, int32_t unit, int32_t& ierr) {
  expects(nwiwa <= ws.nwords(), "DMSOPN_32: NWIWA within the work space lent");
  // Widened before negating, because the smallest 32-bit value has no positive counterpart.
  int64_t L = nla < 0 ? -int64_t{nla} : int64_t{nla};
  // First word behind the vectors, and also the smallest block accepted: 61 for L = 20, or 101
  // with the secondary-storage option.
  int64_t nw = (secondary != 0 ? 5 : 3) * L + 1;
  if (L < kFirstData || nwiwa < nw) {
    if (nwiwa >= hd::kErrorCount) {
      int32_t counter = ws.IWA(hd::kErrorCount);
      lowerError(counter);
      ws.IWA(hd::kErrorCount) = counter;
    }
    lowerError(ierr);
    if (unit > 0)
      wrfmt(unit,
            "(/,/,/,' *** ERROR RETURN - K O R LIBRARY ROUTINE DMSOPN_32 **',/,5X,'ILLEGAL PARAMETER(S) : NWIWA, NLA  "
            "=',2I8)",
            nwiwa, nla);
    return;
  }
  // A negative NLA clears only the book-keeping, which saves time on a large block but leaves old
  // contents in the storage area. Word 5 records this for DMSANN and cmp and can be set only after
  // the clearing.
  int64_t clear = nla > 0 ? nwiwa : nw;
  std::memset(ws.bytes(1, clear), 0, static_cast<std::size_t>(clear) * 4);
  if (nla < 0) ws.IWA(hd::kBookCleared) = 1;
  int32_t l = static_cast<int32_t>(L);
  ws.IWA(hd::kMcmOffset) = 2 * l;
  ws.IWA(hd::kBookWords) = static_cast<int32_t>(nw - 1);
  ws.IWA(hd::kMessageUnit) = unit;
  // Array numbers 6 to 8 (10) are the property vectors, each L words of size 1; their first
  // words are MCM(6) to MCM(8) (MCM(10)).
  int32_t nvec = secondary != 0 ? 5 : 3;
  for (int32_t k = hd::kNumbers; k < hd::kNumbers + nvec; ++k) {
    ws.IWA(k) = l;                                   // element count of the vector
    ws.IWA(L + k) = 1;                               // element size
    ws.IWA(2 * L + k) = (k - hd::kNumbers) * l + 1;  // first word
  }
  // MCM's first words lie where the first words of arrays 1 to 5 would be. Those numbers get no
  // storage here, so the words are free for control values. For L = 20 word 41 gets 61, the next
  // free word.
  const int64_t mcm0 = 2 * L;
  ws.IWA(mcm0 + mcm::kNextFree) = static_cast<int32_t>(nw);
  ws.IWA(mcm0 + mcm::kCapacity) = nwiwa;
  ws.IWA(mcm0 + mcm::kHighWater) = static_cast<int32_t>(nw);
}

void DMSANN(WorkSpace ws, int32_t numOpt, int32_t nameOpt, int32_t label) {
  KView v(ws);
  int64_t L = v.L();
  // A next free word beyond the vectors means that storage was taken or a name table exists
  // already. The table has to follow the vectors directly, so either case is refused.
  if (L < kFirstData || v.get(hd::kMcmOffset) != 2 * L ||
      v.mcm(mcm::kNextFree) > 3 * L + 2 * int64_t{v.get(hd::kSecondary)} + 1) {
    v.msg1(14, "", 0, label);
    return;
  }
  // The table takes two words an array number from the next free word on. For L = 20 and s = 61 it
  // fills words 61 to 100, and storage starts at 101.
  int64_t s = v.mcm(mcm::kNextFree);
  int64_t cap = std::min<int64_t>(v.mcm(mcm::kCapacity), v.size());
  if (s + 2 * L - 1 > cap) {
    v.msg1(15, "", s + 2 * L - 1 - cap, label);
    return;
  }
  // Must precede the setNT calls, which refuse to write while MCM(5) is 0.
  v.setMcm(mcm::kNameTable, s);
  v.setMcm(mcm::kNextFree, s + 2 * L);
  if (v.get(hd::kBookCleared) == 1) std::memset(ws.bytes(s, 2 * L), 0, static_cast<std::size_t>(2 * L) * 4);
  // For any other option the word stays 0, which means explicit numbering.
  if (numOpt == 1) v.setNT(nametab::kNextNumber, kFirstData);
  v.setNT(nametab::kNameOption, nameOpt);
  // 10 stands for no array defined yet, so the search in find, which starts at 11, ends at once.
  v.setNT(nametab::kHighest, kFirstData - 1);
  v.set(hd::kBookWords, v.get(hd::kBookWords) + 2 * L);
}

void DMSDEF(WorkSpace ws, std::string_view name, int32_t n, int32_t a, int32_t b, int32_t label) {
  KView v(ws);
  def(v, name, n, a, b, label, nullptr);
}

int32_t DMSNUM(WorkSpace ws, std::string_view name, int32_t label) {
  KView v(ws);
  return number(v, name, label);
}
// Finds the same number as the writable form and may write the same messages, but leaves the error
// counter in the block unchanged.
int32_t DMSNUM(ConstWorkSpace ws, std::string_view name, int32_t label) {
  KView v(ws);
  return number(v, name, label);
}

void DMSGNM(WorkSpace ws, int32_t n, int32_t label, std::string& name, int32_t& count) {
  KView v(ws);
  gnm(v, n, label, name, count);
}
void DMSGNM(ConstWorkSpace ws, int32_t n, int32_t label, std::string& name, int32_t& count) {
  KView v(ws);
  gnm(v, n, label, name, count);
}

// -1 means that the name is unknown or cannot be packed, 0 also that the code is unknown. The
// lookup is silent, so it can serve to test whether an array exists.
int32_t DMSPRP(ConstWorkSpace ws, std::string_view name, int32_t code) {
  KView v(ws, true);
  int32_t w1 = 0, w2 = 0;
  if (detail::packName(name, v.nt0() > 0 && v.NT(nametab::kNameOption) == 1, w1, w2) != 0) return -1;
  int64_t i = find(v, w1, w2);
  if (i == 0) return -1;
  int64_t L = v.L();
  switch (code) {
    case dmsprp::kCount: return static_cast<int32_t>(v.A(i));
    case dmsprp::kSize: return static_cast<int32_t>(v.B(i));
    case dmsprp::kFirstWord: return static_cast<int32_t>(v.C(i));
    case dmsprp::kFurther1: return v.get(hd::kSecondary) > 0 ? v.get(3 * L + i) : 0;
    case dmsprp::kFurther2: return v.get(hd::kSecondary) > 0 ? v.get(4 * L + i) : 0;
    default: return 0;
  }
}

int32_t DMSOPT(WorkSpace ws) {
  KView v(ws);
  return opt(v);
}
int32_t DMSOPT(ConstWorkSpace ws) {
  KView v(ws);
  return opt(v);
}

int32_t DMSCTL(ConstWorkSpace ws, int32_t code) {
  KView v(ws, true);
  switch (code) {
    case dmsctl::kNumbers: return v.get(hd::kNumbers);
    case dmsctl::kMessageUnit: return v.get(hd::kMessageUnit);
    case dmsctl::kBookCleared: return v.get(hd::kBookCleared);
    case dmsctl::kNextFree: return static_cast<int32_t>(v.mcm(mcm::kNextFree));
    case dmsctl::kCapacity: return static_cast<int32_t>(v.mcm(mcm::kCapacity));
    case dmsctl::kHighWater: return static_cast<int32_t>(v.mcm(mcm::kHighWater));
    case dmsctl::kNextNumber: return static_cast<int32_t>(v.NT(nametab::kNextNumber));
    case dmsctl::kNameOption: return static_cast<int32_t>(v.NT(nametab::kNameOption));
    case dmsctl::kHighest: return static_cast<int32_t>(v.NT(nametab::kHighest));
    default: return 0;
  }
}

// Reads through the bounds-checked view, so a block of fewer than three words gives 0.
int32_t DMSERR(ConstWorkSpace ws) { return KView(ws, true).get(hd::kErrorCount); }

void DMSPAK(WorkSpace ws, std::string_view name, int32_t label, int32_t& w1, int32_t& w2) {
  KView v(ws);
  pak(v, name, label, w1, w2);
}
void DMSPAK(ConstWorkSpace ws, std::string_view name, int32_t label, int32_t& w1, int32_t& w2) {
  KView v(ws);
  pak(v, name, label, w1, w2);
}

void DMSUNP(WorkSpace ws, int32_t w1, int32_t w2, int32_t label, std::string& name, int32_t& count) {
  KView v(ws);
  unp(v, w1, w2, label, name, count);
}
void DMSUNP(ConstWorkSpace ws, int32_t w1, int32_t w2, int32_t label, std::string& name, int32_t& count) {
  KView v(ws);
  unp(v, w1, w2, label, name, count);
}

int32_t DMSPTR(WorkSpace ws, std::string_view name, int32_t label) {
  KView v(ws);
  return ptr(v, name, label);
}
int32_t DMSPTR(ConstWorkSpace ws, std::string_view name, int32_t label) {
  KView v(ws);
  return ptr(v, name, label);
}

// Arrays stored behind the released one may move, so pointers to them have to be fetched again.
void DMSREL(WorkSpace ws, std::string_view name, int32_t label) {
  KView v(ws);
  rel(v, name, label);
}

void DMSSWE(WorkSpace ws, int32_t i, int32_t a, int32_t b, int32_t label, int32_t& status) {
  KView v(ws);
  swe(v, i, a, b, label, status);
}

void DMSALC(WorkSpace ws, int32_t i, int32_t& ptrOut, int32_t label, int32_t& status) {
  KView v(ws);
  alc(v, i, ptrOut, label, status);
}

void DMSCMP(WorkSpace ws, int32_t i, int32_t n, int32_t label, int32_t& status) {
  KView v(ws);
  cmp(v, i, n, label, status);
}

}  // namespace dms
