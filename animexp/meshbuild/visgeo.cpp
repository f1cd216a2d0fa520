// The element-table preparations of the display mesh, ZNTOMO_2 and IPPOS.
#include "animexp/meshbuild/visgeo.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dispmesh/crodatwords.h"
#include "dispmesh/meshprwords.h"
#include "dms/eltypes.h"
#include "dms/failure.h"
#include "dms/rounding.h"
#include "dms/util.h"

namespace animexp {

namespace {

namespace cr = dispmesh::crodat;
namespace et = dms::eltype;
namespace ip = dispmesh::mippar;
using dispmesh::VisCode;

// Material words of soil springs and piles, as the records read them.
constexpr int32_t kPileRadius = 2;   // M2: the drawn diameter is twice it
constexpr int32_t kPileM4 = 4;       // M4: M4 / D is the drawn height of kind 9
constexpr int32_t kSoilM7 = 7;       // M7: the stiffness that scales the disc
constexpr int32_t kSoilM8 = 8;       // M8
constexpr int32_t kSoilM11 = 11;     // M11 and M12 give s = (100 M11 + M12) / M8
constexpr int32_t kSoilM12 = 12;
constexpr int32_t kPileKind = 50;    // M50 rounded: 8 or 9
constexpr int32_t kPileKindSlim = 8;  // height D / 5
constexpr int32_t kPileKindGiven = 9;  // height M4 / D
constexpr double kSoilLimit = 1e-6;   // M7 and M8 from here on make a disc
constexpr double kMinDisc = 2;        // the smallest disc size
constexpr int32_t kTrotWords = 9;     // TROT reals an element

// Word k of material m: 0 beyond mxmapr words, for a material below 1 or outside TMAPA.
double materialWord(const dms::ConstRealArr& tmapa, int32_t mxmapr, int64_t m, int32_t k) {
  if (m < 1 || k < 1 || k > mxmapr) return 0.0;
  // The index is formed in 64 bits because m is int64_t. With mxmapr 50, word 7 of material 2 is
  // entry 57.
  const int64_t i = (m - 1) * mxmapr + k;
  return tmapa.has(i) ? tmapa(i) : 0.0;
}

// Word k of element e's record := v, dropped beyond word r.
void put(const dms::RealArr& crodat, int32_t r, int64_t e, int32_t k, double v) {
  // Without the bound, a word beyond r would land in the next element's record: with r 10, word 12
  // of element 1 is word 2 of element 2.
  if (k >= 1 && k <= r) crodat.set((e - 1) * r + k, v);
}

// The element's TROT into words from .. from + 8 of its record.
void putTrot(const dms::RealArr& crodat, int32_t r, const dms::ConstRealArr& trot, int64_t e, int32_t from) {
  for (int32_t k = 0; k < kTrotWords; ++k) put(crodat, r, e, from + k, trot((e - 1) * kTrotWords + 1 + k));
}

bool isSpringType(int32_t t) {
  return t == et::kSoilSpring || t == et::kSpring || t == et::kSoilDisc || t == et::kSoilSpring481 ||
         t == et::kSpringDrawn;
}

}  // namespace

// Returns 1 at the first record with a nonzero word in the extra range, and 0 when there is none
// or necc is 0.
int32_t ECCFLG(const dms::ConstRealArr& ecc, int32_t necc) {
  namespace ew = dispmesh::ecc;
  dms::expects(ecc.size() >= int64_t{ew::kWords} * necc, "ECCFLG: ECC of NECC records");
  for (int64_t k = 0; k < necc; ++k)
    for (int32_t w = ew::kExtraFirst; w <= ew::kExtraLast; ++w)
      if (ecc(k * ew::kWords + w) != 0.0) return 1;
  return 0;
}

// Hides springs by material: MATINV is copied and sorted so that each element needs only a binary
// search, and duplicates in it do no harm. Elements of other types keep their type even when they
// share a listed material.
void HIDMAT(int32_t nel, int32_t nmainv, const dms::IntArr& meltyp, const dms::ConstIntArr& melmat,
            const dms::ConstIntArr& matinv) {
  dms::expects(meltyp.size() >= nel && melmat.size() >= nel, "HIDMAT: MELTYP and MELMAT of NEL entries");
  dms::expects(matinv.size() >= nmainv, "HIDMAT: MATINV of NMAINV entries");
  std::vector<int32_t> hidden;
  for (int64_t k = 1; k <= nmainv; ++k) hidden.push_back(matinv(k));
  std::sort(hidden.begin(), hidden.end());
  for (int64_t e = 1; e <= nel; ++e) {
    const int32_t t = meltyp(e);
    if ((t == et::kSpring || t == et::kSpringDrawn || t == et::kSpring496) &&
        std::binary_search(hidden.begin(), hidden.end(), melmat(e)))
      meltyp.set(e, et::kHidden);
  }
}

// Unlike HIDMAT this applies to every element type. The type is overwritten in place, so the
// former one cannot be read back from MELTYP.
void HIDPAS(int32_t nel, const dms::IntArr& meltyp, const dms::ConstIntArr& melpas) {
  dms::expects(meltyp.size() >= nel && melpas.size() >= nel, "HIDPAS: MELTYP and MELPAS of NEL entries");
  for (int64_t e = 1; e <= nel; ++e)
    if (melpas(e) == 1) meltyp.set(e, et::kHidden);
}

int32_t ICOUNT(int32_t value, const dms::ConstIntArr& array, int32_t count) {
  dms::expects(array.size() >= count, "ICOUNT: an array of count entries");
  int32_t n = 0;
  for (int64_t k = 1; k <= count; ++k)
    if (array(k) == value) ++n;
  return n;
}

// Copies each element's integer positions from MIPPAR into its CRODAT record as reals. The place
// depends on the code already stored there, so CRODAT must hold its codes before the call.
void IPPOS(int32_t nel, const dms::ConstIntArr& mpmippar, const dms::ConstIntArr& mippar,
           const dms::ConstIntArr& mpmnpc, const dms::RealArr& crodat, int32_t r) {
  dms::expects(r >= cr::kMinWords, "IPPOS: records of 10 words or more");
  dms::expects(mpmippar.size() > nel && mpmnpc.size() > nel, "IPPOS: MPMIPPAR and MPMNPC of NEL + 1 entries");
  dms::expects(crodat.size() >= int64_t{r} * nel, "IPPOS: CRODAT of R x NEL reals");
  for (int64_t e = 1; e <= nel; ++e) {
    // Element e's record runs up to the entry before mpmippar(e + 1), which is why the pointer
    // arrays need NEL + 1 entries.
    const int64_t first = mpmippar(e), words = int64_t{mpmippar(e + 1)} - first;
    if (words < 2) continue;
    if (first < 1 || first - 1 + words > mippar.size()) continue;  // a record outside MIPPAR
    const int32_t kind = mippar(first + ip::kKind - 1);
    const int64_t n = mippar(first + ip::kCount - 1);
    const int64_t nodes = int64_t{mpmnpc(e + 1)} - mpmnpc(e);
    const int64_t base = (e - 1) * r;
    if (n >= 1 && words >= n + 2) {
      // -1 means that the positions have no place in the record; they are then dropped without an
      // error, and the kind test below still runs.
      int64_t from = -1;
      if (dms::nint(crodat(base + cr::kCode)) == static_cast<int32_t>(VisCode::Arbopn)) {
        const int64_t a = dms::nint(crodat(base + cr::arbopn::kPoints));
        const int64_t b = dms::nint(crodat(base + cr::arbopn::kSegments));
        // The positions go behind the a points of two words and b segments of three words: a = 4
        // and b = 4 give 8 + 12 + 7 = 27. The check below lets the last position reach word r - 1
        // at most.
        if (a >= 0 && b >= 0) from = 2 * a + 3 * b + 7;
        if (from >= 0 && n + from > r) from = -1;
      } else if (n + cr::kPositions - 1 <= r) {
        from = cr::kPositions;
      }
      if (from >= 0)
        for (int64_t j = 1; j <= n; ++j)
          crodat.set(base + from + j - 1,
                     static_cast<double>(mippar(first + ip::kFirstPosition - 2 + j)) / ip::kPerPosition);
    }
    // This has to follow the copying: the code tested above is the one overwritten here, and a
    // Line code set earlier would send an Arbopn element's positions to the ordinary place, over
    // its own data.
    if (kind == 1 && nodes == 2) crodat.set(base + cr::kCode, static_cast<double>(VisCode::Line));
  }
}

void IREPL(const dms::IntArr& array, int32_t count, int32_t oldValue, int32_t newValue) {
  dms::expects(array.size() >= count, "IREPL: an array of count entries");
  for (int64_t k = 1; k <= count; ++k)
    if (array(k) == oldValue) array.set(k, newValue);
}

// The sign of MELEX decides: a spring with a negative entry becomes a beam-like one, while zero
// and positive entries leave the type alone.
void SPRNEG(int32_t nel, const dms::IntArr& meltyp, const dms::ConstIntArr& melex) {
  dms::expects(meltyp.size() >= nel && melex.size() >= nel, "SPRNEG: MELTYP and MELEX of NEL entries");
  for (int64_t e = 1; e <= nel; ++e) {
    const int32_t t = meltyp(e);
    if ((t == et::kSpring || t == et::kSpringDrawn) && melex(e) < 0) meltyp.set(e, et::kSpringAsBeam);
  }
}

// A second call changes nothing, since a converted element no longer has the beam type.
void TYP1015(int32_t nel, const dms::IntArr& meltyp, const dms::ConstIntArr& melmod) {
  dms::expects(meltyp.size() >= nel && melmod.size() >= nel, "TYP1015: MELTYP and MELMOD of NEL entries");
  for (int64_t e = 1; e <= nel; ++e)
    if (meltyp(e) == et::kBeam && melmod(e) == 2) meltyp.set(e, et::kStoredShellBeam);
}

// Works in passes: check every word that will be used, find the largest values over all discs,
// write the discs, then write the piles. An undefined word therefore returns before CRODAT or
// MELTYP is touched.
void ZNTOMO_2(int32_t nel, const dms::IntArr& meltyp, const dms::ConstRealArr& trot, const dms::ConstIntArr& melmod,
              const dms::ConstIntArr& mel2pi, const dms::ConstIntArr& melmat, const dms::ConstRealArr& tmapa,
              int32_t mxmapr, int32_t r, const dms::RealArr& crodat, int32_t unit, int32_t& ierr,
              dms::UndefinedWord* undefined) {
  dms::expects(meltyp.size() >= nel && melmod.size() >= nel && melmat.size() >= nel,
               "ZNTOMO_2: MELTYP, MELMOD and MELMAT of NEL entries");
  dms::expects(mel2pi.size() >= 2 * int64_t{nel}, "ZNTOMO_2: MEL2PI of 2 NEL entries");
  dms::expects(trot.size() >= int64_t{kTrotWords} * nel, "ZNTOMO_2: TROT of 9 NEL reals");
  dms::expects(r >= 1 && crodat.size() >= int64_t{r} * nel, "ZNTOMO_2: CRODAT of R x NEL reals");
  auto M = [&](int64_t e, int32_t k) { return materialWord(tmapa, mxmapr, melmat(e), k); };
  // The springs drawn as discs, and their s.
  auto disc = [&](int64_t e) {
    // The lower limit on M8 also keeps the division in sOf away from zero.
    return isSpringType(meltyp(e)) && mel2pi(2 * e - 1) != 0 && M(e, kSoilM7) >= kSoilLimit &&
           M(e, kSoilM8) >= kSoilLimit;
  };
  // For example M11 = 2, M12 = 50 and M8 = 10 give s = 250 / 10 = 25.
  auto sOf = [&](int64_t e) { return (100 * M(e, kSoilM11) + M(e, kSoilM12)) / M(e, kSoilM8); };
  // The words read that leave nothing sound to draw when undefined: the size of every disc
  // follows from those of all discs.
  const auto refused = [&](const dms::UndefinedWord& w) {
    dms::refuseUndefinedWord(w, unit, ierr);
    if (undefined != nullptr) *undefined = w;
  };
  for (int64_t e = 1; e <= nel; ++e) {
    std::vector<int32_t> words, rotation;
    if (isSpringType(meltyp(e)) && mel2pi(2 * e - 1) != 0) {
      words = {kSoilM7, kSoilM8};
      // M7 and M8 are tested before disc(e) compares them. M11, M12 and TROT are required only of
      // springs that become discs, so other springs may leave them undefined.
      if (!dms::anyUndefined({M(e, kSoilM7), M(e, kSoilM8)}) && disc(e)) {
        words.insert(words.end(), {kSoilM11, kSoilM12});
        rotation.resize(kTrotWords);
      }
    } else if (meltyp(e) == et::kPile) {
      words = {kPileRadius, kPileKind};
      // M4 is read for kind 9 alone, so a pile of kind 8 may have it undefined.
      if (!dms::isUndefined(M(e, kPileKind)) && dms::nint(M(e, kPileKind)) == kPileKindGiven) words.push_back(kPileM4);
      rotation.resize(kTrotWords);
    }
    for (int32_t k : words)
      if (dms::isUndefined(M(e, k))) return refused({tmapa.name, melmat(e), k});
    // Only the size of rotation matters: 9 when the element's TROT will be copied, 0 otherwise.
    for (int32_t k = 1; k <= static_cast<int32_t>(rotation.size()); ++k)
      if (dms::isUndefined(trot((e - 1) * kTrotWords + k))) return refused({trot.name, e, k});
  }

  // Both maxima must be complete before any disc is sized, hence the separate loop. smax stays 0
  // when no disc has a positive s.
  double smax = 0, kmax = 0;
  for (int64_t e = 1; e <= nel; ++e) {
    if (!disc(e)) continue;
    smax = std::max(smax, sOf(e));
    kmax = std::max(kmax, M(e, kSoilM7));
  }
  for (int64_t e = 1; e <= nel; ++e) {
    if (!disc(e)) continue;
    namespace sd = cr::soildisc;
    const double s = sOf(e), m7 = M(e, kSoilM7);
    // Without a positive largest s (or with a negative s) the root has no meaning: the smallest disc.
    const double size = (smax > 0 && s >= 0) ? std::max(kMinDisc, std::sqrt(s / smax) * 10 * kmax / m7) : kMinDisc;
    put(crodat, r, e, cr::kCode, static_cast<double>(VisCode::SoilDisc));
    put(crodat, r, e, sd::kStiffness, m7);
    put(crodat, r, e, sd::kM8, M(e, kSoilM8));
    put(crodat, r, e, sd::kSize, size);
    putTrot(crodat, r, trot, e, sd::kMatrix);
    // The new type also carries MELMOD, added in 64 bits and saturated to a word. It is set last,
    // because disc(e) depends on the old type.
    meltyp.set(e, dms::saturateWord(int64_t{et::kSoilDisc} + melmod(e)));
  }
  for (int64_t e = 1; e <= nel; ++e) {
    if (meltyp(e) != et::kPile) continue;
    namespace sc = cr::spudcan;
    // With radius 1.5, d is 3: kind 8 gives height 0.6, and kind 9 with M4 = 6 gives height 2.
    const double d = 2 * M(e, kPileRadius);
    const int32_t kind = dms::nint(M(e, kPileKind));
    double height;
    if (kind == kPileKindSlim) {
      height = d / 5;
    } else if (kind == kPileKindGiven && d > 0) {
      height = M(e, kPileM4) / d;
    } else {
      // Reached for any other kind, including the 0 read when material records have fewer than 50
      // words, and for kind 9 without a positive diameter, which would divide by zero. Discs and
      // earlier piles are already written by then and stay so.
      dms::failRoutine(unit, "ZNTOMO_2", ierr);
      return;
    }
    put(crodat, r, e, cr::kCode, static_cast<double>(VisCode::SpudCan));
    put(crodat, r, e, sc::kDiameter, d);
    put(crodat, r, e, sc::kHeight, height);
    putTrot(crodat, r, trot, e, sc::kMatrix);
  }
}

}  // namespace animexp
