#include "dials/planar/planar_simulator.h"

#include <algorithm>
#include <cmath>

#include "astro/pascal_math.h"
#include "output/page_model.h"

namespace lumtar::dials {

namespace {

using astro::CosDeg;
using astro::SinDeg;

struct Vec {
  double s, w, u;  // south, west, up
};

Vec operator-(Vec a, Vec b) { return {a.s - b.s, a.w - b.w, a.u - b.u}; }
Vec operator*(double k, Vec a) { return {k * a.s, k * a.w, k * a.u}; }
double Dot(Vec a, Vec b) { return a.s * b.s + a.w * b.w + a.u * b.u; }

// The unit vector of a direction given by altitude and azimuth.
Vec Direction(double altitude, double azimuth) {
  return {CosDeg(altitude) * CosDeg(azimuth),
          CosDeg(altitude) * SinDeg(azimuth), SinDeg(altitude)};
}

}  // namespace

double PlanarDrawnGnomonMm(const model::Model& model) {
  double zoom = model.window.Zoom;
  if (!std::isfinite(zoom) || zoom <= 0) zoom = output::kZoomStart;
  zoom = std::clamp(zoom, output::kZoomMin, output::kZoomMax);
  const double g =
      std::nearbyint(model.parameters.GnomonHeight * zoom * 100) / 100;
  return std::max(g, 5.0);
}

SimulatedMark PlanarShadow(const model::Model& model, const SunMoment& sun) {
  SimulatedMark mark;
  const char kind = model.DialKind;
  if (kind != 'h' && kind != 'v' && kind != 'i') return mark;
  if (!(sun.altitude_deg > 0)) return mark;

  // The face: inclination from the horizontal and azimuth of its normal.
  const double i = kind == 'h'   ? 0
                   : kind == 'v' ? 90
                                 : model.parameters.Inclination;
  const double d = kind == 'h' ? 0 : model.parameters.WallDeclination;
  const Vec normal = Direction(90 - i, d);
  const Vec x_axis{SinDeg(d), -CosDeg(d), 0};
  const Vec y_axis{-CosDeg(i) * CosDeg(d), -CosDeg(i) * SinDeg(d), SinDeg(i)};

  const Vec to_sun = Direction(sun.altitude_deg, sun.azimuth_deg);
  const double incidence = Dot(normal, to_sun);
  if (!(incidence > 1e-12)) return mark;  // the face is in its own shadow

  const double g = PlanarDrawnGnomonMm(model);
  const bool umbrella = model.selectors.UmbrellaFlag != 0;
  const Vec rod = umbrella && kind == 'i' ? Vec{0, 0, 1} : normal;
  Vec caster = g * rod;  // the nodus, or the tip of the umbrella rod
  if (umbrella) {
    // The rim point away from the sun, in the plane of rod and sun.
    const Vec across = to_sun - Dot(to_sun, rod) * rod;
    const double length = std::sqrt(Dot(across, across));
    if (length < 1e-9) return mark;  // sun along the rod: no such point
    caster =
        caster - (model.parameters.UmbrellaDiskRatio * g / length) * across;
  }
  // The ray caster - t * to_sun meets the face where its height above the
  // face is zero.
  const double t = Dot(normal, caster) / incidence;
  if (!(t > 0)) return mark;  // the caster lies behind the face
  const Vec p = caster - t * to_sun;
  mark.cast = true;
  mark.mm = {Dot(p, x_axis), Dot(p, y_axis)};
  return mark;
}

}  // namespace lumtar::dials
