#include "dials/planar/planar_simulator.h"

#include <algorithm>
#include <cmath>

#include "astro/pascal_math.h"
#include "dials/kit/vec3.h"
#include "output/page_model.h"

namespace lumtar::dials {

namespace {

using astro::CosDeg;
using astro::SinDeg;

// The unit vector of a direction given by altitude and azimuth, in the
// horizon frame (x south, y west, z up).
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
  const PlaneBasis face = PlanarFaceBasis(model);
  const Vec& normal = face.normal;
  const Vec& x_axis = face.x_axis;
  const Vec& y_axis = face.y_axis;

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
