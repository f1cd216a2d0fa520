// The synthetic database builder: model checks, layout, writing through the library, byte-order
// twin.
#include "dbbuild/dbbuild.h"
#include "dbbuild/corvmodel.h"
#include "dbbuild/seamodel.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include "dms/arrays.h"
#include "dms/bookwords.h"
#include "dms/controlwords.h"
#include "dms/failure.h"
#include "dms/fixtext.h"
#include "dms/params.h"
#include "dms/rafformat.h"
#include "dms/raffiles.h"
#include "dms/rafstate.h"
#include "dms/rafwrite.h"
#include "dms/workspace.h"

namespace dbbuild {

namespace {

constexpr int32_t kRowWords = dms::keyraf::kRowWords;
constexpr int32_t kBase = 100;
constexpr int32_t kExtraIds = 64;  // room for identifiers a program adds

// Names that programs book as scratch: never on the database. Besides MSCRA and TSCRA, the
// arrays of the display mesh (booked when the mesh is built, and MNSKIP by its node merging).
constexpr std::string_view kScratchNames[] = {
    "MSCRA",  "MSCRA2", "TSCRA",    "TSCRA2",  "EXPCOO",   "MASTEL",   "ETA",    "YZLOC",  "VRTXPR",
    "MNPCEX", "MPNPCX", "MPPOLY",   "MPART",   "MESHPR",   "CRODAT",   "ECCVEC", "MPRINP", "MPRIEL",
    "MPARTNEW", "MPMPART", "MPARTTYP", "MZNN2SNP", "T0ROT", "ROTDIS", "MNSKIP"};
// The order matters: layout() books these three first, so they take positions 0 to 2 and sequence
// numbers 1 to 3. Both layout() and fillBookKeeping() then address them by position rather than by
// name.
constexpr std::string_view kBookKeeping[] = {"NUMRAF", "KEYRAF", "IARRNM"};

// The limit of 8 characters goes with the two name words per array in IARRNM and the name length
// of 8 written to NUMRAF. The range 33 to 126 also shuts out blanks.
bool validName(std::string_view s) {
  if (s.empty() || s.size() > 8) return false;
  for (char c : s)
    if (static_cast<unsigned char>(c) < 33 || static_cast<unsigned char>(c) > 126) return false;
  return true;
}

// Clears both words before IDENCO packs the name into them, so no earlier content can survive in
// either. Case is left as given; callers that want folding do it beforehand.
void packName(std::string_view s, int32_t& w1, int32_t& w2) {
  w1 = 0;
  w2 = 0;
  dms::IDENCO(s, w1, w2, static_cast<int32_t>(s.size()));
}

// Decides which vector of a Values counts: ints for these two types, reals for the rest. The
// length and kind checks both rest on it.
bool isInt(const dms::ArrayTypeRow& t) {
  return t.type == dms::ArrayType::In || t.type == dms::ArrayType::I8;
}

// One array as the database holds it.
struct Stored {
  std::string name;
  const dms::ArrayTypeRow* type = nullptr;
  int32_t cls = 0;
  std::string clsText;
  // Counted in elements, not 4-byte words: an I8 array of length 5 is written as 10 words.
  int64_t length = 0;
  // Running counts of once-stored, per-step result and per-step restart arrays, taken just after
  // this array was booked. A class the array does not belong to still carries the count so far,
  // not 0.
  int32_t seq[3] = {0, 0, 0};
  int32_t dims = 0;
  Values once;                 // for generated arrays and once-stored copies
  const Array* src = nullptr;  // model array (per-step content), nullptr for generated ones
};

struct Layout {
  std::vector<Stored> arrays;  // booking order: book-keeping, MSTRU, ICTEXT, model arrays
  std::vector<int32_t> numbers;  // database array number of each
  int32_t n4 = 0, n5 = 0, n6 = 0;
  int32_t nmax = 0;
  // Highest raf key the run can need. It is 64-bit so that checkModel can see a value too large
  // for the 32-bit keys.
  int64_t mfpmax = 0;
};

int64_t valuesLength(const Values& v, const dms::ArrayTypeRow& t) {
  return static_cast<int64_t>(isInt(t) ? v.ints.size() : v.reals.size());
}

// Keys run from 101: first the once-stored arrays, then one block of n5 + n6 keys per step,
// results before restarts. With n4 = 6, n5 = 2 and n6 = 1, step 3 starts behind 100 + 6 + 3 * 2 =
// 112, so its results get 113 and 114 and its restart 115. Step 0 asks for the once-stored copy,
// and 0 is returned when the class has none.
int32_t keyOf(const Layout& l, const Stored& a, int32_t step) {
  if (step <= 0) return dms::storedOnce(a.cls) ? kBase + a.seq[0] : 0;
  // An array stored once and nowhere else answers with the same key at each step. One that also
  // has per-step copies falls through to its step key.
  if (dms::storedOnceOnly(a.cls)) return kBase + a.seq[0];
  const int64_t block = kBase + l.n4 + int64_t{l.n5 + l.n6} * (step - 1);
  if (dms::storedPerStepResult(a.cls)) return static_cast<int32_t>(block + a.seq[1]);
  if (dms::storedPerStepRestart(a.cls)) return static_cast<int32_t>(block + l.n5 + a.seq[2]);
  return 0;
}

bool stepStored(const Model& m, int32_t s) {
  return std::find(m.storedSteps.begin(), m.storedSteps.end(), s) != m.storedSteps.end();
}

// The layout of a checked model.
Layout layout(const Model& m) {
  Layout l;
  // An "IN" array the builder makes itself: the book-keeping (words filled later) and MSTRU, ICTEXT.
  auto generated = [&](std::string_view name, int32_t cls, std::string_view clsText, const std::vector<int32_t>& words) {
    Stored s;
    s.name = std::string(name);
    s.type = dms::parseArrayType("IN");
    s.cls = cls;
    s.clsText = std::string(clsText);
    s.once.ints.assign(words.begin(), words.end());
    l.arrays.push_back(std::move(s));
  };
  for (std::string_view b : kBookKeeping) generated(b, 51, "-AR-", {});
  generated("MSTRU", 1, "STRU", mstruWords(m));
  if (!m.title.empty()) generated("ICTEXT", 1, "STRU", ictextWords(m));
  for (const Array& a : m.arrays) {
    Stored s;
    s.name = a.name;
    s.type = dms::parseArrayType(a.type);
    // The looked-up type and class rows are used without a null test, which is why the model has
    // to pass the checks on its types and classes first.
    const dms::StoreClassRow* c = dms::parseStoreClass(a.cls);
    s.cls = static_cast<int32_t>(c->cls);
    s.clsText = std::string(c->text);
    // Packs both dimensions into one word: 13 by 5 becomes 130005. checkModel keeps d2 within 9999
    // so it cannot spill into d1, and d1 within 200000 so the sum stays below the 32-bit limit.
    s.dims = a.d1 * 10000 + a.d2;
    s.src = &a;
    s.once = a.once;
    l.arrays.push_back(std::move(s));
  }
  // Array numbers: the named arrays from 11, the book-keeping arrays behind them.
  const int32_t named = static_cast<int32_t>(l.arrays.size()) - 3;
  l.nmax = 10 + named;
  l.numbers.resize(l.arrays.size());
  for (int32_t j = 0; j < 3; ++j) l.numbers[static_cast<std::size_t>(j)] = l.nmax + 1 + j;
  for (int32_t j = 3; j < static_cast<int32_t>(l.arrays.size()); ++j) l.numbers[static_cast<std::size_t>(j)] = 11 + j - 3;
  // Sequence numbers as the data management writes them: the counters after the booking.
  int32_t c[3] = {0, 0, 0};
  // A class stored both once and per step raises two counters, so such an array has a key in the
  // once-stored range as well as one in each step block.
  for (Stored& s : l.arrays) {
    if (dms::storedOnce(s.cls)) ++c[0];
    if (dms::storedPerStepResult(s.cls)) ++c[1];
    if (dms::storedPerStepRestart(s.cls)) ++c[2];
    std::copy(c, c + 3, s.seq);
    // Per-step arrays take their length from step 1, which checkModel requires to be stored.
    // writeDatabase compares the other stored steps with it.
    if (s.src != nullptr)
      s.length = dms::storedOnce(s.cls) ? valuesLength(s.once, *s.type) : valuesLength(s.src->atStep(1), *s.type);
    else
      s.length = valuesLength(s.once, *s.type);
  }
  l.n4 = c[0];
  l.n5 = c[1];
  l.n6 = c[2];
  // One row per array number, including the three book-keeping arrays behind nmax. Their lengths
  // are set here because their contents are filled later but need the finished numbering; with
  // nmax = 14 there are 17 rows and IARRNM has 34 words.
  const int64_t rows = int64_t{l.nmax} + 3;
  l.arrays[0].length = 20;
  l.arrays[1].length = rows * kRowWords;
  l.arrays[2].length = 2 * rows;
  // Keys are reserved for steps 1 to lastStep whether stored or not, so a step's key does not
  // depend on which other steps are stored.
  l.mfpmax = kBase + l.n4 + int64_t{l.n5 + l.n6} * m.lastStep;
  return l;
}

// The three book-keeping arrays of the database.
void fillBookKeeping(Layout& l) {
  const int64_t rows = int64_t{l.nmax} + 3;
  namespace nr = dms::numraf;
  namespace kr = dms::keyraf;
  std::vector<int64_t> numraf(nr::kWords, 0), keyraf(static_cast<std::size_t>(rows * kRowWords), 0),
      iarrnm(static_cast<std::size_t>(2 * rows), 0);
  auto numrafWord = [&](int32_t w) -> int64_t& { return numraf[static_cast<std::size_t>(w - 1)]; };
  // The counts go in twice, once in the plain words and once in the database's own set; both must
  // agree.
  numrafWord(nr::kOnceCount) = numrafWord(nr::kDbOnceCount) = l.n4;
  numrafWord(nr::kResultCount) = numrafWord(nr::kDbResultCount) = l.n5;
  numrafWord(nr::kRestartCount) = numrafWord(nr::kDbRestartCount) = l.n6;
  numrafWord(nr::kRowLength) = kRowWords;
  numrafWord(nr::kRowCount) = rows;
  numrafWord(nr::kNameLength) = 8;
  numrafWord(nr::kKeyBase) = kBase;
  numrafWord(nr::kPointerDivisor) = kBase;
  for (std::size_t j = 0; j < l.arrays.size(); ++j) {
    const Stored& s = l.arrays[j];
    // Rows are placed by array number, not by booking position: with rows of 10 words, number 11
    // starts at index 100. Rows 1 to 10 stay zero because no array here has those numbers.
    const std::size_t r = static_cast<std::size_t>(l.numbers[j] - 1) * kRowWords;
    auto row = [&](int32_t w) -> int64_t& { return keyraf[r + static_cast<std::size_t>(w - 1)]; };
    row(kr::kType) = static_cast<int32_t>(s.type->type);
    row(kr::kElementWords) = s.type->words;
    row(kr::kLength) = s.length;
    row(kr::kClass) = s.cls;
    row(kr::kOnceSeq) = s.seq[0];
    row(kr::kResultSeq) = s.seq[1];
    row(kr::kRestartSeq) = s.seq[2];
    row(kr::kSingle) = s.type->single;
    row(kr::kDims) = s.dims;
    int32_t w1 = 0, w2 = 0;
    packName(s.name, w1, w2);
    iarrnm[2 * static_cast<std::size_t>(l.numbers[j] - 1)] = w1;
    iarrnm[2 * static_cast<std::size_t>(l.numbers[j] - 1) + 1] = w2;
  }
  l.arrays[0].once.ints = std::move(numraf);
  l.arrays[1].once.ints = std::move(keyraf);
  l.arrays[2].once.ints = std::move(iarrnm);
}

// Writes one array's values at key through the library; returns the library's error number.
int32_t putArray(const Stored& s, const Values& v, int32_t key, int32_t unit) {
  int32_t ierr = 0;
  const int64_t n = s.length;
  switch (s.type->type) {
    case dms::ArrayType::In: {
      std::vector<int32_t> w(v.ints.begin(), v.ints.end());
      dms::RAFPIN(dms::ConstWorkSpace(w.data(), n), static_cast<int32_t>(n), key, unit, ierr);
      break;
    }
    case dms::ArrayType::I8: {
      std::vector<int32_t> w(static_cast<std::size_t>(2 * n));
      for (int64_t i = 0; i < n; ++i) {
        // The shift is done on the unsigned value so that negative numbers split into plain bit
        // patterns. For example, 4294967301 (2^32 + 5) becomes the words 5 and 1, and -1 becomes
        // -1 and -1.
        const uint64_t u = static_cast<uint64_t>(v.ints[static_cast<std::size_t>(i)]);
        w[static_cast<std::size_t>(2 * i)] = static_cast<int32_t>(static_cast<uint32_t>(u));  // low word first
        w[static_cast<std::size_t>(2 * i + 1)] = static_cast<int32_t>(static_cast<uint32_t>(u >> 32));
      }
      dms::RAFPIN(dms::ConstWorkSpace(w.data(), 2 * n), static_cast<int32_t>(2 * n), key, unit, ierr);
      break;
    }
    case dms::ArrayType::Sp: {
      std::vector<float> f(v.reals.begin(), v.reals.end());
      dms::RAFPRE(dms::ConstWorkSpace(f.data(), n), static_cast<int32_t>(n), key, unit, ierr);
      break;
    }
    case dms::ArrayType::Dp:
      // A Dp row with the single flag set is stored as 4-byte reals, so its values are narrowed to
      // float first. Without the flag the doubles go out unchanged, each taking two words of the
      // work space.
      if (s.type->single != 0) {
        std::vector<float> f(v.reals.begin(), v.reals.end());
        dms::RAFPRE(dms::ConstWorkSpace(f.data(), n), static_cast<int32_t>(n), key, unit, ierr);
      } else {
        dms::RAFPDP(dms::ConstWorkSpace(v.reals.data(), 2 * n), static_cast<int32_t>(n), key, unit, ierr);
      }
      break;
  }
  return ierr;
}

void fixedClock(int32_t& y, int32_t& mo, int32_t& d, int32_t& h, int32_t& mi, int32_t& s) {
  y = 2024;
  mo = 1;
  d = 1;
  h = 0;
  mi = 0;
  s = 0;
}

// Columns count from 1 as in a text record: column 117 with width 8 reads bytes 116 to 123 of the
// file. std::stoll skips leading blanks, so right-aligned numbers need no trimming.
int64_t keyField(const std::string& f, int col, int width) {
  return std::stoll(f.substr(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(width)));
}

// Rewrites a little-endian database (machine 14) in big-endian order with machine code 8: MFP
// blocks word by word, every element by its datatype's size, 8-byte integers with their most
// significant word first, reals that hold two 4-byte words word by word.
bool toBigEndian(const std::string& path, const std::set<int32_t>& int8Keys,
                 const std::map<int32_t, const std::vector<std::pair<int64_t, int64_t>>*>& wordPairKeys,
                 std::string& error) {
  std::string f;
  {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    f = ss.str();
  }
  if (f.size() < 2 * dms::RAF_RECBYTES) {
    error = "database too short to convert";
    return false;
  }
  const int64_t mfpadr = keyField(f, 117, 8), mfpmax = keyField(f, 125, 8), area = keyField(f, 161, 8);
  // Reads a directory word in the host's byte order, so it gives the right number while that word
  // is still little-endian and the host is too.
  auto word = [&](int64_t off) {
    uint32_t u;
    std::memcpy(&u, f.data() + off, 4);
    return static_cast<int32_t>(u);
  };
  // Reverses the bytes of count elements in place, and refuses a range that runs past the end of
  // the file before touching it.
  auto swap = [&](int64_t off, int64_t count, int32_t size) {
    if (off + count * size > static_cast<int64_t>(f.size())) return false;
    dms::rafReverseBytes(std::as_writable_bytes(std::span<char>(f.data() + off, static_cast<std::size_t>(count * size))),
                         count, size);
    return true;
  };
  for (int32_t n = 1; n <= mfpmax; ++n) {
    const dms::RafEntryPos p = dms::rafEntryPos(n);
    // Directory entries are 16 bytes long, and the words used here are the first record, the
    // datatype and the element count. Record and entry numbers both start at 1, hence the
    // subtractions.
    const int64_t entryAt = (dms::rafBlockRecord(static_cast<int32_t>(mfpadr), p.block) - 1) * dms::RAF_RECBYTES +
                            int64_t{p.entry - 1} * 16;
    const int32_t addr = word(entryAt), type = word(entryAt + 4), alloc = word(entryAt + 8);
    // Keys of steps that are not stored are reserved but hold no array, so entries without an
    // address are expected and passed over.
    if (addr <= 0) continue;
    const int32_t size = dms::rafTypeSize(type);
    const int64_t off = int64_t{addr - 1} * dms::RAF_RECBYTES;
    if (size > 1 && !swap(off, alloc, size)) {
      error = "array outside the file";
      return false;
    }
    auto exchangeHalves = [&](int64_t at) {
      char t[4];
      std::memcpy(t, f.data() + at, 4);
      std::memmove(f.data() + at, f.data() + at + 4, 4);
      std::memcpy(f.data() + at + 4, t, 4);
    };
    // I8 data is stored as 4-byte words, so the swap above reversed each word but left the low one
    // in front. The value 1 is then 00 00 00 01, 00 00 00 00; exchanging the halves puts the high
    // word first.
    if (int8Keys.count(n) != 0)
      for (int64_t i = 0; i + 1 < alloc; i += 2) exchangeHalves(off + 4 * i);
    // Reals that hold two 4-byte words: each word reversed in place.
    if (auto it = wordPairKeys.find(n); it != wordPairKeys.end() && size == 8)
      for (const auto& [first, count] : *it->second)
        for (int64_t e = std::max<int64_t>(first, 1); e < first + count && e <= alloc; ++e)
          exchangeHalves(off + 8 * (e - 1));
  }
  // The directory is reversed last because the loop above reads its addresses, types and counts in
  // the original order.
  if (!swap((mfpadr - 1) * dms::RAF_RECBYTES, area * dms::RAF_RECWORDS, 4)) {
    error = "MFP area outside the file";
    return false;
  }
  const std::string name = dms::fxtext(dms::rafMachineName(8), 40);
  f.replace(16, 40, name);
  f.replace(56, 4, "   8");
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << f;
  return static_cast<bool>(out);
}

// Sets the parameter of the name (case folded), or appends it.
template <class Param>
void setParam(std::vector<Param>& params, std::string_view name, decltype(Param::value) value) {
  const std::string key = dms::fxupcased(name);
  for (Param& p : params)
    if (dms::fxupcased(p.name) == key) {
      p.value = value;
      return;
    }
  params.push_back({std::string(name), value});
}

}  // namespace

// std::as_const picks the const overload; without it the call would come back here without end.
// Casting the constness away is sound because this object is not const.
Array& Model::array(std::string_view name, const char* file, int line) {
  return const_cast<Array&>(std::as_const(*this).array(name, file, line));
}

const Array& Model::array(std::string_view name, const char* file, int line) const {
  const Array* a = findArray(name);
  if (a == nullptr) dms::contractFailed("the model has no array " + std::string(name), file, line);
  return *a;
}

Array* Model::findArray(std::string_view name) { return const_cast<Array*>(std::as_const(*this).findArray(name)); }

const Array* Model::findArray(std::string_view name) const {
  for (const Array& a : arrays)
    if (a.name == name) return &a;
  return nullptr;
}

void Model::removeArray(std::string_view name) {
  std::erase_if(arrays, [&](const Array& a) { return a.name == name; });
}

// Compares names exactly, unlike setIntParam, which folds case. There is no return after the
// failure call, so the function relies on contractFailed not coming back.
int32_t Model::param(std::string_view name, const char* file, int line) const {
  for (const IntParam& p : ints)
    if (p.name == name) return p.value;
  dms::contractFailed("the model has no integer parameter " + std::string(name), file, line);
}

int32_t Model::paramOr(std::string_view name, int32_t fallback) const {
  for (const IntParam& p : ints)
    if (p.name == name) return p.value;
  return fallback;
}

Array& Model::addInts(std::string name, std::vector<int64_t> values, std::string cls, std::string type) {
  // The check must come before the push_back, which moves name and type away.
  dms::expects(type == "IN" || type == "I8", "integers for array " + name + " of type " + type);
  arrays.push_back(Array{std::move(name), std::move(type), std::move(cls), 0, 0, {std::move(values), {}}, {}});
  return arrays.back();
}

Array& Model::addReals(std::string name, std::vector<double> values, std::string cls, std::string type) {
  dms::expects(type == "SP" || type == "DP" || type == "RE", "reals for array " + name + " of type " + type);
  arrays.push_back(Array{std::move(name), std::move(type), std::move(cls), 0, 0, {{}, std::move(values)}, {}});
  return arrays.back();
}

// The once-stored copy is left empty. For a class stored both once and per step the caller has to
// fill it through the returned reference, or checkModel refuses the array.
Array& Model::addPerStep(std::string name, std::string type, std::function<Values(int32_t step)> atStep,
                         std::string cls) {
  dms::expects(static_cast<bool>(atStep), "per-step content for array " + name);
  arrays.push_back(Array{std::move(name), std::move(type), std::move(cls), 0, 0, {}, std::move(atStep)});
  return arrays.back();
}

void setIntParam(Model& m, std::string_view name, int32_t value) { setParam(m.ints, name, value); }

void setRealParam(Model& m, std::string_view name, float value) { setParam(m.reals, name, value); }

// Builds one of two forms. The positional form puts each value in the slot IPARNO gives for its
// name. The identifier list holds values first and a head with packed names behind them, at offset
// o.
std::vector<int32_t> mstruWords(const Model& m) {
  if (m.mstruForm == MstruForm::Positional) {
    std::vector<int32_t> w(dms::PRNTAB_SLOTS, 0);
    auto at = [&](const std::string& name) -> int32_t* {
      const int32_t k = dms::IPARNO(name);
      // Names without a slot are skipped here; checkModel is what reports them.
      return k >= 1 ? &w[static_cast<std::size_t>(k - 1)] : nullptr;
    };
    for (const RealParam& p : m.reals)
      if (int32_t* v = at(p.name)) *v = std::bit_cast<int32_t>(p.value);
    for (const IntParam& p : m.ints)
      if (int32_t* v = at(p.name)) *v = p.value;
    return w;
  }
  std::vector<std::pair<std::string, int32_t>> ids = {{"ID-MARK", 0}, {"ID-OFFS", 0}};
  for (const RealParam& p : m.reals) ids.emplace_back(dms::fxupcased(p.name), std::bit_cast<int32_t>(p.value));
  for (const IntParam& p : m.ints) ids.emplace_back(dms::fxupcased(p.name), p.value);
  // The count includes the two reserved names, and the spare identifiers enlarge both the value
  // area and the name list. Three parameters give count 5, cap 69 and o 69, so with a head of 5
  // words MSTRU has 69 + 5 + 138 = 212 words.
  const int64_t count = static_cast<int64_t>(ids.size()), cap = count + kExtraIds, o = cap;
  std::vector<int32_t> w(static_cast<std::size_t>(o + dms::idlist::kHeadWords + 2 * cap), 0);
  // Starts at 3 because words 1 and 2 are the marker and the offset, set just below; the values
  // paired with the reserved names are placeholders.
  for (int64_t i = 3; i <= count; ++i) w[static_cast<std::size_t>(i - 1)] = ids[static_cast<std::size_t>(i - 1)].second;
  auto word = [&](int64_t k) -> int32_t& { return w[static_cast<std::size_t>(k - 1)]; };
  word(dms::idlist::kMarker) = -1;
  word(dms::idlist::kOffset) = static_cast<int32_t>(o);
  // Words of the list are counted from 1 behind offset o, so L(1) is word o + 1 of the array.
  auto L = [&](int64_t j) -> int32_t& { return word(o + j); };
  L(dms::idlist::kCapacity) = static_cast<int32_t>(cap);
  L(dms::idlist::kUnit) = 0;
  L(dms::idlist::kCount) = static_cast<int32_t>(count);
  L(dms::idlist::kFold) = 1;
  L(dms::idlist::kMayAdd) = 1;
  for (int64_t i = 1; i <= count; ++i)
    packName(ids[static_cast<std::size_t>(i - 1)].first, L(dms::idlist::pairWord(i)), L(dms::idlist::pairWord(i) + 1));
  return w;
}

// The width must have passed checkModel, whose minimum of 5 leaves room for the head words. Two
// title lines at width 80 give 240 words, with the last line number 3 and the first title
// character at index 80.
std::vector<int32_t> ictextWords(const Model& m) {
  const std::size_t nw = static_cast<std::size_t>(m.titleWidth);
  std::vector<int32_t> w(nw * (1 + m.title.size()), 32);
  // Line 1 holds the head words (the rest of it zero), the title lines follow it.
  std::fill(w.begin(), w.begin() + static_cast<std::ptrdiff_t>(nw), 0);
  auto word = [&](int64_t k) -> int32_t& { return w[static_cast<std::size_t>(k - 1)]; };
  word(dms::ictext::kLineWords) = m.titleWidth;
  word(dms::ictext::kBeforeFirst) = 1;
  word(dms::ictext::kLastLine) = 1 + static_cast<int32_t>(m.title.size());
  // Text beyond the width is cut off, and shorter lines keep the blanks filled in above. The
  // unsigned cast keeps character codes above 127 from turning negative.
  for (std::size_t k = 0; k < m.title.size(); ++k)
    for (std::size_t c = 0; c < m.title[k].size() && c < nw; ++c)
      w[(k + 1) * nw + c] = static_cast<unsigned char>(m.title[k][c]);
  return w;
}

// Stops at the first failure, and the order is deliberate: types and classes are proved valid
// before the program-specific checks use them, and layout() runs last because it relies on them.
// It calls atStep for step 1 alone; the lengths of later steps are compared while writing.
bool checkModel(const Model& m, std::string& error) {
  auto fail = [&](std::string why) {
    error = std::move(why);
    return false;
  };
  if (m.lastStep < 1) return fail("laststep must be at least 1");
  std::set<int32_t> steps(m.storedSteps.begin(), m.storedSteps.end());
  // The set is sorted, so its first and last entries bound the range, and a size smaller than the
  // list reveals duplicates.
  if (steps.size() != m.storedSteps.size() || steps.count(1) == 0 || *steps.begin() < 1 ||
      *steps.rbegin() > m.lastStep)
    return fail("stored steps must be distinct, within 1..laststep, and include step 1");
  if (!m.title.empty() && (m.titleWidth < 5 || m.titleWidth > 100000)) return fail("title width outside 5..100000");
  std::set<std::string> params;
  auto checkParam = [&](const std::string& name) -> bool {
    if (!validName(name)) return fail("illegal parameter name \"" + name + "\"");
    // The identifier list stores names in upper case, so "nel" and "NEL" would collide there and
    // count as the same name.
    const std::string key = m.mstruForm == MstruForm::IdList ? dms::fxupcased(name) : name.substr(0, 6);
    if (m.mstruForm == MstruForm::Positional && dms::IPARNO(name) == 0)
      return fail("parameter " + name + " has no place in a positional MSTRU");
    // The two reserved names are refused as well, because mstruWords adds them itself.
    if (!params.insert(key).second || key == "ID-MARK" || key == "ID-OFFS")
      return fail("parameter " + name + " given twice");
    return true;
  };
  for (const RealParam& p : m.reals)
    if (!checkParam(p.name)) return false;
  for (const IntParam& p : m.ints)
    if (!checkParam(p.name)) return false;

  std::set<std::string> names = {"MSTRU", "ICTEXT", "NUMRAF", "KEYRAF", "IARRNM"};
  for (const Array& a : m.arrays) {
    const std::string id = "array " + a.name + ": ";
    if (!validName(a.name)) return fail("illegal array name \"" + a.name + "\"");
    if (!names.insert(a.name).second) return fail(id + "name taken (MSTRU and ICTEXT come from parameters and title)");
    for (std::string_view s : kScratchNames)
      if (a.name == s) return fail(id + "scratch arrays are never stored");
    const dms::ArrayTypeRow* t = a.type.size() == 2 ? dms::parseArrayType(a.type) : nullptr;
    if (t == nullptr) return fail(id + "unknown type " + a.type);
    const dms::StoreClassRow* c = a.cls.size() == 4 ? dms::parseStoreClass(a.cls) : nullptr;
    if (c == nullptr || c->cls == dms::StoreClass::Scratch || c->cls == dms::StoreClass::BookKeeping)
      return fail(id + "class " + a.cls + " is not stored");
    if (a.d1 < 0 || a.d2 < 0 || a.d2 > 9999 || a.d1 > 200000) return fail(id + "dimensions outside the row word");
    const int32_t cls = static_cast<int32_t>(c->cls);
    // Both flags are true for a class with a once-stored copy and per-step copies; such an array
    // needs both, with equal lengths.
    const bool once = dms::storedOnce(cls), perStep = !dms::storedOnceOnly(cls);
    auto kindOk = [&](const Values& v) { return isInt(*t) ? v.reals.empty() : v.ints.empty(); };
    if (!kindOk(a.once)) return fail(id + "values of the wrong kind for its type");
    const int64_t onceLen = valuesLength(a.once, *t);
    if (once && onceLen < 1) return fail(id + "no once-stored values");
    if (!once && onceLen != 0) return fail(id + "a per-step class has no once-stored copy");
    if (perStep && !a.atStep) return fail(id + "no per-step values");
    if (!perStep && a.atStep) return fail(id + "a once-stored class has no per-step copies");
    if (perStep) {
      const Values v = a.atStep(1);
      if (!kindOk(v)) return fail(id + "values of the wrong kind for its type");
      if (valuesLength(v, *t) < 1 || (once && valuesLength(v, *t) != onceLen))
        return fail(id + "every copy must have the same length, at least 1");
    }
    // An I8 array takes two words per element, and putArray passes 2 * n as a 32-bit count, hence
    // half the range.
    if (valuesLength(a.once, *t) > std::numeric_limits<int32_t>::max() / 2) return fail(id + "too long");
    if (!a.wordPairs.empty() && (t->type != dms::ArrayType::Dp || t->single != 0))
      return fail(id + "only a DP array holds pairs of 4-byte words");
  }
  if (m.forTrov) {
    // Names are folded as MSTRU folds them, and values are widened to 64 bits so that the length
    // products below do not overflow. The missing-name test comes first because operator[] would
    // otherwise quietly add a 0.
    std::map<std::string, int64_t> p;
    for (const IntParam& q : m.ints) p[dms::fxupcased(q.name)] = q.value;
    for (std::string_view need : {"LSTSTO", "MXGLPR", "NEL", "MXGEPR", "MXMAPR", "MXELRE", "NELRES", "NWMNPC", "NMA", "NGE"})
      if (p.count(std::string(need)) == 0) return fail("Trov reads parameter " + std::string(need) + ", which is missing");
    if (p["LSTSTO"] != m.lastStep) return fail("LSTSTO differs from laststep");
    if (p["MXGLPR"] < 13 || p["MXELRE"] < 13 || (p["NGE"] > 0 && p["MXGEPR"] < 13))
      return fail("MXGLPR, MXELRE and MXGEPR must be at least 13");
    const int64_t nel = p["NEL"];
    struct Need {
      std::string_view name, type, cls;
      int64_t length;  // -1: any
    } needs[] = {
        {"MGLRES", "IN", "GLOB", p["MXGLPR"] * m.lastStep}, {"TGLRES", "RE", "GLOB", p["MXGLPR"] * m.lastStep},
        {"MELEX", "IN", "STRU", nel},   {"MELTYP", "IN", "STRU", nel},  {"MELGEO", "IN", "STRU", nel},
        {"MGETYP", "IN", "STRU", -1},   {"MPEVEC", "IN", "STRU", nel + 1}, {"MPMNPC", "IN", "STRU", nel + 1},
        {"MATYP", "IN", "STRU", p["NMA"]}, {"TGEPA", "RE", "STRU", p["NGE"] > 0 ? p["NGE"] * p["MXGEPR"] : 1}, {"TMAPA", "RE", "STRU", p["NMA"] * p["MXMAPR"]},
        {"TFLE", "RE", "POST", -1},     {"TMIDFO", "RE", "POST", 6 * nel}, {"RELPA", "RE", "POST", p["MXELRE"] * nel},
        {"TELRES", "RE", "POST", -1},
    };
    for (const Need& n : needs) {
      const Array* it = m.findArray(n.name);
      if (it == nullptr) return fail("Trov reads array " + std::string(n.name) + ", which is missing");
      if (it->type != n.type || it->cls != n.cls)
        return fail("array " + std::string(n.name) + " must be " + std::string(n.type) + " " + std::string(n.cls));
      const int64_t len = it->atStep ? valuesLength(it->atStep(1), *dms::parseArrayType(it->type))
                                     : valuesLength(it->once, *dms::parseArrayType(it->type));
      if (n.length >= 0 && len != n.length) return fail("array " + std::string(n.name) + " has the wrong length");
    }
    // This has to follow the loop above, which establishes that MGLRES exists and has MXGLPR words
    // per step. With MXGLPR 13, word 10 of step 2 is at index 13 + 9 = 22.
    const Array& mgl = m.array("MGLRES");
    for (int32_t s = 1; s <= m.lastStep; ++s)
      if ((mgl.once.ints[static_cast<std::size_t>((s - 1) * p["MXGLPR"] + 9)] != 0) != stepStored(m, s))
        return fail("MGLRES word 10 of step " + std::to_string(s) + " disagrees with the stored steps");
  }
  if (m.forSea && !checkSea(m, error)) return false;
  if (m.forCorvane && !checkCorvane(m, error)) return false;
  const Layout l = layout(m);
  // keyOf narrows keys to 32 bits, so the highest one must fit before a key is used.
  if (l.mfpmax > std::numeric_limits<int32_t>::max()) return fail("too many arrays and steps for one database");
  return true;
}

// Rebuilds the full layout on each call, copying the once-stored values too, so it is costly in a
// loop over large models. The model must already be valid.
int32_t rafKey(const Model& m, std::string_view name, int32_t step) {
  const Layout l = layout(m);
  for (const Stored& s : l.arrays)
    if (s.name == name) {
      // A step outside the run or not stored has no copies, but an array stored once and nowhere
      // else is still found under its single key for a step within the run.
      if (step > 0 && (step > m.lastStep || (!stepStored(m, step) && !dms::storedOnceOnly(s.cls))))
        return 0;
      return keyOf(l, s, step);
    }
  return 0;
}

bool bookKeepingRow(const Model& m, std::string_view name, std::array<int32_t, 3>& counts,
                    std::array<int32_t, 10>& row) {
  // layout() is enough here because it already sets the lengths and sequences; the contents of the
  // book-keeping arrays are not needed.
  const Layout l = layout(m);
  for (const Stored& s : l.arrays)
    if (s.name == name) {
      counts = {l.n4, l.n5, l.n6};
      row = {static_cast<int32_t>(s.type->type), s.type->words, static_cast<int32_t>(s.length), s.cls, s.seq[0],
             s.seq[1], s.seq[2], s.type->single, s.dims, 0};
      return true;
    }
  return false;
}

// The records stand for steps 1, 2 and so on, in order. Word k of a row is at r + k - 1, and since
// word 13 is written, mxglpr must be at least 13 to keep each row within its own space.
void addStepTables(Model& m, const std::vector<StepRecord>& steps, int32_t mxglpr) {
  // A step count beyond 9999 does not fit the packed dimension word, so it is left undeclared as
  // 0; the array itself keeps its full length.
  const int32_t d2 = steps.size() <= 9999 ? static_cast<int32_t>(steps.size()) : 0;
  std::vector<int64_t> mi(steps.size() * static_cast<std::size_t>(mxglpr), 0);
  std::vector<double> tr(steps.size() * static_cast<std::size_t>(mxglpr), 0.0);
  for (std::size_t s = 0; s < steps.size(); ++s) {
    const std::size_t r = s * static_cast<std::size_t>(mxglpr);
    mi[r + 1] = steps[s].loadCase;
    mi[r + 2] = steps[s].stepInCase;
    mi[r + 9] = steps[s].stored ? 1 : 0;
    tr[r + 0] = steps[s].x1;
    tr[r + 2] = steps[s].x3;
    tr[r + 12] = steps[s].time;
  }
  m.addInts("MGLRES", std::move(mi), "GLOB").withDims(mxglpr, d2);
  m.addReals("TGLRES", std::move(tr), "GLOB").withDims(mxglpr, d2);
}

// Checks the model, lays it out, writes the once-stored arrays and then the steps, closes the unit
// and, if asked, converts the finished file. The library's clock is replaced during the writing
// and put back on both the successful and the failing path.
bool writeDatabase(const Model& m, const std::string& path, const WriteOptions& opt, std::string& error) {
  if (!checkModel(m, error)) return false;
  Layout l = layout(m);
  fillBookKeeping(l);

  dms::RafState& rs = dms::rafState();
  const dms::RafClock oldClock = rs.clock;
  rs.clock = fixedClock;
  // A file of the same name is replaced, not overwritten in place (its tail would stay).
  std::error_code gone;
  // The error code is ignored on purpose, as there is usually no old file to remove.
  std::filesystem::remove(path, gone);
  int32_t ierr = 0;
  dms::INIRAF("NEW", path, static_cast<int32_t>(l.mfpmax), opt.unit, opt.msgUnit, opt.msgUnit, ierr);
  // Closes the unit before deleting the file. The reason is taken by value, so a caller can pass
  // error itself.
  auto fail = [&](std::string why) {
    int32_t e = 0;
    dms::RAFCLS(opt.unit, e);
    rs.clock = oldClock;
    std::error_code ec;
    std::filesystem::remove(path, ec);
    error = std::move(why);
    return false;
  };
  if (ierr != 0) return fail("cannot create " + path);
  std::set<int32_t> int8Keys;
  std::map<int32_t, const std::vector<std::pair<int64_t, int64_t>>*> wordPairKeys;
  auto put = [&](const Stored& s, const Values& v, int32_t step) -> bool {
    // checkModel looked at step 1 alone, so a later step whose content has another length is
    // caught here, before putArray relies on s.length.
    if (valuesLength(v, *s.type) != s.length) {
      error = "array " + s.name + ": step " + std::to_string(step) + " has another length";
      return false;
    }
    const int32_t key = keyOf(l, s, step);
    // The raf entry does not tell an I8 array from plain integers, nor word pairs from reals, so
    // these keys are noted for the byte-order conversion. The word-pair entries point into the
    // model and are not copies.
    if (s.type->type == dms::ArrayType::I8) int8Keys.insert(key);
    if (s.src != nullptr && !s.src->wordPairs.empty()) wordPairKeys[key] = &s.src->wordPairs;
    const int32_t e = putArray(s, v, key, opt.unit);
    if (e != 0) error = "library error " + std::to_string(e) + " writing " + s.name;
    return e == 0;
  };
  // Step 0 selects the once-stored key. This pass also writes the three book-keeping arrays, which
  // is why they had to be filled before it.
  for (const Stored& s : l.arrays)
    if (dms::storedOnce(s.cls) && !put(s, s.once, 0)) return fail(error);
  std::vector<const Stored*> result, restart;
  for (const Stored& s : l.arrays) {
    if (dms::storedPerStepResult(s.cls)) result.push_back(&s);
    if (dms::storedPerStepRestart(s.cls)) restart.push_back(&s);
  }
  // The set puts the steps in ascending order whatever their order in the model. With results
  // before restarts, the per-step keys are written in rising order.
  for (int32_t step : std::set<int32_t>(m.storedSteps.begin(), m.storedSteps.end())) {
    for (const std::vector<const Stored*>* group : {&result, &restart})
      for (const Stored* s : *group)
        if (!put(*s, s->src->atStep(step), step)) return fail(error);
  }
  // The unit is closed before the conversion, which reopens the file by its path and rewrites it
  // whole.
  dms::RAFCLS(opt.unit, ierr);
  rs.clock = oldClock;
  if (ierr != 0) return fail("cannot close " + path);
  if (opt.bigEndian && !toBigEndian(path, int8Keys, wordPairKeys, error)) return fail(error);
  return true;
}

}  // namespace dbbuild
