#include "astro/solar_ephemeris.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astro/calendar.h"
#include "astro/pascal_math.h"

namespace lumtar::astro {
namespace {

struct EphemerisCase {
  int year;
  double x;
  double declination, eot, obliquity;
  double tol_dec, tol_eot;
  const char* why;
};
const EphemerisCase kEphemerisCases[] = {
    {2000, 1, -23.0325, -0.8251, 23.43782, 5e-5, 5e-5,
     "12 h UT 1 Jan 2000, T = 0: the documented example"},
    {1300, 1, -22.252, -2.1288, NAN, 5e-4, 5e-5,
     "1 Jan 1300 (Julian): the documented example"},
};

TEST(SolarEphemeris, DocumentedExamples) {
  for (const auto& c : kEphemerisCases) {
    const SolarState s = SolarEphemeris(c.year, c.x);
    EXPECT_NEAR(s.declination_deg, c.declination, c.tol_dec) << c.why;
    EXPECT_NEAR(s.eot_deg, c.eot, c.tol_eot) << c.why;
    if (!std::isnan(c.obliquity)) {
      EXPECT_NEAR(std::acos(s.cos_obliquity) * kDegPerRad, c.obliquity, 5e-6)
          << c.why;
    }
    EXPECT_NEAR(
        s.cos_obliquity * s.cos_obliquity + s.sin_obliquity * s.sin_obliquity,
        1, 1e-12);
  }
}

TEST(SolarEphemeris, EquationOfTimeStaysInItsBandOverAllYears) {
  // Every fifth day of every 25th year: E between about -3.9 and +4.2
  // degrees; the wrap near the March equinox must keep it there.
  double lo = 1e9, hi = -1e9;
  for (int year = 1300; year <= 2500; year += 25) {
    for (double x = 1; x <= 366; x += 5) {
      const SolarState s = SolarEphemeris(year, x);
      lo = std::min(lo, s.eot_deg);
      hi = std::max(hi, s.eot_deg);
      ASSERT_LE(std::fabs(s.declination_deg), 23.6) << year << " " << x;
    }
  }
  EXPECT_GT(lo, -4.0);
  EXPECT_LT(hi, 4.3);
  EXPECT_LT(lo, -3.4);  // the band is reached: mid-February lows
  EXPECT_GT(hi, 3.9);   // early-November highs
}

TEST(SolarEphemeris, ContinuousThroughTheEquinoxWrap) {
  // Near day 80 the raw difference of mean longitude and right ascension
  // is about 358 degrees; the wrapped E must change smoothly there (by
  // under 30 s of time per day).
  for (int year : {1300, 2020, 2500}) {
    double prev = SolarEphemeris(year, 70).eot_deg;
    for (double x = 70.25; x <= 90; x += 0.25) {
      const double e = SolarEphemeris(year, x).eot_deg;
      EXPECT_LT(std::fabs(e - prev), 0.03) << year << " " << x;
      prev = e;
    }
  }
}

// The longitude goes with the declination of the same instant (sin d =
// sin eps sin lambda), passes 0 at the March equinox (declination 0,
// rising) and grows by about a degree a day.
TEST(SolarEphemeris, LongitudeAgreesWithTheDeclination) {
  for (int year : {1300, 2020, 2500}) {
    double prev = SolarEphemeris(year, 0).longitude_deg;
    for (double x = 0.5; x <= 366; x += 0.5) {
      const SolarState s = SolarEphemeris(year, x);
      ASSERT_GE(s.longitude_deg, 0);
      ASSERT_LE(s.longitude_deg, 360);
      EXPECT_NEAR(std::sin(s.declination_deg * kRadPerDeg),
                  s.sin_obliquity * std::sin(s.longitude_deg * kRadPerDeg),
                  1e-12)
          << year << " " << x;
      const double step = std::remainder(s.longitude_deg - prev, 360.0);
      EXPECT_GT(step, 0.47) << year << " " << x;
      EXPECT_LT(step, 0.52) << year << " " << x;
      if (prev > 350 && s.longitude_deg < 10) {  // the equinox passed
        EXPECT_NEAR(s.declination_deg, 0, 0.25) << year << " " << x;
      }
      prev = s.longitude_deg;
    }
  }
}

// A second evaluation of the same series, plain: every sine and cosine is
// taken of the whole angle in radians, however large. The ephemeris brings
// its angles into -45..45 degrees before taking them (for speed); that
// may move the last bits of a result, never by more than 1e-9 degrees.
struct PlainSun {
  double declination, eot;
};
PlainSun PlainSeries(int year, double x) {
  const auto sin_l = [](long double d) { return std::sin(d * kRadPerDegL); };
  const auto cos_l = [](long double d) { return std::cos(d * kRadPerDegL); };
  const long double t = (static_cast<long double>(JulianDayNumber(1, 1, year)) +
                         x - 1 - 2451545.0L) /
                        36525.0L;
  const long double m =
      357.5291L + 35999.0L * t + t * (0.0503L - t * (1.559e-4L + 4.8e-7L * t));
  const long double omega = 125.04452L - 1934.136261L * t + 0.0020708L * t * t;
  const long double eps =
      23.43929111L - 0.013004167L * t + 0.00256L * cos_l(omega);
  const long double l0 =
      280.4664567L + 36000.0L * t + t * (0.76982772L + 3.032e-4L * t);
  const long double ceq = sin_l(m) * (1.9146L - t * (0.004817L + 1.4e-5L * t)) +
                          sin_l(2 * m) * (0.019993L - 1.01e-4L * t) +
                          2.9e-4L * sin_l(3 * m);
  const long double lambda = l0 + ceq - 0.00569L - 0.00478L * sin_l(omega);
  const long double decl = std::asin(sin_l(lambda) * sin_l(eps)) / kRadPerDegL;
  const long double alpha =
      std::atan2(cos_l(eps) * sin_l(lambda), cos_l(lambda)) / kRadPerDegL;
  const long double dpsi =
      -0.00477778L * sin_l(omega) - 3.6667e-4L * sin_l(2 * l0);
  const long double e = dpsi * cos_l(eps) + (l0 - 0.0057183L - alpha);
  return {static_cast<double>(decl),
          std::remainder(static_cast<double>(e), 360.0)};
}

TEST(SolarEphemeris, AgreesWithThePlainSeriesOverTheCenturies) {
  for (int year = 1300; year <= 2500; year += 10)
    for (double x = -0.7; x <= 367; x += 1.37) {
      const SolarState s = SolarEphemeris(year, x);
      const PlainSun p = PlainSeries(year, x);
      ASSERT_NEAR(s.declination_deg, p.declination, 1e-9) << year << " " << x;
      ASSERT_NEAR(s.eot_deg, p.eot, 1e-9) << year << " " << x;
    }
}

TEST(ZodiacDeclinations, EndsAndEquinoxEntry) {
  const ZodiacTable z = ZodiacDeclinations(2020);
  EXPECT_NEAR(z.obliquity_deg, 23.4365, 1e-3);  // mean obliquity 2020
  EXPECT_EQ(z.obliquity_display_deg, 23.44);
  EXPECT_NEAR(z.by_longitude[0], z.obliquity_deg, 1e-12);
  EXPECT_NEAR(z.by_longitude[36], -z.obliquity_deg, 1e-12);
  EXPECT_EQ(z.by_longitude[18], 0.0);
  EXPECT_EQ(z.zodiac7[0], z.by_longitude[36]);
  EXPECT_EQ(z.zodiac7[3], 0.0);
  EXPECT_EQ(z.zodiac7[6], z.by_longitude[0]);
  for (int k = 1; k < 7; ++k) EXPECT_GT(z.zodiac7[k], z.zodiac7[k - 1]);
  // 30 degrees of longitude after the solstice: asin(sin eps cos 30).
  EXPECT_NEAR(z.by_longitude[6],
              std::asin(SinDeg(z.obliquity_deg) * CosDeg(30)) * kDegPerRad,
              1e-12);
}

TEST(EotByLongitudeTable, RowsPartnersAndAgreementWithKepler) {
  const auto rows = EotByLongitudeTable(360, 2020);
  ASSERT_EQ(rows.size(), 361u);
  EXPECT_EQ(rows[90].longitude_deg, 90);
  EXPECT_EQ(rows[90].symmetric_correction, 0);  // its own partner
  for (int i = 0; i <= 360; ++i) {
    const auto& r = rows[i];
    int partner = 180 - i;
    if (partner < 0) partner += 360;
    EXPECT_NEAR(r.declination_deg, rows[partner].declination_deg, 1e-9) << i;
    // The series and the Kepler solution agree to a few seconds.
    EXPECT_NEAR(std::stod(r.eot_text), std::stod(r.comparison_text), 15) << i;
    EXPECT_EQ(r.eot_text.size(), 7u);
  }
  // At the June solstice (L = 90) the equation of time is small and
  // negative; near L = 225 (early November) it is about +16 minutes.
  EXPECT_LT(std::abs(rows[90].eot_seconds), 120);
  EXPECT_GT(rows[225].eot_seconds, 15 * 60);
}

}  // namespace
}  // namespace lumtar::astro
