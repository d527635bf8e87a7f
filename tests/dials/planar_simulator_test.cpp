// The planar dials' 3-D shadow simulator against facts of the sundial that
// follow from the geometry alone, not from any construction formula.
#include "dials/planar/planar_simulator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lumtar::dials {
namespace {

constexpr double kRad = 3.14159265358979323846 / 180;

model::Model Dial(char kind, double declination = 0, double inclination = 0) {
  model::Model m;
  m.DialKind = kind;
  m.selectors.UmbrellaFlag = 0;
  m.parameters.WallDeclination = declination;
  m.parameters.Inclination = inclination;
  m.parameters.GnomonHeight = 40;
  m.window.Zoom = 1;
  return m;
}

SunMoment Sun(double altitude, double azimuth) {
  SunMoment s;
  s.altitude_deg = altitude;
  s.azimuth_deg = azimuth;
  return s;
}

// On a horizontal dial the shadow of a nodus of height g points away from
// the sun, g / tan(h) long: north of O with the sun in the south, east
// with the sun in the west.
TEST(PlanarShadow, HorizontalShadowIsGOverTanAltitudeAwayFromTheSun) {
  const struct {
    double altitude, azimuth;
  } cases[] = {{42.75, 0}, {30, 45}, {15, -80}, {60, 170}, {5, -179}};
  const model::Model m = Dial('h');
  for (const auto& c : cases) {
    const SimulatedMark s = PlanarShadow(m, Sun(c.altitude, c.azimuth));
    ASSERT_TRUE(s.cast);
    const double length = 40 / std::tan(c.altitude * kRad);
    EXPECT_NEAR(s.mm.x, length * std::sin(c.azimuth * kRad), 1e-9);
    EXPECT_NEAR(s.mm.y, length * std::cos(c.azimuth * kRad), 1e-9);
  }
}

// At an equinox the sun keeps declination 0: the shadow tip of a
// horizontal dial runs along a straight line, the equinoctial line,
// g tan(phi) north of O.
TEST(PlanarShadow, EquinoxShadowOfAHorizontalDialIsStraight) {
  const model::Model m = Dial('h');
  const double phi = 47.25 * kRad;
  for (double hour_angle = -75; hour_angle <= 75; hour_angle += 7.5) {
    const double t = hour_angle * kRad;
    // The sun at declination 0: altitude and azimuth from the spherical
    // triangle of pole, zenith and sun.
    const double sin_h = std::cos(phi) * std::cos(t);
    const double h = std::asin(sin_h);
    const double a =
        std::atan2(std::sin(t), std::sin(phi) * std::cos(t));  // from south
    const SimulatedMark s = PlanarShadow(m, Sun(h / kRad, a / kRad));
    ASSERT_TRUE(s.cast) << hour_angle;
    EXPECT_NEAR(s.mm.y, 40 * std::tan(phi), 1e-9) << hour_angle;
  }
}

// With the sun in the meridian (azimuth 0) the noon shadow on a vertical
// wall facing south lies on the vertical through O, g tan(h) below O; on
// a wall declining by D it lies on the vertical g tan(D) to the side,
// whatever the altitude.
TEST(PlanarShadow, NoonShadowOnVerticalWalls) {
  for (const double d : {0.0, -30.0, 20.0}) {
    const model::Model m = Dial('v', d, 90);
    for (const double altitude : {10.0, 25.0, 42.75, 66.2}) {
      const SimulatedMark s = PlanarShadow(m, Sun(altitude, 0));
      ASSERT_TRUE(s.cast);
      EXPECT_NEAR(s.mm.x, -40 * std::tan(d * kRad), 1e-9) << d;
      if (d == 0) {
        EXPECT_NEAR(s.mm.y, -40 * std::tan(altitude * kRad), 1e-9);
      }
    }
  }
}

// No shadow with the sun below the horizon or behind the face.
TEST(PlanarShadow, NoMarkWithoutSunOnTheFace) {
  EXPECT_FALSE(PlanarShadow(Dial('h'), Sun(-2, 0)).cast);
  EXPECT_FALSE(PlanarShadow(Dial('h'), Sun(0, 0)).cast);
  EXPECT_FALSE(PlanarShadow(Dial('v', 0, 90), Sun(30, 120)).cast);
  EXPECT_FALSE(PlanarShadow(Dial('v', 0, 90), Sun(30, -95)).cast);
  EXPECT_TRUE(PlanarShadow(Dial('v', 0, 90), Sun(30, 85)).cast);
  // An east wall sees the morning sun only.
  EXPECT_TRUE(PlanarShadow(Dial('v', -90, 90), Sun(20, -100)).cast);
  EXPECT_FALSE(PlanarShadow(Dial('v', -90, 90), Sun(20, 10)).cast);
  // A dial that is not planar has no planar shadow.
  EXPECT_FALSE(PlanarShadow(Dial('z'), Sun(30, 0)).cast);
}

// The inclining kind at its limits is the horizontal and the vertical
// dial: the same instrument, whatever the kind letter.
TEST(PlanarShadow, InclinedPlaneAtItsLimits) {
  for (const bool umbrella : {false, true}) {
    model::Model h = Dial('h'), i0 = Dial('i', 0, 0), v = Dial('v', 25, 90),
                 i90 = Dial('i', 25, 90);
    for (model::Model* m : {&h, &i0, &v, &i90}) {
      m->selectors.UmbrellaFlag = umbrella ? 1 : 0;
      m->parameters.UmbrellaDiskRatio = 0.3;
    }
    for (const double az : {-60.0, 0.0, 35.0}) {
      const SunMoment sun = Sun(35, az);
      const SimulatedMark a = PlanarShadow(h, sun), b = PlanarShadow(i0, sun);
      EXPECT_NEAR(a.mm.x, b.mm.x, 1e-9);
      EXPECT_NEAR(a.mm.y, b.mm.y, 1e-9);
      if (umbrella) continue;  // an inclined umbrella's rod stands plumb
      const SimulatedMark c = PlanarShadow(v, sun), d = PlanarShadow(i90, sun);
      EXPECT_NEAR(c.mm.x, d.mm.x, 1e-9);
      EXPECT_NEAR(c.mm.y, d.mm.y, 1e-9);
    }
  }
}

// The umbrella's disk: its shadow on a plane parallel to it is a circle of
// radius r g around the shadow of the disk's centre; the edge read is the
// far side, r g farther from O than the centre's shadow.
TEST(PlanarShadow, UmbrellaEdgeLiesTheDiskRadiusBeyondTheCentreShadow) {
  for (const char kind : {'h', 'v'}) {
    model::Model plain = Dial(kind, 10, kind == 'v' ? 90 : 0);
    model::Model umbrella = plain;
    umbrella.selectors.UmbrellaFlag = 1;
    umbrella.parameters.UmbrellaDiskRatio = 0.35;
    for (const double az : {-40.0, 5.0, 50.0}) {
      const SunMoment sun = Sun(28, az);
      const Point c = PlanarShadow(plain, sun).mm;
      const Point e = PlanarShadow(umbrella, sun).mm;
      const double rc = std::hypot(c.x, c.y), re = std::hypot(e.x, e.y);
      EXPECT_NEAR(re, rc + 0.35 * 40, 1e-9) << kind << az;
      EXPECT_NEAR(c.x * e.y - c.y * e.x, 0, 1e-6) << "same ray from O";
    }
  }
}

// An inclined umbrella dial: a plumb rod of height g with a level disk.
// The far rim point of the disk, r g from the rod's tip towards the
// shadow, casts its shadow where a plumb nodus g + r g tan(h) high would:
// on a face sloping towards the sun, the rim's shadow meets the face at a
// point whose height above O is zero.
TEST(PlanarShadow, InclinedUmbrellaRimShadowLiesOnTheFace) {
  model::Model m = Dial('i', -20, 30);
  m.selectors.UmbrellaFlag = 1;
  m.parameters.UmbrellaDiskRatio = 0.3;
  const double i = 30 * kRad, d = -20 * kRad;
  for (const double az : {-50.0, -20.0, 10.0}) {
    const double h = 40 * kRad, a = az * kRad;
    const SimulatedMark s = PlanarShadow(m, Sun(40, az));
    ASSERT_TRUE(s.cast);
    // Back to space: x right, y up the slope (south, west, up).
    const double px = s.mm.x * std::sin(d) - s.mm.y * std::cos(i) * std::cos(d);
    const double py =
        -s.mm.x * std::cos(d) - s.mm.y * std::cos(i) * std::sin(d);
    const double pz = s.mm.y * std::sin(i);
    // The rim point: level, 12 mm from the top of the 40 mm rod, away
    // from the sun.
    const double rx = -12 * std::cos(a), ry = -12 * std::sin(a), rz = 40;
    // The shadow point lies on the ray from the rim point away from the
    // sun: the difference is parallel to the sun direction.
    const double sx = std::cos(h) * std::cos(a), sy = std::cos(h) * std::sin(a),
                 sz = std::sin(h);
    const double ux = rx - px, uy = ry - py, uz = rz - pz;
    const double cross =
        std::hypot(uy * sz - uz * sy, uz * sx - ux * sz, ux * sy - uy * sx);
    EXPECT_NEAR(cross, 0, 1e-9) << az;
    EXPECT_GT(ux * sx + uy * sy + uz * sz, 0) << "the rim is sunward";
  }
}

// The drawing's gnomon: GnomonHeight times Zoom to 0.01 mm, at least 5 mm.
TEST(PlanarShadow, GnomonOfTheDrawing) {
  model::Model m = Dial('h');
  m.window.Zoom = 2;
  EXPECT_DOUBLE_EQ(PlanarDrawnGnomonMm(m), 80);
  const SimulatedMark s = PlanarShadow(m, Sun(45, 0));
  EXPECT_NEAR(s.mm.y, 80, 1e-9);
  m.parameters.GnomonHeight = 4;
  m.window.Zoom = 1;
  EXPECT_DOUBLE_EQ(PlanarDrawnGnomonMm(m), 5);
  m.parameters.GnomonHeight = 35.123;
  EXPECT_DOUBLE_EQ(PlanarDrawnGnomonMm(m), 35.12);
  m.window.Zoom = 0;  // unset: 1
  EXPECT_DOUBLE_EQ(PlanarDrawnGnomonMm(m), 35.12);
}

}  // namespace
}  // namespace lumtar::dials
