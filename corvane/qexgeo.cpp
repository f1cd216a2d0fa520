// The geometry part of the QEX interface file.
#include "corvane/qexgeo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "corvane/qexres.h"
#include "dispmesh/crodatwords.h"
#include "dms/arraytable.h"
#include "dms/eltypes.h"
#include "dms/failure.h"
#include "dms/luntab.h"
#include "dms/materialwords.h"
#include "dms/params.h"
#include "dms/recfmt.h"
#include "dms/rounding.h"
#include "dms/undefinedwords.h"
#include "dms/util.h"
#include "sections/dimwords.h"
#include "sections/geo2cr.h"
#include "sections/secrec.h"

namespace corvane {

namespace et = dms::eltype;

using detail::geoRecord;
using detail::Reader;
using dms::MatType;
using sections::SecType;
namespace tmapa = dms::tmapa;
namespace dim = sections::dim;

namespace {

// Ends a writer whose reader met an index outside its array.
bool outside(const Reader& rd, int32_t unit, int32_t& ierr) {
  if (!rd.failed()) return false;
  detail::indexOutside(unit, rd.bad, ierr);
  return true;
}

// The arrays that the counts of the model count hold exactly their entries (the rows of
// dms::kCountRows: a record of 3, 9 or 1 words for each node, element, local system,
// eccentricity, transformation, section and material), so that a count above or below the model
// is refused before any record is written, rather than ending within the file or leaving records
// out; false after the refusal's line.
bool countsFit(const GeoModel& m, int32_t unit, int32_t& ierr) {
  const auto word = [&](std::string_view w) {
    return w == "NNP" ? m.nnp : w == "NEL" ? m.nel : w == "NGE" ? m.nge : w == "NMA" ? m.nma : w == "NLC" ? m.nlc
         : w == "NECC" ? m.necc : m.ntrans;
  };
  const auto fits = [&](std::string_view count, const auto& a) {
    return dms::holdsCountRows(count, a.name, a.size(), word, unit, ierr);
  };
  return fits("NNP", m.tcoord) && fits("NNP", m.mnpex) && fits("NEL", m.meltyp) && fits("NEL", m.melex) &&
         fits("NGE", m.mgetyp) && fits("NMA", m.matyp) && fits("NLC", m.zloc) && fits("NLC", m.mexloc) &&
         fits("NECC", m.ecc) && fits("NECC", m.mexecc) && fits("NTRANS", m.rntran) && fits("NTRANS", m.mextra);
}

// A positive number as its external number, others unchanged.
double external(Reader& rd, const detail::Ints& table, int32_t number) {
  return number > 0 ? rd(table, number) : number;
}

// Word w of row r of a table of len words a row; a word beyond the row is outside the table.
double rowWord(Reader& rd, const detail::Reals& table, int32_t len, int64_t r, int32_t w) {
  if (w >= 1 && w <= len) return rd(table, (r - 1) * len + w);
  rd.outsideOf(table);
  return 0.0;
}

// First entry and node count of element e; its entries must lie inside list, the node list the
// caller walks (count 0 when the pointers fall or reach outside it).
void nodeRange(Reader& rd, const GeoModel& m, const detail::Ints& list, int64_t e, int64_t& first, int64_t& count) {
  first = rd(m.mpmnpc, e);
  count = int64_t{rd(m.mpmnpc, e + 1)} - first;
  if (rd.failed()) {
    count = 0;
  } else if (count < 0) {
    rd.outsideOf(m.mpmnpc);
    count = 0;
  } else if (count > 0 && (first < 1 || first - 1 + count > list.size())) {
    rd.outsideOf(list);
    count = 0;
  }
}

// The record name of each section kind 1-10.
constexpr std::array<std::string_view, 11> kSectName = {"",      "GPIPE", "GIORH", "GBOX",  "GBEAMG", "GLSEC",
                                                        "GCHAN", "GUSYI", "GUSYI", "GBARM", "GELTH"};

// The section kinds whose properties GEO2CR computes for the second GBEAMG pass.
bool pipeIOrBox(SecType kind) { return kind == SecType::Pipe || kind == SecType::IBeam || kind == SecType::Box; }

// True when a word GEO2CR reads of the row (of its row length) is undefined.
bool calculatorWordUndefined(std::span<const double> row, SecType kind) {
  for (int32_t w : sections::calculatorWords(static_cast<int32_t>(kind)))
    if (w <= static_cast<int64_t>(row.size()) && dms::isUndefined(row[static_cast<std::size_t>(w - 1)])) return true;
  return false;
}

// The words of a transformation matrix of RNTRAN.
constexpr int32_t kTransformWords = 9;
namespace ecc = dispmesh::ecc;

// The screen, where a refused undefined word is named as well as on the message unit.
constexpr int32_t kScreen = 6;

// Words the run reads that leave nothing sound to compute when undefined (isUndefined: the marker
// or NaN) refuse the run before any record is written, with the line of dms/undefinedwords.h on
// the message unit and the screen: the dimension words GEO2CR reads of a pipe, I or box row
// (TCRGEO), the point count of a curve material (TMAPA), the words 4 to 9 of an eccentricity a
// beam's node has, which choose the form of its offset (ECC), and the nine words of a
// transformation with an external number above 0, whose sum of squares decides its BNTRCOS record
// (RNTRAN). Words only copied into a record, and values computed from others (undefined then),
// do not refuse. The counts fit their arrays (countsFit) before this runs; an index taken from
// the database outside its array is left to the writer that names it.
bool modelWordsDefined(const GeoModel& m, int32_t unit, int32_t& ierr) {
  const auto defined = [&](const detail::Reals& a, int64_t width, int64_t entry, int32_t w) {
    const int64_t i = (entry - 1) * width + w;
    if (w > width || !a.has(i) || !dms::isUndefined(a(i))) return true;
    int32_t screenErr = 0;
    dms::wordDefined(a(i), a.name, entry, w, kScreen, screenErr);
    return dms::wordDefined(a(i), a.name, entry, w, unit, ierr);
  };
  for (int64_t g = 1; g <= m.nge; ++g) {
    if (!m.mgetyp.has(g)) break;
    for (int32_t w : sections::calculatorWords(m.mgetyp(g)))
      if (!defined(m.tcrgeo, m.mxgepr, g, w)) return false;
  }
  for (int64_t i = 1; i <= m.nma; ++i)
    if (m.matyp.has(i) && static_cast<MatType>(m.matyp(i)) == MatType::Curve &&
        !defined(m.tmapa, m.mxmapr, i, tmapa::kPointCount))
      return false;
  for (int64_t e = 1; e <= m.nel; ++e) {
    Reader rd;
    if (rd(m.meltyp, e) != et::kBeam) continue;
    int64_t first = 0, k = 0;
    nodeRange(rd, m, m.melecc, e, first, k);
    for (int64_t i = 1; i <= std::min<int64_t>(k, kMaxBeamNodes); ++i) {
      const int32_t c = rd(m.melecc, first + i - 1);
      if (c < 1 || c > m.necc) continue;
      for (int32_t w = ecc::kExtraFirst; w <= ecc::kExtraLast; ++w)
        if (!defined(m.ecc, ecc::kWords, c, w)) return false;
    }
  }
  for (int64_t t = 1; t <= m.ntrans; ++t) {
    if (!m.mextra.has(t) || m.mextra(t) <= 0) continue;
    for (int32_t w = 1; w <= kTransformWords; ++w)
      if (!defined(m.rntran, kTransformWords, t, w)) return false;
  }
  return true;
}

}  // namespace

void WIdent(int32_t unit) {
  const double v[] = {1, 1, 0, 0};
  geoRecord(unit, "IDENT", v);
}

void WIEnd(int32_t unit) {
  const double v[] = {0, 0, 0, 0};
  geoRecord(unit, "IEND", v);
}

void WGNode(const GeoModel& m, int32_t unit, int32_t& ierr) {
  for (int64_t n = 1; n <= m.nnp; ++n) {
    Reader rd;
    const double v[] = {static_cast<double>(rd(m.mnpex, n)), static_cast<double>(n), 6, 123456};
    if (outside(rd, unit, ierr)) return;
    geoRecord(unit, "GNODE", v);
  }
}

void WGCoord(const GeoModel& m, int32_t unit, int32_t& ierr) {
  for (int64_t n = 1; n <= m.nnp; ++n) {
    Reader rd;
    const double v[] = {static_cast<double>(n), rd(m.tcoord, 3 * n - 2), rd(m.tcoord, 3 * n - 1), rd(m.tcoord, 3 * n)};
    if (outside(rd, unit, ierr)) return;
    geoRecord(unit, "GCOORD", v);
  }
}

void WGElmnt1(const GeoModel& m, int32_t unit, int32_t& ierr) {
  std::vector<double> v;
  for (int64_t e = 1; e <= m.nel; ++e) {
    Reader rd;
    int64_t first = 0, k = 0;
    nodeRange(rd, m, m.mnpc, e, first, k);
    const int32_t type = rd(m.meltyp, e);
    v = {static_cast<double>(rd(m.melex, e)), static_cast<double>(e), static_cast<double>(type),
         type == 70 ? static_cast<double>(k) : 0.0};
    // Type 70 lists all its nodes; other types the lines of nodes 1-4, 5-8 and 9-12 they reach.
    const int64_t listed = type == 70 ? k : std::min<int64_t>(k, 12);
    const int64_t lines = type == 70 ? (k + 3) / 4 : std::max<int64_t>(1, (listed + 3) / 4);
    for (int64_t i = 1; i <= 4 * lines; ++i) v.push_back(i <= listed ? rd(m.mnpc, first + i - 1) : 0);
    if (outside(rd, unit, ierr)) return;
    geoRecord(unit, "GELMNT1", v);
  }
}

void WGElref1(const GeoModel& m, int32_t unit, int32_t& ierr) {
  std::vector<double> v;
  for (int64_t e = 1; e <= m.nel; ++e) {
    Reader rd;
    int64_t first = 0, k = 0;
    nodeRange(rd, m, m.melecc, e, first, k);
    // External eccentricity number of node i (negative: 0; a node the element lacks: 0).
    auto eccOf = [&](int64_t i) -> double {
      if (i > k) return 0;
      const int32_t c = rd(m.melecc, first + i - 1);
      return c > 0 ? rd(m.mexecc, c) : 0;
    };
    const double c[4] = {eccOf(1), eccOf(2), eccOf(3), eccOf(4)};
    double big = 0;
    if (k == 1)
      big = c[0];
    else if (k == 2)
      big = c[0] == c[1] ? c[0] : -1;
    else if (k == 4)
      big = c[0] == c[1] && c[0] == c[2] && c[0] == c[3] ? c[0] : -1;
    else
      for (int64_t i = 1; i <= k && big == 0; ++i) big = eccOf(i);  // the first one the element has
    v = {static_cast<double>(e), external(rd, m.mexmat, rd(m.melmat, e)), 0, 0, 0, 0, 0, 0,
         external(rd, m.mexgeo, rd(m.melgeo, e)), 0, big, external(rd, m.mexloc, rd(m.melloc, e))};
    if (big == -1) v.insert(v.end(), c, c + 4);
    if (outside(rd, unit, ierr)) return;
    geoRecord(unit, "GELREF1", v);
  }
}

void WGSect(const GeoModel& m, int32_t unit, int32_t& ierr) {
  std::vector<double> v;
  for (int64_t g = 1; g <= m.nge; ++g) {
    Reader rd;
    const int32_t kind = rd(m.mgetyp, g);
    if (outside(rd, unit, ierr)) return;
    const auto type = static_cast<SecType>(kind);
    auto t = [&](int32_t w) { return rowWord(rd, m.tcrgeo, m.mxgepr, g, w); };
    const double ext = rd(m.mexgeo, g);
    // Words 1 to 9 (10 for a general section) in the order of the row.
    if (pipeIOrBox(type)) {
      v = {ext, t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8), t(9), 0, 0};
    } else if (type == SecType::General) {
      v = {ext, 0, t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8), t(9), t(10), 0, 0, 0, 0};
    } else if (type == SecType::UnsymI) {
      using namespace dim::unsymi;
      // The flag compares word 11 with half the width of flange 1; both are undefined when a
      // word they are computed from is.
      const double w1 = t(kW1), w2 = t(kW2), w11 = t(11);
      const double width = dms::anyUndefined({w1, w2}) ? dms::UNDEFINED_VALUE : w1 + w2;
      const double flag = dms::anyUndefined({w1, w2, w11}) ? dms::UNDEFINED_VALUE : w11 < width / 2 ? 1.0 : 0.0;
      v = {ext, t(kH), t(kTw), width, t(kTf1), 0, 0, flag, 0, 0, 0, 0};
    } else if (kind >= 6 && kind <= 9) {  // GCHAN, GUSYI, GBARM
      v = {ext, 0, t(1), t(2), t(3), t(4), 0, 0, t(5), t(6), t(7), t(8), 0, 0, 0, 0};
    } else if (kind == 10) {  // GELTH
      v = {ext, t(1), 0, 0};
    } else {
      continue;  // a kind without a record name
    }
    if (outside(rd, unit, ierr)) return;
    geoRecord(unit, kSectName[static_cast<std::size_t>(kind)], v);
  }
}

void WGUnivec(const GeoModel& m, int32_t unit, int32_t& ierr) {
  for (int64_t i = 1; i <= m.nlc; ++i) {
    Reader rd;
    const int32_t ext = rd(m.mexloc, i);
    if (outside(rd, unit, ierr)) return;
    if (ext <= 0) continue;
    const double v[] = {static_cast<double>(ext), rd(m.zloc, 3 * i - 2), rd(m.zloc, 3 * i - 1), rd(m.zloc, 3 * i)};
    if (outside(rd, unit, ierr)) return;
    geoRecord(unit, "GUNIVEC", v);
  }
}

void WGEccen(const GeoModel& m, int32_t unit, int32_t& ierr) {
  for (int64_t i = 1; i <= m.necc; ++i) {
    Reader rd;
    const double v[] = {static_cast<double>(rd(m.mexecc, i)), rd(m.ecc, 9 * i - 8), rd(m.ecc, 9 * i - 7),
                        rd(m.ecc, 9 * i - 6)};
    if (outside(rd, unit, ierr)) return;
    geoRecord(unit, "GECCEN", v);
  }
}

void WMIsosel(const GeoModel& m, int32_t unit, int32_t& ierr) {
  for (int64_t i = 1; i <= m.nma; ++i) {
    Reader rd;
    const auto type = static_cast<MatType>(rd(m.matyp, i));
    if (outside(rd, unit, ierr)) return;
    if (type != MatType::Isotropic && type != MatType::IsotropicNoYield) continue;
    auto w = [&](int32_t k) { return rowWord(rd, m.tmapa, m.mxmapr, i, k); };
    // Words 1, 2, 4, 5 and 6 of the row, then the yield stress when the type carries one.
    const bool yield = type == MatType::Isotropic;
    const double v[] = {static_cast<double>(rd(m.mexmat, i)), w(tmapa::kModulus), w(tmapa::kPoisson),
                        w(tmapa::kDensity), w(tmapa::kExpansion), w(6), yield ? 1.0 : 0.0,
                        yield ? w(tmapa::kYield) : 0.0};
    if (outside(rd, unit, ierr)) return;
    geoRecord(unit, "MISOSEL", v);
  }
}

void WMGsprng(const GeoModel& m, int32_t unit, int32_t& ierr) {
  for (int64_t i = 1; i <= m.nma; ++i) {
    Reader rd;
    const auto type = static_cast<MatType>(rd(m.matyp, i));
    if (outside(rd, unit, ierr)) return;
    if (type != MatType::Spring) continue;
    // The lower triangle of the 6 x 6 matrix by columns: column c, rows c..6.
    std::vector<double> v = {static_cast<double>(rd(m.mexmat, i)), 6};
    for (int32_t c = 1; c <= 6; ++c)
      for (int32_t r = c; r <= 6; ++r) v.push_back(rowWord(rd, m.tmapa, m.mxmapr, i, tmapa::springWord(r, c)));
    if (outside(rd, unit, ierr)) return;
    geoRecord(unit, "MGSPRNG", v);
  }
}

void WMIsopl(const GeoModel& m, int32_t unit, int32_t& ierr) {
  for (int64_t i = 1; i <= m.nma; ++i) {
    Reader rd;
    const auto type = static_cast<MatType>(rd(m.matyp, i));
    if (outside(rd, unit, ierr)) return;
    if (type != MatType::Curve) continue;
    auto w = [&](int32_t k) { return rowWord(rd, m.tmapa, m.mxmapr, i, k); };
    const double v[] = {static_cast<double>(rd(m.mexmat, i)), w(tmapa::kModulus), 0, 0, 0, 0, 0, 0};
    const double count = w(tmapa::kPointCount);
    const int32_t p = dms::nint(count);
    // A count that is a number, and the curve's pairs inside the material's row.
    if (!std::isfinite(count) || p < 0 || int64_t{p} > (int64_t{m.mxmapr} - tmapa::kFirstPoint + 1) / 2)
      rd.outsideOf(m.tmapa);
    if (outside(rd, unit, ierr)) return;
    geoRecord(unit, "MISOPL", v);
    dms::wrfmt(unit, "(8X,I8)", p);
    for (int32_t k = 0; k < p; ++k)
      dms::wrfmt(unit, "(8X,2E16.8)", w(tmapa::kFirstPoint + 2 * k), w(tmapa::kFirstPoint + 2 * k + 1));
  }
}

void WBNbcd(const GeoModel& m, int32_t unit, int32_t& ierr) {
  for (int64_t n = 1; n <= m.nnp; ++n) {
    Reader rd;
    double v[8] = {static_cast<double>(n), 6};
    int64_t sum = 0;
    for (int i = 1; i <= 6; ++i) {
      int32_t c = rd(m.nboun, 6 * n - 6 + i);
      if (c == 5) c = 0;
      sum += c;
      v[i + 1] = c;
    }
    if (outside(rd, unit, ierr)) return;
    if (sum > 0) geoRecord(unit, "BNBCD", v);
  }
}

void WBNtrcos(int32_t ntrans, const detail::Reals& rntran, const detail::Ints& mextra, int32_t unit, int32_t& ierr) {
  for (int64_t i = 1; i <= ntrans; ++i) {
    Reader rd;
    const int32_t ext = rd(mextra, i);
    if (outside(rd, unit, ierr)) return;
    if (ext <= 0) continue;
    double v[12] = {static_cast<double>(ext)};
    double sq = 0;
    for (int k = 1; k <= 9; ++k) {
      v[k] = rd(rntran, 9 * i - 9 + k);
      sq += v[k] * v[k];
    }
    if (outside(rd, unit, ierr)) return;
    if (sq >= 0.001) geoRecord(unit, "BNTRCOS", v);
  }
}

void WGBeamG(const detail::Ints& mexgeo, const detail::Reals& tcrgeo, int32_t nge, int32_t mxgepr,
             const detail::Ints& mgetyp, int32_t unit, int32_t& ierr) {
  std::vector<double> row(static_cast<std::size_t>(std::max(mxgepr, 0)));
  for (int64_t g = 1; g <= nge; ++g) {
    Reader rd;
    const int32_t kind = rd(mgetyp, g);
    if (outside(rd, unit, ierr)) return;
    const auto type = static_cast<SecType>(kind);
    if (!pipeIOrBox(type)) continue;
    for (int32_t w = 1; w <= mxgepr; ++w) row[static_cast<std::size_t>(w - 1)] = rowWord(rd, tcrgeo, mxgepr, g, w);
    const double ext = rd(mexgeo, g);
    // The section heights: for a pipe the outer diameter (a pipe given by inner diameter and
    // wall has it derived, as the property calculator derives it), else the height and the
    // (bottom-flange) width.
    auto t = [&](int32_t w) { return rowWord(rd, tcrgeo, mxgepr, g, w); };
    double h1 = 0, h2 = 0;
    if (type == SecType::Pipe) {
      using namespace dim::pipe;
      const double d = t(kD);
      h1 = h2 = (std::fabs(d) < double{1e-20f} && t(kT) > 0 ? t(kDi) + 2 * t(kT) : d) / 2;
    } else if (type == SecType::IBeam) {
      h1 = t(dim::ibeam::kH) / 2;
      h2 = t(dim::ibeam::kBb) / 2;
    } else {
      h1 = t(dim::box::kH) / 2;
      h2 = t(dim::box::kB) / 2;
    }
    if (outside(rd, unit, ierr)) return;
    std::array<double, 20> prop{};
    // The properties are computed from the words GEO2CR reads: undefined when one of them is
    // (WQEX_GEO refuses such a row before any record), without a run of the calculator, which
    // would judge the marker and NaN differently.
    if (calculatorWordUndefined(row, type)) {
      prop.fill(dms::UNDEFINED_VALUE);
    } else {
      int32_t jerr = 0;
      sections::GEO2CR(row, prop, kind, unit, jerr);
      if (jerr != 0) {
        dms::wrfmt(unit, "(/,2X,'*** ERROR IN WGBeamG  ***')");
        ierr = -1;
        return;
      }
    }
    auto ratio = [](double a, double b) { return dms::anyUndefined({a, b}) ? dms::UNDEFINED_VALUE : a / b; };
    const double v[] = {ext,           0, prop[0],       prop[1], prop[2], prop[3], 0, prop[8],
                        ratio(prop[2], h1), ratio(prop[3], h2), prop[6], prop[7], 0,       0,       0, 0};
    detail::resRecord(unit, "GBEAMG", v);
  }
}

void WQEX_CHG_MODEL(int32_t nel, dms::WorkSpace meltyp, dms::WorkSpace melmat, dms::WorkSpace melgeo, int32_t unit,
                    int32_t& ierr) {
  const int64_t n = std::min({meltyp.nwords(), melmat.nwords(), melgeo.nwords()});
  for (int64_t e = 1; e <= nel; ++e) {
    if (e > n) {
      detail::indexOutside(unit, e > meltyp.nwords() ? "MELTYP" : e > melmat.nwords() ? "MELMAT" : "MELGEO", ierr);
      return;
    }
    const int32_t t = meltyp.IWA(e);
    if (t == et::kSoilSpring || t == et::kSoilSpring481) {
      meltyp.IWA(e) = 18;
      melmat.IWA(e) = 1;
    } else if (t == et::kSpring || t == et::kSpringDrawn) {
      meltyp.IWA(e) = 16;
      melmat.IWA(e) = 1;
      melgeo.IWA(e) = 1;
    }
  }
}

void WQEX_GREC(const GeoModel& m, int32_t outUnit, int32_t /*msgUnit*/, int32_t& ierr) {
  const int32_t u = outUnit;
  WIdent(u);
  auto step = [&](bool run, auto writer) {
    if (ierr < 0) return;
    if (run) writer(m, u, ierr);
  };
  step(m.nnp > 0, WGNode);
  step(m.nnp > 0, WGCoord);
  step(m.nel > 0, WGElmnt1);
  step(m.nel > 0, WGElref1);
  step(m.nge > 0, WGSect);
  step(m.nlc > 0, WGUnivec);
  step(m.necc > 0, WGEccen);
  step(m.nma > 0, WMIsosel);
  step(m.nma > 0, WMGsprng);
  step(true, WMIsopl);
  step(true, WBNbcd);
  if (ierr < 0) return;
  WIEnd(u);
}

namespace {

// The arrays of the geometry part, each looked up (lines for every one that fails) as the
// parameters' and the model's tables.
struct GeoStart {
  detail::Ints mstru, icrpre;
};
constexpr dms::ArrayAt<GeoStart> kGeoStart[] = {{"MSTRU", &GeoStart::mstru}, {"ICRPRE", &GeoStart::icrpre}};
constexpr dms::ArrayAt<GeoModel> kGeoArrays[] = {
    {"MGETYP", &GeoModel::mgetyp}, {"TCRGEO", &GeoModel::tcrgeo}, {"TMAPA", &GeoModel::tmapa},
    {"MATYP", &GeoModel::matyp},   {"ECC", &GeoModel::ecc},       {"ZLOC", &GeoModel::zloc},
    {"MNPEX", &GeoModel::mnpex},   {"TCOORD", &GeoModel::tcoord}, {"MELTYP", &GeoModel::meltyp},
    {"MELMAT", &GeoModel::melmat}, {"MELGEO", &GeoModel::melgeo}, {"MELECC", &GeoModel::melecc},
    {"MELLOC", &GeoModel::melloc}, {"MNPC", &GeoModel::mnpc},     {"MPMNPC", &GeoModel::mpmnpc},
    {"MELEX", &GeoModel::melex},   {"NBOUN", &GeoModel::nboun},   {"MNELNP", &GeoModel::mnelnp},
    {"MELNP", &GeoModel::melnp},   {"MEXGEO", &GeoModel::mexgeo}, {"MEXMAT", &GeoModel::mexmat},
    {"MEXECC", &GeoModel::mexecc}, {"RNTRAN", &GeoModel::rntran}, {"MEXTRA", &GeoModel::mextra},
    {"MEXLOC", &GeoModel::mexloc}};

dms::LocateRules geoRules(int32_t unit) {
  return {.who = "corvane", .unit = unit, .query = dms::PointerQuery::Arpoin, .everyLookup = true};
}

}  // namespace

void WQEX_GEO(dms::WorkSpace ws, int32_t unit, int32_t& ierr) {
  auto fail = [&]() {
    dms::wrfmt(unit, "(/,/,' * ERROR   IN ROUTINE WQEX_GEO  *')");
    dms::lowerError(ierr);
  };
  int32_t jerr = 0;
  GeoStart start;
  if (!dms::locateTable(ws, kGeoStart, start, geoRules(unit), jerr)) return fail();

  const dms::ConstWorkSpace mstru = start.mstru.v;
  GeoModel m;
  auto param = [&](std::string_view name) { return dms::GTSTRU(mstru, name, unit, jerr); };
  m.nnp = param("NNP");
  m.nel = param("NEL");
  param("NBEAM");
  m.nma = param("NMA");
  param("NSCHAR");
  m.nge = param("NGE");
  m.nlc = param("NLC");
  m.ntrans = param("NTRANS");
  m.necc = param("NECC");
  param("NLDCS");
  m.mxgepr = param("MXGEPR");
  m.mxmapr = param("MXMAPR");
  param("NOLOAD");
  if (jerr != 0) return fail();

  if (!dms::locateTable(ws, kGeoArrays, m, geoRules(unit), jerr)) return fail();
  // The section rows of TCRGEO (MXGEPR words for each of NGE) and the material rows of TMAPA
  // (MXMAPR words for each of NMA) fill their arrays exactly: a width that disagrees with the
  // stored rows would read other rows' words, so it is refused before any record is written.
  const auto word = [&](std::string_view name) { return param(name); };
  // A refusal's line reaches the screen too.
  if (!dms::checkShownOnScreen(unit, jerr, [&](int32_t u, int32_t& e) {
        return dms::holdsShapeRows(m.tcrgeo, word, u, e) && dms::holdsShapeRows(m.tmapa, word, u, e) &&
               countsFit(m, u, e);
      }) ||
      !modelWordsDefined(m, unit, jerr))
    return fail();

  param("ICHECK");
  param("IPRINT");
  if (jerr != 0) return fail();

  WQEX_GREC(m, unit, unit, jerr);
  if (jerr != 0) return fail();
  // The IEND line is replaced by what follows.
  dms::unitBackspace(unit);
  WGBeamG(m.mexgeo, m.tcrgeo, m.nge, m.mxgepr, m.mgetyp, unit, jerr);
  if (jerr != 0) return fail();
  WBNtrcos(m.ntrans, m.rntran, m.mextra, unit, jerr);
  if (jerr != 0) return fail();
}

}  // namespace corvane
