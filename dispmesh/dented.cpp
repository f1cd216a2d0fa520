#include "dispmesh/dented.h"

#include <cmath>
#include <string>

#include "dispmesh/crodatwords.h"
#include "dispmesh/gentoolkit.h"
#include "dispmesh/imperf.h"
#include "dms/failure.h"
#include "dms/fixtext.h"
#include "dms/msgsto.h"
#include "dms/recfmt.h"
#include "dms/rounding.h"
#include "dms/util.h"

namespace dispmesh {

namespace detail {

bool tubeQuads(MeshSink& mesh, int64_t first, int64_t rings, int64_t m, bool reversed) {
  if (!gentoolkit::quadsFit(mesh, rings * m)) return false;
  for (int64_t j = 1; j <= rings; ++j) {
    for (int64_t l = 1; l <= m; ++l) {
      const int32_t here = static_cast<int32_t>(first + (j - 1) * m + (l - 1));  // node (j, l)
      const int32_t next = static_cast<int32_t>(first + (j - 1) * m + l % m);    // node (j, l + 1)
      const int32_t mm = static_cast<int32_t>(m);
      if (reversed) {
        gentoolkit::appendQuad(mesh, next, next + mm, here + mm, here);
      } else {
        gentoolkit::appendQuad(mesh, here, next, next + mm, here + mm);
      }
    }
  }
  return true;
}

}  // namespace detail

namespace {

using gentoolkit::recordWord;

constexpr int64_t kMaxDentNodes = 10000;  // room of the node table of one LSMesh1 call
constexpr int64_t kMaxIpNodes = 2000;     // room of the node table of one Cone_IP call
constexpr int64_t kMaxTable = 10000;      // room of the station and angle tables of a dented tube

// x to the integer power n by repeated squaring, as the compiled real ** integer is evaluated.
double powInt(double x, int64_t n) {
  uint64_t e = n < 0 ? static_cast<uint64_t>(-n) : static_cast<uint64_t>(n);
  double y = (e % 2) ? x : 1.0;
  while (e >>= 1) {
    x = x * x;
    if (e % 2) y = y * x;
  }
  return n < 0 ? 1.0 / y : y;
}

// Evenly spaced x(1 .. nl + 1) over [x0, x0 + b]: the spacing used where the graded one failed.
void evenSpacing(std::vector<double>& x, double x0, double b, int64_t nl) {
  x.assign(static_cast<std::size_t>(nl + 1), x0);
  for (int64_t i = 2; i <= nl + 1; ++i)
    x[static_cast<std::size_t>(i - 1)] = x0 + static_cast<double>(i - 1) * b / static_cast<double>(nl);
}

}  // namespace

void lenpla(std::vector<double>& x, double x0, double b, int64_t nl, int64_t ns, double fsh, int32_t unit,
            int32_t& ierr) {
  auto fail = [&] {
    dms::wrfmt(unit, "(/,' *** error return from lenpla ')");
    ierr = -1;
  };
  if (ierr < 0) return fail();
  if (nl < 2 || ns - 1 >= nl || fsh >= 1 || !(fsh > 0)) {
    dms::wrfmt(unit, "(5X,'numbers out of range, nl=',I5,' ns=',I5,' fsh=',E15.6)", nl, ns, fsh);
    return fail();
  }
  // Sum of the intervals in units of h1: (q^(ns-1) - 1)/(q - 1) + k q^(ns-1) = C.
  const double C = static_cast<double>(nl) / fsh;
  const int64_t k = nl - ns + 1;
  const double kk = static_cast<double>(k);
  const double h1 = fsh * b / static_cast<double>(nl);
  auto F = [&](double q) {
    const double p = powInt(q, ns - 1);
    return C - (p - 1) / (q - 1) - kk * p;
  };
  double q = 0.0;
  if (ns == 2) {
    q = (C - 1) / kk;
  } else {
    // Bracket the root by steps of 0.1, then 0.01, then Newton's method.
    q = 1.01;
    const double dq = static_cast<double>(0.1f) * 1;
    while (F(q) >= 0) {
      q = q + dq;
      if (q > 20) {
        dms::wrfmt(unit, "(5X,'b is out of range, increase number of init. steps')");
        return fail();
      }
    }
    q = q - dq;
    const double dq2 = static_cast<double>(0.1f) * static_cast<double>(0.1f);
    while (F(q) >= 0) q = q + dq2;
    constexpr int kSteps = 10;
    double seen[kSteps];
    seen[0] = q;
    bool converged = false;
    const double nsm1 = static_cast<double>(ns - 1);
    for (int it = 1; it <= kSteps && !converged; ++it) {
      const double p2 = powInt(q, ns - 2);
      const double dF = -(1 + p2 * (nsm1 * (q - 1) - q)) / ((q - 1) * (q - 1)) - kk * nsm1 * p2;
      const double qn = q - F(q) / dF;
      converged = std::abs(qn - q) <= 1e-4 * qn;
      q = qn;
      if (it < kSteps) seen[it] = q;
    }
    if (!converged) {
      dms::wrfmt(unit,
                 "(5X,'more than',I5,' iterations are necessary',/,5X,'results for the',I5,' first iterations "
                 "are:')",
                 kSteps, kSteps);
      for (double v : seen) dms::wrfmt(unit, "(5X,E15.6,/)", v);
      return fail();
    }
  }
  x.assign(static_cast<std::size_t>(nl + 1), 0.0);
  x[0] = x0;
  double h = h1;
  for (int64_t i = 1; i <= ns - 1; ++i) {
    x[static_cast<std::size_t>(i)] = x[static_cast<std::size_t>(i - 1)] + h;
    h = h * q;
  }
  for (int64_t i = ns; i <= nl; ++i) x[static_cast<std::size_t>(i)] = x[static_cast<std::size_t>(i - 1)] + h;
  const double dpl = x[static_cast<std::size_t>(nl)] - x[0] - b;
  if (std::abs(dpl) > 0.001 * b) {
    dms::wrfmt(unit, "(5X,'not sufficient accuracy, dpl=',E15.6)", dpl);
    return fail();
  }
}

void LSMesh_A1(int64_t& n, int64_t& m, int64_t nD, double rel, double W, double a, DentTables& t, int32_t unit,
               int32_t& ierr) {
  // No point across the dent is outside what the tables handle: one point stands at its centre
  // line, so a record without the count still gets its dent.
  if (nD < 1) nD = 1;
  int64_t h = m - nD;
  if (h < 0 || n > kMaxTable || m > kMaxTable) {
    ierr = -1;
    dms::MSGSTO(unit, -1, dms::fxtext("*** ERROR IN LSMesh_A1 ***\n*** Illegal Mesh Param ***", 72));
    return;
  }
  h = 2 * (h / 2);
  m = nD + h;
  t.ang.assign(static_cast<std::size_t>(m + 1), 0.0);  // one word beyond m for cflag(nD + 1)
  t.cflag.assign(static_cast<std::size_t>(m + 1), 0);
  auto ang = [&](int64_t i) -> double& { return t.ang[static_cast<std::size_t>(i - 1)]; };

  // Points across the dent, then the others graded from its edge to the opposite side and mirrored.
  const double dt = W / static_cast<double>(nD);
  for (int64_t i = 1; i <= nD; ++i) ang(i) = -W / 2 + static_cast<double>(i - 1) * dt;
  for (int64_t i = 1; i <= nD + 1; ++i) t.cflag[static_cast<std::size_t>(i - 1)] = 1;
  const double wide = 259.99f;
  if (W <= wide) {
    const int64_t nl = h / 2;
    std::vector<double> x;
    // A graded spacing that cannot be found is reported by lenpla's own lines; the even spacing
    // takes its place and the tube is still drawn (the driver's 8 points around meet this).
    int32_t spacingErr = 0;
    lenpla(x, W / 2, 180 - W / 2, nl, h / 4, static_cast<double>(0.2f), unit, spacingErr);
    if (spacingErr != 0 || x.size() != static_cast<std::size_t>(nl + 1)) evenSpacing(x, W / 2, 180 - W / 2, nl);
    for (int64_t i = 1; i <= nl + 1 && nD + i <= m; ++i) ang(nD + i) = x[static_cast<std::size_t>(i - 1)];
    for (int64_t i = nD + nl + 2, j = nl; i <= m && j >= 1; ++i, --j) ang(i) = 360 - x[static_cast<std::size_t>(j - 1)];
  } else {
    // A dent this wide leaves less than 100 degrees: the other points are spread evenly over it.
    for (int64_t i = 1; i <= h; ++i)
      ang(nD + i) = W / 2 + static_cast<double>(i - 1) * (360 - W) / static_cast<double>(h);
  }
  for (int64_t i = 1; i <= m; ++i) ang(i) = (ang(i) + a) / 57.29583;
  t.ang.resize(static_cast<std::size_t>(m));
  t.cflag.resize(static_cast<std::size_t>(m));

  // Stations: the dent zone is the single interval at mid-length, the others graded outwards.
  int64_t w = n / 2;
  if (w < 1) w = 1;  // at least the two stations that bound the dent zone
  n = 2 * w;
  const double Lh = rel / 2;
  const int64_t M = w - 1;
  const int64_t ns = M / 2 > 2 ? M / 2 : 2;
  std::vector<double> x;
  if (M >= 4) {
    int32_t spacingErr = 0;
    lenpla(x, Lh, 0.5 - Lh, M, ns, static_cast<double>(0.4f), unit, spacingErr);
    if (spacingErr != 0 || x.size() != static_cast<std::size_t>(M + 1)) evenSpacing(x, Lh, 0.5 - Lh, M);
  } else {
    x.assign(static_cast<std::size_t>(M + 1), Lh);
    for (int64_t i = 2; i <= M + 1; ++i)
      x[static_cast<std::size_t>(i - 1)] = Lh + static_cast<double>(i - 1) * (0.5 - Lh) / static_cast<double>(M);
  }
  t.pos.assign(static_cast<std::size_t>(n), 0.0);
  t.axflag.assign(static_cast<std::size_t>(n), 0);
  for (int64_t i = 1; i <= M + 1; ++i) {
    t.pos[static_cast<std::size_t>(i - 1)] = 0.5 - x[static_cast<std::size_t>(M + 1 - i)];
    t.pos[static_cast<std::size_t>(M + i)] = 0.5 + x[static_cast<std::size_t>(i - 1)];
  }
  t.axflag[static_cast<std::size_t>(M)] = 1;
  t.axflag[static_cast<std::size_t>(M + 1)] = 1;
  if (t.pos[0] < 0) t.pos[0] = 0;
}

void LSMesh1(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
             std::span<const double> placement, int32_t elem, int64_t n, int64_t m, std::span<const double> axis,
             double r1, double dr, int32_t unit, int32_t& ierr) {
  const double L = dms::DIST3D(xyz.subspan(0, 3), xyz.subspan(3, 3));
  // A tube of no length has no dent zone of its own length.
  const double rel = L > 0 ? recordWord(crodat, crodat::cone::kDentLength) / L : 0.0;
  DentTables t;
  LSMesh_A1(n, m, dms::nint(recordWord(crodat, crodat::cone::kDentPoints)), rel,
            recordWord(crodat, crodat::cone::kDentWidth), recordWord(crodat, crodat::cone::kDentDirection), t, unit,
            ierr);
  if (t.pos.size() != static_cast<std::size_t>(n)) return;  // no tables to mesh from

  const bool imperfect = IMPFLG(recordWord(crodat, crodat::kCode));
  const int64_t first = mesh.nextNode;
  int64_t count = 0;
  for (int64_t j = 1; j <= n; ++j) {
    const double v = t.pos[static_cast<std::size_t>(j - 1)];
    double c[3];
    for (int d = 0; d < 3; ++d) c[d] = xyz[static_cast<std::size_t>(d)] + v * axis[static_cast<std::size_t>(d)];
    const double r = r1 + v * dr;
    if (imperfect) {
      IMPCOO(static_cast<int32_t>(dms::nint(recordWord(crodat, crodat::imperf::kShape))),
             recordWord(crodat, crodat::imperf::kAngle), recordWord(crodat, crodat::imperf::kAmplitude), L, v, c,
             placement, unit, ierr);
    }
    for (int64_t k = 1; k <= m; ++k) {
      ++count;
      if (count > kMaxDentNodes) {
        dms::wrfmt(unit, "(/,2X,'*** ERROR IN  LSMesh1***')");
        dms::wrfmt(unit, "(2X,'Max Nodes Exceeded, MXNODE & actual:',2I6)", kMaxDentNodes, count);
        ierr = -1;
        return;
      }
      const int64_t node = mesh.nextNode;
      if (!mesh.nodesFit(node, 1)) {
        dms::wrfmt(unit, "(/,2X,'*** ERROR IN  LSMesh1***')");
        ierr = -1;
        return;
      }
      const double ang = t.ang[static_cast<std::size_t>(k - 1)];
      double rr = r;
      if (imperfect)
        rr = DENRAD(ang, v, r, recordWord(crodat, crodat::cone::kDentDepth), recordWord(crodat, crodat::imperf::kAngle),
                    L);
      const bool edge = t.axflag[static_cast<std::size_t>(j - 1)] * t.cflag[static_cast<std::size_t>(k - 1)] > 0;
      const double y = rr * std::cos(ang), z = rr * std::sin(ang);
      gentoolkit::putSectionNode(mesh, node, elem, v, edge ? -1.0 : 0.0, y, z, y, z, c, placement);
      mesh.nextNode = static_cast<int32_t>(node + 1);
    }
  }
  if (!detail::tubeQuads(mesh, first, n - 1, m, true)) {
    dms::wrfmt(unit, "(/,2X,'*** ERROR IN  LSMesh1***')");
    ierr = -1;
  }
}

void Cone_IP(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
             std::span<const double> placement, int32_t elem, int64_t& n, int64_t& m, int32_t unit, int32_t& ierr) {
  if (n < 1) n = 3;
  if (m < 1) m = 8;
  const double given = 0.001f;
  const bool fromRecord = n > 1 && recordWord(crodat, crodat::kSecondPosition) > given;
  if (fromRecord && crodat::kPositions - 1 + n > static_cast<int64_t>(crodat.size()))
    return gentoolkit::storedFailure(unit, ierr, gentoolkit::kPointMeshError, gentoolkit::kBlankLine);
  const double r1 = recordWord(crodat, crodat::cone::kRadius1);
  const double r2 = recordWord(crodat, crodat::cone::kRadius2);
  const double turn = 6.28318;  // the decimal 6.28318, not 2 pi
  const int64_t first = mesh.nextNode;
  int64_t count = 0;
  for (int64_t k = 1; k <= n; ++k) {
    // One station stands at the single position the record holds (word 21; 0 when it has none):
    // the uniform spacing has no value for one station.
    double s = n > 1 ? static_cast<double>(k - 1) / static_cast<double>(n - 1) : recordWord(crodat, crodat::kPositions);
    if (fromRecord) s = recordWord(crodat, crodat::kPositions - 1 + k);
    double c[3];
    for (int d = 0; d < 3; ++d) {
      const std::size_t e = static_cast<std::size_t>(d);
      c[d] = xyz[e] + s * (xyz[e + 3] - xyz[e]);
    }
    const double r = r1 + s * (r2 - r1);
    for (int64_t l = 1; l <= m; ++l) {
      ++count;
      const int64_t node = mesh.nextNode;
      if (count > kMaxIpNodes || !mesh.nodesFit(node, 1)) return gentoolkit::storedFailure(unit, ierr, gentoolkit::kPointMeshError, gentoolkit::kMaxNodesLine);
      const double t = static_cast<double>(l - 1) * turn / static_cast<double>(m);
      double code = 0.0;
      int32_t a = 0, b = static_cast<int32_t>(l), kk = static_cast<int32_t>(k);
      dms::PACK3I(code, a, b, kk, 1);
      const double y = r * std::cos(t), z = r * std::sin(t);
      gentoolkit::putSectionNode(mesh, node, elem, s, code, y, z, y, z, c, placement);
      mesh.nextNode = static_cast<int32_t>(node + 1);
    }
  }
  if (!detail::tubeQuads(mesh, first, n - 1, m, true)) gentoolkit::storedFailure(unit, ierr, gentoolkit::kPointMeshError, gentoolkit::kMaxNodesLine);
}

}  // namespace dispmesh
