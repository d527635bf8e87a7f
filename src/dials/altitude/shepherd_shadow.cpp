// Shadow simulators of the shepherd's dial and the horizontal altitude
// dial: the instruments in 3-D, the sun's ray through the shadow caster,
// and the surface it meets. Nothing here uses the construction's shadow
// formulas; only the instruments' dimensions and date scales are shared.
#include <cmath>
#include <numbers>
#include <optional>

#include "dials/altitude/shepherd_hidokei.h"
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

// Horizontal unit vector towards the sun's azimuth.
Vec TowardsSun(const SunMoment& sun) {
  const double a = sun.azimuth_deg * kRad;
  return {-std::sin(a), -std::cos(a), 0};
}

// Where the ray p - t d (t > 0) first meets the plane through q with
// normal n.
std::optional<double> RayPlane(Vec p, Vec d, Vec q, Vec n) {
  const double den = -Dot(d, n);
  if (std::fabs(den) < 1e-15) return std::nullopt;
  const double t = Dot(q - p, n) / den;
  if (!(t > 0)) return std::nullopt;
  return t;
}

}  // namespace

SimulatedMark ShepherdShadow(const model::Model& model, const SunMoment& sun) {
  SimulatedMark mark;
  const AltitudeDialGeometry g = ShepherdPlotGeometry(model);
  const DateAxis& axis = g.axis;
  if (!(axis.length_mm > 0) || !(g.gnomon_mm > 0) || !(sun.altitude_deg > 0))
    return mark;
  // The cylinder: axis vertical through the origin, the top of the mantle
  // at z = 0, circumference S, so that the unrolled mantle is the month
  // axis. The gnomon stands at the top of the mantle above its date, and
  // the cylinder is turned until the gnomon points to the sun.
  const double S = axis.length_mm;
  const double R = S / (2 * std::numbers::pi);
  const double x_date = axis.X(axis.AxisDay(sun.day));
  const Vec u = TowardsSun(sun);
  const Vec root = R * u;
  const Vec tip = root + g.gnomon_mm * u;
  const Vec d = SunDirection(sun);
  // The shadow ray tip - t d meets the cylinder x^2 + y^2 = R^2: the
  // smaller positive root enters the mantle from outside.
  const double a = d.x * d.x + d.y * d.y;
  const double b = -2 * (tip.x * d.x + tip.y * d.y);
  const double c = tip.x * tip.x + tip.y * tip.y - R * R;
  const double disc = b * b - 4 * a * c;
  if (!(a > 1e-15) || disc < 0) return mark;
  const double t = (-b - std::sqrt(disc)) / (2 * a);
  if (!(t > 0)) return mark;
  const Vec hit = tip - t * d;
  // Unrolled: the arc from the gnomon's column (the columns of the first
  // and last date meet on the mantle; the mark is given beside the
  // gnomon's own), and the depth below the top.
  const double turn =
      std::atan2(u.x * hit.y - u.y * hit.x, u.x * hit.x + u.y * hit.y);
  const double x = x_date + R * turn;
  const double depth = -hit.z;
  if (!(depth > 0) || !(depth < g.shadow_limit_mm)) return mark;
  mark.cast = true;
  mark.mm = {x, depth};
  return mark;
}

SimulatedMark HidokeiShadow(const model::Model& model, const SunMoment& sun) {
  SimulatedMark mark;
  const AltitudeDialGeometry g = HidokeiGeometry(model);
  const DateAxis& axis = g.axis;
  if (!(axis.length_mm > 0) || !(g.gnomon_mm > 0) || !(g.width_mm > 0) ||
      !(sun.altitude_deg > 0))
    return mark;
  // The instrument turned across the sun: the edge runs along e
  // (horizontal, square to the sun's azimuth), the horizontal face lies
  // away from the sun (direction w), the vertical face stands at W.
  const Vec towards = TowardsSun(sun);
  const Vec w = -1.0 * towards;
  const Vec e{-w.y, w.x, 0};
  const Vec up{0, 0, 1};
  const double x_date = axis.X(axis.AxisDay(sun.day));
  const Vec foot = x_date * e;  // the edge's foot at the date's column
  const Vec edge = foot + g.gnomon_mm * up;
  const Vec d = SunDirection(sun);
  const double H = g.gnomon_mm, W = g.width_mm;
  // The horizontal face first.
  if (const auto t = RayPlane(edge, d, foot, up)) {
    const Vec hit = edge - *t * d;
    const double across = Dot(hit - foot, w);
    if (across >= 0 && across <= W) {
      mark.cast = true;
      mark.mm = {Dot(hit, e), across};
      return mark;
    }
  }
  if (!g.vertical_face) return mark;
  const Vec face = foot + W * w;
  if (const auto t = RayPlane(edge, d, face, w)) {
    const Vec hit = edge - *t * d;
    const double height = hit.z;
    if (height >= 0 && height < H) {
      // Unfolded beyond the bend: its foot at W, its top at W + H.
      mark.cast = true;
      mark.mm = {Dot(hit, e), W + height};
    }
  }
  return mark;
}

}  // namespace lumtar::dials
