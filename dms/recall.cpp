// Set-up of the data management against a result database, and recall of its arrays.
#include "dms/recall.h"

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_map>
#include <vector>

#include "dms/arrays.h"
#include "dms/bookwords.h"
#include "dms/dmskern.h"
#include "dms/failure.h"
#include "dms/fixtext.h"
#include "dms/msgsto.h"
#include "dms/rafdir.h"
#include "dms/rafformat.h"
#include "dms/rafstate.h"

namespace dms {

namespace {

constexpr std::size_t kTextLength = 256;  // message texts handed to the message store
namespace nr = numraf;
constexpr int32_t kRowWords = keyraf::kRowWords;  // words of a KEYRAF row of the program
constexpr std::string_view kOccured = "Occured during recall  of: ";
constexpr std::string_view kRecallin = "Error During Recallin Array: ";

// Two message lines joined by a line feed.
std::string twoLines(std::string_view a, std::string_view b) { return std::string(a) + '\n' + std::string(b); }

// Hands the routine's text to the message store when the caller's error word is negative, and
// keeps status and text as the state of the last call.
void finish(int32_t unit, int32_t ierr, int32_t status, const std::string& text) {
  RecallState& st = recallState();
  st.status = status;
  st.text = text;
  if (ierr < 0) MSGSTO(unit, status, fxtext(text, kTextLength));
}

// True when the file open on rafUnit stores its values in the other byte order than this host.
bool fileSwaps(int32_t rafUnit) {
  for (const RafSlot& s : rafState().slots)
    if (rafUnit > 0 && s.unit == rafUnit) return rafMachineSwaps(s.machine);
  return false;
}

// Classes of a recall instruction (compared on its 25 characters); false for an unknown one.
bool instructionClasses(std::string_view instruction, std::array<int32_t, 3>& classes) {
  struct Row {
    std::string_view text;
    std::array<int32_t, 3> classes;  // -1: no class
  };
  constexpr auto c = [](StoreClass k) { return static_cast<int32_t>(k); };
  constexpr int32_t kNone = -1;
  using enum StoreClass;
  static constexpr Row kRows[] = {
      {RECALL_STRUCTURE, {c(Stru), c(StruRest), c(StruPost)}}, {RECALL_CONTROL, {c(Ctrl), kNone, kNone}},
      {RECALL_GLOBAL, {c(Glob), kNone, kNone}},                {RECALL_EXCLUSIVE, {c(Excl), kNone, kNone}},
      {RECALL_RESULT, {c(Post), c(StruPost), kNone}},          {RECALL_RESTART, {c(Rest), c(StruRest), kNone}},
  };
  const std::string padded = fxtext(instruction, 25);
  for (const Row& r : kRows)
    if (r.text == padded) {
      classes = r.classes;
      return true;
    }
  return false;
}

// Reads the recalled array (booked at ptr with the row's length) from raf key by its type code;
// e receives the library's error number, or -1 for a row that cannot be read safely. A type code
// outside 1..4 reads nothing.
void readRecalled(WorkSpace ws, int32_t ptr, const ArKeys& k, int32_t rafUnit, int32_t& e) {
  e = 0;
  const int64_t n = k.length;
  // Book-keeping rows come from the file: their numbers are checked before they size a transfer.
  if (n < 0 || k.key < 1 || k.key > std::numeric_limits<int32_t>::max()) {
    e = -1;
    return;
  }
  const int32_t key = static_cast<int32_t>(k.key);
  const int32_t n32 = static_cast<int32_t>(n);  // the booking held n elements of the work space
  switch (k.type) {
    case static_cast<int32_t>(ArrayType::In): RAFGIN(ws.sub(ptr, n), n32, key, rafUnit, e); break;
    case static_cast<int32_t>(ArrayType::Sp): RAFGRE(ws.sub(ptr, n), n32, key, rafUnit, e); break;
    case static_cast<int32_t>(ArrayType::Dp):
      if (k.single != 0) RAFGRD(ws.sub(2 * int64_t{ptr} - 1, 2 * n), n32, key, rafUnit, e);
      else RAFGDP(ws.sub(2 * int64_t{ptr} - 1, 2 * n), n32, key, rafUnit, e);
      break;
    case static_cast<int32_t>(ArrayType::I8): {
      // The file holds each 8-byte integer as two 32-bit words; any other width would overrun
      // the booked elements.
      if (k.words != 2 || 2 * n > std::numeric_limits<int32_t>::max()) {
        e = -1;
        return;
      }
      WorkSpace v = ws.sub(2 * int64_t{ptr} - 1, 2 * n);
      RAFGIN(v, static_cast<int32_t>(2 * n), key, rafUnit, e);
      // A writer of the other byte order keeps its 8-byte integer with the most significant
      // word first (its natural memory order); the word-wise conversion of the library leaves
      // that order, so the two words of every element are exchanged here.
      if (e == 0 && fileSwaps(rafUnit))
        for (int64_t j = 1; j <= n; ++j) {
          const int32_t lo = v.IWA(2 * j), hi = v.IWA(2 * j - 1);
          v.IWA(2 * j - 1) = lo;
          v.IWA(2 * j) = hi;
        }
      break;
    }
    default: break;
  }
}

// The words that the program's start recalls (setStartRecalls) book for arrays that have no
// storage yet, one word more each for the booking's rounding: the arrays of this instruction's
// group and the later ones, and those of earlier groups that a failed booking left out; -1 when
// the instruction at this step is not one of them. counted[i] receives the words counted for
// array number i.
int64_t startRecallWords(WorkSpace ws, const detail::BookKeeping& bk, std::string_view instruction, int32_t step,
                         std::vector<int64_t>& counted) {
  const std::vector<std::string>& start = recallState().startRecalls;
  if (step != 1 || std::find(start.begin(), start.end(), fxtext(instruction, 25)) == start.end()) return -1;
  std::vector<int32_t> classes;
  for (const std::string& g : start) {
    std::array<int32_t, 3> c{};
    if (instructionClasses(g, c)) classes.insert(classes.end(), c.begin(), c.end());
  }
  counted.assign(static_cast<std::size_t>(std::max(bk.rowCount, 0)) + 1, 0);
  int64_t total = 0;
  for (int32_t i = 11; i <= bk.rowCount; ++i) {
    const int32_t cls = detail::rowWord(bk.keyraf, i, bk.rowLength, keyraf::kClass);
    if (cls == static_cast<int32_t>(StoreClass::BookKeeping) ||
        std::find(classes.begin(), classes.end(), cls) == classes.end())
      continue;
    std::string name;
    int32_t count = 0;
    DMSGNM(ws, i, 0, name, count);
    if (count <= 0) continue;
    int32_t a = 0, b = 0, c = 0;
    detail::arrayProps(ws, fxtrim(name), a, b, c);
    if (c > 0) continue;  // booked already: a recall re-uses its storage
    ArKeys k;
    int32_t e = 0;
    ARKEYS(ws, fxtrim(name), step, k, 0, e);
    const ArrayTypeRow* t = parseArrayType(k.typText);
    if (e < 0 || k.key == 0 || t == nullptr) continue;
    const int64_t w = int64_t{t->words} * std::max(k.length, 0) + 1;
    counted[static_cast<std::size_t>(i)] = w;
    total += w;

  }
  return total;
}

// The name's recall: keys, booking, read. Returns false after setting status and text on
// failure; routine names the error line.
bool recallOne(WorkSpace ws, std::string_view name, int32_t step, int32_t rafUnit, int32_t unit, int32_t& ptr,
               bool& skipped, std::string_view errLine, std::string_view readLine, int32_t& ierr, int32_t& status,
               std::string& text) {
  skipped = false;
  ArKeys k;
  int32_t e = 0;
  ARKEYS(ws, name, step, k, unit, e);
  if (e < 0) {
    lowerError(ierr);
    status = -1;
    text = std::string(errLine);
    return false;
  }
  if (k.key == 0) {
    skipped = true;
    return true;
  }
  int32_t p = 0;
  ARBOOK(ws, name, p, k.length, k.clsText, k.typText, unit, e);
  if (e < 0) {
    lowerError(ierr);
    status = -1;
    text = std::string(errLine);
    return false;
  }
  readRecalled(ws, p, k, rafUnit, e);
  if (e != 0) {
    lowerError(ierr);
    status = -1;
    text = twoLines(errLine, readLine);
    return false;
  }
  ptr = p;
  return true;
}

}  // namespace

RecallState& recallState() {
  static RecallState state;
  return state;
}

void INIDMS(WorkSpace ws, int32_t nwiwa, std::span<const std::string_view> arntab, int32_t nmax, int32_t namlen,
            int32_t rafUnit, int32_t unit, int32_t& ierr) {
  int32_t status = 0;
  std::string text;
  int32_t e = 0;
  DMSOPN_32(ws, nwiwa, -(nmax + 3), 0, unit, e);
  if (e >= 0) ARINI1(ws, arntab, namlen, nmax, rafUnit, unit, e);
  if (e < 0) {
    ierr = -1;
    status = -1;
    text = "*** ERROR IN INIDMS ***";
  }
  finish(unit, ierr, status, text);
}

void ARINI1(WorkSpace ws, std::span<const std::string_view> arntab, int32_t namlen, int32_t nmax, int32_t rafUnit,
            int32_t unit, int32_t& ierr) {
  auto body = [&]() -> bool {
    std::array<int32_t, nr::kWords> f{};
    int32_t e = 0;
    ARINIT(ws, arntab, namlen, nmax, 0, unit, e);
    if (e < 0) return false;
    const WorkSpace fv(f.data(), static_cast<int64_t>(f.size()));
    GTARAF(fv, fv, nr::kWords, 101, 1, 0, rafUnit, unit, e);
    if (e < 0) return false;
    // The database's row length and row count size the transfers below: only the layout this
    // set-up copies (rows of 10 words, at least one row) is accepted.
    auto db = [&](int32_t w) { return f[static_cast<std::size_t>(w - 1)]; };  // word w of the database's NUMRAF
    if (db(nr::kKeyBase) != 100 || db(nr::kRowLength) != kRowWords || db(nr::kRowCount) < 1) return false;
    detail::BookKeeping bk;
    if (!detail::bookKeeping(ws, bk)) return false;
    for (const int32_t w : {nr::kDbOnceCount, nr::kDbResultCount, nr::kDbRestartCount}) bk.numraf.IWA(w) = db(w);

    const int64_t rows = db(nr::kRowCount), rowLength = db(nr::kRowLength);
    const int64_t keyWords = rows * rowLength, nameWords = 2 * rows;
    int32_t p = 0;
    ARBOOK(ws, "MSCRA", p, keyWords + nameWords, "SKIP", "IN", unit, e);
    if (e < 0) return false;
    // The booking succeeded, so both counts fit the work space (and a 32-bit count).
    const WorkSpace dbKeyraf = ws.sub(p, keyWords), dbIarrnm = ws.sub(p + keyWords, nameWords);
    GTARAF(dbKeyraf, dbKeyraf, static_cast<int32_t>(keyWords), 102, 1, 0, rafUnit, unit, e);
    if (e < 0) return false;
    GTARAF(dbIarrnm, dbIarrnm, static_cast<int32_t>(nameWords), 103, 1, 0, rafUnit, unit, e);
    if (e < 0) return false;

    int32_t pk = 0, pi = 0;
    ARPOIN(ws, "KEYRAF", pk, unit, e);
    ARPOIN(ws, "IARRNM", pi, unit, e);
    if (e < 0 || !detail::bookKeeping(ws, bk)) return false;
    ARKCPY(dbIarrnm, dbKeyraf, static_cast<int32_t>(rows), static_cast<int32_t>(rowLength), bk.iarrnm, bk.keyraf,
           nmax);
    ARFREE(ws, "MSCRA", "NOCLEAN", unit, e);
    return e >= 0;
  };
  int32_t status = 0;
  std::string text;
  if (!body()) {
    ierr = -1;
    status = -1;
    text = "*** ERROR IN ARINI1 ***";
  }
  finish(unit, ierr, status, text);
}

void GTARAF(WorkSpace ibuf, WorkSpace rbuf, int32_t n, int32_t key, int32_t datatype, int32_t single, int32_t rafUnit,
            int32_t unit, int32_t& ierr) {
  int32_t e = 0;
  switch (datatype) {
    case 1: RAFGIN(ibuf, n, key, rafUnit, e); break;
    case 2: RAFGRE(rbuf, n, key, rafUnit, e); break;
    case 3:
      if (single == 1) RAFGRD(rbuf, n, key, rafUnit, e);
      else RAFGDP(rbuf, n, key, rafUnit, e);
      break;
    default: break;
  }
  int32_t status = 0;
  std::string text;
  if (e != 0) {
    ierr = -1;
    status = -1;
    text = "*** ERROR IN GTARAF ***";
  }
  finish(unit, ierr, status, text);
}

void ARKCPY(ConstWorkSpace dbIarrnm, ConstWorkSpace dbKeyraf, int32_t dbRows, int32_t rowLength,
            ConstWorkSpace iarrnm, WorkSpace keyraf, int32_t nmax) {
  // The first database row of each non-zero packed name.
  std::unordered_map<uint64_t, int32_t> first;
  const int64_t rows = std::min<int64_t>(dbRows, dbIarrnm.nwords() / 2);
  first.reserve(static_cast<std::size_t>(std::max<int64_t>(rows, 0)));
  for (int64_t j = 1; j <= rows; ++j) {
    const int32_t w1 = dbIarrnm.IWA(2 * j - 1), w2 = dbIarrnm.IWA(2 * j);
    if (w1 != 0 || w2 != 0) first.emplace(detail::packedKey(w1, w2), static_cast<int32_t>(j));
  }
  const int64_t copyWords = std::min<int64_t>(rowLength, kRowWords);
  for (int64_t i = 1; i <= nmax && 2 * i <= iarrnm.nwords(); ++i) {
    const int32_t w1 = iarrnm.IWA(2 * i - 1), w2 = iarrnm.IWA(2 * i);
    if (w1 == 0 && w2 == 0) continue;
    const auto it = first.find(detail::packedKey(w1, w2));
    if (it == first.end()) continue;
    const int64_t src = (int64_t{it->second} - 1) * rowLength, dst = (i - 1) * kRowWords;
    if (copyWords < 1 || src + copyWords > dbKeyraf.nwords() || dst + kRowWords > keyraf.nwords()) continue;
    for (int64_t w = 1; w <= copyWords; ++w) keyraf.IWA(dst + w) = dbKeyraf.IWA(src + w);
  }
}

void ARRECL(WorkSpace ws, std::string_view instruction, int32_t step, int32_t rafUnit, int32_t unit, int32_t& ierr) {
  constexpr std::string_view kErr = "*** ERROR IN ARRECL ***";
  RecallState& st = recallState();
  int32_t status = 0;
  std::string text;
  auto run = [&]() {
    int32_t e = 0, pn = 0, pk = 0;
    ARPOIN(ws, "NUMRAF", pn, unit, e);
    ARPOIN(ws, "KEYRAF", pk, unit, e);
    detail::BookKeeping bk;
    if (e < 0 || !detail::bookKeeping(ws, bk)) {
      lowerError(ierr);
      status = -1;
      text = twoLines(kErr, std::string(kOccured) + st.lastName);
      return;
    }
    std::array<int32_t, 3> classes{};
    if (!instructionClasses(instruction, classes)) {
      lowerError(ierr);
      status = -1;
      text = twoLines(kErr, "Unknown Instruction      : " + std::string(instruction));
      return;
    }
    std::vector<int64_t> counted;
    int64_t later = startRecallWords(ws, bk, instruction, step, counted);
    const int32_t last = bk.rowCount;
    for (int32_t i = 11; i <= last; ++i) {
      const int32_t cls = detail::rowWord(bk.keyraf, i, bk.rowLength, keyraf::kClass);
      if (cls == static_cast<int32_t>(StoreClass::BookKeeping) ||
          (cls != classes[0] && cls != classes[1] && cls != classes[2]))
        continue;
      std::string name;
      int32_t count = 0;
      DMSGNM(ws, i, 0, name, count);
      if (count <= 0) continue;
      st.lastName = fxtext(name, 8);
      if (later >= 0) later -= counted[static_cast<std::size_t>(i)];
      arState().startRecallWords = later;
      int32_t ptr = 0;
      bool skipped = false;
      if (!recallOne(ws, fxtrim(name), step, rafUnit, unit, ptr, skipped, kErr,
                     std::string(kOccured) + st.lastName, ierr, status, text))
        return;
    }
  };
  run();
  arState().startRecallWords = -1;
  finish(unit, ierr, status, text);
}

void setStartRecalls(std::initializer_list<std::string_view> instructions) {
  std::vector<std::string>& start = recallState().startRecalls;
  start.clear();
  for (std::string_view i : instructions) start.push_back(fxtext(i, 25));
}

void ARREC1(WorkSpace ws, std::string_view name, int32_t& ptr, int32_t step, int32_t rafUnit, int32_t unit,
            int32_t& ierr) {
  constexpr std::string_view kErr = "*** ERROR IN ARREC1 ***";
  int32_t status = 0;
  std::string text;
  auto run = [&]() {
    int32_t num = 0, e = 0;
    ARNUMB(ws, name, num, unit, e);
    if (e < 0) {
      lowerError(ierr);
      status = -1;
      text = std::string(kErr);
      return;
    }
    if (num == 0) return;
    const std::string readLine = std::string(kRecallin) + std::string(fxtrim(name));
    bool skipped = false;
    if (!recallOne(ws, fxtrim(name), step, rafUnit, unit, ptr, skipped, kErr, readLine, ierr, status, text)) return;
    if (skipped) {
      lowerError(ierr);
      status = -1;
      text = twoLines(kErr, readLine);
    }
  };
  run();
  finish(unit, ierr, status, text);
}

}  // namespace dms
