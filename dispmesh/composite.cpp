// Composite: every component through ZNTOMO and MOVEX1, its nodes tagged with its number.
#include "dispmesh/composite.h"

#include <algorithm>
#include <vector>

#include "dispmesh/crodatwords.h"
#include "dispmesh/gentoolkit.h"
#include "dispmesh/movexp.h"
#include "dispmesh/zntomo.h"
#include "dms/elemaccess.h"
#include "dms/eltypes.h"
#include "dms/failure.h"
#include "dms/recfmt.h"
#include "dms/rounding.h"
#include "sections/secrec.h"

namespace dispmesh {

namespace {

constexpr int32_t kRowWords = kCompositeRowWords;
constexpr int32_t kRecordWords = kCompositeRecordWords;

void compositeLine(int32_t unit) { dms::wrfmt(unit, "(/,2X,'*** ERROR IN Composite  ***')"); }

}  // namespace

void Composite(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
               std::span<double> placement, int32_t elem, std::span<int32_t> meshpr, int32_t unit, int32_t& ierr) {
  using gentoolkit::recordWord;
  namespace cw = crodat::composite;
  int64_t m = dms::nint(recordWord(crodat, cw::kCount));
  // Component i needs its pointers p(i) and p(i + 1), words 5 + i and 6 + i, within the record.
  m = std::min<int64_t>(m, static_cast<int64_t>(crodat.size()) - cw::kPointers);
  if (m <= 0) return;

  std::vector<double> row(kRowWords), record(kRecordWords);
  const int32_t meltyp[1] = {dms::eltype::kBeam};
  const int32_t melgeo[1] = {1};
  int32_t mgetyp[1] = {0};
  const dms::ConstIntArr typeView{dms::ConstWorkSpace(meltyp, 1), "MELTYP"};
  const dms::ConstIntArr geoView{dms::ConstWorkSpace(melgeo, 1), "MELGEO"};
  const dms::ConstIntArr sectionView{dms::ConstWorkSpace(mgetyp, 1), "MGETYP"};
  const dms::ConstRealArr rowView{dms::ConstWorkSpace(row.data(), 2 * kRowWords), "TCRGEO"};
  const dms::RealArr recordView{dms::WorkSpace(record.data(), 2 * kRecordWords), "CRODAT"};
  const dms::ConstRealArr noEcc{dms::ConstWorkSpace(), "ECC"};
  const dms::RealArr noEccVec{dms::WorkSpace(), "ECCVEC"};
  const StoredModels noStoredModels;
  const int64_t refusedBefore = mesh.refusals;

  for (int64_t i = 1; i <= m; ++i) {
    const int64_t p = dms::nint(recordWord(crodat, cw::kCount + i));  // 32-bit pointers: their sums stay in range
    const int64_t count = int64_t{dms::nint(recordWord(crodat, cw::kCount + 1 + i))} - p - 2;
    const int32_t v = dms::nint(recordWord(crodat, p + cw::kTypeOffset));
    if (sections::isType(v, sections::SecType::Composite)) {
      compositeLine(unit);
      return dms::lowerError(ierr);
    }
    // A component that does not fit the section row is passed over like any failing component.
    if (count < 0 || count > kRowWords) {
      compositeLine(unit);
      continue;
    }
    std::fill(row.begin(), row.end(), 0.0);
    std::fill(record.begin(), record.end(), 0.0);
    for (int64_t k = 0; k < count; ++k) row[static_cast<std::size_t>(k)] = recordWord(crodat, p + cw::kDimsOffset + k);
    mgetyp[0] = v;
    int32_t err = 0;
    ZNTOMO(1, 1, kRowWords, kRecordWords, typeView, geoView, sectionView, rowView, recordView, 0, 0, noEcc, noEccVec,
           unit, err);
    const int64_t first = mesh.nextNode;
    err = 0;
    MOVEX1(elem, mesh, xyz, record, placement, meshpr, noStoredModels, unit, err);
    for (int64_t k = first; k < mesh.nextNode; ++k) {
      const int64_t w = int64_t{mesh.MXVXPR} * (k - 1) + 1;
      double old = mesh.VRTXPR(w), number = static_cast<double>(i), packed = 0.0;
      dms::R4PACK(packed, old, number, 1);
      mesh.VRTXPR(w) = packed;  // the bits of the two 4-byte reals
    }
    // A failing component is passed over (its lines written): one malformed component must not
    // end the whole display-mesh build. A refusal of the mesh ends the composite and fails the
    // element: the mesh is full, and the failure must reach the build's capacity report.
    if (mesh.refusals != refusedBefore) {
      compositeLine(unit);
      return dms::lowerError(ierr);
    }
  }
}

}  // namespace dispmesh
