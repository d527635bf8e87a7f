/*
 * Spherical trigonometry for sundial hour systems, working in degrees throughout. The three
 * sun-position functions share one pattern. Each first takes the declination at local apparent
 * noon and derives that day's semi-diurnal arc from it. It then turns the hour number n into a
 * local apparent time and asks astro::SunPosition for the sun's place at that time. Interpolate is
 * the stateful part: it moves the caller's second point forward on each call.
 */
#include "output/hour_systems.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumtar::output {
namespace {

constexpr double kRad = std::numbers::pi / 180;

double SinD(double x) { return std::sin(x * kRad); }
double CosD(double x) { return std::cos(x * kRad); }

// Local apparent time: the site's own meridian as zone, no equation of
// time.
astro::SunPlace ApparentSun(int year, int day, double t, double latitude,
                            double longitude) {
  return astro::SunPosition(year, day, t, latitude, longitude, longitude,
                            false);
}

}  // namespace

Rotated SphericalRotate(double a, double b, double c) {
  const double s = SinD(c) * CosD(a) - CosD(c) * SinD(a) * CosD(b);
  // Rounding can push |s| to 1 or just beyond, where asin would return NaN, so such values are
  // clamped to ±90.
  const double u =
      std::fabs(s) >= 1 ? std::copysign(90.0, s) : std::asin(s) / kRad;
  const double v = astro::Atan2Deg(
      SinD(a) * SinD(b), CosD(c) * CosD(a) + SinD(a) * SinD(c) * CosD(b));
  const double w = astro::Atan2Deg(
      CosD(c) * SinD(b), SinD(c) * SinD(a) + CosD(c) * CosD(a) * CosD(b));
  return {u, v, w};
}

double SemiDiurnalArc(double latitude, double declination) {
  return astro::SemiDiurnalArcOfProduct(-std::tan(latitude * kRad) *
                                        std::tan(declination * kRad));
}

astro::AltAz TemporalHourAltAz(double n, double latitude, double declination) {
  const double h0 = SemiDiurnalArc(latitude, declination);
  // The hour angle (n - 6) * h0 / 6 splits daylight into twelve equal parts. With h0 = 105, n = 0
  // gives -105 (sunrise), n = 6 gives 0 (noon) and n = 12 gives +105 (sunset).
  return astro::AltAzFromHourAngle(latitude, declination, (n - 6) * h0 / 6);
}

astro::AltAz TemporalHourSunPosition(int year, int day, double longitude,
                                     double latitude, double n) {
  const double dec =
      ApparentSun(year, day, 12, latitude, longitude).declination_deg;
  const double h0 = SemiDiurnalArc(latitude, dec);
  // A temporal hour spans h0 / 6 degrees of hour angle, and 15 degrees make one clock hour, so it
  // lasts h0 / 90 hours. With h0 = 90, n = 0 gives 12 - 6 = 6 o'clock.
  const astro::SunPlace p =
      ApparentSun(year, day, 12 - (6 - n) * h0 / 90, latitude, longitude);
  return {p.altitude_deg, p.azimuth_deg};
}

astro::AltAz HourSystemSunPosition(int year, int day, bool babylonian,
                                   double longitude, double latitude,
                                   double n) {
  const double dec =
      ApparentSun(year, day, 12, latitude, longitude).declination_deg;
  const double r = SemiDiurnalArc(latitude, dec) / 15;
  // r is half the day length in hours, so |12 - r| is the time of sunrise and |r - 12| its
  // distance from noon. With r = 7, n = 20 gives 20 - 5 = 15 on the non-Babylonian branch.
  const double t =
      babylonian ? std::fabs(12 - r) - (24 - n) : n - std::fabs(r - 12);
  const astro::SunPlace p = ApparentSun(year, day, t, latitude, longitude);
  return {p.altitude_deg, p.azimuth_deg};
}

double Interpolate(double x1, double y1, double& x2, double& y2, double x) {
  // The result is the straight line through both points, evaluated at x; if x1 and x2 lie within
  // 1e-5 of each other, it returns y1 rather than dividing by nearly zero. The new point then
  // replaces (x2, y2), so the caller's next call carries on from it.
  const double y =
      std::fabs(x2 - x1) <= 1e-5 ? y1 : y1 + (y2 - y1) / (x2 - x1) * (x - x1);
  x2 = x;
  y2 = y;
  return y;
}

}  // namespace lumtar::output
