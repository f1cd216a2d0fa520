// The displaced shape of a beam frame's static solution.
#include "dbbuild/displacedshape.h"

#include <cmath>
#include <memory>
#include <string>

#include "dms/failure.h"
#include "dms/rounding.h"

namespace dbbuild {

namespace {

// Works on its own copy, so the caller's values keep full precision unless they are moved in.
std::vector<double> rounded(std::vector<double> v) {
  for (double& x : v) x = dms::real4(x);
  return v;
}

}  // namespace

void addMemberShape(BeamFrameStep& step, const std::array<double, 12>& ul, const std::array<double, 3>& w,
                    const std::array<double, 3>& stiffness, double l) {
  // UL and TMIDU grow together, 12 and 6 values a call, so calls must follow the member order. The
  // length and the three stiffnesses are divisors and must not be 0.
  step.ul.insert(step.ul.end(), ul.begin(), ul.end());
  const double l4 = l * l * l * l;
  const double u = 0.5 * (ul[0] + ul[6]) + w[0] * l * l / (8 * stiffness[0]);
  // v with rz = dv/dx (bending in x-y, E Iz); w with ry = -dw/dx (bending in x-z, E Iy).
  const double v = 0.5 * (ul[1] + ul[7]) + l * (ul[5] - ul[11]) / 8 + w[1] * l4 / (384 * stiffness[2]);
  // The rotation term changes sign against v because ry = -dw/dx. With l = 8 and end rotations ry
  // of 0.01 and -0.01, it is -8 * 0.02 / 8 = -0.02.
  const double wz = 0.5 * (ul[2] + ul[8]) - l * (ul[4] - ul[10]) / 8 + w[2] * l4 / (384 * stiffness[1]);
  const double rx = 0.5 * (ul[3] + ul[9]);
  // Rotations are the slope of the cubic at mid-length; the uniform load adds none there, its
  // fixed-end deflection being symmetric. A rigid turn t about z checks the rz formula: the ends
  // differ by t * l, so 1.5 t - 0.25 * 2 t = t.
  const double ry = -1.5 * (ul[8] - ul[2]) / l - 0.25 * (ul[4] + ul[10]);
  const double rz = 1.5 * (ul[7] - ul[1]) / l - 0.25 * (ul[5] + ul[11]);
  step.tmidu.insert(step.tmidu.end(), {u, v, wz, rx, ry, rz});
}

std::array<double, 9> rotationMatrix(double rx, double ry, double rz) {
  const double phi = std::sqrt(rx * rx + ry * ry + rz * rz);
  // R = I + a K + b K^2 with K the cross-product matrix of the vector (Rodrigues); near 0 the
  // series of a = sin(phi)/phi and b = (1 - cos(phi))/phi^2.
  const double a = phi < 1e-6 ? 1 - phi * phi / 6 : std::sin(phi) / phi;
  // At phi = 0 the closed forms would be 0 / 0, and just above it 1 - cos(phi) loses most of its
  // digits. The series give a = 1 and b = 0.5 at 0, hence the unit matrix.
  const double b = phi < 1e-6 ? 0.5 - phi * phi / 24 : (1 - std::cos(phi)) / (phi * phi);
  const double k[3][3] = {{0, -rz, ry}, {rz, 0, -rx}, {-ry, rx, 0}};
  std::array<double, 9> r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double k2 = 0;
      for (int m = 0; m < 3; ++m) k2 += k[i][m] * k[m][j];
      // Row i, column j goes to 3 j + i. A quarter turn about z puts 0, 1, 0 in the first three
      // places, the image of the x axis.
      r[static_cast<std::size_t>(3 * j + i)] = (i == j ? 1.0 : 0.0) + a * k[i][j] + b * k2;
    }
  return r;
}

void addDisplacedShape(Model& model, const DisplacedShape& shape) {
  // The member count comes from yloc and the node count from the first step's 6 values a node; the
  // other inputs are checked against these two.
  const std::size_t nel = shape.yloc.size();
  dms::expects(!shape.steps.empty() && shape.axes.size() == nel, "a displaced shape of every member");
  const std::size_t nnp = shape.steps.front().u.size() / 6;
  struct Stored {
    std::vector<std::vector<double>> u, ul, tmidu, tnrot;
    std::vector<double> yloc, eigmod;
    std::size_t nel = 0;
  };
  // The makers given to the model run after this function has returned, so they share ownership of
  // this rounded copy instead of referring to shape.
  auto d = std::make_shared<Stored>();
  d->nel = nel;
  for (const BeamFrameStep& s : shape.steps) {
    dms::expects(s.u.size() == 6 * nnp && s.ul.size() == 12 * nel && s.tmidu.size() == 6 * nel,
                 "a displaced shape of every node and member at every step");
    d->u.push_back(rounded(s.u));
    d->ul.push_back(rounded(s.ul));
    d->tmidu.push_back(rounded(s.tmidu));
    std::vector<double> t;
    for (std::size_t n = 0; n < nnp; ++n) {
      // The matrix is built from the unrounded rotations and rounded once afterwards.
      const std::array<double, 9> r = rotationMatrix(s.u[6 * n + 3], s.u[6 * n + 4], s.u[6 * n + 5]);
      t.insert(t.end(), r.begin(), r.end());
    }
    d->tnrot.push_back(rounded(std::move(t)));
  }
  for (const auto& y : shape.yloc) d->yloc.insert(d->yloc.end(), y.begin(), y.end());
  d->yloc = rounded(d->yloc);
  for (const auto& m : shape.modes) {
    dms::expects(m.size() == 6 * nnp, "a mode shape of every node");
    d->eigmod.insert(d->eigmod.end(), m.begin(), m.end());
  }
  d->eigmod = rounded(d->eigmod);
  // A stored array needs at least one value, so a shape without modes gets a single 0 here, while
  // NEIG below still says 0.
  if (d->eigmod.empty()) d->eigmod.push_back(0.0);

  // Makes a maker for one field of Stored. Steps count from 1, so step 1 reads index 0; at()
  // throws for a step beyond those given.
  auto at = [d](std::vector<std::vector<double>> Stored::*field) {
    return [d, field](int32_t s) {
      Values v;
      v.reals = ((*d).*field).at(static_cast<std::size_t>(s - 1));
      return v;
    };
  };
  model.addPerStep("U", "RE", at(&Stored::u)).withDims(6, storedDim(nnp));
  model.addPerStep("UL", "RE", at(&Stored::ul)).withDims(12, storedDim(nel));
  model.addPerStep("TMIDU", "RE", at(&Stored::tmidu)).withDims(6, storedDim(nel));
  model.addPerStep("YLOC", "RE", [d](int32_t) {
    Values v;
    v.reals = d->yloc;
    return v;
  }).withDims(3, storedDim(nel));
  model.addPerStep("MFRACT", "IN", [d](int32_t) {
    Values v;
    v.ints.assign(d->nel, 0);
    return v;
  });
  model.addPerStep("EIGMOD", "RE", [d](int32_t) {
    Values v;
    v.reals = d->eigmod;
    return v;
  });
  model.addPerStep("TNROT", "RE", at(&Stored::tnrot)).withDims(9, storedDim(nnp));
  if (shape.t0rot3) {
    std::vector<double> t0rot3;
    for (const auto& x : shape.axes) {
      // Rows are the axes: word 3 (j - 1) + i holds axis i's component j.
      std::array<double, 9> w{};
      // Transposes the axes: component 2 of axis 0, at x[2], goes to w[6].
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) w[static_cast<std::size_t>(3 * j + i)] = dms::real4(x[static_cast<std::size_t>(3 * i + j)]);
      // The same nine words are added twice, for end 1 and end 2, which makes the 18 a member.
      t0rot3.insert(t0rot3.end(), w.begin(), w.end());
      t0rot3.insert(t0rot3.end(), w.begin(), w.end());
    }
    model.addReals("T0ROT3", std::move(t0rot3)).withDims(18, storedDim(nel));
  }
  setIntParam(model, "NEIG", static_cast<int32_t>(shape.modes.size()));
  setIntParam(model, "iDispMod", shape.iDispMod);
}

}  // namespace dbbuild
