#include <algorithm>
#include <cmath>
#include <optional>

#include "astro/calendar.h"
#include "astro/pascal_math.h"
#include "astro/sun_position.h"
#include "dials/compressed/compressed_dial.h"
#include "dials/kit/vec3.h"
#include "dials/planar/planar_frame.h"
#include "dials/planar/planar_simulator.h"
#include "texts/text_table.h"

namespace lumtar::dials {

namespace {

using astro::CosDeg;
using astro::SinDeg;

Vec V(const double (&a)[3]) { return {a[0], a[1], a[2]}; }
void Store(Vec v, double (&a)[3]) {
  a[0] = v.x;
  a[1] = v.y;
  a[2] = v.z;
}

// The planar kind of the face: 'h', 'v' or 'i' by ConePlane; the second
// plane is vertical with WallDeclination2.
model::Model FaceModel(const model::Model& model, bool second_plane) {
  model::Model m = model;
  const int plane = model.options.ConePlane % 3;
  m.DialKind = plane == 0 ? 'h' : plane == 1 ? 'v' : 'i';
  if (second_plane) {
    m.DialKind = 'v';
    m.parameters.WallDeclination = model.parameters.WallDeclination2;
  }
  if (m.DialKind == 'v') m.parameters.Inclination = 90;
  m.selectors.UmbrellaFlag = 0;
  return m;
}

// Along the rod onto the face through O, in the face's axes.
Point Project(const CompressedGeometry& g, Vec y) {
  const Vec n = V(g.normal), u = V(g.rod);
  const Vec p = y - (Dot(y, n) / Dot(u, n)) * u;
  return {Dot(p, V(g.x_axis)), Dot(p, V(g.y_axis))};
}

}  // namespace

CompressedGeometry CompressedGeometryOf(const model::Model& model,
                                        bool second_plane) {
  CompressedGeometry g;
  const model::Model face = FaceModel(model, second_plane);
  const char kind = face.DialKind;
  const double i = kind == 'h'   ? 0
                   : kind == 'v' ? 90
                                 : face.parameters.Inclination;
  const double d = kind == 'h' ? 0 : face.parameters.WallDeclination;
  const PlaneBasis basis = PlaneBasisOf(i, d);
  Store(basis.normal, g.normal);
  Store(basis.x_axis, g.x_axis);
  Store(basis.y_axis, g.y_axis);
  const double phi = model.parameters.Latitude;
  Store({-CosDeg(phi), 0, SinDeg(phi)}, g.pole);
  Store({0, -1, 0}, g.east);
  Store({SinDeg(phi), 0, CosDeg(phi)}, g.noon);
  double psi = model.parameters.ConeAxisInclination;
  if (psi < 0) psi += 180;
  g.rod_deg = psi;
  Store({-CosDeg(psi), 0, SinDeg(psi)}, g.rod);
  g.radius_mm = PlanarDrawnGnomonMm(face);
  g.local = model.options.HourTimeKind != model::kHourTimeZone;
  g.valid = std::fabs(Dot(V(g.rod), V(g.normal))) > 0.02;
  if (second_plane && g.valid) {
    // The marks grow with the radius, their labels' margin does not.
    const CompressedExtent e = CompressedExtentOf(g, model);
    const double margin = 2 * kCompressedLabelMargin;
    const double width = e.right - e.left - margin;
    const double height = e.top - e.bottom - margin;
    const double r = g.radius_mm;
    double f = 1;
    if (width > 0)
      f = std::min(f, (kCompressedSecondPlaneWidth * r - margin) / width);
    if (height > 0)
      f = std::min(f, (kCompressedSecondPlaneHeight * r - margin) / height);
    g.radius_mm = r * std::max(f, 0.05);
  }
  return g;
}

CompressedExtent CompressedExtentOf(const CompressedGeometry& g,
                                    const model::Model& model) {
  CompressedExtent e{1e300, 1e300, -1e300, -1e300};
  const auto add = [&](Point p) {
    e.left = std::min(e.left, p.x);
    e.right = std::max(e.right, p.x);
    e.bottom = std::min(e.bottom, p.y);
    e.top = std::max(e.top, p.y);
  };
  add({0, 0});  // the foot
  const CompressedHourRange range = CompressedEllipseRange(g, model);
  const int n = std::max(
      1, static_cast<int>(std::ceil((range.to_deg - range.from_deg) / 0.5)));
  for (int k = 0; k <= n; ++k)
    add(CompressedHourPoint(
        g, range.from_deg + (range.to_deg - range.from_deg) * k / n));
  const double e_deg = model.values.Obliquity;
  add(CompressedRodFoot(g, -e_deg));
  add(CompressedRodFoot(g, e_deg));
  e.left -= kCompressedLabelMargin;
  e.bottom -= kCompressedLabelMargin;
  e.right += kCompressedLabelMargin;
  e.top += kCompressedLabelMargin;
  return e;
}

Point CompressedHourPoint(const CompressedGeometry& g, double h_deg) {
  // The ring point opposite the sun of hour angle h.
  return Project(
      g, g.radius_mm * (SinDeg(h_deg) * V(g.east) - CosDeg(h_deg) * V(g.noon)));
}

Point CompressedRodFoot(const CompressedGeometry& g, double declination_deg) {
  // The point of the ring's axis from which the ring is seen under the
  // sun's declination; the rod through it meets the face at its foot.
  return Project(g, g.radius_mm * astro::TanDeg(declination_deg) * V(g.pole));
}

bool CompressedAllowed(const model::Model& model, platform::Ui& ui) {
  const bool second = model.options.SecondPlaneEnabled;
  if (CompressedGeometryOf(model).valid &&
      (!second || CompressedGeometryOf(model, true).valid))
    return true;
  ui.Message(platform::Caption::kWarning,
             texts::TextById(texts::kRodInDialPlane, model.Language));
  return false;
}

namespace {

SimulatedMark ShadowOn(const CompressedGeometry& g, const SunMoment& sun) {
  SimulatedMark mark;
  if (!g.valid || !(sun.altitude_deg > 0)) return mark;
  const Vec n = V(g.normal), u = V(g.rod);
  const Vec to_sun{CosDeg(sun.altitude_deg) * CosDeg(sun.azimuth_deg),
                   CosDeg(sun.altitude_deg) * SinDeg(sun.azimuth_deg),
                   SinDeg(sun.altitude_deg)};
  if (!(Dot(to_sun, n) > 1e-12)) return mark;  // behind the face
  // The rod stands on the face at its foot for the sun's declination; the
  // rod's top is on the lit side.
  const Vec axis_point =
      g.radius_mm * astro::TanDeg(sun.declination_deg) * V(g.pole);
  const Vec foot = axis_point - (Dot(axis_point, n) / Dot(u, n)) * u;
  const Vec up = Dot(u, n) > 0 ? u : -1 * u;
  // The shadow of the rod's point one unit up falls along the shadow line.
  const Vec top = foot + up;
  const Vec top_shadow = top - (Dot(top, n) / Dot(to_sun, n)) * to_sun;
  const Vec along = top_shadow - foot;
  const Vec x = V(g.x_axis), y = V(g.y_axis);
  const Point f{Dot(foot, x), Dot(foot, y)};
  const Point d{Dot(along, x), Dot(along, y)};
  if (std::hypot(d.x, d.y) < 1e-12) return mark;  // sun along the rod
  // The reading curve: the ring (radius R around O in the equatorial
  // plane) projected along the rod, c(t) = a cos t + b sin t. The line
  // f + k d meets it where cross(c(t) - f, d) = 0.
  const Vec ring_a = g.radius_mm * V(g.noon), ring_b = g.radius_mm * V(g.east);
  const Vec a3 = ring_a - (Dot(ring_a, n) / Dot(u, n)) * u;
  const Vec b3 = ring_b - (Dot(ring_b, n) / Dot(u, n)) * u;
  const Point a{Dot(a3, x), Dot(a3, y)}, b{Dot(b3, x), Dot(b3, y)};
  const auto cross = [](Point p, Point q) { return p.x * q.y - p.y * q.x; };
  // A cos t + B sin t = C
  const double ka = cross(a, d), kb = cross(b, d), kc = cross(f, d);
  const double r = std::hypot(ka, kb);
  if (!(r > 1e-15) || std::fabs(kc) > r) return mark;
  const double base = std::atan2(kb, ka);
  const double spread = std::acos(std::clamp(kc / r, -1.0, 1.0));
  const double dd = d.x * d.x + d.y * d.y;
  // Where the rod's foot lies outside the ellipse (a date scale that
  // reaches beyond it: low latitudes, a steep rod) the shadow crosses the
  // ellipse twice on its way from the foot. The reading is the crossing
  // whose ring point lies on the side of the ring away from the sun,
  // opposite it: the sun's ray through the axis point meets the ring
  // there.
  bool found = false;
  double best_facing = 0;
  Point best{};
  for (const double t : {base + spread, base - spread}) {
    const double c = std::cos(t), sn = std::sin(t);
    const Point p{a.x * c + b.x * sn, a.y * c + b.y * sn};
    const double k = ((p.x - f.x) * d.x + (p.y - f.y) * d.y) / dd;
    const double facing = Dot(c * ring_a + sn * ring_b, to_sun);
    if (k > 0 && (!found || facing < best_facing)) {
      found = true;
      best_facing = facing;
      best = p;
    }
  }
  if (!found) return mark;
  mark.cast = true;
  mark.mm = best;
  return mark;
}

}  // namespace

SimulatedMark CompressedShadow(const model::Model& model,
                               const SunMoment& sun) {
  return ShadowOn(CompressedGeometryOf(model), sun);
}

SimulatedMark CompressedShadowSecondPlane(const model::Model& model,
                                          const SunMoment& sun) {
  SimulatedMark mark = ShadowOn(CompressedGeometryOf(model, true), sun);
  const Point o = CompressedSecondPlaneOrigin(model);
  mark.mm = {mark.mm.x + o.x, mark.mm.y + o.y};
  return mark;
}

Point CompressedSecondPlaneOrigin(const model::Model& model) {
  const CompressedGeometry g = CompressedGeometryOf(model);
  const CompressedGeometry g2 = CompressedGeometryOf(model, true);
  const CompressedExtent first = CompressedExtentOf(g, model);
  const CompressedExtent second = CompressedExtentOf(g2, model);
  return {first.right + kCompressedSecondPlaneGap * g.radius_mm - second.left,
          (first.bottom + first.top) / 2 - (second.bottom + second.top) / 2};
}

namespace {

// The marks of both faces about the first one's foot (mm, y up), with the
// room for their labels, as the construction draws them at `zoom`.
std::optional<CompressedExtent> ExtentOfBothFaces(const model::Model& model,
                                                  double zoom) {
  model::Model zoomed = model;
  zoomed.window.Zoom = zoom;
  const CompressedGeometry g = CompressedGeometryOf(zoomed);
  if (!g.valid) return std::nullopt;
  CompressedExtent e = CompressedExtentOf(g, zoomed);
  if (model.options.SecondPlaneEnabled) {
    const CompressedGeometry g2 = CompressedGeometryOf(zoomed, true);
    if (g2.valid) {
      const CompressedExtent s = CompressedExtentOf(g2, zoomed);
      const Point o = CompressedSecondPlaneOrigin(zoomed);
      e.left = std::min(e.left, s.left + o.x);
      e.right = std::max(e.right, s.right + o.x);
      e.bottom = std::min(e.bottom, s.bottom + o.y);
      e.top = std::max(e.top, s.top + o.y);
    }
  }
  return e;
}

// Moves the foot as little as brings the extent onto the frame's clip
// rectangle, or centres the extent where it is larger.
void MoveFootOntoTheSheet(const CompressedExtent& e, FrameSurface surface,
                          PlanarFrame& frame) {
  const double k = frame.units_per_mm;
  const Rect& c = frame.clip;
  const auto shift = [](double lo, double hi, double min, double max) {
    if (hi - lo > max - min) return (min + max - lo - hi) / 2;
    if (lo < min) return min - lo;
    if (hi > max) return max - hi;
    return 0.0;
  };
  frame.origin.x += shift(frame.origin.x + e.left * k,
                          frame.origin.x + e.right * k, c.left, c.right);
  frame.origin.y += shift(frame.origin.y - e.top * k,
                          frame.origin.y - e.bottom * k, c.top, c.bottom);
  if (surface == FrameSurface::kPlot)
    frame.plot_origin = {frame.origin.x, c.bottom - frame.origin.y};
}

}  // namespace

PlanarFrame CompressedFrameOf(const model::Model& model,
                              const FrameTarget& target, bool* whole) {
  PlanarFrame frame = PlanarFrameFor(FaceModel(model, false), target);
  if (whole != nullptr) *whole = true;
  if (!frame.valid) return frame;
  const auto e = ExtentOfBothFaces(model, frame.zoom);
  if (!e) return frame;
  // The family's own place of the foot is that of a planar dial, whose
  // lines run away from it; these marks lie all round it.
  if (!target.origin_mm && !model.window.OriginPicked)
    MoveFootOntoTheSheet(*e, target.surface, frame);
  // Whole: the marks themselves (without the room for their labels) on
  // the sheet.
  const double k = frame.units_per_mm, m = kCompressedLabelMargin;
  const Rect& c = frame.clip;
  if (whole != nullptr)
    *whole = frame.origin.x + (e->left + m) * k >= c.left - 1e-9 &&
             frame.origin.x + (e->right - m) * k <= c.right + 1e-9 &&
             frame.origin.y - (e->top - m) * k >= c.top - 1e-9 &&
             frame.origin.y - (e->bottom + m) * k <= c.bottom + 1e-9;
  return frame;
}

Point CompressedOpeningFoot(const model::Model& model,
                            const DrawTarget& target) {
  model::Model m = model;
  m.window.OriginPicked = true;
  m.window.OriginPoint = {target.width / 2, target.height * 2 / 3};
  const FrameTarget t = FrameTargetOf(target);
  PlanarFrame frame = PlanarFrameFor(FaceModel(m, false), t);
  if (!frame.valid) return frame.origin;
  if (const auto e = ExtentOfBothFaces(m, frame.zoom))
    MoveFootOntoTheSheet(*e, t.surface, frame);
  return frame.origin;
}

Point CompressedGnomonFoot(const model::Model& model,
                           const DrawTarget& target) {
  return CompressedFrameOf(model, FrameTargetOf(target)).origin;
}

std::optional<Point> PlaceCompressedMark(const model::Model& model,
                                         const DrawTarget& target, Point mm) {
  const PlanarFrame frame = CompressedFrameOf(model, FrameTargetOf(target));
  if (!frame.valid) return std::nullopt;
  const Point d{frame.origin.x + mm.x * frame.units_per_mm,
                frame.origin.y - mm.y * frame.units_per_mm};
  const Rect& r = frame.clip;
  if (d.x < r.left || d.x > r.right || d.y < r.top || d.y > r.bottom)
    return std::nullopt;
  return d;
}

std::optional<Point> CompressedMapPoint(const model::Model& model,
                                        double longitude_deg,
                                        double latitude_deg) {
  return CompressedMapPoint(CompressedGeometryOf(model), model, longitude_deg,
                            latitude_deg);
}

std::optional<Point> CompressedMapPoint(const CompressedGeometry& g,
                                        const model::Model& model,
                                        double longitude_deg,
                                        double latitude_deg) {
  if (!g.valid) return std::nullopt;
  constexpr double kEarthRadiusMm = 6371.0e6;
  const double scale = std::max<double>(model.values.MapScale, 1);
  const Vec n = V(g.normal), p = V(g.pole);
  // The sun in the place's zenith, seen from the site.
  const double h = longitude_deg - model.parameters.Longitude;
  const Vec s =
      CosDeg(latitude_deg) * (-SinDeg(h) * V(g.east) + CosDeg(h) * V(g.noon)) +
      SinDeg(latitude_deg) * p;
  if (!(Dot(s, n) > 1e-6)) return std::nullopt;
  // The map's nodus on the polar axis through O, at its height above the
  // face; its shadow is the gnomonic map of the place.
  if (std::fabs(Dot(p, n)) < 1e-9) return std::nullopt;
  const Vec nodus = (kEarthRadiusMm / scale / Dot(p, n)) * p;
  const Vec shadow = nodus - (Dot(nodus, n) / Dot(s, n)) * s;
  // Compressed as the hour points: through the equatorial plane of O,
  // then along the rod.
  const Point m = Project(g, shadow - Dot(shadow, p) * p);
  if (!std::isfinite(m.x) || !std::isfinite(m.y) || std::hypot(m.x, m.y) > 1e6)
    return std::nullopt;
  return m;
}

}  // namespace lumtar::dials
