#include "terrain/skyline_rise_set.h"

#include <cmath>
#include <numbers>

#include "astro/sun_position.h"

namespace lumtar::terrain {
namespace {

constexpr double kSemidiameter = 16.0 / 60;  // degrees
constexpr int kSteps = 720;                  // every 2 minutes
constexpr int kBisections = 40;

}  // namespace

double LimbOnSkylineAltitude(double skyline_deg) {
  constexpr double kDeg = std::numbers::pi / 180;
  // Below about -4 degrees Bennett's formula has no meaning; the skyline of
  // a profile is at least -1.3 degrees.
  const double e = std::max(skyline_deg, -1.3);
  const double refraction =
      1.0 / std::tan((e + 7.31 / (e + 4.4)) * kDeg) / 60;  // degrees
  return e - kSemidiameter - refraction;
}

SkylineDay SkylineRiseSet(const HorizonProfile& profile, int year, int day,
                          double latitude, double longitude,
                          double zone_meridian) {
  // Height of the sun's upper limb over the skyline at zone time t.
  const auto clearance = [&](double t) {
    const astro::SunPlace s = astro::SunPosition(
        year, day, t, latitude, longitude, zone_meridian, true);
    return s.altitude_deg -
           LimbOnSkylineAltitude(profile.ElevationAt(s.azimuth_deg));
  };
  const auto refine = [&](double a, double b, bool rising) {
    for (int i = 0; i < kBisections; ++i) {
      const double m = 0.5 * (a + b);
      if ((clearance(m) > 0) == rising) {
        b = m;
      } else {
        a = m;
      }
    }
    return 0.5 * (a + b);
  };
  SkylineDay result;
  double t0 = 0, c0 = clearance(0);
  result.up_at_midnight = c0 > 0;
  bool ever_up = c0 > 0;
  for (int i = 1; i <= kSteps; ++i) {
    const double t1 = 24.0 * i / kSteps;
    const double c1 = clearance(t1);
    ever_up = ever_up || c1 > 0;
    if (c0 <= 0 && c1 > 0 && !result.rise_found) {
      result.rise_found = true;
      result.rise = refine(t0, t1, true);
    }
    if (c0 > 0 && c1 <= 0) {
      result.set_found = true;
      result.set = refine(t0, t1, false);
    }
    t0 = t1;
    c0 = c1;
  }
  result.never_up = !ever_up;
  return result;
}

}  // namespace lumtar::terrain
