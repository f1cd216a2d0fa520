// Small hand-made models for the frame evaluators' tests: elements with their section rows, force
// records and result rows, and display vertices, seen through located views.
#pragma once

#include <cstdint>
#include <vector>

#include "animexp/frames/stress/stressframes.h"
#include "animexp/frames/stress/utilframes.h"
#include "testsupport/arrviews.h"

namespace animexp::testing {

// Elements with one vertex or more each: element types, geometries (one section row each, 20
// words of TGEPA and of TCRGEO), a material of yield 355, and per beam its 12 end forces and 6
// mid-length forces.
struct Model {
  std::vector<int32_t> meltyp, melgeo, melmat, mgetyp, mpevec{1}, mfract, mastel;
  std::vector<double> tfle, tmidfo, tgepa, tcrgeo, tmapa{0, 0, 355, 0, 0}, relpa, presst, eta, yzloc, vrtxpr, tscra;
  int32_t ifpipe = 0, mxelre = 13;
  std::vector<int32_t> melsub;
  std::vector<double> rwl, rwl2;
  std::vector<int32_t> mpsub, mpsub2;
  std::vector<int32_t> mpmnpc{1}, mnpc;  // one node an element, numbered as the element
  std::vector<double> u;                 // 6 displacement words a node

  // A geometry: section type and its property and dimension rows (the words given, then 0).
  int32_t geometry(int32_t type, std::vector<double> prop, std::vector<double> dims) {
    mgetyp.push_back(type);
    prop.resize(20, 0.0);
    dims.resize(20, 0.0);
    tgepa.insert(tgepa.end(), prop.begin(), prop.end());
    tcrgeo.insert(tcrgeo.end(), dims.begin(), dims.end());
    return static_cast<int32_t>(mgetyp.size());
  }
  // An element with its force record (ncomp words of TFLE) and TMIDFO row.
  int32_t element(int32_t type, int32_t geo, std::vector<double> forces = std::vector<double>(12, 0.0),
                  std::vector<double> mid = std::vector<double>(6, 0.0)) {
    meltyp.push_back(type);
    melgeo.push_back(geo);
    melmat.push_back(1);
    mfract.push_back(0);
    presst.push_back(0);
    tfle.insert(tfle.end(), forces.begin(), forces.end());
    mpevec.push_back(mpevec.back() + static_cast<int32_t>(forces.size()));
    mid.resize(6, 0.0);
    tmidfo.insert(tmidfo.end(), mid.begin(), mid.end());
    relpa.resize(relpa.size() + static_cast<std::size_t>(mxelre), 0.0);
    mnpc.push_back(static_cast<int32_t>(meltyp.size()));
    mpmnpc.push_back(mpmnpc.back() + 1);
    u.resize(u.size() + 6, 0.0);
    return static_cast<int32_t>(meltyp.size());
  }
  void vertex(int32_t e, double h, double y = 0, double z = 0, double code = 0) {
    mastel.push_back(e);
    eta.push_back(h);
    yzloc.push_back(y);
    yzloc.push_back(z);
    vrtxpr.push_back(code);
    tscra.push_back(42.0);
  }
  StressArrays arrays() {
    StressArrays a;
    a.el.meltyp = testsupport::intView(meltyp, "MELTYP");
    a.el.melgeo = testsupport::intView(melgeo, "MELGEO");
    a.el.melmat = testsupport::intView(melmat, "MELMAT");
    a.el.nel = static_cast<int32_t>(meltyp.size());
    a.mgetyp = testsupport::intView(mgetyp, "MGETYP");
    a.mpevec = testsupport::intView(mpevec, "MPEVEC");
    a.mfract = testsupport::intView(mfract, "MFRACT");
    a.mastel = testsupport::intView(mastel, "MASTEL");
    a.tfle = testsupport::realView(tfle, "TFLE");
    a.tmidfo = testsupport::realView(tmidfo, "TMIDFO");
    a.tgepa = testsupport::realView(tgepa, "TGEPA");
    a.tcrgeo = testsupport::realView(tcrgeo, "TCRGEO");
    a.tmapa = testsupport::realView(tmapa, "TMAPA");
    a.relpa = testsupport::realView(relpa, "RELPA");
    a.presst = testsupport::realView(presst, "PRESST");
    a.eta = testsupport::realView(eta, "ETA");
    a.yzloc = testsupport::realView(yzloc, "YZLOC");
    a.vrtxpr = testsupport::realView(vrtxpr, "VRTXPR");
    a.tscra = testsupport::realView(tscra, "TSCRA");
    a.mxgepr = 20;
    a.mxmapr = 5;
    a.mxelre = mxelre;
    a.ifpipe = ifpipe;
    if (!melsub.empty()) {
      const dms::ConstIntArr list = testsupport::constIntView(melsub, "MELSUB");
      const int32_t nel = static_cast<int32_t>(meltyp.size());
      a.sup.rwlArray = testsupport::realView(rwl, "RWL");
      a.sup.rwl2Array = testsupport::realView(rwl2, "RWL2");
      a.sup.rwl = dispmesh::StoredModels(list, static_cast<int32_t>(melsub.size()), nel, testsupport::intView(mpsub, "MPSUB"),
                                         testsupport::constRealView(rwl, "RWL"));
      a.sup.rwl2 = dispmesh::StoredModels(list, static_cast<int32_t>(melsub.size()), nel,
                                          testsupport::intView(mpsub2, "MPSUB2"), testsupport::constRealView(rwl2, "RWL2"));
    }
    return a;
  }
  UtilArrays utilArrays() {
    const StressArrays s = arrays();
    UtilArrays a;
    a.el = s.el;
    a.mfract = s.mfract;
    a.mastel = s.mastel;
    a.mpmnpc = testsupport::intView(mpmnpc, "MPMNPC");
    a.mnpc = testsupport::intView(mnpc, "MNPC");
    a.relpa = s.relpa;
    a.eta = s.eta;
    a.yzloc = s.yzloc;
    a.u = testsupport::realView(u, "U");
    a.tscra = s.tscra;
    a.mxelre = mxelre;
    a.sup = s.sup;
    return a;
  }
  // RELPA word k of element e.
  double& relpaWord(int32_t e, int32_t k) { return relpa[static_cast<std::size_t>((e - 1) * mxelre + k - 1)]; }
};


}  // namespace animexp::testing
