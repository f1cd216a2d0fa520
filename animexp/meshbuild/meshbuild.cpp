// The display-mesh build of result-type code 201.
#include "animexp/meshbuild/meshbuild.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "animexp/engine/enginelookup.h"
#include "animexp/engine/evalsupport.h"
#include "animexp/engine/frameout.h"
#include "animexp/meshbuild/merge.h"
#include "animexp/meshbuild/meshpar.h"
#include "animexp/meshbuild/parts.h"
#include "animexp/meshbuild/partwords.h"
#include "animexp/meshbuild/seapatch.h"
#include "animexp/meshbuild/sound.h"
#include "animexp/meshbuild/visgeo.h"
#include "dispmesh/geowrite.h"
#include "dispmesh/meshsink.h"
#include "dispmesh/movexp.h"
#include "dispmesh/zntomo.h"
#include "dms/arrview.h"
#include "dms/eltypes.h"
#include "dms/filopn.h"
#include "dms/params.h"
#include "dms/recfmt.h"
#include "dms/rounding.h"
#include "dms/undefinedwords.h"

namespace animexp {

namespace {

namespace et = dms::eltype;

constexpr int32_t kSeaExternal = -99999999;  // MELEX of the sea pseudo element above version 728
constexpr int32_t kMovieMode = 3;            // XWRGEO: the geometry frame

// The capacity a count went beyond.
enum class Overflow { Parts, Nodes, Polys };

dms::ConstIntArr cview(const dms::IntArr& a) { return {a.v, a.name}; }
dms::ConstRealArr cview(const dms::RealArr& a) { return {a.v, a.name}; }

// a + b + ... held to the 64-bit range (the counts come from the database).
int64_t heldSum(std::initializer_list<__int128> terms) {
  __int128 s = 0;
  for (__int128 t : terms) s += t;
  return static_cast<int64_t>(std::clamp<__int128>(s, INT64_MIN, INT64_MAX));
}

// The build's work: the call, its settings and the arrays it has reached so far. Every step
// returns false after the lines of its failure and the error exit's.
class Build {
 public:
  Build(Call& call, int32_t& ierr) : call_(call), s_(call.set), unit_(call.msgUnit), ierr_(ierr) {}

  bool run() {
    return elementTable() && records() && capacities() && bookMesh() && rotations() && generate() && parts() &&
           seaPatch() && newPartTables() && finish() && output();
  }

 private:
  // The error exit of the engine.
  bool exit() {
    errorExit(call_, ierr_);
    return false;
  }
  // The error exit followed by the line of the capacity that a count went beyond.
  bool overflow(Overflow what) {
    errorExit(call_, ierr_);
    if (unit_ > 5) {
      switch (what) {
        case Overflow::Parts: dms::wrfmt(unit_, "(/,2X,'*** TOO MANY PARTS  ***')"); break;
        case Overflow::Nodes: dms::wrfmt(unit_, "(/,2X,'*** TOO MANY NODES  ***')"); break;
        case Overflow::Polys: dms::wrfmt(unit_, "(/,2X,'*** TOO MANY POLYS  ***')"); break;
      }
    }
    return false;
  }
  // The end of a failed write into the mesh: the capacity the mesh refused, or the error exit when
  // the failure was of another kind.
  bool refused() {
    if (mesh_.refusals == 0) return exit();
    return overflow(mesh_.firstRefusal.what == dispmesh::MeshCapacity::Nodes ? Overflow::Nodes : Overflow::Polys);
  }

  template <class View>
  bool locate(std::string_view name, View& v) {
    return locateArray(call_.ws, name, unit_, v) || exit();
  }
  // Books the array and takes its view and its pointer.
  template <class View>
  bool book(std::string_view name, int64_t n, std::string_view type, View& v, int32_t& ptr,
            std::string_view cls = "SKIP") {
    ptr = 0;
    if (!bookArray(call_.ws, name, n, cls, type, unit_, ptr)) return exit();
    return locate(name, v);
  }
  template <class View>
  bool book(std::string_view name, int64_t n, std::string_view type, View& v, std::string_view cls = "SKIP") {
    int32_t ptr = 0;
    return book(name, n, type, v, ptr, cls);
  }
  // True when the array holds n entries for the routines that read it; otherwise its index line.
  template <class View>
  bool holds(const View& a, int64_t n) {
    return holdsEntries(a, n, unit_) || exit();
  }
  bool param(std::string_view name, int32_t& value) {
    dms::IntArr mstru;
    if (!locate("MSTRU", mstru)) return false;
    int32_t e = 0;
    value = dms::GTSTRU(mstru.v, name, unit_, e);
    return e >= 0 || exit();
  }
  bool store(std::string_view name, int32_t value) {
    dms::IntArr mstru;
    if (!locate("MSTRU", mstru)) return false;
    int32_t e = 0;
    dms::PTSTRU(mstru.v, name, value, unit_, e);
    return e >= 0 || exit();
  }
  bool readNelgrp() {
    if (nelgrpRead_) return true;
    nelgrpRead_ = true;
    return param("NELGRP", nelgrp_);
  }
  bool buildsParts() const { return call_.first == 1 || s_.iZimo == 1; }
  // The refusal of an undefined word the build reads: its line (unless written), recorded for the
  // screen and for the later calls of the run, then the error exit.
  bool undefinedWord(const dms::UndefinedWord& w, bool written = false) {
    int32_t e = 0;
    if (!written) dms::refuseUndefinedWord(w, unit_, e);
    refuseUndefinedWord(dms::undefinedWordLine(w));
    engineState().meshUndefinedLine = engineState().undefinedLine;
    return exit();
  }
  bool eccFormDefined();
  // The refusal of the named real parameter of MSTRU, undefined: MSTRU's word that holds it.
  bool realParameterUndefined(std::string_view name) {
    dms::IntArr mstru;
    if (!locate("MSTRU", mstru)) return false;
    return undefinedWord({mstru.name, 1, static_cast<int32_t>(dms::parameterWord(mstru.v, name))});
  }

  bool elementTable();
  bool records();
  bool capacities();
  bool bookMesh();
  bool rotations();
  bool generate();
  bool parts();
  bool loadHistoriesFit();
  bool seaPatch();
  bool newPartTables();
  bool finish();
  bool output();

  Call& call_;
  Settings& s_;
  int32_t unit_;
  int32_t& ierr_;

  dms::IntArr mnpc_, melgeo_, melmat_, melecc_, meltyp_, melex_, mgetyp_, mpmnpc_, melloc_;
  dms::RealArr tcoord_, ecc_, tcrgeo_, zloc_;
  dms::IntArr loahst_, mpwalo_, mpmpwl_;
  dms::RealArr walopr_;
  int32_t R_ = 10;
  dms::IntArr meshpr_;
  dms::RealArr crodat_, eccvec_;
  std::vector<dms::UndefinedWord> sectionUndefined_;  // ZNTOMO's, by element
  int32_t eccflg_ = 0;
  int64_t V_ = 0, P_ = 0, Q_ = 0;
  dispmesh::MeshSink mesh_;
  dms::IntArr mpart_, mppoly_, mznn2snp_;
  dms::RealArr t0rot_;
  int32_t rotations_ = 0;  // 1: the driver stores the element axes
  int32_t counter_ = 0;    // the part counter of the driver and the sea patch
  int32_t nparts_ = 0;     // the number of display parts
  int32_t nelgrp_ = 0;
  bool nelgrpRead_ = false;
  int32_t nmovnp_ = 0, npoly_ = 0;
};

// The tables, the element types prepared for display and the visual-geometry
// records.
bool Build::elementTable() {
  // Counts of a database that no model has.
  if (s_.NEL < 0 || s_.NNP < 0 || s_.NECC < 0) return exit();
  if (!locate("MNPC", mnpc_) || !locate("TCOORD", tcoord_) || !locate("ECC", ecc_) || !locate("MELGEO", melgeo_) ||
      !locate("MELMAT", melmat_) || !locate("MELECC", melecc_) || !locate("MELTYP", meltyp_) ||
      !locate("MELEX", melex_) || !locate("MGETYP", mgetyp_) || !locate("MPMNPC", mpmnpc_) ||
      !locate("TCRGEO", tcrgeo_) || !locate("ZLOC", zloc_) || !locate("MELLOC", melloc_))
    return false;
  // Newer databases keep the section tables of the display in the surface-geometry pair.
  if (s_.IZNVER > 727 || (s_.InpUfo == 1 && (s_.iModeFem == 1 || s_.IDPROG == 10)))
    if (!locate("MSUTYP", mgetyp_) || !locate("TSUGEO", tcrgeo_)) return false;
  // The section table taken holds MXGEPR words for each of NGE geometries.
  if (!holdsSettingRows(call_, tcrgeo_)) return exit();
  if (call_.seaAnimated && (!locate("WALOPR", walopr_) || !locate("MPWALO", mpwalo_) || !locate("MPMPWL", mpmpwl_) ||
                            !locate("LOAHST", loahst_)))
    return false;
  // The routines below read every element's entry.
  const int64_t nel = std::max(s_.NEL, 0);
  for (const dms::IntArr* a : {&melgeo_, &melmat_, &meltyp_, &melex_, &melloc_})
    if (!holds(*a, nel)) return false;
  if (!holds(mpmnpc_, nel + 1) || !holds(tcoord_, 3 * int64_t{std::max(s_.NNP, 0)}) ||
      !holds(ecc_, 9 * int64_t{std::max(s_.NECC, 0)}))
    return false;

  IREPL(meltyp_, s_.NEL, et::kSpring, et::kSpringDrawn);
  int32_t spudcans = ICOUNT(et::kPile, cview(meltyp_), s_.NEL);
  dms::RealArr trot;
  if (s_.IZNVER > 737) {
    // A once-stored array: the recall reads step 1.
    int32_t ptr = 0;
    if (!recallArray(call_.ws, "TROT", 1, call_.rafUnit, unit_, ptr)) return exit();
  } else {
    // Booked for the displacement codes to fill; the work space keeps stale words.
    if (!book("TROT", 9 * nel, "RE", trot, "STRU")) return false;
    if (!zeroArray(call_.ws, "TROT", unit_)) return exit();
  }
  if (s_.IZNVER <= 770) spudcans = 0;

  R_ = call_.crodatRow;
  if (!book("MESHPR", 5 * nel, "IN", meshpr_) || !book("CRODAT", int64_t{R_} * nel, "RE", crodat_) ||
      !book("ECCVEC", 3 * int64_t{std::max(s_.NECC, 0)}, "RE", eccvec_))
    return false;
  SPRNEG(s_.NEL, meltyp_, cview(melex_));
  // The form of every eccentricity record follows from words 4 to 9 of them all.
  if (!eccFormDefined()) return false;
  eccflg_ = ECCFLG(cview(ecc_), s_.NECC);
  int32_t e = 0;
  dispmesh::ZNTOMO(s_.NEL, s_.NGE, s_.MXGEPR, R_, cview(meltyp_), cview(melgeo_), cview(mgetyp_), cview(tcrgeo_),
                   crodat_, s_.NECC, eccflg_, cview(ecc_), eccvec_, unit_, e, &sectionUndefined_);
  if (e != 0) return exit();

  const bool piles = int64_t{s_.NPILE} + spudcans > 0;
  if (piles && s_.IZNVER >= 738) {
    dms::IntArr melmod, mel2pi;
    dms::RealArr tmapa;
    if (!locate("MELMOD", melmod) || !locate("MEL2PI", mel2pi) || !locate("TROT", trot) || !locate("TMAPA", tmapa) ||
        !holds(melmod, nel) || !holds(mel2pi, 2 * nel) || !holds(trot, 9 * nel))
      return false;
    if (!holdsSettingRows(call_, tmapa)) return exit();  // MXMAPR words for each of NMA materials
    dms::UndefinedWord undefined;
    ZNTOMO_2(s_.NEL, meltyp_, cview(trot), cview(melmod), cview(mel2pi), cview(melmat_), cview(tmapa), s_.MXMAPR, R_,
             crodat_, unit_, e, &undefined);
    if (e != 0 && undefined.met()) return undefinedWord(undefined, true);
    if (e != 0) return exit();
  }
  // Piles of an older database leave the element table as it is.
  if (piles && s_.IZNVER < 738) return true;
  if (s_.IZNVER > 741) {
    dms::IntArr melmod;
    if (!locate("MELMOD", melmod) || !holds(melmod, nel)) return false;
    TYP1015(s_.NEL, meltyp_, cview(melmod));
  }
  if (s_.IZNVER > 745) {
    dms::IntArr matinv;
    if (!locate("MATINV", matinv) ||
        !(countHeld(call_, "NMAINV", "MATINV", matinv.size(), [&](std::string_view) { return s_.NMAINV; }) || exit()))
      return false;
    HIDMAT(s_.NEL, s_.NMAINV, meltyp_, cview(melmat_), cview(matinv));
  }
  if (s_.IZNVER > 761) {
    dms::IntArr melpas;
    int32_t ivizpass = 0;
    if (!locate("MELPAS", melpas) || !param("IVIZPASS", ivizpass)) return false;
    if (ivizpass == 0) {
      if (!holds(melpas, nel)) return false;
      HIDPAS(s_.NEL, meltyp_, cview(melpas));
    }
  }
  return true;
}

// False after the line of the first undefined word among words 4 to 9 of the NECC eccentricity
// records, which ECCFLG reads to choose the form of them all.
bool Build::eccFormDefined() {
  namespace ew = dispmesh::ecc;
  for (int64_t k = 1; k <= s_.NECC; ++k)
    for (int32_t w = ew::kExtraFirst; w <= ew::kExtraLast; ++w) {
      const int64_t i = (k - 1) * ew::kWords + w;
      if (ecc_.has(i) && dms::isUndefined(ecc_(i))) return undefinedWord({ecc_.name, k, w});
    }
  return true;
}

// The integration-point positions and the mesh parameters.
bool Build::records() {
  const int64_t nel = std::max(s_.NEL, 0);
  dms::IntArr mpmippar, mippar;
  if (s_.NIPRES > 0) {
    if (!locate("MPMIPPAR", mpmippar) || !locate("MIPPAR", mippar) || !holds(mpmippar, nel + 1)) return false;
    IPPOS(s_.NEL, cview(mpmippar), cview(mippar), cview(mpmnpc_), crodat_, R_);
  }
  MESHDF(meshpr_, s_.NEL, cview(meltyp_), cview(melgeo_), s_.NGE, cview(mgetyp_));
  if (s_.NIPRES > 0) MESHIP(s_.NEL, cview(mpmippar), cview(mippar), cview(mpmnpc_), meshpr_);
  return true;
}

// The capacities from the estimate. nUsrPart counts the user parts of MELPART (two elements a
// part in its old form): a count below 0 is corrupt, refused with MELPART's line (dms::holdsRows)
// before the parts capacity NEL + nUsrPart + 3 is sized by it.
bool Build::capacities() {
  if (s_.nUsrPart < 0) {
    int32_t length = 0, e = 0;
    if (arrayHeld(call_.ws, "MELPART") && !arraySize(call_.ws, "MELPART", unit_, length)) return exit();
    dms::holdsRows(length, "MELPART", 2, s_.nUsrPart, dms::TableRows::Exact, unit_, e);
    return exit();
  }
  int64_t v0 = 0, p0 = 0, l0 = 0;
  MESHSZ(s_.NEL, cview(meshpr_), cview(meltyp_), cview(melgeo_), s_.NGE, cview(mgetyp_), v0, p0, l0, unit_);
  const int64_t slack = meshBuildConstants().slack;
  P_ = heldSum({p0, 20000 * __int128{s_.nVessel}, 100 * __int128{s_.NBUOY}, 6 * __int128{s_.NBUOY4},
                5000 * __int128{s_.NELSUB}, s_.NBEAM, slack});
  V_ = heldSum({v0, 80000 * __int128{s_.nVessel}, 100 * __int128{s_.NBUOY}, 8 * __int128{s_.NBUOY4},
                5000 * __int128{s_.NELSUB}, 2 * __int128{s_.NBEAM}, slack});
  Q_ = call_.partsCapacity;
  return true;
}

// The mesh arrays, in the table's order, and the mesh the driver appends to.
bool Build::bookMesh() {
  const int64_t nel = std::max(s_.NEL, 0), nnp = std::max(s_.NNP, 0);
  dms::RealArr expcoo, eta, yzloc, vrtxpr;
  dms::IntArr mastel, mprinp, mpriel, mpartnew, mpmpart, mparttyp, mnpcex, mpnpcx;
  int32_t pMastel = 0, pEta = 0, pYzloc = 0, pVrtxpr = 0, pMnpcex = 0, pMpnpcx = 0, pExpcoo = 0;
  if (!book("MASTEL", V_, "IN", mastel, pMastel) || !book("ETA", V_, "RE", eta, pEta) ||
      !book("YZLOC", heldSum({V_, V_}), "RE", yzloc, pYzloc) || !book("VRTXPR", V_, "RE", vrtxpr, pVrtxpr) ||
      !book("MPART", heldSum({Q_, Q_}), "IN", mpart_) || !book("MPPOLY", nel + 2, "IN", mppoly_) ||
      !book("MPRINP", 4 * nnp, "IN", mprinp) || !book("MPRIEL", 4 * nel + 4, "IN", mpriel) ||
      !book("MPARTNEW", P_, "IN", mpartnew) || !book("MPMPART", Q_, "IN", mpmpart) ||
      !book("MPARTTYP", Q_, "IN", mparttyp) || !book("MZNN2SNP", nnp, "IN", mznn2snp_) ||
      !book("MNPCEX", heldSum({P_, P_, P_, P_}), "IN", mnpcex, pMnpcex) ||
      !book("MPNPCX", heldSum({P_, 1}), "IN", mpnpcx, pMpnpcx) ||
      !book("EXPCOO", heldSum({V_, V_, V_}), "RE", expcoo, pExpcoo))
    return false;
  // The work space keeps the words of arrays released before: every array that the driver may
  // leave unwritten starts cleared.
  for (std::string_view name : {"ETA", "YZLOC", "VRTXPR", "MZNN2SNP"})
    if (!zeroArray(call_.ws, name, unit_)) return exit();
  for (int64_t k = 1; k <= 4 * nnp; ++k) mprinp.set(k, 1);
  for (int64_t k = 1; k <= 4 * nel; ++k) mpriel.set(k, 1);
  for (int64_t k = 4 * nel + 1; k <= 4 * nel + 4; ++k) mpriel.set(k, 0);

  mesh_.EXPCOO = dms::UnboundedRealArray(call_.ws, pExpcoo);
  mesh_.MASTEL = dms::UnboundedIntArray(call_.ws, pMastel);
  mesh_.ETA = dms::UnboundedRealArray(call_.ws, pEta);
  mesh_.YZLOC = dms::UnboundedRealArray(call_.ws, pYzloc);
  mesh_.VRTXPR = dms::UnboundedRealArray(call_.ws, pVrtxpr);
  mesh_.MNPCEX = dms::UnboundedIntArray(call_.ws, pMnpcex);
  mesh_.MPNPCX = dms::UnboundedIntArray(call_.ws, pMpnpcx);
  mesh_.MXVXPR = 1;
  mesh_.nextNode = 1;
  mesh_.nextPoly = 1;
  mesh_.maxNodes = V_;
  mesh_.maxPolys = P_;
  mesh_.maxVertices = heldSum({P_, P_, P_, P_});
  return true;
}

// The rotation arrays when the database holds the nodal rotations.
bool Build::rotations() {
  int32_t size = 0;
  if (!arraySize(call_.ws, "TNROT", unit_, size) || int64_t{size} < 9 * int64_t{std::max(s_.NNP, 0)}) return true;
  const int64_t nel = std::max(s_.NEL, 0);
  int32_t ptr = 0;
  if (!bookArray(call_.ws, "T0ROT", 9 * nel + 9, "SKIP", "RE", unit_, ptr) ||
      !bookArray(call_.ws, "ROTDIS", heldSum({V_, V_, V_}), "SKIP", "RE", unit_, ptr) ||
      !zeroArray(call_.ws, "T0ROT", unit_) || !zeroArray(call_.ws, "ROTDIS", unit_) ||
      !locateArray(call_.ws, "T0ROT", unit_, t0rot_))
    return true;  // the mesh goes without rotations
  rotations_ = 1;
  return store("iRotDisp", 1);
}

// The driver.
bool Build::generate() {
  // The driver opens one part an element.
  if (Q_ < std::max(s_.NEL, 0)) return overflow(Overflow::Parts);
  dispmesh::DriverModel model;
  model.NEL = s_.NEL;
  model.NNP = s_.NNP;
  model.MELTYP = cview(meltyp_);
  model.MNPC = cview(mnpc_);
  model.MPMNPC = cview(mpmnpc_);
  model.MELECC = cview(melecc_);
  model.TCOORD = cview(tcoord_);
  model.ECCVEC = cview(eccvec_);
  model.ECC = cview(ecc_);
  if (eccflg_ != 0) model.eccWords = {dispmesh::ecc::kExtendedX, dispmesh::ecc::kExtendedY, dispmesh::ecc::kExtendedZ};
  model.sectionUndefined = sectionUndefined_;
  model.MELLOC = cview(melloc_);
  model.ZLOC = cview(zloc_);
  model.CRODAT = cview(crodat_);
  model.R = R_;
  model.MESHPR = meshpr_;
  // The stored shell models: the listed elements, where each model starts and the models.
  if (s_.NELSUB > 0) {
    dms::IntArr melsub, mpsub;
    dms::RealArr rwl;
    if (!locate("MELSUB", melsub) || !locate("MPSUB", mpsub) || !locate("RWL", rwl)) return false;
    model.MELSUB = cview(melsub);
    model.NELSUB = s_.NELSUB;
    model.MPSUB = mpsub;
    model.RWL = cview(rwl);
  }
  dispmesh::DriverArrays out;
  out.MPPOLY = mppoly_;
  out.MPART = mpart_;
  out.NPART = 0;
  out.T0ROT = t0rot_;
  out.t0rotFlag = rotations_;
  out.MZNN2SNP = mznn2snp_;
  out.axisLineFlag = s_.iLineViz == 1 ? 1 : 0;
  int32_t e = 0;
  dispmesh::MOVEXP(model, mesh_, out, unit_, e);
  if (e != 0 && out.undefined.met()) return undefinedWord(out.undefined, true);
  if (e != 0) return refused();
  counter_ = out.NPART;
  nparts_ = counter_;
  return store("nNodStru", mesh_.nextNode - 1);
}

// The display parts of user parts, element groups or one part for all, and the sound
// events.
bool Build::parts() {
  if (!buildsParts()) return true;
  if (s_.nUsrPart > 0 && s_.IDPROG != 0 && s_.IFATVER < 643) {
    dms::IntArr melpart;
    if (!locate("MELPART", melpart)) return false;
    if (s_.nUsrPart > Q_) return overflow(Overflow::Parts);
    int32_t e = 0;
    USRPRT(s_.NEL, s_.nUsrPart, cview(melpart), cview(mppoly_), mpart_, unit_, e);
    if (e != 0) return exit();
    nparts_ = s_.nUsrPart;
  } else {
    if (!readNelgrp()) return false;
    if (nelgrp_ > 0 && s_.IDPROG == 1) {
      dms::IntArr megr, mpmegr;
      if (!locate("MEGR", megr) || !locate("MPMEGR", mpmegr)) return false;
      if (nelgrp_ > Q_) return overflow(Overflow::Parts);
      int32_t e = 0, npart = 0;
      XMOV24(s_.NEL, cview(megr), cview(mpmegr), mpart_, cview(mppoly_), npart, nelgrp_, unit_, e);
      if (e != 0) return exit();
      nparts_ = npart;
      // The first polygon of the part after the last.
      const int64_t after = mpart::first(int64_t{nparts_} + 1);
      if (mpart_.has(after)) mpart_.set(after, mesh_.nextPoly);
    } else if (counter_ >= s_.MXGLPART) {
      // One part of every polygon (from polygon 1 also when no element was drawn).
      nparts_ = 1;
      if (mpart_.has(mpart::first(1))) mpart_.set(mpart::first(1), 1);
      if (mpart_.has(mpart::last(1))) mpart_.set(mpart::last(1), mesh_.nextPoly - 1);
      if (mpart_.has(mpart::first(2))) mpart_.set(mpart::first(2), mesh_.nextPoly);
    }
  }
  if (s_.IZNVER >= 761 && call_.mode == Mode::File) {
    if (!store("NMOVNP", mesh_.nextNode - 1) || !store("NPART", nparts_)) return false;
    int32_t e = 0;
    Event_Sound(call_.ws, unit_, e);
    if (e != 0) return exit();
  }
  return true;
}

// LOAHST holds exactly NLOHST (load case, history) pairs, one pair 0, 0 standing for none: a
// count above them would read past the array, one below leave a wave's load case out.
bool Build::loadHistoriesFit() {
  const bool zeroPair = loahst_.size() == 2 && loahst_(1) == 0 && loahst_(2) == 0;
  return countHeld(call_, "NLOHST", "LOAHST", loahst_.size(), [&](std::string_view) { return s_.NLOHST; }, zeroPair) ||
         exit();
}

// The sea patch as the pseudo element NEL + 1.
bool Build::seaPatch() {
  if (!call_.seaAnimated) return true;
  dms::IntArr mexloa;
  if (!locate("MEXLOA", mexloa) || !loadHistoriesFit()) return false;
  if (mexloa.has(1) && mexloa(1) > 0 && !holds(mexloa, std::max(s_.NLDCS, 0))) return false;
  if (SEAWAV(cview(loahst_), s_.NLOHST, cview(mpmpwl_), cview(mpwalo_), cview(walopr_), cview(mexloa), s_.NLDCS) != 1)
    return true;
  // The patch is centred on the mean of every node.
  if (const dms::UndefinedWord w = dms::firstUndefinedWord(tcoord_, 3, std::max(s_.NNP, 0)); w.met())
    return undefinedWord(w);
  if (!store("iSeaSurf", 1)) return false;
  std::array<double, seagrid::kWords> grid{};
  grid[seagrid::kSeaSuDim - 1] = s_.SEASUDIM;
  grid[seagrid::kSeaDimX - 1] = s_.SeaDimX;
  grid[seagrid::kSeaDimY - 1] = s_.SeaDimY;
  // A size of the patch that MSTRU gives undefined refuses the build with MSTRU's word, the
  // wave's period with WALOPR's.
  dms::UndefinedWord period;
  switch (SEAPSZ(cview(tcoord_), s_.NNP, grid, walopr_, cview(mpwalo_), &period)) {
    case seagrid::kSeaDimX: return realParameterUndefined("SeaDimX");
    case seagrid::kSeaDimY: return realParameterUndefined("SeaDimY");
    case seagrid::kSeaSuDim: return realParameterUndefined("SEASUDIM");
    default: break;
  }
  if (period.met()) return undefinedWord(period);

  SeaElement& sea = engineState().sea;
  sea = {true, et::kSea, 1, 1, s_.IZNVER > 728 ? kSeaExternal : 0};
  // The sea part follows the parts that exist: those made of element groups or user parts when
  // the parts are built from them (there may be more of them than the driver's parts), else the
  // driver's.
  bool behindParts = false;
  if (buildsParts()) {
    if (!readNelgrp()) return false;
    behindParts = nelgrp_ >= 1 || s_.nUsrPart >= 1;
  }
  int32_t npart = behindParts ? nparts_ : counter_;
  int32_t e = 0;
  switch (SEAPAT(s_.NEL + 1, mesh_, npart, mpart_, mppoly_, grid, e)) {
    case SeaRefusal::None: break;
    case SeaRefusal::Nodes: return overflow(Overflow::Nodes);
    case SeaRefusal::Polygons: return overflow(Overflow::Polys);
    case SeaRefusal::Parts: return overflow(Overflow::Parts);
  }
  if (behindParts) {
    nparts_ = npart;
    return true;
  }
  counter_ = npart;
  if (buildsParts() && counter_ > s_.MXGLPART) {
    // One part of the structure, then the sea's.
    nparts_ = 2;
    if (mpart_.has(mpart::last(2))) mpart_.set(mpart::last(2), mesh_.nextPoly - 1);
  } else {
    nparts_ = counter_;
  }
  return true;
}

// The new part tables of the in-process viewer.
bool Build::newPartTables() {
  if (s_.iZimo != 1) return true;
  dms::IntArr mpartnew, mpmpart, mparttyp, mpnpcx;
  if (!locate("MPARTNEW", mpartnew) || !locate("MPMPART", mpmpart) || !locate("MPARTTYP", mparttyp) ||
      !locate("MPNPCX", mpnpcx))
    return false;
  if (nparts_ > Q_) return overflow(Overflow::Parts);
  const int32_t npoly = mesh_.nextPoly - 1;
  if (s_.IZNVER > 827 || s_.IFATVER > 642) {
    dms::IntArr melpart;
    if (!locate("MELPART", melpart) || !holds(melpart, std::max(s_.NEL, 0))) return false;
    // At most the parts of the user parts met (or of the elements without one, ice among them),
    // the sea and the axis lines, and MPMPART holds one pointer more than the parts.
    const int64_t nel = std::max(s_.NEL, 0);
    const int64_t users = std::min<int64_t>(std::max(s_.nUsrPart, 0), nel);
    if (std::min(nel, users + 2) + 2 + 1 > Q_) return overflow(Overflow::Parts);
    PARTNW(s_.NEL, s_.nUsrPart, npoly, cview(meltyp_), cview(mppoly_), cview(melpart), mpartnew, mpmpart, mparttyp,
           cview(mpnpcx), s_.iLineViz == 1, nparts_);
  } else {
    if (int64_t{nparts_} + 1 > Q_) return overflow(Overflow::Parts);
    // Overlapping groups list some polygons more than once; the lists must fit the polygon
    // capacity of MPARTNEW.
    if (!PARTRG(mpartnew, mpmpart, mparttyp, nparts_, cview(mpart_))) return overflow(Overflow::Polys);
  }
  return true;
}

// The counts against the capacities, stored, and the vertex merge.
bool Build::finish() {
  nmovnp_ = mesh_.nextNode - 1;
  npoly_ = mesh_.nextPoly - 1;
  if (nparts_ > Q_) return overflow(Overflow::Parts);
  if (nmovnp_ > V_) return overflow(Overflow::Nodes);
  if (npoly_ > P_) return overflow(Overflow::Polys);
  if (!store("NMOVNP", nmovnp_) || !store("NPOLY", npoly_) || !store("NPART", nparts_) || !store("MXVXPR", 1))
    return false;
  if (s_.IFMERG > 0) {
    int32_t e = 0;
    dms::UndefinedWord undefined;
    XMOV28(call_.ws, unit_, e, &undefined);
    if (e != 0 && undefined.met()) return undefinedWord(undefined, true);
    if (e != 0) return exit();
    if (!param("NMOVNP", nmovnp_)) return false;
  }
  engineState().nmovnp = nmovnp_;
  return true;
}

// The geometry frame of the MOVIE file, in file mode.
bool Build::output() {
  if (call_.mode != Mode::File) return true;
  int32_t e = 0;
  if (s_.IUNFC == 0) {
    dms::IntArr mpnpcx, mnpcex;
    dms::RealArr expcoo;
    if (!locate("MPART", mpart_) || !locate("MPNPCX", mpnpcx) || !locate("MNPCEX", mnpcex) ||
        !locate("EXPCOO", expcoo))
      return false;
    const int64_t words = mpnpcx.has(int64_t{npoly_} + 1) ? int64_t{mpnpcx(int64_t{npoly_} + 1)} - 1 : 0;
    std::vector<int32_t> part(static_cast<std::size_t>(2 * int64_t{nparts_})), list, first;
    std::vector<double> xyz(static_cast<std::size_t>(3 * int64_t{nmovnp_}));
    for (std::size_t k = 0; k < part.size(); ++k) part[k] = mpart_(static_cast<int64_t>(k) + 1);
    for (std::size_t k = 0; k < xyz.size(); ++k) xyz[k] = expcoo(static_cast<int64_t>(k) + 1);
    first.resize(static_cast<std::size_t>(npoly_) + 1);
    for (std::size_t k = 0; k < first.size(); ++k) first[k] = mpnpcx(static_cast<int64_t>(k) + 1);
    list.resize(static_cast<std::size_t>(std::max<int64_t>(words, 0)));
    for (std::size_t k = 0; k < list.size(); ++k) list[k] = mnpcex(static_cast<int64_t>(k) + 1);
    dms::FILOPN(call_.movieName, call_.movieUnit, 1, 10, 1, 0, 0, 0, unit_, e);
    if (e != 0) {
      movieFailed(call_, -23, ierr_);
      return false;
    }
    dispmesh::XWRGEO(nparts_, part, nmovnp_, npoly_, xyz, list, first, kMovieMode, call_.movieUnit);
  }
  // The close is asked for whether or not the file was written.
  dms::FILCLS(call_.movieUnit, 1, 0, unit_, e);
  if (e != 0) {
    movieFailed(call_, -24, ierr_);
    return false;
  }
  return true;
}

}  // namespace

MeshBuildConstants& meshBuildConstants() {
  static MeshBuildConstants constants;
  return constants;
}

void resetMeshBuildConstants() { meshBuildConstants() = MeshBuildConstants(); }

void buildDisplayMesh(Call& call, int32_t& ierr) {
  engineState().sea = SeaElement{};
  Build(call, ierr).run();
}

}  // namespace animexp
