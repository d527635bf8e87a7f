// The two instruments of the Sawyer page in 3-D, for `lumtar-cli verify`
// and the window's "Sun's shadow". Vectors in a local frame (east, north,
// up); the southern instrument is the mirror image of the northern one
// (north reversed), and so is its drawing.
#include <cmath>

#include "astro/pascal_math.h"
#include "astro/sun_position.h"
#include "dials/kit/vec3.h"
#include "dials/sawyer/peaucellier_dial.h"
#include "dials/sawyer/sawyer_decliner.h"
#include "dials/sawyer/sawyer_peaucellier.h"

namespace lumtar::dials {

using astro::CosDeg;
using astro::kDegPerRad;
using astro::SinDeg;

namespace {

// The direction towards the sun (unit; kit/vec3.h, x east, y north, z
// up), north reversed in the southern hemisphere.
Vec SunVector(const SunMoment& sun, int hemisphere) {
  const double h = sun.altitude_deg, a = sun.azimuth_deg;
  // Azimuth 0 south, west positive.
  return {-CosDeg(h) * SinDeg(a), -hemisphere * CosDeg(h) * CosDeg(a),
          SinDeg(h)};
}

}  // namespace

SimulatedMark SawyerShadow(const model::Model& model, const SunMoment& sun) {
  if (SawyerPageRefused(model) || !(sun.altitude_deg > 0)) return {};
  const SawyerGeometry g = MakeSawyerGeometry(model);
  const double phi = g.latitude_abs;
  // The cone: apex at the origin, its axis from the apex towards the
  // depressed pole, half opening alpha; the nodus on the axis.
  const Vec pole{0, CosDeg(phi), SinDeg(phi)};
  const Vec axis = -1.0 * pole;
  const Vec equator{0, -SinDeg(phi), CosDeg(phi)};  // upper meridian
  const Vec west{-1, 0, 0};
  const double c = g.cos_alpha, s = g.sin_alpha, L = g.nodus_mm;
  const Vec nodus = L * axis;
  const Vec to_sun = SunVector(sun, g.hemisphere);

  // The shadow ray nodus - lambda to_sun meets the cone where the angle
  // between the point and the axis is alpha: (X.a)^2 = c^2 |X|^2.
  const double k = Dot(to_sun, axis);
  const double qa = k * k - c * c;
  const double qb = -2 * L * k * s * s;
  const double qc = L * L * s * s;
  double roots[2];
  int n = 0;
  if (std::fabs(qa) < 1e-12) {
    if (std::fabs(qb) > 1e-12) roots[n++] = -qc / qb;
  } else {
    const double disc = qb * qb - 4 * qa * qc;
    if (disc < 0) return {};
    const double r = std::sqrt(disc);
    roots[n++] = (-qb - r) / (2 * qa);
    roots[n++] = (-qb + r) / (2 * qa);
  }
  double lambda = -1;
  for (int i = 0; i < n; ++i) {
    const double l = roots[i];
    if (!(l > 0)) continue;
    const Vec x = nodus - l * to_sun;
    if (Dot(x, axis) <= 0) continue;  // the other nappe
    if (lambda < 0 || l < lambda) lambda = l;
  }
  if (lambda < 0) return {};
  const Vec x = nodus - lambda * to_sun;

  // Unrolled: the distance from the apex, and the angle about the axis
  // from the noon generator (which lies opposite the noon sun), positive
  // towards the afternoon, times sin(alpha).
  const double rho = std::sqrt(Dot(x, x));
  const Vec radial = x - Dot(x, axis) * axis;
  const double psi =
      std::atan2(-Dot(radial, west), -Dot(radial, equator)) * kDegPerRad;
  double theta = s * psi;
  if (g.mode == 3) {
    // The hour disc is turned by the day's equation of time.
    const auto& p = model.parameters;
    const double e =
        astro::SunPosition(sun.year, sun.day, sun.zone_time, p.Latitude,
                           p.Longitude, p.ZoneMeridian, true)
            .eot_deg;
    theta -= g.beta * e / 15;
  }
  if (std::fabs(theta) > 89.9) return {};
  const double x_mm = g.hemisphere * rho * SinDeg(theta);
  const double y_mm = g.centre_mm - rho * CosDeg(theta);
  return {true, {x_mm, y_mm}};
}

SimulatedMark PeaucellierShadow(const model::Model& model,
                                const SunMoment& sun) {
  if (SawyerPageRefused(model) || !(sun.altitude_deg > 0)) return {};
  const PeaucellierGeometry g = MakePeaucellierGeometry(model);
  const Vec to_sun = SunVector(sun, g.hemisphere);
  // The shadow of the vertical pointer on the plate, in the plate's axes
  // of the northern instrument: x north (towards the noon shadow), y west.
  const double dx = -to_sun.y;
  const double dy = to_sun.x;
  if (std::fabs(dy) < 1e-12) return {};
  // The date line of the sun's declination on the side the shadow falls.
  const double r = g.Radius(sun.declination_deg);
  const double lambda = r / std::fabs(dy);
  const double x = lambda * dx;
  const double y = (dy > 0 ? r : -r) * g.hemisphere;
  const Rect& pl = g.plate;
  if (x < pl.left || x > pl.right || y < pl.bottom || y > pl.top) return {};
  return {true, {x, y}};
}

}  // namespace lumtar::dials
