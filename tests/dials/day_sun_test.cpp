// The interpolated sun of a day against the ephemeris at every instant.
#include "dials/kit/day_sun.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lumtar::dials {
namespace {

TEST(DaySun, FollowsTheEphemerisWithinATenThousandthOfASecondOfArc) {
  // The claim of the header: declination and equation of time within 1e-5
  // degrees of astro::SunPosition, for clock times a little beyond the day
  // as the time shift of an inclined plane asks; altitude and azimuth then
  // agree as closely.
  double worst = 0;
  for (int year : {1400, 2020, 2480}) {
    for (double zone : {-15.0, 0.0, 120.0}) {
      for (int day = 1; day <= 366; day += 5) {
        const DaySun sun(year, day, zone);
        for (double t = -3; t <= 27; t += 0.75) {
          for (bool eot : {false, true}) {
            const astro::SunPlace a = sun.At(t, 47.25, -9.59, eot);
            const astro::SunPlace b =
                astro::SunPosition(year, day, t, 47.25, -9.59, zone, eot);
            worst = std::max({worst,
                              std::fabs(a.declination_deg - b.declination_deg),
                              std::fabs(a.eot_deg - b.eot_deg)});
            EXPECT_NEAR(a.altitude_deg, b.altitude_deg, 2e-5);
            EXPECT_NEAR(a.azimuth_deg, b.azimuth_deg, 2e-5);
          }
        }
      }
    }
  }
  EXPECT_LT(worst, 1e-5);
}

// The table of days shares the ephemeris of an instant between a day's
// 24 h and the next day's 0 h: every day, in whatever order the days are
// asked for, is still exactly the day made on its own, and the noon
// declination is that day's.
TEST(SunDays, SharedInstantsGiveExactlyTheDaysMadeAlone) {
  for (double zone : {-15.0, -9.55, 0.0, 75.0}) {
    SunDays days(2020, zone);
    const int order[] = {40, 42, 41, 39, 43, 1, 0, 2, 366, 365, 100, 101};
    for (int day : order) {
      const double noon = days.NoonDeclination(day);
      const DaySun shared = days.Day(day);
      const DaySun alone(2020, day, zone);
      for (double t : {0.0, 5.5, 12.0, 19.25, 24.0}) {
        const astro::SunPlace a = shared.At(t, 47.25, -9.59, true);
        const astro::SunPlace b = alone.At(t, 47.25, -9.59, true);
        ASSERT_EQ(a.declination_deg, b.declination_deg) << zone << " " << day;
        ASSERT_EQ(a.eot_deg, b.eot_deg) << zone << " " << day;
        ASSERT_EQ(a.altitude_deg, b.altitude_deg);
        ASSERT_EQ(a.azimuth_deg, b.azimuth_deg);
      }
      EXPECT_EQ(noon, alone.Declination(12)) << zone << " " << day;
    }
  }
}

}  // namespace
}  // namespace lumtar::dials
