/*
 * Stores messages as character codes in a caller's integer record, or writes them straight to a
 * text unit, and prints numbered warnings and errors from a fixed catalogue. The MSGSTO overloads
 * all end in msgsto, where the first word of the target decides between unit and record, and for a
 * record the mode picks store or fetch. Nothing is remembered here between calls: a record's
 * status, text position and capacity live in its own words, so its owner must set the mark, the
 * capacity and a status before the first store. NPMERR works apart from the records: it looks up a
 * message, gathers the values its entry asks for and writes them to a unit by the entry's layout.
 */
#include "dms/msgsto.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "dms/failure.h"
#include "dms/luntab.h"
#include "dms/recfmt.h"
#include "dms/util.h"

namespace dms {

namespace {

constexpr int32_t kErrrecMark = -321;  // word 1 of an error record
// The smallest usable capacity is therefore 101, which leaves 101 - 11 = 90 characters for the
// first message beside its terminator.
constexpr int32_t kMinCapacity = 100;  // a record's capacity must exceed this
// Words 1 to 5 are the header: mark, capacity, status, first text word and next free word. Words 6
// to 10 are neither read nor written here.
constexpr int32_t kFirstText = 11;     // first word of the stored text
// It must stay negative: store then treats a full record as one holding an error and turns away
// later warnings.
constexpr int32_t kFull = -103;        // status of a record that ran full

// The step through unsigned char keeps bytes above 127 positive: 0xE5 becomes 229 even where char
// is signed, so a code never looks like a negative number.
int32_t code8(char c) { return static_cast<unsigned char>(c); }
// Only the low 8 bits count, so a word of 321 gives 65, the letter A.
char char8(int32_t code) { return static_cast<char>(static_cast<unsigned char>(code & 0xFF)); }

// An error record seen through its 1-based words.
struct ErrRec {
  // The words belong to the caller; every change made through this view lands in the caller's
  // array.
  std::span<int32_t> w;
  int32_t& operator()(int32_t k) { return w[static_cast<std::size_t>(k - 1)]; }
  int32_t capacity() const { return w[1]; }
  // True when words 4 and 5 describe stored text inside the record; a record of status 0 (or one
  // marked full before any text was kept) holds none, whatever its owner left in words 4 and 5.
  bool hasText() const {
    // Word 5 may be one past the capacity, because a message that fills the record puts its
    // terminator in the last word. With capacity 200, a first message of 189 characters ends with
    // its 0 in word 200 and sets word 5 to 201. The sum is taken in 64 bits so that the largest
    // capacity does not overflow.
    return w[2] != 0 && w[3] == kFirstText && w[4] > kFirstText && int64_t{w[4]} <= int64_t{capacity()} + 1;
  }
  // Where the next message's first character goes. The word before it holds the terminator of the
  // stored text, if there is any.
  int32_t nextFree() const { return hasText() ? w[4] : kFirstText; }
};

// Writes the codes of text(1..len) to words from..from+len-1 and the terminator 0 after them.
void putText(ErrRec& r, int32_t from, std::string_view text, int32_t len) {
  // The caller must have made sure that from + len is within the capacity, since the terminator
  // takes one word more than the text.
  TXTCOD(text, r.w.subspan(static_cast<std::size_t>(from - 1)), len);
  r(from + len) = 0;
}

// Starts the record afresh with one message; status := the message's status.
void restart(ErrRec& r, int32_t status, std::string_view text, int32_t len) {
  // The blanks must come before the text: TXTCOD skips NUL characters, and such a word would
  // otherwise keep a code of the earlier message. The fill covers words 11 to capacity - 1.
  IBLANK(r.w.subspan(kFirstText - 1), r.capacity() - kFirstText);
  putText(r, kFirstText, text, len);
  r(4) = kFirstText;
  // Points behind the terminator. For "abc" the codes are in words 11 to 13, the 0 in word 14, and
  // word 5 becomes 15.
  r(5) = kFirstText + 1 + len;
  r(3) = status;
}

// Appends one message behind the last one (separated by a line feed); the status is kept. On a
// record without text the message becomes its first, so word 10 is never touched.
void append(ErrRec& r, std::string_view text, int32_t len) {
  if (!r.hasText()) {
    // Read first because restart writes word 3; handing the same value back keeps the status,
    // including a full mark that store has just set.
    const int32_t status = r(3);
    restart(r, status, text, len);
    return;
  }
  const int32_t next = r(5);
  // The line feed (10) replaces the old terminator, so the messages read as one text. Adding "de"
  // behind "abc" puts 10 in word 14, the codes in 15 and 16, 0 in 17, and 18 in word 5.
  r(next - 1) = 10;
  putText(r, next, text, len);
  r(5) = next + len + 1;
}

// Errors (negative status) outrank warnings (positive). The first status of a kind stays while
// further messages of that kind are appended, until the record runs full.
void store(ErrRec& r, int32_t status, std::string_view text) {
  // Once an error is stored, warnings and status 0 change nothing, not even the full mark.
  if (r(3) < 0 && status >= 0) return;
  int32_t len = LENTRM(text);
  // The terminator is already allowed for: the text takes words nextFree to nextFree + len - 1 and
  // the 0 goes to nextFree + len, which may equal the capacity. The room is -1 when word 5 is one
  // past the capacity, hence the signed type.
  const int64_t room = int64_t{r.capacity()} - r.nextFree();
  if (room < len) {
    // Cut to the room left; only an error is still kept, and the record is marked full.
    r(3) = kFull;
    // The full mark is already in word 3, and append keeps it, so the message's own status is not
    // recorded. A warning that does not fit leaves only the mark and no text. With a room of -1
    // there is no word left even for a terminator.
    if (status < 0 && room >= 0) append(r, text, static_cast<int32_t>(room));
    return;
  }
  // The order of the cases matters: a stored negative status can only meet another error here, an
  // error arriving on warnings replaces them, and warnings join warnings. A fitting message of
  // status 0 matches no case and leaves the record as it is.
  if (r(3) < 0)
    append(r, text, len);
  else if (status < 0)
    restart(r, status, text, len);
  else if (r(3) > 0 && status > 0)
    append(r, text, len);
  else if (r(3) == 0 && status > 0)
    restart(r, status, text, len);
}

// The string keeps its length: the caller's size limits what is copied, and the rest is blank. A
// record without text gives all blanks.
void fetch(ErrRec& r, std::string& text) {
  std::fill(text.begin(), text.end(), ' ');
  if (!r.hasText()) return;
  // The count takes in the terminator: for "abc" it is 15 - 11 = 4, so a string of four or more
  // characters receives the 0 as its fourth.
  const int32_t n = std::min<int64_t>(r(5) - r(4), static_cast<int64_t>(text.size()));
  for (int32_t i = 0; i < n; ++i) text[static_cast<std::size_t>(i)] = char8(r(r(4) + i));
}

// Runs one call; text is written only in fetch mode and only when out is given.
void msgsto(std::span<int32_t> target, int32_t status, std::string_view text, std::string_view mode,
            std::string* out) {
  expects(!target.empty(), "MSGSTO: empty message target");
  // A positive first word is a unit number. The mode and status are not looked at on this path,
  // and one word of target is enough.
  if (target[0] > 0) {
    // The "(A)" record of the text: written to the unit as it is.
    unitWrite(target[0], text.substr(0, static_cast<std::size_t>(LENTRM(text))));
    return;
  }
  // The size is tested before word 2 is read, as a target may have a single word. A target that is
  // neither a unit nor a usable record is passed over without a message.
  if (target[0] != kErrrecMark || target.size() < 2 || target[1] <= kMinCapacity) return;
  // All later indexing relies on word 2 and not on the span's size, so the two are compared before
  // the record is touched.
  expects(static_cast<int64_t>(target.size()) >= target[1], "MSGSTO: error record shorter than its capacity");
  ErrRec r{target};
  // Only the first letter counts, in either case; an empty mode becomes a blank, which does
  // nothing.
  const char m = mode.empty() ? ' ' : mode[0];
  if (m == 'S' || m == 's')
    store(r, status, text);
  else if ((m == 'F' || m == 'f') && out != nullptr)
    fetch(r, *out);
}

// The catalogue: which values a message prints, in order.
enum class Vals { None, I1, T, TI1, TI1I2, I1I2, I2Array, TI2Array, NoneOf201 };

struct CatEntry {
  int32_t number;
  Vals vals;
  const char* layout;
};

// The numbers are positive and have gaps; the caller's sign is dropped before the lookup. Each
// number must appear once, since the search stops at the first match. Adjacent string pieces join
// into one layout, so spaces at a break belong to the printed text.
constexpr CatEntry kCatalogue[] = {
    {1, Vals::I1, "(1X,'    Logical file unit number ',I6,' not found')"},
    {2, Vals::I1, "(1X,'    Ambiguous logical file unit number ',I6)"},
    {3, Vals::T, "(1X,'    Fetching ',A,' failed')"},
    {4, Vals::None, "(1X,'    Allocate storage failed')"},
    {5, Vals::None, "(1X,'    Release storage failed')"},
    {6, Vals::None, "(1X,'    Merging of text failed')"},
    {7, Vals::T, "(1X,'    Index to ',A,' out of range')"},
    {8, Vals::T, "(1X,'    Generating ',A,' to be processed failed')"},
    {9, Vals::T, "(1X,'    Extracting ',A,' failed')"},
    {10, Vals::T, "(1X,'    Array ',A,' is undefined')"},
    {11, Vals::None, "(1X,'    Opening of KOR-DMS book-keeping system failed')"},
    {12, Vals::None, "(1X,'    Writing of system heading failed')"},
    {13, Vals::None, "(1X,'    Initiating of TUKA command processor failed')"},
    {14, Vals::None, "(1X,'    Defining of prompt string failed')"},
    {15, Vals::None, "(1X,'    Storing default values failed')"},
    {16, Vals::None, "(1X,'    Reading of new command failed')"},
    {18, Vals::None, "(1X,'    Command sequence number outside limit')"},
    {19, Vals::None, "(1X,'    The command cannot be executed. Input failure ?')"},
    {20, Vals::T, "(1X,'    ',A,' of RWM failed')"},
    {21, Vals::None, "(1X,'    File handling command failed')"},
    {22, Vals::T, "(1X,'    ',A,' file is not opened')"},
    {23, Vals::T, "(1X,'    Opening of ',A,' file failed')"},
    {24, Vals::T, "(1X,'    Closing of ',A,' file failed')"},
    {25, Vals::T, "(1X,'    Initializing ',A,' file failed')"},
    {26, Vals::None, "(1X,'    Labeling plot file failed')"},
    {27, Vals::None, "(1X,'    Checking plot file failed')"},
    {28, Vals::T, "(1X,'    Listing of ',A,' failed')"},
    {29, Vals::T, "(1X,'    The ',A,' file is empty')"},
    {30, Vals::T, "(1X,'    ',A,' file is not read')"},
    {31, Vals::None, "(1X,'    Print command failed')"},
    {32, Vals::T, "(1X,'    No ',A,' table generated')"},
    {33, Vals::None, "(1X,'    Reading temporary print data failed')"},
    {34, Vals::TI1I2, "(1X,'    ',A,' load step (',I3,' /',I3,' ) invalid',' or out of range -')"},
    {35, Vals::TI1, "(1X,'    No results available for ',A,' number ',I8)"},
    {36, Vals::I1I2,
     "(1X,'    No such node number for specified element -',/,1X,'    Elem. no. :',I8,'  Node no. :',I8)"},
    {37, Vals::I1I2, "(1X,'    File system error when reading result data',' for load step ',I3,' /',I3)"},
    {38, Vals::I1I2, "(1X,'    Cannot find specified load step -',/,1X,'    Ldcs :',I6,'   Ldst :',I6)"},
    {39, Vals::None, "(1X,'    Table content not defined')"},
    {40, Vals::None, "(1X,'    Specificated direction illegal')"},
    {41, Vals::None, "(1X,'    Specification command failed')"},
    {42, Vals::T, "(1X,'    No such device name, device: ',A)"},
    {43, Vals::T, "(1X,'    Ambiguous device name, device: ',A)"},
    {44, Vals::T, "(1X,'    Illegal device name length, device: ',A)"},
    {45, Vals::None, "(1X,'    Remote device not specified')"},
    {46, Vals::I2Array,
     "(1X,'    Setting of page size failed',/,1X,'    columns: ',I3,/,1X,'    lines  : ',I3)"},
    {47, Vals::T, "(1X,'    Setting ',A,' failed')"},
    {48, Vals::T, "(1X,'    ',A,' failed')"},
    {49, Vals::I1, "(1X,'    Illegal line number, line number: ',I2)"},
    {50, Vals::I1, "(1X,'    Illegal device number, device number: ',I2)"},
    {51, Vals::None, "(1X,'    Main plot command failed')"},
    {52, Vals::None, "(1X,'    Defining plot area failed')"},
    {53, Vals::None, "(1X,'    Defining page coordinates failed')"},
    {54, Vals::I1, "(1X,'    Defining new picture failed',/,1X,'    picture identifier: ',I6)"},
    {55, Vals::None, "(1X,'    Justifying frame coordinates failed')"},
    {56, Vals::None, "(1X,'    Getting frame coordinates failed')"},
    {57, Vals::None, "(1X,'    No current picture is specified')"},
    {58, Vals::I1, "(1X,'    Picture identifier is out of range',/,1X,'    picture identifier: ',I6)"},
    {59, Vals::I1, "(1X,'    Defining new segment in RWM failed',/,1X,'    segment identifier: ',I6)"},
    {60, Vals::I1, "(1X,'    Number of segments out of range',/,1X,'    number of segments: ',I6)"},
    {61, Vals::I1, "(1X,'    Fetching new segment identifier failed',/,1X,'    segment identifier: ',I6)"},
    {62, Vals::None, "(1X,'    Inserting of new segment failed')"},
    {63, Vals::T, "(1X,'    Generating of ',A,' segment failed')"},
    {64, Vals::T, "(1X,'    Generating of ',A,' plot failed')"},
    {65, Vals::None, "(1X,'    X-axis not defined')"},
    {66, Vals::None, "(1X,'    Y-axis not defined')"},
    {71, Vals::None, "(1X,'    Pseudo picture handling command failed')"},
    {72, Vals::I1, "(1X,'    Restoring picture from plot file failed',/,1X,'    picture identifier: ',I6)"},
    {73, Vals::I1, "(1X,'    Displaying current picture failed',/,1X,'    picture identifier: ',I6)"},
    {74, Vals::I1, "(1X,'    Storing current picture failed',/,1X,'    picture identifier: ',I6)"},
    {75, Vals::I1, "(1X,'    Deleting current picture failed',/,1X,'    picture identifier: ',I6)"},
    {81, Vals::None, "(1X,'    Data specification command failed')"},
    {82, Vals::None, "(1X,'    Updating matrix of set entities failed')"},
    {83, Vals::T, "(1X,'    Updating ',A,' specification failed')"},
    {84, Vals::I1, "(1X,'    Too many entities in one set - max is :',I6)"},
    {85, Vals::None, "(1X,'    Erroneous input parameters')"},
    {91, Vals::None, "(1X,'    Entity hierarchy command failed')"},
    {92, Vals::T, "(1X,'    Set already defined - setname : ',A)"},
    {93, Vals::T, "(1X,'    Set not defined - setname : ',A)"},
    {94, Vals::I1, "(1X,'    No more sets available - max',I3,' sets allowed')"},
    {101, Vals::I1, "(1X,'    Decoding sub-command no.',I3,' in subset no.',I2,' failed')"},
    {102, Vals::I1I2, "(1X,'    Too many sub-command parts at level :',I2,'  max is :',I3)"},
    {103, Vals::I1, "(1X,'    Too many sub-commands in sub-command set',' - max is :',I3)"},
    {104, Vals::TI1, "(1X,'    Too many ',A,'command parts specified',' - max is :',I3)"},
    {105, Vals::TI1, "(1X,'    Too long ',A,'command part - max length is :',I3)"},
    {150, Vals::TI2Array,
     "(1X,'    Error recovering ',A,' array',/,1X,'    for load step number ',I5,/,1X,'    File array number     "
     "       IARR = ',I5,/,1X,'    File address                 IADD = ',I5,/,1X,'    Parameter type             "
     "  ITYP = ',I5,/,1X,'    Number of elements allocated INEA = ',I5,/,1X,'    Number of elements stored    INEC "
     "= ',I5)"},
    {151, Vals::T, "(1X,'    ',A,' array not allocated',/,1X,'    for load step number ',I5)"},
    {152, Vals::None, "(1X,'    Error in accessing result file information')"},
    {153, Vals::I2Array,
     "(1X,'    Error recovering when returning array',/,1X,'    key information ',/,1X,'    Array type          "
     "         = ',I5,/,1X,'    Number of words per element  = ',I5,/,1X,'    Number of elements stored    = "
     "',I5,/,1X,'    Storing type                 = ',I5)"},
    {154, Vals::I2Array,
     "(1X,'    Error recovering when returning array',/,1X,'    key information ',/,1X,'    IRAFNO              "
     "         = ',I5,/,1X,'    JRAFNO                       = ',I5,/,1X,'    KRAFNO                       = "
     "',I5)"},
    {180, Vals::T, "(1X,'    ',A,' out of range')"},
    {181, Vals::T, "(1X,'    Number of ',A,' equal zero')"},
    {182, Vals::None, "(1X,'    Is the input file opened ?')"},
    {183, Vals::T, "(1X,'    ',A,' array expected')"},
    {184, Vals::None, "(1X,'    Wrong input given by the user !')"},
    // The layout of 101 with the text where a number is due: the line ends before that field.
    {201, Vals::NoneOf201, "(1X,'    Decoding sub-command no.',I3,' in subset no.',I2,' failed')"},
};

// Takes 64 bits because the magnitude of the lowest 32-bit number, 2147483648, does not fit in 32.
// Gives nullptr for a number in one of the gaps.
const CatEntry* findMessage(int64_t number) {
  for (const CatEntry& e : kCatalogue)
    if (e.number == number) return &e;
  return nullptr;
}

}  // namespace

// The string serves as input when storing and as output when fetching, so a fetch overwrites it in
// place.
void MSGSTO(std::span<int32_t> target, int32_t status, std::string& text, std::string_view mode) {
  msgsto(target, status, text, mode, &text);
}

// Chosen for literals and constant strings, which cannot be written to; a fetch through this
// overload therefore leaves the record and the text alone.
void MSGSTO(std::span<int32_t> target, int32_t status, std::string_view text, std::string_view mode) {
  msgsto(target, status, text, mode, nullptr);
}

void MSGSTO(int32_t unit, int32_t status, std::string_view text) {
  // With a target of one word, a unit of 0 or below ends in msgsto without output, even if it
  // equals the record mark.
  int32_t target[1] = {unit};
  msgsto(target, status, text, "Store", nullptr);
}

void IBLANK(std::span<int32_t> ia, int32_t n) {
  if (n <= 0) return;
  expects(static_cast<int64_t>(ia.size()) >= n, "IBLANK: array shorter than n");
  // 32 is the code of a blank, as code8 gives it.
  std::fill_n(ia.begin(), n, 32);
}

void TXTCOD(std::string_view text, std::span<int32_t> ia, int32_t n) {
  if (n <= 0) return;
  expects(static_cast<int64_t>(ia.size()) >= n && static_cast<int64_t>(text.size()) >= n,
          "TXTCOD: text or array shorter than n");
  // A NUL leaves its word as it was, so a caller who needs a definite value there must fill the
  // words beforehand, as restart does with blanks.
  for (int32_t i = 0; i < n; ++i)
    if (text[static_cast<std::size_t>(i)] != '\0') ia[static_cast<std::size_t>(i)] = code8(text[static_cast<std::size_t>(i)]);
}

// Overwrites the first n characters and keeps the others; the string must already be that long, as
// it is not grown. Unlike TXTCOD, zero codes are copied too.
void CODTXT(std::string& text, std::span<const int32_t> ia, int32_t n) {
  if (n <= 0) return;
  expects(static_cast<int64_t>(ia.size()) >= n && static_cast<int64_t>(text.size()) >= n,
          "CODTXT: text or array shorter than n");
  for (int32_t i = 0; i < n; ++i) text[static_cast<std::size_t>(i)] = char8(ia[static_cast<std::size_t>(i)]);
}

void NPMERR(std::string_view /*routine*/, int32_t number, int32_t i1, std::span<const int32_t> i2,
            std::string_view t, int32_t /*code*/, int32_t msgUnit) {
  // A unit below 1 turns the printing off altogether, headings included.
  if (msgUnit < 1) return;
  if (number == 0) {
    wrfmt(msgUnit, "(/,1X,'*** Computer ERROR flag = ',I6)");
    return;
  }
  // The sign chooses only the heading: 3 and -3 print the same catalogue text, once as a warning
  // and once as an error.
  if (number > 0)
    wrfmt(msgUnit, "(/,1X,' ** WARNING **')");
  else
    wrfmt(msgUnit, "(/,1X,'*** ERROR ***')");
  // Widened before the minus sign, because negating the lowest 32-bit value in its own type would
  // overflow.
  const int64_t absn = number < 0 ? -static_cast<int64_t>(number) : number;
  const CatEntry* e = findMessage(absn);
  // The heading is already out at this point, so an unknown number prints it followed by these two
  // lines.
  if (e == nullptr) {
    wrfmt(msgUnit, "(/,1X,'*** ERROR return from routine -NPMERR- ***')");
    wrfmt(msgUnit, "(1X,'    Illegal warning/error number ... ',I6)", absn);
    return;
  }
  // The values in the message's order; an array supplies at most the entries it holds.
  std::vector<FmtVal> v;
  // For the array kinds i1 is a count and not a value to print. Message 150 has one text and six
  // number fields, so it needs i1 = 6 and six entries in i2; with i1 = 6 and four entries only
  // four are passed, and a count of 0 or below passes none.
  auto arrayValues = [&] {
    const std::size_t k = i1 <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(i1), i2.size());
    for (std::size_t j = 0; j < k; ++j) v.emplace_back(i2[j]);
  };
  switch (e->vals) {
    case Vals::None:
    case Vals::NoneOf201:
      break;
    case Vals::I1:
      v.emplace_back(i1);
      break;
    case Vals::T:
      v.emplace_back(t);
      break;
    case Vals::TI1:
      v.emplace_back(t);
      v.emplace_back(i1);
      break;
    case Vals::TI1I2:
      v.emplace_back(t);
      v.emplace_back(i1);
      // An empty array simply leaves the second number out of the list.
      if (!i2.empty()) v.emplace_back(i2[0]);
      break;
    case Vals::I1I2:
      v.emplace_back(i1);
      if (!i2.empty()) v.emplace_back(i2[0]);
      break;
    case Vals::I2Array:
      arrayValues();
      break;
    case Vals::TI2Array:
      v.emplace_back(t);
      arrayValues();
      break;
  }
  fmtWrite(msgUnit, e->layout, v);
}

void NPMERR(std::string_view routine, int32_t number, int32_t i1, int32_t i2, std::string_view t, int32_t code,
            int32_t msgUnit) {
  // The array lives until the call below returns. With a single value here, an array message such
  // as 46 gets at most one number, whatever count i1 gives.
  const int32_t one[1] = {i2};
  NPMERR(routine, number, i1, std::span<const int32_t>(one), t, code, msgUnit);
}

}  // namespace dms
