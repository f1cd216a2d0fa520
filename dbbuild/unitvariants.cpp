// A metre model in other units.
#include "dbbuild/unitvariants.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dms/failure.h"
#include "dms/rounding.h"
#include "sections/geo2cr.h"

namespace dbbuild {

namespace {

// The factors of a unit system.
struct Factors {
  double length, force, moment, stress, density;
};
// A unit system other than N-mm gets the kN-m factors. Stress follows force over length squared:
// one newton per square metre is 1e-6 newton per square millimetre.
Factors factorsOf(UnitSystem u) {
  if (u == UnitSystem::NewtonMillimetre) return {1000, 1, 1000, 1e-6, 1e-12};
  return {1, 0.001, 0.001, 0.001, 0.001};
}

// Whether word w (1-based) of a dimension row of section type t is a length.
bool lengthWord(int64_t t, int32_t w) {
  if (t == 1) return w <= 3 || w == 6;
  if (t == 2) return w <= 6 || (w >= 12 && w <= 14);
  return false;
}

// Scales a per-step array's content by word.
void scaleSteps(Array& a, std::function<double(std::size_t)> factor) {
  // The former generator is captured by value because its slot is overwritten here; a reference to
  // it would make the new function call itself. Scaling happens each time a step is asked for.
  a.atStep = [old = a.atStep, factor](int32_t s) {
    Values v = old(s);
    for (std::size_t k = 0; k < v.reals.size(); ++k) v.reals[k] = dms::real4(v.reals[k] * factor(k));
    return v;
  };
}

}  // namespace

// Changes the model in place and assumes it is in metres and newtons. A second call would multiply
// the converted values again.
void convertUnits(Model& m, UnitSystem units) {
  const Factors f = factorsOf(units);
  const int32_t mxgepr = m.param("MXGEPR"), mxmapr = m.param("MXMAPR"), mxelre = m.param("MXELRE");
  Array& tcoord = m.array("TCOORD");
  Array& tcrgeo = m.array("TCRGEO");
  Array& tgepa = m.array("TGEPA");
  Array& tmapa = m.array("TMAPA");
  const Array& mgetyp = m.array("MGETYP");
  for (double& x : tcoord.once.reals) x = dms::real4(x * f.length);
  const std::size_t row = static_cast<std::size_t>(mxgepr);
  for (std::size_t g = 0; g < mgetyp.once.ints.size(); ++g) {
    const int64_t t = mgetyp.once.ints[g];
    std::vector<double> dims(row), prop(row, 0.0);
    for (std::size_t w = 0; w < row; ++w) {
      double& x = tcrgeo.once.reals[g * row + w];
      if (lengthWord(t, static_cast<int32_t>(w + 1))) x = dms::real4(x * f.length);
      dims[w] = x;
    }
    // lengthWord knows no length words for other types, so their rows would stay in metres.
    dms::expects(t == 1 || t == 2, "the unit conversion knows pipe and I-section rows");
    // Rows shorter than 20 words are filled with zeros for the calculator; only the first MXGEPR
    // results go back to TGEPA.
    dims.resize(std::max<std::size_t>(row, 20), 0.0);
    prop.resize(dims.size(), 0.0);
    int32_t ierr = 0;
    // Properties are computed again because no single factor fits a row: an area grows with the
    // square of the length factor, a second moment of area with its fourth power.
    sections::GEO2CR(dims, prop, static_cast<int32_t>(t), 0, ierr);
    dms::expects(ierr == 0, "a converted section row its calculator accepts");
    for (std::size_t w = 0; w < row; ++w) tgepa.once.reals[g * row + w] = dms::real4(prop[w]);
  }
  const std::size_t mr = static_cast<std::size_t>(mxmapr);
  for (std::size_t k = 0; k < tmapa.once.reals.size(); ++k) {
    const std::size_t w = k % mr + 1;
    double& x = tmapa.once.reals[k];
    if (w == 1 || w == 3) x = dms::real4(x * f.stress);
    if (w == 4) x = dms::real4(x * f.density);
  }
  // The step functions run after this call has returned, so they capture plain numbers by value.
  const double ff = f.force, fm = f.moment, fl = f.length, fs = f.stress;
  // An array the model lacks is skipped. Index 244 leaves remainder 4 when divided by 6 and so
  // takes the moment factor.
  if (Array* a = m.findArray("TFLE")) scaleSteps(*a, [ff, fm](std::size_t k) { return k % 6 < 3 ? ff : fm; });
  if (Array* a = m.findArray("TMIDFO")) scaleSteps(*a, [ff, fm](std::size_t k) { return k % 6 < 3 ? ff : fm; });
  if (Array* a = m.findArray("LAMBAC")) scaleSteps(*a, [fm](std::size_t) { return fm; });
  if (Array* a = m.findArray("RELPA"))
    scaleSteps(*a, [mxelre, fl, fs](std::size_t k) {
      // With 16 words a row, index 333 is word 14 and takes the length factor.
      const std::size_t w = k % static_cast<std::size_t>(mxelre) + 1;
      return w == 1 || w == 14 ? fl : w == 4 || w == 6 ? fs : 1.0;
    });
}

}  // namespace dbbuild
