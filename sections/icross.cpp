// ICROSS: properties of an I or H section with unequal flanges, optionally tapered; SHRBUK: the
// web shear-buckling factor it can carry in word 17.
#include <algorithm>
#include <cmath>

#include "sections/dimwords.h"
#include "sections/pipeibox.h"
#include "sections/rowword.h"
#include "sections/secrec.h"

namespace sections {

namespace {
constexpr const char* kIcrossMsg =
    "(/,/,' * ERROR   IN ROUTINE ICROSS - INCORRECT GEOMETRY:',/,' H      =  ',F10.3,/,' TY     =  ',F10.3,/,"
    "' BT     =  ',F10.3,/,' TT     =  ',F10.3,/,' BB     =  ',F10.3,/,' TB     =  ',F10.3,/,' SFY    =  ',F10.3,/,"
    "' SFZ    =  ',F10.3,/,' Dummy  =  ',F10.3,/,' BFY    =  ',F10.3,/,' BFZ    =  ',F10.3,/,' H2     =  ',F10.3,/,"
    "' BT2    =  ',F10.3,/,' BB2    =  ',F10.3,/,' Dummy  =  ',F10.3)";
}  // namespace

// The slenderness a = h/tw is compared with r, which grows with the root of kv e/fy: cv is 1 for
// stocky webs, falls as 1/a in the middle range and as 1/a^2 beyond it.
double SHRBUK(double h, double tw, double e, double fy) {
  const double a = h / tw;
  const double kv = a < 260 ? 5.0 : 2.0;
  const double r = std::sqrt(kv * e / fy);
  double cv;
  if (a <= 1.1 * r) {
    cv = 1.0;
  } else if (a <= 1.37 * r) {
    cv = 1.1 * r / a;
  } else {
    cv = 1.51 * e * kv / (a * a * fy);
  }
  // The factor 0.6 sqrt(3) is about 1.039, hence the cap. With r = 50 and a = 60, cv = 0.9167
  // gives 0.9526.
  return std::min(1.0, 0.6 * 1.7320508075688772 * cv);
}

void ICROSS(std::span<const double> row, std::span<double> prop, int32_t lun, int32_t& ierr) {
  using detail::cube;
  using detail::put;
  using detail::sq;
  using detail::word;
  const double hGiven = word(row, dim::ibeam::kH);
  double h = hGiven;
  const double ty = word(row, dim::ibeam::kTy);
  double bt = word(row, dim::ibeam::kBt);
  const double tt = word(row, dim::ibeam::kTt);
  double bb = word(row, dim::ibeam::kBb);
  double tb = word(row, dim::ibeam::kTb);
  double sfy = word(row, dim::ibeam::kSfy);
  double sfz = word(row, dim::ibeam::kSfz);
  double bfy = word(row, dim::ibeam::kBfy);
  double bfz = word(row, dim::ibeam::kBfz);
  const double h2 = word(row, dim::ibeam::kH2);
  const double bt2 = word(row, dim::ibeam::kBt2);
  const double bb2 = word(row, dim::ibeam::kBb2);

  // Echoes the row as given, not the averaged or defaulted values; words already put in the record
  // stay there.
  auto reject = [&] {
    ierr = -1;
    detail::writeRowEcho(lun, kIcrossMsg, row);
  };

  // A tapered member is computed with the mean of its end values.
  if (h2 > 1e-12) h = (h + h2) / 2;
  if (bt2 > 1e-12) bt = (bt + bt2) / 2;
  if (bb2 > 1e-12) bb = (bb + bb2) / 2;
  if (sfy < double{0.01f}) sfy = 1.0;
  if (sfz < double{0.01f}) sfz = 1.0;

  double hw = h - tt - tb;
  double abot = bb * tb;
  const double atop = bt * tt;
  double aw = ty * hw;

  if (std::fabs(bfy) < 1e-12) bfy = 0.5;
  if (std::fabs(bfz) < 1e-12) bfz = 0.5;
  // BFZ doubles as a switch: 0 means the default 0.5, about -1 or lower means compute it.
  if (bfz < -0.99) bfz = SHRBUK(hw, ty, 2.1e11, 4.2e8);

  // Both the widths and the areas must differ by more than 1 %.
  const bool unsym = std::fabs((bb - bt) / (bt + bb)) > 0.01 && std::fabs((abot - atop) / (abot + atop + aw)) > 0.01;
  if (unsym) {
    if (!(hw > 0 && ty > 0 && bb > 0 && tb > 0)) return reject();
    put(prop, 15, -1.0);
  } else {
    // A symmetric section may leave the bottom flange to be copied from the top one.
    if (bb <= 0) bb = bt;
    if (tb <= 0) tb = tt;
    // TB may just have been copied from TT, so the web height and areas are redone: 0.5 - 0.02 - 0
    // = 0.48 becomes 0.46.
    hw = h - tt - tb;
    abot = bb * tb;
    aw = ty * hw;
    if (!(hw > 0 && ty > 0 && bt > 0 && tt > 0)) return reject();
  }

  const double a = atop + aw + abot;
  put(prop, secprop::kA, a);
  // Centroid offset from the web mid-height, positive towards the top flange.
  const double e = (atop * (tt + hw) - abot * (tb + hw)) / (2 * a);
  if (std::fabs(e) > hw / 2) return reject();

  // The constant is a 4-byte value widened to double; a double literal would change the low digits
  // of It.
  put(prop, secprop::kIt, double{0.43333331f} * (hw * cube(ty) + bt * cube(tt) + bb * cube(tb)));

  const double dtop = (tt + hw) / 2 - e;
  const double dbot = (tb + hw) / 2 + e;
  const double iy =
      (ty * cube(hw) + bt * cube(tt) + bb * cube(tb)) / 12 + atop * sq(dtop) + aw * sq(e) + abot * sq(dbot);
  const double iz = (hw * cube(ty) + tt * cube(bt) + tb * cube(bb)) / 12;
  put(prop, secprop::kIy, iy);
  put(prop, secprop::kIz, iz);

  if (unsym) {
    // Height of the equal-area axis above the web's lower edge, clamped to the web when one flange
    // outweighs the rest. Areas 0.009, 0.004 and web 0.0066 with hw = 0.55 give 0.0667.
    const double yp = std::clamp((1 - (abot - atop) / aw) * hw / 2, 0.0, hw);
    const double q = yp / hw;
    put(prop, secprop::kWpy, hw * ((sq(1 - q) + sq(q)) * aw / 2 + (1 - q) * atop + q * abot));
  } else {
    put(prop, secprop::kWpy, (sq(hw) / 4 + sq(e)) * ty + dtop * atop + dbot * abot);
  }
  put(prop, secprop::kWpz, (tt * sq(bt) + hw * sq(ty) + tb * sq(bb)) / 4);

  const double sy = ((sq(e + hw / 2) + sq(hw / 2 - e)) * ty / 2 + dtop * atop + dbot * abot) / 2;
  const double sz = (sq(bt) * tt + sq(bb) * tb + sq(ty) * hw) / 8;
  const double tiny = 1e-20f;
  // Both are divisors below.
  if (std::fabs(sz) < tiny || std::fabs(sy) < tiny) return reject();

  put(prop, secprop::kASy, iz * (tt + tb) / sz * sfy);
  put(prop, secprop::kASz, iy * ty / sy * sfz);
  put(prop, secprop::kWx, aw);
  put(prop, 10, 2 * (bt + bb + hGiven - ty));
  put(prop, 11, hw);
  put(prop, 12, aw);
  put(prop, 13, atop);
  put(prop, 14, (hw / 2) * (1 - (abot - atop) / a));
  put(prop, 16, bfy);
  put(prop, 17, bfz);
}

}  // namespace sections
