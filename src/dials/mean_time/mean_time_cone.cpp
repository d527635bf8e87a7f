/*
 * Models the conical gnomon of the mean-time dial on the planar dial it stands on: a reduced
 * planar model, the cone's shape over the gnomon foot, its generators, the face area it covers,
 * its unrolled outline and the apex shadow. ConeShapeOf derives the cone from the model on each
 * call, and the other functions take its result or work it out again from the model, so they agree
 * while the model is unchanged. Coordinates are face mm from the foot: x right, y up, z out of the
 * face.
 */
#include <algorithm>
#include <cmath>

#include "astro/pascal_math.h"
#include "dials/kit/vec3.h"
#include "dials/mean_time/mean_time_dial.h"
#include "dials/planar/planar_frame.h"
#include "dials/planar/planar_simulator.h"
#include "texts/text_table.h"

namespace lumtar::dials {

namespace {

using astro::CosDeg;
using astro::SinDeg;

// Vectors (kit/vec3.h) in the horizon frame: x south, y west, z up.
Vec FromArray(const double (&a)[3]) { return {a[0], a[1], a[2]}; }
void ToArray(Vec v, double (&a)[3]) {
  a[0] = v.x;
  a[1] = v.y;
  a[2] = v.z;
}

// A direction of (south, west, up) in the face's frame (x, y, out).
Vec InFace(const PlaneBasis& f, Vec v) {
  // Dot products with the face's axes give a horizon-frame vector in face coordinates.
  return {Dot(v, f.x_axis), Dot(v, f.y_axis), Dot(v, f.normal)};
}

}  // namespace

model::Model MeanTimePlanarModel(const model::Model& model) {
  model::Model m = model;
  // ConePlane modulo 3 picks the face: 0 horizontal, 1 vertical, 2 inclined; a negative remainder
  // also gives inclined.
  const int plane = model.options.ConePlane % 3;
  m.DialKind = plane == 0 ? 'h' : plane == 1 ? 'v' : 'i';
  m.selectors.UmbrellaFlag = 0;
  if (m.DialKind == 'v') m.parameters.Inclination = 90;
  auto& o = m.options;
  o.ShowHourLines = false;
  o.ShowMeanHourLines = true;
  // Mean hours are for the site's apparent time unless the hour kind is zone time; every other
  // line family is turned off.
  o.ApparentAtSite = model.options.HourTimeKind != model::kHourTimeZone;
  o.HourLinesToFootPoint = false;
  o.ShowBabylonianHours = false;
  o.ShowItalianHours = false;
  o.ShowTemporalHours = false;
  o.ShowAltitudeLines = false;
  o.ShowPoleTriangle = false;
  m.window.ShowSunshineLines = false;
  return m;
}

ConeShape ConeShapeOf(const model::Model& model) {
  const model::Model planar = MeanTimePlanarModel(model);
  ConeShape cone;
  cone.height_mm = PlanarDrawnGnomonMm(planar);
  // A negative axis inclination is measured from the other side: -30 becomes 150.
  double psi = model.parameters.ConeAxisInclination;
  if (psi < 0) psi += 180;
  const double alpha = std::clamp(model.parameters.ConeHalfAngle, 0.0, 85.0);
  cone.axis_inclination_deg = psi;
  cone.half_angle_deg = alpha;
  // The shallowest generator leans psi - alpha from the face, so psi > alpha lets every generator
  // come down to it; psi 40 with alpha 45 is invalid.
  cone.valid = psi > alpha && psi < 180;

  // The celestial pole on the face's lit side, projected onto the face.
  const PlaneBasis face = PlanarFaceBasis(planar);
  const double phi = model.parameters.Latitude;
  // The north pole direction for the latitude, flipped to the lit side; w is its direction within
  // the face, or the face's y axis when the pole stands square to the face.
  Vec pole{-CosDeg(phi), 0, SinDeg(phi)};
  if (Dot(pole, face.normal) < 0) pole = -1 * pole;
  const Vec p = InFace(face, pole);
  Vec w{p.x, p.y, 0};
  if (Dot(w, w) < 1e-18) w = {0, 1, 0};
  w = Unit(w);
  // From the base up to the apex the axis leans at psi from the face.
  const Vec up = CosDeg(psi) * w + Vec{0, 0, SinDeg(psi)};
  // axis points from the apex down toward the base; e2 lies in the face across w, and e1 completes
  // the pair, so theta 0 lies in the plane of the axis and w.
  const Vec axis = -1 * up;
  const Vec e2{-w.y, w.x, 0};
  const Vec e1 = Unit(Cross(axis, e2));
  // The apex stands height_mm above O.
  ToArray({0, 0, cone.height_mm}, cone.apex);
  ToArray(axis, cone.axis);
  ToArray(e1, cone.e1);
  ToArray(e2, cone.e2);
  return cone;
}

ConeGenerator GeneratorOf(const ConeShape& cone, double theta_deg) {
  const double a = cone.half_angle_deg;
  const Vec g = CosDeg(a) * FromArray(cone.axis) +
                SinDeg(a) * (CosDeg(theta_deg) * FromArray(cone.e1) +
                             SinDeg(theta_deg) * FromArray(cone.e2));
  const Vec apex = FromArray(cone.apex);
  // The generator runs from the apex down to the face (z = 0).
  const double t = g.z < -1e-12 ? apex.z / -g.z : 0;
  const Vec foot = apex + t * g;
  return {{foot.x, foot.y}, t};
}

ConeCover::ConeCover(const ConeShape& cone)
    : cone_(cone), cos_half_angle_(CosDeg(cone.half_angle_deg)) {}

// A face point lies under the cone when it is on the base side of the apex and within the half
// angle of the axis; comparing squares avoids a square root, and the cosine is worked out once per
// cover.
bool ConeCover::Covers(Point mm) const {
  if (!cone_.valid) return false;
  const Vec v = Vec{mm.x, mm.y, 0} - FromArray(cone_.apex);
  const double along = Dot(v, FromArray(cone_.axis));
  const double c = cos_half_angle_;
  return along > 0 && along * along > Dot(v, v) * c * c;
}

// Builds a new cover on each call.
bool UnderCone(const ConeShape& cone, Point mm) {
  return ConeCover(cone).Covers(mm);
}

std::string MeanTimeTitle(const model::Model& model) {
  const char kind = MeanTimePlanarModel(model).DialKind;
  return texts::TextById(kind == 'h'   ? texts::kHorizontalMeanTimeTitle
                         : kind == 'v' ? texts::kVerticalMeanTimeTitle
                                       : texts::kIncliningMeanTimeTitle,
                         model.Language);
}

bool ConeAllowed(const model::Model& model, platform::Ui& ui) {
  if (ConeShapeOf(model).valid) return true;
  ui.Message(platform::Caption::kWarning,
             texts::TextById(texts::kConeAngleTooWide, model.Language));
  return false;
}

std::vector<Point> ConeDevelopmentOutline(const ConeShape& cone,
                                          double step_deg) {
  std::vector<Point> out;
  // An invalid cone, or a step that is zero, negative or NaN, gives no outline.
  if (!cone.valid || !(step_deg > 0)) return out;
  const double s = SinDeg(cone.half_angle_deg);
  // A step of 10 gives 36 segments and 37 points, the last one closing the outline at 360.
  const int n =
      std::clamp(static_cast<int>(std::ceil(360 / step_deg)), 4, 100000);
  for (int k = 0; k <= n; ++k) {
    const double theta = 360.0 * k / n;
    const ConeGenerator g = GeneratorOf(cone, theta);
    // Unrolled, the generator at theta lies at theta times sin(alpha) on the flat sheet, at its
    // own length from the apex; alpha 30 spreads the full turn over 180 degrees.
    const double u = theta * s;
    out.push_back({g.length_mm * CosDeg(u), g.length_mm * SinDeg(u)});
  }
  return out;
}

SimulatedMark MeanTimeShadow(const model::Model& model, const SunMoment& sun) {
  SimulatedMark mark;
  // No mark when the sun is down or its altitude is NaN, nor for an invalid cone.
  if (!(sun.altitude_deg > 0)) return mark;
  const ConeShape cone = ConeShapeOf(model);
  if (!cone.valid) return mark;
  const PlaneBasis face = PlanarFaceBasis(MeanTimePlanarModel(model));
  const Vec to_sun =
      InFace(face, {CosDeg(sun.altitude_deg) * CosDeg(sun.azimuth_deg),
                    CosDeg(sun.altitude_deg) * SinDeg(sun.azimuth_deg),
                    SinDeg(sun.altitude_deg)});
  if (!(to_sun.z > 1e-12)) return mark;  // the face lies in its own shadow
  // The ray from the apex away from the sun runs inside the cone when it
  // makes less than the half angle with the axis: the shadow of the apex
  // then falls under the cone.
  if (Dot(-1 * to_sun, FromArray(cone.axis)) > CosDeg(cone.half_angle_deg))
    return mark;
  const Vec apex = FromArray(cone.apex);
  // The line from the apex away from the sun meets the face z = 0 after apex.z / to_sun.z.
  const Vec p = apex - (apex.z / to_sun.z) * to_sun;
  mark.cast = true;
  mark.mm = {p.x, p.y};
  return mark;
}

Point MeanTimeGnomonFoot(const model::Model& model, const DrawTarget& target) {
  return PlanarGnomonFoot(MeanTimePlanarModel(model), target);
}

std::optional<Point> PlaceMeanTimeMark(const model::Model& model,
                                       const DrawTarget& target, Point mm) {
  const PlanarFrame frame =
      PlanarFrameFor(MeanTimePlanarModel(model), FrameTargetOf(target));
  if (!frame.valid) return std::nullopt;
  // Face y runs up and device y runs down, hence the minus; a point outside the frame's clip
  // rectangle gets no place.
  const Point d{frame.origin.x + mm.x * frame.units_per_mm,
                frame.origin.y - mm.y * frame.units_per_mm};
  const Rect& r = frame.clip;
  if (d.x < r.left || d.x > r.right || d.y < r.top || d.y > r.bottom)
    return std::nullopt;
  return d;
}

}  // namespace lumtar::dials
