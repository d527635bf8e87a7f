/*
 * Connects the hat dial and the radial-gnomon cylinder dial to the program's outputs: it draws
 * them on a window or printer canvas, writes them as a plot, and places points of their coordinate
 * lists on the drawn canvas. Each output checks the selected variant, builds a sheet with that
 * variant's line colour, and passes it to ComposeHatDial or ComposeRadialDial. The radial dial's
 * rod foot is the origin picked on the window image, converted to the page millimetres of the
 * target. The mark placers set up the page the same way DrawCylinderDial does, so their points
 * land on its lines.
 */
#include "dials/cylinder/cylinder_dial.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "dials/cylinder/cylinder_page.h"
#include "dials/cylinder/hat_dial.h"
#include "dials/cylinder/radial_cylinder.h"
#include "dials/kit/plot_grid.h"
#include "output/page_model.h"
#include "texts/text_table.h"

namespace lumtar::dials {

using output::FormatPlotInt;
using output::WritePlot;

namespace {

bool Radial(const model::Model& m) {
  return m.selectors.CylinderVariant == model::kRadialGnomonVariant;
}

// A grid of coordinates around the origin `o` (plot units, y up) up to
// (16150, 11030), with a circle of 80 units at the origin.
void WriteGrid(output::PlotFile& plot, double width_mm, Point o, int f) {
  // The grid's extent grows with the resolution multiplier, like every other plot length.
  const double w = 16150.0 * f, h = 11030.0 * f;
  WritePlot(plot, ";SP 9;PU " + FormatPlotInt(o.x) + " " + FormatPlotInt(o.y) +
                      ";CI " + FormatPlotInt(80.0 * f) + ";");
  // The grid spacing in plot units; with width_mm 10, and f 1, lines stand kPlotUnitsPerMm * 10
  // units apart.
  const double step = width_mm * output::kPlotUnitsPerMm * f;
  const auto lines = [&](double origin, double extent, bool vertical) {
    // k0 and k1 index the lines that fall within 0..extent, counted from the origin so that one
    // line passes through it; for origin 1000 and step 400, k0 = ceil(-2.5) = -2, a line at 200.
    const double k0 = std::ceil(-origin / step);
    const double k1 = std::floor((extent - origin) / step);
    // The 5000-line cap bounds the loop when the step is tiny.
    for (double k = k0; k <= k1 && k - k0 < 5000; ++k) {
      const double v = origin + k * step;
      const std::string a = FormatPlotInt(v);
      WritePlot(plot,
                vertical
                    ? ";PU " + a + " 0;PD " + a + " " + FormatPlotInt(h) + ";"
                    : ";PU 0 " + a + ";PD " + FormatPlotInt(w) + " " + a + ";");
    }
  };
  lines(o.x, w, true);
  lines(o.y, h, false);
  // Selects pen 4 again for the drawing that follows the grid.
  WritePlot(plot, ";SP 4;");
}

// The picked origin on this canvas target, in page millimetres.
std::optional<Point> PickedOnCanvas(const model::Model& m,
                                    const DrawTarget& target,
                                    double units_per_mm) {
  if (!m.window.OriginPicked) return std::nullopt;
  double x = m.window.OriginPoint.x, y = m.window.OriginPoint.y;
  if (!target.screen) {
    // A printer target needs the image size to scale the picked point, and a zero size would
    // divide by zero.
    if (m.window.ImageWidth < 1 || m.window.ImageHeight < 1)
      return std::nullopt;
    // Scales image pixels to the printer page's device units and removes the printer margin; on
    // screen the picked point is already in device units.
    x = x * target.width / m.window.ImageWidth - output::kPrinterMargin;
    y = y * target.height / m.window.ImageHeight - output::kPrinterMargin;
  }
  return Point{x / units_per_mm, y / units_per_mm};
}

// Device units per page mm on a canvas target.
double CanvasUnitsPerMm(const model::Model& m, const DrawTarget& target) {
  return target.screen
             ? output::UnitsPerMm(output::OutputSpace::kScreen, target.width,
                                  m.window.PrintLikeScreen)
             : output::kPrinterUnitsPerMm;
}

// A page point in device units when it lies on the page.
std::optional<Point> OnPage(const CanvasPage& page, Point mm) {
  // The negated form also turns away NaN coordinates.
  if (!(mm.x >= 0 && mm.x <= page.width_mm && mm.y >= 0 &&
        mm.y <= page.height_mm))
    return std::nullopt;
  return page.Device(mm);
}

// The hat dial's geometry is made for the plot's page on every output.
static_assert(kCylinderPlotFrame.height ==
              kHatPageHeightMm * output::kPlotUnitsPerMm);

// The list's points carry two decimals.
constexpr double kEdgeMm = 0.006;

}  // namespace

std::optional<Point> PlaceHatMark(const model::Model& model,
                                  const DrawTarget& target, Point mm) {
  if (target.width < 1 || target.height < 1 || CylinderTemporalRefused(model))
    return std::nullopt;
  const CanvasPage page =
      MakeCanvasPage(target.screen, target.width, target.height,
                     CanvasUnitsPerMm(model, target));
  const HatGeometry g = HatGeometryOnPage(model);
  // Written as negations so that a NaN circumference or gnomon is refused as well.
  if (!(g.circumference_mm > 0) || !(g.gnomon_mm > 0)) return std::nullopt;
  // The unrolled mantle as drawn: the shadow axis below the top line, half
  // the circumference to either side.
  if (!(mm.y <= kEdgeMm) || !(mm.y >= -g.shadow_max_mm - kEdgeMm) ||
      !(std::fabs(mm.x) <= g.circumference_mm / 2 + kEdgeMm))
    return std::nullopt;
  // The mark goes through the same page placement of the hat dial that its drawing uses, then is
  // kept only if it falls on the page.
  return OnPage(page, HatDialOnPage(false, page.width_mm).Page(mm));
}

std::optional<Point> PlaceRadialCylinderMark(const model::Model& model,
                                             const DrawTarget& target,
                                             Point mm) {
  if (target.width < 1 || target.height < 1 || CylinderTemporalRefused(model))
    return std::nullopt;
  const RadialGeometry g = MakeRadialGeometry(model);
  // A point above the top line by more than the list's rounding lies off the mantle.
  if (!(g.radius_mm > 0) || !(g.rod_mm > 0) || !(mm.y <= kEdgeMm))
    return std::nullopt;
  const double k = CanvasUnitsPerMm(model, target);
  const CanvasPage page =
      MakeCanvasPage(target.screen, target.width, target.height, k);
  // The same picked origin DrawCylinderDial passes, so the mark matches the drawn rod foot.
  const DialOnPage on_page =
      RadialDialOnPage(model, page.width_mm, PickedOnCanvas(model, target, k));
  return OnPage(page, on_page.Page(mm));
}

bool DrawCylinderDial(platform::Canvas& canvas, model::Model& model,
                      const DrawTarget& target, platform::Ui& ui) {
  if (target.width < 1 || target.height < 1) return false;
  const double k = CanvasUnitsPerMm(model, target);
  const bool radial = Radial(model);
  auto sheet =
      MakeCanvasSheet(canvas, model, target.screen, target.width, target.height,
                      k, radial ? &RadialLineColour : &HatLineColour);
  if (radial)
    return ComposeRadialDial(*sheet, model, ui, nullptr,
                             PickedOnCanvas(model, target, k));
  return ComposeHatDial(*sheet, model, ui, nullptr);
}

bool PlotCylinderDial(output::PlotFile& plot, model::Model& model,
                      platform::Ui& ui, const PlotRequest& request) {
  // f scales every length written to the plot.
  const int f =
      output::ResolutionMultiplier(request.mode, kCylinderFineResolution);
  const output::PlotFrame frame = kCylinderPlotFrame;
  const double fh = static_cast<double>(frame.height) * f;
  WritePlot(plot, output::FrameStart(frame, f));
  WritePlot(plot, output::kPenFourAtOrigin);
  const bool radial = Radial(model);
  auto sheet =
      MakePlotSheet(plot, frame.width, frame.height, f, request.line_width,
                    radial ? &RadialLineColour : &HatLineColour);
  const double units = output::kPlotUnitsPerMm * f;

  // The origin in page millimetres: the hat dial's fixed place, else the
  // requested or picked origin of the rod.
  Point origin{8200.0 / output::kPlotUnitsPerMm,
               (frame.height - 9700.0) / output::kPlotUnitsPerMm};
  // A requested origin wins over one picked in the window.
  std::optional<Point> picked;
  if (radial) {
    if (request.origin_mm) {
      picked = *request.origin_mm;
    } else if (model.window.OriginPicked && model.window.ImageWidth >= 1 &&
               model.window.ImageHeight >= 1) {
      const platform::Point p = output::ScreenToPlot(
          output::PickLayout::kFramed, model.window.ImageWidth,
          model.window.ImageHeight,
          {model.window.OriginPoint.x, model.window.OriginPoint.y}, f);
      // Plot y counts up from the frame's bottom, page millimetres down from its top; with f 1 and
      // p.y 9700, y = (11480 - 9700) / kPlotUnitsPerMm.
      picked = Point{p.x / units, (fh - p.y) / units};
    }
    // Without any origin, the rod foot sits in the middle of the sheet 50 mm below its top.
    origin = picked.value_or(Point{sheet->width_mm() / 2, 50});
  }

  // A refused dial gets no grid, so only the frame and the refusal are written.
  const bool refused = CylinderTemporalRefused(model);
  if (!refused) {
    if (const auto grid = PlotGridWidth(request, model.Language, ui))
      WriteGrid(plot, *grid, {origin.x * units, fh - origin.y * units}, f);
  }
  const bool built =
      radial ? ComposeRadialDial(*sheet, model, ui, request.coordinates, origin)
             : ComposeHatDial(*sheet, model, ui, request.coordinates);
  // The sheet's buffered lines must be written before the plot's end.
  sheet->Flush();
  WritePlot(plot, output::kPlotEnd);
  return built;
}

}  // namespace lumtar::dials
