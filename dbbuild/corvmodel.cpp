// corvane's preset model and checks.
#include "dbbuild/corvmodel.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "dms/fixtext.h"

namespace dbbuild {

namespace {

// Builds a small fixed model of six nodes and nine elements with step-dependent results, and
// checks whether a model has the parameters and arrays that corvane reads. The builder works from
// one table of elements: connectivity, pointer arrays and the reverse node-to-element lists are
// derived from it, then registered together with the counts. The checker takes the counts from the
// model's own parameters, derives expected lengths from them and from the last entries of the
// pointer arrays, and stops at the first mismatch. The row widths below therefore have to reach
// the model both as padding of the tables and as parameters.
constexpr int32_t kMxgepr = 20;
constexpr int32_t kMxmapr = 40;
constexpr int32_t kMxglpr = 13;

// One row of the element table. nodes and ecc must be equally long, because MPMNPC indexes both
// MNPC and MELECC; ncomp is the number of TFLE values the element has at each step.
struct Elem {
  int32_t type;
  std::vector<int64_t> nodes, ecc;
  int32_t mat, geo, loc, ncomp;
};

// Length of the array's (first) copy.
int64_t arrayLength(const Array& a) {
  // An array generated per step is measured by producing its values for step 1, so a length that
  // varied with the step would go unnoticed.
  const Values v = a.atStep ? a.atStep(1) : a.once;
  return a.type == "IN" || a.type == "I8" ? static_cast<int64_t>(v.ints.size()) : static_cast<int64_t>(v.reals.size());
}

}  // namespace

Model corvaneModel() {
  Model m;
  m.forCorvane = true;
  m.title = {"corvane model: every QEX record"};
  const std::vector<std::array<double, 3>> nodes = {{0, 0, 0},  {10, 0, 0}, {10, 5, 0},
                                                     {0, 5, 0},  {0, 0, -8}, {10, 0, -8}};
  const int64_t nnp = static_cast<int64_t>(nodes.size());
  const std::vector<Elem> elems = {
      {15, {1, 2}, {1, 2}, 1, 1, 1, 12},
      {15, {2, 3}, {0, 0}, 2, 2, 0, 12},
      {15, {3, 4}, {2, 2}, 1, 3, 2, 12},
      {48, {5}, {1}, 2, 4, 0, 6},
      {491, {6, 2}, {0, 1}, 2, 1, 0, 6},
      {24, {1, 2, 3, 4}, {1, 1, 1, 1}, 2, 9, 0, 24},
      {70, {1, 2, 3, 4, 5, 6}, {0, 0, 0, 0, 0, 0}, 0, 0, 0, 0},
      {30, {1, 2, 3, 4, 5, 6, 1, 2, 3}, {0, 0, 2, 0, 0, 0, 0, 0, 0}, 3, 5, 0, 9},
      {15, {5, 6}, {0, 0}, 4, 8, 0, 12},
  };
  const int64_t nel = static_cast<int64_t>(elems.size());

  std::vector<double> tcoord;
  std::vector<int64_t> mnpex;
  for (int64_t n = 1; n <= nnp; ++n) {
    mnpex.push_back(100 + n);
    const std::array<double, 3>& x = nodes[static_cast<std::size_t>(n - 1)];
    tcoord.insert(tcoord.end(), x.begin(), x.end());
  }
  // Six codes a node in node order, 36 in all; a new node needs six more here, or the length check
  // of NBOUN fails.
  const std::vector<int64_t> nboun = {1, 1, 1, 0, 0, 0, 5, 5, 5, 5, 5, 5, 0, 0, 0, 0, 0, 0,
                                      1, 5, 0, 1, 5, 0, 1, 1, 1, 1, 1, 1, -1, 0, 0, 0, 0, 0};

  // The pointer arrays start with 1 and gain one entry per element, which gives NEL + 1 entries.
  // The last entry less 1 is the length of the list pointed into.
  std::vector<int64_t> melex, meltyp, melmat, melgeo, melloc, mpmnpc{1}, mnpc, melecc, mpevec{1};
  std::vector<double> trot;
  std::vector<std::vector<int64_t>> ofNode(static_cast<std::size_t>(nnp));
  for (int64_t e = 1; e <= nel; ++e) {
    const Elem& x = elems[static_cast<std::size_t>(e - 1)];
    melex.push_back(1000 + e);
    meltyp.push_back(x.type);
    melmat.push_back(x.mat);
    melgeo.push_back(x.geo);
    melloc.push_back(x.loc);
    mnpc.insert(mnpc.end(), x.nodes.begin(), x.nodes.end());
    melecc.insert(melecc.end(), x.ecc.begin(), x.ecc.end());
    // Taken after the nodes are appended, so it points at the next element's first word: node
    // counts 2, 2, 2, 1 give 1, 3, 5, 7, 8.
    mpmnpc.push_back(static_cast<int64_t>(mnpc.size()) + 1);
    // An element without components repeats the pointer: element 7 starts at 73 and so does
    // element 8, whose 9 components move the next start to 82.
    mpevec.push_back(mpevec.back() + x.ncomp);
    for (int k = 1; k <= 9; ++k) trot.push_back(static_cast<double>(e) + k / 16.0);
    for (int64_t n : x.nodes) {
      auto& list = ofNode[static_cast<std::size_t>(n - 1)];
      // Element 8 names nodes 1, 2 and 3 twice, and each node must list it once. Node 1 thus gets
      // elements 1, 6, 7 and 8.
      if (std::find(list.begin(), list.end(), e) == list.end()) list.push_back(e);
    }
  }
  std::vector<int64_t> mnelnp{1}, melnp;
  for (const auto& list : ofNode) {
    melnp.insert(melnp.end(), list.begin(), list.end());
    // Same pointer scheme as for the elements: node 1 has four elements and node 2 has six, so
    // MNELNP begins 1, 5, 11.
    mnelnp.push_back(static_cast<int64_t>(melnp.size()) + 1);
  }

  // Geometries: kind and the first words of the dimension row.
  const std::vector<std::pair<int32_t, std::vector<double>>> geos = {
      {1, {0.875, 1, 0.0625}},
      {2, {0.5, 0.015625, 0.25, 0.03125, 0.25, 0.03125}},
      {3, {0.5, 0.03125, 0.03125, 0.03125, 0.375}},
      {4, {0.046875, 0.01171875, 0.0078125, 0.00390625, 0.015625, 0.0078125, 0.0234375, 0.0234375, 0.0234375, 0.5}},
      {5, {0.25, 0.015625, 0, 0, 0.125, 0.015625, 0.25, 0, 0, 0, 0.0625}},
      {6, {0.375, 0.0625, 0.125, 0.03125, 0.5, 0.25, 0.75, 1.5}},
      {7, {0.0625, 0.125, 0.1875, 0.25, 0.3125, 0.375, 0.4375, 0.5}},
      {9, {0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 1}},
      {10, {0.03125}},
      {12, {1, 2, 3}},
  };
  std::vector<int64_t> mgetyp, mexgeo;
  std::vector<double> tcrgeo, tgepa(geos.size() * kMxgepr, 0.0);
  for (std::size_t g = 0; g < geos.size(); ++g) {
    mgetyp.push_back(geos[g].first);
    mexgeo.push_back(61 + static_cast<int64_t>(g));
    std::vector<double> row = geos[g].second;
    // Pads each row to the full width so that geometry g starts at word 20 (g - 1) + 1. A longer
    // row would be cut off here without notice.
    row.resize(kMxgepr, 0.0);
    tcrgeo.insert(tcrgeo.end(), row.begin(), row.end());
  }

  // Materials.
  const std::vector<int64_t> matyp = {1, 10, 2, 5, 3};
  std::vector<double> tmapa(matyp.size() * kMxmapr, 0.0);
  // Writes words at the start of the row of material m1 (1-based) and leaves the rest zero;
  // material 2 starts at offset 40. The list may hold at most kMxmapr words, or it would run into
  // the next row.
  auto mat = [&](std::size_t m1, std::vector<double> words) {
    std::copy(words.begin(), words.end(), tmapa.begin() + static_cast<std::ptrdiff_t>((m1 - 1) * kMxmapr));
  };
  mat(1, {204800, 0.28125, 355, 7850, 0.0000152587890625, 2.5});
  mat(2, {210000, 0.25, 235, 7800, 0.0000152587890625, 1.5});
  // Word 8 is the number of curve points, and the three pairs after it are the points.
  mat(3, {200000, 0, 0, 0, 0, 0, 0, 3, 0, 235, 0.001953125, 300, 0.03125, 355});
  std::vector<double> spring;
  // Quarter fractions stay exact in 4-byte reals: word 3 is 3000.75 and word 36 is 36009.
  for (int k = 1; k <= 36; ++k) spring.push_back(1000.0 * k + k / 4.0);
  mat(4, spring);
  mat(5, {100, 0.5});
  std::vector<int64_t> mexmat;
  for (std::size_t i = 1; i <= matyp.size(); ++i) mexmat.push_back(70 + static_cast<int64_t>(i));

  // Nine words a transformation, three in all, to agree with NTRANS 3 below.
  std::vector<double> rntran = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  rntran.insert(rntran.end(), 9, 0.5);
  rntran.insert(rntran.end(), 9, 0.0078125);

  std::vector<StepRecord> steps = {{1, 1, true}, {1, 2, false}, {1, 3, true}, {2, 1, true}, {0, 0, false}};
  for (std::size_t s = 0; s < steps.size(); ++s) steps[s].x1 = steps[s].x3 = static_cast<float>(s + 1);
  m.lastStep = static_cast<int32_t>(steps.size());
  // Must list the 1-based positions of the records flagged true above; records 2 and 5 are not
  // stored, although LSTSTO still counts to 5.
  m.storedSteps = {1, 3, 4};

  // Counts with a container behind them are computed, the others are literals that must follow the
  // data: NLC 2 goes with the 6 words of ZLOC, NECC 2 with the 18 of ECC, and NBEAM 4 equals the
  // number of type 15 elements.
  m.ints = {{"NNP", static_cast<int32_t>(nnp)},
            {"NEL", static_cast<int32_t>(nel)},
            {"NMA", static_cast<int32_t>(matyp.size())},
            {"NGE", static_cast<int32_t>(geos.size())},
            {"NLC", 2},
            {"NTRANS", 3},
            {"NECC", 2},
            {"MXGEPR", kMxgepr},
            {"MXMAPR", kMxmapr},
            {"NBEAM", 4},
            {"NSCHAR", 0},
            {"NLDCS", 2},
            {"NOLOAD", 2},
            {"ICHECK", 0},
            {"IPRINT", 0},
            {"MXGLPR", kMxglpr},
            {"MXSTEP", static_cast<int32_t>(steps.size())},
            {"MXSTA1", 1},
            {"MXSTA2", 1},
            {"MXSTA3", 1},
            {"LSTSTO", m.lastStep}};

  m.addInts("MNPEX", atLeastOne(mnpex));
  m.addReals("TCOORD", atLeastOne(tcoord));
  m.addInts("NBOUN", atLeastOne(nboun));
  // One transformation number a node: node 1 uses the first, node 5 the third, and the second is
  // used by no node.
  m.addInts("MNT", {1, 0, 0, 0, 3, 0});
  m.addInts("MNELNP", atLeastOne(mnelnp));
  m.addInts("MELNP", atLeastOne(melnp));
  m.addInts("MELEX", atLeastOne(melex));
  m.addInts("MELTYP", atLeastOne(meltyp));
  m.addInts("MELMAT", atLeastOne(melmat));
  m.addInts("MELGEO", atLeastOne(melgeo));
  m.addInts("MELLOC", atLeastOne(melloc));
  m.addInts("MPMNPC", atLeastOne(mpmnpc));
  m.addInts("MNPC", atLeastOne(mnpc));
  m.addInts("MELECC", atLeastOne(melecc));
  m.addInts("MPEVEC", atLeastOne(mpevec));
  m.addReals("TROT", atLeastOne(trot));
  m.addInts("MGETYP", atLeastOne(mgetyp));
  m.addInts("MEXGEO", atLeastOne(mexgeo));
  m.addReals("TCRGEO", atLeastOne(tcrgeo));
  m.addReals("TGEPA", atLeastOne(tgepa));
  m.addInts("MATYP", atLeastOne(matyp));
  m.addInts("MEXMAT", atLeastOne(mexmat));
  m.addReals("TMAPA", atLeastOne(tmapa));
  m.addReals("ZLOC", {0, 0, 1, 1, 0, 0});
  m.addInts("MEXLOC", {41, 0});
  m.addReals("ECC", {0.5, 0.25, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 0.5, 0, 0, 0, 0.75, 0});
  m.addInts("MEXECC", {31, 32});
  m.addReals("RNTRAN", atLeastOne(rntran));
  m.addInts("MEXTRA", {51, 0, 53});
  m.addInts("STATUS", {1, 0, 0, 0}, "CTRL");
  // Gets the same width as parameter MXGLPR, since the check expects MGLRES and TGLRES to hold
  // MXGLPR times MXSTEP words.
  addStepTables(m, steps, kMxglpr);

  // The generator runs after this function has returned, so it shares ownership of the component
  // counts instead of referring to the local element table.
  auto ncomp = std::make_shared<std::vector<int32_t>>();
  for (const Elem& x : elems) ncomp->push_back(x.ncomp);
  m.addPerStep("TFLE", "RE", [ncomp](int32_t s) {
    Values v;
    for (std::size_t e = 0; e < ncomp->size(); ++e)
      for (int32_t c = 1; c <= (*ncomp)[e]; ++c) {
        // Step 1, element 2 gives 1002.375 for component 3 and -1002.5 for component 4. Values
        // follow in element order, as MPEVEC expects, 93 a step.
        const double x = s * 1000.0 + static_cast<double>(e + 1) + c / 8.0;
        v.reals.push_back(c % 2 == 1 ? x : -x);
      }
    return v;
  });
  m.addPerStep("TMIDFO", "RE", [nel](int32_t s) {
    Values v;
    for (int64_t e = 1; e <= nel; ++e)
      for (int32_t c = 1; c <= 6; ++c) v.reals.push_back(s * 1000.0 + static_cast<double>(e) + c / 16.0);
    return v;
  });
  m.addPerStep("U", "RE", [nnp](int32_t s) {
    Values v;
    for (int64_t n = 1; n <= nnp; ++n)
      for (int32_t c = 1; c <= 6; ++c) {
        // Step 4, node 6, component 2 gives -406.0625; even components are negative.
        const double x = s * 100.0 + static_cast<double>(n) + c / 32.0;
        v.reals.push_back(c % 2 == 1 ? x : -x);
      }
    return v;
  });
  return m;
}

// Parameters are checked first, then each array's presence, type, class and length, and last the
// order of the pointers. error is written only on failure.
bool checkCorvane(const Model& m, std::string& error) {
  auto fail = [&](std::string why) {
    error = std::move(why);
    return false;
  };
  std::map<std::string, int64_t> p;
  for (const IntParam& q : m.ints) p[dms::fxupcased(q.name)] = q.value;
  // Has to precede the lookups below, because operator[] on the map would quietly insert 0 for a
  // missing name.
  for (std::string_view need : {"NNP", "NEL", "NMA", "NGE", "NLC", "NTRANS", "NECC", "MXGEPR", "MXMAPR", "NBEAM",
                                "NSCHAR", "NLDCS", "NOLOAD", "ICHECK", "IPRINT", "MXGLPR", "MXSTEP", "MXSTA1", "MXSTA2",
                                "MXSTA3", "LSTSTO"})
    if (p.count(std::string(need)) == 0)
      return fail("corvane reads parameter " + std::string(need) + ", which is missing");
  if (p["MXGLPR"] < 10) return fail("MXGLPR must be at least 10");
  const int64_t nnp = p["NNP"], nel = p["NEL"];
  const Array* mpmnpc = m.findArray("MPMNPC");
  const Array* mpevec = m.findArray("MPEVEC");
  const Array* mnelnp = m.findArray("MNELNP");
  // The last pointer less 1 is the length the list must have, 30 for the preset's MNPC. A missing
  // or empty pointer array gives -1, which turns off the length test of the dependent list; the
  // pointer array has its own entry in the table.
  const int64_t nwmnpc = mpmnpc != nullptr && !mpmnpc->once.ints.empty() ? mpmnpc->once.ints.back() - 1 : -1;
  const int64_t nwfle = mpevec != nullptr && !mpevec->once.ints.empty() ? mpevec->once.ints.back() - 1 : -1;
  const int64_t nwelnp = mnelnp != nullptr && !mnelnp->once.ints.empty() ? mnelnp->once.ints.back() - 1 : -1;
  struct Need {
    std::string_view name, type, cls;
    int64_t length;  // -1: any; a count 0 gives one word
  } needs[] = {
      {"MNPEX", "IN", "STRU", nnp},          {"TCOORD", "RE", "STRU", 3 * nnp},
      {"NBOUN", "IN", "STRU", 6 * nnp},      {"MNT", "IN", "STRU", nnp},
      {"MNELNP", "IN", "STRU", nnp + 1},     {"MELNP", "IN", "STRU", nwelnp},
      {"MELEX", "IN", "STRU", nel},          {"MELTYP", "IN", "STRU", nel},
      {"MELMAT", "IN", "STRU", nel},         {"MELGEO", "IN", "STRU", nel},
      {"MELLOC", "IN", "STRU", nel},         {"MPMNPC", "IN", "STRU", nel + 1},
      {"MNPC", "IN", "STRU", nwmnpc},        {"MELECC", "IN", "STRU", nwmnpc},
      {"MPEVEC", "IN", "STRU", nel + 1},     {"TROT", "RE", "STRU", 9 * nel},
      {"MGETYP", "IN", "STRU", p["NGE"]},    {"MEXGEO", "IN", "STRU", p["NGE"]},
      {"TCRGEO", "RE", "STRU", p["NGE"] * p["MXGEPR"]}, {"TGEPA", "RE", "STRU", -1},
      {"MATYP", "IN", "STRU", p["NMA"]},     {"MEXMAT", "IN", "STRU", p["NMA"]},
      {"TMAPA", "RE", "STRU", p["NMA"] * p["MXMAPR"]}, {"ZLOC", "RE", "STRU", 3 * p["NLC"]},
      {"MEXLOC", "IN", "STRU", p["NLC"]},    {"ECC", "RE", "STRU", 9 * p["NECC"]},
      {"MEXECC", "IN", "STRU", p["NECC"]},   {"RNTRAN", "RE", "STRU", 9 * p["NTRANS"]},
      {"MEXTRA", "IN", "STRU", p["NTRANS"]}, {"STATUS", "IN", "CTRL", -1},
      {"MGLRES", "IN", "GLOB", p["MXGLPR"] * p["MXSTEP"]}, {"TGLRES", "RE", "GLOB", p["MXGLPR"] * p["MXSTEP"]},
      {"TFLE", "RE", "POST", nwfle},         {"TMIDFO", "RE", "POST", 6 * nel},
      {"U", "RE", "POST", 6 * nnp},
  };
  // Goes in table order, so the first unsuitable array is the one reported.
  for (const Need& n : needs) {
    const Array* a = m.findArray(n.name);
    if (a == nullptr) return fail("corvane reads array " + std::string(n.name) + ", which is missing");
    if (a->type != n.type || a->cls != n.cls)
      return fail("array " + std::string(n.name) + " must be " + std::string(n.type) + " " + std::string(n.cls));
    // A count of 0 still demands one word, matching the atLeastOne padding used when the arrays
    // are built.
    if (n.length >= 0 && arrayLength(*a) != std::max<int64_t>(n.length, 1))
      return fail("array " + std::string(n.name) + " has the wrong length");
  }
  // Comes after the loop, which has already returned if one of these arrays is missing, so the
  // pointers are not null here.
  for (const Array* a : {mpmnpc, mpevec, mnelnp}) {
    const std::vector<int64_t>& v = a->once.ints;
    // Equal neighbours pass, as they must for an element without components such as element 7 of
    // the preset.
    if (v.front() != 1 || !std::is_sorted(v.begin(), v.end())) return fail("array " + a->name + " must ascend from 1");
  }
  return true;
}

}  // namespace dbbuild
