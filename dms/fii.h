// FII: the free-format input reader. Reads command text one line at a time from a unit, standard
// input or the in-memory store FIIMEM, cleans each line (comment lines, end-of-line comments,
// tabs, upper-case folding) and lets the caller take it apart token by token: text words, signed
// integers, reals written as small expressions, and raw items. One reader state per program.
//
// Positions are 1-based, as in the state's description: the cursor, LAST and the raw-item bounds
// index the raw and processed lines (element 0 of each buffer is unused).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dms {

inline constexpr int32_t FII_MEMORY = -4321;            // LUNRD of the in-memory store
inline constexpr int32_t FII_MAXLIN = 2048;             // longest NCHLIN
inline constexpr std::size_t FIIMEM_SIZE = 10'000'000;  // characters the in-memory store holds
inline constexpr int32_t FIIMEM_END = 91;               // FIIMRD status at the end of the store
inline constexpr std::size_t FII_MAX_SKIPPED_LONG = 1000;  // skipped long lines kept per read

// The in-memory store: lines each ended by a line feed (a zero byte also ends a line).
struct FiiMemStore {
  std::string text;     // the filled characters, position k is text[k-1]
  int64_t start = 0;    // start of the line read last; 0 = nothing read yet
  int64_t last = 0;     // last character of that line (start-1 for an empty line)
  bool atEnd = false;   // the last read ran past the filled length
};

// What a line holds beyond column NCHLIN, before its end-of-line comment: nothing the reader
// would take (blanks, or a word beginning with one of ' * # %, which ends the reader's tokens),
// whole words, or a word that runs across the cut (the reader takes it shortened).
enum class FiiBeyond { None, Words, CutWord };
struct FiiLongLine {
  FiiBeyond what = FiiBeyond::None;
  int64_t line = 0;       // physical line number (the line counter when it was read)
  int32_t lastColumn = 0;  // the last column of the words beyond NCHLIN
  std::string word;        // CutWord: the whole word as typed
  std::string kept;        // CutWord: its part up to column NCHLIN
};
// The part of a line of nchlin useful columns that lies beyond them (full is the whole line as
// read, ceol the end-of-line comment character).
FiiLongLine fiiBeyond(std::string_view full, int32_t nchlin, char ceol);

// The reader state (one per program).
struct FIIBLK {
  int32_t nchlin = 0;        // characters read per line, 1..2048
  int32_t ncmtch = 0;        // shortest accepted abbreviation of a literal
  int32_t lunrd = 0;         // input: unit > 0, 0 standard input, negative the in-memory store
  int32_t lunmsg = 0;        // message unit: > 0 that unit, 0 standard output, < 0 none
  int32_t lunech = 0;        // echo unit: same convention
  int32_t ifold = 0;         // 1: letters a-z are upper-cased in the processed line
  int32_t neofok = 0;        // ends of file that pass quietly
  int32_t neof = 0;          // ends of file met so far
  int32_t istat = 0;         // 0 good line; -errno after a read error; -999 untolerated end of file
  int64_t nline = 0;         // physical lines requested since opened
  char ccmt = ' ';           // comment-line character (column 1)
  char ceol = ' ';           // end-of-line comment character
  char csep = ' ';           // separator besides blanks
  char cblank = ' ';
  std::array<char, FII_MAXLIN + 2> raw{};   // raw line 1..NCHLIN, sentinel at NCHLIN+1
  std::array<char, FII_MAXLIN + 2> line{};  // processed line 1..LAST, sentinel at LAST+1
  int32_t last = 0;          // LAST: last useful position of the processed line
  int32_t icur = 0;          // cursor: next position to examine
  std::string text;          // text token (32 characters, blank-padded)
  int32_t ntext = 0;         // its length
  int32_t ival = 0;          // integer token
  double rval = 0.0;         // real token
  // Scan words.
  char letter = ' ';         // last letter
  int32_t digit = 0;         // last digit value
  uint64_t iacc = 0;         // digit accumulator (exact while accBig is false)
  bool accBig = false;       // the digit string went beyond 64 bits
  double dacc = 0.0;         // the digit string's value accumulated in reals (used when accBig)
  int32_t iexp = 0;          // exponent
  int32_t rawStart = 0;      // raw item: first and last position
  int32_t rawEnd = 0;
  std::array<char, 26> upper{};  // letter tables
  std::array<char, 26> lower{};
  FiiMemStore mem;           // the in-memory store FIIMEM
  // Lines longer than NCHLIN met by the last FIIRDL: the line it delivered (what None when it is
  // not longer), and the lines it skipped as empty whose words all lie beyond NCHLIN.
  // At most FII_MAX_SKIPPED_LONG of the skipped ones are kept; the others are only counted.
  FiiLongLine longLine;
  std::vector<FiiLongLine> skippedLong;
  int64_t skippedLongMore = 0;
  // Where the reader would stop the program (an end of file beyond the tolerated ones), return
  // with status -999 instead: for harnesses that must survive the stop.
  bool stopReturns = false;
};

// The one reader state.
FIIBLK& fiiblk();
// Back to the never-opened state, the in-memory store emptied (tests).
void fiiReset();

// FIICMT: sets the comment-line character.
void FIICMT(char c);
// FIIEOF: test: the end-of-file count is above 0.
bool FIIEOF();
// FIIEOL: skips blanks; test: nothing remains on the line.
bool FIIEOL();
// FIIGIN: the integer token.
int32_t FIIGIN();
// FIIGRE: the real token.
double FIIGRE();
// FIIGRW: text := the raw item (at most its length and 132 characters), upper-cased when folding.
void FIIGRW(std::string& text);
// FIIGTX: text := the first characters of the text token, blank-padded.
void FIIGTX(std::string& text);
// FIIINT: test: a signed integer followed by a separator.
bool FIIINT();
// FIIMBK: steps the in-memory store back one line.
void FIIMBK();
// FIIMLD: fills the in-memory store from text (a final line end is added, CR LF counts as a line
// end) and rewinds it; 0, or -1 (store left empty) for a text beyond FIIMEM_SIZE characters.
int32_t FIIMLD(std::string_view text);
// FIIMRD: line := the next line of the in-memory store, nchlin characters, blank-padded; status
// 0 or FIIMEM_END.
void FIIMRD(std::string& line, int32_t nchlin, int32_t& status);
// FIIMRW: rewinds the in-memory store.
void FIIMRW();
// FIIOPN: checks and takes the settings and resets the state to its defaults; ierr 0 or -1.
void FIIOPN(int32_t nchlin, int32_t ncmtch, int32_t lunrd, int32_t lunmsg, int32_t lunech, int32_t& ierr);
// FIIOPT: sets one setting by its code (1 LUNRD, 2 message unit, 3 echo unit, 11 fold flag,
// 12 tolerated ends of file, 13 end-of-file count, 21 NCHLIN, 22 NCMTCH).
void FIIOPT(int32_t value, int32_t code);
// FIIQRY: one setting by its code (1 cursor, 2 NCHLIN, 3 NCMTCH, 4 fold flag, 5 LUNRD, 6 message
// unit, 7 echo unit, 8 tolerated ends of file, 9 line counter, 10 LAST); other codes 0.
int32_t FIIQRY(int32_t code);
// FIIRAW: test: a raw item (a non-blank run that is no other token).
bool FIIRAW();
// FIIRDL: reads and cleans the next useful line.
void FIIRDL();
// FIIREA: test: a real, written as a number or a left-to-right expression.
bool FIIREA();
// FIISTA: the status word.
int32_t FIISTA();
// FIITXT: test: a text word (a letter and up to 31 letters or digits) followed by a separator.
bool FIITXT();

// Scanning primitives (on the processed line at the cursor).
// FIIDIG: test: a digit; remembers its value.
bool FIIDIG();
// FIIEXP: test: an exponent part "E", optional sign, 1 to 4 digits.
bool FIIEXP();
// FIIFUN: test: SIN(, COS( or SQRT( with a signed left-to-right expression and ")".
bool FIIFUN();
// FIILET: test: a letter A-Z; remembers it.
bool FIILET();
// FIIMAT: test: the literal or an abbreviation of at least NCMTCH characters.
bool FIIMAT(std::string_view lit);
// FIIMKB: skips blanks, then FIIMAT.
bool FIIMKB(std::string_view lit);
// FIIMOV: d = 0 moves the cursor to the next blank (or LAST+1); else by d, kept in 1..LAST+1.
void FIIMOV(int32_t d);
// FIINUM: test: an unsigned number or "PI"; the real token := its value.
bool FIINUM();
// FIISEP: test: blanks, one comma with optional blanks, or the end of the line.
bool FIISEP();
// FIISKB: advances the cursor over blanks.
void FIISKB();
// FIISUB: raw-line positions i to min(j, NCHLIN) as a 132-character text.
std::string FIISUB(int32_t i, int32_t j);
// FIIUNS: test: one or more digits, accumulated.
bool FIIUNS();

}  // namespace dms
