// The synthetic database builder: turns a model (named parameters, a title and data arrays with
// their type, store class and content) into a result database laid out exactly as the data
// management reads it:
// - the book-keeping arrays NUMRAF (word 10 = 100, rows of 10 words), KEYRAF and IARRNM at raf
//   keys 101-103; names packed without case folding; array numbers 11.. in model order (MSTRU,
//   then ICTEXT when there is a title, then the model's arrays), the three book-keeping arrays
//   behind them;
// - every array at its raf key with the datatype its type implies ("IN" and "I8" as 32-bit
//   words, "SP" and "RE" as 4-byte reals, "DP" as 8-byte reals), stored dimensions in KEYRAF
//   word 9 when given;
// - MSTRU built from the parameters: identifier-list form (word 1 = -1, word 2 = o = L(1);
//   identifiers 1 and 2 the reserved names "ID-MARK" and "ID-OFFS" whose values are words 1 and 2,
//   real parameters from identifier 3 as 4-byte bit patterns, then the integer ones; names
//   upper-cased; L(1) = parameters + 64, L(2) = 0, fold and may-add flags 1; o + 5 + 2 L(1) words)
//   or positional form (200 words, word k = parameter of PRNTAB slot k);
// - ICTEXT from the title lines: line 1 the header (words per line, 0, 1, 1 + lines), then one
//   character code a word, blank-padded;
// - once-stored content at the once-stored key, per-step content at every stored step (step 1
//   always stored); scratch names (MSCRA, TSCRA, the display-mesh arrays) are refused.
// The file is written by the result-database library with a fixed clock (the same model gives
// the same bytes); the big-endian option rewrites it in the other byte order with machine code 8,
// 8-byte integers as a big-endian writer holds them (most significant word first).
// Sea content (wave, current and history records, work-space images of wave records, the second
// database of a stored sea, the linear-sea preset) is added by seamodel.h, corvane's model by
// corvmodel.h.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dbbuild {

// Content of an array at one place: integers for "IN" and "I8", reals for "SP", "DP" and "RE".
struct Values {
  std::vector<int64_t> ints;
  std::vector<double> reals;
};

// One data array of the model.
struct Array {
  std::string name;  // 1 to 8 characters (codes 33..126), stored as spelt
  std::string type;  // "IN", "SP", "DP", "RE", "I8"
  std::string cls;   // store class text: "STRU", "CTRL", "GLOB", "EXCL", "POST", "REST", "S+PO", "S+RS"
  int32_t d1 = 0, d2 = 0;  // stored dimensions (0: not declared)
  Values once;             // the once-stored copy (classes stored once)
  std::function<Values(int32_t step)> atStep;  // the copy of a stored step (per-step classes)
  // "DP" only: element ranges (first element from 1, count) whose 8 bytes are two 4-byte words
  // (a work-space image); the big-endian twin reverses them word by word, as a big-endian writer
  // holds them, not as one real.
  std::vector<std::pair<int64_t, int64_t>> wordPairs{};

  // Sets the stored dimensions; returns the array.
  Array& withDims(int32_t rows, int32_t columns) {
    d1 = rows;
    d2 = columns;
    return *this;
  }
};

// A stored dimension: n, or 0 (not declared) beyond the 9999 the book-keeping row holds.
inline int32_t storedDim(int64_t n) { return n <= 9999 ? static_cast<int32_t>(n) : 0; }

// An empty table as the database stores it: one 0 word.
template <class T>
std::vector<T> atLeastOne(std::vector<T> v) {
  if (v.empty()) v.push_back(T{});
  return v;
}

struct IntParam {
  std::string name;
  int32_t value;
};
struct RealParam {
  std::string name;
  float value;  // stored as its 4-byte bit pattern
};

enum class MstruForm { IdList, Positional };

struct Model {
  MstruForm mstruForm = MstruForm::IdList;
  std::vector<IntParam> ints;
  std::vector<RealParam> reals;
  std::vector<std::string> title;  // ICTEXT lines; none: no ICTEXT
  int32_t titleWidth = 80;         // words per ICTEXT line
  int32_t lastStep = 1;            // steps of the run are 1..lastStep
  std::vector<int32_t> storedSteps{1};
  std::vector<Array> arrays;
  bool forTrov = false;  // check every parameter and array that Trov reads
  bool forSea = false;   // check the sea arrays and their parameters (seamodel.h)
  bool forCorvane = false;  // check every parameter and array that corvane reads (corvmodel.h)

  // Names are compared as spelt. The finders that must find fail through the contract check,
  // naming what is missing and the caller's place.
  Array& array(std::string_view name, const char* file = __builtin_FILE(), int line = __builtin_LINE());
  const Array& array(std::string_view name, const char* file = __builtin_FILE(), int line = __builtin_LINE()) const;
  Array* findArray(std::string_view name);  // nullptr: none
  const Array* findArray(std::string_view name) const;
  void removeArray(std::string_view name);  // every array of the name
  // The integer parameter's value.
  int32_t param(std::string_view name, const char* file = __builtin_FILE(), int line = __builtin_LINE()) const;
  int32_t paramOr(std::string_view name, int32_t fallback) const;  // fallback: none

  // Makers: append an array and return it (until the next is appended). Once-stored integers
  // ("IN" or "I8") or reals ("SP", "DP" or "RE"); per-step content, atStep(s) the copy of step s.
  // A type of the other kind breaks the contract.
  Array& addInts(std::string name, std::vector<int64_t> values, std::string cls = "STRU", std::string type = "IN");
  Array& addReals(std::string name, std::vector<double> values, std::string cls = "STRU", std::string type = "RE");
  Array& addPerStep(std::string name, std::string type, std::function<Values(int32_t step)> atStep,
                    std::string cls = "POST");
};

// Sets an integer or real parameter, replacing one of the same name (case folded).
void setIntParam(Model& model, std::string_view name, int32_t value);
void setRealParam(Model& model, std::string_view name, float value);

struct WriteOptions {
  bool bigEndian = false;  // other byte order, machine code 8
  int32_t unit = 91;       // raf unit used while writing
  int32_t msgUnit = 6;     // unit of the library's messages
};

// Checks a model; false with a one-line reason.
bool checkModel(const Model& model, std::string& error);
// Writes the database to path; false with a one-line reason (no file is left behind).
bool writeDatabase(const Model& model, const std::string& path, const WriteOptions& options, std::string& error);
// Raf key of the named array at a step (0: once-stored copy); 0 when the database does not hold
// it there. MSTRU, ICTEXT, NUMRAF, KEYRAF and IARRNM are named as such.
int32_t rafKey(const Model& model, std::string_view name, int32_t step);
// The database's counts of arrays stored once, per-step result and per-step restart (NUMRAF
// words 1-3, repeated as 4-6) and the named array's KEYRAF row (word 10, the pointer, 0): what a
// reader that adopts the database's book-keeping copies. False when the model lacks the name.
bool bookKeepingRow(const Model& model, std::string_view name, std::array<int32_t, 3>& counts,
                    std::array<int32_t, 10>& row);
// The words of MSTRU and ICTEXT as the builder stores them.
std::vector<int32_t> mstruWords(const Model& model);
std::vector<int32_t> ictextWords(const Model& model);

// The step tables MGLRES ("IN") and TGLRES ("RE"), class "GLOB", mxglpr words per step of the
// run: integer words 2 load case, 3 step in the load case, 10 = 1 when the step is stored; real
// words 1 and 3 the abscissae, 13 the time.
struct StepRecord {
  int32_t loadCase = 1;
  int32_t stepInCase = 1;
  bool stored = true;
  float x1 = 0, x3 = 0, time = 0;
};
void addStepTables(Model& model, const std::vector<StepRecord>& steps, int32_t mxglpr);

// Presets. Per-step values of the coverage and large presets (s the step, e the internal element
// number, c the component, all exact in 4-byte reals):
//   TFLE   component c of element e: (s*1000 + e + c/8) with the sign (-1)^(c+1);
//   TMIDFO component c (1..6) of element e: s*1000 + e + c/16;
//   RELPA  row e (MXELRE = 13 words): word 6 the yield stress of the element's material, words
//          8, 9, 10 = (e mod 8 + j)/8 + s/64 - 1 for j = 1, 2, 3, other words 0;
//   TELRES word w (4 NWMNPC words): s + w/4.
// jacket: the sample, in SI units (m, N, Pa; yield 3.55e8, modulus 2.1e11) in 60 m of water:
//   four battered pipe legs of four segments 1001-1016 (D 1.5 m, t 50 mm), horizontal braces
//   2001-2012 and one diagonal per face and bay 3001-3016 (D 0.8 m, t 25 mm), I-beam deck girders
//   4001-4004, all type 15 with property rows from GEO2CR; one load case, steps 1-4 all stored:
//   gravity and topsides, plus a quarter more of the storm (wave, current, wind along +X) each
//   step. The forces (TFLE, TMIDFO) come from a linear static analysis of the frame; RELPA holds
//   the yield and the plastic utilisation at end 1, end 2 and the middle, less 1 (words 8-10 and
//   11-13); TGLRES word 1 the storm's load factor, word 3 the deck displacement (m), no time.
Model jacketModel();
// coverage: elements (external number: kind) 101 pipe, 102 I, 103 box, 104 general, 105
//   section type 5 (all beams, type 15, 12 components), 201 shell (type 24, 24 components),
//   301 spring (type 18, 6 components), 401 an element of 9 components (type 30); two load cases:
//   steps 1, 2 (case 1), 3 (case 1, not stored), 4, 5 (case 2); LSTSTO 5; MXGLPR 13, MXGEPR 20,
//   MXMAPR 10, MXELRE 13; two type-1 materials.
struct CoverageOptions {
  bool stepTimes = false;  // TGLRES word 13 = step/8 (else 0)
  bool yieldInPa = false;  // yield 3.55e8 and modulus 2.048e11 (else 355 and 204800)
};
Model coverageModel(const CoverageOptions& options = {});
// large: a chain of elements pipe beams over steps stored steps (content made per step), with the
//   display tables (a pipe of D 1 m, t 0.03125 m) and the frame engine's data. With the envelope's
//   data (the tool's preset) also what the envelope (code 271) reads for each of its inner codes:
//   the stress data of stressdata.h (TEMPT of 3 words; MFRACT and U zeros), the strain data of
//   straindata.h (member lengths, UPL, TMIDPL, MMFAIL zeros, THAPA, MELMOD zeros, a once-stored
//   TDENT) and one component of nodal results TNPRES, node k at step s: s + (k mod 64) / 64.
struct LargeOptions {
  bool envelopeData = false;
};
Model largeModel(int32_t elements, int32_t steps, const LargeOptions& options = {});

// Model description (the tool's input), one statement a line; "#" starts a comment line:
//   form idlist|positional        laststep N        stored S1 S2 ...        trov
//   title TEXT (one line each)    titlewidth NW
//   int NAME VALUE                real NAME VALUE
//   array NAME TYPE CLASS [D1 D2] then the content lines of that array:
//   once V1 V2 ...                step S|* V1 V2 ...  (* = every stored step)
//   a line beginning with a number continues the last content line.
bool parseModel(std::string_view text, Model& model, std::string& error);

}  // namespace dbbuild
