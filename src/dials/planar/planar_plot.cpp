// The plot writer of the planar dials.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "astro/field_readers.h"
#include "astro/format.h"
#include "dials/kit/pen_filters.h"
#include "dials/kit/plot_grid.h"
#include "dials/planar/planar_dial.h"
#include "dials/planar/planar_list.h"
#include "dials/planar/planar_outline.h"
#include "dials/planar/planar_style.h"
#include "output/page_model.h"
#include "output/plot_commands.h"
#include "output/plot_labels.h"
#include "texts/pair_texts.h"
#include "texts/text_table.h"

namespace lumtar::dials {

using output::WritePlot;

namespace {

// Writes traced lines as plot commands: pen by role, y mirrored into the
// plot's upward axis, runs of points as polylines.
class PlotCommandPen : public PenSink {
 public:
  PlotCommandPen(output::PlotFile& plot, double frame_height,
                 double mark_radius)
      : plot_(plot),
        lines_(plot),
        height_(frame_height),
        mark_radius_(mark_radius) {}
  ~PlotCommandPen() override { Flush(); }

  void BeginLine(LineRole role, double, const char*) override {
    Flush();
    SelectPen(dials::PlotPen(role));
  }
  void MoveTo(double x, double y) override { lines_.MoveTo({x, height_ - y}); }
  void LineTo(double x, double y) override { lines_.LineTo({x, height_ - y}); }
  void Mark(double x, double y, bool filled) override {
    Flush();
    const output::PlotPoint c{x, height_ - y};
    WritePlot(plot_,
              filled ? output::PlotTwoCircles(c, mark_radius_, mark_radius_ / 2)
                     : output::PlotCircle(c, mark_radius_));
  }

  void SelectPen(int pen) {
    Flush();
    if (pen == pen_) return;
    pen_ = pen;
    WritePlot(plot_, output::PlotPen(pen));
  }
  void Flush() { lines_.Flush(); }

 private:
  output::PlotFile& plot_;
  output::PlotPolylineWriter lines_;
  double height_;
  double mark_radius_;
  int pen_ = 4;  // the header leaves pen 4 selected
};

// A number with two decimals and no leading blanks.
std::string Decimals2(double v) {
  std::string s = astro::FormatFixed(2, 2, v);
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

// The grid of coordinates every `width_mm` through the gnomon foot `o`
// (plot axes, y up) in pen 9 with a 2 mm circle around the foot; its lines
// stop 7 units short of the frame's right edge and 8 short of its top.
void WriteGrid(output::PlotFile& plot, double width_mm, Point o,
               const Rect& frame, int f) {
  const double units = output::kPlotUnitsPerMm * f;
  WritePlot(plot, output::PlotWindowWithPen(frame.right, frame.bottom, 9) +
                      output::PlotCircle({o.x, o.y}, 2 * units));
  const double step = width_mm * output::kPlotUnitsPerMm * f;
  const double w = frame.right - 7.0 * f, h = frame.bottom - 8.0 * f;
  const auto lines = [&](double origin, double extent, bool vertical) {
    const double k0 = std::ceil(-origin / step);
    const double k1 = std::floor((extent - origin) / step);
    for (double k = k0; k <= k1 && k - k0 < 5000; ++k) {
      const double v = origin + k * step;
      WritePlot(plot, vertical ? output::PlotPolyline({{v, 0}, {v, h}})
                               : output::PlotPolyline({{0, v}, {w, v}}));
    }
  };
  lines(o.x, w, true);
  lines(o.y, h, false);
}

// The title and data lines in the text box and the doubled gnomon height
// as a bracket in the lower left corner, in pen 4.
std::string Labels(const PlanarFrame& placed, const PlanarConstruction& c,
                   const model::Model& m, int f, const PlanarFaceStyle& style) {
  const Point box = placed.plot_label_box;
  std::string labels = output::PlotPen(4) + output::PlotTextAlongX() +
                       output::PlotCharSize(0.3 * f, 0.45 * f);
  double y = box.y - 500.0 * f;
  labels += output::PlotLabel(
      box.x, y, style.title.empty() ? PlanarTitle(m) : style.title);
  labels += output::PlotCharSize(0.2 * f, 0.3 * f);
  std::vector<std::string> lines = PlanarDataLines(m);
  lines.insert(lines.end(), style.data_lines.begin(), style.data_lines.end());
  for (const std::string& line : lines) {
    y -= 200.0 * f;
    labels += output::PlotLabel(box.x, y, line);
  }
  const double g2 = 2 * c.setup.G, bx = 400.0 * f, by = 500.0 * f;
  const double tick = 200.0 * f;
  labels += output::PlotPolyline({{bx + tick, by + g2},
                                  {bx, by + g2},
                                  {bx, by},
                                  {bx + g2, by},
                                  {bx + g2, by + tick}});
  labels += output::PlotLabel(
      bx, by - 250.0 * f,
      std::string(texts::RawText(texts::kDoubleGnomonHeightNote, m.Language)) +
          Decimals2(c.gnomon_mm) + " mm)");
  return labels;
}

// The input window of the sunlit part: on a wall up to 0.25 mm above the
// foot, across the frame's whole width so that lines end on the frame as
// in the coordinate list; on an inclined plane up to 0.125 mm above its
// horizon; nothing on a horizontal dial.
std::string SunlitWindow(const PlanarSetup& s, const PlanarFrame& placed,
                         int f) {
  const double fw = placed.clip.right, fh = placed.clip.bottom;
  const double units = placed.units_per_mm;
  if (s.kind == 'v') {
    return s.origin.y > 0.25 * units
               ? output::PlotWindow(fw, placed.plot_origin.y + 0.25 * units)
               : output::PlotWindow(fw, fh);
  }
  if (s.kind == 'i') {
    const auto horizon = HorizonLineY(s);
    const double top = horizon ? std::min(fh - *horizon + 5.0 * f, fh) : fh;
    return output::PlotWindow(fw, top);
  }
  return {};
}

// The numbers of the Babylonian (pen 7, above) and Italian (pen 6, below)
// hours at their label points, 0.4 mm off the point: the Italian number
// hangs below it (a label starts at its lower left, 2.4 mm high), so that
// the two numbers of lines that cross there do not cover each other.
std::string HourSystemNumbers(const std::vector<HourLabelPoint>& points,
                              const PlanarFrame& placed, int f) {
  const double fw = placed.clip.right, fh = placed.clip.bottom;
  const double units = placed.units_per_mm;
  std::string numbers = output::PlotCharSize(0.15 * f, 0.24 * f);
  for (const HourLabelPoint& p : points) {
    numbers += output::PlotPen(p.italian ? 6 : 7);
    const double dy = (p.italian ? -2.8 : 0.4) * units;
    numbers += output::PlotLabelWithin(
        p.at.x, fh - p.at.y + dy, std::to_string(p.hour), 0.15 * f, fw, fh);
  }
  return numbers;
}

// The hour numbers in pen 3, 3 mm beyond the solstice end of their lines
// (before the border where a line leaves the frame).
std::string HourNumbers(const PlanarSetup& s, const model::Model& m,
                        const PlanarFrame& placed, int f, bool mean_hours) {
  if (!m.options.ShowHourLines && !m.options.ShowMeanHourLines) return {};
  const double fh = placed.clip.bottom, units = placed.units_per_mm;
  std::string numbers =
      output::PlotPen(3) + output::PlotCharSize(0.2 * f, 0.3 * f);
  for (const HourNumberPlace& p : HourNumberPlaces(s, m, mean_hours)) {
    const double d = (p.cut ? -3 : 3) * units;
    const double cx = p.solstice.x + d * p.direction.x;
    const double cy = p.solstice.y + d * p.direction.y;
    const std::string number = std::to_string(p.hour);
    // The label's box, 2 mm character cells 3 mm high, stays in the frame.
    const double length =
        (1.5 * static_cast<double>(number.size()) - 0.5) * 2 * units;
    const double x = std::clamp(cx - 1.5 * units, 0.0,
                                std::max(0.0, placed.clip.right - length));
    const double y =
        std::clamp(fh - cy - 1.5 * units, 0.0, std::max(0.0, fh - 3 * units));
    numbers += output::PlotLabel(x, y, number);
  }
  return numbers;
}

// The gnomon foot as a 3 mm square, the substyle dashed to the foot point
// S, and S as a cross with its letter, in pen 4 over the whole frame.
std::string FootAndSubstyle(const PlanarSetup& s, const PlanarFrame& placed,
                            int f) {
  const Rect& rect = placed.clip;
  const double fw = rect.right, fh = rect.bottom;
  const double units = placed.units_per_mm;
  const double q = 1.5 * units;
  const Point o = placed.plot_origin;
  std::string style = output::PlotWindowWithPen(fw, fh, 4) +
                      output::PlotPolyline({{o.x - q, o.y - q},
                                            {o.x + q, o.y - q},
                                            {o.x + q, o.y + q},
                                            {o.x - q, o.y + q},
                                            {o.x - q, o.y - q}}) +
                      // The cross through O, as on the printed drawing.
                      output::PlotPolyline({{o.x - q, o.y}, {o.x + q, o.y}}) +
                      output::PlotPolyline({{o.x, o.y - q}, {o.x, o.y + q}});
  if (s.umbrella) return style;
  // "P" beside the foot of the nodus, inside the frame where there is room.
  const double label_x = o.x + q + 0.5 * units <= fw - 3 * units
                             ? o.x + q + 0.5 * units
                             : o.x - q - 2.5 * units;
  style += output::PlotCharSize(0.2 * f, 0.3 * f) +
           output::PlotLabel(label_x, std::max(o.y - q, 0.0), "P");
  const Point foot = FootPoint(s);
  if (const auto part = ClipSegment(s.origin, foot, rect)) {
    style +=
        output::PlotDashedPolyline({{part->first.x, fh - part->first.y},
                                    {part->second.x, fh - part->second.y}});
  }
  if (foot.x >= 0 && foot.x <= fw && foot.y >= 0 && foot.y <= fh) {
    const double fx = foot.x, fy = fh - foot.y, a = 0.9 * units;
    style += output::PlotPolyline({{fx - a, fy}, {fx + a, fy}}) +
             output::PlotPolyline({{fx, fy - a}, {fx, fy + a}}) +
             output::PlotCharSize(0.2 * f, 0.3 * f) +
             output::PlotLabel(fx + a, fy + a, "S");
  }
  return style;
}

}  // namespace

bool PlotPlanarDial(output::PlotFile& plot, model::Model& model,
                    platform::Ui& ui, const PlotRequest& request) {
  return PlotPlanarDial(plot, model, ui, request, PlanarFaceStyle{});
}

bool PlotPlanarDial(output::PlotFile& plot, model::Model& model,
                    platform::Ui& ui, const PlotRequest& request,
                    const PlanarFaceStyle& style) {
  const int f =
      output::ResolutionMultiplier(request.mode, kPlanarFineResolution);
  WritePlot(plot, output::FrameStart(output::kStandardPlotFrame, f));
  WritePlot(plot, output::kPenFourAtOrigin);
  if (!UmbrellaDialAllowed(model, ui)) {
    WritePlot(plot, output::kPlotEnd);
    return false;
  }

  // The plot is traced in a frame with y downward from the top of the
  // plot frame, like the screen; the plot pen mirrors it.
  const PlanarFrame placed =
      PlanarFrameFor(model, PlotFrameTarget(f, request.origin_mm));
  const double units = placed.units_per_mm;
  PlanarConstruction c = PreparePlanarConstruction(model, placed);
  // Lines to the foot point reach as far as 200 mm, as on the printer.
  c.setup.foot_line_limit = 200 * units;
  c.setup.hidden = style.hidden;
  const PlanarSetup& s = c.setup;
  const model::Model& m = model;

  if (request.coordinates != nullptr) {
    request.coordinates->SetFrame(s.origin, units);
    request.coordinates->SetHeader(CoordinateListHeader(m, c));
  }
  // The world outline first, each part in its own pen.
  WritePlanarOutlines(plot, s, request.outlines, placed.clip.bottom);
  if (const auto grid = PlotGridWidth(request, m.Language, ui))
    WriteGrid(plot, *grid, placed.plot_origin, placed.clip, f);

  const int lw = std::clamp(request.line_width, 1, 3);
  if (lw != 1) WritePlot(plot, output::PlotPenWidth(0));
  WritePlot(plot, Labels(placed, c, m, f, style));
  if (lw != 1) WritePlot(plot, output::PlotPenWidth((lw - 1) * f));

  // The line families, each in its pen.
  const double mark_radius = 0.6 * units;  // 6 printer units
  PlotCommandPen pen(plot, placed.clip.bottom, mark_radius);
  std::optional<TeePen> tee;
  PenSink* out = &pen;
  if (request.coordinates != nullptr) {
    tee.emplace(pen, *request.coordinates);
    out = &*tee;
  }
  ClipPen clipped(*out, placed.clip);
  std::optional<HidePen> hiding;
  if (style.hidden) hiding.emplace(clipped, style.hidden);
  PenSink& traced = hiding ? static_cast<PenSink&>(*hiding) : clipped;
  const auto trace = [&](PlanarFamily family) {
    const auto labels_of = TracePlanarFamily(family, c, m, traced, ui);
    pen.Flush();
    return labels_of;
  };
  trace(PlanarFamily::kHorizon);
  trace(PlanarFamily::kFootPointLines);
  trace(PlanarFamily::kSunshine);
  trace(PlanarFamily::kDeclination);
  WritePlot(plot, SunlitWindow(s, placed, f));
  trace(PlanarFamily::kTemporalHours);
  const std::string hour_system_numbers =
      HourSystemNumbers(trace(PlanarFamily::kBabylonianItalian), placed, f);
  trace(PlanarFamily::kAltitudeLines);
  trace(PlanarFamily::kApparentHours);
  trace(PlanarFamily::kMeanHours);
  trace(PlanarFamily::kAnalemma);
  WritePlot(plot, hour_system_numbers +
                      HourNumbers(s, m, placed, f, style.mean_hour_numbers));

  if (lw != 1) WritePlot(plot, output::PlotPenWidth(0));
  WritePlot(plot, FootAndSubstyle(s, placed, f));
  WritePlot(plot, output::kPlotEnd);
  return true;
}

}  // namespace lumtar::dials
