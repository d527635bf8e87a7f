// The ring dial in 3-D for `lumtar-cli verify` and the window's "Sun's
// shadow", and the placement of its marks on the drawing.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "dials/ring/ring_dial.h"

namespace lumtar::dials {

namespace {

constexpr double kRad = std::numbers::pi / 180;

struct Vec {
  double e, n, z;  // along the ring's plane, along its axis, up
};

// The ring: centre at the origin, axis along n, its plane spanned by e
// (horizontal, towards the side of the pin hole) and z (up).
struct Ring {
  double radius;
  double hole_deg;      // the pin hole's angle from the top point
  double hole_axis_mm;  // the pin hole's place across the band
};

struct Hit {
  bool ok = false;
  double theta = 0;    // arc angle of the spot from the top point, radians
  double axis_mm = 0;  // the spot's place across the band
};

// The ray from the sun (altitude `a`, and `turn` out of the ring's plane
// about the vertical) through the pin hole, to where it meets the inner
// cylinder again.
Hit Trace(const Ring& ring, double a_deg, double turn_deg) {
  const double a = a_deg * kRad, turn = turn_deg * kRad;
  const Vec sun{std::cos(a) * std::cos(turn), std::cos(a) * std::sin(turn),
                std::sin(a)};
  const Vec u{-sun.e, -sun.n, -sun.z};
  const Vec p{ring.radius * std::sin(ring.hole_deg * kRad), ring.hole_axis_mm,
              ring.radius * std::cos(ring.hole_deg * kRad)};
  // |(p + t u) projected on the ring's plane|^2 = R^2, with p on the
  // cylinder: t (t (ue^2 + uz^2) + 2 (pe ue + pz uz)) = 0.
  const double qa = u.e * u.e + u.z * u.z;
  const double qb = 2 * (p.e * u.e + p.z * u.z);
  Hit h;
  if (!(qa > 1e-18)) return h;
  const double t = -qb / qa;
  if (!(t > 1e-9)) return h;  // the ray leaves the ring at the hole
  const Vec s{p.e + t * u.e, p.n + t * u.n, p.z + t * u.z};
  double theta = std::atan2(-s.e, s.z);
  if (theta < 0) theta += 2 * std::numbers::pi;
  h.ok = true;
  h.theta = theta;
  h.axis_mm = s.n;
  return h;
}

// The sun's altitude at its upper transit, from its direction: the
// hour-angle-0 vector of the equator frame turned into the horizon frame.
double TransitAltitude(double latitude, double declination) {
  const double phi = latitude * kRad, dec = declination * kRad;
  // Towards the meridian's south point (x), east (y) and up (z).
  const double x =
      std::sin(phi) * std::cos(dec) - std::cos(phi) * std::sin(dec);
  const double z =
      std::cos(phi) * std::cos(dec) + std::sin(phi) * std::sin(dec);
  return std::atan2(z, std::fabs(x)) / kRad;
}

}  // namespace

SimulatedMark RingShadow(const model::Model& m, const SunMoment& sun) {
  SimulatedMark mark;
  if (!(sun.altitude_deg > 0)) return mark;
  if (!(m.parameters.RingDiameter > 0) || !(m.parameters.RingWidth > 0))
    return mark;
  const RingGeometry g = MakeRingGeometry(m);
  // The scale counts declinations of the north; a southern site reads it
  // with the sign turned.
  double dec = g.southern ? -sun.declination_deg : sun.declination_deg;
  // A date line at the solstice may name its declination rounded up.
  if (std::fabs(dec) > g.epsilon + 0.001) return mark;
  dec = std::clamp(dec, -g.epsilon, g.epsilon);
  const RingBand& band = g.BandFor(dec);

  Ring ring{g.Radius(), g.hole_deg, 0};
  if (g.noon_straight)
    ring.hole_deg +=
        2 * (band.max_noon_altitude -
             TransitAltitude(std::fabs(m.parameters.Latitude), dec));

  const double track = band.Y(dec) - band.top_mm;
  Hit hit;
  if (g.correction == 1) {
    // The pin hole at its own declination; the ring turned until the spot
    // lies on the day's track.
    ring.hole_axis_mm = band.Y(band.hole_declination) - band.top_mm;
    const double want = std::fabs(track - ring.hole_axis_mm);
    const auto lateral = [&](double turn) {
      const Hit h = Trace(ring, sun.altitude_deg, turn);
      return h.ok ? std::fabs(h.axis_mm - ring.hole_axis_mm) : -1.0;
    };
    double lo = 0, hi = -1;
    if (want > 1e-9) {
      for (double turn = 0.5; turn < 90; turn += 0.5) {
        if (lateral(turn) >= want) {
          hi = turn;
          break;
        }
        lo = turn;
      }
      if (hi < 0) {
        if (!(lateral(89.9999999) >= want)) return mark;
        hi = 89.9999999;
      }
      for (int i = 0; i < 80; ++i) {
        const double mid = 0.5 * (lo + hi);
        (lateral(mid) >= want ? hi : lo) = mid;
      }
    } else {
      hi = 0;
    }
    hit = Trace(ring, sun.altitude_deg, hi);
    if (!hit.ok) return mark;
    // Turned the other way when the track lies on the other side.
    const double side = track >= ring.hole_axis_mm ? 1 : -1;
    hit.axis_mm =
        ring.hole_axis_mm + side * std::fabs(hit.axis_mm - ring.hole_axis_mm);
  } else {
    // The pin hole on the day's track, the ring turned to the sun.
    ring.hole_axis_mm = track;
    hit = Trace(ring, sun.altitude_deg, 0);
    if (!hit.ok) return mark;
  }
  const double x = g.Radius() * hit.theta;
  if (x > g.Length() + 1e-9) return mark;
  mark.cast = true;
  mark.mm = {x, band.top_mm + hit.axis_mm};
  return mark;
}

std::optional<Point> RingMarkPlace(const model::Model& m,
                                   const DrawTarget& target, Point mm) {
  if (target.width < 1 || target.height < 1) return std::nullopt;
  if (!(m.parameters.RingDiameter > 0) || !(m.parameters.RingWidth > 0))
    return std::nullopt;
  const RingGeometry g = MakeRingGeometry(m);
  if (mm.x < -1e-6 || mm.x > g.Length() + 1e-6) return std::nullopt;
  bool on_band = false;
  for (const RingBand& b : g.bands)
    on_band = on_band ||
              (mm.y >= b.top_mm - 1e-6 && mm.y <= b.top_mm + b.width_mm + 1e-6);
  if (!on_band) return std::nullopt;
  const RingSheet s = MakeRingSheet(m, target, g);
  return Point{s.X(mm.x), s.Y(mm.y)};
}

}  // namespace lumtar::dials
