#include "dials/planar/planar_frame.h"

#include <algorithm>
#include <cmath>

#include "output/page_model.h"
#include "output/plot_file.h"

namespace lumtar::dials {

namespace {

// Where a picked position of the image lands on a screen or printer
// target: itself on the screen, scaled by target size / image size on the
// printer; `fallback` when nothing was picked or there is no image to
// scale from.
Point PlacedPoint(bool picked, model::ImagePoint p, Point fallback,
                  const model::ConstructionWindow& w,
                  const FrameTarget& target) {
  if (!picked) return fallback;
  if (target.surface == FrameSurface::kScreen)
    return {static_cast<double>(p.x), static_cast<double>(p.y)};
  if (w.ImageWidth < 1 || w.ImageHeight < 1) return fallback;
  return {p.x * static_cast<double>(target.width) / w.ImageWidth,
          p.y * static_cast<double>(target.height) / w.ImageHeight};
}

// A picked position of the image in plot units (y up), nullopt when
// nothing was picked or there is no image.
std::optional<Point> PickedInPlot(bool picked, model::ImagePoint p,
                                  const model::ConstructionWindow& w, int f) {
  if (!picked || w.ImageWidth < 1 || w.ImageHeight < 1) return std::nullopt;
  const platform::Point q = output::ScreenToPlot(
      output::PickLayout::kFramed, w.ImageWidth, w.ImageHeight, {p.x, p.y}, f);
  return Point{static_cast<double>(q.x), static_cast<double>(q.y)};
}

// The foot and the text box in the plot frame, y up, then y down.
void PlacePlotPoints(const model::Model& m, const FrameTarget& target,
                     PlanarFrame& frame) {
  const int f = target.multiplier;
  const double fh = frame.clip.bottom;
  const model::ConstructionWindow& w = m.window;
  const double units = frame.units_per_mm;
  if (target.origin_mm) {
    frame.plot_origin = {target.origin_mm->x * units,
                         fh - target.origin_mm->y * units};
  } else if (const auto p = PickedInPlot(w.OriginPicked, w.OriginPoint, w, f)) {
    frame.plot_origin = *p;
  } else {
    // The equivalent latitude of an inclined plane decides the place.
    const double g = units * frame.gnomon_mm;
    const PlanarSetup probe = MakePlanarSetup(m, frame.clip, g, {0, 0});
    frame.plot_origin = PlanarPlotOrigin(
        m.DialKind, m.parameters.WallDeclination, probe.phi_e, g, f);
  }
  if (const auto p = PickedInPlot(w.LabelBoxPicked, w.LabelBoxPoint, w, f)) {
    frame.plot_label_box = *p;
  } else {
    const Point b = DefaultLabelBox(m.DialKind, m.parameters.Latitude,
                                    target.width, target.height);
    frame.plot_label_box = {b.x * f, fh - b.y * f};
  }
  frame.origin = {frame.plot_origin.x, fh - frame.plot_origin.y};
  frame.label_box = {frame.plot_label_box.x, fh - frame.plot_label_box.y};
}

}  // namespace

bool IsPlanarKind(char kind) {
  return kind == 'h' || kind == 'v' || kind == 'i';
}

FrameTarget FrameTargetOf(const DrawTarget& target) {
  FrameTarget t;
  t.surface = target.screen ? FrameSurface::kScreen : FrameSurface::kPrinter;
  t.width = target.width;
  t.height = target.height;
  t.origin_mm = target.origin_mm;
  return t;
}

FrameTarget PlotFrameTarget(int multiplier, std::optional<Point> origin_mm) {
  FrameTarget t;
  t.surface = FrameSurface::kPlot;
  t.width = output::kStandardPlotFrame.width;
  t.height = output::kStandardPlotFrame.height;
  t.multiplier = std::max(multiplier, 1);
  t.origin_mm = origin_mm;
  return t;
}

PlanarFrame PlanarFrameFor(const model::Model& model,
                           const FrameTarget& target) {
  PlanarFrame frame;
  const model::ConstructionWindow& w = model.window;
  const int width = target.width, height = target.height;
  if (!IsPlanarKind(model.DialKind) || width < 1 || height < 1) return frame;

  // Scale and clip rectangle of the target.
  switch (target.surface) {
    case FrameSurface::kScreen:
      frame.clip = {0, 0, static_cast<double>(width),
                    static_cast<double>(height)};
      frame.units_per_mm = output::UnitsPerMm(output::OutputSpace::kScreen,
                                              width, w.PrintLikeScreen);
      break;
    case FrameSurface::kPrinter: {
      const double margin = output::kPrinterMargin;
      frame.clip = {margin, margin, width - margin, height - margin};
      frame.units_per_mm = output::kPrinterUnitsPerMm;
      break;
    }
    case FrameSurface::kPlot:
      frame.clip = {0, 0, static_cast<double>(width) * target.multiplier,
                    static_cast<double>(height) * target.multiplier};
      frame.units_per_mm =
          static_cast<double>(output::kPlotUnitsPerMm) * target.multiplier;
      break;
  }
  frame.valid =
      frame.clip.right > frame.clip.left && frame.clip.bottom > frame.clip.top;

  // Zoom within its range, then the 5 mm gnomon floor (which may raise it).
  double zoom = w.Zoom;
  if (!std::isfinite(zoom) || zoom <= 0) zoom = output::kZoomStart;
  zoom = std::clamp(zoom, output::kZoomMin, output::kZoomMax);
  frame.gnomon_mm = DrawnGnomonMm(model.parameters.GnomonHeight, zoom);
  frame.zoom = std::clamp(zoom, output::kZoomMin, output::kZoomMax);

  if (target.surface == FrameSurface::kPlot) {
    PlacePlotPoints(model, target, frame);
    return frame;
  }
  const char kind = model.DialKind;
  const double lat = model.parameters.Latitude;
  if (target.origin_mm) {
    frame.origin = {target.origin_mm->x * frame.units_per_mm,
                    target.origin_mm->y * frame.units_per_mm};
  } else {
    frame.origin =
        PlacedPoint(w.OriginPicked, w.OriginPoint,
                    DefaultOrigin(kind, lat, width, height), w, target);
  }
  frame.label_box =
      PlacedPoint(w.LabelBoxPicked, w.LabelBoxPoint,
                  DefaultLabelBox(kind, lat, width, height), w, target);
  return frame;
}

Point PlanarGnomonFoot(const model::Model& model, const DrawTarget& target) {
  return PlanarFrameFor(model, FrameTargetOf(target)).origin;
}

Point DefaultOrigin(char kind, double latitude, int w, int h) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  const double x = (w + 1) / 2;
  if (kind == 'v') return {x, static_cast<double>((w + 1) / 32)};
  double y = std::fabs(latitude) > 30 ? 3 * h / 4 : (h + 1) / 2;
  if (latitude < 0) y = h - y;
  return {x, y};
}

Point DefaultLabelBox(char kind, double latitude, int w, int h) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  const double x = 3 * w / 8;
  if (latitude < 0) return {x, static_cast<double>(h - w / 10)};
  if (kind == 'v') return {x, 0.85 * h};
  return {x, static_cast<double>(h / 25)};
}

Point PlanarPlotOrigin(char kind, double wall_declination, double phi_e,
                       double gnomon_units, int f) {
  double x = 8200.0 * f, y;
  if (kind == 'v') {
    // 7.8 mm below the frame top, where the printed drawing has it, so
    // that the mark around the foot and its cross lie inside the frame.
    y = (11038.0 - 7.8 * 40) * f;
    if (wall_declination > 50) x += 2400.0 * f;
    if (wall_declination < -50) x -= 2400.0 * f;
    return {x, y};
  }
  const double a = std::fabs(phi_e);
  y = a > 49 ? 2500.0 * f : (a > 30 ? 4000.0 * f : 5500.0 * f);
  if (a > 50 && 3000.0 * f < gnomon_units) y = 1500.0 * f;
  if (phi_e < 0) y = 11000.0 * f - y;
  return {x, y};
}

}  // namespace lumtar::dials
