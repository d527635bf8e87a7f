#include "dials/planar/planar_geometry.h"

#include <algorithm>
#include <cmath>

#include "astro/calendar.h"
#include "astro/pascal_math.h"
#include "astro/sun_position.h"
#include "dials/kit/day_sun.h"

namespace lumtar::dials {

using astro::CosDeg;
using astro::kDegPerRad;
using astro::kRadPerDeg;
using astro::Sign;
using astro::SinDeg;

namespace {

constexpr double kChordToleranceMm = 0.035;

}  // namespace

double DrawnGnomonMm(double gnomon_height, double& zoom) {
  double g = std::nearbyint(gnomon_height * zoom * 100) / 100;
  if (g < 5) {
    g = 5;
    if (gnomon_height > 0) zoom = 5 / gnomon_height;
  }
  return g;
}

PlanarSetup MakePlanarSetup(const model::Model& model, const Rect& rect,
                            double gnomon_units, Point origin) {
  const auto& p = model.parameters;
  PlanarSetup s;
  s.kind = model.DialKind;
  s.umbrella = model.selectors.UmbrellaFlag != 0;
  s.latitude = p.Latitude;
  s.longitude = p.Longitude;
  s.zone_meridian = p.ZoneMeridian;
  s.wall_declination = p.WallDeclination;
  s.inclination = p.Inclination;
  s.disk_ratio = p.UmbrellaDiskRatio;
  s.year = p.Year;
  s.obliquity = model.values.Obliquity;
  s.G = gnomon_units;
  s.origin = origin;
  s.rect = rect;
  s.phi_e = p.Latitude;
  switch (s.kind) {
    case 'v':
      s.normal_azimuth = astro::DegTrig(p.WallDeclination);
      s.normal_altitude = astro::DegTrig(0.0);
      break;
    case 'i':
      if (s.umbrella) {
        s.azimuth_offset = p.WallDeclination;
        s.normal_azimuth = astro::DegTrig(p.WallDeclination);
        s.normal_altitude = astro::DegTrig(90 - p.Inclination);
      } else {
        // The horizontal dial that lies in the same plane.
        const astro::PolarStyle ps = astro::PolarStyleGeometry(
            p.Inclination, p.WallDeclination, p.Latitude);
        s.phi_e = ps.style_height_deg;
        s.e_hours = -ps.u_deg / 15;
        s.azimuth_offset = ps.v_deg;
        s.normal_azimuth = astro::DegTrig(ps.v_deg);
        s.normal_altitude = astro::DegTrig(90.0);
      }
      break;
    default:
      break;
  }

  // The horizon line of vertical and inclined planes limits the sunlit part.
  double horizon = rect.top;
  if (s.kind == 'v') {
    horizon = origin.y;
  } else if (s.kind == 'i' && std::fabs(s.inclination) > 1e-10) {
    horizon = s.umbrella ? origin.y - s.G / SinDeg(s.inclination)
                         : origin.y - s.G * CosDeg(s.inclination) /
                                          SinDeg(s.inclination);
  }
  // The tolerance scales with the gnomon: gnomon_units device units stand
  // for the gnomon as drawn, GnomonHeight x zoom mm on the sheet that the
  // plot, the DXF and the coordinate list give at true size.
  double zoom = model.window.Zoom;
  const double true_gnomon = p.GnomonHeight > 0 &&
                                     std::isfinite(p.GnomonHeight) &&
                                     std::isfinite(zoom) && zoom > 0
                                 ? DrawnGnomonMm(p.GnomonHeight, zoom)
                                 : 5.0;
  // The chords are held to 0.035 mm, so that with the few thousandths of a
  // millimetre by which a computed point may differ from the sun's true
  // shadow the drawn line stays within 0.05 mm of it.
  if (gnomon_units > 0 && std::isfinite(gnomon_units))
    s.chord_tolerance = kChordToleranceMm * gnomon_units / true_gnomon;
  s.phi_e_trig = astro::DegTrig(s.phi_e);
  s.face_turn =
      astro::DegTrig(s.kind == 'v' ? s.wall_declination : s.azimuth_offset);
  s.top_border = std::max(rect.top, horizon);
  s.clip = rect;
  s.clip.top = std::min(s.top_border, rect.bottom);
  return s;
}

namespace {

// Far points: the offset from O is shortened as a whole, keeping its
// direction; then the face, border and visibility of the point.
void FinishPoint(const PlanarSetup& s, double dx, double dy, bool above,
                 bool on_face, SunPoint& pt) {
  if (!std::isfinite(dx) || !std::isfinite(dy)) {
    dx = dy = 1e8;
    above = false;
  }
  for (int k = 0; k < 400 && (std::fabs(dx) > 1e8 || std::fabs(dy) > 1e8);
       ++k) {
    dx /= 10;
    dy /= 10;
  }
  pt.x = s.origin.x + dx;
  pt.y = s.origin.y + dy;
  pt.on_face = on_face;
  const bool inside = s.clip.left <= pt.x && pt.x < s.clip.right &&
                      s.clip.top < pt.y && pt.y < s.clip.bottom;
  if (!s.umbrella) above = above && pt.on_face;
  pt.above = above;
  pt.visible = above && inside && !(s.hidden && s.hidden({pt.x, pt.y}));
}

// cos(1.57): a wall takes the sun up to 1.57 radians from its normal.
const double kWallReach = std::cos(1.57);

}  // namespace

SunPoint ProjectSun(const PlanarSetup& s, double altitude, double azimuth) {
  SunPoint pt;
  // sin and cos of h are those of the altitude in degrees (same argument).
  const astro::DegTrig alt(altitude), az(azimuth);
  const double h = altitude * kRadPerDeg;
  const double r = s.disk_ratio;
  bool above = false;
  if (s.kind == 'v') {
    const double a = (azimuth - s.wall_declination) * kRadPerDeg;
    const double ka = Guard(std::cos(a), 15);
    double x = s.G * std::sin(a) / ka;
    const double kh = Guard(alt.cos, 15);
    double y = (s.G / ka) * alt.sin / kh;
    if (s.umbrella) {
      const double rho = std::hypot(x, y);
      const double w = (std::fabs(x) < 1e-8 && std::fabs(y) < 1e-8)
                           ? r * 1e8
                           : r * s.G / rho;
      x *= 1 + w;
      y *= 1 + w;
    }
    pt.x = x + s.origin.x;
    pt.y = y + s.origin.y;
    above = (std::fabs(a) < 1.57 || std::fabs(a) > 4.71) && h > 0;
  } else {
    const double a = (azimuth - s.azimuth_offset) * kRadPerDeg;
    double g = s.G;
    const double c8 = Guard(alt.cos, 8);
    if (s.umbrella) g = s.G * (1 + r * alt.sin / c8);
    if (s.kind == 'i' && s.umbrella) {
      const double t = s.inclination * kRadPerDeg;
      const double u =
          Guard(std::sin(t) * std::cos(a) + std::cos(t) * alt.sin / c8, 15);
      pt.x = s.origin.x + g * std::cos(t) * std::sin(a) / u;
      pt.y = s.origin.y - g * std::cos(a) / u;
      above = h > 0 && pt.x >= s.rect.left && pt.x < s.rect.right &&
              pt.y > s.top_border && pt.y < s.rect.bottom;
      if (std::fabs(a) > 1.57)
        above = above &&
                alt.sin * std::cos(t) + std::sin(t) * std::cos(a) * alt.cos > 0;
    } else {
      const double hg = Guard(h, 8);
      const double rho =
          hg == h ? g * alt.cos / alt.sin : g * std::cos(hg) / std::sin(hg);
      // Without an offset a is the azimuth itself (x - (+0) is x).
      const bool plain =
          s.azimuth_offset == 0 && !std::signbit(s.azimuth_offset);
      pt.x = s.origin.x + rho * (plain ? az.sin : std::sin(a));
      pt.y = s.origin.y - rho * (plain ? az.cos : std::cos(a));
      above = h > 0;
    }
  }

  const bool on_face =
      astro::PlaneIncidence(alt, az, s.normal_altitude, s.normal_azimuth) > 0;
  FinishPoint(s, pt.x - s.origin.x, pt.y - s.origin.y, above, on_face, pt);
  return pt;
}

astro::DegTrig HourAngleTrig(double hour_angle) {
  double h = hour_angle;
  if (std::fabs(h) > 180) {
    h = std::fmod(h, 360.0);
    if (std::fabs(h) > 180) h -= Sign(h) * 360;
  }
  return astro::DegTrig(h);
}

HorizonVector HorizonVectorOf(const astro::DegTrig& latitude,
                              const astro::DegTrig& declination,
                              const astro::DegTrig& hour_angle) {
  const double sin_h = hour_angle.sin, cos_h = hour_angle.cos;
  const double cd = declination.cos, sd = declination.sin;
  return {cd * sin_h, latitude.sin * cd * cos_h - latitude.cos * sd,
          latitude.sin * sd + latitude.cos * cd * cos_h};
}

HorizonVector HorizonVectorOf(const astro::DegTrig& latitude,
                              const astro::DegTrig& declination,
                              double hour_angle) {
  return HorizonVectorOf(latitude, declination, HourAngleTrig(hour_angle));
}

double FaceIncidence(const PlanarSetup& s, const HorizonVector& v) {
  const astro::DegTrig &nz = s.normal_altitude, &nd = s.normal_azimuth;
  return nz.cos * (nd.cos * v.south + nd.sin * v.west) + nz.sin * v.up;
}

SunPoint ProjectHourAngle(const PlanarSetup& s,
                          const astro::DegTrig& declination,
                          double hour_angle) {
  return ProjectHourAngle(s, declination, HourAngleTrig(hour_angle));
}

SunPoint ProjectHourAngle(const PlanarSetup& s,
                          const astro::DegTrig& declination,
                          const astro::DegTrig& hour_angle) {
  if (s.umbrella) {
    const astro::AltAz p =
        astro::AltAzFromHourAngle(s.phi_e_trig, declination, hour_angle.deg);
    return ProjectSun(s, p.altitude_deg, p.azimuth_deg);
  }
  const HorizonVector v =
      HorizonVectorOf(s.phi_e_trig, declination, hour_angle);
  // The horizontal part of the direction in the plane's own axes: across
  // (cos h sin a) and along (cos h cos a) for a = A - turn.
  const double c = s.face_turn.cos, t = s.face_turn.sin;
  const double across = v.west * c - v.south * t;
  const double along = v.south * c + v.west * t;
  double dx, dy;
  bool above;
  if (s.kind == 'v') {
    // x = G tan a, y = G tan h / cos a.
    const double k = Guard(along, 15);
    dx = s.G * across / k;
    dy = s.G * v.up / k;
    above = v.up > 0 && along > kWallReach * std::hypot(v.west, v.south);
  } else {
    // rho = G cot h along the azimuth a, away from the sun.
    const double k = Guard(v.up, 8);
    dx = s.G * across / k;
    dy = -s.G * along / k;
    above = v.up > 0;
  }
  const bool on_face = FaceIncidence(s, v) > 0;
  SunPoint pt;
  FinishPoint(s, dx, dy, above, on_face, pt);
  return pt;
}

Point StyleFootOffset(double gnomon, double inclination, double latitude,
                      double wall_declination) {
  double d = wall_declination;
  for (double pole : {90.0, -90.0}) {
    if (std::fabs(d - pole) < 0.07) d = d < pole ? pole - 0.07 : pole + 0.07;
  }
  double phi = latitude;
  if (std::fabs(phi - 90) < 0.001) phi = 89.999;
  if (std::fabs(phi + 90) < 0.001) phi = -89.999;
  const double i = inclination;
  double j = SinDeg(i) * CosDeg(d) - CosDeg(i) * astro::TanDeg(phi);
  if (std::fabs(j) < 1e-5) j = (Sign(j) + 0.5) * 1e-5;
  return {
      -gnomon * SinDeg(d) / j,
      (CosDeg(d) * CosDeg(i) + SinDeg(i) * astro::TanDeg(phi)) * gnomon / j};
}

std::array<double, 13> SunshineDeclinations(double latitude, double obliquity) {
  std::array<double, 13> d{};
  if (std::fabs(latitude) < 0.01) return d;
  for (int k = 1; k <= 12; ++k) {
    double v = std::atan(SinDeg(7.5 * k) / astro::TanDeg(std::fabs(latitude))) *
               kDegPerRad;
    if (std::fabs(v) > obliquity)
      v = 999;
    else if (std::fabs(v) < 1)
      v = 0;
    d[k] = v;
  }
  return d;
}

DaySun SolsticeSun(bool summer, int year, double zone_meridian) {
  const int day21 =
      static_cast<int>(astro::JulianDayNumber(21, summer ? 6 : 12, year) -
                       astro::JulianDayNumber(0, 1, year));
  // The solstice falls on the 20th, 21st or 22nd: the day of the most
  // extreme declination at noon, among the days around the 21st.
  int best = day21;
  double best_dec = 0;
  for (int day = day21 - 2; day <= day21 + 2; ++day) {
    const double dec =
        (summer ? 1 : -1) * DaySun(year, day, zone_meridian)
                                .At(12, astro::DegTrig(0), zone_meridian, false)
                                .declination_deg;
    if (day == day21 - 2 || dec > best_dec) {
      best = day;
      best_dec = dec;
    }
  }
  // The sun of that day, interpolated over the day from the ephemeris.
  return DaySun(year, best, zone_meridian);
}

double SolsticeAzimuthAtAltitude(double altitude, double abs_latitude,
                                 bool summer, int year) {
  return SolsticeAzimuthAtAltitude(altitude, abs_latitude,
                                   SolsticeSun(summer, year, 0));
}

double SolsticeAzimuthAtAltitude(double altitude, double latitude_deg,
                                 const DaySun& sun) {
  const astro::DegTrig latitude(latitude_deg);
  // Clock times of the zone meridian of the day's sun.
  auto at = [&](double t) {
    return sun.At(t, latitude, sun.ZoneMeridian(), true);
  };
  // Already above it at the start of the search: the line is a full circle
  // (or, with the sun never reaching it, no line at all).
  if (at(-0.5).altitude_deg > altitude) return -180;
  double t = -0.5;
  bool reached = false;
  for (int step = 0; step < 100 && t <= 14.5; ++step) {
    t += 0.2;
    if (at(t).altitude_deg > altitude) {
      reached = true;
      break;
    }
  }
  if (!reached) return -180;
  for (int step = 0; step < 100 && at(t).altitude_deg > altitude; ++step)
    t -= 0.004;
  // The sun is not above the altitude at t and above it 0.004 h later:
  // the crossing itself, by bisection.
  double lo = t, hi = t + 0.004;
  for (int step = 0; step < 40; ++step) {
    const double mid = (lo + hi) / 2;
    (at(mid).altitude_deg > altitude ? hi : lo) = mid;
  }
  return at((lo + hi) / 2).azimuth_deg;
}

}  // namespace lumtar::dials
