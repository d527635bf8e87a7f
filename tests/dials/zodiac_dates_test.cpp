#include "dials/kit/zodiac_dates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "astro/calendar.h"
#include "model/model.h"

namespace lumtar::dials {
namespace {

constexpr double kRad = std::numbers::pi / 180;

// A second computation of the sun's apparent ecliptic longitude (degrees,
// unreduced) at Julian date `jd`: mean longitude and mean anomaly, the
// equation of centre, and the corrections for nutation and aberration of
// the standard low-precision solar theory.
double ApparentLongitude(double jd) {
  const double t = (jd - 2451545.0) / 36525;
  const double l0 = 280.46646 + t * (36000.76983 + t * 0.0003032);
  const double m = (357.52911 + t * (35999.05029 - t * 0.0001537)) * kRad;
  const double c = (1.914602 - t * (0.004817 + t * 0.000014)) * std::sin(m) +
                   (0.019993 - t * 0.000101) * std::sin(2 * m) +
                   0.000289 * std::sin(3 * m);
  const double omega = (125.04 - 1934.136 * t) * kRad;
  return l0 + c - 0.00569 - 0.00478 * std::sin(omega);
}

// The instant (Julian date) within `year` at which the longitude reaches
// `target` (mod 360): a daily scan for the step that passes it, then
// bisection on the longitude to a millionth of a day.
double Ingress(int year, double target) {
  const double jd0 = astro::JulianDayNumber(1, 1, year) - 0.5;  // 0 h UT
  const auto beyond = [&](double jd) {
    return std::remainder(ApparentLongitude(jd) - target, 360.0);
  };
  for (int d = 0; d < 366; ++d) {
    double lo = jd0 + d, hi = lo + 1;
    if (!(beyond(lo) < 0 && beyond(hi) >= 0)) continue;
    while (hi - lo > 1e-6) {
      const double mid = 0.5 * (lo + hi);
      (beyond(mid) < 0 ? lo : hi) = mid;
    }
    return hi;
  }
  return std::nan("");
}

// The day count (1 = 1 January) of the civil day in the zone's time in
// which an instant falls; the zone meridian is west positive.
int ZoneDay(int year, double jd, double zone_meridian) {
  const double zone = jd - zone_meridian / 360;
  const double jd0 = astro::JulianDayNumber(1, 1, year) - 0.5;
  return static_cast<int>(std::floor(zone - jd0)) + 1;
}

// Each sign's day against the independent longitude, for years across
// the supported range and zones east and west of Greenwich. An ingress
// within two minutes of the zone's midnight is left out: the two
// longitudes may differ by that much.
TEST(ZodiacEntryDays, MatchTheDayOfTheIngressInZoneTime) {
  int compared = 0;
  for (int year : {1600, 1900, 2020, 2021, 2024, 2100, 2450})
    for (double zone : {-15.0, 0.0, -30.0, 75.0, -120.0}) {
      const std::array<int, 12> days = ZodiacEntryDays(year, zone);
      for (int sign = 0; sign < 12; ++sign) {
        const double jd = Ingress(year, 30.0 * sign);
        ASSERT_TRUE(std::isfinite(jd));
        const double local = jd - zone / 360 + 0.5;  // zone midnights whole
        const double from_midnight = local - std::round(local);
        if (std::fabs(from_midnight) < 2.0 / 1440) continue;
        EXPECT_EQ(days[static_cast<std::size_t>(sign)], ZoneDay(year, jd, zone))
            << year << " zone " << zone << " sign " << sign;
        ++compared;
      }
    }
  EXPECT_GT(compared, 400);
}

// The day is that of the ingress, not the first noon after it: in 2020
// the sun entered Taurus on 19 April at about 14:48 UT and Scorpio on
// 22 October at about 22:58 UT, which is already 23 October two hours
// east of Greenwich.
TEST(ZodiacEntryDays, LegendNamesTheDayOfTheIngress) {
  model::Model m;
  m.Language = texts::Language::kEnglish;
  m.parameters.Year = 2020;
  m.parameters.ZoneMeridian = -15;
  auto legend = ZodiacEntryLegend(m);
  ASSERT_EQ(legend.size(), 12u);
  EXPECT_EQ(legend[0].first, "^");
  EXPECT_EQ(legend[1].second, "= Taurus  (19.4. -)");
  EXPECT_EQ(legend[7].second, "= Scorpio  (22.10. -)");
  m.parameters.ZoneMeridian = -30;
  legend = ZodiacEntryLegend(m);
  EXPECT_EQ(legend[7].second, "= Scorpio  (23.10. -)");
}

}  // namespace
}  // namespace lumtar::dials
