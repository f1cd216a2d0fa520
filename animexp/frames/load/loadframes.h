// Evaluators of the load frames: support reactions (XMOVRE), blade loads (XMOVBL), concentrated
// loads with the end forces of distributed beam loads (Xmov36), nodal loads of a load case
// (XMOVNL), nodal and moving masses (XMOVNM) and element loads of a load case (XMOVEL).
//
// Nodal quantities are vectors of three values a display vertex (the frame, 3 NMOVNP values,
// zeroed first): they are summed at the analysis nodes in a node scratch of 3 NNP values and added
// onto the display vertices by NODSCA through MZNN2SNP. An analysis node whose MZNN2SNP entry names
// no display vertex (outside 1..NMOVNP) contributes nothing.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "animexp/engine/enginestate.h"
#include "dms/arrview.h"

namespace animexp {

// NODSCA: adds the three values of every analysis node k (node(3k - 2 .. 3k)) to those of display
// vertex MZNN2SNP(k), for the nnp nodes; frame holds 3 nmovnp values.
void NODSCA(int64_t nmovnp, int32_t nnp, dms::RealArr node, dms::RealArr frame, dms::IntArr mzn2snp);

// XMOVRE: the reaction force of every node (REAC words 6k - 5 .. 6k - 3) on its vertex. A REAC
// shorter than 6 NNP fails ("   Index outside array: REAC", "", "  *** ERROR IN XMOVRE ***").
void XMOVRE(int32_t nnp, dms::RealArr reac, dms::RealArr frame, dms::RealArr node, int64_t nmovnp,
            dms::IntArr mzn2snp, int32_t unit, int32_t& ierr);

// The blade arrays: nBladElm records, record i of element MBLADE(MPMBLADE(i) + 1) with its values
// from word MPTBLADE(i) of TBLADE; MELNP with MXELNP element slots a node, the first MNELNP(n) used.
struct Blades {
  int32_t count = 0;  // nBladElm
  dms::IntArr mblade, mpmblade, mptblade, melnp, mnelnp;
  dms::RealArr tblade;
  int32_t mxelnp = 0;
};
// BLDELM: the element of blade record i (0 for i outside 1..nBladElm or outside the arrays).
int32_t BLDELM(int32_t i, const Blades& b);
// IPOSUB: the position of node n in element e's node list (0 when absent).
int32_t IPOSUB(int32_t e, int32_t n, dms::IntArr mnpc, dms::IntArr mpmnpc);
// LOA_0201: the three words of blade record i at position p (1 or 2) for component c: from word
// b + 18, 15, 46 or 5 (position 1) or b + 78, 75, 85 or 5 (position 2), b = MPTBLADE(i). Another
// position or component, or words beyond TBLADE, set ierr -1 and leave v as it was.
void LOA_0201(int32_t i, int32_t p, int32_t c, const Blades& b, std::span<double, 3> v, int32_t unit, int32_t& ierr);
// XMOVBL (with LOA_0203): at every node the mean over the blade records of the elements in its
// slots (at most 10 records; BLDPOS gives an element's first record) of LOA_0201 at the node's
// position in the element; a failing record adds nothing and stores "*** ERROR IN LOA_0203 ***"
// (then a blank text) through MSGSTO. The frame is scattered whatever failed.
void XMOVBL(int32_t nnp, int32_t c, const Blades& b, dms::IntArr mpmnpc, dms::IntArr mnpc, dms::RealArr frame,
            dms::RealArr node, int64_t nmovnp, dms::IntArr mzn2snp, int32_t unit);

// FIXEND: the end forces of a beam of axis (dx, dy, dz) under the load q1 (words 1-3 of row) at
// end 1 and q2 (words 4-6) at end 2: F1 = L (0.35 q1 + 0.15 q2), F2 = L (0.15 q1 + 0.35 q2) with
// 4-byte constants; result words 1-3 F1, 4-6 F2.
void FIXEND(double dx, double dy, double dz, std::span<const double, 6> row, std::span<double, 6> result);
// The model arrays of the element coordinates (COOELM with eccentricity records of 9 words).
struct Coordinates {
  dms::IntArr mnpc, mpmnpc, melecc;
  dms::RealArr tcoord, ecc;
};
// Xmov36 (with LOA_0200): CLOADT words 6k - 5 .. 6k - 3 at every node, then for every beam (type
// 15) of two nodes the FIXEND forces of its CUMDLO row between the end points that COOELM gives,
// F1 to its first node and F2 to its second. A failing COOELM stops the loop with "*** ERROR IN
// LOA_0200 ***" stored through MSGSTO, lowers ierr by one, stores the two lines "*** ERROR IN
// Xmov36 ***" and scatters nothing. CLOADT shorter than 6 NNP or CUMDLO shorter than 6 NEL fail
// the same way after their index line. An end share from an undefined load word, or over a length
// from an undefined coordinate (TCOORD) or eccentricity word (ECC) of the end points, is undefined.
void Xmov36(const ElementTable& el, int32_t nnp, const Coordinates& co, dms::RealArr cloadt, dms::RealArr cumdlo,
            dms::RealArr frame, dms::RealArr node, int64_t nmovnp, dms::IntArr mzn2snp, int32_t unit, int32_t& ierr);

// The load records: case l owns entries MPLOADS(l) .. MPLOADS(l + 1) - 1; entry j has the target
// MLOANOS(j), the type MLOADTYP(j) and its values in TLOA from word MPTLOA(j) (to the next
// record's first word, or TLOA's end).
struct LoadArrays {
  dms::IntArr mploads, mloanos, mloadtyp, mptloa;
  dms::RealArr tloa;
  int32_t nldcs = 0;
};
// The records of one load case indexed once by target, for each kind of look-up the first record
// kept, so that each look-up costs no scan of the case's records: type 11 by node (1..nnp), types
// 21 and 22 by element, types 31, 32 and 33 by element (and 31 and 33 alone), elements 1..nel.
class LoadCase {
 public:
  // False (after "   Index outside array: NAME") when the case's entries lie outside the arrays;
  // a case outside 1..NLDCS has no records.
  bool open(const LoadArrays& a, int32_t l, int32_t nnp, int32_t nel, int32_t unit);
  bool empty() const { return records_ == 0; }
  // Word k (1-based) of record j's values; 0 beyond the record.
  double value(int32_t j, int64_t k) const;
  // LODNOD, LODBEA, LODELM: the first type-11 record of node n, component k; the first type-21
  // or 22 record of element e, end 1 or 2, component k; the first type-31, 32 or 33 record of
  // element e (type 32: its single value for k other than 3, passed over for k = 3). 0 without a
  // record.
  double node(int64_t n, int32_t k) const;
  double beam(int64_t e, int32_t end, int32_t k) const;
  double element(int64_t e, int32_t k) const;

 private:
  static int32_t first(const std::vector<int32_t>& v, int64_t t) {
    return t >= 1 && t < static_cast<int64_t>(v.size()) ? v[static_cast<std::size_t>(t)] : 0;
  }
  const LoadArrays* a_ = nullptr;
  int64_t records_ = 0;
  std::vector<int32_t> nodal_, beam_, element_, elementNo32_;  // first record by target (0: none)
};

// XMOVNL: load code c, l = c / 10000: when the units digit of c is not 0 and case l has records,
// the type-11 load of every node (components 1-3) into the node scratch; then NODSCA.
void XMOVNL(int32_t nnp, const LoadArrays& a, dms::RealArr frame, dms::RealArr node, int64_t nmovnp,
            dms::IntArr mzn2snp, int32_t c, int32_t unit, int32_t& ierr);

// XMOVEL: load code c = l 10000 + d1 1000 + d2 100 + d3 10 + d4: nothing when d2 + d3 is 0 or case
// l has no records; d3 = 1: at the vertices of beams (1 - eta) LODBEA(end 1) + eta LODBEA(end 2)
// of component d1 (betweenStations: undefined where an end that weighs in is); otherwise d2 = 1:
// LODELM of component d1 at every vertex.
void XMOVEL(int64_t nmovnp, const ElementTable& el, dms::IntArr mastel, dms::RealArr eta, const LoadArrays& a,
            dms::RealArr frame, int32_t c, int32_t unit, int32_t& ierr);

// XMOVNM: mode 0, 1 or 3: value 3 of vertex MZNN2SNP(k) is the mass of node k (TNMASS word 6k - 5,
// a later node sharing the vertex replaces it); mode 2 or 3: the moving masses (TMOVMASS word
// 6i - 5 at node MMOVMASS(i) in 1..NNP) are added. Other modes leave the frame 0.
void XMOVNM(int32_t nnp, dms::RealArr tnmass, dms::IntArr mzn2snp, int64_t nmovnp, int32_t nmovmass,
            dms::IntArr mmovmass, dms::RealArr tmovmass, dms::RealArr frame, int32_t mode, int32_t unit, int32_t& ierr);

}  // namespace animexp
