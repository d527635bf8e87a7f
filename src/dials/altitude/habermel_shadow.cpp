// The shadow simulator of the Habermel altitude dials: the disc hanging
// upright in 3-D, turned towards the sun, the ray from the sun through the
// gnomon's tip, and the point where it meets the disc. Nothing here uses
// the construction's shadow formula; only the instrument's dimensions and
// its date scale (where the date puts the gnomon or the disc) are shared.
#include <cmath>
#include <numbers>

#include "dials/altitude/habermel_dials.h"
#include "dials/kit/vec3.h"

namespace lumtar::dials {
namespace {

constexpr double kRad = std::numbers::pi / 180;

// Vectors (kit/vec3.h) in mm, x east, y north, z up.

// Unit vector towards the sun: azimuth 0 south, west positive.
Vec SunDirection(const SunMoment& sun) {
  const double h = sun.altitude_deg * kRad, a = sun.azimuth_deg * kRad;
  return {-std::cos(h) * std::sin(a), -std::cos(h) * std::cos(a), std::sin(h)};
}

// A point of the disc's plane turned clockwise (as seen from the front)
// by `deg` about the centre.
Point TurnClockwise(Point p, double deg) {
  const double c = std::cos(deg * kRad), s = std::sin(deg * kRad);
  return {p.x * c + p.y * s, -p.x * s + p.y * c};
}

}  // namespace

SimulatedMark HabermelShadow(const model::Model& model, const SunMoment& sun) {
  SimulatedMark mark;
  if (!HabermelEmptyReason(model).empty() || !(sun.altitude_deg > 0))
    return mark;
  EphemerisDays eph(model.parameters.Year);
  const HabermelGeometry g = MakeHabermelGeometry(model, eph);
  // The disc hangs upright with its front square to the sun's azimuth:
  // the gnomon points along n; seen from the front, e1 runs to the right
  // and e2 up.
  const double a = sun.azimuth_deg * kRad;
  const Vec n{-std::sin(a), -std::cos(a), 0};
  const Vec up{0, 0, 1};
  const Vec e1 = Cross(-1.0 * n, up);
  const Vec& e2 = up;
  const double date_angle = HabermelDateAngle(g, sun.day, eph);
  // The gnomon's foot on the disc as it hangs: dial I on its arm at the
  // date; dial II at the centre (the disc turned in its own plane so
  // that the date stands straight below the centre).
  Point foot{0, 0};
  if (g.variant == 1) {
    const Point u = DirectionAt(date_angle);
    foot = {g.arm_radius_mm * u.x, g.arm_radius_mm * u.y};
  }
  const Vec root = foot.x * e1 + foot.y * e2;
  const Vec tip = root + g.gnomon_mm * n;
  // The ray tip - t d meets the disc's plane (through the centre, normal
  // n).
  const Vec d = SunDirection(sun);
  const double den = Dot(d, n);
  if (!(den > 1e-12)) return mark;
  const double t = Dot(tip, n) / den;
  if (!(t > 0)) return mark;
  const Vec hit = tip - t * d;
  Point p{Dot(hit, e1), Dot(hit, e2)};
  if (g.variant == 2) {
    // Back from the hanging disc to the drawing, where the date stands at
    // `date_angle` clockwise from the top instead of at the bottom.
    p = TurnClockwise(p, date_angle - 180);
  }
  if (!(std::hypot(p.x, p.y) <= g.scale_radius_mm * (1 + 1e-9))) return mark;
  mark.cast = true;
  mark.mm = p;
  return mark;
}

}  // namespace lumtar::dials
