#include "dials/azimuthal/azimuthal_simulator.h"

#include <cmath>

#include "astro/pascal_math.h"
#include "dials/azimuthal/azimuthal_construction.h"
#include "dials/kit/vec3.h"

namespace lumtar::dials {

namespace {

using astro::CosDeg;
using astro::SinDeg;

// Vectors (kit/vec3.h) in the horizon frame: x south, y west, z up.
Vec Direction(double altitude, double azimuth) {
  return {CosDeg(altitude) * CosDeg(azimuth),
          CosDeg(altitude) * SinDeg(azimuth), SinDeg(altitude)};
}

// Where the line through a and b meets the level plane of height 0.
Vec OnDisc(Vec a, Vec b) {
  const double t = a.z / (a.z - b.z);
  return a + t * (b - a);
}

}  // namespace

SimulatedMark AzimuthalShadow(const model::Model& model, const SunMoment& sun) {
  SimulatedMark mark;
  if (model.DialKind != 'a') return mark;
  if (!(sun.altitude_deg > 0 && sun.altitude_deg < 89)) return mark;
  const AzimuthalScale scale = AzimuthalScaleOf(model);
  const Vec to_sun = Direction(sun.altitude_deg, sun.azimuth_deg);
  const bool dome = !scale.date_circles && scale.spacing == 1;

  // The direction read on the disc, level, in (south, west).
  double ds, dw;
  if (dome) {
    const Vec up{0, 0, 1};
    const Vec normal = to_sun + up;  // halves the angle; its length is moot
    ds = normal.x;
    dw = normal.y;
  } else {
    const Vec tip{0, 0, 100};
    const Vec shadow = OnDisc(tip, tip - to_sun);
    ds = shadow.x;
    dw = shadow.y;
  }
  const double len = std::hypot(ds, dw);
  if (!(len > 1e-12)) return mark;
  ds /= len;
  dw /= len;

  // The engraved scale.
  double r;
  if (scale.date_circles) {
    r = scale.zodiac ? scale.DeclinationRadius(sun.declination_deg)
                     : scale.DateRadius(sun.day);
  } else if (scale.spacing == 2) {
    const Vec lowest{0, 0, -scale.R};
    const Vec on_sphere = scale.R * to_sun;
    const Vec p = OnDisc(lowest, on_sphere);
    r = std::hypot(p.x, p.y);
  } else if (scale.spacing == 3) {
    const Vec on_sphere = scale.R * to_sun;
    r = std::hypot(on_sphere.x, on_sphere.y);
  } else {
    r = scale.AltitudeRadius(sun.altitude_deg);
  }

  mark.cast = true;
  mark.mm = dome ? Point{-dw * r, -ds * r} : Point{dw * r, ds * r};
  return mark;
}

}  // namespace lumtar::dials
