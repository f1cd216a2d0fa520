// CodeCheck_Sect: the plate table and the section record of an element's section.
#include <cmath>

#include "sections/arbsec.h"
#include "sections/ccdetail.h"
#include "sections/codecheck.h"
#include "sections/dimwords.h"
#include "sections/platewords.h"
#include "sections/secrec.h"
#include "sections/sectwords.h"

namespace sections {

void CodeCheck_Sect(std::span<const double> row, std::span<const double> prop, int32_t itype, double fy, double fu,
                    double e, double fr, std::span<double> plate, std::span<double> sect, int32_t& nplate,
                    int32_t ld, std::string_view rule, int32_t& ierr) {
  (void)ierr;  // no failure path
  using detail::cube;
  using detail::put;
  using detail::sq;
  using detail::word;
  auto plateRow = [&](int64_t j, double b, double t, double edge) {
    detail::putPlate(plate, ld, j, ccplate::kWidth, b);
    detail::putPlate(plate, ld, j, ccplate::kThick, t);
    detail::putPlate(plate, ld, j, ccplate::kEdge, edge);
  };
  auto material = [&](int64_t j, double fyj, double fuj) {
    detail::putPlate(plate, ld, j, ccplate::kFy, fyj);
    detail::putPlate(plate, ld, j, ccplate::kFu, fuj);
    detail::putPlate(plate, ld, j, ccplate::kE, e);
    detail::putPlate(plate, ld, j, ccplate::kFr, fr);
  };
  // Section record words 1-8: A, Iy, Iz, It, the elastic moduli as the fraction fel of the
  // plastic moduli, and the plastic moments.
  auto sectRecord = [&](double fel) {
    put(sect, ccsect::kA, word(prop, secprop::kA));
    put(sect, ccsect::kIy, word(prop, secprop::kIy));
    put(sect, ccsect::kIz, word(prop, secprop::kIz));
    put(sect, ccsect::kIt, word(prop, secprop::kIt));
    put(sect, ccsect::kSy, fel * word(prop, secprop::kWpy));
    put(sect, ccsect::kSz, fel * word(prop, secprop::kWpz));
    put(sect, ccsect::kPlasticY, fy * word(prop, secprop::kWpy));
    put(sect, ccsect::kPlasticZ, fy * word(prop, secprop::kWpz));
  };

  if (isType(itype, SecType::Pipe)) {
    // Pipe: one plate, the wall. A dimension given as 0 follows from the other two as the
    // property calculator derives it.
    double di = word(row, dim::pipe::kDi), d = word(row, dim::pipe::kD), t = word(row, dim::pipe::kT);
    const double tiny = 1e-20f;
    if (std::fabs(di) < tiny && t > 0) di = d - 2 * t;
    if (std::fabs(d) < tiny && t > 0) d = di + 2 * t;
    if (std::fabs(t) < tiny) t = (d - di) / 2;
    nplate = 1;
    detail::putPlate(plate, ld, 1, ccplate::kThick, t);
    material(1, fy, fu);
    if (detail::prefixIs(rule, "SNA")) {
      detail::putPlate(plate, ld, 1, ccplate::kWidth, (di + d) / 4);
      sectRecord(double{0.785f});
    } else {
      detail::putPlate(plate, ld, 1, ccplate::kWidth, d / 2);
      put(sect, ccsect::kA, word(prop, secprop::kA));
      put(sect, ccsect::kIy, word(prop, secprop::kIy));
      put(sect, ccsect::kIz, word(prop, secprop::kIz));
      put(sect, ccsect::kIt, word(prop, secprop::kIt));
      put(sect, ccsect::kSy, 2 * word(prop, secprop::kIy) / d);
      put(sect, ccsect::kSz, 2 * word(prop, secprop::kIz) / d);
      put(sect, ccsect::kPlasticY, word(prop, secprop::kWpy));
      put(sect, ccsect::kPlasticZ, word(prop, secprop::kWpz));
    }
    return;
  }

  if (isType(itype, SecType::IBeam)) {
    // I/H: bottom flange twice, web, top flange twice; a missing bottom flange is the top one,
    // as the property calculator takes it.
    const double h = word(row, dim::ibeam::kH), ty = word(row, dim::ibeam::kTy);
    const double bt = word(row, dim::ibeam::kBt), tt = word(row, dim::ibeam::kTt);
    const double bb = word(row, dim::ibeam::kBb) > 0 ? word(row, dim::ibeam::kBb) : bt;
    const double tb = word(row, dim::ibeam::kTb) > 0 ? word(row, dim::ibeam::kTb) : tt;
    nplate = 5;
    plateRow(1, bb, tb, ccplate::kEdgeFree);
    plateRow(2, bb, tb, ccplate::kEdgeFree);
    plateRow(3, h, ty, ccplate::kEdgeSupported);
    plateRow(4, bt, tt, ccplate::kEdgeFree);
    plateRow(5, bt, tt, ccplate::kEdgeFree);
    for (int64_t j = 1; j <= 5; ++j) material(j, fy, fu);
    sectRecord(double{0.91f});
    const double h0 = h - (tt + tb) / 2;
    const double i1 = cube(bt) * tt / 12;
    const double i2 = cube(bb) * tb / 12;
    put(sect, ccsect::kWarping, sq(h0) * i1 * i2 / (i1 + i2));
    return;
  }

  if (isType(itype, SecType::Box)) {
    // Box: top flange, the two webs, bottom flange.
    const double h = word(row, dim::box::kH), ty = word(row, dim::box::kTy), tt = word(row, dim::box::kTt);
    const double tb = word(row, dim::box::kTb), b = word(row, dim::box::kB);
    nplate = 4;
    plateRow(1, b, tt, ccplate::kEdgeFree);
    plateRow(2, h, ty, ccplate::kEdgeFree);
    plateRow(3, h, ty, ccplate::kEdgeSupported);
    plateRow(4, b, tb, ccplate::kEdgeFree);
    for (int64_t j = 1; j <= 4; ++j) material(j, fy, fu);
    sectRecord(double{0.91f});
    return;
  }

  if (isType(itype, SecType::Arbitrary)) {
    ArbPoints pts;
    ArbValues vals;
    ArbPairs pairs;
    int32_t np = 0, ns = 0;
    arbUnpack(row, pts, vals, pairs, np, ns);
    if (ns == 4) {
      // The TTC chord: one plate per segment, its plate code (when given) as its yield stress.
      constexpr double kEdge[4] = {ccplate::kEdgeSupported, ccplate::kEdgeSupported, ccplate::kEdgeSupported,
                                   ccplate::kEdgeFree};
      nplate = 4;
      for (int64_t k = 1; k <= 4; ++k) {
        const size_t s = static_cast<size_t>(k - 1);
        const size_t pi = static_cast<size_t>(pairs[2 * s] - 1), pj = static_cast<size_t>(pairs[2 * s + 1] - 1);
        const double len = std::sqrt(sq(pts[2 * pj] - pts[2 * pi]) + sq(pts[2 * pj + 1] - pts[2 * pi + 1]));
        double thick, code;
        ARBSEG(vals[s], thick, code);
        const double fyk = code >= 1 ? code : fy;
        plateRow(k, len, thick, kEdge[s]);
        material(k, fyk, double{1.3f} * fyk);
      }
      sectRecord(double{0.91f});
      put(sect, ccsect::kWarping, 10.0);
      put(sect, ccsect::kChordCode, CCTTC_CODE);
      return;
    }
    // Another type-9 section is a general one: it must not keep a chord code from before.
    put(sect, ccsect::kChordCode, 0.0);
  }

  // Every other type: one plate with the material only.
  nplate = 1;
  detail::putPlate(plate, ld, 1, ccplate::kFy, fy);
  detail::putPlate(plate, ld, 1, ccplate::kFu, fu);
  detail::putPlate(plate, ld, 1, ccplate::kE, e);
  sectRecord(double{0.785f});
}

}  // namespace sections
