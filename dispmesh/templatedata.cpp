// The coordinates and node lists of the five templates. Vessel_1 is a fixed table; the others are
// made of ring tubes, discs and grids of quadrilaterals whose counts and extents are the
// templates' own:
//   Vessel_2  a hull of 64 stations of 40-point sections (a box section of 10 points a
//             side, 25.3 m half-breadth narrowing over the last 60 m to the bow at x = 98, keel
//             z = -10, deck z = 12), a deckhouse of 12 rings of 44 points from the deck to 52.4 m
//             around x -190 .. -160, y -18 .. 18, and its roof, a grid of 14 x 10 nodes:
//             3228 nodes, 3121 quadrilaterals;
//   Equip_1   a tube of 11 rings of 16 along x (radius 1, axis 1.131 above the base), two end caps
//             (a ring of radius 0.5 and a fan of 8 quadrilaterals round the centre) and two saddles
//             (two faces of 6 x 3 nodes, the columns up to the tube's underside, joined over the
//             top and the sides): 282 nodes, 266 quadrilaterals;
//   Equip_2   two discs of a centre and rings of 16 at radii 0.5, 0.6539, 0.9808 and 1 (the centre
//             not used, the hole open), and the side of two bands through a ring at z = 2.5:
//             146 nodes, 128 quadrilaterals;
//   Equip_3   Equip_2 turned to lie along x and centred.
// Ring point k of 16 stands at the angle k pi/8 from the first axis of the ring's plane.
#include <cmath>
#include <numbers>

#include "dispmesh/templates.h"

namespace dispmesh::detail {

namespace {

constexpr int32_t kRing = 16;

// Polygons and nodes collected in order.
class Builder {
 public:
  int32_t node(double x, double y, double z) {
    s.coords.insert(s.coords.end(), {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
    return static_cast<int32_t>(s.coords.size() / 3);
  }
  void poly(std::initializer_list<int32_t> nodes) {
    if (s.mpmnpc.empty()) s.mpmnpc.push_back(1);
    s.mnpc.insert(s.mnpc.end(), nodes);
    s.mpmnpc.push_back(static_cast<int32_t>(s.mnpc.size()) + 1);
  }
  // The band of quadrilaterals (a(k), a(k + 1), b(k + 1), b(k)) between two closed rings of n
  // points whose first nodes are a and b.
  void band(int32_t a, int32_t b, int32_t n) {
    for (int32_t k = 0; k < n; ++k) {
      const int32_t k1 = (k + 1) % n;
      poly({a + k, a + k1, b + k1, b + k});
    }
  }
  TemplateShape s;
};

double ringAngle(int32_t k) { return static_cast<double>(k) * (std::numbers::pi / 8.0); }

TemplateShape vessel1() {
  Builder b;
  const double xyz[14][3] = {{-100, -20, -10}, {70, -20, -10}, {95, 0, -10}, {-100, 20, -10}, {70, 20, -10},
                             {-100, -20, 10},  {70, -20, 10},  {105, 0, 10}, {-100, 20, 10},  {70, 20, 10},
                             {70, 0, 0},       {70, -20, 10},  {70, 20, 10}, {70, 0, 120}};
  for (const auto& p : xyz) b.node(p[0], p[1], p[2]);
  b.poly({11, 14});
  b.poly({12, 14});
  b.poly({13, 14});
  b.poly({8, 14});
  b.poly({1, 2, 7, 6});
  b.poly({2, 3, 8, 7});
  b.poly({5, 4, 9, 10});
  b.poly({3, 5, 10, 8});
  b.poly({4, 1, 6, 9});
  b.poly({4, 5, 2, 1});
  b.poly({9, 10, 7, 6});
  b.poly({2, 5, 3});
  b.poly({7, 10, 8});
  b.s.length = 205000, b.s.width = 40000, b.s.height = 130000;
  return b.s;
}

TemplateShape vessel2() {
  Builder b;
  // Hull: sections of four sides of 10 points (deck, port side, keel, starboard side).
  constexpr int32_t kStations = 64, kSection = 40;
  for (int32_t i = 0; i < kStations; ++i) {
    const double x = -200.0 + 298.0 * i / 63.0;
    const double f = x <= 38.0 ? 1.0 : 1.0 - ((x - 38.0) / 60.0) * ((x - 38.0) / 60.0);
    const double half = 25.3 * f;
    const double corner[5][2] = {{half, 12.0}, {-half, 12.0}, {-half, -10.0}, {half, -10.0}, {half, 12.0}};
    for (int32_t side = 0; side < 4; ++side)
      for (int32_t j = 0; j < 10; ++j) {
        const double t = j / 10.0;
        const double* c0 = corner[side];
        const double* c1 = corner[side + 1];
        b.node(x, c0[0] + t * (c1[0] - c0[0]), c0[1] + t * (c1[1] - c0[1]));
      }
  }
  for (int32_t i = 0; i + 1 < kStations; ++i) b.band(1 + kSection * i, 1 + kSection * (i + 1), kSection);

  // Deckhouse walls: rings of 44 points round the roof's edge, from the deck up.
  const auto xa = [](int32_t a) { return -190.0 + 30.0 * a / 13.0; };
  const auto yb = [](int32_t k) { return -18.0 + 4.0 * k; };
  constexpr int32_t kLevels = 12, kWall = 44;
  const int32_t wall0 = kStations * kSection + 1;
  for (int32_t l = 0; l < kLevels; ++l) {
    const double z = 12.0 + 40.4 * l / 11.0;
    for (int32_t q = 0; q < kWall; ++q) {
      if (q < 13)
        b.node(xa(q), -18.0, z);
      else if (q < 22)
        b.node(-160.0, yb(q - 13), z);
      else if (q < 35)
        b.node(xa(13 - (q - 22)), 18.0, z);
      else
        b.node(-190.0, yb(9 - (q - 35)), z);
    }
  }
  for (int32_t l = 0; l + 1 < kLevels; ++l) b.band(wall0 + kWall * l, wall0 + kWall * (l + 1), kWall);

  // Roof: 14 x 10 nodes.
  const int32_t roof0 = wall0 + kLevels * kWall;
  for (int32_t a = 0; a < 14; ++a)
    for (int32_t k = 0; k < 10; ++k) b.node(xa(a), yb(k), 52.4);
  for (int32_t a = 0; a < 13; ++a)
    for (int32_t k = 0; k < 9; ++k) {
      const int32_t n = roof0 + 10 * a + k;
      b.poly({n, n + 10, n + 11, n + 1});
    }
  b.s.length = 298000, b.s.width = 50600, b.s.height = 62400;
  return b.s;
}

TemplateShape equip1() {
  Builder b;
  constexpr double kAxis = 1.131, kSaddle = 1.1314;
  // Tube: 11 rings from x = -2.5 to 2.5.
  for (int32_t i = 0; i <= 10; ++i)
    for (int32_t k = 0; k < kRing; ++k) b.node(-2.5 + 0.5 * i, std::cos(ringAngle(k)), kAxis + std::sin(ringAngle(k)));
  for (int32_t i = 0; i < 10; ++i) b.band(1 + kRing * i, 1 + kRing * (i + 1), kRing);
  // End caps: a ring of radius 0.5 and the centre at each end.
  int32_t cap[2];
  for (int32_t e = 0; e < 2; ++e) {
    const double x = e == 0 ? -2.5 : 2.5;
    cap[e] = b.node(x, 0.5 * std::cos(ringAngle(0)), kAxis + 0.5 * std::sin(ringAngle(0)));
    for (int32_t k = 1; k < kRing; ++k) b.node(x, 0.5 * std::cos(ringAngle(k)), kAxis + 0.5 * std::sin(ringAngle(k)));
    b.node(x, 0.0, kAxis);
  }
  for (int32_t e = 0; e < 2; ++e) {
    const int32_t outer = e == 0 ? 1 : 1 + 10 * kRing, inner = cap[e], centre = cap[e] + kRing;
    b.band(outer, inner, kRing);
    for (int32_t j = 0; j < 8; ++j) b.poly({centre, inner + 2 * j, inner + 2 * j + 1, inner + (2 * j + 2) % kRing});
  }
  // Saddles: faces of 6 columns across y and 3 rows from the base to the tube's underside (to the
  // axis beyond the tube), joined over the top and at both sides; open at the base.
  const double faceX[2][2] = {{-2.0, -1.75}, {1.75, 2.0}};
  for (int32_t s = 0; s < 2; ++s) {
    const int32_t first = static_cast<int32_t>(b.s.coords.size() / 3) + 1;
    for (int32_t f = 0; f < 2; ++f)
      for (int32_t c = 0; c < 6; ++c) {
        const double y = kSaddle * (2.0 * c / 5.0 - 1.0);
        const double top = std::fabs(y) <= 1.0 ? kAxis - std::sqrt(1.0 - y * y) : kAxis;
        for (int32_t r = 0; r < 3; ++r) b.node(faceX[s][f], y, top * r / 2.0);
      }
    const auto n = [&](int32_t f, int32_t c, int32_t r) { return first + 18 * f + 3 * c + r; };
    for (int32_t f = 0; f < 2; ++f)
      for (int32_t c = 0; c < 5; ++c)
        for (int32_t r = 0; r < 2; ++r) b.poly({n(f, c, r), n(f, c + 1, r), n(f, c + 1, r + 1), n(f, c, r + 1)});
    for (int32_t c = 0; c < 5; ++c) b.poly({n(0, c, 2), n(0, c + 1, 2), n(1, c + 1, 2), n(1, c, 2)});
    for (int32_t c : {0, 5})
      for (int32_t r = 0; r < 2; ++r) b.poly({n(0, c, r), n(1, c, r), n(1, c, r + 1), n(0, c, r + 1)});
  }
  b.s.length = 5000, b.s.width = 2263, b.s.height = 2131;
  return b.s;
}

TemplateShape equip2() {
  Builder b;
  const double radii[4] = {0.5, 0.6539, 0.9808, 1.0};
  // Discs at z = 0 and z = 5: the centre, then the rings from the inside out.
  for (double z : {0.0, 5.0}) {
    b.node(0.0, 0.0, z);
    for (double r : radii)
      for (int32_t k = 0; k < kRing; ++k) b.node(r * std::cos(ringAngle(k)), r * std::sin(ringAngle(k)), z);
  }
  for (int32_t k = 0; k < kRing; ++k) b.node(std::cos(ringAngle(k)), std::sin(ringAngle(k)), 2.5);
  const auto ring = [](int32_t disc, int32_t a) { return 65 * disc + 2 + kRing * a; };
  // The bottom disc faces down, the top one up.
  for (int32_t a = 0; a < 3; ++a) b.band(ring(0, a), ring(0, a + 1), kRing);
  for (int32_t a = 0; a < 3; ++a)
    for (int32_t k = 0; k < kRing; ++k) {
      const int32_t k1 = (k + 1) % kRing;
      b.poly({ring(1, a) + k, ring(1, a + 1) + k, ring(1, a + 1) + k1, ring(1, a) + k1});
    }
  const int32_t middle = 131;
  b.band(ring(0, 3), middle, kRing);
  b.band(middle, ring(1, 3), kRing);
  b.s.length = 2000, b.s.width = 2000, b.s.height = 5000;
  return b.s;
}

TemplateShape equip3() {
  TemplateShape s = equip2();
  // (x, y, z) -> (z - 2.5, y, -x): the axis along x, the middle at the origin.
  for (std::size_t i = 0; i < s.coords.size(); i += 3) {
    const float x = s.coords[i], z = s.coords[i + 2];
    s.coords[i] = static_cast<float>(static_cast<double>(z) - 2.5);
    s.coords[i + 2] = -x;
  }
  s.length = 5000, s.width = 2000, s.height = 2000;
  return s;
}

}  // namespace

TemplateShape templateShape(TemplateId id) {
  switch (id) {
    case TemplateId::Vessel1:
      return vessel1();
    case TemplateId::Vessel2:
      return vessel2();
    case TemplateId::Equip1:
      return equip1();
    case TemplateId::Equip2:
      return equip2();
    case TemplateId::Equip3:
      return equip3();
  }
  return {};
}

}  // namespace dispmesh::detail
