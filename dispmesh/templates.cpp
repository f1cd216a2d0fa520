// Vessel, Equip and the five template routines: the templates' work spaces, their lookup by name,
// scaling and placement.
#include "dispmesh/templates.h"

#include <string>

#include "dispmesh/crodatwords.h"
#include "dispmesh/gentoolkit.h"
#include "dispmesh/movssh.h"
#include "dms/arrays.h"
#include "dms/arrview.h"
#include "dms/controlwords.h"
#include "dms/dmskern.h"
#include "dms/elemaccess.h"
#include "dms/failure.h"
#include "dms/kernels.h"
#include "dms/params.h"
#include "dms/rounding.h"
#include "dms/util.h"

namespace dispmesh {

namespace {

// A template's work space: 14 name slots (none named: the arrays take numbers in booking order,
// NUMRAF, KEYRAF, IARRNM 11 to 13, then MSTRU 14, MNPC 15, MPMNPC 16, TCOORD 17).
constexpr int32_t kSlots = 14;
constexpr std::string_view kNoNames[kSlots] = {};
// MSTRU in list form: 79 words, the list at offset 23 for up to 23 names, message unit 17, names
// folded to upper case, names may be added.
constexpr int32_t kMstruWords = 79, kListOffset = 23, kListUnit = 17;

// Books the shape's arrays in a zeroed word vector through the data management and copies them in.
// The returned vector is the whole work space, so readTemplate can later find everything by name.
std::vector<int32_t> layOut(const detail::TemplateShape& s) {
  // The pointer array holds one entry more than there are elements, which is why NEL is its size
  // less one.
  const int64_t nnp = std::ssize(s.coords) / 3, nel = std::ssize(s.mpmnpc) - 1;
  // TCOORD counts one word per coordinate because it is booked as 4-byte reals. Vessel_1 with 14
  // nodes, 42 list entries and 14 pointers gives 4096 + 79 + 42 + 42 + 14 = 4273 words, which the
  // next step rounds up to 4274.
  int64_t n = 4096 + kMstruWords + 3 * nnp + std::ssize(s.mnpc) + std::ssize(s.mpmnpc);
  n += n % 2;
  std::vector<int32_t> w(static_cast<std::size_t>(n), 0);
  const dms::WorkSpace ws(w.data(), n);
  const int32_t nwiwa = dms::toWord(n, "template work space");
  int32_t e = 0;
  int32_t p = 0;
  dms::DMSOPN_32(ws, nwiwa, -(kSlots + 3), 0, 0, e);
  dms::ARINIT(ws, kNoNames, 8, kSlots, 1, 0, e);
  dms::ARBOOK(ws, "MSTRU", p, kMstruWords, "CTRL", "IN", 0, e);
  // Checked before going on because the list header is written through p, which means something
  // only after a successful booking.
  dms::expects(e == 0, "template work space: MSTRU booked");
  const dms::WorkSpace mstru = ws.sub(p, kMstruWords);
  // These header words must stand before the first IDADD or PTSTRU, which work on the list they
  // describe.
  mstru.IWA(dms::idlist::kMarker) = -1;
  mstru.IWA(dms::idlist::kOffset) = kListOffset;
  mstru.IWA(kListOffset + dms::idlist::kCapacity) = kListOffset;  // at most 23 names
  mstru.IWA(kListOffset + dms::idlist::kUnit) = kListUnit;
  mstru.IWA(kListOffset + dms::idlist::kFold) = 1;
  mstru.IWA(kListOffset + dms::idlist::kMayAdd) = 1;
  int32_t pos = 0;
  dms::IDADD(mstru, "ID-MARK", pos);
  dms::IDADD(mstru, "ID-OFFS", pos);
  const std::pair<std::string_view, int64_t> params[] = {
      {"NEL", nel},          {"NNP", nnp},        {"NNPSUP", 0},        {"NELSUP", 0},
      {"ILENGTH", s.length}, {"IWIDTH", s.width}, {"IHEIGHT", s.height}};
  // The parameter names are new to the list, so these calls depend on the may-add word set above.
  for (const auto& [name, value] : params) dms::PTSTRU(mstru, name, dms::toWord(value, "template parameter"), 0, e);
  dms::ARBOOK(ws, "MNPC", p, std::ssize(s.mnpc), "STRU", "IN", 0, e);
  // The test on e keeps the copy from writing through p when a booking has failed; the check at
  // the end then reports it.
  for (std::size_t i = 0; i < s.mnpc.size() && e == 0; ++i) ws.IWA(p + static_cast<int64_t>(i)) = s.mnpc[i];
  dms::ARBOOK(ws, "MPMNPC", p, std::ssize(s.mpmnpc), "STRU", "IN", 0, e);
  for (std::size_t i = 0; i < s.mpmnpc.size() && e == 0; ++i) ws.IWA(p + static_cast<int64_t>(i)) = s.mpmnpc[i];
  dms::ARBOOK(ws, "TCOORD", p, std::ssize(s.coords), "STRU", "SP", 0, e);
  for (std::size_t i = 0; i < s.coords.size() && e == 0; ++i) ws.R4(p + static_cast<int64_t>(i)) = s.coords[i];
  dms::expects(e == 0, "template work space laid out");
  return w;
}

// What a template routine reads from its work space.
struct Read {
  int64_t nnp = 0, nel = 0;
  double L = 0, W = 0, H = 0;  // extents (m)
  // Views into the template's block, valid only while the block kept by templateState is neither
  // replaced nor reset.
  dms::ConstIntArr mnpc, mpmnpc;
  // A private copy, so that each element can scale it in place without altering the block shared
  // by later elements.
  std::vector<double> coords;  // x, y, z of each node, widened
};

// The lookups of a template routine: the four arrays and the five parameters; false when one
// fails (its lines written).
bool readTemplate(TemplateId id, Read& r, int32_t unit) {
  const dms::WorkSpace ws = templateBlock(id);
  int32_t e = 0;
  // The positions are used only after e has been tested for all four lookups.
  const int32_t pm = dms::ARGTIP(ws, "MSTRU   ", unit, e), pc = dms::ARGTIP(ws, "TCOORD  ", unit, e);
  const int32_t pn = dms::ARGTIP(ws, "MNPC    ", unit, e), pp = dms::ARGTIP(ws, "MPMNPC  ", unit, e);
  if (e != 0) return false;
  // The view's length is the booked element count. That equals its word count only for arrays with
  // one word per element, as the integer arrays have.
  const auto words = [&](std::string_view name, int32_t p) { return ws.sub(p, dms::DMSPRP(ws, name, dms::dmsprp::kCount)); };
  const dms::WorkSpace mstru = words("MSTRU", pm);
  r.nnp = dms::GTSTRU(mstru, "NNP     ", unit, e);
  r.nel = dms::GTSTRU(mstru, "NEL     ", unit, e);
  // The mixed-case name finds ILENGTH because the list folds names to upper case. Dividing by a
  // real keeps the fraction: a width of 2263 mm becomes 2.263 m.
  r.L = dms::GTSTRU(mstru, "iLength ", unit, e) / 1000.0;
  r.W = dms::GTSTRU(mstru, "iWidth  ", unit, e) / 1000.0;
  r.H = dms::GTSTRU(mstru, "iHeight ", unit, e) / 1000.0;
  if (e != 0) return false;
  r.mnpc = dms::ConstIntArr{words("MNPC", pn), "MNPC"};
  r.mpmnpc = dms::ConstIntArr{words("MPMNPC", pp), "MPMNPC"};
  // The coordinates are 4-byte reals at TCOORD's place in the same words.
  r.coords.assign(static_cast<std::size_t>(3 * r.nnp), 0.0);
  // Widens the 4-byte reals to 8-byte ones. The target's length is given as twice the count
  // because each double takes two words.
  dms::SPDPCV(dms::UnboundedFloatArray(ws, pc), dms::UnboundedRealArray(dms::WorkSpace(r.coords.data(), 2 * std::ssize(r.coords)), 1),
              3 * r.nnp, 1);
  return true;
}

// The stored failure of a template routine or a dispatcher: its error line of the given width.
void storedFailure(std::string_view routine, std::size_t width, int32_t unit, int32_t& ierr) {
  std::string line = "*** ERROR IN " + std::string(routine);
  // Pads the name with blanks so that the closing stars end the line at exactly the given width.
  // For 34 the name field is 31 - 13 = 18 characters, for 31 it is 15.
  line.resize(width - 3, ' ');
  gentoolkit::storedFailure(unit, ierr, line + "***", gentoolkit::kMaxNodesLine);
}
constexpr std::size_t kRoutineLine = 34;     // a template routine's error line
constexpr std::size_t kDispatcherLine = 31;  // a dispatcher's

// Scale of one local axis.
struct Scales {
  double x, y, z;
};

// The common steps of a template routine: lookups, scaling, ADDSUB with the placement; the new
// nodes are moved by offset (global components) when it is given. False after the stored failure.
bool appendTemplate(TemplateId id, std::string_view routine, MeshSink& mesh, std::span<const double> placement,
                    int32_t elem, const auto& scales, const double* offset, int32_t unit, int32_t& ierr) {
  Read r;
  if (!readTemplate(id, r, unit)) {
    storedFailure(routine, kRoutineLine, unit, ierr);
    return false;
  }
  // The callback does more than return factors: for the Equip routines it also writes the origin
  // into the same placement that ADDSUB reads below. It must therefore run before ADDSUB, and
  // since it runs after the lookups, a failed lookup leaves placement as it was.
  const Scales s = scales(r);
  for (std::size_t i = 0; i < r.coords.size(); i += 3) {
    r.coords[i] *= s.x;
    r.coords[i + 1] *= s.y;
    r.coords[i + 2] *= s.z;
  }
  // The scaled coordinates serve as positions and as local coordinates.
  const dms::ConstRealArr scaled{dms::ConstWorkSpace(r.coords.data(), 2 * std::ssize(r.coords)), "TCOORD"};
  // Taken before ADDSUB advances the counter, so the new nodes are those from first up to, but not
  // including, the new nextNode.
  const int64_t first = mesh.nextNode;
  int32_t err = 0;
  ADDSUB(elem, mesh, placement, r.nel, r.nnp, r.mnpc, r.mpmnpc, scaled, scaled, err);
  if (err != 0) {
    storedFailure(routine, kRoutineLine, unit, ierr);
    return false;
  }
  // Only the positions in EXPCOO move; the local coordinates handed to ADDSUB stay without the
  // offset. Nodes count from 1, so node 284 occupies words 850 to 852.
  if (offset != nullptr)
    for (int64_t n = first; n < mesh.nextNode; ++n)
      for (int64_t d = 0; d < 3; ++d) mesh.EXPCOO(3 * (n - 1) + d + 1) = mesh.EXPCOO(3 * (n - 1) + d + 1) + offset[d];
  return true;
}

double word(std::span<const double> crodat, int32_t k) { return gentoolkit::recordWord(crodat, k); }

// A vessel: sizes from words 3 to 5, the element's placement, the offset of words 6 to 8.
void vessel(TemplateId id, std::string_view routine, MeshSink& mesh, std::span<const double> crodat,
            std::span<const double> placement, int32_t elem, int32_t unit, int32_t& ierr) {
  const auto scale = [&](int32_t k, double extent) {
    const double w = word(crodat, k);
    // The limit also catches negative words, so a template is never mirrored or flattened to
    // nothing. A length word of 410 on a template 205 m long gives 2.
    return w <= 1e-20 ? 1.0 : w / extent;
  };
  const auto scales = [&](const Read& r) {
    return Scales{scale(crodat::vessel::kLength, r.L), scale(crodat::vessel::kWidth, r.W),
                  scale(crodat::vessel::kHeight, r.H)};
  };
  double offset[3];
  for (int32_t d = 0; d < 3; ++d) offset[d] = word(crodat, crodat::vessel::kOffset + d);
  double w[3];
  int32_t err = 0;
  // Turns the offset in place, with w as scratch, using the 3 x 3 part of the placement. It has to
  // be global by the time it is added to nodes that are already placed.
  dms::VECTRA(placement.first(9), offset, w, 3, 3, 1, 2, 0, err);
  appendTemplate(id, routine, mesh, placement, elem, scales, offset, unit, ierr);
}

// The distance of nodes a and b (1-based) of the element.
double distance(std::span<const double> xyz, int32_t a, int32_t b) {
  // Node a starts at word 3(a - 1) of the span, so node 4 needs 12 words.
  return dms::DIST3D(xyz.subspan(static_cast<std::size_t>(3 * (a - 1)), 3),
                     xyz.subspan(static_cast<std::size_t>(3 * (b - 1)), 3));
}

}  // namespace

TemplateState& templateState() {
  static TemplateState state;
  return state;
}

// An empty vector marks a template not yet laid out; layOut never returns one, so each block is
// built once until the state is reset. The enumerator values serve as indices into blocks and must
// stay within 0 to kTemplates - 1.
dms::WorkSpace templateBlock(TemplateId id) {
  std::vector<int32_t>& block = templateState().blocks[static_cast<std::size_t>(id)];
  if (block.empty()) block = layOut(detail::templateShape(id));
  return dms::WorkSpace(block.data(), std::ssize(block));
}

void Vessel_1(MeshSink& mesh, [[maybe_unused]] std::span<const double> xyz, std::span<const double> crodat,
              std::span<double> placement, int32_t elem, int32_t unit, int32_t& ierr) {
  // The placement is only read on this path, unlike in the Equip routines.
  vessel(TemplateId::Vessel1, "Vessel_1", mesh, crodat, placement, elem, unit, ierr);
}

void Vessel_2(MeshSink& mesh, [[maybe_unused]] std::span<const double> xyz, std::span<const double> crodat,
              std::span<double> placement, int32_t elem, int32_t unit, int32_t& ierr) {
  vessel(TemplateId::Vessel2, "Vessel_2", mesh, crodat, placement, elem, unit, ierr);
}

void Equip_1(MeshSink& mesh, std::span<const double> xyz, [[maybe_unused]] std::span<const double> crodat,
             std::span<double> placement, int32_t elem, int32_t unit, int32_t& ierr) {
  dms::expects(xyz.size() >= 12 && placement.size() >= 12, "Equip_1: four nodes and a placement of 12 words");
  const auto scales = [&](const Read& r) {
    // 2.262 is about the breadth of the template's saddles (2 x 1.1314). The factor serves both y
    // and z, which keeps the tube round.
    const double width = distance(xyz, 1, 4) / 2.262;
    // 0.75 L = 3.75 m is the distance between the middles of the two saddles, at x = -1.875 and
    // 1.875. Nodes 7.5 m apart give a factor of 2 and put the saddle middles 7.5 m apart.
    const double length = distance(xyz, 1, 2) / (0.75 * r.L);
    // The template's origin is the middle of its base, so the mean of the four nodes becomes the
    // centre of the footprint. The rotation words are left as the element has them.
    for (std::size_t d = 0; d < 3; ++d) placement[9 + d] = (xyz[d] + xyz[3 + d] + xyz[6 + d] + xyz[9 + d]) / 4.0;
    return Scales{length, width, width};
  };
  appendTemplate(TemplateId::Equip1, "Equip_1", mesh, placement, elem, scales, nullptr, unit, ierr);
}

void Equip_2(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat, std::span<double> placement,
             int32_t elem, int32_t unit, int32_t& ierr) {
  dms::expects(xyz.size() >= 3 && placement.size() >= 12, "Equip_2: one node and a placement of 12 words");
  const auto scales = [&](const Read&) {
    double h = word(crodat, crodat::equip::kHeight), r = word(crodat, crodat::equip::kRadius);
    // Defaults are set before the division by the template's height of 5 m: without a height word
    // the factor is 2.5 / 5 = 0.5.
    if (h < 1e-20) h = 2.5;
    if (r < 1e-20) r = 1.0;
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // With the identity, the template's axis stands along global z whatever rotation the element
    // had, and its base at z = 0 comes to lie at node 1.
    for (std::size_t k = 0; k < 9; ++k) placement[k] = identity[k];
    for (std::size_t d = 0; d < 3; ++d) placement[9 + d] = xyz[d];
    return Scales{r, r, h / 5.0};
  };
  appendTemplate(TemplateId::Equip2, "Equip_2", mesh, placement, elem, scales, nullptr, unit, ierr);
}

void Equip_3(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat, std::span<double> placement,
             int32_t elem, int32_t unit, int32_t& ierr) {
  dms::expects(xyz.size() >= 6 && placement.size() >= 12, "Equip_3: two nodes and a placement of 12 words");
  const auto scales = [&](const Read& r) {
    double s = word(crodat, crodat::equip::kSection);
    if (s < 1e-20) s = 1.0;
    // This template is centred on its origin, so placing it midway between the nodes makes its
    // ends reach both of them.
    for (std::size_t d = 0; d < 3; ++d) placement[9 + d] = (xyz[d] + xyz[3 + d]) / 2.0;
    // Added after the mean and outside the scaling, so the lift is in model units and does not
    // change the length taken from the nodes.
    placement[11] = placement[11] + word(crodat, crodat::equip::kLift);
    return Scales{distance(xyz, 1, 2) / r.L, s, s};
  };
  appendTemplate(TemplateId::Equip3, "Equip_3", mesh, placement, elem, scales, nullptr, unit, ierr);
}

void Vessel(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat, std::span<double> placement,
            int32_t elem, [[maybe_unused]] std::span<const int32_t> meshpr, int32_t unit, int32_t& ierr) {
  // The routine counts its failure in a local value, so ierr drops by one in total and not once
  // per level.
  int32_t err = 0;
  switch (dms::nint(word(crodat, crodat::vessel::kSubType))) {
    case 1:
      Vessel_1(mesh, xyz, crodat, placement, elem, unit, err);
      break;
    case 2:
      Vessel_2(mesh, xyz, crodat, placement, elem, unit, err);
      break;
    default:
      return;
  }
  if (err != 0) storedFailure("Vessel", kDispatcherLine, unit, ierr);
}

void Equip(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat, std::span<double> placement,
           int32_t elem, [[maybe_unused]] std::span<const int32_t> meshpr, int32_t nodes, int32_t unit, int32_t& ierr) {
  int32_t err = 0;
  switch (nodes) {
    case 4:
      // An unknown sub-type leaves quietly, while an unknown node count below is an error. The
      // sub-type is looked at only for four nodes.
      if (dms::nint(word(crodat, crodat::equip::kSubType)) != 1) return;
      Equip_1(mesh, xyz, crodat, placement, elem, unit, err);
      break;
    case 1:
      Equip_2(mesh, xyz, crodat, placement, elem, unit, err);
      break;
    case 2:
      Equip_3(mesh, xyz, crodat, placement, elem, unit, err);
      break;
    default:
      err = -1;
  }
  if (err != 0) storedFailure("Equip", kDispatcherLine, unit, ierr);
}

}  // namespace dispmesh
