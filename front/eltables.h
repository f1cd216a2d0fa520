// Trov's element tables: for each table kind (forces, Mises stress, axial stress, elastic and
// plastic utilisation) the elements that the command file's "ELEMENT" commands request, written
// for every stored step of the step range, by step or by element.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "dms/arrview.h"
#include "dms/workspace.h"
#include "front/writers.h"

namespace front {

// The step's arrays the tables read, located afresh after every recall.
struct ElementArrays {
  dms::IntArr mstru, mglres, meltyp, melgeo, mgetyp, mpevec, melex, mpmnpc, matyp;
  dms::RealArr tglres, relpa, tgepa, tfle, tmidfo, tmapa, telres;
};

// Internal element number of each external number (first match in MELEX), built once per run.
struct ElementIndex {
  std::unordered_map<int32_t, int32_t> internal;
  void build(const dms::IntArr& melex, int32_t nel);
  int32_t find(int32_t external) const;  // 0 when absent
  // The internal numbers of the first count listed elements (0 for a number MELEX lacks): a
  // list is looked up once, not at every step.
  std::vector<int32_t> resolve(const dms::ConstIntArr& elems, int32_t count) const;
};

// Trov_BeamForce00: fills the FORCE_SLOTS force slots of each listed element from the step's
// TFLE; slots no component fills hold 3.402823466e38. The list must hold count elements, internal
// their internal numbers (ElementIndex::resolve) and forces FORCE_SLOTS x count reals.
// When given, defined receives each element's count of forces that count (forceCounts: defined,
// or a stored undefined word), the count Trov_Wri_Force takes from the slots.
void Trov_BeamForce00(const ElementArrays& a, std::span<const int32_t> internal, const dms::ConstIntArr& elems,
                      int32_t count, const dms::RealArr& forces, int32_t unit, int32_t& ierr,
                      std::span<int32_t> defined = {});
// Trov_BeamForce01, Trov_SprngForce01, Trov_ShellForce01: copy the n components of internal
// element p from TFLE into its slots (n of them at least); a pointer of 0 or less, or a range
// outside TFLE, fails.
void Trov_BeamForce01(int32_t p, const dms::RealArr& tfle, const dms::IntArr& mpevec, const dms::RealArr& slots,
                      int32_t unit, int32_t& ierr);
void Trov_SprngForce01(int32_t p, const dms::RealArr& tfle, const dms::IntArr& mpevec, const dms::RealArr& slots,
                       int32_t unit, int32_t& ierr);
void Trov_ShellForce01(int32_t p, const dms::RealArr& tfle, const dms::IntArr& mpevec, const dms::RealArr& slots,
                       int32_t unit, int32_t& ierr);
// Trov_Pro_ElmForce: writes every table the command file on cmdUnit requests to outUnit.
// ierr unchanged on success, -1 on failure.
// True when the words after "ELEMENT" can name a table kind (each compared on 3 characters);
// an empty word3 is not judged (the kind's second word may follow on the next line).
bool elementKindKnown(std::string_view word2, std::string_view word3);
// The second words that an "ELEMENT" kind of two words takes after word2 ("MISES or AXIAL"); empty
// when word2 begins no such kind.
std::string elementKindWords(std::string_view word2);
void Trov_Pro_ElmForce(dms::WorkSpace ws, int32_t cmdUnit, int32_t screenUnit, int32_t outUnit, int32_t& ierr);
// Trov_Stress_Aux1: one stress or utilisation value per listed element for the table kind
// (Mises and Elastic recompute the beams first, unless RELPA holds that recomputation of the
// step already); shells take their TELRES value times u/1e6 (undefined when either is).
//   u           unit divisor of Trov_StressUnit
//   elems       element numbers (count of them used), internal their internal numbers (0 absent);
//               values receives count reals
//   recomputed  RELPA's beams hold this kind's recomputation of the step (Trov_Util_Aux1 skipped)
void Trov_Stress_Aux1(const ElementArrays& a, std::span<const int32_t> internal, int32_t nel, int32_t mxgepr,
                      int32_t mxelre, int32_t nwmnpc, double u, const dms::ConstIntArr& elems, int32_t count,
                      TableKind kind, bool recomputed, const dms::RealArr& values, int32_t unit, int32_t& ierr);
// Trov_StressUnit: 1, 1000 or 1,000,000 when the smallest yield stress of the type-1 materials
// is above 1e7 (Pa), above 1e4 (kPa) or else (MPa); the undefined value when one of those yield
// stresses is undefined (the shells' values are then undefined).
double Trov_StressUnit(int32_t nma, int32_t mxmapr, const dms::RealArr& tmapa, const dms::IntArr& matyp);

// The rows of the layout by element gathered in one pass over the stored steps, for a run of
// listed elements: entry (element e, step j) of the run holds the element's values at that step,
// the force slots up to the last one that holds a value (the rest are undefined forces) or the
// one stress or utilisation value. Entries are kept step by step, element within step; an
// element that was not gathered has empty entries. The values are kept as 4-byte reals while
// every one of them is one (forces read from 4-byte reals on file), else as 8-byte reals. What a
// row prints follows from its entry and whether the step is the first of the range (the rows of
// this layout print no label), so the rows can be formatted in any grouping.
struct GatheredRows {
  int32_t elements = 0;              // elements of the run
  std::vector<int32_t> steps;        // the stored steps of the range, in order
  std::vector<uint32_t> start{0};    // entry k's values are value(start[k]) .. value(start[k+1]-1)
  std::vector<float> narrow;         // the values, while each is a 4-byte real
  std::vector<double> wide;          // the values, once one is not
  bool isWide = false;

  void clear();
  void push(double v);               // appends a value to the entry being gathered
  void endEntry();                   // closes the entry being gathered
  std::size_t size() const { return isWide ? wide.size() : narrow.size(); }
  double value(std::size_t i) const { return isWide ? wide[i] : narrow[i]; }
  // The first and one-past-last value of entry (element, step).
  std::size_t entryFirst(int32_t element, std::size_t step) const { return start[index(element, step)]; }
  std::size_t entryEnd(int32_t element, std::size_t step) const { return start[index(element, step) + 1]; }

 private:
  std::size_t index(int32_t element, std::size_t step) const {
    return step * static_cast<std::size_t>(elements) + static_cast<std::size_t>(element);
  }
};

// State of the element tables between calls: the token lists of an "ELEMENT" block, the
// bytes the layout by element may hold of gathered values at a time (more elements than that
// take more passes over the steps), the element numbers the last call's tables listed, and the
// element number that the last call of Trov_BeamForce00 found missing from MELEX.
inline constexpr int32_t ELEMENT_BLOCK_TOKENS = 10000;
inline constexpr int64_t GATHER_BYTES = int64_t{256} << 20;
struct ElmForceState {
  int64_t gatherBytes = GATHER_BYTES;
  std::vector<int32_t> itype = std::vector<int32_t>(ELEMENT_BLOCK_TOKENS);
  std::vector<double> rval = std::vector<double>(ELEMENT_BLOCK_TOKENS);
  std::vector<std::string> cval = std::vector<std::string>(ELEMENT_BLOCK_TOKENS, std::string(16, ' '));
  int64_t listed = 0;
  std::optional<int32_t> missing;  // the element number Trov_BeamForce00 last found absent
};
ElmForceState& elmForceState();

}  // namespace front
