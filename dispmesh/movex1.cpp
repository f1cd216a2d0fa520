// MOVEX1: the generator of an element's visual-geometry keyword, with the keyword's mesh defaults.
#include <array>

#include "dispmesh/arbopn.h"
#include "dispmesh/bar.h"
#include "dispmesh/box.h"
#include "dispmesh/composite.h"
#include "dispmesh/cone.h"
#include "dispmesh/crodatwords.h"
#include "dispmesh/fixedshapes.h"
#include "dispmesh/gentoolkit.h"
#include "dispmesh/ice.h"
#include "dispmesh/iprof.h"
#include "dispmesh/line.h"
#include "dispmesh/lsect.h"
#include "dispmesh/meshprwords.h"
#include "dispmesh/movexp.h"
#include "dispmesh/movssh.h"
#include "dispmesh/shells.h"
#include "dispmesh/soildisc.h"
#include "dispmesh/spudcan.h"
#include "dispmesh/stiffpan.h"
#include "dispmesh/templates.h"
#include "dispmesh/wing.h"
#include "dms/failure.h"
#include "dms/rounding.h"

namespace dispmesh {

namespace {

// The keyword table: every code that names a generator keyword, with the defaults of mesh words
// 1 to 4 (0: none) that replace words below 1. ARBCLS (5) and CHANNL (7) name no generator and
// are not listed: their elements, like those of unlisted codes, get an empty part. Each keyword
// matches only its own generator's name (the three EQUIP codes share "EQUIP"), so the table
// stands for the comparison of names.
struct Keyword {
  VisCode code;
  std::array<int32_t, 4> defaults;
};
constexpr Keyword kKeywords[] = {
    {VisCode::Cone, {2, 8, 0, 0}},      {VisCode::Iprof, {2, 1, 2, 2}},   {VisCode::Box, {2, 1, 1, 1}},
    {VisCode::Arbopn, {2, 0, 0, 0}},    {VisCode::Lsect, {2, 1, 1, 0}},   {VisCode::Line, {0, 0, 0, 0}},
    {VisCode::Wing, {0, 0, 0, 0}},      {VisCode::Spring, {0, 0, 0, 0}},  {VisCode::Sphere, {0, 0, 0, 0}},
    {VisCode::Pontoon, {0, 0, 0, 0}},   {VisCode::Bar, {0, 0, 0, 0}},     {VisCode::Composite, {0, 0, 0, 0}},
    {VisCode::Ice, {2, 16, 0, 0}},      {VisCode::Vessel, {2, 16, 0, 0}}, {VisCode::Membrn, {1, 1, 0, 0}},
    {VisCode::Stfpan, {0, 0, 0, 0}},    {VisCode::Shell3, {1, 1, 0, 0}},  {VisCode::Quad8, {1, 1, 0, 0}},
    {VisCode::Solid8, {1, 1, 0, 0}},    {VisCode::Equip4N, {2, 16, 0, 0}}, {VisCode::Equip1N, {2, 16, 0, 0}},
    {VisCode::Equip2N, {2, 16, 0, 0}},  {VisCode::SpudCan, {3, 8, 0, 0}}, {VisCode::SoilDisc, {2, 8, 0, 0}},
};

const Keyword* keywordOf(int32_t code) {
  for (const Keyword& k : kKeywords)
    if (static_cast<int32_t>(k.code) == code) return &k;
  return nullptr;
}

// The placement matrix that SoilDisc and SpudCan take from their record, words from .. from + 11
// (words beyond the record 0).
std::array<double, crodat::kRecordMatrixWords> recordMatrix(std::span<const double> crodat, int32_t from) {
  std::array<double, crodat::kRecordMatrixWords> m{};
  for (std::size_t k = 0; k < m.size(); ++k) m[k] = gentoolkit::recordWord(crodat, from + static_cast<int64_t>(k));
  return m;
}

void movex1Failure(int32_t unit, int32_t& ierr) {
  ierr = 0;
  dms::failRoutine(unit, "MOVEX1", ierr);
}

}  // namespace

VisCode MOVEX1(int32_t e, MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
               std::span<double> placement, std::span<int32_t> meshpr, const StoredModels& stored, int32_t unit,
               int32_t& ierr) {
  dms::expects(meshpr.size() >= meshpr::kWords && placement.size() >= 12, "MOVEX1: 5 mesh words and 12 placement words");
  // A stored shell model is drawn whatever its code.
  if (const int32_t o = stored.position(e); o > 0) {
    int32_t err = 0;
    MOVSSH(e, stored.rwl(), stored.firstWord(o), mesh, placement, xyz, unit, err);
    if (err != 0) movex1Failure(unit, ierr);
    return VisCode::None;
  }
  const int32_t code = dms::nint(gentoolkit::recordWord(crodat, crodat::kCode));
  const Keyword* keyword = keywordOf(code);
  if (keyword == nullptr) return VisCode::None;
  int32_t w = meshpr::kAlong;
  for (const int32_t given : keyword->defaults) {
    if (given > 0 && meshWord(meshpr, w) < 1) meshWord(meshpr, w) = given;
    ++w;
  }
  if (keyword->code == VisCode::Lsect && meshWord(meshpr, meshpr::kK4) < 0) meshWord(meshpr, meshpr::kK4) = 0;

  // A refusal of the mesh during the call fails the element even when its generator passed over
  // it: an overflow must reach the build's capacity report.
  const int64_t refusedBefore = mesh.refusals;
  int32_t err = 0;
  switch (keyword->code) {
    case VisCode::Cone:
      CONE(mesh, xyz, crodat, placement, e, meshpr, unit, err);
      break;
    case VisCode::Iprof:
      IPROF(mesh, xyz, crodat, placement, e, meshpr, unit, err);
      break;
    case VisCode::Box:
      BOX(mesh, xyz, crodat, placement, e, meshpr, unit, err);
      break;
    case VisCode::Arbopn:
      ARBOPN(mesh, xyz, crodat, placement, e, meshpr, unit, err);
      break;
    case VisCode::Lsect:
      LSECT(mesh, xyz, crodat, placement, e, meshpr, unit, err);
      break;
    case VisCode::Line:
      Line(mesh, xyz, crodat, placement, e, meshpr, unit, err);
      break;
    case VisCode::Membrn:
      SUPMEM(mesh, xyz, crodat, placement, e, meshpr, unit, err);
      break;
    case VisCode::Quad8:
      SHELL8(mesh, xyz, crodat, placement, e, meshpr, unit, err);
      break;
    case VisCode::Shell3:
      SHELL3(mesh, xyz, crodat, placement, e, meshpr, err);
      break;
    case VisCode::Solid8:
      SOLID8(mesh, xyz, crodat, placement, e, meshpr, err);
      break;
    case VisCode::Stfpan:
      StiffPan1(mesh, xyz, crodat, placement, e, meshpr, unit, err);
      break;
    case VisCode::Wing:
      Wing(mesh, xyz, crodat, placement, e, meshpr, unit, err);
      break;
    case VisCode::Spring:
      SPRING(mesh, xyz, placement, e, err);
      break;
    case VisCode::Sphere:
      SPHERE(mesh, xyz, crodat, e, meshpr, unit, err);
      break;
    case VisCode::Pontoon:
      PONTOON(mesh, xyz, crodat, e, err);
      break;
    case VisCode::Bar:
      BAR(mesh, xyz, crodat, placement, e, meshpr, unit, err);
      break;
    case VisCode::Composite:
      Composite(mesh, xyz, crodat, placement, e, meshpr, unit, err);
      break;
    case VisCode::Ice:
      Ice(mesh, xyz, crodat, e, meshpr, unit, err);
      break;
    case VisCode::SoilDisc:
      SoilDisc(mesh, xyz, crodat, recordMatrix(crodat, crodat::soildisc::kMatrix), e, meshpr, unit, err);
      break;
    case VisCode::SpudCan:
      SpudCan(mesh, xyz, crodat, recordMatrix(crodat, crodat::spudcan::kMatrix), e, meshpr, unit, err);
      break;
    case VisCode::Vessel:
      Vessel(mesh, xyz, crodat, placement, e, meshpr, unit, err);
      break;
    case VisCode::Equip4N:
      Equip(mesh, xyz, crodat, placement, e, meshpr, 4, unit, err);
      break;
    case VisCode::Equip1N:
      Equip(mesh, xyz, crodat, placement, e, meshpr, 1, unit, err);
      break;
    case VisCode::Equip2N:
      Equip(mesh, xyz, crodat, placement, e, meshpr, 2, unit, err);
      break;
    default:
      // Every keyword of the table has its case; anything else fails rather than leave the
      // element empty.
      err = -1;
      break;
  }
  if (err != 0 || mesh.refusals != refusedBefore) {
    movex1Failure(unit, ierr);
    return VisCode::None;
  }
  return keyword->code;
}

}  // namespace dispmesh
