// A small frame model held by a test in plain vectors, seen by the display-mesh driver through
// located views, with the driver's output arrays.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "dispmesh/meshprwords.h"
#include "dispmesh/movexp.h"
#include "dispmesh/wordat.h"

namespace dispmesh::testing {

class Frame {
 public:
  explicit Frame(int32_t R = 30) : R_(R) {}

  // Adds a node; returns its number.
  int32_t node(double x, double y, double z) {
    tcoord.insert(tcoord.end(), {x, y, z});
    return static_cast<int32_t>(tcoord.size() / 3);
  }
  // Adds an element of the type over the nodes (eccentricities 0 unless given) with a cleared
  // record whose word 1 is code and mesh words as given; returns its number.
  int32_t element(int32_t type, std::initializer_list<int32_t> nodes, double code,
                  std::array<int32_t, meshpr::kWords> mesh = {}, std::initializer_list<int32_t> ecc = {},
                  int32_t loc = 0) {
    meltyp.push_back(type);
    mnpc.insert(mnpc.end(), nodes);
    std::vector<int32_t> e(ecc);
    e.resize(nodes.size(), 0);
    melecc.insert(melecc.end(), e.begin(), e.end());
    mpmnpc.push_back(static_cast<int32_t>(mnpc.size()) + 1);
    melloc.push_back(loc);
    crodat.resize(crodat.size() + static_cast<std::size_t>(R_), 0.0);
    crodat[crodat.size() - static_cast<std::size_t>(R_)] = code;
    meshpr.insert(meshpr.end(), mesh.begin(), mesh.end());
    return static_cast<int32_t>(meltyp.size());
  }
  // Record word k (1-based) of element e.
  double& word(int32_t e, int32_t k) {
    return detail::wordAt(std::span<double>(crodat), int64_t{R_} * (e - 1) + k, "CRODAT");
  }
  int32_t nel() const { return static_cast<int32_t>(meltyp.size()); }
  int32_t nnp() const { return static_cast<int32_t>(tcoord.size() / 3); }

  // The driver's view of the model.
  DriverModel model() {
    DriverModel m;
    m.NEL = nel();
    m.NNP = nnp();
    m.MELTYP = ints(meltyp, "MELTYP");
    m.MNPC = ints(mnpc, "MNPC");
    m.MPMNPC = ints(mpmnpc, "MPMNPC");
    m.MELECC = ints(melecc, "MELECC");
    m.TCOORD = reals(tcoord, "TCOORD");
    m.ECCVEC = reals(eccvec, "ECCVEC");
    m.MELLOC = ints(melloc, "MELLOC");
    m.ZLOC = reals(zloc, "ZLOC");
    m.CRODAT = reals(crodat, "CRODAT");
    m.R = R_;
    m.MESHPR = dms::IntArr{dms::WorkSpace(meshpr.data(), std::ssize(meshpr)), "MESHPR"};
    m.MELSUB = ints(melsub, "MELSUB");
    m.NELSUB = nelsub;
    m.MPSUB = dms::IntArr{dms::WorkSpace(mpsub.data(), std::ssize(mpsub)), "MPSUB"};
    m.RWL = reals(rwl, "RWL");
    return m;
  }
  // The driver's output arrays, booked for the model: MPPOLY, MPART and MZNN2SNP filled with
  // sentinel, T0ROT with sentinelReal.
  DriverArrays arrays(int32_t t0rotFlag, int32_t axisLineFlag, int32_t sentinel = -1, double sentinelReal = 9.0) {
    mppoly.assign(static_cast<std::size_t>(nel()) + 2, sentinel);
    mpart.assign(2 * static_cast<std::size_t>(nel()), sentinel);
    mznn2snp.assign(static_cast<std::size_t>(nnp()), sentinel);
    t0rot.assign(9 * static_cast<std::size_t>(nel()) + 9, sentinelReal);
    DriverArrays a;
    a.MPPOLY = dms::IntArr{dms::WorkSpace(mppoly.data(), std::ssize(mppoly)), "MPPOLY"};
    a.MPART = dms::IntArr{dms::WorkSpace(mpart.data(), std::ssize(mpart)), "MPART"};
    a.MZNN2SNP = dms::IntArr{dms::WorkSpace(mznn2snp.data(), std::ssize(mznn2snp)), "MZNN2SNP"};
    a.T0ROT = dms::RealArr{dms::WorkSpace(t0rot.data(), 2 * std::ssize(t0rot)), "T0ROT"};
    a.t0rotFlag = t0rotFlag;
    a.axisLineFlag = axisLineFlag;
    return a;
  }

  std::vector<double> tcoord;
  std::vector<int32_t> meltyp, mnpc, mpmnpc{1}, melecc, melloc;
  std::vector<double> eccvec{0, 0, 0}, zloc{0, 0, 0};
  std::vector<double> crodat;
  std::vector<int32_t> meshpr;
  std::vector<int32_t> melsub{0};
  int32_t nelsub = 0;
  std::vector<int32_t> mpsub;  // the start of each listed element's model in RWL (8-byte words)
  std::vector<double> rwl;     // the stored shell models
  std::vector<int32_t> mppoly, mpart, mznn2snp;
  std::vector<double> t0rot;

 private:
  static dms::ConstIntArr ints(const std::vector<int32_t>& v, std::string_view name) {
    return dms::ConstIntArr{dms::ConstWorkSpace(v.data(), std::ssize(v)), name};
  }
  static dms::ConstRealArr reals(const std::vector<double>& v, std::string_view name) {
    return dms::ConstRealArr{dms::ConstWorkSpace(v.data(), 2 * std::ssize(v)), name};
  }
  int32_t R_;
};

}  // namespace dispmesh::testing
