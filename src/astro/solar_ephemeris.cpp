#include "astro/solar_ephemeris.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "astro/calendar.h"
#include "astro/format.h"
#include "astro/pascal_math.h"

namespace lumtar::astro {
namespace {

// The reals of the ephemeris: long double, the x87 extended format that
// the processor computes in hardware. WebAssembly has no extended format;
// there long double is a 128-bit type done in software, which made every
// dial several times slower to draw, so the browser build computes in
// double and keeps the digits of the two steps whose size needs more than
// double's 53 bits: the day count of the instant (CenturiesSinceJ2000) and
// the integer-rate products of up to 1.8e5 degrees (ReducedProduct).
#if defined(__EMSCRIPTEN__)
using Real = double;
#else
using Real = long double;
#endif
constexpr bool kDoubleOnly = std::is_same_v<Real, double>;

// A constant of the theory in the ephemeris's reals.
constexpr Real R(long double v) { return static_cast<Real>(v); }

// Julian centuries since J2000.0 of day count `x` of `year`. In double the
// whole days are taken first, exactly, so that x loses no digits to the
// large day number.
Real CenturiesSinceJ2000(int year, double x) {
  if constexpr (kDoubleOnly) {
    return (JulianDayNumber(1, 1, year) - 2451546.0 + x) / 36525.0;
  } else {
    return (static_cast<long double>(JulianDayNumber(1, 1, year)) + x - 1 -
            2451545.0L) /
           36525.0L;
  }
}

// `rate` x `t` degrees, reduced into [0, 360]. In double the product's
// rounding error, exact by a fused multiply-add, is added back after the
// reduction, where the small angle has the digits to hold it.
Real ReducedProduct(Real rate, Real t) {
  const Real p = rate * t;
  if constexpr (kDoubleOnly) {
    return ReduceDegrees(p) + std::fma(rate, t, -p);
  } else {
    return ReduceDegrees(p);
  }
}

// An angle in degrees brought into -45..45 by whole quarter turns, in
// radians, with the number of quarter turns modulo 4. Subtracting a
// multiple of 90 from a long double of this size is exact, and the library
// then takes its short path instead of reducing a radian argument beyond
// pi/4 by its slow, exact method (most of this function's cost). The
// quarter turns are counted in double: the long double rounding functions
// switch the floating-point environment and cost more than the sine
// itself; any whole number near the quotient serves.
struct QuarterReduced {
  Real x;
  int quadrant;
};
QuarterReduced ReduceToQuarter(Real deg) {
  const Real quarters = std::floor(static_cast<double>(deg) / 90 + 0.5);
  return {(deg - 90 * quarters) * R(kRadPerDegL),
          static_cast<int>(static_cast<long long>(quarters) & 3)};
}

// Sine and cosine of an angle in degrees, in extended precision.
struct SinCosL {
  Real sin, cos;
};
SinCosL SinCosDegL(Real deg) {
  const QuarterReduced r = ReduceToQuarter(deg);
  const Real s = std::sin(r.x), c = std::cos(r.x);
  switch (r.quadrant) {
    case 1:
      return {c, -s};
    case 2:
      return {-s, -c};
    case 3:
      return {-c, s};
    default:
      return {s, c};
  }
}
// The sine alone, for the angles whose cosine is not needed.
Real SinL(Real deg) {
  const QuarterReduced r = ReduceToQuarter(deg);
  switch (r.quadrant) {
    case 1:
      return std::cos(r.x);
    case 2:
      return -std::sin(r.x);
    case 3:
      return -std::cos(r.x);
    default:
      return std::sin(r.x);
  }
}
Real AtanDegL(Real v) { return std::atan(v) / R(kRadPerDegL); }

}  // namespace

SolarState SolarEphemeris(int year, double x) {
  // Julian centuries since J2000.0 of the instant.
  const Real t = CenturiesSinceJ2000(year, x);

  // Mean anomaly: the integer-rate part is reduced first to keep precision.
  Real m = ReducedProduct(R(35999.0L), t);
  m = ReduceDegrees(m + R(357.5291L) +
                    t * (R(0.0503L) - t * (R(1.559e-4L) + R(4.8e-7L) * t)));

  // Longitude of the ascending node of the moon's orbit. (Each sine and
  // cosine below is taken once and kept: the long-double trigonometry is
  // most of the cost of this function.)
  const Real omega =
      R(125.04452L) - R(1934.136261L) * t + R(0.0020708L) * t * t;
  const SinCosL omega_sc = SinCosDegL(omega);
  const Real sin_omega = omega_sc.sin;

  // Apparent obliquity.
  const Real eps =
      R(23.43929111L) - R(0.013004167L) * t + R(0.00256L) * omega_sc.cos;
  const SinCosL eps_sc = SinCosDegL(eps);
  const Real sin_eps = eps_sc.sin, cos_eps = eps_sc.cos;

  // Mean longitude, again with the integer rate reduced first.
  Real l0 = ReducedProduct(R(36000.0L), t);
  l0 = ReduceDegrees(l0 + R(280.4664567L) +
                     t * (R(0.76982772L) + R(3.032e-4L) * t));

  // Equation of centre.
  const Real ceq =
      SinL(m) * (R(1.9146L) - t * (R(0.004817L) + R(1.4e-5L) * t)) +
      SinL(2 * m) * (R(0.019993L) - R(1.01e-4L) * t) + R(2.9e-4L) * SinL(3 * m);

  // Apparent longitude (aberration and nutation).
  const Real lambda = l0 + ceq - R(0.00569L) - R(0.00478L) * sin_omega;
  const SinCosL lambda_sc = SinCosDegL(lambda);
  const Real sin_lambda = lambda_sc.sin;

  // Declination.
  const Real s = sin_lambda * sin_eps;
  const Real decl = AtanDegL(s / std::sqrt(1 - s * s));

  // Right ascension, in the half-circle of the longitude.
  Real alpha = AtanDegL(cos_eps * sin_lambda / lambda_sc.cos);
  if (alpha < 0) alpha += 180;
  if (s < 0) alpha += 180;

  // Nutation in longitude, then the equation of time.
  const Real dpsi = -R(0.00477778L) * sin_omega - R(3.6667e-4L) * SinL(2 * l0);
  Real e = dpsi * cos_eps + (l0 - R(0.0057183L) - alpha);
  // Near the March equinox L0 and alpha lie on opposite sides of 0/360 and
  // the raw difference is about 358 degrees; this wrap brings it back.
  for (int k = 0; k < 8 && e > 180; ++k) e -= 360;
  for (int k = 0; k < 8 && e < -180; ++k) e += 360;

  return {static_cast<double>(decl), static_cast<double>(e),
          static_cast<double>(cos_eps), static_cast<double>(sin_eps),
          static_cast<double>(ReduceDegrees(lambda))};
}

ZodiacTable ZodiacDeclinations(int year) {
  // Day 80 of the year, near the March equinox.
  const long double t = (static_cast<long double>(JulianDayNumber(1, 1, year)) +
                         80 - 1 - 2451545.0L) /
                        36525.0L;
  ZodiacTable z{};
  const long double eps = 23.43929111L - 0.013004167L * t;
  z.obliquity_deg = static_cast<double>(eps);
  z.obliquity_display_deg = RoundHalfEven(static_cast<double>(eps * 100)) / 100;
  for (int i = 0; i < 37; ++i) {
    const double s = std::sin(static_cast<double>(eps) * kRadPerDeg) *
                     std::sin((90.0 + 5.0 * i) * kRadPerDeg);
    z.by_longitude[i] = std::asin(std::clamp(s, -1.0, 1.0)) * kDegPerRad;
  }
  z.by_longitude[18] = 0.0;
  for (int k = 0; k < 7; ++k) z.zodiac7[k] = z.by_longitude[36 - 6 * k];
  return z;
}

namespace {

// Coefficients of the equation of time as a series in the true longitude L,
// in seconds of time.
struct EotSeries {
  double b1, b2, b4, a1, a2;
  double Value(double l) const {
    return b1 * SinDeg(l) + b2 * SinDeg(2 * l) + b4 * SinDeg(4 * l) +
           a1 * CosDeg(l) + a2 * CosDeg(2 * l);
  }
};

double WrapHalfCircle(double a) {
  if (!std::isfinite(a)) return a;
  a = std::fmod(a, 360.0);
  if (a > 180) a -= 360;
  if (a < -180) a += 360;
  return a;
}

}  // namespace

std::vector<EotByLongitudeRow> EotByLongitudeTable(int n, int year) {
  n = std::clamp(n, 1, 360);
  const double y = year - 2000;
  const double perihelion = 102.937348 + 0.0171946 * y;
  const double eps = 23.43929 - 1.3e-4 * y;
  const double ecc = 0.016708634 - 4.2036e-7 * y;

  const double k = 43200.0 / static_cast<double>(kPiL);
  const double tq = TanDeg(eps / 2);
  const EotSeries series{
      2 * ecc * CosDeg(perihelion) * k,
      (0.75 * ecc * ecc * CosDeg(2 * perihelion) + tq * tq) * k,
      -0.5 * tq * tq * tq * tq * k,
      -2 * ecc * SinDeg(perihelion) * k,
      -0.75 * ecc * ecc * SinDeg(2 * perihelion) * k,
  };

  std::vector<EotByLongitudeRow> rows(n + 1);
  for (int i = 0; i <= n; ++i) {
    EotByLongitudeRow& r = rows[i];
    const double l = 360.0 / n * i;
    r.longitude_deg = l;
    r.declination_deg = RoundHalfEven(std::asin(std::clamp(
                                          SinDeg(l) * SinDeg(eps), -1.0, 1.0)) *
                                      kDegPerRad * 1000) /
                        1000;
    const double eot1 = series.Value(l);
    r.eot_text = FormatFixed(7, 1, RoundHalfEven(eot1 * 10) / 10);
    r.eot_seconds = static_cast<int>(RoundHalfEven(eot1));
    r.eot_min_sec = FormatSecondsMinSec(r.eot_seconds);

    // Comparison: Kepler's equation solved for the same true longitude.
    const double v = 180 - perihelion + l;
    const double ecc_anomaly =
        2 * std::atan(std::sqrt((1 - ecc) / (1 + ecc)) * TanDeg(v / 2)) *
        kDegPerRad;
    double alpha = std::atan(CosDeg(eps) * TanDeg(l)) * kDegPerRad;
    if (l <= 90) {
      if (alpha < 0) alpha = 360 - alpha;
    } else if (l <= 180) {
      if (alpha <= 0) alpha += 180;
    } else if (l <= 270) {
      if (alpha > 0) alpha += 180;
    } else {
      if (alpha <= 0) alpha += 360;
    }
    alpha = ReduceDegrees(alpha);
    const double mean_anomaly =
        ecc_anomaly - ecc * SinDeg(ecc_anomaly) * kDegPerRad;
    const double cmp =
        WrapHalfCircle(mean_anomaly - alpha - (180 - perihelion));
    r.comparison_text = FormatFixed(7, 1, RoundHalfEven(cmp * 240 * 10) / 10);

    // Symmetric partner: longitude 180 - L has the same declination.
    int partner = n / 2 - i;
    if (partner < 0) partner += n;
    const double eot2 = RoundHalfEven(series.Value(360.0 / n * partner));
    const int half =
        static_cast<int>(RoundHalfEven(std::fabs(eot1 - eot2) / 2));
    r.symmetric_correction = RoundHalfEven(eot1) > eot2 ? half : -half;
    r.symmetric_error =
        static_cast<int>(RoundHalfEven(std::fabs(eot1 + eot2) / 2));
  }
  return rows;
}

}  // namespace lumtar::astro
