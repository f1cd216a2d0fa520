// MeshSP and its kit: stiffening kind, panel axes, region mesher and triangle splits.
#include "dispmesh/stfmesh.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "dispmesh/stfsurf.h"
#include "dispmesh/vec3.h"
#include "dms/failure.h"
#include "dms/kernels.h"
#include "dms/msgsto.h"
#include "dms/recfmt.h"
#include "dms/rounding.h"

namespace dispmesh {

namespace {

using detail::wordAt;
using vec3::cross;
using vec3::length;

// Turns a flat four-corner panel with stiffeners into an element mesh. MeshSP drives the work:
// PANTYP derives the stiffener counts, PANAXE the panel axes, a surface generator appends
// four-sided regions, and MESHQ4 divides each region into quadrilaterals. Q4TOT3 and T3TOT6 then
// split these into triangles of 3 or 6 nodes if asked, and the new nodes are turned back to the
// axes of the given corners. Every stage appends behind the counters of PanelArrays or rewrites
// its last elements, so the order of the stages matters.
int32_t word(int64_t v, const char* what) { return dms::toWord(v, what); }

// v := T v (mode 1) or T-transpose v (mode 2), 3 x 3.
void turn(const double* t, double* v, int32_t mode) {
  double w[3];
  int32_t e = 0;
  dms::VECTRA(std::span<const double>(t, 9), std::span<double>(v, 3), std::span<double>(w, 3), 3, 3, 1, mode, 0, e);
}

// Word k (1-based) of the panel property record: word 3 the stiffening code, words 5 and 6 the
// first words of the longitudinal and the transverse stiffener blocks.
double propWord(std::span<const double> prop, int64_t k) { return wordAt(prop, k, "panel property record"); }
constexpr int64_t kStiffening = 3;
// Words 5 and 6 hold positions within the same record, not stiffener data; PANTYP passes them on
// as the block start b.
constexpr int64_t kLongBlock = 5;
constexpr int64_t kTranBlock = 6;

// One stiffener set of the property record from its block at word b: spacing, and for section
// type 30 height and flange width. False when the block lies outside the record.
bool stiffenerSet(std::span<const double> prop, int64_t b, double& s, double& h, double& f) {
  const auto in = [&](int64_t i) { return i >= 1 && static_cast<uint64_t>(i) <= prop.size(); };
  const auto w = [&](int64_t i) { return propWord(prop, i); };
  // Testing both ends of the four-word block head covers the two words between them.
  if (!in(b) || !in(b + 3)) return false;
  const int64_t type = dms::nint(w(b));
  // These are offsets from the block start, not word numbers: a block at b = 11 with p1 = 4 has
  // its spacing in word 15. Each derived position is tested before it is read, so a bad offset
  // ends in false.
  const int64_t p1 = dms::nint(w(b + 1)), p2 = dms::nint(w(b + 2)), p3 = dms::nint(w(b + 3));
  if (!in(b + p1)) return false;
  s = w(b + p1);
  if (type == 30) {
    if (!in(b + p3 - 1) || !in(b + p1 + 1) || !in(b + p2 + 1) || !in(b + p1 + 2)) return false;
    h = w(b + p3 - 1) * w(b + p1 + 1);
    f = w(b + p2 + 1) * w(b + p1 + 2);
  }
  return true;
}

// True when the element-mesh arrays hold the region's nodes and elements behind their counters
// (3 coordinates and 6 data words a node; a pointer behind each element, 4 list words, its
// attributes); otherwise false after the line that names the region's divisions.
bool regionFits(const PanelArrays& a, int32_t dA, int32_t dB, int64_t nodes, int64_t elements, int32_t unit) {
  // The sums are taken in 64 bits so that a huge division count is refused here instead of
  // wrapping round.
  const int64_t lastNode = int64_t{a.meshNodes} + nodes, lastElement = int64_t{a.elements} + elements;
  const auto holds = [](auto span, int64_t words) { return words <= static_cast<int64_t>(span.size()); };
  bool fits = lastNode <= INT32_MAX && holds(a.meshCoords, 3 * lastNode) && holds(a.nodeData, 6 * lastNode);
  if (fits && elements > 0) {
    const int64_t firstElement = int64_t{a.elements} + 1;
    // The last element must stay below the largest 4-byte value, because one more pointer is
    // written behind it.
    fits = lastElement < INT32_MAX && holds(a.elemPtr, lastElement + 1) && holds(a.attr1, lastElement) &&
           holds(a.attr2, lastElement) && holds(a.elemType, lastElement) && holds(a.elemPtr, firstElement);
    if (fits) {
      // The pointer behind the last existing element says where the new node lists begin, so even
      // an empty mesh must come with its first pointer set to 1 or more. A 2 x 3 region starting
      // at word 1 has 6 elements and needs 24 list words.
      const int64_t firstWord = a.elemPtr[static_cast<std::size_t>(firstElement - 1)];
      fits = firstWord >= 1 && holds(a.elemNodes, firstWord - 1 + 4 * elements);
    }
  }
  if (!fits)
    dms::MSGSTO(unit, -1,
                "   Region of " + std::to_string(dA) + " x " + std::to_string(dB) + " divisions: its " +
                    std::to_string(nodes) + " nodes and " + std::to_string(elements) +
                    " elements do not fit the element-mesh arrays");
  return fits;
}

}  // namespace

// One state serves all calls: PANTYP fills in counts, heights and kind, MeshSP the matrix T, and
// the next panel overwrites them. Panels must therefore be meshed one at a time.
MeshSpState& meshSpState() {
  static MeshSpState state;
  return state;
}

// Copies the six words of region edge c to a node, but only into words that are still 0. The first
// nonzero value wins, so the data words of a new node must be 0 beforehand, and the order of calls
// decides what a corner node gets.
void EDGFIL(int32_t c, int32_t node, std::span<const int32_t> regionEdge, std::span<int32_t> nodeData) {
  for (int64_t i = 1; i <= 6; ++i) {
    int32_t& d = wordAt(nodeData, 6 * (int64_t{node} - 1) + i, "element-mesh node data");
    if (d == 0) d = wordAt(regionEdge, 6 * (int64_t{c} - 1) + i, "region edge data");
  }
}

// Builds axes from three points: x from a to b, y square to x and to a-c, z in the plane of the
// points on the side of c. There is no test for zero lengths, so a and b must differ and c must
// lie off their line.
void MAT3P(std::span<const double> a, std::span<const double> b, std::span<const double> c, std::span<double> t) {
  double x[3], v[3], y[3], z[3];
  for (int i = 0; i < 3; ++i) x[i] = b[i] - a[i];
  const double l = length(x);
  for (int i = 0; i < 3; ++i) x[i] = x[i] / l;
  for (int i = 0; i < 3; ++i) v[i] = c[i] - a[i];
  cross(v, x, y);
  const double m = length(y);
  for (int i = 0; i < 3; ++i) y[i] = y[i] / m;
  cross(x, y, z);
  const double q = length(z);
  for (int i = 0; i < 3; ++i) z[i] = z[i] / q;
  // x fills words 1, 4 and 7, y words 2, 5 and 8, z words 3, 6 and 9. Stored column by column, the
  // axes are thus the rows of T, and T v gives the local components of v.
  for (int j = 0; j < 3; ++j) {
    t[3 * j] = x[j];
    t[3 * j + 1] = y[j];
    t[3 * j + 2] = z[j];
  }
}

// Local x runs from corner 1 to corner 2, z along the normal (P2 - P1) x (P4 - P1), and y lies in
// the plane on the side of corner 4. Corner 3 has no influence. Corners (0,0,0), (4,0,0) and
// (0,2,0) for 1, 2 and 4 give the unit matrix.
void PANAXE(std::span<const double> corners, std::span<double> t, int32_t& ierr, int32_t /*unit*/) {
  double u[3], v[3], n[3];
  for (int i = 0; i < 3; ++i) {
    u[i] = corners[3 + i] - corners[i];
    v[i] = corners[9 + i] - corners[i];
  }
  cross(u, v, n);
  dms::VECNRM(std::span<double>(u, 3), 3, 1, ierr);
  dms::VECNRM(std::span<double>(v, 3), 3, 1, ierr);
  dms::VECNRM(std::span<double>(n, 3), 3, 1, ierr);
  double b[3], c[3];
  for (int i = 0; i < 3; ++i) {
    b[i] = corners[i] + u[i];
    c[i] = corners[i] + n[i];
  }
  MAT3P(corners.first(3), b, c, t);
}

// Works out how many stiffeners of each direction the panel carries and which kind of layout they
// form. For crossing webs on one side of the plate it also rewrites division words in the caller's
// mesh-control record.
void PANTYP(std::span<const double> prop, std::span<const double> corners, MeshSpState& s, std::span<int32_t> mesh,
            int32_t& ierr, int32_t unit) {
  dms::expects(prop.size() >= 6 && corners.size() >= 12 && mesh.size() >= 9,
               "PANTYP: property record, corners and mesh-control record complete");
  const int32_t code = dms::nint(propWord(prop, kStiffening));
  s.selector = 1;
  const auto side = [&](int k) {  // |Pk - P1|
    const double d[3] = {corners[3 * (k - 1)] - corners[0], corners[3 * (k - 1) + 1] - corners[1],
                         corners[3 * (k - 1) + 2] - corners[2]};
    return length(d);
  };
  // A spacing that is not positive would give no finite count: refused with the error word.
  s.nL = 0;
  // Code 1 means longitudinal stiffeners, 2 transverse ones and 3 both. The spacing test is
  // written as a negation so that a NaN is refused too.
  if (code == 1 || code == 3) {
    if (!stiffenerSet(prop, dms::nint(propWord(prop, kLongBlock)), s.sL, s.hL, s.fL) || !(s.sL > 0.0)) {
      ierr = -1;
      return;
    }
    // Longitudinals are spaced along side 1-4, and no stiffener stands on the panel's edges: a
    // side of 3.0 with spacing 0.6 has 5 bays and 4 stiffeners. A spacing much wider than the side
    // gives -1, which the tests below treat as none.
    s.nL = dms::nint(side(4) / s.sL) - 1;
  }
  s.nT = 0;
  if (code == 2 || code == 3) {
    if (!stiffenerSet(prop, dms::nint(propWord(prop, kTranBlock)), s.sT, s.hT, s.fT) || !(s.sT > 0.0)) {
      ierr = -1;
      return;
    }
    s.nT = dms::nint(side(2) / s.sT) - 1;
  }
  // With stiffeners in both directions, heights of equal sign put the two sets on the same side of
  // the plate, where they cross ("both"). Opposite signs or a zero height give "twos", which needs
  // no web levels.
  if (s.nT <= 0)
    s.kind = s.nL > 0 ? "long" : "unst";
  else if (s.nL <= 0)
    s.kind = "tran";
  else
    s.kind = s.hL * s.hT <= 0.0 ? "twos" : "both";
  if (s.kind != "both") return;
  // Heights within about 10 percent of each other count as equal. With hL = 0.5 and hT = 0.4 the
  // limit is 0.44, so the longitudinal web is the deeper one; with hL = 0.42 the two are equal.
  const double f = 1.1f;
  int32_t& d4 = controlWord(mesh, 4);
  int32_t& d5 = controlWord(mesh, 5);
  // The upper level of a two-level web, max(web - lower, 1) in 64 bits: a level above the largest
  // 4-byte value is refused with the error word after its line, the record left as it was.
  const auto twoLevels = [&](int32_t web, int32_t lower, const char* expression) {
    // The deeper web gets a lower level with as many divisions as the shallower web, and the rest
    // go above it, at least one. D4 = 6 and D5 = 2 give 2 below and 4 above; D4 = 2 and D5 = 3
    // give 3 and 1.
    const int64_t upper = std::max<int64_t>(int64_t{web} - lower, 1);
    if (upper > INT32_MAX) {
      dms::MSGSTO(unit, -1,
                  std::string("   Two-level web: its upper level of ") + expression + " = " + std::to_string(upper) +
                      " divisions does not fit a 4-byte word");
      ierr = -1;
      return;
    }
    controlWord(mesh, 8) = lower;
    controlWord(mesh, 9) = word(upper, expression);
  };
  if (std::fabs(s.hL) > f * std::fabs(s.hT)) {
    s.sub = "long";
    twoLevels(d4, d5, "D4 - D5");
  } else if (std::fabs(s.hT) > f * std::fabs(s.hL)) {
    s.sub = "tran";
    twoLevels(d5, d4, "D5 - D4");
  } else {
    s.sub = "both";
    // Webs of nearly equal height share one level: both take the smaller height and the larger
    // division count.
    s.hL = s.hT = std::min(std::fabs(s.hL), std::fabs(s.hT));
    d4 = d5 = std::max(d4, d5);
  }
}

// Meshes one four-cornered region with a grid of dA by dB divisions. The corners are turned into
// the region's own axes, the grid is interpolated there, and its nodes are turned back at the end.
// Room is tested before the first write, so a region that does not fit leaves the counters and
// arrays unchanged.
void MESHQ4(std::span<const double> corners, std::span<const int32_t> rec, std::span<const int32_t> edge,
            PanelArrays& a, int32_t& ierr, int32_t unit) {
  dms::expects(corners.size() >= 12 && rec.size() >= 6 && edge.size() >= 24,
               "MESHQ4: corners, region record and edge data complete");
  const int64_t m0 = a.meshNodes;
  double mx[9];
  PANAXE(corners, mx, ierr, unit);
  double c[4][3];
  for (int i = 0; i < 4; ++i) {
    for (int k = 0; k < 3; ++k) c[i][k] = corners[static_cast<std::size_t>(3 * i + k)] - corners[static_cast<std::size_t>(k)];
    turn(mx, c[i], 1);
  }
  // The region record: words 1 and 2 the divisions, 4 and 5 the element attributes 2 and 1, word 6
  // the element type code.
  const auto regionWord = [&](int64_t k) { return wordAt(rec, k, "region record"); };
  const int32_t dA = regionWord(1), dB = regionWord(2);
  const int32_t attr2 = regionWord(4), attr1 = regionWord(5), elemType = regionWord(6);
  // Counts and last lines in 64 bits: a division count may be the largest 4-byte value.
  const int64_t rows = dA < 1 ? 1 : int64_t{dA} + 1, cols = dB < 1 ? 1 : int64_t{dB} + 1;
  const int64_t lastRow = int64_t{dA} + 1, lastCol = int64_t{dB} + 1;
  if (!regionFits(a, dA, dB, rows * cols, dA >= 1 && dB >= 1 ? int64_t{dA} * dB : 0, unit)) {
    dms::failRoutine(unit, "MESHQ4", ierr);
    return;
  }
  // Grid parameter of line i (1-based) of a side divided d times: -1 in steps of 2/d, or 0.
  const auto param = [](int64_t i, int32_t d) {
    // For d = 4 the lines lie at -1, -0.5, 0, 0.5 and 1.
    return d < 1 ? 0.0 : -1.0 + static_cast<double>(i - 1) * (2.0 / static_cast<double>(d));
  };
  // Nodes are numbered along side 1-4 first, from the fixed start m0, since a.meshNodes moves on
  // inside the loop. With dB = 3 there are 4 nodes a row, so row 2 starts at m0 + 5.
  const auto id = [&](int64_t j, int64_t k) { return m0 + (j - 1) * cols + k; };
  for (int64_t j = 1; j <= rows; ++j) {
    const double pa = param(j, dA);
    for (int64_t k = 1; k <= cols; ++k) {
      const double pb = param(k, dB);
      // Bilinear weights of the four corners; they add up to 4, hence the division below. At pa =
      // pb = -1 only w1 is left and the node falls on corner 1.
      const double w1 = (1.0 - pa) * (1.0 - pb), w2 = (1.0 + pa) * (1.0 - pb);
      const double w3 = (1.0 + pa) * (1.0 + pb), w4 = (1.0 - pa) * (1.0 + pb);
      const int64_t n = id(j, k);
      for (int x = 0; x < 2; ++x)
        wordAt(a.meshCoords, 3 * (n - 1) + x + 1, "element-mesh node coordinates") =
            (w1 * c[0][x] + w2 * c[1][x] + w3 * c[2][x] + w4 * c[3][x]) / 4.0;
      // Heights are set to 0 instead of being interpolated, so the mesh is flat in the plane of
      // corners 1, 2 and 4, even if corner 3 lies off it.
      wordAt(a.meshCoords, 3 * (n - 1) + 3, "element-mesh node coordinates") = 0.0;
      a.meshNodes = word(n, "MESHQ4 node counter");
      // Row 1 is side 4-1 and the last row side 2-3; column 1 is side 1-2 and the last column side
      // 3-4. A corner node takes the data of its row side first, and the column side fills only
      // what is still 0.
      if (j == 1)
        EDGFIL(4, a.meshNodes, edge, a.nodeData);
      else if (j == lastRow)
        EDGFIL(2, a.meshNodes, edge, a.nodeData);
      if (k == 1)
        EDGFIL(1, a.meshNodes, edge, a.nodeData);
      else if (k == lastCol)
        EDGFIL(3, a.meshNodes, edge, a.nodeData);
    }
  }
  if (dA >= 1 && dB >= 1)
    for (int64_t j = 1; j <= dA; ++j)
      for (int64_t k = 1; k <= dB; ++k) {
        const int64_t e = int64_t{a.elements} + 1;
        a.elements = word(e, "MESHQ4 element counter");
        const int64_t p = wordAt(a.elemPtr, e, "element pointers");
        // The nodes go round in the same sense as the region's corners, so the elements face the
        // same way as the region.
        const int64_t nodes[4] = {id(j, k), id(j + 1, k), id(j + 1, k + 1), id(j, k + 1)};
        for (int64_t i = 0; i < 4; ++i)
          wordAt(a.elemNodes, p + i, "element node lists") = word(nodes[i], "MESHQ4 node");
        wordAt(a.elemPtr, e + 1, "element pointers") = word(p + 4, "MESHQ4 element pointer");
        wordAt(a.attr1, e, "element attribute 1") = attr1;
        wordAt(a.attr2, e, "element attribute 2") = attr2;
        wordAt(a.elemType, e, "element type codes") = elemType;
      }
  for (int64_t n = m0 + 1; n <= a.meshNodes; ++n) {
    double v[3];
    for (int x = 0; x < 3; ++x) v[x] = wordAt(a.meshCoords, 3 * (n - 1) + x + 1, "element-mesh node coordinates");
    turn(mx, v, 2);
    for (int x = 0; x < 3; ++x) a.meshCoords[static_cast<std::size_t>(3 * (n - 1) + x)] = v[x] + corners[static_cast<std::size_t>(x)];
  }
  // ierr must come in as 0, because an older value would be reported here as a failure of this
  // region.
  if (ierr != 0) {
    dms::failRoutine(unit, "MESHQ4", ierr);
  }
}

// Splits the quadrilaterals from e1 to the last element into two triangles each, in the same
// place. Six list words replace four, so all node lists are first copied to work, which needs 6
// words a quadrilateral.
void Q4TOT3(int32_t e1, std::span<int32_t> work, PanelArrays& a) {
  const int64_t e2 = a.elements;
  int64_t w = 0;
  for (int64_t e = e1; e <= e2; ++e) {
    const int64_t p = wordAt(a.elemPtr, e, "element pointers");
    int32_t q[4];
    for (int64_t i = 0; i < 4; ++i) q[i] = wordAt(a.elemNodes, p + i, "element node lists");
    // The cut runs from node 1 to node 3, and both triangles keep the quadrilateral's sense of
    // rotation.
    const int32_t tri[6] = {q[0], q[1], q[2], q[0], q[2], q[3]};
    for (int32_t v : tri) wordAt(work, ++w, "work array") = v;
  }
  const int64_t quads = e2 - e1 + 1;
  if (quads < 1) return;
  int64_t p = wordAt(a.elemPtr, e1, "element pointers");
  for (int64_t t = 0; t < 2 * quads; ++t) {
    wordAt(a.elemPtr, e1 + t, "element pointers") = word(p, "Q4TOT3 element pointer");
    for (int64_t i = 0; i < 3; ++i)
      wordAt(a.elemNodes, p + i, "element node lists") = work[static_cast<std::size_t>(3 * t + i)];
    p += 3;
    wordAt(a.elemPtr, e1 + t + 1, "element pointers") = word(p, "Q4TOT3 element pointer");
  }
  // Attributes from the last quadrilateral down, so none is overwritten before it is read.
  for (int64_t i = quads; i >= 1; --i) {
    // With e1 = 1 and three quadrilaterals, number 3 goes to triangles 5 and 6, then 2 to 3 and 4,
    // then 1 to 1 and 2.
    const int64_t q = e1 - 1 + i, t = e1 - 1 + 2 * i;
    for (std::span<int32_t> v : {a.attr1, a.attr2, a.elemType}) {
      const int32_t x = wordAt(v, q, "element attributes");
      wordAt(v, t - 1, "element attributes") = x;
      wordAt(v, t, "element attributes") = x;
    }
  }
  a.elements = word(int64_t{e1} - 1 + 2 * quads, "Q4TOT3 element counter");
  // MeshSP stored the panel's last element while it still counted quadrilaterals, so the table
  // entry is renewed.
  wordAt(a.panelTab, 2 * int64_t{a.panels}, "panel table") = a.elements;
}

// Gives each triangle from e1 to e2 three mid-side nodes of its own, so a side shared by two
// triangles carries two nodes at the same point. The lists grow from 3 to 6 words, so e2 must be
// the last element, or the lists behind it would be overwritten.
void T3TOT6(int32_t e1, int32_t e2, std::span<int32_t> work, PanelArrays& a) {
  const int64_t m = a.meshNodes;
  // The start of the lists is taken once, before the pointers are rewritten; an empty range reads
  // nothing.
  const int64_t p0 = e2 >= e1 ? wordAt(a.elemPtr, e1, "element pointers") : 0;
  for (int64_t e = e1; e <= e2; ++e) {
    const int64_t i = e - e1;
    const int64_t p = wordAt(a.elemPtr, e, "element pointers");
    int64_t t[3];
    for (int64_t k = 0; k < 3; ++k) t[k] = wordAt(a.elemNodes, p + k, "element node lists");
    const int64_t ends[3][2] = {{t[0], t[1]}, {t[1], t[2]}, {t[0], t[2]}};
    for (int64_t k = 0; k < 3; ++k) {
      const int64_t n = m + 3 * i + k + 1;
      for (int64_t x = 1; x <= 3; ++x)
        wordAt(a.meshCoords, 3 * (n - 1) + x, "element-mesh node coordinates") =
            (wordAt(a.meshCoords, 3 * (ends[k][0] - 1) + x, "element-mesh node coordinates") +
             wordAt(a.meshCoords, 3 * (ends[k][1] - 1) + x, "element-mesh node coordinates")) /
            2.0;
    }
    // Corners and mid-side nodes alternate round the triangle. With m = 20, the second triangle
    // (4, 5, 9) becomes 4, 24, 5, 25, 9, 26.
    const int64_t six[6] = {t[0], m + 3 * i + 1, t[1], m + 3 * i + 2, t[2], m + 3 * i + 3};
    for (int64_t k = 0; k < 6; ++k) wordAt(work, 6 * i + k + 1, "work array") = word(six[k], "T3TOT6 node");
  }
  for (int64_t e = e1; e <= e2; ++e) {
    const int64_t i = e - e1;
    for (int64_t k = 0; k < 6; ++k)
      wordAt(a.elemNodes, p0 + 6 * i + k, "element node lists") = work[static_cast<std::size_t>(6 * i + k)];
    wordAt(a.elemPtr, e + 1, "element pointers") = word(p0 + 6 * (i + 1), "T3TOT6 element pointer");
  }
  if (e2 >= e1) a.meshNodes = word(m + 3 * (int64_t{e2} - e1 + 1), "T3TOT6 node counter");
}

// Mode 0 does nothing, mode 1 stops after the surface model, and other modes go on to the element
// mesh. After a failure the counters are not set back, so the panel stays counted and whatever was
// appended remains.
void MeshSP(int32_t mode, std::span<int32_t> work, std::span<const double> corners, std::span<int32_t> mesh,
            std::span<const double> prop, std::span<const int32_t> tabC, std::span<const int32_t> tabB,
            std::span<const int32_t> panelEdge, PanelArrays& a, int32_t& ierr, int32_t unit) {
  if (mode == 0) return;
  const auto fail = [&] { dms::failRoutine(unit, "MeshSP", ierr); };
  MeshSpState& s = meshSpState();
  a.panels = word(int64_t{a.panels} + 1, "MeshSP panel counter");
  // The old counters mark where this panel's own regions, elements and nodes begin; the later
  // steps work only behind them.
  const int32_t e0 = a.elements, r0 = a.regions, n0 = a.meshNodes;

  PANTYP(prop, corners, s, mesh, ierr, unit);
  if (ierr != 0) return fail();

  PANAXE(corners, s.T, ierr, unit);
  double q[12];
  for (int i = 0; i < 4; ++i) {
    // Corners are taken relative to corner 1, so the surface model is built with its origin there
    // and in panel axes.
    for (int k = 0; k < 3; ++k) q[3 * i + k] = corners[static_cast<std::size_t>(3 * i + k)] - corners[static_cast<std::size_t>(k)];
    turn(s.T, q + 3 * i, 1);
  }
  if (ierr != 0) return fail();

  // Profile selector 1 plain stiffeners, 2 hat profiles (which PANTYP never sets), else no surface.
  if (s.selector == 1 || s.selector == 2) {
    const auto surface = s.selector == 1 ? SurfSP : SurfHat;
    surface(a.surfNodes, a.regions, s.nL, s.hL, s.fL, s.nT, s.hT, s.fT, std::span<const double>(q), mesh, tabB, tabC,
            s.kind, s.sub, panelEdge, a.regionEdge, a.surfCoords, a.regPtr, a.regNodes, a.recLen, a.regRec, a.groups,
            a.groupTab, ierr, unit);
    if (ierr != 0) return fail();
  }
  if (mode == 1) return;

  // Each panel has two table words, its first and its last element: panel 3 uses words 5 and 6.
  wordAt(a.panelTab, 2 * int64_t{a.panels} - 1, "panel table") = word(int64_t{e0} + 1, "MeshSP element");
  // Each region gets its own error word, so a failed region is not hidden by a later sound one.
  int32_t regionErr = 0;
  for (int64_t k = int64_t{r0} + 1; k <= a.regions; ++k) {
    const int64_t p = wordAt(a.regPtr, k, "region pointers");
    double rc[12];
    for (int64_t i = 0; i < 4; ++i) {
      const int64_t n = wordAt(a.regNodes, p + i, "region node lists");
      for (int64_t x = 0; x < 3; ++x)
        rc[3 * i + x] = wordAt(a.surfCoords, 3 * (n - 1) + x + 1, "surface node coordinates");
    }
    const int64_t o = (k - 1) * a.recLen;
    // This read and the next only test that the last word needed is there, because subspan itself
    // does not check its range.
    wordAt(a.regRec, o + 6, "region records");
    wordAt(a.regionEdge, 24 * k, "region edge data");
    int32_t e = 0;
    MESHQ4(rc, a.regRec.subspan(static_cast<std::size_t>(o), 6), a.regionEdge.subspan(static_cast<std::size_t>(24 * (k - 1)), 24),
           a, e, unit);
    if (e != 0 && regionErr == 0) regionErr = e;
  }
  if (regionErr != 0) ierr = regionErr;
  if (ierr != 0) return fail();
  wordAt(a.panelTab, 2 * int64_t{a.panels}, "panel table") = a.elements;

  const int32_t elementType = controlWord(mesh, 1);
  // Type 24 keeps the quadrilaterals, 26 gives six-node triangles and other types three-node ones.
  // T3TOT6 relies on Q4TOT3 having run, and takes the element counter as that call left it.
  if (elementType != 24) {
    Q4TOT3(e0 + 1, work, a);
    if (elementType == 26) T3TOT6(e0 + 1, a.elements, work, a);
  }

  // MESHQ4 returned its nodes to panel axes only, so this last turn brings them to the axes of the
  // given corners. It comes after the triangle splits so that the mid-side nodes are turned as
  // well, and starts at n0 + 1 so that earlier panels are not turned again.
  for (int64_t n = int64_t{n0} + 1; n <= a.meshNodes; ++n) {
    double v[3];
    for (int64_t x = 0; x < 3; ++x)
      v[x] = wordAt(a.meshCoords, 3 * (n - 1) + x + 1, "element-mesh node coordinates");
    turn(s.T, v, 2);
    for (int64_t x = 0; x < 3; ++x) a.meshCoords[static_cast<std::size_t>(3 * (n - 1) + x)] = v[x] + corners[static_cast<std::size_t>(x)];
  }
}

}  // namespace dispmesh
