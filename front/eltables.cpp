// Trov's element tables: element lists from the command file, force vectors, stress and
// utilisation values, and the loops over kinds, steps and elements.
#include "front/eltables.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "dms/arrays.h"
#include "dms/arraytable.h"
#include "dms/cmdread.h"
#include "dms/elresultwords.h"
#include "dms/eltypes.h"
#include "dms/failure.h"
#include "dms/fii.h"
#include "dms/fixtext.h"
#include "dms/luntab.h"
#include "dms/materialwords.h"
#include "dms/msgsto.h"
#include "dms/params.h"
#include "dms/recfmt.h"
#include "dms/recall.h"
#include "dms/rounding.h"
#include "dms/util.h"
#include "front/utilrec.h"
#include "front/writers.h"

namespace front {

namespace et = dms::eltype;

namespace {

namespace relpa = dms::relpa;

constexpr std::string_view kProError = "***Error in Trov_Pro_ElmForce ";
constexpr std::string_view kBeam00Error = "***Error in Trov_BeamForce00 ";
constexpr std::string_view kStressError = "***Error in Trov_Stress_Aux1 ";

// Value written in (I10), as a text of 10 characters.
std::string i10(int64_t v) {
  std::string t(10, ' ');
  dms::wrtext(t, "(I10)", v);
  return t;
}

// A table kind and the words of its "ELEMENT" command (compared on 3 characters), and the command
// as the screen names it.
struct KindRow {
  TableKind kind;
  std::string_view word1, word2;  // word2 empty for the force kind
  std::string_view command;
};
constexpr KindRow kKinds[] = {
    {TableKind::Force, "FOR", "", "ELEMENT FORCE"},
    {TableKind::Mises, "STR", "MIS", "ELEMENT STRESS MISES"},
    {TableKind::Axial, "STR", "AXI", "ELEMENT STRESS AXIAL"},
    {TableKind::Elastic, "UTI", "ELA", "ELEMENT UTILIZAT ELASTIC"},
    {TableKind::Plastic, "UTI", "PLA", "ELEMENT UTILIZAT PLASTIC"},
};

}  // namespace

std::string elementKindWords(std::string_view word2) {
  std::string words;
  for (const KindRow& k : kKinds)
    if (!k.word2.empty() && word2.substr(0, 3) == k.word1)
      words += (words.empty() ? "" : " or ") + std::string(k.command.substr(k.command.rfind(' ') + 1));
  return words;
}

bool elementKindKnown(std::string_view word2, std::string_view word3) {
  for (const KindRow& k : kKinds)
    if (word2.substr(0, 3) == k.word1 && (k.word2.empty() || word3.empty() || word3.substr(0, 3) == k.word2))
      return true;
  return false;
}

namespace {

// The mode of Trov_Util_Aux1 that recomputes the beams for a kind: -1 equivalent stress for the
// Mises table, +1 utilisation for the elastic-utilisation table, 0 none (the stored values).
int32_t recomputeMode(TableKind kind) {
  return kind == TableKind::Mises ? -1 : kind == TableKind::Elastic ? 1 : 0;
}

// The TELRES component the stress and utilisation tables show for a shell.
constexpr int32_t kShellComponent = 4;

// Every array the tables read except TELRES, which only the stress and utilisation tables read.
using ArrayAt = dms::ArrayAt<ElementArrays>;
constexpr ArrayAt kTableArrays[] = {
    {"MSTRU", &ElementArrays::mstru},   {"MGLRES", &ElementArrays::mglres}, {"TGLRES", &ElementArrays::tglres},
    {"RELPA", &ElementArrays::relpa},   {"TGEPA", &ElementArrays::tgepa},   {"MELTYP", &ElementArrays::meltyp},
    {"MELGEO", &ElementArrays::melgeo}, {"MGETYP", &ElementArrays::mgetyp}, {"TFLE", &ElementArrays::tfle},
    {"MPEVEC", &ElementArrays::mpevec}, {"TMIDFO", &ElementArrays::tmidfo}, {"MELEX", &ElementArrays::melex},
    {"MPMNPC", &ElementArrays::mpmnpc}, {"MATYP", &ElementArrays::matyp},   {"TMAPA", &ElementArrays::tmapa}};
constexpr ArrayAt kStressArrays[] = {{"TELRES", &ElementArrays::telres}};

// Locates a table of arrays for step s (recalled: just recalled for it); false after the first
// failed lookup's lines, with the screen line naming every array of the table the database lacks.
template <std::size_t N>
bool locateArrays(dms::WorkSpace ws, const ArrayAt (&table)[N], int32_t s, bool recalled, int32_t unit, int32_t& ierr,
                  ElementArrays& a) {
  return dms::locateTable(ws, table, a, {.who = "trov", .unit = unit, .step = s, .recalled = recalled}, ierr);
}

// Two error lines as one message.
void errorLines(int32_t unit, std::string_view first, std::string_view second) {
  std::string t(first);
  t += '\n';
  t += second;
  dms::MSGSTO(unit, -1, t);
}

// The copy of n components of internal element p into its slots, shared by the three copies.
void copyComponents(std::string_view routineLine, int32_t p, int64_t n, const dms::RealArr& tfle,
                    const dms::IntArr& mpevec, const dms::RealArr& slots, int32_t unit, int32_t& ierr) {
  dms::expects(n <= slots.size(), "force slots for every component of the element");
  if (!mpevec.has(p)) {
    dms::indexOutside(unit, routineLine, "MPEVEC");
    ierr = -1;
    return;
  }
  const int64_t q = mpevec(p);
  if (q <= 0) {
    errorLines(unit, routineLine, "   Illegal eVec Pointer:" + i10(q));
    ierr = -1;
    return;
  }
  if (!tfle.has(q + n - 1)) {
    dms::indexOutside(unit, routineLine, "TFLE");
    ierr = -1;
    return;
  }
  // The range is checked above: one block copy.
  std::memcpy(slots.v.bytes(1, 2 * n), tfle.v.bytes(2 * q - 1, 2 * n), static_cast<std::size_t>(n) * sizeof(double));
}

// The component count of internal element p, MPEVEC(p+1) - MPEVEC(p); false when p+1 lies
// outside MPEVEC.
bool componentCount(const dms::IntArr& mpevec, int32_t p, int64_t& n) {
  if (!mpevec.has(p) || !mpevec.has(int64_t{p} + 1)) return false;
  n = int64_t{mpevec(int64_t{p} + 1)} - mpevec(p);
  return true;
}

// Parameters of the tables read from MSTRU.
struct Params {
  int32_t nel, mxglpr, mxgepr, mxmapr, mxelre, lunraf, step1, step2, priForm, nelres, nwmnpc, nma, lststo, nge;
};

// The MSTRU name of each parameter, in the order they are read.
struct ParamWord {
  std::string_view name;
  int32_t Params::*field;
};
constexpr ParamWord kParamWords[] = {
    {"NEL", &Params::nel},           {"MXGLPR", &Params::mxglpr},     {"MXGEPR", &Params::mxgepr},
    {"MXMAPR", &Params::mxmapr},     {"MXELRE", &Params::mxelre},     {"LUNRAF", &Params::lunraf},
    {"iStep1", &Params::step1},      {"iStep2", &Params::step2},      {"iPriForm", &Params::priForm},
    {"NELRES", &Params::nelres},     {"NWMNPC", &Params::nwmnpc},     {"NMA", &Params::nma},
    {"LSTSTO", &Params::lststo},     {"NGE", &Params::nge}};

bool readParams(const dms::IntArr& mstru, int32_t unit, Params& p) {
  int32_t e = 0;
  for (const ParamWord& k : kParamWords) p.*k.field = dms::GTSTRU(mstru.v, k.name, unit, e);
  return e == 0;
}

// The parameter of that MSTRU name (a name outside the parameters breaks the caller's contract).
int32_t paramWord(const Params& p, std::string_view name) {
  for (const ParamWord& k : kParamWords)
    if (k.name == name) return p.*k.field;
  dms::expects(false, "a parameter of the element tables");
  return 0;
}

// The element results of RELPA (MXELRE words an element), the material rows of TMAPA (MXMAPR
// words a material) and the section property rows of TGEPA (MXGEPR words a geometry, of which
// the utilisations read the first PROPERTY_WORDS_READ) hold the rows of their shapes; false after
// the refusal's line.
bool rowsFit(const ElementArrays& a, const Params& p, int32_t unit, int32_t& ierr) {
  const auto word = [&p](std::string_view name) { return paramWord(p, name); };
  return dms::holdsShapeRows(a.relpa, word, unit, ierr) && dms::holdsShapeRows(a.tmapa, word, unit, ierr) &&
         dms::holdsShapeRows(a.tgepa, word, unit, ierr) &&
         dms::rowsHoldWordsRead(a.tgepa, p.mxgepr, p.nge, PROPERTY_WORDS_READ, "geometry", unit, ierr);
}

// Asks for huge pages behind the whole 2 MB units of a large buffer: the gathered values are
// written once each, and first touches of ordinary pages would cost as much as the writing.
void adviseHugePages(void* p, std::size_t bytes) {
  constexpr std::uintptr_t kUnit = std::uintptr_t{2} << 20;
  const auto a = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t first = (a + kUnit - 1) / kUnit * kUnit, end = (a + bytes) / kUnit * kUnit;
  if (end > first) (void)::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

// The message store takes nothing for unit 0: the gathering's calls are silent, and a failure
// is written again where its rows would be.
constexpr int32_t kSilent = 0;

// The elements of a run of the layout by element from list position i0: the first, written as
// the steps are recalled, and after it as many as the budget holds of gathered values (a step
// costs an entry of 4 bytes and 8 bytes a value, the force slots estimated by the element's
// component count); values receives the estimated count of values.
int32_t elementRun(const ElementArrays& a, const std::vector<int32_t>& internal, int32_t i0, int32_t count,
                   bool forces, int64_t steps, int64_t budget, int64_t& values) {
  int64_t bytes = 0;
  values = 0;
  int32_t k = i0 + 1;
  for (; k < count; ++k) {
    int64_t w = 1;
    if (forces) {
      int64_t nc = 0;
      const int32_t p = internal[static_cast<std::size_t>(k)];
      w = p > 0 && componentCount(a.mpevec, p, nc) && knownForceCount(nc) ? nc : BEAM_FORCES;
    }
    if (bytes + steps * (4 + 8 * w) > budget) break;
    bytes += steps * (4 + 8 * w);
    values += steps * w;
  }
  return k - i0;
}

// Takes the values of listed element k (0-based, 1 or more) at the recalled step into a new entry
// of g, through the tables' own routines called silently (the force slots in the second block of
// TSCRA, the same for every element so that it stays in the cache); false when they fail. RELPA
// must hold the kind's recomputation of the step.
bool gatherEntry(const ElementArrays& a, const std::vector<int32_t>& internal, const dms::ConstIntArr& listed,
                 const dms::RealArr& block, const Params& prm, double u, TableKind kind, int32_t k,
                 GatheredRows& g) {
  const std::span<const int32_t> p = std::span<const int32_t>(internal).subspan(static_cast<std::size_t>(k), 1);
  const dms::ConstIntArr elems{listed.v.sub(int64_t{k} + 1, 1), listed.name};
  const dms::RealArr slots{block.v.sub(2 * FORCE_SLOTS + 1, 2 * FORCE_SLOTS), block.name};
  int32_t e = 0;
  Trov_BeamForce00(a, p, elems, 1, slots, kSilent, e);
  if (e != 0) return false;
  if (kind == TableKind::Force) {
    // The slots up to the last that holds a value; the rest are undefined forces.
    int64_t w = FORCE_SLOTS;
    while (w > 0 && std::bit_cast<uint64_t>(slots(w)) == std::bit_cast<uint64_t>(dms::UNDEFINED_VALUE)) --w;
    for (int64_t j = 1; j <= w; ++j) g.push(slots(j));
  } else {
    Trov_Stress_Aux1(a, p, prm.nel, prm.mxgepr, prm.mxelre, prm.nwmnpc, u, elems, 1, kind, true, slots, kSilent, e);
    if (e != 0) return false;
    g.push(slots(1));
  }
  return true;
}

}  // namespace

void ElementIndex::build(const dms::IntArr& melex, int32_t nel) {
  internal.clear();
  const int64_t n = std::min<int64_t>(nel, melex.size());
  internal.reserve(static_cast<std::size_t>(std::max<int64_t>(n, 0)));
  for (int64_t i = 1; i <= n; ++i) internal.emplace(melex(i), static_cast<int32_t>(i));
}

int32_t ElementIndex::find(int32_t external) const {
  auto it = internal.find(external);
  return it == internal.end() ? 0 : it->second;
}

std::vector<int32_t> ElementIndex::resolve(const dms::ConstIntArr& elems, int32_t count) const {
  const int64_t n = std::max(count, 0);
  dms::expects(n <= elems.size(), "ElementIndex::resolve: count within the list");
  std::vector<int32_t> r(static_cast<std::size_t>(n));
  for (int64_t i = 0; i < n; ++i) r[static_cast<std::size_t>(i)] = find(elems(i + 1));
  return r;
}

void GatheredRows::clear() {
  start.assign(1, 0);
  narrow.clear();
  wide.clear();
  isWide = false;
}

void GatheredRows::push(double v) {
  if (!isWide) {
    const auto f = static_cast<float>(v);
    if (std::bit_cast<uint64_t>(static_cast<double>(f)) == std::bit_cast<uint64_t>(v)) {
      narrow.push_back(f);
      return;
    }
    wide.assign(narrow.begin(), narrow.end());
    narrow = {};
    isWide = true;
  }
  wide.push_back(v);
}

void GatheredRows::endEntry() {
  dms::expects(size() <= UINT32_MAX, "gathered values within the entries' range");
  start.push_back(static_cast<uint32_t>(size()));
}

ElmForceState& elmForceState() {
  static ElmForceState state;
  return state;
}

void Trov_BeamForce01(int32_t p, const dms::RealArr& tfle, const dms::IntArr& mpevec, const dms::RealArr& slots,
                      int32_t unit, int32_t& ierr) {
  copyComponents("***Error in Trov_BeamForce01 ", p, BEAM_FORCES, tfle, mpevec, slots, unit, ierr);
}

void Trov_SprngForce01(int32_t p, const dms::RealArr& tfle, const dms::IntArr& mpevec, const dms::RealArr& slots,
                       int32_t unit, int32_t& ierr) {
  copyComponents("***Error in Trov_SprngForce01 ", p, SPRING_FORCES, tfle, mpevec, slots, unit, ierr);
}

void Trov_ShellForce01(int32_t p, const dms::RealArr& tfle, const dms::IntArr& mpevec, const dms::RealArr& slots,
                       int32_t unit, int32_t& ierr) {
  constexpr std::string_view line = "***Error in Trov_ShellForce01 ";
  int64_t n = 0;
  if (!componentCount(mpevec, p, n) || (n != SHELL_FORCES && n != SHELL_FORCES_4)) {
    dms::indexOutside(unit, line, "MPEVEC");
    ierr = -1;
    return;
  }
  copyComponents(line, p, n, tfle, mpevec, slots, unit, ierr);
}

void Trov_BeamForce00(const ElementArrays& a, std::span<const int32_t> internal, const dms::ConstIntArr& elems,
                      int32_t count, const dms::RealArr& forces, int32_t unit, int32_t& ierr,
                      std::span<int32_t> defined) {
  const int64_t n = std::max(count, 0);
  dms::expects(n <= elems.size() && n <= static_cast<int64_t>(internal.size()) && FORCE_SLOTS * n <= forces.size(),
               "Trov_BeamForce00: the force slots of each listed element");
  dms::expects(defined.empty() || static_cast<int64_t>(defined.size()) >= n,
               "Trov_BeamForce00: a defined count for each listed element");
  // The slots of element i and of every later one hold undefined forces before element i's
  // components are copied: each element's slots are filled as it is taken, and a failure fills
  // those of the failing element and the rest.
  std::byte* const slotBytes = n > 0 ? forces.v.bytes(1, 2 * FORCE_SLOTS * n) : nullptr;
  auto undefine = [&](int64_t from, int64_t to) {  // slots from .. to-1 (0-based)
    for (int64_t k = from; k < to; ++k) std::memcpy(slotBytes + 8 * k, &dms::UNDEFINED_VALUE, sizeof(double));
  };
  elmForceState().missing.reset();
  for (int64_t i = 0; i < n; ++i) {
    auto failed = [&] {
      undefine(FORCE_SLOTS * i, FORCE_SLOTS * n);
      ierr = -1;
    };
    const int32_t p = internal[static_cast<std::size_t>(i)];
    if (p == 0) {
      failed();
      errorLines(unit, kBeam00Error, "   Nonexisten Element : " + i10(elems(i + 1)));
      elmForceState().missing = elems(i + 1);
      return;
    }
    int64_t nc = 0;
    if (!componentCount(a.mpevec, p, nc)) {
      failed();
      dms::indexOutside(unit, kBeam00Error, "MPEVEC");
      return;
    }
    const dms::RealArr slots{forces.v.sub(2 * FORCE_SLOTS * i + 1, 2 * FORCE_SLOTS), forces.name};
    int32_t e = 0;
    // The slots the element's routine writes: its components, or, with no routine for the
    // count, the first line's BEAM_FORCES slots as zeros.
    const bool zeros = !knownForceCount(nc);
    const int64_t filled = zeros ? BEAM_FORCES : nc;
    if (nc == BEAM_FORCES) {
      Trov_BeamForce01(p, a.tfle, a.mpevec, slots, unit, e);
    } else if (nc == SPRING_FORCES) {
      Trov_SprngForce01(p, a.tfle, a.mpevec, slots, unit, e);
    } else if (!zeros) {
      Trov_ShellForce01(p, a.tfle, a.mpevec, slots, unit, e);
    } else {
      constexpr double zero = 0.0;
      for (int64_t k = 0; k < filled; ++k) std::memcpy(slotBytes + 8 * (FORCE_SLOTS * i + k), &zero, sizeof(double));
    }
    if (e != 0) {
      failed();
      dms::MSGSTO(unit, -1, kBeam00Error);
      return;
    }
    undefine(FORCE_SLOTS * i + filled, FORCE_SLOTS * (i + 1));
    if (!defined.empty()) {
      // The values below the undefined mark, counted from the components the routine copied
      // (read again from TFLE, in the cache since the copy; the slots' fresh stores would hold
      // the reads up).
      int32_t d = 0;
      if (zeros) {
        d = BEAM_FORCES;
      } else {
        const std::byte* from = a.tfle.v.bytes(2 * int64_t{a.mpevec(p)} - 1, 2 * filled);
        for (int64_t k = 0; k < filled; ++k) {
          double x;
          std::memcpy(&x, from + 8 * k, sizeof x);
          d += forceCounts(x) ? 1 : 0;
        }
      }
      defined[static_cast<std::size_t>(i)] = d;
    }
  }
}

double Trov_StressUnit(int32_t nma, int32_t mxmapr, const dms::RealArr& tmapa, const dms::IntArr& matyp) {
  double smin = 1e20;
  using dms::tmapa::kYield;
  for (int64_t m = 1; m <= nma && matyp.has(m); ++m) {
    const int64_t k = (m - 1) * mxmapr + kYield;
    if (static_cast<dms::MatType>(matyp(m)) != dms::MatType::Isotropic || mxmapr < kYield || !tmapa.has(k)) continue;
    // An undefined yield leaves the smallest unknown.
    if (dms::isUndefined(tmapa(k))) return dms::UNDEFINED_VALUE;
    smin = std::min(smin, tmapa(k));
  }
  if (smin > 1e7) return 1.0;
  if (smin > 1e4) return 1000.0;
  return 1000000.0;
}

void Trov_Stress_Aux1(const ElementArrays& a, std::span<const int32_t> internal, int32_t nel, int32_t mxgepr,
                      int32_t mxelre, int32_t nwmnpc, double u, const dms::ConstIntArr& elems, int32_t count,
                      TableKind kind, bool recomputed, const dms::RealArr& values, int32_t unit, int32_t& ierr) {
  const int64_t n = std::max(count, 0);
  dms::expects(n <= elems.size() && n <= static_cast<int64_t>(internal.size()) && n <= values.size(),
               "Trov_Stress_Aux1: one value for each listed element");
  auto outside = [&](std::string_view name) {
    dms::indexOutside(unit, kStressError, name);
    ierr = -1;
  };
  using dms::relpa::result;
  if (mxelre < result(relpa::kMiddle)) return outside("RELPA");
  const int32_t mode = recomputeMode(kind);
  if (mode != 0 && !recomputed)
    Trov_Util_Aux1(nel, a.meltyp, a.melgeo, a.mgetyp, a.tgepa, mxgepr, a.relpa, mxelre, a.tfle, a.mpevec,
                   a.tmidfo, mode);
  bool telresFits = false;  // checked at the first shell
  for (int64_t i = 1; i <= n; ++i) {
    const int32_t p = internal[static_cast<std::size_t>(i - 1)];
    if (p == 0) {
      errorLines(unit, kStressError, "   Illegal Element ID r:" + i10(elems(i)));
      ierr = -1;
      return;
    }
    if (!a.meltyp.has(p)) return outside("MELTYP");
    const int32_t t = a.meltyp(p);
    if (t == et::kPlate || t == et::kShell3) {
      // TELRES holds whole components of NWMNPC words, one a node slot, up to the one read.
      if (!telresFits) {
        int32_t e = 0;
        if (!dms::holdsRows(a.telres, nwmnpc, kShellComponent, dms::TableRows::Whole, unit, e)) {
          dms::MSGSTO(unit, -1, kStressError);
          ierr = -1;
          return;
        }
        telresFits = true;
      }
      if (!a.mpmnpc.has(p)) return outside("MPMNPC");
      const int64_t slot = a.mpmnpc(p);
      if (slot < 1 || slot > nwmnpc) return outside("TELRES");
      const int64_t k = dms::telres::word(kShellComponent, nwmnpc, slot);
      if (!a.telres.has(k)) return outside("TELRES");
      const double stored = a.telres(k);
      values.set(i, dms::anyUndefined({stored, u}) ? dms::UNDEFINED_VALUE : stored * u / 1000000.0);
    } else {
      const int64_t row = (int64_t{p} - 1) * mxelre;
      if (!a.relpa.has(row + result(relpa::kMiddle))) return outside("RELPA");
      const double end1 = a.relpa(row + result(relpa::kEnd1)), end2 = a.relpa(row + result(relpa::kEnd2)),
                   middle = a.relpa(row + result(relpa::kMiddle));
      // The largest of the three points: undefined when one of them is.
      values.set(i, dms::anyUndefined({end1, end2, middle}) ? dms::UNDEFINED_VALUE : std::max({end1, end2, middle}) + 1);
    }
  }
}

namespace {

// One "ELEMENT" table kind's run over the steps: the arrays, parameters and scratch lists of the
// call, the kind's listed elements, and the step whose result data the work space holds.
class KindTables {
 public:
  // The step whose result data the work space holds (0: none), and the mode by which
  // Trov_Util_Aux1 rewrote its RELPA (0: as stored).
  struct HeldStep {
    int32_t step = 0, relpaMode = 0;
  };
  struct Call {
    dms::WorkSpace ws;
    ElementArrays& a;
    const Params& prm;
    const dms::ConstIntArr& listed;
    const dms::RealArr& block;
    const dms::ConstRealArr& blockRead;
    double u;
    int32_t outUnit, screenUnit;
    int32_t& e;
    HeldStep& inMemory;
  };
  KindTables(const Call& c, const KindRow& kind, int32_t count, const ElementIndex& index)
      : c_(c),
        kind_(kind),
        count_(count),
        mode_(recomputeMode(kind.kind)),
        // The list is looked up in MELEX once; an element it lacks fails where its first row would be.
        internal_(index.resolve(c.listed, count)),
        // The defined force count of each listed element at the step, taken as the slots are filled.
        defined_(kind.kind == TableKind::Force ? static_cast<std::size_t>(count) : 0) {}

  // The tables by step (every listed element at each stored step of first..last), or by element;
  // false after the failing routine's lines.
  bool byStep(int32_t first, int32_t last);
  bool byElement(int32_t first, int32_t last);

 private:
  bool table(int32_t i, int32_t n, int32_t s, int32_t flag);
  bool gatherRun(int32_t i0, int32_t run, const std::vector<int32_t>& stored, GatheredRows& g, int32_t& limit,
                 std::size_t& failedAt);
  void writeGathered(int32_t i0, int32_t run, const std::vector<int32_t>& stored, const GatheredRows& g,
                     int32_t limit, std::size_t failedAt) const;
  int32_t flagOf(int32_t s) const { return s == c_.prm.step1 ? 2 : 0; }

  Call c_;
  const KindRow& kind_;
  int32_t count_, mode_;
  std::vector<int32_t> internal_, defined_;
  std::string label_;
};

// The step table: the table of the n listed elements from list position i (0-based) at step s,
// with the step's result data. A step whose result data the work space holds already is not
// recalled again, unless its RELPA holds the recomputation of another kind (kinds 22 and 32 print
// the stored values).
bool KindTables::table(int32_t i, int32_t n, int32_t s, int32_t flag) {
  ElementArrays& a = c_.a;
  const Params& prm = c_.prm;
  int32_t& e = c_.e;
  const dms::ConstIntArr elems{c_.listed.v.sub(int64_t{i} + 1, n), c_.listed.name};
  const std::span<const int32_t> resolved =
      std::span<const int32_t>(internal_).subspan(static_cast<std::size_t>(i), static_cast<std::size_t>(n));
  const bool held = c_.inMemory.step == s && (c_.inMemory.relpaMode == 0 || c_.inMemory.relpaMode == mode_);
  if (!held) {
    c_.inMemory = {};
    dms::ARRECL(c_.ws, dms::RECALL_RESULT, s, prm.lunraf, c_.outUnit, e);
    if (e != 0 || !locateArrays(c_.ws, kTableArrays, s, true, c_.outUnit, e, a) || !rowsFit(a, prm, c_.outUnit, e))
      return false;
    c_.inMemory.step = s;
  }
  const std::span<int32_t> counts =
      std::span<int32_t>(defined_).first(defined_.empty() ? 0 : static_cast<std::size_t>(n));
  Trov_BeamForce00(a, resolved, elems, n, c_.block, c_.outUnit, e, counts);
  if (e != 0) {
    if (const std::optional<int32_t> m = elmForceState().missing)
      dms::unitWrite(c_.screenUnit, "   " + std::string(kind_.command) + " names the element " + std::to_string(*m) +
                            ", which the database does not hold");
    return false;
  }
  Trov_Step_Label(s, a.mglres, a.tglres, prm.mxglpr, label_);
  if (kind_.kind == TableKind::Force) {
    Trov_Wri_Force(elems, n, label_, c_.blockRead, counts, flag, c_.outUnit, e);
  } else {
    if (!locateArrays(c_.ws, kStressArrays, s, true, c_.outUnit, e, a)) return false;
    Trov_Stress_Aux1(a, resolved, prm.nel, prm.mxgepr, prm.mxelre, prm.nwmnpc, c_.u, elems, n, kind_.kind,
                     mode_ != 0 && c_.inMemory.relpaMode == mode_, c_.block, c_.outUnit, e);
    if (mode_ != 0) c_.inMemory.relpaMode = mode_;
    if (e != 0) return false;
    Trov_Wri_Stress(elems, n, label_, kind_.kind, c_.blockRead, flag, c_.outUnit, e);
  }
  return e == 0;
}

bool KindTables::byStep(int32_t first, int32_t last) {
  for (int32_t s = first; s <= last; ++s) {
    if (!dms::stepStored(c_.a.mglres, c_.prm.mxglpr, s)) continue;
    if (!table(0, count_, s, c_.prm.priForm)) return false;
  }
  return true;
}

// Gathers the run of elements i0+1 .. i0+run-1 (the run's first, i0, is written as each step is
// recalled) at every stored step; limit receives the first element whose values could not be
// taken (i0+run when none) and failedAt the step at which it failed. False when a table of the
// run's first element failed.
bool KindTables::gatherRun(int32_t i0, int32_t run, const std::vector<int32_t>& stored, GatheredRows& g,
                           int32_t& limit, std::size_t& failedAt) {
  limit = i0 + run;
  failedAt = stored.size();
  for (std::size_t j = 0; j < stored.size(); ++j) {
    const int32_t s = stored[j];
    if (!table(i0, 1, s, flagOf(s))) return false;
    for (int32_t k = i0 + 1; k < i0 + run; ++k) {
      if (k < limit && !gatherEntry(c_.a, internal_, c_.listed, c_.block, c_.prm, c_.u, kind_.kind, k, g)) {
        limit = k;
        failedAt = j;
      }
      g.endEntry();
    }
  }
  return true;
}

// The gathered rows, up to the element that failed and its last good step, all through one
// pipeline: a row at the range's first step (flag 2) is headed by the element's number, the
// others (flag 0) write neither a header nor the element number. The rows stop once the unit
// refuses writes.
void KindTables::writeGathered(int32_t i0, int32_t run, const std::vector<int32_t>& stored, const GatheredRows& g,
                               int32_t limit, std::size_t failedAt) const {
  ElementTables rows(kind_.kind, c_.outUnit);
  bool writing = true;
  for (int32_t k = i0 + 1; writing && k < i0 + run && k <= limit; ++k) {
    const std::size_t steps = k < limit ? stored.size() : failedAt;
    const int32_t element = c_.listed(int64_t{k} + 1);
    for (std::size_t j = 0; writing && j < steps; ++j) {
      const bool header = flagOf(stored[j]) == 2;
      const std::size_t v0 = g.entryFirst(k - (i0 + 1), j), v1 = g.entryEnd(k - (i0 + 1), j);
      if (kind_.kind == TableKind::Force) {
        double slots[FORCE_SLOTS];
        for (std::size_t slot = 0; slot < FORCE_SLOTS; ++slot)
          slots[slot] = v0 + slot < v1 ? g.value(v0 + slot) : dms::UNDEFINED_VALUE;
        writing = rows.forceRow(element, header, slots);
      } else {
        writing = rows.stressRow(element, header, v0 < v1 ? g.value(v0) : 0.0);
      }
    }
  }
  rows.handOver();
}

// Layout by element: every listed element at every stored step, element by element. The steps
// are recalled once for a run of elements, as many as the gathering budget holds. The run's
// first element is written as each step is recalled (so a failing recall writes its lines where
// the old order has them); the values of the others are taken from the same step silently and
// written after the pass. The first of them whose values cannot be taken at a step ends the
// gathering of itself and every later element, and is written from that step on by the tables'
// own path, which writes its failure lines in their place.
bool KindTables::byElement(int32_t first, int32_t last) {
  std::vector<int32_t> stored;
  for (int32_t s = first; s <= last; ++s)
    if (dms::stepStored(c_.a.mglres, c_.prm.mxglpr, s)) stored.push_back(s);
  if (stored.empty()) return true;
  const bool forces = kind_.kind == TableKind::Force;
  GatheredRows g;
  for (int32_t i0 = 0; i0 < count_;) {
    int64_t estimate = 0;
    const int32_t run = elementRun(c_.a, internal_, i0, count_, forces, static_cast<int64_t>(stored.size()),
                                   elmForceState().gatherBytes, estimate);
    g.elements = run - 1;  // the gathered elements i0+1 .. i0+run-1
    g.steps = stored;
    g.clear();
    g.start.reserve(static_cast<std::size_t>(g.elements) * stored.size() + 1);
    // Forces come as 4-byte reals from the file; stress and utilisation values are computed.
    if (forces) {
      g.narrow.reserve(static_cast<std::size_t>(estimate));
      adviseHugePages(g.narrow.data(), g.narrow.capacity() * sizeof(float));
    } else {
      g.isWide = true;
      g.wide.reserve(static_cast<std::size_t>(estimate));
      adviseHugePages(g.wide.data(), g.wide.capacity() * sizeof(double));
    }
    adviseHugePages(g.start.data(), g.start.capacity() * sizeof(uint32_t));
    int32_t limit = 0;           // elements from here on are not gathered
    std::size_t failedAt = 0;    // the step at which element `limit` failed
    if (!gatherRun(i0, run, stored, g, limit, failedAt)) return false;
    writeGathered(i0, run, stored, g, limit, failedAt);
    // The failed element from its failing step, and the rest of the run, by the tables' path.
    for (int32_t k = limit; k < i0 + run; ++k)
      for (std::size_t j = k == limit ? failedAt : 0; j < stored.size(); ++j)
        if (!table(k, 1, stored[j], flagOf(stored[j]))) return false;
    i0 += run;
  }
  return true;
}

// Reading the element list: the element numbers of the kind from every "ELEMENT" block of the
// command file into list (at most nel of them); count receives how many. False after the reader's
// lines or the "Too many element numbers" line.
bool readElementList(const KindRow& kind, int32_t cmdUnit, int32_t screenUnit, int32_t outUnit, int64_t nel,
                     const dms::IntArr& list, int32_t& count, int32_t& e) {
  ElmForceState& st = elmForceState();
  std::string nextKey(16, ' ');
  dms::INIFII(cmdUnit, screenUnit, e);
  if (e != 0) return false;
  int64_t given = 0;
  for (;;) {
    int32_t nchar = 8;
    dms::FNDKEY("ELEMENT ", nchar, "Forward", screenUnit, e);
    if (e != 0) return false;
    if (nchar == 0) break;
    int32_t ntok = 4;
    dms::GEN_RDMIX(ntok, st.itype, st.rval, st.cval, nextKey, outUnit, e);
    if (e != 0) {
      // The list full: named by its kind words, as typed.
      if (ntok == ELEMENT_BLOCK_TOKENS) {
        std::string words = "ELEMENT";
        // Appended a piece at a time: the optimised build reads a joined temporary as a restrict overlap.
        for (std::size_t k = 1; k < 3 && st.itype[k] == 3; ++k) {
          words += ' ';
          words += dms::fxtrim(st.cval[k]);
        }
        dms::unitWrite(screenUnit, "   An " + words + " list holds more than " + std::to_string(ELEMENT_BLOCK_TOKENS) +
                                       " words and numbers, the most an ELEMENT line with its continuation lines holds");
      }
      return false;
    }
    if (ntok < 0) break;
    // A block that ended on a token of no kind ended inside its last line: read past that
    // line, so that the search does not step back onto it (it may be this "ELEMENT" line).
    if (dms::fxtrim(nextKey).empty() && !dms::FIIEOF()) dms::FIIRDL();
    const int32_t w = kind.word2.empty() ? 2 : 3;
    if (ntok < w) continue;
    if (std::string_view(st.cval[1]).substr(0, 3) != kind.word1) continue;
    if (w == 3 && std::string_view(st.cval[2]).substr(0, 3) != kind.word2) continue;
    for (int32_t k = w; k < ntok; ++k) {
      if (given < nel) list.set(given + 1, dms::nint(st.rval[k]));
      ++given;
    }
  }
  if (given > nel) {
    dms::MSGSTO(outUnit, -1, "   Too many element numbers:" + i10(given));
    dms::unitWrite(screenUnit, "   The " + std::string(kind.command) + " lines list " + std::to_string(given) +
                          " element numbers, more than the " + std::to_string(nel) + " elements of the database");
    return false;
  }
  count = static_cast<int32_t>(given);
  return true;
}

}  // namespace

void Trov_Pro_ElmForce(dms::WorkSpace ws, int32_t cmdUnit, int32_t screenUnit, int32_t outUnit, int32_t& ierr) {
  auto fail = [&]() {
    dms::MSGSTO(outUnit, -1, kProError);
    ierr = -1;
  };
  int32_t e = 0;
  ElementArrays a;
  Params prm{};
  // The step tables are read by the step loops and labels: whole rows of MXGLPR words for every step.
  // A refusal's line reaches the screen too.
  const auto fits = [&](int32_t unit, int32_t& err) {
    return dms::stepTablesFit(a.mglres, a.tglres, prm.mxglpr, prm.lststo, unit, err) && rowsFit(a, prm, unit, err);
  };
  if (!locateArrays(ws, kTableArrays, 1, false, outUnit, e, a) || !readParams(a.mstru, outUnit, prm) ||
      !dms::checkShownOnScreen(outUnit, e, fits))
    return fail();

  // Scratch lists: the element numbers of one kind, and the force slots of each listed element.
  int32_t pm = 0, pt = 0;
  dms::ARBOOK(ws, "MSCRA", pm, prm.nel, "SKIP", "IN", outUnit, e);
  if (e == 0) dms::ARBOOK(ws, "TSCRA", pt, FORCE_SLOTS * int64_t{prm.nel}, "SKIP", "RE", outUnit, e);
  if (e == 0) dms::ARZERO(ws, "MSCRA", outUnit, e);
  if (e == 0) dms::ARZERO(ws, "TSCRA", outUnit, e);
  if (e != 0) return fail();
  const int64_t nel = std::max(prm.nel, 0);
  const dms::IntArr list{ws.sub(pm, nel), "MSCRA"};
  const dms::RealArr block{ws.sub(2 * int64_t{pt} - 1, 2 * FORCE_SLOTS * nel), "TSCRA"};
  const dms::ConstIntArr listed{list.v, list.name};
  const dms::ConstRealArr blockRead{block.v, block.name};
  const double u = Trov_StressUnit(prm.nma, prm.mxmapr, a.tmapa, a.matyp);
  ElementIndex index;
  index.build(a.melex, prm.nel);

  KindTables::HeldStep inMemory;
  const KindTables::Call call{ws, a, prm, listed, block, blockRead, u, outUnit, screenUnit, e, inMemory};
  elmForceState().listed = 0;
  for (const KindRow& kind : kKinds) {
    int32_t count = 0;
    if (!readElementList(kind, cmdUnit, screenUnit, outUnit, nel, list, count, e)) return fail();
    elmForceState().listed += count;
    if (count == 0) continue;
    KindTables tables(call, kind, count, index);
    const int32_t first = std::max(prm.step1, 1);
    const auto last = static_cast<int32_t>(dms::lastRecordedStep(a.mglres, prm.mxglpr, prm.step2));
    if (!(prm.priForm == 2 ? tables.byElement(first, last) : tables.byStep(first, last))) return fail();
  }
  dms::ARFREE(ws, "TSCRA", "NOCLEAN", outUnit, e);
  dms::ARFREE(ws, "MSCRA", "NOCLEAN", outUnit, e);
  if (e != 0) return fail();
}

}  // namespace front
