/*
 * Finds where the sun stands for a clock time at a site, and derives the quantities built on that:
 * altitude and azimuth from an hour angle, the clock time of a given azimuth, the rise hour angle,
 * geometric rise and set, and the sun's incidence on a plane. SolarEphemeris supplies declination
 * and equation of time. PositionWith turns clock hours into an hour angle, and AltAzFromHourAngle
 * turns that into altitude and azimuth. TimeForAzimuth bisects over SunPosition and reports
 * trouble through ui.Message. The DegTrig overloads let callers reuse sines and cosines already
 * taken.
 */
#include "astro/sun_position.h"

#include <algorithm>
#include <cmath>

#include "astro/calendar.h"
#include "astro/format.h"
#include "astro/pascal_math.h"
#include "astro/solar_ephemeris.h"
#include "texts/pair_texts.h"
#include "texts/text_table.h"

namespace lumtar::astro {
namespace {

// arctan(num/den) in degrees, plus 180 when negative: an angle in [0, 180].
double AcuteOrObtuse(double num, double den) {
  // Adding 180 to a negative result gives an angle in [0, 180]; e.g. num 1, den -1: atan is -45,
  // plus 180 gives 135. Callers pass a square root as num, so num is never negative.
  double a = std::atan(num / den) * kDegPerRad;
  if (a < 0) a += 180;
  return a;
}

}  // namespace

AltAz AltAzFromHourAngle(double latitude, double declination,
                         double hour_angle) {
  return AltAzFromHourAngle(DegTrig(latitude), DegTrig(declination),
                            hour_angle);
}

AltAz AltAzFromHourAngle(const DegTrig& latitude, const DegTrig& declination,
                         double hour_angle) {
  double h = hour_angle;
  // Only angles beyond ±180 are wrapped; e.g. -200 stays -200 under fmod and becomes 160.
  if (std::fabs(h) > 180) {
    h = std::fmod(h, 360.0);
    if (std::fabs(h) > 180) h -= Sign(h) * 360;
  }
  const double sin_lat = latitude.sin, cos_lat = latitude.cos;
  const double sin_dec = declination.sin, cos_dec = declination.cos;
  const double cos_h = CosDeg(h);

  double s = sin_lat * sin_dec + cos_lat * cos_dec * cos_h;
  // Keeps s off exact zero, so the ratio below never divides by zero. Values pushed past ±1 by
  // rounding are pulled just inside, so sqrt(1 - s*s) stays real.
  if (std::fabs(s) < 1e-10) {
    s = (Sign(s) + 0.2) * 1e-10;
  } else if (std::fabs(s) > 1) {
    s = Sign(s) * 0.9999999999;
  }
  // Zenith distance in [0, 180].
  const double z = AcuteOrObtuse(std::sqrt(1 - s * s), s);

  double azimuth = 0;
  // At the zenith the azimuth is undefined and sin z would be near zero, so the azimuth stays 0.
  if (z >= 1e-6) {
    double w = (-sin_dec * cos_lat + cos_h * cos_dec * sin_lat) / SinDeg(z);
    if (std::fabs(w) > 1) {
      w = Sign(w);
    } else if (std::fabs(w) < 1e-10) {
      w = (Sign(w) + 0.2) * 1e-10;
    }
    // The azimuth counts from the meridian point where h = 0 and lat >= dec give w = 1 (azimuth
    // 0). Its sign follows the hour angle, so mornings come out negative.
    azimuth = w != -1 ? AcuteOrObtuse(std::sqrt(1 - w * w), w) : 180;
  }
  if (h < 0) azimuth = -azimuth;
  // On the meridian the formula's sign is unreliable, so this sets 0 when the sun culminates on
  // the latitude's side of the declination and 180 otherwise.
  if (h == 0) azimuth = latitude.deg >= declination.deg ? 0 : 180;
  return {90 - z, azimuth};
}

namespace {

SunPlace PositionWith(int year, double x, double clock_hours, double latitude,
                      double longitude, double zone_meridian, bool apply_eot) {
  const SolarState sun = SolarEphemeris(year, x);
  // Each clock hour from 12 is 15 degrees; longitudes are west positive. E.g. clock 13, longitude
  // 10, meridian 15 gives h = 15 + 5 = 20. The equation of time turns mean time into apparent
  // time.
  double h = (clock_hours - 12) * 15 - (longitude - zone_meridian);
  if (apply_eot) h += sun.eot_deg;
  const AltAz p = AltAzFromHourAngle(latitude, sun.declination_deg, h);
  return {p.altitude_deg, p.azimuth_deg, sun.declination_deg, sun.eot_deg, h};
}

}  // namespace

SunPlace SunPosition(int year, int day, double clock_hours, double latitude,
                     double longitude, double zone_meridian, bool apply_eot) {
  // x counts from 12 h UT, and zone time plus zone_meridian/15 is UT. E.g. day 100, clock 18,
  // meridian -15 gives x = 100 + 5/24.
  const double x = day + (clock_hours + zone_meridian / 15 - 12) / 24;
  return PositionWith(year, x, clock_hours, latitude, longitude, zone_meridian,
                      apply_eot);
}

SunPlace SunPositionForClock(TimeKind kind, int year, int day,
                             double clock_hours, double latitude,
                             double longitude, double zone_meridian) {
  // Local clocks are read at the site's own meridian, so passing zone_meridian as longitude
  // cancels the longitude offset. Apparent-time clocks already include the equation of time, so it
  // is left out for them.
  const bool local =
      kind == TimeKind::kLocalApparent || kind == TimeKind::kLocalMean;
  const bool apply_eot =
      kind == TimeKind::kLocalMean || kind == TimeKind::kZone;
  return SunPosition(year, day, clock_hours, latitude,
                     local ? zone_meridian : longitude, zone_meridian,
                     apply_eot);
}

SunPlace SunPositionNoonEphemeris(int year, int day, double clock_hours,
                                  double latitude, double longitude,
                                  double zone_meridian, bool apply_eot) {
  // The ephemeris is fixed at 12 h zone time of the day, so declination and equation of time do
  // not follow clock_hours; only the hour angle does.
  const double x = day + (zone_meridian / 15) / 24;
  return PositionWith(year, x, clock_hours, latitude, longitude, zone_meridian,
                      apply_eot);
}

AltAz AltAzFromClock(double clock_hours, double latitude, double longitude,
                     double zone_meridian, double declination) {
  return AltAzFromClock(clock_hours, DegTrig(latitude), longitude,
                        zone_meridian, DegTrig(declination));
}

AltAz AltAzFromClock(double clock_hours, const DegTrig& latitude,
                     double longitude, double zone_meridian,
                     const DegTrig& declination) {
  return AltAzFromHourAngle(
      latitude, declination,
      (clock_hours - 12) * 15 - (longitude - zone_meridian));
}

AzimuthTime TimeForAzimuth(const Site& site, int day, int month, int year,
                           double azimuth, platform::Ui& ui,
                           texts::Language language) {
  using platform::Caption;
  // Azimuth 0 is nudged positive, so the sign test below picks the afternoon bracket.
  double a = azimuth == 0 ? 0.0001 : azimuth;
  // Day of the year, counted from 0 January.
  const int d =
      static_cast<int>(std::trunc(ModifiedJulianDate(day, month, year, 0) -
                                  ModifiedJulianDate(0, 1, year, 0)));
  const SolarState sun0 = SolarEphemeris(year, d);
  const double dec0 = sun0.declination_deg;

  auto azimuth_at = [&](double t) {
    return SunPosition(year, d, t, site.latitude, site.longitude,
                       site.zone_meridian, true);
  };

  // Bracket around apparent noon t0 in zone time: the east half-day before
  // it, the west half-day after it. t0 comes from the equation of time of
  // 12 h UT, a few seconds off the true transit, so each bracket reaches a
  // quarter hour past noon to hold azimuths right at the meridian.
  const double t0 =
      12 + (site.longitude - site.zone_meridian) / 15 - sun0.eot_deg / 15;
  constexpr double kNoonMargin = 0.25;
  double t1 = a > 0 ? t0 - kNoonMargin : t0 - 12;
  double t2 = a > 0 ? t0 + 12 : t0 + kNoonMargin;
  // With the declination north of the latitude, noon sits at azimuth 180 instead of 0, and the
  // azimuth runs the other way through the day.
  if (site.latitude < dec0) std::swap(t1, t2);

  double a1 = azimuth_at(t1).azimuth_deg;
  double a2 = azimuth_at(t2).azimuth_deg;
  // Unwraps across ±180, so the bracket ends and the target lie on one continuous scale.
  if (a > 0 && a2 < 0) a2 += 360;
  if (a < 0 && a1 > 0) a1 -= 360;
  // The ends are ordered by azimuth, and each time stays with its azimuth.
  if (a2 < a1) {
    std::swap(a1, a2);
    std::swap(t1, t2);
  }

  // A target outside the bracket is reported, but the search still runs.
  if (!(a1 <= a && a <= a2)) {
    std::string msg =
        std::string(texts::RawText(texts::kAzimuthSearchFailedAz1, language)) +
        FormatFixed(9, 2, a1) +
        std::string(texts::RawText(texts::kAzimuthSearchWanted, language)) +
        FormatFixed(8, 2, a) +
        std::string(texts::RawText(texts::kAzimuthSearchAz2, language)) +
        FormatFixed(8, 2, a2);
    ui.Message(Caption::kError, msg);
  }
  // Where |latitude| < |declination| the sun does not reach every azimuth on every day.
  if (std::fabs(site.latitude) - std::fabs(dec0) < 0)
    ui.Message(Caption::kWarning,
               texts::MessageText(texts::kAzimuthNotAlwaysReached, language));

  // Bisection; each step halves the time bracket, so 200 steps are far more
  // than the tolerances below need.
  double tm = (t1 + t2) / 2;
  double width = std::fabs(a2 - a1);
  // Stops after 200 steps, or when the azimuth bracket is narrower than 0.002 degrees or the time
  // bracket has collapsed.
  for (int step = 0;
       step < 200 && width >= 0.002 && std::fabs(t1 - t2) >= 1e-10; ++step) {
    tm = (t1 + t2) / 2;
    double am = azimuth_at(tm).azimuth_deg;
    // A midpoint on the far side of ±180 from the target and outside the bracket is shifted by 360
    // to match the ends.
    if (a * am < 0 && !(a1 <= am && am <= a2)) am -= Sign(am) * 360;
    // Within 0.005 degrees the midpoint is accepted at once.
    if (std::fabs(a - am) < 0.005) {
      width = 0.001;
      break;
    }
    // Keeps the half that still holds the target. If neither half does, the azimuth was not
    // monotonic, so the search stops at the current midpoint.
    if (a1 <= a && a <= am) {
      t2 = tm;
      a2 = am;
    } else if (am <= a && a <= a2) {
      t1 = tm;
      a1 = am;
    } else {
      ui.Message(Caption::kProblem,
                 texts::TwoLineMessage(texts::kResultProbablyFalse,
                                       texts::kBlankSecondLine, language));
      break;
    }
    width = std::fabs(a2 - a1);
  }

  // The time and altitude are returned even on failure. found stays false only when the time
  // bracket collapsed.
  AzimuthTime result{false, tm, {}, azimuth_at(tm).altitude_deg};
  if (std::fabs(t1 - t2) < 1e-10) {
    ui.Message(Caption::kProblem,
               texts::MessageText(texts::kCannotFindSolution, language));
    return result;
  }
  result.found = true;
  result.text = FormatClockSeconds(tm) + "  hh:mm:ss";
  return result;
}

RiseHour RiseHourAngle(double declination, double latitude, platform::Ui* ui,
                       texts::Language language) {
  // m is -tan(lat) tan(dec), the cosine of the rise hour angle. E.g. lat 50, dec 20: m = -0.434,
  // atan(0.901 / -0.434) = -64.3, plus 180 gives 115.7 degrees.
  const double m = -(SinDeg(latitude) * SinDeg(declination)) /
                   (CosDeg(latitude) * CosDeg(declination));
  double h0;
  if (std::fabs(m) < 1e-12) {
    h0 = 90;
  } else if (std::fabs(m) <= 0.9999999) {
    h0 = std::atan(std::sqrt(1 - m * m) / m) * kDegPerRad;
    if (h0 < 0) h0 += 180;
  } else {
    h0 = 90 - Sign(m) * 90;  // 0 polar night, 180 midnight sun (also NaN: 90)
  }
  const AltAz p = AltAzFromHourAngle(latitude, declination, h0);
  // The sun stays up when it is still above the horizon at H0 = 180, its
  // lower culmination: due north in the northern hemisphere, due south in
  // the southern one.
  const bool lower_culmination =
      std::fabs(std::fabs(p.azimuth_deg) - 180) < 1e-3 ||
      std::fabs(p.azimuth_deg) < 1e-3;
  // Never setting means H0 = 180, an altitude above 0.1 degrees there, and the sun on the
  // meridian.
  const bool never_sets =
      h0 == 180 && p.altitude_deg > 0.1 && lower_culmination;
  // A null ui suppresses the message without changing the result.
  if (never_sets && ui != nullptr)
    ui->Message(platform::Caption::kWarning,
                texts::PhraseText(texts::kNoRiseOrSetOnSomeDays, language));
  return {h0, p.azimuth_deg, never_sets};
}

GeometricDay GeometricRiseSet(int year, int day, double meridian,
                              double latitude) {
  // The longitude equals the meridian and no equation of time is applied, so the times are
  // apparent solar time. E.g. H0 115.7 gives rising 4.29 h and setting 19.71 h.
  const SunPlace noon = SunPositionNoonEphemeris(year, day, 12, latitude,
                                                 meridian, meridian, false);
  const double dec = noon.declination_deg;
  const RiseHour rh = RiseHourAngle(dec, latitude);
  GeometricDay g{};
  g.declination_deg = dec;
  g.rising_time = 12 - rh.hour_angle_deg / 15;
  g.setting_time = 12 + rh.hour_angle_deg / 15;
  g.rising_azimuth_deg =
      SunPositionNoonEphemeris(year, day, g.rising_time, latitude, meridian,
                               meridian, false)
          .azimuth_deg;
  g.setting_azimuth_deg =
      SunPositionNoonEphemeris(year, day, g.setting_time, latitude, meridian,
                               meridian, false)
          .azimuth_deg;
  return g;
}

double PlaneIncidence(double altitude, double azimuth, double normal_altitude,
                      double normal_azimuth) {
  return PlaneIncidence(DegTrig(altitude), DegTrig(azimuth),
                        DegTrig(normal_altitude), DegTrig(normal_azimuth));
}

double PlaneIncidence(const DegTrig& altitude, const DegTrig& azimuth,
                      const DegTrig& normal_altitude,
                      const DegTrig& normal_azimuth) {
  const DegTrig &z = normal_altitude, &d = normal_azimuth;
  // Dot product of the unit vectors toward the sun and along the plane's normal: the cosine of the
  // incidence angle, positive when the sun is in front of the plane.
  return d.cos * z.cos * azimuth.cos * altitude.cos +
         d.sin * z.cos * azimuth.sin * altitude.cos + z.sin * altitude.sin;
}

bool SunOnPlane(double apparent_time, double declination, double latitude,
                double normal_altitude, double normal_azimuth) {
  // Apparent time gives the hour angle directly, with no longitude or equation of time.
  const AltAz p =
      AltAzFromHourAngle(latitude, declination, (apparent_time - 12) * 15);
  return PlaneIncidence(p.altitude_deg, p.azimuth_deg, normal_altitude,
                        normal_azimuth) > 0;
}

double Atan2Deg(double y, double x) {
  // Full-circle arctangent. When x < 0, ±180 is added by the sign of y; e.g. y 1, x -1 gives 180 -
  // 45 = 135. y = 0 gives 0 or 180 by the sign of x.
  if (x == 0) return Sign(y) * 90;
  if (y != 0)
    return (1 - Sign(x)) * Sign(y) * 90 + std::atan(y / x) * kDegPerRad;
  return 90 - Sign(x) * 90;
}

double SemiDiurnalArcOfProduct(double m) {
  // NaN and near-zero m give 90. Clamping maps |m| >= 1 to 0 or 180.
  if (std::isnan(m) || std::fabs(m) < 1e-12) return 90;
  return std::acos(std::clamp(m, -1.0, 1.0)) * kDegPerRad;
}

std::optional<double> SemiDiurnalArcBetweenRiseAndSet(double m) {
  // Only |m| strictly below 1 yields an arc; NaN also fails the test.
  if (!(std::fabs(m) < 1)) return std::nullopt;
  return SemiDiurnalArcOfProduct(m);
}

PolarStyle PolarStyleGeometry(double inclination, double declination,
                              double latitude) {
  const double i = inclination, d = declination, phi = latitude;
  const double s =
      SinDeg(phi) * CosDeg(i) - CosDeg(phi) * SinDeg(i) * CosDeg(d);
  // Clamped to ±90 when rounding puts |s| at or past 1. u and v take their quadrant from the signs
  // of both Atan2Deg arguments.
  const double height =
      std::fabs(s) >= 1 ? Sign(s) * 90 : std::asin(s) * kDegPerRad;
  const double u =
      Atan2Deg(SinDeg(i) * SinDeg(d),
               CosDeg(phi) * CosDeg(i) + SinDeg(i) * SinDeg(phi) * CosDeg(d));
  const double v =
      Atan2Deg(CosDeg(phi) * SinDeg(d),
               SinDeg(phi) * SinDeg(i) + CosDeg(phi) * CosDeg(d) * CosDeg(i));
  return {height, u, v};
}

}  // namespace lumtar::astro
