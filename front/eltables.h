// Trov's element tables: for each table kind (forces, Mises stress, axial stress, elastic and
// plastic utilisation) the elements that the command file's "ELEMENT" commands request, written
// for every stored step of the step range, by step or by element.
#pragma once

#include <cstdint>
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
};

// Trov_BeamForce00: fills the 24 force slots of each listed element (forces, 24 per element) from
// the step's TFLE; slots no component fills hold 3.402823466e38. The list must hold count
// elements and forces 24 count reals.
void Trov_BeamForce00(const ElementArrays& a, const ElementIndex& index, const dms::ConstIntArr& elems,
                      int32_t count, const dms::RealArr& forces, int32_t unit, int32_t& ierr);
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
void Trov_Pro_ElmForce(dms::WorkSpace ws, int32_t cmdUnit, int32_t screenUnit, int32_t outUnit, int32_t& ierr);
// Trov_Stress_Aux1: one stress or utilisation value per listed element for the table kind
// (Mises and Elastic recompute the beams first, unless RELPA holds that recomputation of the
// step already); shells take their TELRES value times u/1e6.
//   u           unit divisor of Trov_StressUnit
//   elems       element numbers (count of them used); values receives count reals
//   recomputed  RELPA's beams hold this kind's recomputation of the step (Trov_Util_Aux1 skipped)
void Trov_Stress_Aux1(const ElementArrays& a, const ElementIndex& index, int32_t nel, int32_t mxgepr,
                      int32_t mxelre, int32_t nwmnpc, double u, const dms::ConstIntArr& elems, int32_t count,
                      TableKind kind, bool recomputed, const dms::RealArr& values, int32_t unit, int32_t& ierr);
// Trov_StressUnit: 1, 1000 or 1,000,000 when the smallest yield stress of the type-1 materials
// is above 1e7 (Pa), above 1e4 (kPa) or else (MPa).
double Trov_StressUnit(int32_t nma, int32_t mxmapr, const dms::RealArr& tmapa, const dms::IntArr& matyp);

// State of the element tables between calls: the token lists of an "ELEMENT" block.
inline constexpr int32_t ELEMENT_BLOCK_TOKENS = 10000;
struct ElmForceState {
  std::vector<int32_t> itype = std::vector<int32_t>(ELEMENT_BLOCK_TOKENS);
  std::vector<double> rval = std::vector<double>(ELEMENT_BLOCK_TOKENS);
  std::vector<std::string> cval = std::vector<std::string>(ELEMENT_BLOCK_TOKENS, std::string(16, ' '));
};
ElmForceState& elmForceState();

}  // namespace front
