// Sunrise and sunset over a skyline, against the hour-angle formula.
#include "terrain/skyline_rise_set.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astro/calendar.h"
#include "astro/rise_set.h"

namespace lumtar::terrain {
namespace {

constexpr double kDeg = 3.14159265358979323846 / 180;

HorizonProfile Level(double elevation) {
  HorizonProfile p;
  for (ProfileEntry& e : p.entries) e.elevation_deg = elevation;
  return p;
}

TEST(SkylineRiseSet, LevelSkylineAtTenDegreesAtTheEquinox) {
  // 20 March 2020, 47.25 N 9.59 E, zone time UT+1. The limb clears a 10
  // degree skyline when the centre is 16' lower, less Bennett's refraction
  // cot(10 + 7.31/14.4) arcmin. With the declination near 0 the hour
  // angle is cos H = sin h / cos(latitude); the equation of time that day
  // is -7.6 min (almanac), the longitude 21.6 min east of the zone meridian.
  const double h =
      10 - 16.0 / 60 - 1 / std::tan((10 + 7.31 / 14.4) * kDeg) / 60;
  const double hours =
      std::acos(std::sin(h * kDeg) / std::cos(47.25 * kDeg)) / kDeg / 15;
  const double shift = (7.6 + (15 - 9.59) * 4) / 60;
  const SkylineDay d = SkylineRiseSet(
      Level(10), 2020, astro::DayOfYear(2020, 3, 20), 47.25, -9.59, -15);
  ASSERT_TRUE(d.rise_found && d.set_found);
  EXPECT_NEAR(d.rise, 12 - hours + shift, 1.0 / 60);
  EXPECT_NEAR(d.set, 12 + hours + shift, 1.0 / 60);
  EXPECT_FALSE(d.up_at_midnight);
  EXPECT_FALSE(d.never_up);
}

TEST(SkylineRiseSet, LevelSkylineAtZeroIsTheUsualSunriseAndSunset) {
  const astro::DayRiseSet usual = astro::RiseSetForDay(
      21, 6, 2020, 47.25, -9.59, -15, astro::TwilightKind::kCivil,
      texts::Language::kEnglish);
  const SkylineDay d = SkylineRiseSet(
      Level(0), 2020, astro::DayOfYear(2020, 6, 21), 47.25, -9.59, -15);
  ASSERT_TRUE(usual.sun.rise_found && usual.sun.set_found);
  ASSERT_TRUE(d.rise_found && d.set_found);
  EXPECT_NEAR(d.rise, usual.sun.rising, 1.0 / 60);
  EXPECT_NEAR(d.set, usual.sun.setting, 1.0 / 60);
}

TEST(SkylineRiseSet, MountainInTheEastDelaysOnlyTheRise) {
  HorizonProfile p = Level(0);
  // A 20-degree range between azimuth -130 and -50 (east).
  for (ProfileEntry& e : p.entries)
    if (e.azimuth_deg >= -130 && e.azimuth_deg <= -50) e.elevation_deg = 20;
  const int day = astro::DayOfYear(2020, 6, 21);
  const SkylineDay flat =
      SkylineRiseSet(Level(0), 2020, day, 47.25, -9.59, -15);
  const SkylineDay d = SkylineRiseSet(p, 2020, day, 47.25, -9.59, -15);
  EXPECT_GT(d.rise, flat.rise + 1.5);
  EXPECT_NEAR(d.set, flat.set, 1e-6);
}

TEST(SkylineRiseSet, PolarNightAndMidnightSun) {
  const SkylineDay night =
      SkylineRiseSet(Level(0), 2020, astro::DayOfYear(2020, 12, 21), 80, 0, 0);
  EXPECT_TRUE(night.never_up);
  EXPECT_FALSE(night.rise_found || night.set_found);
  const SkylineDay midnight_sun =
      SkylineRiseSet(Level(0), 2020, astro::DayOfYear(2020, 6, 21), 80, 0, 0);
  EXPECT_TRUE(midnight_sun.up_at_midnight);
  EXPECT_FALSE(midnight_sun.rise_found || midnight_sun.set_found);
}

}  // namespace
}  // namespace lumtar::terrain
